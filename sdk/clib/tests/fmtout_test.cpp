// The game's own formatted-output engine through vsprintf: integer, string,
// character and floating conversions, its limits and errors, and its stream
// sink. Expected texts are worked by hand or by the host's printf where the
// engine's rules and printf's agree.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using namespace clibtest;

constexpr uint32_t kFormat = kData;
constexpr uint32_t kArgs = kData + 0x400;
constexpr uint32_t kOut = kData + 0x1000;
constexpr uint32_t kString = kData + 0x800;

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
int32_t err() { return static_cast<int32_t>(guest::read32(game::clib::kErrno)); }

struct Printed {
  std::string text;
  int32_t result;
};

Printed print(const std::string& f, const std::vector<uint32_t>& words) {
  put_string(kFormat, f);
  for (std::size_t i = 0; i < words.size(); ++i)
    guest::write32(kArgs + 4 * static_cast<uint32_t>(i), words[i]);
  const int32_t r = game::vsprintf(gptr<char>(kOut), gptr<char>(kFormat), gptr<char>(kArgs));
  return {get_string(kOut, 1 << 16), r};
}

std::string text(const std::string& f, const std::vector<uint32_t>& words) {
  const Printed p = print(f, words);
  EXPECT_EQ(static_cast<std::size_t>(p.result), p.text.size()) << f;
  return p.text;
}

// The host's text of a float's exact value (denormals kept whatever the
// guest's denormal mode).
std::string host(const char* f, float value) {
  orvel::sh4::NearestRounding nearest;
  const uint32_t w = std::bit_cast<uint32_t>(value);
  volatile float v = std::bit_cast<float>(w);
  char buf[512];
  std::snprintf(buf, sizeof buf, f, static_cast<double>(v));
  return buf;
}

TEST_F(ClibTest, EngineIntegerAndTextConversions) {
  put_string(kString, "abcdef");
  struct Case {
    const char* format;
    std::vector<uint32_t> words;
    const char* expected;
  };
  const uint32_t m42 = static_cast<uint32_t>(-42);
  const Case cases[] = {
      {"ab", {}, "ab"},
      {"%5%|%-3c|", {'A'}, "    %|A  |"},
      {"%05d %05d %+d % d %+ d", {42, m42, 5, 5, 5}, "00042 -0042 +5  5 +5"},
      {"%.3d %.3d|%.0d|", {7, static_cast<uint32_t>(-7), 0}, "007 -07||"},
      {"%#.4x %#x %#o %#x", {255, 255, 8, 0}, "0xff 0xff 010 0"},
      {"%hd %hu %ld", {0x12348000, 0x12348000, 0xFFFFFFFF}, "-32768 32768 -1"},
      {"%p %#p %hp", {0x1234, 0x1234, 0x12345}, "1234 0x1234 12345"},
      {"%.2s|%*d|%-*d|", {kString, static_cast<uint32_t>(-4), 7, 3, 9}, "ab|7   |9  |"},
      {"%s %8s %-8s|", {kString, kString, kString}, "abcdef   abcdef abcdef  |"},
      {"%x %X %o %u %i", {0xBEEF, 0xBEEF, 0777, 0xFFFFFFFF, 0x80000000}, "beef BEEF 777 4294967295 -2147483648"},
      {"%-05d|%#06x", {42, 255}, "42000|000xff"},                               // the engine's own order of flags
      {"%10.4d|%-+6d|", {static_cast<uint32_t>(-12), 3}, "      -012|+3    |"}, // the sign counts towards the precision
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.format, c.words), c.expected) << c.format;
}

TEST_F(ClibTest, EngineErrorsStopAtTheDirective) {
  struct Case {
    const char* format;
    std::vector<uint32_t> words;
    const char* expected;
  };
  const Case cases[] = {
      {"ab%0-5d", {1}, "ab"}, {"x%513dy", {1}, "x"},    {"x%.600fy", {bits(1.0f)}, "x"},
      {"q%Fz", {1}, "q"},     {"w%*dz", {513, 1}, "w"}, {"%5120d", {1}, ""},
  };
  for (const Case& c : cases) {
    guest::write32(game::clib::kErrno, 0);
    const Printed p = print(c.format, c.words);
    EXPECT_EQ(p.text, c.expected) << c.format;
    EXPECT_EQ(p.result, static_cast<int32_t>(p.text.size())) << c.format;
    EXPECT_EQ(err(), game::clib::kErrBadDirective) << c.format;
  }
  // Within the limit nothing is set.
  guest::write32(game::clib::kErrno, 0);
  EXPECT_EQ(text("%512d", {1}).size(), 512u);
  EXPECT_EQ(err(), 0);
}

