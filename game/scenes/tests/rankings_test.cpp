// The rankings screen: its start, its attract loop, browsing, the row steps,
// the tables' texts and the play-data page.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/player/callees.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"

namespace {

using namespace game::scenes;
using namespace scenestest;

namespace at2 {
// Guest addresses of further callees that these tests replace. Some are doubled in SetUp() and the
// drawing ones in the tests that draw, where their arguments are the result to check.
inline constexpr uint32_t kCameraCreate = testkit::callee::kCameraCreate,
                          kModelMotionStep = game::player::callee::kModelMotionStep, kTextDraw = game::clib::kTextDraw,
                          kScreenPlace = testkit::callee::kScreenPlace, kNjDrawPolygon = 0x8C01578C,
                          kSpriteMode = game::player::callee::kSpriteMode,
                          kSoundEffect = game::core::callee::kSoundEffect;
}

constexpr uint32_t kPad0 = 0x8C390000, kPad1 = 0x8C390100;

// Sets up quiet pads, doubles for the calls the screen makes outside its drawing, and the image
// constants its layout reads. A test that starts the scene installs kFadeTo itself, since the
// fade's arguments are often what it checks.
class RankingsTest : public ScenesTest {
protected:
  void SetUp() override {
    ScenesTest::SetUp();
    for (const uint32_t a : {at::kBankLoadMode, at2::kCameraCreate, at::kFogTableSet, at::kFogColorSet,
                             at::kFadeLevelSet, at::kFadeSet, at::kSoundPlay, at::kSoundStopAll, at2::kSoundEffect})
      dbl(a);
    guest::write32(game::core::kPadCopies, kPad0);
    guest::write32(game::core::kPadCopies + 4, kPad1);
    // With these values the heading row stands at y = 10, the gap below it is 5 and the rows are
    // 20 apart. The ambient light is 0.5, the fog runs from 10 to 90 at level 0.25, and the last
    // constant, 4, widens the reach of a sweep.
    const std::pair<uint32_t, float> floats[] = {
        {0x8C0C9718, 10.0f},  {0x8C0C971C, 12.0f},  {0x8C0C9720, 20.0f},  {0x8C0C9724, 22.0f}, {0x8C0C9728, 5.0f},
        {0x8C0C972C, 6.0f},   {0x8C0C8CD0, 0.0f},   {0x8C0C8D98, 16.0f},  {0x8C0C8D9C, 8.0f},  {0x8C0C8E9C, 50.0f},
        {0x8C0C8DA8, 500.0f}, {0x8C0C8E98, 500.0f}, {0x8C0C8F00, 500.0f}, {0x8C0C8F6C, 16.0f}, {0x8C0C8F70, 8.0f},
        {0x8C0C9070, 50.0f},  {0x8C0C8F7C, 0.0f},   {0x8C0C906C, 0.0f},   {0x8C0C90CC, 0.0f},  {0x8C0C9910, 0.5f},
        {0x8C0C991C, 10.0f},  {0x8C0C9920, 90.0f},  {0x8C0C9924, 0.25f},  {0x8C0C7444, 4.0f}};
    for (const auto& [a, v] : floats)
      image->f32(a, v, "rankings constant");
  }
  // Sets both pads at once. A press stays until the next call, so a test has to release it by
  // press(0) before updates that should see none.
  void press(uint32_t pad0, uint32_t pad1 = 0) {
    guest::write32(kPad0 + game::core::kPadPressed, pad0);
    guest::write32(kPad1 + game::core::kPadPressed, pad1);
  }
  // Gives the first task that runs the rankings' update, or 0. It suits tests that start the scene
  // once; after several starts it would keep returning the oldest screen.
  uint32_t screen() {
    for (const uint32_t d : tasks(0))
      if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == kRankingUpdate)
        return d;
    return 0;
  }
  void update(uint32_t w) { game::rankingUpdate(gptr<uint8_t>(w)); }
};

// States, phases and table indices are signed 16-bit words. A set without a table holds -1, which
// a plain read16 would return as 65535.
int16_t s16(uint32_t a) { return static_cast<int16_t>(guest::read16(a)); }
void ws16(uint32_t a, int16_t v) { guest::write16(a, static_cast<uint16_t>(v)); }

TEST_F(RankingsTest, StartChoosesTheDifficultyByHowItWasEntered) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  struct Case {
    uint8_t menu, after, demo, option, attract, difficulty, two;
    uint8_t shown, browsing, two_after;
  };
  // Option 3 leaves the difficulty open, so the menu starts at 1 and the attract loop takes turns
  // by its counter. The entry after a game keeps the difficulty played, here 2 although the option
  // is 0, and keeps the two-player flag, which the play-data page still reads.
  const Case cases[] = {
      {1, 0, 0, 3, 7, 9, 1, 1, 1, 0}, // from the menu, option 3: difficulty 1
      {0, 0, 1, 3, 7, 9, 1, 1, 0, 0}, // attract, option 3: 7 mod 3
      {0, 0, 1, 2, 7, 9, 0, 2, 0, 0}, // attract, option 2
      {0, 1, 1, 0, 7, 2, 1, 2, 1, 1}, // after a game: kept
  };
  for (const Case& c : cases) {
    guest::write8(game::core::kRankingsFromMenu, c.menu);
    guest::write8(game::core::kAfterGameRanking, c.after);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::core::kSaveBlock + kSaveDifficultyOption, c.option);
    guest::write8(game::menus::kAttractCount, c.attract);
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(game::stage::kTwoPlayerFlag, c.two);
    EXPECT_EQ(game::sceneRankingStart(), 0u);
    // Screens of the earlier cases may still be listed, so the new one is taken from the back.
    const uint32_t w = tasks(0).back();
    EXPECT_EQ(guest::read8(game::core::kDifficulty), c.shown) << int(c.option) << int(c.attract);
    EXPECT_EQ(guest::read8(w + kRsBrowsing), c.browsing);
    EXPECT_EQ(guest::read8(game::stage::kTwoPlayerFlag), c.two_after);
    // The start uses the flag up; left at 1 it would make the next entry look like one from the
    // menu.
    EXPECT_EQ(guest::read8(game::core::kRankingsFromMenu), 0);
    EXPECT_EQ(s16(w + kRsPhase), 3);
    EXPECT_EQ(s16(w + kRsDifficulty + 2), c.shown);
    // Rows: y0, then y0 + gap + k step.
    EXPECT_EQ(guest::read_float(w + kRsRows + kRowY), 10.0f);
    // Row 0 is the heading and the gap follows it: row 1 stands at 10 + 5 + 20 = 35 and row 20 at
    // 10 + 5 + 400 = 415. A row record is 12 bytes.
    EXPECT_EQ(guest::read_float(w + kRsRows + 12 * 1 + kRowY), 35.0f);
    EXPECT_EQ(guest::read_float(w + kRsRows + 12 * 20 + kRowY), 10.0f + 5.0f + 20.0f * 20);
    // The second set of 21 rows begins 21 x 12 = 252 bytes on and starts from the same y as the
    // first.
    EXPECT_EQ(guest::read_float(w + kRsRows + kRowSetSize + kRowY), 10.0f);
    ASSERT_FALSE(fade.calls().empty());
    EXPECT_EQ(fade.calls().back().words[0], 0u);
    EXPECT_EQ(fade.calls().back().args.stack_words[0], 60u);
  }
}

