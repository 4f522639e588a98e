// The chapter 2 boss's update: core losses, the sway, the attack cycle of
// rings, spins and volleys, the aimed shots, the motions of the body and its
// four parts, and the two ends of the fight (both cores lost, or the timer out).
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// Where the update keeps its points on the guest stack, below its entry.
constexpr uint32_t kBurstAt = 16, kBurstVelocityAt = 28, kSignAt = 52, kIntervalsAt = 64, kShotAt = 80,
                   kDriftAt = 96, kDeathAt = 108;

uint8_t state(uint32_t r) { return guest::read8(r + kState); }
void set_state(uint32_t r, uint8_t s) { guest::write8(r + kState, s); }
uint16_t frames(uint32_t r) { return guest::read16(r + kFrames); }
void set_frames(uint32_t r, uint16_t n) { guest::write16(r + kFrames, n); }
// Returns the new count. States that act on a frame number read `frames` first, so their actions
// see 0 on the first update.
uint16_t count_frame(uint32_t r) {
  const uint16_t n = static_cast<uint16_t>(frames(r) + 1);
  set_frames(r, n);
  return n;
}
// The wait between attacks: state 4 sets the sway target, state 5 counts.
void wait_then(uint32_t r, uint8_t next, uint16_t length, uint8_t via = 4) {
  // Passing 5 as `via` skips state 4, which keeps the present sway target but also leaves the
  // frame count as it is, so the caller must have it at 0.
  guest::write8(r + kWaitNext, next);
  guest::write16(r + kWaitLength, length);
  set_state(r, via);
}
// Clearing the ended flag matters: states 7 and 13 wait on it and are entered in the same update,
// before the motion has been stepped, so an old result would let them pass at once.
void body_motion(uint32_t r, float frame, float speed, uint8_t mode, uint8_t motion) {
  guest::write8(r + kBodyEnded, 0);
  f32(r + kBodyFrame, frame);
  f32(r + kBodySpeed, speed);
  guest::write8(r + kBodyMode, mode);
  guest::write8(r + kBodyMotion, motion);
}
// Sets one flag bit for each player present, keeping the others. Both ends of the fight call it.
void players_hold() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = player::record(p);
    if (P != 0)
      guest::write8(P + player::kFlags, static_cast<uint8_t>(guest::read8(P + player::kFlags) | 0x40));
  }
}

// A core whose hit points are gone: its node keeps the destroyed core's place,
// a burst and debris at the core, and the stage's bullet cancel.
bool core_lost(uint32_t r, uint32_t core, uint32_t top) {
  // The destroyed byte is a latch, so a core reports its loss once although its hit points stay at
  // 0.
  if (guest::read8(r + kDestroyed + core) != 0 ||
      guest::read16(r + kCoreHit + kHitSize * core + enemies::kHitPoints) != 0)
    return false;
  guest::write8(r + kBroken + core, 1);
  guest::write8(r + kDestroyed + core, 1);
  const uint32_t tree = guest::read32(r + kBodyTree);
  if (tree != 0) {
    // Cores A and B are nodes 3 and 4 of the body. The callback is swapped even when the node has
    // no object to change.
    const uint32_t node = tree + draw::kNodeSize * (3 + core);
    const uint32_t object = guest::read32(node + draw::kNodeObject);
    if (object != 0)
      guest::write32(object + 4, 0);
    guest::write32(node + draw::kNodeCallback, core == 0 ? entry::kNodeKeepCore0 : entry::kNodeKeepCore1);
  }
  // The two vectors take 12 bytes each and lie next to each other below `top`.
  const uint32_t point = top - kBurstAt, velocity = top - kBurstVelocityAt;
  njPushMatrixEx();
  // The core point is moved by the boss's X and Y only; its rotation and depth are left out.
  njTranslate(gptr<float>(0), f32(r + kPosition), f32(r + kPosition + 4), 0.0f);
  njCalcPointEx(gptr<float>(kCorePoints + 12 * core), gptr<float>(point));
  njPopMatrixEx();
  f32(velocity, 0.0f);
  guest::write32(velocity + 4, guest::read32(0x8C09D95C));
  f32(velocity + 8, 0.0f);
  explosionBurstFixed(gptr<float>(point), gptr<float>(velocity), 0.0f, 0.0f, 0.0f, 0.0f);
  ch2BossDebris(r, core);
  guest::write8(stage::kBattleFlags, static_cast<uint8_t>(guest::read8(stage::kBattleFlags) | 2));
  return true;
}

