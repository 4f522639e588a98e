// The ship side effect: sprites and charge particles at one side of a ship in
// the scripted ship sequences. It charges, is released with a vibration, opens
// two crossed quads of an animated sprite, holds, closes and ends; it ends at
// once with the task it follows.
#include <cmath>

#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Drives one side of a ship through six phases held in a single 156-byte record.
// shipSideEffectCreate fills it, shipSideEffectUpdate moves the phase, timer, scales and
// opacities, and shipSideEffectDraw builds the picture on the ship's matrix. Data also flows back
// from drawing: it stores the particle centre matrix, which the update hands to
// chargeParticlePlayer, and the last rotation, which the next draw blends with. The update ends
// the effect when the followed task is gone or when the closing quads have faded out.
inline constexpr uint32_t kSideDraw = 0x8C082950;

// The effect record, 156 bytes.
inline constexpr uint32_t kSideSize = 156;
// Besides the data itself, the update reads the byte 23 before this address, so it must be the
// start of a task's data.
inline constexpr uint32_t kFollowed = 0;                           // u32: task data
// Only the address is kept, and the matrix is read anew for each draw, so it must stay valid as
// long as the effect does.
inline constexpr uint32_t kShipMatrix = 4;                         // u32: 16 floats
inline constexpr uint32_t kOffset = 8;                             // 3 x f32
inline constexpr uint32_t kQuadScale = 20;                         // x, y
inline constexpr uint32_t kQuadSprite = 28;                        // u32
// This byte and kMatrix are given to the charge particles by address, so their place in the record
// must not change while particles use them.
inline constexpr uint32_t kStop = 32;                              // u8: the charge particles' stop byte
inline constexpr uint32_t kAnimation = 33;                         // u8
inline constexpr uint32_t kTimer = 34;                             // u16
inline constexpr uint32_t kHold = 36;                              // u16
inline constexpr uint32_t kSide = 38;                              // u8
// Phases 0 and 1 charge, 2 is the release, 3 opens the quads, 4 holds and 5 closes. The update
// itself advances the phase only from 2 on and leaves 0 and 1 as they are.
inline constexpr uint32_t kPhase = 39;                             // u8, 0-5
inline constexpr uint32_t kPlayer = 40;                            // u8
inline constexpr uint32_t kQuadOpacity = 41;                       // u8
inline constexpr uint32_t kFirstOpacity = 42, kSecondOpacity = 43; // u8
inline constexpr uint32_t kThirdSize = 44;                         // f32
inline constexpr uint32_t kFirstScale = 48, kSecondScale = 52, kSecondGrowth = 56; // f32
inline constexpr uint32_t kMatrix = 60; // 16 x f32: the charge particles' centre
inline constexpr uint32_t kDistance1 = 124, kStep1 = 128, kDistance2 = 132, kStep2 = 136; // f32
inline constexpr uint32_t kSize1 = 140, kSize2 = 144;                                     // f32
// Written by shipSideEffectDraw, not by the update, and only when the second sprite is drawn.
inline constexpr uint32_t kRotation = 148;                                                // s32
inline constexpr uint32_t kLowest = 152;                                                  // f32

inline constexpr uint32_t kTurnPoint = 0x8C0D18AC; // 3 x f32 the second sprite turns to

// In these scenes the draw function passes its sprites to spriteAtMatrixDepth; in others it uses
// spriteAtMatrixOffset or spriteDraw3D.
bool deep_scene(uint8_t scene) { return scene == 6 || scene == 8 || scene == 10; }

// Adds the step to the float while it is below the bound.
void rise(uint32_t at, uint32_t bound, uint32_t step) {
  const float v = guest::read_float(at);
  // The test comes before the step and nothing is clamped, so the value can end up to one step
  // past the bound.
  if (v < lit(bound))
    guest::write_float(at, v + lit(step));
}

// A spoke angle whose spread narrows as the charge goes on.
int32_t spoke(uint32_t n, uint16_t timer) {
  // Angles start within a quarter turn either way, narrow to an eighth from timer 160 and to a
  // sixteenth from 200. At 200, n & 0x1FFF less 0x1000 lies between -4096 and 4095.
  if (timer <= 159)
    return static_cast<int32_t>(n & 0x7FFF) - 0x4000;
  if (timer <= 199)
    return static_cast<int32_t>(n & 0x3FFF) - 0x2000;
  return static_cast<int32_t>(n & 0x1FFF) - 0x1000;
}

} // namespace

