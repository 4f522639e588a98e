/*
 * Checks the video timing generator by letting the scheduler run it line by line and looking at
 * the interrupt bits it raises in the Holly controller. Register writes change the line length and
 * frame shape, and the status register is checked by setting the line, blanking and field state
 * directly or by running to it.
 */
#include "hardware/pvr_spg.h"

#include <gtest/gtest.h>

#include "hardware/holly_intc.h"
#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"

using orvel::pvr::Spg;

namespace {

struct SpgTest : ::testing::Test {
  // Members are built in this order, and the later ones keep references to the earlier ones, so
  // the scheduler and interrupt controllers must come before the Spg.
  orvel::sched::Scheduler s;
  orvel::sh4::Intc sh4_intc;
  orvel::holly::Intc holly{&sh4_intc};
  Spg spg{s, holly};
};

} // namespace

TEST_F(SpgTest, LineTimingAndBlankingLinesOfTheResetValues) {
  // 858 clocks per line at 13.5 MHz on a 200 MHz clock.
  EXPECT_EQ(spg.line_period, uint64_t{858} * 200'000'000 / 13'500'000);
  // The exact quotient is 12711.1; the fraction is dropped.
  EXPECT_EQ(spg.line_period, 12711u);
  EXPECT_EQ(s.next(), 12711u);
  int vblank_out_calls = 0;
  spg.on_vblank_out = [&] { ++vblank_out_calls; };
  uint32_t vblank_in_line = 0, vblank_out_line = 0;
  // Stepping one line at a time and clearing each flag after noting the line ties an interrupt to
  // the line that raised it.
  for (uint32_t n = 1; n <= 263; ++n) {
    s.run_until(n * 12711);
    if (holly.ISTNRM & (1u << 3)) {
      vblank_in_line = spg.line;
      holly.ISTNRM &= ~(1u << 3);
    }
    if (holly.ISTNRM & (1u << 4)) {
      vblank_out_line = spg.line;
      holly.ISTNRM &= ~(1u << 4);
    }
  }
  EXPECT_EQ(vblank_in_line, 260u);
  EXPECT_EQ(vblank_out_line, 21u);
  EXPECT_EQ(vblank_out_calls, 1);
  EXPECT_EQ(spg.line, 0u); // 263 lines per frame
  // Horizontal blank mode 0 compares with line 0x31D, beyond the frame.
  EXPECT_EQ(holly.ISTNRM & (1u << 5), 0u);
}

TEST_F(SpgTest, RetimingOnInterlaceAndPixelClock) {
  s.run_until(5000);
  spg.write(0x5F80D0, 0x10, 4);
  // The interlace bit doubles the pixel clock: 858 * 200 / 27 is 6355.5, cut to 6355. The fast
  // pixel clock below gives the same period.
  EXPECT_EQ(spg.line_period, 6355u);
  EXPECT_EQ(s.next(), 5000u + 6355u); // the current line restarts
  spg.write(0x5F80D0, 0, 4);
  spg.set_pixel_clock(true);
  EXPECT_EQ(spg.line_period, 6355u);
}

TEST_F(SpgTest, StatusRegister) {
  spg.line = 100;
  EXPECT_EQ(spg.read(0x5F810C, 4), 100u);
  spg.line = 5;
  spg.in_vblank = true;
  EXPECT_EQ(spg.read(0x5F810C, 4), 0x2805u);
  spg.in_vblank = false;
  spg.line = 261; // at or past the first blank line
  EXPECT_EQ(spg.read(0x5F810C, 4), 0x800u | 261u);
  spg.write(0x5F810C, 0xFFFF, 4);
  EXPECT_EQ(spg.read(0x5F80E4, 4), 0u);
}

TEST_F(SpgTest, HblankEveryLineInModeTwoAndInterlacedFieldToggle) {
  spg.write(0x5F80C8, 0x2000, 4);
  spg.write(0x5F80D8, 0x00010359, 4); // two lines per frame
  spg.write(0x5F80D0, 0x10, 4);
  s.run_until(spg.line_period);
  EXPECT_NE(holly.ISTNRM & (1u << 5), 0u);
  EXPECT_EQ(spg.line, 1u);
  s.run_until(2 * spg.line_period);
  EXPECT_EQ(spg.line, 0u);
  // The field flips when the line count wraps to 0, and shows as bit 0x400 of the status.
  EXPECT_TRUE(spg.field);
  EXPECT_EQ(spg.read(0x5F810C, 4) & 0x400, 0x400u);
}
