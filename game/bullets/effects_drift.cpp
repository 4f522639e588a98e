// Drift effects: one animated sprite that fades in, holds, fades out, and
// drifts, grows and spins meanwhile.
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

// Creation fills the record with motion, colour, fade step and hold time, taking random values
// where the caller passes 0. The update runs three states, fade in, hold and fade out, and the
// last one ends the task. Movement, growth and spin go on through all three, and the draw only
// reads the record.
void effectDriftCreate(uint8_t flags, gptr<int32_t> position, gptr<int32_t> velocity, uint32_t rotation, uint32_t spin,
                       char fadeInStep, int16_t holdFrames, float depthOffset, float drag, float scale) {
  CARRIED_ENTRY("effectDriftCreate", 0x8C080908, flags, position, velocity, rotation, spin, fadeInStep, holdFrames,
                depthOffset, drag, scale);
  // Flag 0x10 selects list 0 here and the translation without the camera in the draw, so both
  // places must test the same bit.
  const uint32_t D = taskCreate(entry::kDriftUpdate, entry::kDriftDraw, kDriftSize, (flags & 0x10) != 0 ? 0 : 4);
  if (D == 0)
    return;
  guest::write8(D + kDriftFlags, flags);
  // This fills bytes 8 to 55 by the explosion's layout; the drift's own fields lie on either side
  // of that range.
  motion_start(D, position.addr, velocity.addr, rotation, spin, depthOffset, drag, scale);
  animStart(gptr<Animation>(D + kDriftAnimation), gptr<int>(kDriftFrameTable));
  guest::write8(D + kDriftState, 0);
  guest::write16(D + kDriftCounter, 0);
  guest::write8(D + kDriftAlpha, 0);
  const uint8_t colour = (flags & 1) != 0 ? 255 : 0;
  guest::write8(D + kDriftBlue, colour);
  guest::write8(D + kDriftGreen, colour);
  guest::write8(D + kDriftRed, colour);
  const auto step = static_cast<uint8_t>(fadeInStep);
  // A random fade-in step lies between 15 and 22.
  guest::write8(D + kDriftStep, step != 0 ? step : static_cast<uint8_t>((randomNext() & 7) + 15));
  guest::write16(D + kDriftHold,
                 holdFrames != 0 ? static_cast<uint16_t>(holdFrames) : static_cast<uint16_t>((randomNext() & 15) + 15));
}

void effectDriftUpdate(gptr<char> drift) {
  CARRIED_ENTRY("effectDriftUpdate", 0x8C0807E0, drift);
  const uint32_t D = drift.addr;
  const uint8_t alpha = guest::read8(D + kDriftAlpha);
  const uint8_t step = guest::read8(D + kDriftStep);
  switch (guest::read8(D + kDriftState)) {
  case 0:
    // The XOR gives 255 minus the step, so alpha jumps to full instead of wrapping. With a step of
    // 20 it climbs to 240, and since 240 is not below 235 the next update sets 255.
    if (alpha >= (step ^ 0xFF)) {
      guest::write8(D + kDriftAlpha, 255);
      // The same field now holds the fade-out step, 2 to 9, so fading out is slower than a random
      // fade-in.
      guest::write8(D + kDriftStep, static_cast<uint8_t>((randomNext() & 7) + 2));
      guest::write8(D + kDriftState, 1);
    } else {
      guest::write8(D + kDriftAlpha, static_cast<uint8_t>(alpha + step));
    }
    break;
  case 1: {
    const uint16_t c = guest::read16(D + kDriftCounter);
    guest::write16(D + kDriftCounter, static_cast<uint16_t>(c + 1));
    // The count from before the increment is compared, so a hold of 15 moves on when that count is
    // 16, in the 17th update of this state.
    if (guest::read16(D + kDriftHold) < c)
      guest::write8(D + kDriftState, 2);
    break;
  }
  case 2:
    // Ending at or below the step keeps the subtraction from wrapping: 255 in steps of 9 reaches 3
    // after 28 updates, and the next one ends the task.
    if (alpha <= step) {
      taskEnd(D);
      return;
    }
    guest::write8(D + kDriftAlpha, static_cast<uint8_t>(alpha - step));
    break;
  default:
    break;
  }
  animStep(gptr<Animation>(D + kDriftAnimation));
  // Only the first scale is read and the result goes to both, so the sprite grows evenly.
  const float s = guest::read_float(D + kExplosionScale) * lit(kDriftGrowth);
  guest::write_float(D + kExplosionScale + 4, s);
  guest::write_float(D + kExplosionScale, s);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(D + kExplosionPosition + i,
                       guest::read_float(D + kExplosionPosition + i) + guest::read_float(D + kExplosionVelocity + i));
  // Drag acts after the move, so the first update uses the full starting velocity: 10 with a drag
  // of 0.5 moves 10, then 5, then 2.5.
  const float drag = guest::read_float(D + kExplosionDrag);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(D + kExplosionVelocity + i, guest::read_float(D + kExplosionVelocity + i) * drag);
  guest::write32(D + kExplosionRotation, guest::read32(D + kExplosionRotation) + guest::read32(D + kExplosionSpin));
}

void effectDriftDraw(int32_t drift) {
  CARRIED_ENTRY("effectDriftDraw", 0x8C0806F0, drift);
  const auto D = static_cast<uint32_t>(drift);
  njPushMatrixEx();
  guest::write32(draw::kSpriteColorB, static_cast<uint32_t>(guest::read8(D + kDriftAlpha)) << 24 |
                                          static_cast<uint32_t>(guest::read8(D + kDriftRed)) << 16 |
                                          static_cast<uint32_t>(guest::read8(D + kDriftGreen)) << 8 |
                                          guest::read8(D + kDriftBlue));
  const uint32_t flags = guest::read8(D + kDriftFlags);
  // Flag bit 1 lands on bit 24: 2 << 23 is 0x01000000. That bit is clear in both mode words below,
  // so adding it and OR-ing it give the same result.
  const uint32_t blend = (flags << 23) & 0x01000000;
  const uint32_t sprite = guest::read32(D + kDriftAnimation + 4);
  const auto rotation = static_cast<int32_t>(guest::read32(D + kExplosionRotation));
  if ((flags & 0x10) != 0) {
    njTranslateEx(gptr<float>(D + kExplosionPosition));
    spriteDraw3D(blend + 0x10880102, sprite, gptr<float>(D + kExplosionScale), rotation);
  } else {
    const uint32_t camera = player::camera();
    // The camera's word is an integer and must be converted, not read as a float, before it is
    // taken from z.
    const auto c = static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
    njTranslate(gptr<float>(0), guest::read_float(D + kExplosionPosition),
                guest::read_float(D + kExplosionPosition + 4), guest::read_float(D + kExplosionPosition + 8) - c);
    spriteAtMatrixOffset(guest::read_float(D + kExplosionDepth), blend | 0x10880002, sprite,
                         gptr<float>(D + kExplosionScale), rotation);
  }
  njPopMatrixEx();
}

} // namespace game
