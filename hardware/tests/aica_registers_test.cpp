// The sound chip's register block from both sides, its timers, its two
// interrupt controllers, the sample event and a small ARM7 driver on it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "hardware/aica/aica.h"
#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/scheduler.h"
#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob arm_fiq_driver;
} // namespace testkit::blobs

namespace {

using orvel::aica::Aica;
namespace reg = orvel::aica::reg;

class AicaTest : public ::testing::Test {
protected:
  void sh4_write(uint32_t offset, uint32_t value, uint32_t size = 4) { aica->write(0x700000 + offset, value, size); }
  uint32_t sh4_read(uint32_t offset, uint32_t size = 4) { return aica->read(0x700000 + offset, size); }
  bool holly_aica() const { return intc.is_set(orvel::holly::irq::kAica) != 0; }

  orvel::sched::Scheduler scheduler;
  orvel::holly::Intc intc{nullptr};
  std::unique_ptr<orvel::mem::DcMemory> memory = std::make_unique<orvel::mem::DcMemory>();
  std::unique_ptr<Aica> aica = std::make_unique<Aica>(scheduler, intc, *memory);
};

TEST_F(AicaTest, RegistersAreSixteenBitsWide) {
  sh4_write(reg::kMaster, 0x12345678);
  EXPECT_EQ(sh4_read(reg::kMaster), 0x5678u);
  EXPECT_EQ(sh4_read(reg::kMaster + 1, 1), 0x56u);
  sh4_write(reg::kMaster + 1, 0xAB, 1);
  EXPECT_EQ(sh4_read(reg::kMaster, 2), 0xAB78u);
  EXPECT_EQ(aica->arm_read(reg::kMaster, 4), 0xAB78u); // the same block from the ARM side
  aica->arm_write(reg::kMaster, 0x0000000F, 4);
  EXPECT_EQ(sh4_read(reg::kMaster), 0x000Fu);
}

TEST_F(AicaTest, SoftwareInterruptDrivesTheFiqAtItsLevel) {
  sh4_write(reg::kScieb, 0xFFFF20); // only bits 0-10 are kept
  EXPECT_EQ(sh4_read(reg::kScieb), 0x720u);
  sh4_write(reg::kScieb, 0x20);
  sh4_write(reg::kScilv0, 0x20);
  sh4_write(reg::kScilv2, 0x20);
  EXPECT_EQ(aica->arm.fiq_line, 0);
  sh4_write(reg::kScipd, 0x20);
  EXPECT_EQ(aica->arm.fiq_line, 1);
  EXPECT_EQ(aica->arm.fiq_level, 5u);
  EXPECT_EQ(aica->arm_read(reg::kFiqLevel, 4), 5u);
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x20, 0x20u);
  sh4_write(reg::kScire, 0x20);
  EXPECT_EQ(aica->arm.fiq_line, 0);
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x20, 0u);
  sh4_write(reg::kScipd, 0x1F); // only bit 5 can be set by software
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x1F, 0u);
}

TEST_F(AicaTest, LowestPendingInterruptChoosesTheLevel) {
  sh4_write(reg::kScieb, 0x440);
  sh4_write(reg::kScilv0, 0x40); // interrupt 6: level 1
  sh4_write(reg::kScilv1, 0x80); // interrupts 7 and up: level 2
  sh4_write(reg::kTimerA, 0x00FF);
  aica->produce_sample(); // timer A overflows and the sample bit is set
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x440, 0x440u);
  EXPECT_EQ(aica->arm.fiq_line_level, 1u);
  sh4_write(reg::kScire, 0x40);
  EXPECT_EQ(aica->arm.fiq_line, 1);
  EXPECT_EQ(aica->arm.fiq_line_level, 2u); // bit 10 uses bit 7 of the level registers
}

TEST_F(AicaTest, TimerCountsEveryPrescaledSample) {
  sh4_write(reg::kTimerA, 0x03FF); // prescale 3: one count per 8 samples
  for (int i = 0; i < 4; ++i)
    aica->produce_sample();
  sh4_write(reg::kTimerA, 0x03FF); // same prescale: the countdown goes on
  for (int i = 0; i < 3; ++i)
    aica->produce_sample();
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x40, 0u);
  EXPECT_EQ(sh4_read(reg::kTimerA) & 0xFF, 0xFFu);
  aica->produce_sample();
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x40, 0x40u);
  EXPECT_EQ(sh4_read(reg::kMcipd) & 0x40, 0x40u);
  EXPECT_EQ(sh4_read(reg::kTimerA), 0x0300u);
  for (int i = 0; i < 8; ++i)
    aica->produce_sample();
  EXPECT_EQ(sh4_read(reg::kTimerA), 0x0301u);
  // Timers B and C set their own bits.
  sh4_write(reg::kTimerB, 0x00FF);
  sh4_write(reg::kTimerC, 0x00FF);
  aica->produce_sample();
  EXPECT_EQ(sh4_read(reg::kScipd) & 0x180, 0x180u);
}

