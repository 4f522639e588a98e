// The save menu and the overwrite confirmation over the native card in a
// temporary folder, stepped by the pads a title frame at a time with the
// title task's card check: new files, overwrites, loads, failed writes and
// loads, the rows greyed by the card, the play time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/tests/card_screens.h"
#include "game/stage/globals.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"

namespace {

using namespace menustest;
using namespace menustest::cards;
using namespace game::menus;
namespace core = game::core;
namespace fs = std::filesystem;

// Drives the save menu with pad presses, one frame at a time, against a card whose files lie in a
// temporary folder. The fixture sets up the heap and the card layer, opens screen 7 and runs a
// card check before each frame, which leaves the card's readiness, the file result and the free
// blocks where the menu reads them. A test lets that check settle, presses, follows the backup
// state, and judges by sounds, helps, texts, the save block and the bytes on the card. Two tests
// unhook the check and write the card's words by hand.
constexpr uint32_t kFileBuffer = 0x8C340000, kAnalysed = 0x8C33F000;

// A file that can't be opened gives an empty vector and no error, so a test that needs the file
// checks its size or contents.
std::vector<char> bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Opening for output truncates the old file, so a shortened copy keeps no tail of the longer one.
void put(const fs::path& p, const std::vector<char>& b) { std::ofstream(p, std::ios::binary).write(b.data(), b.size()); }

// A copy on the host side, so that the block before a step can be compared with guest memory after
// it.
std::vector<uint8_t> block() {
  std::vector<uint8_t> b(core::kSaveBlockSize);
  for (uint32_t i = 0; i < b.size(); ++i)
    b[i] = guest::read8(core::kSaveBlock + i);
  return b;
}

class SaveMenu : public ScreensTest {
protected:
  // The heap is ready and the folder set before buInit starts the card layer. The autosave byte is
  // cleared after saveReset, since the tests count on it starting at 0. The card check is hooked
  // in last, once the screen is open and both states are 0.
  void SetUp() override {
    ScreensTest::SetUp();
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    folder_ = testkit::temp_folder("menus_save");
    saves::set_directory(folder_.string());
    testkit::card_file_data(*image);
    sound_mode_.direct();
    guest::write32(core::kQuitAllowed, 1);
    guest::write32(core::kSaveImage, 0);
    game::saveReset();
    game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
    guest::write8(core::kSaveBlock + core::kSaveAutosave, 0);
    open(7, 0);
    guest::write8(kWork + kBackupState, 0);
    guest::write8(kWork + kCardState, 0);
    before_frame = [this] { card_check(); };
  }
  // The card layer is pointed away from the temporary folder before the folder is deleted.
  void TearDown() override {
    saves::set_directory("saves");
    fs::remove_all(folder_);
    ScreensTest::TearDown();
  }
  // The title task's card check, one step a frame.
  void card_check() {
    const uint32_t W = kWork;
    const int32_t ready = game::buIsReady(0);
    guest::write32(W + kCardReady, static_cast<uint32_t>(ready));
    uint8_t s = guest::read8(W + kCardState);
    // A card that is gone sends any state back to 0, and the branch below then forgets the file
    // result and the free blocks in the same frame.
    if (s != 0 && ready == 0)
      s = 0;
    if (s == 0) {
      guest::write32(W + kFileResult, static_cast<uint32_t>(saves::kNoFile));
      guest::write32(W + kFreeBlocks, 0);
      if (ready == 1)
        s = 1;
    } else if (s == 1) {
      const int32_t r = game::buIsExistFile(0, gptr<char>(game::core::kSaveFileName), {}, {}, 0, 0, 0, 0);
      guest::write32(W + kFileResult, static_cast<uint32_t>(r));
      // A file found settles the check at once, so the free blocks stay 0 in that case. No file
      // leads on to the free count, and another result tries again next frame.
      s = r == 0 ? 3 : r == saves::kNoFile ? 2 : 1;
    } else if (s == 2) {
      const int32_t f = game::buGetDiskFree(0, 0, {}, {}, 0, 0, 0, 0);
      guest::write32(W + kFreeBlocks, static_cast<uint32_t>(f));
      // A negative count is not accepted and is asked for again next frame. State 3 has no branch,
      // so it holds until the card goes or the menu writes 0.
      if (f >= 0)
        s = 3;
    }
    guest::write8(W + kCardState, s);
  }
  // Three frames are the longest undisturbed road from state 0: ready, no file, free count. With a
  // file it takes two. The ASSERT leaves only this helper, so the calling test runs on after a
  // failure.
  void settle() {
    frames(3);
    ASSERT_EQ(guest::read8(kWork + kCardState), 3);
  }
  // As the tests step through them, 0 is the idle menu, 1 and 2 a load, 3 and 4 a save, 5 and 6
  // the notice of success, 7 and 8 the notice of failure.
  uint8_t state() { return guest::read8(kWork + kBackupState); }
  // Writes the block in memory to the card as the game does.
  void write_file() {
    ASSERT_EQ(game::saveWrite(1), 1);
    ASSERT_EQ(game::saveWriteDone(), 0);
  }
  fs::path save_file() const { return folder_ / "SORVANE_SYS.VMS"; }
  // Looks through the sounds of the whole test so far and not just the last frame's, so a false
  // result says the sound was never played.
  bool heard(uint32_t n) {
    const auto s = sounds();
    return std::find(s.begin(), s.end(), n) != s.end();
  }
  bool helped(uint32_t h) {
    const auto s = helps();
    return std::find(s.begin(), s.end(), h) != s.end();
  }
  // Steps until the menu is back in state 0; the frames it took.
  uint32_t until_menu(uint32_t limit = 200) {
    // The limit ends the loop if the menu sticks. The 200 returned then fails the exact counts the
    // tests expect.
    uint32_t n = 0;
    while (state() != 0 && n < limit) {
      frame();
      ++n;
    }
    return n;
  }
  // Frames of the run in which the status text was drawn.
  uint32_t status_frames(uint32_t text_address, uint32_t frames_run) {
    uint32_t n = 0;
    for (uint32_t f = 0; f < frames_run; ++f) {
      // The texts pile up from frame to frame, so only those added by this frame are looked at.
      const std::size_t t = texts.size();
      frame();
      for (std::size_t i = t; i < texts.size(); ++i)
        n += texts[i].text == name_of(text_address) && texts[i].flags == 0x04000600u;
    }
    return n;
  }
  fs::path folder_;
  // The console's sound setting, which the options' apply asks.
  testkit::DispatchDouble sound_mode_{0x8C04C076};
};

TEST_F(SaveMenu, ANewFileIsWrittenByThePadsAndAnalysesBackToTheBlock) {
  settle();
  EXPECT_EQ(guest::read32(kWork + kFreeBlocks), 200u);
  // The two steps down come from different pads, which shows that either one moves the cursor: 0
  // to 1, then 1 to 2.
  press_frame(1, 0x20);
  press_frame(0, 0x20);
  ASSERT_EQ(row(), 2);
  guest::write8(core::kSaveBlock + 22, 5);
  press_frame(0, 0x04);
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(screen(), 7); // no file: no confirmation
  frame();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(texts.back().text, "0-0-0"); // the play time follows the rows
  frame();
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(guest::read8(kWork + kCardState), 0); // the title task checks the card again
  EXPECT_EQ(until_menu(), 129u);                   // the frame that cleared frames, then 128
  EXPECT_EQ(guest::read32(kWork + kFileResult), 0u);
  EXPECT_EQ(extra(kVmuScreenEvent).calls().back().words[1], 0u);
  // Two cursor moves, the confirm and the notice of success, with nothing else played in between.
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{63, 63, 66, 61}));
  // The search wants the two helps next to each other and in this order, so another help between
  // them would fail.
  const std::vector<uint32_t> progress = {kHelpSaving, kHelpSaved};
  const auto h = helps();
  EXPECT_TRUE(std::search(h.begin(), h.end(), progress.begin(), progress.end()) != h.end());

  // The file analyses back to the block in memory.
  const std::vector<char> file = bytes_of(save_file());
  ASSERT_EQ(file.size(), 34u * 512);
  // The file goes back into guest memory so that the card layer's own analysis can check it and
  // say where the data starts.
  for (uint32_t i = 0; i < file.size(); ++i)
    guest::write8(kFileBuffer + i, static_cast<uint8_t>(file[i]));
  ASSERT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kFileBuffer)), 0);
  const uint32_t data = guest::read32(kAnalysed + game::backup::header::kData);
  const std::vector<uint8_t> now = block();
  // The image is made before the new checksum is stored: the file holds the
  // one from before.
  for (uint32_t i = 0; i < core::kSaveBlockSize; ++i) {
    if (i < core::kSaveSumWord || i >= core::kSaveSumWord + 4) {
      ASSERT_EQ(guest::read8(data + i), now[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(now[22], 5);
}

TEST_F(SaveMenu, AnOverwriteAsksOnKeepAndBWritesNothing) {
  write_file();
  const std::vector<char> old = bytes_of(save_file());
  // Memory now differs from the file, so a write would show in the file's bytes.
  guest::write8(core::kSaveBlock + 22, 5);
  settle();
  guest::write8(kMenuCursor, 2);
  press_frame(0, 0x01);
  EXPECT_EQ(screen(), 8);
  EXPECT_EQ(row(), 1); // keep
  EXPECT_EQ(depth(), 2);
  // The state is already 3 while the question is open, and nothing is written until it is
  // answered. Keeping the file puts it back to 0.
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(guest::read8(kWork + kBlink), 0);
  const std::size_t t = texts.size();
  frame(); // the warning shows and beeps
  EXPECT_EQ(sounds().back(), 64u);
  EXPECT_EQ(texts[t].text, text_at(kOverwriteWarning + 2));
  EXPECT_EQ(helps().back(), kOverwriteHelp);

  press_frame(1, 0x02);
  EXPECT_EQ(screen(), 7);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(depth(), 1);
  // Some spare frames, so that a write that came late would be caught too.
  frames(5);
  EXPECT_EQ(bytes_of(save_file()), old);

  press_frame(0, 0x04);
  ASSERT_EQ(screen(), 8);
  // The question opens on keep each time, so overwriting takes a step up before the confirm.
  press_frame(0, 0x10);
  EXPECT_EQ(row(), 0); // overwrite
  press_frame(1, 0x04);
  EXPECT_EQ(screen(), 7);
  EXPECT_EQ(state(), 3);
  frame();
  EXPECT_EQ(state(), 4);
  EXPECT_NE(bytes_of(save_file()), old);
  // The block is reset before the read, so that the 5 checked below comes from the card and not
  // from what was left in memory.
  game::saveReset();
  ASSERT_EQ(game::saveRead(), 0);
  ASSERT_EQ(game::saveReadDone(), 0);
  EXPECT_EQ(guest::read8(core::kSaveBlock + 22), 5);
}

TEST_F(SaveMenu, ALoadRestoresTheOptionsAppliesThemAndResetsTheCredits) {
  guest::write8(core::kSaveBlock + 22, 5);
  guest::write8(core::kSaveBlock + 38, 7);
  guest::write8(core::kSaveBlock + 16, 0);
  write_file();
  // Each value now differs from the one in the file, so what is read back after the load can't be
  // a leftover. Byte 22 should bring the ships to 5, byte 38 the credits to 7, and byte 16 the
  // screen flag to 0.
  guest::write8(core::kSaveBlock + 22, 2);
  guest::write8(core::kSaveBlock + 38, 3);
  guest::write8(core::kSaveBlock + 16, 1);
  guest::write8(game::stage::kCredits, 9);
  guest::write8(game::core::kLivesOption, 2);
  settle();
  guest::write8(kMenuCursor, 1);
  press_frame(0, 0x04);
  EXPECT_EQ(state(), 1);
  frame();
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(guest::read8(game::core::kLivesOption), 2); // not applied yet
  frame();
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(guest::read8(core::kSaveBlock + 22), 5);
  EXPECT_EQ(guest::read8(game::core::kLivesOption), 5);
  EXPECT_EQ(guest::read8(core::kVerticalScreen), 0);
  EXPECT_EQ(guest::read8(game::stage::kCredits), 7);
  const std::vector<uint32_t> progress = {kHelpLoading, kHelpLoaded};
  const auto h = helps();
  EXPECT_TRUE(std::search(h.begin(), h.end(), progress.begin(), progress.end()) != h.end());
  // The notice runs for 128 frames, four rounds of 32 with the text shown in 24 of each: 4 * 24 =
  // 96.
  EXPECT_EQ(status_frames(kResultText, 128), 96u); // 24 frames of every 32
  EXPECT_EQ(sounds().back(), 61u);
  EXPECT_EQ(state(), 6);
  frame();
  EXPECT_EQ(state(), 0);
}

TEST_F(SaveMenu, AFailedWriteKeepsTheOldFileAndTheBlockAndSaysSo) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "card full, over the file" : "folder under a regular file");
    std::vector<char> old;
    if (full) {
      write_file();
      old = bytes_of(save_file());
      // An empty card has 200 blocks free. With 167 taken, 33 are left even if the old save's own
      // blocks are counted as free, one short of the 34 the save needs.
      std::ofstream(folder_ / "OTHER.VMS", std::ios::binary) << std::string(167 * 512, 'x');
    } else {
      // A regular file stands where the path needs a folder, so nothing can be created below it.
      std::ofstream(folder_ / "plain") << "not a folder";
      saves::set_directory((folder_ / "plain" / "card").string());
    }
    guest::write8(kWork + kCardState, 0);
    settle();
    guest::write8(core::kSaveBlock + 22, 4);
    const std::vector<uint8_t> before = block();
    // The sounds of the first round are still in the list in the second, so the count below starts
    // from here.
    const std::size_t sounds_before = sounds().size();
    open(7, 2);
    press_frame(0, 0x04);
    if (full) {
      ASSERT_EQ(screen(), 8);
      press_frame(0, 0x10);
      press_frame(0, 0x04);
    }
    ASSERT_EQ(state(), 3);
    frame();
    EXPECT_EQ(state(), 7);
    EXPECT_EQ(helps().back(), kHelpSaveFailed);
    EXPECT_EQ(status_frames(kStatusFailed, 128), 96u);
    EXPECT_EQ(state(), 8);
    frame();
    EXPECT_EQ(state(), 0);
    const std::vector<uint32_t> all = sounds();
    // Sound 64 is both the warning's beep and the failure's. The question appears only in the full
    // round, so one is taken off there and the failure's own must remain.
    EXPECT_EQ(std::count(all.begin() + static_cast<long>(sounds_before), all.end(), 64u) - (full ? 1 : 0), 1);
    EXPECT_FALSE(heard(61));
    EXPECT_FALSE(helped(kHelpSaved));
    EXPECT_TRUE(block() == before); // the checksum too
    if (full) {
      EXPECT_EQ(bytes_of(save_file()), old);
    }
    saves::set_directory(folder_.string());
    // In the second round there is no such file, and remove then just returns false.
    fs::remove(folder_ / "plain");
  }
}

