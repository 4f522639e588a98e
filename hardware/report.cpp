/*
 * Formats through vfprintf behind a caller-owned flag, so messages sharing one flag print once
 * between them.
 */
#include "hardware/report.h"

#include <cstdarg>
#include <cstdio>

namespace orvel {

void report_once(bool& reported, const char* format, ...) {
  if (reported)
    return;
  reported = true;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

} // namespace orvel