TEST_F(RankingsTest, WithoutItsScreenTheStartLeavesAtOnce) {
  testkit::DispatchDouble& stop = dbl(at::kSoundStopAll);
  guest::write8(game::core::kDemoFlag, 1);
  testkit::AllocationSwitch heap;
  heap.fail_after(1); // the background's task, not the screen's
  dbl(at::kFadeTo);
  // With no screen task there is nothing to leave the scene later, so the start returns the mode
  // to go to: 2 in the attract loop, after stopping the sound, and 4 otherwise.
  EXPECT_EQ(game::sceneRankingStart(), 2u);
  EXPECT_EQ(stop.calls().size(), 1u);
  guest::write8(game::core::kDemoFlag, 0);
  EXPECT_EQ(game::sceneRankingStart(), 4u);
}

TEST_F(RankingsTest, AttractLoopShowsTwelveTablesThenFadesAndLeavesForScene2) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  guest::write8(game::core::kDemoFlag, 1);
  // A fixed option keeps the attract counter out of the choice of difficulty.
  guest::write8(game::core::kSaveBlock + kSaveDifficultyOption, 0);
  game::sceneRankingStart();
  const uint32_t w = screen();
  std::vector<int16_t> tables;
  std::vector<std::pair<int16_t, int>> phases; // each sweep phase and the updates it lasted
  int frames = 0;
  // The twelve waits take 12 x 300 = 3600 updates and the sweeps come on top; the limit is far
  // above that and stops a loop that never reaches state 5.
  while (s16(w + kRsState) != 5 && frames < 20000) {
    // Read before the update, because a changed index is the sign that a set has taken a new
    // table. A change to -1 empties the set and is not recorded as a table.
    const int16_t before[2] = {s16(w + kRsTable), s16(w + kRsTable + 2)};
    update(w);
    ++frames;
    for (int s = 0; s < 2; ++s)
      if (s16(w + kRsTable + 2 * s) != before[s] && s16(w + kRsTable + 2 * s) >= 0)
        tables.push_back(s16(w + kRsTable + 2 * s));
    // Builds a list of runs: an update in the same phase lengthens the last run, a new phase opens
    // another with length 1.
    const int16_t phase = s16(w + kRsPhase);
    if (phases.empty() || phases.back().first != phase)
      phases.push_back({phase, 1});
    else
      ++phases.back().second;
  }
  EXPECT_EQ(tables, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // Every wait between two sweeps shows its tables for 300 updates: twelve
  // of them, after the passes that bring tables 1 to 11 and retire set 0
  // (the first run is the phase the screen was made with).
  int waits = 0;
  // The last run is left out along with the first, since the loop stops inside it and its length
  // says nothing. Phases 1 and 3 are the waits, 0 and 2 the sweeps between them.
  for (size_t k = 1; k + 1 < phases.size(); ++k)
    if (phases[k].first == 1 || phases[k].first == 3) {
      EXPECT_EQ(phases[k].second, 300) << "phase " << phases[k].first << " at " << k;
      ++waits;
    }
  EXPECT_EQ(waits, 12);
  // Sound 62 on entry, 60 as the tables begin and at the end of each wait.
  std::vector<uint32_t> sounds;
  // Asking for a double again returns the one from SetUp() with its recorded calls, so the sound
  // of the scene's start is in the list too.
  for (const auto& c : dbl(at::kSoundPlay).calls())
    sounds.push_back(c.words[1]);
  std::vector<uint32_t> expected_sounds = {62, 60};
  expected_sounds.insert(expected_sounds.end(), 12, 60);
  EXPECT_EQ(sounds, expected_sounds);
  EXPECT_EQ(s16(w + kRsState), 5);
  ASSERT_FALSE(fade.calls().empty());
  EXPECT_EQ(fade.calls().back().words[0], 0xFF000000u);
  EXPECT_EQ(fade.calls().back().args.stack_words[0], 60u);
  // The screen asks for the fade and then polls this byte: the mode must stay as it is while the
  // byte is set, or the scene would change before the picture is black.
  guest::write8(game::draw::kFadeBusy, 1);
  update(w);
  EXPECT_NE(guest::read8(game::core::kGameMode), 2);
  guest::write8(game::draw::kFadeBusy, 0);
  update(w);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 2);
}

