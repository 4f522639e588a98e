// The memory units' screens and the save file on the memory card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/core/callees.h"
#include "game/core/tests/fixture.h"
#include "game/stage/globals.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using namespace game::core;

// Two fixtures drive the carried code with its surroundings replaced. The screen tests answer the
// unit calls through dispatch doubles and judge the code by the image words, the state byte and
// the recorded writes. The card tests run saveWrite or saveRead followed by its Done call against
// real files in a temporary folder, while a double records the screen events the save code sends.
// The guest's save block, image pointer and quit flag carry state from one call to the next, so
// the order of calls inside a test matters.
constexpr uint32_t kSave0 = kSavePictures[0], kSave1 = kSavePictures[1];

// A picture whose rows name themselves: row r holds r, r + 0x100, r + 0x200.
void picture(testkit::ImageData& image, uint32_t at, uint16_t seed) {
  for (uint32_t r = 0; r < 32; ++r)
    for (uint32_t w = 0; w < 3; ++w)
      image.u16(at + 6 * r + 2 * w, static_cast<uint16_t>(seed + r + 0x100 * w), "screen picture");
}

// The three doubles take the place of the unit calls: direction picks upright or turned, ready
// tells whether a screen is there, and write receives the finished picture.
class VmuTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    image->u32(0x8C0D0470, 1, "player 0's port");
    image->u32(0x8C0D0474, 7, "player 1's port");
    for (uint32_t a : {kIdlePicture, kSave0, kSave1, kChainPicture})
      picture(*image, a, static_cast<uint16_t>(a & 0xF000));
    // Ten digit glyphs of 16 two-byte rows, then the blank as an eleventh pass. Every row of a
    // glyph holds the same word, 0xD0 plus the digit or 0xBB, so one word read from the image
    // tells which glyph was drawn.
    for (uint32_t d = 0; d <= 10; ++d)
      for (uint32_t r = 0; r < 16; ++r)
        image->u16(d == 10 ? kBlankGlyph + 2 * r : kDigitGlyphs + 32 * d + 2 * r,
                   static_cast<uint16_t>(d == 10 ? 0xBB : 0xD0 + d), "digit glyph row");
    ready.returns(1);
    // 0 means the picture was written; the event test answers 5 to keep a write failing.
    write.returns(0);
    game::vmuScreensInit();
  }
  // A row is three 16-bit words, 6 bytes. No player offset is added, so this reads the first
  // image, player 0's.
  uint16_t word(uint32_t row, uint32_t w) { return guest::read16(kVmuImages + 6 * row + 2 * w); }
  testkit::DispatchDouble direction{0x8C04AEA4}, ready{0x8C04B070}, write{0x8C04B026};
};

TEST_F(VmuTest, TheChainCountShowsItsDigitsUprightAndTurned) {
  struct Case {
    uint16_t count;
    uint16_t glyphs[3];
  };
  // Leading zeros become blanks but inner and final ones stay: 7 shows as blank, blank, 7, while
  // 105 keeps its middle 0.
  const Case cases[] = {{7, {0xBB, 0xBB, 0xD7}}, {40, {0xBB, 0xD4, 0xD0}}, {105, {0xD1, 0xD0, 0xD5}}};
  for (uint32_t turned = 0; turned < 2; ++turned)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.count) + (turned ? " turned" : " upright"));
      direction.returns(turned);
      guest::write16(game::stage::kChainCounter, c.count);
      game::vmuChainShow(0);
      for (uint32_t m = 0; m < 3; ++m) {
        const uint16_t g = c.glyphs[m];
        // Turning by 180 degrees sends row r to 31 - r and word m to 2 - m, and reverses the bits
        // inside the word. The hundreds digit, word 0 of row 5 upright, is therefore found in word
        // 2 of row 26.
        if (turned)
          EXPECT_EQ(word(31 - 5, 2 - m), game::bitsReverse16(g));
        else
          EXPECT_EQ(word(5, m), g);
      }
      // Below the digits, the background: upright as it is, turned by 180 degrees.
      if (turned)
        EXPECT_EQ(word(31 - 20, 2), game::bitsReverse16(static_cast<uint16_t>(0x0000 + 20)));
      else
        EXPECT_EQ(word(20, 1), 0x0000 + 20 + 0x100);
    }
  EXPECT_EQ(direction.calls().back().words[0], 1u); // player 0's port word is 1
  EXPECT_EQ(game::bitsReverse16(0x8001), 0x8001);
  EXPECT_EQ(game::bitsReverse16(0x1234), 0x2C48);
}

