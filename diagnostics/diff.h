// The differential tester's state and services that the run-time core, the
// bridge and the interpreter use.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/exceptions.h"

struct CallArgs;

namespace diff {

// A shadow run on the interpreter is under way.
extern uint32_t g_shadow;
// A native function is being tested.
extern uint8_t g_testing;
// The number of watched guest addresses.
extern uint32_t g_watch_count;
// Device accesses during a test.
extern uint64_t g_hw_accesses;
// Keeps events back in hw::tick from g_hold_from on.
extern uint8_t g_hold;
extern uint64_t g_hold_from;

// One unit of device activity of a shadow run; throws diff::Abort when the run
// polls the hardware too long or takes more than 0.25 s.
void count_access();
// A store-queue flush during a test or a shadow run.
void note_ta_flush(uint32_t address, const void* bytes32);
// A call into interpreted code, for the nested-call lists.
void log_interpreted(uint32_t address, const CallArgs& args);
// A call of a possibly watched address.
void note_call(uint32_t address);

} // namespace diff
