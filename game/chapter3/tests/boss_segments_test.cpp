// The ring boss's segments and their shots.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "testkit/hit_records.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

// The segments here are made by the game's own creator against one boss block, B, and then stepped
// by direct update calls. Segments read their boss's fields as they run, so the tests steer them
// by writing into B: the running timer takes a segment from waiting to firing, the time-out stops
// it counting as shot down, and the death step makes it break up.
class SegmentTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    game::ch3BossCreate();
    B = tasks_of(3, kBossUpdate).back();
    // The total is the sum of the two polarity counts, 14 = 7 + 7. A segment shot down takes one
    // from the total and one from its own polarity's count, so the three must start out
    // consistent.
    guest::write8(B + kBsSegmentsLeft, 14);
    guest::write8(B + kBsPolarity1Left, 7);
    guest::write8(B + kBsPolarity2Left, 7);
    guest::write16(B + kBsArmSpinMax, 16);
    guest::write16(B + kBsCoreSpinMax, 32);
    guest::write8(B + kBsTimerRunning, 0);
    guest::write8(B + kBsTimedOut, 0);
    guest::write8(B + kBsDeathStep, 0);
    // A zero word is also 0.0f, so one loop clears both the integer angles and the float position.
    // With these at 0, a segment's place and its shots' direction depend on its ring angle alone.
    for (const uint32_t f : {kBsCoreAngle, kBsShotTurn, kBsCoreSpin, kBsPosition, kBsPosition + 4, kBsPosition + 8})
      guest::write32(B + f, 0);
    guest::write_float(B + kBsShotSpeed, 3.0f);
  }
  // Makes a segment and returns the guest address of its block, found as the last kSegmentUpdate
  // task in list 3, which relies on new tasks going to the end. The hit functions are doubled, so
  // creation leaves no usable hit record. The three writes supply the one SegmentMadeTest checks:
  // 120 hit points, kind 53 for polarity 0 or 54 for polarity 1, and the immune word 0x0182. Keep
  // the two in step.
  uint32_t segment(uint8_t polarity, uint32_t angle) {
    game::ch3BossSegmentCreate(B, polarity, angle);
    const uint32_t S = tasks_of(3, kSegmentUpdate).back();
    guest::write16(S + kSgHit + game::enemies::kHitPoints, 120);
    guest::write8(S + kSgHit + game::enemies::kHitKind, polarity != 0 ? 54 : 53);
    guest::write16(S + kSgHit, 0x0182);
    return S;
  }
  // Runs one frame of this segment alone. The task list does not run, so an ended segment keeps
  // its block and can still be examined.
  void update(uint32_t S) { game::ch3BossSegmentUpdate(gptr<uint8_t>(S), 0, 0, 0, 0); }
  // Takes a block address and steps back over the task header to the countdown, which is nonzero
  // once the task has been told to end.
  bool ending(uint32_t d) const { return guest::read8(d - game::core::kTaskHeader + game::core::kTaskCountdown) != 0; }
  uint32_t B = 0;
};

