// Sinkers, crossers, risers, swingers and the two turrets: when they move,
// leave, fire and die.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;
using namespace game::enemies;

// Makes each mover from a placement block, calls its move or update directly and checks the record
// it leaves. A move returns 1 when the mover is to end and 0 while it goes on, whereas a turret's
// update marks its own task as ending. Positions, states and the clipped byte are written by hand
// to reach a case quickly. Recorded calls add up through a test, so later checks use earlier
// counts or the order of the calls.
constexpr uint32_t kX = kEnemyPosition, kY = kEnemyPosition + 4, kVX = kEnemyVelocity, kVY = kEnemyVelocity + 4;

class MoversTest : public StageTest {
protected:
  // Follows the record's pointer to the extra block, where a swinger keeps its delay, swing and
  // angle.
  static uint32_t extra3(uint32_t e) { return guest::read32(e + kModel3Data); }
  // The newest task of list 3 with this update address. A mover must have been made first, as
  // back() needs a list that is not empty.
  uint32_t last3() const { return tasks(3, 0x8C07FB38).back(); }
};

TEST_F(MoversTest, SinkersAndCrossersLeaveOnlyBelowZeroAndOutOfView) {
  lit(0x8C0A1BEC, 0.25f, "sinking speed");
  const uint32_t s = game::ch3Sinker(block(0, 3.0f, 0.25f));
  ASSERT_NE(s, 0u);
  EXPECT_EQ(f(s + kVY), kStep - 0.25f);
  // Changed after the sinker is made, which therefore keeps -0.5 - 0.25 = -0.75, while the crosser
  // made later takes its speed from -2.
  guest::write_float(kCh3ScrollStep, -2.0f);
  struct Case {
    float y;
    uint8_t clipped;
    uint32_t result;
  };
  // Leaving needs both conditions: 0 is not below zero, -0.5 in view stays, and only -0.5 out of
  // view returns 1.
  for (const Case c : {Case{0.0f, 1, 0}, Case{-0.5f, 0, 0}, Case{-0.5f, 1, 1}}) {
    guest::write_float(s + kY, c.y);
    guest::write8(s + kEnemyClipped, c.clipped);
    EXPECT_EQ(game::ch3SinkMove(s), c.result) << c.y << " " << int(c.clipped);
    if (c.result == 0) {
      EXPECT_EQ(f(s + kY), c.y - 0.75f) << "the velocity of its creation";
      EXPECT_EQ(f(s + kX), 3.0f);
    }
  }
  // A crosser moves in x and y by its velocity.
  const uint32_t x = game::ch3Sinker(block(1, 1.0f, 5.0f));
  guest::write_float(x + kVX, -0.5f);
  EXPECT_EQ(game::ch3CrosserMove(x), 0u);
  EXPECT_EQ(f(x + kX), 0.5f);
  EXPECT_EQ(f(x + kY), 2.75f) << "the step when it was made, -2, less 0.25";
}

TEST_F(MoversTest, ARiserRidesBrakesAndClimbsOutOfView) {
  lit(0x8C0A5A28, 0.25f, "riser brake");
  lit(0x8C0A5A2C, 0.5f, "riser climb");
  game::ch3Riser(block(0, 0.0f, 50.0f));
  const uint32_t e = last3();
  EXPECT_EQ(guest::read8(e + kModel3Flags) & 4, 4) << "the second explosion style";
  guest::write8(e + kEnemyClipped, 1); // out of view throughout: no end before its climb
  int n = 0;
  while (guest::read8(e + kKindWork) == 0 && n < 200) {
    ASSERT_EQ(game::ch3RiserMove(e), 0u);
    ++n;
  }
  EXPECT_EQ(n, 82);
  n = 0;
  // Braking adds 0.25 a move to -0.5, giving -0.25, 0 and 0.25. A speed of 0 is not enough, so the
  // state changes on the third move.
  while (guest::read8(e + kKindWork) == 1 && n < 200) {
    ASSERT_EQ(game::ch3RiserMove(e), 0u);
    ++n;
  }
  EXPECT_EQ(n, 3) << "-0.5 + 3 x 0.25 is the first positive speed";
  EXPECT_EQ(f(e + kVY), 0.25f);
  // Being out of view does not end the climb at once: 76 moves return 0 and the 77th returns 1.
  for (int i = 0; i < 76; ++i)
    ASSERT_EQ(game::ch3RiserMove(e), 0u) << i;
  EXPECT_EQ(game::ch3RiserMove(e), 1u);
}

