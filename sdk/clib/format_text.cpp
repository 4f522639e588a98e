// The game's two formatters of text: the print into a buffer, rendered one
// directive at a time by the host's formatter, and the on-screen text routine,
// which formats with the game's own engine and draws through the game's text
// routine.
#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

#include "diagnostics/hooks.h"
#include "hardware/rounding.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

constexpr uint32_t kMaxGuestText = 4096;
constexpr std::size_t kPiece = 512;
// Widths and precisions beyond these only push text out of the 511 characters
// a piece keeps; the clamp keeps the host formatter from padding by billions.
constexpr int32_t kMaxWidth = 2048;
constexpr int32_t kMaxPrecision = 1024;

// A zero-terminated guest string as host text, at most 4,096 characters.
std::string guest_text(uint32_t address) {
  std::string s;
  if (address == 0)
    return s;
  for (uint32_t a = address; s.size() < kMaxGuestText; ++a) {
    const char c = static_cast<char>(guest::read8(a));
    if (c == 0)
      break;
    s.push_back(c);
    if (a == 0xFFFFFFFFu)
      break;
  }
  return s;
}

// The host's formatting in the "C" locale, whatever the program's locale is.
class CLocale {
public:
  CLocale() : saved_(uselocale(locale())) {}
  ~CLocale() { uselocale(saved_); }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

private:
  static locale_t locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
  }
  locale_t saved_;
};

struct Words {
  const uint32_t* words;
  uint32_t count;
  uint32_t next = 0;
  uint32_t take() { return next < count ? words[next++] : 0; }
};

void append_number(std::string& directive, int64_t v) { directive += std::to_string(v); }

// A width or precision: a '*' from the words and/or a run of digits; the
// number is appended to the directive clamped to the limit. False when the
// format ends.
bool read_number(const std::string& f, std::size_t& i, std::string& directive, Words& w, int32_t limit,
                 bool signed_star) {
  bool have = false;
  int64_t value = 0;
  if (i < f.size() && f[i] == '*') {
    value = static_cast<int32_t>(w.take());
    if (!signed_star && value < 0)
      value = -1; // the host formatter reads a negative precision as none
    have = true;
    ++i;
  }
  if (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    // Digits after a '*' are appended after its number, as the directive text
    // would read.
    std::string digits;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9')
      digits.push_back(f[i++]);
    if (have) {
      // "*5" with 3 reads as 35; with 0 the directive reads "05", a 0 flag
      // and a width of 5.
      if (value == 0 && signed_star)
        directive.push_back('0');
      const std::string joined = std::to_string(value < 0 ? -value : value) + digits;
      int64_t v = 0;
      for (char c : joined)
        v = std::min<int64_t>(v * 10 + (c - '0'), limit);
      value = value < 0 ? -v : v;
    } else {
      int64_t v = 0;
      for (char c : digits)
        v = std::min<int64_t>(v * 10 + (c - '0'), limit);
      value = v;
    }
    have = true;
  }
  if (have) {
    if (value > limit)
      value = limit;
    if (value < -limit)
      value = -limit;
    if (value < 0 && !signed_star) {
      // A negative precision from the words means none, also with digits
      // after its '*': the host formatter has no reading of "%.-15d".
      if (!directive.empty() && directive.back() == '.')
        directive.pop_back();
    } else {
      append_number(directive, value);
    }
  }
  return i < f.size();
}

// One piece from the host formatter, kept to its first zero byte.
template <class T> void piece(std::string& out, const std::string& format, T value) {
  char buf[kPiece];
  const int n = std::snprintf(buf, sizeof buf, format.c_str(), value);
  if (n < 0)
    return;
  buf[sizeof buf - 1] = 0;
  out.append(buf, ::strnlen(buf, sizeof buf));
}

