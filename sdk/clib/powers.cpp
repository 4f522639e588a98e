// Powers of ten in the 64-bit extended format (a signed 16-bit binary exponent
// and an 8-byte big-endian mantissa read as 1.fff...), the scaling of a binary
// value by a power of ten, the split of a double and the decimal exponent
// estimate.
#include <bit>
#include <cstdint>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

inline uint8_t at(uint32_t p, int32_t i) { return guest::read8(p + static_cast<uint32_t>(i)); }
inline void put(uint32_t p, int32_t i, uint32_t v) {
  guest::write8(p + static_cast<uint32_t>(i), static_cast<uint8_t>(v));
}
inline int16_t read_s16(uint32_t a) { return static_cast<int16_t>(guest::read16(a)); }
inline void write_s16(uint32_t a, int32_t v) { guest::write16(a, static_cast<uint16_t>(v)); }

// Sets the FPSCR precision bit for double arithmetic and gives the caller's
// mode back afterwards.
class DoublePrecision {
public:
  // 0x80000 is FPSCR's PR bit. The destructor restores the whole saved word, so the mode lasts
  // until the end of the enclosing scope.
  DoublePrecision() : saved_(cpu::fpscr) { cpu::set_fpscr(saved_ | 0x80000u); }
  ~DoublePrecision() { cpu::set_fpscr(saved_); }
  DoublePrecision(const DoublePrecision&) = delete;
  DoublePrecision& operator=(const DoublePrecision&) = delete;

private:
  uint32_t saved_;
};

// The double of a high and a low word.
inline double double_of(uint32_t hi, uint32_t lo) { return std::bit_cast<double>(uint64_t{hi} << 32 | lo); }

} // namespace

// The table has rows 0 to 27 and n is not checked against them.
void _pow5(int32_t n, gptr<Mantissa> out) {
  CARRIED_ENTRY("_pow5", 0x8C0634FC, n, out);
  const uint32_t row = clib::kPowersOfFive + 8 * static_cast<uint32_t>(n);
  for (int32_t i = 0; i < 8; ++i)
    put(out.addr, i, at(row, i));
}

void _pow10(int32_t n, gptr<short> exponent, gptr<Mantissa> mantissa) {
  CARRIED_ENTRY("_pow10", 0x8C063464, n, exponent, mantissa);
  carried::StackFrame frame(8);
  const uint32_t work = frame.top() - 8;
  // 10^n is 5^n * 2^n. The table entry is a 64-bit integer whose top bit weighs 2^63, hence n + 63
  // before normalising.
  int32_t e = n + 63;
  _pow5(n, gptr<Mantissa>(work));
  for (int32_t i = 0; i < 8; ++i)
    put(mantissa.addr, i, 0);
  int32_t first = 0;
  // Drops whole zero bytes first, then the remaining zero bits. For n = 1 the entry is 5: seven
  // bytes take the exponent from 64 to 8 and five bits take it to 3, giving A0, which is 1.25 *
  // 2^3 = 10.
  while (first < 8 && at(work, first) == 0) {
    ++first;
    e -= 8;
  }
  if (first < 8) {
    const uint32_t top = at(work, first);
    short c = 0;
    while ((top << c & 0x80) == 0)
      ++c;
    _lsfts(gptr<unsigned char>(work + static_cast<uint32_t>(first)), 8 - first, c);
    e -= c;
    for (int32_t i = first; i < 8; ++i)
      put(mantissa.addr, i - first, at(work, i));
  }
  write_s16(exponent.addr, e);
}

