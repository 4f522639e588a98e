// The menu machinery: the cursor move and its wrap, the stack of states and
// its refusals, the button choice step, the cursor bar, the help lines.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"

namespace {

using namespace menustest;
using namespace game::menus;
using testkit::ByteRange;

TEST_F(MenusTest, TheMenuRowsAreInTheDispatchTable) {
  for (const uint32_t a :
       {0x8C083D48u, 0x8C083D7Cu, 0x8C083FA8u, 0x8C083DB0u, 0x8C083910u, 0x8C0838B8u, 0x8C083990u, 0x8C084C24u}) {
    const bridge::DispatchRow* row = bridge::find_dispatch(a);
    ASSERT_NE(row, nullptr) << std::hex << a;
    EXPECT_STREQ(bridge::subsystem_of(row), "game/menus");
  }
  // An empty string is the check's answer when it finds nothing wrong in the table.
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

// One cursor move: the row before it, the lowest and highest rows allowed, the buttons newly
// pressed, then the row and the return value expected (1 for a move, 0 for none).
struct UpDownCase {
  uint8_t cursor, low, high;
  uint32_t buttons;
  uint8_t expected;
  int32_t result;
};

// The last argument picks the cursor byte, here kMenuCursor + 1, apart from the pad number. A row
// already below the lowest is covered both ways: up from 0 in rows 1 to 5 goes to 5, down goes to
// 1.
TEST_F(MenusTest, UpAndDownWrapAtTheEndsAndUpWinsOverDown) {
  const UpDownCase cases[] = {
      {3, 1, 5, 0x10, 2, 1}, // up
      {1, 1, 5, 0x10, 5, 1}, // up on the lowest row: the highest
      {0, 1, 5, 0x10, 5, 1}, // below the lowest row, up: the highest
      {3, 1, 5, 0x20, 4, 1}, // down
      {5, 1, 5, 0x20, 1, 1}, // down on the highest row: the lowest
      {0, 1, 5, 0x20, 1, 1}, // below the lowest row, down: cursor + 1
      {3, 1, 5, 0x30, 2, 1}, // both: only up
      {3, 1, 5, 0xC5, 3, 0}, // left, right, A, bit 0: no move
  };
  for (const UpDownCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << int(c.cursor) << " buttons " << c.buttons);
    guest::write8(kMenuCursor + 1, c.cursor);
    guest::write8(kWork + kStep, 40);
    press(1, c.buttons);
    // The double keeps the sounds of earlier cases, so a case is judged by how many it adds.
    const size_t before = sounds().size();
    EXPECT_EQ(game::menuUpDown(kWork, c.low, c.high, 0x101, 1), c.result); // pad 0x101: pad 1
    EXPECT_EQ(guest::read8(kMenuCursor + 1), c.expected);
    // The 40 written beforehand tells the two outcomes apart: a move restarts the step at 0, a
    // press that moves nothing leaves it alone.
    EXPECT_EQ(guest::read8(kWork + kStep), c.result != 0 ? 0 : 40);
    EXPECT_EQ(sounds().size() - before, c.result != 0 ? 1u : 0u);
  }
  EXPECT_EQ(sounds().front(), 63u);
  // Pad 0's press moves nothing on pad 1's reading.
  press(1, 0);
  press(0, 0x10);
  EXPECT_EQ(game::menuUpDown(kWork, 0, 5, 1, 0), 0);
}

// A state is three bytes, two cursors and then the screen, and entry n of the stack starts at
// kMenuStack + 3 * n. So the second state's 4 lies at + 3 and the third state's 9 at + 8.
TEST_F(MenusTest, PushAndPopSaveAndRestoreTheStateAndRestartTheStep) {
  guest::write8(kMenuDepth, 0);
  const uint8_t states[3][3] = {{1, 2, 0}, {4, 5, 6}, {7, 8, 9}};
  for (const auto& s : states) {
    for (uint32_t i = 0; i < 3; ++i)
      guest::write8(kMenuCursor + i, s[i]);
    guest::write8(kWork + kStep, 17);
    game::menuPush(kWork);
    EXPECT_EQ(guest::read8(kWork + kStep), 0);
  }
  EXPECT_EQ(guest::read8(kMenuDepth), 3);
  EXPECT_EQ(guest::read8(kMenuStack + 3), 4);
  EXPECT_EQ(guest::read8(kMenuStack + 8), 9);
  EXPECT_EQ(guest::read8(kMenuScreen), 9); // the current state stays
  // Pops come back in reverse order: the first takes the depth from 3 to 2 and restores states[2],
  // the last restores states[0] at depth 0.
  for (int n = 2; n >= 0; --n) {
    guest::write8(kWork + kStep, 17);
    game::menuPop(kWork);
    EXPECT_EQ(guest::read8(kMenuDepth), n);
    EXPECT_EQ(guest::read8(kWork + kStep), 0);
    for (uint32_t i = 0; i < 3; ++i)
      EXPECT_EQ(guest::read8(kMenuCursor + i), states[n][i]);
  }
}

// Four entries fill the stack, so a push at depth 4 would write past its end and a pop at depth 0
// would read before its start. Both are refused with a message on stderr. The step is left at 17
// so that a restart would show up among the changes.
TEST_F(MenusTest, APushOnAFullStackAndAPopOnAnEmptyOneWriteNothing) {
  guest::write8(kMenuDepth, 4);
  guest::write8(kWork + kStep, 17);
  {
    // The write set is taken after the setup writes, so what it reports comes from the push alone;
    // the block ends it before the depth is changed for the pop.
    const testkit::WriteSet writes;
    testing::internal::CaptureStderr();
    game::menuPush(kWork);
    // rfind with position 0 matches at the very start or not at all, so this asks whether the
    // message begins with the prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("menus: ", 0), 0u);
    EXPECT_EQ(writes.changes(), std::vector<ByteRange>{});
  }
  guest::write8(kMenuDepth, 0);
  const testkit::WriteSet writes;
  testing::internal::CaptureStderr();
  game::menuPop(kWork);
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("menus: ", 0), 0u);
  EXPECT_EQ(writes.changes(), std::vector<ByteRange>{});
}

