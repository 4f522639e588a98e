// What the title's menu screens share beside the menu machinery: the presses
// of both pads joined, the literals, and a text drawn at menu coordinates.
#pragma once

#include <cstdint>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "runtime/guest.h"

namespace game::menus {

// The newly pressed words of both pads' copies, ORed.
inline uint32_t both_pressed() {
  uint32_t buttons = 0;
  for (uint32_t p = 0; p < 2; ++p)
    buttons |= guest::read32(guest::read32(core::kPadCopies + 4 * p) + core::kPadPressed);
  return buttons;
}

inline constexpr uint32_t kBack = 0x02;
inline constexpr uint32_t kChoose = 0x05;
inline constexpr uint32_t kLeft = 0x40;
inline constexpr uint32_t kRight = 0x80;
inline constexpr uint32_t kButtonY = 0x200;
inline constexpr uint32_t kButtonX = 0x400;

using draw::lit;

// Places the record at menu coordinates (x, y) and draws the text there.
inline void text_at(uint32_t record, float x, float y, uint32_t flags, uint32_t text) {
  game::screenPlace(1, gptr<float>(record), x, y);
  game::textDraw(flags, gptr<uint8_t>(text), gptr<float>(record), 0);
}

} // namespace game::menus
