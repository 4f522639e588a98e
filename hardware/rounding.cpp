#include "hardware/rounding.h"

#include <cfenv>

namespace orvel::sh4 {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// MXCSR: FTZ (bit 15) flushes results, DAZ (bit 6) flushes inputs.
constexpr uint32_t kMxcsrFlush = (1u << 15) | (1u << 6);

uint32_t read_mxcsr() {
  uint32_t v;
  __asm__ volatile("stmxcsr %0" : "=m"(v));
  return v;
}
void write_mxcsr(uint32_t v) { __asm__ volatile("ldmxcsr %0" : : "m"(v)); }

// MXCSR's rounding control (bits 14-13: 00 to nearest, 11 toward zero),
// which std::fesetround sets together with the x87 control word.
constexpr uint32_t kMxcsrRounding = 3u << 13;

#if !defined(__x86_64__) || !defined(__SSE_MATH__)
void set_flush(bool on) {
  const uint32_t v = read_mxcsr();
  write_mxcsr(on ? (v | kMxcsrFlush) : (v & ~kMxcsrFlush));
}
// The mode the host is in, as the flags of set_host_rounding.
uint16_t current_flags() {
  const uint32_t v = read_mxcsr();
  return static_cast<uint16_t>(((v & kMxcsrRounding) == kMxcsrRounding ? kRoundTowardZero : 0) |
                               ((v & kMxcsrFlush) == kMxcsrFlush ? kFlushDenormals : 0));
}
#endif
#elif defined(__aarch64__)
// FPCR.FZ (bit 24) flushes both inputs and results.
constexpr uint64_t kFpcrFz = 1ull << 24;

uint64_t read_fpcr() {
  uint64_t v;
  __asm__ volatile("mrs %0, fpcr" : "=r"(v));
  return v;
}
void write_fpcr(uint64_t v) { __asm__ volatile("msr fpcr, %0" : : "r"(v)); }

// FPCR.RMode (bits 23-22: 00 to nearest, 11 toward zero).
constexpr uint64_t kFpcrRounding = 3ull << 22;

void set_flush(bool on) {
  const uint64_t v = read_fpcr();
  write_fpcr(on ? (v | kFpcrFz) : (v & ~kFpcrFz));
}
// The mode the host is in, as the flags of set_host_rounding.
uint16_t current_flags() {
  const uint64_t v = read_fpcr();
  return static_cast<uint16_t>(((v & kFpcrRounding) == kFpcrRounding ? kRoundTowardZero : 0) |
                               ((v & kFpcrFz) != 0 ? kFlushDenormals : 0));
}
#else
#error "no flush-to-zero control for this host"
#endif

#if defined(__x86_64__) && defined(__SSE_MATH__)
// The MXCSR value this thread last wrote or read here; 0 until then (a value
// the register never holds with the C library's default exception masks).
// Reading MXCSR back costs more than the rest of a set, and nearly every set
// (each FPSCR load of the guest's code, each audio sample's round to nearest
// and back) asks for the mode already in force. The register is written only
// here; the C library's own saves and restores around its functions put back
// what they found.
thread_local uint32_t t_mxcsr = 0;

uint32_t known_mxcsr() {
  if (t_mxcsr == 0) [[unlikely]]
    t_mxcsr = read_mxcsr();
  return t_mxcsr;
}

} // namespace

// Written straight to the control registers. Float and double arithmetic is
// SSE here; the x87 control word is written too when the rounding changes, as
// the C library reads its rounding from there (decimal conversions,
// fegetround).
void set_host_rounding(uint16_t flags) {
  const bool toward_zero = (flags & 0xFF) != 0;
  const uint32_t was = known_mxcsr();
  const uint32_t wanted = (was & ~(kMxcsrRounding | kMxcsrFlush)) | (toward_zero ? kMxcsrRounding : 0) |
                          ((flags & kFlushDenormals) != 0 ? kMxcsrFlush : 0);
  if (wanted == was)
    return;
  if (((wanted ^ was) & kMxcsrRounding) != 0) {
    // x87 rounding control: bits 11-10, 00 to nearest, 11 toward zero.
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<uint16_t>((cw & ~0x0C00u) | (toward_zero ? 0x0C00u : 0));
    __asm__ volatile("fldcw %0" : : "m"(cw));
  }
  write_mxcsr(wanted);
  t_mxcsr = wanted;
}

uint16_t host_rounding() {
  const uint32_t v = known_mxcsr();
  return static_cast<uint16_t>(((v & kMxcsrRounding) == kMxcsrRounding ? kRoundTowardZero : 0) |
                               ((v & kMxcsrFlush) == kMxcsrFlush ? kFlushDenormals : 0));
}
#else
} // namespace

void set_host_rounding(uint16_t flags) {
  // Most calls (every FPSCR load of the guest's code, every audio sample's
  // round to nearest and back) ask for the mode the host is already in; a
  // read of the control register is much cheaper than setting it again.
  const uint16_t wanted =
      static_cast<uint16_t>(((flags & 0xFF) != 0 ? kRoundTowardZero : 0) | (flags & kFlushDenormals));
  if (current_flags() == wanted)
    return;
  std::fesetround((flags & 0xFF) != 0 ? FE_TOWARDZERO : FE_TONEAREST);
  set_flush((flags & kFlushDenormals) != 0);
}

uint16_t host_rounding() { return current_flags(); }
#endif

void reset_host_rounding() { set_host_rounding(0); }

} // namespace orvel::sh4
