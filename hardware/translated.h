// The translated-code runtime: a table of translated functions keyed by guest
// address with a direct-mapped lookup cache, code-signature checks, resumption
// after non-local returns, and the entry points through which translated code
// reaches the current Hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "hardware/cpu_state.h"

namespace orvel::sh4 {

using EntryFunction = void (*)(CpuState& cpu, Memory& memory);
using ResumeFunction = void (*)(CpuState& cpu, Memory& memory, uint32_t address);
using FloatArgsFunction = void (*)(CpuState& cpu, Memory& memory, float, float, float, float, float, float, float,
                                   float);

struct TranslatedFunction {
  uint32_t begin = 0; // entry, 29-bit
  EntryFunction entry = nullptr;
  // The guest code the translation was made from; checked at each lookup so
  // overwritten code is never run through a stale translation.
  const uint16_t* signature = nullptr;
  uint32_t signature_length = 0;
  uint32_t end = 0; // just past the code, 29-bit; 0 when unknown
  ResumeFunction resume = nullptr;
};

void register_functions(const TranslatedFunction* entries, size_t count);
void set_excluded_range(uint32_t begin, uint32_t end);
void set_excluded_ranges(const std::vector<std::pair<uint32_t, uint32_t>>& ranges);
void set_hooks(Hooks* hooks);
Hooks* hooks();

// The function entered at `address`, or null. `memory` may be null, in which
// case entries with a signature are never taken.
EntryFunction lookup(uint32_t address, Memory* memory);
// The function whose code contains `address`, or null.
const TranslatedFunction* find_containing(uint32_t address, Memory* memory);

void call(CpuState& cpu, Memory& memory, uint32_t address);
void resume(CpuState& cpu, Memory& memory, uint32_t address);
// Run code to its normal return, absorbing non-local returns on the way.
void run_guest(CpuState& cpu, Memory& memory, uint32_t address);
void run_guest_function(CpuState& cpu, Memory& memory, FloatArgsFunction function, const float (&args)[8]);

// Entry points of translated code.
void poll(CpuState& cpu, Memory& memory);
void trap(CpuState& cpu, Memory& memory, uint32_t imm);
bool rte(CpuState& cpu, Memory& memory);
[[noreturn]] void unimplemented(CpuState& cpu, uint32_t opcode, uint32_t pc);
[[noreturn]] void nonlocal_return(CpuState& cpu, uint32_t target);
void trace_return(CpuState& cpu, uint32_t value);

// Whether ORVEL_TRACE_NONLOCAL is set (read once).
bool trace_nonlocal();

// Return from an exception without an exception model: the banks, SR and PC
// come back from SSR and SPC. Returns true when BL or IMASK changed.
void return_from_exception(CpuState& cpu);

// A scope of translated code that must tell a normal exit from unwinding.
struct ScopeRecord {
  uint32_t first = 0;
  uint32_t second = 0;
  int uncaught = std::uncaught_exceptions();
  bool unwinding() const { return std::uncaught_exceptions() > uncaught; }
};

} // namespace orvel::sh4