// Builds 10^n as 10^(27q), taken from the tables by the bits of q, times a remaining small power.
// Eight table steps cover magnitudes up to 27 * 255 + 26 = 6911.
void _power(int32_t n, gptr<short> exponent, gptr<Mantissa> mantissa) {
  CARRIED_ENTRY("_power", 0x8C063520, n, exponent, mantissa);
  carried::StackFrame frame(32);
  const uint32_t we = frame.top() - 4;  // exponent of the running value
  const uint32_t wm = frame.top() - 16; // its 9 bytes
  const uint32_t pe = frame.top() - 20; // a small power
  const uint32_t pm = frame.top() - 32;
  // Negated as unsigned, so the lowest int32 value does not overflow.
  const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  const int32_t q = static_cast<int32_t>(magnitude / 27), r = static_cast<int32_t>(magnitude % 27);
  int32_t d;
  // The small powers are positive, so a negative n with a remainder goes one 10^-27 too far and
  // comes back up. For -30, q = 1 and r = 3: 10^-27 * 10^-27 * 10^24.
  if (n < 0 && r != 0) {
    for (int32_t i = 0; i < 8; ++i)
      put(wm, i, at(clib::kSmallTenMantissas, i));
    put(wm, 8, 0);
    write_s16(we, read_s16(clib::kSmallTenExponents));
    d = 27 - r;
  } else {
    put(wm, 0, 0x80);
    for (int32_t i = 1; i < 9; ++i)
      put(wm, i, 0);
    write_s16(we, 0);
    d = r;
  }
  // Must follow each _mult64, since the next one ignores the ninth byte. When the carry runs out,
  // the mantissa has become all zero and is set to 1.0 with the exponent one higher.
  auto round = [&] {
    if (_rnd(gptr<unsigned char>(wm), 64) != 0) {
      write_s16(we, read_s16(we) + 1);
      put(wm, 0, at(wm, 0) | 0x80);
    }
  };
  const uint32_t mantissas = n < 0 ? clib::kSmallTenMantissas : clib::kBigTenMantissas;
  const uint32_t exponents = n < 0 ? clib::kSmallTenExponents : clib::kBigTenExponents;
  for (uint32_t i = 0; i < 8; ++i) {
    // One factor per set bit: for n = 81, q is 3, so 10^27 and 10^54 are multiplied in.
    if ((q >> i & 1) == 0)
      continue;
    _mult64(gptr<short>(we), gptr<Mantissa>(wm), read_s16(exponents + 2 * i), static_cast<int32_t>(mantissas + 8 * i));
    round();
  }
  if (d != 0) {
    _pow10(d, gptr<short>(pe), gptr<Mantissa>(pm));
    _mult64(gptr<short>(we), gptr<Mantissa>(wm), read_s16(pe), static_cast<int32_t>(pm));
    round();
  }
  guest::write16(exponent.addr, guest::read16(we));
  for (int32_t i = 0; i < 8; ++i)
    put(mantissa.addr, i, at(wm, i));
}

// Computes the value divided by 10^n as a 64-bit integer, rounded half to even. For n of 0 or less
// it multiplies by 10^-n instead, so _power is always asked for a non-negative power.
void _calcnpw(short exponent, gptr<Mantissa> mantissa, int32_t n, gptr<Mantissa> out) {
  CARRIED_ENTRY("_calcnpw", 0x8C061C64, exponent, mantissa, n, out);
  carried::StackFrame frame(32);
  const uint32_t w = frame.top() - 4;  // exponent W
  const uint32_t a = frame.top() - 16; // 9-byte mantissa A
  const uint32_t me = frame.top() - 20;
  const uint32_t mm = frame.top() - 32; // the value's own mantissa, 9 bytes
  if (n <= 0) {
    _power(-n, gptr<short>(w), gptr<Mantissa>(a));
    put(a, 8, 0);
    _mult64(gptr<short>(w), gptr<Mantissa>(a), exponent, static_cast<int32_t>(mantissa.addr));
  } else {
    _power(n, gptr<short>(w), gptr<Mantissa>(a));
    put(a, 8, 0);
    for (int32_t i = 0; i < 8; ++i)
      put(mm, i, at(mantissa.addr, i));
    put(mm, 8, 0);
    write_s16(me, exponent);
    _div64(gptr<short>(w), gptr<Mantissa>(a), exponent, gptr<Mantissa>(mm));
  }
  // Bit W of the mantissa has weight 1, and moving right by 63 - W puts it at bit 63, the end of
  // the 8-byte integer. W must not exceed 63. For 10, W = 3 and A0 moves 60 bits, 7 bytes and 4
  // bits, to become 0A in the last byte.
  const int32_t s = 63 - read_s16(w);
  const int32_t o = s / 8;
  // Bit W + 3 lands on bit 66 after the shift. This has to come first, because the shift drops the
  // bits below.
  _setsbit(static_cast<int32_t>(a), 9, static_cast<uint32_t>(read_s16(w) + 3));
  // Goes from the last byte down, since each byte moves to a higher index and would otherwise
  // overwrite one not yet read.
  for (int32_t i = 8; i >= 0; --i)
    put(a, i, i - o >= 0 ? at(a, i - o) : 0);
  _rsfts(gptr<unsigned char>(a), 9, static_cast<short>(s - 8 * o));
  write_s16(w, 63);
  _rnd(gptr<unsigned char>(a), 64);
  for (int32_t i = 0; i < 8; ++i)
    put(out.addr, i, at(a, i));
}

