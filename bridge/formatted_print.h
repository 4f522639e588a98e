// The two formatted-print members of the dispatch table: the guest routines are
// variadic, so their wrappers hand the variadic words to the native formatter
// as an array. The C runtime lists them in its registry:
//   {0x8C06B09C, "textPrintf", &dispatch::textPrintf}
//   {0x8C061204, <its name>, &dispatch::format_words}
#pragma once

#include "bridge/call.h"

namespace dispatch {

// fr4, fr5 = the position, stack word 0 = the format, stack words 1-7 = the
// arguments; returns {0, 0}.
CallResult textPrintf(const CallArgs& args);
// r4 = the buffer, stack word 0 = the format, stack words 1-7 = the arguments;
// the formatter's result in r0.
CallResult format_words(const CallArgs& args);

} // namespace dispatch