// The phase gains 128 an update, so one full swing of 0x10000 takes 512 updates. The amplitude
// moves toward its target by fixed steps and is clamped there, so it cannot oscillate around the
// target.
void sway(uint32_t r) {
  add_angle(r + kSwayPhase, 128);
  float amplitude = f32(r + kSway);
  const float target = f32(r + kSwayTarget);
  if (amplitude > target) {
    amplitude -= lit(0x8C09D9E8);
    if (amplitude < target)
      amplitude = target;
  } else if (amplitude < target) {
    amplitude += lit(0x8C09DA4C);
    if (amplitude > target)
      amplitude = target;
  }
  f32(r + kSway, amplitude);
  // X is rewritten from scratch here, so a state that wants to move the boss sideways has to do it
  // through the amplitude.
  f32(r + kPosition, njSin(s32(r + kSwayPhase)) * amplitude);
}

// `centre`, `kind` and `angle` are offsets into the boss record; `radii`, `step` and `base` are
// guest addresses of float literals; `spin` is the turn after each salvo.
struct Ring {
  uint32_t centre, kind, angle;
  float sign;
  uint32_t radii[4];
  uint32_t step, base;
  int32_t spin;
};
// The centres are fire point 1 of each side: 1384 + 12 = 1396, and 288 more gives 1684. The kinds
// lie 2 bytes into the core hit records at 468 and 532.
constexpr Ring kRings[2] = {
    {1396, 470, kRingAngles, 1.0f, {0x8C09DDE8, 0x8C09DE64, 0x8C09DEE8, 0x8C09DF70}, 0x8C09DDDC, 0x8C09DDE0, 1152},
    {1684, 534, kRingAngles + 4, -1.0f, {0x8C09E080, 0x8C09E0FC, 0x8C09E184, 0x8C09E20C}, 0x8C09E074, 0x8C09E078,
     -1152},
};

void ring_shots(uint32_t r, uint16_t t, uint32_t top, float f5) {
  // Both rings restart every 128 frames from mirrored angles: 2560 at t = 0, 3136 at t = 128.
  if ((t & 0x7F) == 0) {
    const int32_t spin = (t & 0x80) != 0 ? 3136 : 2560;
    s32(r + kRingAngles, -spin);
    s32(r + kRingAngles + 4, spin);
  }
  // The rings take turns of 64 frames, core A's side first.
  const Ring& R = kRings[(t & 0x40) != 0 ? 1 : 0];
  const uint32_t c = r + R.centre;
  if ((t & 0x3F) == 0) {
    // The handle and number are kept so that the update can check whether the sound still plays,
    // and stop it when both cores are gone.
    guest::write8(r + kSoundSlot, static_cast<uint8_t>(soundEffect(c, 261)));
    guest::write16(r + kSoundNumber, 261);
  }
  // One salvo every fourth frame: 16 per turn, so the 256 frames of state 9 give 64 salvos of four
  // bullets.
  if ((t & 3) != 0)
    return;
  const uint32_t at = top - kShotAt;
  for (uint32_t k = 0; k < 4; ++k) {
    // The four bullets are a quarter turn apart, each with its own radius.
    const uint32_t a = guest::read32(r + R.angle) + k * 0x4000;
    const float radius = lit(R.radii[k]);
    if (R.sign > 0.0f) {
      f32(at, f32(c) + njCos(static_cast<int32_t>(a)) * radius);
      f32(at + 4, f32(c + 4) + njSin(static_cast<int32_t>(a)) * radius);
    } else {
      // Subtracting both terms puts the start point half a turn round from the angle, while the
      // bullet is still given the angle itself.
      f32(at, f32(c) - njCos(static_cast<int32_t>(a)) * radius);
      f32(at + 4, f32(c + 4) - njSin(static_cast<int32_t>(a)) * radius);
    }
    guest::write32(at + 8, guest::read32(c + 8));
    // Speed changes linearly within a turn, with t & 0x3F going 0, 4, up to 60, and starts over at
    // the next turn.
    const float speed = lit(R.step) * static_cast<float>(t & 0x3F) + lit(R.base);
    bulletSpriteFireAt10508(polarity(r + R.kind), gptr<raw_word<unsigned int, float>>(at), static_cast<int>(a), speed,
                            f5);
  }
  add_angle(r + R.angle, static_cast<uint32_t>(R.spin));
}

