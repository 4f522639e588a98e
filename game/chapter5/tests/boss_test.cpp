// The chapter 5 boss on scripted hit points: its arrival, its three phases
// and its death, up to the final battle that its removal starts.
#include <gtest/gtest.h>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace ch5test {
namespace {

class Boss : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kSoundPlay,           fn::kSoundEffect,
           fn::kSoundLoadBanks,      fn::kEffectDriftCreate,
           fn::kModelNodeTreeCreate, fn::kHitInit,
           fn::kHitInitRegistered,   fn::kHpGaugeSet,
           fn::kBossTimerCreate,     fn::kExplosionBurst,
           fn::kEffectExplosion,     fn::kBossDeathCreate,
           fn::kBossStateSet,        fn::kSequencePlay,
           fn::kSequenceStop,        fn::kEffectStop,
           fn::kCh5BossPhase1,       fn::kCh5BossPhase2,
           fn::kCh5BossPhase3,       fn::kCh5BossBurst,
           fn::kCh5BossShapeStep,    fn::kCh5BossMissileCreate,
           fn::kStageUnlock});
  }
  uint32_t boss() {
    game::ch5BossCreate(7);
    const auto found = with_update(3, 0x8C0BC5B8);
    return found.empty() ? 0 : found[0];
  }
  void update(uint32_t b, int n = 1) {
    for (int i = 0; i < n; ++i)
      game::ch5BossUpdate(b, 0, 0, 0, 0);
  }
  static uint8_t state(uint32_t b) { return guest::read8(b); }
};

TEST_F(Boss, ArrivalWaits401RisesFor357TiltsFor213AndWaitsForTheSequenceHold) {
  quiet({fn::kCh5BossCreate});
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  EXPECT_EQ(guest::read32(w - 24 + 12), 0x8C0BDCC8u);
  int n = 0;
  const auto run_until = [&](uint8_t s) {
    int k = 0;
    while (guest::read8(w + 29) != s && k < 1000) {
      game::ch5BossArrivalUpdate(w);
      ++k;
    }
    n += k;
    return k;
  };
  EXPECT_EQ(run_until(1), 401);
  EXPECT_EQ(run_until(2), 357);
  guest::write8(game::stage::kStageFlags + 12, 1);
  for (int k = 0; k < 300; ++k)
    game::ch5BossArrivalUpdate(w);
  EXPECT_EQ(count(fn::kCh5BossCreate), 0u);
  const int32_t tilt = static_cast<int32_t>(guest::read32(w + 24));
  guest::write8(game::stage::kStageFlags + 12, 0);
  game::ch5BossArrivalUpdate(w);
  EXPECT_EQ(count(fn::kCh5BossCreate), 1u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(w + 24)), tilt);
  EXPECT_EQ(calls(fn::kCh5BossCreate)[0].words[0], guest::read8(w + 28));
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  EXPECT_NE(guest::read8(w - 23), 0);
  EXPECT_EQ(guest::read8(kCamera), 1);
}

TEST_F(Boss, TiltEndsAfter213Updates) {
  quiet({fn::kCh5BossCreate});
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  guest::write8(w + 29, 2);
  int k = 0;
  while (count(fn::kCh5BossCreate) == 0 && k < 1000) {
    game::ch5BossArrivalUpdate(w);
    ++k;
  }
  EXPECT_EQ(k, 213);
}

TEST_F(Boss, HitPointsByDifficulty) {
  for (uint8_t d : {0, 1, 2}) {
    guest::write8(game::core::kDifficulty, d);
    const uint32_t b = boss();
    ASSERT_NE(b, 0u);
    // owner, record, kind, points: the fourth word is the hit points.
    EXPECT_EQ(count(fn::kHitInitRegistered), 7u * (d + 1u));
    const uint32_t low = d == 0 ? 1 : 0;
    const auto last = calls(fn::kHitInitRegistered);
    const size_t base = last.size() - 7;
    EXPECT_EQ(last[base].words[3], low ? 400u : 600u);
    EXPECT_EQ(last[base + 4].words[3], low ? 600u : 800u);
    EXPECT_EQ(last[base + 6].words[3], low ? 4000u : 6000u);
  }
}

