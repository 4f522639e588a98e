// What the scenes' files share: image floats, the s16 fields, the pads' words
// and the press mask of the rankings screens.
#pragma once

#include <cstdint>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/guest.h"

namespace game::scenes {

using draw::lit;
inline void wrf_raw(uint32_t a, float v) { guest::write_float(a, v); }
inline int16_t rs16(uint32_t a) { return static_cast<int16_t>(guest::read16(a)); }
inline void ws16(uint32_t a, int16_t v) { guest::write16(a, static_cast<uint16_t>(v)); }
inline bool vertical_screen() { return guest::read8(core::kVerticalScreen) != 0; }
// Pad n's newly pressed and held words.
inline uint32_t pad_pressed(uint32_t n) {
  return guest::read32(guest::read32(core::kPadCopies + 4 * n) + core::kPadPressed);
}
inline uint32_t pad_held(uint32_t n) { return guest::read32(guest::read32(core::kPadCopies + 4 * n) + core::kPadHeld); }
// A button press on these screens: A, B, X, Y, Start, the triggers and the
// two further button bits.
inline constexpr uint32_t kAnyButton = 0x3070F;

} // namespace game::scenes
