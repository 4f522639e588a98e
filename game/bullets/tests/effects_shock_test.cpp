// Shock rings: a fired ring's block and its fade, a block its caller builds,
// the end conditions, the vertices, following, a failed creation that frees
// its buffer, the free.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace effectstest;
using namespace game::effects;

// Fires rings of 4 segments at kPoint with an outer radius of 8. The factors 0.5 and 0.25 turn
// that radius into an outer speed of 4 and an inner speed of 2, so the outer edge stays ahead and
// such a ring ends by fading, not by its radii.
class ShockRingTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    image->f32(kRingURange, 4.0f, "ring u range");
    image->f32(0x8C081CD0, 0.5f, "outer speed factor");
    image->f32(0x8C081CD4, 0.25f, "inner speed factor");
    image->f32(0x8C081CDC, 0.5f, "v start");
    image->f32(0x8C081CE0, 0.25f, "v speed");
  }
  uint32_t fire(uint32_t flags, uint8_t n = 4) {
    return game::shockRingFire(flags, static_cast<int32_t>(kPoint), gptr<uint32_t>(0), n, 2.0f, 1.0f, 8.0f, 0.0f);
  }
};

TEST_F(ShockRingTest, AFiredRingHoldsThenFadesBy15AndEnds) {
  const testkit::StackCanary canary;
  const uint32_t sp = guest::sp;
  const uint32_t R = fire(0x84);
  EXPECT_EQ(guest::sp, sp);
  ASSERT_NE(R, 0u);
  EXPECT_EQ(guest::read32(R - 12), entry::kRingFree);
  EXPECT_EQ(guest::read8(R + kRingFlags), 1);
  EXPECT_EQ(guest::read32(R + kRingFollowed), kPoint);
  EXPECT_EQ(guest::read32(R + kRingMode), 0x01840000u);
  // Four segments take 2 x 4 + 2 = 10 vertices, the extra pair closing the ring, and the angle
  // step is a full turn of 0x10000 divided by 4.
  EXPECT_EQ(guest::read8(R + kRingVertexCount), 10);
  EXPECT_EQ(guest::read32(R + kRingAngleStep), 0x4000u);
  EXPECT_EQ(guest::read_float(R + kRingInner), 0.0f);
  EXPECT_EQ(guest::read_float(R + kRingOuter), 8.0f);
  EXPECT_EQ(guest::read_float(R + kRingOuterSpeed), 4.0f);
  EXPECT_EQ(guest::read_float(R + kRingInnerSpeed), 2.0f);
  EXPECT_EQ(guest::read_float(R + kRingScale + 4), 2.0f);
  EXPECT_EQ(guest::read32(R + kRingRotation + 8), 0u);
  std::vector<int> alphas;
  int n = 0;
  while (guest::read8(R - 23) == 0 && n < 100) {
    guest::write_float(kPoint, static_cast<float>(n)); // followed every frame
    game::taskRunList(4);
    alphas.push_back(guest::read8(R + kRingAlpha));
    ++n;
  }
  // n is 33 and the last write put 32 in the point, yet the ring holds 31: the update that ends it
  // no longer follows the point.
  EXPECT_EQ(guest::read_float(R + kRingPosition), static_cast<float>(n - 2));
  // 16 updates at 255, then 240 ... 15, and the update that would reach 0 ends it.
  EXPECT_EQ(n, 16 + 16 + 1);
  EXPECT_EQ(alphas[15], 255);
  EXPECT_EQ(alphas[16], 240);
  EXPECT_EQ(alphas[31], 15);
  EXPECT_EQ(guest::read_float(R + kRingV), 1.0f); // capped
}

TEST_F(ShockRingTest, ABlockBuiltInItsOwnFrameMakesTheRingItDescribes) {
  const testkit::StackCanary canary;
  const uint32_t sp = guest::sp;
  for (uint32_t at = sp - 16; at < sp - 4; at += 4)
    guest::write32(at, 0x1234); // the turn words: the block's own zeros
  guest::write_float(kPoint + 4, 5.0f);
  // The twelve values hold no v: the ring gets v 1 with speed 0. The one factor and the one scale
  // each fill two words of the ring, and the step -3 is stored as the byte 0xFD.
  const uint32_t R =
      game::shockRingFromBlock({kPoint, 3.0f, -0.5f, 6.0f, 0.25f, 0x01870000, 5, -3, 200, 7, 0.5f, 2.0f}, 4);
  EXPECT_EQ(guest::sp, sp);
  ASSERT_NE(R, 0u);
  EXPECT_EQ(guest::read8(R + kRingFlags), 5);
  EXPECT_EQ(guest::read32(R + kRingFollowed), kPoint);
  EXPECT_EQ(guest::read_float(R + kRingPosition + 4), 5.0f);
  EXPECT_EQ(guest::read32(R + kRingMode), 0x01870000u);
  EXPECT_EQ(guest::read8(R + kRingSegments), 4);
  const std::pair<uint32_t, float> floats[] = {
      {kRingInner, 3.0f},  {kRingInnerSpeed, -0.5f}, {kRingOuter, 6.0f}, {kRingOuterSpeed, 0.25f},
      {kRingV, 1.0f},      {kRingVSpeed, 0.0f},      {kRingScale, 2.0f}, {kRingScale + 4, 2.0f},
      {kRingFactor, 0.5f}, {kRingFactor + 4, 0.5f},
  };
  for (const auto& [field, value] : floats)
    EXPECT_EQ(guest::read_float(R + field), value) << field;
  for (uint32_t i = 0; i < 12; i += 4)
    EXPECT_EQ(guest::read32(R + kRingRotation + i), 0u);
  EXPECT_EQ(guest::read8(R + kRingAlpha), 200);
  EXPECT_EQ(guest::read8(R + kRingAlphaStep), 0xFD);
  EXPECT_EQ(guest::read16(R + kRingDelay), 7);
  EXPECT_TRUE(canary.intact());
}