TEST_F(AicaTest, SampleInterruptReachesHolly) {
  sh4_write(reg::kMcieb, 0x400);
  EXPECT_FALSE(holly_aica());
  aica->produce_sample();
  EXPECT_TRUE(holly_aica());
  sh4_write(reg::kMcire, 0x400);
  EXPECT_FALSE(holly_aica());
  aica->produce_sample();
  EXPECT_TRUE(holly_aica());
  sh4_write(reg::kMcieb, 0);
  EXPECT_FALSE(holly_aica());
  sh4_write(reg::kMcipd, 0x20);
  sh4_write(reg::kMcieb, 0x20);
  EXPECT_TRUE(holly_aica());
}

TEST_F(AicaTest, ArmResetLine) {
  EXPECT_EQ(sh4_read(reg::kArmReset), 1u);
  EXPECT_EQ(aica->arm.running, 0);
  sh4_write(reg::kArmReset, 0);
  EXPECT_EQ(aica->arm.running, 1);
  aica->arm.regs[3] = 77;
  aica->arm.pc = 0x100;
  sh4_write(reg::kArmReset, 0); // cleared again: no second reset
  EXPECT_EQ(aica->arm.regs[3], 77u);
  sh4_write(reg::kArmReset, 0xFF01); // held: registers kept
  EXPECT_EQ(aica->arm.running, 0);
  EXPECT_EQ(aica->arm.regs[3], 77u);
  EXPECT_EQ(sh4_read(reg::kArmReset), 0xFF01u);
  sh4_write(reg::kArmReset, 0xFE, 1); // a byte keeps only bit 0
  EXPECT_EQ(sh4_read(reg::kArmReset, 1), 0u);
  EXPECT_EQ(aica->arm.running, 1);
  EXPECT_EQ(aica->arm.pc, 0u);
}

TEST_F(AicaTest, FiqRegistersSeenFromEachSide) {
  sh4_write(reg::kFiqClear, 1); // SH-4 side: only stored
  EXPECT_EQ(sh4_read(reg::kFiqClear), 1u);
  EXPECT_EQ(aica->arm_read(reg::kFiqClear, 4), 0u);
  aica->arm.set_fiq(true, 3);
  aica->arm.set_fiq(false, 0);
  sh4_write(reg::kFiqClear, 1);
  EXPECT_EQ(aica->arm.fiq_latched, 1);
  aica->arm_write(reg::kFiqLevel, 7, 4); // ignored
  EXPECT_EQ(aica->arm_read(reg::kFiqLevel + 2, 2), 3u);
  aica->arm_write(reg::kFiqClear, 0, 4); // bit 0 clear: ignored
  EXPECT_EQ(aica->arm.fiq_latched, 1);
  aica->arm_write(reg::kFiqClear, 1, 4);
  EXPECT_EQ(aica->arm.fiq_latched, 0);
}

TEST_F(AicaTest, MonitorsOfTheSelectedChannel) {
  uint8_t* sound = memory->aram();
  std::memset(sound + 0x1000, 0x11, 0x100);
  const uint32_t ch = 0x80 * 2;
  sh4_write(ch + 0x04, 0x1000); // SA
  sh4_write(ch + 0x08, 2);      // LSA
  sh4_write(ch + 0x0C, 10);     // LEA
  sh4_write(ch + 0x10, 0x001F); // AR 31
  sh4_write(ch + 0x14, 0x3C00); // no key scaling
  sh4_write(ch + 0x24, 0x0F00);
  sh4_write(ch + 0x00, 0xC200);                // KYONEX, KYONB, loop, PCM16
  EXPECT_EQ(sh4_read(ch + 0x00) & 0x8000, 0u); // KYONEX reads back clear
  sh4_write(reg::kMonitorSelect, 2 << 8);
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope) & 0x7FFF, 0x280u); // attack, level 0x280
  for (int i = 0; i < 9; ++i)
    aica->produce_sample(); // position 9: beyond LEA - 3
  EXPECT_EQ(sh4_read(reg::kMonitorPosition), 7u);
  aica->produce_sample(); // wraps to LSA: loop end
  EXPECT_EQ(sh4_read(reg::kMonitorPosition), 2u);
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope, 1), 0x00u);
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope + 1, 1) & 0x80, 0x80u); // the high byte: flag, then cleared
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope) & 0x8000, 0u);
  aica->bank.channels[2].loop_end = 1;
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope, 1), 0x00u); // a byte read of the low half keeps it
  EXPECT_EQ(aica->bank.channels[2].loop_end, 1);
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope) & 0xE000, 0xC000u); // 16 bits: flag, state 2
  EXPECT_EQ(aica->bank.channels[2].loop_end, 0);
  aica->bank.channels[2].envelope_level = 960u << 16;
  EXPECT_EQ(sh4_read(reg::kMonitorEnvelope) & 0x1FFF, 0x1FFFu);

  sh4_write(reg::kMidi, 0xFF42);
  EXPECT_EQ(sh4_read(reg::kMidi), 0xE942u); // MIDI always empty
}