// The period is 16 - 4 * difficulty updates, so 16, 12 and 8 for difficulties 0, 1 and 2. In each
// round the first two shots leave edge A and the next two leave edge B.
TEST_F(SegmentTest, FiresEveryPeriodTwoShotsFromEachEdge) {
  testkit::DispatchDouble& follow = dbl(at::kEffectFollowScaled);
  for (uint8_t difficulty = 0; difficulty <= 2; ++difficulty) {
    guest::write8(game::core::kDifficulty, difficulty);
    const uint32_t S = segment(0, 4681);
    update(S); // still waiting: the timer does not run
    EXPECT_EQ(guest::read16(S + kSgHit), 0x0182);
    guest::write8(B + kBsTimerRunning, 1);
    // This update only leaves the waiting state: the hit word goes from 0x0182 to 0x0100 and the
    // state to 1, with no shot. The period is counted from the next update.
    update(S);
    EXPECT_EQ(guest::read16(S + kSgHit), 0x0100);
    EXPECT_EQ(guest::read8(S + kSgState), 1);
    // The double keeps its calls from earlier rounds, so this round's shots are counted from here.
    const size_t before = follow.calls().size();
    const uint16_t period = static_cast<uint16_t>(16 - 4 * difficulty);
    std::vector<int> shot_frames;
    // Four periods cover one full pass over both edges. At difficulty 1 that is 48 updates, with
    // shots at 12, 24, 36 and 48.
    for (int f = 1; f <= 4 * period; ++f) {
      const size_t n = follow.calls().size();
      update(S);
      if (follow.calls().size() != n)
        shot_frames.push_back(f);
    }
    EXPECT_EQ(shot_frames, (std::vector<int>{period, 2 * period, 3 * period, 4 * period})) << int(difficulty);
    ASSERT_EQ(follow.calls().size(), before + 4);
    for (size_t i = 0; i < 4; ++i) {
      const auto& c = follow.calls()[before + i];
      EXPECT_EQ(c.words[0], 7u); // kind 53
      EXPECT_EQ(c.words[1], S);
      EXPECT_EQ(c.words[2], S + (i < 2 ? kSgEdgeA : kSgEdgeB));
    }
    game::taskEnd(S);
    // The timer must stop again before the next round, or the new segment would leave its waiting
    // state on its first update and fail the 0x0182 check.
    guest::write8(B + kBsTimerRunning, 0);
  }
  // The shots are the boss's bullets with the margin word set.
  const auto shots = tasks_of(4, kShotUpdate);
  // Three difficulties with four shots each. No list has run, so the shots have neither moved nor
  // ended.
  ASSERT_EQ(shots.size(), 12u);
  EXPECT_EQ(guest::read32(shots[0] + 28), std::bit_cast<uint32_t>(literal(0x8C0A9438)));
}

TEST_F(SegmentTest, EachPolaritysSegmentFiresShotsOfItsOwnKind) {
  testkit::DispatchDouble& init = dbl(at::kHitInit);
  guest::write8(B + kBsTimerRunning, 1);
  for (const uint8_t polarity : {0, 1}) {
    const uint32_t S = segment(polarity, 4681);
    const size_t before = init.calls().size();
    // The cap leaves room for the longest wait: one update to leave the waiting state and 16 for
    // the slowest period make 17. The loop stops at the first shot, which is why edge A is the one
    // checked below.
    for (int f = 0; f < 20 && init.calls().size() == before; ++f)
      update(S);
    ASSERT_GT(init.calls().size(), before) << int(polarity);
    EXPECT_EQ(init.calls().back().words[1], polarity != 0 ? 34u : 17u);
    // The shot starts out from the first edge along its angle.
    const uint32_t shot = tasks_of(4, kShotUpdate).back(), v = 0x8C380000;
    // The boss's core angle and shot turn are 0 from SetUp, so the direction is the ring angle
    // plus 0x8000, half of the 65536-unit turn. The expected offset comes from the same game
    // function, which allows exact float comparison.
    game::vectorFromAngle(literal(0x8C0A9300), static_cast<int32_t>(4681 + 0x8000), gptr<float>(v));
    EXPECT_EQ(guest::read_float(shot), guest::read_float(v) + guest::read_float(S + kSgEdgeA));
    EXPECT_EQ(guest::read_float(shot + 4), guest::read_float(v + 4) + guest::read_float(S + kSgEdgeA + 4));
    game::taskEnd(S);
  }
}

// A segment as made, with the hit functions not doubled: its hit record of
// its polarity, immune (0x182) until the timer runs, waiting in state 0.
class SegmentMadeTest : public bosstest::BossTest {};