TEST_F(RankingsTest, BrowsingStepsWrapAndBLeavesOnTheFirstFrameWithoutAFade) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  guest::write8(game::core::kRankingsFromMenu, 1);
  game::sceneRankingStart();
  const uint32_t w = screen();
  update(w); // state 0 -> 2
  update(w); // state 2 -> 3, table 0 in set 0
  ASSERT_EQ(s16(w + kRsState), 3);
  // B mid-sweep is not read.
  press(0x0002);
  update(w);
  EXPECT_EQ(guest::read16(w + kRsLeaving), 0);
  press(0);
  // A nonzero mark. No draw runs in this test to change the counter, so a 0 after the loop can
  // come from nothing but the arrival in state 4.
  guest::write8(w + kRsBlink, 0x33);
  while (s16(w + kRsState) != 4)
    update(w);
  EXPECT_EQ(guest::read8(w + kRsBlink), 0) << "the blink starts again with browsing";
  // on_screen is the table being shown and next the one that must replace it. Both pads are read
  // together: with up on pad 0 and down on pad 1 the third case goes from 5 to 4. Left and right
  // keep the table and step the difficulty through 0, 1, 2 in a ring.
  struct Case {
    uint32_t pad0, pad1;
    int16_t on_screen;
    uint8_t difficulty;
    int16_t next;
    uint8_t difficulty_after;
  };
  const Case cases[] = {
      {0x0010, 0, 0, 1, 11, 1},     // up from 0
      {0x0020, 0, 11, 1, 0, 1},     // down from 11
      {0x0010, 0x0020, 5, 1, 4, 1}, // up with down: previous
      {0x0004, 0, 3, 1, 4, 1},      // A: next
      {0x0040, 0, 7, 0, 7, 2},      // left from 0
      {0, 0x0080, 7, 2, 7, 0},      // right from 2 (pad 1)
      {0x0080, 0, 7, 0, 7, 1},      // right from 0
      {0x0040, 0, 7, 2, 7, 1},      // left from 2
  };
  for (const int16_t set : {0, 1})
    for (const Case& c : cases) {
      // The update of the case before left state 3 and a sweep under way, in which presses are not
      // read, so state 4 is put back by hand.
      ws16(w + kRsState, 4);
      ws16(w + kRsCurrent, set); // the set that takes the table, either one
      const int16_t current = s16(w + kRsCurrent);
      // The table on screen belongs to the other set. The step is reckoned from that one and its
      // result stored in the current set, so the old rows can leave while the new ones arrive.
      ws16(w + kRsTable + 2 * (1 - current), c.on_screen);
      guest::write8(game::core::kDifficulty, c.difficulty);
      press(c.pad0, c.pad1);
      update(w);
      EXPECT_EQ(s16(w + kRsTable + 2 * current), c.next) << std::hex << c.pad0 << " " << c.pad1;
      EXPECT_EQ(guest::read8(game::core::kDifficulty), c.difficulty_after);
      EXPECT_EQ(s16(w + kRsState), 3);
      EXPECT_EQ(static_cast<int32_t>(guest::read32(w + kRsWait)), 10);
      EXPECT_EQ(dbl(at::kSoundPlay).calls().back().words[1], 61u);
    }
  // B in state 4: the fade, then mode 4 on the first frame with no fade.
  ws16(w + kRsState, 4);
  press(0x0002);
  // The double for the fade records the call and does not raise this byte. It therefore reads 0
  // during the press itself, and the mode must still wait for a later update.
  guest::write8(game::draw::kFadeBusy, 0);
  const size_t fades = fade.calls().size();
  update(w);
  EXPECT_EQ(guest::read16(w + kRsLeaving), 1);
  ASSERT_EQ(fade.calls().size(), fades + 1);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(fade.calls().back().words[k], 0xFF000000u) << k;
  EXPECT_EQ(fade.calls().back().args.stack_words[0], 60u);
  // Leaving is announced through kSoundEffect, unlike the steps above, which use kSoundPlay, so
  // this double has just the one call.
  ASSERT_EQ(dbl(at2::kSoundEffect).calls().size(), 1u);
  EXPECT_EQ(dbl(at2::kSoundEffect).calls()[0].words[1], 1u);
  EXPECT_NE(guest::read8(game::core::kGameMode), 4); // not in the frame of the press
  press(0);
  guest::write8(game::draw::kFadeBusy, 1);
  update(w);
  EXPECT_NE(guest::read8(game::core::kGameMode), 4);
  guest::write8(game::draw::kFadeBusy, 0);
  update(w);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
}

TEST_F(RankingsTest, AfterATwoPlayerGameThePageComesFirstThenTable6) {
  dbl(at::kFadeTo);
  guest::write8(game::core::kAfterGameRanking, 1);
  guest::write8(game::stage::kTwoPlayerFlag, 1);
  game::sceneRankingStart();
  const uint32_t w = screen();
  // The first update uses up the after-game flag, creates the page's task and stays in state 1
  // behind it.
  update(w);
  EXPECT_EQ(s16(w + kRsState), 1);
  EXPECT_EQ(guest::read8(game::core::kAfterGameRanking), 0);
  const auto pages = tasks(0);
  uint32_t page = 0;
  // The page is found like the screen, by the update address in its header.
  for (const uint32_t d : pages)
    if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == kRankingPlayDataUpdate)
      page = d;
  ASSERT_NE(page, 0u);
  press(0x0010); // a direction leaves the page in place
  // The screen and the page read the pads separately. Both updates have to run under the same
  // press, and both must agree on it, or the page would stay over the tables or vanish before
  // them.
  update(w);
  game::rankingPlayDataUpdate(gptr<uint8_t>(page));
  EXPECT_EQ(s16(w + kRsState), 1);
  EXPECT_EQ(guest::read8(page + kPageState), 0);
  // This bit lies above the low 16, so a press word cut to 16 bits would miss the trigger.
  press(0, 0x10000); // a trigger on pad 1
  update(w);
  game::rankingPlayDataUpdate(gptr<uint8_t>(page));
  EXPECT_EQ(s16(w + kRsState), 2);
  EXPECT_EQ(guest::read8(page + kPageState), 1);
  update(w);
  // The two-player flag makes the first table 6; browsing from the menu began with 0.
  EXPECT_EQ(s16(w + kRsTable), 6);
  // The page fades 255 -> 15 in 16 steps and ends on the 17th.
  press(0);
  for (int i = 1; i <= 16; ++i) {
    game::rankingPlayDataUpdate(gptr<uint8_t>(page));
    EXPECT_EQ(guest::read8(page + kPageOpacity), 255 - 15 * i);
    EXPECT_FALSE(ending(page));
  }
  game::rankingPlayDataUpdate(gptr<uint8_t>(page));
  EXPECT_TRUE(ending(page));
}

TEST_F(RankingsTest, RowSteps) {
  // The row steps take the address of a row set, so plain memory is enough and no screen is
  // needed.
  const uint32_t rows = 0x8C391000;
  auto row = [&](uint32_t r) { return rows + 12 * r; };
  for (uint32_t r = 0; r < 21; ++r) {
    ws16(row(r) + kRowState, 0);
    // Rows are 10 apart here, which puts row 5, the one watched below, at y = 50.
    guest::write_float(row(r) + kRowY, 10.0f * r);
    guest::write8(row(r) + kRowOpacity, 0);
    guest::write8(row(r) + kRowFlash, 0);
  }
  // K = 4, w = 16: the window from p reaches a row at y when
  // |p + 8 - (y + 4)| <= 12: for y = 50, p from 34 to 58 inclusive.
  for (const auto& [p, hits] :
       {std::pair{33.5f, false}, std::pair{34.0f, true}, std::pair{58.0f, true}, std::pair{58.5f, false}}) {
    // The state is put back to 0 before each position, as a hit moves it on. The reach of 12 is
    // half the width plus K, 8 + 4: at p = 34 the distance is |42 - 54| = 12 and hits, at 33.5 it
    // is 12.5 and misses.
    ws16(row(5) + kRowState, 0);
    game::rankingRowsSweep(p, 16.0f, rows);
    EXPECT_EQ(s16(row(5) + kRowState), hits ? 1 : 0) << p;
  }
  // A negative width counts by its size.
  ws16(row(5) + kRowState, 3);
  // From 66 a width of -16 runs back to 50, so its middle is 58 and |58 - 54| = 4 is within reach.
  // The row was in state 3, fully shown, and starts to go out.
  game::rankingRowsSweep(66.0f, -16.0f, rows);
  EXPECT_EQ(s16(row(5) + kRowState), 4);
  // From state 1 at 0: full after 15 fades, flash out 11 later.
  ws16(row(5) + kRowState, 1);
  guest::write8(row(5) + kRowOpacity, 0);
  for (int f = 1; f <= 26; ++f) {
    game::rankingRowsFade(rows);
    if (f == 15) {
      EXPECT_EQ(guest::read8(row(5) + kRowOpacity), 255);
      EXPECT_EQ(s16(row(5) + kRowState), 2);
    }
    // Together with the check after the loop this fixes the flash's length: still state 2 after
    // call 25, state 3 after call 26, which is 15 + 11.
    if (f == 25) {
      EXPECT_EQ(s16(row(5) + kRowState), 2);
    }
  }
  EXPECT_EQ(s16(row(5) + kRowState), 3);
  EXPECT_EQ(guest::read8(row(5) + kRowFlash), 0);
  ws16(row(5) + kRowState, 4);
  // Going out takes 15 calls from full, as many as coming in.
  for (int f = 0; f < 15; ++f)
    game::rankingRowsFade(rows);
  EXPECT_EQ(s16(row(5) + kRowState), 0);
  // Settle: 1, 2 -> 3 at full; 4 -> 0 at nothing.
  ws16(row(1) + kRowState, 1);
  ws16(row(2) + kRowState, 2);
  ws16(row(3) + kRowState, 4);
  // An opacity in the middle of a fade shows that the settling writes the end value rather than
  // taking one more step.
  guest::write8(row(3) + kRowOpacity, 100);
  game::rankingRowsSettle(rows);
  EXPECT_EQ(s16(row(1) + kRowState), 3);
  EXPECT_EQ(guest::read8(row(2) + kRowOpacity), 255);
  EXPECT_EQ(s16(row(3) + kRowState), 0);
  EXPECT_EQ(guest::read8(row(3) + kRowOpacity), 0);
}

