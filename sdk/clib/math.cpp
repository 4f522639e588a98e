// The mathematics library: native single-precision routines on the host's
// functions (rounding to nearest whatever the guest's FPSCR says), and the
// carried polynomial, classification and two-argument arctangent.
#include <bit>
#include <cmath>
#include <cstdint>

#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/kit/carried.h"

namespace game {

// Splits x into m * 2^e with the magnitude of m in [0.5, 1): 8 gives 0.5 and 4. A null exponent
// address skips the store.
float frexp(float x, gptr<int> exponent) {
  orvel::sh4::NearestRounding nearest;
  int e = 0;
  const float m = std::frexp(x, &e);
  if (exponent.addr != 0)
    guest::write32(exponent.addr, static_cast<uint32_t>(e));
  return m;
}

float log10(float x) {
  orvel::sh4::NearestRounding nearest;
  return std::log10(x);
}

float _in_log10s(float x) { return game::log10(x); }

float _in_logs(float x) {
  orvel::sh4::NearestRounding nearest;
  return std::log(x);
}

float _in_atans(float x) {
  orvel::sh4::NearestRounding nearest;
  return std::atan(x);
}

float _in_atan2s(float y, float x) {
  orvel::sh4::NearestRounding nearest;
  return std::atan2(y, x);
}

float _in_fmods(float a, float b) {
  orvel::sh4::NearestRounding nearest;
  return std::fmod(a, b);
}

float _in_ldexps(float x, int32_t n) {
  orvel::sh4::NearestRounding nearest;
  return std::ldexp(x, n);
}

float _app_atans(float x) {
  CARRIED_ENTRY("_app_atans", 0x8C061BD8, x);
  // fr1 passes through untouched: its half of the result pair is not ours.
  cpu::unknown("_app_atans", "in_fr1");
  float b = guest::read_float(clib::kAtanCoefficients);
  for (uint32_t k = 1; k <= 5; ++k) {
    const float square = x * x;
    // Horner's scheme in x squared, with c0 as the highest coefficient and c5 as the constant
    // term. The final multiplication by x makes the whole c0*x^11 + ... + c5*x, an odd function.
    // fma rounds once per step, so splitting it into a product and a sum could change the last
    // bit.
    b = std::fma(square, b, guest::read_float(clib::kAtanCoefficients + 4 * k));
  }
  return carried::result(testing, x * b);
}

// The two floats are the raw halves of one double and are handled as bits, never as numbers.
// Returns 0 for a finite value, 1 for not-a-number and 2 for an infinity of either sign.
int32_t _duchek(float high, float low) {
  CARRIED_ENTRY("_duchek", 0x8C061EF8, high, low);
  const uint32_t h = std::bit_cast<uint32_t>(high), l = std::bit_cast<uint32_t>(low);
  int32_t r = 0;
  // An all-ones exponent field marks the special values; any fraction bit in either half then
  // means not-a-number. 0x7FF00000 with 0 gives 2, and 0x7FF00000 with 1 gives 1.
  if ((h & 0x7FF00000u) == 0x7FF00000u)
    r = ((h & 0x000FFFFFu) != 0 || l != 0) ? 1 : 2;
  return carried::result(testing, r);
}

float mathAtan2(float y, float x) {
  CARRIED_ENTRY("mathAtan2", 0x8C0644B8, y, x);
  const float r = _in_atan2s(y, x);
  const uint32_t bits = std::bit_cast<uint32_t>(r);
  // The error word is written when the result has an all-ones exponent and is otherwise left as it
  // was, so an older error survives a good call.
  if ((bits & 0x7F800000u) == 0x7F800000u)
    guest::write32(clib::kErrno, (bits & 0x007FFFFFu) != 0 ? clib::kErrNotANumber : clib::kErrInfinite);
  cpu::unknown("mathAtan2", "extraout_fr1");
  return carried::result(testing, r);
}

} // namespace game
