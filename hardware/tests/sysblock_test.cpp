/*
 * Checks the system block registers and the channel 2 DMA they start. A transfer is prepared by
 * arm and begins when 1 is written to kC2dst; depending on the address in kC2dstat, the data goes
 * to the core as 32-byte bursts or into video memory. The tests follow the results through the
 * recorded bursts, the DMAC flags, the remaining length and the Holly interrupt, including starts
 * that are refused or cut short.
 */
#include "hardware/sysblock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hardware/dmac.h"
#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/pvr_core.h"
#include "hardware/pvr_spg.h"
#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"

using orvel::holly::SysBlock;

namespace {

constexpr uint32_t kC2dstat = 0x5F6800, kC2dlen = 0x5F6804, kC2dst = 0x5F6808, kLmmode0 = 0x5F6884;

// A core that records the bursts the DMA hands it.
struct RecordingCore : orvel::pvr::Core {
  using Core::Core;
  std::vector<uint32_t> bursts;
  std::vector<uint32_t> first_words;
  // Takes the place of the core's own handling, so nothing is parsed; the first word is kept
  // because it is enough to tell the source blocks apart.
  void write_burst(uint32_t address, const uint32_t* words) override {
    bursts.push_back(address);
    first_words.push_back(words[0]);
  }
};

// The order of members matters: the core and the DMAC take references to the memory, and SysBlock
// takes references to all of them, so it is built last.
struct SysBlockTest : ::testing::Test {
  std::unique_ptr<orvel::mem::DcMemory> m = std::make_unique<orvel::mem::DcMemory>();
  orvel::sched::Scheduler s;
  orvel::sh4::Intc sh4_intc;
  orvel::holly::Intc holly{&sh4_intc};
  orvel::pvr::Spg spg{s, holly};
  RecordingCore core{s, holly, spg, *m};
  orvel::sh4::Dmac dmac{*m};
  SysBlock sb{dmac, holly, *m, core};

  // Prepares a transfer without starting it. It enables the DMAC as well, so a test that wants it
  // disabled must clear DMAOR afterwards.
  void arm(uint32_t source, uint32_t length) {
    dmac.DMAOR = 0x8201;
    dmac.SAR[2] = source;
    sb.write(kC2dlen, length, 4);
  }
};

} // namespace

TEST_F(SysBlockTest, ResetValuesAndWriteMasks) {
  EXPECT_EQ(sb.read(kC2dstat, 4), 0x10000000u);
  EXPECT_EQ(sb.read(0x5F689C, 4), 0x0Bu);
  EXPECT_EQ(sb.read(0x5F6880, 4), 8u);
  struct Case {
    uint32_t address, written, read_back;
  };
  // Lengths lose their low five bits, 0x123 becoming 0x120, which keeps transfers in whole 32-byte
  // blocks. The kC2dst value has bit 0 clear, so checking its mask starts no transfer.
  const Case cases[] = {
      {kC2dlen, 0x123, 0x120}, {kC2dstat, 0, 0x10000000}, {0x5F6810, 0, 0x08000000},          {0x5F6844, 0xFF, 0x1F},
      {0x5F6848, 0xFF, 0xF},   {0x5F684C, 0xFF, 3},       {0x5F68A0, 0xFFFFFFFF, 0x80000000}, {0x5F689C, 0, 0x0B},
      {kC2dst, 0xFFFFFFFE, 0}, {0x5F6890, 0x7611, 0},     {0x5F6850, 0xDEADBEEF, 0xDEADBEEF}, {0x5F6818, 3, 1},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    sb.write(c.address, c.written, 4);
    EXPECT_EQ(sb.read(c.address, 4), c.read_back) << std::hex << c.address;
  }
  // This is the second reset request, the first being in the table, yet the captured text holds
  // the message once: the warning is not repeated.
  sb.write(0x5F6890, 0x7611, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "pvr: the soft reset (SB_SFRES) is not modelled; ignored\n");
  int resets = 0;
  sb.on_reset = [&] { ++resets; };
  sb.write(0x5F6890, 0x7611, 4);
  // A value other than 0x7611 does not reach the callback, so the count stays at 1.
  sb.write(0x5F6890, 0x7610, 4);
  EXPECT_EQ(resets, 1);
}

