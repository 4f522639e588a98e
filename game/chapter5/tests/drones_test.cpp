// The boss's drones: their approach to the post, the end with the phase or
// with the boss, and a drone whose node tree the heap could not give.
#include <gtest/gtest.h>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

class Drones : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kHitInit, fn::kModelMotionStep, fn::kEnemyExplosion, fn::kBulletFire, fn::kSequenceStop});
    boss = game::taskCreate(0x8C0C2008, 0, 400, 3);
    for (uint32_t i = 0; i < 400; i += 4)
      guest::write32(boss + i, 0);
  }
  uint32_t boss = 0;
  testkit::DispatchDouble stand_in_{0x8C0C2008}; // the stand-in boss's update
};

TEST_F(Drones, Kind3ApproachesIn128StepsShootsAndEndsWithThePhase) {
  direct_double(fn::kModelNodeTreeCreate).returns(0x8C345000);
  for (uint32_t i = 0; i < 200; i += 4)
    guest::write32(0x8C345000 + i, 0);
  direct_double(fn::kAngleTurnTowardPlayer).returns(0x8000);
  image->u8(0x8C107880, 6, "kind 3 period");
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
  for (int n = 1; n <= 200 && posted == 0; ++n) {
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
    if (guest::read8(d + 4) == 2)
      posted = n;
  }
  EXPECT_EQ(posted, 127) << "128 steps, the first at creation";
  EXPECT_EQ(f(d + 28), -30.0f);
  EXPECT_EQ(f(d + 36), 0.0f);
  // The first countdown starts from the first period halved (3): a shot on
  // the third attack frame, then every sixth.
  for (int n = 0; n < 9; ++n)
    game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  EXPECT_EQ(count(fn::kBulletFire), 2u);
  guest::write8(boss + 11, 1);
  game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
  EXPECT_NE(guest::read8(d - 23), 0);
}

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
  game::taskRemoveLevel(3, 199);
  const uint32_t other = game::taskCreate(0x8C0C2010, 0, 400, 3);
  ASSERT_EQ(other, boss);
  for (uint32_t i = 0; i < 400; i += 4)
    guest::write32(other + i, 0);
  game::ch5BossDroneUpdate(d, Word(0), Word(0), Word(0), 0, 0, 0, 0);
  EXPECT_EQ(count(fn::kEnemyExplosion), 1u);
  EXPECT_NE(guest::read8(d - 23), 0);
}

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

} // namespace
} // namespace ch5test
