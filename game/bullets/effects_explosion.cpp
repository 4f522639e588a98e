// Explosions: an opening flash, an animated fireball fading as it grows, and
// an optional smoke layer that rises behind it, darkens and fades slowly.
#include "game/bullets/bullets.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

// Creation decodes the flags into a record, and the update takes it through phase 0, the flash,
// phase 1, the fireball, and, if smoke was asked for, phase 2, in which only the smoke remains.
// The frame count times the first two phases, while alpha values decide the end. The draw reads
// the phase, so a phase change made by an update shows in the next draw.
uint32_t effectExplosion(uint32_t flags, gptr<int32_t> position, gptr<int32_t> velocity, int32_t rotation, int32_t spin,
                         float depthOffset, float drag, float scale) {
  CARRIED_ENTRY("effectExplosion", 0x8C080578, flags, position, velocity, rotation, spin, depthOffset, drag, scale);
  // Flag 0x10 shifted down by 2 clears the 4, giving list 0; without it the list is 4. The same
  // bit is kept in the record to tell the draw to leave out the camera.
  const int32_t list = static_cast<int32_t>(4u & ~(flags >> 2));
  const uint32_t E = taskCreate(entry::kExplosionUpdate, entry::kExplosionDraw, kExplosionSize, list);
  if (E == 0)
    return 0;
  guest::write8(E + kExplosionAsStored, (flags >> 4) & 1);
  motion_start(E, position.addr, velocity.addr, static_cast<uint32_t>(rotation), static_cast<uint32_t>(spin),
               depthOffset, drag, scale);
  animStart(gptr<Animation>(E + kExplosionAnimation),
            gptr<int>(guest::read32(kExplosionFrameTables + 4 * (flags & 3))));
  guest::write8(E + kExplosionPhase, 0);
  // Flag 0x20 starts the count at the flash's limit, so the first update already moves on to the
  // fireball.
  guest::write8(E + kExplosionCount, (flags & 0x20) != 0 ? 4 : 0);
  guest::write8(E + kExplosionAlpha, 255);
  guest::write8(E + kExplosionSmoke, (flags >> 7) & 1);
  guest::write8(E + kExplosionSmokeAlpha, 0);
  guest::write8(E + kExplosionSmokeGreen, 255);
  guest::write8(E + kExplosionSmokeRed, 255);
  guest::write32(E + kExplosionSmokeRotation, randomNext());
  // This comes after the record is filled, since it is handed the address of the position inside
  // the record, not the caller's.
  if ((flags & 0x40) != 0)
    effectFollowScaled(4, gptr<int>(E), gptr<raw_word<unsigned int, float>>(E + kExplosionPosition),
                       scale * lit(kExplosionFollowScale), 0.0f);
  return E;
}

void explosionUpdate(gptr<uint8_t> explosion) {
  CARRIED_ENTRY("explosionUpdate", 0x8C0803C8, explosion);
  const uint32_t E = explosion.addr;
  const uint8_t count = guest::read8(E + kExplosionCount);
  switch (guest::read8(E + kExplosionPhase)) {
  case 0:
    if (count >= 4)
      guest::write8(E + kExplosionPhase, 1);
    break;
  case 1:
    // The fireball stays at full alpha until the count is 20. It then loses 10 per update, from
    // 255 to 5 in 25 updates, and the next update ends the task or leaves it to the smoke.
    if (count >= 20) {
      const uint8_t alpha = guest::read8(E + kExplosionAlpha);
      if (alpha > 10) {
        const auto spin = static_cast<int32_t>(guest::read32(E + kExplosionSpin));
        // Spin is halved on each fading update until it is within 63 of zero: 200 becomes 100,
        // then 50, and stays there.
        if (spin > 63 || spin < -63)
          guest::write32(E + kExplosionSpin, static_cast<uint32_t>(spin >> 1));
        guest::write8(E + kExplosionAlpha, static_cast<uint8_t>(alpha - 10));
        const uint8_t smoke = guest::read8(E + kExplosionSmokeAlpha);
        // The smoke gains 30 while the fireball fades: seven updates bring it from 0 to 210, where
        // the limit of 209 stops it short of wrapping.
        if (guest::read8(E + kExplosionSmoke) != 0 && smoke <= 209)
          guest::write8(E + kExplosionSmokeAlpha, static_cast<uint8_t>(smoke + 30));
      } else if (guest::read8(E + kExplosionSmoke) == 0) {
        taskEnd(E);
        return;
      } else {
        guest::write8(E + kExplosionPhase, 2);
      }
    }
    break;
  case 2: {
    const uint8_t smoke = guest::read8(E + kExplosionSmokeAlpha);
    // Falling by 4 from 210, the smoke is at 34 after 44 steps, and the update that finds it there
    // ends the task.
    if (smoke <= 36) {
      taskEnd(E);
      return;
    }
    // Even frames always lower the smoke, odd ones only when a random bit is set. The random
    // number is drawn on odd frames alone, so reordering the test would change the random
    // sequence.
    if ((guest::read32(core::kPlayFrameCount) & 1) == 0 || (randomNext() & 1) != 0)
      guest::write8(E + kExplosionSmokeAlpha, static_cast<uint8_t>(smoke - 4));
    break;
  }
  default:
    break;
  }
  // The phase is read again because the switch may have changed it; a flash that has just ended
  // animates and grows in this same update.
  const uint8_t phase = guest::read8(E + kExplosionPhase);
  if (phase != 0) {
    animStep(gptr<Animation>(E + kExplosionAnimation));
    if (guest::read8(E + kExplosionSmokeAlpha) != 0) {
      const uint8_t red = guest::read8(E + kExplosionSmokeRed);
      // The thresholds keep both colours from going below 16: red 29 becomes 17 and 28 becomes 16.
      // Green falls faster, 16 against 12, and serves as blue too, so the smoke turns reddish as
      // it darkens.
      guest::write8(E + kExplosionSmokeRed, red > 28 ? static_cast<uint8_t>(red - 12) : 16);
      const uint8_t green = guest::read8(E + kExplosionSmokeGreen);
      guest::write8(E + kExplosionSmokeGreen, green > 32 ? static_cast<uint8_t>(green - 16) : 16);
    }
    const float s = guest::read_float(E + kExplosionScale) * lit(kExplosionGrowth);
    guest::write_float(E + kExplosionScale + 4, s);
    guest::write_float(E + kExplosionScale, s);
  }
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(E + kExplosionPosition + i,
                       guest::read_float(E + kExplosionPosition + i) + guest::read_float(E + kExplosionVelocity + i));
  // Drag stops with the fireball; in phase 2 the smoke keeps whatever velocity is left.
  if (phase <= 1) {
    const float drag = guest::read_float(E + kExplosionDrag);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write_float(E + kExplosionVelocity + i, guest::read_float(E + kExplosionVelocity + i) * drag);
  }
  const uint32_t spin = guest::read32(E + kExplosionSpin);
  guest::write32(E + kExplosionRotation, guest::read32(E + kExplosionRotation) + spin);
  // Both layers turn by the same spin, but the smoke started at a random angle, so the two do not
  // line up.
  guest::write32(E + kExplosionSmokeRotation, guest::read32(E + kExplosionSmokeRotation) + spin);
  // The byte can wrap during phase 2 without effect, because only phases 0 and 1 use the count.
  guest::write8(E + kExplosionCount, static_cast<uint8_t>(guest::read8(E + kExplosionCount) + 1));
}