TEST_F(ShockRingTest, EndsWhenTheInnerEdgePassesOrBothRadiiAreZero) {
  struct Case {
    float inner, inner_speed, outer, outer_speed;
    int updates; // before the one that ends it
  } const cases[] = {
      {0.0f, 3.0f, 4.0f, 1.0f, 3},   // 3/5, 6/6 (equal goes on), 9/7
      {4.0f, -1.0f, 6.0f, -4.0f, 1}, // 3/2
      {1.0f, -2.0f, 1.0f, -2.0f, 1}, // both clamp at zero
  };
  // Radii that cross in one update end the ring at the next. In the second case the first update
  // gives 3/2 and the second ends the task, so n is 2 and n - 1 is the expected 1.
  for (const Case& c : cases) {
    game::taskInitLists();
    const uint32_t R = fire(0);
    guest::write_float(R + kRingInner, c.inner);
    guest::write_float(R + kRingInnerSpeed, c.inner_speed);
    guest::write_float(R + kRingOuter, c.outer);
    guest::write_float(R + kRingOuterSpeed, c.outer_speed);
    int n = 0;
    while (guest::read8(R - 23) == 0 && n < 100) {
      game::taskRunList(4);
      ++n;
    }
    EXPECT_EQ(n - 1, c.updates) << c.inner << " " << c.outer;
  }
}

TEST_F(ShockRingTest, VerticesSpokesAndTheClosingPair) {
  const uint32_t R = fire(0);
  guest::write8(R + kRingFlags, 2); // the outer edge carries v
  guest::write_float(R + kRingInner, 1.0f);
  game::shockRingVertices(gptr<uint8_t>(R));
  const uint32_t b = guest::read32(R + kRingBuffer);
  // A vertex is 24 bytes, or six words: x and y are words 0 and 1, u and v words 3 and 4. Each
  // spoke has two vertices, the outer at the even index and the inner at the odd one, so index 3
  // is the inner end of spoke 1.
  auto at = [b](uint32_t i, uint32_t word) { return guest::read_float(b + 24 * i + 4 * word); };
  EXPECT_NEAR(at(0, 1), 8.0f, 1e-5); // outer, angle 0 along +y
  EXPECT_NEAR(at(3, 0), 1.0f, 1e-5); // inner, a quarter turn along +x
  EXPECT_EQ(at(2, 3), 1.0f);         // u steps by 4 / 4
  EXPECT_EQ(at(0, 4), 0.5f);         // outer v
  EXPECT_EQ(at(1, 4), 0.0f);
  EXPECT_EQ(at(8, 1), at(0, 1)); // the closing pair on spoke 0
  EXPECT_EQ(at(9, 3), 4.0f);
  EXPECT_EQ(guest::read32(b + 24 * 9 + 20), 0xFFFFFFFFu);
}

TEST_F(ShockRingTest, NoTaskFreesTheBufferAndRemovalFreesIt) {
  // Allocating and freeing once shows which address the heap hands out next. Getting it again
  // after the failed creation proves that the buffer was given back.
  const uint32_t before = game::syMalloc(16);
  game::syFree(gptr<void>(before));
  {
    testkit::AllocationSwitch heap;
    heap.fail_after(1); // the buffer, not the task
    EXPECT_EQ(fire(0), 0u);
  }
  EXPECT_EQ(game::syMalloc(16), before); // the buffer went back
  game::syFree(gptr<void>(before));
  const uint32_t R = fire(0);
  const uint32_t buffer = guest::read32(R + kRingBuffer);
  game::taskEnd(R);
  // taskEnd does not free at once; the list has to run until the task is removed and its buffer
  // released. A request of the same size, 10 vertices of 24 bytes, then gets the same address.
  for (int i = 0; i < 4; ++i)
    game::taskRunList(4);
  EXPECT_EQ(game::syMalloc((2 * 4 + 2) * 24), buffer);
}

} // namespace