std::string render(uint32_t format, const uint32_t* words, uint32_t count) {
  const std::string f = guest_text(format);
  std::string out;
  Words w{words, count};
  orvel::sh4::NearestRounding nearest;
  CLocale c_locale;
  std::size_t i = 0;
  while (i < f.size()) {
    if (f[i] != '%') {
      out.push_back(f[i++]);
      continue;
    }
    std::string directive = "%";
    ++i;
    while (i < f.size() && std::strchr(" #+-0", f[i]) != nullptr)
      directive.push_back(f[i++]);
    if (i >= f.size() || !read_number(f, i, directive, w, kMaxWidth, true))
      break;
    if (f[i] == '.') {
      directive.push_back('.');
      ++i;
      if (i >= f.size() || !read_number(f, i, directive, w, kMaxPrecision, false))
        break;
    }
    while (i < f.size() && std::strchr("hlLqjzt", f[i]) != nullptr)
      ++i;
    if (i >= f.size())
      break;
    const char conversion = f[i++];
    switch (conversion) {
    case 'd':
    case 'i':
      piece(out, directive + 'd', static_cast<int32_t>(w.take()));
      break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      piece(out, directive + conversion, static_cast<unsigned>(w.take()));
      break;
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'F':
    case 'G':
      piece(out, directive + conversion, static_cast<double>(std::bit_cast<float>(w.take())));
      break;
    case 'c':
      piece(out, directive + 'c', static_cast<int>(w.take() & 0xFF));
      break;
    case 's': {
      const std::string s = guest_text(w.take());
      piece(out, directive + 's', s.c_str());
      break;
    }
    case 'p':
      piece(out, std::string("%08x"), static_cast<unsigned>(w.take()));
      break;
    case '%':
      out.push_back('%');
      break;
    default: {
      // Unknown: the directive and its character appear as they stand.
      char text[2] = {conversion, 0};
      piece(out, std::string("%s"), (directive + text).c_str());
      break;
    }
    }
  }
  return out;
}

} // namespace

uint32_t format_words(gptr<char> destination, uint32_t format, const uint32_t* words, uint32_t count) {
  const std::string out = render(format, words, count);
  uint32_t a = destination.addr;
  for (char c : out)
    guest::write8(a++, static_cast<uint8_t>(c));
  guest::write8(a, 0);
  return static_cast<uint32_t>(out.size());
}

void text_printf(float x, float y, uint32_t format, const uint32_t* words, uint32_t count) {
  carried::StackFrame frame(304);
  const uint32_t s = frame.top();
  for (uint32_t k = 0; k < count && k < 8; ++k)
    guest::write32(s - 44 + 4 * k, words[k]);
  if (guest::read8(clib::kVerticalScreen) != 0)
    carried::call(clib::kClipOff, {});
  vsprintf(gptr<char>(clib::kTextBuffer), gptr<char>(format), gptr<char>(s - 44));
  const float scale = guest::read_float(clib::kTextScale);
  if (guest::read8(clib::kVerticalScreen) != 0) {
    guest::write_float(s - 12, x * scale);
    guest::write_float(s - 8, y * scale);
  } else {
    guest::write_float(s - 12, guest::read_float(clib::kTextEdge) - y * scale);
    guest::write_float(s - 8, x * scale);
  }
  guest::write32(s - 4, guest::read32(clib::kTextThirdWord));
  carried::call(clib::kTextDraw, {0x04000000u, clib::kTextBuffer, s - 12, 0});
  if (guest::read8(clib::kVerticalScreen) != 0)
    carried::call(clib::kClipPlayArea, {});
}

uint32_t format_words_bridge(char* destination, const char* format, const uint32_t* words, uint32_t count) {
  return format_words(gptr<char>(guest::address_of(destination)), guest::address_of(format), words, count);
}

void text_printf_bridge(float x, float y, uint32_t format, const uint32_t* words, uint32_t count) {
  // The hook sees the call as guest code makes it: x and y in fr4 and fr5,
  // the format in stack word 0 and the argument words after it; r4 to r7
  // carry nothing for this routine.
  uint32_t w[7] = {};
  for (uint32_t k = 0; k < count && k < 7; ++k)
    w[k] = words[k];
  uint8_t testing = 0;
  diff::enter(testing, "textPrintf", 0x8C06B09Cu, 0u, 0u, 0u, 0u, x, y, format, w[0], w[1], w[2], w[3], w[4], w[5],
              w[6]);
  diff::FinishOnExit finish(testing);
  text_printf(x, y, format, words, count);
}

void text_printf_bridge(float x, float y, const char* format, const uint32_t* words, uint32_t count) {
  text_printf_bridge(x, y, guest::address_of(format), words, count);
}

} // namespace game
