// Palettes: the entry format, palette RAM, the bank of the current context
// and palette chunks.
#include "sdk/ninja/native.h"

namespace game {
using namespace ninja;

void njSetPaletteMode(uint32_t mode) {
  NINJA_ENTRY("njSetPaletteMode", 0x8C012D50, mode);
  wr(kPaletteMode, mode);
  wr(kPaletteBits, mode == 6 ? 32 : 16);
  const uint32_t code = mode == 1 ? 1 : mode == 2 ? 2 : mode == 6 ? 3 : 0;
  kmySetPaletteMode(code);
}

void njSetPaletteBank(uint32_t bank) {
  NINJA_ENTRY("njSetPaletteBank", 0x8C012C80, bank);
  const uint32_t c = context();
  wr(c + ctx::kTexture, (rd(c + ctx::kTexture) & 0xF81FFFFF) | ((bank & 0x3F) << 21));
}

void njSetPaletteData(int32_t first, int32_t count, gptr<void> src) {
  NINJA_ENTRY("njSetPaletteData", 0x8C012DC2, first, count, src);
  // The driver's copy runs once before it tests its count, so a count below 1 copies nothing here.
  if (count <= 0)
    return;
  uint32_t d = kPaletteRam + 4u * static_cast<uint32_t>(first);
  if (rd(kPaletteBits) == 32) {
    game::syMemCopy4(gptr<void>(d), src, count);
    return;
  }
  uint32_t s = src.addr;
  for (int32_t i = 0; i < count; ++i, s += 2, d += 4)
    wr(d, guest::read16(s));
}

int32_t njLoadPaletteData(gptr<uint32_t> chunk, gptr<uint32_t> palette) {
  NINJA_ENTRY("njLoadPaletteData", 0x8C012E82, chunk, palette);
  njInitTextureErrStat();
  if (rd(chunk.addr) != 0x4C505650)
    return carried::result(testing, int32_t{-1});
  njSetPaletteBank(static_cast<uint32_t>(static_cast<int16_t>(guest::read16(chunk.addr + 10))));
  const uint32_t length = rd(chunk.addr + 4);
  // The copy runs once before it tests its count: nothing is copied for a chunk without entries.
  if (length > 8 && static_cast<int32_t>(length - 8) > 0)
    game::syMemCopy(gptr<void>(rd(palette.addr)), gptr<void>(chunk.addr + 16), static_cast<int32_t>(length - 8));
  guest::write16(palette.addr + 6, guest::read16(chunk.addr + 10));
  guest::write16(palette.addr + 8, guest::read16(chunk.addr + 12));
  guest::write16(palette.addr + 10, guest::read16(chunk.addr + 14));
  guest::write16(palette.addr + 4, guest::read8(chunk.addr + 8));
  return carried::result(testing, int32_t{1});
}

} // namespace game
