// The boss's phase-3 fan period, its missiles and mines, and its laser
// charges and lasers.
#include <gtest/gtest.h>

#include <cmath>

#include <utility>
#include <vector>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/callees.h"
#include "game/player/tests/fixture.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"

namespace ch5test {
namespace {

// Drives one attack function at a time by hand and checks the fields it leaves in guest memory and
// the calls it makes. A test first quiets the callees it wants only logged and sets the constants
// the code reads, then writes fields by raw offset, steps the update or draw, and reads back. The
// phase tests use this block as the boss's work, while the create calls take it as a position.
// Missiles and charges also need a boss task, since their updates look at it. The call log grows
// through a test, so repeated cases compare counts taken before and after.
constexpr uint32_t kWork = 0x8C350000;

class Attacks : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    for (uint32_t i = 0; i < 0x1000; i += 4)
      guest::write32(kWork + i, 0);
  }
  // A live task to stand for the boss.
  uint32_t parent() {
    const uint32_t p = game::taskCreate(0x8C0B7F14, 0, 1600, 3);
    // Zeroes the whole 1600-byte work, so flags the attacks look at, such as the missile-clear
    // byte at 314, start off.
    for (uint32_t i = 0; i < 1600; i += 4)
      guest::write32(p + i, 0);
    return p;
  }
};

// Phase 3 from its step 2 with the fan-period floor at mercy 0; the periods
// at each fan in order, and the aimed bullets of the frames after.
struct PhaseRun {
  // Holds a period only when it differs from the frame before; a settled period adds one entry
  // however long it lasts.
  std::vector<uint16_t> periods;
  size_t aimed_after;
};

class Phase3 : public Attacks {
protected:
  void SetUp() override {
    Attacks::SetUp();
    quiet({fn::kBulletFireAt1030c, fn::kCh5BossLaserChargeCreate, fn::kCh5BossCoreGlow, fn::kCh5BossDroneCreate,
           fn::kAimAtPlayer});
    // All three difficulties get the same floor and decrement, so these tests don't depend on the
    // difficulty byte.
    for (uint32_t d = 0; d < 3; ++d) {
      image->u32(0x8C10789C + 4 * d, 0x400, "aimed-step floor");
      image->u32(0x8C1078A8 + 4 * d, 0x100, "aimed-step decrement");
    }
  }
  void floors(uint16_t t0) {
    image->u16(0x8C107890, t0, "fan-period floor");
    // The other mercy levels get 81, the starting period. A read of the wrong entry would leave
    // the period stuck at 81, because a fan shrinks it only while the floor is below it.
    for (uint32_t i = 1; i < 5; ++i)
      image->u16(0x8C107890 + 2 * i, 81, "fan-period floor");
  }
  // Runs 3,000 frames (the period settles well before), then ten more.
  PhaseRun run() {
    guest::write8(kWork + 1, 2);
    // This is the kind byte of the core's hit record at 1156; 53 is the kind that the boss's
    // creation files for it.
    guest::write8(kWork + 1158, 53);
    PhaseRun r;
    uint16_t last = 0;
    // With one fan a period, the odd periods from 81 down to 3 take 1,680 frames, so 3,000 is
    // enough even for a floor of 1.
    for (int n = 0; n < 3000; ++n) {
      game::ch5BossPhase3(kWork, 0, 0, 0, 0);
      const uint16_t p = guest::read16(kWork + 356);
      if (p != last)
        r.periods.push_back(p);
      last = p;
    }
    // Bullets fired while the period was still shrinking are taken off, leaving those of the ten
    // settled frames.
    const size_t before = count(fn::kBulletFireAt1030c);
    for (int n = 0; n < 10; ++n)
      game::ch5BossPhase3(kWork, 0, 0, 0, 0);
    r.aimed_after = count(fn::kBulletFireAt1030c) - before;
    return r;
  }
};

