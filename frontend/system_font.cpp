// The boot ROM's font services: the font address and semaphore calls of the
// system library, and the game's glyph fetch, which takes its glyphs from the
// front end first and from the boot-ROM image otherwise.
#include <cstring>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "frontend/english.h"
#include "frontend/system_font.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace game {

uint32_t syBtFntGet(unsigned kind) {
  uint8_t testing;
  diff::enter(testing, "syBtFntGet", 0x8C04B150, kind);
  diff::FinishOnExit finish(testing);
  if (testing == 1)
    diff::note_result(kFontBase, false);
  return kFontBase;
}

int syBtFntChkSmph() {
  uint8_t testing;
  diff::enter(testing, "syBtFntChkSmph", 0x8C04B164);
  diff::FinishOnExit finish(testing);
  if (testing == 1)
    diff::note_result(0, false);
  return 0; // the font semaphore is always free
}

void syBtFntClrSmph() {
  uint8_t testing;
  diff::enter(testing, "syBtFntClrSmph", 0x8C04B178);
  diff::FinishOnExit finish(testing);
}

int fontGlyphGet(gptr<raw_word<unsigned, float>> buffer, short code) {
  trace::Scope scope("fontGlyphGet");
  uint8_t testing;
  diff::enter(testing, "fontGlyphGet", 0x8C06AA40, buffer, code);
  diff::FinishOnExit finish(testing);
  unsigned char glyph[72];
  const auto wide = static_cast<unsigned short>(code);
  if (text::glyph(wide, hw::rom_loaded(), buffer.addr, glyph)) {
    diff::own_state();
    for (uint32_t i = 0; i < 72; ++i)
      guest::write8(buffer.addr + i, glyph[i]);
  } else {
    // syBtFntGetAddr(4, code): the 24x24 font.
    CallArgs args;
    std::memset(&args, 0, sizeof args);
    const ArgWord words[2] = {{4, 0, 0}, {static_cast<uint32_t>(static_cast<int32_t>(code)), 0, 0}};
    guest::place(kSyBtFntGetAddr, words, 2, args);
    const uint32_t offset = guest::call(kSyBtFntGetAddr, args).r0();
    for (uint32_t i = 0; i < 72; ++i)
      guest::write8(buffer.addr + i, guest::read8(kFontBase + offset + i));
  }
  if (testing == 1)
    diff::note_result(0, false);
  return 0;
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
