// The main menu's rows and its way back, a new game by pad and option, the
// save row gated on the card, and the practice menu's open and locked stages,
// its back row and a cursor past the rows.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/screens.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;
namespace stage = game::stage;

// Drives the main menu and the practice menu one frame at a time through guest memory: a test
// plants the screen, cursor and option bytes, presses a pad, runs a frame and reads back the
// screen, the stack and the scene asked for. Loops put depth and screen back at the top of a
// round, because a choice that succeeds moves both. The menu stack is read as three-byte entries,
// the row in the first byte and the screen in the last, so +2 belongs to the first entry and +3
// and +5 to the second.
constexpr uint32_t kA = 0x04, kB = 0x02, kStart = 0x08;

class MainMenu : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    guest::write8(kMenuScreen, 1);
    guest::write8(kMenuStack + 2, 0); // press start below
    guest::write32(kWork + kCardReady, 1);
    // With +20 at 0 and +21 at 1, row 0 goes straight to scene 6. A 1 in +20 or a 3 in +21 would
    // send it to mode select, scene 5, instead.
    set_option(20, 0);
    set_option(21, 1);
    set_option(22, 3);
    set_option(23, 0);
    set_option(39, 0);
    guest::write8(core::kExtendOption, 0);
    guest::write8(core::kLivesOption, 3);
    guest::write8(stage::kPracticeGame, 0);
    guest::write8(stage::kSpecialMode, 0);
    guest::write8(stage::kJoinedPlayers, 0); // as the title's start leaves it
  }
  void frame() { game::mainMenu(gptr<char>(kWork)); }
};

TEST_F(MainMenu, EachRowOpensItsScreen) {
  struct Row {
    uint8_t row, screen, cursor;
  };
  // A remembered row other than 0 shows that the practice menu opens on it, while the other
  // screens open on row 0.
  guest::write8(kPracticeRow, 7);
  guest::write8(core::kStereoOutput, 1);
  // Rows 0, 4 and 7 are absent because they start a game, start the tutorial and go back, which
  // other tests cover.
  const Row rows[] = {{1, 6, 7}, {2, 3, 0}, {3, 5, 0}, {5, 9, 0}, {6, 7, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.row));
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 1);
    // Both bytes get values that a write would change: row 3 must copy the stereo output's 1 over
    // this 0, and row 6 must clear the 9. The remaining rows must leave both as planted.
    guest::write8(kWork + kStereo, 0);
    guest::write8(kWork + kBackupState, 9);
    cursor(r.row);
    press(0, kA);
    frame();
    EXPECT_EQ(screen(), r.screen);
    EXPECT_EQ(guest::read8(kMenuCursor), r.cursor);
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(guest::read8(kMenuStack + 3), r.row); // the main menu on its row below
    EXPECT_EQ(sounds().back(), 66u);
    EXPECT_EQ(guest::read8(kWork + kStereo), r.row == 3 ? 1 : 0);
    EXPECT_EQ(guest::read8(kWork + kBackupState), r.row == 6 ? 0 : 9);
    // The frame that opens another screen ends before the menu draws its own rows.
    EXPECT_TRUE(drawn.empty());
    next();
  }
}

TEST_F(MainMenu, BackAndTheBackRowReturnToPressStartAndBWinsOverChoose) {
  // The last two pairs add B to a button that would act by itself: A on row 2 opens screen 3, and
  // Start on row 0 starts a game. Going back has to be tested before either.
  for (const auto& [row, buttons] : {std::pair<uint8_t, uint32_t>{7, kA}, {2, kA | kB}, {0, kStart | kB}}) {
    SCOPED_TRACE(int(row));
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 1);
    // These three start at the opposite of what going back leaves, so each check proves a write.
    guest::write8(core::kDemoFlag, 0);
    guest::write8(core::kIdleDimmer, 1);
    guest::write8(kWork + kFadeTarget, 0xA0);
    cursor(row);
    press(1, buttons);
    frame();
    EXPECT_EQ(screen(), 0);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(guest::read8(core::kDemoFlag), 1);
    EXPECT_EQ(guest::read8(core::kIdleDimmer), 0);
    EXPECT_EQ(guest::read8(kWork + kFadeTarget), 0);
    EXPECT_EQ(extra(kSoundEffect).calls().back().words[1], 1u);
    next();
  }
}

