// The boss's drones: their approach to the post, the end with the phase or
// with the boss, and a drone whose node tree the heap could not give.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {
namespace {

// Gives each test a blank boss task to hang drones on, and silences the hit, motion, explosion,
// bullet and sequence calls so that they are counted but do nothing. The double for the boss's
// update is a member, so it is in place before SetUp creates the task.
class Drones : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kHitInit, fn::kModelMotionStep, fn::kEnemyExplosion, fn::kBulletFire, fn::kSequenceStop});
    boss = game::taskCreate(0x8C0C2008, 0, 400, 3);
    // Zeroing matters for byte 11, the phase-over flag: left nonzero, it would make a drone
    // explode on its next update.
    for (uint32_t i = 0; i < 400; i += 4)
      guest::write32(boss + i, 0);
  }
  uint32_t boss = 0;
  testkit::DispatchDouble stand_in_{0x8C0C2008}; // the stand-in boss's update
};

// Byte 4 of a drone is its state: 1 while it approaches, 2 once it is at its post and attacks. The
// test follows one drone through both and then ends the phase.
TEST_F(Drones, Kind3ApproachesIn128StepsShootsAndEndsWithThePhase) {
  // The tree is a zeroed piece of guest memory at a fixed address, so the callback that creation
  // hangs on a node can be read back from it.
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  direct_double(fn::kAngleTurnTowardPlayer).returns(0x8000);
  image->u8(0x8C107880, 6, "kind 3 period");
  // The other mercy levels get 40, whose half is 20: a drone that read the wrong entry would not
  // fire within the nine attack frames below.
  for (uint32_t i = 1; i < 5; ++i)
    image->u8(0x8C107880 + i, 40, "kind 3 period");
  literals({{0x8C0BBF8C, 0.0f},
            {0x8C0BBF90, 100.0f},
            {0x8C0BBF94, 30.0f},
            {0x8C0BBF98, -30.0f},
            {0x8C0BBF9C, 50.0f},
            {0x8C0BBFA8, 2.0f}});
  guest::write8(game::core::kDifficulty, 2);
  game::ch5BossDroneCreate(Word(boss), Word(0x8C0BBD7C), 0, 1, 0, 0, 0, 0);
  const uint32_t d = with_update(3, 0x8C0BEA5C).at(0);
  EXPECT_EQ(guest::read32(0x8C345000 + 104), 0x8C0BEB2Cu) << "node 5's callback";
  EXPECT_EQ(guest::read8(d + 21), 0) << "mercy 0 at difficulty 2";
  EXPECT_EQ(guest::read8(d + 4), 1) << "set-up ran at creation, and the first step of the approach";
  int posted = 0;
  // Stops at the first update that leaves state 2, and after 200 at the latest, so a drone that
  // never arrives fails the check instead of hanging the test.
  for (int n = 1; n <= 200 && posted == 0; ++n) {
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
    if (guest::read8(d + 4) == 2)
      posted = n;
  }
  EXPECT_EQ(posted, 127) << "128 steps, the first at creation";
  EXPECT_EQ(f(d + 28), -30.0f);
  EXPECT_EQ(f(d + 36), 0.0f);
  // The latest call is taken, from the end of the approach. The third word equals the double's own
  // answer, 0x8000.
  const auto turned = calls(fn::kAngleTurnTowardPlayer).back();
  EXPECT_EQ(std::vector<uint32_t>(turned.words, turned.words + 4), std::vector<uint32_t>({2, d + 28, 0x8000, 0x80}))
      << "turned from its place, at most 0x80 a frame";
  // The first countdown starts from the first period halved (3): a shot on
  // the third attack frame, then every sixth.
  for (int n = 0; n < 9; ++n)
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  // With the period at 6, nine frames hold two shots, on the 3rd and the 9th.
  EXPECT_EQ(count(fn::kBulletFire), 2u);
  // Raising the boss's phase-over byte is enough: the next update explodes the drone and sets the
  // byte at -23 in its task header, which marks a task as ended.
  guest::write8(boss + 11, 1);
  game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
  EXPECT_NE(guest::read8(d - 23), 0);
}

