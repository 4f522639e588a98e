// The fortress core: a node-tree model with three petals armoured by four
// segments each. It arms when the fortress reaches its core battle, makes its
// emitters and walls, cycles open and closed (lasers from bare petals, bullet
// bursts from the second cycle), and explodes or falls silent at the end.
#include "game/core/core.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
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

// Runs the fortress core as a state machine over one block of task data: 0 prepares it, 1 waits
// for the fortress, 2 opens, 3 holds and then closes, 4 explodes, 5 falls silent and 6 only moves.
// States 2, 3 and 6 end in ch4CoreMove, which derives the angles and laser points from the
// fortress's spin. Drawing feeds the update as well: it writes kCoreBase and kCoreCentre, and the
// node callbacks store the points the bursts leave from, so lasers, walls and sounds use positions
// from the latest draw. The walls are a separate task that lives while kCoreWallsOn is set.
constexpr uint32_t kModel = 0x20002;
constexpr uint32_t kFlags = kCoreHit + 0, kHitBits = kCoreHit + 3, kHitPoints = kCoreHit + 8;

// The node callbacks the create installs, by node.
constexpr uint32_t kNodeHooks[9][2] = {
    {2, 0x8C0B4054}, {3, 0x8C0B4060}, {4, 0x8C0B406C}, {5, 0x8C0B4078},  {6, 0x8C0B4090},
    {7, 0x8C0B40A8}, {8, 0x8C0B4084}, {9, 0x8C0B409C}, {10, 0x8C0B40B4},
};

// The emitters the core makes when it arms: ring angle and flags.
constexpr uint32_t kEmitters[14][2] = {
    {0x0000, 0x80}, {0x0AAA, 0x81}, {0x1554, 0x00}, {0x3552, 0x80}, {0x3FFC, 0x01}, {0x5550, 0x80}, {0x5FFA, 0x01},
    {0x754E, 0x00}, {0x8AA2, 0x01}, {0x9FF6, 0x80}, {0xAAA0, 0x01}, {0xBFF4, 0x00}, {0xDFF2, 0x81}, {0xEA9C, 0x00},
};

bool said_no_tree = false, said_no_player = false;

uint32_t petal(uint32_t D, uint32_t k) { return D + kCorePetals + kPetalSize * k; }
// Hit record j (0 to 3) of a petal, 64 bytes each, with its flags word first and its hit points at
// offset 8.
uint32_t segment(uint32_t P, uint32_t j) { return P + kPetalSegments + 64 * j; }
void clear_bits(uint32_t flags, uint16_t bits) { put16(flags, u16(flags) & ~bits); }

// The single step from state 1 to state 2. The hum's handle is kept because sound_tail pans it and
// silence turns it away later.
void arm(uint32_t D) {
  const uint32_t F = u32(D + kCoreFortress);
  put8(D + kCoreEmittersOn, 1);
  for (const auto& e : kEmitters)
    ch4Emitter(D, static_cast<int>(e[0]), static_cast<unsigned char>(e[1]));
  soundPlay(0, 260);
  put8(D + kCoreHumSequence, static_cast<uint32_t>(soundPlay(kCoreCentre, 262)));
  // Must be set before the wall task first runs, since that task ends itself when it finds the
  // flag clear.
  put8(D + kCoreWallsOn, 1);
  ch4CoreWalls(D);
  put8(D + kCoreBurstOn, 0);
  put16(D + kCoreTimer, 0);
  put8(D + kCoreCycle, 0);
  // Bits 0x82 mark a part whose turn has not come. Only segment 0 of each petal loses them here;
  // ch4CorePetalUpdate clears them on the next segment as each one is used up.
  for (uint32_t k = 0; k < 3; ++k)
    clear_bits(segment(petal(D, k), 0), 0x82);
  put8(F + kFortTimerGo, 1);
  put8(D + kCoreState, 2);
}

