#include "frontend/glyph.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

int bits_set(const render::Glyph& g) {
  int n = 0;
  for (uint8_t b : g.bits)
    n += __builtin_popcount(b);
  return n;
}

TEST(Glyph, KanjiDrawnWithTheHostFont) {
  // 0x889F is the first kanji of the Shift-JIS table.
  render::Glyph g;
  ASSERT_TRUE(render::glyph24(0x889F, g));
  // A kanji of the 22-point base font covers a good part of the cell, inside it.
  const int set = bits_set(g);
  EXPECT_GT(set, 40);
  EXPECT_LT(set, 400);
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 24; ++c)
      EXPECT_EQ((g.bits[3 * r + c / 8] >> (7 - c % 8)) & 1, g.coverage[24 * r + c] >= 190 ? 1 : 0);
  // Horizontally centred: about as much ink left as right of the middle.
  long left = 0, right = 0;
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 24; ++c)
      (c < 12 ? left : right) += g.coverage[24 * r + c];
  EXPECT_NEAR(static_cast<double>(left) / static_cast<double>(left + right), 0.5, 0.1);
}

TEST(Glyph, UndrawableCodesAreCachedEmpty) {
  const uint16_t codes[] = {0x0041, 0x8100, 0x88FF};
  for (uint16_t code : codes) {
    render::Glyph g;
    g.bits[0] = 0xFF;
    EXPECT_FALSE(render::glyph24(code, g)) << std::hex << code;
    EXPECT_EQ(bits_set(g), 0);
    EXPECT_EQ(std::accumulate(std::begin(g.coverage), std::end(g.coverage), 0), 0);
    const uint64_t drawn = render::glyphs_drawn();
    EXPECT_FALSE(render::glyph24(code, g));
    EXPECT_EQ(render::glyphs_drawn(), drawn) << "served from the cache";
  }
}

TEST(Glyph, BitThresholdAndLineCells) {
  render::Glyph g;
  g.coverage[0] = 189;
  g.coverage[1] = 190;
  g.coverage[24 * 23 + 23] = 255;
  g.set_bits();
  EXPECT_EQ(g.bits[0], 0x40);
  EXPECT_EQ(g.bits[71], 0x01);

  const std::vector<render::Glyph> empty = render::line24("");
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(bits_set(empty[0]), 0);
  EXPECT_TRUE(render::line24("\xff").empty());
  // A long line spreads over several cells, centred: ink in the first and last.
  const std::vector<render::Glyph> cells = render::line24("Press START to begin.");
  ASSERT_GE(cells.size(), 6u);
  ASSERT_LE(cells.size(), 12u);
  EXPECT_GT(bits_set(cells.front()) + bits_set(cells.back()), 0);
}

} // namespace
