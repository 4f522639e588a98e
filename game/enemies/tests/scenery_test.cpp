// Scenery polygons: edges and vertices count as inside, inversion, turning,
// and the list's bound.
#include <gtest/gtest.h>

#include "game/enemies/tests/fixture.h"

namespace {

using namespace enemytest;
using namespace game::enemies;
using game::Polygon;

// Drives the scenery list with one polygon built in guest memory. The helpers write floats at
// fixed addresses and hand those addresses to the game functions: square() sets up the polygon,
// list_at() puts it in the list at a position, and hit() asks whether a point touches the list.
// The list refers to the polygon rather than copying it, so a later change to its flags or
// vertices shows in the next hit().
constexpr uint32_t kPolygon = 0x8C360000;
constexpr uint32_t kVertices = 0x8C360040;
constexpr uint32_t kSource = 0x8C360080;
constexpr uint32_t kPosition = 0x8C3600C0;
constexpr uint32_t kPoint = 0x8C3600D0;

class SceneryTest : public EnemyTest {
protected:
  // Two floats make a vertex, so eight values give a count of 4. There is room for 16 floats
  // before kSource begins.
  void square(std::initializer_list<float> xy, uint32_t at = kVertices) {
    uint32_t i = 0;
    for (const float v : xy)
      guest::write_float(at + 4 * i++, v);
    game::polygonInit(gptr<unsigned short>(kPolygon), raw_word<unsigned int, float>(at),
                      static_cast<unsigned short>(i / 2));
  }
  bool hit(float x, float y) {
    guest::write_float(kPoint, x);
    guest::write_float(kPoint + 4, y);
    return game::sceneryHit(gptr<float>(kPoint));
  }
  void list_at(float x, float y) {
    guest::write_float(kPosition, x);
    guest::write_float(kPosition + 4, y);
    game::sceneryAdd(gptr<float>(kPosition), gptr<Polygon>(kPolygon));
  }
};

TEST_F(SceneryTest, ASquareAtItsPosition) {
  game::sceneryClear();
  EXPECT_FALSE(hit(0, 0)) << "empty list";
  square({-1, -1, 1, -1, 1, 1, -1, 1});
  EXPECT_EQ(guest::read_float(kPolygon + kPolygonMinX), -1.0f);
  EXPECT_EQ(guest::read_float(kPolygon + kPolygonMaxY), 1.0f);
  list_at(10, 0);
  const struct {
    float x, y;
    // Points are in world space: (11, 1) less the position (10, 0) is the corner (1, 1), which
    // counts as inside, while (10, 1.25) lies above the box's top of 1.
    bool in;
  } cases[] = {{10.5f, 0.5f, true}, {11.5f, 0, false}, {11, 1, true}, {11, 0, true}, {10, -1, true},
               {10, 1.25f, false}};
  for (const auto& c : cases)
    EXPECT_EQ(hit(c.x, c.y), c.in) << c.x << " " << c.y;
  // Bit 0 swaps the answer, also for points the box rejects, hence the hit at (50, 50).
  guest::write16(kPolygon + kPolygonFlags, 1);
  EXPECT_FALSE(hit(10.5f, 0.5f)) << "inverted";
  EXPECT_TRUE(hit(50, 50));
  // Clockwise vertices: nothing strictly inside.
  square({-1, -1, -1, 1, 1, 1, 1, -1});
  // This also relies on polygonInit clearing the inversion bit set above; were it still set, the
  // miss would come back as a hit.
  EXPECT_FALSE(hit(10, 0));
}

// 0x4000 is a quarter turn, taking (1, 0) to (0, 1) and (3, 0) to (0, 3). Turning twice gives the
// same result because each call starts from kSource; adding up would end at (-1, 0).
TEST_F(SceneryTest, TurningStartsFromTheSourceAndUpdatesTheBox) {
  guest::write_float(kSource, 1.0f);
  guest::write_float(kSource + 4, 0.0f);
  guest::write_float(kSource + 8, 3.0f);
  guest::write_float(kSource + 12, 0.0f);
  square({0, 0, 0, 0});
  game::polygonRotate(static_cast<int>(kPolygon), gptr<float>(kSource), 0x4000);
  game::polygonRotate(static_cast<int>(kPolygon), gptr<float>(kSource), 0x4000);
  EXPECT_NEAR(guest::read_float(kVertices), 0.0f, 1e-3);
  EXPECT_NEAR(guest::read_float(kVertices + 4), 1.0f, 1e-3);
  EXPECT_NEAR(guest::read_float(kPolygon + kPolygonMaxY), 3.0f, 1e-3);
  EXPECT_NEAR(guest::read_float(kPolygon + kPolygonMinY), 1.0f, 1e-3);
}

TEST_F(SceneryTest, TheHundredAndTwentyNinthIsDropped) {
  game::sceneryClear();
  square({-1, -1, 1, -1, 1, 1, -1, 1});
  testing::internal::CaptureStderr();
  for (int i = 0; i < 128; ++i)
    list_at(0, 0);
  const uint32_t after = guest::read32(kSceneryCount);
  // Begins after the 128 accepted entries, so it covers the refused one alone. That call repeats
  // the position (0, 0), so the helper's own writes leave memory as it was.
  const testkit::WriteSet writes;
  list_at(0, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("128 scenery"), std::string::npos);
  EXPECT_EQ(guest::read8(kSceneryCount), 128);
  EXPECT_EQ(guest::read32(kSceneryCount), after);
  EXPECT_TRUE(writes.changes().empty());
}

} // namespace
