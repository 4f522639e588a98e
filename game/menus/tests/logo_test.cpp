// The logo scene: its start, the sequence on fixed frame counts from the
// frame the bank is in, and what each state draws.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"

namespace {

using namespace menustest;
using namespace game::menus;

// The task's data sits 24 bytes into the work area, which leaves room below it for the header word
// the start writes at kData - 12.
class Logos : public MenusTest {
protected:
  static constexpr uint32_t kData = kWork + 24;
  void SetUp() override {
    MenusTest::SetUp();
    image->f32(kLogoFirstDepth, 7.0f, "first logo depth");
    image->f32(kLogoSecondDepth, 9.0f, "second logo depth");
    // Header and data are filled with 0xEE, so bytes the start has to clear cannot pass as zero by
    // chance.
    for (uint32_t i = 0; i < 24 + kLogoWorkSize; ++i)
      guest::write8(kWork + i, 0xEE);
    at(kTaskCreate).returns(kData);
    guest::write8(game::core::kGameMode, 0);
  }
  // The sequence's current state, from 0 while the bank loads to 4 on the way to black.
  uint8_t state() { return guest::read8(kData + kLogoState); }
  // One frame: the update, then the draw.
  void frame() {
    game::logosUpdate(gptr<uint16_t>(kData));
    game::logosDraw(kData);
  }
};

TEST_F(Logos, TheStartMakesTheTaskLoadsTheBankAndCoversTheScreen) {
  EXPECT_EQ(game::sceneLogosStart(), 0);
  ASSERT_EQ(calls(kTaskCreate).size(), 1u);
  EXPECT_EQ(calls(kTaskCreate)[0].words[0], kLogosUpdate);
  EXPECT_EQ(calls(kTaskCreate)[0].words[1], kLogosDraw);
  EXPECT_EQ(calls(kTaskCreate)[0].words[2], kLogoWorkSize);
  EXPECT_EQ(calls(kTaskCreate)[0].words[3], 0u);
  // The destroy function is not an argument of the task creation; the start writes it into the
  // header, 12 bytes below the data the creation returned.
  EXPECT_EQ(guest::read32(kData - 12), kLogosDestroy);
  for (uint32_t i = 0; i < kLogoWorkSize; ++i)
    EXPECT_EQ(guest::read8(kData + i), 0) << i;
  ASSERT_EQ(calls(kBankLoadAsync).size(), 1u);
  EXPECT_EQ(calls(kBankLoadAsync)[0].words[0], kLogoBankName);
  EXPECT_EQ(calls(kBankLoadAsync)[0].words[1], 2u);
  EXPECT_EQ(calls(kBankLoadAsync)[0].words[2], kLogoBankList);
  ASSERT_EQ(calls(kFadeSet).size(), 1u);
  EXPECT_EQ(calls(kFadeSet)[0].words[0], 255u);
  const bridge::DispatchRow* row = bridge::find_dispatch(0x8C0887B0);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(bridge::subsystem_of(row), "game/menus");
}

// With a null task there is no work area to clear or header to fill, yet the start still returns
// 0, asks for the bank and sets the fade.
TEST_F(Logos, AFailedTaskCreationStillLoadsAndFades) {
  at(kTaskCreate).returns(0);
  EXPECT_EQ(game::sceneLogosStart(), 0);
  EXPECT_EQ(calls(kBankLoadAsync).size(), 1u);
  EXPECT_EQ(calls(kFadeSet).size(), 1u);
}

TEST_F(Logos, TheTitleIsAsked468FramesAfterTheBankIsIn) {
  game::sceneLogosStart();
  // While the bank loads nothing is drawn and the sequence waits.
  at(kBankLoadState).returns({1, 1, 1, 0});
  // The load state answers 1 for three frames and then 0, so the fourth frame is the one that
  // leaves state 0.
  for (int i = 0; i < 3; ++i)
    frame();
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(calls(kSpriteDraw).size(), 0u);
  EXPECT_EQ(calls(kScreenPlace).size(), 0u);
  // The frame that finds it in.
  frame();
  EXPECT_EQ(state(), 1);
  ASSERT_EQ(calls(kFadeTo).size(), 1u);
  EXPECT_EQ(calls(kFadeTo)[0].words[0], 0u);
  EXPECT_EQ(calls(kFadeTo)[0].args.stack_words[0], 50u);
  int frames = 0;
  int second_part = -1, to_black = -1;
  // The scene ends by writing the next game mode over the 0 from SetUp. The limit of 1000 turns a
  // sequence that never ends into a failure instead of a hang. Counting starts after the frame
  // that found the bank.
  while (guest::read8(game::core::kGameMode) == 0 && frames < 1000) {
    frame();
    ++frames;
    if (second_part < 0 && guest::read8(kData + kLogoSecondLevel) == 255)
      second_part = frames;
    if (to_black < 0 && state() == 4)
      to_black = frames;
  }
  // The total is two equal halves: 182 + 52 = 234 frames for each logo, and 2 * 234 = 468.
  EXPECT_EQ(frames, 468);
  EXPECT_EQ(second_part, 182 + 52);
  EXPECT_EQ(to_black, 182 + 52 + 182);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
  // The fades: in, the black cut and the clear onto the second logo, to black.
  ASSERT_EQ(calls(kFadeTo).size(), 3u);
  EXPECT_EQ(calls(kFadeTo)[1].args.stack_words[0], 90u);
  EXPECT_EQ(calls(kFadeTo)[2].words[0], 0xFF000000u);
  EXPECT_EQ(calls(kFadeTo)[2].args.stack_words[0], 50u);
  // One set comes from the start and the other is the black cut between the logos.
  EXPECT_EQ(calls(kFadeSet).size(), 2u);
}

// The work bytes are written by hand and the draw is called alone, so the levels stay as set, with
// no update to move them.
TEST_F(Logos, EachLogoDrawsAtItsLevelAndTheSecondOnItsGrey) {
  guest::write8(kData + kLogoReady, 1);
  guest::write8(kData + kLogoFirstLevel, 100);
  guest::write8(kData + kLogoSecondLevel, 0);
  uint32_t alpha = 0;
  float depth = 0;
  // Alpha and depth are read inside the call, since they live in guest memory that may change once
  // the sprite is drawn.
  at(kSpriteDraw).answers([&](const CallArgs& a) {
    alpha = guest::read8(game::draw::kSpriteAlpha);
    depth = guest::read_float(a.int_words[2] + 8);
    return CallResult{};
  });
  const testkit::StackCanary canary;
  game::logosDraw(kData);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(calls(kSpriteDraw).size(), 1u);
  EXPECT_EQ(calls(kSpriteDraw)[0].words[0], 0x2000000Cu);
  EXPECT_EQ(calls(kSpriteDraw)[0].words[1], 0x00020000u);
  EXPECT_EQ(alpha, 100u);
  EXPECT_EQ(depth, 7.0f);
  EXPECT_EQ(calls(kSetBackColor).size(), 0u);
  guest::write8(kData + kLogoFirstLevel, 0);
  guest::write8(kData + kLogoSecondLevel, 0x80);
  game::logosDraw(kData);
  // The count runs on from the first draw: one more call means the first logo, now at level 0, was
  // skipped.
  ASSERT_EQ(calls(kSpriteDraw).size(), 2u);
  EXPECT_EQ(calls(kSpriteDraw)[1].words[1], 0x00020100u);
  EXPECT_EQ(alpha, 0x80u);
  EXPECT_EQ(depth, 9.0f);
  ASSERT_EQ(calls(kSetBackColor).size(), 1u);
  // The second logo's level goes into all three colour bytes under a full alpha: 0x80 gives
  // 0xFF808080.
  EXPECT_EQ(calls(kSetBackColor)[0].words[0], 0xFF808080u);
  game::logosDestroy();
  // The destroy's own call is the second recorded, and it puts the back colour to opaque black.
  EXPECT_EQ(calls(kSetBackColor)[1].words[2], 0xFF000000u);
}

} // namespace