// Timed by t, the counter before its increment, so the steps at 200 and 350 each happen once per
// opening. The petals begin to part at 261.
void opening(uint32_t D, float f4, float f5) {
  const uint32_t F = u32(D + kCoreFortress);
  const uint16_t t = u16(D + kCoreTimer);
  const bool later = u8(D + kCoreCycle) != 0;
  if (t == 200) {
    // The first opening keeps the fortress's spin target; each later one reverses it.
    if (later)
      puts32(F + kFortSpinTarget, neg(s32(F + kFortSpinTarget)));
    // 0x80 readies a petal's laser. open() sets it to 0 when it fires, so a bare petal fires at
    // most once per cycle.
    for (uint32_t k = 0; k < 3; ++k)
      put8(D + kCoreLaserReady + k, 0x80);
    put8(D + kCoreBurstOn, 0);
    if (u8(D + kCoreEffectSlot) != 0xFF) {
      effectFadeOut(u8(D + kCoreEffectSlot), 120);
      put8(D + kCoreEffectSlot, 0xFF);
    }
  }
  // Bursts begin here from the second cycle on, and carry on through state 3 until the next
  // opening reaches 200 or the core falls silent.
  if (t == 350 && later)
    put8(D + kCoreBurstOn, 1);
  put16(D + kCoreTimer, t + 1);
  if (t >= 261) {
    // The speed grows before it is added, so the petals start slowly and gather pace up to the
    // limit.
    if (f32(D + kCoreOpeningSpeed) < lit(0x8C0B48FC))
      putf(D + kCoreOpeningSpeed, f32(D + kCoreOpeningSpeed) + lit(0x8C0B4900));
    putf(D + kCoreOpening, f32(D + kCoreOpening) + f32(D + kCoreOpeningSpeed));
    // Clamps the opening and clears the speed, because the closing in open() accelerates from the
    // same field. The timer reset must follow the increment above, or state 3 would start late in
    // its count.
    if (f32(D + kCoreOpening) >= lit(0x8C0B4904)) {
      putf(D + kCoreOpening, lit(0x8C0B4904));
      putf(D + kCoreOpeningSpeed, 0.0f);
      put16(D + kCoreTimer, 0);
      put8(D + kCoreState, 3);
    }
  }
  ch4CoreMove(D, f4, f5);
}

// Holds the petals open, fires the lasers, then closes them. The state returns to 2 only when the
// opening is back at zero.
void open(uint32_t D, float f4, float f5) {
  const uint32_t F = u32(D + kCoreFortress);
  const int8_t cycle = static_cast<int8_t>(u8(D + kCoreCycle));
  // The time before closing starts grows with the cycle: 425 updates, then 1075, then 1800 for the
  // rest.
  const uint16_t hold_time = cycle == 0 ? 425 : cycle == 1 ? 1075 : 1800;
  const uint16_t t = u16(D + kCoreTimer);
  if (u8(core::kDifficulty) != 0 && t >= 451) {
    for (uint32_t k = 0; k < 3; ++k) {
      // Only a petal that has lost all four segments fires, and only while its ready byte is still
      // 0x80.
      if (u8(petal(D, k) + kPetalStage) < 4 || u8(D + kCoreLaserReady + k) != 0x80)
        continue;
      // Clearing the byte before the laser is made stops a second one on the next update, and also
      // stops burst() from using this petal's two points.
      put8(D + kCoreLaserReady + k, 0);
      enemyLaserCreate(lit(0x8C0B4A6C), 1, 17, at(D), at(D + kCoreLaserPoint + 12 * k), at(D + kCoreLaserAngle + 4 * k),
                       at(D + kCoreLaserReady + k), 60);
      // The petals share one sequence handle and one hold count, so the last laser made in an
      // update sets both. sound_tail counts the 60 down and changes the sound.
      put8(D + kCoreLaserSequence, static_cast<uint32_t>(soundPlay(kCoreCentre, 264)));
      put8(D + kCoreLaserHold, 60);
    }
  }
  put16(D + kCoreTimer, t + 1);
  // Compares the incremented value at 16 bits, the same value that was stored, so the closing runs
  // on each update from hold_time onwards.
  if (static_cast<uint16_t>(t + 1) >= hold_time) {
    if (f32(D + kCoreOpeningSpeed) < lit(0x8C0B4A7C))
      putf(D + kCoreOpeningSpeed, f32(D + kCoreOpeningSpeed) + lit(0x8C0B4A80));
    putf(D + kCoreOpening, f32(D + kCoreOpening) - f32(D + kCoreOpeningSpeed));
    if (f32(D + kCoreOpening) <= 0.0f) {
      putf(D + kCoreOpening, 0.0f);
      putf(D + kCoreOpeningSpeed, 0.0f);
      put16(D + kCoreTimer, 0);
      put16(F + kFortSpinMask, 3);
      // Counted at the end of a full closing, which is what makes the next opening a later one.
      put8(D + kCoreCycle, u8(D + kCoreCycle) + 1);
      put8(D + kCoreState, 2);
    }
  }
  ch4CoreMove(D, f4, f5);
}

