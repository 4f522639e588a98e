// The gunship: a large model with motions that glides in from depth while it
// rolls, fires sprite guns or charges two flames and fires homing shots from
// them, and flies off.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

// The gunship's fields after the enemy head.
constexpr uint32_t kMoveState = 104, kMotionMode = 105, kMotion = 106, kMotionEnded = 107;
// Two flames share these fields by index: lit flags at 108 and 109, spent flags at 110 and 111.
// The two brightness bytes and the two sizes work the same way.
constexpr uint32_t kFlameLit = 108, kFlameSpent = 110, kFrame = 112, kGunState = 116, kGunCounter = 117;
constexpr uint32_t kShotsLeft = 118, kGunPoints = 120, kBrightness = 168, kFlameSize = 172, kFlameMatrix = 180;
// The address of the routine that moves the ship, then a pointer to the extra data that starts at
// 316.
constexpr uint32_t kMove = 308, kExtra = 312;
constexpr uint32_t kModel = 0x30000;

bool kind54(uint32_t D) { return u8(D + 42) == 54; }

// Changes motion, start frame and mode together. The opening motions use mode 0 and the firing
// ones mode 1, both from frame 0; mode 2 starts from the motion's frame count.
void set_motion(uint32_t D, uint32_t motion, float frame, uint32_t mode) {
  put8(D + kMotion, motion);
  putf(D + kFrame, frame);
  put8(D + kMotionMode, mode);
}

} // namespace

uint32_t ch4GunshipCreate(uint32_t parameters, int extra) {
  CARRIED_ENTRY("ch4GunshipCreate", 0x8C0ADDC8, parameters, extra);
  // The caller's extra bytes are added behind the common 316, so 24 makes a task of 340 bytes.
  const uint32_t D = taskCreate(0x8C0AD7B0, 0x8C0AD560, extra + 316, 3);
  if (D == 0)
    return carried::result(testing, 0u);
  put8(D + kMoveState, 0);
  enemyInit(at(D), at(parameters), 20, at(0x8C0E7700), at(0x8C0E7700));
  put3(D + 16, 0.0f, 0.0f, 0.0f);
  // Four bytes from 108 cover both lit flags and both spent flags.
  for (uint32_t i = 0; i < 4; ++i)
    put8(D + kFlameLit + i, 0);
  put8(D + kBrightness, 0);
  put8(D + kBrightness + 1, 0);
  putf(D + kFlameSize, 0.0f);
  putf(D + kFlameSize + 4, 0.0f);
  put8(D + kMotionEnded, 0);
  put8(D + kMotionMode, 1);
  put8(D + kMotion, 0);
  putf(D + kFrame, 0.0f);
  put8(D + kGunState, 0);
  put8(D + kGunCounter, 0);
  put32(D + kExtra, D + 316);
  return carried::result(testing, D);
}

uint32_t ch4Gunship(uint32_t parameters) {
  CARRIED_ENTRY("ch4Gunship", 0x8C0AE028, parameters);
  const uint32_t P = parameters;
  const uint32_t D = ch4GunshipCreate(P, 24);
  if (D == 0)
    return carried::result(testing, 0u);
  // Creation does not set the move routine, and the update calls it without a test, so whoever
  // creates a gunship must fill it in.
  put32(D + kMove, 0x8C0ADE98);
  const float vx = f32(P + 24);
  put3(D + 16, vx, 0.0f, 0.0f);
  const uint32_t E = D + 316;
  put16(E + 2, 0);
  put16(E + 4, u8(P + 57));
  // Change of sideways speed per update, taken from the first speed at +24 and the second at +28.
  // The move routine adds it 64 times while the ship glides in.
  putf(E + 8, (f32(P + 28) - f32(P + 24)) / lit(0x8C0AE0C4));
  put8(E + 0, u8(P + 58));
  // 65536 is one full turn; its sign follows the direction of flight, and a speed of zero takes
  // the negative one.
  putf(E + 16, f32(D + 16) > 0.0f ? 65536.0f : -65536.0f);
  return carried::result(testing, D);
}