void _unpack(gptr<unsigned char> sign, gptr<unsigned short> exponent, gptr<unsigned char> mantissa, float high,
             float low) {
  CARRIED_ENTRY("_unpack", 0x8C063934, sign, exponent, mantissa, high, low);
  const uint32_t saved = cpu::fpscr;
  // Clears PR and SZ for the length of the split; the saved word is put back at the end.
  cpu::set_fpscr(saved & ~0x180000u);
  const uint32_t hi = std::bit_cast<uint32_t>(high), lo = std::bit_cast<uint32_t>(low);
  guest::write8(sign.addr, (hi >> 31) != 0 ? 0xFF : 1);
  uint32_t e = hi >> 20 & 0x7FF;
  const uint32_t m = mantissa.addr;
  const uint32_t bytes[7] = {hi >> 16 & 0xFF, hi >> 8 & 0xFF, hi & 0xFF, lo >> 24,
                             lo >> 16 & 0xFF, lo >> 8 & 0xFF, lo & 0xFF};
  for (int32_t i = 0; i < 7; ++i)
    put(m, i, bytes[i]);
  // The seven bytes begin with four exponent bits. Shifting by 3 pushes three out and leaves the
  // fourth at the top, where the branches below replace it with the leading 1 or, for a subnormal,
  // 0.
  _lsfts(gptr<unsigned char>(m), 7, 3);
  if (e > 0) {
    put(m, 0, at(m, 0) | 0x80);
  } else {
    e = 1;
    put(m, 0, at(m, 0) & 0x7F);
    // Normalises a subnormal, lowering the still biased exponent for each bit. The loop ends on a
    // set bit, so the value must not be zero.
    while ((at(m, 0) & 0x80) == 0) {
      _lsft(gptr<unsigned char>(m), 7);
      --e;
    }
  }
  guest::write16(exponent.addr, static_cast<uint16_t>(e));
  cpu::set_fpscr(saved);
}

namespace {

// The all-ones result of a split of an infinite or not-a-number argument, or
// nothing for a finite one.
bool split_special(uint32_t hi, uint32_t lo) {
  const int32_t kind = _duchek(std::bit_cast<float>(hi), std::bit_cast<float>(lo));
  if (kind == 0)
    return false;
  guest::write32(clib::kErrno, static_cast<uint32_t>(kind == 2 ? clib::kErrInfinite : clib::kErrSplitNotANumber));
  return true;
}

constexpr double kAllOnes = std::bit_cast<double>(~uint64_t{0});

} // namespace

