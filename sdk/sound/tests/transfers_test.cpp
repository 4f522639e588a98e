// Memory blocks and their transfers into sound memory, bank downloads and
// multi-unit files.
#include <cstring>
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "sdk/sound/tests/fixture.h"

namespace soundtest {
namespace {

using namespace game::sound;

class Transfers : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(start(), 0u);
    frames(2);
  }
  // Since 7 is odd, the pattern repeats only after 256 bytes, so data that arrives shifted by a
  // few bytes does not match.
  static void fill(uint32_t address, uint32_t length, uint8_t seed) {
    for (uint32_t i = 0; i < length; ++i)
      guest::write8(address + i, static_cast<uint8_t>(seed + i * 7));
  }
  // The comparison uses guest memory as it is now. A test that overwrites the source after the
  // transfer needs its own copy of the data.
  static bool sound_holds(uint32_t offset, uint32_t address, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i)
      if (sound_byte(offset + i) != guest::read8(address + i))
        return false;
    return true;
  }
  // In these tests 1 is the state after a finished transfer, and 2 is the state that makes a block
  // refuse further use as busy.
  static uint32_t state(uint32_t block) { return guest::read32(block + blk::kState); }
};

TEST_F(Transfers, AWaitedTransferHasArrivedWhenTheCallReturns) {
  fill(kData, 4096, 3);
  const uint32_t block = block_of(kData, 4096);
  ASSERT_EQ(game::sdMemBlkTransfer(block, 0x40000), 0u);
  EXPECT_EQ(state(block), 1u);
  EXPECT_TRUE(sound_holds(0x40000, kData, 4096));
  // A finished block can be sent again without setting its parameters anew.
  EXPECT_EQ(game::sdMemBlkTransfer(block, 0x40000), 0u);
}

TEST_F(Transfers, AWaitedTransferQueuedBehindABatchInFlight) {
  // 32 commands: a 512-byte batch whose transfer takes a while. Interrupts
  // masked, so that only the library's own server ends it.
  cpu::sr = 0x400000F0;
  for (int i = 0; i < 32; ++i)
    ASSERT_EQ(game::sdSndClearFxPrg(), 0u);
  ASSERT_EQ(game::sdHostCmd2ndBufSend(), 0u);
  // Without a batch really in flight, the rest of the test would pass without showing any
  // queueing.
  ASSERT_NE(guest::read32(kWorkArea + wk::kUnderWay), 0u);

  fill(kData, 2048, 9);
  std::vector<uint8_t> original(2048);
  guest::read_bytes(kData, original.data(), 2048);
  const uint32_t block = block_of(kData, 2048);
  // With interrupts masked, this call itself has to end the batch, start its own transfer and see
  // it through before it returns.
  ASSERT_EQ(game::sdMemBlkTransfer(block, 0x48000), 0u);
  EXPECT_EQ(state(block), 1u);
  // The caller may now reuse its memory: sound memory keeps the copy.
  fill(kData, 2048, 0x55);
  EXPECT_EQ(std::memcmp(guest::aram() + 0x48000, original.data(), 2048), 0);
}

TEST_F(Transfers, TheModeChangesOnlyAfterTheTransferUnderWayAndTheLogWraps) {
  cpu::sr = 0x400000F0;
  for (int i = 0; i < 32; ++i)
    ASSERT_EQ(game::sdSndClearFxPrg(), 0u);
  ASSERT_EQ(game::sdHostCmd2ndBufSend(), 0u);
  ASSERT_NE(guest::read32(kWorkArea + wk::kUnderWay), 0u);
  // The mode change has to wait out the batch itself, as no interrupt can end it; the check below
  // finds nothing under way.
  EXPECT_EQ(game::sdMemBlkSetTransferMode(1), 0u);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kUnderWay), 0u);

  const uint32_t index = guest::read32(kDmaLogIndex);
  const uint32_t block = block_of(kData, 32);
  // The log has 256 entries of 32 bytes, so 256 transfers bring the index back to its old value.
  // The newest entry is the one before it: with index 10, (10 + 255) % 256 = 9.
  for (int i = 0; i < 256; ++i) {
    game::sdMemBlkSetPrm(block, kData, 32, 0xFFFFFFFF, 0);
    ASSERT_EQ(game::sdMemBlkTransfer(block, 0x40000), 0u);
  }
  EXPECT_EQ(guest::read32(kDmaLogIndex), index);
  EXPECT_EQ(guest::read32(kDmaLog + 32 * ((index + 255) % 256) + 8), kData);
}

