// The SH-4 register record of translated code, and the interface through
// which translated code reaches the machine around it.
#pragma once

#include <cstdint>

namespace orvel {
class Memory;
}

namespace orvel::sh4 {

struct CpuState {
  uint32_t r[16] = {};
  uint32_t r_bank[8] = {}; // the inactive bank of r0-r7
  uint32_t pc = 0;
  uint32_t pr = 0;
  uint32_t vbr = 0;
  uint32_t sr = 0; // the T bit is kept apart, in `t`
  uint32_t ssr = 0;
  uint32_t spc = 0;
  uint32_t sgr = 0;
  uint32_t fpscr = 0;
  uint32_t t = 0;
  float fr[2][16] = {};  // the current bank first
  uint64_t cycles = 0;   // cycle count of the running code
  uint64_t deadline = 0; // the cycle count at which translated code must poll
  uint32_t gbr = 0;
  uint32_t mach = 0;
  uint32_t macl = 0;
  uint32_t fpul = 0;
};

class Hooks {
public:
  virtual ~Hooks() = default;
  // Runs the events that are due and takes pending interrupts.
  virtual void poll(CpuState& cpu, Memory& memory) = 0;
  // The TRAPA exception with its 8-bit immediate.
  virtual void trap(CpuState& cpu, Memory& memory, uint32_t imm) = 0;
  // Return from an exception, leaving by a non-local return when the handler
  // did not come back to where it was entered.
  virtual void rte(CpuState& cpu, Memory& memory) = 0;
  // Reports a call to a guest address that has no translated code; throws.
  virtual void untranslated_call(CpuState& cpu, Memory& memory, uint32_t target) = 0;
  // Reports a return to an address where translated code cannot resume; throws.
  virtual void cannot_resume(CpuState& cpu, Memory& memory, uint32_t target) = 0;
  virtual bool in_interrupt() = 0;
};

} // namespace orvel::sh4
