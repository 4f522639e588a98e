// The boot scene's card check over the native card in a temporary folder:
// a file loaded, a file created, too few blocks, a failed write, the messages
// and their lines, the draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "sdk/backup/backup.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"
#include "testkit/disc_builder.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;

// The save routines are doubled, so a test decides how a read or write ends. Whether the file
// exists and how much room is left still comes from the native card.
constexpr uint32_t kSaveWriteDone = game::core::callee::kSaveWriteDone, kSaveWrite = game::core::callee::kSaveWrite,
                   kSaveReadDone = 0x8C06E798, kSaveRead = 0x8C06E83C, kOptionsApply = testkit::callee::kOptionsApply,
                   kClipPlayArea = game::clib::kClipPlayArea, kClipOff = game::clib::kClipOff;

// Each test starts with a created task and an empty card folder. It then adds files or sets a
// double's answer, and steps the update one frame at a time while watching the state byte and the
// lines shown.
class Boot : public MenusTest {
protected:
  static constexpr uint32_t kData = kWork + 24;
  void SetUp() override {
    MenusTest::SetUp();
    folder_ = testkit::temp_folder("menus_boot");
    saves::set_directory(folder_.string());
    image->text(game::core::kSaveFileName, "SORVANE_SYS", "save file name");
    guest::write32(core::kCardWork, 0);
    // The card is started on the still empty folder. Tests add their files after this, and the
    // first update still finds them.
    game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
    for (const uint32_t a :
         {kSaveWriteDone, kSaveWrite, kSaveReadDone, kSaveRead, kOptionsApply, kClipPlayArea, kClipOff}) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct();
    }
    // Twenty-eight message lines: style 1 + k, x 10k, y 20k, text 0x8C0D3800 + 16k.
    for (uint32_t k = 0; k < 28; ++k) {
      // The 28 entries of 16 bytes form one run that holds several message lists, each starting at
      // its own entry. As every value depends on k, an expected text or position tells which entry
      // was used.
      const uint32_t e = kBootListLoading + 16 * k;
      image->u32(e, 1 + k, "message line style");
      image->f32(e + 4, 10.0f * k, "message line x");
      image->f32(e + 8, 20.0f * k, "message line y");
      image->pointer(e + 12, 0x8C0D3800 + 16 * k, "message line text");
    }
    image->f32(kBootLineDx, 1.0f, "line x offset");
    image->f32(kBootLineDy, 2.0f, "line y offset");
    // Read as floats, these words are 3.0 and 1.0. The second one fills both the fourth and the
    // fifth word of each line's placement.
    image->u32(kBootPlaceWord2, 0x40400000, "line word 2");
    image->u32(kBootPlaceWord34, 0x3F800000, "line words 3 and 4");
    at(kTaskCreate).returns(kData);
    // The creation needs the task double's answer from the line above, because it writes its line
    // placements through the returned pointer.
    bootCardCreateOnce();
  }
  void TearDown() override {
    // The doubles are dropped by hand because members otherwise live until the fixture object is
    // destroyed, which is after the base class has torn down. The save directory is likewise
    // switched back before its folder is deleted.
    doubles.clear();
    saves::set_directory("saves");
    std::filesystem::remove_all(folder_);
    MenusTest::TearDown();
  }
  void bootCardCreateOnce() { game::bootCardCreate(); }
  testkit::DispatchDouble& d(uint32_t a) {
    for (auto& p : doubles)
      if (p->address() == a)
        return *p;
    throw std::out_of_range("no double");
  }
  // A card block is 512 bytes, so 34 blocks make a file of 17408 bytes. The content is filler, as
  // the routine that would read it is doubled.
  void file(const std::string& name, uint32_t blocks) {
    std::ofstream(folder_ / name, std::ios::binary) << std::string(512 * blocks, 'x');
  }
  uint8_t state() { return guest::read8(kData + kBootState); }
  // Runs one update and then clears both pads, so a press made before the call lasts exactly one
  // frame.
  void frame() {
    game::bootCardUpdate(gptr<uint8_t>(kData), {}, {}, {}, 0, 0, 0, 0);
    press(0, 0);
    press(1, 0);
  }
  // A line's texture word also tells whether the line is shown: zero means that it has none.
  uint32_t texture(uint32_t k) { return guest::read32(kData + kBootLineTextures + 4 * k); }
  // The number of lines now shown.
  uint32_t shown() {
    uint32_t n = 0;
    for (uint32_t k = 0; k < kBootLineCount; ++k)
      n += texture(k) != 0;
    return n;
  }
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;
  std::filesystem::path folder_;
};

