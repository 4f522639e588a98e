// Files on a served card: handles, data and executable blocks, the entry
// operations and the listing, whole-file saves, loads and rewrites, free
// space and defragmenting, and the command loop that runs them.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/backup/tests/vms_card.h"
#include "testkit/carried_test.h"

namespace {

using namespace game::backup;
using backuptest::VmsCard;

// These tests run the file calls against a simulated card whose bytes can be inspected in
// card().image. The set-up initialises the library, mounts drive 0 and formats it, in that order,
// so each test begins with an empty file system. Tests make files through handles or whole-file
// saves, or lay entries and chains down by hand when they need a particular layout. They check the
// FAT and directory through fat() and entry_of(), and the card's image where the write itself
// matters. The last test sends its work through a command record and vmsfs_c_dispatch.
constexpr uint32_t kBuffer = 0x8C240000, kLabel = 0x8C250000, kTime = 0x8C250040, kNames = 0x8C250100,
                   kOut = 0x8C250400, kRecord = 0x8C250440, kData = 0x8C260000, kBack = 0x8C270000;

// There is no length limit, so the address must hold a zero-terminated string.
std::string text_at(uint32_t at) {
  std::string s;
  for (uint8_t c; (c = guest::read8(at)) != 0; ++at)
    s += static_cast<char>(c);
  return s;
}

class FileTest : public backuptest::VmsTest {
protected:
  void SetUp() override {
    VmsTest::SetUp();
    // The card is optional so that it is built here, after the base set-up, and not along with the
    // fixture.
    card_.emplace();
    guest::write32(kFatBlocksByMode, 1);
    guest::write32(kDirBlocksByMode, 13);
    // A fatal failure here or in the next two steps keeps the test body from running on an
    // unformatted card.
    ASSERT_EQ(game::vmsfs_init(15, 0x01, kBuffer), 0);
    ASSERT_EQ(game::vmsfs_mount(0), 0);
    ASSERT_EQ(game::vmsfs_format(0, kLabel, 9, kTime, 0), 0);
    for (uint32_t i = 0; i < 8 * 512; ++i)
      guest::write8(kData + i, static_cast<uint8_t>(i * 7 + i / 512));
  }
  // A name in guest memory, sixteen bytes each.
  static uint32_t name(uint32_t slot, const std::string& text) {
    // Calls with the same slot overwrite each other, so names needed at the same time, as in a
    // rename or a delete list, take different slots.
    const uint32_t at = kNames + 16 * slot;
    for (uint32_t i = 0; i < 16; ++i)
      guest::write8(at + i, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return at;
  }
  static uint32_t fat(uint32_t block) { return game::FUN_8c05f3ac(0, block); }
  static uint32_t entry_of(uint32_t index) { return game::FUN_8c05f4f4(0, index); }
  static uint32_t handle() { return guest::read32(kOut); }
  // A data file of `blocks` blocks of kData, written through a handle.
  static void write_file(uint32_t file, uint32_t blocks) {
    // An ASSERT in a helper leaves only the helper; the calling test carries on after the failure.
    ASSERT_EQ(game::vmsfs_fcreate(0, file, kTime, kOut), 0);
    ASSERT_EQ(game::vmsfs_fwrite(handle(), kData, blocks, 0), 0);
    ASSERT_EQ(game::vmsfs_fclose(handle(), 0), 0);
  }
  // An entry laid down by hand, with its chain.
  static void lay(uint32_t index, uint8_t type, const std::string& text, std::vector<uint32_t> blocks) {
    const uint32_t e = entry_of(index);
    guest::write8(e + entry::kType, type);
    for (uint32_t i = 0; i < 12; ++i)
      guest::write8(e + entry::kName + i, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    // An entry without blocks starts at 0xFFFF, the same value an empty file made by the library
    // gets.
    guest::write16(e + entry::kFirstBlock, static_cast<uint16_t>(blocks.empty() ? 0xFFFF : blocks[0]));
    guest::write16(e + entry::kBlocks, static_cast<uint16_t>(blocks.size()));
    // Each block points to the next and the last one holds kEnd: {120, 121, 122} gives 120 to 121,
    // 121 to 122, and 122 the end mark.
    for (size_t i = 0; i < blocks.size(); ++i)
      game::FUN_8c05f354(0, blocks[i], i + 1 < blocks.size() ? blocks[i + 1] : fat::kEnd);
  }
  // Marks the blocks from `from` up to but not including `to` as bad, so that no file can be given
  // them.
  static void fill_user_area(uint32_t from, uint32_t to) {
    for (uint32_t b = from; b < to; ++b)
      game::FUN_8c05f354(0, b, fat::kBad);
  }
  VmsCard& card() { return *card_; }
  std::optional<VmsCard> card_;
};

TEST_F(FileTest, ADataFileTakesBlocksFromTheTopAndReadsBackInOrder) {
  const uint32_t file = name(0, "GAME_DATA");
  write_file(file, 3);
  // Data files grow downwards from block 199, the highest of the 200 user blocks, so block i of
  // the file lies in block 199 - i of the card.
  EXPECT_EQ(fat(199), 198u);
  EXPECT_EQ(fat(198), 197u);
  EXPECT_EQ(fat(197), fat::kEnd);
  for (uint32_t i = 0; i < 3; ++i)
    for (uint32_t k = 0; k < 512; k += 97)
      EXPECT_EQ(card().image[512 * (199 - i) + k], guest::read8(kData + 512 * i + k)) << i << " " << k;
  // The entry and the FAT are on the card once the file is closed.
  const uint32_t on_card = 512 * 253;
  EXPECT_EQ(card().image[on_card], entry::kData);
  // Only the low byte of each 16-bit field is compared, which is enough for values below 256 such
  // as 199.
  EXPECT_EQ(card().image[on_card + entry::kFirstBlock], 199);
  EXPECT_EQ(card().image[on_card + entry::kBlocks], 3);
  // The FAT is in block 254 with two bytes for each block, so the entry of block 199 is at byte
  // 398.
  EXPECT_EQ(card().image[512 * 254 + 2 * 199], 198);

  ASSERT_EQ(game::vmsfs_fopen(0, file, kOut), 0);
  // Each read returns the number of blocks still left, which also gives the place in the buffer: 2
  // left is offset 0, 1 left is 512 and 0 left is 1024.
  for (const int32_t left : {2, 1, 0})
    EXPECT_EQ(game::vmsfs_fread1(handle(), kBack + 512 * (2 - left), 0, 0), left);
  guest::write8(kBack + 3 * 512, 0xEE);
  EXPECT_EQ(game::vmsfs_fread1(handle(), kBack + 3 * 512, 0, 0), 0);
  EXPECT_EQ(guest::read8(kBack + 3 * 512), 0xEE) << "reading past the end touches nothing";
  for (uint32_t i = 0; i < 3 * 512; i += 61)
    EXPECT_EQ(guest::read8(kBack + i), guest::read8(kData + i)) << i;
  EXPECT_EQ(game::vmsfs_fseek(handle(), 0, 0, 0), 0) << "a move counts on from the blocks left";
  // Forgets the writes made while the file was created, so that only the close is judged.
  card().write_requests.clear();
  EXPECT_EQ(game::vmsfs_fclose(handle(), 0), 0);
  EXPECT_TRUE(card().write_requests.empty()) << "a file opened for reading writes nothing at its close";

  // A block that takes no write is marked bad and the next free one taken.
  card().bad = {196};
  game::vmsfs_setretry(0);
  write_file(name(1, "SECOND"), 1);
  EXPECT_EQ(fat(196), fat::kBad);
  EXPECT_EQ(fat(195), fat::kEnd);
}

TEST_F(FileTest, AFreeBlockAnEntryStillStartsAtIsKeptOutOfUse) {
  lay(0, entry::kData, "STALE", {199});
  // The entry still names block 199 while the FAT calls it free. Whether it counts as free depends
  // on kFreeSkipsStarts: 200 blocks without the flag, 199 with it.
  game::FUN_8c05f354(0, 199, fat::kFree);
  EXPECT_EQ(game::vmsfs_diskfree(0, 0, 0, 0), 200);
  guest::write32(kFreeSkipsStarts, 1);
  EXPECT_EQ(game::vmsfs_diskfree(0, 0, 0, 0), 199);
  write_file(name(0, "NEW"), 1);
  // Block 199 now carries an end mark instead of being free, and the new file, in entry 1 behind
  // the stale one, starts at 198.
  EXPECT_EQ(fat(199), fat::kEnd);
  EXPECT_EQ(guest::read16(entry_of(1) + entry::kFirstBlock), 198);
}

TEST_F(FileTest, HandlesRunOutAndMissingOrEmptyFilesDoNotOpen) {
  const uint32_t file = name(0, "A");
  write_file(file, 1);
  std::vector<uint32_t> handles;
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(game::vmsfs_fopen(0, file, kOut), 0);
    handles.push_back(handle());
  }
  // All eight handles are taken. The ninth open clears the output word and leaves its error in
  // kHandleStatus as well.
  EXPECT_EQ(game::vmsfs_fopen(0, file, kOut), -249);
  EXPECT_EQ(handle(), 0u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kHandleStatus)), -249);
  EXPECT_EQ(game::vmsfs_fclose(handles[3], 0), 0);
  ASSERT_EQ(game::vmsfs_fopen(0, file, kOut), 0);
  // The record released by the close is the only free one, so the same handle comes back.
  EXPECT_EQ(handle(), handles[3]);
  EXPECT_EQ(game::vmsfs_fclose(0, 0), -256);
  // All eight records are in use again; they are released here because write_file below needs one.
  for (uint32_t h = 0; h < 8; ++h)
    game::FUN_8c05f5ba(kHandles + kHandleSize * h);

