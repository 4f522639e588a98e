#include "diagnostics/trace.h"

namespace trace {

const char* current() { return "?"; }
const char* innermost() { return "(none)"; }

} // namespace trace
