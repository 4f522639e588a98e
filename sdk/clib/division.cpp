// Integer division. The library's own routines are plain host arithmetic with
// answers for the cases the host leaves undefined; the compiler's routines
// compute what the SH-4's DIV0S/DIV0U/DIV1 step sequence computes.
#include <cstdint>

#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"

namespace game {

int32_t _divls(int32_t divisor, int32_t dividend) {
  if (divisor == 0)
    return 0;
  if (divisor == -1)
    return static_cast<int32_t>(0u - static_cast<uint32_t>(dividend));
  return dividend / divisor;
}

uint32_t _divlu(uint32_t divisor, uint32_t dividend) { return divisor == 0 ? 0 : dividend / divisor; }

int32_t _modls(int32_t divisor, int32_t dividend) {
  if (divisor == 0 || divisor == -1)
    return 0;
  return dividend % divisor;
}

uint32_t _modlu(uint32_t divisor, uint32_t dividend) { return divisor == 0 ? 0 : dividend % divisor; }

int32_t _divws(int32_t divisor, int32_t dividend) {
  const int32_t d = static_cast<int16_t>(divisor & 0xFFFF);
  const int32_t n = static_cast<int16_t>(dividend & 0xFFFF);
  return d == 0 ? 0 : n / d; // -32768 / -1 fits in 32 bits
}

namespace {

// The SH-4's division state: the partial remainder, Q, M and T.
struct Step {
  uint32_t rem;
  uint32_t q, m, t;

  // DIV1 with the divisor: one quotient bit into T.
  void div1(uint32_t divisor) {
    const uint32_t old_q = q;
    q = rem >> 31;
    rem = rem << 1 | t;
    uint32_t carry;
    if (old_q == m) {
      const uint32_t before = rem;
      rem -= divisor;
      carry = rem > before;
    } else {
      const uint32_t before = rem;
      rem += divisor;
      carry = rem < before;
    }
    q = (q ^ m ^ carry) & 1;
    t = q == m;
  }
};

// ROTCL: the top bit goes to T, T comes in at the bottom.
inline uint32_t rotcl(uint32_t v, uint32_t& t) {
  const uint32_t out = v >> 31;
  v = v << 1 | t;
  t = out;
  return v;
}

uint32_t step_divide_unsigned(uint32_t n, uint32_t d) {
  Step s{0, 0, 0, 0}; // DIV0U
  for (int i = 0; i < 32; ++i) {
    n = rotcl(n, s.t);
    s.div1(d);
  }
  return rotcl(n, s.t);
}

uint32_t step_divide_signed(uint32_t n, uint32_t d) {
  // High word: the dividend's sign; a negative dividend loses one (one's
  // complement form).
  const uint32_t negative = n >> 31;
  Step s{0u - negative, 0, 0, 0};
  n -= negative;
  // DIV0S
  s.q = s.rem >> 31;
  s.m = d >> 31;
  s.t = s.q ^ s.m;
  for (int i = 0; i < 32; ++i) {
    n = rotcl(n, s.t);
    s.div1(d);
  }
  n = rotcl(n, s.t);
  return n + s.t; // ADDC back to two's complement
}

} // namespace

uint32_t divs32(uint32_t dividend, uint32_t divisor) {
  CARRIED_ENTRY("divs32", 0x8C0645E8, dividend, divisor);
  if (divisor == 0)
    return carried::result(testing, dividend);
  return carried::result(testing, step_divide_signed(dividend, divisor));
}

uint32_t divu32(uint32_t dividend, uint32_t divisor) {
  CARRIED_ENTRY("divu32", 0x8C064688, dividend, divisor);
  if (divisor == 0)
    return carried::result(testing, dividend);
  return carried::result(testing, step_divide_unsigned(dividend, divisor));
}

uint32_t mods32(uint32_t dividend, uint32_t divisor) {
  CARRIED_ENTRY("mods32", 0x8C064720, dividend, divisor);
  // The routine leaves r0 as it came for a zero divisor.
  const uint32_t r0 = cpu::unknown("mods32", "in_r0");
  if (divisor == 0)
    return carried::result(testing, r0);
  const uint32_t q = step_divide_signed(dividend, divisor);
  return carried::result(testing, dividend - q * divisor);
}

uint32_t modu32(uint32_t dividend, uint32_t divisor) {
  CARRIED_ENTRY("modu32", 0x8C0647D4, dividend, divisor);
  const uint32_t r0 = cpu::unknown("modu32", "in_r0");
  if (divisor == 0)
    return carried::result(testing, r0);
  const uint32_t q = step_divide_unsigned(dividend, divisor);
  return carried::result(testing, dividend - q * divisor);
}

} // namespace game
