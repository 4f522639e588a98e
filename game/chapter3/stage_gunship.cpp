// Chapter 3's gunship: a large enemy with a task of its own that flies in,
// opens and fires while it runs sideways, closes and leaves; its update keeps
// the gauge, runs the stored movement, places the muzzles and runs the attack
// cycle, and its draw files the hit record and draws the two muzzle glows.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// The chapter 3 spawner's 8 extra bytes.
constexpr uint32_t kSide = 0, kSpare = 2, kAccel = 4;
constexpr uint32_t kModel = 0x20000;

// The low bit of the hit kind chooses between two sets of values: the bullets and effects fired in
// the update, and the glow sprite in the draw.
inline bool kind_even(uint32_t r) { return (guest::read8(r + kEnemyHit + kHitKind) & 1) == 0; }
inline uint32_t heading(uint32_t r) { return guest::read32(r + kFacing); }

// Leaves kGunFinished alone. ch3GunshipUpdate ends with modelMotionStep, which steps the new
// motion in the same update and rewrites that flag, so the finished test of the next update speaks
// for the new motion.
void set_motion(uint32_t r, uint8_t motion, float frame, uint8_t play) {
  guest::write8(r + kGunMotion, motion);
  set_f32(r + kGunFrame, frame);
  guest::write8(r + kGunPlayMode, play);
}

// Called on even counters only, so bit 1 flips from shot to shot: counters 0, 2, 4 and 6 use
// muzzles 0, 1, 0 and 1. pair is 8 bytes of the caller's stack frame, filled here for effectFlash.
void fire_sprite(uint32_t r, uint32_t pair) {
  guest::write32(pair, word(0x8C0E6370));
  guest::write32(pair + 4, word(0x8C0E6374));
  const uint32_t muzzle = (guest::read8(r + kGunCounter) & 2) == 0 ? r + kGunMuzzles : r + kGunMuzzles + 12;
  const bool even = kind_even(r);
  bulletSpriteFireAt10504(even ? 0x22 : 0x11, gptr<RawWord>(muzzle), static_cast<int>(heading(r)), lit(0x8C0A7DF4),
                          0.0f);
  effectFlash(0, even ? 0x1840000 : 0x1870000, static_cast<int32_t>(r), gptr<uint32_t>(muzzle), gptr<uint32_t>(pair),
              heading(r));
}

// Offsets of one homing muzzle's fields in the gunship's record, so charge, fire_homing and
// draw_glow serve both muzzles with the same code. turn is an angle with 0x10000 to the full turn:
// 0x800 is 11.25 degrees, to one side for kA and to the other for kB.
struct Muzzle {
  uint32_t charge, fired, matrix, size, alpha, point;
  int32_t turn;
};
constexpr Muzzle kA{kGunChargeA, kGunFiredA, kGunMatrixA, kGunSizeA, kGunAlphaA, kGunMuzzles + 24, -0x800};
constexpr Muzzle kB{kGunChargeB, kGunFiredB, kGunMatrixB, kGunSizeB, kGunAlphaB, kGunMuzzles + 36, 0x800};