TEST_F(SegmentMadeTest, ASegmentIsMadeImmuneWithTheHitRecordOfItsPolarity) {
  // A bare task serves as the boss, since these checks need only an address for the segment to
  // keep in kSgBoss.
  const uint32_t B = game::taskCreate(0, 0, 64, 6);
  for (const uint8_t polarity : {0, 1}) {
    game::ch3BossSegmentCreate(B, polarity, 4681);
    const uint32_t S = tasks_of(3, kSegmentUpdate).back();
    testkit::expect_hit_record(S + kSgHit, {static_cast<uint8_t>(polarity != 0 ? 54 : 53), 120, 1, kSegmentShapes,
                                            kSegmentShapes, 0x182});
    EXPECT_EQ(guest::read32(S + kSgBoss), B);
    EXPECT_EQ(guest::read8(S + kSgState), 0);
    EXPECT_EQ(guest::read32(S + kSgRingAngle), 4681u);
    EXPECT_EQ(guest::read8(S + kSgShotDown), 0);
    EXPECT_EQ(guest::read8(S + kSgBreakDelay), 0);
  }
}

// The edges sit on the ring 1024 (a 64th of a turn) either side of the
// segment's angle (the core's turn plus its ring angle), about the boss's x
// and y, at z 0.
TEST_F(SegmentTest, TheEdgesFlankTheSegmentAboutTheBoss) {
  // The core's 0x1000 and the ring's 0x3000 add up to 0x4000, a quarter turn, which puts edge A at
  // 0x4400 and edge B at 0x3C00. Angle 0 points along +y and growing angles lean towards -x, so
  // both edges lie about r to the left of x = 10, with A about 0.098 r below y = -20 and B as far
  // above it.
  guest::write32(B + kBsCoreAngle, 0x1000);
  guest::write_float(B + kBsPosition, 10.0f);
  guest::write_float(B + kBsPosition + 4, -20.0f);
  // The boss's z is nonzero so that an edge copying it, instead of using 0, would be caught.
  guest::write_float(B + kBsPosition + 8, 5.0f);
  const uint32_t S = segment(0, 0x3000);
  update(S);
  const float r = literal(0x8C0A943C);
  for (const auto& [edge, angle] : {std::pair{kSgEdgeA, 0x4000 + 1024}, std::pair{kSgEdgeB, 0x4000 - 1024}}) {
    // The expected point is worked out in host doubles, hence the small tolerance on x and y. The
    // z is a plain 0 and is compared exactly.
    const double a = angle * 2.0 * 3.14159265358979 / 65536.0;
    EXPECT_NEAR(guest::read_float(S + edge), 10.0 - r * std::sin(a), 1e-3) << edge;
    EXPECT_NEAR(guest::read_float(S + edge + 4), -20.0 + r * std::cos(a), 1e-3) << edge;
    EXPECT_EQ(guest::read_float(S + edge + 8), 0.0f) << edge;
  }
}