void ch4GunshipUpdate(uint32_t gunship, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4GunshipUpdate", 0x8C0AD7B0, gunship, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t D = gunship;
  carried::StackFrame frame(296);
  hpGaugeSet(static_cast<int>(D + 40));
  if (u16(D + 48) == 0) {
    enemyKill(at(0), static_cast<int>(D + 40), at(D + 4), at(D + 16), 20, lit(0x8C0AD80C), f5, f6, f7);
    soundEffect(D + 4, 264);
    taskEnd(D);
    return;
  }
  // A nonzero result means the ship has left, so it ends with no explosion or sound.
  if (carried::call8(u32(D + kMove), D, r5, r6, r7, f4, f5, f6, f7) != 0) {
    taskEnd(D);
    return;
  }
  const int32_t heading = s32(D + 32);
  // The matrix stack serves only to work out the four gun points: position, a random sideways
  // shift, then the heading. It is restored before anything is fired.
  njPushMatrixEx();
  njTranslateEx(at(D + 4));
  njTranslate(kCurrent, randomFloat() * lit(0x8C0AD8D4), 0.0f, 0.0f);
  njRotateZ(kCurrent, heading);
  for (uint32_t k = 0; k < 4; ++k)
    njCalcPointEx(at(0x8C0E7678 + 12 * k), at(D + kGunPoints + 12 * k));
  njPopMatrixEx();
  const uint32_t motion = u8(D + kMotion);
  const bool k54 = kind54(D);
  const uint32_t size = frame.top() - 8;
  switch (u8(D + kGunState)) {
  case 0:
    if (motion == 0) {
    } else if (motion == 2 || motion == 4) {
      set_motion(D, motion - 1, modelMotionFrames(kModel, motion - 1), 2);
    } else if (u8(D + kMotionEnded) != 0) {
      set_motion(D, 0, 0.0f, 1);
    }
    break;
  case 1:
    if (motion == 2) {
      const uint32_t counter = u8(D + kGunCounter);
      // Fires on every other update and swaps guns: counts 0, 1, 2, 3 give first gun, nothing,
      // second gun, nothing. The byte wraps at 256, a multiple of 4, so the pattern holds.
      if ((counter & 1) == 0) {
        const uint32_t gun = D + kGunPoints + ((counter & 2) == 0 ? 0 : 12);
        bulletSpriteFireAt10504(k54 ? 34 : 17, at(gun), heading, lit(0x8C0ADA14), 0.0f);
        copy_words(size, 0x8C0E76A8, 2);
        effectFlash(0, k54 ? 0x1840000 : 0x1870000, static_cast<int32_t>(D), at(gun), at(size),
                    static_cast<uint32_t>(heading));
      }
      put8(D + kGunCounter, counter + 1);
    } else if (motion == 1) {
      if (u8(D + kMotionEnded) != 0) {
        put8(D + kGunCounter, 0);
        set_motion(D, 2, 0.0f, 1);
      }
    } else {
      set_motion(D, 1, 0.0f, 0);
    }
    break;
  case 2: {
    bool charged = false;
    if ((u32(core::kPlayFrameCount) & 1) != 0 && (u8(D + kFlameLit) != 0 || u8(D + kFlameLit + 1) != 0)) {
      const uint32_t r1 = randomNext(), r2 = randomNext();
      // With two or more shots left, a flame that has fired may charge again. After the third of
      // four shots only one is left, so that flame stays spent.
      if (u8(D + kShotsLeft) >= 2) {
        put8(D + kFlameSpent, 0);
        put8(D + kFlameSpent + 1, 0);
      }
      // Random angles for the particles, both flames sharing one pair: a1 runs from -0x1000 to
      // 0xFFF, a2 from 0x7000 to 0x8FFF.
      const uint32_t a1 = (r1 & 0x1FFF) - 0x1000, a2 = (r2 & 0x1FFF) + 0x7000;
      for (uint32_t f = 0; f < 2; ++f) {
        if (u8(D + kFlameLit + f) == 0 || u8(D + kFlameSpent + f) != 0)
          continue;
        chargeParticleCreate(u8(D + 42) & 2, D, D + kFlameSpent + f, D + kFlameMatrix + 64 * f, a1, a2, lit(0x8C0ADC08),
                             lit(0x8C0ADC04), lit(0x8C0ADBFC));
        charged = true;
        putf(D + kFlameSize + 4 * f, f32(D + kFlameSize + 4 * f) + lit(0x8C0ADC0C));
        const uint32_t b = u8(D + kBrightness + f);
        // Brightness starts at 0 and rises by 15, so 17 steps land exactly on 255, where the test
        // stops it before the byte wraps.
        if (b != 255)
          put8(D + kBrightness + f, b + 15);
      }
    }
    if (motion == 4) {
      if (u8(D + kShotsLeft) != 0) {
        const uint32_t counter = u8(D + kGunCounter);
        // The counter enters at 240, so 16 updates bring it to 256, which wraps to 0 and fires
        // flame 1. Flame 0 follows at 32, flame 1 at 64, and so on until no shots are left.
        if ((counter & 0x1F) == 0) {
          const uint32_t f = (counter & 0x20) == 0 ? 1 : 0;
          put8(D + kFlameSpent + f, 1);
          putf(D + kFlameSize + 4 * f, 0.0f);
          put8(D + kBrightness + f, 0);
          const int32_t angle = f == 1 ? add(heading, 0x800) : sub(heading, 0x800);
          const uint32_t muzzle = D + kGunPoints + 12 * (2 + f);
          // The angle travels in a float argument as its raw bits; a numeric conversion would
          // change it.
          homingBulletFire(k54 ? 1 : 0, at(muzzle), raw_word<unsigned int, float>(static_cast<uint32_t>(angle)), 1.0f,
                           charged ? lit(0x8C0ADC04) : 0.0f);
          put32(size, u32(0x8C0ADDB4));
          put32(size + 4, u32(0x8C0ADDB4));
          effectFollow(k54 ? 4 : 0, at(D), at(muzzle), at(size), static_cast<uint32_t>(heading), 0.0f);
          put8(D + kShotsLeft, u8(D + kShotsLeft) - 1);
          soundEffect(muzzle, 263);
        }
        put8(D + kGunCounter, counter + 1);
      }
    } else if (motion == 3) {
      const float at_frame = f32(D + kFrame);
      // The flames light at set frames of the opening motion, each at its own.
      if (at_frame >= lit(0x8C0ADC68))
        put8(D + kFlameLit + 1, 1);
      if (at_frame >= lit(0x8C0ADC6C))
        put8(D + kFlameLit, 1);
      if (u8(D + kMotionEnded) != 0) {
        put8(D + kGunCounter, 240);
        set_motion(D, 4, 0.0f, 1);
      }
    } else {
      set_motion(D, 3, 0.0f, 0);
    }
    break;
  }
  default:
    break;
  }
  // Stepping comes last, so the ended flag always belongs to the motion chosen above and not to
  // the one just replaced.
  put8(D + kMotionEnded,
       modelMotionStep(lit(0x8C0ADDC0), u8(D + kMotionMode), kModel, u8(D + kMotion), gptr<float>(D + kFrame)));
}