TEST_F(MoversTest, ASwingerWaitsItsDelayThenSwingsHalfACosine) {
  lit(0x8C0A5B3C, 0.125f, "swinger y acceleration");
  const uint32_t b = block(0, 0.0f, 50.0f);
  guest::write_float(b + 24, 10.0f);
  guest::write_float(b + 28, 2.0f);
  // The delay's high byte, then its low byte: 0 and 15 make 15, where 1 and 0 would make 256.
  guest::write8(b + 57, 0);
  guest::write8(b + 58, 15);
  game::ch3Swinger(b);
  const uint32_t e = last3();
  // The record as made: its move, the scroll's velocity, and the extra block's
  // delay (bytes 57-58, high first), amplitude, centre, speed and angle.
  EXPECT_EQ(guest::read32(e + kModel3Behaviour), game::chapter3::stage::at::kCh3SwingerMove);
  EXPECT_EQ(f(e + kVX), 0.0f);
  EXPECT_EQ(f(e + kVY), kStep);
  EXPECT_EQ(f(e + kEnemyVelocity + 8), 0.0f);
  const uint32_t x = extra3(e);
  EXPECT_EQ(guest::read16(x), 15);
  EXPECT_EQ(f(x + 4), 10.0f);
  EXPECT_EQ(f(x + 8), 2.0f);
  EXPECT_EQ(guest::read32(x + 12), 0u);
  EXPECT_EQ(guest::read32(x + 16), 0u);
  guest::write8(e + kEnemyClipped, 1);
  for (int i = 0; i < 15; ++i)
    ASSERT_EQ(game::ch3SwingerMove(e), 0u) << "out of view while it rides its delay";
  // While waiting it only rides the scroll, so y is 50 - 7.5 = 42.5, and x stays at 0 although the
  // swing's centre is 2.
  EXPECT_EQ(f(e + kY), 50.0f + 15.0f * kStep);
  EXPECT_EQ(f(e + kX), 0.0f);
  EXPECT_EQ(game::ch3SwingerMove(e), 1u);
  guest::write8(e + kEnemyClipped, 0);
  std::vector<int32_t> speeds;
  int32_t angle = 0;
  // The speed is at 0x200 by the 16th move, and the 64 moves after it could add 64 x 0x200 =
  // 0x8000, so 80 moves are enough for half a turn.
  for (int i = 0; i < 80; ++i) {
    game::ch3SwingerMove(e);
    speeds.push_back(static_cast<int32_t>(guest::read32(extra3(e) + 12)));
    angle = static_cast<int32_t>(guest::read32(extra3(e) + 16));
  }
  EXPECT_EQ(speeds[0], 0x20);
  EXPECT_EQ(speeds[15], 0x200);
  EXPECT_EQ(speeds.back(), 0x200) << "never past 0x200";
  EXPECT_GE(angle, 0x8000);
  // A step is at most 0x200, so the angle stops less than that past half a turn. The cosine there
  // is close to -1, which leaves x near 2 - 10 = -8.
  EXPECT_LT(angle, 0x8000 + 0x200);
  EXPECT_EQ(f(e + kX), game::njCos(angle) * 10.0f + 2.0f) << "x stays at the last angle";
  EXPECT_EQ(f(e + kVX), 0.0f);
}