TEST_F(SegmentTest, ShotDownRaisesTheSpinBoundsAndCounts) {
  guest::write8(game::core::kDifficulty, 2);
  testkit::DispatchDouble& burst = dbl(at::kExplosionBurst);
  const uint32_t S53 = segment(0, 0), S54 = segment(1, 4681);
  // Being shot down is noticed by the segment's own update when it finds 0 hit points; nothing
  // changes in the boss until that call.
  guest::write16(S53 + kSgHit + game::enemies::kHitPoints, 0);
  update(S53);
  EXPECT_EQ(guest::read8(S53 + kSgShotDown), 1);
  EXPECT_EQ(guest::read16(B + kBsArmSpinMax), 16 + 4);
  EXPECT_EQ(guest::read16(B + kBsCoreSpinMax), 32 + 8);
  EXPECT_EQ(guest::read8(B + kBsSegmentsLeft), 13);
  EXPECT_EQ(guest::read8(B + kBsPolarity1Left), 6);
  EXPECT_EQ(guest::read8(B + kBsPolarity2Left), 7);
  EXPECT_EQ(burst.calls().size(), 1u);
  // A shot-down segment waits; its frame ran on (the edges were placed).
  EXPECT_FALSE(ending(S53));
  guest::write16(S54 + kSgHit + game::enemies::kHitPoints, 0);
  update(S54);
  EXPECT_EQ(guest::read8(B + kBsPolarity2Left), 6);
  // After the time-out, 0 hit points neither count nor burst.
  const uint32_t S = segment(0, 9362);
  // Two segments are down by now, so 12 left and two bursts are the totals that must stay put. The
  // segment also keeps its shot-down flag clear and still has its hit record filed once over this
  // update and draw.
  guest::write8(B + kBsTimedOut, 1);
  guest::write16(S + kSgHit + game::enemies::kHitPoints, 0);
  testkit::DispatchDouble& filed = dbl(at::kHitFile);
  update(S);
  game::ch3BossSegmentDraw(gptr<uint8_t>(S));
  EXPECT_EQ(guest::read8(S + kSgShotDown), 0);
  EXPECT_EQ(guest::read8(B + kBsSegmentsLeft), 12);
  EXPECT_EQ(burst.calls().size(), 2u);
  ASSERT_EQ(filed.calls().size(), 1u);
  EXPECT_EQ(filed.calls()[0].words[1], S + kSgHit);
  // The raise by difficulty, D = 2, 3, 4 in the fixture's table: the arms'
  // bound by D, the core's by twice D.
  guest::write8(B + kBsTimedOut, 0);
  for (const auto& [difficulty, raise] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 4}}) {
    guest::write8(game::core::kDifficulty, static_cast<uint8_t>(difficulty));
    // The raises add to what is there, so both bounds go back to their starting values for each
    // difficulty. With a raise of 3, for example, 16 becomes 19 and 32 becomes 38.
    guest::write16(B + kBsArmSpinMax, 16);
    guest::write16(B + kBsCoreSpinMax, 32);
    const uint32_t D = segment(0, 0);
    guest::write16(D + kSgHit + game::enemies::kHitPoints, 0);
    update(D);
    EXPECT_EQ(guest::read16(B + kBsArmSpinMax), 16 + raise) << difficulty;
    EXPECT_EQ(guest::read16(B + kBsCoreSpinMax), 32 + 2 * raise) << difficulty;
  }
}

TEST_F(SegmentTest, InTheDeathSequenceOnlyKind53Bursts) {
  testkit::DispatchDouble& burst = dbl(at::kExplosionBurst);
  testkit::DispatchDouble& sound = dbl(at::kSoundEffect);
  // The break delay is the next random number's low three bits plus one.
  uint32_t draws = 0;
  dbl(at::kRandomNext).answers([&draws](const CallArgs&) {
    CallResult r{};
    // 0xFFFD has low bits 5, giving 6, and 0x12 has low bits 2, giving 3. The first draw goes to
    // whichever segment updates first, so S53 must be updated before S54 below.
    r.int_word = draws++ == 0 ? 0xFFFDu : 0x12u; // delays 6 and 3
    return r;
  });
  const uint32_t S53 = segment(0, 0), S54 = segment(1, 4681);
  // The flags are set directly because reaching 0 hit points would make a burst of its own and
  // upset the burst counts below.
  guest::write8(S53 + kSgShotDown, 1);
  guest::write8(S54 + kSgShotDown, 1);
  // Step 1 only has each segment draw its break delay; step 2 then counts it down by one per
  // update.
  guest::write8(B + kBsDeathStep, 1);
  update(S53);
  update(S54);
  const uint8_t d53 = guest::read8(S53 + kSgBreakDelay), d54 = guest::read8(S54 + kSgBreakDelay);
  EXPECT_EQ(d53, 6);
  EXPECT_EQ(d54, 3);
  // Each alone: the kind-54 segment ends without a burst, then the kind-53
  // one bursts with sound 13 as it ends.
  guest::write8(B + kBsDeathStep, 2);
  // With a delay of 3 the segment lives through updates 1 and 2 and ends on the third. The loop
  // below does the same for the delay of 6.
  for (int f = 1; f <= 3; ++f) {
    update(S54);
    EXPECT_EQ(ending(S54), f >= d54) << f;
  }
  EXPECT_TRUE(burst.calls().empty());
  EXPECT_TRUE(sound.calls().empty());
  for (int f = 1; f <= 6; ++f) {
    update(S53);
    EXPECT_EQ(ending(S53), f >= d53) << f;
    EXPECT_EQ(burst.calls().size(), f >= d53 ? 1u : 0u) << f;
  }
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 13u);
}

