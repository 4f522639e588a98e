// Chapter 1's boss: the closing phase (shell salvos, and while the boss timer
// leaves time, part A's charges and homing volleys), the two fire points, the
// charge particles and part A's break.
#include <bit>

#include "game/bullets/effects.h"
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter1::boss {

namespace {

// Restarts the boss on a motion from frame 0 with the loop bit off, so that it can run to an end.
// kBossMotionDone is not touched; the states that start a motion leave the waiting to the
// following state, on a later call.
void start_motion(uint32_t b, uint32_t motion, float step) {
  u8(b + kBossMotion, motion);
  u8(b + kBossMotionFlags, 0);
  f32(b + kBossMotionFrame, 0.0f);
  f32(b + kBossMotionStep, step);
}

// Clears bits 1 and 7 of the body record's hit flags; the mask 0xFF7D keeps the other fourteen
// bits.
void open_body(uint32_t b) {
  const uint32_t flags = b + kBossBodyHit + enemies::kHitFlags;
  guest::write16(flags, static_cast<uint16_t>(guest::read16(flags) & 0xFF7D));
}

uint32_t time_left() { return guest::read32(enemies::kBossTimerValue); }

// A point of the boss's frame: translated to the boss, turned about Z.
void fire_point(uint32_t b, uint32_t offset, uint32_t out) {
  const gptr<float> current(0);
  njPushMatrixEx();
  // The boss's depth and its X and Y angles are left out, so the point turns in the XY plane
  // alone.
  njTranslate(current, f32(b + kBossPosition), f32(b + kBossPosition + 4), 0.0f);
  njRotateZ(current, s32(b + kBossRotation + 8));
  njCalcPointEx(gptr<float>(offset), gptr<float>(out));
  njPopMatrixEx();
}

void salvo(uint32_t b, const carried::StackFrame& frame) {
  const uint32_t start = frame.top() - 32, end = frame.top() - 16;
  guest::write32(start, lit32(0x8C08F620));
  guest::write32(start + 4, lit32(0x8C08F62C));
  guest::write32(start + 8, lit32(0x8C08F634));
  // The low bit of the salvo count alternates the polarity: salvos 0 to 3 give 0, 1, 0, 1. The
  // caller must raise the count after this call, not before.
  const uint8_t polarity = u8(b + kBossShellSalvos) & 1;
  // These two draws are thrown away but still advance the generator; without them the draws below
  // would yield other values.
  randomNext();
  randomNext();
  const uint32_t r3 = randomNext();
  const uint32_t r4 = modu32(randomNext(), 3);
  const uint32_t s1 = r3 & 3;
  // Adding 1 to 3 modulo 4 makes s2 differ from s1: with s1 = 3 and r4 = 1, 5 mod 4 gives 1.
  const uint32_t s2 = mods32((s1 + r4 + 1) & 0xFF, 4);
  const uint32_t r5 = randomNext();
  const uint32_t k = (r5 & 1) + 1;
  const uint8_t level = difficulty();
  const uint32_t n = level == 2 ? 5 : 4;
  for (uint32_t i = 0; i < n; ++i) {
    // Difficulty 0 drops shell 1 or 2 and fires three. The skip comes before the shell's own
    // random draws, so it uses none of them.
    if (level == 0 && i == k)
      continue;
    uint32_t a = modu32(randomNext(), 3);
    // The two picked shells keep a in 0 to 2, the rest get 3 to 5. A fifth shell, index 4, is
    // never picked, as s1 and s2 stay below 4.
    if (i != s1 && i != s2)
      a += 3;
    // The tables lie 48 bytes apart, room for four 12-byte points, so the fifth shell depends on
    // the level 2 table.
    const uint32_t table = level == 2 ? 0x8C0DA294 : 0x8C0DA264;
    const float spread = lit(level == 2 ? 0x8C08F7A8 : 0x8C08F870);
    copy3(end, table + 12 * i);
    const float jitter = randomFloat() * spread;
    f32(end, f32(end) + jitter);
    // With a from 0 to 5 the third argument falls from 128 to 78 while the last rises from 160 to
    // 220.
    ch1BossShellCreate(start, end, 128 - 10 * a, static_cast<char>(polarity), static_cast<uint16_t>(160 + 12 * a));
  }
}

// One frame of building up. Both floats are tested before the step is added, so they may finish
// slightly past their limits. The size has no limit here; state 8's timer ends its growth.
void charge(uint32_t b) {
  if (f32(b + kBossChargeFloatA) < lit(0x8C08FBCC))
    f32(b + kBossChargeFloatA, f32(b + kBossChargeFloatA) + lit(0x8C08FBD0));
  if (f32(b + kBossChargeFloatB) < lit(0x8C08FBD4))
    f32(b + kBossChargeFloatB, f32(b + kBossChargeFloatB) + lit(0x8C08FBD8));
  // The test is for exactly 255, which steps of 5 reach from 0 after 51 frames. A step that does
  // not divide 255 would miss it and wrap the byte.
  if (u8(b + kBossChargeGlow) != 255)
    u8(b + kBossChargeGlow, u8(b + kBossChargeGlow) + 5);
  f32(b + kBossChargeSize, f32(b + kBossChargeSize) + lit(0x8C08FBDC));
  ch1BossChargeA(b, u8(b + kBossHomingPolarity));
}

// Fires the homing shots from point A, releases the charge and picks the next state: 7 for another
// charge, or 9 after the fourth volley.
void volley(uint32_t b, float f7) {
  const uint8_t polarity = u8(b + kBossHomingPolarity);
  const uint8_t volleys = u8(b + kBossHomingVolleys);
  const auto shot = [&](uint32_t angle) {
    ch1BossHomingCreate(static_cast<char>(polarity), b + kBossPointA, angle, 1.0f);
  };
  if (difficulty() != 0) {
    // Five shots 0x1A00 apart, centred on 0x8000.
    for (const uint32_t angle : {0x4C00u, 0x6600u, 0x8000u, 0x9A00u, 0xB400u})
      shot(angle);
  } else {
    shot(0x5000);
    // The middle shot switches sides: counts 0 to 3 give 0x9000, 0x7000, 0x9000, 0x7000.
    shot((volleys & 1) != 0 ? 0x7000 : 0x9000);
    shot(0xB000);
  }
  u8(b + kBossHomingVolleys, volleys + 1);
  soundEffect(0, 261);
  u8(b + kBossChargeReleased, 1);
  shockRingFire(polarity == 0 ? 7 : 4, static_cast<int32_t>(0x8C0DA2D0), gptr<uint32_t>(0), 31, 1.0f, 1.0f,
                lit(0x8C08FB40), f7);
  // Kept apart because state 7 resets kBossHomingPolarity while the flash of this volley may still
  // be drawn.
  u8(b + kBossLastHomingPolarity, polarity);
  u32(b + kBossFireFlash, lit32(0x8C08FB4C));
  if (u8(b + kBossHomingVolleys) == 4) {
    u16(b + kBossTimer, 0);
    u8(b + kBossChargeGlow, 0);
    u8(b + kBossClosingState, 9);
  } else {
    u8(b + kBossClosingState, 7);
  }
}

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

// Runs one frame of the closing phase. States 2 and 3 repeat salvos; after four, with enough time,
// 4 to 6 ready part A, 7 and 8 charge and fire four volleys, and 9 and 10 lead back to 2. States
// 11 to 13 handle the break. Returns 1 once states 3 or 10 find the time below 0x30000, otherwise
// 0.
uint32_t ch1BossStep20(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch1BossStep20", kCh1BossStep20, boss, f4, f5, f6, f7);
  carried::StackFrame frame(40);
  const uint32_t b = boss;
  // Preempts whatever state is running. The break clears kBossPartAHidden, so this does not fire
  // again on the following frame.
  if (u8(b + kBossPartAHidden) != 0 && guest::read16(b + kBossPartAHit + enemies::kHitPoints) == 0)
    u8(b + kBossClosingState, 11);
  const auto next = [b] { u8(b + kBossClosingState, u8(b + kBossClosingState) + 1); };
  switch (u8(b + kBossClosingState)) {
  case 0:
    u8(b + kBossShellSalvos, 0);
    next();
    [[fallthrough]];
  case 1:
    // Tests the float's exponent bits: all clear means zero (or a denormal), so the running motion
    // must be at frame 0 before the body opens.
    if ((u32(b + kBossMotionFrame) & 0x7F800000) == 0) {
      open_body(b);
      next();
    }
    break;
  case 2:
    start_motion(b, 10, lit(0x8C08F5A0));
    u16(b + kBossTimer, 0);
    next();
    break;
  case 3:
    // State 2 leaves the timer at 1, so this matches on the 64th call in state 3, once per motion.
    if (u16(b + kBossTimer) == 64) {
      salvo(b, frame);
      u8(b + kBossShellSalvos, u8(b + kBossShellSalvos) + 1);
      soundEffect(0, 262);
    }
    if (u8(b + kBossMotionDone) != 0) {
      bool homing = false;
      if (u8(b + kBossShellSalvos) == 4) {
        u8(b + kBossShellSalvos, 0);
        // With less time than this the count still restarts, and another round of salvos follows
        // instead of the charges.
        homing = time_left() > 0xAFFFF;
      }
      if (homing) {
        u8(b + kBossMotion, 0);
        f32(b + kBossMotionStep, 1.0f);
        u8(b + kBossMotionFlags, 0);
        f32(b + kBossMotionFrame, 0.0f);
        u16(b + kBossTimer, 0);
        next();
      } else {
        // Returning here skips the timer, flash and sound slot updates at the bottom.
        if (time_left() < 0x30000)
          return carried::result(testing, 1u);
        u8(b + kBossHomingVolleys, 0);
        u8(b + kBossClosingState, 2);
      }
    }
    break;
  case 4:
    if (u8(b + kBossMotionDone) != 0)
      next();
    break;
  case 5:
    start_motion(b, 1, lit(0x8C08F8F4));
    u16(b + kBossTimer, 0);
    if (u8(b + kBossPartAHidden) != 0)
      soundPlay(0, 258);
    next();
    break;
  case 6:
    // An exact float comparison: the sound depends on the frame landing precisely on this literal.
    if (u8(b + kBossPartAHidden) != 0 && f32(b + kBossMotionFrame) == lit(0x8C08F940))
      soundPlay(0, 259);
    if (u8(b + kBossMotionDone) != 0) {
      u8(b + kBossPartAState, 1);
      next();
    }
    break;
  case 7:
    u16(b + kBossTimer, 0);
    u32(b + kBossChargeFloatA, lit32(0x8C08F9B8));
    u32(b + kBossChargeFloatB, lit32(0x8C08F9BC));
    u8(b + kBossChargeReleased, 0);
    // Point A is taken once per charge, so the glow and the shots share it even if the boss moves
    // meanwhile.
    ch1BossPointA(b);
    u8(b + kBossChargeGlow, 0);
    u32(b + kBossChargeSize, lit32(0x8C08F9C4));
    u8(b + kBossHomingPolarity, 0);
    u8(b + kBossSoundSlot2, soundPlay(b + kBossPosition, 270));
    next();
    break;
  case 8:
    // The first call sees 1, so charge runs 75 times and volley follows on the 76th.
    if (u16(b + kBossTimer) <= 75)
      charge(b);
    else
      volley(b, f7);
    break;
  case 9:
    u8(b + kBossPartAState, 0);
    soundPlay(0, 260);
    start_motion(b, 3, lit(0x8C08FC20));
    next();
    break;
  case 10:
    if (u8(b + kBossMotionDone) != 0) {
      if (time_left() < 0x30000)
        return carried::result(testing, 1u);
      u8(b + kBossClosingState, 2);
    }
    break;
  case 11:
    sequenceStop(u8(b + kBossSoundSlot2));
    u8(b + kBossSoundSlot2, 255);
    ch1BossPartABreak(b, f4, f5, f6, f7);
    u8(b + kBossChargeReleased, 1);
    u8(b + kBossChargeGlow, 0);
    next();
    break;
  case 12:
    if (u8(b + kBossMotionDone) != 0) {
      start_motion(b, 0, 1.0f);
      next();
    }
    break;
  case 13:
    if (u8(b + kBossMotionDone) != 0) {
      open_body(b);
      u8(b + kBossClosingState, 2);
    }
    break;
  default:
    break;
  }
  // Runs after the switch, so a state that writes 0 leaves 1 for the next call.
  u16(b + kBossTimer, u16(b + kBossTimer) + 1);
  if (f32(b + kBossFireFlash) > 0.0f)
    f32(b + kBossFireFlash, f32(b + kBossFireFlash) - lit(0x8C08FD24));
  u8(b + kBossSoundSlot2, sequencePlaying(u8(b + kBossSoundSlot2), 270));
  return carried::result(testing, 0u);
}

// Recomputes point A from the boss's pose, then scales it in place; X takes a different factor on
// each side of zero. Without the fresh fire_point result the factors would compound from call to
// call.
void ch1BossPointA(uint32_t boss) {
  CARRIED_ENTRY("ch1BossPointA", kCh1BossPointA, boss);
  const uint32_t p = boss + kBossPointA;
  fire_point(boss, 0x8C0DA234, p);
  f32(p, f32(p) * lit(f32(p) > 0.0f ? 0x8C08F144 : 0x8C08F14C));
  f32(p + 4, f32(p + 4) * lit(0x8C08F148));
}

void ch1BossPointB(uint32_t boss) {
  CARRIED_ENTRY("ch1BossPointB", kCh1BossPointB, boss);
  const uint32_t p = boss + kBossPointB;
  fire_point(boss, 0x8C0DA240, p);
  f32(p + 4, f32(p + 4) * lit(0x8C08F204));
  put3(boss + kBossRingPoint, f32(boss + kBossPosition) * lit(0x8C08F208),
       f32(boss + kBossPosition + 4) * lit(0x8C08F20C), lit(0x8C08F210));
}

void ch1BossChargeA(uint32_t boss, uint8_t polarity) {
  CARRIED_ENTRY("ch1BossChargeA", kCh1BossChargeA, boss, polarity);
  // The two draws are separate statements because C++ leaves the order of argument evaluation
  // open.
  const uint32_t angle_x = randomNext() & 0x7FFF;
  const uint32_t angle2 = randomNext();
  chargeParticleCreate(polarity != 0 ? 2 : 0, boss, boss + kBossChargeReleased, boss + kBossNodeATipMatrix, angle_x,
                       angle2, f32(boss + kBossChargeFloatA), f32(boss + kBossChargeFloatB), lit(0x8C08F3E0));
}

void ch1BossChargeB(uint32_t boss) {
  CARRIED_ENTRY("ch1BossChargeB", kCh1BossChargeB, boss);
  const uint32_t angle_x = randomNext() & 0x7FFF;
  const uint32_t angle2 = randomNext();
  chargeParticleCreate(2, boss, boss + kBossChargeReleased, boss + kBossPartBTipMatrix, angle_x, angle2,
                       f32(boss + kBossChargeFloatA), f32(boss + kBossChargeFloatB), lit(0x8C08FDFC));
}

// Blows part A off: burst, sound, a battle flag, then motion 11, whose end state 12 waits for.
void ch1BossPartABreak(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch1BossPartABreak", kCh1BossPartABreak, boss, f4, f5, f6, f7);
  carried::StackFrame frame(32);
  const uint32_t point = frame.top() - 32, vector = frame.top() - 16;
  put3(point, f32(boss + kBossPosition) - 2.0f, f32(boss + kBossPosition + 4) - lit(0x8C08F490), lit(0x8C08F494));
  put3(vector, lit(0x8C08F49C), lit(0x8C08F4A0), 0.0f);
  explosionBurstFixed(gptr<float>(point), gptr<float>(vector), f4, f5, f6, f7);
  soundEffect(boss + kBossPosition, 264);
  guest::write8(stage::kBattleFlags, static_cast<uint8_t>(guest::read8(stage::kBattleFlags) | 0x02));
  u8(boss + kBossPartAHidden, 0);
  u8(boss + kBossMotion, 11);
  u8(boss + kBossMotionFlags, 0);
  f32(boss + kBossMotionFrame, 0.0f);
  f32(boss + kBossMotionStep, lit(0x8C08F4AC));
}

} // namespace game