// Builds up the glows, on odd play frames only. A muzzle takes part while its charge flag is set
// and its fired flag is clear.
void charge(uint32_t r) {
  if ((guest::read32(core::kPlayFrameCount) & 1) == 0)
    return;
  if (guest::read8(r + kGunChargeA) == 0 && guest::read8(r + kGunChargeB) == 0)
    return;
  // Both numbers are drawn before the muzzles are looked at, so the count drawn does not depend on
  // which of them is charging.
  const uint32_t r1 = randomNext();
  const uint32_t r2 = randomNext();
  // A muzzle that has fired recharges only if its turn will come again. With three shots, B fires
  // and leaves 2, so its flag is cleared and it recharges; A fires and leaves 1, so A stays dark
  // while B fires the last.
  if (guest::read8(r + kGunShots) >= 2) {
    if (guest::read8(r + kGunFiredA) != 0)
      guest::write8(r + kGunFiredA, 0);
    if (guest::read8(r + kGunFiredB) != 0)
      guest::write8(r + kGunFiredB, 0);
  }
  // a1 runs from -0x1000 to 0xFFF, an eighth of a turn around zero, and a2 from 0x7000 to 0x8FFF,
  // the same spread around half a turn.
  const uint32_t a1 = (r1 & 0x1FFF) - 0x1000, a2 = (r2 & 0x1FFF) + 0x7000;
  for (const Muzzle* m : {&kA, &kB}) {
    if (guest::read8(r + m->charge) == 0 || guest::read8(r + m->fired) != 0)
      continue;
    // The particle is given addresses inside the gunship's record: the fired flag, and the matrix
    // that draw_glow stores.
    chargeParticleCreate(guest::read8(r + kEnemyHit + kHitKind) & 2, r, r + m->fired, r + m->matrix, a1, a2,
                         lit(0x8C0A7FE8), lit(0x8C0A7FE4), lit(0x8C0A7FDC));
    add_f32(r + m->size, lit(0x8C0A7FEC));
    const uint8_t alpha = guest::read8(r + m->alpha);
    // -1 is 255, full alpha. Steps of 15 from 0 land on it exactly after 17 steps; a step that
    // does not divide 255 would miss this test and wrap.
    if (static_cast<int8_t>(alpha) != -1)
      guest::write8(r + m->alpha, static_cast<uint8_t>(alpha + 15));
  }
}

// Fires one muzzle and restarts its glow: the fired flag makes charge skip it, and size and alpha
// return to zero. The caller has checked that kGunShots is not zero, which keeps the decrement at
// the end from wrapping to 255.
void fire_homing(uint32_t r, uint32_t pair) {
  // Shots fall on multiples of 32, so bit 5 alternates the muzzles: counter 0 takes B, 32 takes A,
  // 64 takes B.
  const Muzzle& m = (guest::read8(r + kGunCounter) & 0x20) != 0 ? kA : kB;
  guest::write8(r + m.fired, 1);
  set_f32(r + m.size, 0.0f);
  guest::write8(r + m.alpha, 0);
  const uint32_t angle = heading(r) + static_cast<uint32_t>(m.turn);
  const uint32_t point = r + m.point;
  const bool even = kind_even(r);
  homingBulletFire(even ? 1 : 0, gptr<float>(point), RawWord(angle), 1.0f, 0.0f);
  guest::write32(pair, word(0x8C0A8184));
  guest::write32(pair + 4, word(0x8C0A8184));
  effectFollow(even ? 4 : 0, gptr<int>(r), gptr<RawWord>(point), gptr<RawWord>(pair), heading(r), 0.0f);
  guest::write8(r + kGunShots, static_cast<uint8_t>(guest::read8(r + kGunShots) - 1));
}

// top is the top of the caller's stack frame, which must leave 24 bytes free below it for the
// point and the size pair.
void draw_glow(uint32_t r, const Muzzle& m, uint32_t glow_point, uint32_t sprite, uint32_t top) {
  const uint32_t point = top - 12, pair = top - 24;
  njPushMatrixEx();
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(point + i, word(glow_point + i));
  njTranslateEx(gptr<float>(point));
  njRotateY(gptr<float>(0), m.turn);
  // Stored even while the glow has no size, because charge hands this matrix to a particle before
  // it first adds to the size.
  njGetMatrix(gptr<float>(r + m.matrix));
  const float size = f32(r + m.size);
  if (size > 0.0f) {
    const float s = size * (randomFloat() * lit(0x8C0A7B84) + 1.0f);
    set_f32(pair, s);
    set_f32(pair + 4, s);
    guest::write8(draw::kSpriteAlpha, guest::read8(r + m.alpha));
    spriteAtMatrixDepth(sprite, 0x10A02, gptr<float>(pair), 0, lit(0x8C0A7B8C));
  }
  njPopMatrixEx();
}

} // namespace