// Phase 3's tables, each entry its own: the fan-period floor by the mercy
// level (a fan shrinks the period by 2 only while the floor is below it), the
// aimed step's floor and narrowing by the difficulty (a 9-bullet fan narrows
// the step only while it is above the floor).
class Phase3Tables : public Attacks {
protected:
  void SetUp() override {
    Attacks::SetUp();
    quiet({fn::kBulletFireAt1030c, fn::kCh5BossLaserChargeCreate, fn::kCh5BossCoreGlow, fn::kAimAtPlayer});
    // The floors are 20, 24, 28, 32 and 36. As they all differ, reading another level's entry
    // changes the result.
    for (uint32_t m = 0; m < 5; ++m)
      image->u16(0x8C107890 + 2 * m, static_cast<uint16_t>(20 + 4 * m), "fan-period floor");
    for (uint32_t d = 0; d < 3; ++d) {
      image->u32(0x8C10789C + 4 * d, 0x800 + 0x100 * d, "aimed-step floor");
      image->u32(0x8C1078A8 + 4 * d, 0x10 + 0x10 * d, "aimed-step decrement");
    }
    // Starting at step 3 skips the step that sets the period up, so the values each case writes
    // are the ones used.
    guest::write8(kWork + 1, 3);
    guest::write8(kWork + 1158, 53);
  }
};

TEST_F(Phase3Tables, FanFloorByMercyAndAimedStepByDifficulty) {
  for (uint32_t m = 0; m < 5; ++m) {
    const uint16_t t = static_cast<uint16_t>(20 + 4 * m);
    // The two cases sit on either side of the test against the floor. At mercy 1 the floor is 24:
    // a period of 25 drops by 2 to 23, one below the floor, while 24 stays as it is.
    for (const auto& [period, after] : {std::pair<uint16_t, uint16_t>{static_cast<uint16_t>(t + 1), t - 1}, {t, t}}) {
      guest::write8(kWork + 3, static_cast<uint8_t>(m));
      guest::write16(kWork + 356, period);
      // One short of the period, so this call's count reaches it, fires the fan and puts the
      // counter back to 0.
      guest::write16(kWork + 354, static_cast<uint16_t>(period - 1));
      game::ch5BossPhase3(kWork, 0, 0, 0, 0);
      EXPECT_EQ(guest::read16(kWork + 356), after) << "mercy " << m << " period " << period;
      EXPECT_EQ(guest::read16(kWork + 354), 0);
    }
  }
  guest::write8(kWork + 3, 0);
  for (uint8_t d = 0; d < 3; ++d) {
    // At difficulty 1 the floor is 0x900 and the narrowing 0x20: a step of 0x901 becomes 0x8E1,
    // below the floor, and 0x900 is kept.
    const uint32_t floor = 0x800 + 0x100 * d, narrowing = 0x10 + 0x10 * d;
    for (const auto& [step, after] :
         {std::pair<uint32_t, uint32_t>{floor + 1, floor + 1 - narrowing}, {floor, floor}}) {
      guest::write8(game::core::kDifficulty, d);
      guest::write16(kWork + 356, 30);
      guest::write16(kWork + 354, 9); // 10 after the count: a multiple of 30 / 3
      // This byte picks the fan's size by turns: 1 gives the 9-bullet fan, the one that narrows
      // the step, and the call moves it on to 2.
      guest::write8(kWork + 352, 1);
      guest::write32(kWork + 396, step);
      const size_t before = count(fn::kBulletFireAt1030c);
      game::ch5BossPhase3(kWork, 0, 0, 0, 0);
      SCOPED_TRACE(testing::Message() << "difficulty " << int{d} << " step " << step);
      EXPECT_EQ(guest::read32(kWork + 396), after);
      ASSERT_EQ(count(fn::kBulletFireAt1030c) - before, 9u);
      // Nine bullets spread four steps to each side of the aim, here 0. The angle uses the step
      // from before the narrowing: 0x800 gives minus 0x2000, which is 0xFFFFE000 as an unsigned
      // word.
      EXPECT_EQ(calls(fn::kBulletFireAt1030c)[before].words[2], 0u - 4 * step) << "from 4 steps short of the aim";
      EXPECT_EQ(guest::read8(kWork + 352), 2);
    }
  }
}

