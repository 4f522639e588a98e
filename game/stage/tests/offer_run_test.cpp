// The continue offer and the game over as whole game frames meet them: the
// world stopped while both ships are out, the shared countdown ticked by the
// stage's draw, a continue taken with a scripted Start, and the game over's
// clean-up and scene change.
#include <algorithm>

#include "game/core/core.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/frames.h"
#include "sdk/shinobi/globals.h"

namespace stagetest {
namespace {

using namespace game::stage;

constexpr uint32_t kShips = 0x8C350000; // two ship records, 0x200 apart

// Whether the heap block whose data starts at the address is on the free list.
bool freed(uint32_t data) {
  using namespace game::shinobi;
  uint32_t steps = 0;
  for (uint32_t b = guest::read32(kHeapBase + kBlockLink); b != 0 && b != kHeapBase && steps < 100000;
       b = guest::read32(b + kBlockLink), ++steps)
    if (data >= b && data < b + 32u * guest::read32(b + kBlockSize))
      return true;
  return false;
}

class OfferRunTest : public FramesTest {
protected:
  void SetUp() override {
    FramesTest::SetUp();
    continue_screen_data(*image);
    // The countdown's digit on the stage's draw: its place and quad.
    for (uint32_t a = 0x8C0D0DA8; a < 0x8C0D0DD0; a += 4)
      image->f32(a, 1.0f, "countdown digit placement");
    for (uint32_t a = 0x8C0D0D68; a < 0x8C0D0DA8; a += 4)
      image->f32(a, 2.0f, "countdown quad");
    // The credits line and the prompts.
    image->text(0x8C0D0C4E, "CREDIT %d", "credits line");
    for (uint32_t a = 0x8C0D0BB8; a < 0x8C0D0BC8; a += 4)
      image->f32(a, 300.0f, "credits line position");
    image->f32(0x8C06F1B0, 0.5f, "credits line depth");
    program({Path, kPoints, SetFloat, kScrollSpeed, 4, SetFloat, kScrollTargetSpeed, 4, Stop}); // speed 1.0
    guest::write8(game::core::kSceneId, 6);
    guest::write8(kPracticeRun, 1); // no rankings: straight to the offer
    game::stageStart(kProgram);
    // Player 0 plays alone; the ship records are the test's.
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, kShips + 0x200 * p);
      guest::write8(kShips + 0x200 * p + 3, p == 0 ? 1 : 4);
    }
    guest::write8(kJoinedPlayers, 1);
    guest::write8(game::core::kPauseLock, 2);
    sounds.clear();
    callee(callee::kSoundPlay).answers([this](const CallArgs& a) {
      sounds.push_back({driver.frame(), a.int_words[1]});
      return CallResult{};
    });
  }
  // The ship code at the end of player 0's last ship.
  void last_ship_lost() {
    guest::write8(kJoinedPlayers, 0);
    guest::write8(kPlayerOutMask, 1);
    guest::write8(kShips + 3, 4);
    game::playerOut(0);
  }
  // Frames until the mode changes or the limit; the frames run.
  uint64_t until_mode(uint64_t limit) {
    uint64_t n = 0;
    while (guest::read8(game::core::kGameMode) == 0 && n < limit) {
      driver.frames(1);
      ++n;
    }
    return n;
  }
  uint32_t pause_menu() const { return guest::read32(game::core::kTaskLists + 8 * 6); }

  testkit::FrameDriver driver = pads();
  std::vector<std::pair<uint64_t, uint32_t>> sounds; // (frame, sound number)
};

TEST_F(OfferRunTest, TheCountdownRunsOutWhileTheWorldStandsAndTheGameOverLeavesForTheRankings) {
  driver.frames(10);
  EXPECT_FLOAT_EQ(guest::read_float(kScrollPosition), 10.0f);
  last_ship_lost();
  EXPECT_EQ(guest::read8(kContinueCount), 9);
  EXPECT_EQ(guest::read8(kContinueTicks), 127);
  const uint64_t offered = driver.frame();
  driver.frames(1); // the stage sees both ships out and stops the world
  EXPECT_EQ(guest::read8(game::core::kPauseState), 2);
  const float stopped = guest::read_float(kScrollPosition);
  // 1,279 ticks of the stage's draw, one a frame.
  driver.frames(1278);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 1);
  EXPECT_EQ(guest::read_float(kScrollPosition), stopped);
  EXPECT_EQ(guest::read8(kContinueCount), 0);
  EXPECT_EQ(guest::read8(kContinueTicks), 0);
  ASSERT_EQ(sounds.size(), 11u);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(sounds[i].first, offered + 7 + 128 * i) << i; // the digit's eighth frame
    EXPECT_EQ(sounds[i].second, 0x100 + 9 - i) << i;
  }
  // The tick that ended the countdown declared the game over in its frame.
  EXPECT_EQ(sounds[10].first, offered + 1278);
  EXPECT_EQ(sounds[10].second, 59u);
  EXPECT_EQ(guest::read8(kScoringOff), 1);
  EXPECT_EQ(guest::read8(kPlayerOutMask), 3);
  EXPECT_EQ(guest::read8(kContinueMask), 0);
  EXPECT_EQ(guest::read8(game::draw::kFadeLock), 1);
  const uint32_t stage_task = stage(); // still the first task of list 0
  const uint32_t path = guest::read32(stage_task + kStagePath);
  ASSERT_NE(path, 0u);
  const uint32_t menu = pause_menu();
  ASSERT_NE(menu, 0u);

  // The game-over task drew first in the frame that made it; its clean-up
  // comes with its 181st draw, and the world runs again until then.
  driver.frames(179);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 0);
  EXPECT_FALSE(freed(path));
  driver.frames(1);
  EXPECT_TRUE(freed(path));
  EXPECT_EQ(pause_menu(), menu); // level 255 stays
  const uint32_t over = guest::read32(game::core::kTaskLists) + game::core::kTaskHeader;
  EXPECT_EQ(guest::read8(over - game::core::kTaskHeader), 201);
  EXPECT_EQ(guest::read8(over + kOverState), 1);
  // State 1 draws 121 frames, and the next leaves for the rankings.
  EXPECT_EQ(until_mode(200), 122u);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 3);
  EXPECT_EQ(calls(callee::kGameDemoSet).size(), 1u);
  // The rankings open on the run's play-data page, and the card is saved
  // at the scene change.
  EXPECT_EQ(guest::read8(game::core::kAfterGameRanking), 1);
  EXPECT_EQ(guest::read8(game::core::kAutosavePending), 1);
}