// Makes the task with extra bytes behind the common head and stores their address in kGunExtra.
// The caller must fill those bytes and set kGunMove before the first update, which calls that
// address without a test. Returns 0 when no task could be made.
uint32_t ch3GunshipCreate(uint32_t block, uint32_t extra) {
  CARRIED_ENTRY("ch3GunshipCreate", at::kCh3GunshipCreate, block, extra);
  const uint32_t r = taskCreate(at::kCh3GunshipUpdate, at::kCh3GunshipDraw, static_cast<int32_t>(kGunHead + extra), 3);
  if (r == 0)
    return carried::result(testing, 0u);
  guest::write8(r + kGunMoveState, 0);
  enemyInit(gptr<unsigned char>(r), gptr<RawWord>(block), 20, gptr<HitEntry>(0x8C0E63C8), gptr<HitEntry>(0x8C0E63C8));
  set_f32(r + kVZ, 0.0f);
  set_f32(r + kVY, 0.0f);
  set_f32(r + kVX, 0.0f);
  guest::write8(r + kGunChargeB, 0);
  guest::write8(r + kGunChargeA, 0);
  set_f32(r + kGunSizeB, 0.0f);
  set_f32(r + kGunSizeA, 0.0f);
  for (const uint32_t o : {kGunAlphaB, kGunAlphaA, kGunFiredB, kGunFiredA, kGunFinished})
    guest::write8(r + o, 0);
  guest::write8(r + kGunPlayMode, 1);
  guest::write8(r + kGunMotion, 0);
  set_f32(r + kGunFrame, 0.0f);
  guest::write8(r + kGunAttack, 0);
  guest::write8(r + kGunCounter, 0);
  guest::write32(r + kGunExtra, r + kGunHead);
  return carried::result(testing, r);
}

// Binds ch3GunshipMove to a new gunship. The block gives the starting vertical speed at 24, the
// sideways acceleration at 28 and the side at 57.
uint32_t ch3Gunship(uint32_t block) {
  CARRIED_ENTRY("ch3Gunship", at::kCh3Gunship, block);
  const uint32_t r = ch3GunshipCreate(block, 8);
  if (r == 0)
    return carried::result(testing, 0u);
  const uint32_t x = guest::read32(r + kGunExtra);
  guest::write32(r + kGunMove, at::kCh3GunshipMove);
  set_f32(r + kVX, 0.0f);
  guest::write32(r + kVY, guest::read32(block + 24));
  set_f32(r + kVZ, 0.0f);
  guest::write16(x + kSpare, 0);
  guest::write8(x + kSide, guest::read8(block + 57));
  guest::write32(x + kAccel, guest::read32(block + 28));
  return carried::result(testing, r);
}