TEST_F(SaveMenu, AFailedLoadLeavesTheBlockTheOptionsAndTheCredits) {
  enum Kind { foreign, flipped, short_file };
  for (const Kind kind : {foreign, flipped, short_file}) {
    SCOPED_TRACE(kind);
    game::saveReset();
    // Written through the normal save path with a wrong first byte, so the file itself is well
    // formed and only its content is foreign.
    if (kind == foreign)
      guest::write8(core::kSaveBlock, 'X');
    write_file();
    guest::write8(core::kSaveBlock, 'S');
    std::vector<char> file = bytes_of(save_file());
    // One bit is turned at byte 128 + 1536 + 200 = 1864, and the sums stored in the file are left
    // as they were.
    if (kind == flipped)
      file[0x80 + 3 * 512 + 200] ^= 0x10;
    if (kind == short_file) {
      // Of the 17408 bytes only the first 512 remain. With the CRC cleared as well, the load has
      // to fail on the data that is gone.
      file.resize(512);
      file[0x46] = file[0x47] = 0; // no CRC to check
    }
    put(save_file(), file);
    guest::write8(core::kSaveBlock + 22, 2);
    guest::write8(core::kLivesOption, 4);
    guest::write8(game::stage::kCredits, 9);
    const std::vector<uint8_t> before = block();
    guest::write8(kWork + kCardState, 0);
    settle();
    open(7, 1);
    press_frame(0, 0x04);
    frames(3);
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(helps().back(), kHelpLoadFailed);
    EXPECT_TRUE(block() == before);
    EXPECT_EQ(guest::read8(core::kLivesOption), 4);
    EXPECT_EQ(guest::read8(game::stage::kCredits), 9);
    // The failure notice takes 129 frames from state 7. One of them is already spent when state 8
    // is seen, which leaves 128.
    EXPECT_EQ(until_menu(), 128u);
  }
}

