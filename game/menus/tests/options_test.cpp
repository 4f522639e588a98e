// The options screen's write sets (the monitor steps, the value rows, the
// defaults), the sound output applied on leaving, and the button screen with
// one controller, its exit rows and the vibration row without a unit.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/screens.h"

namespace {

using namespace menustest;
using namespace game::menus;
using testkit::ByteRange;
namespace core = game::core;

// Checks the options screen and the button screen by what one frame writes, draws and calls. Most
// tests put the cursor on a row, press a pad, run a frame and compare the option bytes; where a
// stray write matters, a write set taken just before the frame lists every change. Options are
// bytes at fixed offsets in the save block. The button screen holds two cursors, one for each pad,
// and keeps its help lines in the work from opening until it is left.
constexpr uint32_t kLeft = 0x40, kRight = 0x80, kA = 0x04, kB = 0x02;

class Options : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    guest::write8(kMenuScreen, 5);
  }
  void frame() { game::configMenu(gptr<char>(kWork)); }
  // The save block's bytes that changed, by offset.
  static std::vector<ByteRange> save_changes(const testkit::WriteSet& writes) {
    std::vector<ByteRange> out;
    for (const ByteRange& r : writes.changes())
      if (r.address >= core::kSaveBlock && r.address < core::kSaveBlock + 64)
        out.push_back({r.address - core::kSaveBlock, r.length});
    return out;
  }
};

TEST_F(Options, EachMonitorStepWritesItsBytesAndATurnDrawsNothing) {
  // Option +16 picks horizontal, +17 picks V2 over V1, and +19 picks H1 over H2. Neighbouring
  // bytes that change together show as one range, so {16, 2} means +16 and +17.
  struct Step {
    uint32_t button;
    uint8_t b16, b17, b19; // after the step
    std::vector<ByteRange> changed;
    bool turned;
  };
  // +19 starts at 1 so that the vertical settings show they keep it.
  set_option(16, 0);
  set_option(17, 0);
  set_option(19, 1);
  // Four steps right go once round the settings and four steps left go back the same way, so both
  // wraps are covered. Each step starts from the bytes the step before it left.
  const Step walk[] = {
      {kRight, 0, 1, 1, {{17, 1}}, false},        // V1 to V2
      {kRight, 1, 0, 1, {{16, 2}}, true},         // V2 to H1
      {kRight, 1, 0, 0, {{19, 1}}, false},        // H1 to H2
      {kRight, 0, 0, 0, {{16, 1}}, true},         // H2 to V1
      {kLeft, 1, 0, 0, {{16, 1}}, true},          // V1 to H2
      {kLeft, 1, 0, 1, {{19, 1}}, false},         // H2 to H1
      {kLeft, 0, 1, 0, {{16, 2}, {19, 1}}, true}, // H1 to V2
      {kLeft, 0, 0, 0, {{17, 1}}, false},         // V2 to V1
  };
  int n = 0;
  for (const Step& s : walk) {
    SCOPED_TRACE(n++);
    cursor(0);
    press(0, s.button);
    const size_t applied = extra(kOptionsApply).calls().size();
    // Taken after the cursor and pad are planted, so it holds the frame's own writes and not the
    // test's.
    const testkit::WriteSet writes;
    frame();
    EXPECT_EQ(save_changes(writes), s.changed);
    EXPECT_EQ(option(16), s.b16);
    EXPECT_EQ(option(17), s.b17);
    EXPECT_EQ(option(19), s.b19);
    EXPECT_EQ(sounds().back(), 26u);
    EXPECT_EQ(extra(kOptionsApply).calls().size(), applied + 1);
    // When +16 flips, the picture turns and the frame stops before drawing; a step within one
    // orientation draws as usual.
    EXPECT_EQ(drawn.empty(), s.turned);
    EXPECT_EQ(polygons.empty(), s.turned);
    if (s.turned) { // nothing but the option bytes
      for (const ByteRange& r : writes.changes())
        EXPECT_TRUE(r.address >= core::kSaveBlock && r.address < core::kSaveBlock + 64) << std::hex << r.address;
    }
    next();
  }
}