TEST_F(ClibTest, EngineStoresTheCountForN) {
  const Printed p = print("abc%nde", {kData + 0x300});
  EXPECT_EQ(p.text, "abcde");
  EXPECT_EQ(guest::read32(kData + 0x300), 3u);
}

TEST_F(ClibTest, EngineFloatingConversionsWorkedByHand) {
  const uint32_t inf = 0x7F800000, nan = 0x7FC00000;
  struct Case {
    const char* format;
    std::vector<uint32_t> words;
    const char* expected;
  };
  const Case cases[] = {
      {"%f %e %g", {0, 0, 0}, "0.000000 0.000000e+00 0"},
      {"%f %e %g", {0x80000000, 0x80000000, 0x80000000}, "0.000000 0.000000e+00 0"},
      {"%.2f %.0f %#.0f %.0f", {bits(0.125f), bits(2.5f), bits(2.0f), bits(2.0f)}, "0.13 3 2. 2"},
      {"%.2f %.2f %.2f", {bits(0.0004f), bits(0.006f), bits(0.005f)}, "0.00 0.01 0.00"},
      {"%g|%#g", {bits(1234.5679931640625f), bits(100000.0f)}, "1234.567993|100000.000000"},
      {"%g %g %g", {bits(0.0001f), bits(1e-5f), bits(100000.0f)}, "1e-04 1e-05 100000"},
      {"%8f|%f|%.10f|", {inf, nan, inf}, "********|******|**********|"},
      {"%+8.2f|", {bits(1.5f)}, "    +1.50|"}, // the sign is not counted in the width
      {"%e %E", {bits(3.4028235e38f), bits(1.4e-45f)}, "3.402823e+38 1.401298E-45"},
      {"%.3e %.0e %#.0e", {bits(-9.9996f), bits(5.0f), bits(5.0f)}, "-1.000e+01 5e+00 5.e+00"},
      {"%G %g", {bits(2.5e-7f), bits(123456789.0f)}, "2.5E-07 1.234568e+08"},
      {"%010.3f|%-10.1f|%010.3e", {bits(-3.25f), bits(2.75f), bits(0.5f)}, "-000003.250|2.8       |05.000e-01"},
      {"%.1f %.1f %.3f", {bits(0.96f), bits(9.96f), bits(999.9996f)}, "1.0 10.0 1000.000"},
      {"% .1f %f", {bits(-0.75f), bits(16777216.0f)}, "-0.8 16777216.000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.format, c.words), c.expected) << c.format;
}

TEST_F(ClibTest, EngineFloatingConversionsAgreeWithTheHostWhereTheRulesMeet) {
  // %e and %f with a precision below 16 round the 17 significant digits half
  // up; the host rounds the exact value. They agree unless the 17-digit
  // string ends in a 5 followed by nothing, which random values avoid.
  std::mt19937 g(3);
  for (int k = 0; k < 3000; ++k) {
    uint32_t w = g();
    if ((w & 0x7F800000u) == 0x7F800000u)
      continue;
    if (k % 2 == 0) // magnitudes near 1
      w = (w & 0x807FFFFFu) | ((100 + w % 54) << 23);
    const float v = std::bit_cast<float>(w);
    // The engine rounds exact ties up, the host to even: those are left out.
    const std::string exact = host("%.160f", v);
    const std::size_t point = exact.find('.');
    auto tie_after = [](const std::string& digits, std::size_t n) {
      return n < digits.size() && digits[n] == '5' && digits.find_first_not_of('0', n + 1) == std::string::npos;
    };
    std::string significant;
    for (char c : exact)
      if (c >= '0' && c <= '9' && (c != '0' || !significant.empty()))
        significant.push_back(c);
    const struct {
      const char* format;
      std::size_t digits;
    } scientific[] = {{"%e", 7}, {"%.3e", 4}, {"%.9e", 10}, {"%+.1e", 2}};
    for (const auto& f : scientific) {
      if (!tie_after(significant, f.digits)) {
        ASSERT_EQ(text(f.format, {w}), host(f.format, v)) << f.format << " of " << exact;
      }
    }
    // %f spells 17 significant digits and zeros after them.
    if (!(v < 1e16f && v > -1e16f))
      continue;
    const std::string fraction = exact.substr(point + 1);
    const struct {
      const char* format;
      std::size_t places;
    } fixed[] = {{"%f", 6}, {"%.2f", 2}, {"% .7f", 7}};
    for (const auto& f : fixed) {
      if (!tie_after(fraction, f.places)) {
        ASSERT_EQ(text(f.format, {w}), host(f.format, v)) << f.format << " of " << exact;
      }
    }
    // A width: the engine leaves the sign out of the count, so only for
    // values without one.
    const uint32_t positive = w & 0x7FFFFFFFu;
    if (!tie_after(fraction, 4)) {
      ASSERT_EQ(text("%14.4f", {positive}), host("%14.4f", std::bit_cast<float>(positive)));
    }
  }
}

TEST_F(ClibTest, EngineArgumentCursorStepsByEightWhenUnaligned) {
  put_string(kFormat, "%d %d");
  guest::write32(kArgs + 2, 11);
  guest::write32(kArgs + 10, 22); // cursor +2: step 8, then +10: step 8
  game::vsprintf(gptr<char>(kOut), gptr<char>(kFormat), gptr<char>(kArgs + 2));
  EXPECT_EQ(get_string(kOut), "11 22");
}

TEST_F(ClibTest, FloatingConversionGivesTheCallerItsFpscrBack) {
  // Called by guest address with a finite and an infinite value: double
  // precision only while it works.
  const uint32_t record = kData + 0x700, cursor_word = kData + 0x6F0;
  cpu::set_fpscr(0x00040001);
  for (const uint32_t value : {bits(2.5f), 0x7F800000u}) {
    for (uint32_t i = 0; i < 44; ++i)
      guest::write8(record + i, 0);
    guest::write32(record + 8, 0xFFFFFFFFu);
    guest::write32(kArgs, value);
    guest::write32(cursor_word, kArgs);
    game::_xtostr(gptr<unsigned int>(cursor_word), gptr<char>(kOut), 'f', gptr<unsigned char>(record));
    EXPECT_EQ(cpu::fpscr, 0x00040001u) << value;
  }
  EXPECT_EQ(guest::read8(record + 1), '*');
}

// A stream's put routine, which records the characters it is given.
std::string g_stream;
int32_t g_refuse_after = -1;
int32_t put_char(int32_t c, uint32_t position_word, uint32_t sink, uint32_t passed) {
  (void)position_word, (void)sink, (void)passed;
  if (g_refuse_after >= 0 && static_cast<int32_t>(g_stream.size()) >= g_refuse_after)
    return -1;
  g_stream.push_back(static_cast<char>(c));
  return c;
}
constexpr uint32_t kPut = 0x8C0F0000;
const bridge::DispatchRow kRows[] = {bridge::carried<kPut, &put_char>("put_char")};
const bridge::Registrar kRegistrar("clib stream tests", kRows);

TEST_F(ClibTest, EngineStreamSink) {
  const uint32_t stream = kData + 0x600;
  put_string(kFormat, "n=%03d!");
  guest::write32(kArgs, 7);
  g_stream.clear();
  g_refuse_after = -1;
  struct Case {
    uint32_t destination;
    uint8_t mode;
    int32_t result, error;
  };
  const Case refused[] = {{0, 0, -1, game::clib::kErrNoStream},
                          {stream, 0x00, -1, game::clib::kErrNotOpen},
                          {stream, 0x01, -1, game::clib::kErrNotWritable},
                          {stream, 0x42, -1, 0}}; // the stream's error flag
  for (const Case& c : refused) {
    guest::write32(game::clib::kErrno, 0);
    guest::write8(stream + 16, c.mode);
    EXPECT_EQ(game::_fmtout(0, kPut, c.destination, gptr<unsigned char>(kFormat), kArgs), c.result);
    EXPECT_EQ(err(), c.error);
  }
  EXPECT_EQ(g_stream, "");
  guest::write8(stream + 16, 0x02);
  EXPECT_EQ(game::_fmtout(0, kPut, stream, gptr<unsigned char>(kFormat), kArgs), 6);
  EXPECT_EQ(g_stream, "n=007!");
  // A refusing put routine ends the piece; the count holds what went out.
  g_stream.clear();
  g_refuse_after = 1;
  EXPECT_EQ(game::_fmtout(0, kPut, stream, gptr<unsigned char>(kFormat), kArgs), 1);
}

TEST_F(ClibTest, EngineRestoresTheGuestStack) {
  const Printed p = print("%s", {kString});
  EXPECT_EQ(p.result, 0);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