TEST_F(Transfers, BlockStatesAndRefusals) {
  const uint32_t block = block_of(kData, 100, 0);
  // A DMA size that is not whole 32-byte units.
  EXPECT_EQ(game::sdMemBlkTransfer(block, 0x40000), err::kArgument2);
  // The refused transfer still leaves the block marked busy, so both the retry and the new
  // parameters are turned down and the old size of 100 stays.
  EXPECT_EQ(state(block), 2u);
  EXPECT_EQ(game::sdMemBlkTransfer(block, 0x40000), err::kBusy);
  EXPECT_EQ(game::sdMemBlkSetPrm(block, kData, 64, 0, 0), err::kBusy);
  EXPECT_EQ(guest::read32(block + blk::kUserSize), 100u);

  // A CPU copy past the end of sound memory is refused before anything moves,
  // and leaves nothing marked as under way.
  ASSERT_EQ(game::sdMemBlkSetTransferMode(0), 0u);
  const uint32_t other = block_of(kData, 64, 0);
  // 0x1FFFF0 + 64 ends 48 bytes past the 0x200000 bytes of sound memory.
  EXPECT_EQ(game::sdMemBlkTransfer(other, 0x1FFFF0), err::kArgument);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kUnderWay), 0u);
  EXPECT_EQ(game::sdMemBlkSetTransferMode(1), 0u);
}

TEST_F(Transfers, ACpuCopyCallsItsCallbackBeforeReturning) {
  ASSERT_EQ(game::sdMemBlkSetTransferMode(0), 0u);
  constexpr uint32_t kCallback = 0x8C0E0100;
  testkit::DispatchDouble callback(kCallback);
  fill(kData, 64, 1);
  const uint32_t block = block_of(kData, 64, kCallback);
  guest::write32(block + blk::kRealArgument, 0x1234);
  ASSERT_EQ(game::sdMemBlkTransfer(block, 0x50000), 0u);
  EXPECT_EQ(state(block), 1u);
  EXPECT_TRUE(sound_holds(0x50000, kData, 64));
  ASSERT_EQ(callback.calls().size(), 1u);
  // The callback gets the block's argument, the destination as the SH-4 addresses it (0xA0800000 +
  // 0x50000), and 4 and 16, whose product is the 64 bytes copied.
  const uint32_t expected[4] = {0x1234, 0xA0850000, 4, 16};
  EXPECT_EQ(std::memcmp(callback.calls()[0].words, expected, sizeof expected), 0);
}

TEST_F(Transfers, PoolAndQueueLimits) {
  std::vector<uint32_t> blocks;
  carried::StackFrame frame(8);
  // The loop ends only when the pool refuses, so it does not depend on how many blocks the start
  // already took.
  for (;;) {
    const uint32_t code = game::sdMemBlkCreate(gptr<uint32_t>(guest::sp));
    if (code != 0) {
      EXPECT_EQ(code, err::kNoFree);
      EXPECT_EQ(guest::read32(guest::sp), 0u);
      break;
    }
    blocks.push_back(guest::read32(guest::sp));
  }
  // 64 in all; the start-up's three and the driver's own stay after DestroyAll.
  EXPECT_EQ(guest::read32(kWorkArea + wk::kBlocksInUse), 64u);
  ASSERT_EQ(game::sdMemBlkDestroyAll(), 0u);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kBlocksInUse), 3u);
  EXPECT_EQ(guest::read32(guest::read32(kWorkArea + wk::kPrimaryBlock)), blk::kInUse);
  EXPECT_EQ(game::sdMemBlkDestroy(blocks[0]), err::kBadHandle);
  EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C04F674u);
  // The check looks only at the block's first word and accepts two marks, so a destroyed block
  // still passes it although destroying it again is refused.
  EXPECT_EQ(game::sdMemBlkCheck(blocks[0]), 0u);
}

// --- banks ---

// A bank file: tag, version 2, total size, bytes, and the checksum of bytes 4
// to total - 9 at total - 8.
void put_bank(uint32_t address, uint32_t tag, uint32_t total, uint8_t version = 2, bool good_sum = true) {
  // The pattern goes in first because the header fields and the checksum then overwrite parts of
  // it. The checksum is written last, as its sum covers the version and size bytes.
  for (uint32_t i = 0; i < total; ++i)
    guest::write8(address + i, static_cast<uint8_t>(i * 13 + 5));
  guest::write32(address, tag);
  guest::write8(address + 4, version);
  guest::write32(address + 8, total);
  uint32_t sum = 0;
  for (uint32_t i = 4; i + 8 < total; ++i)
    sum += guest::read8(address + i);
  guest::write32(address + total - 8, good_sum ? sum : sum + 1);
}