  EXPECT_EQ(game::vmsfs_fopen(0, name(1, "MISSING"), kOut), -191);
  const uint32_t empty = name(2, "EMPTY");
  write_file(empty, 0);
  EXPECT_EQ(guest::read16(entry_of(1) + entry::kFirstBlock), 0xFFFF);
  // A file without blocks gives the same error as a missing one, though its entry exists.
  EXPECT_EQ(game::vmsfs_fopen(0, empty, kOut), -191);
  // A created file whose card went away is dropped, its handle freed.
  ASSERT_EQ(game::vmsfs_fcreate(0, name(3, "LOST"), kTime, kOut), 0);
  const uint32_t lost = handle();
  card().answering = false;
  guest::write8(backuptest::kDevice + kd::kAttached, 0);
  // The close reports success although the card is gone; what matters is that the handle is not
  // lost.
  EXPECT_EQ(game::vmsfs_fclose(lost, 0), 0);
  EXPECT_EQ(guest::read8(lost + handle::kInUse), 0);
}

TEST_F(FileTest, TheExecutableStartsAtBlockZeroAndIsOnlyOne) {
  const uint32_t game_file = name(0, "GAME"), other = name(1, "OTHER");
  ASSERT_EQ(game::vmsfs_xcreate(0, game_file, kTime, kOut), 0);
  ASSERT_EQ(game::vmsfs_fwrite(handle(), kData, 2, 0), 0);
  ASSERT_EQ(game::vmsfs_fclose(handle(), 0), 0);
  // Executable blocks run upwards from 0, the opposite way to data files.
  EXPECT_EQ(fat(0), 1u);
  EXPECT_EQ(fat(1), fat::kEnd);
  EXPECT_EQ(guest::read8(entry_of(0) + entry::kType), entry::kExecutable);
  EXPECT_EQ(guest::read16(entry_of(0) + entry::kHeader), 1);
  EXPECT_EQ(game::vmsfs_xcreate(0, other, kTime, kOut), -247);
  // An executable exists in both cases, so the name is checked before the one-executable rule: the
  // same name gives -250 and another name -247.
  EXPECT_EQ(game::vmsfs_xcreate(0, game_file, kTime, kOut), -250);
  guest::write8(kBack + 12, 0x7F);
  EXPECT_EQ(game::vmsfs_xfind(0, kBack), 0);
  EXPECT_EQ(text_at(kBack), "GAME");
  // A data handle cannot write the executable's way, a read handle not at all.
  ASSERT_EQ(game::vmsfs_fopen(0, game_file, kOut), 0);
  EXPECT_EQ(game::vmsfs_fwrite(handle(), kData, 1, 0), -245);
  game::vmsfs_fclose(handle(), 0);
}