TEST_F(VmuTest, EventsNeedAScreenAndTheSaveAnimationStepsEvery17Frames) {
  ready.returns({0});
  game::vmuScreenEvent(0, 2); // no screen yet: lost
  game::vmuScreensUpdate();
  EXPECT_EQ(guest::read8(kVmuState), 0);
  ready.returns(1);
  game::vmuScreensUpdate(); // found
  EXPECT_EQ(guest::read8(kVmuState), 1);
  game::vmuScreenEvent(0, 6); // no such event
  EXPECT_EQ(guest::read8(kVmuState), 1);
  game::vmuScreensUpdate(); // the idle picture
  game::vmuScreensUpdate(); // written
  EXPECT_EQ(guest::read8(kVmuState), 10);
  // Remembers where the animation's writes begin, so that its first one can be checked for player
  // 0's port.
  const std::size_t before = write.calls().size();
  game::vmuScreenEvent(0, 2);
  std::vector<uint32_t> shown; // frames at which a save picture was written
  for (uint32_t frame = 0; frame < 40; ++frame) {
    const std::size_t n = write.calls().size();
    game::vmuScreenUpdate(0);
    if (write.calls().size() != n)
      shown.push_back(frame);
  }
  // The first update after the event writes nothing and the second does, hence frame 1; then 1 +
  // 17 = 18 and 18 + 17 = 35. The next would fall on 52, past the 40 frames run.
  EXPECT_EQ(shown, (std::vector<uint32_t>{1, 18, 35}));
  EXPECT_EQ(write.calls()[before].words[0], 1u);

  write.returns(5); // a failed write is tried again each frame
  game::vmuScreenEvent(0, 5);
  game::vmuScreenUpdate(0);
  game::vmuScreenUpdate(0);
  game::vmuScreenUpdate(0);
  // State 9 lasts as long as the write fails; the first update whose write succeeds moves on to
  // 10, the state also reached after the idle picture.
  EXPECT_EQ(guest::read8(kVmuState), 9);
  write.returns(0);
  game::vmuScreenUpdate(0);
  EXPECT_EQ(guest::read8(kVmuState), 10);
  ready.returns({0});
  game::vmuScreenUpdate(0); // removed
  EXPECT_EQ(guest::read8(kVmuState), 0);
}

class CardTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    folder_ = testkit::temp_folder("core_card");
    saves::set_directory(folder_.string());
    // The failure step and the directory are globals that outlive a test, so both are set here and
    // put back in TearDown.
    saves::g_fail_step = saves::Step::none;
    testkit::card_file_data(*image);
    guest::write32(kQuitAllowed, 1);
    guest::write32(kSaveImage, 0);
    game::saveReset();
    game::buInit(15, 1, gptr<void>(kCardWork), 0x8C06E8C8);
  }
  void TearDown() override {
    saves::g_fail_step = saves::Step::none;
    saves::set_directory("saves");
    std::filesystem::remove_all(folder_);
    CoreTest::TearDown();
  }
  // The name under which the save code's file appears in the folder; the tests use it to check the
  // size, the existence and the removal of the file.
  std::filesystem::path save_file() const { return folder_ / "SORVANE_SYS.VMS"; }
  testkit::DispatchDouble event{callee::kVmuScreenEvent};
  std::filesystem::path folder_;
};

TEST_F(CardTest, ABlockWrittenAndReadBackComesBackWhole) {
  guest::write8(kSaveBlock + 22, 5);
  guest::write32(kSaveBlock + kSaveRankings + 16 * 3, 123456);
  // 1 means a write was started. Quitting stays forbidden until saveWriteDone reports the result,
  // which also gives up the save image and sets its pointer back to 0.
  ASSERT_EQ(game::saveWrite(0), 1);
  EXPECT_EQ(guest::read32(kQuitAllowed), 0u);
  EXPECT_EQ(game::saveWriteDone(), 0);
  EXPECT_EQ(guest::read32(kQuitAllowed), 1u);
  EXPECT_EQ(guest::read32(kSaveImage), 0u);
  EXPECT_EQ(std::filesystem::file_size(save_file()), 34u * 512);
  EXPECT_EQ(game::saveWrite(0), 0); // unchanged: nothing written, no image kept
  EXPECT_EQ(guest::read32(kSaveImage), 0u);
  EXPECT_EQ(game::saveWrite(1), 1); // forced
  EXPECT_EQ(game::saveWriteDone(), 0);

  // Resetting the block first makes sure the values checked below come from the file and not from
  // memory.
  game::saveReset();
  ASSERT_EQ(game::saveRead(), 0);
  EXPECT_EQ(game::saveReadDone(), 0);
  EXPECT_EQ(guest::read8(kSaveBlock + 22), 5);
  EXPECT_EQ(guest::read32(kSaveBlock + kSaveRankings + 16 * 3), 123456u);
  EXPECT_EQ(guest::read32(kSaveImage), 0u);
  std::vector<uint32_t> events;
  for (const auto& c : event.calls())
    events.push_back(c.words[1]);
  // Both real writes send 2 then 4, and the read sends 3 then 4. The unchanged save in between
  // sends nothing, so it leaves no gap or extra pair here.
  EXPECT_EQ(events, (std::vector<uint32_t>{2, 4, 2, 4, 3, 4}));
}

