// Call tracing: the scope every carried function opens with its name.
#pragma once

namespace trace {

// The name of the carried function entered most recently, "?" before any.
const char* current();
// The name of the innermost open scope, "(none)" when none is open.
const char* innermost();

} // namespace trace