uint32_t shipSideEffectCreate(raw_word<unsigned int, float> follow, raw_word<unsigned int, float> matrix, uint8_t flags,
                              uint16_t hold, float lowest) {
  CARRIED_ENTRY("shipSideEffectCreate", 0x8C0833D8, follow, matrix, flags, hold, lowest);
  const uint32_t E = taskCreate(game::bullets::entry::kSideEffectUpdate, kSideDraw, kSideSize, 2);
  if (E == 0)
    return carried::result(testing, 0u);
  // Bit 0 is the side and bit 0x80 the player: flags 0x81 mean side 1 of player 1.
  const uint8_t side = flags & 1;
  guest::write32(E + kFollowed, follow.bits);
  guest::write32(E + kShipMatrix, matrix.bits);
  guest::write8(E + kSide, side);
  guest::write8(E + kPlayer, (flags & 0x80) != 0 ? 1 : 0);
  uint32_t x = 0x8C083578, z = 0x8C083580;
  // Side 1 uses the default offset words. Side 0 replaces x, and in scene 10 z as well; y is the
  // same for both sides.
  if (side == 0) {
    if (guest::read8(core::kSceneId) == 10) {
      x = 0x8C083584;
      z = 0x8C083588;
    } else {
      x = 0x8C08358C;
    }
  }
  guest::write32(E + kOffset, guest::read32(x));
  guest::write32(E + kOffset + 4, guest::read32(0x8C08357C));
  guest::write32(E + kOffset + 8, guest::read32(z));
  guest::write32(E + kQuadScale, guest::read32(0x8C083590));
  guest::write32(E + kQuadScale + 4, guest::read32(0x8C083594));
  guest::write16(E + kHold, hold);
  guest::write_float(E + kLowest, lowest);
  guest::write32(E + kQuadSprite, 0x1050C);
  guest::write16(E + kTimer, 0);
  guest::write8(E + kAnimation, 0);
  guest::write8(E + kPhase, 0);
  // The quads start at about half opacity and keep it until they fade at the end of phase 5.
  guest::write8(E + kQuadOpacity, 127);
  guest::write_float(E + kThirdSize, 0.0f);
  guest::write8(E + kStop, 0);
  guest::write_float(E + kFirstScale, 1.0f);
  guest::write8(E + kFirstOpacity, 0);
  // The second sprite starts from the same word as the quads' x scale.
  guest::write32(E + kSecondScale, guest::read32(0x8C083590));
  guest::write_float(E + kSecondGrowth, 0.0f);
  guest::write8(E + kSecondOpacity, 0);
  guest::write_float(E + kDistance1, 0.0f);
  guest::write32(E + kStep1, guest::read32(0x8C083598));
  guest::write_float(E + kSize1, 0.0f);
  guest::write_float(E + kDistance2, 0.0f);
  guest::write32(E + kStep2, guest::read32(0x8C083598));
  guest::write_float(E + kSize2, 0.0f);
  return carried::result(testing, E);
}