// Choices run from 0 to 6 and wrap: left from 0 gives 6, right from 6 gives 0. With both pressed
// (0xC0) 3 goes to 2, as for left alone, and up or down (0x30) change nothing.
TEST_F(MenusTest, AButtonChoiceStepsOverSevenValuesAndLeftWins) {
  const struct {
    uint8_t choice;
    uint32_t buttons;
    uint8_t expected;
  } cases[] = {{0, 0x40, 6}, {3, 0x40, 2}, {6, 0x80, 0}, {3, 0x80, 4}, {3, 0xC0, 2}, {3, 0x30, 3}};
  constexpr uint32_t kChoice = kWork + 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.choice) << " " << c.buttons);
    guest::write8(kChoice, c.choice);
    press(1, c.buttons);
    const size_t before = sounds().size();
    // Pad 0x201 is read as pad 1, where the press was put: the low byte counts.
    game::buttonChoiceStep(gptr<uint8_t>(kChoice), 0x201);
    EXPECT_EQ(guest::read8(kChoice), c.expected);
    EXPECT_EQ(sounds().size() - before, c.expected != c.choice ? 1u : 0u);
  }
  EXPECT_EQ(sounds().front(), 26u);
}

// The six floats lie in a row from kBarAbove: the bar's reach above the label, the depth it is
// moved by, its reach to the left when turned, the screen's width and height, and its reach to the
// right when turned. The 12 also serves as the reach below when the screen is upright.
class CursorBar : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    const float literals[] = {10.0f, 0.5f, 12.0f, 640.0f, 480.0f, 30.0f};
    for (uint32_t i = 0; i < 6; ++i)
      image->f32(kBarAbove + 4 * i, literals[i], "cursor bar literal");
  }
};

