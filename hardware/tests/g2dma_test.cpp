/*
 * Checks the G2 bus DMA, which copies from system RAM to sound RAM when kSt is written with 1. The
 * data moves during that write, but the end (interrupt 15, kSt back to 0) comes either at once or
 * later through the scheduler, depending on length. The tests therefore look at memory first and
 * at completion separately, advancing the scheduler where needed. Refused starts report interrupt
 * 79 instead.
 */
#include "hardware/g2dma.h"

#include <gtest/gtest.h>

#include <memory>

#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"

using orvel::holly::G2Dma;

namespace {

constexpr uint32_t kStag = 0x5F7800, kStar = 0x5F7804, kLen = 0x5F7808, kDir = 0x5F780C, kEn = 0x5F7814, kSt = 0x5F7818,
                   kSusp = 0x5F781C;

// Declaration order matters: holly is given a pointer to sh4_intc, and g2 is built from s, holly
// and the memory, so those must exist first.
struct G2DmaTest : ::testing::Test {
  std::unique_ptr<orvel::mem::DcMemory> m = std::make_unique<orvel::mem::DcMemory>();
  orvel::sched::Scheduler s;
  orvel::sh4::Intc sh4_intc;
  orvel::holly::Intc holly{&sh4_intc};
  G2Dma g2{s, holly, *m};

  // Fills 256 bytes of source with distinct words. The CPU address 0x8C100000 and the DMA address
  // 0x0C100000 name the same RAM. The channel is left enabled but not started.
  void setup(uint32_t length, uint32_t g2_address = 0x00800000) {
    for (uint32_t i = 0; i < 64; ++i)
      m->write32(0x8C100000 + 4 * i, 0x900 + i);
    g2.write(kStag, g2_address, 4);
    g2.write(kStar, 0x0C100000, 4);
    g2.write(kLen, length, 4);
    g2.write(kDir, 0, 4);
    g2.write(kEn, 1, 4);
  }
};

} // namespace

TEST_F(G2DmaTest, ConstructionValues) {
  // An assertion that stops the test, because the next line indexes entry 3.
  ASSERT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.events[3].name, "g2dma");
  EXPECT_EQ(g2.read(0x5F7880, 4), 0x12u);
  g2.write(0x5F7880, 0, 4);
  EXPECT_EQ(g2.read(0x5F7880, 4), 0x12u);
  EXPECT_EQ(g2.read(0x5F787C, 4), 0x10u); // SB_DDSUSP: idle
  g2.write(0x5F7890, 0x1234, 4);
  // Reading 2 bytes into the register returns its full value, not the upper half.
  EXPECT_EQ(g2.read(0x5F7892, 4), 0x1234u);
}

TEST_F(G2DmaTest, ShortTransferEndsInsideTheStart) {
  setup(128);
  g2.write(kSt, 1, 4);
  EXPECT_EQ(m->read32(0xA080007C), 0x900u + 31);
  EXPECT_EQ(m->read32(0xA0800080), 0u);
  EXPECT_EQ(g2.read(kSt, 4), 0u);
  EXPECT_TRUE(holly.is_set(15));
  EXPECT_EQ(g2.read(kStag, 4), 0x00800080u);
  EXPECT_EQ(g2.read(kStar, 4), 0x0C100080u);
  EXPECT_EQ(g2.read(kLen, 4), 0u);
  EXPECT_EQ(g2.read(kEn, 4), 1u); // bit 31 of the length was clear
  EXPECT_EQ(g2.read(kSusp, 4) & 0x10, 0x10u);
}

TEST_F(G2DmaTest, LongTransferEndsAfterFourCyclesPerByte) {
  // 130 bytes take 130 * 4 = 520 cycles, while the 128 of the test above end at once. The word at
  // offset 0x80 is copied whole, yet the address advances by exactly 130. Bit 31 is a flag and not
  // part of the length.
  setup(0x80000000 | 130); // not a multiple of 4: ends with one whole word
  g2.write(kSt, 1, 4);
  EXPECT_EQ(m->read32(0xA0800080), 0x900u + 32);
  EXPECT_EQ(g2.read(kSt, 4), 1u);
  EXPECT_EQ(g2.read(kSusp, 4) & 0x10, 0u);
  EXPECT_EQ(s.next(), 520u);
  g2.write(kSt, 1, 4); // during the transfer: nothing
  EXPECT_EQ(s.next(), 520u);
  s.run_until(519);
  EXPECT_FALSE(holly.is_set(15));
  s.run_until(520);
  EXPECT_TRUE(holly.is_set(15));
  EXPECT_EQ(g2.read(kEn, 4), 0u); // bit 31 of the length asked for it
  EXPECT_EQ(g2.read(kStag, 4), 0x00800000u + 130);
}

TEST_F(G2DmaTest, RefusedStarts) {
  struct Case {
    uint32_t enable, length, g2_address;
    bool refused;
  };
  const Case cases[] = {
      {0, 64, 0x00800000, false}, // not enabled: nothing at all
      {1, 0, 0x00800000, true},
      {1, 64, 0x04000000, true}, // area 1 is not a G2 address
  };
  for (const Case& c : cases) {
    holly.reset();
    setup(c.length, c.g2_address);
    // Overrides the 1 that setup wrote. For the two refused cases it stays 1, so reading 0
    // afterwards shows that a refusal disables the channel.
    g2.write(kEn, c.enable, 4);
    g2.write(kSt, 1, 4);
    EXPECT_EQ(holly.is_set(79), c.refused ? 1u : 0u);
    EXPECT_FALSE(holly.is_set(15));
    EXPECT_EQ(g2.read(kSt, 4), 0u);
    EXPECT_EQ(g2.read(kEn, 4), 0u);
    EXPECT_EQ(m->read32(0xA0800000), 0u);
  }
}

TEST_F(G2DmaTest, RestartContinuesAtTheAdvancedAddresses) {
  setup(64);
  g2.write(kSt, 1, 4);
  // The length has counted down to 0 and must be set again; the enable bit survives because bit 31
  // was clear. Word 16 of the source then lands at offset 0x40.
  g2.write(kLen, 64, 4);
  g2.write(kSt, 1, 4);
  EXPECT_EQ(m->read32(0xA0800040), 0x900u + 16);
  EXPECT_EQ(g2.read(kStag, 4), 0x00800080u);
}

TEST_F(G2DmaTest, TransferPastTheEndOfSoundMemoryIsClipped) {
  setup(256, 0x009FFF80); // 128 bytes before the end of sound RAM
  testing::internal::CaptureStderr();
  g2.write(kSt, 1, 4);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message.rfind("holly: ", 0), 0u) << message;
  EXPECT_EQ(m->read32(0xA09FFFFC), 0x900u + 31);
  EXPECT_EQ(m->read32(0xA0800000), 0u); // no wrap into the start of sound RAM
  EXPECT_TRUE(holly.is_set(15));        // 128 bytes: ends at once
}
