// The SH-4's FPSCR rounding and denormal modes applied to the host's FPU, so
// that native floating-point arithmetic rounds as the guest's would.
#pragma once

#include <cstdint>

namespace orvel::sh4 {

// Flags: low byte non-zero = round toward zero (else to nearest);
// bit 8 = flush denormal results and inputs to zero.
inline constexpr uint16_t kRoundTowardZero = 0x0001;
inline constexpr uint16_t kFlushDenormals = 0x0100;

// The flags an FPSCR value asks for: RM (bits 1-0) not 0 rounds toward zero,
// DN (bit 18) flushes denormals.
constexpr uint16_t rounding_flags(uint32_t fpscr) {
  return static_cast<uint16_t>(((fpscr & 3) != 0 ? kRoundTowardZero : 0) | ((fpscr >> 18) & 1 ? kFlushDenormals : 0));
}

void set_host_rounding(uint16_t flags);
uint16_t host_rounding();
void reset_host_rounding();

// Runs the enclosed code under round-to-nearest without denormal flushing, and
// restores the previous host mode afterwards (host library maths, formatting).
class NearestRounding {
public:
  NearestRounding() : saved_(host_rounding()) { reset_host_rounding(); }
  ~NearestRounding() { set_host_rounding(saved_); }
  NearestRounding(const NearestRounding&) = delete;
  NearestRounding& operator=(const NearestRounding&) = delete;

private:
  uint16_t saved_;
};

} // namespace orvel::sh4
