/*
 * Checks the timer unit against a real scheduler and interrupt controller, with time moved by
 * hand. Each test programs registers through read and write, then advances the clock with
 * run_until or by setting s.now, and compares the counter, the flag bits, the interrupt line and
 * the cycle of the next event. Expected cycles follow from one rule: a count of c underflows after
 * c + 1 ticks, and a tick is 16 cycles at the reset prescale.
 */
#include "hardware/tmu.h"

#include <gtest/gtest.h>

#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"

using orvel::sched::Scheduler;
using orvel::sh4::Intc;
using orvel::sh4::Tmu;

namespace {

constexpr uint32_t kTocr = 0xFFD80000, kTstr = 0xFFD80004;
constexpr uint32_t tcor(uint32_t n) { return 0xFFD80008 + 12 * n; }
constexpr uint32_t tcnt(uint32_t n) { return 0xFFD8000C + 12 * n; }
constexpr uint32_t tcr(uint32_t n) { return 0xFFD80010 + 12 * n; }

struct TmuTest : ::testing::Test {
  Scheduler s;
  Intc intc;
  Tmu tmu{s, intc};
  // Reads the level of channel 0's underflow interrupt straight from the controller's line mask.
  bool line0() const { return intc.lines & (1u << orvel::sh4::kTuni0); }
};

} // namespace

TEST_F(TmuTest, RegistersItsEventsAndResets) {
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].name, "tmu0");
  EXPECT_EQ(s.events[2].name, "tmu2");
  EXPECT_EQ(s.next(), orvel::sched::kNever);
  EXPECT_EQ(tmu.read(tcor(1), 4), 0xFFFFFFFFu);
  EXPECT_EQ(tmu.read(tcnt(1), 4), 0xFFFFFFFFu);
  // The first address past channel 2's TCR, which sits at 0xFFD80028, so the read falls through to
  // 0.
  EXPECT_EQ(tmu.read(0xFFD8002C, 4), 0u);
  tmu.write(kTocr, 3, 4);
  EXPECT_EQ(tmu.read(kTocr, 4), 1u);
}

TEST_F(TmuTest, UnderflowReloadsSetsFlagAndRaisesLine) {
  s.run_until(160); // a tick boundary of Pphi/4
  tmu.write(tcor(0), 999, 4);
  tmu.write(tcnt(0), 999, 4);
  tmu.write(tcr(0), 0x0020, 4);
  tmu.write(kTstr, 1, 4);
  // 999 + 1 ticks of 16 cycles give 16000; one cycle earlier the counter still reads 0 and the
  // flag is clear.
  EXPECT_EQ(s.next(), 160u + 16000u);
  s.run_until(160 + 15999);
  EXPECT_FALSE(line0());
  EXPECT_EQ(tmu.read(tcnt(0), 4), 0u);
  s.run_until(160 + 16000);
  EXPECT_EQ(tmu.read(tcr(0), 4), 0x0120u);
  EXPECT_TRUE(line0());
  EXPECT_EQ(tmu.read(tcnt(0), 4), 999u);
  EXPECT_EQ(s.next(), 160u + 32000u); // TCOR + 1 ticks later

  tmu.write(tcr(0), 0x0120, 4); // cannot set UNF, but writing 1 keeps it
  EXPECT_TRUE(line0());
  tmu.write(tcr(0), 0x0020, 4); // writing 0 clears it and drops the line
  EXPECT_EQ(tmu.read(tcr(0), 4), 0x0020u);
  EXPECT_FALSE(line0());
  tmu.write(tcr(0), 0x0120, 4);
  EXPECT_EQ(tmu.read(tcr(0), 4), 0x0020u);
}

TEST_F(TmuTest, StartBetweenTicksCountsFromTheNextBoundary) {
  s.run_until(100); // 4 cycles into a 16-cycle tick
  tmu.write(tcnt(1), 9, 4);
  tmu.write(kTstr, 2, 4);
  EXPECT_EQ(s.next(), 100u + 10 * 16 - 4);
}

TEST_F(TmuTest, ReadBeforeTheEventSeesTheReloadLessElapsedTicks) {
  tmu.write(tcor(2), 50, 4);
  tmu.write(tcnt(2), 3, 4);
  tmu.write(kTstr, 4, 4);
  // Underflow due at 4 ticks (64 cycles); read 3 ticks later without firing.
  s.now = 64 + 3 * 16;
  // Tick 7 against a count of 3 gives -4, and the reload yields 50 - 4 + 1 = 47. This read comes
  // before the TCR read because it is what processes the underflow.
  EXPECT_EQ(tmu.read(tcnt(2), 4), 47u);
  EXPECT_EQ(tmu.read(tcr(2), 4) & 0x100, 0x100u);
  // The event, now re-armed for the reloaded counter, no longer underflows early.
  EXPECT_EQ(s.next(), 64u + 3 * 16 + 48 * 16);
}

TEST_F(TmuTest, LongCountsReArmAtTheOneSecondCap) {
  tmu.write(tcr(0), 4, 4); // Pphi/1024: 4096 cycles per tick
  tmu.write(kTstr, 1, 4);
  EXPECT_EQ(s.next(), Tmu::kMaxDelay);
  s.run_until(Tmu::kMaxDelay);
  EXPECT_EQ(s.next(), 2 * Tmu::kMaxDelay);
  EXPECT_EQ(tmu.read(tcr(0), 4) & 0x100, 0u);
  // 200,000,000 / 4096 is 48828 whole ticks, far short of an underflow.
  EXPECT_EQ(tmu.read(tcnt(0), 4), 0xFFFFFFFFu - Tmu::kMaxDelay / 4096);
}

TEST_F(TmuTest, PrescaleChangeAndStopKeepTheCounter) {
  tmu.write(tcnt(0), 1000, 4);
  tmu.write(kTstr, 1, 4);
  s.run_until(160); // 10 ticks at Pphi/4
  EXPECT_EQ(tmu.read(tcnt(0), 4), 990u);
  tmu.write(tcr(0), 1, 4); // Pphi/16: 64 cycles per tick
  EXPECT_EQ(tmu.read(tcnt(0), 4), 990u);
  s.run_until(160 + 640);
  EXPECT_EQ(tmu.read(tcnt(0), 4), 980u);
  tmu.write(kTstr, 0, 4);
  s.run_until(100000);
  EXPECT_EQ(tmu.read(tcnt(0), 4), 980u);
  EXPECT_EQ(s.next(), orvel::sched::kNever);
  tmu.write(kTstr, 1, 4);
  EXPECT_EQ(tmu.read(tcnt(0), 4), 980u);
}

TEST_F(TmuTest, CaptureFlagBitOnlyOnChannelTwo) {
  tmu.write(tcr(0), 0x200, 4);
  EXPECT_EQ(tmu.read(tcr(0), 4), 0u);
  tmu.write(tcr(2), 0x200, 4);
  EXPECT_EQ(tmu.read(tcr(2), 4), 0x200u);
}
