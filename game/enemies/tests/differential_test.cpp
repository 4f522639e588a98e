// The differential tester runs twins of the angle, polygon, view, animation
// and gauge-bar functions, built for the SH-4 at the functions' guest
// addresses, from the same snapshot as the carried functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "testkit/carried_test.h"
#include "game/enemies/tests/fixture.h"
#include "game/player/globals.h"
#include "testkit/blob.h"
#include "testkit/twins.h"

namespace testkit::blobs {
// The extern is required: a const object at namespace scope would otherwise be private to this
// file and need a value here.
extern const Blob sh4_angle_diff, sh4_angle_turn_toward, sh4_polygon_contains, sh4_sphere_in_view, sh4_anim_step,
    sh4_hp_gauge_bar_place;
}

namespace {

using namespace enemytest;
using namespace game::enemies;

constexpr uint32_t kData = 0x8C360000;

// Each case runs a carried function and its twin from the same guest state, so the tests give
// inputs only and write down no expected results.
class Differential : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // Comparing is switched on after the base set-up and off before the base tear-down, so only
    // the calls of the test itself are compared.
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    EnemyTest::TearDown();
  }
  // Each function is compared at its first call, so each case starts afresh.
  void expect_match(const std::function<void()>& call, std::initializer_list<const testkit::Blob*> code) {
    EXPECT_TRUE(testkit::twins_match(code, call));
  }
  void put(uint32_t at, std::initializer_list<float> values) {
    for (const float v : values) {
      guest::write_float(at, v);
      at += 4;
    }
  }
};

// The pairs cover a small difference across zero, half a turn in both orders, one unit past half a
// turn from either side, and a first angle whose upper bits must be ignored: 0x12345678 and 0x5678
// are equal in 16 bits.
TEST_F(Differential, AnglesMatchTheirMachineCode) {
  const uint32_t pairs[][2] = {{0x0010, 0xFFF0},     {0xFFF0, 0x0010}, {0x4000, 0xC000}, {0xC000, 0x4000},
                               {0x12345678, 0x5678}, {0x8001, 0},      {0, 0x8001},      {0x7FFF, 0xFFFF}};
  for (const auto& p : pairs)
    expect_match([&] { game::angleDiff(p[0], static_cast<unsigned short>(p[1])); }, {&testkit::blobs::sh4_angle_diff});
  // Among these, -5 is 0xFFFB in 16 bits, so that case has nothing to turn and a step of 0 as
  // well. 0x7000 to 0xF000 is exactly half a turn, and 0x20000 to 0x28000 is the same with bits
  // set above 16.
  const struct {
    int current, step;
    uint32_t target;
  } turns[] = {{0x10000, 0x100, 0x0080}, {0, 0x100, 0x4000}, {0x3FF0, 0x100, 0xFFFFC000u},
               {0x20000, 0x10, 0x28000}, {-5, 0, 0xFFFB},    {0x7000, 0x200, 0xF000}};
  // angleTurnToward calls angleDiff, so the twins of both must be supplied.
  for (const auto& t : turns)
    expect_match([&] { game::angleTurnToward(raw_word<unsigned int, float>(0xDEAD), t.current, t.step, t.target); },
                 {&testkit::blobs::sh4_angle_turn_toward, &testkit::blobs::sh4_angle_diff});
}

