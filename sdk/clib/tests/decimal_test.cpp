// The decimal conversion's integer arithmetic on guest byte strings, its
// powers of ten and scaling, the double splitters and the significant-digit
// search. Expected values are worked by hand or with exact integer arithmetic.
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using namespace clibtest;
using Bytes = std::vector<uint8_t>;

// Four scratch areas 0x40 bytes apart, wide enough for the 16-byte products. Cases reuse them, so
// each must set what it reads.
constexpr uint32_t kA = kData, kB = kData + 0x40, kOutBytes = kData + 0x80, kE = kData + 0xC0;

// Reads byte by byte because mantissas are stored most significant byte first, while a guest word
// read is little-endian.
uint64_t be64(uint32_t a) {
  uint64_t v = 0;
  for (uint32_t i = 0; i < 8; ++i)
    v = v << 8 | guest::read8(a + i);
  return v;
}
void put_be64(uint32_t a, uint64_t v) {
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(a + i, static_cast<uint8_t>(v >> (56 - 8 * i)));
}
// The cast restores the sign: a stored 0xFFFF reads as -1.
int16_t exponent_at(uint32_t a) { return static_cast<int16_t>(guest::read16(a)); }
gptr<unsigned char> bytes(uint32_t a) { return gptr<unsigned char>(a); }
gptr<game::Mantissa> mantissa(uint32_t a) { return gptr<game::Mantissa>(a); }

TEST_F(ClibTest, AddSubtractAndCompareStrings) {
  // 0x01FFFF + 0x000001 makes the carry run through two bytes. The sum replaces the first operand;
  // the second is passed as a plain integer address.
  put_bytes(kA, {0x01, 0xFF, 0xFF});
  put_bytes(kB, {0x00, 0x00, 0x01});
  game::_add(bytes(kA), static_cast<int32_t>(kB), 3);
  EXPECT_EQ(get_bytes(kA, 3), (Bytes{0x02, 0x00, 0x00}));
  struct Case {
    Bytes a, b;
    int32_t mode, result;
    Bytes difference;
  };
  // With mode 0 the result is the sign of the difference. The last two rows subtract the same
  // operands, 0x0100 - 0x0101, which wraps to 0xFFFF: mode 0 answers -1 and mode 1 answers 1.
  const Case cases[] = {
      {{0x02, 0x00}, {0x01, 0xFF}, 0, 1, {0x00, 0x01}},
      {{0x12, 0x34}, {0x12, 0x34}, 0, 0, {0x00, 0x00}},
      {{0x01, 0x00}, {0x01, 0x01}, 0, -1, {0xFF, 0xFF}},
      {{0x01, 0x00}, {0x01, 0x01}, 1, 1, {0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    put_bytes(kA, c.a);
    put_bytes(kB, c.b);
    EXPECT_EQ(game::_sub(c.mode, bytes(kA), static_cast<int32_t>(kB), 2), c.result);
    EXPECT_EQ(get_bytes(kA, 2), c.difference);
  }
  put_bytes(kA, {0, 0, 0, 1});
  // Length 3 ends just before the nonzero byte and length 4 includes it, which pins down the
  // bound.
  EXPECT_EQ(game::_allzero(gptr<char>(kA), 3), 1);
  EXPECT_EQ(game::_allzero(gptr<char>(kA), 4), 0);
}

TEST_F(ClibTest, Shifts) {
  // 0x8180 shifted left is 0x10300: the bit pushed out is the result and 0x0300 stays. Shifting
  // right then gives 0x0180 with a 0 dropped.
  put_bytes(kA, {0x81, 0x80});
  EXPECT_EQ(game::_lsft(bytes(kA), 2), 1);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0x03, 0x00}));
  EXPECT_EQ(game::_rsft(bytes(kA), 2), 0);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0x01, 0x80}));
  // An odd value makes the right shift return the dropped 1.
  put_bytes(kA, {0x00, 0x03});
  EXPECT_EQ(game::_rsft(bytes(kA), 2), 1);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0x00, 0x01}));
  // 0x1FC1 << 3 is 0xFE08 with nothing pushed out. One more place gives 0x1FC10, so 1 is returned
  // and 0xFC10 remains for the right shift by 4.
  put_bytes(kA, {0x1F, 0xC1});
  EXPECT_EQ(game::_lsfts(bytes(kA), 2, 3), 0);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0xFE, 0x08}));
  EXPECT_EQ(game::_lsfts(bytes(kA), 2, 1), 1);
  game::_rsfts(bytes(kA), 2, 4);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0x0F, 0xC1})); // the low bits are lost
  game::_lsfts(bytes(kA), 2, 8);
  game::_rsfts(bytes(kA), 2, 8);
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0x0F, 0xC1})); // a count of 8 changes nothing
}

