// The in-play screens as the tile accelerator gets them: each screen drawn
// for real into the capture windows and its lists decoded, for both players
// and both screen orientations.
#include <algorithm>
#include <cmath>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/capture.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

struct Box {
  float x0, y0, x1, y1;
};

// The bounding box of one strip's vertices.
Box box_of(const render::DisplayList& list, const render::Strip& s) {
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (uint32_t i = s.first; i < s.first + s.count; ++i) {
    const render::Vertex& v = list.vertices[i];
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

void expect_box(const Box& got, const Box& want) {
  EXPECT_FLOAT_EQ(got.x0, want.x0);
  EXPECT_FLOAT_EQ(got.y0, want.y0);
  EXPECT_FLOAT_EQ(got.x1, want.x1);
  EXPECT_FLOAT_EQ(got.y1, want.y1);
}

class ScreenTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    release(kTextDraw);
    release(kSpriteDraw);
    draw_for_real(*image);
    // Display offsets: +34 = 3, +35 = -2.
    guest::write8(game::core::kSaveBlock + 34, 3);
    guest::write8(game::core::kSaveBlock + 35, static_cast<uint8_t>(-2));
  }
  // The box of a one-character text at (x, y) for the player's alignment: the
  // character cell is kGlyph along and kGlyph (horizontal) or 16 (vertical)
  // across; player 1's texts end at their point.
  static Box glyph_at(uint32_t p, uint32_t v, float x, float y) {
    if (v == 0)
      return p == 0 ? Box{x, y, x + kGlyph, y + kGlyph} : Box{x - kGlyph, y, x, y + kGlyph};
    return p == 0 ? Box{x, y, x + 16.0f, y + kGlyph} : Box{x, y - kGlyph, x + 16.0f, y};
  }
};

TEST_F(ScreenTest, TheContinueDigitStandsAtEachPlayersPlaceMovedByTheDisplayOffsets) {
  image->text(0x8C0D104B, "%d", "digit format");
  image->text(0x8C0D1064, "CREDIT", "credit prompt");
  image->text(0x8C0D1070, "NO CREDIT", "no-credit prompt");
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      image->f32(0x8C0D0DD0 + 16 * p + 8 * v, 100.0f + 200.0f * p + 20.0f * v, "continue text x");
      image->f32(0x8C0D0DD4 + 16 * p + 8 * v, 300.0f - 50.0f * v, "continue text y");
    }
  image->f32(0x8C071628, 0.25f, "continue text depth");
  image->f32(0x8C071764, 0.75f, "continue text depth, both out");
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kContinueCount, 7);
  const uint32_t W = 0x8C336000;
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      SCOPED_TRACE(testing::Message() << "player " << p << " vertical " << v);
      guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
      guest::write8(W, static_cast<uint8_t>(p));
      // Hidden in the first 128 frames of every 256 and in 32 of the rest.
      guest::write32(game::core::kFrameCount, 0x20);
      game::continueScreen(W, 0);
      EXPECT_TRUE(all_strips(captured()).empty());
      guest::write32(game::core::kFrameCount, 0x80);
      game::continueScreen(W, 0);
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      ASSERT_EQ(strips.size(), 1u); // "7"
      ASSERT_EQ(list.strips[render::list_translucent].size(), 1u);
      EXPECT_EQ(strips[0].count, 4u);
      EXPECT_NE(strips[0].control & 0x8u, 0u); // textured
      const float x = 100.0f + 200.0f * p + 20.0f * v, y = 300.0f - 50.0f * v;
      const float o = p == 0 ? 3.0f : -3.0f;
      expect_box(box_of(list, strips[0]), v == 0 ? glyph_at(p, v, x + 2.0f, y + o) : glyph_at(p, v, x + o, y - 2.0f));
      EXPECT_FLOAT_EQ(list.vertices[strips[0].first].z, 0.25f);
    }
}

} // namespace
} // namespace stagetest
