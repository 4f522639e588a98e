// The random generator and the turned placement of points.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace drawtest;
using namespace game::draw;

using MathTest = DrawTest;

// The expected sequence is computed beside the native one. The state is seed · 4 + 2, each step
// replaces x by x · (x + 1) modulo 2^32, and the result is the upper 30 bits.
TEST_F(MathTest, TheGeneratorFollowsTheQuadraticStepAndRepeatsFromItsSeed) {
  game::randomSeed(174823885);
  uint32_t x = 174823885u * 4 + 2; // the full state
  std::vector<uint32_t> first;
  for (int i = 0; i < 1000; ++i) {
    x = x * (x + 1);
    const uint32_t n = game::randomNext();
    ASSERT_EQ(n, x >> 2) << i;
    // The low two bits stay 2 on every step, because 2 · 3 = 6 leaves 2 modulo 4.
    ASSERT_EQ(x % 4, 2u);
    first.push_back(n);
  }
  game::randomSeed(174823885);
  for (uint32_t n : first)
    ASSERT_EQ(game::randomNext(), n);
}

TEST_F(MathTest, TheRandomFloatScalesTheLowSixteenBits) {
  image->f32(0x8C06D3C8, 1.0f / 32768.0f, "random scale");
  game::randomSeed(174823885);
  const uint32_t n = ((174823885u * 4 + 2) * (174823885u * 4 + 3)) >> 2;
  game::randomSeed(174823885);
  // The result runs from −1 for 0 up to just below 1 for 65535, and 16-bit values are exact in a
  // float, so equality is fair.
  EXPECT_EQ(game::randomFloat(), static_cast<float>(n & 0xFFFF) / 32768.0f - 1.0f);
}

TEST_F(MathTest, TheTurnedScreenSwapsTheAxes) {
  put_floats(kData, {1.0f, 0.0f, 0.0f});
  guest::write8(game::core::kVerticalScreen, 0);
  game::matrixCalcPoint(gptr<float>(kData), gptr<float>(kData + 16));
  // With the screen byte 0, (x, y) becomes (−y, x). The bits are compared because −0 equals 0 as a
  // float.
  EXPECT_EQ(std::bit_cast<uint32_t>(guest::read_float(kData + 16)), 0x80000000u); // −0
  EXPECT_EQ(guest::read_float(kData + 20), 1.0f);
  guest::write8(game::core::kVerticalScreen, 1);
  game::matrixCalcPoint(gptr<float>(kData), gptr<float>(kData + 16));
  EXPECT_EQ(guest::read_float(kData + 16), 1.0f);
  EXPECT_EQ(guest::read_float(kData + 20), 0.0f);
}

TEST_F(MathTest, TheStageFormsAddTheCameraDepthAndNoCameraAddsNothing) {
  put_floats(kData, {1.0f, 2.0f, 3.0f});
  guest::write32(kCurrentCamera, 0);
  game::matrixCalcPointStage(gptr<float>(kData), gptr<float>(kData + 16));
  EXPECT_EQ(guest::read_float(kData + 24), 3.0f);
  guest::write32(kCurrentCamera, kData + 64);
  // The depth is a signed integer word, not a float: 3 + (−40) gives −37.
  guest::write32(kData + 64 + kCameraPlaneDepth, static_cast<uint32_t>(-40));
  game::matrixCalcPointStage(gptr<float>(kData), gptr<float>(kData + 16));
  EXPECT_EQ(guest::read_float(kData + 24), -37.0f);
}

TEST_F(MathTest, BoundsAreOnScreenAndNotANumberIsOff) {
  image->f32(0x8C06D62C, -16.5f, "left");
  image->f32(0x8C06D630, 656.5f, "right");
  image->f32(0x8C06D634, -8.25f, "top");
  image->f32(0x8C06D638, 488.25f, "bottom");
  struct Case {
    float x, y;
    uint32_t off;
  };
  // The limits themselves count as on screen. NaN fails every ordered comparison, so the native
  // must ask whether the point is inside; asking whether it is beyond a limit would let NaN pass
  // as visible.
  for (const Case c : {Case{-16.5f, 488.25f, 0}, Case{656.5f, -8.25f, 0}, Case{-16.75f, 0.0f, 1},
                       Case{0.0f, 488.5f, 1}, Case{std::nanf(""), 0.0f, 1}, Case{0.0f, std::nanf(""), 1}}) {
    put_floats(kData, {c.x, c.y});
    EXPECT_EQ(game::offScreen(gptr<float>(kData)), c.off) << c.x << ", " << c.y;
  }
}

} // namespace