TEST_F(Differential, PolygonsAndTheViewMatchTheirMachineCode) {
  // A square 0..4 and a triangle, placed at (10, 10); one flag inverts.
  const uint32_t square = kData, tri = kData + 0x40, one = kData + 0x80, vs = kData + 0x100;
  // Vertices are x, y pairs relative to the place given at the call. The one-vertex polygon shares
  // the square's list and reads only its first pair.
  put(vs, {0, 0, 0, 4, 4, 4, 4, 0});
  put(vs + 0x40, {0, 0, 2, 4, 4, 0});
  for (const auto& [p, flags, n, v] :
       {std::tuple{square, 0, 4, vs}, std::tuple{tri, 1, 3, vs + 0x40}, std::tuple{one, 0, 1, vs}}) {
    guest::write16(p + kPolygonFlags, static_cast<uint16_t>(flags));
    guest::write16(p + kPolygonCount, static_cast<uint16_t>(n));
    // All three get the same bounds, which fit the square and the triangle but are far larger than
    // the single vertex.
    put(p + kPolygonMinX, {0, 0, 4, 4});
    guest::write32(p + kPolygonVertices, v);
  }
  put(kData + 0x200, {10, 10, 0});
  // Less the placing at (10, 10), these are points such as (2, 2) inside, (0, 0) on a corner and
  // (4, 2) on the square's edge. (1, 3.9) is inside the bounds and the square but outside the
  // triangle, whose left side is at y = 2 there.
  const float points[][2] = {{12, 12}, {10, 10}, {14, 12}, {9.5f, 12}, {13.5f, 10.5f}, {11, 13.9f}, {12, 15}};
  for (const uint32_t p : {square, tri, one})
    for (const auto& q : points) {
      put(kData + 0x210, {q[0], q[1], 0});
      expect_match(
          [&] {
            game::polygonContains(gptr<game::Polygon>(p), gptr<float>(kData + 0x200), gptr<float>(kData + 0x210));
          },
          {&testkit::blobs::sh4_polygon_contains});
    }
  // Spheres at the view's edges, at plane depths 0 and -30.
  const float spheres[][4] = {{0, 0, 1, 1},  {0, 0, 1.5f, 1},   {-11, 0, 0, 1}, {11.5f, 0, 0, 1},
                              {0, 21, 0, 1}, {0, -21.5f, 0, 1}, {0, 0, 30, 2},  {0, 0, 31, 0.5f}};
  for (const int32_t depth : {0, -30})
    for (const auto& s : spheres) {
      // The plane depth is stored as an integer, so -30 is written as its two's complement word
      // and not as a float.
      guest::write32(kCamera + game::player::kCameraPlaneDepth, static_cast<uint32_t>(depth));
      put(kData + 0x300, {s[0], s[1], s[2], s[3]});
      expect_match([&] { game::sphereInView(gptr<float>(kData + 0x300)); }, {&testkit::blobs::sh4_sphere_in_view});
    }
}

TEST_F(Differential, AnimationStepsAndGaugeBarsMatchTheirMachineCode) {
  const uint32_t anim = kData, table = kData + 0x40;
  // Three table entries of two words each, matching the entry numbers 0 to 2 in the states below.
  const uint32_t words[] = {7, 0x00010001, 8, 0x40000000, 9, 0x80000002};
  for (uint32_t i = 0; i < 6; ++i)
    guest::write32(table + 4 * i, words[i]);
  const struct { uint16_t entry, countdown; } states[] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 5}};
  for (const auto& s : states) {
    // A step can change the animation, so all three fields are written again for each state.
    guest::write32(anim + kAnimTable, table);
    guest::write16(anim + kAnimEntry, s.entry);
    guest::write16(anim + kAnimCountdown, s.countdown);
    expect_match([&] { game::animStep(gptr<game::Animation>(anim)); }, {&testkit::blobs::sh4_anim_step});
  }
  // The offset is a signed byte: -3 is stored as 0xFD, and -128 is the lowest it can hold. The
  // from value 0x10064 has a bit above the low 16, where it is 100, to show that both sides treat
  // the upper half alike.
  const struct {
    uint8_t upright;
    int8_t offset;
    uint32_t from, to;
  } bars[] = {{1, 0, 0, 400}, {1, -3, 120, 250}, {0, 5, 0x10064, 401}, {0, -128, 399, 0xFFFF}};
  for (const auto& b : bars) {
    guest::write8(game::core::kVerticalScreen, b.upright);
    guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset2, static_cast<uint8_t>(b.offset));
    expect_match(
        [&] {
          game::hpGaugeBarPlace(gptr<float>(kData + 0x100), raw_word<unsigned int, float>(0x40000000), b.from,
                                static_cast<unsigned short>(b.to));
        },
        {&testkit::blobs::sh4_hp_gauge_bar_place});
  }
}

} // namespace
