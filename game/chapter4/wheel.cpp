// The fortress wheel: it turns on the fortress's hub, runs its orbit phase,
// its wave phase and its pods phase, fires ring shots and linked shots from
// its sixteen muzzles, drops and bursts its arms, breaks and parks, and moves
// the fortress on at three points of its own sequence.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter4;

namespace {

// Fourteen words, used as seven vertices of two words. Arm polygons are turned from this fixed
// outline each time, so rounding errors do not build up.
constexpr uint32_t kArmOutline = 0x8C0E9E6C;
// A fifth of a 65536-unit turn, rounded down from 13107.2; five steps make 65535, one unit short.
constexpr int32_t kArmStep = 13107;

bool said_no_tree = false, said_no_shot = false;

uint32_t fortress_of(uint32_t W) { return u32(W + kWheelFortress); }
// A plain increment with no check of the present state, so each caller must leave its own wheel
// state in the same call or the fortress would be moved on again.
void fortress_next(uint32_t W) {
  const uint32_t F = fortress_of(W);
  put8(F + kFortState, u8(F + kFortState) + 1);
}
float reach(uint32_t W, uint32_t i) { return f32(W + kWheelArmReach + 4 * i); }
void set_reach(uint32_t W, uint32_t i, float v) { putf(W + kWheelArmReach + 4 * i, v); }

// Runs in state 2 on the wheel timer, which starts at 0. An orbiter leaves every 32 calls, from
// alternating sides, and kWheelWaveTimer counts them here. The 48th leaves at timer 47 * 32 = 1504
// and ends the phase.
void orbit_phase(uint32_t W) {
  const uint16_t timer = u16(W + kWheelTimer);
  if ((timer & 31) == 0) {
    const bool side = (timer & 0x20) != 0;
    const uint32_t counter = W + (side ? kWheelOrbitCount : kWheelOrbitSide);
    const uint16_t c = u16(counter);
    const uint16_t wave = u16(W + kWheelWaveTimer);
    // On difficulty 0 only launches with bit 1 of the count set get 104: launches 0 and 1 get
    // 65535, 2 and 3 get 104, and so on, which treats both sides alike.
    const uint16_t fire = u8(core::kDifficulty) != 0 || (wave & 2) != 0 ? 104 : 65535;
    ch4WheelOrbiter(lit(side ? 0x8C0B1110 : 0x8C0B1130), c > 11 ? 1 : 0, W, 0, side ? 96 : -96, fire);
    put16(counter, c + 1 == 24 ? 0 : c + 1);
    put16(W + kWheelWaveTimer, wave + 1);
  }
  // Falls by one per call from 0 and stops at -32.
  if (s32(W + kWheelArmSpeed) >= -31)
    puts32(W + kWheelArmSpeed, sub(s32(W + kWheelArmSpeed), 1));
  for (uint32_t i = 0; i < 5; ++i)
    if (reach(W, i) < lit(0x8C0B12D4))
      set_reach(W, i, reach(W, i) + lit(0x8C0B12D0));
  if (timer >= 87) {
    for (uint32_t i = 0; i < 5; ++i) {
      // The mask brings negative angles into one turn, so -2048 becomes 63488 and can be compared
      // with the windows below. An arm lengthens while passing the first window and shortens while
      // passing the second.
      const uint32_t a =
          static_cast<uint32_t>(add(s32(W + kWheelArmAngle), kArmStep * static_cast<int32_t>(i))) & 0xFFFF;
      if (a >= 9729 && a <= 12287 && reach(W, i) < lit(0x8C0B12D8)) {
        float r = reach(W, i) + lit(0x8C0B12DC);
        if (r > lit(0x8C0B12D8))
          r = lit(0x8C0B12D8);
        set_reach(W, i, r);
      }
      if (a >= 50689 && a <= 53247 && reach(W, i) > lit(0x8C0B12D4))
        set_reach(W, i, reach(W, i) - lit(0x8C0B12DC));
    }
  }
  // Even timers only: the first step is at 418 and speed 64 is reached at 418 + 2 * 63 = 544, just
  // before the muzzles open fire at 546.
  if (timer >= 417 && (timer & 1) == 0 && s32(W + kWheelBodySpeed) <= 63)
    puts32(W + kWheelBodySpeed, add(s32(W + kWheelBodySpeed), 1));
  if (timer == 456) {
    put8(W + kWheelGlowOn, 1);
    ch4WheelGlow(W, 0x10A00, lit(0x8C0B12E0));
  }
  if (timer == 546)
    put8(W + kWheelFireMode, 1);
  if (u16(W + kWheelWaveTimer) == 48)
    put8(W + kWheelState, 3);
}

// Runs in state 4 and is paced by the fortress's phase value, not by the wheel timer, so changing
// how fast that value moves shifts all the thresholds here in time.
void wave_phase(uint32_t W) {
  const uint32_t F = fortress_of(W);
  const int32_t A = s32(F + kFortPhase);
  ch4WheelOrbitWaves(W);
  ch4WheelSpinnerWaves(W);
  // Reverses both rotations gradually. The body drops by one per call, 64 to -64 in 128 calls,
  // while the arms gain one every eighth call, -32 to 32 in 512.
  if (A >= 31745) {
    if (s32(W + kWheelBodySpeed) >= -63)
      puts32(W + kWheelBodySpeed, sub(s32(W + kWheelBodySpeed), 1));
    if (mods32(u16(W + kWheelTimer), 8) == 0 && s32(W + kWheelArmSpeed) <= 31)
      puts32(W + kWheelArmSpeed, add(s32(W + kWheelArmSpeed), 1));
  }
  for (uint32_t i = 0; i < 5; ++i) {
    // The arms draw in during this window and grow back outside it, where the clamp keeps the last
    // step from passing the full reach.
    if (A >= 26624 && A <= 38912) {
      if (reach(W, i) > 0.0f)
        set_reach(W, i, reach(W, i) - lit(0x8C0B13F8));
    } else if (reach(W, i) < lit(0x8C0B13B0)) {
      float r = reach(W, i) + lit(0x8C0B13AC);
      if (r > lit(0x8C0B13B0))
        r = lit(0x8C0B13B0);
      set_reach(W, i, r);
    }
  }
  // Tested from the top down, so each branch relies on the ones above. Fire is on up to 26111, off
  // up to 35327, still off while the glow shows up to 36351, on up to 63487, then off.
  if (A > 63487) {
    put8(W + kWheelFireMode, 0);
  } else if (A > 36351) {
    put8(W + kWheelFireMode, 1);
  } else if (A > 35327) {
    // The flag limits the glow to one per wave phase; state 3 clears it.
    if (u8(W + kWheelGlowShown) == 0) {
      put8(W + kWheelGlowOn, 1);
      ch4WheelGlow(W, 0x10A00, lit(0x8C0B1444));
      put8(W + kWheelGlowShown, 1);
    }
  } else if (A > 26111) {
    put8(W + kWheelFireMode, 0);
  } else {
    put8(W + kWheelFireMode, 1);
  }
  // Starts arms_fall once. Without the test for 0, a later call would restart a fall already under
  // way.
  if (u8(W + kWheelArmPhase) == 0 && A >= 64128)
    put8(W + kWheelArmPhase, 1);
  if (A >= 0x10000) {
    puts32(F + kFortPhase, 0x10000);
    fortress_next(W);
    put8(W + kWheelState, 5);
  }
}

// State 5, a single call. The boss timer is given the addresses of two fortress bytes: spin_up
// sets the first to start it, and pods_phase reads the second as time up.
void pods_setup(uint32_t W) {
  const uint32_t F = fortress_of(W);
  bossTimerCreate(at(F), at(F + kFortTimerGo), at(F + kFortTimerOver), 45);
  // Must exist before fire mode 2 begins, since linked shots are created with this task.
  put32(W + kWheelWaitTask, ch4WheelWait(W));
  // Has to agree with the twelve pods that spin_up makes, because pods_phase takes zero as all
  // gone.
  put8(W + kWheelPodsLeft, 12);
  put8(W + kWheelCharged, 0);
  put32(W + kWheelChargeRadius, u32(0x8C0B1514));
  put32(W + kWheelChargeRate, u32(0x8C0B151C));
  puts32(W + kWheelSpeedLimit, u8(core::kDifficulty) == 0 ? 64 : 128);
  put8(W + kWheelTimeUp, 0);
  put16(W + kWheelTimer, 0);
  put8(W + kWheelState, 6);
}

// State 6. The body closes on its limit by one unit a call, while the timer steps through glow,
// charge, flash and pods. The first call sees timer 1, as common_step has already counted once.
void spin_up(uint32_t W) {
  const int32_t speed = s32(W + kWheelBodySpeed), limit = s32(W + kWheelSpeedLimit);
  if (speed < limit)
    puts32(W + kWheelBodySpeed, add(speed, 1));
  else if (limit < speed)
    puts32(W + kWheelBodySpeed, sub(speed, 1));
  // While the flag is set a limit of 128 goes to 96, then 64, where the test fails; the difficulty
  // 0 limit of 64 is untouched.
  if ((u8(stage::kBattleFlags) & 4) != 0 && s32(W + kWheelSpeedLimit) >= 65)
    puts32(W + kWheelSpeedLimit, sub(s32(W + kWheelSpeedLimit), 32));
  const uint16_t timer = u16(W + kWheelTimer);
  if (timer == 16) {
    soundPlay(0, 263);
    put8(W + kWheelGlowOn, 1);
    ch4WheelGlow(W, 0x10A02, 1.0f);
  }
  if (timer >= 17 && timer <= 127) {
    putf(W + kWheelChargeRadius, f32(W + kWheelChargeRadius) + lit(0x8C0B16B0));
    if (f32(W + kWheelChargeRate) < lit(0x8C0B16B4))
      putf(W + kWheelChargeRate, f32(W + kWheelChargeRate) + lit(0x8C0B16B8));
    ch4WheelCharge(W);
  }
  if (timer == 128) {
    ch4WheelFlash(W);
    put8(W + kWheelCharged, 1);
    put8(W + kWheelFireMode, 2);
    // Zero makes the first linked volley due in this same call, as fire runs after the state
    // handler.
    put16(W + kWheelFireTimer, 0);
    put32(W + kWheelLinkSpeed, u32(0x8C0B16C4));
    // Kept so that state 9 can stop the sound; 255 stands for no sound.
    put8(W + kWheelChargeSound, static_cast<uint32_t>(soundPlay(0, 265)));
  }
  if (timer == 256) {
    put8(fortress_of(W) + kFortTimerGo, 1);
    put16(W + kWheelTimer, 0);
    const uint32_t r = randomNext() & 0xFFFF;
    // Twelve pods spread round a random start: 5461 is 65536 / 12 rounded down, so pod 11 sits
    // 60071 units on. Even pods get 1 and odd pods 0.
    for (uint32_t k = 0; k < 12; ++k)
      ch4WheelPod(W, (k & 1) == 0 ? 1 : 0, static_cast<int32_t>(r + 5461 * k), k);
    put8(W + kWheelState, 7);
  }
}

void pods_phase(uint32_t W) {
  const uint32_t F = fortress_of(W);
  // Time up is tested first, so it wins if the last pod goes in the same call. It leads to state 9
  // and skips the explosion of state 8.
  if (u8(F + kFortTimerOver) != 0) {
    put8(W + kWheelTimeUp, 1);
    put8(W + kWheelState, 9);
  } else if (u8(W + kWheelPodsLeft) == 0) {
    put8(F + kFortTimerOver, 1);
    put8(W + kWheelState, 8);
  } else {
    const uint16_t timer = u16(W + kWheelTimer);
    // First heard at timer 160, the first multiple of 32 past 128.
    if (timer >= 129 && (timer & 31) == 0)
      soundEffect(0, 262);
  }
}

// The position is copied to scratch space because its depth is replaced for the burst. The new
// state 9 is carried out in the same call, as the caller falls through.
void wheel_breaks(uint32_t W, float f6, float f7) {
  carried::StackFrame frame(32);
  const uint32_t P = frame.top() - 24, V = frame.top() - 12;
  putf(P, f32(W + kWheelPos));
  putf(P + 4, f32(W + kWheelPos + 4));
  put32(P + 8, u32(0x8C0B1804));
  put3(V, 0.0f, 0.0f, 0.0f);
  explosionBurst(at(P), at(V), 21, lit(0x8C0B180C), lit(0x8C0B180C), f6, f7);
  soundEffect(P, 269);
  put8(W + kWheelState, 9);
}

void parking(uint32_t W) {
  if (f32(stage::kScrollPosition) > lit(0x8C0B181C))
    put8(W + kWheelScrollHold, 0);
  if (u8(W + kWheelParkReady) == 0) {
    // Dropping the half-turn bit gives two windows per turn. Braking from speed 64 adds 64 + 63 +
    // ... + 1 = 2080 units, so a start at 22529 stops at 24609, in the quarter that settling turns
    // onward to 32768.
    const uint32_t a = u32(W + kWheelBodyAngle) & 0x7FFF;
    if (a >= 22529 && a <= 26623)
      put8(W + kWheelParkReady, 1);
  } else if (s32(W + kWheelBodySpeed) > 0) {
    // Braking is finished before the scroll hold is looked at, so a wheel still held stands at
    // rest in state 10.
    puts32(W + kWheelBodySpeed, sub(s32(W + kWheelBodySpeed), 1));
  } else if (u8(W + kWheelScrollHold) == 0) {
    // settling compares against one turn only, so whole turns must be taken off first.
    put32(W + kWheelBodyAngle, u32(W + kWheelBodyAngle) & 0xFFFF);
    put8(W + kWheelState, 11);
  }
}

// Eases the body to the nearest half turn, 16 units a call. From 24609 there are 8159 units to go,
// which takes 510 calls, the last one clamped. The resting values 0, 32768 and 65536 map to
// themselves.
void settling(uint32_t W) {
  int64_t a = s32(W + kWheelBodyAngle);
  if (a < 16384)
    a = a - 16 < 0 ? 0 : a - 16;
  else if (a < 32768)
    a = a + 16 > 32768 ? 32768 : a + 16;
  else if (a < 49152)
    a = a - 16 < 32768 ? 32768 : a - 16;
  else
    a = a + 16 > 65536 ? 65536 : a + 16;
  puts32(W + kWheelBodyAngle, static_cast<int32_t>(a));
}

// The point (0, -distance, 0) turned about z by the arm's angle, at the wheel.
void arm_point(uint32_t W, uint32_t i, float distance, uint32_t out) {
  carried::StackFrame frame(16);
  const uint32_t Q = frame.top() - 12;
  put3(Q, 0.0f, -distance, 0.0f);
  njPushMatrixEx();
  // Translating before rotating makes the point turn about the wheel's centre; the other order
  // would swing it about the origin.
  njTranslateEx(at(W + kWheelPos));
  njRotateZ(kCurrent, add(s32(W + kWheelArmAngle), kArmStep * static_cast<int32_t>(i)));
  njCalcPointEx(at(Q), at(out));
  njPopMatrixEx();
}

// Phase 1 prepares and goes straight on into phase 2, which drops the arms until both bursts are
// done and phase 3 ends it. Phase 0 means the fall has not begun.
void arms_fall(uint32_t W, const float (&f)[4]) {
  if (u8(W + kWheelArmPhase) == 1) {
    put16(W + kWheelArmTimer, 0);
    putf(W + kWheelArmFall, 0.0f);
    // Stops common_step from adding the arms to the scenery while they fall.
    put8(W + kWheelSolid, 0);
    // Only these two arms stay visible during the fall; arms 1 to 3 are hidden later in this same
    // call.
    for (const uint32_t arm : {4u, 0u}) {
      const uint32_t tree = u32(W + kWheelArmTrees + 4 * arm);
      if (tree == 0) {
        core::sayOnce(said_no_tree, "a wheel arm has no node tree; nothing is dropped from it");
        continue;
      }
      for (const uint32_t off : {0x4Cu, 0x60u, 0x74u, 0x88u})
        put32(tree + off, 0);
    }
    put8(W + kWheelArmPhase, 2);
  }
  if (u8(W + kWheelArmPhase) != 2)
    return;
  for (uint32_t i = 0; i < 5; ++i) {
    // The fall speed grows inside the arm loop, five times a call, so later arms drop faster. With
    // a step of g, arm 0 falls by g and arm 4 by 5g on the first call, then by 6g and 10g.
    const float fall = f32(W + kWheelArmFall) + lit(0x8C0B19DC);
    putf(W + kWheelArmFall, fall);
    putf(W + kWheelArmDrop + 4 * i, f32(W + kWheelArmDrop + 4 * i) - fall);
    set_reach(W, i, reach(W, i) + fall);
    putf(W + kWheelArmTilt + 4 * i, f32(W + kWheelArmTilt + 4 * i) - lit(0x8C0B19E0));
  }
  const uint16_t t = u16(W + kWheelArmTimer);
  if (t == 0) {
    for (uint32_t i = 1; i <= 3; ++i)
      put8(W + kWheelArmPresent + i, 0);
  } else if (t == 48) {
    ch4WheelArmBurst(W, 4, f[0], f[1], f[2], f[3]);
  } else if (t == 96) {
    ch4WheelArmBurst(W, 0, f[0], f[1], f[2], f[3]);
    put8(W + kWheelArmPhase, 3);
  }
  put16(W + kWheelArmTimer, t + 1);
}

// A shot's start: the muzzle moved by `length` along the angle.
void shot_start(uint32_t W, uint32_t k, float length, int32_t angle, uint32_t Q) {
  vectorFromAngle(length, angle, at(Q));
  const uint32_t M = W + kWheelMuzzles + 12 * k;
  putf(Q, f32(Q) + f32(M));
  putf(Q + 4, f32(Q + 4) + f32(M + 4));
  put32(Q + 8, u32(M + 8));
}

// Mode 1 fires plain shots every 6 ticks and mode 2 linked shots every 11. Mode 0 leaves before
// the counter, which therefore stands still until firing resumes.
void fire(uint32_t W, float f5) {
  const uint32_t mode = u8(W + kWheelFireMode);
  if (mode == 0)
    return;
  const uint16_t ft = u16(W + kWheelFireTimer);
  if (mods32(ft, mode == 1 ? 6 : 11) == 0) {
    // Muzzle effects go with every second volley of mode 1, at ticks 0, 12, 24.
    const bool effects = mode == 1 && mods32(ft, 12) == 0;
    carried::StackFrame frame(16);
    const uint32_t Q = frame.top() - 12;
    const int32_t body = s32(W + kWheelBodyAngle);
    for (uint32_t k = 0; k < 16; ++k) {
      const uint32_t M = W + kWheelMuzzles + 12 * k, slot = W + kWheelLinks + 4 * k;
      const bool odd = (k & 1) != 0;
      // Muzzles are 0x1000 apart, a sixteenth of a turn, with half a step of offset. Odd ones turn
      // with the body and even ones against it: at body angle 256, muzzle 1 fires at 6400 and
      // muzzle 0 at 1792.
      const int32_t a = odd ? add(body, 0x800 + 0x1000 * static_cast<int32_t>(k))
                            : add(sub(0x800, body), 0x1000 * static_cast<int32_t>(k));
      uint32_t n;
      if (mode == 1) {
        shot_start(W, k, 2.0f, a, Q);
        n = ch4Bullet(W, odd ? 17 : 34, Q, a, lit(0x8C0B1BA0), f5);
        if (effects)
          effectFollowScaled(odd ? 7 : 4, at(W), at(M), lit(odd ? 0x8C0B1CDC : 0x8C0B1E44),
                             lit(odd ? 0x8C0B1CD8 : 0x8C0B1E40));
      } else {
        shot_start(W, k, lit(odd ? 0x8C0B1E2C : 0x8C0B1FA8), a, Q);
        const uint32_t previous = u32(slot);
        n = linkBulletCreate(u32(W + kWheelWaitTask), 25, odd ? 17 : 34, at(Q), f32(W + kWheelLinkSpeed),
                             lit(0x8C0B1CCC), a, previous);
        // Joins the chain in both directions: the new shot was given the previous one, and the
        // previous one now learns of the new. The slot must be read before taskHold overwrites it.
        if (previous != 0)
          put32(previous + 0xA8, n);
        core::taskHold(slot, n);
        effectFlash(3, odd ? 0x1870000 : 0x1840000, static_cast<int32_t>(W), at(M), at(0), static_cast<uint32_t>(a));
      }
      if (odd)
        continue;
      if (n == 0) {
        core::sayOnce(said_no_shot, "a wheel shot could not be made; its edge margin is not set");
        continue;
      }
      const float x = f32(n), y = f32(n + 4), vx = f32(n + 16), vy = f32(n + 20);
      // Picks even shots that start beyond a limit but are heading back across it, and gives them
      // a different value at n + 28.
      if ((x > lit(0x8C0B1FB8) && vx < 0.0f) || (x < lit(0x8C0B1FBC) && vx > 0.0f) ||
          (y > lit(0x8C0B1FC0) && vy < 0.0f) || (y < lit(0x8C0B1FC4) && vy > 0.0f))
        put32(n + 28, u32(0x8C0B1FC8));
    }
  }
  put16(W + kWheelFireTimer, ft + 1);
}

// Shared end of each state except 11. The order matters: the fall changes the reaches and the
// angles advance before the arm tips are worked out, and the tips place the scenery polygons.
void common_step(uint32_t W, const float (&f)[4]) {
  arms_fall(W, f);
  puts32(W + kWheelBodyAngle, add(s32(W + kWheelBodyAngle), s32(W + kWheelBodySpeed)));
  puts32(W + kWheelArmAngle, add(s32(W + kWheelArmAngle), s32(W + kWheelArmSpeed)));
  if (u8(W + kWheelArmPhase) <= 2)
    for (uint32_t i = 0; i < 5; ++i)
      arm_point(W, i, reach(W, i), W + kWheelArmTips + 12 * i);
  if (u8(W + kWheelSolid) != 0) {
    for (uint32_t i = 0; i < 5; ++i) {
      const uint32_t polygon = W + kWheelArmPolygons + 24 * i;
      polygonRotate(static_cast<int>(polygon), at(kArmOutline),
                    add(s32(W + kWheelArmAngle), kArmStep * static_cast<int32_t>(i)));
      sceneryAdd(at(W + kWheelArmTips + 12 * i), at(polygon));
    }
  }
  // Counted after the state handler, so a handler that clears the timer is followed by a call that
  // sees 1.
  put16(W + kWheelTimer, u16(W + kWheelTimer) + 1);
  fire(W, f[1]);
}

} // namespace