TEST_F(ClibTest, StickyBitAndRounding) {
  Bytes product(16, 0);
  // Bits are numbered from the top of byte 0, so the lowest bit of byte 15 is 15 x 8 + 7 = 127.
  product[15] = 0x01; // bit 127 only
  put_bytes(kA, product);
  // Bit 66 is byte 8, third bit from the top, hence 0x20. It becomes set because a lower-order bit
  // of the string is set.
  game::_setsbit(static_cast<int32_t>(kA), 16, 66);
  EXPECT_EQ(guest::read8(kA + 8), 0x20);
  // The set bit is number 11, in the second byte, and it must show up as bit 2 of the first.
  put_bytes(kA, {0x00, 0x10});
  game::_setsbit(static_cast<int32_t>(kA), 2, 2); // a lower bit of the same byte
  EXPECT_EQ(guest::read8(kA), 0x20);
  // With nothing set below bit 2, the sticky bit must stay clear.
  put_bytes(kA, {0x00});
  game::_setsbit(static_cast<int32_t>(kA), 1, 2);
  EXPECT_EQ(guest::read8(kA), 0x00);

  // The result is the carry out of the mantissa: 1 when rounding up wraps all eight bytes to zero,
  // otherwise 0.
  struct Case {
    Bytes before;
    int32_t result;
    Bytes after;
  };
  // Bit 64: the guard bit of a 9-byte mantissa.
  const Case cases[] = {
      {{0x80, 0, 0, 0, 0, 0, 0, 0x01, 0x80}, 0, {0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x80}}, // odd: up
      {{0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x80}, 0, {0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x80}}, // even tie: stays
      {{0x80, 0, 0, 0, 0, 0, 0, 0x02, 0xA0}, 0, {0x80, 0, 0, 0, 0, 0, 0, 0x03, 0xA0}}, // sticky: up
      {{0x80, 0, 0, 0, 0, 0, 0, 0x03, 0x60}, 0, {0x80, 0, 0, 0, 0, 0, 0, 0x03, 0x60}}, // no guard
      {Bytes(8, 0xFF), 1, Bytes(8, 0x00)},
  };
  // Taken by value because the eight-byte case is extended inside the loop.
  for (Case c : cases) {
    // The ninth byte 0xC0 sets the guard bit and the one below it, so the all-ones mantissa is
    // rounded up and overflows. The same byte joins the expected value because rounding leaves it
    // as it was.
    if (c.before.size() == 8) {
      c.before.push_back(0xC0);
      c.after.push_back(0xC0);
    }
    put_bytes(kA, c.before);
    EXPECT_EQ(game::_rnd(bytes(kA), 64), c.result);
    EXPECT_EQ(get_bytes(kA, 9), c.after);
  }
}

