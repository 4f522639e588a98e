// Joins and credits, the credits line, the prompts, and demo playback.
#include <algorithm>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Player 0 is checked first and takes the only credit, so player 1's Start in the same frame finds
// none left.
TEST_F(StageTest, OneCreditAndTwoStartsInOneFrameJoinPlayerZeroOnly) {
  guest::write8(kCredits, 1);
  pad(0, 0, 0x08);
  pad(1, 0, 0x08);
  EXPECT_EQ(game::playersJoinCheck(), 0u);
  EXPECT_EQ(guest::read8(kJoinedPlayers), 1);
  EXPECT_EQ(guest::read8(kCredits), 0);
  ASSERT_EQ(calls(callee::kPlayerJoin).size(), 1u);
  EXPECT_EQ(calls(kPlayerContinueAdd).at(0).words[0], 0u);
  EXPECT_EQ(calls(callee::kSoundPlay).at(0).words[1], 67u);
  EXPECT_EQ(guest::read8(kCreditsShowTimer), 127);
  EXPECT_EQ(guest::read8(kTwoPlayerFlag), 0);
}

// A credit count of 255 means free play and is not lowered by a join. Player 0 is already in, so
// player 1's join makes it a two-player game.
TEST_F(StageTest, FreePlaySpecialModeJoinsKeepTheCountAndSetTheEnergy) {
  guest::write8(kCredits, 255);
  guest::write8(kSpecialMode, 1);
  guest::write8(game::core::kDifficulty, 2);
  guest::write8(kJoinedPlayers, 1);
  pad(1, 0, 0x08);
  EXPECT_EQ(game::playerJoinCheck(1), 1u);
  EXPECT_EQ(guest::read8(kCredits), 255);
  EXPECT_EQ(guest::read16(game::player::kEnergy + 2), 100);
  EXPECT_EQ(guest::read8(kTwoPlayerFlag), 1);
  // Refusals take no credit: joined, a name entry, held or out, no Start.
  guest::write8(kCredits, 3);
  // Refused because the join double has set player 1's bit in the joined mask.
  EXPECT_EQ(game::playerJoinCheck(1), 0u);
  // With the joined bit gone, the one mask set in each pass is the only reason left to refuse. The
  // value 2 is player 1's bit.
  guest::write8(kJoinedPlayers, 0);
  for (const uint32_t mask : {kNameEntryMask, kPlayerHoldMask, kPlayerOutMask}) {
    guest::write8(mask, 2);
    EXPECT_EQ(game::playerJoinCheck(1), 0u) << std::hex << mask;
    guest::write8(mask, 0);
  }
  // Start is held but not newly pressed, and the masks are clear again, so only the missing press
  // refuses the join.
  pad(1, 0x08, 0);
  EXPECT_EQ(game::playerJoinCheck(1), 0u);
  EXPECT_EQ(guest::read8(kCredits), 3);
}

// The timer starts at 127 and gives 126 draws: 96 in the plain mode, then 30 in a second mode with
// a falling alpha.
TEST_F(StageTest, TheCreditsLineShows126FramesAfterAJoinAndFadesInItsLast30) {
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kCredits, 4);
  image->text(0x8C0D0C4E, "CREDIT %d", "credits format");
  image->f32(0x8C0D0BB8, 10.0f, "credits x");
  image->f32(0x8C0D0BBC, 20.0f, "credits y");
  image->u32(0x8C06F1B0, 0x3F800000, "credits depth");
  // The save block's byte is a signed shift of x: 10 - 2 gives the 8.0 checked in the double.
  guest::write8(game::core::kSaveBlock + 35, 0xFE); // -2
  guest::write8(kCreditsShowTimer, 127);
  std::vector<uint32_t> modes, alphas;
  callee(kTextDraw).answers([&](const CallArgs& a) {
    modes.push_back(a.int_words[0]);
    // Read during the call, since the next draw may overwrite the shared sprite colour.
    alphas.push_back(guest::read8(game::draw::kSpriteColorA + 3));
    EXPECT_EQ(guest::read_float(a.int_words[2]), 8.0f);
    return CallResult{};
  });
  // Runs well past the 126 draws to show that the line stays hidden once its timer is spent.
  for (int i = 0; i < 200; ++i)
    game::creditsDraw(0, 0);
  ASSERT_EQ(modes.size(), 126u);
  EXPECT_EQ(std::count(modes.begin(), modes.end(), 0x04000100u), 96);
  EXPECT_EQ(modes[96], 0x24000100u);
  // Alpha is eight times the draws left: 30 * 8 = 240 on the first fading draw and 1 * 8 = 8 on
  // the last.
  EXPECT_EQ(alphas[96], 240);
  EXPECT_EQ(alphas[125], 8);
  // The mask turns the guest address into an offset in guest::ram.
  const char* text = reinterpret_cast<const char*>(guest::ram + (kCreditsTextBuffer & 0xFFFFFF));
  EXPECT_STREQ(text, "CREDIT 4");
  // X and Y held while paused hide it at once.
  guest::write8(kCreditsShowTimer, 127);
  guest::write8(game::core::kPauseState, 1);
  // 0x600 is X (0x400) and Y (0x200) together.
  pad(1, 0x600, 0);
  game::creditsDraw(0, 0);
  EXPECT_EQ(guest::read8(kCreditsShowTimer), 0);
  EXPECT_EQ(modes.size(), 126u);
}