// Sets up the wheel in state 0. If the task cannot be made nothing else happens. Several counters
// are left for the states that use them to set on entry.
void ch4WheelCreate(uint32_t fortress) {
  CARRIED_ENTRY("ch4WheelCreate", 0x8C0B2010, fortress);
  const uint32_t W = taskCreate(0x8C0B0FBC, 0x8C0B003C, kWheelSize, 1);
  if (W == 0)
    return;
  core::taskHold(W + kWheelFortress, fortress);
  // Each arm owns a node tree, which ch4WheelDestroy frees.
  for (uint32_t i = 0; i < 5; ++i)
    put32(W + kWheelArmTrees + 4 * i, modelNodeTreeCreate(0x20003).addr);
  put8(W + kWheelChargeSound, 255);
  set_destructor(W, 0x8C0B1FCC);
  putf(W + kWheelPos + 8, 0.0f);
  hitInit(at(W + kWheelHit), 53, 100, 1, at(0x8C0E9EC8), at(0x8C0E9ED0));
  put16(W + kWheelHit, u16(W + kWheelHit) | 2);
  put8(W + kWheelState, 0);
  for (uint32_t i = 0; i < 5; ++i) {
    put32(W + kWheelArmReach + 4 * i, 0);
    put32(W + kWheelArmTilt + 4 * i, 0);
    put32(W + kWheelArmDrop + 4 * i, 0);
    put8(W + kWheelArmPresent + i, 1);
  }
  put8(W + kWheelArmPhase, 0);
  put8(W + kWheelSolid, 0);
  put8(W + kWheelScrollHold, 0);
  put8(W + kWheelGlowOn, 0);
  puts32(W + kWheelBodyAngle, 0);
  puts32(W + kWheelBodySpeed, 0);
  puts32(W + kWheelArmAngle, -2048);
  puts32(W + kWheelArmSpeed, 0);
  put8(W + kWheelFireMode, 0);
  put16(W + kWheelFireTimer, 0);
  put32(W + 0x194, 0);
  put32(W + 0x190, 0);
  put32(W + 0x18C, 0);
  for (uint32_t k = 0; k < 16; ++k)
    put32(W + kWheelLinks + 4 * k, 0);
  for (uint32_t i = 0; i < 5; ++i) {
    const uint32_t vertices = W + kWheelArmVertices + 56 * i;
    // Every arm gets its own 56-byte copy, as the five polygons stand at different angles at once.
    copy_words(vertices, kArmOutline, 14);
    polygonInit(at(W + kWheelArmPolygons + 24 * i), at(vertices), 7);
  }
}