// Explodes at the core's drawn x and y but with a fixed depth of its own. It moves the fortress on
// by one state, so it must run once; the update falls straight through to silence, which leaves
// state 6.
void death(uint32_t D, float f6, float f7) {
  carried::StackFrame frame(32);
  // Two vectors of 12 bytes in the guest stack frame, P just below V, because the callees take
  // guest addresses.
  const uint32_t P = frame.top() - 24, V = frame.top() - 12;
  putf(P, f32(kCoreCentre));
  putf(P + 4, f32(kCoreCentre + 4));
  putf(P + 8, lit(0x8C0B4C28));
  put3(V, 0.0f, 0.0f, 0.0f);
  explosionBurst(at(P), at(V), 21, lit(0x8C0B4C30), lit(0x8C0B4C30), f6, f7);
  soundPlay(P, 261);
  const uint32_t F = u32(D + kCoreFortress);
  put8(F + kFortState, u8(F + kFortState) + 1);
  put8(D + kCoreState, 5);
}

// Shuts down everything the core runs, both after its death and when the fortress's timer is over.
// Handles go back to 0xFF so that sound_tail leaves them alone afterwards.
void silence(uint32_t D) {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t record = player::record(p);
    if (record == 0) {
      say_once(said_no_player, "the core fell silent with a player missing; that player's record is not marked");
      continue;
    }
    put8(record + 1, u8(record + 1) | 0x40);
  }
  // The burst bullets test this bit in ch4CoreBulletUpdate and vanish when they find it.
  put8(stage::kBattleFlags, u8(stage::kBattleFlags) | 2);
  put8(D + kCoreBurstOn, 0);
  put8(D + kCoreEmittersOn, 0);
  for (uint32_t k = 0; k < 3; ++k)
    put8(D + kCoreLaserReady + k, 0x80);
  // With the hold left running, sound_tail would still count it out and start the closing laser
  // sound.
  put8(D + kCoreLaserHold, 0);
  sequenceStop(u8(D + kCoreLaserSequence));
  put8(D + kCoreLaserSequence, 0xFF);
  effectStop(u8(D + kCoreEffectSlot));
  put8(D + kCoreEffectSlot, 0xFF);
  // The wall task sees this on its next update and ends, and ch4CorePetalDraw stops filing the
  // segments' hits.
  put8(D + kCoreWallsOn, 0);
  if (u8(D + kCoreHumSequence) != 0xFF)
    sequenceSetVolume(u8(D + kCoreHumSequence), -127, 4096);
  put8(D + kCoreHumSequence, 0xFF);
  put8(D + kCoreState, 6);
}

// Runs after the state's own work on each update, keeping the sounds placed at the core's centre.
// A handle of 0xFF means there is nothing to place.
void sound_tail(uint32_t D) {
  if (u8(D + kCoreHumSequence) != 0xFF)
    sequenceSetPan(u8(D + kCoreHumSequence), kCoreCentre);
  const uint8_t hold_frames = u8(D + kCoreLaserHold);
  if (hold_frames != 0) {
    put8(D + kCoreLaserHold, hold_frames - 1);
    // A hold of 60 set by open() is already 59 after the same update, so the laser's sequence
    // gives way to the effect on the 60th call, counting that one.
    if (hold_frames == 1) {
      sequenceStop(u8(D + kCoreLaserSequence));
      put8(D + kCoreLaserSequence, 0xFF);
      put8(D + kCoreEffectSlot, static_cast<uint32_t>(soundEffect(kCoreCentre, 261)));
    }
  }
  if (u8(D + kCoreEffectSlot) != 0xFF)
    effectSetPosition(u8(D + kCoreEffectSlot), kCoreCentre);
}

