// Chapter 2's three backgrounds behind the play field. Each draws only while
// its bank slot holds its bank; background 00 ends once its slot does not.
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;

namespace {

// Whether bank slot `slot` holds the loaded bank of that name.
bool holds(uint32_t slot, uint32_t name) {
  // Slot records lie side by side, so slot 4 starts 4 * kBankSize bytes past kBanks.
  const uint32_t bank = core::kBanks + core::kBankSize * slot;
  // The state byte is tested before the name: a slot with a nonzero state is refused even when its
  // name matches.
  if (guest::read8(bank + core::kBankState) != 0)
    return false;
  // Compares at most 32 bytes, so names that agree in all 32 without a terminator also count as
  // equal.
  for (uint32_t i = 0; i < 32; ++i) {
    const uint8_t c = guest::read8(bank + core::kBankName + i);
    if (c != guest::read8(name + i))
      return false;
    // c already equals the byte of the wanted name, so a zero here ends both strings at once. A
    // mere prefix fails earlier, where its zero meets a letter.
    if (c == 0)
      return true;
  }
  return true;
}

// Serves 00b and 01 alike, because both records keep their scroll at kBgScroll.
void scroll_draw(uint32_t bg, uint32_t model) {
  const gptr<float> m(kCurrent);
  njPushMatrixEx();
  njTranslate(m, 0.0f, -getf(bg + kBgScroll), -camera_depth());
  // 0x4000 is a quarter turn, as the library counts 0x10000 to a full circle.
  njRotateX(m, 0x4000);
  modelDraw(1, model);
  njPopMatrixEx();
}

} // namespace

void ch2Bg00CreateJump() {
  CARRIED_ENTRY("ch2Bg00CreateJump", kCh2Bg00CreateJump);
  ch2Bg00Create();
}

void ch2Bg00bCreateJump() {
  CARRIED_ENTRY("ch2Bg00bCreateJump", kCh2Bg00bCreateJump);
  ch2Bg00bCreate();
}

void ch2Bg01CreateJump() {
  CARRIED_ENTRY("ch2Bg01CreateJump", kCh2Bg01CreateJump);
  ch2Bg01Create();
}

void ch2Bg00Create() {
  CARRIED_ENTRY("ch2Bg00Create", kCh2Bg00Create);
  // Asks for no data bytes: the offset is worked out from the stage scroll at each draw, so
  // nothing has to be kept.
  taskCreate(kCh2Bg00Update, kCh2Bg00Draw, 0, 0);
}

void ch2Bg00Update(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg00Update", kCh2Bg00Update, bg);
  if (!holds(4, kCh2NameBg00))
    taskEnd(bg);
}

void ch2Bg00Draw(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg00Draw", kCh2Bg00Draw, bg);
  // The draw makes its own test, so it does not rely on the update having ended the task first.
  if (!holds(4, kCh2NameBg00))
    return;
  // The scenery lies a half-scroll behind the stage, in whole units.
  const int32_t scroll = cpu::ftrc(getf(stage::kScrollPosition));
  // The fraction is dropped before halving: a scroll of 101.7 becomes 101, then 50, and y is -50.
  const float y = -static_cast<float>(static_cast<int32_t>(divs32(static_cast<uint32_t>(scroll), 2)));
  const gptr<float> m(kCurrent);
  njPushMatrixEx();
  njTranslate(m, 0.0f, y, -camera_depth());
  njRotateX(m, 0x4000);
  njScale(m, 1.0f, 1.0f, 1.0f);
  modelDraw(1, 0x40000);
  njPopMatrixEx();
}

void ch2Bg00bCreate() {
  CARRIED_ENTRY("ch2Bg00bCreate", kCh2Bg00bCreate);
  const uint32_t bg = taskCreate(kCh2Bg00bUpdate, kCh2Bg00bDraw, 36, 0);
  if (bg == 0)
    return;
  guest::write8(bg + kBgFlag, 0);
  // Clears the eight words at offsets 4 to 32, the rest of the 36 bytes after the flag's word, so
  // the scroll starts at 0.
  for (uint32_t i = 4; i <= 32; i += 4)
    guest::write32(bg + i, 0);
}

void ch2Bg00bUpdate(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg00bUpdate", kCh2Bg00bUpdate, bg);
  // The flag makes the sound call happen on the first update alone.
  if (guest::read8(bg + kBgFlag) == 0) {
    soundPlay(0, 256);
    guest::write8(bg + kBgFlag, 1);
  }
  // Advances one unit an update whatever the stage scroll does; after 60 updates the model is
  // drawn at y = -60.
  setf(bg + kBgScroll, getf(bg + kBgScroll) + 1.0f);
}

void ch2Bg00bDraw(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg00bDraw", kCh2Bg00bDraw, bg);
  if (holds(5, kCh2NameBg00b))
    scroll_draw(bg, 0x50000);
}

void ch2Bg01Create() {
  CARRIED_ENTRY("ch2Bg01Create", kCh2Bg01Create);
  const uint32_t bg = taskCreate(kCh2Bg01Update, kCh2Bg01Draw, 12, 0);
  if (bg == 0)
    return;
  guest::write8(bg + kBgFlag, 0);
  // The start scroll is copied as a raw word; the update and the draw read those same bits as a
  // float.
  guest::write32(bg + kBgScroll, guest::read32(0x8C0A019C));
  guest::write32(bg + kBgScroll2, 0);
}

void ch2Bg01Update(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg01Update", kCh2Bg01Update, bg);
  setf(bg + kBgScroll, getf(bg + kBgScroll) + 1.0f);
}

void ch2Bg01Draw(uint32_t bg) {
  CARRIED_ENTRY("ch2Bg01Draw", kCh2Bg01Draw, bg);
  // When the slot does not match, only the drawing is skipped: the update keeps counting, so the
  // scroll does not wait for the bank.
  if (holds(6, kCh2NameBg01))
    scroll_draw(bg, 0x60000);
}

} // namespace game