TEST_F(SaveMenu, TheCardGreysRowsAndItsRowsIgnoreConfirm) {
  // The card check would overwrite the words that each case sets by hand.
  before_frame = nullptr;
  struct Case {
    int32_t ready, file, free_blocks;
    bool grey[4];
  };
  const Case cases[] = {
      {0, saves::kNoFile, 0, {true, true, true, false}},  // no card
      {1, saves::kNoFile, 33, {false, true, true, false}}, // no file, 33 free
      {1, 0, 0, {false, false, false, false}},             // the file, nothing free
  };
  for (const Case& c : cases) {
    // Makes a number that tells the cases apart: 0, 133 and 100.
    SCOPED_TRACE(c.ready * 100 + c.free_blocks);
    guest::write32(kWork + kCardReady, static_cast<uint32_t>(c.ready));
    guest::write32(kWork + kFileResult, static_cast<uint32_t>(c.file));
    guest::write32(kWork + kFreeBlocks, static_cast<uint32_t>(c.free_blocks));
    // Set to full first, so that the 0x60 found on a greyed label was put there by this frame.
    guest::write8(game::draw::kSpriteAlpha, 0xFF);
    open(7, 3);
    texts.clear();
    frame();
    for (uint32_t r = 0; r < 4; ++r) {
      const auto label = std::find_if(texts.begin(), texts.end(),
                                      [&](const Drawn& d) { return d.text == table_text(kBackupRows + 4 * r); });
      ASSERT_NE(label, texts.end());
      EXPECT_EQ(label->flags, c.grey[r] ? 0x24000400u : 0x04000400u) << "row " << r;
      if (c.grey[r]) {
        EXPECT_EQ(label->alpha, 0x60) << "row " << r;
      }
    }
    // Confirm, left and right on each greyed row do nothing.
    for (uint32_t r = 0; r < 3; ++r) {
      if (!c.grey[r])
        continue;
      // Opened anew for each row, so that the cursor stands on the greyed row when the press
      // comes.
      open(7, static_cast<uint8_t>(r));
      const std::size_t s = sounds().size();
      press_frame(0, 0x04 | 0x40);
      EXPECT_EQ(state(), 0);
      EXPECT_EQ(screen(), 7);
      EXPECT_EQ(guest::read8(core::kSaveBlock + core::kSaveAutosave), 0);
      EXPECT_EQ(sounds().size(), s);
    }
  }
  // The leave row works without a card.
  guest::write32(kWork + kCardReady, 0);
  open(7, 3);
  press_frame(1, 0x04);
  EXPECT_EQ(screen(), 1);
}