// Fires one bullet from each of the six node points, turning a sixth of a circle (0x2AAA of
// 0x10000) between them, and skips the points of a petal whose ready byte is 0.
void burst(uint32_t D, float f5) {
  int32_t a = sub(s32(D + kCoreBaseAngle), 0x1555);
  float fr5 = f5;
  for (uint32_t i = 0; i < 6; ++i) {
    // Pairs the points that flank a petal: 5 and 0 give petal 0, 1 and 2 give petal 1, 3 and 4
    // give petal 2. For point 5, (5 + 1) mod 6 is 0, and half of that is 0.
    const uint32_t k = divs32(mods32(i + 1, 6), 2);
    if (u8(D + kCoreLaserReady + k) != 0) {
      const uint32_t point = D + kCoreNodePoints + 12 * i;
      ch4CoreBullet((i & 1) == 0 ? 17 : 34, point, a, lit(0x8C0B44F4), fr5);
      effectFollowScaled((i & 1) == 0 ? 7 : 4, at(D), at(point), lit(0x8C0B4500), lit(0x8C0B44FC));
      fr5 = lit(0x8C0B44FC);
    }
    a = sub(a, 0x2AAA);
  }
}

} // namespace

// Makes the core's task with ch4CoreUpdate and ch4CoreDraw as its functions. Without a free task
// there is no core; without a node tree the core still runs, but no callbacks are installed.
void ch4CoreCreate(uint32_t fortress) {
  CARRIED_ENTRY("ch4CoreCreate", 0x8C0B4C70, fortress);
  const uint32_t D = taskCreate(0x8C0B4524, 0x8C0B40C0, kCoreSize, 3);
  if (D == 0)
    return;
  put32(D + kCoreFortress, fortress);
  // Lets ch4CoreUpdate ask through held_alive whether the fortress still exists before it reads
  // through the stored address.
  hold(D + kCoreFortress, fortress);
  const uint32_t tree = modelNodeTreeCreate(kModel).addr;
  put32(D + kCoreNodeTree, tree);
  if (tree != 0) {
    // Each node takes 20 bytes with its callback at offset 4. Nodes 2, 3 and 4 stretch petals 0, 2
    // and 1; nodes 5, 6 and 7 record points 0, 2 and 4, and nodes 8, 9 and 10 record points 1, 3
    // and 5.
    for (const auto& h : kNodeHooks)
      put32(tree + 20 * h[0] + 4, h[1]);
  } else {
    say_once(said_no_tree, "the core got no node tree; its node callbacks are not installed");
  }
  set_destructor(D, 0x8C0B4C5C);
  put8(D + kCoreHumSequence, 0xFF);
  put32(D + kCoreSpare, 0);
  putf(D + kCoreOrbitZ, 0.0f);
  putf(D + kCoreOrbitX, 0.0f);
  put8(D + kCoreState, 0);
  hitInitRegistered(at(D), at(D + kCoreHit), 53, u8(core::kDifficulty) == 0 ? 600 : 800, 1, at(0x8C0EA068),
                    at(0x8C0EA068));
  // Keeps the core marked as not yet in turn until some petal loses its fourth segment.
  put16(D + kFlags, u16(D + kFlags) | 0x82);
  const float r = lit(0x8C0B4FBC);
  // Sixteen corners 0x1000 apart make one full turn. Angle 0 lies on +y, and 0x4000 on -x.
  for (uint32_t i = 0; i < 16; ++i) {
    const int32_t a = static_cast<int32_t>(0x1000 * i);
    putf(D + kCoreCircleVertices + 8 * i, -njSin(a) * r);
    putf(D + kCoreCircleVertices + 8 * i + 4, njCos(a) * r);
  }
  polygonInit(at(D + kCoreCircle), at(D + kCoreCircleVertices), 16);
  put16(D + kCoreCircle, u16(D + kCoreCircle) | 1);
  const float R = lit(0x8C0B4FC8);
  // Each wall is a wedge of eight corners: the centre, then seven on an arc. Six steps of 0x0E38
  // span 0x5550, just under a third of a turn. The template stays unrotated, while the second copy
  // is the one the polygon uses.
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t tpl = D + kCoreWallTemplate + 64 * k, rot = D + kCoreWallVertices + 64 * k;
    for (const uint32_t v : {tpl, rot}) {
      putf(v, 0.0f);
      putf(v + 4, 0.0f);
    }
    for (uint32_t m = 0; m < 7; ++m) {
      const int32_t a = static_cast<int32_t>(0x5555 * k + 0x0E38 * m);
      const float x = -njSin(a) * R, y = njCos(a) * R;
      for (const uint32_t v : {tpl, rot}) {
        putf(v + 8 * (m + 1), x);
        putf(v + 8 * (m + 1) + 4, y);
      }
    }
    polygonInit(at(D + kCoreWalls + 24 * k), at(rot), 8);
  }
  for (uint32_t k = 0; k < 3; ++k)
    ch4CorePetalInit(D, petal(D, k));
}

