// Arithmetic on unsigned numbers held as big-endian byte strings in guest
// memory: the tools of the decimal conversion of floating values. Bit k of a
// string is bit 7 - k % 8 of byte k / 8; bit 0 is the top bit of the first byte.
#include <cstdint>

#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {
inline uint8_t at(uint32_t p, int32_t i) { return guest::read8(p + static_cast<uint32_t>(i)); }
// Keeps the low byte of v, so callers can pass sums and shifted values without masking them first.
inline void put(uint32_t p, int32_t i, uint32_t v) {
  guest::write8(p + static_cast<uint32_t>(i), static_cast<uint8_t>(v));
}
} // namespace

// Adds src to dst in place from the last byte to the first. A carry out of byte 0 is dropped, so
// the sum is taken modulo 256^len; _div64 relies on this when it undoes a subtraction.
void _add(gptr<unsigned char> dst, int32_t src, int32_t len) {
  CARRIED_ENTRY("_add", 0x8C061BFC, dst, src, len);
  const auto s = static_cast<uint32_t>(src);
  uint32_t carry = 0;
  for (int32_t i = len - 1; i >= 0; --i) {
    const uint32_t sum = uint32_t{at(dst.addr, i)} + at(s, i) + carry;
    put(dst.addr, i, sum);
    carry = sum / 256;
  }
}

// Subtracts b from a in place and returns 1 for a nonzero difference or 0 for equality. In mode 0
// it returns -1 when b was larger; a then already holds the wrapped difference, and the caller
// must add b back to recover it.
int32_t _sub(int32_t mode, gptr<unsigned char> a, int32_t b, int32_t len) {
  CARRIED_ENTRY("_sub", 0x8C063888, mode, a, b, len);
  const auto s = static_cast<uint32_t>(b);
  int32_t borrow = 0;
  bool nonzero = false;
  for (int32_t i = len - 1; i >= 0; --i) {
    int32_t d = int32_t{at(a.addr, i)} - at(s, i) - borrow;
    borrow = d < 0 ? 1 : 0;
    d &= 0xFF;
    nonzero = nonzero || d != 0;
    put(a.addr, i, static_cast<uint32_t>(d));
  }
  if (mode == 0 && borrow != 0)
    return carried::result(testing, -1);
  return carried::result(testing, nonzero ? 1 : 0);
}

int32_t _allzero(gptr<char> p, int32_t len) {
  CARRIED_ENTRY("_allzero", 0x8C061C44, p, len);
  for (int32_t i = 0; i < len; ++i)
    if (at(p.addr, i) != 0)
      return carried::result(testing, 0);
  return carried::result(testing, 1);
}

// Moves the string one bit towards the top and returns the bit that fell out. It runs from the
// last byte, because each byte takes in the top bit of the one after it: 80 01 becomes 00 02 and
// returns 1.
int32_t _lsft(gptr<unsigned char> p, int32_t len) {
  CARRIED_ENTRY("_lsft", 0x8C063258, p, len);
  uint32_t carry = 0;
  for (int32_t i = len - 1; i >= 0; --i) {
    const uint32_t v = at(p.addr, i);
    put(p.addr, i, v << 1 | carry);
    carry = v >> 7;
  }
  return carried::result(testing, static_cast<int32_t>(carry));
}

// The mirror of _lsft: it runs from the first byte, feeds each low bit into the next byte's top
// and returns the last bit pushed out.
int32_t _rsft(gptr<unsigned char> p, int32_t len) {
  CARRIED_ENTRY("_rsft", 0x8C063760, p, len);
  uint32_t carry = 0;
  for (int32_t i = 0; i < len; ++i) {
    const uint32_t v = at(p.addr, i);
    put(p.addr, i, v >> 1 | carry << 7);
    carry = v & 1;
  }
  return carried::result(testing, static_cast<int32_t>(carry));
}

// Shifts left by 1 to 7 bits. Unlike _lsft, it returns a flag telling whether a set bit was lost,
// not the lost bits.
int32_t _lsfts(gptr<unsigned char> p, int32_t len, short n) {
  CARRIED_ENTRY("_lsfts", 0x8C0632A0, p, len, n);
  // A count of 8 or more leaves the bytes as they are.
  if (n <= 0 || n >= 8)
    return carried::result(testing, 0);
  uint32_t carry = 0;
  for (int32_t i = len - 1; i >= 0; --i) {
    const uint32_t v = at(p.addr, i);
    // With n = 3, the byte B1 leaves 88 plus the incoming carry and passes 5, its top three bits,
    // to the byte before it.
    put(p.addr, i, v << n | carry);
    carry = v >> (8 - n);
  }
  return carried::result(testing, carry != 0 ? 1 : 0);
}

