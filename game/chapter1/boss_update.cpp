// Chapter 1's boss: its state machine. Entry, part A's attack, part B's
// charge and attack, the closing phase, the escape on time-out and the death;
// every frame it feeds the gauge and ends in the motion bookkeeping.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/kit/carried.h"

namespace game::chapter1::boss {

namespace {

void start_motion(uint32_t b, uint32_t motion, uint32_t flags, float step) {
  u8(b + kBossMotion, motion);
  f32(b + kBossMotionFrame, 0.0f);
  u8(b + kBossMotionFlags, flags);
  f32(b + kBossMotionStep, step);
}
// Leaves the step alone, so the new motion runs at the pace of the one before; after a step of 0
// it would stand still.
void start_motion(uint32_t b, uint32_t motion, uint32_t flags) {
  u8(b + kBossMotion, motion);
  f32(b + kBossMotionFrame, 0.0f);
  u8(b + kBossMotionFlags, flags);
}

// Overwrites both order bytes whole, so a fire bit still set in them is dropped.
void commands(uint32_t b, uint8_t order) {
  u8(b + kBossHelperCommandA, order);
  u8(b + kBossHelperCommandB, order);
}

// Builds a sprite number byte by byte: read as a little-endian word, 10 gives 0x00010A00 and 9
// gives 0x00010900.
void glow_sprite(uint32_t b, uint8_t sprite_low) {
  u8(b + kBossPointBGlowSprite, 0);
  u8(b + kBossPointBGlowSprite + 1, sprite_low);
  u8(b + kBossPointBGlowSprite + 2, 1);
  u8(b + kBossPointBGlowSprite + 3, 0);
}

// Bit 0x40 of both ships' flag byte: the escape and the death hold them.
void hold_players() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = player::record(p);
    if (P != 0)
      guest::write8(P + player::kFlags, static_cast<uint8_t>(guest::read8(P + player::kFlags) | 0x40));
  }
}

uint16_t hit_points(uint32_t record) { return guest::read16(record + enemies::kHitPoints); }

// Part A's fans, from point A at a fixed depth.
void fan_a(uint32_t b, const carried::StackFrame& frame) {
  const uint32_t pos = frame.top() - 16;
  guest::write32(pos, u32(b + kBossPointA));
  guest::write32(pos + 4, u32(b + kBossPointA + 4));
  guest::write32(pos + 8, lit32(0x8C09033C));
  // Called when the timer is a multiple of 8, so bit 3 flips from one volley to the next: four
  // shots at 0 and five at 8 on difficulty 2, otherwise two and then three.
  const bool set = (u16(b + kBossTimer) & 8) != 0;
  const int32_t aim = s32(b + kBossAimAngle);
  // Each odd fan fills the gaps of its even partner: at difficulty 2 both are spaced 4096, one
  // centred on the aim and the other shifted by 2048.
  static constexpr int32_t kFour[] = {2048, 6144, -2048, -6144}, kFive[] = {8192, 4096, 0, -4096, -8192},
                           kThree[] = {8192, 0, -8192}, kTwo[] = {4096, -4096};
  const int32_t* offsets;
  uint32_t count, speed;
  if (difficulty() == 2) {
    offsets = set ? kFive : kFour;
    count = set ? 5 : 4;
    speed = set ? 0x8C0903B8 : 0x8C090340;
  } else {
    offsets = set ? kThree : kTwo;
    count = set ? 3 : 2;
    speed = set ? 0x8C090414 : 0x8C0904B8;
  }
  for (uint32_t i = 0; i < count; ++i)
    bulletSpriteFireAt10508(17, gptr<raw_word<unsigned int, float>>(pos),
                            static_cast<int>(static_cast<uint32_t>(aim) + static_cast<uint32_t>(offsets[i])),
                            lit(speed), lit(0x8C0908BC));
}