TEST_F(SaveMenu, TheAutosaveRowTogglesWithItsArrowsAndThePlayTimeIsShown) {
  before_frame = nullptr;
  guest::write32(kWork + kCardReady, 1);
  guest::write32(kWork + kFileResult, 0);
  struct Case {
    uint32_t seconds;
    const char* shown;
  };
  // 3661 is 3600 + 60 + 1 and shows as 1-1-1 without leading zeros, and 86399 is the last second
  // before 24 hours. The highest 32-bit value shows dashes and no time.
  for (const Case& c : {Case{3661, "1-1-1"}, Case{0xFFFFFFFF, "--:--:--"}, Case{86399, "23-59-59"}}) {
    guest::write32(core::kSaveBlock + 48, c.seconds);
    texts.clear();
    frame();
    EXPECT_EQ(texts.back().text, c.shown);
    EXPECT_EQ(texts.back().flags, 0x04000500u);
    EXPECT_EQ(texts.back().x, 0.0f);
  }
  guest::write8(kWork + kStep, 0);
  texts.clear();
  // With the card ready and the file found the row is live, and the press turns the autosave byte
  // from 0 to 1. The value text and the help are therefore entry 1 of their tables, 4 bytes in.
  press_frame(1, 0x80);
  EXPECT_EQ(guest::read8(core::kSaveBlock + core::kSaveAutosave), 1);
  EXPECT_EQ(sounds().back(), 26u);
  const auto value = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text[0] == 't' && d.flags == 0x04000600u; });
  ASSERT_NE(value, texts.end());
  EXPECT_EQ(value->text, table_text(kAutosaveValues + 4));
  const auto left = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text == "<"; });
  ASSERT_NE(left, texts.end());
  // At the value's x less the gap and the width (8), placed (doubled).
  const float left_x = 2 * (guest::read_float(kBackupLeftArrowX) - (guest::read_float(kBackupArrowGap) + 8.0f));
  EXPECT_EQ(left->x, left_x);
  EXPECT_EQ(helps().back(), guest::read32(kAutosaveHelps + 4));
}

} // namespace
