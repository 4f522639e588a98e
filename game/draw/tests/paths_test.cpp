// Spline paths: chord distances, the natural spline's coefficients against a
// worked three-point case, straight segments, short paths and an out heap.
#include <gtest/gtest.h>

#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace drawtest;
using namespace game::draw;

class PathsTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    for (uint32_t c = 0; c < kChannels; ++c)
      image->f32(kPathCurveFactors[c], 3.0f, "cubic factor");
  }
  // Point i at x = 3i (the distance), channel 3 as given; flags as given.
  void point(uint32_t i, uint8_t flags, float x, float angle) {
    const uint32_t a = kPoints + kPointSize * i;
    put_words(a, {flags});
    put_floats(a + kPointValues, {x, 0, 0, angle, 100.0f * i, 0, -7.5f});
  }
  struct At {
    float x;
    int32_t a0, a1, a4;
  };
  At at(uint32_t path, float t) {
    put_floats(kOut, {-1, -1, -1});
    put_words(kOut + 12, {1, 1, 1, 1});
    game::pathAt(gptr<uint32_t>(path), gptr<float>(kOut), gptr<int32_t>(kOut + 12), gptr<int32_t>(kOut + 24), t);
    return {guest::read_float(kOut), static_cast<int32_t>(guest::read32(kOut + 12)),
            static_cast<int32_t>(guest::read32(kOut + 16)), static_cast<int32_t>(guest::read32(kOut + 24))};
  }
  static constexpr uint32_t kPoints = kData, kOut = kData + 0x800;
};

TEST_F(PathsTest, AThreePointSplineMatchesTheNaturalCubic) {
  // Channel 3 runs 0, 4096, 0 over distances 0, 1, 2 and is cubic on both
  // segments; the natural spline is 1.5u − 0.5u³ (× 4096) on the first.
  point(0, 0x08, 0, 0);
  point(1, 0x08, 1, 4096);
  point(2, 0x80, 2, 0);
  const uint32_t path = game::pathCreate(gptr<uint8_t>(kPoints)).addr;
  ASSERT_NE(path, 0u);
  EXPECT_EQ(guest::read32(path + kPathCount), 3u);
  EXPECT_EQ(guest::read_float(path + kPathLength), 2.0f);
  const uint32_t curves = guest::read32(path + kPathCurves);
  EXPECT_EQ(guest::read_float(curves + kCurveSize + 8 * 3 + 4), -2048.0f); // y''/6 at the middle point
  EXPECT_EQ(guest::read_float(curves + 8 * 3), 4096.0f);                   // slope of segment 0
  EXPECT_EQ(guest::read_float(curves + 2 * kCurveSize + 8 * 3), 0.0f);     // the last point's
  struct Case {
    float t;
    At want;
  };
  const Case cases[] = {
      {0.5f, {0.5f, 2816, 50, -7}},
      {1.0f, {1.0f, 4096, 100, -7}}, // an inner point's distance ends the segment before it
      {1.5f, {1.5f, 2816, 150, -7}},
      {-1.0f, {-1.0f, -4096, -100, -7}}, // before the start: the first segment goes on
      {3.0f, {3.0f, -4096, 300, -7}},    // past the end: the last one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const At got = at(path, c.t);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.a0, c.want.a0);
    EXPECT_EQ(got.a1, c.want.a1);
    EXPECT_EQ(got.a4, c.want.a4);
  }
  // Null outputs are skipped.
  put_words(kOut + 12, {5});
  game::pathAt(gptr<uint32_t>(path), gptr<float>(kOut), gptr<int32_t>(0), gptr<int32_t>(0), 0.5f);
  EXPECT_EQ(guest::read32(kOut + 12), 5u);
  game::pathFree(gptr<uint32_t>(path));
}

TEST_F(PathsTest, ShortPathsAreStraight) {
  // Two points, the cubic bit set all the same: straight.
  point(0, 0x7F, 0, 0);
  point(1, 0x80, 4, 4096);
  const uint32_t two = game::pathCreate(gptr<uint8_t>(kPoints)).addr;
  ASSERT_NE(two, 0u);
  EXPECT_EQ(at(two, 1).a0, 1024);
  EXPECT_EQ(at(two, 1).x, 1.0f);
  // One point: the point itself wherever it is asked.
  point(0, 0xFF, 9, 77);
  const uint32_t one = game::pathCreate(gptr<uint8_t>(kPoints)).addr;
  ASSERT_NE(one, 0u);
  EXPECT_EQ(guest::read32(one + kPathCount), 1u);
  EXPECT_EQ(at(one, 5).x, 9.0f);
  EXPECT_EQ(at(one, 5).a0, 77);
}

TEST_F(PathsTest, AnOutHeapGivesNoPathAndNoPathDoesNothing) {
  point(0, 0x08, 0, 0);
  point(1, 0x08, 1, 4096);
  point(2, 0x80, 2, 0);
  testkit::AllocationSwitch heap;
  for (uint32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    heap.fail_after(k);
    EXPECT_EQ(game::pathCreate(gptr<uint8_t>(kPoints)).addr, 0u);
  }
  heap.fail_after(100);
  put_words(kOut, {1});
  game::pathAt(gptr<uint32_t>(0), gptr<float>(kOut), gptr<int32_t>(0), gptr<int32_t>(0), 1.0f);
  game::pathFree(gptr<uint32_t>(0));
  EXPECT_EQ(guest::read32(kOut), 1u);
}

} // namespace
