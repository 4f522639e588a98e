// Chapter 1's enemy 02: a model enemy with a task of its own that flies one
// of three movements, fires sprite bullets from its muzzle with a flash, and
// dies with two extra explosions while it shows its firing motion.
#include "game/chapter1/stage_common.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The movement data, and the spawn parameters it points at.
uint32_t data_of(uint32_t e) { return u32(e + kE2Data); }
// Takes offsets as they stand in the spawn parameters. kE2mBytes already points at byte 56, so
// offset 58 reads 2 past it. The parameters are pointed at and not copied, so the block has to
// stay in place while the enemy lives.
uint32_t param_byte(uint32_t e, uint32_t offset) { return u8(u32(data_of(e) + kE2mBytes) + offset - 56); }
// Works like param_byte with kE2mWords, which points at offset 24: offset 36 reads 12 past it.
float param_float(uint32_t e, uint32_t offset) { return f32(u32(data_of(e) + kE2mWords) + offset - 24); }
uint16_t timer(uint32_t e) { return u16(data_of(e) + kE2mTimer); }
// The store keeps the low 16 bits, so the timer goes from 65535 back to 0.
void set_timer(uint32_t e, uint32_t v) { w16(data_of(e) + kE2mTimer, v); }
// Movement 1 clears its timer as two byte stores.
void clear_timer(uint32_t e) {
  w8(data_of(e) + kE2mTimer, 0);
  w8(data_of(e) + kE2mTimer + 1, 0);
}

// Motion 2 for a float at or below 0, motion 1 otherwise (a NaN too).
uint8_t motion_side(float v) { return v <= 0.0f ? 2 : 1; }

// Movement 2's pose by the phase's low 16 bits and the amplitude's sign.
uint8_t swing_pose(uint32_t h, float a) {
  // Between 0x4000 and 0xC000 the cosine is zero or negative, so x = sin * a falls for a positive
  // a. Pose 2 thus goes with falling x and pose 1 with rising x. Phase 0x8000 with a = 10 gives 2.
  // The caller has to mask the phase to 16 bits.
  const bool inside = h >= 0x4000 && h <= 0xC000;
  if (a <= 0.0f)
    return inside ? 1 : 2;
  return inside ? 2 : 1;
}

// The roll follows the sideways speed. The signed result is kept as its raw 32 bits.
void bank(uint32_t e, uint32_t factor) { w32(e + kAZ, static_cast<uint32_t>(trunc(f32(e + kVX) * f32(factor)))); }

// Fires from the kE2Origin that the last run of ch1Enemy02Update worked out, as the movement runs
// before the points are placed. The flash byte asks that same update to show a flash.
void fire_along_heading(uint32_t e, float speed, float f1) {
  bulletSpriteFireAt10508(shot_kind(u8(e + kKindAt)), gptr<raw_word<uint32_t, float>>(e + kE2Origin), s32(e + kAY),
                          speed, f1);
  w8(e + kE2Flash, 1);
}

// One extra death explosion around the kept velocity.
void death_explosion(uint32_t e, float vx, float vy) {
  // The velocity goes through the enemy's own words because effectExplosion takes their address.
  // The base speeds come in as arguments, so the second explosion does not build on the first
  // one's random speed.
  wf(e + kVX, randomFloat() * f32(0x8C08A530) + vx);
  wf(e + kVY, randomFloat() * f32(0x8C08A534) + vy);
  const float s = randomFloat();
  const uint32_t rotation = randomNext();
  // Masking to 9 bits and taking off 0x100 gives a spin from -256 to 255.
  const int32_t spin = static_cast<int32_t>(randomNext() & 0x1FF) - 0x100;
  effectExplosion(0x82, gptr<int32_t>(e + kX), gptr<int32_t>(e + kVX), static_cast<int32_t>(rotation), spin, 0.0f,
                  f32(0x8C08A544), f32(0x8C08A534) * s + f32(0x8C08A53C));
}

} // namespace