TEST_F(Options, TheValueRowsStepAndWrapAndDifficultySetsThePracticeRow) {
  // Rows 2 and 4 run from 0 to 3, row 5 from 1 to 5, and row 3 between 0 and 1. When left and
  // right come together, rows 2 and 5 go right and row 4 goes left: 2 becomes 3 on row 2, but 1
  // becomes 0 on row 4.
  struct Case {
    uint8_t row;
    uint32_t offset;
    uint8_t before;
    uint32_t button;
    uint8_t after;
    int practice_row; // -1: left alone
  };
  const Case cases[] = {
      {2, 21, 0, kLeft, 3, 0},          {2, 21, 1, kRight, 2, 10}, {2, 21, 3, kRight, 0, 0},
      {2, 21, 2, kLeft | kRight, 3, 0},                                                               // right first
      {4, 23, 0, kLeft, 3, -1},         {4, 23, 3, kRight, 0, -1}, {4, 23, 1, kLeft | kRight, 0, -1}, // left first
      {5, 22, 5, kRight, 1, -1},        {5, 22, 1, kLeft, 5, -1},  {5, 22, 3, kLeft | kRight, 4, -1},
      {3, 20, 1, kLeft, 0, -1},         {3, 20, 0, kRight, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << int(c.row) << " from " << int(c.before) << " buttons " << c.button);
    cursor(c.row);
    set_option(c.offset, c.before);
    // 77 is no row of the practice menu, so it shows when the byte is left alone. A new difficulty
    // replaces it with that difficulty's first row, 2 x 5 = 10, and with 0 when the option becomes
    // 3.
    guest::write8(kPracticeRow, 77);
    press(1, c.button);
    const testkit::WriteSet writes;
    frame();
    // Exactly one byte of the block may change, so a step that also touched a neighbouring option
    // would fail.
    std::vector<ByteRange> expected = {{c.offset, 1}};
    EXPECT_EQ(save_changes(writes), expected);
    EXPECT_EQ(option(c.offset), c.after);
    EXPECT_EQ(guest::read8(kPracticeRow), c.practice_row < 0 ? 77 : c.practice_row);
    EXPECT_EQ(sounds().back(), 26u);
    next();
  }
}

TEST_F(Options, DefaultsKeepTheMonitorTheCreditsAndTheChaptersReached) {
  // The fill runs from 0xB0 to 0xCB, clear of every default, so a byte that was set and one that
  // was kept cannot be confused.
  for (uint32_t i = 16; i < 44; ++i)
    set_option(i, static_cast<uint8_t>(0xA0 + i));
  cursor(7);
  press(0, kA);
  frame();
  // Offset and default value. Offsets missing here, 16 to 19, 32 to 35, 38 and 40 to 43, must keep
  // their fill.
  const uint8_t defaults[][2] = {{20, 1}, {21, 3}, {22, 3}, {23, 2}, {24, 0}, {25, 0}, {26, 1}, {27, 1},
                                 {28, 2}, {29, 2}, {30, 1}, {31, 1}, {36, 1}, {37, 1}, {39, 0}};
  for (uint32_t i = 16; i < 44; ++i) {
    uint8_t expected = static_cast<uint8_t>(0xA0 + i);
    for (const auto& d : defaults)
      if (d[0] == i)
        expected = d[1];
    EXPECT_EQ(option(i), expected) << "option +" << i;
  }
  EXPECT_EQ(sounds().back(), 66u);
}

TEST_F(Options, TheSoundOutputIsAppliedWhenTheScreenIsLeftNotBefore) {
  // Starting from mono, one toggle must end in a single stereo call and two toggles in a single
  // mono call: the last setting is applied on leaving, even when it equals the first.
  for (const int toggles : {1, 2}) {
    SCOPED_TRACE(toggles);
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuStack + 2, 1); // the main menu below
    guest::write8(kWork + kStereo, 0);
    cursor(1);
    guest::write8(kMenuScreen, 5);
    // The doubles keep counting across rounds, so each round compares with the counts it began
    // with.
    const size_t stereo = extra(kSoundSetStereo).calls().size(), mono = extra(kSoundSetMono).calls().size();
    for (int i = 0; i < toggles; ++i) {
      press(0, kRight);
      frame();
      next();
    }
    EXPECT_EQ(extra(kSoundSetStereo).calls().size(), stereo);
    EXPECT_EQ(extra(kSoundSetMono).calls().size(), mono);
    press(1, kB);
    frame();
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(extra(kSoundSetStereo).calls().size(), stereo + (toggles == 1 ? 1 : 0));
    EXPECT_EQ(extra(kSoundSetMono).calls().size(), mono + (toggles == 2 ? 1 : 0));
    next();
  }
}

TEST_F(Options, TheButtonRowOpensTheButtonScreenWithItsHelpLines) {
  // The second cursor starts at 3 to show that opening the screen resets both cursors, not just
  // the first.
  cursor(6, 3);
  press(0, kA);
  frame();
  EXPECT_EQ(screen(), 2);
  EXPECT_EQ(depth(), 2);
  EXPECT_EQ(guest::read8(kMenuCursor), 0);
  EXPECT_EQ(guest::read8(kMenuCursor + 1), 0);
  for (uint32_t i = 0; i < kButtonHelpCount; ++i)
    EXPECT_NE(guest::read32(kWork + kButtonHelpLines + 4 * i), 0u) << i;
  EXPECT_EQ(calls(kTextLineTexture).at(0).words[1], invented_text(16, 0));
  EXPECT_EQ(sounds().back(), 66u);
  EXPECT_TRUE(drawn.empty()); // the frame ends there
}