// Part B's fan: twelve shots 2048 apart about straight down at difficulty 2,
// the inner eight at 1 and the inner six at 0.
void fan_b(uint32_t b) {
  // The order matters: offsets run in pairs from the centre outward, so the first 6, 8 or 12
  // entries are a symmetric fan. Six shots give 1024, 3072 and 5120 to either side.
  static constexpr int32_t kOffsets[] = {1024, -1024, 3072, -3072, 5120,   -5120,
                                         7168, -7168, 9216, -9216, 0x2C00, -0x2C00};
  const uint32_t count = difficulty() == 2 ? 12 : difficulty() == 1 ? 8 : 6;
  for (uint32_t i = 0; i < count; ++i)
    bulletSpriteFireAt10508(34, gptr<raw_word<unsigned int, float>>(b + kBossPointB),
                            static_cast<int>(0x8000u + static_cast<uint32_t>(kOffsets[i])), lit(0x8C090B1C),
                            lit(0x8C0908BC));
}

void attack_a(uint32_t b, const carried::StackFrame& frame) {
  // One more unit of sway per frame, up to 128, so the movement builds up gently from the 0 set in
  // state 4.
  if (s32(b + kBossSwayAmount) <= 127)
    u32(b + kBossSwayAmount, u32(b + kBossSwayAmount) + 1);
  ch1BossSway(b);
  ch1BossPointA(b);
  // The turning step also starts from 0 and reaches its ceiling of 256 after 16 frames, so the aim
  // is slow to follow the player at first.
  if (s32(b + kBossAimStep) <= 255)
    u32(b + kBossAimStep, u32(b + kBossAimStep) + 16);
  // The result is then held to 0x7000 or beyond on its own side, which is at most 4096 short of
  // straight down at 0x8000. An aim of 0x2000 becomes 0x7000, and 0 becomes -0x7000.
  int32_t aim = angleTurnTowardPlayer(2, gptr<float>(b + kBossPointA), s32(b + kBossAimAngle), s32(b + kBossAimStep));
  // The fan never points into the upper half.
  if (aim >= 1 && aim <= 0x6FFF)
    aim = 0x7000;
  else if (aim >= -0x6FFF && aim <= 0)
    aim = -0x7000;
  // The limited angle is what gets stored, so the next turn starts from the limit and not from the
  // angle that was refused.
  u32(b + kBossAimAngle, static_cast<uint32_t>(aim));
  const uint16_t timer = u16(b + kBossTimer);
  if ((timer & 7) == 0)
    fan_a(b, frame);
  if ((timer & 3) == 0)
    effectFlash(0, 0x1870000, static_cast<int32_t>(b), gptr<uint32_t>(b + kBossPointA), gptr<uint32_t>(0x8C0DA2E4),
                u32(b + kBossRotation + 4));
  if ((frame_counter() & 3) == 0)
    u8(b + kBossRandom, randomNext());
  ch1BossHelperFire(b, 60);
  u16(b + kBossTimer, timer + 1);
}

// Works like part A's attack but without aiming. The timer is 0 on entry, so the first call fires
// a fan at once and another follows every 8 frames.
void attack_b(uint32_t b) {
  if (s32(b + kBossSwayAmount) <= 127)
    u32(b + kBossSwayAmount, u32(b + kBossSwayAmount) + 1);
  ch1BossSway(b);
  ch1BossPointB(b);
  const uint16_t timer = u16(b + kBossTimer);
  if ((timer & 7) == 0)
    fan_b(b);
  ch1BossHelperFire(b, 60);
  u16(b + kBossTimer, timer + 1);
  // Puts back sprite 10 after the 9 that state 12 set at the release.
  glow_sprite(b, 10);
}