// Takes one block for the shared head and the extra bytes of the movement data. With no block it
// returns 0 and writes nothing.
uint32_t ch1Enemy02Create(gptr<raw_word<uint32_t, float>> parameters, int32_t extra) {
  CARRIED_ENTRY("ch1Enemy02Create", 0x8C08A578, parameters, extra);
  const uint32_t e = taskCreate(0x8C08A278, 0x8C08A198, kE2Head + extra, 3);
  if (e == 0) {
    say_no_task("enemy 02");
    return carried::result(testing, 0u);
  }
  enemyInit(gptr<unsigned char>(e), parameters, 10, gptr<HitEntry>(kCh1Enemy02Shapes),
            gptr<HitEntry>(kCh1Enemy02Shapes + 8));
  w8(e + kE2State, 0);
  w8(e + kE2Flash, 0);
  w32(e + kE2Frame, 0);
  w8(e + kE2Motion, 0);
  w8(e + kE2PlayFlags, 1);
  // The bits of 1.0f, one motion frame per step.
  w32(e + kE2Step, 0x3F800000);
  // The movement data lies right behind the head in the same block, so it goes away with the task.
  w32(e + kE2Data, e + kE2Head);
  // The bullet origin and the muzzle point are first computed after the first
  // movement, which may already fire: they start at the enemy's place rather
  // than at what the heap block held.
  for (uint32_t at : {kE2Origin, kE2Muzzle}) {
    copy32(e + at, e + kX);
    copy32(e + at + 4, e + kY);
    wf(e + at + 8, 0.0f);
  }
  return carried::result(testing, e);
}

// Parameter byte 57 picks both the movement and its init, so the two tables have to keep the same
// order and the byte has to be an index that both hold.
uint32_t ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1Enemy02Spawn", 0x8C08B0F8, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t e = ch1Enemy02Create(parameters, 32);
  if (e == 0)
    return carried::result(testing, 0u);
  w32(e + kE2Move, u32(kCh1Enemy02Moves + 4 * u8(p + 57)));
  copy32(e + kVX, p + 24);
  copy32(e + kVY, p + 28);
  copy32(e + kVZ, p + 32);
  const uint32_t d = u32(e + kE2Data);
  w16(d + kE2mTimer, 0);
  // These pointers have to be set before the init is called, because the inits read their
  // parameters through them.
  w32(d + kE2mBytes, p + 56);
  w32(d + kE2mWords, p + 24);
  carried::call(u32(kCh1Enemy02Inits + 4 * u8(u32(d + kE2mBytes) + 1)), {e});
  return carried::result(testing, e);
}

void ch1Enemy02Update(gptr<void> enemy, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy02Update", 0x8C08A278, enemy, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t e = enemy.addr;
  carried::StackFrame stack(304);
  const uint32_t offset = stack.top() - 36, pair = stack.top() - 44;
  hpGaugeSet(static_cast<int>(e + kHitAt));
  // Tested before the movement, so an enemy without hit points neither moves nor fires again.
  if (u16(e + kPointsAt) == 0) {
    wf(e + kVY, f32(e + kVY) - f32(0x8C08A520));
    enemyDestroyed(0xC2, static_cast<int>(e + kHitAt), gptr<float>(e + kX), gptr<int>(e + kVX), 7, 2.0f, f1);
    if (u8(e + kE2Motion) == 1) {
      // Kept before the first explosion, which overwrites both words.
      const float vx = f32(e + kVX), vy = f32(e + kVY);
      // Moves x to one side for the first explosion and then back by the second literal for the
      // other, so the two do not share a place.
      wf(e + kX, f32(e + kX) - f32(0x8C08A528));
      death_explosion(e, vx, vy);
      wf(e + kX, f32(e + kX) + f32(0x8C08A548));
      death_explosion(e, vx, vy);
    }
    soundEffect(e + kX, 12);
    taskEnd(e);
    return;
  }
  // A result other than 0 from the movement ends the task at once; the motion step, the muzzle
  // points and any flash are skipped.
  if (carried::call8(u32(e + kE2Move), e, w0.bits, w1.bits, w2.bits, f0, f1, f2, f3) != 0) {
    taskEnd(e);
    return;
  }
  // Runs after the movement, which may have just chosen another motion, frame or step.
  modelMotionStep(f32(e + kE2Step), u8(e + kE2PlayFlags), 0x30000, u8(e + kE2Motion), gptr<float>(e + kE2Frame));
  njPushMatrixEx();
  for (uint32_t i = 0; i < 3; ++i)
    copy32(offset + 4 * i, kCh1Enemy02Muzzle + 4 * i);
  njTranslate(kCurrent, f32(e + kX), f32(e + kY), 0.0f);
  // Turns the muzzle offset by the heading, so the point stays on the model as the enemy turns.
  njRotateZ(kCurrent, s32(e + kAY));
  njCalcPointEx(gptr<float>(offset), gptr<float>(e + kE2Muzzle));
  // Applied after the rotation, so the random shift runs along the turned x axis. The muzzle point
  // is taken before it and stays exact, while the bullet origin jitters.
  njTranslate(kCurrent, randomFloat(), 0.0f, 0.0f);
  njCalcPointEx(gptr<float>(offset), gptr<float>(e + kE2Origin));
  njPopMatrixEx();
  // Waits for the muzzle point of this run, and clearing the byte gives one flash per request.
  if (u8(e + kE2Flash) != 0) {
    copy32(pair, kCh1Enemy02Flash);
    copy32(pair + 4, kCh1Enemy02Flash + 4);
    const uint32_t sprite = (u8(e + kKindAt) & 1) != 0 ? 0x1870000 : 0x1840000;
    effectFlash(0, sprite, static_cast<int32_t>(e), gptr<uint32_t>(e + kE2Muzzle), gptr<uint32_t>(pair), u32(e + kAY));
    w8(e + kE2Flash, 0);
  }
}

