// The wheel's companions: the glow that lights its muzzles before it fires,
// the charge particles and the flash of its charge, and the bodiless wait task
// that owns its linked shots until it breaks.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

// Alpha and phase are single bytes sharing the word at 4; the size at 16 ends the 20 bytes that
// ch4WheelGlow asks for.
constexpr uint32_t kGlowWheel = 0, kGlowAlpha = 4, kGlowPhase = 5, kGlowSprite = 8, kGlowScale = 12, kGlowSize = 16;

} // namespace

void ch4WheelGlow(uint32_t wheel, uint32_t sprite, float size) {
  CARRIED_ENTRY("ch4WheelGlow", 0x8C0B0E18, wheel, sprite, size);
  const uint32_t G = taskCreate(0x8C0B0D70, 0x8C0B0C98, 20, 4);
  if (G == 0)
    return;
  put32(G + kGlowWheel, wheel);
  // Pairs with the held_alive test in ch4WheelGlowUpdate, which ends the glow before it reads
  // anything from a wheel that is gone.
  hold(G + kGlowWheel, wheel);
  put8(G + kGlowAlpha, 0);
  put8(G + kGlowPhase, 0);
  put32(G + kGlowSprite, sprite);
  putf(G + kGlowScale, 0.0f);
  putf(G + kGlowSize, size);
}

void ch4WheelGlowUpdate(uint32_t glow) {
  CARRIED_ENTRY("ch4WheelGlowUpdate", 0x8C0B0D70, glow);
  const uint32_t G = glow;
  if (!held_alive(G + kGlowWheel)) {
    taskEnd(G);
    return;
  }
  const uint32_t W = u32(G + kGlowWheel);
  const uint32_t alpha = u8(G + kGlowAlpha);
  // Phase 0 brightens until the wheel's fire mode is set. The change to phase 1 returns at once,
  // so the fade starts on the next update.
  if (u8(G + kGlowPhase) == 0) {
    if (u8(W + kWheelFireMode) != 0) {
      put8(G + kGlowPhase, 1);
      return;
    }
    // Steps of 5 from 0 land exactly on 255 after 51 updates, so the byte cannot wrap. Changing
    // the step needs a divisor of 255 or a clamp.
    if (alpha != 255)
      put8(G + kGlowAlpha, alpha + 5);
    if (f32(G + kGlowScale) < 1.0f)
      putf(G + kGlowScale, f32(G + kGlowScale) + lit(0x8C0B0E10));
  } else if (u8(G + kGlowPhase) == 1) {
    // From 255, twelve steps of 20 leave 15, and the thirteenth update clears the wheel's glow
    // flag and ends the task. The test also keeps the byte from going below zero.
    if (alpha > 20) {
      put8(G + kGlowAlpha, alpha - 20);
      putf(G + kGlowScale, f32(G + kGlowScale) * lit(0x8C0B0E14));
    } else {
      put8(W + kWheelGlowOn, 0);
      taskEnd(G);
    }
  }
}

void ch4WheelGlowDraw(uint32_t glow) {
  CARRIED_ENTRY("ch4WheelGlowDraw", 0x8C0B0C98, glow);
  const uint32_t G = glow, W = u32(G + kGlowWheel);
  carried::StackFrame frame(16);
  const uint32_t pair = frame.top() - 8;
  // One random factor is taken for each draw and shared by all sixteen sprites, so they flicker
  // together.
  const float s = f32(G + kGlowScale) * f32(G + kGlowSize) * (lit(0x8C0B0D58) * randomFloat() + 1.0f);
  put8(draw::kSpriteAlpha, u8(G + kGlowAlpha));
  putf(pair, s);
  putf(pair + 4, s);
  njPushMatrixEx();
  for (uint32_t k = 0; k < 16; ++k) {
    // Each stored matrix replaces the current one outright, so a single push and pop around the
    // loop is enough.
    njSetMatrix(kCurrent, at(W + kWheelGlowMatrices + 64 * k));
    spriteAtMatrix((k & 1) == 0 ? 0x21840000 : 0x21870000, u32(G + kGlowSprite), at(pair), 0);
  }
  njPopMatrixEx();
}

void ch4WheelCharge(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelCharge", 0x8C0B0E68, wheel);
  const uint32_t W = wheel;
  if ((u8(core::kPlayFrameCount) & 1) != 0)
    return;
  for (uint32_t k = 0; k < 16; ++k) {
    // Drawing both numbers here fixes their order; as call arguments their order would be
    // unspecified and the random sequence could differ.
    const uint32_t r1 = randomNext(), r2 = randomNext();
    chargeParticleCreate((k & 1) == 0 ? 2 : 0, W, W + kWheelCharged, W + kWheelGlowMatrices + 64 * k, r1, r2,
                         f32(W + kWheelChargeRadius), f32(W + kWheelChargeRate), lit(0x8C0B0F1C));
  }
}

// Starts one effect at each of the sixteen muzzles, stored as 12-byte vectors, with kind 4 on even
// muzzles and 7 on odd ones.
void ch4WheelFlash(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelFlash", 0x8C0B0F24, wheel);
  for (uint32_t k = 0; k < 16; ++k)
    effectFollowScaled((k & 1) == 0 ? 4 : 7, at(wheel), at(wheel + kWheelMuzzles + 12 * k), 1.0f, lit(0x8C0B0F6C));
}

// The task has no draw routine, and its four bytes hold only the wheel's address. The caller gets
// the task, or 0 if none could be made.
uint32_t ch4WheelWait(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelWait", 0x8C0B0F94, wheel);
  const uint32_t T = taskCreate(0x8C0B0F74, 0, 4, 3);
  if (T != 0)
    put32(T, wheel);
  return carried::result(testing, T);
}

void ch4WheelWaitUpdate(uint32_t wait) {
  CARRIED_ENTRY("ch4WheelWaitUpdate", 0x8C0B0F74, wait);
  // The wheel's address is followed directly, without the glow's held_alive test, so the wheel's
  // record must still be there whenever this runs.
  if (u8(u32(wait) + kWheelState) >= 8)
    taskEnd(wait);
}

} // namespace game