void spin_shots(uint32_t r, uint16_t t) {
  // Bit 7 changes side every 128 frames, so the 512 frames of state 11 go 0, 1, 0, 1.
  const uint32_t side = (t >> 7) & 1;
  if ((t & 0x7F) == 0) {
    guest::write8(r + kSoundSlot, static_cast<uint8_t>(soundEffect(fire_point(r, side, 4), 262)));
    guest::write16(r + kSoundNumber, 262);
  }
  ch2BossSpinFire(r, side, lit(0x8C09E334), lit(0x8C09E330));
}

void volleys_on(uint32_t r, uint8_t side) {
  // One draw serves all four volleys, which keeps them four points apart: n = 2 gives 2, 6, 10 and
  // 14.
  const uint8_t n = static_cast<uint8_t>(randomNext() & 3);
  for (uint8_t j = 0; j < 16; j += 4)
    ch2BossVolley(r, side, static_cast<uint8_t>(n + j));
}

void volleys(uint32_t r, uint16_t t) {
  if ((t & 0x3F) != 0)
    return;
  // Steps of 64 frames: 0 to 3 alternate the sides, 4 and 5 are a pause, 6 (t = 384) uses both
  // sides, and later steps do nothing.
  const uint8_t g = static_cast<uint8_t>(t >> 6);
  if (g <= 3) {
    volleys_on(r, g & 1);
  } else if (g == 6) {
    volleys_on(r, 0);
    volleys_on(r, 1);
  }
}

void death(uint32_t r, uint16_t t, uint32_t top) {
  const struct {
    // In order of time these are parts 4, 7, 6 and 5. Only a part in state 0 is started, so one
    // already shot off does not fall again.
    uint16_t t;
    uint32_t fall;
  } falls[] = {{30, kFall45}, {90, kFall67 + 1}, {150, kFall67}, {210, kFall45 + 1}};
  for (const auto& f : falls)
    if (t == f.t && guest::read8(r + f.fall) == 0)
      guest::write8(r + f.fall, 1);
  const uint32_t drift = top - kDriftAt, point = top - kDeathAt;
  f32(drift, lit(0x8C09E968) * randomFloat());
  f32(drift + 4, lit(0x8C09E96C) * randomFloat() + lit(0x8C09E974));
  f32(drift + 8, 0.0f);
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(r + kBodyMatrix));
  // Odd and even frames use different points on the body, carried along by the body matrix.
  matrixCalcPointStage(gptr<float>((t & 1) != 0 ? kDeathPoints + 12 : kDeathPoints), gptr<float>(point));
  njPopMatrixEx();
  const uint32_t rotation = randomNext();
  const int32_t spin = static_cast<int32_t>(randomNext() & 0x1FF) - 256;
  // Bit 2 of the frame swaps the explosion's number every four frames. Its spin lies between -256
  // and 255.
  effectExplosion((t & 4) != 0 ? 34 : 162, gptr<int32_t>(point), gptr<int32_t>(drift), static_cast<int32_t>(rotation),
                  spin, 0.0f, lit(0x8C09E98C), 1.0f);
  if (t == 180)
    bossDeathCreate(raw_word<unsigned int, float>(r), raw_word<unsigned int, float>(r + kBodyMatrix), 1.0f);
  f32(r + kPosition + 8, f32(r + kPosition + 8) - lit(0x8C09E998));
  add_angle(r + kAngles + 8, 16);
  add_angle(r + kAngles, static_cast<uint32_t>(-8));
}

