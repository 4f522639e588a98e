// The game's render-setting calls: each keeps its value and marks it changed,
// and the next render's set-up writes it. Also the fog-table DMA request and
// the palette words.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {
// Lifting the hold matters as much as setting the change, since kmiSetupRender skips a setting
// whose hold bit is up.
void mark_changed(uint32_t bits) {
  set_bits(kSettingChanges, bits);
  clear_bits(kSettingHolds, bits);
}
} // namespace

uint32_t kmSetCheapShadowMode(uint32_t mode) {
  CARRIED_ENTRY("kmSetCheapShadowMode", kNone, mode);
  const int32_t m = static_cast<int32_t>(mode);
  // The comparison is signed. Mode 128 gives intensity 128 with shadows on, 300 is cut to 255, and
  // -1 is kept as it is with the mode word 0.
  wr(kShadowIntensity, m < 255 ? mode : 255u);
  wr(kShadowMode, m >= 0 ? 1u : 0u);
  mark_changed(0x04);
  return carried::result(testing, 0u);
}

// The two limits are the fifth and sixth arguments. They have separate change bits, and both are
// marked even if only one differs.
uint32_t kmSetColorClampValue(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t clamp_max, uint32_t clamp_min) {
  CARRIED_ENTRY("kmSetColorClampValue", kNone, clamp_max, clamp_min);
  wr(kClampMax, clamp_max);
  wr(kClampMin, clamp_min);
  mark_changed(0x10 | 0x20);
  return carried::result(testing, 0u);
}

uint32_t kmSetPunchThroughThreshold(uint32_t threshold) {
  CARRIED_ENTRY("kmSetPunchThroughThreshold", kNone, threshold);
  wr(kPunchThrough, threshold);
  mark_changed(0x40);
  return carried::result(testing, 0u);
}

uint32_t kmSetYCoefficient(uint32_t first, uint32_t second) {
  CARRIED_ENTRY("kmSetYCoefficient", kNone, first, second);
  wr(kYCoefficientA, first);
  wr(kYCoefficientB, second);
  mark_changed(0x80);
  return carried::result(testing, 0u);
}

// Fills in a request record and starts no transfer itself.
uint32_t kmiSetFogDMA(uint32_t request, uint32_t index, uint32_t source, uint32_t length) {
  CARRIED_ENTRY("kmiSetFogDMA", kNone, request, index, source, length);
  wr(request + 48, 0);
  wr(request + 16, source);
  // The mask keeps the index to multiples of 32 below 512, so index 0x25 gives 0x005F8220.
  wr(request + 20, 0x005F8200u | (index & 0x1E0));
  wr(request + 12, length);
  wr(request + 8, 7);
  wr(request + 4, 1);
  guest::write16(request + 28, 0x4000);
  guest::write16(request + 30, 0);
  return carried::result(testing, 0u);
}

uint32_t kmyWriteFogDMA(uint32_t request) {
  CARRIED_ENTRY("kmyWriteFogDMA", kNone, request);
  // The length is the whole fog table, 128 words of four bytes.
  return carried::result(testing, kmiSetFogDMA(request, 0, kFogTable, 512));
}

uint32_t FUN_8c039582(uint32_t request) {
  CARRIED_ENTRY("FUN_8c039582", 0x8C039582, request);
  return carried::result(testing, kmiSetFogDMA(request, 0, kFogTable, 512));
}

// Writes palette memory directly, leaving the shadow copy and its change bits alone. First 1000
// with count 24 ends exactly at 1024 and is accepted; count 25 is refused before anything is
// written.
uint32_t kmyCopyPaletteData(uint32_t first, uint32_t source, uint32_t count) {
  CARRIED_ENTRY("kmyCopyPaletteData", kNone, first, source, count);
  const int32_t f = static_cast<int32_t>(first), n = static_cast<int32_t>(count);
  // The end is compared in 64 bits: a first entry near 2^31 must not wrap
  // past the check and write below the palette.
  if (n <= 0 || f < 0 || static_cast<int64_t>(f) + n > 1024)
    return carried::result(testing, kBadWorkArea);
  for (int32_t k = 0; k < n; ++k)
    wr(kPaletteMemory + 4 * static_cast<uint32_t>(f + k), rd(source + 4 * static_cast<uint32_t>(k)));
  return carried::result(testing, 0u);
}

// Refuses every call, so a caller has to load the palette another way.
uint32_t kmyWritePaletteDMA() {
  CARRIED_ENTRY("kmyWritePaletteDMA", kNone);
  return carried::result(testing, kRefused);
}

} // namespace game
