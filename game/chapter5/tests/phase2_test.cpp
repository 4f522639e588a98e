// The boss's second phase: its missiles, alternating between the side parts
// and passing over a broken one, and its drones; and in its third phase the
// laser fan's angles and the core's turn before each fan.
#include <gtest/gtest.h>

#include <cmath>

#include "game/chapter5/boss_fields.h"
#include "game/chapter5/entries.h"
#include "game/chapter5/tests/fixture.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

namespace boss = game::chapter5::boss;
constexpr uint32_t kBoss = 0x8C350000; // a hand-made boss record

class Phases : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    for (uint32_t i = 0; i < 0x1000; i += 4)
      guest::write32(kBoss + i, 0);
    quiet({fn::kCh5BossMissileCreate, fn::kCh5BossDroneCreate, fn::kCh5BossLaserChargeCreate, fn::kBulletFireAt1030c,
           fn::kCh5BossCoreGlow, fn::kAimAtPlayer});
    literals({{0x8C0BBD54, 40.0f},
              {0x8C0BBD58, 0.25f},
              {0x8C0BBD64, 20.0f},
              {0x8C0BBD68, 3.0f},
              {0x8C0BBD6C, 1.5f},
              {0x8C0BC398, 8192.0f},
              {0x8C0BC334, -8192.0f},
              {0x8C0BC4F4, 0.5f}});
    guest::write8(game::stage::kBattleFlags, 0);
  }
  void phase2() { game::ch5BossPhase2(kBoss, 0.0f, 0.0f, 0.0f, 0.0f); }
  void phase3() { game::ch5BossPhase3(kBoss, 0.0f, 0.0f, 0.0f, 0.0f); }
};

// From its first frame with the period 256 the boss state sets: the side
// records open on the 61st frame; the first missile leaves on the next, from
// side part 1 (flags 1, its point, angle 0x6000), the next 257 frames later
// from side part 2 (flags 0, 0xA000); the drones of kind 2 come once, 384
// frames after the opening, one for each side with glow modes 0 and 1.
TEST_F(Phases, Phase2MissilesAlternateEvery257FramesAndItsDronesComeOnce) {
  guest::write16(kBoss + boss::kMissilePeriod, 256);
  for (uint32_t j = 0; j < 2; ++j)
    guest::write16(kBoss + boss::kSide + 64 * j, 0x82);
  std::vector<int> missiles, drones;
  for (int n = 1; n <= 1000; ++n) {
    const size_t m = count(fn::kCh5BossMissileCreate), d = count(fn::kCh5BossDroneCreate);
    const float x = f(kBoss + boss::kPosition), y = f(kBoss + boss::kPosition + 4);
    phase2();
    if (n == 100) {
      // The sway's move of this frame, which riding missiles take on.
      const float dx = f(kBoss + boss::kPosition) - x, dy = f(kBoss + boss::kPosition + 4) - y;
      ASSERT_NE(dx, 0.0f);
      EXPECT_EQ(std::vector<float>({f(kBoss + boss::kDrift), f(kBoss + boss::kDrift + 4)}),
                std::vector<float>({dx, dy}));
    }
    if (count(fn::kCh5BossMissileCreate) != m)
      missiles.push_back(n);
    if (count(fn::kCh5BossDroneCreate) != d)
      drones.push_back(n);
    if (n == 60) {
      EXPECT_EQ(guest::read16(kBoss + boss::kSide), 0x82) << "still closed on the 60th frame";
    }
  }
  EXPECT_EQ(guest::read16(kBoss + boss::kSide), 0);
  EXPECT_EQ(guest::read16(kBoss + boss::kSide + 64), 0);
  EXPECT_EQ(guest::read8(kBoss + boss::kTimerStart), 1);
  EXPECT_EQ(missiles, (std::vector<int>{62, 62 + 257, 62 + 2 * 257, 62 + 3 * 257}));
  const auto made = calls(fn::kCh5BossMissileCreate);
  for (size_t i = 0; i < made.size(); ++i) {
    const uint32_t k = i & 1;
    EXPECT_EQ(made[i].words[0], kBoss);
    EXPECT_EQ(made[i].words[1], k == 0 ? 1u : 0u) << i;
    EXPECT_EQ(made[i].words[2], kBoss + boss::kSidePoints + 12 * k) << i;
    EXPECT_EQ(made[i].words[3], k == 0 ? 0x6000u : 0xA000u) << i;
    EXPECT_EQ(fr(made[i], 0), 1.5f);
    EXPECT_EQ(fr(made[i], 1), 3.0f);
  }
  EXPECT_EQ(drones, (std::vector<int>{61 + 384}));
  const auto pair = calls(fn::kCh5BossDroneCreate);
  ASSERT_EQ(pair.size(), 2u);
  for (uint32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(pair[side].words[1], game::chapter5::entry::kCh5BossDrone2);
    EXPECT_EQ(pair[side].words[2], side);
    EXPECT_EQ(pair[side].words[3], side) << "glow mode";
  }
}