// One update of the state machine; false when the boss has ended itself.
bool run_state(uint32_t r, uint32_t top, float f5) {
  // `continue` runs the next state within the same update, `return true` leaves it for the next
  // one. Setup states use the first, so their settings and the first frame of the following state
  // share an update.
  for (;;) {
    switch (state(r)) {
    case 0:
      guest::write8(r + kEntryStep, 0);
      set_state(r, 1);
      continue;
    case 1:
      if (ch2BossEnter(r))
        set_state(r, 2);
      return true;
    case 2: {
      // The blocks are copied to the stack side by side, 12 bytes each, and both signs get their
      // own.
      const uint32_t a = top - kSignAt, b = a + 12;
      copy3(a, kSignBlocks);
      copy3(b, kSignBlocks + 12);
      ch2BossSign(0, a);
      ch2BossSign(1, b);
      // The timer receives the addresses of both flags, so it and the boss share them: state 3
      // sets the start flag later, and state 20 waits for the other.
      bossTimerCreate(raw_word<unsigned int, float>(r), raw_word<unsigned int, float>(r + kTimerStart),
                      raw_word<unsigned int, float>(r + kFightOver), 100);
      set_frames(r, 0);
      set_state(r, 3);
      continue;
    }
    case 3:
      if (count_frame(r) >= 61) {
        guest::write8(r + kTimerStart, 1);
        wait_then(r, 6, 512);
      }
      return true;
    case 4:
      guest::write32(r + kSwayTarget, guest::read32(0x8C09DBDC));
      set_frames(r, 0);
      set_state(r, 5);
      continue;
    case 5: {
      const uint16_t old = frames(r);
      set_frames(r, static_cast<uint16_t>(old + 1));
      // `old` is the count before this update, so a length of 64 leaves when `old` is 65, on the
      // 66th update. The next state then runs one update later.
      if (guest::read16(r + kWaitLength) < old)
        set_state(r, guest::read8(r + kWaitNext));
      return true;
    }
    case 6:
      f32(r + kSwayTarget, 1.0f);
      body_motion(r, 0.0f, 1.0f, 0, 1);
      f32(r + kSpeed45, 1.0f);
      set_frames(r, 0);
      set_state(r, 7);
      continue;
    case 7:
      // This flag was written at the end of the previous update, after `run_state`.
      if (guest::read8(r + kBodyEnded) != 0)
        set_state(r, 8);
      return true;
    case 8:
      body_motion(r, 0.0f, 2.0f, 1, 0);
      set_frames(r, 0);
      set_state(r, 9);
      continue;
    case 9:
      // Fires with the count before it is raised, so `t` covers 0 to 255.
      ring_shots(r, frames(r), top, f5);
      if (count_frame(r) >= 256)
        wait_then(r, 10, 128);
      return true;
    case 10:
      guest::write8(r + kSpinCounters + 1, 0);
      guest::write8(r + kSpinCounters, 0);
      set_frames(r, 0);
      set_state(r, 11);
      continue;
    case 11:
      spin_shots(r, frames(r));
      if (count_frame(r) >= 512)
        wait_then(r, 12, 64);
      return true;
    case 12:
      // The same motion as in state 6, but started at its full length instead of frame 0.
      body_motion(r, modelMotionFrames(kBodyModel, 1), lit(0x8C09E3C4), 0, 1);
      guest::write32(r + kSpeed45, guest::read32(0x8C09E3C8));
      set_frames(r, 0);
      set_state(r, 13);
      continue;
    case 13:
      if (guest::read8(r + kBodyEnded) != 0)
        wait_then(r, 14, 256, 5);
      return true;
    case 14:
      // With the amplitude shrinking to 0, X returns to 0 as well, whatever the phase.
      f32(r + kSwayTarget, 0.0f);
      body_motion(r, 0.0f, 2.0f, 1, 2);
      guest::write8(r + kParts67Ended, 0);
      f32(r + kSpeed67, 1.0f);
      s32(r + kMovePhase, 0);
      set_frames(r, 0);
      set_state(r, 15);
      continue;
    case 15: {
      add_angle(r + kMovePhase, 128);
      const int32_t phase = s32(r + kMovePhase);
      if (phase < 0x8000) {
        // A cosine ease: `k` shrinks to 0 as the phase nears half a turn, which blends Y from one
        // height to the other with a soft start and stop. At 128 an update that takes 256 updates.
        const float k = (njCos(phase) + 1.0f) * lit(0x8C09E498);
        f32(r + kPosition + 4, k * lit(0x8C09E49C) + (1.0f - k) * lit(0x8C09E4A0));
        f32(r + kPosition + 8, k * lit(0x8C09E4A4));
      } else {
        // The last update writes the end values directly, so no rounding is left over.
        guest::write32(r + kPosition + 4, guest::read32(0x8C09E4CC));
        f32(r + kPosition + 8, 0.0f);
        set_state(r, 16);
      }
      return true;
    }
    case 16:
      set_frames(r, 0);
      set_state(r, 17);
      continue;
    case 17:
      volleys(r, frames(r));
      // 513 rather than 512 lets `t` run from 0 to 512 inclusive.
      if (count_frame(r) >= 513)
        set_state(r, 18);
      return true;
    case 18:
      guest::write32(r + kSwayTarget, guest::read32(0x8C09E654));
      guest::write8(r + kParts67Ended, 0);
      guest::write32(r + kSpeed67, guest::read32(0x8C09E658));
      s32(r + kMovePhase, 0);
      set_state(r, 19);
      continue;
    case 19: {
      add_angle(r + kMovePhase, 128);
      const int32_t phase = s32(r + kMovePhase);
      if (phase < 0x8000) {
        const float k = (njCos(phase) + 1.0f) * lit(0x8C09E660);
        f32(r + kPosition + 4, k * lit(0x8C09E668) + (1.0f - k) * lit(0x8C09E664));
        // The way back: Z is weighted by 1 - k here, so it grows from 0 where state 15 let it fade
        // to 0.
        f32(r + kPosition + 8, (1.0f - k) * lit(0x8C09E66C));
      } else {
        guest::write32(r + kPosition + 4, guest::read32(0x8C09E6A4));
        guest::write32(r + kPosition + 8, guest::read32(0x8C09E6A8));
        const uint8_t cycles = static_cast<uint8_t>(guest::read8(r + kCycles) + 1);
        guest::write8(r + kCycles, cycles);
        // The first cycle goes back to state 6; the second leads to state 20, so the attacks run
        // at most twice before the boss waits for the timer.
        wait_then(r, cycles == 2 ? 20 : 6, 256);
      }
      return true;
    }
    case 20:
      if (guest::read8(r + kFightOver) != 0)
        set_state(r, 21);
      return true;
    case 21:
      players_hold();
      guest::write8(r + kLeaving, 1);
      set_state(r, 22);
      continue;
    case 22: {
      float speed = f32(r + kLeaveSpeed);
      // The boss gains speed until it reaches the limit, then keeps it while Y rises towards the
      // exit height.
      if (speed < lit(0x8C09E74C)) {
        speed += lit(0x8C09E750);
        f32(r + kLeaveSpeed, speed);
      }
      const float y = f32(r + kPosition + 4) + speed;
      f32(r + kPosition + 4, y);
      if (lit(0x8C09E754) < y)
        set_state(r, 25);
      return true;
    }
    case 23:
      // Entered from `ch2BossUpdate` when both cores are gone. Zero speeds stop the body and both
      // part pairs, and the fight-over flag is set here without waiting for the timer.
      players_hold();
      bossStateSet(1);
      f32(r + kBodySpeed, 0.0f);
      f32(r + kSpeed45, 0.0f);
      f32(r + kSpeed67, 0.0f);
      guest::write8(r + kFightOver, 1);
      set_frames(r, 0);
      set_state(r, 24);
      continue;
    case 24:
      // No transition leads out of this state here; the frame count alone drives the death.
      death(r, frames(r), top);
      count_frame(r);
      return true;
    case 25:
      stageUnlock();
      taskEnd(r);
      // Tells the caller to return without touching the record, whose task has just been ended.
      return false;
    default:
      return true;
    }
  }
}

