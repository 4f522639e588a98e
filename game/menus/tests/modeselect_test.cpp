// Mode select: the idle road through both panels, the confirm delay after a
// move, the second panel's arrows per player, a practice game, the countdown.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;
namespace stage = game::stage;

// Steps mode select through its numbered states by calling the update on a work area planted in
// guest memory. Without input, state 3 waits on the difficulty panel, state 4 leads by way of 5 to
// state 8 on the second panel, and state 9 sets the game mode once the fade is idle. A practice
// game goes from 4 straight to 9. Time left, input delay and cursor live in the work and are
// shared by both pads. Other tests call the scene's start, the digit drawing and the panel drawing
// directly.
constexpr uint32_t kJoinCheck = 0x8C070A88, kPressStart = 0x8C06F1D4;

// Tests begin with both players joined, no fade running and the difficulty panel in use; those
// that need another road overwrite these bytes before the first frame.
class ModeSelect : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // The update and the draw reach these two functions through their addresses, so doubles stand
    // there and record the calls.
    join_check = std::make_unique<testkit::DispatchDouble>(kJoinCheck);
    press_start = std::make_unique<testkit::DispatchDouble>(kPressStart);
    join_check->direct();
    press_start->direct();
    image->f32(kMsFirstSlideDistance, 290.0f, "first slide distance");
    image->f32(kMsSecondSlideStart, -100.0f, "second slide start");
    image->f32(kMsSecondSlideDistance, 58.0f, "second slide distance");
    // Each difficulty row gets its own sound, 300 to 302, so a sound number also tells which row
    // the cursor reached.
    for (uint32_t k = 0; k < 3; ++k)
      image->u16(kMsRowSounds + 2 * k, static_cast<uint16_t>(300 + k), "difficulty row sound");
    guest::write8(core::kSaveBlock + 21, 3);
    guest::write8(core::kSaveBlock + 20, 1);
    guest::write8(stage::kPracticeGame, 0);
    guest::write8(stage::kJoinedPlayers, 3);
    guest::write8(stage::kSpecialMode, 0);
    guest::write8(game::draw::kFadeBusy, 0);
    guest::write8(core::kGameMode, 0);
    // The work as the start leaves it, with the difficulty panel.
    for (uint32_t i = 0; i < kModeSelectWorkSize; ++i)
      guest::write8(kWork + i, 0);
    guest::write8(kWork + kMsDifficultyPanel, 1);
    // The countdown runs at 60 to the second, so 1259 is one frame short of 21 seconds. The second
    // panel's 659 is one short of 11.
    guest::write32(kWork + kMsTimeLeft, 1259);
  }
  void TearDown() override {
    // The doubles are members and would otherwise outlive TearDown. Dropping them first ends them
    // while the base fixture is still standing.
    join_check.reset();
    press_start.reset();
    MenusTest::TearDown();
  }
  int16_t state() { return static_cast<int16_t>(guest::read16(kWork + kMsState)); }
  int16_t cursor() { return static_cast<int16_t>(guest::read16(kWork + kMsCursor)); }
  void frame() {
    game::modeSelectUpdate(gptr<float>(kWork));
    // Both pads are released after the update, so a press lasts a single frame and a held button
    // has to be pressed again before each one.
    press(0, 0);
    press(1, 0);
  }
  // Frames until the state is s.
  int until(int16_t s, int limit = 3000) {
    // A state that is not reached stops at the limit instead of looping for ever; the caller's
    // next check on the state or cursor then tells.
    int n = 0;
    while (state() != s && n < limit) {
      frame();
      ++n;
    }
    return n;
  }
  std::unique_ptr<testkit::DispatchDouble> join_check, press_start;
};

