// The fortress: the boss of chapter 4 and the root of its fight. It makes the
// wheel and the core at once, its guns, drones, deck scenery and player watch
// later, runs the fight's stages by its state, and ends it by destruction or
// time-out.
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter4;

namespace {

constexpr uint32_t kModel = 0x20001;

// The node callbacks the create installs, by node.
struct NodeHook {
  uint32_t node, callback;
};
constexpr NodeHook kHooks[] = {
    {47, 0x8C0AEE90}, {48, 0x8C0AEEBC}, {30, 0x8C0AEECC}, {31, 0x8C0AEEE0}, {32, 0x8C0AEEF4}, {33, 0x8C0AEF08},
    {34, 0x8C0AEF1C}, {35, 0x8C0AEF30}, {36, 0x8C0AEF58}, {37, 0x8C0AEF44}, {39, 0x8C0AEF70}, {40, 0x8C0AEF88},
};

bool said_no_tree = false;

// Cases that fall through rely on this: each one steps the stored state as control moves into the
// next case, so the two stay level.
void next_state(uint32_t D) { put8(D + kFortState, u8(D + kFortState) + 1); }
float scroll() { return f32(stage::kScrollPosition); }

// Moves spin one step towards the target.
void spin_toward(uint32_t D, int32_t target) {
  // The spin only closes in from one side: a positive target is approached from below, a zero or
  // negative one from above. With target 32, a spin of 40 stays at 40.
  const int32_t spin = s32(D + kFortSpin);
  if (target > 0 && spin < target)
    puts32(D + kFortSpin, add(spin, 1));
  else if (target <= 0 && spin > target)
    puts32(D + kFortSpin, sub(spin, 1));
}

// The ending's spin runs down to 0 from either side.
void spin_down(uint32_t D) {
  const int32_t spin = s32(D + kFortSpin);
  if (spin > 0)
    puts32(D + kFortSpin, sub(spin, 1));
  else if (spin < 0)
    puts32(D + kFortSpin, add(spin, 1));
}

void keep_home(uint32_t D, float angle_y) {
  copy_words(D + kFortHome, D + kFortPos, 3);
  put3(D + kFortHomeAngle, static_cast<float>(s32(D + kFortAngleX)), angle_y, static_cast<float>(s32(D + kFortAngleZ)));
}

void swing(uint32_t D) {
  // The phase advances 12 units of 65536 to the turn. The sideways angle runs at double speed and
  // then rests, at 0x4000 for phases 0x2000 to 0x6000 and at 0xC000 for 0xA000 to 0xE000, so the
  // fortress lingers at each side while z goes on moving. The pieces meet: at 0xA000, 2 * p -
  // 0x8000 is 0xC000.
  const int32_t p = add(s32(D + kFortPhase), 12);
  puts32(D + kFortPhase, p);
  int32_t a;
  if (p < 0x2000)
    a = 2 * p;
  else if (p < 0x6000)
    a = 0x4000;
  else if (p < 0xA000)
    a = 2 * p - 0x8000;
  else if (p < 0xE000)
    a = 0xC000;
  else
    a = 2 * p - 0x10000;
  putf(D + kFortPos, njSin(a) * lit(0x8C0AF2B8));
  putf(D + kFortPos + 8, njCos(p) * lit(0x8C0AF2C0));
}

void descent(uint32_t D) {
  int32_t phase = s32(D + kFortPhase);
  // The guns are made once, part of the way through; the flag is needed because the phase stays
  // above 0x5400 afterwards. At 26 a frame it first passes that after 828 steps.
  if (u8(D + kFortGunsMade) == 0 && phase > 0x5400) {
    ch4FortressGuns(D);
    put8(D + kFortGunsMade, 1);
  }
  // The phase is held at 0x8000, where the cosine is -1 and f comes to 0, so the position ends on
  // the fixed target whatever the start. The move takes 1261 steps.
  if (phase < 0x8000) {
    phase += 26;
    if (phase > 0x8000)
      phase = 0x8000;
    puts32(D + kFortPhase, phase);
    const float k = lit(0x8C0AF42C);
    const float f = k + njCos(phase) * k;
    putf(D + kFortPos, f * f32(D + kFortHome));
    putf(D + kFortPos + 4, f * f32(D + kFortHome + 4) + (1.0f - f) * lit(0x8C0AF430));
    putf(D + kFortPos + 8, f * f32(D + kFortHome + 8) + (1.0f - f) * lit(0x8C0AF434));
    const float g = (1.0f - f) * lit(0x8C0AF438);
    puts32(kCh4SkyTurnOffset, trunc(g));
    // The remembered y angle keeps turning during the blend, so the turn from the earlier states
    // fades out with f instead of stopping dead.
    const float home_y = f32(D + kFortHomeAngle + 4) - lit(0x8C0AF440);
    putf(D + kFortHomeAngle + 4, home_y);
    puts32(D + kFortAngleY, trunc(f * home_y + g));
  }
  // The scroll position, not the phase, ends this state, so the fortress may wait at its target;
  // state 6 then sets the final pose outright.
  if (lit(0x8C0AF448) < scroll())
    next_state(D);
}

void raise(uint32_t D) {
  const int32_t phase = s32(D + kFortPhase);
  // 128 steps of 256 bring the phase to 0x8000, and the call after them settles everything: lift
  // and slide take fixed values, and phase and timer go back to 0 for the drones.
  if (phase >= 0x8000) {
    puts32(D + kFortPhase, 0);
    putf(D + kFortLift, lit(0x8C0AF554));
    put32(D + kFortSlide, u32(0x8C0AF558));
    put8(D + kFortLiftSolid, 1);
    put16(D + kFortTimer, 0);
    // The rank indexes the drones' table of fire delays. ch4FortressWatch raises it later as far
    // as 4, so it has to be set before the watch is made.
    switch (u8(core::kDifficulty)) {
    case 2:
      put8(D + kFortFireRank, 0);
      break;
    case 1:
      put8(D + kFortFireRank, 2);
      break;
    case 0:
      put8(D + kFortFireRank, 4);
      break;
    default:
      break;
    }
    ch4FortressWatch(D);
    soundEffect(0, 259);
    next_state(D);
    return;
  }
  const int32_t p = add(phase, 256);
  puts32(D + kFortPhase, p);
  const float e = lit(0x8C0AF504) - njCos(p) * lit(0x8C0AF504);
  putf(D + kFortLift, lit(0x8C0AF508) * e);
  putf(D + kFortSlide, lit(0x8C0AF50C) * e);
}

void drones(uint32_t D) {
  const uint32_t n = u8(D + kFortDronesMade);
  // Drones are counted from 0, so 54 are made. With one every 32 frames the last comes at timer
  // 1696 and the state ends on the next call, while late drones may still be on the rail.
  if (n > 53) {
    put8(D + kFortLiftSolid, 0);
    put32(D + kFortLiftFrom, u32(D + kFortLift));
    puts32(D + kFortPhase, 0);
    put16(D + kFortTimer, 0);
    next_state(D);
    return;
  }
  const uint16_t timer = u16(D + kFortTimer);
  if ((timer & 0x1F) == 0) {
    // The polarity pattern changes twice: drones 0 to 17 come in threes, 18 to 29 alternate, and
    // the rest come in pairs. Drones 0 to 5 are 0, 0, 0, 1, 1, 1; drones 30 to 33 are 1, 1, 0, 0.
    uint32_t p;
    if (n <= 17)
      p = mods32(n, 6) > 2 ? 1 : 0;
    else if (n <= 29)
      p = n & 1;
    else
      p = mods32(n, 4) > 1 ? 1 : 0;
    // Bit 5 of the timer is the side, so successive drones take turns: timer 0 gives side 0, 32
    // the other side, 64 side 0 again.
    ch4FortressDrone(D, static_cast<unsigned char>(p), static_cast<unsigned char>(timer & 0x20));
    put8(D + kFortDronesMade, u8(D + kFortDronesMade) + 1);
  }
  const int32_t phase = add(s32(D + kFortPhase), 56);
  puts32(D + kFortPhase, phase);
  putf(D + kFortLift, (njCos(phase) - 1.0f) * lit(0x8C0AF650) + lit(0x8C0AF654));
  put16(D + kFortTimer, timer + 1);
}

void start_timer(uint32_t D, uint16_t seconds) {
  // Both flags are cleared before the timer gets their addresses; a kFortTimerOver left from the
  // gun battle would end the core's fight at once.
  put8(D + kFortTimerGo, 0);
  put8(D + kFortTimerOver, 0);
  bossTimerCreate(at(D + kFortPos), at(D + kFortTimerGo), at(D + kFortTimerOver), seconds);
}

void lower_and_open(uint32_t D) {
  const uint16_t t = u16(D + kFortTimer);
  put16(D + kFortTimer, t + 1);
  if (t < 32)
    return;
  const int32_t v = add(s32(D + kFortPhase), 256);
  puts32(D + kFortPhase, v);
  // Equality is enough because the phase starts at 0 and moves by 256, so step 128 lands on 0x8000
  // exactly. Motion 1 and the first boss timer begin here, once; step 256 ends the state.
  if (v == 0x8000) {
    soundPlay(0, 267);
    put8(D + kFortMotionFlags, 0);
    put8(D + kFortMotion, 1);
    put8(D + kFortCannonMode, 1);
    putf(D + kFortMotionFrame, 0.0f);
    start_timer(D, 30);
  } else if (v >= 0x10000) {
    putf(D + kFortLift, 0.0f);
    putf(D + kFortSlide, 0.0f);
    put16(D + kFortTimer, 0);
    next_state(D);
  } else {
    const float k = lit(0x8C0AF760);
    // The slide closes in the first half only, while the lift uses half the angle and so comes
    // down over all 256 steps.
    if (v < 0x8000)
      putf(D + kFortSlide, lit(0x8C0AF764) * (k + njCos(v) * k));
    putf(D + kFortLift, f32(D + kFortLiftFrom) * (k + njCos(v >> 1) * k));
  }
}

void stop_alarm(uint32_t D) {
  effectStop(u8(D + kFortAlarm));
  put8(D + kFortAlarm, 255);
}

void gun_battle(uint32_t D) {
  // Adding one after starting the alarm moves the count on from 2, so the next frame does not
  // start the sound again.
  if (u8(D + kFortCannonsOpen) == 2) {
    put8(D + kFortAlarm, static_cast<uint32_t>(soundEffect(0, 260)));
    put8(D + kFortCannonsOpen, u8(D + kFortCannonsOpen) + 1);
  }
  // Time-out is tested first, so it wins if the last gun falls on the same frame. It starts motion
  // 1 from its far end, where the opening began at 0.
  if (u8(D + kFortTimerOver) != 0) {
    put8(D + kFortTurretsOn, 0);
    put8(D + kFortMotionFlags, 2);
    put8(D + kFortMotion, 1);
    putf(D + kFortMotionFrame, modelMotionFrames(kModel, 1));
    put8(D + kFortCannonMode, 2);
    stop_alarm(D);
    put16(D + kFortTimer, 0);
    next_state(D);
  } else if (u8(D + kFortTurretsLeft) == 0 && u8(D + kFortCannonsLeft) == 0) {
    put8(D + kFortTimerOver, 1);
    stop_alarm(D);
    put16(D + kFortTimer, 0);
    next_state(D);
  }
}

void rise(uint32_t D) {
  if (lit(0x8C0AFA24) < scroll())
    put8(D + kFortDeckSolid, 0);
  if (u8(D + kFortMotion) != 3 && lit(0x8C0AFA28) < scroll()) {
    put8(D + kFortMotionFlags, 0);
    put8(D + kFortMotion, 3);
    putf(D + kFortMotionFrame, 0.0f);
  }
  int32_t phase = s32(D + kFortPhase);
  // Blends as descent does, but at 20 a frame, so 1639 steps; the fortress and the sky get the
  // same turn.
  if (phase < 0x8000) {
    phase += 20;
    if (phase > 0x8000)
      phase = 0x8000;
    puts32(D + kFortPhase, phase);
    const float k = lit(0x8C0AFA30);
    const float f = k + njCos(phase) * k;
    putf(D + kFortPos, f * f32(D + kFortHome));
    putf(D + kFortPos + 4, f * f32(D + kFortHome + 4));
    putf(D + kFortPos + 8, f * f32(D + kFortHome + 8) + (1.0f - f) * lit(0x8C0AFA34));
    const int32_t turn = trunc((1.0f - f) * lit(0x8C0AFA38));
    puts32(D + kFortAngleY, turn);
    puts32(kCh4SkyTurnOffset, turn);
  }
  if (lit(0x8C0AFA40) < scroll())
    next_state(D);
}

void ending_explosion(uint32_t D, uint32_t t) {
  carried::StackFrame frame(64);
  const uint32_t P = frame.top() - 24, zero = frame.top() - 12;
  put32(zero, 0);
  put32(zero + 4, 0);
  put32(zero + 8, 0);
  const float px = f32(D + kFortPos), py = f32(D + kFortPos + 4), pz = f32(D + kFortPos + 8);
  float x, y, z;
  // The ending calls this on even timers only, so bit 1 flips from call to call and the two
  // spreads take turns. Reordering the random draws would change which number goes to which
  // coordinate.
  if ((t & 2) == 0) {
    x = randomFloat() * lit(0x8C0AFD0C) + px;
    z = randomFloat() * lit(0x8C0AFD0C) + pz;
    y = py - (lit(0x8C0AFD10) * randomFloat() + lit(0x8C0AFD14));
  } else {
    x = randomFloat() * lit(0x8C0AFC14) + px;
    z = randomFloat() * lit(0x8C0AFC14) + pz;
    y = randomFloat() * lit(0x8C0AFC18) + py;
  }
  // The console stores x as an integer where y and z hold floats.
  puts32(P, trunc(x));
  putf(P + 4, y);
  putf(P + 8, z);
  const float r = randomFloat();
  const uint32_t a = randomNext(), b = randomNext();
  effectExplosion(178, at(P), at(zero), static_cast<int32_t>(a), static_cast<int32_t>(b & 0x1FF) - 256, 0.0f,
                  lit(0x8C0AFD28), lit(0x8C0AFD1C) * r + lit(0x8C0AFD20));
}

// The ending; false when the fortress has ended itself.
bool ending(uint32_t D) {
  const uint16_t timer = u16(D + kFortTimer);
  if ((timer & u16(D + kFortSpinMask)) == 0)
    spin_down(D);
  puts32(D + kFortAngleY, add(s32(D + kFortAngleY), s32(D + kFortSpin)));
  // A destroyed fortress bursts on every even timer from 32, hides its core at 800 and ends its
  // task at 980. After a time-out it only unlocks the stage at 980 and moves to state 20, where
  // the update does nothing and the task lives on.
  if (u8(D + kFortDestroyed) != 0) {
    if (timer >= 31 && (timer & 1) == 0)
      ending_explosion(D, timer);
    if (timer == 800) {
      bossDeathCreate(at(D + kFortPos), at(D + kFortRootMatrix), lit(0x8C0AFD10));
      put8(D + kFortCoreShown, 0);
    }
    if (timer == 980) {
      taskEnd(D);
      return false;
    }
  } else if (timer == 980) {
    stageUnlock();
    next_state(D);
  }
  put16(D + kFortTimer, timer + 1);
  return true;
}

} // namespace