// The wheel's state machine. States 1, 3, 8 and 9 do one-time work and fall through, so the next
// phase starts without losing a call. The states end by running common_step, except 11, which only
// settles the body.
void ch4WheelUpdate(uint32_t wheel, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4WheelUpdate", 0x8C0B0FBC, wheel, f4, f5, f6, f7);
  const uint32_t W = wheel;
  // Checked before anything reads through the fortress address.
  if (core::taskHeld(W + kWheelFortress) == 0) {
    taskEnd(W);
    return;
  }
  // Forgets shots that are gone, so that fire does not write a link into a task that has ended.
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t slot = W + kWheelLinks + 4 * k;
    if (u32(slot) != 0 && core::taskHeld(slot) == 0)
      put32(slot, 0);
  }
  const uint32_t F = fortress_of(W);
  switch (u8(W + kWheelState)) {
  case 0:
    if (f32(stage::kScrollPosition) > lit(0x8C0B109C)) {
      put8(F + kFortCoreShown, 0);
      put8(W + kWheelState, 1);
    }
    break;
  case 1:
    // Must come before the hub task is made, since that task ends itself when it finds this byte
    // zero.
    put8(W + kWheelScrollHold, 1);
    put8(W + kWheelSolid, 1);
    ch4WheelHub(W);
    put16(W + kWheelOrbitCount, 0);
    // A head start of 18 in a cycle of 24 puts this side in its upper half: six launches with 1
    // come first, then twelve with 0.
    put16(W + kWheelOrbitSide, 18);
    put16(W + kWheelWaveTimer, 0);
    put16(W + kWheelTimer, 0);
    put8(W + kWheelState, 2);
    [[fallthrough]];
  case 2:
    orbit_phase(W);
    break;
  case 3:
    put16(W + kWheelTimer, 0);
    put16(W + kWheelOrbitCount, 0);
    put16(W + kWheelOrbitSide, 0);
    put16(W + kWheelWaveTimer, 0);
    put8(W + kWheelSpinnerWave, 0);
    put8(W + kWheelGlowShown, 0);
    fortress_next(W);
    put8(W + kWheelState, 4);
    [[fallthrough]];
  case 4:
    wave_phase(W);
    break;
  case 5:
    pods_setup(W);
    break;
  case 6:
    spin_up(W);
    break;
  case 7:
    pods_phase(W);
    break;
  case 8:
    wheel_breaks(W, f6, f7);
    [[fallthrough]];
  case 9:
    sequenceStop(u8(W + kWheelChargeSound));
    put8(W + kWheelChargeSound, 255);
    put8(W + kWheelFireMode, 0);
    put8(W + kWheelParkReady, 0);
    fortress_next(W);
    put8(W + kWheelState, 10);
    [[fallthrough]];
  case 10:
    parking(W);
    break;
  case 11:
    settling(W);
    return;
  default:
    break;
  }
  const float f[4] = {f4, f5, f6, f7};
  common_step(W, f);
}

