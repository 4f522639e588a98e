// The backup-file image: the game's own save file made, sized, saved, loaded
// and analysed, the CRC, and descriptions and images that are refused.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "sdk/backup/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using backuptest::CardTest;
using backuptest::kSaveFileName;
namespace header = game::backup::header;

// Builds a save description in guest memory, turns it into a backup-file image and checks the
// bytes, the sizes and the error codes. The fixture writes a good description before each test;
// tests then spoil one field or byte at a time and undo it, so a failure points at a single cause.
// An image holds a 128-byte header, 512 bytes for each icon, the optional eye-catch, the data, and
// zeros up to a whole 512-byte block. Fixed guest addresses keep the source, the image, the loaded
// copy and the analysed header apart.
constexpr uint32_t kSaveHeader = game::core::kSaveHeader;
constexpr uint32_t kSaveBlock = game::core::kSaveBlock;
constexpr uint32_t kDataSize = 15412;
constexpr uint32_t kPalette = 0x8C300000, kIcons = 0x8C300100, kImage = 0x8C400000;
constexpr uint32_t kLoaded = 0x8C500000, kAnalysed = 0x8C0FF000;

class ImageTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    describe(kSaveHeader, 3, 0, kSaveBlock, kDataSize);
  }
  static void text(uint32_t at, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i)
      guest::write8(at + static_cast<uint32_t>(i), i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  // Writes a complete description and the bytes it points at, with no eye-catch address. A test
  // that wants an eye-catch must set the pointer after this call, since the call resets it to 0.
  static void describe(uint32_t h, uint16_t icons, uint16_t kind, uint32_t data, uint32_t size) {
    text(h + header::kCardComment, "SORVANE");
    text(h + header::kManagerComment, "SORVANE SYSTEM FILE");
    // The application name fills its 16 bytes exactly, so it is copied without a NUL.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write8(h + header::kApplication + i, static_cast<uint8_t>("SORVANE APPLICAT"[i]));
    guest::write32(h + header::kPalette, kPalette);
    guest::write32(h + header::kIcons, kIcons);
    guest::write16(h + header::kIconCount, icons);
    guest::write16(h + header::kIconSpeed, 12);
    guest::write32(h + header::kEyeCatch, 0);
    guest::write16(h + header::kEyeCatchKind, kind);
    guest::write32(h + header::kData, data);
    guest::write32(h + header::kDataSize, size);
    for (uint32_t i = 0; i < 32; ++i)
      guest::write8(kPalette + i, static_cast<uint8_t>(0x40 + i));
    // Enough for three icons whatever count is asked for. The patterns differ between palette,
    // icons and data, so a part copied from the wrong place shows up.
    for (uint32_t i = 0; i < 1536; ++i)
      guest::write8(kIcons + i, static_cast<uint8_t>(i * 3 + 1));
    for (uint32_t i = 0; i < size; ++i)
      guest::write8(data + i, static_cast<uint8_t>(i * 13 + 5));
  }
};

