// Chapter 1's enemy 04: a large enemy that comes in pairs, settles on a
// rectangular route and circles it with its turrets; one destroyed early is
// replaced by a late enemy made on the route. The pair task moves the route.
#include <unordered_map>

#include "game/chapter1/stage_common.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The route's words.
constexpr uint32_t kF = 0x8C08D508, kL1 = 0x8C08D50C, kX0 = 0x8C08D510, kY0 = 0x8C08D514, kL2 = 0x8C08D518,
                   kX1 = 0x8C08D51C, kY1 = 0x8C08D520, kRouteZ = 0x8C08D524;
// The hit record keeps its 16-bit hit points 8 bytes in. Turrets have the same record at offset 0
// of their block, so their update reads them at t + 8.
constexpr uint32_t kHp = kE4Hit + 8;

// The pair's serial as each holder (an enemy, word 8; a delay task, word 0)
// noted it when it stored the pair's address.
std::unordered_map<uint32_t, uint32_t>& noted_pairs() {
  static std::unordered_map<uint32_t, uint32_t> noted;
  return noted;
}

// The note is keyed by the holder's address alone, so a holder can note one pair at a time. When a
// later task reuses the address, this assignment replaces the old serial.
void hold_pair(uint32_t holder, uint32_t word, uint32_t pair) {
  w32(holder + word, pair);
  noted_pairs()[holder] = core::taskSerial(pair);
}

// The pair ends at its scroll limit while enemies and delay tasks still hold
// it, and its block is then freed and reused. A holder stands behind its pair
// in list 4, so it sees the pair's countdown before the block goes; it lets go
// of the word unless the pair is still the task it noted and not ending.
uint32_t held_pair(uint32_t holder, uint32_t word) {
  const uint32_t pair = u32(holder + word);
  if (pair == 0)
    return 0;
  const uint32_t serial = core::taskSerial(pair);
  const auto it = noted_pairs().find(holder);
  // A holder with no note passes this test, and the live serial and the ending check then decide
  // alone.
  const bool same = it == noted_pairs().end() || it->second == serial;
  if (serial != 0 && same && !ending(pair))
    return pair;
  // Zeroing the word makes the result stick: later calls return 0 at the first test and never look
  // at the old address again.
  w32(holder + word, 0);
  noted_pairs().erase(holder);
  return 0;
}

// The pair keeps two positions side by side, one float for side 0 and one for side 1, each a
// fraction of a lap.
float route_position(uint32_t e, uint32_t pair) { return f32(pair + kPairRoute + 4 * u8(e + kE4Side)); }

// With no pair the target keeps its old contents, which is why an enemy that has lost its pair
// simply holds its last point.
void route_point(uint32_t e, uint32_t pair, uint32_t target, float f1) {
  if (pair != 0)
    ch1Enemy04RoutePlace(gptr<float>(target), route_position(e, pair), f1);
}

void copy_point(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < 3; ++i)
    copy32(to + 4 * i, from + 4 * i);
}

void clear_counter(uint32_t e) {
  for (uint32_t i = 0; i < 4; ++i)
    w8(e + kE4Counter + i, 0);
}

