// The turning sky.
#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "sdk/ninja/ninja.h"

namespace ch4test {
namespace {

using game::chapter4::kCh4SkyTurnOffset;

// Runs the turning sky as a pair of tasks: one in list 0 steps an angle and stores a turned
// matrix, one in list 5 holds the first one's address and draws. The tests check the drawing, and
// that the drawing task ends when its partner is marked or replaced.
class SkyTest : public Ch4Test {
protected:
  void start() {
    game::ch4SkyTurnJump();
    ASSERT_EQ(tasks(0).size(), 1u);
    ASSERT_EQ(tasks(5).size(), 1u);
    turn = tasks(0)[0];
    sky = tasks(5)[0];
  }
  uint32_t turn = 0, sky = 0;
};

TEST_F(SkyTest, TurnsEightUnitsAFrameAndDrawsUnderTheTurnedView) {
  auto& models = direct_double(at::kModelListDraw);
  start();
  EXPECT_EQ(guest::read8(sky - 24), 129);
  EXPECT_EQ(guest::read32(sky), turn);
  guest::write32(kCh4SkyTurnOffset, 0x100);
  for (int n = 1; n <= 5; ++n) {
    frame(true);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(turn + 64)), -8 * n);
  }
  ASSERT_EQ(models.calls().size(), 5u);
  EXPECT_EQ(models.calls()[0].words[0], 0x8C0EA174u);
  EXPECT_EQ(models.calls()[0].words[1], 12u);
  // The stored matrix is the (unit) view turned by the angle plus the offset.
  game::njUnitMatrix(gptr<float>(kScratch));
  // Five frames of -8 give -40, and the offset adds 256, so the matrix is turned by 216.
  game::njRotateY(gptr<float>(kScratch), -40 + 0x100);
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(guest::read32(turn + 4 * i), guest::read32(kScratch + 4 * i)) << i;
}

TEST_F(SkyTest, EndsInTheFrameItsTurnTaskIsMarkedAfterListZero) {
  direct_double(at::kModelListDraw);
  start();
  // List 0 runs before the mark is set, so the drawing task must notice it in the same frame, when
  // list 5 runs.
  game::taskRunList(0);
  game::taskEnd(turn);
  for (int32_t l = 1; l <= 5; ++l)
    game::taskRunList(l);
  EXPECT_NE(guest::read8(sky - 23), 0);
}

TEST_F(SkyTest, EndsWhenItsTurnTasksBlockIsReusedByAnotherTask) {
  direct_double(at::kModelListDraw);
  start();
  game::taskEnd(turn);
  game::taskRunList(0); // removes the turn task
  // The 68 bytes match the matrix's 64 plus the angle, so the heap returns the same address, and
  // the stored address alone cannot reveal the change.
  const uint32_t other = game::taskCreate(0, 0, 68, 2);
  ASSERT_EQ(other, turn) << "the heap gives the freed block again";
  for (int32_t l = 1; l <= 5; ++l)
    game::taskRunList(l);
  EXPECT_NE(guest::read8(sky - 23), 0);
}

TEST_F(SkyTest, TwoStartsMakeTwoPairs) {
  auto& models = direct_double(at::kModelListDraw);
  game::ch4SkyTurn();
  game::ch4SkyTurn();
  EXPECT_EQ(tasks(0).size(), 2u);
  EXPECT_EQ(tasks(5).size(), 2u);
  frame(true);
  EXPECT_EQ(models.calls().size(), 2u);
}

} // namespace
} // namespace ch4test
