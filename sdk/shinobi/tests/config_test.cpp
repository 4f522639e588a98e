// Configuration through the flash manager on the boot ROM's flash image, the
// flash manager's own cases, and the boot-ROM font offsets.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"
#include "services/bios.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

// Partition 2 runs from 0x1C000 to 0x1FFFF, 256 blocks of 64 bytes: a header, 254 record positions
// from offset 64, and at 0x1FFC0 a bitmap of the used positions. Each position holds a 2-byte
// block number and then the 60 data bytes that a request moves through kRecord.
constexpr uint32_t kWork = 0x8C300000;   // a partition image, 16 KB
constexpr uint32_t kRecord = 0x8C2F0000; // a 60-byte record buffer
constexpr uint32_t kPartition2 = 0x1C000;

class Config : public ShinobiTest {
protected:
  // The flash image and the manager word outlive a single test, so both are put back here. With
  // the word at 0 the manager counts as not started, which the first call of the sound mode test
  // relies on.
  void SetUp() override {
    ShinobiTest::SetUp();
    bios::reset_flash();
    guest::write32(kFmManager, 0);
  }
  // A request only queues the work; the server carries it out in steps, returning 2 while steps
  // remain and 1 once the request is done. The limit of 10 calls turns a request that never ends
  // into a failed expectation instead of a hang.
  static int32_t serve() {
    int32_t status, calls = 0;
    do {
      status = game::fmMngExecServer();
      ++calls;
    } while (status == 2 && calls < 10);
    return status;
  }
};

TEST_F(Config, SoundModeIsKeptInBlockFiveOfPartitionTwo) {
  EXPECT_EQ(game::syCfgSetSoundMode(1), -1); // not started
  EXPECT_EQ(game::syCfgInit(gptr<void>(kWork)), 0);
  EXPECT_EQ(game::syCfgGetSoundMode(gptr<int>(kData)), -1); // a fresh partition reads 0xFF
  EXPECT_EQ(guest::read32(kData), 0u);
  // Mode 2 is refused. The bitmap check at the end also shows that this call used up no position.
  EXPECT_EQ(game::syCfgSetSoundMode(2), -1);
  EXPECT_EQ(game::syCfgSetSoundMode(1), 0);
  EXPECT_EQ(game::syCfgGetSoundMode(gptr<int>(kData)), 0);
  EXPECT_EQ(guest::read32(kData), 1u);
  const bios::FlashImage& f = bios::flash();
  // Nothing here formats the partition explicitly: the start does it, writing the magic, then the
  // partition number 2 in byte 16 and a 0 in byte 17.
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(f[kPartition2 + i], bios::kPartitionMagic[i]);
  EXPECT_EQ(f[kPartition2 + 16], 2u);
  EXPECT_EQ(f[kPartition2 + 17], 0u);
  // The record at position 0: block number 5, byte 6 the mode, the others 0xFF.
  EXPECT_EQ(f[kPartition2 + 64], 5u);
  EXPECT_EQ(f[kPartition2 + 64 + 2 + 6], 1u);
  EXPECT_EQ(f[kPartition2 + 64 + 2 + 5], 0xFFu);
  // The bitmap has one bit per position, highest bit first, and a used position clears its bit:
  // 0xFF without 0x80 is 0x7F.
  EXPECT_EQ(f[0x1FFC0], 0x7Fu); // one position used
}

TEST_F(Config, LanguageFallsBackToTheDefaultDigit) {
  game::syCfgInit(gptr<void>(kWork));
  // The language is stored as an ASCII digit and returned as its value, so '3' gives 3. The erased
  // byte 0xFF is no digit and gives 1, still with result 0.
  bios::flash()[0x1A003] = '3';
  EXPECT_EQ(game::syCfgGetLanguage(gptr<int>(kData)), 0);
  EXPECT_EQ(guest::read32(kData), 3u);
  bios::flash()[0x1A003] = 0xFF;
  EXPECT_EQ(game::syCfgGetLanguage(gptr<int>(kData)), 0);
  EXPECT_EQ(guest::read32(kData), 1u);
  EXPECT_EQ(game::syCfgGetBroadcastType(gptr<int>(kData)), 0);
  // Unlike the language, the broadcast type comes back as the character itself, 48 and not 0.
  EXPECT_EQ(guest::read32(kData), static_cast<uint32_t>('0'));
}