TEST_F(Transfers, BankDownloadChecksTheFileAgainstItsArea) {
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSmsb, 1, 0x60000, 0x400), 0u);
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSmpb, 1, 0x60000, 0x400), 0u);
  struct Case {
    const char* what;
    uint32_t file_tag, asked_tag, total;
    uint8_t version;
    uint32_t expected;
  };
  const Case cases[] = {
      {"another kind", kTagSmpb, kTagSmsb, 0x100, 2, err::kBadTag},
      {"version 1", kTagSmsb, kTagSmsb, 0x100, 1, err::kBadVersion},
      {"one byte past its area", kTagSmsb, kTagSmsb, 0x401, 2, err::kBadVersion},
      {"shorter than its header", kTagSmsb, kTagSmsb, 12, 2, err::kBadVersion},
      {"a number not allocated", kTagSosb, kTagSosb, 0x100, 2, err::kNoArea},
  };
  for (const Case& c : cases) {
    put_bank(kData, c.file_tag, c.total, c.version);
    // 0x420 is 0x401 rounded up to whole 32-byte units. The block is thus large enough for each
    // case, and the refusal comes from the file or its area.
    const uint32_t block = block_of(kData, 0x420);
    EXPECT_EQ(game::sdBankDownload(block, c.asked_tag, 1), c.expected) << c.what;
    EXPECT_EQ(sound_word(0x60000), 0u) << c.what;
    // Each case gives its block back, so the loop does not use up the pool.
    game::sdMemBlkDestroy(block);
  }
  // A bank of exactly the area's 0x400 bytes is accepted, against the refused 0x401 above.
  put_bank(kData, kTagSmsb, 0x400);
  const uint32_t block = block_of(kData, 0x400);
  EXPECT_EQ(game::sdBankDownload(block, kTagSmsb, 1), 0u);
  EXPECT_TRUE(sound_holds(0x60000, kData, 0x400));
  // The piecewise form names a bank larger than its area with its own code.
  put_bank(kData, kTagSmsb, 0x401);
  const uint32_t again = block_of(kData, 0x420);
  EXPECT_EQ(game::sdBankDownloadEx(again, kTagSmsb, 1, 0, 0, 0, 0), err::kTooLarge);
}

TEST_F(Transfers, ThePiecewiseChecksumCoversTotalLess12Bytes) {
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSmsb, 2, 0x70000, 0x100), 0u);
  for (bool good : {true, false}) {
    // The call returns 0 even for a wrong checksum, and the data still arrives. Only the
    // last-error word tells the two passes apart, so it must be cleared before each.
    guest::write32(kLastErrorCode, 0);
    put_bank(kData, kTagSmsb, 44, 2, good);
    const uint32_t block = block_of(kData, 64);
    EXPECT_EQ(game::sdBankDownloadEx(block, kTagSmsb, 2, 0, 0, 0, 0), 0u);
    EXPECT_EQ(state(block), 1u);
    // 44 - 12 = 32 bytes have been counted into the sum.
    EXPECT_EQ(guest::read32(kWorkArea + wk::kBankDownload + bank::kCount), 32u);
    EXPECT_EQ(guest::read32(kLastErrorCode), good ? 0u : err::kChecksum) << good;
    EXPECT_TRUE(sound_holds(0x70000, kData, 44));
    game::sdMemBlkDestroy(block);
  }
}

// A multi-unit file at kData: the header, the unit table and the data of the
// units that have data.
struct Unit {
  uint32_t tag;
  int32_t number;
  uint32_t address;
  // A negative size leaves the map entry for this unit unset.
  int32_t size;
  // Only a value above 0 makes put_multi add a bank for the unit.
  int32_t has_data;
  uint32_t data_size;
};

// The count word is passed apart from the units, so that a test can state a count that differs
// from the table's real length.
uint32_t put_multi(const std::vector<Unit>& units, int32_t count_word) {
  guest::write32(kData, kTagSmlt);
  guest::write32(kData + 8, static_cast<uint32_t>(count_word));
  // The banks start after the 32-byte header and one 32-byte entry per unit: with four units, at
  // kData + 160. Units without data take no room there, so the banks lie back to back.
  uint32_t data = kData + 32 + 32 * static_cast<uint32_t>(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    const uint32_t e = kData + 32 + 32 * static_cast<uint32_t>(i);
    guest::write32(e, u.tag);
    guest::write32(e + 4, static_cast<uint32_t>(u.number));
    guest::write32(e + 8, u.address);
    guest::write32(e + 12, static_cast<uint32_t>(u.size));
    guest::write32(e + 16, static_cast<uint32_t>(u.has_data));
    guest::write32(e + 20, u.data_size);
    if (u.has_data > 0) {
      put_bank(data, u.tag, u.data_size);
      data += u.data_size;
    }
  }
  return data - kData;
}