// The period goes through 41 odd values. At 3 the floor of 1 is still below it, so it drops to 1
// and then stays. Ten frames there make five fans of 10 bullets and five of 9, which is 95.
TEST_F(Phase3, FloorOneShrinksThePeriodTo1ThenFiresAnAimedFanEveryFrame) {
  floors(1);
  const PhaseRun r = run();
  std::vector<uint16_t> expected;
  for (int p = 81; p >= 1; p -= 2)
    expected.push_back(static_cast<uint16_t>(p));
  EXPECT_EQ(r.periods, expected);
  // Ten frames at period 1: a divisor of 0 gives a fan in every frame (10 and
  // 9 bullets alternately).
  EXPECT_EQ(r.aimed_after, 95u);
}

TEST_F(Phase3, FloorAbove54NeverAimsAndHoldsTheCounter) {
  // The period falls from 81 by twos and stops at 55, where the floor is no longer below it.
  floors(55);
  const PhaseRun r = run();
  EXPECT_EQ(r.periods.back(), 55);
  EXPECT_EQ(count(fn::kBulletFireAt1030c), 0u);
  EXPECT_EQ(guest::read16(kWork + 12), 0);
}

// Step 1's fans leave from the muzzle above the boss in mirrored pairs; the
// phase keeps its floors table inside its own frame.
TEST_F(Phase3, Step1FansLeaveTheMuzzleInMirroredPairs) {
  floors(81);
  literals({{0x8C0BC128, 5.0f}, {0x8C0BC12C, 7.0f}, {0x8C0BC114, 0.0f}, {0x8C0BC118, 0.0f}, {0x8C0BC124, 30.0f}});
  guest::write_float(kWork + 380, 0.0f);
  guest::write8(kWork + 1, 1);
  // The fan's angle comes from this counter: 62 * 256 - 0x1800 is 9728, and its mirror is -9728.
  guest::write16(kWork + 12, 62);
  guest::write8(kWork + 1158, 53);
  // Made after the setup writes, so only what the phase itself writes is looked at.
  const testkit::WriteSet writes;
  game::ch5BossPhase3(kWork, 0, 0, 0, 0);
  // The stack grows down from this address, so the function's own locals lie below it. A write in
  // the 0x100 bytes above would mean that the floors table had spilled out of its frame.
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_TRUE(r.address + r.length <= kFbrMainSysTbl || r.address >= kFbrMainSysTbl + 0x100)
        << "above the stack's top: " << std::hex << r.address;
  const auto fans = calls(fn::kBulletFireAt1030c);
  ASSERT_EQ(fans.size(), 2u);
  EXPECT_EQ(
      std::vector<uint32_t>({fans[0].words[1], fans[0].words[2], fans[1].words[1], fans[1].words[2]}),
      std::vector<uint32_t>({kWork + 384, 62 * 256 - 0x1800, kWork + 384, static_cast<uint32_t>(0x1800 - 62 * 256)}));
  EXPECT_EQ(std::vector<float>({f(kWork + 388), f(kWork + 392)}), std::vector<float>({35.0f, 7.0f}))
      << "the muzzle 5 above the boss, which sways about 30";
}

TEST_F(Phase3, DropOutRaisesThePeriodBy24UpTo81) {
  floors(1);
  struct Case {
    uint16_t before, after;
  };
  // 41 + 24 is 65, and 61 + 24 is 85, held to 81. 65535 shows that the sum is compared before it
  // is cut to 16 bits; cut first, it would wrap to 23 and pass under the limit.
  for (const Case c : {Case{41, 65}, Case{61, 81}, Case{65535, 81}}) {
    guest::write8(kWork + 1, 3);
    guest::write16(kWork + 356, c.before);
    // A counter at 0 keeps a fan from falling due in this frame, so the change in the period comes
    // from the drop-out alone.
    guest::write16(kWork + 354, 0);
    guest::write32(kWork + 396, 0x800);
    // Bit 4 of the battle flags marks a frame in which a player drops out. It also sets the aimed
    // step back to 0x1000, from 0x800 here.
    guest::write8(game::stage::kBattleFlags, 4);
    game::ch5BossPhase3(kWork, 0, 0, 0, 0);
    EXPECT_EQ(guest::read16(kWork + 356), c.after);
    EXPECT_EQ(guest::read32(kWork + 396), 0x1000u);
  }
}