TEST_F(FileTest, ListingDeletingAndRenaming) {
  // The entries are laid out of order, yet the listing follows the entry index: 0, 5, 9. Entry 7
  // has a type that is neither data nor executable and is passed over.
  lay(0, entry::kData, "ZERO", {150});
  lay(5, entry::kExecutable, "FIVE", {0, 1});
  lay(9, entry::kData, "NINE", {120, 121, 122});
  lay(7, 0x44, "ODD", {});
  std::vector<std::string> listed;
  guest::write32(work_area(0) + work::kFindCursor, 0);
  for (int32_t r = game::vmsfs_findfirst(0, kBack); r == 0; r = game::vmsfs_findnext(0, kBack))
    listed.push_back(text_at(kBack));
  EXPECT_EQ(listed, (std::vector<std::string>{"ZERO", "FIVE", "NINE"}));
  // The cursor stops at 200 when nothing more is found, and a further call fails the same way
  // without starting again.
  EXPECT_EQ(guest::read32(work_area(0) + work::kFindCursor), 200u);
  EXPECT_EQ(game::vmsfs_findnext(0, kBack), -251);

  EXPECT_EQ(game::vmsfs_fgetinfo(0, name(0, "NINE"), kRecord), 0);
  EXPECT_EQ(guest::read32(kRecord + filestat::kBytes), 1536u);
  EXPECT_EQ(guest::read16(kRecord + filestat::kBlocks), 3);
  EXPECT_EQ(guest::read8(kRecord + filestat::kExecutable), 0);
  EXPECT_EQ(game::vmsfs_fgetsize(0, name(0, "NINE")), 3);
  EXPECT_EQ(game::vmsfs_fisexist(0, name(0, "NONE")), -251);
  // Returns the entry's index and writes out the file's block numbers, closed by 0xFFFA.
  EXPECT_EQ(game::FUN_8c060430(0, name(0, "NINE"), kRecord), 9);
  const uint16_t expected[] = {120, 121, 122, 0xFFFA};
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(guest::read16(kRecord + 2 * i), expected[i]);

  EXPECT_EQ(game::vmsfs_frename(0, name(0, "NONE"), name(1, "ZERO")), -251);
  EXPECT_EQ(game::vmsfs_frename(0, name(0, "NINE"), name(1, "ZERO")), -250);
  EXPECT_EQ(game::vmsfs_frename(0, name(0, "NINE"), name(1, "NEUN")), 0);
  EXPECT_EQ(game::vmsfs_fisexist(0, name(1, "NEUN")), 0);
  EXPECT_EQ(card().image[512 * 253 + 32 * 9 + entry::kName], 'N');
  // The second letter is the telling one: "NINE" and "NEUN" both begin with N, and an E here shows
  // that the new name reached the card.
  EXPECT_EQ(card().image[512 * 253 + 32 * 9 + entry::kName + 1], 'E');

  // A list with a missing name deletes the others and says one was missing.
  const uint32_t list = kRecord + 64;
  // The list holds addresses of names, not the names themselves.
  guest::write32(list, name(2, "ZERO"));
  guest::write32(list + 4, name(3, "NONE"));
  guest::write32(list + 8, name(4, "NEUN"));
  EXPECT_EQ(game::vmsfs_fdelete_ex(0, list, 3), -246);
  EXPECT_EQ(game::vmsfs_fisexist(0, name(2, "ZERO")), -251);
  EXPECT_EQ(game::vmsfs_fisexist(0, name(4, "NEUN")), -251);
  EXPECT_EQ(fat(150), fat::kFree);
  EXPECT_EQ(fat(121), fat::kFree);
  EXPECT_EQ(card().image[512 * 254 + 2 * 121 + 1], 0xFF);

  // A broken chain: the entry goes, its blocks stay in use.
  lay(3, entry::kData, "BROKEN", {100, 101});
  // Block 101 now points back to 100, so the chain has no end to reach.
  game::FUN_8c05f354(0, 101, 100);
  EXPECT_EQ(game::vmsfs_fdelete(0, name(5, "BROKEN")), 0);
  EXPECT_EQ(guest::read8(entry_of(3)), 0);
  EXPECT_EQ(fat(100), 101u);
}