TEST_F(ClibTest, BytePackingIsMostSignificantFirst) {
  guest::write32(kB, 0x12345678);
  game::_mvito4b(bytes(kA), gptr<unsigned int>(kB));
  EXPECT_EQ(get_bytes(kA, 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
  // The source word keeps its little-endian layout, which shows that the reversed order in kA
  // comes from _mvito4b.
  EXPECT_EQ(get_bytes(kB, 4), (Bytes{0x78, 0x56, 0x34, 0x12}));
  guest::write16(kB, 0xABCD);
  game::_mvsto2b(gptr<char>(kA), gptr<unsigned short>(kB));
  EXPECT_EQ(get_bytes(kA, 2), (Bytes{0xAB, 0xCD}));
}

TEST_F(ClibTest, ProductOfTwoMantissas) {
  // Both operands have the top bit set, as normalised mantissas do, and uneven low bits that
  // exercise the carries.
  const uint64_t a = 0xFEDCBA9876543210, b = 0x8000000100000003;
  put_be64(kA, a);
  put_be64(kB, b);
  game::_mult(static_cast<int32_t>(kA), static_cast<int32_t>(kB), bytes(kOutBytes));
  // The host's 128-bit product is exact, so both halves are compared without rounding; the high
  // half comes first in guest memory.
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  EXPECT_EQ(be64(kOutBytes), static_cast<uint64_t>(p >> 64));
  EXPECT_EQ(be64(kOutBytes + 8), static_cast<uint64_t>(p));
  // The guest stack pointer must be back at this value: stack space taken for temporaries and not
  // given back would fail here.
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(ClibTest, ExtendedMultiplyAndDivide) {
  struct Case {
    bool divide;
    uint64_t m1;
    int16_t e1;
    uint64_t m2;
    int16_t e2;
    uint64_t mantissa;
    int16_t exponent;
    uint8_t guard;
  };
  // A mantissa stands for m / 2^63 times 2^e, so these two are 1.0 and 1.5. The product 2.25 is
  // 1.125 x 2^1, hence 0x90... with exponent 1.
  const uint64_t one = 0x8000000000000000, one_half = 0xC000000000000000;
  const Case cases[] = {
      {false, one, 0, one, 0, one, 0, 0x00},
      {false, one_half, 0, one_half, 0, 0x9000000000000000, 1, 0x00}, // 1.5 x 1.5 = 2.25
      {true, one_half, 0, one, 0, 0xAAAAAAAAAAAAAAAA, -1, 0xC0},      // 1 / 1.5
      {true, one_half, 0, one_half, 1, one, 1, 0x00},                 // 3 / 1.5
  };
  for (const Case& c : cases) {
    // The first operand is also the place of the result. For division it is the divisor: m1 = 1.5
    // and m2 = 1.0 give 1 / 1.5.
    guest::write16(kE, static_cast<uint16_t>(c.e1));
    put_be64(kA, c.m1);
    // A nonzero filler in the ninth byte proves that the routine writes the guard byte, even when
    // it is 0. For 1 / 1.5 the next quotient bit is 1 and a remainder is left, giving 0x80 + 0x40.
    guest::write8(kA + 8, 0x55);
    put_be64(kB, c.m2);
    if (c.divide)
      game::_div64(gptr<short>(kE), mantissa(kA), c.e2, mantissa(kB));
    else
      game::_mult64(gptr<short>(kE), mantissa(kA), c.e2, static_cast<int32_t>(kB));
    EXPECT_EQ(be64(kA), c.mantissa);
    EXPECT_EQ(exponent_at(kE), c.exponent);
    EXPECT_EQ(guest::read8(kA + 8), c.guard);
  }
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(ClibTest, PowersOfTen) {
  game::_pow10(0, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(exponent_at(kE), 0);
  EXPECT_EQ(be64(kA), 0x8000000000000000u);
  // 10 is 1.25 x 2^3, and 1.25 as a mantissa is 0xA0 followed by zeros.
  game::_pow10(1, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(exponent_at(kE), 3);
  EXPECT_EQ(be64(kA), 0xA000000000000000u);
  // 10^27 = 5^27 x 2^27 exactly: 5^27 normalised to 64 bits.
  uint64_t five27 = 1;
  // 5^27 is about 7.45 x 10^18, below 2^63, so the loop cannot overflow.
  for (int i = 0; i < 27; ++i)
    five27 *= 5;
  // One leading zero here, so the shift is 1 and the binary exponent is 27 + 63 - 1 = 89.
  const int shift = __builtin_clzll(five27);
  game::_pow10(27, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(be64(kA), five27 << shift);
  EXPECT_EQ(exponent_at(kE), 27 + 63 - shift);
  // 10^27 by the table row equals the exact one; 10^54 the second row.
  game::_power(27, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(be64(kA), five27 << shift);
  EXPECT_EQ(exponent_at(kE), 89);
  game::_power(54, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(be64(kA), 0xa70c3c40a64e6c52u);
  EXPECT_EQ(exponent_at(kE), 179);
  // 10^26 = 5^26 x 2^26, all from the exact small power.
  const uint64_t five26 = five27 / 5;
  // 5^26 has three leading zeros, so the expected exponent is 26 + 63 - 3 = 86.
  game::_power(26, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(be64(kA), five26 << __builtin_clzll(five26));
  EXPECT_EQ(exponent_at(kE), 26 + 63 - __builtin_clzll(five26));
  // 10^-1 as the rounded 10^-27 row times 10^26, rounded again (worked with
  // exact rational arithmetic): one unit below the nearest 0xCCCC...CCCD.
  game::_power(-1, gptr<short>(kE), mantissa(kA));
  EXPECT_EQ(be64(kA), 0xCCCCCCCCCCCCCCCCu);
  EXPECT_EQ(exponent_at(kE), -4);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(ClibTest, ScalingToAnInteger) {
  const uint64_t one = 0x8000000000000000;
  put_be64(kB, one);
  // The result is the value divided by 10^n as a plain integer, not a normalised mantissa: 1.0
  // with n = -16 gives 10^16.
  game::_calcnpw(0, mantissa(kB), -16, mantissa(kA));
  EXPECT_EQ(be64(kA), 10000000000000000u);
  // 2.5 x 10^0 rounds to the even 2; 3.5 to 4; 1000 / 10^2 = 10.
  struct Case {
    uint64_t m;
    int16_t e;
    int32_t n;
    uint64_t expected;
  };
  // The first row is 1.25 x 2^1 = 2.5 and the third 1.953125 x 2^9 = 1000. The last two scale 1.5
  // both ways, to 15 and to 0.15.
  const Case cases[] = {{0xA000000000000000, 1, 0, 2},
                        {0xE000000000000000, 1, 0, 4},
                        {0xFA00000000000000, 9, 2, 10},
                        {0xC000000000000000, 0, -1, 15},
                        {0xC000000000000000, 0, 1, 0}}; // 0.15 rounds to 0
  for (const Case& c : cases) {
    put_be64(kB, c.m);
    game::_calcnpw(c.e, mantissa(kB), c.n, mantissa(kA));
    EXPECT_EQ(be64(kA), c.expected) << c.n;
  }
}

uint32_t hi(double d) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(d) >> 32); }
uint32_t lo(double d) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(d)); }
// The double routines take their halves as floats. Only the bits matter, so the word is
// reinterpreted, not converted.
float word(uint32_t w) { return std::bit_cast<float>(w); }
// The smallest positive double, 2^-1074, with just the lowest bit set.
const double kDenormal = std::bit_cast<double>(uint64_t{1});

TEST_F(ClibTest, UnpackADouble) {
  // The sign byte is 1 or 0xFF, the exponent keeps its bias of 1023, and the leading one, implicit
  // in a double, is written out as 0x80.
  game::_unpack(bytes(kA), gptr<unsigned short>(kE), bytes(kB), word(hi(1.0)), word(lo(1.0)));
  EXPECT_EQ(guest::read8(kA), 1);
  EXPECT_EQ(guest::read16(kE), 1023);
  EXPECT_EQ(get_bytes(kB, 7), (Bytes{0x80, 0, 0, 0, 0, 0, 0}));
  game::_unpack(bytes(kA), gptr<unsigned short>(kE), bytes(kB), word(hi(-kDenormal)), word(lo(-kDenormal)));
  EXPECT_EQ(guest::read8(kA), 0xFF);
  // A denormal is normalised, which pushes the biased exponent below zero: 1023 - 1074 = -51.
  EXPECT_EQ(exponent_at(kE), -51);
  EXPECT_EQ(get_bytes(kB, 7), (Bytes{0x80, 0, 0, 0, 0, 0, 0}));
  game::_unpack(bytes(kA), gptr<unsigned short>(kE), bytes(kB), word(hi(-3.0)), word(lo(-3.0)));
  EXPECT_EQ(guest::read16(kE), 1024);
  EXPECT_EQ(get_bytes(kB, 7), (Bytes{0xC0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ClibTest, DoubleFrexpAndModf) {
  using game::Mantissa;
  struct Frexp {
    double x, fraction;
    int32_t exponent;
  };
  // The fraction's magnitude is in [0.5, 1) unless the input is zero: -12 = -0.75 x 2^4, and
  // 2^-1074 = 0.5 x 2^-1073.
  const Frexp frexps[] = {{1.0, 0.5, 1}, {kDenormal, 0.5, -1073}, {-12.0, -0.75, 4}, {0.0, 0.0, 0}};
  for (const Frexp& c : frexps) {
    // The filler shows that the exponent is really stored, including the 0 for an input of 0.0.
    guest::write32(kE, 0x55555555);
    const double r = game::FUN_8c062fba(Mantissa(hi(c.x)), Mantissa(lo(c.x)), gptr<int>(kE));
    EXPECT_EQ(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(c.fraction)) << c.x;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(kE)), c.exponent) << c.x;
  }
  struct Modf {
    double x, fraction, whole;
  };
  // A whole negative input leaves a fraction of -0.0. An ordinary comparison would accept 0.0 as
  // well, so the bits are compared.
  const Modf modfs[] = {{2.75, 0.75, 2.0}, {-2.0, -0.0, -2.0}, {0.25, 0.25, 0.0}, {-1e300, -0.0, -1e300}};
  for (const Modf& c : modfs) {
    const double r = game::FUN_8c063138(Mantissa(hi(c.x)), Mantissa(lo(c.x)), gptr<double>(kA));
    EXPECT_EQ(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(c.fraction)) << c.x;
    EXPECT_EQ(guest::read<double>(kA), c.whole) << c.x;
  }
  // Infinite and not-a-number arguments: errno and all ones, nothing stored.
  const struct {
    uint32_t high, low;
    int32_t error;
  } specials[] = {{0x7FF00000, 0, game::clib::kErrInfinite}, {0xFFF80000, 0, game::clib::kErrSplitNotANumber}};
  for (const auto& s : specials) {
    guest::write32(kE, 0x55555555);
    guest::write32(game::clib::kErrno, 0);
    const double r = game::FUN_8c062fba(Mantissa(s.high), Mantissa(s.low), gptr<int>(kE));
    // All ones is a not-a-number pattern, which never equals itself as a double; comparing bits
    // avoids that.
    EXPECT_EQ(std::bit_cast<uint64_t>(r), ~uint64_t{0});
    EXPECT_EQ(guest::read32(kE), 0x55555555u);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(game::clib::kErrno)), s.error);
    // Cleared again so that the code left by the first splitter cannot satisfy the check on the
    // second.
    guest::write32(game::clib::kErrno, 0);
    EXPECT_EQ(std::bit_cast<uint64_t>(game::FUN_8c063138(Mantissa(s.high), Mantissa(s.low), gptr<double>(kE))),
              ~uint64_t{0});
    EXPECT_EQ(static_cast<int32_t>(guest::read32(game::clib::kErrno)), s.error);
  }
}

TEST_F(ClibTest, DecimalExponentEstimate) {
  const struct {
    // An estimate, not the floor of the logarithm: 9.0 gives 1 and 0.5 gives 0, where the floor
    // would be 0 and -1.
    double x;
    int32_t estimate;
  } cases[] = {{1000.0, 3}, {9.0, 1}, {0.5, 0}, {1.0, 0}, {1e300, 300}};
  // Saved because the routine must leave the floating-point control register as it found it.
  const uint32_t fpscr = cpu::fpscr;
  for (const auto& c : cases) {
    EXPECT_EQ(game::_log10(word(hi(c.x)), word(lo(c.x))), c.estimate) << c.x;
    EXPECT_EQ(cpu::fpscr, fpscr);
  }
}

TEST_F(ClibTest, SignificantDigits) {
  const struct {
    // Each finite input equals sign x digits x 10^exponent: 0.5 is 50000000000000000 x 10^-17.
    // Zero has digits and exponent 0, so the sign byte alone tells -0.0 from 0.0.
    double x;
    uint64_t digits;
    int32_t exponent;
    uint8_t sign;
  } cases[] = {
      {1.0, 10000000000000000, -16, 1},
      {9.0, 90000000000000000, -16, 1},
      {0.5, 50000000000000000, -17, 1},
      {static_cast<double>(0.1f), 10000000149011612, -17, 1},
      {-2.0, 20000000000000000, -16, 0xFF},
      {kDenormal, 49406564584124654, -340, 1},
      {0.0, 0, 0, 1},
      {-0.0, 0, 0, 0xFF},
      {1e300, 10000000000000001, 284, 1}, // 1e300 as a double is 1.0000000000000000525e300
      {123456789012345678.0, 12345678901234568, 1, 1},
  };
  for (const auto& c : cases) {
    // The filler makes sure that the zero cases store their digits.
    put_be64(kA, 0x5555);
    EXPECT_EQ(game::_xti(17, mantissa(kA), gptr<int>(kE), gptr<char>(kB), word(hi(c.x)), word(lo(c.x))), 0) << c.x;
    EXPECT_EQ(be64(kA), c.digits) << c.x;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(kE)), c.exponent) << c.x;
    EXPECT_EQ(guest::read8(kB), c.sign) << c.x;
  }
  // Infinity and not-a-number both answer 2, where finite inputs answer 0.
  EXPECT_EQ(game::_xti(17, mantissa(kA), gptr<int>(kE), gptr<char>(kB), word(0x7FF00000), word(0)), 2);
  EXPECT_EQ(game::_xti(17, mantissa(kA), gptr<int>(kE), gptr<char>(kB), word(0x7FF80000), word(0)), 2);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(ClibTest, IntegerToDigitsLeastSignificantFirst) {
  put_be64(kA, 12345678901234567);
  game::_its(gptr<void>(kA), gptr<char>(kB), 17);
  EXPECT_EQ(get_string(kB), "76543210987654321");
  // Asking for six digits of 9000 pads the high end, which is the right end here: 0, 0, 0, 9, 0,
  // 0.
  put_be64(kA, 9000);
  game::_its(gptr<void>(kA), gptr<char>(kB), 6);
  EXPECT_EQ(get_string(kB), "000900");
  // The leading 0 leaves room for a carry out of the top digit. The digit after the kept ones
  // decides, and it becomes 0 when rounding goes up.
  put_string(kB, "0995");
  game::fmtRoundDigits(gptr<char>(kB), 3); // 099|5 -> 100
  EXPECT_EQ(get_string(kB), "1000");
  // A 4 rounds down and the text stays whole, the deciding digit included.
  put_string(kB, "0124");
  game::fmtRoundDigits(gptr<char>(kB), 3);
  EXPECT_EQ(get_string(kB), "0124");
}

} // namespace