// Runs once, when the hit points reach 0. The kill, position and velocity arguments are scratch
// vectors in the caller's stack frame, not part of the enemy.
void death(uint32_t e, uint32_t pair, uint32_t kill, uint32_t position, uint32_t velocity, float f2, float f3) {
  copy32(kill, e + kE4Position);
  copy32(kill + 4, e + kE4Position + 4);
  wf(kill + 8, 0.0f);
  enemyKill(raw_word<uint32_t, float>(0u), static_cast<int>(e + kE4Hit), gptr<float>(kill),
            gptr<float>(e + kE4Velocity), 50, 1.0f, f2, f3, f3);
  njPushMatrixEx();
  njTranslateEx(gptr<float>(e + kE4Position));
  njRotateY(kCurrent, s32(e + kE4Angles + 4));
  njTranslate(kCurrent, 0.0f, f32(0x8C08D994), 0.0f);
  // The translation at the end of each pass lies outside the inner push and pop, so it accumulates
  // and the four explosions step along the enemy's turned Y axis. The random X shift is popped and
  // affects only its own explosion.
  for (int i = 0; i < 4; ++i) {
    njPushMatrixEx();
    njTranslate(kCurrent, f32(0x8C08D9A0) * randomFloat(), 0.0f, 0.0f);
    njGetTranslation(kCurrent, gptr<float>(position));
    njPopMatrixEx();
    const float rx = randomFloat();
    wf(velocity, fused(rx, f32(0x8C08D9AC), f32(e + kE4Velocity)));
    const float ry = randomFloat();
    wf(velocity + 4, fused(ry, f32(0x8C08D9B0), f32(e + kE4Velocity + 4)) - f32(0x8C08D9B4));
    copy32(velocity + 8, e + kE4Velocity + 8);
    // The random draws are separate statements because C++ does not fix the order in which
    // arguments are evaluated. Merging them into the call could swap the values.
    const uint32_t rotation = randomNext();
    // The mask gives 0 to 511, so the spin runs from -256 to 255.
    const int32_t spin = static_cast<int32_t>(randomNext() & 0x1FF) - 0x100;
    effectExplosion(2, gptr<int32_t>(position), gptr<int32_t>(velocity), static_cast<int32_t>(rotation), spin, 0.0f,
                    f32(0x8C08D9C0), f32(0x8C08D9BC));
    njTranslate(kCurrent, 0.0f, f32(0x8C08D9C8), 0.0f);
  }
  njPopMatrixEx();
  // Only an enemy of the first two is replaced, so a replacement that dies does not start another.
  if (pair != 0 && u8(e + kE4Late) == 0) {
    const float distance = f32(pair + kPairDistance);
    if (distance < f32(0x8C08D9CC)) {
      // Picks the next threshold the pair has still to pass. Either choice is greater than the
      // current distance, so the delay task has to wait; from the upper threshold on there is no
      // replacement.
      const float d = f32(0x8C08D9D0) > distance ? f32(0x8C08D9D0) : f32(0x8C08D9CC);
      ch1Enemy04Later(raw_word<uint32_t, float>(pair), u8(e + kE4Side), d);
    }
  }
  if (pair != 0)
    w8(pair + kPairLeft, u8(pair + kPairLeft) - 1);
  // The sound that follows reads its position from the stack copy in kill, so it does not depend
  // on the ended task's block.
  taskEnd(e);
  soundEffect(kill, 267);
}

void turret_fire(uint32_t t, int32_t angle, uint32_t speed, uint32_t scale, uint32_t depth, bool sound, float f1) {
  carried::StackFrame stack(280);
  const uint32_t origin = stack.top() - 20;
  const uint32_t e = u32(t + kTurretEnemy);
  // Turrets hold fire until the enemy is on the route (state 3) or leaving it (state 4). Returning
  // here also leaves the shot counter untouched.
  if (u8(e + kE4State) < 3)
    return;
  const uint8_t c = u8(t + kTurretCount);
  w8(t + kTurretCount, c + 1);
  // Fires at counts 0, 16, 32 and so on. The byte wraps from 255 to 0, and 256 is a multiple of
  // 16, so the rhythm has no break there.
  if ((c & 0xF) != 0)
    return;
  copy32(origin, t + kTurretPlane);
  copy32(origin + 4, t + kTurretPlane + 4);
  wf(origin + 8, 0.0f);
  // Bit 16 of the first word is the low bit of the byte at offset 2 of the hit record. It selects
  // both the bullet and the effect.
  const bool odd = (u32(t) & 0x10000) != 0;
  bulletFireAt1030c(odd ? 17 : 34, gptr<float>(origin), angle, f32(speed), f1);
  effectFollowScaled(odd ? 7 : 4, gptr<int>(t), gptr<raw_word<uint32_t, float>>(t + kTurretPlane), f32(scale),
                     f32(depth));
  // Only a flag is raised here. The enemy's update plays the sound and clears the flag, so several
  // turrets firing between two updates make one sound.
  if (sound)
    w8(e + kE4FireSound, 1);
}

} // namespace

