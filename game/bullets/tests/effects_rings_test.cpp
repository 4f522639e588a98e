// Rings of explosions and the standard bursts: where the ring's explosions
// go and how they fly, the random draws, what a burst makes, a burst with no
// free task.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;
using namespace game::effects;
using RingTest = EffectTest;

// Two vectors of three floats, 16 bytes apart so that they do not overlap.
constexpr uint32_t kCentre = 0x8C310200, kBase = 0x8C310210;

// The explosions in list 4, in their order.
std::vector<uint32_t> explosions() {
  // Reads each record's address from list 4. The order matters to the tests: the first entry is
  // the first explosion made.
  std::vector<uint32_t> out;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + 20))
    out.push_back(t + 24);
  return out;
}

// The sprays and the ring fire are replaced by doubles, so list 4 holds nothing but explosions,
// and the calls to the other two can be counted.
class RingsTest : public RingTest {
protected:
  void SetUp() override {
    RingTest::SetUp();
    image->f32(0x8C080C20, 0.5f, "ring jitter");
    image->f32(0x8C080C3C, 0.875f, "kind 2 ring drag");
    image->f32(0x8C080C5C, 0.625f, "kind 0x82 ring drag");
    // 0x8C080F14 = 3.0 (ring speed), 0x8C080F24 = 1.0 and 0x8C080F28 = 0.25 (spray speeds).
    const float pool[] = {0.75f, 3.0f, 0.0f, 6.0f, 0.0f, 3.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.25f, 0.0f, 0.0f, 0.5f, 1.25f};
    // The fifteen words lie side by side. The zeros among them drop terms from the burst's
    // formulas, which keeps the expected values short.
    for (uint32_t i = 0; i < 15; ++i) // 0x8C080F00 to 0x8C080F38
      image->f32(0x8C080F00 + 4 * i, pool[i], "burst literal");
    // The centre becomes (100, 200, 300) and the base velocity (0.5, 1, 1.5), different on every
    // axis so that swapped components would show.
    for (uint32_t i = 0; i < 3; ++i) {
      guest::write_float(kCentre + 4 * i, 100.0f * static_cast<float>(i + 1));
      guest::write_float(kBase + 4 * i, 0.5f * static_cast<float>(i + 1));
    }
    next_random = 0;
    particles.direct().returns(0);
    ring_fire.direct().returns(0);
  }

  testkit::DispatchDouble particles{0x8C0810E4}, ring_fire{0x8C081BF4};
};

TEST_F(RingsTest, ExplosionsLieEvenlyOnTheCircleAndFlyOutward) {
  struct Case {
    // A null velocity must act like a zero one; the other case adds kBase to every explosion.
    uint32_t velocity;
    float vx, vy, vz; // added to every explosion
  } const cases[] = {{0, 0.0f, 0.0f, 0.0f}, {kBase, 0.5f, 1.0f, 1.5f}};
  for (const Case& c : cases) {
    game::taskInitLists();
    const size_t draws = random.calls().size(), floats = random_float.calls().size();
    const testkit::StackCanary canary;
    next_random = 0; // the start angle: along +y
    game::explosionRing(0x82, gptr<float>(kCentre), gptr<float>(c.velocity), 0x104, 8.0f, 2.0f, 4.0f, 3.0f, 0.25f);
    const auto e = explosions();
    ASSERT_EQ(e.size(), 4u);                                    // only the count's low byte
    EXPECT_EQ(random.calls().size() - draws, 1u + 4 * (2 + 1)); // one in each explosion
    EXPECT_EQ(random_float.calls().size() - floats, 4u * 5);
    // Unit directions of the four explosions, a quarter turn apart: up +y first, then +x, -y and
    // -x.
    const float dx[] = {0, 1, 0, -1}, dy[] = {1, 0, -1, 0};
    for (size_t i = 0; i < 4; ++i) {
      const uint32_t E = e[i];
      // The distance from the centre comes to 10, out of the radius of 8 and the 2 passed after
      // it. The sine and cosine round, hence the tolerance; z is copied and compared exactly.
      EXPECT_NEAR(guest::read_float(E + kExplosionPosition), 100.0f + 10.0f * dx[i], 1e-4) << i;
      EXPECT_NEAR(guest::read_float(E + kExplosionPosition + 4), 200.0f + 10.0f * dy[i], 1e-4) << i;
      EXPECT_EQ(guest::read_float(E + kExplosionPosition + 8), 300.0f);
      // The outward speed of 4 follows the same direction as the position. The ring lies flat, so
      // the z velocity comes from the base alone.
      EXPECT_NEAR(guest::read_float(E + kExplosionVelocity), 4.0f * dx[i] + c.vx, 1e-5) << i;
      EXPECT_NEAR(guest::read_float(E + kExplosionVelocity + 4), 4.0f * dy[i] + c.vy, 1e-5) << i;
      EXPECT_EQ(guest::read_float(E + kExplosionVelocity + 8), c.vz);
      EXPECT_EQ(guest::read_float(E + kExplosionScale), 3.0f * 2.25f);
      EXPECT_EQ(guest::read_float(E + kExplosionDrag), 0.25f);
      EXPECT_EQ(guest::read8(E + kExplosionSmoke), 1);
    }
  }
  // A count of 256 makes nothing but still draws the start angle.
  game::taskInitLists();
  const size_t draws = random.calls().size();
  game::explosionRing(2, gptr<float>(kCentre), gptr<float>(0), 256, 8.0f, 2.0f, 4.0f, 1.0f, 0.5f);
  EXPECT_TRUE(explosions().empty());
  EXPECT_EQ(random.calls().size() - draws, 1u);
}

