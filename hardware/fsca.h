// Sine and cosine of each of the 65,536 angles of the SH-4 FSCA instruction
// (one unit = 2*pi/65536, 0x4000 = 90 degrees).
#pragma once

#include <cstdint>

namespace orvel::sh4 {

struct FscaEntry {
  float sine;
  float cosine;
};

// Built on the first call (thread-safe); index = the 16-bit angle.
const FscaEntry* fsca_table();

} // namespace orvel::sh4