TEST_F(ModeSelect, IdleTheDifficultyPanelTakesRowOneAndTheSecondPanelRowZero) {
  until(3);
  EXPECT_EQ(cursor(), 1);
  int counted = 1; // the frame that entered state 3 counted already
  while (state() == 3) {
    frame();
    ++counted;
  }
  // With nothing pressed, the full time passes in state 3 and the row under the cursor, 1, becomes
  // the difficulty.
  EXPECT_EQ(counted, 1259);
  EXPECT_EQ(guest::read8(core::kChosenDifficulty), 1);
  EXPECT_EQ(guest::read8(core::kDifficulty), 1);
  frame(); // state 4, then the blink
  EXPECT_EQ(state(), 5);
  // Leaving the first panel reloads the countdown with the second panel's time, so seconds unused
  // on one are not carried to the other.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kWork + kMsTimeLeft)), 659);
  until(8);
  EXPECT_EQ(cursor(), 0);
  counted = 1;
  while (state() == 8) {
    frame();
    ++counted;
  }
  EXPECT_EQ(counted, 659);
  frame();
  EXPECT_EQ(guest::read8(core::kGameMode), 6);
  EXPECT_EQ(guest::read8(stage::kShortGame), 0);
  // Players may join throughout both waits, hence at least one join check for each frame counted.
  EXPECT_GE(join_check->calls().size(), 1259u + 659u);
}

TEST_F(ModeSelect, AConfirmIsIgnoredForThirtyFramesAfterAMove) {
  until(3);
  press(0, 0x20); // down: row 2
  frame();
  EXPECT_EQ(cursor(), 2);
  EXPECT_EQ(sounds().back(), 302u);
  // The move sets the delay to 30 and the same frame counts it down to 29. That leaves 29 confirms
  // to be ignored, and the next one finds the delay at 0. Pad 0 moved and pad 1 confirms, so the
  // delay holds for both.
  for (int i = 0; i < 29; ++i) {
    press(1, 0x04);
    frame();
    ASSERT_EQ(state(), 3) << i;
  }
  press(1, 0x04);
  frame();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(guest::read8(core::kChosenDifficulty), 2);
  EXPECT_EQ(sounds().back(), 262u);
}

TEST_F(ModeSelect, OnTheSecondPanelOnlyPlayerTwoFlashesAnArrowThatCannotMove) {
  // With the difficulty already fixed by the option, the first panel is skipped and the states
  // lead directly to 8.
  guest::write8(core::kSaveBlock + 21, 0);
  guest::write8(kWork + kMsDifficultyPanel, 0);
  guest::write32(kWork + kMsTimeLeft, 659);
  until(8);
  ASSERT_EQ(cursor(), 0);
  // The cursor is on the top row, so up cannot move it. Counting sounds shows that pad 0's press
  // is silent, while pad 1's plays 260 and starts the delay as a real move would.
  const size_t before = sounds().size();
  guest::write8(kWork + kMsArrowLevel, 0);
  press(0, 0x10);
  frame();
  EXPECT_EQ(sounds().size(), before);
  press(1, 0x10);
  frame();
  EXPECT_EQ(sounds().size(), before + 1);
  EXPECT_EQ(sounds().back(), 260u);
  EXPECT_EQ(guest::read16(kWork + kMsInputDelay), 29); // set to 30, then one count down
  // Down to the tutorial row and confirm after the delay.
  for (int i = 0; i < 30; ++i)
    frame();
  press(0, 0x20);
  frame();
  EXPECT_EQ(cursor(), 1);
  EXPECT_EQ(sounds().back(), 261u);
  for (int i = 0; i < 30; ++i)
    frame();
  press(0, 0x08);
  frame();
  EXPECT_EQ(state(), 9);
  frame();
  EXPECT_EQ(guest::read8(core::kGameMode), 11);
  EXPECT_EQ(guest::read8(stage::kShortGame), 1);
  EXPECT_EQ(guest::read8(stage::kPracticeRun), 1);
}