TEST_F(Attacks, MissileRides61ThenHomesWithItsTurnRateUpAndDown) {
  quiet({fn::kTargetPlayerIndex, fn::kEnemyExplosion, fn::kHitInit});
  literals({{0x8C0BF0CC, 1.0e9f}, {0x8C0BF304, 0.5f}, {0x8C0BF0C8, 0.5f}});
  const uint32_t boss = parent();
  guest::write_float(kWork, 0.0f);
  const uint32_t m = game::ch5BossMissileCreate(Word(boss), 1, kWork, Word(0x4000), 1.0f, 2.0f);
  ASSERT_NE(m, 0u);
  guest::write8(m + 103, 0); // no hits
  std::vector<int32_t> rates;
  int launched = 0;
  for (int n = 1; n <= 600; ++n) {
    game::ch5BossMissileUpdate(m, 0, 0);
    // State 1 is homing. Only the first update that shows it is kept, and as counting starts at 1,
    // a result of 62 means 61 updates of riding.
    if (launched == 0 && guest::read8(m + 1) == 1)
      launched = n;
    // The entry at index n - 1 belongs to update n, hence the - 1 in the checks below.
    rates.push_back(static_cast<int32_t>(guest::read32(m + 56)));
  }
  EXPECT_EQ(launched, 62);
  // The rate grows by 32 an update: 31 * 32 is 992 and 32 * 32 is 1024, where it stops growing.
  EXPECT_EQ(rates[62 + 32 - 1], 1024) << "32 homing updates after the launch";
  EXPECT_EQ(rates[62 + 31 - 1], 992);
  EXPECT_EQ(rates[511 - 1], 1024);
  // It falls by 16 an update, so the 64 updates from the 512th to the 575th bring 1024 to 0, where
  // it stays.
  EXPECT_EQ(rates[512 - 1], 1008) << "falling from the 512th update";
  EXPECT_EQ(rates[575 - 1], 0);
  EXPECT_EQ(rates[599], 0);
  EXPECT_EQ(guest::read8(m - 23), 0);
  // The boss's missile-clear flag explodes it.
  guest::write8(boss + 314, 1);
  game::ch5BossMissileUpdate(m, 0, 0);
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
  EXPECT_NE(guest::read8(m - 23), 0);
}

TEST_F(Attacks, MissileWhoseBossIsGoneExplodes) {
  quiet({fn::kTargetPlayerIndex, fn::kEnemyExplosion, fn::kHitInit});
  // Freed blocks are overwritten, so an update that still read the old boss's memory would not
  // find plausible leftovers there.
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  const uint32_t boss = parent();
  const uint32_t m = game::ch5BossMissileCreate(Word(boss), 0, kWork, Word(0), 1.0f, 2.0f);
  guest::write8(m + 103, 0);
  game::ch5BossMissileUpdate(m, 0, 0);
  ASSERT_EQ(count(fn::kEnemyExplosion), 0u);
  // The boss's block is freed and taken by another task whose byte 314 is 0.
  guest::write8(m - 24, 200);
  // The missile's level byte was just set to 200, so this removal at level 199 takes the boss and
  // leaves the missile.
  game::taskRemoveLevel(3, 199);
  const uint32_t other = parent();
  // The case counts only if the new task gets the very same address. The missile's pointer then
  // looks good and the clear flag reads 0, so the explosion must come from noticing that the task
  // is another one.
  ASSERT_EQ(other, boss);
  game::ch5BossMissileUpdate(m, 0, 0);
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
}

TEST_F(Attacks, ChargeWhoseBossIsGoneEndsWithoutFiring) {
  quiet({fn::kCh5BossLaserCreate, fn::kSoundEffect});
  word(0x8C0BE838, 0x3F800000);
  const uint32_t boss = parent();
  game::ch5BossLaserChargeCreate(Word(boss), 0, 17, Word(0));
  // The create's result isn't used here; the charge is found on list 4 by the address of its
  // update function.
  const uint32_t c = with_update(4, 0x8C0BE734).at(0);
  game::ch5BossLaserChargeUpdate(c);
  ASSERT_EQ(guest::read8(c - 23), 0);
  // The boss's block is freed and taken by another task.
  game::taskRemoveLevel(3, 199);
  // The charge is on list 4, so clearing list 3 took only the boss, and the new task must land on
  // the old address for the test to mean anything.
  ASSERT_EQ(parent(), boss);
  game::ch5BossLaserChargeUpdate(c);
  EXPECT_NE(guest::read8(c - 23), 0);
  // Twenty more calls go past the 16th update, on which a charge with a living boss fires, so a
  // count of 0 is not just too early a look.
  for (int n = 0; n < 20; ++n)
    game::ch5BossLaserChargeUpdate(c);
  EXPECT_EQ(count(fn::kCh5BossLaserCreate), 0u);
}

