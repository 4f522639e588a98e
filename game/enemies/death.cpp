// The boss's death: energy gathers into its centre for three seconds, the
// screen turns white and the controllers shake, then every enemy goes, the
// centre bursts and its flash fades, and the stage goes on to its results.
#include <cstdio>

#include "game/bullets/effects.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/common.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

// Runs the boss's death as one task, where the update moves a state byte from 0 to 4 and the draw
// picks its sprites from that byte. State 0 sets start values and begins charging at once, state 1
// charges, state 2 clears the enemies and opens the burst, state 3 plays it, and state 4 waits
// before unlocking the stage. The same timer field serves the charge, the burst and the wait, so
// it has to go back to 0 at the start of each.
inline constexpr uint32_t kDeathUpdate = 0x8C07A1CC, kDeathDraw = 0x8C07A044;

inline float fget(uint32_t t, uint32_t field) { return guest::read_float(t + field); }
inline void fset(uint32_t t, uint32_t field, float v) { guest::write_float(t + field, v); }

// Two adjacent floats get the same value, so the sprite scale built here is equal on both axes.
void pair(uint32_t at, float s) {
  guest::write_float(at, s);
  guest::write_float(at + 4, s);
}

// Runs for timer values 0 to 180. Setting state 2 at 180 does not leave early: the matrix copy and
// the increment at the end still happen, and burst_start later puts the timer back to 0.
void charge_step(uint32_t t) {
  const float size = fget(t, kDeathSize);
  fset(t, kDeathChargeRadius, fget(t, kDeathChargeRadius) + lit(0x8C07A40C));
  const uint32_t n = randomNext();
  chargeParticleCreate(3, t, 0, t + kDeathMatrix, 0, n, fget(t, kDeathChargeRadius) * size, lit(0x8C07A418),
                       size * lit(0x8C07A414));
  const uint8_t alpha_a = guest::read8(t + kDeathGlowAlphaA);
  // Steps of 5 from 0 land exactly on 255 after 51 calls. The test for inequality relies on that:
  // a step that does not divide 255 would miss the stop and wrap the byte.
  if (alpha_a != 255)
    guest::write8(t + kDeathGlowAlphaA, static_cast<uint8_t>(alpha_a + 5));
  if (fget(t, kDeathGlowScaleA) < lit(0x8C07A420))
    fset(t, kDeathGlowScaleA, fget(t, kDeathGlowScaleA) + lit(0x8C07A424));
  const uint8_t alpha_b = guest::read8(t + kDeathGlowAlphaB);
  // The last addition happens at 158, so this alpha settles at 160 after 80 steps.
  if (alpha_b <= 159)
    guest::write8(t + kDeathGlowAlphaB, static_cast<uint8_t>(alpha_b + 2));
  if (fget(t, kDeathGlowScaleB) < lit(0x8C07A428))
    fset(t, kDeathGlowScaleB, fget(t, kDeathGlowScaleB) + lit(0x8C07A414));
  const uint16_t timer = guest::read16(t + kDeathTimer);
  // The two fades ask for 60 and 4, together 64, and 67 steps are left before fadeStop at 180.
  if (timer == 113) {
    guest::write8(draw::kFadeTurn, 1);
    guest::write32(draw::kFadeMode, 0x1000000);
    fadeSet(0, 0xFF, 0, 0);
    fadeTo(0x32FFC864, 0x32FFC864, 0x32FFC864, 0x32FFC864, 60);
    fadeTo(0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 4);
  }
  if (timer == 152)
    bossDeathRingIn(static_cast<int>(t + kDeathPoint), size * lit(0x8C07A43C), lit(0x8C07A418));
  if (timer == 180) {
    fadeStop();
    fadeSet(0xFF, 0xFF, 0xFF, 0xFF);
    // Bit p stands for player p, and the shift binds before the mask: a joined byte of 2 shakes
    // only player 1's controller, and 3 shakes both.
    for (uint8_t p = 0; p < 2; ++p)
      if ((guest::read8(stage::kJoinedPlayers) >> p & 1) != 0)
        bossDeathVibration(p);
    guest::write8(t + kDeathState, 2);
  }
  njPushMatrixEx();
  // The source matrix is read through its pointer only while charging. Later the draw keeps using
  // the last copy, so it does not need the source once burst_start has cleared the enemies.
  njSetMatrix(gptr<float>(0), gptr<float>(guest::read32(t + kDeathSourceMatrix)));
  njGetMatrix(gptr<float>(t + kDeathMatrix));
  njPopMatrixEx();
  guest::write16(t + kDeathTimer, static_cast<uint16_t>(guest::read16(t + kDeathTimer) + 1));
}

