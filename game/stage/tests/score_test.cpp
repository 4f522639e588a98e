// The score's extra ships, the continues used, the stage lock and the players
// kept around the tutorial.
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Forty additions of 500000 take the score to 20000000, and it is noted after any call that
// changes the ship count. The step divides the thresholds, so a ship must come exactly on its
// score: with option 3 at 6000000 and 15000000, and not again.
TEST_F(StageTest, ExtraShipsFollowTheExtendOption) {
  struct Case {
    uint8_t option;
    uint32_t first;
    std::vector<uint32_t> thresholds; // the ships' scores, in turn
  };
  const Case cases[] = {
      {2, 3000000, {3000000, 8000000, 13000000, 18000000}},
      {3, 6000000, {6000000, 15000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.option));
    guest::write8(game::core::kExtendOption, c.option);
    guest::write32(game::stage::kPlayerScore, 0);
    guest::write32(game::stage::kNextExtend, c.first);
    guest::write8(game::player::kLives, 2);
    std::vector<uint32_t> at;
    for (uint32_t score = 0; score < 20000000; score += 500000) {
      const uint8_t before = guest::read8(game::player::kLives);
      game::scoreAdd(0, 500000);
      if (guest::read8(game::player::kLives) != before)
        at.push_back(guest::read32(game::stage::kPlayerScore));
    }
    EXPECT_EQ(at, c.thresholds); // equality counts
  }
  // This is the state the last case leaves, option 3 after its second ship.
  EXPECT_EQ(guest::read32(game::stage::kNextExtend), 0xFFFFFFFFu);
}

TEST_F(StageTest, TwoThresholdsInOneCallGiveOneShipAndTheNextCallTheOther) {
  guest::write8(game::core::kExtendOption, 1);
  guest::write32(game::stage::kNextExtend, 2000000);
  game::scoreAdd(0, 4500000);
  EXPECT_EQ(guest::read8(game::player::kLives), 1);
  EXPECT_EQ(guest::read32(game::stage::kNextExtend), 4000000u);
  // The score of 4500000 has passed both 2000000 and 4000000, so adding zero still finds the
  // second threshold met and gives its ship.
  game::scoreAdd(0, 0);
  EXPECT_EQ(guest::read8(game::player::kLives), 2);
  EXPECT_EQ(calls(callee::kSoundPlay).size(), 2u);
  // Scoring off, or the player's bit in the no-score mask: nothing.
  guest::write8(kNoScoreMask, 1);
  game::scoreAdd(0, 7);
  // The mask is cleared before scoring is switched off, so the two conditions are tested apart.
  guest::write8(kNoScoreMask, 0);
  guest::write8(kScoringOff, 1);
  game::scoreAdd(0, 7);
  EXPECT_EQ(guest::read32(game::stage::kPlayerScore), 4500000u);
}

TEST_F(StageTest, ContinuesUsedAddThePendingOneAndStayAt255) {
  release(kPlayerContinueAdd);
  guest::write8(kContinuePending + 1, 1);
  guest::write8(game::stage::kContinuesUsed + 1, 3);
  // 0x101 must act as player 1, its low byte. 3 used plus 1 pending makes 4, while 255 must not
  // wrap to 0.
  game::playerContinueAdd(0x101);
  EXPECT_EQ(guest::read8(game::stage::kContinuesUsed + 1), 4);
  guest::write8(game::stage::kContinuesUsed + 1, 255);
  game::playerContinueAdd(1);
  EXPECT_EQ(guest::read8(game::stage::kContinuesUsed + 1), 255);
  release(kStageUnlock);
  game::stageUnlock();
  EXPECT_EQ(guest::read8(kStageFlags), 255);
}

TEST_F(StageTest, TheChapterReachedRisesOnlyWithoutContinues) {
  const uint32_t reached = game::core::kSaveBlock + 40 + 1;
  guest::write8(game::core::kDifficulty, 1);
  guest::write8(reached, 2);
  guest::write8(game::core::kSceneId, 9); // chapter 4
  guest::write8(kTwoPlayerFlag, 1);
  // Player 1's continue stays set through both calls. It blocks the update with two players; with
  // the joined mask at 1 it no longer counts, and the byte rises from 2 to 4.
  guest::write8(game::stage::kContinuesUsed + 1, 1);
  game::chapterReachedUpdate();
  EXPECT_EQ(guest::read8(reached), 2);
  guest::write8(kTwoPlayerFlag, 0);
  guest::write8(kJoinedPlayers, 1);
  game::chapterReachedUpdate();
  EXPECT_EQ(guest::read8(reached), 4);
}

} // namespace
} // namespace stagetest