class TurretTest : public MoversTest {
protected:
  void SetUp() override {
    MoversTest::SetUp();
    lit(0x8C0A55F8, -20.0f, "turret leaving line");
    lit(0x8C0A5620, 1.0f, "explosion height");
    lit(0x8C0A5624, 2.0f, "explosion scale");
    lit(0x8C0A5640, 2.0f);
    lit(0x8C0A5650, 0.5f);
    lit(0x8C0A564C, 0.25f);
    lit(0x8C0A58E0, 4.0f, "laser turret width");
    // Two points of three values: the muzzle at (0, 1, 0) and the rear at (0, -1, 0). The laser
    // turret's muzzle takes the first three again.
    const float points[] = {0, 1, 0, 0, -1, 0};
    for (uint32_t i = 0; i < 6; ++i)
      lit(0x8C0E1FE4 + 4 * i, points[i], "turret muzzle and rear");
    for (uint32_t i = 0; i < 3; ++i)
      lit(0x8C0E200C + 4 * i, points[i], "laser turret muzzle");
  }
};

TEST_F(TurretTest, ADestroyedTurretAndACrushedOneEachExplodeOnce) {
  game::ch3Turret(block(0, 4.0f, 30.0f));
  uint32_t t = tasks(3).back();
  guest::write16(t + kEnemyHit + kHitPoints, 0);
  game::ch3TurretUpdate(t, 0.0f, 9.0f);
  ASSERT_EQ(calls(kEnemyDestroyed).size(), 1u);
  const auto& d = calls(kEnemyDestroyed)[0];
  EXPECT_EQ(d.words[0], 0x41u);
  EXPECT_EQ(d.words[1], t + 40);
  EXPECT_EQ(d.words[2], t + 108);
  EXPECT_EQ(d.words[3], t + 16);
  EXPECT_EQ(d.args.stack_words[0], 5u) << "its score";
  // Byte 116 is the z of the point at byte 108. The muzzle's own z is 0, so the height of 1 is all
  // that shows.
  EXPECT_EQ(f(t + 116), 1.0f) << "the muzzle raised by the height";
  EXPECT_EQ(std::bit_cast<float>(d.args.float_words[1]), 9.0f);
  EXPECT_EQ(calls(kSoundEffect).at(0).words[1], 6u);
  EXPECT_TRUE(calls(kBulletSpinCreate).empty());
  EXPECT_TRUE(ending(t));

  game::ch3Turret(block(1, 4.0f, 30.0f));
  t = tasks(3).back();
  game::sceneryClear();
  // The scroll takes the turret from 30 to 29.5, and its rear lies 1 below that, at 28.5.
  solid_square(0, 4.0f, 28.5f, 1.0f); // on its rear point after the step
  game::ch3TurretUpdate(t, 0.0f, 0.0f);
  EXPECT_EQ(calls(kEnemyExplosion).size(), 1u);
  EXPECT_EQ(calls(kEnemyExplosion)[0].words[1], t + 108);
  EXPECT_EQ(f(t + 116), 1.0f) << "the muzzle raised by the height here too";
  EXPECT_EQ(calls(kEnemyExplosion)[0].words[0], 0x41u);
  EXPECT_EQ(calls(kEnemyExplosion)[0].words[2], t + kEnemyVelocity);
  EXPECT_EQ(std::bit_cast<float>(calls(kEnemyExplosion)[0].args.float_words[0]), 2.0f) << "the explosion's scale";
  EXPECT_EQ(calls(kSoundEffect).at(1).words[1], 258u);
  EXPECT_EQ(calls(kEnemyDestroyed).size(), 1u) << "no chain for a crushed turret";
  EXPECT_TRUE(ending(t));
}