TEST_F(ImageTest, TheGamesSaveFileRoundTripsThroughTheCard) {
  EXPECT_EQ(game::buCalcBackupFileSize(3, 0, kDataSize), 34);
  // Filled with non-zero bytes first, so the zeros found in the padding must have been written by
  // the image maker.
  for (uint32_t i = 0; i < 34 * 512; ++i)
    guest::write8(kImage + i, 0xEE);
  EXPECT_EQ(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)), 34);
  // 34 blocks are 17,408 bytes, which leaves 332 bytes of padding; 33 blocks would hold only
  // 16,896.
  const uint32_t l = 17076; // 128 + 3 x 512 + 15,412
  for (uint32_t i = l; i < 34 * 512; ++i)
    ASSERT_EQ(guest::read8(kImage + i), 0) << "padding byte " << i - l;
  // "SORVANE" is seven characters, so offset 7 is the first blank of a 16-byte field. The manager
  // comment fills 0x10 to 0x2F and the application name ends at 0x3F.
  EXPECT_EQ(guest::read8(kImage + 0x07), ' '); // comments filled with blanks
  EXPECT_EQ(guest::read8(kImage + 0x2F), ' ');
  EXPECT_EQ(guest::read8(kImage + 0x3F), 'T');
  EXPECT_EQ(guest::read32(kImage + 0x48), kDataSize);
  // Data starts at 128 + 1536 = 1664, which is 0x680.
  EXPECT_EQ(guest::read8(kImage + 0x680), guest::read8(kSaveBlock));
  // A stored CRC of 0 turns the check off on analysis, so a real one must not be 0 here.
  EXPECT_NE(guest::read16(kImage + 0x46), 0);

  testing::internal::CaptureStdout();
  ASSERT_EQ(game::buSaveFile(0, gptr<char>(kSaveFileName), gptr<const void>(kImage), 34, gptr<void>(0), 0), 0);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 34);
  ASSERT_EQ(game::buLoadFile(0, gptr<char>(kSaveFileName), gptr<void>(kLoaded), 34), 0);
  testing::internal::GetCapturedStdout();

  // Recording starts after the load, so only writes made by the analysis are counted.
  const testkit::WriteSet writes;
  EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kLoaded)), 0);
  // The analysed header points into the loaded image and copies no palette, icons or data, so that
  // buffer must stay in place while the header is used.
  EXPECT_EQ(guest::read32(kAnalysed + header::kPalette), kLoaded + 0x60);
  EXPECT_EQ(guest::read32(kAnalysed + header::kIcons), kLoaded + 0x80);
  EXPECT_EQ(guest::read32(kAnalysed + header::kData), kLoaded + 0x680);
  EXPECT_EQ(guest::read32(kAnalysed + header::kDataSize), kDataSize);
  EXPECT_EQ(guest::read16(kAnalysed + header::kIconCount), 3);
  EXPECT_EQ(guest::read16(kAnalysed + header::kIconSpeed), 12);
  EXPECT_EQ(guest::read8(kAnalysed + 16), 0);          // the card comment's NUL
  EXPECT_EQ(guest::read8(kAnalysed + 50), 0);          // the manager comment's NUL
  EXPECT_EQ(guest::read8(kAnalysed + 7), ' ');         // keeping the blank fill
  for (const testkit::ByteRange& r : writes.changes()) // the image is left as it was
    EXPECT_TRUE(r.address >= kAnalysed && r.address + r.length <= kAnalysed + header::kSize)
        << testkit::to_string(writes.changes());
}

TEST_F(ImageTest, TheCrcIsXmodemWithTheShiftedOutBitsKept) {
  text(0x8C100000, "abc");
  // The low half, 0x9DD6, is the ordinary 16-bit XMODEM value for "abc"; 0x1F16 above it is what
  // was shifted out. Callers that want the plain CRC mask the result, as below.
  EXPECT_EQ(game::buCalcCRC(gptr<const void>(0x8C100000), 3), 0x1F169DD6u);
  EXPECT_EQ(game::buCalcCRC(gptr<const void>(0x8C100000), 0), 0u);
  text(0x8C100000, "123456789");
  EXPECT_EQ(game::buCalcCRC(gptr<const void>(0x8C100000), 9) & 0xFFFF, 0x31C3u); // the check value
}

TEST_F(ImageTest, AChangedByteUnderTheCrcIsFoundAndPaddingIsNot) {
  ASSERT_EQ(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)), 34);
  const struct {
    const char* what;
    uint32_t offset;
    int32_t result;
  } cases[] = {
      {"card comment", 0x03, -224}, {"palette", 0x61, -224},   {"icons", 0x300, -224},
      {"data", 0x1000, -224},       {"padding", 17076 + 5, 0},
  };
  // The last case lies five bytes into the padding, which the CRC does not cover, so the same
  // change is accepted there.
  for (const auto& c : cases) {
    const uint8_t was = guest::read8(kImage + c.offset);
    guest::write8(kImage + c.offset, was ^ 0x40);
    EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kImage)), c.result) << c.what;
    const uint16_t crc = guest::read16(kImage + 0x46);
    // With the stored CRC at 0 the changed image is accepted. The CRC and then the byte are put
    // back, so the next case starts from an intact image.
    guest::write16(kImage + 0x46, 0);
    EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kImage)), 0) << "CRC 0: " << c.what;
    guest::write16(kImage + 0x46, crc);
    guest::write8(kImage + c.offset, was);
  }
}