// The pulse has a period of 64 steps: 0xC0 at step 0, 0x80 at step 32, and 0x82 at step 33, where
// it is rising again. Step 0x10021 is 1024 whole periods plus 33, so it gives 0x82 too. The level
// goes in the blue byte for player one and the red byte for player two, under an alpha of 0x7F.
TEST_F(CursorBar, ThePulseIsBlueForPlayerOneAndRedForPlayerTwo) {
  guest::write8(game::core::kVerticalScreen, 1);
  const struct {
    uint32_t step;
    int8_t second;
    uint32_t colour;
  } cases[] = {{0, 0, 0x7F0000C0},  {33, 0, 0x7F000082}, {32, 0, 0x7F000080},
               {64, 0, 0x7F0000C0}, {0, 1, 0x7FC00000},  {0x10021, 1, 0x7F820000}};
  for (const auto& c : cases) {
    // Cleared for each case, so that the one set expected is the one this call drew.
    polygons.clear();
    game::menuCursorDraw(100.0f, 50.0f, 4.0f, 1, c.step, c.second);
    ASSERT_EQ(polygons.size(), 1u);
    for (const Vertex& v : polygons[0])
      EXPECT_EQ(v.colour, c.colour) << c.step;
  }
}

// The fourth argument says whether the position is already a screen place. With 0 the row becomes
// 100, and the band runs from 100 - 10 = 90 to 100 + 12 = 112. With 1 the column stays 100, and
// the band runs from 100 - 12 = 88 to 100 + 30 = 130.
TEST_F(CursorBar, TheBandCrossesTheScreenAtTheLabelForEachOrientation) {
  const testkit::StackCanary canary;
  guest::write8(game::core::kVerticalScreen, 1);
  game::menuCursorDraw(100.0f, 50.0f, 4.0f, 0, 0, 0); // placed by screenPlace: (200, 100)
  guest::write8(game::core::kVerticalScreen, 0);
  game::menuCursorDraw(100.0f, 50.0f, 4.0f, 1, 0, 0); // already placed
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  ASSERT_EQ(polygons.size(), 2u);
  // The corners come in strip order, two at the near edge and then two at the far one.
  const float across[4][2] = {{0, 90}, {0, 112}, {640, 90}, {640, 112}};
  const float down[4][2] = {{88, 0}, {88, 480}, {130, 0}, {130, 480}};
  for (uint32_t v = 0; v < 4; ++v) {
    EXPECT_EQ(polygons[0][v].x, across[v][0]);
    EXPECT_EQ(polygons[0][v].y, across[v][1]);
    EXPECT_EQ(polygons[1][v].x, down[v][0]);
    EXPECT_EQ(polygons[1][v].y, down[v][1]);
    // The bar's depth is the label's less the literal: 4 - 0.5 = 3.5.
    EXPECT_EQ(polygons[0][v].z, 3.5f);
  }
  // Two draws but one placement: the second call used its position as given.
  ASSERT_EQ(calls(kScreenPlace).size(), 1u);
  EXPECT_EQ(calls(kScreenPlace)[0].words[0], 1u);
  ASSERT_EQ(calls(kSpriteMode).size(), 2u);
  EXPECT_EQ(calls(kSpriteMode)[0].words[0], 0x01000000u);
  EXPECT_EQ(calls(kPolygonStart)[0].words[0], 1u);
  EXPECT_EQ(calls(kPolygonEnd).size(), 2u);
  ASSERT_EQ(calls(kTextDraw).size(), 2u);
  EXPECT_EQ(calls(kTextDraw)[0].words[0], 0x04000502u);
  EXPECT_EQ(calls(kTextDraw)[0].words[1], kCursorLabel);
  EXPECT_EQ(calls(kTextDraw)[0].words[3], 0u);
}