// The texts the draw hands to textDraw, read when it is called.
struct Texts {
  // Keeps copies of the strings with their modes. Guest memory may be written again for the next
  // text, so an address kept for later could show the wrong one.
  std::vector<std::pair<uint32_t, std::string>> drawn;
  // The handler holds a pointer to this object, which must therefore outlive the draws; the tests
  // keep it as a local of the whole test.
  bridge::CallHandler handler() {
    return [this](const CallArgs& a) {
      std::string s;
      // The limit stops the copy when a text has no terminating zero.
      for (uint32_t i = 0; i < 64; ++i) {
        const uint8_t c = guest::read8(a.int_words[1] + i);
        if (c == 0)
          break;
        s.push_back(static_cast<char>(c));
      }
      drawn.push_back({a.int_words[0], s});
      return CallResult{};
    };
  }
};

TEST_F(RankingsTest, EntryRowsShowTheirFieldsByTheirEdgeValues) {
  for (const uint32_t a : {at2::kScreenPlace, at2::kNjDrawPolygon, at2::kSpriteMode, at::kClipOff})
    dbl(a);
  dbl(at::kSpriteDraw);
  Texts texts;
  dbl(at2::kTextDraw).answers(texts.handler());
  // Formats and strings of the image.
  image->text(0x8C109913, "1ST", "place 1");
  image->text(0x8C109917, "2ND", "place 2");
  image->text(0x8C10991B, "3RD", "place 3");
  image->text(0x8C10991F, "%dTH", "place n");
  image->text(0x8C109924, "%d x%d", "score and chain");
  image->text(0x8C10992C, "%dX%d", "score and long chain");
  image->text(0x8C109932, "%d", "number");
  image->text(0x8C109942, "%d/%d/%d", "date with year");
  image->text(0x8C109935, "%d/%d", "date");
  image->text(0x8C109A50, "CH3", "chapter string");
  // The table has one 4-byte pointer a chapter value, so the value 2 finds its string at +8.
  image->pointer(0x8C109788 + 8, 0x8C109A50, "chapter reached 2");
  const uint32_t w = 0x8C392000;
  ws16(w + kRsTable, 1); // a chapter table
  // An index of -1 keeps the second set out of the picture.
  ws16(w + kRsTable + 2, -1);
  ws16(w + kRsDifficulty, 0);
  ws16(w + kRsPhase, 1);
  ws16(w + kRsState, 3);
  guest::write8(w + kRsBrowsing, 0);
  guest::write8(game::core::kDemoFlag, 1);
  for (uint32_t r = 0; r < 21; ++r) {
    const uint32_t row = w + 12 * r;
    // Opacity 0 leaves a row undrawn, which takes the heading and 18 entries out of the output.
    // The flash on row 4 is what gives it its second pass.
    guest::write8(row + kRowOpacity, r == 3 || r == 4 ? 200 : 0);
    guest::write8(row + kRowFlash, r == 4 ? 50 : 0);
    guest::write_float(row + kRowY, 10.0f * r);
  }
  // A table is 20 entries of 16 bytes, so table 1 begins at 320. Row 0 is the heading, so row 3
  // shows entry 2, at 320 + 32 = 352 bytes.
  const uint32_t e3 = game::stage::kRankingTables + 320 * 1 + 16 * 2, e4 = e3 + 16;
  guest::write32(e3, 12345);
  // 99 and the 100 below lie on either side of a change of format: "12345 x99" has a space before
  // the x, while "7X100" drops it and uses the other letter.
  guest::write16(e3 + kEntryChain, 99);
  // The low four bits are the month and the high four the year. 0xF3 with day 9 gives "3/9", as 15
  // stands for no year; 0x25 with day 17 gives "4/5/17", the 2 being shown as 4.
  guest::write8(e3 + kEntryDate, 0xF3);
  guest::write8(e3 + kEntryDay, 9);
  // 255 means that no chapter is shown, so row 3 has one text fewer than row 4.
  guest::write8(e3 + kEntryChapter, 255);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write8(e3 + kEntryName + i, static_cast<uint8_t>('A' + i));
  guest::write32(e4, 7);
  guest::write16(e4 + kEntryChain, 100);
  guest::write8(e4 + kEntryDate, 0x25);
  guest::write8(e4 + kEntryDay, 17);
  guest::write8(e4 + kEntryChapter, 2);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write8(e4 + kEntryName + i, static_cast<uint8_t>('X' + i));
  guest::write32(kPad0 + game::core::kPadHeld, 0x30000); // a trigger: no settings view in the attract loop
  game::rankingDraw(gptr<uint8_t>(w));
  std::vector<std::string> pass0, pass1;
  // Bit 0x01000000 of the mode tells the second pass from the first.
  for (const auto& [mode, s] : texts.drawn)
    ((mode & 0x01000000) != 0 ? pass1 : pass0).push_back(s);
  // Row 3 once; row 4 twice, the second pass additive.
  EXPECT_EQ(pass0,
            (std::vector<std::string>{"3RD", "12345 x99", "ABC", "3/9", "4TH", "7X100", "CH3", "XYZ", "4/5/17"}));
  EXPECT_EQ(pass1, (std::vector<std::string>{"4TH", "7X100", "CH3", "XYZ", "4/5/17"}));
  EXPECT_EQ(guest::read8(w + kRsBlink), 1);
}