TEST_F(Attacks, MineLivesFullFor385UpdatesAndEndsOnIts402nd) {
  quiet({fn::kHitInit, fn::kSpriteAtMatrixDepth, fn::kHitFile});
  direct_double(0x8C079E64).returns(0); // sceneryHit
  literals({{0x8C0BF544, -1000.0f},
            {0x8C0BF548, 1000.0f},
            {0x8C0BF54C, -1000.0f},
            {0x8C0BF550, 1000.0f},
            {0x8C0BF56C, 1.0f},
            {0x8C0BF570, 2.0f}});
  // The life given is 384, and the mine stays at full strength for one update more than that, 385.
  const uint32_t m = game::ch5BossMineCreate(17, kWork, 384, Word(0));
  const auto hit = calls(fn::kHitInit).at(0);
  EXPECT_EQ(std::vector<uint32_t>({hit.words[0], hit.words[1] & 0xFF, hit.words[2], hit.words[3],
                                   hit.args.stack_words[0], hit.args.stack_words[1]}),
            std::vector<uint32_t>({m + 32, 17, 1, 1, 0x8C107ADC, 0x8C107ADC}));
  // The hit record at 32 is filled in by hand because its setup call is quieted: one hit point,
  // kind 17 and no hit bits.
  guest::write16(m + 40, 1);
  guest::write8(m + 34, 17);
  guest::write8(m + 35, 0);
  EXPECT_EQ(std::vector<float>({f(m + 16), f(m + 20), f(m + 24)}), std::vector<float>(3, 0.0f)) << "made at rest";
  const float x = f(m), y = f(m + 4), vx = 0.5f, vy = -0.25f;
  guest::write_float(m + 16, vx);
  guest::write_float(m + 20, vy);
  int n = 0, full = 0;
  // The limit of 1,000 turns a mine that never ends into a failed check instead of a hang.
  while (guest::read8(m - 23) == 0 && n < 1000) {
    game::ch5BossMineUpdate(m);
    ++n;
    if (n == 1) {
      EXPECT_EQ(std::vector<float>({f(m), f(m + 4)}), std::vector<float>({x + vx, y + vy})) << "along its velocity";
    }
    // Keeps the last update that still showed 255. The 17 updates from there to the 402nd are the
    // fade.
    if (guest::read8(m + 97) == 255)
      full = n;
  }
  EXPECT_EQ(full, 385);
  EXPECT_EQ(n, 402);
}

TEST_F(Attacks, ChargeFiresItsLaserOn16AndOnlyPoint0Sounds) {
  quiet({fn::kCh5BossLaserCreate, fn::kSoundEffect});
  literals({{0x8C0BE850, 0.01f}, {0x8C0BE83C, 0.5f}, {0x8C0BE84C, 1.0f}, {0x8C0BE854, 0.1f}});
  word(0x8C0BE838, 0x3F800000);
  const uint32_t boss = parent();
  game::ch5BossLaserChargeCreate(Word(boss), 3, 17, Word(0x9300));
  game::ch5BossLaserChargeCreate(Word(boss), 0, 17, Word(0xA400));
  // Both charges are stepped together, so one count covers both: 0 lasers up to the 15th update
  // and 2 on the 16th.
  const auto charges = with_update(4, 0x8C0BE734);
  ASSERT_EQ(charges.size(), 2u);
  for (int n = 1; n <= 16; ++n) {
    for (uint32_t c : charges)
      game::ch5BossLaserChargeUpdate(c);
    EXPECT_EQ(count(fn::kCh5BossLaserCreate), n < 16 ? 0u : 2u) << n;
  }
  // The first laser belongs to point 3. The points are 12-byte vectors from offset 436 of the
  // boss, so point 3 is 36 bytes in.
  EXPECT_EQ(calls(fn::kCh5BossLaserCreate)[0].words[1], boss + 436 + 36);
  EXPECT_EQ(count(fn::kSoundEffect), 1u);
  // A clearing frame ends a charge before it fires.
  game::ch5BossLaserChargeCreate(Word(boss), 1, 17, Word(0));
  const uint32_t late = with_update(4, 0x8C0BE734).back();
  // Bit 2 of the battle flags is the clearing of enemy shots. It ends the charge on its very first
  // update.
  guest::write8(game::stage::kBattleFlags, 2);
  game::ch5BossLaserChargeUpdate(late);
  EXPECT_NE(guest::read8(late - 23), 0);
}