void ch1Enemy02Draw(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy02Draw", 0x8C08A198, enemy, f0, f1, f2, f3);
  const uint32_t e = enemy.addr;
  // Drawn at a depth relative to the camera plane, while kZ itself is left alone.
  const float z = f32(e + kZ) - camera_depth();
  njPushMatrixEx();
  njTranslate(kCurrent, f32(e + kX), f32(e + kY), z);
  njRotateX(kCurrent, s32(e + kAX) + 0x4000);
  njRotateY(kCurrent, s32(e + kAY));
  njRotateZ(kCurrent, s32(e + kAZ));
  const uint32_t r = enemyModelDrawMotion(0x08000001, 0x30000, gptr<unsigned short>(e + kHitAt), u8(e + kE2Motion),
                                          f32(e + kE2Frame), f32(e + kY), z, f3);
  // The movements read this byte on a later run to learn whether the enemy is out of view.
  w8(e + kClip, r);
  // Passes bit 1 of the hit kind on as flag 0x10000: kind 2 gives 0x10000, while kind 1 gives
  // 0x8000, which the mask drops.
  modelDraw((static_cast<uint32_t>(u8(e + kKindAt)) << 15) & 0x10000, 0x30001);
  // The hit record is filed when the view result is 0, so an enemy out of view is not entered for
  // hits.
  if (u8(e + kClip) == 0)
    hitFile(3, gptr<HitRecord>(e + kHitAt));
  njPopMatrixEx();
}

void ch1Enemy02Init0(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy02Init0", 0x8C08AB64, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  w8(e + kE2PlayFlags, 0);
  const uint32_t d = data_of(e);
  // kE2mWords points at parameter 24, so 12 past it is parameter 36, the sideways acceleration.
  // Its sign picks the motion.
  copy32(d + kE2mAccel, u32(d + kE2mWords) + 12);
  w8(e + kE2Motion, motion_side(f32(d + kE2mAccel)));
  copy32(e + kE2Step, 0x8C08AB98);
}

uint32_t ch1Enemy02Move0(gptr<Enemy> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy02Move0", 0x8C08AA58, enemy, f0, f1);
  const uint32_t e = enemy.addr;
  // Leaving the view ends the enemy when it is below y 0. Above that it is kept, so one that has
  // not yet come in survives.
  if (!(f32(e + kY) >= 0.0f) && u8(e + kClip) != 0)
    return carried::result(testing, 1u);
  wf(e + kVX, f32(e + kVX) + f32(data_of(e) + kE2mAccel));
  if (f32(e + kVY) < f32(0x8C08AB40))
    wf(e + kVY, f32(e + kVY) + f32(0x8C08AB44));
  bank(e, 0x8C08AB48);
  const uint8_t difficulty = u8(core::kDifficulty);
  // On difficulty 0 or 1 the enemy fires only if parameter byte 62 is set; on other difficulties
  // it fires regardless.
  if (!((difficulty == 0 || difficulty == 1) && param_byte(e, 62) == 0)) {
    const uint16_t t = timer(e);
    // Gives five shots, at timer 16, 20, 24, 28 and 32.
    if (t >= 16 && t <= 32 && (t & 3) == 0)
      fire_along_heading(e, f32(0x8C08AB58) + (f32(0x8C08AB54) * randomFloat() - f32(e + kVY)), f1);
  }
  enemyMove(enemy);
  set_timer(e, timer(e) + 1);
  return carried::result(testing, 0u);
}