// Starts a petal fully armoured, at stage 0 with its segments unturned. The 80 hit points must
// match the divisor in ch4CorePetalUpdate.
void ch4CorePetalInit(uint32_t core, uint32_t petal) {
  CARRIED_ENTRY("ch4CorePetalInit", 0x8C0B3DAC, core, petal);
  const uint32_t P = petal;
  put8(P + kPetalStage, 0);
  putf(P + kPetalStretch, 0.0f);
  for (uint32_t j = 0; j < 4; ++j) {
    put32(P + kPetalAngles + 4 * j, 0);
    hitInitRegistered(at(core), at(segment(P, j)), (j & 1) == 0 ? 53 : 54, 80, 1, at(u32(0x8C0EA00C + 4 * j)),
                      at(u32(0x8C0EA01C + 4 * j)));
    // Replaces the whole flags word, so it has to come after the hit record's initialisation.
    put16(segment(P, j), 0x0082);
  }
}

void ch4CoreUpdate(uint32_t core, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4CoreUpdate", 0x8C0B4524, core, f4, f5, f6, f7);
  const uint32_t D = core;
  // Everything below reads the fortress's data, so the core ends with it.
  if (!held_alive(D + kCoreFortress)) {
    taskEnd(D);
    return;
  }
  const uint32_t F = u32(D + kCoreFortress);
  hpGaugeSet(static_cast<int>(D + kCoreHit));
  const uint32_t state = u8(D + kCoreState);
  if (state == 2 || state == 3) {
    // The timer is tested first: if it is over, the core goes silent without exploding, even with
    // no hit points left. A core that dies first sets the same flag itself.
    if (u8(F + kFortTimerOver) != 0) {
      put8(D + kCoreState, 5);
    } else if (u16(D + kHitPoints) == 0) {
      put8(D + kCoreState, 4);
      put8(F + kFortTimerOver, 1);
    }
  }
  // Reads the state again, since the test above may have just changed it.
  switch (u8(D + kCoreState)) {
  case 0:
    putf(D + kCoreOpening, 0.0f);
    putf(D + kCoreOpeningSpeed, 0.0f);
    put8(D + kCoreEffectSlot, 0xFF);
    put8(D + kCoreLaserSequence, 0xFF);
    put8(D + kCoreLaserHold, 0);
    // The two angles start half a turn either side of zero. ch4CoreMove then adds twice the spin
    // to one and takes three times the spin from the other.
    puts32(D + kCoreOrbitAngle, 0x8000);
    puts32(D + kCoreTurn, -0x8000);
    put8(D + kCoreState, 1);
    break;
  case 1:
    if (u8(F + kFortState) >= 16)
      arm(D);
    break;
  case 2:
    opening(D, f4, f5);
    break;
  case 3:
    open(D, f4, f5);
    break;
  // Death, silence and the move all happen in this one update; silence leaves state 6, so neither
  // of the first two repeats.
  case 4:
    death(D, f6, f7);
    [[fallthrough]];
  case 5:
    silence(D);
    [[fallthrough]];
  case 6:
    if (u8(F + kFortDestroyed) == 0)
      ch4CoreMove(D, f4, f5);
    break;
  default:
    break;
  }
  sound_tail(D);
}