// State 19: back to the pose of the creation, a unit (and 256 of yaw) a frame.
bool return_to_place(uint32_t b) {
  // Returns the target itself once within one unit, which is what makes the exact float comparison
  // at the end valid. From 2.5 toward 0 it gives 1.5, 0.5, then 0.
  auto toward = [](float v, float target) {
    if (v < target - 1.0f)
      return v + 1.0f;
    if (v > target + 1.0f)
      return v - 1.0f;
    return target;
  };
  const float x = toward(f32(b + kBossPosition), 0.0f);
  const float y = toward(f32(b + kBossPosition + 4), lit(0x8C0914BC));
  f32(b + kBossPosition, x);
  f32(b + kBossPosition + 4, y);
  const uint32_t yaw = u32(b + kBossRotation + 4);
  // Cutting the difference to 16 signed bits picks the shorter way round and ignores whole turns.
  // A yaw of 0x8400 gives -0x400 and steps to 0x8300; 0x7F80 is only 128 off and goes straight to
  // 0x8000.
  const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(0x8000u - yaw));
  uint32_t next = 0x8000;
  if (off > 256)
    next = yaw + 256;
  else if (off < -256)
    next = yaw - 256;
  u32(b + kBossRotation + 4, next);
  return x == 0.0f && y == lit(0x8C0914BC) && next == 0x8000;
}

void death_explosion(uint32_t b, const carried::StackFrame& frame) {
  const uint32_t point = frame.top() - 32, zero = frame.top() - 16;
  // The random draws stand in separate statements so that their order is fixed; as call arguments
  // they could be evaluated in another order.
  const float dx = (randomFloat() - 0.5f) * 32.0f;
  const float dy = (randomFloat() - 0.5f) * 32.0f;
  put3(point, f32(b + kBossPosition) + dx, f32(b + kBossPosition + 4) + dy, f32(b + kBossPosition + 8));
  put3(zero, 0.0f, 0.0f, 0.0f);
  const int32_t rotation = static_cast<int32_t>(randomNext());
  const int32_t spin = static_cast<int32_t>(randomNext() & 0x1FF) - 0x100;
  // State 25 calls this on even counts, so bit 1 alternates the kind: 34 at 0, 162 at 2, 34 again
  // at 4.
  const uint32_t kind = (u16(b + kBossTimer) & 2) != 0 ? 162 : 34;
  effectExplosion(kind, gptr<int32_t>(point), gptr<int32_t>(zero), rotation, spin, 0.0f, 1.0f, 1.0f);
}

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