// A broken side part's turn passes: no missile, yet the turn goes to the
// other part and the counter starts again.
TEST_F(Phases, Phase2PassesOverABrokenSidePart) {
  guest::write16(kBoss + boss::kMissilePeriod, 256);
  guest::write8(kBoss + boss::kSideBroken, 1);
  std::vector<int> missiles;
  for (int n = 1; n <= 62 + 257; ++n) {
    const size_t m = count(fn::kCh5BossMissileCreate);
    phase2();
    if (count(fn::kCh5BossMissileCreate) != m)
      missiles.push_back(n);
  }
  EXPECT_EQ(missiles, (std::vector<int>{62 + 257}));
  EXPECT_EQ(calls(fn::kCh5BossMissileCreate)[0].words[3], 0xA000u);
  EXPECT_EQ(guest::read8(kBoss + boss::kMissileSide), 0);
}

// The laser fan: twelve charges, points 0 to 11, fanning from 0xA400 down by
// 0x880 and from 0x5C00 up by 0x880, of the core's polarity (17 for an odd
// kind, 34 for an even one).
TEST_F(Phases, LaserFanAnglesAndPolarity) {
  for (const uint8_t kind : {53, 54}) {
    guest::write8(kBoss + boss::kCore + 2, kind);
    const size_t before = count(fn::kCh5BossLaserChargeCreate);
    game::ch5BossLaserFan(static_cast<int32_t>(kBoss));
    const auto charges = calls(fn::kCh5BossLaserChargeCreate);
    ASSERT_EQ(charges.size() - before, 12u);
    const uint32_t want[12] = {0xA400, 0x9B80, 0x9300, 0x8A80, 0x8200, 0x7980,
                               0x5C00, 0x6480, 0x6D00, 0x7580, 0x7E00, 0x8680};
    for (uint32_t k = 0; k < 12; ++k) {
      const auto& c = charges[before + k];
      EXPECT_EQ(c.words[0], kBoss);
      EXPECT_EQ(c.words[1], k);
      EXPECT_EQ(c.words[2], kind == 53 ? 17u : 34u) << k;
      EXPECT_EQ(c.words[3], want[k]) << k;
    }
  }
}

// The core turns in the 16 frames before each fan: it starts when the fan
// counter reaches the period less 16, eases the angle from 8192 to 0 (an
// even kind), changes its polarity on the turn's 8th frame, and the fan
// after it has the other polarity.
TEST_F(Phases, CoreTurnsBeforeEachFanAndChangesItsPolarity) {
  for (uint32_t i = 0; i < 5; ++i)
    image->u16(0x8C107890 + 2 * i, 81, "fan-period floor");
  guest::write8(kBoss + boss::kStep, 2);
  guest::write8(kBoss + boss::kCore + 2, 54);
  phase3(); // the first fan; fan counter 0, period 81
  ASSERT_EQ(count(fn::kCh5BossLaserChargeCreate), 12u);
  EXPECT_EQ(calls(fn::kCh5BossLaserChargeCreate)[0].words[2], 34u);
  std::vector<int32_t> angles;
  int toggled = 0, fan = 0;
  for (int n = 1; n <= 81; ++n) {
    phase3();
    angles.push_back(static_cast<int32_t>(guest::read32(kBoss + boss::kCoreAngles + 8)));
    if (toggled == 0 && guest::read8(kBoss + boss::kCore + 2) == 53)
      toggled = n;
    if (fan == 0 && count(fn::kCh5BossLaserChargeCreate) > 12)
      fan = n;
  }
  EXPECT_EQ(fan, 81);
  EXPECT_EQ(toggled, 65 + 7) << "the turn's 8th frame";
  for (int n = 1; n < 65; ++n)
    ASSERT_EQ(angles[n - 1], 0) << n;
  // From 8192 by the half cosine ease (a sixteenth of a turn a frame) to 0
  // on the turn's 16th frame.
  EXPECT_NEAR(angles[65 - 1], 8192 * (0.5 + 0.5 * std::cos(3.14159265 / 16)), 2);
  EXPECT_EQ(angles[72 - 1], 4096);
  EXPECT_EQ(angles[80 - 1], 0);
  EXPECT_GT(angles[66 - 1], angles[70 - 1]);
  EXPECT_EQ(guest::read8(kBoss + boss::kCoreTurning), 0);
  EXPECT_EQ(calls(fn::kCh5BossLaserChargeCreate)[12].words[2], 17u) << "the next fan of the other polarity";
}

} // namespace
} // namespace ch5test