void aimed_shot(uint32_t r, uint32_t top, float f5) {
  const uint32_t intervals = top - kIntervalsAt;
  // Five 16-bit intervals, one for each fire level from 0 to 4.
  for (uint32_t i = 0; i < 10; i += 2)
    guest::write16(intervals + i, guest::read16(kIntervals + i));
  const uint16_t count = static_cast<uint16_t>(guest::read16(r + kShotFrames) + 1);
  guest::write16(r + kShotFrames, count);
  if (guest::read16(intervals + 2 * guest::read8(r + kFireLevel)) != count)
    return;
  const uint8_t shots = guest::read8(r + kShotCount);
  // The sides alternate, starting with side 1 because the count starts at 0.
  const bool gun_a = (shots & 1) != 0;
  const uint32_t point = gun_a ? fire_point(r, 0, 0) : fire_point(r, 1, 0);
  const uint32_t kind = r + kCoreHit + (gun_a ? 0 : kHitSize) + enemies::kHitKind;
  int angle = aimAtPlayer(2, gptr<float>(point));
  // In each group of four shots the first two get a random deviation and the last two go exactly
  // where aimed. The count may wrap at 256, a multiple of four, without disturbing this.
  if ((shots & 2) == 0)
    angle += cpu::ftrc(lit(0x8C09EB34) * randomFloat());
  bulletFire(polarity(kind), gptr<float>(point), angle, lit(0x8C09EB3C), f5);
  effectFollowScaled(gun_a ? 7 : 4, gptr<int>(r), gptr<raw_word<unsigned int, float>>(point), lit(0x8C09EB48),
                     lit(0x8C09EB44));
  guest::write8(r + kShotCount, static_cast<uint8_t>(shots + 1));
  guest::write16(r + kShotFrames, 0);
}