// Runs one state per frame, except that states 22 and 24 ask for another pass so that their
// successor starts at once. States that break out end in motion_step; 19, 25 and 26 return before
// it.
void ch1BossUpdate(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch1BossUpdate", kCh1BossUpdate, boss, f4, f5, f6, f7);
  carried::StackFrame frame(48);
  const uint32_t b = boss;
  const uint32_t body = b + kBossBodyHit;
  // A record with bit 2 of its hit flags set stays off the gauge. State 5 clears that bit for part
  // A and state 22 sets it for the body.
  for (const uint32_t record : {body, b + kBossPartAHit, b + kBossPartBHit})
    if ((guest::read16(record + enemies::kHitFlags) & 2) == 0)
      hpGaugeSet(static_cast<int>(record));
  // A dead body overrides whatever state is running, the escape included. The limit of 23 keeps
  // the death from being restarted on each frame, so new states must be numbered with it in mind.
  if (u8(b + kBossState) <= 23 && hit_points(body) == 0)
    u8(b + kBossState, 24);
  // Steps to the following number, so the order of the states is part of the logic.
  const auto next = [b] { u8(b + kBossState, u8(b + kBossState) + 1); };
  for (bool again = true; again;) {
    again = false;
    switch (u8(b + kBossState)) {
    case 0:
      u32(b + kBossSwayPhase, 0);
      u16(b + kBossTimer, 0);
      // A step of 0 holds motion 16 at its start until state 1 sets the step to 1.
      start_motion(b, 16, 0, 0.0f);
      next();
      break;
    case 1: {
      // Waits for this byte to be zero before handing the same byte to a new ease.
      const uint32_t busy = stage::kStageFlags + 15;
      if (guest::read8(busy) != 0)
        break;
      easeWord(0x80, gptr<uint8_t>(busy), gptr<int32_t>(stage::kStageView + 24), 0, 600);
      f32(b + kBossMotionStep, 1.0f);
      soundPlay(0, 257);
      u16(b + kBossTimer, 0);
      next();
      break;
    }
    case 2: {
      const uint16_t timer = u16(b + kBossTimer);
      u16(b + kBossTimer, timer + 1);
      // The sequence starts on the 301st frame of this state, and only if the motion is still
      // running by then.
      if (timer == 300)
        sequencePlay(0, 2);
      if (u8(b + kBossMotionDone) != 0) {
        u32(b + kBossSwayPhase, 0);
        u8(b + kBossTimerOn, 0);
        u8(b + kBossTimerOut, 0);
        // The timer receives the addresses of both bytes, so they are cleared first. State 5 later
        // sets the first, and state 21 waits on the second.
        bossTimerCreate(raw_word<unsigned int, float>(b), raw_word<unsigned int, float>(b + kBossTimerOn),
                        raw_word<unsigned int, float>(b + kBossTimerOut), 100);
        start_motion(b, 0, 1, 1.0f);
        // start_motion does not touch the done flag, so the end of motion 16 is cleared by hand
        // here.
        u8(b + kBossMotionDone, 0);
        next();
      }
      break;
    }
    case 3: {
      const uint16_t timer = u16(b + kBossTimer);
      u16(b + kBossTimer, timer + 1);
      // The count carries on from state 2 without a reset, so the wait is already over if that
      // state lasted long enough.
      if (timer >= 31) {
        ch1BossHelpers(b, 1, 1);
        next();
      }
      break;
    }
    case 4:
      // Leaves only when motion 0 is exactly at its start, so motion 1 does not cut in halfway.
      if (f32(b + kBossMotionFrame) != 0.0f)
        break;
      u32(b + kBossAimAngle, 0x8000);
      u32(b + kBossAimStep, 0);
      u32(b + kBossSwayPhase, 0);
      u32(b + kBossSwayAmount, 0);
      start_motion(b, 1, 0, lit(0x8C0900FC));
      next();
      soundPlay(0, 258);
      break;
    case 5:
      // An exact comparison: the step given in state 4 has to land on this frame value, or the
      // sound is skipped.
      if (f32(b + kBossMotionFrame) == lit(0x8C09019C))
        soundPlay(0, 259);
      ch1BossPointA(b);
      if (u8(b + kBossMotionDone) != 0) {
        start_motion(b, 2, 1, lit(0x8C0901A8));
        u16(b + kBossTimer, 0);
        u8(b + kBossTimerOn, 1);
        u8(b + kBossPartAState, 1);
        u8(b + kBossRandom, randomNext());
        const uint32_t flags = b + kBossPartAHit + enemies::kHitFlags;
        // The mask clears bits 0x80 and 0x02, and with the second one part A joins the gauge.
        guest::write16(flags, static_cast<uint16_t>(guest::read16(flags) & 0xFF7D));
        next();
      }
      break;
    case 6:
      // Hit points are tested before the time, so a part destroyed on the last frame counts as
      // broken. The timer runs from 0 to 1200, which allows 1201 frames of attack.
      if (hit_points(b + kBossPartAHit) == 0)
        u8(b + kBossState, 9);
      else if (u16(b + kBossTimer) > 1200)
        u8(b + kBossState, 7);
      else
        attack_a(b, frame);
      break;
    case 7:
      // Both helpers get 64 when a part's time runs out or the boss escapes, and 128 when a part
      // or the boss is destroyed.
      commands(b, 64);
      u8(b + kBossPartAState, 0);
      start_motion(b, 3, 0);
      soundPlay(0, 260);
      next();
      break;
    case 8:
      ch1BossSway(b);
      if (u8(b + kBossMotionDone) != 0)
        u8(b + kBossState, 11);
      break;
    case 9:
      commands(b, 128);
      ch1BossPartABreak(b, f4, f5, f6, f7);
      next();
      break;
    case 10:
      // Unlike state 8, the boss does not sway while this motion plays.
      if (u8(b + kBossMotionDone) != 0)
        u8(b + kBossState, 11);
      break;
    case 11:
      ch1BossHelpers(b, 0, 0);
      // The phase is kept and only the amount goes to 0, so the boss stops where the sway left it
      // and attack_b can pick it up again without a jump.
      u32(b + kBossSwayAmount, 0);
      start_motion(b, 4, 0);
      u8(b + kBossChargeReleased, 0);
      u32(b + kBossPointBFlareSize, 0);
      glow_sprite(b, 10);
      soundPlay(0, 261);
      u16(b + kBossTimer, 0);
      next();
      break;
    case 12: {
      ch1BossSway(b);
      ch1BossPointB(b);
      const uint16_t timer = u16(b + kBossTimer);
      if (timer == 0)
        soundPlay(0, 262);
      if (timer == 30)
        soundPlay(b + kBossPosition, 269);
      ch1BossChargeB(b);
      const uint32_t glow = u8(b + kBossPointBGlow);
      // Tests before adding because the field is a byte: 250 goes to 255, where a plain addition
      // would wrap on the next frame. From 0 it takes 51 frames to fill.
      u8(b + kBossPointBGlow, glow >= 250 ? 255 : glow + 5);
      u16(b + kBossTimer, timer + 1);
      if (u8(b + kBossPointBGlow) == 255) {
        shockRingFire(132, static_cast<int32_t>(b + kBossRingPoint), gptr<uint32_t>(0), 31, 1.0f, 1.0f, lit(0x8C090828),
                      f7);
        u16(b + kBossTimer, 0);
        // Body and part both freeze here for the whole of the attack; state 15 or 16 sets the body
        // going again.
        f32(b + kBossMotionStep, 0.0f);
        f32(b + kBossPartMotionStep, 0.0f);
        u8(b + kBossChargeReleased, 1);
        u8(b + kBossPartBHitOn, 1);
        glow_sprite(b, 9);
        // The slot is kept so that states 14 and 16 can stop this sound; they then write 255 so
        // that the old number is not used again.
        u8(b + kBossSoundSlot, soundEffect(b + kBossPosition, 265));
        next();
      }
      break;
    }
    case 13:
      // Same order as in state 6: destruction wins over the time limit.
      if (hit_points(b + kBossPartBHit) == 0)
        u8(b + kBossState, 16);
      else if (u16(b + kBossTimer) > 1200)
        u8(b + kBossState, 14);
      else
        attack_b(b);
      break;
    case 14:
      commands(b, 64);
      u8(b + kBossPartBHitOn, 0);
      soundPlay(0, 263);
      effectStop(u8(b + kBossSoundSlot));
      u8(b + kBossSoundSlot, 255);
      next();
      break;
    case 15:
      // Part B leaves the body, which takes up its stopped motion again.
      if (u8(b + kBossPartBAttached) != 0) {
        // Clearing the flag makes the restart happen once; without the step of 1 the body's motion
        // would not reach its end and the state would not finish.
        u8(b + kBossPartBAttached, 0);
        f32(b + kBossPartMotionStep, 1.0f);
        f32(b + kBossMotionStep, 1.0f);
      }
      ch1BossSway(b);
      if (u8(b + kBossMotionDone) != 0)
        u8(b + kBossState, 18);
      break;
    case 16:
      soundEffect(b + kBossPosition, 264);
      commands(b, 128);
      // The step must be given here, since state 12 left it at 0 and state 17 waits for this
      // motion to end.
      start_motion(b, 12, 0, 1.0f);
      effectStop(u8(b + kBossSoundSlot));
      u8(b + kBossSoundSlot, 255);
      next();
      break;
    case 17:
      if (u8(b + kBossMotionDone) != 0)
        next();
      break;
    case 18:
      ch1BossHelpers(b, 1, 0);
      start_motion(b, 0, 1, 1.0f);
      // Phase and amount both go to 0 because state 19 moves the boss back to the centre without
      // the sway.
      u32(b + kBossSwayPhase, 0);
      u32(b + kBossSwayAmount, 0);
      u8(b + kBossClosingState, 0);
      u16(b + kBossTimer, 0);
      next();
      break;
    case 19:
      if (return_to_place(b))
        u8(b + kBossState, 20);
      // Does its own motion call and returns, so motion_step does not run as well.
      ch1BossMotion(b);
      return;
    case 20: {
      const uint32_t ended = ch1BossStep20(b, f4, f5, f6, f7);
      // Still called on the frame the step ends. The count was reset with the new pair in state
      // 18, so the helpers hold their fire for 300 or 600 calls first.
      ch1BossHelperFire(b, difficulty() == 2 ? 300 : 600);
      if (ended != 0) {
        // Held at a step of 0 until state 22 gives it a speed.
        start_motion(b, 8, 0, 0.0f);
        u8(b + kBossState, 21);
      }
      break;
    }
    case 21:
      if (u8(b + kBossTimerOut) != 0)
        next();
      break;
    case 22: {
      hold_players();
      f32(b + kBossMotionStep, lit(0x8C09115C));
      u8(b + kBossBodyHitOff, 1);
      commands(b, 64);
      const uint32_t flags = body + enemies::kHitFlags;
      // Sets the two bits that state 5 cleared for part A, which takes the body off the gauge
      // during the escape.
      guest::write16(flags, static_cast<uint16_t>(guest::read16(flags) | 0x82));
      f32(b + kBossClimbSpeed, 0.0f);
      u8(b + kBossState, 23);
      again = true;
      break;
    }
    case 23: {
      float climb = f32(b + kBossClimbSpeed);
      // Speed is added each frame until it reaches the limit, so the climb starts slowly; the
      // height is checked after moving, and the task ends on the next frame.
      if (climb < lit(0x8C09115C)) {
        climb += lit(0x8C091160);
        f32(b + kBossClimbSpeed, climb);
      }
      const float y = f32(b + kBossPosition + 4) + climb;
      f32(b + kBossPosition + 4, y);
      if (y > lit(0x8C091164))
        u8(b + kBossState, 26);
      break;
    }
    case 24: {
      sequenceStop(u8(b + kBossSoundSlot2));
      u8(b + kBossSoundSlot2, 255);
      hold_players();
      const uint32_t point = frame.top() - 32, zero = frame.top() - 16;
      put3(point, f32(b + kBossPosition), f32(b + kBossPosition + 4), 0.0f);
      // Replaces the 0 just written as depth with a constant copied as a raw word.
      u32(point + 8, lit32(0x8C091070));
      put3(zero, 0.0f, 0.0f, 0.0f);
      explosionBurstFixed(gptr<float>(point), gptr<float>(zero), f4, f5, f6, f7);
      soundPlay(0, 264);
      guest::write8(stage::kBattleFlags, static_cast<uint8_t>(guest::read8(stage::kBattleFlags) | 0x02));
      commands(b, 128);
      u8(b + kBossPartAHidden, 0);
      start_motion(b, 14, 0, lit(0x8C09107C));
      bossStateSet(1);
      u8(b + kBossChargeGlow, 0);
      u32(b + kBossFireFlash, 0);
      // This is the byte state 21 waits on, set here by the death itself.
      u8(b + kBossTimerOut, 1);
      u16(b + kBossTimer, 0);
      u8(b + kBossState, 25);
      // Runs state 25 in the same frame, with the timer at 0, so the first explosion comes without
      // a gap.
      again = true;
      break;
    }
    case 25: {
      const uint16_t timer = u16(b + kBossTimer);
      if ((timer & 1) == 0)
        death_explosion(b, frame);
      if (timer == 180)
        bossDeathCreate(raw_word<unsigned int, float>(b), raw_word<unsigned int, float>(b + kBossBodyMatrix), 1.0f);
      // The boss slides along z a little each frame, and the explosions take their depth from it.
      f32(b + kBossPosition + 8, f32(b + kBossPosition + 8) - lit(0x8C0910B0));
      u16(b + kBossTimer, timer + 1);
      ch1BossMotion(b);
      return;
    }
    case 26:
      stageUnlock();
      taskEnd(b);
      // Returns at once, because motion_step must not work on a record whose task has been ended.
      return;
    default:
      break;
    }
  }
  motion_step(b);
}

} // namespace game