// While the player's continue bit is set, neither the text nor the blink counter moves. Once it is
// cleared, a draw takes the counter from 5 to 4 and shows the blink's text; at 0 the other text is
// drawn.
TEST_F(StageTest, APromptOfAPlayerOfferedAContinueIsNotDrawnAndKeepsItsBlink) {
  image->u32(0x8C06F408, 0, "prompt depth");
  for (uint32_t a = 0x8C0D0C14; a < 0x8C0D0C3C; a += 4)
    image->f32(a, 50.0f, "prompt position");
  guest::write8(kCredits, 2);
  guest::write8(kPressStartBlink + 1, 5);
  guest::write8(kContinueMask, 2);
  game::hudPressStart(1);
  EXPECT_EQ(guest::read8(kPressStartBlink + 1), 5);
  EXPECT_TRUE(calls(kTextDraw).empty());
  guest::write8(kContinueMask, 0);
  game::hudPressStart(1);
  EXPECT_EQ(guest::read8(kPressStartBlink + 1), 4);
  ASSERT_EQ(calls(kTextDraw).size(), 1u);
  EXPECT_EQ(calls(kTextDraw)[0].words[0], 0x04000200u);
  EXPECT_EQ(calls(kTextDraw)[0].words[1], 0x8C0D0BF4u); // the blink runs
  guest::write8(kPressStartBlink + 1, 0);
  game::hudPressStart(1);
  EXPECT_EQ(calls(kTextDraw)[1].words[1], 0x8C0D0BDCu);
}

// A byte with its top bit set is one frame of its low seven bits: 0x85 gives 0x05. Any other byte
// is an input followed by a count of further frames, so 0x01, 0x02 holds 0x01 for three.
TEST_F(StageTest, DemoStreamsPlayTheirRunsUntilTheByteCountEnds) {
  struct Case {
    std::vector<uint8_t> stream;
    std::vector<uint8_t> inputs;
  };
  // In the first case the count is the stream's last byte: the bytes run out as it is read, so
  // 0x01 lasts one frame and not three. The 0x80 in the second case keeps the stream open long
  // enough for the whole run.
  const Case cases[] = {
      {{0x85, 0x01, 0x02}, {0x05, 0x01, 0, 0}},
      {{0x85, 0x01, 0x02, 0x80}, {0x05, 0x01, 0x01, 0x01, 0, 0}},
      {{0x85, 0x01}, {0x05, 0x01, 0, 0}}, // a run cut off before its count
  };
  uint32_t record = 0x8C0F6000;
  for (const Case& c : cases) {
    // The record is four words (0, 3, 2, 3), the stream's length at 16 and its bytes from 20.
    for (uint32_t w = 0; w < 4; ++w)
      image->u32(record + 4 * w, w == 1 ? 3 : w, "demo record");
    image->u32(record + 16, static_cast<uint32_t>(c.stream.size()), "demo length");
    for (size_t i = 0; i < c.stream.size(); ++i)
      image->u8(record + 20 + static_cast<uint32_t>(i), c.stream[i], "demo stream");
    game::demoStart(record);
    EXPECT_EQ(guest::read8(game::player::kLives), 2);
    std::vector<uint8_t> inputs, pressed;
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      // The input lands in player 0's byte although 0x100 is passed.
      game::demoInputRead(0x100);
      inputs.push_back(guest::read8(game::player::kPlayerInput));
      pressed.push_back(guest::read8(game::player::kInputPressed));
    }
    EXPECT_EQ(inputs, c.inputs);
    // By the third frame the input is either still 0x01 or already 0, so no button is newly down.
    EXPECT_EQ(pressed[2], 0); // held on: no new press
    EXPECT_EQ(guest::read32(kDemoBytesLeft), 0u);
    // The longest record takes 24 bytes, so steps of 0x40 keep the cases apart.
    record += 0x40;
  }
}

// The same press is refused in scene 4 and accepted in scene 6. The single sound stop at the end
// shows that the refused check stopped nothing.
TEST_F(StageTest, StartOnTheSecondPadLeavesTheAttractSequenceOutsideTheTitle) {
  guest::write8(game::core::kDemoFlag, 1);
  guest::write8(game::core::kSceneId, 4);
  pad(1, 0, 0x08);
  EXPECT_EQ(game::demoSkipCheck(), 0u);
  guest::write8(game::core::kSceneId, 6);
  EXPECT_EQ(game::demoSkipCheck(), 1u);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
  EXPECT_EQ(calls(callee::kSoundStopAll).size(), 1u);
}

} // namespace
} // namespace stagetest