// At the steps tried the scale follows a cosine of period 64: 1 at step 0, 0 at 16, -1 at 32 and 1
// again at 64. Player two gets the negative. The scale at + 16 stays 1, so the label turns about
// one axis.
TEST_F(CursorBar, TheLabelScaleTurnsEverySixtyFourStepsAndFlipsForPlayerTwo) {
  guest::write8(game::core::kVerticalScreen, 1);
  const struct {
    uint32_t step;
    int8_t second;
    float scale;
  } cases[] = {{0, 0, 1.0f}, {0, 1, -1.0f}, {32, 0, -1.0f}, {16, 0, 0.0f}, {64, 0, 1.0f}};
  for (const auto& c : cases) {
    uint32_t place = 0;
    at(kTextDraw).answers([&place](const CallArgs& a) {
      place = a.int_words[2];
      EXPECT_EQ(guest::read_float(place + 16), 1.0f);
      EXPECT_EQ(guest::read_float(place + 8), 4.0f);
      EXPECT_EQ(guest::read_float(place), 100.0f);
      return CallResult{};
    });
    game::menuCursorDraw(100.0f, 50.0f, 4.0f, 1, c.step, c.second);
    // A tolerance is needed because the quarter turn at step 16 need not come out as exactly 0 in
    // floats.
    EXPECT_NEAR(guest::read_float(place + 12), c.scale, 1e-3) << c.step;
  }
}

// A help text is a pair of pointers, one for each line, with null for a line that is absent. The
// three texts cover both lines, the first alone and the second alone.
class HelpLines : public MenusTest {
protected:
  static constexpr uint32_t kTextA = 0x8C0D2000, kTextB = 0x8C0D2010, kTextOnlySecond = 0x8C0D2020;
  void SetUp() override {
    MenusTest::SetUp();
    image->pointer(kTextA, 0x8C0D2100, "help A line 0");
    image->pointer(kTextA + 4, 0x8C0D2110, "help A line 1");
    image->pointer(kTextB, 0x8C0D2120, "help B line 0");
    image->pointer(kTextB + 4, 0, "help B: one line");
    image->pointer(kTextOnlySecond, 0, "help C: no first line");
    image->pointer(kTextOnlySecond + 4, 0x8C0D2130, "help C line 1");
    guest::write8(kWork + kBankReady, 1);
  }
  // The handle of line l in buffer b: two buffers of two words, so line(1, 0) is read at
  // kHelpLines + 8.
  uint32_t line(uint32_t b, uint32_t l) { return guest::read32(kWork + kHelpLines + 8 * b + 4 * l); }
};

// Buffer 0 is on screen, so the lines go into buffer 1 and the swap is asked for. Three calls with
// the same text build two lines, not six, because the text held already matches.
TEST_F(HelpLines, ATextIsBuiltOnceIntoTheHiddenBufferAndOnlyThatBufferIsFreed) {
  guest::write8(kWork + kHelpShown, 0);
  for (int frame = 0; frame < 3; ++frame)
    game::menuHelpSet(gptr<char>(kWork), kTextA);
  EXPECT_EQ(lines_built, 2u);
  EXPECT_EQ(calls(kTextLineTexture)[0].words[0], 8u);
  EXPECT_EQ(calls(kTextLineTexture)[1].words[1], 0x8C0D2110u);
  EXPECT_EQ(line(1, 0), 0x8C330010u);
  EXPECT_EQ(line(1, 1), 0x8C330020u);
  EXPECT_EQ(guest::read8(kWork + kHelpSwap), 1);
  EXPECT_EQ(guest::read32(kWork + kHelpText), kTextA);
  // The title task swaps: buffer 1 is on screen; a new text frees buffer 0
  // only.
  guest::write8(kWork + kHelpShown, 1);
  guest::write8(kWork + kHelpSwap, 0);
  // An old handle is planted in buffer 0 alone, with its second line left at 0, so exactly one
  // free is due.
  guest::write32(kWork + kHelpLines, 0x8C330F00);
  game::menuHelpSet(gptr<char>(kWork), kTextB);
  ASSERT_EQ(calls(kTextLineFree).size(), 1u);
  EXPECT_EQ(calls(kTextLineFree)[0].words[0], 0x8C330F00u);
  EXPECT_EQ(line(0, 0), 0x8C330030u);
  // Help B has a null second line: its handle is 0 and no texture is built for it.
  EXPECT_EQ(line(0, 1), 0u);
  EXPECT_EQ(line(1, 0), 0x8C330010u);
  EXPECT_EQ(line(1, 1), 0x8C330020u);
}