// The values set here are needed at once, because burst_step follows in the same update and reads
// the scales, the phase and the timer.
void burst_start(uint32_t t, float f5) {
  enemiesClear();
  ::cpu_unknown_word("enemiesClear");
  fset(t, kDeathFlashScale, lit(0x8C07A590));
  guest::write8(t + kDeathFlashAlpha, 255);
  guest::write16(t + kDeathTimer, 0);
  guest::write8(t + kDeathRingPhase, 0);
  fset(t, kDeathRingScale, 1.0f);
  fadeTo(0x78FF9632, 0x78FF9632, 0x78FF9632, 0x78FF9632, 25);
  fadeTo(0, 0, 0, 0, 60);
  bossDeathRingOut(static_cast<int>(t + kDeathPoint), fget(t, kDeathSize) * lit(0x8C07A598), f5);
  soundPlay(0, 20);
  guest::write8(t + kDeathState, 3);
}

void burst_step(uint32_t t) {
  const float size = fget(t, kDeathSize);
  const gptr<float> point(t + kDeathPoint);
  fset(t, kDeathFlashScale, fget(t, kDeathFlashScale) - lit(0x8C07A5A4));
  const uint16_t timer = guest::read16(t + kDeathTimer);
  if (timer <= 60) {
    effectParticles(4, point, 0x8000, 0xFFFF, 16, size * lit(0x8C07A5B8), size * lit(0x8C07A5B4), lit(0x8C07A5AC),
                    lit(0x8C07A5A8));
    // A ring goes out on every fourth step. Up to 28 it is of the first kind; from 32 on, bit 2 of
    // the timer alternates them, so 32, 40, 48 and 56 give the first kind and 36, 44, 52 and 60
    // the second.
    if ((timer & 3) == 0) {
      const float ring = fget(t, kDeathRingScale) * size;
      if (timer < 30 || (timer & 4) == 0)
        explosionRingKind2(point, gptr<float>(0), 0x1B, 0.0f, ring, size * lit(0x8C07A5F8));
      else
        explosionRingKind82(point, gptr<float>(0), 0x15, 0.0f, ring, size * lit(0x8C07A5B4));
      // Phase 1 is tested before phase 0, so the ring that reaches the limit only flips the phase,
      // and the subtraction begins with the next ring four steps later.
      if (guest::read8(t + kDeathRingPhase) == 1)
        fset(t, kDeathRingScale, fget(t, kDeathRingScale) - lit(0x8C07A664));
      if (guest::read8(t + kDeathRingPhase) == 0) {
        if (fget(t, kDeathRingScale) >= lit(0x8C07A618))
          guest::write8(t + kDeathRingPhase, 1);
        else
          fset(t, kDeathRingScale, fget(t, kDeathRingScale) + lit(0x8C07A61C));
      }
    }
  }
  if (timer >= 61) {
    const uint8_t alpha = guest::read8(t + kDeathFlashAlpha);
    // Testing before subtracting keeps the byte from wrapping. From 255, 31 steps of 8 (timer 61
    // to 91) leave 7, so the state changes at timer 92. The return skips the increment below, and
    // state 4 starts from 0.
    if (alpha <= 8) {
      guest::write16(t + kDeathTimer, 0);
      guest::write8(t + kDeathState, 4);
      return;
    }
    guest::write8(t + kDeathFlashAlpha, static_cast<uint8_t>(alpha - 8));
  }
  guest::write16(t + kDeathTimer, static_cast<uint16_t>(guest::read16(t + kDeathTimer) + 1));
}

} // namespace

void bossDeathCreate(raw_word<unsigned int, float> owner, raw_word<unsigned int, float> source_matrix, float size) {
  CARRIED_ENTRY("bossDeathCreate", 0x8C07A6C8, owner, source_matrix, size);
  const uint32_t t = taskCreate(kDeathUpdate, kDeathDraw, 124, 4);
  if (t == 0) {
    // As on the console the stage then waits for ever on the lock this task
    // would have released.
    static bool said = false;
    if (!said)
      std::fprintf(stderr, "game: no task memory for the boss's death; the stage cannot go on to its results\n");
    said = true;
    return;
  }
  // 0x81 is 129, one above the 128 that enemiesClear passes to its level kills. The task has to
  // outlive that clear, because burst_start makes the call from inside this very task.
  survive(t, 0x81);
  guest::write32(t + kDeathOwner, owner.bits);
  guest::write32(t + kDeathSourceMatrix, source_matrix.bits);
  fset(t, kDeathSize, size);
  guest::write8(t + kDeathState, 0);
}