// The burst's point and velocity stand in its own 296-byte frame below the
// stack pointer it was entered with.
TEST_F(SegmentTest, TheBurstKeepsItsPointAndVelocityInItsFrame) {
  testkit::DispatchDouble& burst = dbl(at::kExplosionBurst);
  const uint32_t S = segment(0, 0);
  const uint32_t top = guest::sp;
  game::ch3BossSegmentBurst(gptr<uint8_t>(S), 1.0f, 0.0f, 0.0f, 0.0f);
  ASSERT_EQ(burst.calls().size(), 1u);
  // Both pointers are to three floats, 12 bytes, so each must lie between top - 296 and top - 12
  // to fit in the frame.
  for (const uint32_t a : {burst.calls()[0].words[0], burst.calls()[0].words[1]}) {
    EXPECT_GE(a, top - 296) << std::hex << a;
    EXPECT_LE(a + 12, top) << std::hex << a;
  }
  EXPECT_EQ(guest::sp, top);
}

// A held boss that is gone, or whose block now runs another kind, reads as
// ending: the segment ends and writes nothing into it.
TEST_F(SegmentTest, ABossBlockReusedByAnotherKindReadsAsEnding) {
  const uint32_t S = segment(0, 0);
  // With 0 hit points the segment would lower the boss's counts and raise its spin bounds if it
  // still took the block for its boss, so a missed check shows up as writes into B.
  guest::write16(S + kSgHit + game::enemies::kHitPoints, 0);
  guest::write32(B - game::core::kTaskHeader + game::core::kTaskUpdate, kArmUpdate);
  // Constructed after the setup writes, so that only what the update changes is looked at.
  const testkit::WriteSet writes;
  update(S);
  EXPECT_TRUE(ending(S));
  for (const auto& r : writes.changes())
    EXPECT_FALSE(r.address >= B && r.address < B + kBossSize) << std::hex << r.address;
  // Removed from its list: the same.
  guest::write32(B - game::core::kTaskHeader + game::core::kTaskUpdate, kBossUpdate);
  // The boss's update function has just been put back, so T starts with a valid boss and only the
  // boss's removal can make it end.
  const uint32_t T = segment(1, 4681);
  game::taskEnd(B);
  // This time the list itself updates T, in the same run that leaves the ended boss unlinked.
  game::taskRunList(3);
  EXPECT_LT(game::core::taskLinked(B), 0);
  EXPECT_TRUE(ending(T));
}

class ShotTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    start_ = 0x8C380000;
  }
  // Fires one shot at angle 0, which flies along +y, and returns its block address. The z comes as
  // raw bits so that a test can pass an exact pattern such as a denormal. The hit record starts at
  // b + 32, and the values written into it describe a shot that has one hit point and has touched
  // nothing.
  uint32_t fire(uint8_t kind, float x, float y, uint32_t z_bits, float speed = 2.0f) {
    guest::write_float(start_, x);
    guest::write_float(start_ + 4, y);
    guest::write32(start_ + 8, z_bits);
    const uint32_t b = game::ch3BossBullet(kind, gptr<float>(start_), 0, speed, 0.0f);
    // hitInit is doubled: its record as a fresh one would be.
    guest::write8(b + 34, kind);
    guest::write16(b + 40, 1);
    guest::write8(b + 35, 0);
    return b;
  }
  bool ending(uint32_t d) const { return guest::read8(d - game::core::kTaskHeader + game::core::kTaskCountdown) != 0; }
  uint32_t start_ = 0;
};