// Each difficulty's tables are its own 3840 bytes: the header names the
// difficulty and the table, the rows read that difficulty's entries. The
// browsing arrows blink with the counter (raised by the draw first): shown
// while its low six bits are 17 or more. A sweep's bar is clear behind and
// half opaque at the sweep.
TEST_F(RankingsTest, HeaderAndEntriesByDifficultyWithBlinkingArrows) {
  for (const uint32_t a : {at2::kScreenPlace, at2::kSpriteMode, at::kClipOff})
    dbl(a);
  dbl(at::kSpriteDraw);
  std::vector<uint32_t> colours;
  // Vertices are 16 bytes with the colour in the last word. They are read during the call, while
  // the bar's vertices are sure to be in place.
  dbl(at2::kNjDrawPolygon).answers([&](const CallArgs& a) {
    for (uint32_t v = 0; v < 4; ++v)
      colours.push_back(guest::read32(a.int_words[0] + 16 * v + 12));
    EXPECT_EQ(a.int_words[1], 4u);
    EXPECT_EQ(a.int_words[2], 1u);
    return CallResult{};
  });
  Texts texts;
  dbl(at2::kTextDraw).answers(texts.handler());
  image->text(kRankingFiles, "RANK", "screen file list name");
  image->text(0x8C109911, "T", "header caption");
  image->text(0x8C109913, "1ST", "place 1");
  image->text(0x8C109932, "%d", "number");
  image->text(0x8C109935, "%d/%d", "date");
  const char* names[3] = {"EASY", "NORMAL", "HARD"};
  for (uint32_t d = 0; d < 3; ++d) {
    image->text(0x8C109A60 + 16 * d, names[d], "difficulty name");
    image->pointer(0x8C109704 + 4 * d, 0x8C109A60 + 16 * d, "difficulty name");
  }
  image->text(0x8C109AA0, "TWO", "table name");
  image->pointer(0x8C1096D4 + 4 * 6, 0x8C109AA0, "table name 6");
  const uint32_t w = 0x8C392000;
  // Zeroes the whole work, so rows without an opacity of their own stay undrawn and nothing left
  // in this memory can show.
  for (uint32_t i = 0; i < 600; i += 4)
    guest::write32(w + i, 0);
  ws16(w + kRsTable, 6);
  ws16(w + kRsTable + 2, -1);
  ws16(w + kRsState, 4);
  ws16(w + kRsPhase, 1);
  guest::write8(w + kRsBrowsing, 1);
  guest::write8(game::core::kDemoFlag, 0);
  // Shows the heading row and the first entry, and no other.
  guest::write8(w + kRsRows + kRowOpacity, 200);
  guest::write8(w + kRsRows + 12 + kRowOpacity, 200);
  for (uint32_t d = 0; d < 3; ++d) {
    // A difficulty holds 12 tables of 320 bytes, 3840 in all. For difficulty 2, table 6 begins at
    // 7680 + 1920 = 9600 bytes.
    const uint32_t e = game::stage::kRankingTables + 3840 * d + 320 * 6;
    // Score, day and name differ by difficulty, so a row read from the wrong one is noticed: the
    // names are ABC, DEF and GHI.
    guest::write32(e, 100 + d);
    guest::write8(e + kEntryDate, 0xF1);
    guest::write8(e + kEntryDay, static_cast<uint8_t>(2 + d));
    guest::write8(e + kEntryChapter, 255);
    for (uint32_t i = 0; i < 3; ++i)
      guest::write8(e + kEntryName + i, static_cast<uint8_t>('A' + 3 * d + i));
  }
  const struct {
    uint8_t blink;
    bool arrows;
  } blinks[] = {{15, false}, {16, true}, {62, true}, {63, false}};
  for (uint32_t d = 0; d < 3; ++d)
    for (const auto& b : blinks) {
      ws16(w + kRsDifficulty, static_cast<int16_t>(d));
      guest::write8(w + kRsBlink, b.blink);
      texts.drawn.clear();
      game::rankingDraw(gptr<uint8_t>(w));
      std::vector<std::string> got;
      for (const auto& t : texts.drawn)
        got.push_back(t.second);
      std::vector<std::string> want = {"T", names[d], "TWO"};
      // The arrows are ordinary characters to textDraw, drawn after the three heading texts and
      // before the entries.
      if (b.arrows) {
        want.push_back("|");
        want.push_back("}");
      }
      const std::string name = {static_cast<char>('A' + 3 * d), static_cast<char>('B' + 3 * d),
                                static_cast<char>('C' + 3 * d)};
      for (const std::string& t : {std::string("1ST"), std::to_string(100 + d), name, "1/" + std::to_string(2 + d)})
        want.push_back(t);
      EXPECT_EQ(got, want) << "difficulty " << d << ", blink " << int{b.blink};
    }
  // Set 1 by its own table, difficulty and rows (from +252), set 0 empty.
  ws16(w + kRsTable, -1);
  ws16(w + kRsTable + 2, 6);
  ws16(w + kRsDifficulty, 0);
  ws16(w + kRsDifficulty + 2, 2);
  guest::write8(w + kRsRows + kRowOpacity, 0);
  guest::write8(w + kRsRows + 12 + kRowOpacity, 0);
  // The heading of set 1, 21 x 12 = 252 bytes after that of set 0; its first entry is 12 further.
  guest::write8(w + kRsRows + 252 + kRowOpacity, 200);
  guest::write8(w + kRsRows + 252 + 12 + kRowOpacity, 200);
  // The counter becomes 1 in the draw, so no arrows are expected in the list below.
  guest::write8(w + kRsBlink, 0);
  texts.drawn.clear();
  game::rankingDraw(gptr<uint8_t>(w));
  std::vector<std::string> set1;
  for (const auto& t : texts.drawn)
    set1.push_back(t.second);
  EXPECT_EQ(set1, (std::vector<std::string>{"T", "HARD", "TWO", "1ST", "102", "GHI", "1/4"}));
  EXPECT_TRUE(colours.empty()) << "no bar while a wait runs";
  for (const int16_t phase : {0, 2}) {
    ws16(w + kRsPhase, phase);
    colours.clear();
    game::rankingDraw(gptr<uint8_t>(w));
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x00FFFFFF, 0x00FFFFFF, 0x7FFFFFFF, 0x7FFFFFFF})) << phase;
  }
}

} // namespace

