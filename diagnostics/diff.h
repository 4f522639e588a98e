// The differential tester: runs a carried function's machine code on the
// interpreter from a snapshot of the whole machine, puts the machine back, lets
// the native function run and compares the two outcomes word by word. Also the
// call logs, the first-call watch and the called-function list, which work with
// or without testing. The state flags are plain globals: the run-time core, the
// bridge and the interpreter read them on their hot paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "runtime/exceptions.h"

struct CallArgs;

namespace diff {

// Testing is on (SORVANE_DIFF).
extern uint8_t g_on;
// Non-zero while machine code runs for a test.
extern uint32_t g_shadow;
// 1 while the native body of a tested call runs.
extern uint8_t g_testing;
// Device-register accesses made by the native body of the tested call.
extern uint64_t g_hw_accesses;
// Keeps events back in hw::tick from g_hold_from on, while a test runs.
extern uint8_t g_hold;
extern uint64_t g_hold_from;

// The first-call watch (SORVANE_WATCH_CALLS, SORVANE_SHOTS_AFTER).
inline constexpr uint32_t kWatchMax = 16;
extern uint32_t g_watch_count;
extern uint32_t g_watch_addresses[kWatchMax];
extern int64_t g_watch_frames[kWatchMax];

// The argument log (SORVANE_LOG_CALLS).
extern uint32_t g_log_count;
extern uint32_t g_log_addresses[kWatchMax];

// The called-function list (SORVANE_CALLED).
struct Called {
  const char* name;
  uint64_t first_frame;
  uint64_t calls;
};
extern uint8_t g_called;
extern std::unordered_map<uint32_t, Called> g_called_functions;

// Reads the configuration from the environment and starts from empty lists and
// statistics; run once before main.
void init();

// --- the test of one call (entry hooks and native replacements) ---

// Whether this call of the function at the address is to be tested.
bool begin(uint32_t address);
// Runs the machine code and prepares the comparison; false when the run was
// abandoned (the native body then runs untested).
bool shadow(uint32_t address, const char* name, const CallArgs& args);
// A native replacement's result, noted before it finishes.
void note_result(uint32_t value, bool is_float);
// The native side answers from host state the machine code cannot see: the
// test in progress is inconclusive.
void own_state();
// Closes the test; with unwinding, without a verdict.
void finish(bool unwinding);
// A function met inside a tested native body.
void note_nested(uint32_t address, const char* name);
// One unit of device activity of a shadow run; throws diff::Abort when the run
// polls the hardware too long or takes more than 0.25 s.
void count_access();
// A store-queue flush during a test or a shadow run.
void note_ta_flush(uint32_t address, const void* bytes32);

// --- call logs and reports ---

// A call of a carried function during a shadow run or a tested body.
void log_call(const char* name, const CallArgs& args);
// A call into interpreted code, for the nested-call lists.
void log_interpreted(uint32_t address, const CallArgs& args);
// The argument line of a function in the argument log.
void log_arguments(const char* name, const CallArgs& args);
// Adds an address to the first-call watch.
void watch(uint32_t address);
// A call of a possibly watched address.
void note_call(uint32_t address);
// The frame of a watched address's first call; -1 before it or when unwatched.
int64_t first_call(uint32_t address);
// A call for the called-function list.
void note_called(uint32_t address, const char* name);
// Writes the called-function list to the file SORVANE_CALLED names.
void write_called();
// The end-of-run summary; nothing unless testing is on.
void report(std::FILE* out);

} // namespace diff