// Moves by state: 0 flies in until y is below a mark, 1 raises the vertical speed to a limit, 2
// runs sideways, 3 leaves. Returns 1 when the task should end. It runs before the attack switch of
// the update, so a change to kGunAttack acts in the same frame.
uint32_t ch3GunshipMove(uint32_t r) {
  CARRIED_ENTRY("ch3GunshipMove", at::kCh3GunshipMove, r);
  const uint32_t x = guest::read32(r + kGunExtra);
  switch (guest::read8(r + kGunMoveState)) {
  case 0:
    if (f32(r + kY) < lit(0x8C0A83D4)) {
      guest::write8(r + kGunAttack, 1);
      guest::write8(r + kGunMoveState, 1);
    }
    break;
  case 1:
    add_f32(r + kVY, lit(0x8C0A83D8));
    if (lit(0x8C0A83DC) < f32(r + kVY))
      guest::write8(r + kGunMoveState, 2);
    break;
  case 2: {
    bool stop = false;
    // A side other than zero runs towards larger x, zero towards smaller x. The acceleration is
    // added for one and subtracted for the other, and the speed is clamped at the limit.
    if (guest::read8(x + kSide) != 0) {
      if (f32(r + kX) > lit(0x8C0A83E0)) {
        stop = true;
      } else if (f32(r + kVX) < lit(0x8C0A83E4)) {
        add_f32(r + kVX, f32(x + kAccel));
        if (f32(r + kVX) > lit(0x8C0A83E4))
          set_f32(r + kVX, lit(0x8C0A83E4));
      }
    } else {
      if (f32(r + kX) < lit(0x8C0A83E8)) {
        stop = true;
      } else if (f32(r + kVX) > lit(0x8C0A83EC)) {
        set_f32(r + kVX, f32(r + kVX) - f32(x + kAccel));
        if (f32(r + kVX) < lit(0x8C0A83EC))
          set_f32(r + kVX, lit(0x8C0A83EC));
      }
    }
    if (stop) {
      guest::write32(r + kVX, 0);
      guest::write32(r + kVY, 0);
      guest::write8(r + kGunAttack, 0);
      guest::write8(r + kGunMoveState, 3);
    }
    // The literal at 0x8C0A83F0 is the floor here and the step in state 3, so changing it alters
    // both. This test also runs in the frame of the stop, on the vertical speed just cleared.
    if (lit(0x8C0A83F0) < f32(r + kVY))
      set_f32(r + kVY, f32(r + kVY) - lit(0x8C0A83F4));
    break;
  }
  case 3:
    if (lit(0x8C0A83F8) < f32(r + kVY))
      set_f32(r + kVY, f32(r + kVY) - lit(0x8C0A83F0));
    // The flag comes from the last ch3GunshipDraw. Only this state reads it, so being clipped
    // while still flying in does not end the gunship.
    if (guest::read8(r + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  add_f32(r + kX, f32(r + kVX));
  add_f32(r + kY, f32(r + kVY));
  return carried::result(testing, 0u);
}

void ch3GunshipUpdate(uint32_t r, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch3GunshipUpdate", at::kCh3GunshipUpdate, r, w1, w2, w3, f1, f2, f3, f4);
  carried::StackFrame frame(296);
  const uint32_t pair = frame.top() - 8;
  hpGaugeSet(static_cast<int>(r + kEnemyHit));
  // Death is settled before the movement runs, and both early exits return straight after taskEnd
  // so the ended task's record is not used again.
  if (guest::read16(r + kEnemyHit + kHitPoints) == 0) {
    enemyKill(RawWord(0), static_cast<int>(r + kEnemyHit), gptr<float>(r + kEnemyPosition),
              gptr<float>(r + kEnemyVelocity), 20, lit(0x8C0A7BEC), f2, f3, f4);
    soundEffect(r + kEnemyPosition, 13);
    taskEnd(r);
    return;
  }
  if (carried::call8(guest::read32(r + kGunMove), r, w1, w2, w3, f1, f2, f3, f4) != 0) {
    taskEnd(r);
    return;
  }
  njPushMatrixEx();
  njTranslateEx(gptr<float>(r + kEnemyPosition));
  // One random sideways shift for all four muzzle points, applied before the heading so that it
  // stays along x whichever way the gunship faces.
  njTranslate(gptr<float>(0), randomFloat() * lit(0x8C0A7CB4), 0.0f, 0.0f);
  njRotateZ(gptr<float>(0), static_cast<int32_t>(heading(r)));
  for (uint32_t k = 0; k < 4; ++k)
    njCalcPointEx(gptr<float>(0x8C0E6340 + 12 * k), gptr<float>(r + kGunMuzzles + 12 * k));
  njPopMatrixEx();
  // finished is the answer of the previous update's modelMotionStep, and it belongs to the motion
  // read here.
  const uint8_t motion = guest::read8(r + kGunMotion);
  const bool finished = guest::read8(r + kGunFinished) != 0;
  switch (guest::read32(r + kGunAttack) & 0xFF) {
  case 0:
    // Closing reuses the opening motions: 2 goes back to 1 and 4 to 3, entered at the last frame
    // with play mode 2. Once that has finished, motion 0 is the rest pose.
    if (motion == 2 || motion == 4) {
      const uint8_t back = static_cast<uint8_t>(motion - 1);
      set_motion(r, back, modelMotionFrames(kModel, back), 2);
    } else if (motion != 0 && finished) {
      set_motion(r, 0, 0.0f, 1);
    }
    break;
  case 1:
    if (motion == 2) {
      const uint8_t c = guest::read8(r + kGunCounter);
      // One shot every second update. The byte counter wraps from 255 to 0 without upsetting the
      // alternation, since 254 uses muzzle 1 and 0 uses muzzle 0.
      if ((c & 1) == 0)
        fire_sprite(r, pair);
      guest::write8(r + kGunCounter, static_cast<uint8_t>(c + 1));
    } else if (motion == 1) {
      if (finished) {
        guest::write8(r + kGunCounter, 0);
        set_motion(r, 2, 0.0f, 1);
      }
    } else {
      set_motion(r, 1, 0.0f, 0);
    }
    break;
  case 2:
    charge(r);
    if (motion == 4) {
      if (guest::read8(r + kGunShots) != 0) {
        const uint8_t c = guest::read8(r + kGunCounter);
        if ((c & 0x1F) == 0)
          fire_homing(r, pair);
        guest::write8(r + kGunCounter, static_cast<uint8_t>(c + 1));
      }
    } else if (motion == 3) {
      // The charge starts while the opening motion still plays. The tests use "at or past" because
      // the frame is a float and may step over the exact mark.
      if (lit(0x8C0A8048) <= f32(r + kGunFrame))
        guest::write8(r + kGunChargeB, 1);
      if (lit(0x8C0A804C) <= f32(r + kGunFrame))
        guest::write8(r + kGunChargeA, 1);
      if (finished) {
        // From 240 the counter needs 16 updates to wrap to 0, so the first homing shot waits that
        // long and the later ones follow 32 updates apart.
        guest::write8(r + kGunCounter, 240);
        set_motion(r, 4, 0.0f, 1);
      }
    } else {
      set_motion(r, 3, 0.0f, 0);
    }
    break;
  default:
    break;
  }
  guest::write8(r + kGunFinished,
                static_cast<uint8_t>(modelMotionStep(lit(0x8C0A818C), guest::read8(r + kGunPlayMode), kModel,
                                                     guest::read8(r + kGunMotion), gptr<float>(r + kGunFrame))));
}

void ch3GunshipDraw(uint32_t r, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch3GunshipDraw", at::kCh3GunshipDraw, r, f1, f2, f3, f4);
  carried::StackFrame frame(304);
  njPushMatrixEx();
  const float y = f32(r + kY), z = f32(r + kZ) - player::planeDepth();
  njTranslate(gptr<float>(0), f32(r + kX), y, z);
  njRotateX(gptr<float>(0), 0x4000);
  // After the quarter turn about X the model's Y axis lies along the old Z axis, so the heading
  // goes to njRotateY here but to njRotateZ for the muzzles.
  njRotateY(gptr<float>(0), static_cast<int32_t>(heading(r)));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(r + kEnemyAngle + 8)));
  const uint8_t clip =
      static_cast<uint8_t>(enemyModelDrawMotion(0x08000001, kModel, gptr<unsigned short>(r + kEnemyHit),
                                                guest::read8(r + kGunMotion), f32(r + kGunFrame), y, z, f4));
  guest::write8(r + kEnemyClipped, clip);
  // A clipped gunship files no hit record for this frame.
  if (clip == 0)
    hitFile(3, gptr<HitRecord>(r + kEnemyHit));
  const uint32_t sprite = kind_even(r) ? 0x21840000 : 0x218D0000;
  draw_glow(r, kA, 0x8C0E6328, sprite, frame.top());
  draw_glow(r, kB, 0x8C0E6334, sprite, frame.top());
  njPopMatrixEx();
}

} // namespace game