namespace {

// Adds a reader for the play-data page to the screen's set-up. Many of the page's lines are
// strings at fixed addresses, so its tests can tell them apart by address without giving them a
// text.
class PlayDataTest : public RankingsTest {
protected:
  // The strings the page's draw hands to textDraw, in order.
  std::vector<uint32_t> drawn_strings(uint32_t page) {
    std::vector<uint32_t> out;
    testkit::DispatchDouble& text = dbl(at2::kTextDraw);
    // The double keeps the calls of earlier draws; those from this index on belong to the present
    // one.
    const size_t before = text.calls().size();
    game::rankingPlayDataDraw(gptr<uint8_t>(page));
    for (size_t i = before; i < text.calls().size(); ++i)
      out.push_back(text.calls()[i].words[1]);
    return out;
  }
};

TEST_F(PlayDataTest, ShowsTheRunsRecordAndTheExtraLineByTheRankCounters) {
  dbl(at2::kScreenPlace);
  dbl(at2::kTextDraw);
  image->text(0x8C109932, "%d", "number");
  image->text(0x8C1099FA, "%d:%d", "two chains");
  image->text(0x8C109A0C, "c%d", "one chain");
  image->text(0x8C109972, "T", "title line");
  image->text(0x8C1099EF, "K%d", "chapter label");
  image->text(0x8C1099E1, "K5", "chapter 5 label");
  game::rankingPlayData();
  const uint32_t page = tasks(0).back();
  EXPECT_EQ(guest::read8(page + kPageOpacity), 255);
  // One-player game of player 1: record 1's chains; counters 2 and 3 show
  // the one-player line while bit 5 of the frame count is clear.
  guest::write8(game::stage::kTwoPlayerFlag, 0);
  guest::write8(0x8C1D1405, 1);
  // A player's record is 48 bytes, with 8 bytes a chapter and the chain 4 bytes into them. This is
  // chapter 3 of record 1.
  guest::write16(game::stage::kChapterScores + 48 + 8 * 3 + 4, 77);
  guest::write8(0x8C1D1446, 2);
  guest::write8(0x8C1D1447, 3);
  guest::write32(game::core::kFrameCount, 0);
  auto strings = drawn_strings(page);
  // Captures the list by reference, so the same check serves again after each redraw.
  auto has = [&](uint32_t s) { return std::find(strings.begin(), strings.end(), s) != strings.end(); };
  EXPECT_TRUE(has(0x8C1099BE));
  EXPECT_FALSE(has(0x8C1099A6));
  guest::write32(game::core::kFrameCount, 0x20);
  strings = drawn_strings(page);
  EXPECT_FALSE(has(0x8C1099BE));
  // Two players: both counters must be 5; the chains are records 0 and 1.
  guest::write8(game::stage::kTwoPlayerFlag, 1);
  guest::write32(game::core::kFrameCount, 0);
  // The counters are still 2 and 3, which satisfied the one-player line but must not bring up the
  // two-player one.
  strings = drawn_strings(page);
  EXPECT_FALSE(has(0x8C1099A6));
  guest::write8(0x8C1D1446, 5);
  guest::write8(0x8C1D1447, 5);
  strings = drawn_strings(page);
  EXPECT_TRUE(has(0x8C1099A6));
  EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 255);
}

// The page's fade: 15 a frame while the opacity is 16 or more; below 16 it ends.
TEST_F(PlayDataTest, TheFadeEndsOnceTheOpacityIsBelow16) {
  game::rankingPlayData();
  const uint32_t page = tasks(0).back();
  // State 1 is the fading state, set here directly instead of by a press.
  guest::write8(page + kPageState, 1);
  press(0);
  // 31 and 16 still lose 15, giving 16 and 1. At 15 nothing is taken off and the task ends with
  // its opacity as it was, so the unsigned byte cannot wrap below 0.
  for (const auto& [before, after, ends] :
       {std::tuple{31, 16, false}, std::tuple{16, 1, false}, std::tuple{15, 15, true}, std::tuple{0, 0, true}}) {
    guest::write8(page + kPageOpacity, static_cast<uint8_t>(before));
    game::rankingPlayDataUpdate(gptr<uint8_t>(page));
    EXPECT_EQ(ending(page), ends) << before;
    EXPECT_EQ(guest::read8(page + kPageOpacity), after) << before;
    if (ends)
      break;
  }
}

// The difficulty's name and the extra-ship option's lines come from their
// tables, one word a difficulty and two an option; the extra line blinks by
// bit 5 of the frame count and stands 40.0 below the lives line (24.0 upright).
TEST_F(PlayDataTest, OptionLinesByTheirTablesAndTheExtraLinesPlace) {
  std::vector<float> ys;
  dbl(at2::kScreenPlace).answers([&](const CallArgs& a) {
    // The second float argument of the placing call is the line's y.
    ys.push_back(std::bit_cast<float>(a.float_words[1]));
    return CallResult{};
  });
  dbl(at2::kTextDraw);
  image->text(0x8C109932, "%d", "number");
  image->text(0x8C109A0C, "c%d", "one chain");
  image->text(0x8C109972, "T", "title line");
  image->text(0x8C1099EF, "K%d", "chapter label");
  image->text(0x8C1099E1, "K5", "chapter 5 label");
  for (uint32_t k = 0; k < 3; ++k) {
    image->u32(0x8C0D1E88 + 4 * k, 0x8C10A000 + 0x10 * k, "difficulty name");
    image->u32(0x8C0D1E58 + 8 * k, 0x8C10A100 + 0x10 * k, "extend option's first line");
    image->u32(0x8C0D1E5C + 8 * k, k == 1 ? 0x8C10A200u : 0u, "extend option's second line");
  }
  // The lines' y and steps, across / upright.
  for (const auto& [a, v] :
       {std::pair{0x8C0C84C0u, 10.0f}, std::pair{0x8C0C8454u, 12.0f}, std::pair{0x8C0C855Cu, 20.0f},
        std::pair{0x8C0C84E0u, 22.0f}, std::pair{0x8C0C85FCu, 30.0f}, std::pair{0x8C0C8580u, 32.0f},
        std::pair{0x8C0C8684u, 4.0f}, std::pair{0x8C0C8620u, 6.0f}, std::pair{0x8C0C872Cu, 50.0f},
        std::pair{0x8C0C86A0u, 52.0f}})
    image->f32(a, v, "play-data line y");
  guest::write8(game::stage::kTwoPlayerFlag, 0);
  guest::write8(0x8C1D1405, 0);
  guest::write8(0x8C1D1446, 2); // the one-player line's counters
  guest::write8(0x8C1D1447, 3);
  game::rankingPlayData();
  const uint32_t page = tasks(0).back();
  const auto count = [](const std::vector<uint32_t>& v, uint32_t s) { return std::count(v.begin(), v.end(), s); };
  for (uint8_t k = 0; k < 3; ++k) {
    guest::write8(game::core::kDifficulty, k);
    // The option runs against the difficulty, so 0 meets 2 and 2 meets 0. If the draw used one
    // index for the other's table, the counts below would differ.
    guest::write8(game::core::kExtendOption, static_cast<uint8_t>(2 - k));
    const auto strings = drawn_strings(page);
    for (uint32_t j = 0; j < 3; ++j) {
      EXPECT_EQ(count(strings, 0x8C10A000 + 0x10 * j), j == k ? 1 : 0) << int{k} << " " << j;
      EXPECT_EQ(count(strings, 0x8C10A100 + 0x10 * j), j == 2u - k ? 1 : 0) << int{k} << " " << j;
    }
    EXPECT_EQ(count(strings, 0x8C10A200), k == 1 ? 1 : 0) << int{k};
  }
  for (const uint8_t upright : {0, 1})
    for (const auto& [frame, shown] : {std::pair{0x1Fu, true}, std::pair{0x20u, false}, std::pair{0x41u, true}}) {
      guest::write8(game::core::kVerticalScreen, upright);
      guest::write32(game::core::kFrameCount, frame);
      ys.clear();
      const auto strings = drawn_strings(page);
      const auto at = [&](uint32_t s) { return std::find(strings.begin(), strings.end(), s) - strings.begin(); };
      // One placing call goes with each text in the same order, so a string's index in one list
      // finds its y in the other.
      ASSERT_EQ(ys.size(), strings.size());
      EXPECT_EQ(count(strings, 0x8C1099BE), shown ? 1 : 0) << frame;
      if (shown) {
        EXPECT_EQ(ys[at(0x8C1099BE)], ys[at(0x8C109999)] + (upright != 0 ? 24.0f : 40.0f)) << int{upright};
      }
    }
}