// Advances the core's angles by the fortress's spin and derives the orbit, the fortress's sway,
// the lasers' aim and the petals from them. Callers change the opening and the timer first, so
// both are current here.
void ch4CoreMove(uint32_t core, float f4, float f5) {
  CARRIED_ENTRY("ch4CoreMove", 0x8C0B4270, core, f4, f5);
  const uint32_t D = core, F = u32(D + kCoreFortress);
  carried::StackFrame frame(32);
  // Every fourth timer value fires. It comes before the angles advance, so the bullets use the
  // base angle left by the previous move.
  if (u8(D + kCoreBurstOn) != 0 && (u16(D + kCoreTimer) & 3) == 0)
    burst(D, f5);
  const int32_t spin = s32(F + kFortSpin), fort_y = s32(F + kFortAngleY);
  const int32_t orbit = add(s32(D + kCoreOrbitAngle), mul(2, spin));
  puts32(D + kCoreOrbitAngle, orbit);
  const float open = f32(D + kCoreOpening);
  putf(D + kCoreOrbitX, njSin(orbit) * open);
  putf(D + kCoreOrbitZ, njCos(orbit) * open);
  put32(D + kCoreSpare, 0);
  const int32_t turn = sub(s32(D + kCoreTurn), mul(3, spin));
  puts32(D + kCoreTurn, turn);
  const int32_t sway = add(orbit, fort_y);
  puts32(D + kCoreSwayAngle, sway);
  const int32_t base = sub(neg(turn), fort_y);
  puts32(D + kCoreBaseAngle, base);
  // Sways the fortress against the core's orbit, scaled by the opening, so a closed core gives no
  // sway. The orbit gains twice the spin per update, so 16 times the spin looks eight updates
  // ahead.
  putf(F + kFortPos, -njSin(add(sway, mul(16, spin))) * open * lit(0x8C0B4510));
  const uint32_t v = frame.top() - 12;
  for (uint32_t k = 0; k < 3; ++k) {
    const int32_t a = sub(base, 0x5555 * static_cast<int32_t>(k));
    puts32(D + kCoreLaserAngle + 4 * k, a);
  }
  for (uint32_t k = 0; k < 3; ++k) {
    vectorFromAngle(lit(0x8C0B4514), s32(D + kCoreLaserAngle + 4 * k), at(v));
    put3(D + kCoreLaserPoint + 12 * k, f32(kCoreCentre) + f32(v), f32(kCoreCentre + 4) + f32(v + 4), 0.0f);
  }
  for (uint32_t k = 0; k < 3; ++k)
    ch4CorePetalUpdate(D, petal(D, k));
}

// The stage is the index of the segment now taking its turn; 4 means bare, and then the petal only
// stretches out towards full length.
void ch4CorePetalUpdate(uint32_t core, uint32_t petal) {
  CARRIED_ENTRY("ch4CorePetalUpdate", 0x8C0B3F18, core, petal);
  const uint32_t P = petal;
  const uint32_t s = u8(P + kPetalStage);
  if (s == 4) {
    if (f32(P + kPetalStretch) < 1.0f)
      putf(P + kPetalStretch, f32(P + kPetalStretch) + lit(0x8C0B3FD4));
    return;
  }
  if (s > 4)
    return;
  const uint32_t h = u16(segment(P, s) + 8);
  if (h != 0) {
    // Turns the segment in step with its damage, since 0x140000 is 80 times 0x4000: 80 hit points
    // give 0, 40 give 0x2000, and an empty one is set to 0x4000 below.
    put32(P + kPetalAngles + 4 * s, divs32(0x140000 - (h << 14), 80));
    return;
  }
  put32(P + kPetalAngles + 4 * s, 0x4000);
  put8(P + kPetalStage, s + 1);
  // Passes the turn to the next segment or, after the fourth, to the core itself. One bare petal
  // is enough for that; later ones clear bits that are already clear.
  if (s + 1 <= 3)
    clear_bits(segment(P, s + 1), 0x82);
  else
    clear_bits(core + kFlags, 0x82);
}