TEST_F(Attacks, LaserSpeedsUpWithin10240AndSlowsBeyondItsTurnRateCappedAt4096) {
  quiet({fn::kHitInit});
  literals({{0x8C0BE1C4, 0.5f},
            {0x8C0BE1C8, 0.125f},
            {0x8C0BE264, 2.0f},
            {0x8C0BE268, 100.0f},
            {0x8C0BE07C, -1000.0f},
            {0x8C0BE080, 1000.0f},
            {0x8C0BE084, -1000.0f},
            {0x8C0BE088, 1000.0f},
            {0x8C0BE3F4, 0.0625f},
            {0x8C0BE37C, 0.0625f},
            {0x8C0BE4D4, 10430.378f},
            {0x8C0BE4E0, 2.0f}});
  struct Case {
    int32_t off;
    float speed;
  };
  // The limit of 10240 is inclusive: one unit further off and the laser slows to 0.5 instead of
  // speeding up to 2.
  for (const Case c : {Case{10240, 2.0f}, Case{10241, 0.5f}}) {
    game::ch5BossLaserCreate(34, kWork, Word(0x1000), 1.0f);
    // The newest match is taken, since a laser ended in an earlier case may still be on the list.
    const uint32_t l = with_update(4, 0x8C0BDF6C).back();
    guest::write8(l + 4, 0);                      // past the aiming delay
    guest::write8(l + 51, 0);                     // no hits
    // The angle left is measured after the turn, so the target is set 352 further on. For 10240
    // the target is 14688 and the heading becomes 4448, leaving exactly 10240.
    guest::write32(l + 16, 0x1000 + c.off + 352); // the first turn moves 352
    const float x = f(l + 24), y = f(l + 28);
    game::ch5BossLaserUpdate(l);
    EXPECT_EQ(f(l + 20), c.speed) << c.off;
    // The head moves by its velocity, its speed along its heading, and the
    // trail's next slot takes it.
    EXPECT_NEAR(std::hypot(f(l + 36), f(l + 40)), c.speed, 1e-4f);
    EXPECT_EQ(std::vector<float>({f(l + 24), f(l + 28), f(l + 112 + 8), f(l + 116 + 8)}),
              std::vector<float>({x + f(l + 36), y + f(l + 40), x + f(l + 36), y + f(l + 40)}));
    game::taskEnd(l);
  }
  game::ch5BossLaserCreate(34, kWork, Word(0), 1.0f);
  const uint32_t l = with_update(4, 0x8C0BDF6C).back();
  guest::write8(l + 4, 0);
  guest::write8(l + 51, 0);
  guest::write32(l + 16, 0x7000);
  guest::write8(l + 1, 1);
  // One rate starts below the cap and one on it; both must end at 4096, and the heading must turn
  // by that capped rate.
  for (const int32_t before : {4000, 4096}) {
    guest::write32(l + 8, static_cast<uint32_t>(before));
    const uint32_t heading = guest::read32(l + 12);
    // The target is put 0x7000 ahead again each time, far more than one turn of 4096 and less than
    // half a circle, so the rate is what limits the turn.
    guest::write32(l + 16, heading + 0x7000);
    game::ch5BossLaserUpdate(l);
    EXPECT_EQ(guest::read32(l + 8), 4096u);
    EXPECT_EQ(guest::read32(l + 12), heading + 4096);
  }
}