TEST_F(Transfers, AMultiUnitFileRecordsItsBlocksAndDownloadsItsBanks) {
  const uint32_t length = put_multi({{kTagSmsb, 3, 0x80000, 0x200, 1, 0x100},
                                     {kTagSpsr, 0, 0x90000, 0x8000, 0, 0},
                                     {kTagSmpb, 4, 0xA0000, -1, 0, 0},
                                     {kTagSosb, 5, 0xB0000, 0x200, 1, 0x80}},
                                    4);
  const uint32_t block = block_of(kData, length);
  ASSERT_EQ(game::sdMltDownload(block), 0u);
  EXPECT_EQ(state(block), 1u);
  // Each of these kinds takes 128 bytes of the map, 16 entries of address and size; number 3 of
  // the first kind is at 8 * 3.
  const uint32_t mirror = kWorkArea + wk::kMapMirror;
  EXPECT_EQ(guest::read32(mirror + 8 * 3), 0x80000u);
  EXPECT_EQ(guest::read32(mirror + 384), 0x90000u);
  EXPECT_EQ(guest::read32(mirror + 384 + 4), 0x8000u);
  EXPECT_EQ(guest::read32(mirror + 128 + 8 * 4), 0xFFFFFFFFu); // a negative block size records nothing
  EXPECT_EQ(sound_word(kMap + 384), 0x90000u);
  const uint32_t first = kData + 32 + 4 * 32;
  EXPECT_TRUE(sound_holds(0x80000, first, 0x100));
  EXPECT_TRUE(sound_holds(0xB0000, first + 0x100, 0x80));
  // The caller's block is no longer held once the download is complete.
  EXPECT_EQ(guest::read32(kWorkArea + wk::kMulti + mlt::kCaller), 0u);
}

TEST_F(Transfers, AMultiUnitFileHandedOverInPieces) {
  // Cut inside the first unit's data, and cut exactly at its end.
  for (uint32_t cut : {64u, 128u}) {
    // The first word of one area and the last word of the other are cleared, so that the second
    // pass cannot succeed on data left by the first.
    set_sound_word(0x80000, 0);
    set_sound_word(0xB0000 + 0x7C, 0);
    const uint32_t length =
        put_multi({{kTagSmsb, 3, 0x80000, 0x200, 1, 0x80}, {kTagSosb, 5, 0xB0000, 0x200, 1, 0x80}}, 2);
    const uint32_t data = kData + 32 + 2 * 32;
    const uint32_t first = block_of(kData, data - kData + cut);
    ASSERT_EQ(game::sdMltDownload(first), 0u) << cut;
    EXPECT_EQ(state(first), 1u) << cut;
    // The rest of the file, in a block of its own.
    const uint32_t rest = block_of(data + cut, length - (data - kData) - cut);
    ASSERT_EQ(game::sdMltDownload(rest), 0u) << cut;
    EXPECT_EQ(state(rest), 1u) << cut;
    EXPECT_TRUE(sound_holds(0x80000, data, 0x80)) << cut;
    EXPECT_TRUE(sound_holds(0xB0000, data + 0x80, 0x80)) << cut;
    game::sdMemBlkDestroy(first);
    game::sdMemBlkDestroy(rest);
  }
}

TEST_F(Transfers, MultiUnitCounts) {
  struct Case {
    int32_t count;
    uint32_t expected;
  };
  // 64 units is the highest count accepted. The table keeps 64 entries in each case, so only the
  // count word decides the result.
  for (const Case& c : {Case{64, 0u}, Case{65, err::kArgument}, Case{-1, err::kArgument}}) {
    std::vector<Unit> units(64, Unit{kTagSmsb, 0, 0, -1, 0, 0});
    put_multi(units, c.count);
    const uint32_t block = block_of(kData, 32 + 32 * 64 + 64);
    EXPECT_EQ(game::sdMltDownload(block), c.expected) << c.count;
    if (c.expected == 0) {
      // Nothing with data: the download ends at once.
      EXPECT_EQ(state(block), 1u);
    } else {
      EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C051194u);
    }
    game::sdMemBlkDestroy(block);
  }
}

} // namespace
} // namespace soundtest