TEST_F(FileTest, SavesCountTheOldFileAndLoadsTakeWhatTheyAsk) {
  const uint32_t file = name(0, "SAVE");
  // This save takes blocks 199 and 198, and its last argument becomes the attribute byte.
  ASSERT_EQ(game::vmsfs_save_file(0, file, kData, 2, kTime, 0x05), 0);
  EXPECT_EQ(guest::read8(entry_of(0) + entry::kAttribute), 0x05);
  // One free block and the old file's two give room for three.
  fill_user_area(0, 197);
  game::FUN_8c05f354(0, 197, fat::kFree);
  EXPECT_EQ(game::vmsfs_diskfree(0, 0, 0, 0), 1);
  // The blocks of the file being replaced count as room: 1 free + 2 old = 3. A new name has no old
  // blocks to add and is refused below with -252.
  EXPECT_EQ(game::vmsfs_save_file(0, file, kData + 512, 3, kTime, 0), 0);
  EXPECT_EQ(game::vmsfs_fgetsize(0, file), 3);
  EXPECT_EQ(game::vmsfs_save_file(0, name(1, "NEW"), kData, 1, kTime, 0), -252);

  // Whole, partial and too long loads.
  for (uint32_t i = 0; i < 5 * 512; ++i)
    guest::write8(kBack + i, 0xEE);
  EXPECT_EQ(game::vmsfs_load_file(0, file, kBack, 0), 0);
  // The save began at the second block of kData, so the file's block 2 is block 3 of kData.
  EXPECT_EQ(guest::read8(kBack + 2 * 512 + 5), guest::read8(kData + 3 * 512 + 5));
  EXPECT_EQ(guest::read8(kBack + 3 * 512), 0xEE);
  // Asking for five blocks of a three-block file succeeds and leaves the buffer beyond the third
  // block as it was.
  EXPECT_EQ(game::vmsfs_load_file(0, file, kBack, 5), 0);
  EXPECT_EQ(guest::read8(kBack + 3 * 512), 0xEE);
  // The 2 is the starting block: the file's block 2 arrives at the start of the buffer.
  EXPECT_EQ(game::vmsfs_load_file_ex(0, file, kBack, 2, 0), 0);
  EXPECT_EQ(guest::read8(kBack + 9), guest::read8(kData + 3 * 512 + 9));

  // A rewrite in place: the last block only, and a range past the end.
  EXPECT_EQ(game::vmsfs_rewrite_file(0, file, kData + 7 * 512, 3, 1), -256);
  EXPECT_EQ(game::vmsfs_rewrite_file(0, file, kData + 7 * 512, 2, 1), 0);
  ASSERT_EQ(game::vmsfs_load_file(0, file, kBack, 0), 0);
  EXPECT_EQ(guest::read8(kBack + 2 * 512 + 11), guest::read8(kData + 7 * 512 + 11));
  EXPECT_EQ(guest::read8(kBack + 11), guest::read8(kData + 512 + 11));
  // This is a data file, so the executable form of the rewrite turns it down.
  EXPECT_EQ(game::vmsfs_rewrite_exec_file(0, file, kData, 0, 1), -245);
}