// A drone's mercy level starts at 4, 2 or 0 by difficulty 0, 1 or 2; each
// frame in which a player drops out raises it by one, to 4 at most.
TEST_F(Drones, MercyLevelByDifficultyAndOnADropOut) {
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  constexpr uint32_t kBehaviour = 0x8C0C2018; // a stand-in behaviour
  direct_double(kBehaviour);
  struct Case {
    uint8_t difficulty, mercy;
  };
  for (const Case c : {Case{0, 4}, Case{1, 2}, Case{2, 0}}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << int{c.difficulty});
    guest::write8(game::core::kDifficulty, c.difficulty);
    // The list from before creation lets the new drone be picked out by difference, whatever its
    // place among the tasks and whatever remains of earlier cases.
    const auto before = with_update(3, 0x8C0BEA5C);
    game::ch5BossDroneCreate(Word(boss), Word(kBehaviour), 0, 1, 0, 0, 0, 0);
    uint32_t d = 0;
    for (uint32_t t : with_update(3, 0x8C0BEA5C))
      if (std::find(before.begin(), before.end(), t) == before.end())
        d = t;
    ASSERT_NE(d, 0u);
    EXPECT_EQ(guest::read8(d + 21), c.mercy);
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
    EXPECT_EQ(guest::read8(d + 21), c.mercy) << "no drop-out";
    for (int k = 1; k <= 5; ++k) {
      // The value 4 in the battle flags signals the drop-out. It is written before every update,
      // so each pass counts as a new drop-out frame.
      guest::write8(game::stage::kBattleFlags, 4);
      game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
      EXPECT_EQ(guest::read8(d + 21), std::min(c.mercy + k, 4)) << "drop-out " << k;
    }
    // Cleared so that the next case's first update, which must leave the level alone, sees no
    // drop-out.
    guest::write8(game::stage::kBattleFlags, 0);
    game::taskEnd(d);
  }
}

// Kinds 2 and 3 fire at the period their table gives for the drone's mercy
// level, each entry its own: kind 2 once its counter passes the period (a
// volley of five), kind 3 once it reaches it (one bullet).
TEST_F(Drones, AttackPeriodsByMercyLevel) {
  quiet({fn::kAngleTurnTowardPlayer, fn::kRandomNext, fn::kRandomFloat});
  for (uint32_t m = 0; m < 5; ++m) {
    image->u16(0x8C107874 + 2 * m, static_cast<uint16_t>(10 + 2 * m), "kind 2 period");
    image->u8(0x8C107880 + m, static_cast<uint8_t>(5 + 2 * m), "kind 3 period");
  }
  // A bare record, not a task: the attack functions are called on it directly, without the drone's
  // update around them.
  constexpr uint32_t kDrone = 0x8C346000;
  struct Kind {
    uint32_t (*attack)(int32_t, float, float);
    int first[5];
    size_t volley;
  };
  for (const Kind k :
       {Kind{game::ch5BossDrone2, {11, 13, 15, 17, 19}, 5}, Kind{game::ch5BossDrone3, {5, 7, 9, 11, 13}, 1}}) {
    for (uint32_t m = 0; m < 5; ++m) {
      for (uint32_t i = 0; i < 228; i += 4)
        guest::write32(kDrone + i, 0);
      // State 2 skips the approach, so that counting starts with the first call.
      guest::write8(kDrone + 4, 2);
      guest::write8(kDrone + 21, static_cast<uint8_t>(m));
      int first = 0;
      // Forty calls leave room beyond the longest wait expected, 19. If no shot comes, first stays
      // 0 and the check fails.
      for (int n = 1; n <= 40 && first == 0; ++n) {
        const size_t before = count(fn::kBulletFire);
        k.attack(static_cast<int32_t>(kDrone), 0, 0);
        if (count(fn::kBulletFire) != before) {
          first = n;
          EXPECT_EQ(count(fn::kBulletFire) - before, k.volley);
        }
      }
      EXPECT_EQ(first, k.first[m]) << "volley " << k.volley << " mercy " << m;
      EXPECT_EQ(guest::read16(kDrone + 8), 0) << "the counter starts again";
    }
  }
}

