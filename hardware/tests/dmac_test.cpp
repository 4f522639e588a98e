/*
 * Checks the SH4 DMA controller through its memory-mapped registers. The transfer tests load
 * source, destination and count, and the CHCR write that follows is what may start a copy. The
 * copy runs inside that write, so results are read back straight away with no clock to advance.
 * DMAOR is written before CHCR because the start is decided at the CHCR write. Google Test builds
 * a new controller and memory for each test, but state carries over between the cases of one loop.
 */
#include "hardware/dmac.h"

#include <gtest/gtest.h>

#include <memory>

#include "hardware/memory.h"

using orvel::sh4::Dmac;

namespace {

// Registers of one channel lie 4 bytes apart and channels 0x10 apart, so n must stay in 0 to 3:
// sar(4) would give 0xFFA00040, which is kDmaor.
constexpr uint32_t sar(uint32_t n) { return 0xFFA00000 + 0x10 * n; }
constexpr uint32_t dar(uint32_t n) { return 0xFFA00004 + 0x10 * n; }
constexpr uint32_t dmatcr(uint32_t n) { return 0xFFA00008 + 0x10 * n; }
constexpr uint32_t chcr(uint32_t n) { return 0xFFA0000C + 0x10 * n; }
constexpr uint32_t kDmaor = 0xFFA00040;

// The memory has to be declared before dmac, which takes a reference to it on construction;
// members are built in declaration order and destroyed in reverse.
struct DmacTest : ::testing::Test {
  std::unique_ptr<orvel::mem::DcMemory> m = std::make_unique<orvel::mem::DcMemory>();
  Dmac dmac{*m};
  void fill(uint32_t address, uint32_t words) {
    for (uint32_t i = 0; i < words; ++i)
      m->write32(address + 4 * i, 0x1000 + i);
  }
};

} // namespace

// Eight words are filled but only four requested, so an overrun would put 0x1004 at 0x8C200010.
// Four units of 4 bytes move both addresses on by 0x10, and CHCR reads back with bit 1 (TE) set.
TEST_F(DmacTest, AutoRequestCopiesAtOnceAndFinishes) {
  fill(0x8C100000, 8);
  dmac.write(kDmaor, 1, 4);
  dmac.write(sar(0), 0x8C100000, 4);
  dmac.write(dar(0), 0x8C200000, 4);
  dmac.write(dmatcr(0), 4, 4);
  dmac.write(chcr(0), 0x5431, 4); // DM+, SM+, RS 4, TS 3 (4 bytes), DE
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(m->read32(0x8C200000 + 4 * i), 0x1000 + i);
  EXPECT_EQ(m->read32(0x8C200010), 0u);
  EXPECT_EQ(dmac.read(sar(0), 4), 0x8C100010u);
  EXPECT_EQ(dmac.read(dar(0), 4), 0x8C200010u);
  EXPECT_EQ(dmac.read(dmatcr(0), 4), 0u);
  EXPECT_EQ(dmac.read(chcr(0), 4), 0x5433u);

  // TE written as 1 over TE 1: no second transfer. TE written 0: starts again.
  fill(0x8C100010, 4);
  // SAR and DAR are not reloaded, so the next unit goes from 0x8C100010 to 0x8C200010. The refill
  // made that source word 0x1000 instead of 0x1004, which ties the copied value to this second
  // start.
  dmac.write(dmatcr(0), 1, 4);
  dmac.write(chcr(0), 0x5433, 4);
  EXPECT_EQ(dmac.read(dmatcr(0), 4), 1u);
  dmac.write(chcr(0), 0x5431, 4);
  EXPECT_EQ(m->read32(0x8C200010), 0x1000u);
  EXPECT_EQ(dmac.read(dmatcr(0), 4), 0u);
}

TEST_F(DmacTest, NoStartWithoutDmeOrAutoRequestOrValidSize) {
  fill(0x8C100000, 4);
  struct Case {
    uint32_t dmaor, chcr;
  };
  // In order: DME clear, RS 2 instead of 4, size code 5, DE clear, size code 6. Each breaks one
  // condition and keeps the others valid.
  const Case cases[] = {{0, 0x5431}, {1, 0x5231}, {1, 0x5451}, {1, 0x5430}, {1, 0x5461}};
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    dmac.reset();
    dmac.write(kDmaor, c.dmaor, 4);
    dmac.write(sar(1), 0x8C100000, 4);
    dmac.write(dar(1), 0x8C200000, 4);
    dmac.write(dmatcr(1), 4, 4);
    dmac.write(chcr(1), c.chcr, 4);
    EXPECT_EQ(m->read32(0x8C200000), 0u) << std::hex << c.chcr;
    EXPECT_EQ(dmac.read(dmatcr(1), 4), 4u);
    // Bits 4 to 6 hold the size code. The read-back is left unchecked for code 5 only; elsewhere
    // CHCR must keep the written value, with TE still 0.
    if ((c.chcr & 0x70) != 0x50) {
      EXPECT_EQ(dmac.read(chcr(1), 4), c.chcr);
    }
  }
  // Refused requests are silent, the sizes that do not exist included.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Setting DME later starts nothing.
  dmac.write(kDmaor, 1, 4);
  EXPECT_EQ(m->read32(0x8C200000), 0u);
}