void _rsfts(gptr<unsigned char> p, int32_t len, short n) {
  CARRIED_ENTRY("_rsfts", 0x8C0637AC, p, len, n);
  if (n <= 0 || n >= 8)
    return;
  uint32_t carry = 0;
  for (int32_t i = 0; i < len; ++i) {
    const uint32_t v = at(p.addr, i);
    put(p.addr, i, v >> n | carry << (8 - n));
    carry = v & ((1u << n) - 1);
  }
}

// Folds everything below bit b into bit b: it is set if a later bit is set, so rounding can still
// tell an exact half from slightly more. The later bits stay as they are, and b must lie inside
// the string.
void _setsbit(int32_t p, int32_t len, uint32_t b) {
  CARRIED_ENTRY("_setsbit", 0x8C063804, p, len, b);
  const auto s = static_cast<uint32_t>(p);
  const auto byte = static_cast<int32_t>(b / 8);
  const uint32_t mask = 0x80u >> (b % 8);
  const uint32_t v = at(s, byte);
  if ((v & mask) != 0)
    return;
  bool any = (v & (mask - 1)) != 0;
  for (int32_t i = byte + 1; !any && i < len; ++i)
    any = at(s, i) != 0;
  if (any)
    put(s, byte, v | mask);
}

// Rounds to the first b bits, half to even. Bits b to b + 2 are all it examines of the dropped
// part, so anything lower must first be folded into b + 2 with _setsbit. Dropped bits are not
// cleared. It returns 1 when the carry runs out of the top, leaving all kept bits zero.
int32_t _rnd(gptr<unsigned char> p, uint32_t b) {
  CARRIED_ENTRY("_rnd", 0x8C063674, p, b);
  auto bit = [&](uint32_t k) { return (at(p.addr, static_cast<int32_t>(k / 8)) >> (7 - k % 8)) & 1; };
  if (bit(b) == 0)
    return carried::result(testing, 0);
  // Here bit b is 1. With the next two bits 0 this is an exact half, and an even last kept bit
  // stays as it is.
  if (bit(b + 1) == 0 && bit(b + 2) == 0 && (b == 0 || bit(b - 1) == 0))
    return carried::result(testing, 0);
  // Add one at the last kept bit.
  for (uint32_t k = b; k-- > 0;) {
    const auto i = static_cast<int32_t>(k / 8);
    const uint32_t mask = 0x80u >> (k % 8);
    const uint32_t v = at(p.addr, i);
    if ((v & mask) == 0) {
      put(p.addr, i, v | mask);
      return carried::result(testing, 0);
    }
    put(p.addr, i, v & ~mask);
  }
  return carried::result(testing, 1);
}

// Stores the top byte first: 0x12345678 becomes 12 34 56 78.
void _mvito4b(gptr<unsigned char> dst, gptr<unsigned int> src) {
  CARRIED_ENTRY("_mvito4b", 0x8C063428, dst, src);
  const uint32_t w = guest::read32(src.addr);
  for (int32_t i = 0; i < 4; ++i)
    put(dst.addr, i, w >> (24 - 8 * i));
}

void _mvsto2b(gptr<char> dst, gptr<unsigned short> src) {
  CARRIED_ENTRY("_mvsto2b", 0x8C063444, dst, src);
  const uint32_t h = guest::read16(src.addr);
  put(dst.addr, 0, h >> 8);
  put(dst.addr, 1, h);
}

// Long multiplication of two 8-byte numbers into 16 bytes, one row per byte of b from the last.
// The output is cleared before the factors are read, so it must not overlap them.
void _mult(int32_t a, int32_t b, gptr<unsigned char> out) {
  CARRIED_ENTRY("_mult", 0x8C0632EC, a, b, out);
  const auto pa = static_cast<uint32_t>(a), pb = static_cast<uint32_t>(b);
  carried::StackFrame frame(24);
  const uint32_t work = frame.top() - 20; // 16-byte partial product, then a half-word
  const uint32_t half = frame.top() - 4;
  for (int32_t i = 0; i < 16; ++i)
    put(out.addr, i, 0);
  for (int32_t d = 7; d >= 0; --d) {
    const uint32_t bd = at(pb, d);
    if (bd == 0)
      continue;
    for (int32_t i = 0; i < 16; ++i)
      put(work, i, 0);
    uint32_t carry = 0;
    for (int32_t n = 7; n >= 0; --n) {
      // At most 255 * 255 + 255 = 65280, so product and carry fit the half-word.
      const uint32_t v = uint32_t{at(pa, n)} * bd + carry;
      guest::write16(half, static_cast<uint16_t>(v));
      // Writes the low byte at d + n + 1 and the carry at d + n. The next round overwrites that
      // carry with a value that already includes it; after n = 0 it remains as the row's top byte.
      _mvsto2b(gptr<char>(work + static_cast<uint32_t>(d + n)), gptr<unsigned short>(half));
      carry = v >> 8;
    }
    if (d == 7) {
      for (int32_t i = 7; i < 16; ++i)
        put(out.addr, i, at(work, i));
    } else {
      // Row d covers the 9 bytes from d on. Byte d of the output is still zero here, so it takes
      // the carry and none is lost.
      _add(gptr<unsigned char>(out.addr + static_cast<uint32_t>(d)),
           static_cast<int32_t>(work + static_cast<uint32_t>(d)), 9);
    }
  }
}