// A start z of zero is replaced by a depth of 7, and a denormal counts as zero; -3 is kept. Kind
// 34 differs from kind 17 by the extra 0x10000 in the word at 108.
TEST_F(ShotTest, CreationTakesItsDepthAndFlags) {
  testkit::DispatchDouble& init = dbl(at::kHitInit);
  const uint32_t a = fire(17, 1.0f, 2.0f, 0x00000000);
  const uint32_t b = fire(34, 1.0f, 2.0f, 0x00000001); // a denormal z
  const uint32_t c = fire(34, 1.0f, 2.0f, std::bit_cast<uint32_t>(-3.0f));
  ASSERT_NE(a, 0u);
  EXPECT_EQ(guest::read_float(a + 12), 7.0f);
  EXPECT_EQ(guest::read_float(b + 12), 7.0f);
  EXPECT_EQ(guest::read_float(c + 12), -3.0f);
  EXPECT_EQ(guest::read32(a + 108), 0x800002u);
  EXPECT_EQ(guest::read32(b + 108), 0x810002u);
  EXPECT_EQ(guest::read32(a + 104), 0x10404u);
  EXPECT_EQ(guest::read32(a + 112), kShotSprites);
  EXPECT_EQ(guest::read_float(a + kShSpeed), 2.0f);
  ASSERT_EQ(init.calls().size(), 3u);
  EXPECT_EQ(init.calls()[0].words[0], a + 32);
  EXPECT_EQ(init.calls()[0].words[1], 17u);
  EXPECT_EQ(init.calls()[1].words[1], 34u);
  // Angle 0 is along +y.
  EXPECT_EQ(guest::read_float(a + 16), 0.0f);
  EXPECT_EQ(guest::read_float(a + 20), 2.0f);
}

TEST_F(ShotTest, EveryEndButTheBoundsAndAbsorptionShowsTheVanish) {
  testkit::DispatchDouble& vanish = dbl(at::kBulletVanish);
  testkit::DispatchDouble& absorbed = dbl(at::kBulletAbsorbed);
  testkit::DispatchDouble& scenery = dbl(at::kSceneryHit);
  // Silent means the shot ends with neither effect, as it does when it leaves the bounds.
  enum class End { none, silent, absorbed, vanish };
  struct Case {
    const char* what;
    float x, travelled;
    uint16_t hp;
    uint8_t bits, flags;
    uint32_t scenery;
    End end;
    float y = 0.0f, margin = 0.0f;
  };
  // The bounds are tested before the shot moves: from y = -81.5 the step of 2 would bring it back
  // inside -81, yet it ends, and from 80.5 the step would carry it past 81, yet it flies on. Lying
  // exactly on a bound is still inside. Distance is the other way round, with the step added
  // first: 98 + 2 reaches 100 and ends the shot, while 97.5 + 2 does not.
  const Case cases[] = {
      {"flies", 0.0f, 0.0f, 1, 0, 0, 0, End::none},
      {"right bound", 100.5f, 0.0f, 1, 0, 0, 0, End::silent},
      {"on the bound", 100.0f, 0.0f, 1, 0, 0, 0, End::none},
      {"absorbed", 0.0f, 0.0f, 0, 0, 0, 0, End::absorbed},
      {"distance reaches the bound's value", 0.0f, 98.0f, 1, 0, 0, 0, End::vanish},
      {"just short", 0.0f, 97.5f, 1, 0, 0, 0, End::none},
      {"scenery", 0.0f, 0.0f, 1, 0, 0, 1, End::vanish},
      {"hit a ship", 0.0f, 0.0f, 1, 0x10, 0, 0, End::vanish},
      {"shots cleared", 0.0f, 0.0f, 1, 0, 0x02, 0, End::vanish},
      {"every other flag", 0.0f, 0.0f, 1, 0, 0xFD, 0, End::none},
      // The margin widens each bound outwards: left -100, right 100,
      // bottom -80, top 80 here.
      {"inside the widened left bound", -100.5f, 0.0f, 1, 0, 0, 0, End::none, 0.0f, 1.0f},
      {"past the widened left bound", -101.5f, 0.0f, 1, 0, 0, 0, End::silent, 0.0f, 1.0f},
      {"inside the widened right bound", 100.5f, 0.0f, 1, 0, 0, 0, End::none, 0.0f, 1.0f},
      {"past the widened right bound", 101.5f, 0.0f, 1, 0, 0, 0, End::silent, 0.0f, 1.0f},
      {"inside the widened bottom", 0.0f, 0.0f, 1, 0, 0, 0, End::none, -80.5f, 1.0f},
      {"below the widened bottom", 0.0f, 0.0f, 1, 0, 0, 0, End::silent, -81.5f, 1.0f},
      {"inside the widened top", 0.0f, 0.0f, 1, 0, 0, 0, End::none, 80.5f, 1.0f},
      {"above the widened top", 0.0f, 0.0f, 1, 0, 0, 0, End::silent, 81.5f, 1.0f},
  };
  for (const Case& c : cases) {
    const uint32_t b = fire(17, c.x, c.y, 0);
    guest::write_float(b + 28, c.margin);
    guest::write_float(b + kShTravelled, c.travelled);
    guest::write16(b + 40, c.hp);
    guest::write8(b + 35, c.bits);
    // The flags and the scenery answer outlive a single shot, so each case sets both, even to 0,
    // to keep the previous case from leaking in.
    guest::write8(game::stage::kBattleFlags, c.flags);
    scenery.returns(c.scenery);
    // The doubles collect calls over the whole table, so each case compares against the counts
    // taken just before its update.
    const size_t v = vanish.calls().size(), a = absorbed.calls().size();
    game::ch3BossBulletUpdate(gptr<uint8_t>(b));
    EXPECT_EQ(ending(b), c.end != End::none) << c.what;
    EXPECT_EQ(vanish.calls().size() - v, c.end == End::vanish ? 1u : 0u) << c.what;
    EXPECT_EQ(absorbed.calls().size() - a, c.end == End::absorbed ? 1u : 0u) << c.what;
    if (c.end == End::none) {
      EXPECT_EQ(guest::read_float(b + 4), c.y + 2.0f) << c.what; // moved by its velocity
    }
  }
}

