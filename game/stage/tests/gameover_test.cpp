// The continue offer and its countdown, a taken continue, and the game over.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

class GameOverTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    continue_screen_data(*image);
  }
  // Both ships written out of play.
  void ships_out() {
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, 0x8C350000 + 0x200 * p);
      guest::write8(0x8C350000 + 0x200 * p + 3, 4);
    }
  }
  uint32_t offer() const { return guest::read32(game::core::kTaskLists) + game::core::kTaskHeader; }
};

TEST_F(GameOverTest, TheCountdownRunsFrom9To0In1279TicksWithEachDigitsSoundOnItsEighthFrame) {
  guest::write8(game::core::kSceneId, 6);
  game::continueStart(0);
  EXPECT_EQ(guest::read8(kContinueCount), 9);
  EXPECT_EQ(guest::read8(kContinueTicks), 127);
  EXPECT_EQ(guest::read8(kContinuePending), 1);
  EXPECT_EQ(guest::read8(offer() - game::core::kTaskHeader), 200);
  std::vector<std::pair<int, uint32_t>> sounds;
  int tick = 0;
  callee(callee::kSoundPlay).answers([&](const CallArgs& a) {
    sounds.push_back({tick, a.int_words[1]});
    return CallResult{};
  });
  for (tick = 1; tick <= 1279; ++tick)
    game::stageDraw(0x8C334000, 0);
  EXPECT_EQ(guest::read8(kContinueCount), 0);
  EXPECT_EQ(guest::read8(kContinueTicks), 0);
  ASSERT_EQ(sounds.size(), 10u);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(sounds[i].first, 8 + 128 * static_cast<int>(i)) << i;
    EXPECT_EQ(sounds[i].second, 0x100 + 9 - i) << i;
  }
  game::stageDraw(0x8C334000, 0);
  EXPECT_EQ(guest::read8(kContinueTicks), 0);
  EXPECT_EQ(sounds.size(), 10u);
}

// A player out of ships in a practice game goes straight to the offer; in a
// two-player practice game the pair's record first takes both players'
// totals (the rankings after it show the pair's chapters).
TEST_F(GameOverTest, APracticePlayerOutOpensTheOfferAndTotalsAPairsScores) {
  const uint32_t pair = kChapterScores + 2 * kChapterScoreRecord;
  for (const uint8_t two : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(testing::Message() << "two players " << int{two});
    guest::write8(game::core::kSceneId, 7);
    guest::write8(kPracticeRun, 1);
    guest::write8(kTwoPlayerFlag, two);
    guest::write8(kContinueMask, 0);
    guest::write32(kPlayerScore, 1234);
    guest::write32(kPlayerScore + 4, 2003);
    guest::write32(pair, 0);
    game::playerOut(0);
    EXPECT_EQ(guest::read8(kContinueMask), 1);
    EXPECT_EQ(guest::read32(pair), two != 0 ? 3237u : 0u);
  }
}

TEST_F(GameOverTest, AStartWithACreditTakesTheContinueAndABPressSpeedsTheDigit) {
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kPlayerOutMask, 2);
  guest::write8(game::core::kPauseLock, 2);
  game::continueStart(1);
  const uint32_t W = offer();
  // B in the first eight frames of a digit does nothing; after them it ends
  // the digit.
  pad(1, 0, 0x02);
  guest::write8(kContinueTicks, 120);
  game::continueTask(W, 0);
  EXPECT_EQ(guest::read8(kContinueTicks), 120);
  guest::write8(kContinueTicks, 119);
  game::continueTask(W, 0);
  EXPECT_EQ(guest::read8(kContinueTicks), 0);
  // Start without a credit: nothing happens.
  pad(1, 0, 0x08);
  game::continueTask(W, 0);
  EXPECT_TRUE(calls(callee::kPlayerJoin).empty());
  guest::write8(kCredits, 2);
  game::continueTask(W, 0);
  ASSERT_EQ(calls(callee::kPlayerJoin).size(), 1u);
  EXPECT_EQ(calls(callee::kPlayerJoin)[0].words[0], 1u);
  EXPECT_EQ(guest::read8(kCredits), 1);
  EXPECT_EQ(guest::read8(kPlayerOutMask), 0);
  EXPECT_EQ(guest::read8(game::core::kPauseLock), 0);
  EXPECT_EQ(guest::read8(game::core::kPauseResume), 1);
  EXPECT_EQ(guest::read8(kContinueMask), 2); // kept until the next stage
  EXPECT_EQ(guest::read8(W + kContinueActive), 0);
}