// No write at all also means the text is not noted as held, so a later call with the same text can
// still build it.
TEST_F(HelpLines, NothingIsBuiltWhileTheBankIsNotReady) {
  guest::write8(kWork + kBankReady, 0);
  const testkit::WriteSet writes;
  game::menuHelpSet(gptr<char>(kWork), kTextA);
  EXPECT_EQ(writes.changes(), std::vector<ByteRange>{});
  EXPECT_EQ(lines_built, 0u);
}

// Buffer 1 has a first line and no second, and the zero handle is not passed to the free. The text
// held is cleared with the lines, so it no longer stands for lines that are gone.
TEST_F(HelpLines, FreeingClearsTheHandlesAndTheTextHeld) {
  guest::write32(kWork + kHelpLines + 8, 0x8C330100);
  guest::write32(kWork + kHelpText, kTextA);
  game::menuHelpFree(kWork, 1);
  ASSERT_EQ(calls(kTextLineFree).size(), 1u);
  EXPECT_EQ(line(1, 0), 0u);
  EXPECT_EQ(guest::read32(kWork + kHelpText), 0u);
}

// Places are 20 bytes apart, two lines to an orientation: upright uses + 40 and + 60, turned
// starts at 0. The backing is four vertices of 16 bytes, so the upright one lies at + 64.
TEST_F(HelpLines, TheShownLinesDrawAtTheirPlacesWithTheirBackingOnlyWithAFirstLine) {
  guest::write8(game::core::kVerticalScreen, 1);
  guest::write8(kMenuScreen, 0);
  guest::write8(kWork + kHelpShown, 1);
  guest::write32(kWork + kHelpLines + 8, 0x8C330100);
  guest::write32(kWork + kHelpLines + 12, 0x8C330110);
  guest::write8(kWork + kViewerState, 0x80);
  game::menuHelpDraw(kWork);
  ASSERT_EQ(calls(kTextLineDraw).size(), 2u);
  EXPECT_EQ(calls(kTextLineDraw)[0].words[0], 14u);
  EXPECT_EQ(calls(kTextLineDraw)[0].words[1], 0x8C330100u);
  EXPECT_EQ(calls(kTextLineDraw)[0].words[2], kHelpPlaces + 40);
  EXPECT_EQ(calls(kTextLineDraw)[1].words[2], kHelpPlaces + 60);
  ASSERT_EQ(calls(kPolygonData).size(), 1u);
  EXPECT_EQ(calls(kPolygonData)[0].words[0], kHelpBacking + 64);
  EXPECT_EQ(calls(kPolygonData)[0].words[1], 4u);
  // An appendix page shown: the other backing.
  guest::write8(kWork + kViewerState, 0);
  guest::write8(game::core::kVerticalScreen, 0);
  game::menuHelpDraw(kWork);
  EXPECT_EQ(calls(kPolygonData)[1].words[0], kHelpBackingPage);
  EXPECT_EQ(calls(kTextLineDraw)[2].words[2], kHelpPlaces);
  // No first line: the second is drawn, the backing is not.
  guest::write32(kWork + kHelpLines + 8, 0);
  game::menuHelpDraw(kWork);
  // The draws add up over the test: 2 and 2 with both lines, then 1 for the second line alone,
  // makes 5. The backing stays at 2.
  EXPECT_EQ(calls(kTextLineDraw).size(), 5u);
  EXPECT_EQ(calls(kPolygonData).size(), 2u);
  // The button-configuration screen draws its own help.
  guest::write8(kMenuScreen, 2);
  game::menuHelpDraw(kWork);
  EXPECT_EQ(calls(kTextLineDraw).size(), 5u);
}

} // namespace
