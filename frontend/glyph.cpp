/*
 * Draws characters with the host's fonts into cells of 24 by 24 pixels, each holding coverage
 * bytes and a one-bit form made from them. A single character arrives as a two-byte code, is
 * decoded through iconv and matched to a font, and its result is cached by code. A line of text is
 * drawn whole on one strip and then sliced into cells, bypassing the cache, so letters can run
 * across cell borders.
 */
#include "frontend/glyph.h"

#include <iconv.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "frontend/glyph_font.h"
#include "hardware/rounding.h"

namespace render {

namespace {

struct Cached {
  bool drawn;
  Glyph glyph;
};

std::unordered_map<uint16_t, Cached>& glyph_cache() {
  static std::unordered_map<uint16_t, Cached> cache = [] {
    std::unordered_map<uint16_t, Cached> c;
    c.max_load_factor(1.0f);
    return c;
  }();
  return cache;
}

uint64_t g_drawn = 0;

// Two Shift-JIS bytes (code page 932) to code points; false when the encoding
// rejects them.
bool from_shift_jis(uint16_t code, std::u32string& out) {
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  char32_t points[4] = {};
  char* src = in;
  char* dst = reinterpret_cast<char*>(points);
  std::size_t src_left = sizeof in, dst_left = sizeof points;
  // Puts the shared converter back in its initial state, so that an earlier call that failed
  // cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0)
    return false;
  out.assign(points, (sizeof points - dst_left) / sizeof(char32_t));
  return true;
}

std::size_t utf16_units(const std::u32string& s) {
  std::size_t n = 0;
  for (char32_t c : s)
    n += c > 0xFFFF ? 2 : 1;
  return n;
}

} // namespace

// Each row takes three bytes with the leftmost pixel in the highest bit: row 1, column 10 sets
// 0x20 in byte 4.
void Glyph::set_bits() {
  std::memset(bits, 0, sizeof bits);
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 24; ++c)
      if (coverage[24 * r + c] >= 190)
        bits[3 * r + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
}

void glyph24_init() { glyph_cache(); }

uint64_t glyphs_drawn() { return g_drawn; }

bool glyph24(unsigned short code, Glyph& out) {
  auto& cache = glyph_cache();
  if (const auto it = cache.find(code); it != cache.end()) {
    out = it->second.glyph;
    return it->second.drawn;
  }
  // Counts cache misses, including codes that turn out to have no glyph.
  ++g_drawn;
  orvel::sh4::NearestRounding nearest;
  Glyph g;
  bool drawn = false;
  std::u32string text;
  if (from_shift_jis(code, text) && (utf16_units(text) == 1 || utf16_units(text) == 2)) {
    HostFont* font = HostFont::family("IPAGothic");
    bool covered = font != nullptr;
    for (char32_t c : text)
      covered = covered && font->has(c);
    if (!covered) {
      // The fallback font is picked by the first code point only, so the others must be checked
      // against it again.
      font = HostFont::covering(text[0]);
      covered = font != nullptr;
      for (char32_t c : text)
        covered = covered && font->has(c);
    }
    if (covered) {
      const std::u32string first(1, text[0]);
      const double a = font->width(first, 22);
      font->draw(first, 22, (24 - a) / 2, font->ascent(22), g.coverage, 24, 24);
      g.set_bits();
      drawn = true;
    }
  }
  // Failures are stored too, so an undrawable code is not decoded and searched for again.
  cache.emplace(code, Cached{drawn, g});
  out = g;
  return drawn;
}

std::vector<Glyph> line24(const std::string& text) {
  std::u32string points;
  if (!utf8_to_u32(text, points))
    return {};
  orvel::sh4::NearestRounding nearest;
  HostFont* font = HostFont::family("IPAGothic");
  const double w = font != nullptr ? font->width(points, 20) : 0;
  // Adds 2 pixels of room, rounds up to whole cells and gives at least one: a width of 100 needs 5
  // cells, and the text starts at x 10 of 120.
  const auto n = static_cast<std::size_t>(std::max(1.0, std::ceil((w + 2) / 24)));
  const int width = static_cast<int>(24 * n);
  std::vector<uint8_t> strip(static_cast<std::size_t>(width) * 24, 0);
  if (font != nullptr)
    font->draw(points, 20, (width - w) / 2, font->ascent(20), strip.data(), width, 24);
  std::vector<Glyph> cells(n);
  for (std::size_t m = 0; m < n; ++m) {
    for (int r = 0; r < 24; ++r)
      std::memcpy(cells[m].coverage + 24 * r, strip.data() + static_cast<std::size_t>(r) * width + 24 * m, 24);
    cells[m].set_bits();
  }
  return cells;
}

} // namespace render
