// The chapter 2 boss's two signs: each zooms in from double size while it
// fades in, holds, fades out and ends itself.
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

// The position is copied out of `block`, so the caller may pass a temporary, as the boss's state 2
// does with its stack.
void ch2BossSign(uint8_t side, uint32_t block) {
  CARRIED_ENTRY("ch2BossSign", 0x8C09FAAC, side, block);
  const uint32_t s = taskCreate(entry::kSignUpdate, entry::kSignDraw, kSignSize, 4);
  if (s == 0)
    return;
  guest::write8(s + kSignPhase, 0);
  guest::write16(s + kSignHold, 0);
  guest::write8(s + kSignAlpha, 0);
  guest::write8(s + kSignSide, side);
  f32(s + kSignSizePair + 4, 2.0f);
  f32(s + kSignSizePair, 2.0f);
  copy3(s + kSignPosition, block);
}

void ch2BossSignUpdate(uint32_t sign) {
  CARRIED_ENTRY("ch2BossSignUpdate", 0x8C09FA1C, sign);
  const uint32_t s = sign;
  const uint8_t alpha = guest::read8(s + kSignAlpha);
  switch (guest::read8(s + kSignPhase)) {
  case 0:
    // The equality test relies on 17 dividing 255: 15 steps reach it exactly. A step of 16 would
    // go from 240 to 0 and miss it.
    if (alpha == 255)
      guest::write8(s + kSignPhase, 1);
    else
      guest::write8(s + kSignAlpha, static_cast<uint8_t>(alpha + 17));
    break;
  case 1: {
    const uint16_t old = guest::read16(s + kSignHold);
    guest::write16(s + kSignHold, static_cast<uint16_t>(old + 1));
    // `old` is the count before this update, starting at 0, so the hold ends on its 62nd update.
    if (old >= 61)
      guest::write8(s + kSignPhase, 2);
    break;
  }
  case 2:
    if (alpha == 0) {
      // Return at once, since the size code below would touch the ended task's data.
      taskEnd(s);
      return;
    }
    guest::write8(s + kSignAlpha, static_cast<uint8_t>(alpha - 17));
    break;
  default:
    break;
  }
  const float width = f32(s + kSignSizePair);
  // The zoom runs apart from the phases. Height is copied from width, which keeps the two equal.
  if (width > 1.0f) {
    const float next = width - lit(0x8C09FAA8);
    f32(s + kSignSizePair, next);
    f32(s + kSignSizePair + 4, next);
  }
}

void ch2BossSignDraw(uint32_t sign) {
  CARRIED_ENTRY("ch2BossSignDraw", 0x8C09F904, sign);
  const uint32_t s = sign;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(s), f32(s + 4), f32(s + 8) - player::planeDepth());
  guest::write8(draw::kSpriteAlpha, guest::read8(s + kSignAlpha));
  // Only this sprite takes the size pair; the two below get a null pointer, so the zoom does not
  // reach them.
  spriteAtMatrixDepth(0x20000008, 0x11700, gptr<float>(s + kSignSizePair), 0, lit(0x8C09FA0C));
  // Each side uses two consecutive sprites: 0x11603 and 0x11604 for side 0, 0x11605 and 0x11606
  // for side 1.
  const uint32_t first = guest::read8(s + kSignSide) != 0 ? 0x11605 : 0x11603;
  spriteAtMatrixDepth(0x24000008, first, gptr<float>(0), 0, lit(0x8C09FA14));
  spriteAtMatrixDepth(0x24000008, first + 1, gptr<float>(0), 0, lit(0x8C09FA14));
  njPopMatrixEx();
}

} // namespace game