// Splits a double into a fraction with magnitude in [0.5, 1) and a power of two, working on the
// bits alone. A zero of either sign gives +0 and exponent 0. For infinity or not-a-number the
// exponent word is not written.
double FUN_8c062fba(Mantissa high, Mantissa low, gptr<int> exponent) {
  CARRIED_ENTRY("FUN_8c062fba", 0x8C062FBA, high, low, exponent);
  const uint32_t hi = high.bits, lo = low.bits;
  if (split_special(hi, lo))
    return carried::result(testing, kAllOnes);
  uint64_t bits = uint64_t{hi} << 32 | lo;
  const uint64_t sign = bits & 0x8000000000000000ull;
  if ((bits & ~sign) == 0) {
    guest::write32(exponent.addr, 0);
    return carried::result(testing, 0.0);
  }
  const auto field = static_cast<int32_t>(bits >> 52 & 0x7FF);
  // Field 1022 is the exponent of [0.5, 1), the range of the result. 8.0 has field 1026 and gives
  // 0.5 and 4.
  int32_t e = field - 1022;
  uint64_t fraction = bits & 0x000FFFFFFFFFFFFFull;
  if (field == 0) {
    // A subnormal scales like field 1, hence the extra one. The smallest, 2^-1074, needs 52 shifts
    // and ends at -1073 with fraction 0.5.
    ++e;
    while ((fraction & 0x0010000000000000ull) == 0) {
      fraction <<= 1;
      --e;
    }
    fraction &= 0x000FFFFFFFFFFFFFull;
  }
  guest::write32(exponent.addr, static_cast<uint32_t>(e));
  return carried::result(testing, std::bit_cast<double>(sign | uint64_t{0x3FE} << 52 | fraction));
}

double FUN_8c063138(Mantissa high, Mantissa low, gptr<double> integral) {
  CARRIED_ENTRY("FUN_8c063138", 0x8C063138, high, low, integral);
  const uint32_t hi = high.bits, lo = low.bits;
  if (split_special(hi, lo))
    return carried::result(testing, kAllOnes);
  const uint64_t bits = uint64_t{hi} << 32 | lo;
  const auto field = static_cast<int32_t>(bits >> 52 & 0x7FF);
  const double x = std::bit_cast<double>(bits);
  // The magnitude is below 1, so the argument itself, sign included, is the fractional part.
  if (field < 0x3FF) {
    guest::write<double>(integral.addr, 0.0);
    return carried::result(testing, x);
  }
  uint64_t whole = bits;
  // Clears the 1075 - field bits that lie below the binary point: 2.5 has field 1024, loses 51
  // bits and becomes 2.0. From field 1075 on the value has no fractional bits.
  if (field <= 1074)
    whole &= ~((uint64_t{1} << (1075 - field)) - 1) | 0xFFF0000000000000ull;
  const double w = std::bit_cast<double>(whole);
  guest::write<double>(integral.addr, w);
  DoublePrecision precision;
  double r = x - w;
  // Gives the fraction the argument's sign even when it is zero: -3.0 minus -3.0 is +0 and becomes
  // -0.
  if ((whole >> 63) != 0)
    r = std::bit_cast<double>(std::bit_cast<uint64_t>(r) | 0x8000000000000000ull);
  return carried::result(testing, r);
}

// Estimates the decimal exponent as the binary exponent times log10(2), cut towards zero; the
// mantissa is ignored. 1000.0 has exponent 10 and gives 3, but 8.0 has 4 and gives 1, so the
// result can be one too high. The argument must be finite, as the split sets no exponent
// otherwise.
int32_t _log10(float high, float low) {
  CARRIED_ENTRY("_log10", 0x8C062F70, high, low);
  DoublePrecision precision;
  carried::StackFrame frame(16);
  const uint32_t e_word = frame.top() - 4, whole = frame.top() - 16;
  const uint32_t hi = std::bit_cast<uint32_t>(high), lo = std::bit_cast<uint32_t>(low);
  FUN_8c062fba(Mantissa(hi), Mantissa(lo), gptr<int>(e_word));
  const double factor = double_of(guest::read32(clib::kLog10Of2), guest::read32(clib::kLog10Of2 + 4));
  const double scaled = static_cast<double>(static_cast<int32_t>(guest::read32(e_word))) * factor;
  const uint64_t sb = std::bit_cast<uint64_t>(scaled);
  FUN_8c063138(Mantissa(static_cast<uint32_t>(sb >> 32)), Mantissa(static_cast<uint32_t>(sb)), gptr<double>(whole));
  const double w = guest::read<double>(whole);
  return carried::result(testing, static_cast<int32_t>(w));
}

} // namespace game