TEST_F(Config, IndividualIdentifierFailsItsChecksum) {
  // Result 2 reports the failed checksum, yet the six bytes are delivered all the same, so a
  // caller has to look at the result and not at the buffer.
  EXPECT_EQ(game::syCfgGetIndividualID(gptr<char>(kData)), 2);
  const uint8_t id[6] = {0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(guest::read8(kData + i), id[i]);
  // A record whose sum and complement fit.
  const uint8_t good[8] = {0xFF ^ 0x15, 0x15, 1, 2, 3, 4, 5, 6};
  // Byte 1 is the sum of the six identifier bytes, 1+2+3+4+5+6 = 21 = 0x15, and byte 0 its
  // complement, 0xEA.
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(kData + 0x10 + i, good[i]);
  EXPECT_EQ(game::syCfgIIDCheckSum(gptr<unsigned char>(kData + 0x10)), 1);
  EXPECT_EQ(game::syCfgGetIndividualID(gptr<char>(0)), 0);
}

TEST_F(Config, FlashManagerRequestsAndCompaction) {
  // Partition numbers 0 and 5 are refused before the manager word is touched. Partition 2 is
  // accepted but unformatted, hence -8, and that start still leaves enough state for the format
  // call that follows.
  EXPECT_EQ(game::fmMngInit(0, raw_word<unsigned int, float>(kWork)), -7);
  EXPECT_EQ(game::fmMngInit(5, raw_word<unsigned int, float>(kWork)), -7);
  EXPECT_EQ(guest::read32(kFmManager), 0u);
  EXPECT_EQ(game::fmMngInit(2, raw_word<unsigned int, float>(kWork)), -8); // byte 16 is 0xFF
  EXPECT_EQ(game::fmMngFormat(0), 0);
  EXPECT_EQ(game::fmMngGetFree(), 254);
  EXPECT_EQ(game::fmMngRead(5, raw_word<unsigned int, float>(kRecord)), 0);
  // One request can be pending at a time: the second read gets -9 until serve() has finished the
  // first.
  EXPECT_EQ(game::fmMngRead(5, raw_word<unsigned int, float>(kRecord)), -9);
  EXPECT_EQ(serve(), 1);
  // Reading a block that was never written succeeds and fills the buffer with 0xFF.
  for (uint32_t i = 0; i < 60; ++i)
    ASSERT_EQ(guest::read8(kRecord + i), 0xFFu);
  EXPECT_EQ(game::fmMngWrite(254, raw_word<unsigned int, float>(kRecord)), -5);
  EXPECT_EQ(game::fmMngWrite(-1, raw_word<unsigned int, float>(kRecord)), -5);
  // 254 writes of three records fill the partition; the next one compacts it.
  for (int32_t i = 0; i < 254; ++i) {
    // The first word tells the versions apart. The last writes are 251 to block 2, 252 to block 0
    // and 253 to block 1, and 1000 then replaces 253, which gives the expected values further
    // down.
    guest::write32(kRecord, static_cast<uint32_t>(i));
    ASSERT_EQ(game::fmMngWrite(i % 3, raw_word<unsigned int, float>(kRecord)), 0);
    ASSERT_EQ(serve(), 1) << i;
  }
  EXPECT_EQ(game::fmMngGetFree(), 0);
  guest::write32(kRecord, 1000);
  game::fmMngWrite(1, raw_word<unsigned int, float>(kRecord));
  // The write that has to compact takes three server calls where serve() would hide the count.
  // Afterwards only the newest version of each of the three blocks occupies a position.
  EXPECT_EQ(game::fmMngExecServer(), 2);
  EXPECT_EQ(game::fmMngExecServer(), 2);
  EXPECT_EQ(game::fmMngExecServer(), 1);
  EXPECT_EQ(game::fmMngGetFree(), 254 - 3);
  // The newest versions survive a fresh start from the flash.
  game::fmMngFinish();
  // The same call that gave -8 on the unformatted partition now gives 0.
  EXPECT_EQ(game::fmMngInit(2, raw_word<unsigned int, float>(kWork)), 0);
  const uint32_t expected[3] = {252, 1000, 251};
  for (int32_t n = 0; n < 3; ++n) {
    game::fmMngRead(n, raw_word<unsigned int, float>(kRecord));
    EXPECT_EQ(serve(), 1);
    EXPECT_EQ(guest::read32(kRecord), expected[n]) << n;
  }
  // A record of 60 bytes of 0xFF is a deletion, dropped at the next rewrite.
  for (uint32_t i = 0; i < 60; ++i)
    guest::write8(kRecord + i, 0xFF);
  game::fmMngWrite(2, raw_word<unsigned int, float>(kRecord));
  EXPECT_EQ(serve(), 1);
  // Refreshing drops both the deletion and the older version of block 2, so blocks 0 and 1 alone
  // remain and 252 positions are free.
  EXPECT_EQ(game::fmMngRefresh(), 0);
  EXPECT_EQ(game::fmMngGetFree(), 254 - 2);
}

TEST_F(Config, CrcOfKnownText) {
  const char text[] = "123456789";
  for (uint32_t i = 0; i < 9; ++i)
    guest::write8(kData + i, static_cast<uint8_t>(text[i]));
  // CRC-16/GENIBUS ("123456789"): initial 0xFFFF, polynomial 0x1021, output complemented.
  EXPECT_EQ(game::fmcalccrc(9, gptr<unsigned char>(kData)), 0xD64Eu);
  // With no input the initial 0xFFFF is just complemented, which gives 0.
  EXPECT_EQ(game::fmcalccrc(0, gptr<unsigned char>(kData)), 0u);
}

TEST_F(Config, FontOffsets) {
  // Narrow glyphs take 12 x 24 / 8 = 36 bytes: 0x41 is glyph 33, at 33 * 36 = 1188. Wide ones take
  // 72 bytes and start at 0x2880, so 0x889F is wide glyph 658, at 10368 + 658 * 72 = 57744.
  // Several codes without a glyph of their own share the offset of 0x81AC. In syBtFntGetAddr an
  // index out of range gives the first glyph of its kind, as 22 does for kind 5.
  const struct {
    uint32_t got, expected;
  } cases[] = {
      {game::syBtFntGetFontAddr(4, 0x41), 1188},
      {game::syBtFntGetFontAddr(4, 0x5C), 3420},
      {game::syBtFntGetFontAddr(4, 0x7E), 0},
      {game::syBtFntGetFontAddr(4, 0x20), 0x2880},
      {game::syBtFntGetFontAddr(0, 0x5C), 2160},
      {game::syBtFntGetFontAddr(4, 0x8140), 0x2880},
      {game::syBtFntGetFontAddr(4, 0x889F), 57744},
      {game::syBtFntGetFontAddr(4, 0xEAA4), 518328},
      {game::syBtFntGetFontAddr(2, 0x889F), 18072},
      {game::syBtFntGetFontAddr(4, 0x8397), 18072},
      {game::syBtFntGetFontAddr(4, 0x81AC), 18072},
      {game::syBtFntGetFontAddr(7, 0x889F), 0xFFFF81AC},
      {game::syBtFntGetFontAddr(7, 0x41), 128},
      {game::syBtFntGetFontAddr(9, 0x41), 0x2880},
      {game::syBtFntSjis2Jis(static_cast<short>(0x829F)), 0x2421},
      {game::syBtFntSjis2Jis(static_cast<short>(0xE040)), 0x5F21},
      {game::syBtFntSjis2Jis(0xA1), 0x2121},
      {game::syBtFntGetAddr(5, 22), 518400},
      {game::syBtFntGetAddr(6, 129), 519984},
      {game::syBtFntGetAddr(6, -1), 519984},
      {game::syBtFntGetAddr(5, 3), 518400 + 216},
  };
  // The pointer difference prints the index of the failing case.
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.expected) << &c - cases;
  const struct {
    uint32_t kind, code, width, height;
  } sizes[] = {{3, 0x41, 12, 24}, {3, 0x8140, 24, 24}, {7, 0x41, 0, 0}, {6, 0, 32, 32}};
  // The width is the first byte of the result and the height the second; kind 7 reports 0 for
  // both.
  for (const auto& s : sizes) {
    game::syBtFntGetInfo(s.kind, static_cast<short>(s.code), gptr<game::tag_SYS_BT_FNT_INFO>(kData));
    EXPECT_EQ(guest::read8(kData), s.width) << s.kind;
    EXPECT_EQ(guest::read8(kData + 1), s.height) << s.kind;
  }
}

} // namespace