uint32_t ch1Enemy04Pair(float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy04Pair", 0x8C08E100, f0, f1);
  const uint32_t p = taskCreate(0x8C08E034, 0, 28, 4);
  if (p == 0) {
    say_no_task("enemy 04 pair");
    return carried::result(testing, 0u);
  }
  w8(p + kPairPhase, 0);
  w16(p + kPairWait, 0);
  // Both route positions must be set before the enemies are made, because ch1Enemy04Create reads
  // them to place each enemy.
  w32(p + kPairRoute, 0);
  copy32(p + kPairRoute + 4, 0x8C08E168);
  w32(p + kPairDistance, 0);
  w32(p + kPairSpeed, 0);
  w32(p + kPairFirst, ch1Enemy04Create(raw_word<uint32_t, float>(p), 0, 0, f0, f1));
  w32(p + kPairSecond, ch1Enemy04Create(raw_word<uint32_t, float>(p), 1, 0, f0, f1));
  // Four departures are possible: the two first enemies and one replacement for each. The pair
  // ends at zero, or at the scroll limit if fewer have left.
  w8(p + kPairLeft, 4);
  return carried::result(testing, p);
}

void ch1Enemy04PairUpdate(gptr<void> pair) {
  CARRIED_ENTRY("ch1Enemy04PairUpdate", 0x8C08E034, pair);
  const uint32_t p = pair.addr;
  // Checked before any movement, so an ended pair does not advance its route again.
  if (f32(game::stage::kScrollPosition) > f32(0x8C08E0F0) || u8(p + kPairLeft) == 0) {
    taskEnd(p);
    return;
  }
  switch (u8(p + kPairPhase)) {
  case 0: {
    const uint16_t c = u16(p + kPairWait);
    w16(p + kPairWait, c + 1);
    // The test uses the count before the increment, so the route starts to move after the 302nd
    // update.
    if (c >= 301)
      w8(p + kPairPhase, 1);
    break;
  }
  case 1: {
    // The limit is tested before the step is added, so the final speed can pass it by less than
    // one step.
    if (f32(p + kPairSpeed) < f32(0x8C08E0F8))
      wf(p + kPairSpeed, f32(p + kPairSpeed) + f32(0x8C08E0FC));
    const float speed = f32(p + kPairSpeed);
    // The distance is never wrapped. It measures total travel, and the replacement and leaving
    // thresholds are compared with it.
    wf(p + kPairDistance, f32(p + kPairDistance) + speed);
    for (uint32_t at : {kPairRoute, kPairRoute + 4}) {
      wf(p + at, f32(p + at) + speed);
      // Keeps the position a fraction of a lap: 0.98 plus a speed of 0.05 gives 1.03, which
      // becomes 0.03. One subtraction is enough while the speed is below 1.
      if (f32(p + at) > 1.0f)
        wf(p + at, f32(p + at) - 1.0f);
    }
    break;
  }
  default:
    break;
  }
}