TEST_F(FileTest, AVerifiedSaveReadsEveryBlockBackAndCountsTwice) {
  guest::write32(kProgressTable + 4 * progress::kSave, 5);
  const uint32_t file = name(0, "CHECKED");
  // The top bit asks for the verification and is not stored: the attribute afterwards is just
  // 0x21.
  ASSERT_EQ(game::vmsfs_save_file(0, file, kData, 3, kTime, 0x80000000u | 0x21), 0);
  // Each of the three blocks counts once for writing and once for reading back, plus the 5 set in
  // the table for a save: 2 * 3 + 5 = 11.
  EXPECT_EQ(guest::read32(work_area(0) + work::kProgressTotal), 2 * 3 + 5u);
  EXPECT_EQ(guest::read8(entry_of(0) + entry::kAttribute), 0x21);
  EXPECT_EQ(card().read_requests.back().block, 197u);
  // One block that reads back wrong is enough to make the verified save return -240.
  card().garbled = {198};
  EXPECT_EQ(game::vmsfs_save_file(0, file, kData, 3, kTime, 0x80000000u), -240);
  EXPECT_EQ(game::vmsfs_fgetsize(0, file), 3) << "the file stays as written";
  EXPECT_EQ(game::vmsfs_save_file(0, name(1, "EMPTY"), kData, 0, kTime, 0), 0);
  EXPECT_EQ(game::vmsfs_fgetsize(0, name(1, "EMPTY")), 0);
}

TEST_F(FileTest, ASaveWhoseFatCannotBeWrittenFails) {
  // The FAT block takes no write and the spare area has no run for it.
  for (uint32_t b = 200; b < 231; ++b)
    game::FUN_8c05f354(0, b, fat::kBad);
  card().bad = {254};
  game::vmsfs_setretry(0);
  EXPECT_EQ(game::vmsfs_save_file(0, name(0, "SAVE"), kData, 2, kTime, 0), -192);
  // A delete changes the FAT as well, so it fails with the same code.
  EXPECT_EQ(game::vmsfs_fdelete(0, name(0, "SAVE")), -192);
}