void bossDeathUpdate(gptr<void> death, float f4, float f5) {
  CARRIED_ENTRY("bossDeathUpdate", 0x8C07A1CC, death, f4, f5);
  const uint32_t t = death.addr;
  switch (guest::read8(t + kDeathState)) {
  case 0:
    guest::write8(t + kDeathGlowAlphaA, 0);
    guest::write8(t + kDeathGlowAlphaB, 0);
    fset(t, kDeathGlowScaleA, 1.0f);
    fset(t, kDeathGlowScaleB, 1.0f);
    fset(t, kDeathChargeRadius, lit(0x8C07A408));
    guest::write16(t + kDeathTimer, 0);
    guest::write8(t + kDeathState, 1);
    charge_step(t);
    break;
  case 1:
    charge_step(t);
    break;
  case 2:
    burst_start(t, f5);
    burst_step(t);
    break;
  case 3:
    burst_step(t);
    break;
  case 4: {
    const uint16_t timer = guest::read16(t + kDeathTimer);
    guest::write16(t + kDeathTimer, static_cast<uint16_t>(timer + 1));
    // The timer is read before its increment, so the wait ends on the 92nd update in this state,
    // when 91 is read.
    if (timer >= 91) {
      guest::write8(draw::kFadeTurn, 0);
      stageUnlock();
      taskEnd(t);
    }
    break;
  }
  default:
    break;
  }
}

int32_t bossDeathDraw(int death) {
  CARRIED_ENTRY("bossDeathDraw", 0x8C07A044, death);
  carried::StackFrame frame(272);
  // The scale pair lives in a guest stack frame because the sprite call takes a guest address; the
  // same slot is refilled before each sprite.
  const uint32_t t = static_cast<uint32_t>(death), scale = frame.top() - 16;
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(t + kDeathMatrix));
  matrixTranslationStage(gptr<float>(t + kDeathPoint));
  if (guest::read8(t + kDeathState) < 2) {
    guest::write8(draw::kSpriteAlpha, guest::read8(t + kDeathGlowAlphaA));
    pair(scale, fget(t, kDeathGlowScaleA));
    spriteAtMatrixDepth(0x218E0000, 0x10A02, gptr<float>(scale), 0, lit(0x8C07A188));
    guest::write8(draw::kSpriteAlpha, guest::read8(t + kDeathGlowAlphaB));
    pair(scale, fget(t, kDeathGlowScaleB));
    spriteAtMatrixDepth(0x21840000, 0x10A02, gptr<float>(scale), 0, lit(0x8C07A190));
  } else {
    guest::write8(draw::kSpriteAlpha, guest::read8(t + kDeathFlashAlpha));
    pair(scale, fget(t, kDeathFlashScale));
    spriteAtMatrixDepth(0x218F0000, 0x10A00, gptr<float>(scale), 0, lit(0x8C07A190));
    guest::write8(draw::kSpriteAlpha, guest::read8(t + kDeathFlashAlpha));
    pair(scale, lit(0x8C07A194));
    spriteAtMatrixDepth(0x218B0000, 0x10A00, gptr<float>(scale), 0, lit(0x8C07A188));
  }
  return carried::result(testing, njPopMatrixEx());
}

uint32_t bossDeathRingIn(int point, float radius, float unused) {
  CARRIED_ENTRY("bossDeathRingIn", 0x8C079EC8, point, radius, unused);
  return carried::result(testing, shockRingFromBlock({static_cast<uint32_t>(point), radius, -radius / lit(0x8C079F7C),
                                                      radius, 0.0f, 0x18E0000, 3, 10, 0, 0, lit(0x8C079F78), 1.0f},
                                                     63));
}

uint32_t bossDeathRingOut(int point, float radius, float unused) {
  CARRIED_ENTRY("bossDeathRingOut", 0x8C079F84, point, radius, unused);
  // Radius divided by speed comes out the same for any size: doubling the radius doubles the
  // speed.
  const float speed = radius * lit(0x8C07A038) / lit(0x8C07A03C);
  return carried::result(testing, shockRingFromBlock({static_cast<uint32_t>(point), 0.0f, speed, radius, speed,
                                                      0x18E0000, 0, -17, 255, 60, 1.0f, 1.0f},
                                                     63));
}

int32_t bossDeathVibration(unsigned char player) {
  CARRIED_ENTRY("bossDeathVibration", 0x8C07A19C, player);
  const carried::StackFrame frame(272);
  return carried::result(testing, draw::vibrate_with_pattern(player, frame, {1, 0x81, 7, 0x3B, 0x28}, 0x24));
}

} // namespace game