// Makes an enemy with its turrets and node tree. The pair must be live, since its route is read
// without a test. Variant 0 is one of the first two enemies, and any other value is a late
// replacement.
uint32_t ch1Enemy04Create(raw_word<uint32_t, float> pair, char side, char variant, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy04Create", 0x8C08DE3C, pair, side, variant, f0, f1);
  const uint32_t e = taskCreate(0x8C08D804, 0x8C08D60C, 228, 4);
  if (e == 0) {
    say_no_task("enemy 04");
    return carried::result(testing, 0u);
  }
  set_destructor(e, 0x8C08DE2C);
  w8(e + kE4FireSound, 0);
  hold_pair(e, kE4Pair, pair.bits);
  w8(e + kE4Side, static_cast<uint8_t>(side));
  w8(e + kE4Late, static_cast<uint8_t>(variant));
  ch1Enemy04RoutePlace(gptr<float>(e + kE4Position), route_position(e, pair.bits), f1);
  if (u8(e + kE4Late) != 0) {
    copy32(e + kE4Position + 4, 0x8C08E000);
    copy32(e + kE4Position + 8, 0x8C08E004);
  } else {
    const float x = f32(e + kE4Position);
    // The first two enemies start with the route point's X scaled, doubled for side 0 and by a
    // constant for side 1, and then ease in to the route.
    wf(e + kE4Position, u8(e + kE4Side) != 0 ? x * f32(0x8C08DFF8) : x + x);
    copy32(e + kE4Position + 4, 0x8C08DFFC);
  }
  // Clears every word from kE4Velocity through kE4Frame, so it depends on those fields lying in
  // that order. A field added between them is cleared too.
  for (uint32_t o = kE4Velocity; o <= kE4Frame; o += 4)
    w32(e + o, 0);
  w8(e + kE4State, 0);
  w8(e + kE4Hittable, 0);
  w32(e + kE4NodeCount, 0);
  hitInitRegistered(gptr<void>(e), gptr<HitRecord>(e + kE4Hit), u8(e + kE4Side) != 0 ? 54 : 53, 120, 1,
                    gptr<HitEntry>(kCh1Enemy04ShapeA), gptr<HitEntry>(kCh1Enemy04ShapeB));
  const bool late = u8(e + kE4Late) != 0;
  const uint32_t rows = late ? kCh1TurretRowsLate : kCh1TurretRowsPair;
  const uint32_t count = late ? 12 : 8;
  // Each row is 16 bytes: three words of offset, then the turret's angle. The first half of the
  // rows gets ch1Enemy04TurretFire0 and the second half ch1Enemy04TurretFire1.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t row = rows + 16 * i;
    ch1Enemy04TurretCreate(static_cast<int32_t>(e), raw_word<uint32_t, float>(0u), gptr<raw_word<uint32_t, float>>(row),
                           raw_word<uint32_t, float>(u32(row + 12)),
                           raw_word<uint32_t, float>(i < count / 2 ? 0x8C08D324u : 0x8C08D3D8u));
  }
  w8(e + kE4Turrets, count);
  const uint32_t tree = modelNodeTreeCreate(0x20000).addr;
  w32(e + kE4Tree, tree);
  // Without a node tree there are no node words to point at the callbacks.
  if (tree != 0) {
    // These are the addresses of ch1Enemy04Node0 and ch1Enemy04Node1.
    w32(tree + 84, 0x8C08D574);
    w32(tree + 104, 0x8C08D528);
  }
  // Success is reported as the constant 104, not as the enemy's address, so callers can only test
  // it against 0.
  return carried::result(testing, 104u);
}

// Starts a small task that waits for the pair to travel far enough and then makes the replacement.
// It holds the pair through hold_pair because the pair may end first.
void ch1Enemy04Later(raw_word<uint32_t, float> pair, unsigned char side, float distance) {
  CARRIED_ENTRY("ch1Enemy04Later", 0x8C08D7C8, pair, side, distance);
  const uint32_t d = taskCreate(0x8C08D790, 0, 12, 4);
  if (d == 0) {
    say_no_task("enemy 04 replacement");
    return;
  }
  hold_pair(d, kDelayPair, pair.bits);
  w8(d + kDelaySide, side);
  wf(d + kDelayDistance, distance);
}

void ch1Enemy04LaterUpdate(gptr<int> delay, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy04LaterUpdate", 0x8C08D790, delay, f0, f1);
  const uint32_t d = delay.addr;
  // A delay task whose pair has ended has nothing to build on.
  const uint32_t pair = held_pair(d, kDelayPair);
  if (pair == 0) {
    taskEnd(d);
    return;
  }
  if (f32(pair + kPairDistance) > f32(d + kDelayDistance)) {
    // Only the low byte of the side word was written at creation, so the rest is masked off.
    ch1Enemy04Create(raw_word<uint32_t, float>(pair), static_cast<char>(u32(d + kDelaySide) & 0xFF), 1, f0, f1);
    taskEnd(d);
  }
}

