// The cursor bar as the tile accelerator gets it: drawn for real into the
// capture windows and decoded, its colour by step and player and its band by
// orientation.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "testkit/draw_capture.h"

namespace {

using namespace menustest;
using namespace game::menus;

class CursorCapture : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    for (const uint32_t a : {kPolygonStart, kPolygonData, kPolygonEnd, kSpriteMode})
      release(a);
    testkit::capture::draw_for_real(*image);
    const float literals[] = {10.0f, 0.5f, 12.0f, 640.0f, 480.0f, 30.0f};
    for (uint32_t i = 0; i < 6; ++i)
      image->f32(kBarAbove + 4 * i, literals[i], "cursor bar literal");
  }
};

TEST_F(CursorCapture, TheBarsColourFollowsTheStepAndPlayerAndItsBandTheOrientation) {
  struct Case {
    uint8_t unturned;
    uint32_t step;
    int8_t second;
    uint32_t colour;
  };
  const Case cases[] = {
      {1, 0, 0, 0x7F0000C0}, {1, 33, 0, 0x7F000082}, {1, 0, 1, 0x7FC00000}, {0, 0, 0, 0x7F0000C0},
      {0, 64 + 33, 1, 0x7F820000}, // the pulse repeats every 64 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unturned " << int(c.unturned) << " step " << c.step << " second "
                                    << int(c.second));
    guest::write8(game::core::kVerticalScreen, c.unturned);
    game::menuCursorDraw(100.0f, 50.0f, 3.0f, 0, c.step, c.second);
    const render::DisplayList list = testkit::capture::captured();
    const auto strips = testkit::capture::all_strips(list);
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(list.strips[render::list_translucent].size(), 1u);
    const render::Strip& s = strips[0];
    ASSERT_EQ(s.count, 4u);
    EXPECT_EQ(s.control & 0x8u, 0u); // untextured
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = s.first; i < s.first + s.count; ++i) {
      const render::Vertex& v = list.vertices[i];
      EXPECT_EQ(v.base, c.colour) << i;
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
    // The label's place: (200, 100) after the doubling screen place.
    if (c.unturned != 0) { // a band across the screen at the row
      EXPECT_FLOAT_EQ(x0, 0.0f);
      EXPECT_FLOAT_EQ(x1, 640.0f);
      EXPECT_FLOAT_EQ(y0, 100.0f - 10.0f);
      EXPECT_FLOAT_EQ(y1, 100.0f + 12.0f);
    } else { // a band down the screen at the column
      EXPECT_FLOAT_EQ(x0, 200.0f - 12.0f);
      EXPECT_FLOAT_EQ(x1, 200.0f + 30.0f);
      EXPECT_FLOAT_EQ(y0, 0.0f);
      EXPECT_FLOAT_EQ(y1, 480.0f);
    }
  }
}

} // namespace
