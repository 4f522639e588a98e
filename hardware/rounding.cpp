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

bool flush_enabled() { return (read_mxcsr() & kMxcsrFlush) == kMxcsrFlush; }
void set_flush(bool on) {
  const uint32_t v = read_mxcsr();
  write_mxcsr(on ? (v | kMxcsrFlush) : (v & ~kMxcsrFlush));
}
#elif defined(__aarch64__)
// FPCR.FZ (bit 24) flushes both inputs and results.
constexpr uint64_t kFpcrFz = 1ull << 24;

uint64_t read_fpcr() {
  uint64_t v;
  __asm__ volatile("mrs %0, fpcr" : "=r"(v));
  return v;
}
void write_fpcr(uint64_t v) { __asm__ volatile("msr fpcr, %0" : : "r"(v)); }

bool flush_enabled() { return (read_fpcr() & kFpcrFz) != 0; }
void set_flush(bool on) {
  const uint64_t v = read_fpcr();
  write_fpcr(on ? (v | kFpcrFz) : (v & ~kFpcrFz));
}
#else
#error "no flush-to-zero control for this host"
#endif

} // namespace

void set_host_rounding(uint16_t flags) {
  std::fesetround((flags & 0xFF) != 0 ? FE_TOWARDZERO : FE_TONEAREST);
  set_flush((flags & kFlushDenormals) != 0);
}

uint16_t host_rounding() {
  uint16_t flags = 0;
  if (std::fegetround() == FE_TOWARDZERO)
    flags |= kRoundTowardZero;
  if (flush_enabled())
    flags |= kFlushDenormals;
  return flags;
}

void reset_host_rounding() { set_host_rounding(0); }

} // namespace orvel::sh4