void ch1Enemy04Update(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy04Update", 0x8C08D804, enemy, f0, f1, f2, f3);
  const uint32_t e = enemy.addr;
  carried::StackFrame stack(320);
  // Three 12-byte vectors lying next to each other in the frame without overlapping.
  const uint32_t kill = stack.top() - 36, position = stack.top() - 48, velocity = stack.top() - 60;
  const uint32_t pair = held_pair(e, kE4Pair);
  const bool late = u8(e + kE4Late) != 0;
  const uint32_t pos = e + kE4Position, from = e + kE4From, to = e + kE4To;
  hpGaugeSet(static_cast<int>(e + kE4Hit));
  // Tested before the state, so an enemy with no hit points dies in whatever state it is in.
  if (u16(e + kHp) == 0) {
    death(e, pair, kill, position, velocity, f2, f3);
    return;
  }
  switch (u8(e + kE4State)) {
  case 0:
    soundEffect(pos, 257);
    // The four bytes make the counter 0x4000, a quarter turn. At 96 per update it reaches 0x8000
    // on the 171st update, the first of them in this same call through the fall-through.
    w8(e + kE4Counter, 0x00);
    w8(e + kE4Counter + 1, 0x40);
    w8(e + kE4Counter + 2, 0x00);
    w8(e + kE4Counter + 3, 0x00);
    w8(e + kE4State, 1);
    copy_point(from, pos);
    if (!late) {
      route_point(e, pair, to, f1);
      // The height comes from a constant instead of the route, so the first approach aims at the
      // route's X but not yet at its Y. State 2 closes that gap.
      copy32(to + 4, 0x8C08DAE8);
    }
    [[fallthrough]];
  case 1: {
    // A late enemy chases the moving route, so its target is refreshed on each update. The first
    // two keep a fixed target and take their angles and depth from the stage.
    if (late)
      route_point(e, pair, to, f1);
    else
      ch1Enemy04FollowPath(static_cast<int32_t>(e));
    w32(e + kE4Counter, u32(e + kE4Counter) + 96);
    const int32_t c = s32(e + kE4Counter);
    // At half a turn the cosine is -1, so the weight of the start point has fallen to 0 and the
    // enemy can be set on its target without a jump. From here on it can be hit.
    if (c >= 0x8000) {
      w8(e + kE4Hittable, 1);
      if (late) {
        route_point(e, pair, pos, f1);
      } else {
        copy32(pos + 4, to + 4);
        copy_point(from, pos);
        route_point(e, pair, to, f1);
      }
      // State 2 counts from zero, with a different step for each kind of enemy.
      clear_counter(e);
      w8(e + kE4State, 2);
    } else {
      const float w = (njCos(c) + 1.0f) * f32(0x8C08DB94);
      const float rest = 1.0f - w;
      wf(pos, w * f32(from) + rest * f32(to));
      wf(pos + 4, w * f32(from + 4) + rest * f32(to + 4));
      if (late)
        wf(pos + 8, w * f32(from + 8) + rest * f32(to + 8));
    }
    break;
  }
  case 2:
    if (late) {
      route_point(e, pair, pos, f1);
      w32(e + kE4Counter, u32(e + kE4Counter) + 1);
      // A late enemy is already riding the route and only waits 121 updates before state 3, where
      // its turrets may fire.
      if (s32(e + kE4Counter) >= 121)
        w8(e + kE4State, 3);
    } else {
      ch1Enemy04FollowPath(static_cast<int32_t>(e));
      w32(e + kE4Counter, u32(e + kE4Counter) + 256);
      const int32_t c = s32(e + kE4Counter);
      // At 256 per update this takes 128 updates. With the 171 before it that makes 299, just
      // under the pair's wait of 302, so the fixed target still matches the route when both tasks
      // run once a frame.
      if (c >= 0x8000) {
        copy_point(pos, to);
        for (uint32_t i = 0; i < 12; ++i)
          w8(e + kE4Angles + i, 0);
        w8(e + kE4State, 3);
      } else {
        const float s = (njCos(c) + 1.0f) * f32(0x8C08DC8C);
        const float p = s * f32(from + 4);
        wf(pos + 4, fused(1.0f - s, f32(to + 4), p));
      }
    }
    break;
  case 3: {
    // Without its pair the enemy stays where it is and never leaves.
    if (pair != 0 && f32(0x8C08DDA0) < f32(pair + kPairDistance))
      w8(e + kE4State, 4);
    const uint32_t v = e + kE4Velocity;
    // The old position is parked in the velocity, the enemy is moved, and the subtraction leaves
    // the step just made. Without a pair the position does not change and the velocity becomes 0.
    copy_point(v, pos);
    route_point(e, pair, pos, f1);
    wf(v, f32(pos) - f32(v));
    wf(v + 4, f32(pos + 4) - f32(v + 4));
    wf(v + 8, f32(pos + 8) - f32(v + 8));
    // The Y angle is the previous angle times a factor plus a term proportional to the X step, so
    // it follows sideways motion gradually instead of jumping.
    const float q = (f32(v) * f32(0x8C08DDAC)) * f32(0x8C08DDB0);
    const float angle = static_cast<float>(s32(e + kE4Angles + 4));
    w32(e + kE4Angles + 4, static_cast<uint32_t>(trunc(fused(f32(0x8C08DDA8), angle, q))));
    break;
  }
  case 4:
    // State 4 keeps the last vertical step from state 3 and drifts on it until the draw reports
    // the model clipped. Leaving this way lowers the pair's count but asks for no replacement.
    if (u8(e + kE4Clipped) != 0) {
      if (pair != 0)
        w8(pair + kPairLeft, u8(pair + kPairLeft) - 1);
      taskEnd(e);
      return;
    }
    wf(pos + 4, f32(pos + 4) + f32(e + kE4Velocity + 4));
    break;
  default:
    break;
  }
  modelMotionStep(1.0f, 1, 0x20000, 0, gptr<float>(e + kE4Frame));
  if (u8(e + kE4FireSound) != 0) {
    soundEffect(pos, 258);
    w8(e + kE4FireSound, 0);
  }
}