// Draws the core and files its hits under the fortress's matrix. When the core is not shown it
// returns at once, so the centre and node points keep their last values.
void ch4CoreDraw(uint32_t core, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4CoreDraw", 0x8C0B40C0, core, f4, f5, f6, f7);
  const uint32_t D = core, F = u32(D + kCoreFortress);
  if (u8(F + kFortCoreShown) == 0)
    return;
  carried::StackFrame frame(32);
  const uint32_t point = frame.top() - 12, record = frame.top() - 20;
  njPushMatrixEx();
  njSetMatrix(kCurrent, at(F + kFortCoreMatrix));
  copy_words(point, 0x8C0EA048, 3);
  // Taken before the orbit is applied, so the base stays with the fortress, while the centre below
  // is taken after it and follows the core.
  pointToPlane(at(point), at(kCoreBase));
  putf(kCoreBase + 8, 0.0f);
  const float s = lit(0x8C0B4244);
  njTranslate(kCurrent, f32(D + kCoreOrbitX), 0.0f, f32(D + kCoreOrbitZ));
  njRotateY(kCurrent, s32(D + kCoreTurn));
  njScale(kCurrent, 1.0f, s, 1.0f);
  copy_words(point, 0x8C0EA054, 3);
  pointToPlane(at(point), at(kCoreCentre));
  putf(kCoreCentre + 8, 0.0f);
  // Runs the node callbacks with D as their argument, which is how they reach the petals' stretch
  // and the node points.
  modelDrawNodeTree(0x48000000, kModel, gptr<uint32_t>(u32(D + kCoreNodeTree)), D, 1.0f, s, 1.0f, f7);
  if (u16(D + kHitPoints) != 0 && (u16(D + kFlags) & 2) == 0 && (u8(D + kHitBits) & 0xF) != 0) {
    copy_words(record, 0x8C0EA060, 2);
    spriteAtMatrixDepth(0x1000000, 0x10A02, at(record), 0, lit(0x8C0B425C));
  }
  hitFile(3, at(D + kCoreHit));
  // The rotations add up, placing the petals at 0, 0x5555 and 0xAAAA; each petal restores the
  // matrix it was given.
  ch4CorePetalDraw(D, petal(D, 0));
  njRotateY(kCurrent, 0x5555);
  ch4CorePetalDraw(D, petal(D, 1));
  njRotateY(kCurrent, 0x5555);
  ch4CorePetalDraw(D, petal(D, 2));
  njPopMatrixEx();
}

void ch4CorePetalDraw(uint32_t core, uint32_t petal) {
  CARRIED_ENTRY("ch4CorePetalDraw", 0x8C0B3E40, core, petal);
  const uint32_t P = petal;
  carried::StackFrame frame(32);
  const uint32_t models = frame.top() - 16;
  copy_words(models, 0x8C0EA02C, 4);
  const uint32_t s = u8(P + kPetalStage);
  // Shows the segments up to the one after the current: two at stage 0, three at stage 1, and all
  // four from stage 2.
  const uint32_t n = s <= 1 ? s + 2 : 4;
  for (uint32_t j = 0; j < n; ++j) {
    njPushMatrixEx();
    njRotateX(kCurrent, s32(P + kPetalAngles + 4 * j));
    modelDraw(0x48000000, u32(models + 4 * j));
    njPopMatrixEx();
  }
  // Files the current segment and those after it, including ones not drawn yet; used-up segments
  // no longer take hits.
  if (s < 4 && u8(core + kCoreWallsOn) != 0)
    for (uint32_t j = s; j < 4; ++j)
      hitFile(3, at(segment(P, j)));
}

