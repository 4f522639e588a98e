// The SH-4 control and system registers shared by carried code, the dispatch
// wrappers, the interpreter and interrupt delivery.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cpu {

inline uint32_t sr = 0x400000F0; // MD = 1, IMASK = 15
inline uint32_t gbr = 0x8C000000;
inline uint32_t vbr = 0x8C000000;
inline uint32_t fpscr = 0x00040001; // DN = 1, RM = 1
inline uint32_t fpul = 0;
inline uint32_t macl = 0;
inline uint32_t mach = 0;
inline uint32_t sgr = 0;
inline uint32_t ssr = 0;
inline uint32_t spc = 0;
inline uint32_t dbr = 0;
// The second floating-point bank XF0-XF15.
inline float xf[16] = {};
// r0-r15 as read by carried functions beyond their declared arguments.
inline uint32_t ctx[16] = {};

// Logs the change, records a mask change in the ring, keeps the writable bits
// and charges 50 cycles when the interrupt mask drops.
void set_sr(uint32_t value);
void set_gbr(uint32_t value);
void set_vbr(uint32_t value);
// Keeps the 22 defined bits and brings the host's rounding in step.
void set_fpscr(uint32_t value);

uint32_t sr_field(std::string_view name);
uint32_t fpscr_field(std::string_view name);

// Counts a read of a register whose value the carried code does not have;
// gives 0, the value the code then uses.
uint32_t unknown(const char* function, const char* register_name);

void report_unknowns(std::FILE* out, std::size_t count);
void report_mask_changes(std::FILE* out);
// Whether the interrupt log is on at this frame (SORVANE_LOG_INTERRUPTS).
bool log_interrupts();
// The frame from which the interrupt log is on, as the variable's text gives
// it (a number in C notation; none: never). Read once, at the first check.
uint64_t interrupt_log_from(const char* text);

// Float to integer as FTRC converts: toward zero, saturating at the ends of
// the 32-bit range, a NaN giving 0x80000000.
inline int32_t ftrc(float value) {
  if (value != value)
    return INT32_MIN;
  if (value >= 2147483648.0f)
    return INT32_MAX;
  if (value < -2147483648.0f)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

} // namespace cpu

// The same count as cpu::unknown for a result word, under "result".
uint32_t cpu_unknown_word(const char* function);