// A drone must notice that its boss is gone even when the address it holds is occupied again. The
// first update, with the boss alive, shows that the explosion does not come earlier.
TEST_F(Drones, ADroneWhoseBossIsGoneExplodes) {
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  testkit::DispatchDouble behaviour(0x8C0C200C);
  game::ch5BossDroneCreate(Word(boss), Word(0x8C0C200C), 0, 0, 0, 0, 0, 0);
  const uint32_t d = with_update(3, 0x8C0BEA5C).at(0);
  game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  ASSERT_EQ(count(fn::kEnemyExplosion), 0u);
  // The boss's block is freed and taken by another task whose phase-over
  // byte is 0.
  guest::write8(d - 24, 200);
  // The drone's own byte at -24 has just been raised to 200, so this removal up to 199 takes the
  // boss and leaves the drone.
  game::taskRemoveLevel(3, 199);
  const uint32_t other = game::taskCreate(0x8C0C2010, 0, 400, 3);
  // Without the same address the rest would prove nothing: the drone has to find a live task there
  // that is not its boss.
  ASSERT_EQ(other, boss);
  for (uint32_t i = 0; i < 400; i += 4)
    guest::write32(other + i, 0);
  game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  // The new task's phase-over byte is 0, so the explosion can come from nothing but the drone
  // telling the two tasks apart.
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
  EXPECT_NE(guest::read8(d - 23), 0);
}

// When creation gets 0 for the tree it marks the drone as ended straight away and never calls its
// behaviour. The tree pointer at 92 stays 0 and byte 6 is 255, which the later removal has to cope
// with.
TEST_F(Drones, WithoutATreeADroneEndsAtOnceAndFreesNothing) {
  direct_double(fn::kModelNodeTreeCreate).returns(0);
  testkit::DispatchDouble behaviour(0x8C0C200C);
  game::ch5BossDroneCreate(Word(boss), Word(0x8C0C200C), 0, 0, 0, 0, 0, 0);
  const auto all = tasks(3);
  const uint32_t d = all.back();
  EXPECT_NE(guest::read8(d - 23), 0);
  EXPECT_EQ(guest::read32(d + 92), 0u);
  EXPECT_EQ(guest::read8(d + 6), 255);
  EXPECT_TRUE(behaviour.calls().empty());
  frame(); // its removal runs the destructor: nothing to free or stop
  EXPECT_EQ(count(fn::kSequenceStop), 0u);
}