void ch1Enemy04Draw(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy04Draw", 0x8C08D60C, enemy, f0, f1, f2, f3);
  const uint32_t e = enemy.addr;
  const float y = f32(e + kE4Position + 4), z = f32(e + kE4Position + 8) - camera_depth();
  njPushMatrixEx();
  njTranslate(kCurrent, f32(e + kE4Position), y, z);
  njRotateX(kCurrent, 0x4000);
  njRotateX(kCurrent, s32(e + kE4Angles));
  njRotateY(kCurrent, s32(e + kE4Angles + 4));
  njRotateZ(kCurrent, s32(e + kE4Angles + 8));
  njPushMatrixEx();
  w8(e + kE4Clipped, enemyModelDrawEach(0x08000001, 0x20000, gptr<unsigned short>(e + kE4Hit),
                                        gptr<raw_word<uint32_t, float>>(u32(e + kE4Tree)), raw_word<uint32_t, float>(e),
                                        0, f32(e + kE4Frame), y, z, f3));
  njTranslate(kCurrent, 0.0f, 0.0f, f32(0x8C08D730));
  // Turrets draw from this saved matrix, so it must be taken after the enemy's rotations and the
  // offset and before the pop.
  njGetMatrix(gptr<float>(e + kE4Matrix));
  modelDraw((u8(e + kE4Hit + 2) & 2) != 0 ? 0x10001 : 1, u8(e + kE4Late) != 0 ? 0x20001 : 0x20002);
  njPopMatrixEx();
  // The offset has been popped by now, so the hit shapes are filed in the enemy's own frame.
  // Clipped enemies and those still arriving are not filed.
  if (u8(e + kE4Clipped) == 0 && u8(e + kE4Hittable) != 0)
    hitFile(3, gptr<HitRecord>(e + kE4Hit));
  njPopMatrixEx();
}

void ch1Enemy04Destroy(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy04Destroy", 0x8C08DE2C, enemy);
  syFree_8c068b5c(gptr<void>(u32(static_cast<uint32_t>(enemy) + kE4Tree)));
}