// More than drawing: it also stores the wheel position and muzzle points that the update code uses
// for arms and shots. While the fortress hides the wheel they keep their last values.
void ch4WheelDraw(uint32_t wheel, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4WheelDraw", 0x8C0B003C, wheel, f4, f5, f6, f7);
  const uint32_t W = wheel, F = fortress_of(W);
  if (u8(F + kFortWheelShown) == 0)
    return;
  njPushMatrixEx();
  njSetMatrix(kCurrent, at(F + kFortHubMatrix));
  pointToPlane(at(0x8C0E9EA4), at(W + kWheelPos));
  const int32_t body = s32(W + kWheelBodyAngle);
  njPushMatrixEx();
  // Half a muzzle step, the same 0x800 that fire adds to its angles. Sixteen steps of 4096
  // complete the turn, and the pop discards them before the body is drawn.
  njRotateY(kCurrent, add(body, 0x800));
  const bool glow = u8(W + kWheelGlowOn) != 0;
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t M = W + kWheelMuzzles + 12 * k;
    pointToPlane(at(0x8C0E9EB0), at(M));
    put32(M + 8, u32(0x8C0B02BC));
    if (glow) {
      njPushMatrixEx();
      njTranslateEx(at(0x8C0E9EBC));
      njGetMatrix(at(W + kWheelGlowMatrices + 64 * k));
      njPopMatrixEx();
    }
    njRotateY(kCurrent, 4096);
  }
  njPopMatrixEx();
  njPushMatrixEx();
  njRotateY(kCurrent, body);
  modelDraw(0x40000000, 0x20000);
  njPopMatrixEx();
  njPushMatrixEx();
  njRotateY(kCurrent, s32(W + kWheelArmAngle));
  const float full = lit(0x8C0B02D0);
  for (uint32_t i = 0; i < 5; ++i) {
    if (u8(W + kWheelArmPresent + i) != 0) {
      const float r = reach(W, i);
      // The arm's pose follows its reach: at half the full reach, a 40-frame motion shows frame
      // 20. Past full reach it shows frame 0.
      const float frame = r > full ? 0.0f : r * modelMotionFrames(0x20003, 0) / full;
      const int32_t tilt = trunc(f32(W + kWheelArmTilt + 4 * i));
      njPushMatrixEx();
      njTranslate(kCurrent, 0.0f, f32(W + kWheelArmDrop + 4 * i), -r);
      njRotateX(kCurrent, tilt);
      njRotateZ(kCurrent, tilt);
      modelDrawNodes(0x40000000, 0x20003, gptr<uint32_t>(u32(W + kWheelArmTrees + 4 * i)), W, 0, frame, f5, f6, f7);
      njPopMatrixEx();
    }
    // Outside the test, so a missing arm still takes up its fifth of the turn and the others keep
    // their places.
    njRotateY(kCurrent, kArmStep);
  }
  njPopMatrixEx();
  njPopMatrixEx();
}