TEST_F(ModeSelect, APracticeGameSkipsTheSecondPanelAndStartsItsChapter) {
  // Row 7 is difficulty 1, third chapter. It decides the game mode of 13 checked at the end.
  guest::write8(stage::kPracticeGame, 1);
  guest::write8(kPracticeRow, 7);
  guest::write8(stage::kSpecialMode, 1);
  // Only bit 1 is set, so player 1 alone has joined. The 1 planted in player 0's energy must
  // survive, while player 1 gets 500 - 200 x 1 = 300.
  guest::write8(stage::kJoinedPlayers, 2);
  guest::write16(game::player::kEnergy, 1);
  until(3);
  for (int i = 0; i < 30; ++i) // the delay from the panel's arrival
    frame();
  press(1, 0x08);
  frame();
  EXPECT_EQ(state(), 4);
  frame();
  EXPECT_EQ(state(), 9);
  // State 9 waits here: while the fade is busy the game mode stays unset, and the first frame
  // after it ends sets it.
  guest::write8(game::draw::kFadeBusy, 1);
  frame();
  EXPECT_EQ(guest::read8(core::kGameMode), 0); // the fade runs
  guest::write8(game::draw::kFadeBusy, 0);
  frame();
  EXPECT_EQ(guest::read8(core::kGameMode), 13);
  EXPECT_EQ(guest::read16(game::player::kEnergy + 2), 300); // difficulty 1
  EXPECT_EQ(guest::read16(game::player::kEnergy), 1);       // player 0 not joined
}

TEST_F(ModeSelect, TheStartLoadsCreatesAndSetsTheWorkByTheDifficultyOption) {
  std::vector<std::unique_ptr<testkit::DispatchDouble>> more;
  // The order matters, as the checks below pick these doubles by index.
  for (const uint32_t a : {0x8C06BEB0u, 0x8C067F30u, 0x8C078CCCu, 0x8C0899B8u, 0x8C06C5E4u}) {
    more.push_back(std::make_unique<testkit::DispatchDouble>(a));
    more.back()->direct();
  }
  image->f32(kMsSlideStart, 640.0f, "slide start");
  // Task creation is made to hand back this block, away from the work the other tests use, and the
  // start must fill in the block it is given.
  constexpr uint32_t kData = kWork + 0x40;
  at(kTaskCreate).returns(kData);
  for (const uint8_t option : {uint8_t{3}, uint8_t{1}}) {
    guest::write8(core::kSaveBlock + 21, option);
    for (uint32_t i = 0; i < kModeSelectWorkSize; ++i)
      guest::write8(kData + i, 0xEE);
    EXPECT_EQ(game::sceneModeSelectStart(1.0f, 2.0f, 3.0f, 4.0f), 0);
    EXPECT_EQ(guest::read_float(kData + kMsSlidePos), 640.0f);
    EXPECT_EQ(guest::read32(kData + kMsTimeLeft), option == 3 ? 1259u : 659u);
    EXPECT_EQ(guest::read8(kData + kMsDifficultyPanel), option == 3 ? 1 : 0);
    // The three halfwords are joined with OR, so a single stray bit in any of them fails the
    // check. The block was filled with 0xEE first, hence a 0 here was written by the start.
    EXPECT_EQ(guest::read16(kData + kMsState) | guest::read16(kData + kMsCounter) | guest::read16(kData + kMsCursor), 0);
    EXPECT_EQ(guest::read8(kData + 27), 0xEE); // not set at creation
  }
  EXPECT_EQ(more[0]->calls()[0].words[0], kMsSoundBanks);
  EXPECT_EQ(more[1]->calls()[0].words[1], kMsBankName);
  EXPECT_EQ(more[1]->calls()[0].words[2], 2u);
  EXPECT_EQ(more[1]->calls()[0].words[3], kMsBankList);
  EXPECT_EQ(more[2]->calls().size(), 2u);
  EXPECT_EQ(more[3]->calls().size(), 2u);
  EXPECT_EQ(more[4]->calls()[0].words[1], 6u);
  EXPECT_EQ(calls(kTaskCreate)[0].words[2], kModeSelectWorkSize);
  EXPECT_EQ(sounds().back(), 256u);
}

