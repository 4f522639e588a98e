/*
 * Checks the emulated status and floating-point control registers, and how they reach the guest
 * clock and the host's own arithmetic. The registers, the clock and the host rounding mode are
 * global, so a test first puts them in a known state and then measures a difference or an exact
 * value. Report functions are checked by printing them to text and comparing the whole output.
 */
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "testkit/guest_fixture.h"
#include "testkit/printed.h"

namespace {

using testkit::GuestTest;

std::string captured(void (*print)(std::FILE*)) { return testkit::printed(print); }

TEST_F(GuestTest, SetSrKeepsWritableBits) {
  cpu::set_sr(0xFFFFFFFF);
  EXPECT_EQ(cpu::sr, 0x700083F3u);
  cpu::set_sr(0x000000A0);
  // 0xA0 has 1010 in bits 4-7, which is the mask level 10; an unknown field name reads 0.
  EXPECT_EQ(cpu::sr_field("IMASK"), 10u);
  EXPECT_EQ(cpu::sr_field("BL"), 0u);
  EXPECT_EQ(cpu::sr_field("nope"), 0u);
}

TEST_F(GuestTest, LoweringTheMaskTicksFiftyCyclesRaisingItNothing) {
  // Raises the mask to 15 first, so that the next call is certain to lower it.
  cpu::set_sr(0x000000F0);
  uint64_t t = hw::now();
  cpu::set_sr(0x00000000);
  EXPECT_EQ(hw::now() - t, 50u);
  t = hw::now();
  cpu::set_sr(0x000000F0);
  cpu::set_sr(0x000000F3); // same mask, other bits
  EXPECT_EQ(hw::now(), t);
}

TEST_F(GuestTest, MaskRingKeepsTheLast32ChangesOldestFirst) {
  // Starting at 0 makes n = 1 a real change, 0 -> 1. With 40 changes and 32 places, changes 1 to 8
  // are pushed out, so that one never shows in the report.
  cpu::set_sr(0);
  // Changes n = 1..40 alternate between masks 1 (odd n) and 2 (even n); the
  // report shows exactly changes 9 to 40, oldest first.
  for (int n = 1; n <= 40; ++n)
    cpu::set_sr(static_cast<uint32_t>((n % 2 ? 1 : 2) << 4));
  std::string expected = "last changes of the interrupt mask:\n";
  for (int n = 9; n <= 40; ++n)
    expected += n % 2 ? "  2 -> 1 after entering ?\n" : "  1 -> 2 after entering ?\n";
  EXPECT_EQ(captured(cpu::report_mask_changes), expected);
}

TEST_F(GuestTest, SetFpscrMasksAndAppliesHostRounding) {
  cpu::set_fpscr(0xFFFFFFFF);
  EXPECT_EQ(cpu::fpscr, 0x3FFFFFu);
  EXPECT_EQ(orvel::sh4::host_rounding(), orvel::sh4::kRoundTowardZero | orvel::sh4::kFlushDenormals);
  // Modes 2 and 3 also give round toward zero on the host, and DN being clear drops the flush bit.
  for (uint32_t rm : {1u, 2u, 3u}) {
    cpu::set_fpscr(rm);
    EXPECT_EQ(orvel::sh4::host_rounding(), orvel::sh4::kRoundTowardZero) << rm;
  }
  cpu::set_fpscr(0x00040001);
  // Bit 18 is DN and gives 0x0100 on the host; RM = 1 gives 0x0001.
  EXPECT_EQ(orvel::sh4::host_rounding(), 0x0101);
  EXPECT_EQ(cpu::fpscr_field("DN"), 1u);
  EXPECT_EQ(cpu::fpscr_field("RM"), 1u);
  EXPECT_EQ(cpu::fpscr_field("XYZ"), 0u);
}

float divide(float a, float b) {
  // The volatile copies keep the compiler from folding the division at build time, where the
  // rounding mode set at run time would have no effect.
  volatile float x = a, y = b;
  return x / y;
}

TEST_F(GuestTest, RoundingModeReachesHostArithmetic) {
  orvel::sh4::set_host_rounding(0x0001);
  const float toward_zero = divide(1.0f, 3.0f);
  orvel::sh4::set_host_rounding(0x0000);
  const float nearest = divide(1.0f, 3.0f);
  EXPECT_EQ(std::bit_cast<uint32_t>(toward_zero), 0x3EAAAAAAu);
  // The bits of 1/3 after the 24th start with 1 and go on, so nearest rounds up to ...AB while
  // truncation stays at ...AA.
  EXPECT_EQ(std::bit_cast<uint32_t>(nearest), 0x3EAAAAABu);
  // Flush-to-zero: the smallest normal halved is a denormal, or zero when flushed.
  orvel::sh4::set_host_rounding(0x0100);
  EXPECT_EQ(divide(1.17549435e-38f, 2.0f), 0.0f);
  orvel::sh4::reset_host_rounding();
  EXPECT_GT(divide(1.17549435e-38f, 2.0f), 0.0f);
}

// The C library takes its rounding from the host's control registers too:
// decimal conversions of the guest's numbers round as the guest's mode says,
// and a mode changed only in its flush bit keeps its rounding.
TEST_F(GuestTest, RoundingModeReachesTheCLibrary) {
  char text[16];
  orvel::sh4::set_host_rounding(orvel::sh4::kRoundTowardZero | orvel::sh4::kFlushDenormals);
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  std::snprintf(text, sizeof text, "%.0f", 2.75);
  EXPECT_STREQ(text, "2");
  orvel::sh4::set_host_rounding(orvel::sh4::kRoundTowardZero);
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  EXPECT_EQ(orvel::sh4::host_rounding(), orvel::sh4::kRoundTowardZero);
  orvel::sh4::set_host_rounding(orvel::sh4::kFlushDenormals);
  // Only the flush bit is set here, so rounding goes back to nearest and 2.75 prints as 3 instead
  // of 2.
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  std::snprintf(text, sizeof text, "%.0f", 2.75);
  EXPECT_STREQ(text, "3");
  EXPECT_EQ(orvel::sh4::host_rounding(), orvel::sh4::kFlushDenormals);
  // The mode belongs to the host thread and would otherwise carry over into later tests.
  orvel::sh4::reset_host_rounding();
}

TEST_F(GuestTest, UnknownRegisterReadsAreCountedAndReportedByCount) {
  cpu::unknown("fnA", "unaff_r8");
  cpu::unknown("fnB", "unaff_r9");
  cpu::unknown("fnB", "unaff_r9");
  EXPECT_EQ(cpu_unknown_word("fnC"), 0u);
  // The limit of 2 cuts the rows but not the count of distinct entries. fnB leads with 2 reads;
  // fnA and fnC tie at 1, and only fnC still fits.
  const std::string report = testkit::printed([](std::FILE* f) { cpu::report_unknowns(f, 2); });
  EXPECT_EQ(report, "registers read without a value: 3 distinct\n"
                    "         2  fnB unaff_r9\n"
                    "         1  fnC result\n");
}

TEST(Ftrc, SaturatesAsTheConsoleDoes) {
  struct Case {
    float in;
    int32_t out;
  } cases[] = {{3e9f, INT32_MAX},           {-3e9f, INT32_MIN},          {NAN, INT32_MIN}, {-1.5f, -1},
               {2147483520.0f, 2147483520}, {-2147483648.0f, INT32_MIN}, {0.99f, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(cpu::ftrc(c.in), c.out) << c.in;
}

} // namespace