// The laser's strip: two vertices a ribbon point, built in the draw's own
// stack frame and handed over whole; a laser in play files its hit record.
TEST_F(Attacks, LaserDrawBuildsItsStripInItsOwnFrame) {
  using game::ninja::kDrawTexture2DExSetData, playertest::kStripStart, playertest::kStripEnd;
  quiet(
      {fn::kHitFile, game::player::callee::kSpriteMode, game::player::callee::kSpriteTexture, kStripStart, kStripEnd});
  std::vector<uint32_t> colours;
  std::vector<float> xs;
  // The vertices are copied during the call, because they lie in the draw's stack frame and are
  // gone once it returns. A vertex is 24 bytes, with x first and the colour at 20.
  direct_double(kDrawTexture2DExSetData).answers([&](const CallArgs& a) {
    for (uint32_t j = 0; j < a.int_words[1]; ++j) {
      colours.push_back(guest::read32(a.int_words[0] + 24 * j + 20));
      xs.push_back(guest::read_float(a.int_words[0] + 24 * j));
    }
    return CallResult{};
  });
  constexpr uint32_t kLaser = 0x8C340400;
  for (uint32_t i = 0; i < 632; i += 4)
    guest::write32(kLaser + i, 0);
  // Three ribbon points to draw give six vertices. The next byte is the alpha, so 0x80 turns up as
  // the colour 0x80FFFFFF.
  guest::write8(kLaser + 5, 3);
  guest::write8(kLaser + 6, 0x80);
  for (uint32_t j = 0; j < 6; ++j) {
    guest::write_float(kLaser + 240 + 12 * j, 10.0f * (j + 1));
    guest::write_float(kLaser + 240 + 12 * j + 8, 100.0f);
  }
  // With a scale of 1 and the centre at 0, screen x is just minus x over depth: 10 at depth 100
  // comes out as -0.1.
  guest::write_float(game::ninja::kScaleX, 1.0f);
  guest::write_float(game::ninja::kScaleY, 1.0f);
  guest::write_float(game::ninja::kCentreX, 0.0f);
  guest::write_float(game::ninja::kCentreY, 0.0f);
  game::ch5BossLaserDraw(kLaser);
  // Each vertex is its ribbon point on the screen, in order.
  ASSERT_EQ(xs.size(), 6u);
  for (uint32_t j = 0; j < 6; ++j)
    EXPECT_EQ(xs[j], -0.01f * (10.0f * (j + 1))) << j;
  ASSERT_EQ(count(kDrawTexture2DExSetData), 1u);
  const auto set = calls(kDrawTexture2DExSetData)[0];
  EXPECT_EQ(set.words[1], 6u);
  EXPECT_LT(set.words[0], kFbrMainSysTbl) << "below the stack's top";
  // Together with the check above, this holds the strip to the 1,088 bytes under the stack's top.
  EXPECT_GE(set.words[0], kFbrMainSysTbl - 1088) << "inside the draw's frame";
  EXPECT_EQ(colours, std::vector<uint32_t>(6, 0x80FFFFFF));
  ASSERT_EQ(count(fn::kHitFile), 1u);
  EXPECT_EQ(calls(fn::kHitFile)[0].words[0], 4u);
  EXPECT_EQ(calls(fn::kHitFile)[0].words[1], kLaser + 48);
}

// A charge draws its sprite, and a second glow over sprite 0x10903 only.
TEST_F(Attacks, ChargeGlowsTwiceOnlyOnItsLastSprite) {
  quiet({fn::kSpriteAtMatrixDepth});
  constexpr uint32_t kCharge = 0x8C340400, kBoss = 0x8C341000;
  for (uint32_t i = 0; i < 28; i += 4)
    guest::write32(kCharge + i, 0);
  for (uint32_t i = 0; i < 600; i += 4)
    guest::write32(kBoss + i, 0);
  // The first word of a charge points to its boss, so the draw has a cleared block to read its
  // point from.
  guest::write32(kCharge, kBoss);
  // The sprites on both sides of 0x10903 are tried as well, so a test for "this one or later"
  // would fail.
  for (const auto& [sprite, draws] : {std::pair<uint32_t, size_t>{0x10903, 2}, {0x10902, 1}, {0x10904, 1}}) {
    const size_t before = count(fn::kSpriteAtMatrixDepth);
    guest::write32(kCharge + 16, sprite);
    game::ch5BossLaserChargeDraw(kCharge);
    EXPECT_EQ(count(fn::kSpriteAtMatrixDepth) - before, draws) << std::hex << sprite;
    EXPECT_EQ(calls(fn::kSpriteAtMatrixDepth)[before].words[1], sprite);
  }
}

