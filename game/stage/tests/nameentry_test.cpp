// The name entry: the cyclic key row, deleting back, the time-out and the
// filter of whole names.
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/callees.h"
#include "game/menus/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Runs the name-entry task one call at a time on a work block at a fixed guest address and checks
// the cursor, the position and the letters it leaves there. SetUp clears the state byte, then
// spends one task call, so a test begins with entry already under way. press() feeds one more
// frame of buttons, and the three readers look at the block's bytes afterwards. The time-out test
// also calls the task without press() and so has to count the calls already made.
class NameEntryTest : public StageTest {
protected:
  static constexpr uint32_t kWork = 0x8C336000;
  testkit::DispatchDouble ranking_add{kRankingAdd}, draw{kNameEntryDraw};
  void SetUp() override {
    StageTest::SetUp();
    ranking_add.direct();
    draw.direct();
    guest::write8(kWork + 2, 0);
    guest::write8(kWork, 0);
    guest::write8(kNameEntryMask, 1);
    guest::write8(game::core::kSceneId, 6);
    game::nameEntryTask(kWork); // set-up and a first entry frame
  }
  // One frame with these buttons newly pressed and these firing by repeat.
  void press(uint32_t pressed, uint32_t repeats = 0) {
    pad(0, 0, pressed);
    // The repeats are written at the moment the task asks for them. They are captured by value
    // because the answer can still be called by later task calls, after press() has returned.
    callee(kPadRepeatsUpdate).answers([repeats](const CallArgs&) {
      guest::write32(game::draw::kPadRepeats, repeats);
      return CallResult{};
    });
    game::nameEntryTask(kWork);
    pad(0, 0, 0);
  }
  uint8_t cursor() const { return guest::read8(kWork + 8); }
  uint8_t position() const { return guest::read8(kWork + 10); }
  // Masking turns the guest address into an offset in RAM: 0x8C33600B becomes 0x33600B. The read
  // runs up to a zero byte, so the three letters need one after them.
  std::string name() const { return reinterpret_cast<const char*>(guest::ram + ((kWork + 11) & 0xFFFFFF)); }
};

TEST_F(NameEntryTest, TheCursorWrapsBetweenAAndTheEndKey) {
  EXPECT_EQ(cursor(), 65);
  press(0, 0x40);
  EXPECT_EQ(cursor(), 110);
  press(0, 0x80);
  EXPECT_EQ(cursor(), 65);
  EXPECT_EQ(name(), "A  ");
  EXPECT_EQ(calls(callee::kSoundPlay).size(), 2u);
  EXPECT_EQ(calls(callee::kSoundPlay)[0].words[1], 26u);
  // B at position 0 does nothing, and plays nothing.
  press(0x02);
  EXPECT_TRUE(calls(callee::kSoundEffect).empty());
}

TEST_F(NameEntryTest, DeletingBackOntoAHashPutsTheCursorOnTheHashKey) {
  // The bound stops at 254 because a uint8_t is always below 256 and the loop would not end.
  // Characters that map to key 108 are left out of the round trip.
  for (uint8_t c = 0; c < 256 - 1; ++c) {
    const uint8_t key = game::nameEntryIndex(c);
    if (key != 108) {
      EXPECT_EQ(game::nameEntryChar(key), c) << int(c);
    }
  }
  guest::write8(kWork + 8, game::nameEntryIndex('#'));
  EXPECT_EQ(cursor(), 104);
  press(0x04); // # in slot 0
  press(0x04); // # in slot 1
  EXPECT_EQ(position(), 2);
  // Deleting steps back to slot 1 but leaves its # in the name; the cursor moves to that letter's
  // key, 104.
  press(0x02);
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(cursor(), 104);
  EXPECT_EQ(name(), "## ");
}

TEST_F(NameEntryTest, TheEntryTimesOutAfter1860FramesWithSpaces) {
  guest::write8(kWork + 8, 'K');
  press(0x04);
  int frames = 2; // the set-up's frame and this one
  // The limit of 3,000 makes a missing time-out fail the test instead of hanging it. The 1,861
  // calls counted include the one in SetUp, so 1,860 follow it.
  while (guest::read8(kWork) == 1 && frames < 3000) {
    game::nameEntryTask(kWork);
    ++frames;
  }
  EXPECT_EQ(frames, 1861);
  EXPECT_EQ(name(), "K  ");
  ASSERT_EQ(ranking_add.calls().size(), 1u);
  EXPECT_EQ(ranking_add.calls()[0].words[1], kWork + 11);
  // The end wait, then the continue offer and the close.
  for (int i = 0; i < 91; ++i)
    game::nameEntryTask(kWork);
  EXPECT_EQ(guest::read8(kWork), 2);
  game::nameEntryTask(kWork);
  EXPECT_EQ(guest::read8(kWork), 3);
  game::nameEntryTask(kWork);
  EXPECT_EQ(guest::read8(kNameEntryMask), 0);
  EXPECT_EQ(guest::read8(kContinueMask), 1);
}

TEST_F(NameEntryTest, OnlyWholeFilteredNamesAreReplaced) {
  image->text(0x8C0D107A, "BAD", "filtered name");
  image->text(0x8C0D107E, "OK!", "substitute");
  image->text(0x8C0D1082, "XXX", "filtered name");
  image->text(0x8C0D1086, "YYY", "filtered name");
  image->text(0x8C0D108A, "ZZZ", "substitute");
  image->text(0x8C0D108E, "QQQ", "filtered name");
  image->text(0x8C0D1092, "WWW", "filtered name");
  image->text(0x8C0D1096, "VVV", "filtered name");
  const std::pair<const char*, const char*> cases[] = {
      {"BAD", "OK!"}, {"YYY", "ZZZ"}, {"BA ", "BA "}, {"BAE", "BAE"}};
  for (const auto& [in, out] : cases) {
    // Four bytes are copied so that the terminating zero goes along with the three letters.
    for (uint32_t i = 0; i < 4; ++i)
      guest::write8(kWork + 11 + i, static_cast<uint8_t>(in[i]));
    game::nameEntryFilter(kWork);
    EXPECT_EQ(name(), out) << in;
  }
}

} // namespace
} // namespace stagetest