// The page's lines in order: its labels, the options' texts and its numbers
// formatted in a buffer of its own frame, each placed through a record there.
TEST_F(PlayDataTest, DrawsItsLinesInOrderFromItsOwnFrame) {
  dbl(at2::kScreenPlace);
  image->text(0x8C109932, "%d", "number");
  image->text(0x8C109A0C, "c%d", "one chain");
  image->text(0x8C109972, "T", "title line");
  image->text(0x8C1099EF, "K%d", "chapter label");
  image->text(0x8C1099E1, "K5", "chapter 5 label");
  image->u32(0x8C0D1E88, 0x8C10A000, "difficulty 0's text");
  image->u32(0x8C0D1E58, 0x8C10A100, "extend option 0's text");
  image->u32(0x8C0D1E5C, 0, "extend option 0's second line");
  guest::write8(game::core::kDifficulty, 0);
  guest::write8(game::core::kExtendOption, 0);
  guest::write8(game::core::kLivesOption, 3);
  guest::write8(game::stage::kTwoPlayerFlag, 0);
  guest::write8(0x8C1D1405, 1);
  // Scores of 1000 + k and chains of 10 + k tell which index a number came from. Index 0 is shown
  // as a score without a chain, so no "c10" appears among the lines.
  for (uint32_t k = 0; k <= 5; ++k) {
    guest::write32(game::stage::kChapterScores + 48 + 8 * k, 1000 + k);
    guest::write16(game::stage::kChapterScores + 48 + 8 * k + 4, 10 + k);
  }
  // Bit 5 is set, which hides the blinking extra line and keeps the expected list independent of
  // the rank counters.
  guest::write32(game::core::kFrameCount, 0x20);
  game::rankingPlayData();
  const uint32_t page = tasks(0).back();
  std::vector<std::string> lines;
  bool in_frame = true;
  dbl(at2::kTextDraw).answers([&](const CallArgs& a) {
    const uint32_t text = a.int_words[1], record = a.int_words[2];
    in_frame = in_frame && record < kFbrMainSysTbl && record >= kFbrMainSysTbl - 344;
    // A text in the 344 bytes below kFbrMainSysTbl was put together by the draw and is copied as a
    // string. Any other is an image string and is noted by its address.
    if (text < kFbrMainSysTbl && text >= kFbrMainSysTbl - 344) {
      std::string t;
      for (uint32_t i = 0; guest::read8(text + i) != 0 && i < 64; ++i)
        t += static_cast<char>(guest::read8(text + i));
      lines.push_back(t);
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, "@%08X", text);
      lines.push_back(hex);
    }
    return CallResult{};
  });
  game::rankingPlayDataDraw(gptr<uint8_t>(page));
  EXPECT_TRUE(in_frame) << "every line placed through a record of the draw's frame";
  EXPECT_EQ(lines, (std::vector<std::string>{"T",  "@8C109987", "@8C10A000", "@8C109992", "@8C10A100", "@8C109999",
                                             "3",  "@8C1099D5", "1000",      "K1",        "1001",      "c11",
                                             "K2", "1002",      "c12",       "K3",        "1003",      "c13",
                                             "K4", "1004",      "c14",       "K5",        "1005",      "c15"}));
}

// Browsing with the difficulty free, the blink's lit half shows the
// difficulty's two labels, the second at its own column.
TEST_F(RankingsTest, DifficultyLabelsByDifficultyOnALevelScreen) {
  for (const uint32_t a : {at2::kScreenPlace, at2::kNjDrawPolygon, at2::kSpriteMode, at::kClipOff})
    dbl(a);
  dbl(at::kSpriteDraw);
  // Each difficulty has a pair of labels at their own addresses, and a column constant for the
  // second of the two.
  const uint32_t first[3] = {0x8C1098E1, 0x8C1098EF, 0x8C1098FB}, second[3] = {0x8C1098E7, 0x8C1098F5, 0x8C109903};
  const uint32_t columns[3] = {0x8C0C7628, 0x8C0C7668, 0x8C0C76A8};
  for (uint32_t k = 0; k < 3; ++k) {
    image->text(first[k], k == 0 ? "E" : k == 1 ? "N" : "H", "difficulty label");
    image->text(second[k], k == 0 ? "e" : k == 1 ? "n" : "h", "difficulty label");
    image->f32(columns[k], 5.0f * (k + 1), "difficulty label column");
  }
  // With scale 1 and edge 0 the second label's position comes out equal to its column constant.
  guest::write_float(game::clib::kTextScale, 1.0f);
  guest::write_float(game::clib::kTextEdge, 0.0f);
  std::vector<std::pair<std::string, float>> shown;
  dbl(at2::kTextDraw).answers([&](const CallArgs& a) {
    std::string t;
    for (uint32_t i = 0; guest::read8(a.int_words[1] + i) != 0 && i < 16; ++i)
      t += static_cast<char>(guest::read8(a.int_words[1] + i));
    shown.emplace_back(t, guest::read_float(a.int_words[2] + 4));
    return CallResult{};
  });
  const uint32_t w = 0x8C392000;
  for (uint32_t i = 0; i < 600; i += 4)
    guest::write32(w + i, 0);
  // No table in either set, so the labels are the only texts left to draw.
  ws16(w + kRsTable, -1);
  ws16(w + kRsTable + 2, -1);
  ws16(w + kRsState, 4);
  guest::write8(w + kRsBrowsing, 1);
  guest::write8(w + kRsDifficultyChange, 1);
  guest::write8(game::core::kVerticalScreen, 0);
  for (uint8_t d = 0; d < 3; ++d) {
    guest::write8(game::core::kDifficulty, d);
    // Set again before each draw, which raises it: 20 becomes 21, in the lit half.
    guest::write8(w + kRsBlink, 20);
    shown.clear();
    game::rankingDraw(gptr<uint8_t>(w));
    const std::string a(1, "ENH"[d]), b(1, "enh"[d]);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, float>>{{a, 1.0f}, {b, 5.0f * (d + 1)}})) << int{d};
  }
}

