/*
 * Checks the sine and cosine table behind the SH4 fsca instruction, where 0x10000 steps make a
 * full turn. Chosen entries are compared bit for bit, and a sweep then bounds the error of the
 * whole table against std::sin.
 */
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "hardware/fsca.h"

namespace {

using orvel::sh4::fsca_table;

// Comparing bits tells -0.0 from 0.0, which the float operator == treats as equal.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(Fsca, QuarterTurnsHaveExactValuesAndSignedZeros) {
  const auto* t = fsca_table();
  struct Case {
    uint32_t angle;
    uint32_t sine, cosine;
  } cases[] = {{0x0000, 0x00000000, 0x3F800000},
               {0x4000, 0x3F800000, 0x80000000},
               {0x8000, 0x80000000, 0xBF800000},
               {0xC000, 0xBF800000, 0x00000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(bits(t[c.angle].sine), c.sine) << c.angle;
    EXPECT_EQ(bits(t[c.angle].cosine), c.cosine) << c.angle;
  }
}

// Entries 1 and 32767 differ (0x38C91000 and 0x38C90800), so the second quarter can't be replaced
// by a mirror of the first. Half a turn later only the sign bit changes.
TEST(Fsca, TellingRowsOfTheHalfPeriodTable) {
  const auto* t = fsca_table();
  struct Row {
    uint32_t index, value;
  } rows[] = {{1, 0x38C91000},     {2, 0x39491000},     {3, 0x3996CA00},     {8192, 0x3F3504F3},  {16382, 0x3F800000},
              {16383, 0x3F800000}, {16384, 0x3F800000}, {16385, 0x3F800000}, {16386, 0x3F800000}, {32767, 0x38C90800}};
  for (const Row& r : rows) {
    EXPECT_EQ(bits(t[r.index].sine), r.value) << r.index;
    EXPECT_EQ(bits(t[r.index + 0x8000].sine), r.value ^ 0x80000000u) << r.index;
  }
}

TEST(Fsca, EveryEntryIsWithinTheStatedErrorAndCosineIsAQuarterAhead) {
  const auto* t = fsca_table();
  double worst = 0;
  for (uint32_t i = 0; i < 0x10000; ++i) {
    const double want = std::sin(i * 2.0 * std::numbers::pi / 65536.0);
    worst = std::max(worst, std::abs(t[i].sine - want));
    // The index wraps at a full turn: i = 0xC000 compares with sine entry 0. As cosines equal
    // sines bit for bit, the error bound below covers them too.
    ASSERT_EQ(bits(t[i].cosine), bits(t[(i + 0x4000) & 0xFFFF].sine)) << i;
  }
  EXPECT_LT(worst, 1.2e-7);
}

} // namespace
