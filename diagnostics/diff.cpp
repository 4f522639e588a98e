#include "diagnostics/diff.h"

namespace diff {

uint32_t g_shadow = 0;
uint8_t g_testing = 0;
uint32_t g_watch_count = 0;
uint64_t g_hw_accesses = 0;
uint8_t g_hold = 0;
uint64_t g_hold_from = 0;

void count_access() {}
void note_ta_flush(uint32_t, const void*) {}
void log_interpreted(uint32_t, const CallArgs&) {}
void note_call(uint32_t) {}

} // namespace diff
