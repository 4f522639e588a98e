// The significant decimal digits of a double: an n-digit integer and a decimal
// exponent, found by scaling with exact or rounded powers of ten.
#include <bit>
#include <cstdint>

#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {
inline uint8_t at(uint32_t p, int32_t i) { return guest::read8(p + static_cast<uint32_t>(i)); }
inline void put(uint32_t p, int32_t i, uint32_t v) {
  guest::write8(p + static_cast<uint32_t>(i), static_cast<uint8_t>(v));
}

// 10^k as 5^k shifted left by k bits within 8 bytes.
void power_of_ten(uint32_t out, int32_t k) {
  _pow5(k, gptr<Mantissa>(out));
  const int32_t bytes = k / 8;
  // The array holds its highest byte first, so each move to a lower address multiplies by 256.
  // Going upward in place reads each source byte before it is overwritten. For k = 17 this moves
  // two bytes and leaves one bit for _lsfts.
  for (int32_t i = 0; i < 8; ++i)
    put(out, i, i + bytes < 8 ? at(out, i + bytes) : 0);
  _lsfts(gptr<unsigned char>(out), 8, static_cast<short>(k % 8));
}
} // namespace

int32_t _xti(int32_t n, gptr<Mantissa> out, gptr<int> exponent, gptr<char> sign, float high, float low) {
  CARRIED_ENTRY("_xti", 0x8C063A3C, n, out, exponent, sign, high, low);
  const uint32_t hi = std::bit_cast<uint32_t>(high), lo = std::bit_cast<uint32_t>(low);
  if ((hi & 0x7FFFFFFFu) == 0 && lo == 0) {
    for (int32_t i = 0; i < 8; ++i)
      put(out.addr, i, 0);
    guest::write32(exponent.addr, 0);
    guest::write8(sign.addr, (hi >> 31) != 0 ? 0xFF : 1);
    return carried::result(testing, 0);
  }
  carried::StackFrame frame(40);
  const uint32_t biased = frame.top() - 4;
  const uint32_t mantissa = frame.top() - 16; // 8 bytes
  const uint32_t upper = frame.top() - 24;    // 10^n
  const uint32_t lower = frame.top() - 32;    // 10^(n-1)
  _unpack(gptr<unsigned char>(sign.addr), gptr<unsigned short>(biased), gptr<unsigned char>(mantissa), high, low);
  put(mantissa, 7, 0);
  const uint32_t field = guest::read16(biased);
  // An exponent field of all ones is an infinity or NaN. out and exponent stay unwritten, so a
  // caller must test for 2 before using them.
  if (field == 2047)
    return carried::result(testing, 2);
  const auto e2 = static_cast<int16_t>(static_cast<int32_t>(field) - 1023);
  // The estimate works on the magnitude.
  int32_t d = _log10(std::bit_cast<float>(hi & 0x7FFFFFFFu), low);
  if (e2 < 0)
    d -= 1;
  // For 1234 with n = 3 and an estimate of 3, e starts at 1 and the scaled value, about 123, lies
  // between 100 and 1000.
  int32_t e = d - n + 1;
  guest::write32(exponent.addr, static_cast<uint32_t>(e));
  power_of_ten(upper, n);
  power_of_ten(lower, n - 1);
  // Once e has been raised it is not lowered again; otherwise a value that rounds to either side
  // of a limit could swing between two exponents without end.
  bool up = false;
  auto scale = [&] {
    guest::write32(exponent.addr, static_cast<uint32_t>(e));
    _calcnpw(e2, gptr<Mantissa>(mantissa), e, out);
  };
  for (;;) {
    scale();
    while (memcmp(gptr<char>(out.addr), gptr<char>(upper), 8) > 0) {
      up = true;
      ++e;
      scale();
    }
    // Exactly 10^n has n + 1 digits, so one more power of ten is taken out to bring it back to
    // 10^(n-1).
    if (memcmp(gptr<char>(out.addr), gptr<char>(upper), 8) == 0) {
      ++e;
      scale();
      return carried::result(testing, 0);
    }
    if (memcmp(gptr<char>(out.addr), gptr<char>(lower), 8) >= 0 || up)
      return carried::result(testing, 0);
    --e;
  }
}

} // namespace game
