// Timers on the hardware model's timer unit: the free-running count, the
// conversions, the one-shot channel as a delay and with its handler.
#include <cstdint>
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

using Timers = ShinobiTest;

TEST_F(Timers, ChannelZeroCountsUpFromZeroInUnitsOfFourPeripheralTicks) {
  game::syTmrInit();
  EXPECT_LE(game::syTmrGetCount(), 1u);
  hw::tick(256 * 40); // 40 counts of 1.28 us, and what the clock's events add
  const uint32_t count = game::syTmrGetCount();
  EXPECT_GE(count, 40u);
  EXPECT_LE(count, 50u);
}

TEST_F(Timers, Conversions) {
  // syTmrGenCountToMicro takes its unit for clock 4, and for clocks without a constant, from these
  // two guest words, so they must be filled before the table is built.
  guest::write16(kGenUnitClock4, 2048);
  guest::write16(kGenUnitOther, 128);
  // Results round down: 1 count is 1.28 microseconds and gives 1, and 127 microseconds are 99.2
  // counts and give 99. Clock 7 is out of range and falls back to the unit 128.
  const struct {
    uint32_t got, expected;
  } cases[] = {
      {game::syTmrDiffCount(0xFFFFFFF0, 0x10), 0x20},
      {game::syTmrCountToMicro(100), 128},
      {game::syTmrCountToMicro(1), 1},
      {game::syTmrCountToMicro(3'355'443'200), 0}, // the first product wraps
      {game::syTmrMicroToCount(128), 100},
      {game::syTmrMicroToCount(127), 99},
      {game::syTmrGenMicroToCount(1000, 0), 12'500},
      {game::syTmrGenMicroToCount(128, 7), 100},
      {game::syTmrGenCountToMicro(100, 4), 2048},
      {game::syTmrGenCountToMicro(100, 2), 128},
      {game::syTmrGenCountToMicro(150, 1), 48},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.expected) << &c - cases;
}

TEST_F(Timers, GeneralTimerSettersKeepTheChannelRunning) {
  game::syTmrGenStart();
  // Clock 9 is above 4 and is replaced by 2.
  game::syTmrGenSetClock(9);
  EXPECT_EQ(guest::read16(kTcr2) & 7, 2u);
  game::syTmrGenSetCount(1000);
  EXPECT_EQ(guest::read8(kTstr) & 4, 4u);
  // The counter starts at minus 1000 and reads back as 999, so the bound leaves room for one count
  // while the channel runs.
  EXPECT_LE(game::syTmrGenGetCount(), 1000u);
  game::syTmrGenStop();
  EXPECT_EQ(guest::read8(kTstr) & 4, 0u);
}

TEST_F(Timers, OneShotWithoutHandlerReturnsAfterTheUnderflow) {
  const uint64_t before = hw::now();
  EXPECT_EQ(game::syTmrInt1Set(1000, 0, 0), 0u);
  // The full delay is 256,000 cycles; the bound of 900 counts leaves a margin.
  EXPECT_GE(hw::now() - before, 900u * 256); // about 1,000 counts of 256 cycles
  EXPECT_EQ(guest::read8(kTstr) & 2, 0u);
  EXPECT_EQ(guest::read16(kTcr1) & 0x100, 0u);
}

TEST_F(Timers, OneShotHandlerIsReachedThroughTheInterruptTable) {
  testkit::DispatchDouble handler(kHandlerA);
  // The count is long enough not to run out during the test; the interrupt is raised by hand
  // below.
  EXPECT_EQ(game::syTmrInt1Set(0x00FFFFFF, static_cast<int32_t>(kHandlerA), 0x1234), 0u);
  EXPECT_EQ(guest::read32(0x8C000000 + kSlotTimer1), kTimer1Underflow);
  // The running channel makes the call fail before it touches a register, so the first handler and
  // argument stay in place.
  EXPECT_EQ(game::syTmrInt1Set(5, 0, 0), 0xFFFFFFFFu); // channel 1 runs
  cpu::sr = 0x40000000;
  hw::interrupt(0x420, 15);
  ASSERT_EQ(handler.calls().size(), 1u);
  EXPECT_EQ(handler.calls()[0].words[0], 0x1234u);
  EXPECT_EQ(guest::read8(kTstr) & 2, 0u); // one-shot: stopped
  game::syTmrInt1Cancel();
  EXPECT_EQ(guest::read16(kTcr1) & 0x20, 0u);
}

} // namespace