void ch1Enemy04RoutePlace(gptr<float> out, float position, float unused) {
  CARRIED_ENTRY("ch1Enemy04RoutePlace", 0x8C08D490, out, position, unused);
  const uint32_t o = out.addr;
  const float b = position * f32(kF);
  const float l1 = f32(kL1), l2 = f32(kL2);
  if (l1 > b) {
    wf(o, f32(kX0) - b);
    copy32(o + 4, kY0);
  } else if (l2 > b) {
    copy32(o, kX1);
    wf(o + 4, f32(kY0) - (b - l1));
  } else if (l1 > b - l2) {
    wf(o, (b - l2) + f32(kX1));
    copy32(o + 4, kY1);
  } else {
    copy32(o, kX0);
    wf(o + 4, ((b - l2) - l1) + f32(kY1));
  }
  copy32(o + 8, kRouteZ);
}

void ch1Enemy04FollowPath(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy04FollowPath", 0x8C08D744, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  // Negating as unsigned is defined for every value, including the lowest signed one.
  w32(e + kE4Angles, 0u - u32(game::stage::kStageAngles));
  copy32(e + kE4Angles + 4, game::stage::kStageAngles + 8);
  copy32(e + kE4Angles + 8, game::stage::kStageAngles + 12);
  wf(e + kE4Position + 8, (f32(0x8C08D788) - f32(game::stage::kStagePosition + 4)) - f32(0x8C08D78C));
}

void ch1Enemy04Node0(int32_t enemy) {
  CARRIED_ENTRY("ch1Enemy04Node0", 0x8C08D574, enemy);
  const int32_t c = s32(static_cast<uint32_t>(enemy) + kE4NodeCount);
  const float k = f32(0x8C08D5F4);
  // The doubled angle brings this move to its end at 0x4000, while the rotation below runs to
  // 0x8000. At each limit the cosine is -1, so the fixed 1.0 joins the curve without a jump.
  const float g = c >= 0x4000 ? 1.0f : 1.0f - (njCos(static_cast<int32_t>(static_cast<uint32_t>(c) * 2)) + 1.0f) * k;
  njTranslate(kCurrent, 0.0f, g * f32(0x8C08D5FC), g * f32(0x8C08D5F8));
  const float f = c >= 0x8000 ? 1.0f : 1.0f - (njCos(c) + 1.0f) * k;
  njRotateX(kCurrent, trunc(f * f32(0x8C08D604)));
}

void ch1Enemy04Node1(int32_t enemy) {
  // Uses the same curve as the translation in ch1Enemy04Node0, so the two movements end together
  // at count 0x4000.
  CARRIED_ENTRY("ch1Enemy04Node1", 0x8C08D528, enemy);
  const int32_t c = s32(static_cast<uint32_t>(enemy) + kE4NodeCount);
  const float d =
      c >= 0x4000 ? 1.0f : 1.0f - (njCos(static_cast<int32_t>(static_cast<uint32_t>(c) * 2)) + 1.0f) * f32(0x8C08D568);
  njRotateX(kCurrent, trunc(d * f32(0x8C08D56C)));
}

void ch1Enemy04TurretCreate(int32_t enemy, raw_word<uint32_t, float> unused, gptr<raw_word<uint32_t, float>> row,
                            raw_word<uint32_t, float> angle, raw_word<uint32_t, float> fire) {
  CARRIED_ENTRY("ch1Enemy04TurretCreate", 0x8C08D278, enemy, unused, row, angle, fire);
  const uint32_t e = static_cast<uint32_t>(enemy);
  const uint32_t t = taskCreate(0x8C08D1BC, 0x8C08D0C4, 112, 4);
  if (t == 0) {
    say_no_task("enemy 04 turret");
    return;
  }
  copy_point(t + kTurretOffset, row.addr);
  w32(t + 76, 0);
  w32(t + kTurretAngleY, 0);
  w32(t + kTurretAngleZ, angle.bits);
  w8(t + kTurretCount, 0);
  w32(t + kTurretEnemy, e);
  // Gives 54 when the low bit of the enemy's hit byte is clear and 53 when it is set, the same two
  // values ch1Enemy04Create passes for the enemy itself.
  const uint32_t kind = 54 - (u8(e + kE4Hit + 2) & 1);
  carried::call(u32(kCh1TurretHitInit), {t, t, kind, 10, 1, u32(0x8C08D31C), u32(0x8C08D318)});
  w32(t + kTurretFire, fire.bits);
}