void explosionDraw(gptr<uint8_t> explosion) {
  CARRIED_ENTRY("explosionDraw", 0x8C080238, explosion);
  const uint32_t E = explosion.addr;
  // The scale pairs are passed by guest address, so they need guest stack space; each takes 8
  // bytes.
  carried::StackFrame frame(288);
  const uint32_t smoke_pair = frame.top() - 24;
  const uint32_t flash_pair = frame.top() - 32;
  njPushMatrixEx();
  if (guest::read8(E + kExplosionAsStored) != 0) {
    njTranslateEx(gptr<float>(E + kExplosionPosition));
  } else {
    const uint32_t camera = player::camera();
    const auto c = static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
    njTranslate(gptr<float>(0), guest::read_float(E + kExplosionPosition),
                guest::read_float(E + kExplosionPosition + 4), guest::read_float(E + kExplosionPosition + 8) - c);
  }
  const float depth = guest::read_float(E + kExplosionDepth);
  const uint8_t smoke = guest::read8(E + kExplosionSmokeAlpha);
  // The smoke is drawn before the flash or fireball and with a smaller depth offset. An alpha of 0
  // skips it, as during the flash.
  if (smoke != 0) {
    const float k = lit(kExplosionSmokeScale);
    guest::write_float(smoke_pair, guest::read_float(E + kExplosionScale) * k);
    guest::write_float(smoke_pair + 4, guest::read_float(E + kExplosionScale + 4) * k);
    const uint32_t green = guest::read8(E + kExplosionSmokeGreen);
    guest::write32(draw::kSpriteColorB, static_cast<uint32_t>(smoke) << 24 |
                                            static_cast<uint32_t>(guest::read8(E + kExplosionSmokeRed)) << 16 |
                                            green << 8 | green);
    spriteAtMatrixOffset(depth - lit(kExplosionSmokeDepth), 0x108F0002, guest::read32(E + kExplosionAnimation + 4),
                         gptr<float>(smoke_pair), static_cast<int32_t>(guest::read32(E + kExplosionSmokeRotation)));
  }
  const auto rotation = static_cast<int32_t>(guest::read32(E + kExplosionRotation));
  switch (guest::read8(E + kExplosionPhase)) {
  case 0: {
    guest::write8(draw::kSpriteAlpha, guest::read8(E + kExplosionAlpha));
    // The count indexes the scale table and is at most 4 here: the update that finds 3 leaves 4
    // behind, and the next one ends the flash.
    const float s =
        guest::read_float(E + kExplosionScale) * lit(kExplosionFlashScales + 4 * guest::read8(E + kExplosionCount));
    guest::write_float(flash_pair, s);
    guest::write_float(flash_pair + 4, s);
    spriteAtMatrixOffset(depth, 0x21890002, 0x00010900, gptr<float>(flash_pair), rotation);
    break;
  }
  case 1:
    guest::write8(draw::kSpriteAlpha, guest::read8(E + kExplosionAlpha));
    spriteAtMatrixOffset(depth, 0x218E0002, guest::read32(E + kExplosionAnimation + 4),
                         gptr<float>(E + kExplosionScale), rotation);
    break;
  default:
    break;
  }
  njPopMatrixEx();
}

} // namespace game