void ch1Enemy02Init1(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy02Init1", 0x8C08AE04, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  w8(e + kE2Motion, motion_side(f32(e + kX)));
  // Starts the motion at the length of motion 1, whichever side was picked. ch1Enemy02Move1 waits
  // for the frame to come down to 0 and then switches to motion 0.
  wf(e + kE2Frame, modelMotionFrames(0x30000, 1));
  w8(e + kE2PlayFlags, 2);
  w8(data_of(e) + kE2mDone, 0);
}

// Slows down, turns and fires, waits, then leaves. The timer is read once at the top, so the tests
// of a run use the value from before its increment.
uint32_t ch1Enemy02Move1(gptr<Enemy> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy02Move1", 0x8C08AB9C, enemy, f0, f1);
  const uint32_t e = enemy.addr;
  const float k = f32(0x8C08ADE0);
  const int32_t t = timer(e);
  const int32_t n = static_cast<int32_t>(param_byte(e, 58));
  const gptr<float> position(e + kX);
  auto damp = [&] {
    wf(e + kVX, f32(e + kVX) * k);
    wf(e + kVY, k * f32(e + kVY));
  };
  switch (u8(e + kE2State)) {
  case 0:
    damp();
    set_timer(e, t + 1);
    // The clear has to follow set_timer, or the next state would start at 18 instead of 0.
    if (t >= 17) {
      clear_timer(e);
      w8(e + kE2State, 1);
    }
    break;
  case 1:
    w32(e + kAY, static_cast<uint32_t>(angleTurnTowardPlayer(2, position, s32(e + kAY), 128)));
    // The volley length comes from parameter byte 58. With n = 8 the limit is 112, so shots go at
    // 68, 72 and so on to 108, eleven in all. With n = 5 the limit is 64 and no shot is fired.
    if (t >= 65 && (t & 3) == 0 && t < 16 * n - 16) {
      fire_along_heading(e, f32(0x8C08ADEC) * randomFloat() + f32(0x8C08ADF0), f1);
      w8(e + kE2Motion, motion_side(f32(e + kX)));
      wf(e + kE2Frame, 0.0f);
    }
    // Ends the firing motion 16 counts before the state's own limit: for n = 8 at 112, while the
    // state changes at 129.
    if (t == 16 * n - 16) {
      w8(e + kE2Motion, 0);
      wf(e + kE2Frame, 0.0f);
    }
    set_timer(e, t + 1);
    if (t > 16 * n) {
      clear_timer(e);
      w8(e + kE2State, 2);
    }
    damp();
    break;
  case 2:
    w32(e + kAY, static_cast<uint32_t>(angleTurnTowardPlayer(2, position, s32(e + kAY), 128)));
    set_timer(e, t + 1);
    if (t >= 61) {
      // Starts the leaving motion from its first frame, on the side the enemy is on now.
      wf(e + kE2Frame, 0.0f);
      w8(e + kE2PlayFlags, 0);
      w8(e + kE2Motion, motion_side(f32(e + kX)));
      w8(e + kE2State, 3);
    }
    break;
  case 3: {
    const float a = f32(0x8C08ADF8);
    // The literal is subtracted at x 0 or below and added above it, so each half of the screen has
    // its own way out.
    if (f32(e + kX) <= 0.0f)
      wf(e + kVX, f32(e + kVX) - a);
    else
      wf(e + kVX, f32(e + kVX) + a);
    wf(e + kVY, f32(e + kVY) + a);
    if (u8(e + kClip) != 0)
      return carried::result(testing, 1u);
    break;
  }
  default:
    break;
  }
  bank(e, 0x8C08ADFC);
  enemyMove(enemy);
  // Ends the opening motion when its frame reaches 0. kE2mDone lets this happen once; without it,
  // the frame reset at each shot would turn the firing motion straight back to motion 0.
  if (u8(data_of(e) + kE2mDone) == 0 && zero_exponent(u32(e + kE2Frame))) {
    w8(e + kE2Motion, 0);
    w8(e + kE2PlayFlags, 1);
    w8(data_of(e) + kE2mDone, 1);
  }
  return carried::result(testing, 0u);
}