TEST_F(ModeSelect, TheDigitsDrawOnlyTheDigitsOfTheirText) {
  image->f32(kDigitsDx, 1.0f, "digits dx");
  image->f32(kDigitsDx2, 2.0f, "digits dx2");
  image->f32(kDigitsDy, 4.0f, "digits dy");
  image->f32(kDigitsStep, 10.0f, "digits step");
  const uint32_t place = 0x8C321000, text = 0x8C321100;
  guest::write_float(place, 100.0f);
  guest::write_float(place + 4, 50.0f);
  // A depth with no meaning for the positions checked.
  guest::write32(place + 8, 0x1234);
  const char* s = "1:9";
  for (uint32_t i = 0; i < 4; ++i)
    guest::write8(text + i, static_cast<uint8_t>(s[i]));
  std::vector<float> xs;
  at(kSpriteDraw).answers([&xs](const CallArgs& a) {
    // The call passes the address of the position, so the floats are read during the call and not
    // afterwards.
    xs.push_back(guest::read_float(a.int_words[2]));
    EXPECT_EQ(guest::read_float(a.int_words[2] + 4), 53.0f);
    return CallResult{};
  });
  game::digitsSpriteDraw(0x14000000, gptr<float>(place), gptr<char>(text));
  ASSERT_EQ(calls(kSpriteDraw).size(), 2u);
  // The sprite is 0x1180D plus the digit: 1 gives 0x1180E and 9 gives 0x11816. The colon draws
  // nothing but still takes its step of 10, so the 9 lands at 103 + 2 x 10 = 123.
  EXPECT_EQ(calls(kSpriteDraw)[0].words[1], 0x0001180Eu);
  EXPECT_EQ(calls(kSpriteDraw)[1].words[1], 0x00011816u);
  EXPECT_EQ(xs, (std::vector<float>{103.0f, 123.0f}));
}

TEST_F(ModeSelect, TheDrawShowsTheCountdownOnlyWhileChoosing) {
  image->text(kMsCountdownFormat, "%d", "countdown format");
  for (const uint32_t a : {kDigitsDx, kDigitsDx2, kDigitsDy, kDigitsStep, kMsPlateDepth, kMsLabelDepth,
                           kMsHighlightDx})
    image->f32(a, 1.0f, "mode-select literal");
  for (uint32_t i = 0; i < 12; ++i)
    image->f32(kMsSecondRows + 4 * i, 8.0f, "second panel rows");
  for (uint32_t i = 0; i < 18; ++i)
    image->f32(kMsDifficultyRows + 4 * i, 8.0f, "difficulty rows");
  guest::write8(stage::kJoinedPlayers, 1);
  guest::write8(core::kVerticalScreen, 1);
  // 600 frames are ten seconds, a two-digit countdown, so a state that shows it draws two digit
  // sprites.
  guest::write32(kWork + kMsTimeLeft, 600);
  const struct {
    int16_t state;
    size_t digits;
  } cases[] = {{3, 2}, {8, 2}, {2, 2}, {4, 0}, {9, 0}, {0, 0}};
  for (const auto& c : cases) {
    guest::write16(kWork + kMsState, static_cast<uint16_t>(c.state));
    const size_t before = calls(kSpriteDraw).size();
    const testkit::StackCanary canary;
    game::modeSelectDraw(gptr<raw_word<uint32_t, float>>(kWork));
    EXPECT_TRUE(canary.intact());
    size_t digits = 0;
    // The countdown's sprites are told from the panel's by their first word.
    for (size_t i = before; i < calls(kSpriteDraw).size(); ++i)
      digits += calls(kSpriteDraw)[i].words[0] == 0x14000000u;
    EXPECT_EQ(digits, c.digits) << c.state;
  }
  ASSERT_EQ(press_start->calls().size(), 6u); // player 1 not joined
  EXPECT_EQ(press_start->calls()[0].words[0], 1u);
  // Ten seconds: digits 1 and 0.
  EXPECT_EQ(calls(kSpriteDraw)[21].words[1], 0x0001180Eu);
  EXPECT_EQ(calls(kSpriteDraw)[22].words[1], 0x0001180Du);
}

} // namespace
