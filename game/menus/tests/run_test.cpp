// The run and player start: what each routine writes and what it leaves
// alone, and the two score routines against their machine code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
// Runs the routines that start a run, a player, a demo and the menu over guest memory filled with
// a known pattern, then reads back the globals they should have set. Where nothing else may move,
// a WriteSet built just before the call lists the byte ranges that changed. The last two tests
// load a routine's machine code and call the C++ routine with comparison on, so the verdict comes
// from the diff report and not from expected values. That comparison starts after the pattern is
// laid and stops before the base teardown.
extern const Blob sh4_player_scores_clear, sh4_player_start;
}

namespace {

using namespace menustest;
using namespace game::menus;
using testkit::ByteRange;
namespace core = game::core;
namespace stage = game::stage;
namespace player = game::player;

// The run's globals filled with a pattern, so that what a routine leaves
// alone shows.
void fill_run_globals() {
  // The values run from 0x30 to 0x6F, so a byte left alone can't pass for the 0, 1 or 255 the
  // tests look for. At 0x8C1D13E4 the low six bits are 0x24 and the byte becomes 0x54.
  for (uint32_t a = 0x8C1D13E4; a < 0x8C1D14EC; ++a)
    guest::write8(a, static_cast<uint8_t>(0x30 + (a & 0x3F)));
  for (uint32_t a = 0x8C15C50C; a < 0x8C15C594; ++a)
    guest::write8(a, static_cast<uint8_t>(0x30 + (a & 0x3F)));
}

// The pattern goes in after the base setup and before the test body, whose own writes then lie on
// top of it.
class Run : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    fill_run_globals();
  }
};

// The score starts as the number of continues used, held at 9 (12 gives 9). Extend options 1, 2
// and 3 give 2000000, 3000000 and 6000000, and 0 gives -1. Lives are the ships less one in a byte,
// so 3 gives 2 and 0 wraps to 255.
TEST_F(Run, APlayerStartsWithContinuesAsScoreAndTheOptionsShips) {
  const struct {
    uint32_t p;
    uint8_t continues, extend, ships;
    uint32_t score;
    int32_t next;
    uint8_t lives;
  } cases[] = {
      {1, 12, 1, 3, 9, 2000000, 2}, {1, 3, 0, 5, 3, -1, 4}, {0, 9, 3, 1, 9, 6000000, 0},
      {0, 0, 2, 0, 0, 3000000, 255}, // no ships: 255
  };
  // Each player comes up twice with no refill between, so the second start has to replace what the
  // first one wrote.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    guest::write8(game::stage::kContinuesUsed + c.p, c.continues);
    guest::write8(core::kExtendOption, c.extend);
    guest::write8(core::kLivesOption, c.ships);
    game::playerStart(c.p);
    EXPECT_EQ(guest::read32(stage::kPlayerScore + 4 * c.p), c.score);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(stage::kNextExtend + 4 * c.p)), c.next);
    EXPECT_EQ(guest::read8(player::kLives + c.p), c.lives);
    EXPECT_EQ(guest::read16(player::kEnergy + 2 * c.p), 0);
    EXPECT_EQ(guest::read8(player::kSavedPolarity + c.p), 0);
    EXPECT_EQ(guest::read16(stage::kMaxChain + 2 * c.p), 0);
    EXPECT_EQ(guest::read8(stage::kPressStartBlink + c.p), 0);
    EXPECT_EQ(guest::read8(stage::kBonusRankFlag + c.p), 1);
    EXPECT_NE(guest::read8(stage::kJoinedPlayers) & (1u << c.p), 0u);
  }
}

// Player 1's bit is 1 << 1 = 2. It is already set and must come out as 2, which adding or toggling
// it would not give.
TEST_F(Run, AnExtraShipOptionAboveThreeKeepsTheThresholdAndAJoinedBitStays) {
  guest::write8(stage::kJoinedPlayers, 2);
  guest::write32(stage::kNextExtend + 4, 1234);
  guest::write8(core::kExtendOption, 4);
  game::playerStart(1);
  EXPECT_EQ(guest::read32(stage::kNextExtend + 4), 1234u);
  EXPECT_EQ(guest::read8(stage::kJoinedPlayers), 2);
}

TEST_F(Run, AJoinTakesTheButtonsButNotTheVibration) {
  // Each option byte holds its own offset, so a value read back names its source: 25 is offset 24
  // plus player 1. The four buttons take a pair of bytes each, one per player, from 24, 26, 28 and
  // 30.
  for (uint32_t i = 24; i < 40; ++i)
    guest::write8(core::kSaveBlock + i, static_cast<uint8_t>(i));
  guest::write8(core::kExtendOption, 1);
  guest::write8(core::kLivesOption, 3);
  // Built after the option writes above, so that it reports the join's changes and not the
  // setup's.
  const testkit::WriteSet writes;
  game::playerJoin(1);
  EXPECT_EQ(guest::read8(player::kButtonShot + 1), 25);
  EXPECT_EQ(guest::read8(player::kButtonSwitch + 1), 27);
  EXPECT_EQ(guest::read8(player::kButtonRelease + 1), 29);
  EXPECT_EQ(guest::read8(player::kButtonCombo + 1), 31);
  EXPECT_EQ(guest::read8(player::kButtonShot), 0x30 + (player::kButtonShot & 0x3F)); // player 0's stay
  EXPECT_EQ(guest::read8(kLastJoined), 1);
  EXPECT_EQ(guest::read8(core::kPlayerJoinMarks + 1), 1);
  EXPECT_EQ(guest::read32(core::kPlayerFrames + 4), 0u);
  for (const ByteRange& r : writes.changes())
    EXPECT_FALSE(r.address >= core::kSaveBlock && r.address < core::kSaveBlock + core::kSaveBlockSize);
}

