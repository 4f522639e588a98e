// Integer division: the library's routines with their explicit answers, and
// the step-division routines against the truncating quotient and remainder.
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using clibtest::ClibTest;
constexpr int32_t kMin = INT32_MIN;

TEST(Division, LibraryRoutinesTakeTheDivisorFirst) {
  struct Case {
    int32_t divisor, dividend, quotient, remainder;
  };
  // Each remainder takes the dividend's sign: 100 by -7 gives -14 and 2, -100 by 7 gives -14 and
  // -2. A zero divisor gives 0 for both results. kMin by -1 has no 32-bit quotient, so the
  // expected quotient wraps back to kMin with remainder 0.
  const Case cases[] = {
      {-7, 100, -14, 2}, {7, -100, -14, -2},  {-7, -100, 14, -2}, {7, 100, 14, 2},
      {0, 1234, 0, 0},   {-1, kMin, kMin, 0}, {-1, 5, -5, 0},     {kMin, kMin, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
    EXPECT_EQ(game::_divls(c.divisor, c.dividend), c.quotient);
    EXPECT_EQ(game::_modls(c.divisor, c.dividend), c.remainder);
  }
  EXPECT_EQ(game::_divlu(0, 99), 0u);
  EXPECT_EQ(game::_modlu(0, 99), 0u);
  EXPECT_EQ(game::_divlu(3, 0xFFFFFFFFu), 0x55555555u);
  EXPECT_EQ(game::_modlu(10, 0xFFFFFFFFu), 5u);
}

TEST(Division, HalfWordDivisionUsesTheLowHalves) {
  EXPECT_EQ(game::_divws(0x10000, 5), 0);      // the divisor's low half is 0
  // The low half 0x8000 is sign-extended to -32768, and dividing by -1 gives 32768. That exceeds a
  // signed half word, so the result must come back as a full int.
  EXPECT_EQ(game::_divws(-1, 0x18000), 32768); // -32768 / -1
  EXPECT_EQ(game::_divws(0x30003, 0x7FFF000A), 3);
  EXPECT_EQ(game::_divws(-3, 10), -3);
}

TEST_F(ClibTest, StepDivisionMatchesTheTruncatingQuotient) {
  // The fixed seed makes every run draw the same pairs, so a failure can be repeated.
  std::mt19937 g(7);
  for (int k = 0; k < 20000; ++k) {
    uint32_t n = g(), d = g();
    // Two full-range random words mostly give tiny quotients. Masking the divisor to 8 bits gives
    // long ones, and the next case gives divisors from -4095 to 0. When k is divisible by 21 both
    // apply, which leaves -255 to 0.
    if (k % 3 == 0)
      d &= 0xFF;
    if (k % 7 == 0)
      d = 0u - (d & 0xFFF);
    if (k % 11 == 0)
      n = 0x80000000u;
    // Either mask can leave 0, which the host's own division must not see; zero divisors have
    // their own test.
    if (d == 0)
      continue;
    // The words go through int32_t first so that their sign is extended. INT32_MIN / -1 is then
    // 2^31 in 64 bits, and the cast to 32 bits gives 0x80000000.
    const auto sn = static_cast<int64_t>(static_cast<int32_t>(n)), sd = static_cast<int64_t>(static_cast<int32_t>(d));
    // 64-bit host arithmetic is the independent formula (no overflow there).
    const auto sq = static_cast<uint32_t>(static_cast<uint64_t>(sn / sd));
    const auto sr = static_cast<uint32_t>(static_cast<uint64_t>(sn % sd));
    ASSERT_EQ(game::divs32(n, d), sq) << static_cast<int32_t>(n) << " / " << static_cast<int32_t>(d);
    ASSERT_EQ(game::mods32(n, d), sr) << static_cast<int32_t>(n) << " % " << static_cast<int32_t>(d);
    ASSERT_EQ(game::divu32(n, d), n / d) << n << " / " << d;
    ASSERT_EQ(game::modu32(n, d), n % d) << n << " % " << d;
  }
}

TEST_F(ClibTest, StepDivisionEdges) {
  // Truncation, not flooring: -7 / 2 is -3 with remainder -1, where flooring would give -4 and 1.
  EXPECT_EQ(static_cast<int32_t>(game::divs32(static_cast<uint32_t>(-7), 2)), -3);
  EXPECT_EQ(static_cast<int32_t>(game::mods32(static_cast<uint32_t>(-7), 2)), -1);
  EXPECT_EQ(game::divu32(0xFFFFFFFFu, 2), 0x7FFFFFFFu);
  EXPECT_EQ(game::divs32(0x80000000u, 0xFFFFFFFFu), 0x80000000u);
  EXPECT_EQ(game::mods32(0x80000000u, 0xFFFFFFFFu), 0u);
}

TEST_F(ClibTest, ZeroDivisorKeepsTheDividendOrCountsTheUnknownR0) {
  EXPECT_EQ(game::divs32(1234, 0), 1234u);
  EXPECT_EQ(game::divu32(1234, 0), 1234u);
  // The remainder routines read r0 first, whatever the divisor.
  testing::internal::CaptureStdout();
  EXPECT_EQ(game::mods32(1234, 0), 0u);
  EXPECT_EQ(game::modu32(1234, 0), 0u);
  EXPECT_EQ(game::modu32(9, 4), 1u);
  // The report goes to stdout, so it has to be printed before the capture is closed.
  cpu::report_unknowns(stdout, 100);
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_NE(report.find("mods32"), std::string::npos) << report;
  EXPECT_NE(report.find("modu32"), std::string::npos) << report;
  EXPECT_NE(report.find("in_r0"), std::string::npos) << report;
}

TEST_F(ClibTest, StepDivisionByGuestAddressTakesTheDividendFirst) {
  // (The library's own routines run their machine code when called by address.)
  CallArgs b{};
  // 100 = 14 * 7 + 2, with the dividend in the first word, the reverse of the library routines'
  // order.
  b.int_words[0] = 100;
  b.int_words[1] = 7;
  EXPECT_EQ(guest::call(0x8C0645E8, b).r0(), 14u); // divs32
  EXPECT_EQ(guest::call(0x8C064720, b).r0(), 2u);  // mods32
}

} // namespace