TEST_F(Boss, ThreePhasesAndTheDeathOnScriptedHitPoints) {
  const uint32_t b = boss();
  ASSERT_NE(b, 0u);
  guest::write8(game::core::kDifficulty, 0);
  for (uint32_t k = 0; k < 9; ++k)
    guest::write16(b + 644 + 64 * k + 8, 100);
  // Phase 1 from the 32nd update.
  update(b, 31);
  EXPECT_EQ(count(fn::kCh5BossPhase1), 0u);
  EXPECT_EQ(state(b), 2);
  EXPECT_EQ(guest::read8(b + 3), 4);
  update(b);
  EXPECT_EQ(count(fn::kCh5BossPhase1), 1u);
  // All four armour parts break in one update, each once.
  for (uint32_t k = 0; k < 4; ++k)
    guest::write16(b + 644 + 64 * k + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kExplosionBurst), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(guest::read16(b + 644 + 64 * k + 8), 1);
    EXPECT_EQ(guest::read16(b + 644 + 64 * k) & 0x82, 0x82);
  }
  update(b);
  EXPECT_EQ(state(b), 3);
  // The move to phase 2: 256 updates counting the one of state 3.
  update(b, 255);
  EXPECT_EQ(state(b), 4);
  update(b);
  EXPECT_EQ(state(b), 5);
  EXPECT_EQ(guest::read16(b + 348), 256);
  update(b, 3);
  // Both side parts break in one update: only part 2's missile, next update.
  guest::write16(b + 964 + 8, 0);
  guest::write16(b + 1028 + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kCh5BossMissileCreate), 0u);
  update(b);
  ASSERT_EQ(count(fn::kCh5BossMissileCreate), 1u);
  const auto missile = calls(fn::kCh5BossMissileCreate)[0];
  EXPECT_EQ(missile.words[1], 0x80u);
  EXPECT_EQ(missile.words[2], b + 332);
  EXPECT_EQ(missile.words[3], 0xA000u);
  EXPECT_EQ(state(b), 6) << "phase 2 ended on the update that fired";
  direct_double(fn::kModelMotionStep).returns(1);
  // The music stops when phase 2 ends (the next update's state 6) and plays
  // again on the move's 8th update, counting that one.
  update(b, 7);
  EXPECT_EQ(count(fn::kSequenceStop), 1u);
  EXPECT_EQ(count(fn::kSequencePlay), 0u);
  update(b);
  ASSERT_EQ(count(fn::kSequencePlay), 1u);
  EXPECT_EQ(calls(fn::kSequencePlay)[0].words[1], 8u);
  update(b, 248);
  EXPECT_EQ(state(b), 8);
  EXPECT_EQ(guest::read8(b + 3), 3);
  EXPECT_EQ(count(fn::kBossStateSet), 0u);
  // The core destroyed: state 1 of the boss, then the death.
  guest::write16(b + 1156 + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kBossStateSet), 1u);
  EXPECT_EQ(count(fn::kEffectExplosion), 0u);
  update(b);
  EXPECT_EQ(state(b), 10);
  EXPECT_EQ(count(fn::kEffectExplosion), 1u) << "the first explosion in the update of state 9";
  EXPECT_EQ(guest::read8(kShips[0] + 1) & 0x40, 0x40);
  update(b, 179);
  EXPECT_EQ(count(fn::kBossDeathCreate), 0u);
  update(b);
  EXPECT_EQ(count(fn::kBossDeathCreate), 1u) << "on the 181st update from state 9";
  update(b, 200);
  const auto explosions = calls(fn::kEffectExplosion);
  ASSERT_EQ(explosions.size(), 150u);
  for (size_t i = 0; i < explosions.size(); ++i)
    EXPECT_EQ(explosions[i].words[0], i % 2 == 0 ? 34u : 162u) << i;
  // The death's clearing of the enemies removes it, and its removal starts
  // the final battle in the same pass of the enemy list.
  quiet({fn::kSequenceSetPan});
  game::enemiesClear();
  game::taskRunList(3);
  EXPECT_TRUE(with_update(3, 0x8C0C073C).size() == 1 && tasks(3).size() == 1);
  EXPECT_EQ(guest::read8(with_update(3, 0x8C0C073C).at(0)), 1) << "its first update ran states 0 and 1";
  EXPECT_EQ(guest::read8(game::stage::kFinalBattle), 1);
}

TEST_F(Boss, TimeUpInPhase3DiesWithoutTheBossState) {
  const uint32_t b = boss();
  guest::write8(b, 8);
  guest::write16(b + 1156 + 8, 100);
  guest::write8(b + 5, 1);
  update(b, 2);
  EXPECT_EQ(state(b), 10);
  EXPECT_EQ(count(fn::kBossStateSet), 0u);
}

TEST_F(Boss, NoTaskNoTreeNoRecords) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  game::ch5BossCreate(3);
  EXPECT_EQ(count(fn::kModelNodeTreeCreate), 0u);
  EXPECT_EQ(count(fn::kHitInit) + count(fn::kHitInitRegistered), 0u);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The draw lights the boss only for hits on side parts that still stand.
TEST_F(Boss, DrawLightsOnlyForHitsOnStandingSideParts) {
  constexpr uint32_t kEnemyModelDraw = testkit::callee::kEnemyModelDraw, kLightOn = game::player::callee::kLightOn,
                     kMatrixCalcPoint = testkit::callee::kMatrixCalcPoint;
  quiet({fn::kModelDrawNodes, fn::kModelDraw, kEnemyModelDraw, fn::kHitFile, fn::kPointToPlane, kLightOn,
         kMatrixCalcPoint});
  literals({{0x8C0BA984, 0.5f}, {0x8C0BAB9C, 1.0f}, {0x8C0BABAC, 10.0f}, {0x8C0BABA4, 20.0f}});
  const uint32_t b = boss();
  for (uint32_t o : {6u, 7u, 8u, 10u, 316u, 317u})
    guest::write8(b + o, 0);
  guest::write8(b + 9, 1);
  guest::write16(b + 964, 0);
  struct Case {
    uint8_t bits1, bits2, broken1;
    size_t lights;
    uint32_t control;
  };
  for (const Case c : {Case{0, 0, 0, 0, 0x40000001}, Case{2, 0, 0, 1, 0x40004001}, Case{2, 0, 1, 0, 0x40000001},
                       Case{1, 4, 0, 1, 0x40004001}}) {
    guest::write8(b + 967, c.bits1);
    guest::write8(b + 1031, c.bits2);
    guest::write8(b + 316, c.broken1);
    const size_t before = count(kLightOn);
    game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
    EXPECT_EQ(count(kLightOn) - before, c.lights);
    EXPECT_EQ(calls(fn::kModelDrawNodes).back().words[0], c.control);
  }
  // With part 1's flag bit 1 set neither part lights the boss.
  guest::write16(b + 964, 2);
  guest::write8(b + 967, 2);
  guest::write8(b + 316, 0);
  const size_t before = count(kLightOn);
  game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
  EXPECT_EQ(count(kLightOn), before);
  // Side parts are filed with shield 2: three records a draw.
  EXPECT_EQ(count(fn::kHitFile), 15u);
}

} // namespace
} // namespace ch5test