void shipSideEffectUpdate(gptr<int32_t> effect) {
  CARRIED_ENTRY("shipSideEffectUpdate", 0x8C082E90, effect);
  const uint32_t E = effect.addr;
  const uint32_t followed = guest::read32(E + kFollowed);
  // A followed task no list holds any more was removed since this update last
  // ran: it ended, and its block may be free or reused.
  if (core::taskLinked(followed) < 0 || guest::read8(followed - 23) != 0) {
    taskEnd(E);
    return;
  }
  const uint8_t player = guest::read8(E + kPlayer);
  const uint8_t side = guest::read8(E + kSide);
  // Phase and timer are read once, so a phase written further down selects its branch only on the
  // next update.
  const uint8_t phase = guest::read8(E + kPhase);
  const uint16_t timer = guest::read16(E + kTimer);
  if (phase <= 1) {
    if (phase == 0) {
      // Only side 0 plays the sound, so a pair of effects, one on each side, plays it once.
      if (timer == 150 && side == 0)
        soundPlay(0, 22);
      // From timer 121 each update sends out one charge particle while its size and distance grow
      // towards their bounds. The step word grows as well, but has no bound.
      if (timer >= 121) {
        rise(E + kSize1, 0x8C082FD8, 0x8C082FDC);
        rise(E + kDistance1, 0x8C082FE0, 0x8C082FE4);
        rise(E + kSecondGrowth, 0x8C082FE8, 0x8C082FEC);
        guest::write_float(E + kStep1, guest::read_float(E + kStep1) + lit(0x8C082FF0));
        // The two angles are drawn in separate statements so that they take the random numbers in
        // a fixed order.
        const int32_t r1 = spoke(randomNext(), timer);
        const int32_t r2 = spoke(randomNext(), timer);
        const float v = std::fma(randomFloat(), lit(0x8C0831D0), guest::read_float(E + kDistance1));
        chargeParticlePlayer(player, E, E + kStop, E + kMatrix, static_cast<uint32_t>(r1), static_cast<uint32_t>(r2), v,
                             guest::read_float(E + kStep1), guest::read_float(E + kSize1));
        // From timer 181 a second particle joins at angles 0 and 0, with its own size, step and
        // distance.
        if (timer >= 181) {
          rise(E + kSize2, 0x8C0831D8, 0x8C0831DC);
          rise(E + kStep2, 0x8C0831E0, 0x8C0831E4);
          rise(E + kDistance2, 0x8C0831D0, 0x8C0831E8);
          const float w = std::fma(randomFloat(), lit(0x8C0831D0), guest::read_float(E + kDistance2));
          chargeParticlePlayer(player, E, E + kStop, E + kMatrix, 0, 0, w, guest::read_float(E + kStep2),
                               guest::read_float(E + kSize2));
        }
      }
    } else {
      // Phase 1 sends out no charge particles and only grows the third sprite.
      guest::write_float(E + kThirdSize, lit(0x8C0831EC) + guest::read_float(E + kThirdSize));
    }
    if (timer >= 61)
      guest::write8(E + kFirstOpacity, static_cast<uint8_t>(guest::read8(E + kFirstOpacity) + 1));
    if (timer >= 121) {
      const uint8_t scene = guest::read8(core::kSceneId);
      // The step depends on the scene, and the test stops the byte from wrapping. With a step of 4
      // it goes 248, 252, 255, full after 64 updates.
      const int k = scene == 8 ? 5 : scene == 9 ? 2 : 4;
      const uint8_t o = guest::read8(E + kSecondOpacity);
      guest::write8(E + kSecondOpacity, o >= 255 - k ? 255 : static_cast<uint8_t>(o + k));
    }
  } else if (phase <= 3) {
    // The release runs once: it hides the two charging sprites, sets the third to full size,
    // vibrates for side 0 and moves to phase 3. The same update goes on into the opening steps
    // below.
    if (phase == 2) {
      guest::write_float(E + kThirdSize, 1.0f);
      guest::write8(E + kFirstOpacity, 0);
      guest::write_float(E + kFirstScale, 0.0f);
      guest::write8(E + kSecondOpacity, 0);
      guest::write_float(E + kSecondScale, 0.0f);
      if (side == 0)
        shipSideEffectVibrate(player);
      guest::write8(E + kPhase, 3);
    }
    // Opening takes the same amount from x as it adds to y, so the quad gets narrower as it gets
    // longer. Once x falls below its limit both are set to exact end values.
    const float d = lit(0x8C0832D8);
    const float xs = guest::read_float(E + kQuadScale) - d;
    guest::write_float(E + kQuadScale, xs);
    guest::write_float(E + kQuadScale + 4, d + guest::read_float(E + kQuadScale + 4));
    if (xs < lit(0x8C0832DC)) {
      guest::write32(E + kQuadScale, guest::read32(0x8C0832DC));
      guest::write32(E + kQuadScale + 4, guest::read32(0x8C0832E0));
      // The timer restarts for the hold. The increment at the end of this same update makes it 1
      // when phase 4 first reads it.
      guest::write16(E + kTimer, 0);
      guest::write8(E + kPhase, 4);
    }
    const float third = guest::read_float(E + kThirdSize);
    if (third > 0.0f) {
      const float t = third * lit(0x8C0832E4);
      const float low = guest::read_float(E + kLowest);
      // The third sprite is scaled by a factor on each update but not let below kLowest, the value
      // given by the caller; it then keeps that size through the hold.
      guest::write_float(E + kThirdSize, t < low ? low : t);
    }
  } else if (phase == 4) {
    // The comparison is strict: with a hold of 10, the 11th update of phase 4 reads timer 11 and
    // moves on to closing.
    if (guest::read16(E + kHold) < timer)
      guest::write8(E + kPhase, 5);
  } else if (phase == 5) {
    const float third = guest::read_float(E + kThirdSize);
    if (third > 0.0f) {
      const float t = third * lit(0x8C08336C);
      // Multiplying alone would never reach 0, so a small result is set to 0, which stops the
      // third sprite being drawn.
      guest::write_float(E + kThirdSize, t < lit(0x8C083370) ? 0.0f : t);
    }
    const float xs = guest::read_float(E + kQuadScale) - lit(0x8C083370);
    guest::write_float(E + kQuadScale, xs);
    guest::write_float(E + kQuadScale + 4, guest::read_float(E + kQuadScale + 4) - lit(0x8C083374));
    // The fade begins only when the quads are narrow enough. From 127 the opacity drops by 4 for
    // 31 updates to 3, and the next update ends the task.
    if (xs < lit(0x8C083378)) {
      const uint8_t o = guest::read8(E + kQuadOpacity);
      if (o > 4) {
        guest::write8(E + kQuadOpacity, static_cast<uint8_t>(o - 4));
        // Leaving here skips the timer and animation steps below, so the quads keep their last
        // sprite while they fade.
        return;
      }
      taskEnd(E);
      return;
    }
  }
  // Growth is 0 at creation and starts to rise at timer 121, so the second sprite grows faster and
  // faster during the charge.
  guest::write_float(E + kSecondScale, guest::read_float(E + kSecondScale) + guest::read_float(E + kSecondGrowth));
  guest::write16(E + kTimer, static_cast<uint16_t>(guest::read16(E + kTimer) + 1));
  const uint8_t counter = static_cast<uint8_t>(guest::read8(E + kAnimation) + 1);
  guest::write8(E + kAnimation, counter);
  // Shows four sprites for two updates each. The low two bits of 0x1050C are 0, so the OR acts as
  // an addition: counter 5 gives 2 and sprite 0x1050E. The counter wraps at 256, a multiple of 8,
  // so the cycle does not skip.
  guest::write32(E + kQuadSprite, 0x1050Cu | ((counter >> 1) & 3u));
}

