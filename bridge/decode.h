// The interpreter's decoder: one handler per 16-bit instruction word, filled
// once from the list of instruction patterns.
#pragma once

#include <cstdint>

#include "bridge/interpreter.h"

namespace sh4::detail {

using Handler = void (*)(State& s, uint32_t op, uint32_t address);

// 65,536 handlers, valid after decoder() has run once.
extern Handler g_handlers[65536];
// Builds the table on the first call.
const Handler* decoder();

// Runs the state until it returns to the sentinel (or, Checked, until the
// self-test limit); samples the histogram when given.
template <bool Checked> void run_loop(State& s, uint64_t* histogram, bool self_test, uint64_t limit);
// Whether a call out to the target leaves the interpreter (remembered).
bool native_target(uint32_t target);
// The clock step after every 256 instructions: one tick on the run's stack.
void clock_step(State& s);

} // namespace sh4::detail
