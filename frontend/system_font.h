// The boot ROM's font services and the game's glyph fetch.
#pragma once

#include <cstdint>

#include "runtime/types.h"

namespace game {

// The start of the font data in the boot-ROM image (byte 0x100020).
inline constexpr uint32_t kFontBase = 0xA0100020;
// syBtFntGetAddr(kind, code): a glyph's byte offset from the font base.
inline constexpr uint32_t kSyBtFntGetAddr = 0x8C04B194;

uint32_t syBtFntGet(unsigned kind);
int syBtFntChkSmph();
void syBtFntClrSmph();
// Copies the 72-byte glyph of code to the guest buffer; returns 0.
int fontGlyphGet(gptr<raw_word<unsigned, float>> buffer, short code);

} // namespace game