// The sounds of a pair of parts: the first of the frames its speed's sign lists.
struct Cue {
  uint32_t frame; // a literal's address, or 0 for 1.0
  uint32_t sound;
};
void part_sounds(float speed, float frame, const Cue* forward, uint32_t n_forward, const Cue* backward,
                 uint32_t n_backward) {
  // At speed 0 there is no list, so a pair at rest is silent.
  const Cue* cues = speed > 0.0f ? forward : speed < 0.0f ? backward : nullptr;
  const uint32_t n = speed > 0.0f ? n_forward : n_backward;
  if (cues == nullptr)
    return;
  // The comparison is exact, so a cue sounds only when the motion lands on that very frame, and at
  // most one sounds per call.
  for (uint32_t i = 0; i < n; ++i)
    if (frame == (cues[i].frame == 0 ? 1.0f : lit(cues[i].frame))) {
      soundEffect(0, cues[i].sound);
      return;
    }
}
constexpr Cue k45Forward[] = {{0, 257}, {0x8C09EC04, 258}, {0x8C09EC28, 259}, {0x8C09EC4C, 260}};
constexpr Cue k45Backward[] = {{0x8C09EC80, 263}, {0x8C09ECA4, 264}, {0x8C09ECC8, 265}, {0x8C09ED20, 266}};
constexpr Cue k67Forward[] = {{0, 267}, {0x8C09EDF4, 258}, {0x8C09EE18, 269}, {0x8C09EE3C, 270}};
constexpr Cue k67Backward[] = {
    {0x8C09EE70, 271}, {0x8C09EE94, 272}, {0x8C09EEB8, 273}, {0x8C09EEDC, 274}, {0, 265}};