TEST_F(SysBlockTest, TileAcceleratorPathHandsWholeBlocksToTheCore) {
  for (uint32_t i = 0; i < 3; ++i)
    m->write32(0x8C100000 + 32 * i, 0xA0 + i);
  arm(0x8C100000, 96);
  sb.write(kC2dst, 0, 4); // bit 0 clear: nothing
  EXPECT_TRUE(core.bursts.empty());
  sb.write(kC2dst, 1, 4);
  // 96 bytes make three blocks, and the destination stays the same for all of them; the first
  // words show that the source moves on by 32 bytes.
  EXPECT_EQ(core.bursts, (std::vector<uint32_t>{0x10000000, 0x10000000, 0x10000000}));
  EXPECT_EQ(core.first_words, (std::vector<uint32_t>{0xA0, 0xA1, 0xA2}));
  // Bit 1 of CHCR marks the transfer as ended, matching the length of 0 and interrupt 19.
  EXPECT_EQ(dmac.CHCR[2] & 2, 2u);
  EXPECT_EQ(sb.read(kC2dlen, 4), 0u);
  EXPECT_TRUE(holly.is_set(19));
  EXPECT_FALSE(holly.is_set(6));
}

TEST_F(SysBlockTest, RefusedStarts) {
  arm(0x8C100000, 64);
  // Cleared after arm, which sets it. A disabled DMAC refuses the start quietly, with no burst and
  // no interrupt.
  dmac.DMAOR = 0;
  sb.write(kC2dst, 1, 4);
  EXPECT_TRUE(core.bursts.empty());
  EXPECT_EQ(holly.ISTNRM, 0u);
  // A source outside main RAM: AE and the end interrupt, nothing copied.
  arm(0x84000000, 64);
  sb.write(kC2dst, 1, 4);
  EXPECT_TRUE(core.bursts.empty());
  EXPECT_EQ(dmac.DMAOR & 4, 4u);
  EXPECT_TRUE(holly.is_set(19));
  // The length is untouched because no data moved, unlike a completed transfer, which leaves 0.
  EXPECT_EQ(sb.read(kC2dlen, 4), 64u);
}

TEST_F(SysBlockTest, TexturePathWritesVideoMemoryAndAdvances) {
  for (uint32_t i = 0; i < 16; ++i)
    m->write32(0x8C200000 + 4 * i, 0x500 + i);
  sb.write(kC2dstat, 0x11000000, 4);
  sb.write(kLmmode0, 0, 4);
  arm(0x8C200000, 64);
  sb.write(kC2dst, 1, 4);
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(m->read32(0xA4000000 + 4 * i), 0x500 + i);
  // On this path the destination advances by the 64 bytes copied, 0x40.
  EXPECT_EQ(sb.read(kC2dstat, 4), 0x11000040u);
  EXPECT_TRUE(core.bursts.empty());
}

TEST_F(SysBlockTest, SourcePastTheEndOfRamIsClipped) {
  m->write32(0x8CFFFFE0, 0x77);
  // Just 32 bytes remain before the end of RAM at 0x8D000000, so one of the three requested blocks
  // is sent, and the end interrupt is still raised.
  arm(0x8CFFFFE0, 96);
  testing::internal::CaptureStderr();
  sb.write(kC2dst, 1, 4);
  const std::string message = testing::internal::GetCapturedStderr();
  // rfind with position 0 matches at the start alone, so this tests the prefix and leaves the rest
  // of the wording free.
  EXPECT_EQ(message.rfind("pvr: ", 0), 0u) << message;
  EXPECT_EQ(core.bursts.size(), 1u);
  EXPECT_TRUE(holly.is_set(19));
}