// Kind 2 fires volleys of five from its muzzle, each within 0x7FF of a base
// that its pattern turns; the draw turns the drone by its heading and spin.
TEST_F(Drones, Kind2FiresVolleysOfFiveAndIsDrawnByItsHeadingAndSpin) {
  quiet({fn::kModelDrawNodes, fn::kHitFile, fn::kSpriteAtMatrixDepth});
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  direct_double(fn::kAngleTurnTowardPlayer).returns(0x8000);
  // All five levels get period 4, so the first volley comes soon after the approach whatever the
  // mercy level.
  for (uint32_t i = 0; i < 10; i += 2)
    image->u16(0x8C107874 + i, 4, "kind 2 period");
  guest::write8(game::core::kDifficulty, 2);
  literals({{0x8C107858, 40.0f}, {0x8C107868, 50.0f}, {0x8C0BBB4C, 60.0f}});
  game::ch5BossDroneCreate(Word(boss), Word(0x8C0BB8F8), 1, 0, 0, 0, 0, 0);
  const uint32_t d = with_update(3, 0x8C0BEA5C).at(0);
  EXPECT_EQ(std::vector<float>({f(d + 64), f(d + 68), f(d + 72), f(d + 76), f(d + 80), f(d + 84)}),
            std::vector<float>({40.0f, 50.0f, 60.0f, 40.0f, 50.0f, 0.0f}))
      << "side 1's post, from a depth down to the play plane";
  // Runs the approach and the wait in one go, up to the first update that fires. The whole volley
  // leaves in that update, hence exactly five calls.
  for (int n = 0; n < 200 && count(fn::kBulletFire) == 0; ++n)
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  ASSERT_EQ(count(fn::kBulletFire), 5u);
  for (const auto& shot : calls(fn::kBulletFire)) {
    EXPECT_EQ(shot.words[0] & 0xFF, 34u) << "side 1's polarity";
    EXPECT_EQ(shot.words[1], d + 52);
    // 0x8000 is the heading that the doubled turn answers, so what remains is the bullet's offset
    // from the base.
    const int32_t a = static_cast<int32_t>(shot.words[2]) - 0x8000;
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 0x7FF);
  }
  // Taken as references before the draw, because recording starts here and the matrices of later
  // calls are added to the same lists.
  const auto& drawn = matrices_at(fn::kModelDrawNodes);
  const auto& glows = matrices_at(fn::kSpriteAtMatrixDepth);
  game::njPushMatrixEx();
  // A null matrix pointer means the current matrix of the Ninja stack. The push and pop around the
  // block keep the test's matrix from leaking into the draw.
  game::njUnitMatrix(gptr<float>(0));
  game::njTranslate(gptr<float>(0), 5.0f, 6.0f, 7.0f);
  const std::vector<float> node = current_matrix();
  // Stores a recognisable matrix as the drone's node matrix, so that the glow's position can be
  // told from the body's. Its 64 bytes fill 96 to 159, up to the hit record at 160.
  game::njGetMatrix(gptr<float>(d + 96));
  game::njPopMatrixEx();
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(d + 28 + 4 * i, 1.0f + i);
  guest::write32(d + 44, 0x1000);
  guest::write32(d + 48, 0x2000);
  game::ch5BossDroneDraw(static_cast<int32_t>(d), 0, 0, 0, 0);
  game::njPushMatrixEx();
  game::njUnitMatrix(gptr<float>(0));
  // The order is part of the expectation: translate, then x, y and z. The x turn is a fixed
  // quarter, 0x4000 of 0x10000. The comparison is exact, so the same calls must be made in the
  // same order as in the draw.
  game::njTranslate(gptr<float>(0), 1.0f, 2.0f, 3.0f - kPlaneDepth);
  game::njRotateX(gptr<float>(0), 0x4000);
  game::njRotateY(gptr<float>(0), 0x1000);
  game::njRotateZ(gptr<float>(0), 0x2000);
  const std::vector<float> expected = current_matrix();
  game::njPopMatrixEx();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], expected);
  EXPECT_EQ(calls(fn::kHitFile).at(0).words[1], d + 160);
  ASSERT_EQ(glows.size(), 1u) << "glow 0: one glow";
  EXPECT_EQ(glows[0], node) << "at its node's matrix";
}

// Kind 1, its spacing closed, sweeps its heading on a sine, mirrored on
// side 1.
TEST_F(Drones, Kind1SweepsItsHeadingMirroredBySide) {
  literals({{0x8C0BB284, 4096.0f}, {0x8C0BB288, 32768.0f}});
  testkit::DispatchDouble behaviour(0x8C0C200C);
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  for (const uint8_t side : {0, 1}) {
    game::ch5BossDroneCreate(Word(boss), Word(0x8C0C200C), side, 0, 0, 0, 0, 0);
    // The drone of side 0 is still there on the second pass, so the last one listed is taken.
    const uint32_t d = with_update(3, 0x8C0BEA5C).back();
    // Sets up the sweep by hand: state 2, the spacing at 2560 and the sine angle at 0, so no
    // approach has to be run.
    guest::write8(d + 4, 2);
    guest::write32(d + 16, 2560);
    guest::write32(d + 12, 0);
    guest::write16(d + 8, 1);
    game::ch5BossDrone1(static_cast<int32_t>(d), 0, 0);
    const int32_t h = cpu::ftrc(game::njSin(0x30) * 4096.0f + 32768.0f);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 44)), side == 0 ? h : -h) << int{side};
    EXPECT_EQ(guest::read32(d + 12), 0x30u);
  }
}

} // namespace
} // namespace ch5test