void ch4FortressCreate() {
  CARRIED_ENTRY("ch4FortressCreate", 0x8C0AFDE4);
  const uint32_t D = taskCreate(0x8C0AF178, 0x8C0AEFA4, kFortressSize, 0);
  if (D != 0) {
    put8(D + kFortState, 0);
    const uint32_t tree = modelNodeTreeCreate(kModel).addr;
    put32(D + kFortNodes, tree);
    if (tree != 0) {
      for (const NodeHook& h : kHooks)
        put32(tree + 20 * h.node + 4, h.callback);
    } else {
      say_once(said_no_tree, "the fortress got no node tree; its node callbacks are not installed");
    }
    set_destructor(D, 0x8C0AFDD8);
    put8(D + kFortWreckShown + 1, 0);
    put8(D + kFortWreckShown, 0);
    put8(D + kFortAlarm, 255);
    put8(D + kFortCannonsOpen, 0);
    put3(D + kFortPos, 0.0f, 0.0f, lit(0x8C0AFF70));
    puts32(D + kFortAngleZ, 0);
    puts32(D + kFortAngleY, 0);
    puts32(D + kFortAngleX, 0);
    put8(D + kFortMotionDone, 0);
    put8(D + kFortMotionFlags, 1);
    put8(D + kFortMotion, 0);
    putf(D + kFortMotionFrame, 0.0f);
    putf(D + kFortLift, 0.0f);
    putf(D + kFortSlide, 0.0f);
    put8(D + kFortWheelShown, 1);
    ch4WheelCreate(D);
    put8(D + kFortCoreShown, 1);
    ch4CoreCreate(D);
  }
  puts32(kCh4SkyTurnOffset, 0);
}