TEST_F(DmacTest, UnitSizesAndDirections) {
  for (uint32_t i = 0; i < 64; ++i)
    m->write8(0x8C100000 + i, static_cast<uint8_t>(i + 1));
  dmac.write(kDmaor, 1, 4);
  struct Case {
    uint32_t chcr, count, src, dst;
    uint32_t check_address, expected, sar_after;
  };
  // Byte i of the source holds i + 1 and words are little-endian, so the word at offset 0x0C reads
  // 0x100F0E0D. Each CHCR value has TE 0, which lets channel 2 start again after the case before
  // it.
  const Case cases[] = {
      // TS 1 (byte), fixed source: the first byte repeated.
      {0x4411, 3, 0x8C100000, 0x8C300000, 0x8C300000, 0x00010101, 0x8C100000},
      // TS 2 (16 bits).
      {0x5421, 2, 0x8C100000, 0x8C300100, 0x8C300100, 0x04030201, 0x8C100004},
      // TS 0 (8 bytes) and TS 4 (32 bytes): whole words at rising offsets.
      {0x5401, 1, 0x8C100008, 0x8C300200, 0x8C300204, 0x100F0E0D, 0x8C100010},
      {0x5441, 1, 0x8C100020, 0x8C300300, 0x8C30031C, 0x403F3E3D, 0x8C100040},
      // SM = 2: the source walks down unit by unit, each unit copied upwards.
      {0x6431, 2, 0x8C100004, 0x8C300400, 0x8C300404, 0x04030201, 0x8C0FFFFC},
  };
  for (const Case& c : cases) {
    dmac.write(sar(2), c.src, 4);
    dmac.write(dar(2), c.dst, 4);
    dmac.write(dmatcr(2), c.count, 4);
    dmac.write(chcr(2), c.chcr, 4);
    EXPECT_EQ(m->read32(c.check_address), c.expected) << std::hex << c.chcr;
    EXPECT_EQ(dmac.read(sar(2), 4), c.sar_after) << std::hex << c.chcr;
  }
  EXPECT_EQ(m->read32(0x8C300400), 0x08070605u);
}

// A count of 0 stands for 0x1000000 units, here 16 MiB of bytes. The first unit copies the byte
// onto itself and the rest spread it up to 0x8CFFFFFF, the last byte of RAM.
TEST_F(DmacTest, CountZeroMeansSixteenMegaUnits) {
  m->write8(0x8C000000, 0x5A);
  dmac.write(kDmaor, 1, 4);
  dmac.write(sar(3), 0x8C000000, 4);
  dmac.write(dar(3), 0x8C000000, 4);
  dmac.write(dmatcr(3), 0, 4);
  dmac.write(chcr(3), 0x4411, 4); // bytes, fixed source, rising destination
  EXPECT_EQ(m->read8(0x8CFFFFFF), 0x5A);
  EXPECT_EQ(dmac.read(dar(3), 4), 0x8D000000u);
}

TEST_F(DmacTest, TransferRunningPastItsMemoryIsClipped) {
  // Only 16 bytes remain before the end of RAM while 8 units ask for 32, so four words arrive and
  // the channel still ends with TE set.
  fill(0x8CFFFFF0, 4);
  dmac.write(kDmaor, 1, 4);
  dmac.write(sar(0), 0x8CFFFFF0, 4);
  dmac.write(dar(0), 0x8C400000, 4);
  dmac.write(dmatcr(0), 8, 4);
  testing::internal::CaptureStderr();
  dmac.write(chcr(0), 0x5431, 4);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message.rfind("sh4: ", 0), 0u) << message;
  EXPECT_EQ(m->read32(0x8C40000C), 0x1003u);
  EXPECT_EQ(m->read32(0x8C400010), 0u); // not the mirror at the start of RAM
  EXPECT_EQ(dmac.read(chcr(0), 4) & 2, 2u);
}

TEST_F(DmacTest, RegisterMasks) {
  struct Case {
    uint32_t address, written, read_back;
  };
  // The CHCR values leave DE and TE clear, so these writes start no transfer even though the first
  // case has set DME.
  const Case cases[] = {
      {kDmaor, 0xFFFF, 0x8201},
      {dmatcr(0), 0xFFFFFFFF, 0xFFFFFF},
      {chcr(0), 0xFFFFFFFC, 0xFF0FFFF4},
      {chcr(2), 0xFFFFFFFC, 0xFF0AFFF4},
      {0xFFA00044, 1, 0},
  };
  for (const Case& c : cases) {
    dmac.write(c.address, c.written, 4);
    EXPECT_EQ(dmac.read(c.address, 4), c.read_back) << std::hex << c.address;
  }
  dmac.DMAOR = 6; // set by hardware; software can only clear them
  dmac.write(kDmaor, 0x2, 4);
  EXPECT_EQ(dmac.read(kDmaor, 4), 2u);
  // The initial 99 is no channel number, so the check also fails if on_end is never called.
  uint32_t ended = 99;
  dmac.on_end = [&](uint32_t n) { ended = n; };
  dmac.CHCR[1] = 4;
  dmac.finish(5);
  EXPECT_EQ(ended, 1u);
}