int32_t shipSideEffectVibrate(uint8_t player) {
  CARRIED_ENTRY("shipSideEffectVibrate", 0x8C082E60, player);
  const carried::StackFrame frame(272);
  return carried::result(testing, draw::vibrate_with_pattern(player, frame, {1, 0x81, 7, 29, 10}, 17));
}

void shipSideEffectDraw(int32_t effect) {
  CARRIED_ENTRY("shipSideEffectDraw", 0x8C082950, effect);
  const auto E = static_cast<uint32_t>(effect);
  carried::StackFrame frame(320);
  const uint32_t top = frame.top();
  // Scratch slots in the stack frame: 8 bytes for each scale pair and the screen position, and 12
  // for the point. They are packed next to each other, so none may grow without moving the rest.
  const uint32_t third_scale = top - 60, second_scale = top - 52, screen = top - 44, first_scale = top - 36;
  const uint32_t point = top - 28;
  const uint8_t scene = guest::read8(core::kSceneId);
  njPushMatrixEx();
  // Replaces the pushed matrix with the ship's, so what follows is placed relative to the ship;
  // the final pop restores the caller's.
  njSetMatrix(gptr<float>(0), gptr<float>(guest::read32(E + kShipMatrix)));
  const uint32_t P = guest::read32(player::kPlayers + 4 * guest::read8(E + kPlayer));
  const bool polarity0 = guest::read8(P + 6) == 0;
  // The mode bits shared by the sprites below depend on whether the player's byte at offset 6 is
  // 0.
  const uint32_t b = polarity0 ? 0x870000u : 0x840000u;
  njTranslateEx(gptr<float>(E + kOffset));
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C082A48));
  // Saves the centre for the charge particles. It must happen before the opacity test, so that the
  // matrix is kept up to date even when no charging sprite is drawn.
  njGetMatrix(gptr<float>(E + kMatrix));
  const uint8_t first = guest::read8(E + kFirstOpacity);
  if (first != 0) {
    guest::write8(draw::kSpriteAlpha, first);
    // A fresh random factor on each draw makes the first sprite flicker in size; the stored scale
    // is not changed.
    const float s = guest::read_float(E + kFirstScale) * (lit(0x8C082A5C) * randomFloat() + 1.0f);
    guest::write_float(first_scale, s);
    guest::write_float(first_scale + 4, s);
    if (deep_scene(scene))
      spriteAtMatrixDepth(b | 0x21000002u, 0x10A02, gptr<float>(first_scale), 0, lit(0x8C082A64));
    else
      spriteAtMatrixOffset(lit(0x8C082B08), b | 0x21000002u, 0x10A02, gptr<float>(first_scale), 0);
    const uint8_t second = guest::read8(E + kSecondOpacity);
    // Nested in the first sprite's test, so the second is drawn only while both opacities are
    // above 0.
    if (second != 0) {
      for (uint32_t i = 0; i < 3; ++i)
        guest::write32(point + 4 * i, guest::read32(kTurnPoint + 4 * i));
      // Projects the fixed point to the screen, and the offsets taken from it give the direction
      // the second sprite turns to.
      pointOffScreen(gptr<float>(point), gptr<float>(screen));
      float dx = guest::read_float(screen) - lit(0x8C082B18);
      float dy = guest::read_float(screen + 4) - lit(0x8C082B20);
      const bool vertical = guest::read8(core::kVerticalScreen) != 0;
      if (scene == 10) {
        if (vertical && dy > 0.0f)
          dy = dy * lit(0x8C082B64);
        else if (!vertical && dx < 0.0f)
          dx = dx * lit(0x8C082B28);
      }
      guest::write_float(screen, dx);
      guest::write_float(screen + 4, dy);
      // The two screen layouts measure the angle from different axes, so the arguments are swapped
      // and x changes sign. The factor then scales the result for the integer rotation.
      const float a = vertical ? mathAtan2(dy, dx) * lit(0x8C082B70) : mathAtan2(-dx, dy) * lit(0x8C082BA8);
      const int32_t n = cpu::ftrc(a);
      int32_t rotation = n;
      // In phase 0 the new angle is used directly. Later it is combined with the stored one by two
      // weights, so the rotation depends on earlier draws.
      if (guest::read8(E + kPhase) != 0) {
        const auto r = static_cast<float>(static_cast<int32_t>(guest::read32(E + kRotation)));
        rotation = cpu::ftrc(std::fma(static_cast<float>(n), lit(0x8C082BF8), r * lit(0x8C082BF4)));
      }
      guest::write32(E + kRotation, static_cast<uint32_t>(rotation));
      float s2 = guest::read_float(E + kSecondScale);
      // The size is varied at random on even frames and plain on odd ones; like the first sprite's
      // flicker, it is not written back.
      if ((guest::read32(core::kPlayFrameCount) & 1) == 0)
        s2 = s2 * (lit(0x8C082C8C) * randomFloat() + lit(0x8C082C90));
      // Half the opacity when the player's byte is 0: 200 becomes 100.
      guest::write8(draw::kSpriteAlpha, polarity0 ? static_cast<uint8_t>(second >> 1) : second);
      guest::write_float(second_scale, s2);
      guest::write_float(second_scale + 4, s2);
      if (deep_scene(scene))
        spriteAtMatrixDepth(b | 0x21000002u, 0x10800, gptr<float>(second_scale), rotation, lit(0x8C082CA0));
      else
        spriteAtMatrixOffset(lit(0x8C082D3C), b | 0x21000002u, 0x10800, gptr<float>(second_scale), rotation);
    }
  }
  njPopMatrixEx();
  // Size 0 is the off switch here; no phase is tested. The sprite has its own push and pop so that
  // its shift in z does not carry over to the quads.
  const float third = guest::read_float(E + kThirdSize);
  if (third > 0.0f) {
    njPushMatrixEx();
    if (deep_scene(scene)) {
      const float s = third * lit(0x8C082D50);
      guest::write_float(third_scale, s);
      guest::write_float(third_scale + 4, s);
      njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C082D54));
      spriteAtMatrixDepth(b | 0x1000000u, 0x10900, gptr<float>(third_scale), 0, lit(0x8C082D5C));
    } else {
      const float s = third * lit(0x8C082E38);
      guest::write_float(third_scale, s);
      guest::write_float(third_scale + 4, s);
      njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C082E3C));
      spriteDraw3D(b | 0x1000100u, 0x10900, gptr<float>(third_scale), 0);
    }
    njPopMatrixEx();
  }
  // The shift in z follows the quads' y scale, so their centre moves as they open and close.
  njTranslate(gptr<float>(0), 0.0f, 0.0f, guest::read_float(E + kQuadScale + 4) * lit(0x8C082E4C) + lit(0x8C082E50));
  // The release sets phase 3 within one update, so the quads appear from the first draw after it.
  if (guest::read8(E + kPhase) >= 3) {
    guest::write8(draw::kSpriteAlpha, guest::read8(E + kQuadOpacity));
    njRotateX(gptr<float>(0), -0x4000);
    spriteDraw3D(b | 0x21000000u, guest::read32(E + kQuadSprite), gptr<float>(E + kQuadScale), 0);
    // This turn adds to the one about x, so the second quad stands at right angles to the first
    // and they cross along their shared long axis.
    njRotateY(gptr<float>(0), 0x4000);
    spriteDraw3D(b | 0x21000000u, guest::read32(E + kQuadSprite), gptr<float>(E + kQuadScale), 0);
  }
  njPopMatrixEx();
}

} // namespace game