void ch4FortressUpdate(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressUpdate", 0x8C0AF178, fortress);
  const uint32_t D = fortress;
  const uint32_t state = u8(D + kFortState);
  if (state == 20)
    return;
  // Nothing in this update leaves states 1, 2 and 3 or moves 16 on to 17, so those steps have to
  // come from outside it.
  switch (state) {
  case 0:
    puts32(D + kFortPhase, 0);
    put8(D + kFortTimerGo, 0);
    put8(D + kFortTimerOver, 0);
    next_state(D);
    break;
  case 1:
    break;
  case 2:
    swing(D);
    break;
  case 3:
    if (f32(D + kFortPos + 8) > lit(0x8C0AF2E0))
      putf(D + kFortPos + 8, f32(D + kFortPos + 8) - lit(0x8C0AF2E4));
    break;
  case 4:
    stageUnlock();
    put8(D + kFortGunsMade, 0);
    puts32(D + kFortPhase, 0);
    // States up to 3 turn the fortress by 16 at the end of this update. This frame leaves them, so
    // the turn is taken here, and the cast brings the angle into one turn: -116 becomes 65420.
    keep_home(D, static_cast<float>(static_cast<uint16_t>(sub(s32(D + kFortAngleY), 16))));
    next_state(D);
    break;
  case 5:
    descent(D);
    break;
  case 6:
    put8(D + kFortDronesMade, 0);
    putf(D + kFortPos, 0.0f);
    put32(D + kFortPos + 4, u32(0x8C0AF4F0));
    put32(D + kFortPos + 8, u32(0x8C0AF4F4));
    puts32(D + kFortAngleY, 0);
    // Has to be set before the scenery is made, as its task ends itself when the flag is 0.
    put8(D + kFortDeckSolid, 1);
    put8(D + kFortLiftSolid, 0);
    ch4FortressScenery(D);
    soundEffect(0, 258);
    put32(D + kFortSpare, 0);
    puts32(D + kFortPhase, 0);
    next_state(D);
    [[fallthrough]];
  case 7:
    raise(D);
    break;
  case 8:
    drones(D);
    break;
  case 9:
    lower_and_open(D);
    break;
  case 10:
    if (u8(D + kFortMotion) == 1 && u8(D + kFortMotionDone) != 0) {
      put8(D + kFortMotionFlags, 1);
      put8(D + kFortMotion, 2);
      putf(D + kFortMotionFrame, 0.0f);
      put8(D + kFortTurretsOn, 1);
      put8(D + kFortTimerGo, 1);
      next_state(D);
    }
    break;
  case 11:
    gun_battle(D);
    break;
  case 12: {
    const uint16_t t = u16(D + kFortTimer);
    put16(D + kFortTimer, t + 1);
    // The timer starts at 0, so this state lasts 62 calls.
    if (t >= 61)
      next_state(D);
    break;
  }
  case 13:
    stageUnlock();
    put8(D + kFortCoreShown, 1);
    puts32(D + kFortPhase, 0);
    keep_home(D, static_cast<float>(s32(D + kFortAngleY)));
    next_state(D);
    break;
  case 14:
    rise(D);
    break;
  case 15:
    start_timer(D, 100);
    put8(D + kFortGunsRetire, 1);
    put8(D + kFortWheelShown, 0);
    putf(D + kFortPos, 0.0f);
    putf(D + kFortPos + 4, 0.0f);
    put32(D + kFortPos + 8, u32(0x8C0AFAB4));
    puts32(D + kFortAngleY, 0);
    puts32(D + kFortSpin, 0);
    // With the mask of 7 below, one unit is gained every eighth frame, so the spin reaches 32 at
    // timer 248.
    puts32(D + kFortSpinTarget, 32);
    put16(D + kFortTimer, 0);
    put8(D + kFortDestroyed, 0);
    put16(D + kFortSpinMask, 7);
    next_state(D);
    sequencePlay(0, 2);
    break;
  case 16:
    if (u8(D + kFortTimerOver) != 0) {
      // Time-out skips 17, the state that marks the fortress destroyed; 18 then serves both
      // endings.
      put8(D + kFortState, 18);
    } else {
      const uint16_t t = u16(D + kFortTimer);
      if ((t & u16(D + kFortSpinMask)) == 0)
        spin_toward(D, s32(D + kFortSpinTarget));
      puts32(D + kFortAngleY, add(s32(D + kFortAngleY), s32(D + kFortSpin)));
      put16(D + kFortTimer, t + 1);
    }
    break;
  case 17:
    bossStateSet(1);
    put8(D + kFortTimerOver, 1);
    put8(D + kFortDestroyed, 1);
    puts32(D + kFortSpin, 0);
    next_state(D);
    [[fallthrough]];
  case 18:
    stageUnlock();
    put16(D + kFortTimer, 0);
    put8(D + kFortWheelShown, 1);
    next_state(D);
    [[fallthrough]];
  case 19:
    // The task is already ended when this is false, so nothing below may write to it.
    if (!ending(D))
      return;
    break;
  default:
    break;
  }
  if (u8(D + kFortState) <= 3)
    puts32(D + kFortAngleY, sub(s32(D + kFortAngleY), 16));
  put32(D + kFortDroneFrontA, u32(0x8C0AFDC8));
  put32(D + kFortDroneFrontB, u32(0x8C0AFDCC));
  put8(D + kFortMotionDone, modelMotionStep(lit(0x8C0AFDD0), u8(D + kFortMotionFlags), kModel, u8(D + kFortMotion),
                                            gptr<float>(D + kFortMotionFrame)));
}