TEST_F(CardTest, AFullCardKeepsTheOldChecksumSoTheNextSaveStillWrites) {
  const uint32_t old_sum = guest::read32(kSaveBlock + kSaveSumWord);
  guest::write8(kSaveBlock + 22, 4);
  std::filesystem::create_directories(folder_);
  // 190 blocks of 512 bytes leave too little room for the 34 blocks of a save.
  std::ofstream(folder_ / "OTHER.VMS", std::ios::binary) << std::string(190 * 512, 'x');
  EXPECT_EQ(game::saveWrite(0), -1);
  // An unforced save is skipped when the checksum matches the block. Had the failed attempt stored
  // the new sum, the retry below would return 0 and the change would never reach the card.
  EXPECT_EQ(guest::read32(kSaveBlock + kSaveSumWord), old_sum);
  EXPECT_EQ(guest::read32(kSaveImage), 0u);
  EXPECT_EQ(game::saveWriteDone(), -1); // after a failed start: no stale success
  EXPECT_EQ(event.calls().back().words[1], 5u);
  std::filesystem::remove(folder_ / "OTHER.VMS");
  EXPECT_EQ(game::saveWrite(0), 1);
  EXPECT_EQ(game::saveWriteDone(), 0);
  EXPECT_TRUE(std::filesystem::exists(save_file()));
}

TEST_F(CardTest, ForeignAndOutOfRangeFilesAreTakenWithCare) {
  // Files written from blocks made foreign or wild here.
  guest::write8(kSaveBlock, 'X');
  ASSERT_EQ(game::saveWrite(1), 1);
  ASSERT_EQ(game::saveWriteDone(), 0);
  game::saveReset();
  guest::write8(kSaveBlock + 22, 2);
  ASSERT_EQ(game::saveRead(), 0);
  // The read itself starts well; the foreign first byte is only noticed in saveReadDone, which
  // refuses the file and leaves the block in memory as it was.
  EXPECT_EQ(game::saveReadDone(), -1);
  EXPECT_EQ(guest::read8(kSaveBlock + 22), 2); // kept
  EXPECT_EQ(event.calls().back().words[1], 5u);

  game::saveReset();
  guest::write8(kSaveBlock + 22, 9);                     // lives: 1-5
  guest::write8(kSaveBlock + 38, 12);                    // play-time counter: 3-9 or 255
  guest::write8(kSaveBlock + 41, 0);                     // chapter reached: 1-5
  guest::write8(kSaveBlock + 52 + 16 * 5 + 12, 7);       // a ranking's chapter byte
  guest::write8(kSaveBlock + 52 + 3840 + 16 * 2 + 5, 0); // a ranking's lives
  guest::write8(kSaveBlock + 20, 0);                     // in range: kept
  guest::write8(kSaveBlock + 23, 1);
  ASSERT_EQ(game::saveWrite(1), 1);
  ASSERT_EQ(game::saveWriteDone(), 0);
  game::saveReset();
  ASSERT_EQ(game::saveRead(), 0);
  EXPECT_EQ(game::saveReadDone(), 0);
  // Out-of-range bytes are replaced one by one and the file is still accepted: lives 9 becomes 3,
  // chapter 0 becomes 1, and a ranking's chapter 7 becomes 0.
  EXPECT_EQ(guest::read8(kSaveBlock + 22), 3);
  EXPECT_EQ(guest::read8(kSaveBlock + 38), 3);
  EXPECT_EQ(guest::read8(kSaveBlock + 41), 1);
  EXPECT_EQ(guest::read8(kSaveBlock + 52 + 16 * 5 + 12), 0);
  EXPECT_EQ(guest::read8(kSaveBlock + 52 + 3840 + 16 * 2 + 5), 3);
  EXPECT_EQ(guest::read8(kSaveBlock + 20), 0);
  EXPECT_EQ(guest::read8(kSaveBlock + 23), 1);

  std::filesystem::remove(save_file());
  // With no file the failure comes from saveRead already, and no image is left behind.
  EXPECT_EQ(game::saveRead(), -1);
  EXPECT_EQ(guest::read32(kSaveImage), 0u);
}

} // namespace