void ch1Enemy02Init2(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy02Init2", 0x8C08B07C, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  w8(e + kE2PlayFlags, 0);
  set_timer(e, 0);
  // The byte is the high half of a 16-bit angle: 0x40 starts at 0x4000, a quarter turn.
  const uint32_t phase = param_byte(e, 58) << 8;
  w32(data_of(e) + kE2mPhase, phase);
  w8(e + kE2Motion, swing_pose(phase & 0xFFFF, param_float(e, 36)));
  // The motion does not step by itself, because ch1Enemy02Move2 sets the frame from the phase on
  // each run.
  wf(e + kE2Step, 0.0f);
}

uint32_t ch1Enemy02Move2(gptr<Enemy> enemy) {
  CARRIED_ENTRY("ch1Enemy02Move2", 0x8C08AE50, enemy);
  const uint32_t e = enemy.addr;
  carried::StackFrame stack(288);
  const uint32_t vector = stack.top() - 32;
  if (!(f32(e + kY) >= 0.0f) && u8(e + kClip) != 0)
    return carried::result(testing, 1u);
  if (f32(e + kVY) < f32(0x8C08B04C))
    wf(e + kVY, f32(e + kVY) + f32(0x8C08B050));
  const uint32_t d = data_of(e);
  // The phase grows by 16 times byte 59: a value of 16 adds 256 a run, a full turn in 256 runs. It
  // may grow beyond 16 bits, so the pose and window tests mask it.
  const uint32_t phase = u32(d + kE2mPhase) + param_byte(e, 59) * 16;
  w32(d + kE2mPhase, phase);
  const float a = param_float(e, 36);
  // x is set outright from the sine around parameter 40, with parameter 36 as the amplitude, while
  // y moves on by its speed.
  wf(e + kX, njSin(static_cast<int32_t>(phase)) * a + param_float(e, 40));
  wf(e + kY, f32(e + kY) + f32(e + kVY));
  const float tilt = njCos(static_cast<int32_t>(phase)) * f32(0x8C08B05C);
  // The cosine is the sideways speed of the swing, so the roll leans with the motion; a negative
  // amplitude turns it round.
  w32(e + kAZ, static_cast<uint32_t>(trunc(a <= 0.0f ? -tilt : tilt)));
  const uint32_t p = phase & 0x7FFF;
  // The mask folds both half swings into one. With byte 63 set, firing happens around 0x4000, near
  // the ends of the swing; with 0 it happens around phase 0, near the middle.
  const bool window = param_byte(e, 63) != 0 ? (p >= 0x3001 && p <= 0x4FFF) : (p <= 0x2800 || p >= 0x5800);
  if (window && (timer(e) & 3) == 0) {
    copy32(vector, e + kVX);
    wf(vector + 4, f32(0x8C08B064) * randomFloat() + f32(0x8C08B068));
    wf(vector + 8, 0.0f);
    bulletSpriteCreate10508(shot_kind(u8(e + kKindAt)), gptr<raw_word<uint32_t, float>>(e + kE2Origin),
                            gptr<raw_word<uint32_t, float>>(vector), raw_word<uint32_t, float>(u32(e + kAY)));
    w8(e + kE2Flash, 1);
  }
  w8(e + kE2Motion, swing_pose(phase & 0xFFFF, a));
  float c = njCos(static_cast<int32_t>(phase));
  if (c < 0.0f)
    c = -c;
  // The frame is 0 at the ends of the swing and full in the middle. The pose changes just where
  // the cosine crosses 0, so the switch comes at about frame 0 and does not jump.
  wf(e + kE2Frame, c * modelMotionFrames(0x30000, u8(e + kE2Motion)));
  wf(e + kZ, f32(e + kZ) * f32(0x8C08B074));
  set_timer(e, timer(e) + 1);
  enemyMove(enemy);
  return carried::result(testing, 0u);
}

} // namespace game