TEST_F(MainMenu, StartOnlyStartsTheGameRowAndTheFirstPadWins) {
  // The loop reaches row 7 too: Start does not count as choose there, although A on that row goes
  // back.
  for (uint8_t row = 1; row < 8; ++row) {
    cursor(row);
    press(0, kStart);
    frame();
    EXPECT_EQ(screen(), 1) << int(row);
    next();
  }
  cursor(0);
  // Both pads ask for a game in the same frame. Pad 0 is taken, so the low two joined bits read 1
  // and not 3, and the last joined player is 0.
  press(0, kStart);
  press(1, kA);
  frame();
  EXPECT_EQ(screen(), 12);
  EXPECT_EQ(guest::read8(stage::kJoinedPlayers) & 3, 1);
  EXPECT_EQ(guest::read8(kLastJoined), 0);
  EXPECT_EQ(guest::read8(kWork + kNextScene), 6);
  EXPECT_EQ(sounds().back(), 67u);
  // The stack was reset before the push: the title comes back to press start.
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(guest::read8(kMenuStack + 2), 0);
}

TEST_F(MainMenu, ANewGamesSceneAndStartingEnergyFollowTheOptions) {
  // An energy of 0xEEEE is a marker and not a result: it makes the loop plant that value and then
  // expect 0. The other values are the energy expected after the frame.
  struct Case {
    uint8_t difficulty_option, mode_select, energy_mode, difficulty;
    uint8_t scene;
    uint16_t energy;
  };
  const Case cases[] = {
      {1, 0, 1, 1, 6, 300},    // energy 500 - 200 x 1
      {0, 1, 1, 0, 5, 500},    // mode select asked for
      {3, 0, 1, 2, 5, 0xEEEE}, // chosen at mode select: no energy here
      {2, 0, 0, 2, 6, 0},      // no energy mode: playerStart's 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.difficulty_option));
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 1);
    set_option(21, c.difficulty_option);
    set_option(20, c.mode_select);
    guest::write8(stage::kSpecialMode, c.energy_mode);
    guest::write8(core::kDifficulty, c.difficulty);
    // Pad 1 starts each game, so the energy is read from the second player's halfword, at +2.
    cursor(0);
    press(1, kA);
    if (c.energy == 0xEEEE) // playerStart clears it; nothing after
      guest::write16(game::player::kEnergy + 2, 0xEEEE);
    frame();
    EXPECT_EQ(guest::read8(kWork + kNextScene), c.scene);
    EXPECT_EQ(guest::read16(game::player::kEnergy + 2), c.energy == 0xEEEE ? 0 : c.energy);
    EXPECT_EQ(guest::read8(kLastJoined), 1);
    next();
  }
}

TEST_F(MainMenu, TheTutorialPlaysTheOptionsDifficultyOrOne) {
  // A difficulty option of 3 leaves the choice to mode select, which the tutorial does not visit,
  // so it falls back to 1. An option of 2 is used as it is.
  for (const auto& [option21, d] : {std::pair<uint8_t, uint8_t>{3, 1}, {2, 2}}) {
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 1);
    set_option(21, option21);
    guest::write8(game::stage::kContinuesUsed, 4);
    cursor(4);
    press(0, kA);
    frame();
    EXPECT_EQ(screen(), 12);
    EXPECT_EQ(guest::read8(kWork + kNextScene), 11);
    EXPECT_EQ(guest::read8(core::kDifficulty), d);
    EXPECT_EQ(guest::read8(core::kChosenDifficulty), d);
    EXPECT_EQ(guest::read8(game::stage::kContinuesUsed), 0);
    EXPECT_EQ(guest::read8(kMenuStack + 3), 4); // back on the tutorial row
    next();
  }
}

TEST_F(MainMenu, WithoutACardTheSaveRowIsDimmedAndCannotBeChosen) {
  for (const int32_t ready : {0, 1}) {
    SCOPED_TRACE(ready);
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 1);
    guest::write32(kWork + kCardReady, static_cast<uint32_t>(ready));
    // Full alpha beforehand makes the 0x60 left by the dimmed row visible.
    guest::write8(game::draw::kSpriteAlpha, 0xFF);
    cursor(5);
    // The cursor can rest on the save row even without a card; it is the choosing that is refused.
    press(0, 0x20); // down onto the save row
    frame();
    EXPECT_EQ(guest::read8(kMenuCursor), 6);
    const std::vector<Drawn> dim = drawn_with(0x24000400);
    ASSERT_EQ(dim.size(), ready == 0 ? 1u : 0u);
    if (ready == 0) {
      EXPECT_EQ(dim[0].text, invented_text(0, 6));
      EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 0x60);
    }
    // The menu has eight rows. Without a card one of them moves to the dimmed flags, leaving seven
    // with the normal ones.
    EXPECT_EQ(drawn_with(0x04000400).size(), ready == 0 ? 7u : 8u);
    next();
    press(0, kA);
    frame();
    EXPECT_EQ(screen(), ready == 0 ? 1 : 7);
    next();
  }
}

