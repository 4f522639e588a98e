// The boot ROM's font services: the font address and semaphore calls of the
// system library, and the game's glyph fetch, which takes its glyphs from the
// front end first and from the boot-ROM image otherwise.
#include <cstring>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "frontend/english.h"
#include "frontend/system_font.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kit/carried.h"

namespace game {

uint32_t syBtFntGet(unsigned kind) {
  CARRIED_ENTRY("syBtFntGet", 0x8C04B150, kind);
  return carried::result(testing, kFontBase);
}

int syBtFntChkSmph() {
  CARRIED_ENTRY("syBtFntChkSmph", 0x8C04B164);
  return carried::result(testing, 0); // the font semaphore is always free
}

void syBtFntClrSmph() { CARRIED_ENTRY("syBtFntClrSmph", 0x8C04B178); }

int fontGlyphGet(gptr<raw_word<unsigned, float>> buffer, short code) {
  CARRIED_ENTRY("fontGlyphGet", 0x8C06AA40, buffer, code);
  unsigned char glyph[72];
  const auto wide = static_cast<unsigned short>(code);
  if (text::glyph(wide, hw::rom_loaded(), buffer.addr, glyph)) {
    diff::own_state();
    for (uint32_t i = 0; i < 72; ++i)
      guest::write8(buffer.addr + i, glyph[i]);
  } else {
    // syBtFntGetAddr(4, code): the 24x24 font.
    const uint32_t offset = carried::call(kSyBtFntGetAddr, {4, static_cast<uint32_t>(static_cast<int32_t>(code))});
    for (uint32_t i = 0; i < 72; ++i)
      guest::write8(buffer.addr + i, guest::read8(kFontBase + offset + i));
  }
  return carried::result(testing, 0);
}

} // namespace game

namespace {
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C04B150, &game::syBtFntGet>("syBtFntGet"),
    bridge::carried<0x8C04B164, &game::syBtFntChkSmph>("syBtFntChkSmph"),
    bridge::carried<0x8C04B178, &game::syBtFntClrSmph>("syBtFntClrSmph"),
    bridge::carried<0x8C06AA40, &game::fontGlyphGet>("fontGlyphGet"),
};
const bridge::Registrar kRegistrar("system font", kRows);
} // namespace