TEST_F(Run, ANewGameClearsTheRunButKeepsTheEnergyModeWithoutTheSpecialOption) {
  // Byte 39 decides the mode: 0 leaves the 7 in place, and 1 in the second half sets the mode to
  // 1.
  guest::write8(core::kSaveBlock + 39, 0);
  guest::write8(stage::kSpecialMode, 7);
  // A 2 here comes out as 1 in kPracticeRun, so the run's flag is not a plain copy.
  guest::write8(stage::kPracticeGame, 2);
  game::gameNewInit();
  EXPECT_EQ(guest::read8(stage::kSpecialMode), 7);
  EXPECT_EQ(guest::read8(stage::kPracticeRun), 1);
  EXPECT_EQ(guest::read8(core::kPlayTimeOpen), 1);
  EXPECT_EQ(guest::read32(core::kPlayTime), 0u);
  EXPECT_EQ(guest::read8(stage::kPlayerHoldMask), 0);
  EXPECT_EQ(guest::read8(stage::kPlayerOutMask), 0);
  EXPECT_EQ(guest::read8(stage::kTwoPlayerFlag), 0);
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(guest::read8(player::kSavedPolarity + i), 0) << i;
  // The three records are walked in entries of 8 bytes: four bytes and then two that clear, and
  // two more that must keep the pattern. Those last two are read as one little-endian halfword,
  // hence 256 times the second byte.
  for (uint32_t i = 0; i < 3 * stage::kChapterScoreRecord; i += 8) {
    EXPECT_EQ(guest::read32(stage::kChapterScores + i), 0u);
    EXPECT_EQ(guest::read16(stage::kChapterScores + i + 4), 0u);
    EXPECT_EQ(guest::read16(stage::kChapterScores + i + 6), 0x30 + ((stage::kChapterScores + i + 6) & 0x3F) +
                                                         256 * (0x30 + ((stage::kChapterScores + i + 7) & 0x3F)));
  }
  guest::write8(core::kSaveBlock + 39, 1);
  guest::write8(stage::kPracticeGame, 0);
  game::gameNewInit();
  EXPECT_EQ(guest::read8(stage::kSpecialMode), 1);
  EXPECT_EQ(guest::read8(stage::kPracticeRun), 0);
}

TEST_F(Run, TheDemoStateWritesOnlyItsFourBytes) {
  const testkit::WriteSet writes;
  game::gameDemoSet();
  // The lists must be equal, so a fifth changed byte fails the test as much as a missing one.
  std::vector<ByteRange> expected = {{core::kDemoFlag, 1}, {stage::kJoinedPlayers, 1},
                                     {core::kSoundHold, 1}, {stage::kScoringOff, 1}};
  EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
  EXPECT_EQ(guest::read8(core::kDemoFlag), 1);
  EXPECT_EQ(guest::read8(stage::kJoinedPlayers) | guest::read8(core::kSoundHold) | guest::read8(stage::kScoringOff), 0);
}

TEST_F(Run, RankPlacesClearToNone) {
  game::rankPlacesClear();
  for (uint32_t i = 0; i < stage::kRankPlaceCount; ++i)
    EXPECT_EQ(guest::read8(stage::kRankPlaces + i), 255);
}

TEST_F(Run, TheMenuResetSetsThePracticeRowAndLeavesTheSavedStates) {
  const struct {
    // The row is five per difficulty, so 1 gives 5 and 2 gives 10, but 3 goes to 0 and not to 15.
    uint8_t difficulty, row;
  } cases[] = {{0, 0}, {1, 5}, {2, 10}, {3, 0}};
  for (const auto& c : cases) {
    guest::write8(core::kSaveBlock + 21, c.difficulty);
    // Refilled for each case, because the reset of the case before has already altered some of
    // these bytes.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write8(kMenuDepth + i, static_cast<uint8_t>(i + 1));
    const testkit::WriteSet writes;
    game::titleMenuReset();
    EXPECT_EQ(guest::read8(kPracticeRow), c.row);
    const std::vector<ByteRange> expected = {{kPracticeRow, 1}, {kMenuDepth, 1}, {kMenuCursor, 3}};
    EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
  }
}

class RunDifferential : public Run {
protected:
  void SetUp() override {
    Run::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    Run::TearDown();
  }
  // The report is written to a FILE, and printed() hands that output back as a string to compare.
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
};

TEST_F(RunDifferential, ScoreRecordsClearAsTheirMachineCodeDoes) {
  testkit::blobs::sh4_player_scores_clear.load();
  for (uint32_t r : {0u, 1u, 2u})
    game::playerScoresClear(r);
  // rfind with position 0 is a starts-with test. The report counts functions and not calls, so
  // three calls of one routine still read 1.
  EXPECT_EQ(report().rfind("diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

TEST_F(RunDifferential, PlayersStartAsTheirMachineCodeStartsThem) {
  testkit::blobs::sh4_player_start.load();
  const struct {
    uint32_t p;
    uint8_t continues, extend, ships;
  } cases[] = {{1, 12, 1, 3}, {0, 3, 4, 5}, {1, 0, 3, 0}, {0, 9, 0, 1}};
  for (const auto& c : cases) {
    guest::write8(game::stage::kContinuesUsed + c.p, c.continues);
    guest::write8(core::kExtendOption, c.extend);
    guest::write8(core::kLivesOption, c.ships);
    game::playerStart(c.p);
  }
  EXPECT_EQ(report().rfind("diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

} // namespace