void ch1Enemy04TurretUpdate(gptr<void> turret, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                            raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy04TurretUpdate", 0x8C08D1BC, turret, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t t = turret.addr;
  carried::StackFrame stack(280);
  const uint32_t point = stack.top() - 20;
  const uint32_t e = u32(t + kTurretEnemy);
  // Tested before anything else is read from the enemy. Turrets of an ending enemy go with it,
  // without an explosion or sound of their own.
  if (ending(e)) {
    taskEnd(t);
    return;
  }
  hpGaugeSet(static_cast<int>(t));
  if (u16(t + 8) != 0) {
    // The word holds the address of one of the two fire routines, and zero means a turret that
    // does not shoot.
    if (u32(t + kTurretFire) != 0)
      carried::call8(u32(t + kTurretFire), t, w0.bits, w1.bits, w2.bits, f0, f1, f2, f3);
    return;
  }
  copy32(point, t + kTurretPlane);
  copy32(point + 4, t + kTurretPlane + 4);
  wf(point + 8, 0.0f);
  enemyDestroyed(0xC2, static_cast<int>(t), gptr<float>(point), gptr<int>(e + kE4Velocity), 5, f32(0x8C08D26C), f1);
  w8(e + kE4Turrets, u8(e + kE4Turrets) - 1);
  taskEnd(t);
  soundEffect(t + kTurretPlane, 6);
}

void ch1Enemy04TurretDraw(gptr<HitRecord> turret) {
  CARRIED_ENTRY("ch1Enemy04TurretDraw", 0x8C08D0C4, turret);
  const uint32_t t = turret.addr, e = u32(t + kTurretEnemy);
  njPushMatrixEx();
  njSetMatrix(kCurrent, gptr<float>(e + kE4Matrix));
  njTranslateEx(gptr<float>(t + kTurretOffset));
  njRotateZ(kCurrent, s32(t + kTurretAngleZ));
  njRotateY(kCurrent, s32(t + kTurretAngleY));
  const uint32_t r = enemyModelDraw(0x08000001, 0x20003, gptr<unsigned short>(t));
  // Must run while the turret's matrix is current. The point it stores is where bullets start,
  // where the destruction effect appears and where the hit shape is placed.
  pointToPlane(gptr<float>(kCh1TurretMuzzle), gptr<float>(t + kTurretPlane));
  // The two halves clear the third word of the point, so its depth is zero and only the camera
  // depth counts when the hit shape is placed.
  w16(t + kTurretPlane + 8, 0);
  w16(t + kTurretPlane + 10, 0);
  njPopMatrixEx();
  if ((r & 0xFF) == 0 && u8(e + kE4Hittable) != 0) {
    njPushMatrixEx();
    // The turret's matrix has been popped, so the shape is placed by the projected point alone,
    // without the enemy's or turret's rotation.
    njTranslate(kCurrent, f32(t + kTurretPlane), f32(t + kTurretPlane + 4), f32(t + kTurretPlane + 8) - camera_depth());
    hitFile(3, turret);
    njPopMatrixEx();
  }
}

// Turrets of the first half of the rows fire a quarter turn one way and raise the enemy's sound
// flag.
void ch1Enemy04TurretFire0(gptr<int> turret, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy04TurretFire0", 0x8C08D324, turret, f0, f1);
  turret_fire(turret.addr, 0x4000, 0x8C08D3C4, 0x8C08D3D0, 0x8C08D3CC, true, f1);
}

// The second half fires the opposite way and stays silent, leaving the sound to the other half.
void ch1Enemy04TurretFire1(gptr<int> turret, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy04TurretFire1", 0x8C08D3D8, turret, f0, f1);
  turret_fire(turret.addr, -0x4000, 0x8C08D47C, 0x8C08D488, 0x8C08D484, false, f1);
}

} // namespace game