void ch4FortressDraw(uint32_t fortress, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressDraw", 0x8C0AEFA4, fortress, f4, f5, f6, f7);
  const uint32_t D = fortress;
  njPushMatrixEx();
  njTranslateEx(at(D + kFortPos));
  // Taken before the turn, so users of the root matrix, such as the boss's death, get the position
  // without kFortAngleY.
  njGetMatrix(at(D + kFortRootMatrix));
  njRotateY(kCurrent, s32(D + kFortAngleY));
  modelDrawNodes(0x40000000, kModel, gptr<uint32_t>(u32(D + kFortNodes)), D, u8(D + kFortMotion),
                 f32(D + kFortMotionFrame), f5, f6, f7);
  njPopMatrixEx();
  for (uint32_t i = 0; i < 2; ++i) {
    if (u8(D + kFortWreckShown + i) == 0)
      continue;
    njPushMatrixEx();
    njSetMatrix(kCurrent, at(D + kFortWreckMatrix + 64 * i));
    modelDraw(0x40000000, 0x20008 + i);
    njPopMatrixEx();
  }
}

void ch4FortressDestroy(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressDestroy", 0x8C0AFDD8, fortress);
  syFree_8c068b5c(gptr<void>(u32(fortress + kFortNodes)));
}

void ch4FortressGuns(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressGuns", 0x8C0AF098, fortress);
  const uint32_t D = fortress;
  put8(D + kFortCannonMode, 0);
  put8(D + kFortGunsRetire, 0);
  put8(D + kFortTurretsOn, 0);
  // The counts must match the guns made below, since gun_battle is won when both reach 0.
  put8(D + kFortCannonsLeft, 2);
  ch4FortressCannon(D, 0, 0);
  ch4FortressCannon(D, 1, 1);
  put8(D + kFortTurretsLeft, 4);
  ch4FortressTurret(D, 0, 0);
  ch4FortressTurret(D, 1, 1);
  ch4FortressTurret(D, 1, 2);
  ch4FortressTurret(D, 0, 3);
}