TEST_F(ShotTest, AnimatesEveryOtherFrame) {
  // Speed 0 keeps the shot in place, so neither the bounds nor the distance can end it during the
  // eight updates.
  const uint32_t b = fire(34, 0.0f, 0.0f, 0, 0.0f);
  // After update n the frame is n / 2, rounded down, modulo 4: update 1 still shows 0, updates 2
  // and 3 show 1, and update 8 wraps back to 0.
  const uint8_t frames[] = {0, 1, 1, 2, 2, 3, 3, 0};
  for (const uint8_t f : frames) {
    game::ch3BossBulletUpdate(gptr<uint8_t>(b));
    EXPECT_EQ(guest::read8(b + 96), f);
  }
}

// The draw's depth: the far one (0x8C0AB158) when a kind-34 shot is drawn in
// an odd frame or a kind-17 shot in an even one, else the near one, each
// beyond the shot's own depth.
TEST_F(ShotTest, TheDrawDepthFollowsTheKindAndTheFramesParity) {
  testkit::DispatchDouble& sprite = dbl(at::kSpriteAtMatrixDepth);
  struct Case {
    uint8_t kind, frame;
    uint32_t depth;
  };
  // Both kinds are drawn in an odd and an even frame, so a choice made by kind alone or by parity
  // alone would fail.
  for (const Case c : {Case{34, 1, 0x8C0AB158}, Case{17, 2, 0x8C0AB158}, Case{34, 2, 0x8C0AB154}, Case{17, 3, 0x8C0AB154}}) {
    // A nonzero z is needed here, since 0 would be replaced by 7 at creation and the sum checked
    // below would no longer use the value given.
    const uint32_t b = fire(c.kind, 0.0f, 0.0f, std::bit_cast<uint32_t>(-3.0f));
    guest::write8(game::core::kFrameCount, c.frame);
    game::ch3BossBulletDraw(gptr<uint8_t>(b));
    ASSERT_FALSE(sprite.calls().empty());
    EXPECT_EQ(std::bit_cast<float>(sprite.calls().back().args.float_words[0]), literal(c.depth) + -3.0f)
        << int(c.kind) << " " << int(c.frame);
  }
}

} // namespace
