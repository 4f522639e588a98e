// Flashes: a short sprite animation at a position, tied to its task if it
// has one, whose width changes on random frames while it plays.
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Plays a short sprite animation out of one 56-byte task record. effectFlash fills the record,
// flashUpdate refreshes the position and steps the animation, and flashDraw turns the same record
// into one sprite. A flash ends when its animation runs out or, if it follows a task, once that
// task is gone. The three functions share plain byte offsets, so a field moved in one must be
// moved in the others.
inline constexpr uint32_t kFlashSize = 56;
inline constexpr uint32_t kFlashUpdate = 0x8C08360C, kFlashDraw = 0x8C08359C;

} // namespace

uint32_t effectFlash(uint32_t flags, uint32_t mode, int32_t followed, gptr<uint32_t> position, gptr<uint32_t> scales,
                     uint32_t angle) {
  CARRIED_ENTRY("effectFlash", 0x8C083690, flags, mode, followed, position, scales, angle);
  const uint32_t F = taskCreate(kFlashUpdate, kFlashDraw, kFlashSize, 4);
  if (F == 0)
    return 0;
  guest::write8(F + 1, 0);
  // A followed flash keeps the address of the position, and flashUpdate reads through it again, so
  // that address must stay readable while the followed task is linked. With no task both words are
  // 0 and the copy made below stays fixed.
  if (followed != 0) {
    guest::write32(F + 28, static_cast<uint32_t>(followed));
    guest::write32(F + 32, position.addr);
  } else {
    guest::write32(F + 32, 0);
    guest::write32(F + 28, 0);
  }
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(F + 36 + i, guest::read32(position.addr + i));
  guest::write32(F + 24, mode);
  if (scales.addr != 0) {
    guest::write32(F + 16, guest::read32(scales.addr));
    guest::write32(F + 20, guest::read32(scales.addr + 4));
  } else {
    guest::write_float(F + 16, 1.0f);
    guest::write_float(F + 20, 1.0f);
  }
  guest::write32(F + 52, angle);
  guest::write8(F + 0, 255);
  // The low two flag bits pick one of four 32-byte tables and bit 0x80 picks the depth word: flags
  // 0x82 give the table at offset 64 and the word at 0x8C0837B4.
  animStart(gptr<Animation>(F + 4), gptr<int>(kFlashTables + 32 * (flags & 3)));
  guest::write32(F + 48, guest::read32((flags & 0x80) != 0 ? 0x8C0837B4 : 0x8C0837B8));
  return F;
}

void flashUpdate(gptr<void> flash) {
  CARRIED_ENTRY("flashUpdate", 0x8C08360C, flash);
  const uint32_t F = flash.addr;
  if (const uint32_t followed = guest::read32(F + 28); followed != 0) {
    // A followed task no list holds any more was removed since this update
    // last ran: it ended, and its block may be free or reused.
    if (core::taskLinked(followed) < 0 || guest::read8(followed - 23) != 0) {
      taskEnd(F);
      return;
    }
    const uint32_t at = guest::read32(F + 32);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(F + 36 + i, guest::read32(at + i));
  }
  if (animStep(gptr<Animation>(F + 4))) {
    taskEnd(F);
    return;
  }
  // On about half of the updates the x scale is multiplied and stored back, so the changes
  // accumulate, while the y scale at F + 20 stays as created.
  if ((randomNext() & 1) != 0)
    guest::write_float(F + 16, guest::read_float(F + 16) * lit(0x8C08368C));
}

void flashDraw(gptr<uint8_t> flash) {
  CARRIED_ENTRY("flashDraw", 0x8C08359C, flash);
  const uint32_t F = flash.addr;
  njPushMatrixEx();
  guest::write8(draw::kSpriteAlpha, guest::read8(F + 0));
  const uint32_t camera = player::camera();
  const auto c = static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
  njTranslate(gptr<float>(0), guest::read_float(F + 36), guest::read_float(F + 40), guest::read_float(F + 44) - c);
  spriteAtMatrixDepth(guest::read32(F + 24), guest::read32(F + 8), gptr<float>(F + 16),
                      static_cast<int32_t>(guest::read32(F + 52)), guest::read_float(F + 48));
  njPopMatrixEx();
}

} // namespace game