class Practice : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    guest::write8(kMenuScreen, 6);
    guest::write8(kMenuStack + 2, 1);
    // One byte for each difficulty holds how many of its five chapters are open. Rows 0 to 14 run
    // through them in order, so a row's difficulty is row / 5 and its chapter index is row % 5:
    // row 7 gives 1 and 2, the third chapter.
    set_option(kChaptersReached, 5);
    set_option(kChaptersReached + 1, 2);
    set_option(kChaptersReached + 2, 0);
    set_option(21, 1);
    set_option(22, 3);
    set_option(39, 0);
    guest::write8(core::kExtendOption, 0);
    guest::write8(core::kLivesOption, 3);
    guest::write8(stage::kSpecialMode, 0);
    guest::write8(stage::kPracticeGame, 0);
    guest::write8(stage::kCredits, 3);
  }
  void frame() { game::practiceMenu(gptr<char>(kWork)); }
};

TEST_F(Practice, ALockedStageDoesNothingAndAnOpenOneStartsItsChapter) {
  cursor(7); // difficulty 1, chapter 3
  press(0, kA);
  frame();
  EXPECT_EQ(screen(), 6);
  // A locked stage is refused silently; the help line is what tells the player.
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(guest::read32(kWork + kHelpText), kPracticeHelpLocked);
  // Rows of difficulty 1 past its two chapters are dimmed, as is all of 2.
  EXPECT_EQ(drawn_with(0x24000400).size(), 3u + 5u);
  next();

  // Raising the count from 2 to 3 opens exactly the row under the cursor, which pins the boundary:
  // a chapter is open when its number is at most the count.
  set_option(kChaptersReached + 1, 3);
  press(1, kA);
  frame();
  EXPECT_EQ(screen(), 12);
  EXPECT_EQ(guest::read8(kWork + kNextScene), 8);
  EXPECT_EQ(guest::read8(stage::kCredits), 255);
  EXPECT_EQ(guest::read8(stage::kPracticeGame), 1);
  EXPECT_EQ(guest::read8(stage::kPracticeRun), 1);
  EXPECT_EQ(guest::read8(kPracticeRow), 7);
  EXPECT_EQ(guest::read8(core::kDifficulty), 1);
  EXPECT_EQ(guest::read8(core::kChosenDifficulty), 1);
  EXPECT_EQ(guest::read8(kLastJoined), 1);
  EXPECT_EQ(sounds().back(), 67u);
  EXPECT_EQ(guest::read8(kMenuStack + 3 + 2), 6); // back on the practice menu
}

TEST_F(Practice, BackRemembersTheRowUnlessOnTheBackRow) {
  // Row 4 is a stage and replaces the planted 9. Row 15 is the back row, which names no stage, so
  // the 9 has to survive.
  for (const auto& [row, remembered] : {std::pair<uint8_t, uint8_t>{4, 4}, {15, 9}}) {
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuScreen, 6);
    guest::write8(kPracticeRow, 9);
    cursor(row);
    press(0, row == 15 ? kA : kB);
    frame();
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(guest::read8(kPracticeRow), remembered);
    next();
  }
}

// The remembered row is the difficulty times five, kept in a byte: 255 x 5 = 1275, which wraps to
// 251. Such a row must not be used to look up a stage.
TEST_F(Practice, ACursorPastTheRowsStartsNothingAndSitsOnTheBackRow) {
  // What a loaded difficulty of 255 makes of the remembered row.
  cursor(251);
  press(0, kA);
  frame();
  EXPECT_EQ(screen(), 6);
  // Back row: 80 - 10 + 15 steps of 16, placed by the doubling screen place;
  // the cursor's label goes there too.
  const float back_y = 2.0f * (80.0f - 10.0f + 15 * 16.0f);
  // Text and height are matched together, here at 2 x 310 = 620, so a back row or a label drawn
  // elsewhere does not count.
  int back_rows = 0, labels = 0;
  for (const Drawn& d : drawn) {
    back_rows += d.text == kPracticeBackText && d.y == back_y;
    labels += d.text == kCursorLabel && d.y == back_y;
  }
  EXPECT_EQ(back_rows, 1);
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(guest::read32(kWork + kHelpText), kBackHelp);
}

} // namespace