// Multiplies in place. The mantissa is read as 8 bytes but written as 9, so its buffer needs 9;
// the ninth holds the bits for _rnd.
void _mult64(gptr<short> exponent, gptr<Mantissa> mantissa, short exponent2, int32_t mantissa2) {
  CARRIED_ENTRY("_mult64", 0x8C0633B8, exponent, mantissa, exponent2, mantissa2);
  carried::StackFrame frame(16);
  const uint32_t product = frame.top() - 16;
  guest::write16(exponent.addr, static_cast<uint16_t>(static_cast<int16_t>(guest::read16(exponent.addr)) + exponent2));
  _mult(static_cast<int32_t>(mantissa.addr), mantissa2, gptr<unsigned char>(product));
  // Both mantissas are at least 1 and below 2, so one step normalises the product. For 1.5 * 1.5,
  // C0 * C0 gives 9000: the top bit is set, the exponent rises by one and the mantissa reads
  // 1.125.
  if ((at(product, 0) & 0x80) != 0)
    guest::write16(exponent.addr, static_cast<uint16_t>(guest::read16(exponent.addr) + 1));
  else
    _lsft(gptr<unsigned char>(product), 16);
  // Gathers the low bits into bit 66 before the mask below removes them. Bits 64 to 66 are what
  // _rnd at 64 looks at.
  _setsbit(static_cast<int32_t>(product), 16, 66);
  put(product, 8, at(product, 8) & 0xE0);
  for (int32_t i = 0; i < 9; ++i)
    put(mantissa.addr, i, at(product, i));
}

// Divides the second value by the first and leaves the quotient in the first, again as 9 bytes.
// The operands are widened to 12 bytes so that doubling the remainder loses no bit.
void _div64(gptr<short> exponent, gptr<Mantissa> mantissa, short exponent2, gptr<Mantissa> mantissa2) {
  CARRIED_ENTRY("_div64", 0x8C061D64, exponent, mantissa, exponent2, mantissa2);
  carried::StackFrame frame(40);
  const uint32_t r = frame.top() - 40, s = frame.top() - 28, q = frame.top() - 16;
  for (int32_t i = 0; i < 4; ++i) {
    put(r, i, 0);
    put(s, i, 0);
  }
  for (int32_t i = 0; i < 8; ++i) {
    put(r, 4 + i, at(mantissa2.addr, i));
    put(s, 4 + i, at(mantissa.addr, i));
  }
  for (int32_t i = 0; i < 16; ++i)
    put(q, i, 0);
  for (int step = 0; step < 66; ++step) {
    _lsft(gptr<unsigned char>(q), 12);
    // Restoring division, one quotient bit per step: a subtraction that goes below zero is added
    // back and leaves the bit 0.
    if (_sub(0, gptr<unsigned char>(r), static_cast<int32_t>(s), 12) < 0)
      _add(gptr<unsigned char>(r), static_cast<int32_t>(s), 12);
    else
      put(q, 11, at(q, 11) | 1);
    _lsft(gptr<unsigned char>(r), 12);
  }
  // 66 bits in a 12-byte field begin at bit 30. Two shifts bring the first to bit 32, the top of q
  // + 4, and carry the last two into byte 12.
  _rsft(gptr<unsigned char>(q), 16);
  _rsft(gptr<unsigned char>(q), 16);
  // A nonzero remainder sets bit 66 counted from q + 4, marking the quotient as inexact for
  // rounding.
  if (_allzero(gptr<char>(r), 12) == 0)
    put(q, 12, at(q, 12) | 0x20);
  int16_t e = static_cast<int16_t>(exponent2 - static_cast<int16_t>(guest::read16(exponent.addr)));
  // With normalised operands this shifts at most once, when the dividend's mantissa is the
  // smaller. The zero test keeps an empty quotient from looping forever.
  while (_allzero(gptr<char>(q + 4), 9) == 0 && (at(q, 4) & 0x80) == 0) {
    _lsft(gptr<unsigned char>(q + 4), 9);
    --e;
  }
  guest::write16(exponent.addr, static_cast<uint16_t>(e));
  for (int32_t i = 0; i < 9; ++i)
    put(mantissa.addr, i, at(q, 4 + i));
}

} // namespace game