TEST_F(FileTest, DefragmentingPacksTheFilesAtTheTop) {
  lay(0, entry::kData, "PAIR", {0, 1});
  // With 1 as the second argument the room for an executable is asked for. That has to start at
  // block 0, which PAIR occupies, so the answer is 0 although 198 blocks are free.
  EXPECT_EQ(game::vmsfs_diskfree(0, 1, 0, 0), 0);
  constexpr uint32_t kInfo = 0x8C250500;
  ASSERT_EQ(game::vmsfs_getinfo(0, kInfo, 0, 0), 0);
  EXPECT_EQ(guest::read16(kInfo + driveinfo::kFree), 198);
  EXPECT_EQ(guest::read16(kInfo + driveinfo::kFreeData), 198);
  EXPECT_EQ(guest::read16(kInfo + driveinfo::kTotal), 256);
  // The icon number is the 9 that the set-up passed to the format call.
  EXPECT_EQ(guest::read16(kInfo + driveinfo::kIcon), 9);

  ASSERT_EQ(game::vmsfs_xdefrag(0, kBack), 0);
  EXPECT_EQ(guest::read16(entry_of(0) + entry::kFirstBlock), 199);
  EXPECT_EQ(fat(199), 198u);
  EXPECT_EQ(fat(198), fat::kEnd);
  EXPECT_EQ(fat(0), fat::kFree);
  EXPECT_EQ(fat(1), fat::kFree);
  // With blocks 0 and 1 free again there is room for an executable, but the answer is 128 and not
  // the 198 free blocks.
  EXPECT_EQ(game::vmsfs_diskfree(0, 1, 0, 0), 128);
  EXPECT_EQ(card().image[512 * 253 + entry::kFirstBlock], 199) << "the whole directory is written";
  // Packed already: nothing moves. With an executable: refused.
  card().read_requests.clear();
  ASSERT_EQ(game::vmsfs_xdefrag(0, kBack), 0);
  EXPECT_TRUE(card().read_requests.empty());
  lay(1, entry::kExecutable, "GAME", {0});
  EXPECT_EQ(game::vmsfs_xdefrag(0, kBack), -245);
}

TEST_F(FileTest, TheCommandLoopRunsOneCommandAPass) {
  const uint32_t record = command_record(0);
  lay(0, entry::kData, "GONE", {10});
  testkit::DispatchDouble callback(0x8C0E0000);
  game::vmsfs_c_setcompletecallback(0x8C0E0000);
  game::vmsfs_c_setcallbackparam(0x77);
  // The starter only fills the record and sets state 1. The file is deleted in the dispatch call,
  // which then puts the state back to 0, stores the result and calls the callback with code 7, the
  // delete.
  ASSERT_EQ(game::buDeleteFile(0, name(0, "GONE")), 0);
  EXPECT_EQ(game::vmsfs_c_getstate(0), 1u);
  game::vmsfs_c_dispatch(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(game::vmsfs_c_getstate(0), 0u);
  EXPECT_EQ(guest::read32(kResults), 0u);
  EXPECT_EQ(fat(10), fat::kFree);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[1], 7u);
  EXPECT_EQ(callback.calls()[0].words[3], 0x77u);
  EXPECT_EQ(guest::read32(record + command::kCallbackParam), 0x77u);

  // A missing card unmounts the drive; a code without an operation stays.
  card().answering = false;
  guest::write8(backuptest::kDevice + kd::kAttached, 0);
  // Starting still succeeds without a card; the failure, -255, appears in kResults only after the
  // dispatch.
  ASSERT_EQ(game::buDeleteFile(0, name(0, "GONE")), 0);
  game::vmsfs_c_dispatch(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kResults)), -255);
  EXPECT_EQ(game::vmsfs_ismount(0), 0);
  game::vmsfs_c_setparam(0, 0, 0, 0, 0, 0, 0);
  game::vmsfs_c_setfunc(0, 19);
  game::vmsfs_c_dispatch(0, 0, 0, 0, 0, 0, 0, 0);
  // The drive stays in state 1, the state in which starters refuse it.
  EXPECT_EQ(game::vmsfs_c_getstate(0), 1u);
}

} // namespace