TEST_F(RingsTest, ABurstMakesItsPartsInOrder) {
  struct Case {
    // The small size takes another formula: (1 - 1.5) × 3 = -1.5. The speed is negative there, so
    // the ring's explosions move toward the centre.
    float size, ring_speed;
  } const cases[] = {{2.0f, 2.0f * 3.0f}, {0.5f, (1.0f - 0.5f * 3.0f) * 3.0f}};
  for (const Case& c : cases) {
    game::taskInitLists();
    // Both doubles keep their calls from the case before, so each case counts from here.
    const size_t fires = ring_fire.calls().size(), sprays = particles.calls().size();
    game::explosionBurst(gptr<float>(kCentre), gptr<float>(0), 3, c.size, 2.0f, 9.0f, 7.0f);
    const auto e = explosions();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(guest::read_float(e[0] + kExplosionScale), 2.0f * 0.75f);
    EXPECT_EQ(guest::read_float(e[0] + kExplosionDrag), 3.0f);
    ASSERT_EQ(ring_fire.calls().size() - fires, 1u);
    const auto& fire = ring_fire.calls().back().args;
    EXPECT_EQ(fire.int_words[0], 0x84u);
    // The ring fire gets the address of the first explosion's position inside its record. It
    // therefore depends on that explosion having been created.
    EXPECT_EQ(fire.int_words[1], e[0] + kExplosionPosition);
    EXPECT_EQ(fire.int_words[3], 0x1Fu);
    EXPECT_EQ(as_float(fire.float_words[0]), c.size);
    EXPECT_EQ(as_float(fire.float_words[3]), 7.0f);
    // The ring of kind 2: radius 2 × size, outward speed t × 3 + t × 0 × r.
    EXPECT_NEAR(guest::read_float(e[1] + kExplosionVelocity + 4), c.ring_speed, 1e-5);
    ASSERT_EQ(particles.calls().size() - sprays, 5u);
    uint32_t total = 0;
    // A spray's count is its fifth integer argument and so travels on the stack; only its low byte
    // is used. The sum of 72 is four sprays of 8 and one of 40.
    for (size_t i = sprays; i < particles.calls().size(); ++i)
      total += particles.calls()[i].args.int_words[0] == 4 ? particles.calls()[i].args.stack_words[0] & 0xFF : 0;
    EXPECT_EQ(total, 4u * 8 + 40);
    // The random float is 0.5, which makes the speed 0.75 times the size: 1.5 for size 2.
    EXPECT_EQ(as_float(particles.calls()[sprays].args.float_words[0]), c.size * (1.0f * 0.5f + 0.25f));
  }
}

TEST_F(RingsTest, ABurstWithNoFreeTaskFiresNoRingButStillSprays) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  game::explosionBurst(gptr<float>(kCentre), gptr<float>(0), 3, 1.0f, 2.0f, 0.0f, 0.0f);
  game::explosionBurstFixed(gptr<float>(kCentre), gptr<float>(0), 0.0f, 0.0f, 0.0f, 0.0f);
  // Without a first explosion there is no position to hand over, so the ring fire is left out. The
  // sprays need no explosion, and both bursts still make their five.
  EXPECT_TRUE(ring_fire.calls().empty());
  EXPECT_EQ(particles.calls().size(), 10u);
}

} // namespace