void ch4WheelDestroy(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelDestroy", 0x8C0B1FCC, wheel);
  for (uint32_t i = 0; i < 5; ++i)
    syFree_8c068b5c(gptr<void>(u32(wheel + kWheelArmTrees + 4 * i)));
}

void ch4WheelHub(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelHub", 0x8C0B0010, wheel);
  const uint32_t H = taskCreate(0x8C0AFFDC, 0x8C0AFF80, 4, 3);
  if (H == 0)
    return;
  core::taskHold(H, wheel);
}

// The wheel is checked first, because its scroll byte may be read only while it still exists.
void ch4WheelHubUpdate(uint32_t hub) {
  CARRIED_ENTRY("ch4WheelHubUpdate", 0x8C0AFFDC, hub);
  if (core::taskHeld(hub) == 0 || u8(u32(hub) + kWheelScrollHold) == 0)
    taskEnd(hub);
}

// Shifts the hit record's matrix by the plane depth; nothing is drawn here.
void ch4WheelHubDraw(uint32_t hub) {
  CARRIED_ENTRY("ch4WheelHubDraw", 0x8C0AFF80, hub);
  const uint32_t W = u32(hub);
  njPushMatrixEx();
  njTranslate(kCurrent, f32(W + kWheelPos), f32(W + kWheelPos + 4), f32(W + kWheelPos + 8) - player::planeDepth());
  hitFile(3, at(W + kWheelHit));
  njPopMatrixEx();
}

// Called by arms_fall for arms 4 and 0. The burst sits a little beyond the arm's tip, with the
// arm's drop as its depth, and the arm is no longer drawn afterwards.
void ch4WheelArmBurst(uint32_t wheel, int arm, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4WheelArmBurst", 0x8C0B02E8, wheel, arm, f4, f5, f6, f7);
  const uint32_t W = wheel, i = static_cast<uint32_t>(arm);
  carried::StackFrame frame(32);
  const uint32_t Q = frame.top() - 24, V = frame.top() - 12;
  arm_point(W, i, reach(W, i) + lit(0x8C0B03DC), Q);
  put32(Q + 8, u32(W + kWheelArmDrop + 4 * i));
  put3(V, 0.0f, 0.0f, 0.0f);
  explosionBurst(at(Q), at(V), 21, lit(0x8C0B03E8), lit(0x8C0B03E8), f6, f7);
  soundEffect(Q, i == 4 ? 266 : 268);
  put8(W + kWheelArmPresent + i, 0);
}

} // namespace game