// One pair of parts: each falls once shot off, else steps its motion.
uint8_t part_pair(uint32_t r, uint32_t fall, uint32_t speed_at, uint32_t model, uint32_t frame_at,
                  void (*falls)(uint32_t, uint8_t, float, float, float, float), const float (&f)[4]) {
  // Collects the motion results of the parts still attached; a falling part adds nothing, so the
  // result is 0 once both fall.
  uint32_t result = 0;
  for (uint8_t k = 0; k < 2; ++k) {
    if (guest::read8(r + fall + k) != 0) {
      falls(r, k, f[0], f[1], f[2], f[3]);
      if (k == 0)
        result = 0;
    } else {
      // Both parts share one speed but each has its own model and frame.
      result |= modelMotionStep(f32(r + speed_at), 0, model + k, 0, gptr<float>(r + frame_at + 4 * k));
    }
  }
  return static_cast<uint8_t>(result);
}

} // namespace

void ch2BossUpdate(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossUpdate", 0x8C09D750, record, f4, f5, f6, f7);
  carried::StackFrame frame(400);
  const uint32_t r = record, top = frame.top();
  uint8_t level = guest::read8(r + kFireLevel);
  // Bit 4 raises the level by one for each update that finds it set, up to 4.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0 && level <= 3)
    guest::write8(r + kFireLevel, ++level);
  hpGaugeSet(static_cast<int>(r + kCoreHit));
  hpGaugeSet(static_cast<int>(r + kCoreHit + kHitSize));
  if (state(r) >= 5 && state(r) <= 19) {
    // Both results are taken before the test. Joined directly with ||, the loss of core A would
    // skip the handling of core B in this update.
    const bool a = core_lost(r, 0, top);
    const bool b = core_lost(r, 1, top);
    if (a || b) {
      if (guest::read8(r + kDestroyed) != 0 && guest::read8(r + kDestroyed + 1) != 0) {
        effectStop(guest::read8(r + kSoundSlot));
        // Set before `run_state`, so the death begins in this same update.
        set_state(r, 23);
        soundPlay(0, 260);
      } else {
        soundEffect(r + kPosition, 278);
      }
    }
  }
  // X must be settled before the fire points are computed, and those before the states shoot from
  // them.
  if (state(r) >= 4 && state(r) <= 22)
    sway(r);
  ch2BossFirePoints(r);
  if (state(r) <= 25 && !run_state(r, top, f5))
    return;
  // The state is read again because `run_state` may have changed it.
  if (state(r) >= 5 && state(r) <= 19)
    aimed_shot(r, top, f5);
  // The parts fall with the death explosion's floats in their middle places.
  const bool dying = state(r) == 24;
  const float floats[4] = {f32(r + kBodySpeed), dying ? lit(0x8C09E98C) : f5, dying ? 1.0f : f6, f7};
  // Stepped after the states, so a motion chosen in this update also starts in it. The mode is
  // sign-extended: a stored 255 is passed as -1.
  guest::write8(r + kBodyEnded,
                static_cast<uint8_t>(modelMotionStep(f32(r + kBodySpeed),
                                                     static_cast<uint32_t>(static_cast<int8_t>(guest::read8(r + kBodyMode))),
                                                     kBodyModel, guest::read8(r + kBodyMotion),
                                                     gptr<float>(r + kBodyFrame))));
  guest::write8(r + kParts45Ended, part_pair(r, kFall45, kSpeed45, kPartModel, kPartFrames, ch2BossPart45Fall, floats));
  // Only the pair's first part supplies the frame, so the two parts do not sound twice.
  part_sounds(f32(r + kSpeed45), f32(r + kPartFrames), k45Forward, 4, k45Backward, 4);
  const uint8_t parts67 = part_pair(r, kFall67, kSpeed67, kPartModel + 2, kPartFrames + 8, ch2BossPart67Fall, floats);
  // The result replaces the handle, and once that is 255 the check is skipped until a new sound
  // starts.
  if (guest::read8(r + kSoundSlot) != 255)
    guest::write8(r + kSoundSlot,
                  static_cast<uint8_t>(effectPlaying(static_cast<uint32_t>(static_cast<int8_t>(guest::read8(r + kSoundSlot))),
                                                     guest::read16(r + kSoundNumber))));
  part_sounds(f32(r + kSpeed67), f32(r + kPartFrames + 8), k67Forward, 4, k67Backward, 5);
  guest::write8(r + kParts67Ended, parts67);
}

} // namespace game