TEST_F(ImageTest, BadDescriptionsAndImagesAreRefusedUnwritten) {
  EXPECT_EQ(game::buCalcBackupFileSize(0, 0, 100), -256);
  EXPECT_EQ(game::buCalcBackupFileSize(4, 0, 100), -256);
  EXPECT_EQ(game::buCalcBackupFileSize(1, 4, 100), -256);
  // Adding the 640 bytes of header and icon in 32 bits would wrap to 639 and look like two blocks.
  EXPECT_EQ(game::buCalcBackupFileSize(1, 0, 0xFFFFFFFF), -256); // would be beyond any card
  // 921,600 bytes are 1800 blocks, the largest size accepted. With 640 bytes for header and one
  // icon, one more data byte would need block 1801.
  EXPECT_EQ(game::buCalcBackupFileSize(1, 0, 921600 - 640), 1800);
  EXPECT_EQ(game::buCalcBackupFileSize(1, 0, 921600 - 639), -256);

  const struct {
    uint32_t offset, width, value;
  } bad_headers[] = {
      {header::kIconCount, 2, 0},
      {header::kIconCount, 2, 4},
      {header::kEyeCatchKind, 2, 4},
      {header::kPalette, 4, 0},
      {header::kIcons, 4, 0},
      {header::kEyeCatchKind, 2, 1}, // kind without data
      {header::kDataSize, 4, 0xFFFFFF00},
  };
  for (const auto& c : bad_headers) {
    // Rebuilt for each case, so the field spoiled last time is good again.
    describe(kSaveHeader, 3, 0, kSaveBlock, kDataSize);
    if (c.width == 2)
      guest::write16(kSaveHeader + c.offset, static_cast<uint16_t>(c.value));
    else
      guest::write32(kSaveHeader + c.offset, c.value);
    // Made after the bad field is stored, so that store does not count as a write by the call.
    const testkit::WriteSet writes;
    EXPECT_EQ(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)), -256) << c.offset;
    EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
  }

  describe(kSaveHeader, 3, 0, kSaveBlock, kDataSize);
  ASSERT_EQ(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)), 34);
  // The last size, 921,500, is under the limit by itself but passes it once the 1664 bytes of
  // header and icons are added.
  const struct {
    uint32_t offset, width, value;
  } bad_images[] = {
      {0x40, 2, 0}, {0x40, 2, 4}, {0x44, 2, 4}, {0x48, 4, 921601}, {0x48, 4, 921600 - 100},
  };
  for (const auto& c : bad_images) {
    // Saves the whole aligned word around the field. For the kind at 0x44 that word also holds the
    // CRC at 0x46, and both come back unchanged.
    const uint32_t was = guest::read32(kImage + 0x40 + (c.offset & ~3u) - 0x40);
    if (c.width == 2)
      guest::write16(kImage + c.offset, static_cast<uint16_t>(c.value));
    else
      guest::write32(kImage + c.offset, c.value);
    const testkit::WriteSet writes;
    // An impossible field gives -223, distinct from the -224 of a CRC mismatch.
    EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kImage)), -223) << c.offset;
    EXPECT_TRUE(writes.changes().empty());
    guest::write32(kImage + (c.offset & ~3u), was);
  }
}

TEST_F(ImageTest, AnEyeCatchSitsAfterTheIconsAndMovesTheData) {
  describe(kSaveHeader, 1, 3, kSaveBlock, 100);
  // Set after describe, which leaves this pointer at 0.
  guest::write32(kSaveHeader + header::kEyeCatch, 0x8C310000);
  for (uint32_t i = 0; i < 2048; ++i)
    guest::write8(0x8C310000 + i, static_cast<uint8_t>(0xC0 ^ i));
  EXPECT_EQ(game::buCalcBackupFileSize(1, 3, 100), 6); // 128 + 512 + 2048 + 100 = 2788
  EXPECT_EQ(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)), 6);
  EXPECT_EQ(guest::read16(kImage + 0x44), 3);
  // The eye-catch starts at 128 + 512 = 0x280, and its 2048 bytes push the data on to 0xA80.
  EXPECT_EQ(guest::read8(kImage + 0x280 + 7), 0xC0 ^ 7);
  EXPECT_EQ(guest::read8(kImage + 0xA80), guest::read8(kSaveBlock));
  EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kImage)), 0);
  EXPECT_EQ(guest::read32(kAnalysed + header::kEyeCatch), kImage + 0x280);
  EXPECT_EQ(guest::read32(kAnalysed + header::kData), kImage + 0xA80);
}

} // namespace