// A missile as made: at its place with its heading and speeds, a hit record
// of its polarity's kind; each update eases its aim toward its ship's place.
TEST_F(Attacks, MissileIsMadeAtItsPlaceAndEasesItsAimTowardItsShip) {
  quiet({fn::kTargetPlayerIndex, fn::kEnemyExplosion, fn::kHitInit});
  literals({{0x8C0BF0CC, 1.0e9f}, {0x8C0BF304, 0.5f}, {0x8C0BEF28, 0.5f}, {0x8C0BEF30, 0.25f}});
  const uint32_t boss = parent();
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write_float(kWork + 4 * i, 1.0f + i);
    guest::write_float(kShips[0] + 96 + 4 * i, 40.0f * (i + 1));
  }
  // The flags split in two: bit 0 goes to byte 3 of the missile and 0x80 to byte 5. With 0x80 set,
  // the hit record is of kind 54.
  const uint32_t m = game::ch5BossMissileCreate(Word(boss), 0x81, kWork, Word(0x4000), 3.0f, 2.0f);
  ASSERT_NE(m, 0u);
  EXPECT_EQ(
      std::vector<uint32_t>({guest::read8(m + 1), guest::read8(m + 3), guest::read8(m + 5), guest::read32(m + 36)}),
      std::vector<uint32_t>({0, 1, 0x80, 0x4000}));
  EXPECT_EQ(std::vector<float>(
                {f(m + 12), f(m + 16), f(m + 20), f(m + 24), f(m + 28), f(m + 40), f(m + 64), f(m + 68), f(m + 72)}),
            std::vector<float>({3.0f, 2.0f, 1.0f, 2.0f, 3.0f, 1.5f, 40.0f, 80.0f, 120.0f}));
  const auto hit = calls(fn::kHitInit).at(0);
  EXPECT_EQ(
      std::vector<uint32_t>({hit.words[0], hit.words[1] & 0xFF, hit.args.stack_words[0], hit.args.stack_words[1]}),
      std::vector<uint32_t>({m + 100, 54, 0x8C107A94, 0x8C107A94}));
  guest::write8(m + 103, 0);
  // The ship jumps to the origin, but the aim goes only half the way with these constants: from
  // (40, 80, 120) to (20, 40, 60).
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(kShips[0] + 96 + 4 * i, 0.0f);
  guest::write_float(boss + 44, 0.5f);
  guest::write_float(boss + 48, 0.25f);
  game::ch5BossMissileUpdate(m, 0, 0);
  EXPECT_EQ(std::vector<float>({f(m + 64), f(m + 68), f(m + 72)}), std::vector<float>({20.0f, 40.0f, 60.0f}));
  // Riding, it moves with the boss's drift and its own velocity.
  EXPECT_EQ(std::vector<float>({f(m + 20), f(m + 24)}),
            std::vector<float>({(1.0f + 0.5f) + f(m + 44), (2.0f + 0.25f) + f(m + 48)}));
  // Its flame is drawn at its flame size.
  quiet({fn::kModelDraw, fn::kHitFile, fn::kRandomFloat});
  literals({{0x8C0BEDE0, 0.5f}});
  std::vector<float> sizes;
  // The size is passed by pointer, so it is read while the call is being made.
  direct_double(fn::kSpriteAtMatrixDepth).answers([&](const CallArgs& a) {
    sizes.push_back(guest::read_float(a.int_words[2]));
    return CallResult{};
  });
  guest::write8(m + 4, 1);
  guest::write_float(m + 96, 3.0f);
  game::ch5BossMissileDraw(static_cast<int32_t>(m));
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes[0], 3.0f);
  EXPECT_EQ(calls(fn::kHitFile).at(0).words[1], m + 100);
}

} // namespace
} // namespace ch5test