TEST_F(Boot, TheTaskStartsWithItsLinePlacementsAndNoTextures) {
  EXPECT_EQ(calls(kTaskCreate)[0].words[0], kBootCardUpdate);
  EXPECT_EQ(calls(kTaskCreate)[0].words[1], kBootCardDraw);
  EXPECT_EQ(calls(kTaskCreate)[0].words[2], kBootCardWorkSize);
  EXPECT_EQ(guest::read32(kData - 12), kBootCardTextFreeJump);
  for (uint32_t k = 0; k < kBootLineCount; ++k) {
    // A placement is five words, 20 bytes. The first two are x and y, which are filled in when a
    // message is shown, so only the three constant words are checked here.
    const uint32_t place = kData + kBootLines + 20 * k;
    EXPECT_EQ(guest::read32(place + 8), 0x40400000u);
    EXPECT_EQ(guest::read32(place + 12), 0x3F800000u);
    EXPECT_EQ(guest::read32(place + 16), 0x3F800000u);
    EXPECT_EQ(texture(k), 0u);
  }
}

// Follows the path 9, 11, 12, 17: write the file, see the write finish, show the result, wait for
// Start. The doubled write reports success by default, so no frame is spent waiting for it.
TEST_F(Boot, ACardWithoutTheFileGetsItCreatedAndStartGoesOn) {
  frame();
  EXPECT_EQ(state(), 9);
  frame();
  ASSERT_EQ(d(kSaveWrite).calls().size(), 1u);
  EXPECT_EQ(d(kSaveWrite).calls()[0].words[0], 1u);
  EXPECT_EQ(shown(), 2u);
  frame(); // the write is done at once
  EXPECT_EQ(state(), 11);
  frame();
  EXPECT_EQ(sounds(), std::vector<uint32_t>{26});
  EXPECT_EQ(shown(), 2u);
  // Two lines ending at entry 17 mean that the list starts at entry 16.
  EXPECT_EQ(calls(kTextLineTexture).back().words[1], 0x8C0D3800u + 16 * 17); // list 0x8C0D368C, last line
  // Without a press the state stays at 12 over these frames. The press that moves it on comes from
  // the second pad, so either pad may answer.
  for (int i = 0; i < 3; ++i)
    frame();
  EXPECT_EQ(state(), 12);
  press(1, 0x08);
  frame();
  EXPECT_EQ(state(), 17);
  // The mode is cleared only once state 17 is reached, so the 2 found below must have been written
  // by the frame that leaves the scene.
  guest::write8(core::kGameMode, 0);
  frame();
  EXPECT_EQ(guest::read8(core::kGameMode), 2);
  EXPECT_EQ(guest::read8(core::kDemoFlag), 1);
  EXPECT_EQ(sounds().back(), 61u);
  EXPECT_EQ(d(kSaveRead).calls().size(), 0u);
}

// Follows the path 1, 2, 3, 4 with one step a frame: file found, read started, read finished,
// options applied and message shown. The file must not be written on this path.
TEST_F(Boot, ACardWithTheFileLoadsItAndAppliesTheOptions) {
  file("SORVANE_SYS.VMS", 34);
  frame();
  EXPECT_EQ(state(), 1);
  frame();
  EXPECT_EQ(d(kSaveRead).calls().size(), 1u);
  EXPECT_EQ(state(), 2);
  frame();
  EXPECT_EQ(state(), 3);
  frame();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(d(kOptionsApply).calls().size(), 1u);
  EXPECT_EQ(sounds(), std::vector<uint32_t>{26});
  EXPECT_EQ(calls(kTextLineTexture).back().words[1], 0x8C0D3800u + 16 * 3); // list 0x8C0D35AC
  EXPECT_EQ(d(kSaveWrite).calls().size(), 0u);
}

TEST_F(Boot, AFailedLoadShowsTheDamagedFileMessage) {
  file("SORVANE_SYS.VMS", 34);
  // An answer of -1 means that the read failed. The path then ends in state 6 with sound 64
  // instead of 26, and the options stay unapplied.
  d(kSaveReadDone).returns(static_cast<uint32_t>(-1));
  for (int i = 0; i < 4; ++i)
    frame();
  EXPECT_EQ(state(), 6);
  EXPECT_EQ(sounds(), std::vector<uint32_t>{64});
  EXPECT_EQ(shown(), 4u);
  EXPECT_EQ(d(kOptionsApply).calls().size(), 0u);
}