void ch4CoreDestroy(uint32_t core) {
  CARRIED_ENTRY("ch4CoreDestroy", 0x8C0B4C5C, core);
  syFree_8c068b5c(gptr<void>(u32(core + kCoreNodeTree)));
}

// The task's four bytes of data hold only the core's address, and it has no draw function.
void ch4CoreWalls(uint32_t core) {
  CARRIED_ENTRY("ch4CoreWalls", 0x8C0B3D84, core);
  const uint32_t W = taskCreate(0x8C0B3C34, 0, 4, 1);
  if (W != 0)
    put32(W, core);
}

void ch4CoreWallsUpdate(uint32_t walls) {
  CARRIED_ENTRY("ch4CoreWallsUpdate", 0x8C0B3C34, walls);
  const uint32_t D = u32(walls);
  if (u8(D + kCoreWallsOn) == 0) {
    taskEnd(walls);
    return;
  }
  sceneryAdd(at(kCoreBase), at(D + kCoreCircle));
  const int32_t base = s32(D + kCoreBaseAngle);
  // The bisector of the first wedge, half of 0x5555 past its edge. Each wedge is shifted by d
  // along its own bisector.
  int32_t a = add(base, 0x2AAA);
  const float d = lit(0x8C0B3D78);
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t position = D + kCoreWallPosition + 12 * k, wall = D + kCoreWalls + 24 * k;
    put3(position, f32(kCoreCentre) - njSin(a) * d, njCos(a) * d + f32(kCoreCentre + 4), 0.0f);
    // Rotates from the template by the full angle each time, so rounding errors do not build up in
    // the corners.
    polygonRotate(static_cast<int>(wall), at(D + kCoreWallTemplate + 64 * k), base);
    sceneryAdd(at(position), at(wall));
    a = add(a, 0x5555);
  }
}

// Scales the node's z by the petal's stretch, which is 0 until the petal is bare, so the node
// stays flat until then.
void ch4CoreNodeStretch(uint32_t core, int petal_index) {
  CARRIED_ENTRY("ch4CoreNodeStretch", 0x8C0B4030, core, petal_index);
  njScale(kCurrent, 1.0f, 1.0f, f32(petal(core, static_cast<uint32_t>(petal_index)) + kPetalStretch));
}

// Projects a fixed offset through the node's matrix and stores it, with z cleared, as the point
// burst() fires from.
void ch4CoreNodePoint(uint32_t core, int point) {
  CARRIED_ENTRY("ch4CoreNodePoint", 0x8C0B3FDC, core, point);
  carried::StackFrame frame(16);
  const uint32_t P = frame.top() - 12;
  copy_words(P, 0x8C0EA03C, 3);
  const uint32_t out = core + kCoreNodePoints + 12 * static_cast<uint32_t>(point);
  pointToPlane(at(P), at(out));
  putf(out + 8, 0.0f);
}

void ch4CoreNodeStretch0(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodeStretch0", 0x8C0B4054, core);
  ch4CoreNodeStretch(core, 0);
}

void ch4CoreNodeStretch1(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodeStretch1", 0x8C0B406C, core);
  ch4CoreNodeStretch(core, 1);
}

void ch4CoreNodeStretch2(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodeStretch2", 0x8C0B4060, core);
  ch4CoreNodeStretch(core, 2);
}

void ch4CoreNodePoint0(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint0", 0x8C0B4078, core);
  ch4CoreNodePoint(core, 0);
}

void ch4CoreNodePoint1(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint1", 0x8C0B4084, core);
  ch4CoreNodePoint(core, 1);
}

void ch4CoreNodePoint2(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint2", 0x8C0B4090, core);
  ch4CoreNodePoint(core, 2);
}

void ch4CoreNodePoint3(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint3", 0x8C0B409C, core);
  ch4CoreNodePoint(core, 3);
}

void ch4CoreNodePoint4(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint4", 0x8C0B40A8, core);
  ch4CoreNodePoint(core, 4);
}

void ch4CoreNodePoint5(uint32_t core) {
  CARRIED_ENTRY("ch4CoreNodePoint5", 0x8C0B40B4, core);
  ch4CoreNodePoint(core, 5);
}

} // namespace game
