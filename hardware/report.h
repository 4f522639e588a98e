// Messages of the hardware models to the standard error stream, each once.
#pragma once

namespace orvel {

// Prints the message (printf-style, beginning with its area, e.g. "sh4: ")
// unless `reported` is already set, and sets it.
void report_once(bool& reported, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace orvel
