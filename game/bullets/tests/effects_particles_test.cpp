// Particles: a spray's draws and angles, one particle's record, its shrinking
// life and its end off screen, a spray going on past a failed creation.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;
using namespace game::effects;

constexpr uint32_t kMatrixOffScreen = 0x8C06D670;

class ParticleTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    // With these words a particle's shrink is 2 × r + 0.5, where r is the random float; the tests
    // below rely on that formula.
    image->f32(kParticleShrinkRange, 2.0f, "shrink range");
    image->f32(kParticleShrinkBase, 0.5f, "shrink base");
    image->f32(kParticleDecay, 0.5f, "velocity factor");
  }
  // Gives the records of list 4 in list order: each head links to the next at offset 20, and its
  // record follows at offset 24.
  std::vector<uint32_t> tasks() {
    std::vector<uint32_t> out;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + 20))
      out.push_back(t + 24);
    return out;
  }
};

TEST_F(ParticleTest, ASprayDrawsInOrderAndSpreadsItsAngles) {
  struct Case {
    uint32_t mask;
    // The angle is the base plus the random word under the mask, less half the mask. For 0xFFFF
    // the half is 0x7FFF, so the first is 0x4000 + 0x100 - 0x7FFF = -0x3EFF. With mask 0 the word
    // is still drawn but changes nothing.
    int32_t first, second; // angles of the first two, random words 0x100, 0x101 ...
  } const cases[] = {{0, 0x4000, 0x4000}, {0xFFFF, 0x4000 + 0x100 - 0x7FFF, 0x4000 + 0x101 - 0x7FFF}};
  for (const Case& c : cases) {
    game::taskInitLists();
    next_random = 0x100;
    // The doubles keep their calls over both cases, so the counts are taken as differences.
    const size_t ints = random.calls().size(), floats = random_float.calls().size();
    testkit::DispatchDouble vector(0x8C06D5A0);
    vector.direct();
    game::effectParticles(0x85, gptr<float>(kPoint), 0x4000, c.mask, 3, 1.0f, 2.0f, 3.0f, 4.0f);
    const auto p = tasks();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(random.calls().size() - ints, 3u);
    EXPECT_EQ(random_float.calls().size() - floats, 3u * 3); // two per particle, one for its shrink
    ASSERT_EQ(vector.calls().size(), 3u);
    EXPECT_EQ(static_cast<int32_t>(vector.calls()[0].args.int_words[0]), c.first);
    EXPECT_EQ(static_cast<int32_t>(vector.calls()[1].args.int_words[0]), c.second);
    // The random float is 0.5 here. The four floats passed are a base and a range for the speed,
    // then the same for the size: speed 1 + 2 × 0.5 = 2, size 3 + 4 × 0.5 = 5.
    EXPECT_EQ(as_float(vector.calls()[0].args.float_words[0]), 2.0f * 0.5f + 1.0f);
    EXPECT_EQ(guest::read32(p[0] + kParticleMode), 0x05850000u);
    EXPECT_EQ(guest::read32(p[0] + kParticleSprite), 0x10A02u);
    EXPECT_EQ(guest::read_float(p[0] + kParticleScale), 4.0f * 0.5f + 3.0f);
    EXPECT_EQ(guest::read_float(p[0] + kParticleScale + 4), 5.0f);
    EXPECT_EQ(guest::read_float(p[0] + kParticleShrink), 2.0f * 0.5f + 0.5f);
    EXPECT_EQ(guest::read_float(p[0] + kParticlePosition + 4), 2.0f);
  }
  // A count of 0 makes and draws nothing.
  const size_t ints = random.calls().size();
  game::effectParticles(4, gptr<float>(kPoint), 0, 0xFFFF, 0, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(random.calls().size(), ints);
}

TEST_F(ParticleTest, ShrinksMovesAndEndsWhenUsedUp) {
  struct Case {
    float size, shrink;
    // The size loses the shrink on each update, and reaching zero is enough to end: 6.0 goes 4.5,
    // 3.0, 1.5, 0 in four updates, and 1.5 - 1.5 ends on the first one, as 1.0 - 2.0 does.
    int updates;
  } const cases[] = {{6.0f, 1.5f, 4}, {1.5f, 1.5f, 1}, {1.0f, 2.0f, 1}};
  for (const Case& c : cases) {
    game::taskInitLists();
    // Solves the shrink formula for the random float: a shrink of 1.5 needs 0.5, and 2.0 needs
    // 0.75.
    next_float = (c.shrink - 0.5f) / 2.0f;
    game::effectParticle(1, 2, gptr<float>(kPoint), 0, 4.0f, c.size);
    const uint32_t P = tasks().at(0);
    ASSERT_EQ(guest::read_float(P + kParticleShrink), c.shrink);
    const float vy = guest::read_float(P + kParticleVelocity + 4);
    int n = 0;
    while (guest::read8(P - 23) == 0 && n < 100) {
      game::taskRunList(4);
      ++n;
      if (n == 1 && c.updates > 1) {
        EXPECT_EQ(guest::read_float(P + kParticleScale), c.size - c.shrink);
        EXPECT_EQ(guest::read32(P + kParticleScale + 4), guest::read32(P + kParticleScale));
        // The position takes the velocity as it was before the update; the factor of 0.5 is
        // applied to the velocity afterwards.
        EXPECT_EQ(guest::read_float(P + kParticlePosition + 4), 2.0f + vy);
        EXPECT_EQ(guest::read_float(P + kParticleVelocity + 4), vy * 0.5f);
      }
    }
    EXPECT_EQ(n, c.updates) << c.size;
    if (c.updates == 1) {
      EXPECT_EQ(guest::read_float(P + kParticlePosition + 4), 2.0f); // ended before it moved
    }
  }
}

TEST_F(ParticleTest, ADrawOffScreenEndsItAndDrawsNothing) {
  testkit::DispatchDouble off(kMatrixOffScreen), sprite(0x8C069060);
  // The check answers 0 for the first draw, which is on screen, and 1 for the second, which ends
  // the particle.
  off.direct().returns({0, 1});
  sprite.direct().returns(0);
  game::effectParticle(0x10A02, 0x05800000, gptr<float>(kPoint), 0, 1.0f, 2.0f);
  const uint32_t P = tasks().at(0);
  // The draw borrows guest stack for its screen check: the check gets the address sp - 16, and the
  // stack pointer must be back at its old value afterwards.
  const uint32_t sp = guest::sp;
  game::taskDrawList(4);
  ASSERT_EQ(sprite.calls().size(), 1u);
  EXPECT_EQ(sprite.calls()[0].args.int_words[2], P + kParticleScale);
  EXPECT_EQ(guest::read8(P - 23), 0);
  game::taskDrawList(4);
  EXPECT_EQ(sprite.calls().size(), 1u);
  EXPECT_NE(guest::read8(P - 23), 0);
  EXPECT_EQ(guest::sp, sp);
  EXPECT_EQ(off.calls()[0].args.int_words[0], sp - 16);
}

TEST_F(ParticleTest, ASprayGoesOnPastAFailedCreation) {
  testkit::AllocationSwitch heap;
  // Not a single task can be created from here on.
  heap.fail_after(0);
  game::effectParticles(4, gptr<float>(kPoint), 0, 0xFFFF, 5, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(random.calls().size(), 5u);
  // That is two floats for each of the five particles. The third one, for the shrink, is drawn
  // only when a particle has got its task.
  EXPECT_EQ(random_float.calls().size(), 10u);
  EXPECT_TRUE(tasks().empty());
}

} // namespace