TEST_F(OfferRunTest, APracticeGameOverLeavesForTheTitle) {
  guest::write8(kPracticeGame, 1);
  last_ship_lost();
  driver.frames(1279);
  ASSERT_EQ(guest::read8(kScoringOff), 1);
  EXPECT_EQ(until_mode(400), 180u + 122u); // the first draw came in the countdown's last frame
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
  EXPECT_EQ(guest::read8(kJoinedPlayers), 0);
  EXPECT_EQ(guest::read8(kScoringOff), 0);
}

TEST_F(OfferRunTest, AStartWithACreditDuringTheCountdownRejoinsAndTheWorldRunsAgain) {
  guest::write8(kCredits, 1);
  last_ship_lost();
  // A on the second pad is not the offered player's; B on the first ends
  // the digit once its first eight frames are over; Start takes the
  // continue.
  driver = pads({{20, 21, kA, 1}, {30, 31, kB, 0}, {200, 201, kStart, 0}});
  driver.frames(30);
  EXPECT_EQ(guest::read8(kContinueCount), 9);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 1);
  driver.frames(2);
  EXPECT_EQ(guest::read8(kContinueCount), 8);
  EXPECT_EQ(guest::read8(kContinueTicks), 127);
  const float stopped = guest::read_float(kScrollPosition);
  driver.frames(200 - 32);
  EXPECT_EQ(guest::read8(kJoinedPlayers), 0);
  driver.frames(1); // Start
  EXPECT_EQ(guest::read8(kCredits), 0);
  EXPECT_EQ(guest::read8(kJoinedPlayers), 1);
  EXPECT_EQ(guest::read8(kPlayerOutMask), 0);
  EXPECT_EQ(guest::read8(game::core::kPauseLock) & 1, 0);
  EXPECT_EQ(guest::read8(kCreditsShowTimer), 127);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().second, 67u);
  driver.frames(2);
  // The offer ended itself: the stage is list 0's only task.
  EXPECT_EQ(guest::read32(game::core::kTaskLists) + game::core::kTaskHeader, stage());
  EXPECT_EQ(guest::read32(guest::read32(game::core::kTaskLists) + game::core::kTaskNext), 0u);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 0);
  EXPECT_GT(guest::read_float(kScrollPosition), stopped);
  EXPECT_EQ(guest::read8(kScoringOff), 0);
}

TEST_F(OfferRunTest, APlayerWhoJoinsWhileTheWorldStandsResumesItAndMayPauseFromThenOn) {
  testkit::DispatchDouble menu_draw{0x8C0736F4}; // the pause menu is another test's
  guest::write8(kCredits, 2);
  last_ship_lost();
  EXPECT_EQ(guest::read8(game::core::kPauseLock), 3);
  driver = pads({{50, 51, kStart, 1}, {60, 61, kStart, 1}});
  driver.frames(50);
  ASSERT_EQ(guest::read8(game::core::kPauseState), 1);
  const float stopped = guest::read_float(kScrollPosition);
  driver.frames(1); // player 1's Start: a join, not a pause
  EXPECT_EQ(guest::read8(kJoinedPlayers), 2);
  EXPECT_EQ(guest::read8(kCredits), 1);
  EXPECT_EQ(guest::read8(game::core::kPauseLock), 1);
  EXPECT_EQ(guest::read8(kTwoPlayerFlag), 0);
  EXPECT_EQ(guest::read8(kCreditsShowTimer), 127);
  driver.frames(1);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 0);
  EXPECT_GT(guest::read_float(kScrollPosition), stopped);
  // Player 0's offer goes on with the world running: its countdown ticks.
  EXPECT_EQ(guest::read8(kContinueMask), 1);
  EXPECT_EQ(guest::read8(kContinueTicks), 127 - 52);
  driver.frames(9);
  const size_t menu = menu_draw.calls().size(); // drawn only while stopped
  driver.frames(1); // Start again: player 1 pauses
  EXPECT_EQ(guest::read8(game::core::kPauseState), 1);
  EXPECT_EQ(guest::read8(game::core::kPausedBy), 2);
  EXPECT_EQ(menu_draw.calls().size(), menu + 1);
  EXPECT_EQ(guest::read8(kCredits), 1);
}

} // namespace
} // namespace stagetest