// The large letters of the rankings and of the credits: one routine with
// constants of its own each. Letters A to [ and digits are sprites, others
// draw nothing; every character moves x on, I by the narrow advance.
TEST_F(RankingsTest, LargeLettersBySpriteAndAdvance) {
  struct Draw {
    uint32_t mode, sprite;
    float x, y;
    uint32_t third;
  };
  std::vector<Draw> drawn;
  // The record is read during the call, so each letter is noted with the place it had when it was
  // drawn.
  dbl(at::kSpriteDraw).answers([&](const CallArgs& a) {
    const uint32_t r = a.int_words[2];
    drawn.push_back(
        {a.int_words[0], a.int_words[1], guest::read_float(r), guest::read_float(r + 4), guest::read32(r + 8)});
    return CallResult{};
  });
  // Both routines run through the same checks, but read their constants at different addresses.
  // The values differ as well, so a routine using the other's constants would put its letters in
  // the wrong place.
  const struct {
    const char* name;
    void (*draw)(uint32_t, gptr<float>, gptr<uint8_t>);
    uint32_t a, b, c, advance, narrow;
    float av, bv, cv, advance_v, narrow_v;
    uint32_t third;
  } routines[] = {
      {"rankings", game::rankingTextDraw, 0x8C0C7398, 0x8C0C739C, 0x8C0C73A0, 0x8C0C73AC, 0x8C0C73A8, 1.0f, 2.0f, 4.0f,
       8.0f, 3.0f, 0x12345678},
      {"credits", game::endingTextDraw, 0x8C0C9A40, 0x8C0C9A44, 0x8C0C9A48, 0x8C0C9A54, 0x8C0C9A50, 0.5f, 16.0f, 32.0f,
       10.0f, 5.0f, 0x0BADF00D},
  };
  const uint32_t place = 0x8C393000, text = 0x8C393100;
  guest::write_float(place, 100.0f);
  guest::write_float(place + 4, 200.0f);
  const char letters[] = "AI9[ -Z";
  // sizeof counts the terminating zero, so 8 bytes are copied and the text ends properly in guest
  // memory.
  for (uint32_t i = 0; i < sizeof letters; ++i)
    guest::write8(text + i, static_cast<uint8_t>(letters[i]));
  for (const auto& r : routines) {
    SCOPED_TRACE(r.name);
    image->f32(r.a, r.av, "large letters A");
    image->f32(r.b, r.bv, "large letters B");
    image->f32(r.c, r.cv, "large letters C");
    image->f32(r.advance, r.advance_v, "large letters advance");
    image->f32(r.narrow, r.narrow_v, "large letters narrow advance");
    // The third word of the place must reach the sprite call untouched; a value of its own for
    // each routine shows that it does.
    guest::write32(place + 8, r.third);
    drawn.clear();
    r.draw(0x21000001, gptr<float>(place), gptr<uint8_t>(text));
    // For the rankings x0 = 100 + 1 + 2 = 103 and y = 200 - 1 + 4 = 203; for the credits they are
    // 116.5 and 231.5.
    const float x0 = 100.0f + r.av + r.bv, y = 200.0f - r.av + r.cv, step = r.advance_v, i = r.narrow_v;
    // A at x0, I one advance on, 9 after I's narrow advance, [ one more,
    // then space and dash (nothing) and Z.
    const std::vector<std::pair<uint32_t, float>> want = {{0x20000, x0},
                                                          {0x20008, x0 + step},
                                                          {0x11809, x0 + step + i},
                                                          {0x2001A, x0 + 2 * step + i},
                                                          {0x20019, x0 + 5 * step + i}};
    ASSERT_EQ(drawn.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(drawn[k].sprite, want[k].first) << k;
      EXPECT_EQ(drawn[k].x, want[k].second) << k;
      EXPECT_EQ(drawn[k].y, y) << k;
      EXPECT_EQ(drawn[k].third, r.third) << k;
      EXPECT_EQ(drawn[k].mode, 0x21000001u) << k;
    }
  }
}

// The background steps motion 0 of model 0x20000 by 1.0 a frame, looping.
TEST_F(RankingsTest, TheBackgroundStepsItsModelsMotion) {
  testkit::DispatchDouble& step = dbl(at2::kModelMotionStep);
  game::rankingBg();
  uint32_t bg = 0;
  for (const uint32_t d : tasks(0))
    if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == kRankingBgUpdate)
      bg = d;
  ASSERT_NE(bg, 0u);
  // Zero bits are also 0.0 as a float, so the motion begins at its first frame.
  EXPECT_EQ(guest::read32(bg), 0u);
  EXPECT_EQ(guest::read32(bg + 4), 0u);
  game::rankingBgUpdate(gptr<uint8_t>(bg));
  ASSERT_EQ(step.calls().size(), 1u);
  const auto& c = step.calls()[0];
  EXPECT_EQ(std::bit_cast<float>(c.args.float_words[0]), 1.0f);
  // The last word is the address of the motion's frame rather than its value, so the stepping
  // routine can move it on in place.
  EXPECT_EQ(std::vector<uint32_t>({c.words[0], c.words[1], c.words[2], c.words[3]}),
            std::vector<uint32_t>({1, 0x20000, 0, bg + 4}));
}

// The rankings' light: white, full intensity, one ambient word for both
// records; the fog's colour black, its distances and level from literals.
TEST_F(RankingsTest, LightAndFogWriteTheirRecords) {
  dbl(at::kFogTableSet);
  dbl(at::kFogColorSet);
  dbl(at::kFadeLevelSet);
  // The fixture's constants: ambient 0.5, fog from 10 to 90 at level 0.25.
  game::rankingLightFog();
  std::vector<float> light;
  for (uint32_t a = 0x8C1CB170; a < 0x8C1CB19C; a += 4)
    light.push_back(guest::read_float(a));
  // The one ambient constant fills four of the eleven floats, those at index 4 and 8 to 10; the
  // others are 1.
  EXPECT_EQ(light, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xF380u);
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent + 4), 0xC000u);
  const uint32_t fog = game::draw::kFogCurrent;
  EXPECT_EQ(std::vector<float>({guest::read_float(fog + 4), guest::read_float(fog + 8), guest::read_float(fog + 12)}),
            std::vector<float>({10.0f, 90.0f, 0.25f}));
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
}

} // namespace