TEST_F(AicaTest, DspRegistersReachTheBank) {
  aica->bank.run_dsp(); // an empty program: off
  EXPECT_EQ(aica->bank.program_changed, 0);
  sh4_write(0x3400 + 0x123, 1, 1);
  EXPECT_EQ(aica->bank.program_changed, 1);
  sh4_write(reg::kRingBuffer, (2 << 13) | 0x20);
  EXPECT_EQ(aica->bank.ring_base, 0x20u * 2048);
  EXPECT_EQ(aica->bank.ring_mask, (8192u << 2) - 1);
}

TEST_F(AicaTest, SampleEventRunsEvery4535Cycles) {
  std::vector<std::pair<int16_t, int16_t>> got;
  aica->sample_sink = [&](int16_t l, int16_t r) { got.emplace_back(l, r); };
  scheduler.run_until(3 * 4535 - 1);
  EXPECT_EQ(aica->samples, 2u);
  scheduler.run_until(3 * 4535);
  EXPECT_EQ(aica->samples, 3u);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(scheduler.events[aica->sample_event].name, "aica.sample");
  EXPECT_EQ(scheduler.events[aica->sample_event].due, 4u * 4535);
}

// Arbitrary register writes from both sides followed by samples: addresses,
// lengths and loop points written by the guest keep every access inside the
// register block and sound memory.
TEST_F(AicaTest, ArbitraryRegisterWritesKeepTheChipInsideItsMemory) {
  uint32_t seed = 99;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (uint32_t a = 0; a < orvel::mem::kAramSize; a += 4) {
    const uint32_t w = next();
    std::memcpy(memory->aram() + a, &w, 4);
  }
  for (int round = 0; round < 300; ++round) {
    for (int i = 0; i < 40; ++i) {
      uint32_t offset = next() & 0x7FFF;
      if (i & 1)
        offset &= 0x1FFF; // mostly channel registers
      const uint32_t value = next();
      if (i % 5 == 0)
        aica->arm_write(offset, value, (i & 2) ? 1 : 4);
      else
        sh4_write(offset, value, (i & 2) ? 1 : 2);
      if (offset >= 0x2808 && offset <= 0x2817)
        aica->arm_read(offset, 4);
    }
    sh4_write(reg::kArmReset, 1);
    for (int s = 0; s < 20; ++s)
      aica->produce_sample();
  }
  EXPECT_EQ(aica->samples, 6000u);
}

TEST_F(AicaTest, ArmDriverServesTimerInterrupts) {
  const testkit::Blob& driver = testkit::blobs::arm_fiq_driver;
  driver.load_into(memory->aram(), orvel::mem::kAramSize);
  sh4_write(reg::kArmReset, 0);
  scheduler.run_until(1000 * 4535);
  ASSERT_EQ(aica->samples, 1000u);
  const auto word = [&](const char* name) {
    uint32_t w;
    std::memcpy(&w, memory->aram() + driver.symbol(name), 4);
    return w;
  };
  // Overflows at samples 1, 257, 513 and 769, each served in the sample after.
  EXPECT_EQ(word("fiq_count"), 4u);
  EXPECT_EQ(word("fiq_level_seen"), 5u);
  EXPECT_EQ(aica->arm.fiqs_by_level[5], 4u);
  EXPECT_GT(word("loops"), 1000u);
  EXPECT_EQ(sh4_read(reg::kScieb), 0x40u); // written by the driver
  EXPECT_EQ(aica->arm.mode, orvel::aica::kModeSupervisor);
}

} // namespace