TEST_F(Options, TheValueOnTheCursorRowHasBlinkingArrows) {
  cursor(2);
  set_option(21, 1);
  // Step 0 falls in the shown part of the blink and 0x18 in the hidden part.
  for (const uint8_t step : {0, 0x18}) {
    guest::write8(kWork + kStep, step);
    frame();
    const bool arrows = drew(kArrowLeft) && drew(kArrowRight);
    EXPECT_EQ(arrows, step == 0) << int(step);
    next();
  }
  // The back row has no value, hence no arrows.
  cursor(8);
  // Back at the step where arrows would show, so their absence comes from the row and not from the
  // blink.
  guest::write8(kWork + kStep, 0);
  frame();
  EXPECT_FALSE(drew(kArrowLeft));
}

class Buttons : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    guest::write8(kMenuScreen, 2);
    guest::write8(kMenuDepth, 2);
    // The last byte of the second stack entry, which is the one that leaving pops at depth 2.
    guest::write8(kMenuStack + 5, 5); // the options below
  }
  void frame() { game::configButtons(static_cast<int32_t>(kWork)); }
};

TEST_F(Buttons, WithOnlyPadOneTheSecondColumnAloneIsDrawnAndTakesInput) {
  guest::write32(kPads, 0); // pad 0 not connected
  // Rows 0 to 3 keep their values in pairs from +24, pad 0's first: row 0 uses +24 and +25, row 3
  // uses +30 and +31.
  for (uint32_t i = 24; i < 38; ++i)
    set_option(i, 0);
  cursor(0, 0);
  press(0, kRight);
  press(1, kRight);
  const testkit::WriteSet writes;
  frame();
  EXPECT_EQ(option(24), 0);
  EXPECT_EQ(option(25), 1);
  EXPECT_FALSE(drew(kButtonHeading0));
  EXPECT_TRUE(drew(kButtonHeading1));
  for (const Drawn& d : drawn) {
    // Arrows and the cursor label are exempt; all other text must carry the second column's flags
    // or the flags shared by both.
    if (d.text != kArrowLeft && d.text != kArrowRight && d.text != kCursorLabel) {
      EXPECT_TRUE(d.flags == 0x04000500 || d.flags == 0x04000600) << std::hex << d.text;
    }
  }
  // One cursor bar, the red one, then the help's backing polygon.
  ASSERT_EQ(polygons.size(), 2u);
  // The colour has red bits and no blue, which marks the second player's bar.
  EXPECT_NE(polygons[0][0].colour & 0x00FF0000, 0u);
  EXPECT_EQ(polygons[0][0].colour & 0xFF, 0u);
  EXPECT_TRUE(drew(kArrowLeft));
  EXPECT_TRUE(drew(kArrowRight));
}

TEST_F(Buttons, AnExitRowLeavesOnlyWithItsOwnPadsChoose) {
  // A planted line address lets the test follow it: leaving must pass it to the free call and
  // clear the slot, so that no freed line stays in the work.
  guest::write32(kWork + kButtonHelpLines, 0x8C330100);
  // Pad 1's cursor is on the exit row and pad 0's is on row 0, so pad 0's A must not leave on the
  // other's behalf.
  cursor(0, 5);
  press(0, kA);
  frame();
  EXPECT_EQ(screen(), 2);
  next();
  press(1, kA);
  frame();
  EXPECT_EQ(screen(), 5);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(guest::read32(kWork + kButtonHelpLines), 0u);
  EXPECT_EQ(calls(kTextLineFree).back().words[0], 0x8C330100u);
  EXPECT_EQ(extra(kSoundEffect).calls().back().words[1], 1u);
}

TEST_F(Buttons, WithoutAVibrationUnitTheRowShowsItsTextAndIgnoresLeftAndRight) {
  set_option(36, 1);
  set_option(31, 0);
  // Both pads press in one frame. Pad 0 on the vibration row is ignored and +36 keeps its 1, while
  // pad 1 on row 3 moves +31 from 0 to 1, so one column does not hold up the other.
  cursor(4, 3);
  press(0, kLeft | kRight);
  press(1, kRight);
  frame();
  EXPECT_EQ(option(36), 1);
  EXPECT_EQ(option(31), 1); // pad 1's combination row did change
  EXPECT_TRUE(drew(kNoVibrationText));
  // Player 0's cursor sits on the vibration row: no width, no arrows of its
  // own; player 1's value row has them.
  size_t arrows = 0;
  for (const Drawn& d : drawn)
    arrows += d.text == kArrowLeft || d.text == kArrowRight;
  EXPECT_EQ(arrows, 2u);
}

} // namespace