void ch4GunshipDraw(uint32_t gunship, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4GunshipDraw", 0x8C0AD560, gunship, f4, f5, f6, f7);
  const uint32_t D = gunship;
  carried::StackFrame frame(304);
  const float y = f32(D + 8), z = f32(D + 12) - player::planeDepth();
  njPushMatrixEx();
  njTranslate(kCurrent, f32(D + 4), y, z);
  njRotateX(kCurrent, 0x4000);
  njRotateY(kCurrent, s32(D + 32));
  njRotateZ(kCurrent, s32(D + 36));
  // The stored result has two uses: zero lets the hit record be filed, and nonzero ends the ship
  // once its last move state is reached.
  put8(D, enemyModelDrawMotion(0x8000001, kModel, at(D + 40), u8(D + kMotion), f32(D + kFrame), y, z, f7));
  if (u8(D) == 0)
    hitFile(3, at(D + 40));
  const uint32_t sprite = kind54(D) ? 0x21840000 : 0x218D0000;
  const uint32_t point = frame.top() - 12, scale = frame.top() - 20;
  for (uint32_t f = 0; f < 2; ++f) {
    njPushMatrixEx();
    copy_words(point, f == 0 ? 0x8C0E7660 : 0x8C0E766C, 3);
    njTranslateEx(at(point));
    njRotateY(kCurrent, f == 0 ? -2048 : 2048);
    // Kept even when the flame has no size, since the charge particles are given this matrix's
    // address.
    njGetMatrix(at(D + kFlameMatrix + 64 * f));
    const float size = f32(D + kFlameSize + 4 * f);
    if (size > 0.0f) {
      // A random factor makes the flame flicker; the stored size itself is not changed.
      const float s = size * (1.0f + randomFloat() * lit(0x8C0AD79C));
      put8(draw::kSpriteAlpha, u8(D + kBrightness + f));
      putf(scale, s);
      putf(scale + 4, s);
      spriteAtMatrixDepth(sprite, 0x10A02, at(scale), 0, lit(0x8C0AD7A4));
    }
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

uint32_t ch4GunshipMove(uint32_t gunship) {
  CARRIED_ENTRY("ch4GunshipMove", 0x8C0ADE98, gunship);
  const uint32_t D = gunship, E = D + 316;
  switch (u8(D + kMoveState)) {
  case 0: {
    // The delay is lowered before the test: 1 ends the wait on the first call, while 0 wraps to
    // 65535. The ship drifts at its first speed meanwhile.
    const uint16_t left = static_cast<uint16_t>(u16(E + 4) - 1);
    put16(E + 4, left);
    if (left == 0) {
      if (u8(E) != 0) {
        put8(D + kShotsLeft, 4);
        put8(D + kGunState, 2);
      } else {
        put8(D + kGunState, 1);
      }
      // The depth at the end of the wait becomes the start of the glide. The guns are switched on
      // in the same step, so the ship may fire as it comes in.
      putf(E + 20, f32(D + 12));
      puts32(E + 12, 0);
      put8(D + kMoveState, u8(D + kMoveState) + 1);
    }
    break;
  }
  case 1: {
    // Steps of 0x200 reach 0x8000 on the 64th call.
    const int32_t phase = add(s32(E + 12), 0x200);
    puts32(E + 12, phase);
    putf(D + 16, f32(D + 16) + f32(E + 8));
    if (phase >= 0x8000) {
      // Depth and roll are set to exactly zero at the end, so no rounding error remains.
      putf(D + 12, 0.0f);
      puts32(D + 36, 0);
      if (u8(E) != 0)
        put16(E + 2, 0);
      put8(D + kMoveState, u8(D + kMoveState) + 1);
    } else {
      const float k = lit(0x8C0AE018);
      // The cosine falls from 1 to -1 over half a turn, so the bracket falls smoothly from 2k to
      // zero and the ship eases onto the plane.
      putf(D + 12, f32(E + 20) * (k + njCos(phase) * k));
      // The roll unwinds fast at first and slowly at the end: at phase 0x4000, 1 - sin(0x2000) is
      // about 0.293, leaving some 19195 of 65536 units.
      puts32(D + 36, trunc((1.0f - njSin(phase >> 1)) * f32(E + 16)));
    }
    break;
  }
  case 2:
    if (u8(E) != 0) {
      // A homing ship scales its speed each update while it has shots. Once they are gone the guns
      // go off, the speed step is applied with its sign reversed, and the ship rolls with its
      // speed. A sprite-gun ship skips all this and flies on firing.
      if (u8(D + kShotsLeft) != 0) {
        putf(D + 16, f32(D + 16) * lit(0x8C0AE024));
      } else {
        put8(D + kGunState, 0);
        const float vx = f32(D + 16) - f32(E + 8) * lit(0x8C0AE018);
        putf(D + 16, vx);
        puts32(D + 36, trunc(vx * lit(0x8C0AE020) + static_cast<float>(s32(D + 36))));
      }
    }
    // Only this last state looks at the draw's result, so a ship still waiting or gliding in is
    // not removed by it.
    if (u8(D) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  // Only x and y follow the velocity; depth is set by the glide alone.
  putf(D + 4, f32(D + 4) + f32(D + 16));
  putf(D + 8, f32(D + 8) + f32(D + 20));
  return carried::result(testing, 0u);
}

} // namespace game
