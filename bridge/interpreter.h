// The SH-4 interpreter: runs the guest functions that exist only as machine
// code, synchronously, on the host stack. User-mode integer instructions, the
// GBR/VBR/SR moves, cache and prefetch instructions and the single-precision
// FPU with pair moves and vector instructions; no exceptions, privileged modes,
// MMU, register banks or double precision. GBR, VBR, SR, MACH, MACL and the
// second float bank are the shared cpu:: registers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>

#include "bridge/call.h"
#include "runtime/guest.h"

namespace sh4 {

// The register state of one run; lives on the host stack while it runs.
struct State {
  uint32_t r[16];
  uint32_t fr[16]; // bit patterns of FR0-FR15 of the current bank
  uint32_t pc;     // the next instruction to fetch
  uint32_t pr;
  uint32_t fpul;
  uint32_t fpscr;
  uint8_t t, s, q, m;
  uint64_t count; // instructions executed in this run
};

// The call-trace depth at which the innermost run started, -1 while none
// runs: a profiler that samples the trace stack sees the interpreter at work
// while the depth is still this one (no carried function opened since).
inline volatile int32_t g_run_trace_depth = -1;

// pr at the start of a run: the function has returned when pc reaches it.
inline constexpr uint32_t kReturnSentinel = 0xFFFFFFF0;

// interpreter.cpp: runs and calls out
CallResult run(uint32_t address, const CallArgs& args);
// The self-test entry: every register given, at most 1,000,000 instructions.
CallResult run_regs(uint32_t address, const uint32_t (&r)[16], const float (&fr)[16]);
bool interpreted(uint32_t address);
bool interpret_all();
// r15 of the innermost run, 0xFFFFFFFF when none is running.
uint32_t active_stack();
void report(std::FILE* out);
void report_profile(std::FILE* out);

struct ProfileEntry {
  uint64_t calls;
  uint64_t instructions;
};
std::map<uint32_t, ProfileEntry>& profile();

// BSR, BSRF, JSR, JMP, BRAF and RTS: runs the delay slot, then leaves the
// interpreter for a host function or goes on in this run.
void call_from_interpreter(State& s, uint32_t from, uint32_t target, bool leaves, bool links);

// The last 64 branches, for the unknown-instruction report.
struct Branch {
  uint32_t from, to;
};
inline Branch g_branches[64] = {};
inline uint32_t g_branch_count = 0;
inline void record_branch(uint32_t from, uint32_t to) { g_branches[g_branch_count++ & 63] = {from, to}; }

// execute.cpp: single instructions
// Carries out one instruction fetched from the address; pc already holds
// address + 2.
void execute(State& s, uint16_t instruction, uint32_t address);
void report_unknown_instruction(State& s, uint16_t instruction);
void load_sr(State& s, uint32_t value);
void load_fpscr(State& s, uint32_t value);
void swap_float_banks(State& s);
// Unknown instructions met so far (reported for the first two).
uint64_t unknown_instructions();

// The interpreter's 8- and 16-bit accesses by the three-way path; loads give
// the value zero-extended.
inline uint32_t load8(uint32_t a) { return guest::read<uint8_t>(a); }
inline uint32_t load16(uint32_t a) { return guest::read<uint16_t>(a); }
inline void store8(uint32_t a, uint32_t v) { guest::write<uint8_t>(a, static_cast<uint8_t>(v)); }
inline void store16(uint32_t a, uint32_t v) { guest::write<uint16_t>(a, static_cast<uint16_t>(v)); }

// Instruction fetch: main RAM inline, anything else by the same path.
inline uint16_t fetch(uint32_t pc) {
  if (guest::in_main_ram(pc)) [[likely]] {
    uint16_t op;
    __builtin_memcpy(&op, guest::ram + (pc & 0xFFFFFF), 2);
    return op;
  }
  return static_cast<uint16_t>(load16(pc));
}

} // namespace sh4
