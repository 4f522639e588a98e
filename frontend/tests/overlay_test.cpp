#include "frontend/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

struct Ink {
  long left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
  bool any() const { return right >= 0; }
};

Ink ink_of(const render::Overlay& o) {
  Ink ink;
  for (uint32_t y = 0; y < o.height; ++y)
    for (uint32_t x = 0; x < o.width; ++x)
      if (o.pixels[size_t{y} * o.width + x] != 0) {
        ink.left = std::min<long>(ink.left, x);
        ink.right = std::max<long>(ink.right, x);
        ink.top = std::min<long>(ink.top, y);
        ink.bottom = std::max<long>(ink.bottom, y);
      }
  return ink;
}

TEST(Overlay, BeginKeepsTheCanvasOfTheSameSizeAndClearsIt) {
  render::Overlay o;
  EXPECT_FALSE(o.has_canvas());
  o.box(0, 0, 10, 10, 0xFFFFFFFF); // no canvas: nothing
  o.begin(8, 4);
  ASSERT_EQ(o.pixels.size(), 32u);
  o.box(0, 0, 8, 4, 0xFFFFFFFF);
  const uint32_t* data = o.pixels.data();
  o.used = false;
  o.begin(8, 4);
  EXPECT_EQ(o.pixels.data(), data);
  EXPECT_TRUE(o.used);
  EXPECT_TRUE(std::all_of(o.pixels.begin(), o.pixels.end(), [](uint32_t p) { return p == 0; }));
  o.begin(3, 2);
  EXPECT_EQ(o.pixels.size(), 6u);
  EXPECT_EQ(o.width, 3u);
}

TEST(Overlay, BoxesBlendSourceOverInPremultipliedForm) {
  render::Overlay o;
  o.begin(10, 10);
  // Black at alpha 160 over nothing; then half-transparent red over opaque blue.
  o.box(0, 0, 5, 10, 0xA0000000);
  o.box(5, 0, 5, 10, 0xFFFF0000);
  o.box(5, 0, 5, 10, 0x800000FF);
  EXPECT_EQ(o.pixels[0], 0xA0000000u);
  EXPECT_EQ(o.pixels[4], 0xA0000000u);
  // r = 255 x 128/255 = 128; b = 255 x (255 - 128)/255 = 127; a = 128 + 255 x 127/255.
  EXPECT_EQ(o.pixels[5], 0xFF7F0080u);
  // A box that reaches outside the canvas is clipped; a colour of 0 leaves no trace.
  o.box(-20, 8, 100, 100, 0xFFFFFFFF);
  EXPECT_EQ(o.pixels[9 * 10 + 9], 0xFFFFFFFFu);
  o.begin(10, 10);
  o.box(0, 0, 10, 10, 0);
  EXPECT_FALSE(ink_of(o).any());
}

TEST(Overlay, TextSitsWithItsTopAtThePointGiven) {
  render::Overlay o;
  o.begin(200, 100);
  const float w = o.text(10, 20, "H", 20, 0xFFFFFFFF);
  const Ink a = ink_of(o);
  ASSERT_TRUE(a.any()) << "no font";
  // DejaVu Sans Mono: ascent 1901/2048 em, cap height 1493/2048 em, advance 1233/2048 em.
  EXPECT_NEAR(w, 20 * 1233.0 / 2048, 0.05);
  EXPECT_NEAR(a.bottom + 1, 20 + 20 * 1901.0 / 2048, 1.0); // the baseline
  EXPECT_NEAR(a.top, 20 + 20 * (1901.0 - 1493.0) / 2048, 1.0);
  EXPECT_GE(a.left, 10);
  EXPECT_LE(a.right, 10 + w);
  // Whole-pixel moves move the ink by as much.
  o.begin(200, 100);
  o.text(40, 50, "H", 20, 0xFFFFFFFF);
  const Ink b = ink_of(o);
  EXPECT_EQ(b.left - a.left, 30);
  EXPECT_EQ(b.top - a.top, 30);
  // Monospaced: widths add up, and text_width agrees with what text draws.
  EXPECT_FLOAT_EQ(o.text_width("ABCD", 20), 4 * o.text_width("A", 20));
  EXPECT_FLOAT_EQ(o.text_width("ABCD", 20), o.text(0, 0, "ABCD", 20, 0xFFFFFFFF));
}

TEST(Overlay, TextColourIsPremultipliedAndZeroDrawsNothing) {
  render::Overlay o;
  o.begin(100, 40);
  o.text(0, 0, "M", 30, 0x00FFFFFF);
  EXPECT_FALSE(ink_of(o).any());
  o.text(0, 0, "M", 30, 0x80FF0000); // blue at alpha 128
  bool full = false;
  for (uint32_t p : o.pixels) {
    EXPECT_EQ(p & 0xFFFF, 0u);
    EXPECT_LE((p >> 16) & 0xFF, p >> 24); // premultiplied: colour never above alpha
    full |= p == 0x80800000u;
  }
  EXPECT_TRUE(full); // the stem of the M is solid
}

TEST(Overlay, InvalidUtf8DrawsAQuestionMark) {
  render::Overlay a, b;
  a.begin(80, 40);
  b.begin(80, 40);
  for (const char* bad : {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    a.begin(80, 40);
    const float wa = a.text(2, 2, bad, 24, 0xFFFFFFFF);
    b.begin(80, 40);
    const float wb = b.text(2, 2, "?", 24, 0xFFFFFFFF);
    EXPECT_EQ(a.pixels, b.pixels) << bad;
    EXPECT_EQ(wa, wb);
  }
  std::vector<char32_t> points;
  EXPECT_TRUE(render::decode_utf8("a\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80", points));
  EXPECT_EQ(points, (std::vector<char32_t>{U'a', 0xE9, 0x3042, 0x1F600}));
}

TEST(Overlay, TextIsClippedAtTheCanvasEdges) {
  render::Overlay o;
  o.begin(16, 16);
  o.text(-8, -10, "WWWW", 40, 0xFFFFFFFF);
  o.text(10, 10, "WWWW", 40, 0xFFFFFFFF);
  EXPECT_EQ(o.pixels.size(), 256u);
  EXPECT_TRUE(ink_of(o).any());
  // Positions and sizes no window gives draw nothing and stay in bounds.
  o.begin(16, 16);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  o.box(0, 0, inf, inf, 0xFFFFFFFF);
  EXPECT_EQ(o.pixels[255], 0xFFFFFFFFu);
  o.begin(16, 16);
  o.box(nan, 0, 4, 4, 0xFFFFFFFF);
  o.box(-inf, -inf, 4, 4, 0xFFFFFFFF);
  EXPECT_EQ(o.text(nan, 0, "W", 12, 0xFFFFFFFF), o.text_width("W", 12));
  o.text(1e30f, -1e30f, "W", 12, 0xFFFFFFFF);
  EXPECT_EQ(o.text(0, 0, "W", inf, 0xFFFFFFFF), 0.0f);
  EXPECT_EQ(o.text(0, 0, "W", nan, 0xFFFFFFFF), 0.0f);
  EXPECT_FALSE(ink_of(o).any());
}

} // namespace