TEST_F(GameOverTest, TheGameOverFadesCleansUpAt180AndLeavesAfterState1s121Frames) {
  for (const uint8_t practice : {0, 1}) {
    SCOPED_TRACE(int(practice));
    game::taskInitLists();
    guest::write8(kScoringOff, 0);
    guest::write8(kPracticeGame, practice);
    guest::write8(game::core::kGameMode, 0);
    const uint32_t doomed = game::taskCreate(0, 0x8C0FC100, 4, 3);
    guest::write8(doomed - game::core::kTaskHeader, 200);
    EXPECT_EQ(game::gameOverCheck(), 0u);
    EXPECT_EQ(guest::read8(kScoringOff), 1);
    EXPECT_EQ(guest::read8(kPlayerOutMask), 3);
    EXPECT_EQ(guest::read8(game::draw::kFadeLock), 1);
    const uint32_t W = offer();
    EXPECT_EQ(guest::read8(W - game::core::kTaskHeader), 201);
    std::vector<uint8_t> alphas;
    for (int i = 0; i < 180; ++i) {
      game::gameOverTask(W);
      alphas.push_back(guest::read8(W + kOverAlpha));
    }
    EXPECT_EQ(alphas[49], 250);
    EXPECT_EQ(alphas[50], 255);
    EXPECT_EQ(game::core::taskLinked(doomed), 3);
    game::gameOverTask(W); // the clean-up
    EXPECT_EQ(guest::read8(W + kOverState), 1);
    EXPECT_EQ(game::core::taskLinked(doomed), -1);
    EXPECT_EQ(game::core::taskLinked(W), 0);
    for (int i = 0; i < 121; ++i)
      game::gameOverTask(W);
    EXPECT_EQ(guest::read8(game::core::kGameMode), 0);
    EXPECT_EQ(guest::read8(W + kOverAlpha), 5);
    game::gameOverTask(W);
    EXPECT_EQ(guest::read8(game::core::kGameMode), practice ? 4 : 3);
    // A second check while the score is off declares nothing.
    EXPECT_EQ(game::gameOverCheck(), 0u);
  }
  EXPECT_EQ(calls(callee::kGameDemoSet).size(), 1u);
}

// A ranked player's name entry stands above the enemies' clear (every task
// up to level 128 of lists 3 to 5 is marked to end) and goes with the game
// over's clean-up (up to 200).
TEST_F(GameOverTest, ANameEntryOutlivesTheEnemiesClearAndGoesWithTheGameOversCleanUp) {
  game::taskInitLists();
  guest::write8(kNameEntryMask, 0);
  game::nameEntryStart(0);
  const uint32_t W = guest::read32(game::core::kTaskLists + 8 * 5) + game::core::kTaskHeader;
  ASSERT_EQ(game::core::taskLinked(W), 5);
  EXPECT_EQ(guest::read8(kNameEntryMask), 1);
  const uint32_t countdown = W - game::core::kTaskHeader + game::core::kTaskCountdown;
  game::taskKillLevel(5, 128);
  EXPECT_EQ(guest::read8(countdown), 0) << "the enemies' clear leaves the entry";
  game::taskKillLevel(5, 200);
  EXPECT_EQ(guest::read8(countdown), 1) << "a clean-up up to 200 ends it";
}

TEST_F(GameOverTest, FailedCreationsEndTheOfferAndTheGameAtOnce) {
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kJoinedPlayers, 1);
  guest::write8(kPlayerOutMask, 2);
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  testing::internal::CaptureStderr();
  game::continueStart(1); // the other player still plays
  EXPECT_EQ(guest::read8(kContinueMask), 0);
  EXPECT_EQ(guest::read8(kPlayerOutMask), 0);
  EXPECT_EQ(guest::read8(kPressStartBlink + 1), 127);
  guest::write8(kJoinedPlayers, 0);
  guest::write8(kPlayerOutMask, 1);
  game::continueStart(0); // nobody is left
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("stage: "), std::string::npos);
  EXPECT_EQ(guest::read8(kScoringOff), 1);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 3);
}

} // namespace
} // namespace stagetest
