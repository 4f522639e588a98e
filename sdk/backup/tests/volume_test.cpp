// The volume layer on a served card: work areas, the media check, mount,
// connect and format, the FAT write-back and the directory flush with its
// spare blocks, and the directory entries' stamps and names.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/backup/tests/vms_card.h"
#include "testkit/carried_test.h"

namespace {

using namespace game::backup;
using backuptest::VmsCard;

// Runs the volume layer against a simulated card and checks three places: the FAT and media record
// in guest memory, the card's image, and the order in which block writes were completed. Most
// tests build a card, then let the fixture initialise, mount and format it before they make blocks
// fail or mark directory entries as changed. The card must exist before mounting, because its
// doubles answer the device calls. The directory tests share the fixture; two of them only call
// conversion and compare functions on guest memory.
constexpr uint32_t kBuffer = 0x8C240000, kLabel = 0x8C250000, kTime = 0x8C250040;

class VolumeTest : public backuptest::VmsTest {
protected:
  void SetUp() override {
    VmsTest::SetUp();
    // Mode 0: one FAT block and thirteen directory blocks.
    guest::write32(kFatBlocksByMode, 1);
    guest::write32(kDirBlocksByMode, 13);
    // 32 bytes with no NUL, the full length a format copies to the system block.
    for (uint32_t i = 0; i < 32; ++i)
      guest::write8(kLabel + i, static_cast<uint8_t>('A' + i % 26));
  }
  void init() {
    ASSERT_EQ(game::vmsfs_init(15, 0x01, kBuffer), 0);
    // The card's words are little-endian here, as the device type says.
    guest::write32(kDeviceType + devtype::kGetWord, kGetWordLittle);
  }
  // Reads the FAT held in memory for drive 0; what reached the card is checked through the card's
  // image.
  static uint32_t fat_entry(uint32_t block) { return game::FUN_8c05f3ac(0, block); }
  static uint32_t dir_start() { return guest::read32(kMediaRecords + media::kDirStart); }
  // Expects a blank card: it mounts, but counts as unformatted (-253) until the format is done. A
  // failed ASSERT in here ends only this helper, and the calling test goes on.
  void format(VmsCard& card, uint32_t full) {
    init();
    ASSERT_EQ(game::vmsfs_mount(0), 0);
    ASSERT_EQ(game::vmsfs_isformat(0), -253);
    // Drops whatever was completed so far, so the list afterwards starts with the format's own
    // writes.
    card.completions.clear();
    ASSERT_EQ(game::vmsfs_format(0, kLabel, 9, kTime, full), 0);
    ASSERT_EQ(game::vmsfs_isformat(0), 0);
  }
};

TEST_F(VolumeTest, InitialisingGivesTheMaskedDrivesTheirBuffers) {
  // Bits 0 and 1 of the mask give two drives; bit 8 adds none to the count.
  ASSERT_EQ(game::vmsfs_init(15, 0x103, kBuffer), 0);
  EXPECT_EQ(guest::read32(kDriveCount), 2u);
  EXPECT_EQ(guest::read32(work_area(0) + work::kBase), kBuffer);
  // One drive's share is 7712 bytes: 544, then 512 for the FAT block, then 13 x 512 for the
  // directory.
  EXPECT_EQ(guest::read32(work_area(1) + work::kBase), kBuffer + 7712);
  EXPECT_EQ(guest::read32(work_area(1) + work::kDirectory), kBuffer + 7712 + 544 + 512);
  EXPECT_EQ(guest::read8(work_area(2) + work::kConfigured), 0);
  EXPECT_EQ(guest::read8(kBuffer + 32), 'S');
  // The last byte of the first share belongs to its directory buffer, right before the second
  // drive's share.
  EXPECT_EQ(guest::read8(kBuffer + 7712 - 1), 'D');
  EXPECT_EQ(guest::read32(kRetryCount), 10u);

  // With 16 in place of 15 the call still returns 0, but drive 0 loses its configuration and
  // mounting it gives -255.
  ASSERT_EQ(game::vmsfs_init(16, 0x01, kBuffer), 0);
  EXPECT_EQ(guest::read8(work_area(0) + work::kConfigured), 0);
  EXPECT_EQ(game::vmsfs_mount(0), -255);
}

TEST_F(VolumeTest, TheMediaCheckAcceptsOnlyCardsItCanHold) {
  ASSERT_EQ(game::vmsfs_init(15, 0x01, kBuffer), 0);
  const uint32_t area = work_area(0);
  // Writes a full set of good values and then one override, so a rejection comes from that field
  // alone and nothing carries over between cases.
  const auto check = [&](uint32_t field, uint32_t value) {
    const uint32_t good[][2] = {{media::kLastBlock, 255}, {media::kRoot, 255},     {media::kFatStart, 254},
                                {media::kFatSize, 1},     {media::kDirStart, 253}, {media::kDirSize, 13},
                                {media::kWord20, 0},      {media::kWord56, 128}};
    for (const auto& g : good)
      guest::write32(kMediaRecords + g[0], g[1]);
    guest::write32(kMediaRecords + field, value);
    return game::FUN_8c05f948(area);
  };
  EXPECT_EQ(check(media::kRoot, 255), 0);
  EXPECT_EQ(guest::read32(area + work::kMode), 0u);
  // The FAT size of 2 and directory size of 14 each miss by one the 1 and 13 that SetUp put in the
  // mode tables.
  const struct {
    uint32_t field, value;
  } rejected[] = {{media::kRoot, 254},   {media::kFatStart, 255}, {media::kDirStart, 0xFFFFFFFF},
                  {media::kWord56, 256}, {media::kFatSize, 2},    {media::kDirSize, 14}};
  for (const auto& r : rejected)
    EXPECT_EQ(check(r.field, r.value), -1) << r.field;
}

TEST_F(VolumeTest, SetWorkNeedsTheWholeBuffer) {
  // No buffer is given, so connecting reads a single block and the mount waits for vmsfs_setwork.
  ASSERT_EQ(game::vmsfs_init(15, 0x01, 0), 0);
  VmsCard card;
  EXPECT_EQ(game::vmsfs_connect(0), 15);
  EXPECT_EQ(card.read_requests.size(), 1u);
  // 14 x 512 + 544 is the same 7712 bytes a drive gets from vmsfs_init; one byte less is refused.
  EXPECT_EQ(game::vmsfs_setwork(0, kBuffer, 14 * 512 + 544 - 1), -256);
  EXPECT_EQ(game::vmsfs_setwork(0, kBuffer, 14 * 512 + 544), 0);
  EXPECT_EQ(guest::read8(work_area(0) + work::kMounted), 1);
  // The image is still blank, so the 200 comes from the card's reply to the media-information
  // request.
  EXPECT_EQ(guest::read32(kMediaRecords + media::kUserBlocksCopy), 200u);
}

TEST_F(VolumeTest, AFullFormatMarksTheBlockThatTakesNoWrite) {
  VmsCard card;
  // The double accepts the write to block 7 and reports the error only when asked for the last
  // error, so the failure is seen at completion.
  card.bad = {7};
  format(card, 1);
  EXPECT_EQ(fat_entry(7), fat::kBad);
  // FAT entries are two bytes, so the entry for block 7 is at byte 14 of block 254.
  EXPECT_EQ(card.image[512 * 254 + 14], 0xFF); // on the card too
  EXPECT_EQ(fat_entry(6), fat::kFree);
  // The directory is chained downwards, 253 to 252 and on to 241, which ends it. The FAT and
  // system blocks are chains of one.
  EXPECT_EQ(fat_entry(253), 252u);
  EXPECT_EQ(fat_entry(241), fat::kEnd);
  EXPECT_EQ(fat_entry(254), fat::kEnd);
  EXPECT_EQ(fat_entry(255), fat::kEnd);
  EXPECT_EQ(game::FUN_8c05bb9c(0), 240);
  uint8_t label[32];
  guest::read_bytes(kLabel, label, 32);
  EXPECT_TRUE(std::equal(label, label + 32, card.image.begin() + 512 * 255 + 16));
  EXPECT_EQ(card.image[512 * 255], 0x55);
  EXPECT_EQ(card.image[512 * 255 + 78], 9);
}

TEST_F(VolumeTest, AQuickFormatWritesOnlyTheSystemArea) {
  VmsCard card;
  format(card, 0);
  std::vector<uint32_t> blocks;
  // One completion is logged for a block, although its write goes out in four phases, so this
  // compares blocks and not requests.
  for (const auto& c : card.completions)
    blocks.push_back(c.block);
  // The system block is written first and again last, around the thirteen directory blocks and the
  // FAT: 16 completions in all.
  std::vector<uint32_t> expected = {255};
  for (uint32_t b = 253; b >= 241; --b)
    expected.push_back(b);
  expected.push_back(254);
  expected.push_back(255);
  EXPECT_EQ(blocks, expected);
  EXPECT_EQ(fat_entry(100), fat::kFree);
}

TEST_F(VolumeTest, ADamagedFatMountsButReadsAsUnformatted) {
  VmsCard card;
  format(card, 0);
  card.bad = {254};
  game::vmsfs_setretry(0);
  EXPECT_EQ(game::vmsfs_mount(0), 0);
  EXPECT_EQ(game::vmsfs_isformat(0), -253);
  // Making the block readable is not enough; the card is mounted again before it is expected to
  // count as formatted.
  card.bad.clear();
  EXPECT_EQ(game::vmsfs_mount(0), 0);
  EXPECT_EQ(game::vmsfs_isformat(0), 0);
}

TEST_F(VolumeTest, TheFlushWritesOnlyChangedBlocksAndMovesOnesThatFail) {
  VmsCard card;
  format(card, 0);
  card.completions.clear();
  // Nothing has changed since the format, so the flush has nothing to write.
  EXPECT_EQ(game::FUN_8c05ea10(0, 0, 0, 0), 0);
  EXPECT_TRUE(card.completions.empty());

  // A block holds 16 entries of 32 bytes. Entry 53 is in block 3 of the chain, counted from 0, and
  // 253 - 3 = 250.
  game::FUN_8c05f526(0, 3 * 16 + 5); // an entry of the fourth directory block
  EXPECT_EQ(game::FUN_8c05ea10(0, 0, 0, 0), 0);
  ASSERT_EQ(card.completions.size(), 1u);
  EXPECT_EQ(card.completions[0].block, 250u);

  // The first directory block no longer takes a write: a spare of the
  // spare area takes its place, and the system block and FAT say so.
  card.bad = {253};
  // Without retries the failed write to 253 appears once, which the exact count of four below
  // depends on.
  game::vmsfs_setretry(0);
  game::FUN_8c05f526(0, 0);
  card.completions.clear();
  EXPECT_EQ(game::FUN_8c05ea10(0, 0, 0, 0), 0);
  EXPECT_EQ(fat_entry(253), fat::kBad);
  // The spare takes over the link of the block it replaces, so the chain runs 230, 252, 251 and on
  // to 241.
  EXPECT_EQ(fat_entry(230), 252u);
  // Block 253 was the head of the chain, so no other entry pointed to it. The start itself moves,
  // both in the media record and in the system block.
  EXPECT_EQ(dir_start(), 230u);
  const uint32_t root_buffer = guest::read32(work_area(0) + work::kRoot);
  EXPECT_EQ(game::vmsfs_getword_little(root_buffer, root::kDirStart), 230u);
  ASSERT_EQ(card.completions.size(), 4u); // 253, 230, the FAT, the system block
  EXPECT_EQ(card.completions[2].block, 254u);
  EXPECT_EQ(card.completions[3].block, 255u);
  // A later flush starts from the new place.
  card.completions.clear();
  game::FUN_8c05f526(0, 0);
  EXPECT_EQ(game::FUN_8c05ea10(0, 0, 0, 0), 0);
  ASSERT_EQ(card.completions.size(), 1u);
  EXPECT_EQ(card.completions[0].block, 230u);
}

TEST_F(VolumeTest, ABadFatBlockMovesTheFatToTheSpareArea) {
  VmsCard card;
  format(card, 0);
  card.bad = {254};
  game::vmsfs_setretry(0);
  EXPECT_EQ(game::FUN_8c05f108(0, 0, 0, 0), 0);
  EXPECT_EQ(guest::read32(kMediaRecords + media::kFatStart), 230u);
  // The old FAT block is marked bad in the moved table, so it is not handed out again, and 230
  // becomes a chain of one.
  EXPECT_EQ(fat_entry(254), fat::kBad);
  EXPECT_EQ(fat_entry(230), fat::kEnd);
  // Looks at the card itself: a later mount finds the moved FAT through this field.
  EXPECT_EQ(card.image[512 * 255 + root::kFatStart], 230);
  // Searches: a range upside down finds nothing.
  EXPECT_EQ(game::FUN_8c05b7c6(0, fat::kFree, 10, 9), -1);
  // A one-block FAT has 256 entries, 0 to 255, so 256 is the first index past it. The call still
  // returns 0.
  EXPECT_EQ(game::FUN_8c05f354(0, 256, 0x1234), 0);
  EXPECT_EQ(fat_entry(256), 0u) << "past the last block nothing is written";
}

using DirectoryTest = VolumeTest;

TEST_F(DirectoryTest, TheStampIsBcdAndComesBack) {
  constexpr uint32_t kStamp = 0x8C250080, kBack = 0x8C2500A0;
  guest::write16(kTime, 2024);
  const uint8_t bytes[5] = {3, 14, 15, 9, 26};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(kTime + 2 + i, bytes[i]);
  // The eighth byte is translated by table, not turned into BCD. 4 becomes 0x61 in the stamp; on
  // the way back only the low three bits count, so 0x61 & 7 = 1 selects the entry that gives 4.
  guest::write8(kTime + 7, 4);
  guest::write8(kStampDays + 4, 0x61);
  guest::write8(kTimeDays + (0x61 & 7), 4);
  game::FUN_8c05f79c(kStamp, kTime);
  // Each decimal digit takes four bits: 2024 becomes 0x20 0x24, and 14 becomes 0x14, not 0x0E.
  const uint8_t expected[8] = {0x20, 0x24, 0x03, 0x14, 0x15, 0x09, 0x26, 0x61};
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(guest::read8(kStamp + i), expected[i]) << i;
  game::FUN_8c05f890(kBack, kStamp);
  EXPECT_EQ(guest::read16(kBack), 2024);
  for (uint32_t i = 0; i < 5; ++i)
    EXPECT_EQ(guest::read8(kBack + 2 + i), bytes[i]);
  EXPECT_EQ(guest::read8(kBack + 7), 4);
  EXPECT_EQ(game::FUN_8c05f730(99), 0x99u);
  EXPECT_EQ(game::FUN_8c05f730(5), 0x05u);
  EXPECT_EQ(game::FUN_8c05f770(0x99), 99u);
}

TEST_F(DirectoryTest, NamesMatchOnTheirFirstTwelveCharacters) {
  constexpr uint32_t kSaveFileName = 0x8C250100, kEntry = 0x8C250200;
  // Zeros fill the rest of the field, so a longer name from the case before leaves nothing behind.
  const auto put_bytes = [](uint32_t at, const std::string& s, uint32_t room) {
    for (uint32_t i = 0; i < room; ++i)
      guest::write8(at + i, i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  };
  // Bytes after an entry's NUL are ignored, but an entry that merely begins with the name does not
  // match. A 14-character name matches on its first twelve, and case matters. The second entry
  // needs an explicit length because of the NUL inside it.
  const struct {
    std::string name, entry;
    int32_t match;
  } cases[] = {{"SAVE01", "SAVE01", 1},
               {"SAVE01", std::string("SAVE01\0XYZAB", 12), 1},
               {"SAVE01", "SAVE01X", 0},
               {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL", 1},
               {"save01", "SAVE01", 0}};
  for (const auto& c : cases) {
    put_bytes(kSaveFileName, c.name, 16);
    put_bytes(kEntry, c.entry, 12);
    EXPECT_EQ(game::FUN_8c05ebf6(kSaveFileName, kEntry), c.match) << c.name << " / " << c.entry;
  }
}

TEST_F(DirectoryTest, LookUpsStopAtTheUserAreasCount) {
  VmsCard card;
  format(card, 0);
  constexpr uint32_t kSaveFileName = 0x8C250100, kInfo = 0x8C250300;
  const uint32_t directory = guest::read32(work_area(0) + work::kDirectory);
  // Plants an entry straight into the directory buffer in memory, without going through the card.
  const auto make = [&](uint32_t index, uint8_t type, const char* name) {
    const uint32_t e = directory + 32 * index;
    guest::write8(e, type);
    for (uint32_t i = 0; i < 12; ++i)
      guest::write8(e + 4 + i, i < std::char_traits<char>::length(name) ? static_cast<uint8_t>(name[i]) : 0);
    // Both values fit in one byte, so only the low half of each little-endian field is written.
    guest::write8(e + entry::kFirstBlock, 199);
    guest::write8(e + entry::kBlocks, 3);
  };
  make(0, entry::kData, "OTHER");
  // The right name under type 0x77 must be passed over, which makes the answer 2 and not 1.
  make(1, 0x77, "GAME");
  make(2, entry::kData, "GAME");
  // Thirteen blocks hold 208 entries, so slot 200 exists in the buffer but lies past the user
  // area's count of 200, whose last slot is 199.
  make(200, entry::kExecutable, "LATE");
  // Five bytes, so the closing NUL is copied too.
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(kSaveFileName + i, static_cast<uint8_t>("GAME"[i]));
  EXPECT_EQ(game::FUN_8c05ed34(0, kSaveFileName, kInfo), 2);
  EXPECT_EQ(guest::read32(kInfo + dirinfo::kFirstBlock), 199u);
  EXPECT_EQ(guest::read32(kInfo + dirinfo::kBlocks), 3u);
  // An entry's name has twelve bytes and no room for a NUL; the information record adds one.
  EXPECT_EQ(guest::read8(kInfo + dirinfo::kName + 12), 0);
  EXPECT_EQ(game::FUN_8c05edd2(0, kInfo), -1);
  // Slots 0 to 2 are filled, one of them with the unknown type, and slot 200 has no effect on the
  // result.
  EXPECT_EQ(game::FUN_8c05ee4a(0), 3);
}

} // namespace