TEST_F(Boot, ThirtyThreeFreeBlocksWriteNothingAndSayTheCardIsFull) {
  // A card has 200 blocks for files, so 167 taken leave 33. That is one fewer than the 34 blocks
  // the save file has in the loading tests.
  file("OTHER.VMS", 167);
  frame();
  EXPECT_EQ(state(), 15);
  frame();
  EXPECT_EQ(state(), 16);
  EXPECT_EQ(sounds(), std::vector<uint32_t>{64});
  EXPECT_EQ(shown(), 6u);
  EXPECT_EQ(d(kSaveWrite).calls().size(), 0u);
  press(0, 0x08);
  frame();
  EXPECT_EQ(state(), 17);
}

TEST_F(Boot, AFailedWriteSaysSoAndStartGoesOn) {
  // The write is still started, and it is the later question whether it is done that answers -1.
  // Four lines ending at entry 21 place the failure message at entries 18 to 21.
  d(kSaveWriteDone).returns(static_cast<uint32_t>(-1));
  for (int i = 0; i < 4; ++i)
    frame();
  EXPECT_EQ(state(), 14);
  EXPECT_EQ(sounds(), std::vector<uint32_t>{64});
  EXPECT_EQ(shown(), 4u);
  EXPECT_EQ(calls(kTextLineTexture).back().words[1], 0x8C0D3800u + 16 * 21); // list 0x8C0D36AC, last line
  press(0, 0x08);
  frame();
  EXPECT_EQ(state(), 17);
}

TEST_F(Boot, AShorterMessageLeavesNoStaleLineAndTheCountStopsAtSixteen) {
  game::bootCardText(kData, kBootListNoCard, 6);
  EXPECT_EQ(shown(), 6u);
  // The list starts at entry 8, so its second line is entry 9: x is 10 * 9 + 1 = 91 and y is 20 *
  // 9 + 2 = 182, the table's position plus the common offset.
  EXPECT_EQ(guest::read_float(kData + kBootLines + 20), 10.0f * 9 + 1.0f);
  EXPECT_EQ(guest::read_float(kData + kBootLines + 24), 20.0f * 9 + 2.0f);
  EXPECT_EQ(calls(kTextLineTexture)[0].words[0], 1u + 8);
  game::bootCardText(kData, kBootListLoaded, 2);
  EXPECT_EQ(shown(), 2u);
  // The first call found no textures to free, so these six are all of its lines. The whole old
  // message goes before the two new lines are made.
  EXPECT_EQ(calls(kTextLineFree).size(), 6u);
  const testkit::WriteSet writes;
  // A count of 200 must be cut to 16. As shown() looks no further than the line slots, it could
  // not notice a write past them, so the changed addresses are checked against the end of the work
  // area too.
  game::bootCardText(kData, kBootListLoading, 200);
  EXPECT_EQ(shown(), 16u);
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_LT(r.address, kData + kBootCardWorkSize);
  game::bootCardTextFreeJump(kData);
  EXPECT_EQ(shown(), 0u);
}

// The turned screen uses another background placement and switches the clipping off and on again.
// After the second, unturned draw the clip counts must still be one, so that pair belongs to the
// turned case alone.
TEST_F(Boot, TheDrawPlacesTheBackgroundByOrientationAndDrawsTheShownLines) {
  game::bootCardText(kData, kBootListLoading, 2);
  guest::write8(core::kVerticalScreen, 1);
  game::bootCardDraw(kData);
  ASSERT_EQ(calls(kSpriteDraw).size(), 1u);
  EXPECT_EQ(calls(kSpriteDraw)[0].words[0], 0x0400000Cu);
  EXPECT_EQ(calls(kSpriteDraw)[0].words[1], 0x00020000u);
  EXPECT_EQ(calls(kSpriteDraw)[0].words[2], 0x8C0D3758u);
  ASSERT_EQ(calls(kTextLineDraw).size(), 2u);
  EXPECT_EQ(calls(kTextLineDraw)[1].words[2], kData + kBootLines + 20);
  EXPECT_EQ(d(kClipOff).calls().size(), 1u);
  EXPECT_EQ(d(kClipPlayArea).calls().size(), 1u);
  guest::write8(core::kVerticalScreen, 0);
  game::bootCardDraw(kData);
  EXPECT_EQ(calls(kSpriteDraw)[1].words[2], kBootBackground);
  EXPECT_EQ(d(kClipOff).calls().size(), 1u);
}

} // namespace