void ch4FortressScenery(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressScenery", 0x8C0AEDF4, fortress);
  const uint32_t S = taskCreate(0x8C0AED9C, 0, 88, 1);
  if (S == 0)
    return;
  put32(S, fortress);
  putf(S + 12, 0.0f);
  putf(S + 8, 0.0f);
  putf(S + 4, 0.0f);
  // The first polygon is filed as long as the scenery lives; the other two belong to the lift and
  // are filed only while kFortLiftSolid is set.
  polygonInit(at(S + 16), at(0x8C0E9E0C), 4);
  polygonInit(at(S + 40), at(0x8C0E9E2C), 4);
  polygonInit(at(S + 64), at(0x8C0E9E4C), 4);
}

void ch4FortressSceneryUpdate(uint32_t scenery) {
  CARRIED_ENTRY("ch4FortressSceneryUpdate", 0x8C0AED9C, scenery);
  const uint32_t S = scenery, F = u32(S);
  if (u8(F + kFortDeckSolid) == 0) {
    taskEnd(S);
    return;
  }
  sceneryAdd(at(S + 4), at(S + 16));
  if (u8(F + kFortLiftSolid) != 0) {
    sceneryAdd(at(S + 4), at(S + 40));
    sceneryAdd(at(S + 4), at(S + 64));
  }
}

void ch4FortressWatch(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressWatch", 0x8C0AF150, fortress);
  const uint32_t W = taskCreate(0x8C0AF100, 0, 4, 3);
  if (W != 0)
    put32(W, fortress);
}

void ch4FortressWatchUpdate(uint32_t watch) {
  CARRIED_ENTRY("ch4FortressWatchUpdate", 0x8C0AF100, watch);
  const uint32_t F = u32(watch);
  if (u8(F + kFortState) > 11) {
    taskEnd(watch);
    return;
  }
  // While this battle flag is up the rank climbs by one each frame, so it goes from 0 to 4 in four
  // frames; the watch does not lower it again.
  if ((u8(stage::kBattleFlags) & 4) != 0 && u8(F + kFortFireRank) <= 3)
    put8(F + kFortFireRank, u8(F + kFortFireRank) + 1);
}

} // namespace game