// Both turrets draw their model with their own hit record, and file it for
// hits only in view.
TEST_F(TurretTest, BothTurretsDrawWithTheirHitRecordAndFileItInView) {
  game::ch3Turret(block(0, 4.0f, 30.0f));
  const uint32_t t = tasks(3).back();
  game::ch3LaserTurret(block(1, 0.0f, 30.0f));
  const uint32_t l = tasks(3).back();
  for (const uint32_t v : {0u, 63u}) {
    // Sets the view result for both draws, 0 for in view and 63 for out of view; each draw stores
    // it in its enemy's clipped byte.
    clip = v;
    for (const auto& [e, draw] : {std::pair{t, &game::ch3TurretDraw}, std::pair{l, &game::ch3LaserTurretDraw}}) {
      const size_t draws = calls(kEnemyModelDraw).size(), filed = calls(kHitFile).size();
      draw(e);
      ASSERT_EQ(calls(kEnemyModelDraw).size(), draws + 1);
      EXPECT_EQ(calls(kEnemyModelDraw).back().words[2], e + kEnemyHit);
      EXPECT_EQ(guest::read8(e + kEnemyClipped), v);
      ASSERT_EQ(calls(kHitFile).size(), filed + (v == 0 ? 1 : 0));
      if (v == 0) {
        EXPECT_EQ(calls(kHitFile).back().words[1], e + kEnemyHit);
      }
    }
  }
}

TEST_F(TurretTest, ATurretMarkedForHarderPlayIsAbsentOnDifficultyZero) {
  guest::write8(game::core::kDifficulty, 0);
  const uint32_t b = block(0, 0.0f, 30.0f);
  // Byte 63 carries the mark. The same block is used for both attempts, so the difficulty alone
  // decides.
  guest::write8(b + 63, 1);
  game::ch3Turret(b);
  EXPECT_TRUE(tasks(3).empty());
  guest::write8(game::core::kDifficulty, 2);
  game::ch3Turret(b);
  EXPECT_EQ(tasks(3).size(), 1u);
}

TEST_F(TurretTest, ALaserTurretFiresOnceAndWarnsOnlyWhenAsked) {
  for (const uint8_t warn : {0, 1}) {
    SCOPED_TRACE(int(warn));
    // It starts at -1, already below its line at 5, so when the first update does not fire, that
    // is due to its state and not its place.
    const uint32_t b = block(0, 0.0f, -1.0f);
    guest::write_float(b + 24, 5.0f);
    guest::write8(b + 57, warn);
    game::ch3LaserTurret(b);
    const uint32_t t = tasks(3).back();
    EXPECT_EQ(guest::read16(t + kEnemyHit) & 2, 2) << "hits do no damage";
    guest::write8(t + kEnemyClipped, 1);
    const size_t lasers = calls(kEnemyLaserCreate).size(), sounds = calls(kSoundPlay).size();
    game::ch3LaserTurretUpdate(t);
    EXPECT_EQ(calls(kEnemyLaserCreate).size(), lasers) << "spawned below its line: not yet";
    EXPECT_FALSE(ending(t)) << "state 0 never ends";
    game::ch3LaserTurretUpdate(t);
    ASSERT_EQ(calls(kEnemyLaserCreate).size(), lasers + 1) << "its second update fires";
    EXPECT_EQ(calls(kEnemyLaserCreate).back().words[0], 1u);
    EXPECT_EQ(calls(kEnemyLaserCreate).back().args.stack_words[1], t + 105);
    EXPECT_FALSE(ending(t)) << "the firing update does not end it";
    guest::write8(t + kEnemyClipped, 0);
    for (int i = 0; i < 20; ++i)
      game::ch3LaserTurretUpdate(t);
    // warn is 0 or 1 and is added straight to the count, so all the updates together play one
    // sound when asked and none otherwise.
    EXPECT_EQ(calls(kSoundPlay).size(), sounds + warn);
    EXPECT_EQ(calls(kEnemyLaserCreate).size(), lasers + 1) << "once";
    guest::write8(t + kEnemyClipped, 1);
    game::ch3LaserTurretUpdate(t);
    EXPECT_TRUE(ending(t));
    frame();
    frame();
  }
  EXPECT_EQ(calls(kSoundPlay).back().words[1], 263u);
}

} // namespace
