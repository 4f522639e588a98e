// Chapter 1's enemy 01: a generic tree or model enemy that flies in on a line,
// then accelerates sideways out of view, may fall and may fire one aimed
// shot; and its wave, groups of three mirrored from side to side.
#include "game/chapter1/stage_common.h"

namespace game {

using namespace chapter1::stage;

namespace {

// Enemy 01's extra data.
constexpr uint32_t kState = 0, kFall = 1, kSign = 2, kFire = 3, kCount = 4, kFireAt = 6, kAccel = 8;
// The wave's task data.
constexpr uint32_t kWaveState = 0, kWaveCount = 1, kWaveTimer = 2, kWaveParams = 4;

} // namespace

// Returns 1 when the enemy has gone out of view in state 1, and then skips the move, the shot and
// the count. Otherwise it returns 0. Both behaviours pass this result on.
uint32_t ch1Enemy01Move(gptr<Enemy> enemy, gptr<char> data, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy01Move", 0x8C089F50, enemy, data, f0, f1);
  const uint32_t e = enemy.addr, x = data.addr;
  if (u8(x + kFall) == 1) {
    // A speed of exactly 0 counts as sign 0, just like a negative one.
    const uint8_t s = f32(e + kVX) > 0.0f ? 1 : 0;
    const uint8_t stored = u8(x + kSign) != 0 ? 1 : 0;
    if (s != stored) {
      // The sideways speed has changed sign, so the acceleration is scaled. Going to fall 2 ends
      // the watch, so the scaling happens once.
      wf(x + kAccel, f32(x + kAccel) * f32(0x8C08A054));
      w8(x + kFall, 2);
    } else {
      w8(x + kSign, s);
    }
  }
  // Read again because the step above may have just turned 1 into 2. Both values add the fall
  // literal to the vertical speed, and 0 leaves it alone.
  const uint8_t fall = u8(x + kFall);
  if (fall == 1 || fall == 2)
    wf(e + kVY, f32(e + kVY) + f32(0x8C08A058));
  switch (u8(x + kState)) {
  case 0:
    // The count starts at 0 and rises at the end of a run, so it reads 21 on the 22nd run, and the
    // acceleration begins on the 23rd.
    if (u16(x + kCount) >= 21)
      w8(x + kState, 1);
    break;
  case 1:
    wf(e + kVX, f32(e + kVX) + f32(x + kAccel));
    // The view result is tested in state 1 alone, so an enemy still flying in from outside the
    // view is not ended.
    if (u8(e + kClip) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  enemyMove(enemy);
  // Comes after enemyMove so that the shot leaves from the new place. The count rises by one a
  // run, so it meets kFireAt once on its way up; a kFireAt of 0 fires on the first run.
  if (u8(x + kFire) != 0 && u16(x + kCount) == u16(x + kFireAt)) {
    const gptr<float> position(e + kX);
    bulletFire(shot_kind(u8(e + kKindAt)), position, aimAtPlayer(2, position), f32(0x8C08A064), f1);
  }
  w32(e + kAZ, static_cast<uint32_t>(trunc(f32(e + kVX) * f32(0x8C08A06C))));
  w16(x + kCount, u16(x + kCount) + 1);
  return carried::result(testing, 0u);
}

uint32_t ch1Enemy01TreeBehaviour(gptr<Enemy> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy01TreeBehaviour", 0x8C08A070, enemy, f0, f1);
  const uint32_t e = enemy.addr;
  const uint32_t r = ch1Enemy01Move(enemy, gptr<char>(u32(e + kExtra)), f0, f1);
  // On a result of 1 the move returned early, so the angle is left as it was.
  if (r == 0)
    w32(e + kAY, static_cast<uint32_t>(trunc(f32(0x8C08A0B4) - f32(e + kVX) * f32(0x8C08A0B0))));
  return carried::result(testing, r);
}

uint32_t ch1Enemy01Behaviour(gptr<Enemy> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy01Behaviour", 0x8C08A0B8, enemy, f0, f1);
  return carried::result(testing, ch1Enemy01Move(enemy, gptr<char>(u32(enemy.addr + kExtra)), f0, f1));
}

uint32_t ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>> parameters, gptr<unsigned char> unused1,
                         gptr<unsigned char> unused2) {
  CARRIED_ENTRY("ch1Enemy01Spawn", 0x8C08A0C8, parameters, unused1, unused2);
  const uint32_t p = parameters.addr;
  uint32_t e;
  // Parameter byte 58 chooses the body: 0 builds a tree, anything else a model. The behaviour word
  // holds the guest address of the matching function above.
  if (u8(p + 58) == 0) {
    e = enemyTreeCreate(parameters, 12);
    if (e != 0)
      w32(e + kBehaviour, 0x8C08A070);
  } else {
    e = enemyModel3Create(parameters, 12);
    if (e != 0)
      w32(e + kBehaviour, 0x8C08A0B8);
  }
  if (e == 0) {
    say_no_task("enemy 01");
    return carried::result(testing, 0u);
  }
  copy32(e + kVX, p + 24);
  copy32(e + kVY, p + 28);
  copy32(e + kVZ, p + 32);
  const uint32_t x = u32(e + kExtra);
  w8(x + kState, 0);
  w16(x + kCount, 0);
  copy32(x + kAccel, p + 36);
  w8(x + kFall, u8(p + 57));
  // Needs kVX copied first, since the sign kept here is what the move later compares with.
  w8(x + kSign, f32(e + kVX) > 0.0f ? 1 : 0);
  w8(x + kFire, u8(p + 59));
  // kFireAt stays unwritten when the enemy does not fire; the move tests kFire first and so does
  // not read it.
  if (u8(x + kFire) != 0)
    w16(x + kFireAt, u8(p + 60));
  return carried::result(testing, e);
}

void ch1Enemy01WaveUpdate(gptr<char> task) {
  CARRIED_ENTRY("ch1Enemy01WaveUpdate", 0x8C08CF20, task);
  const uint32_t t = task.addr;
  switch (u8(t + kWaveState)) {
  case 0: {
    // The old timer value is compared, so 20 is met on the 21st run. With the reset below, the
    // three spawns of the first group fall on runs 21, 42 and 63.
    const uint16_t timer = u16(t + kWaveTimer);
    w16(t + kWaveTimer, timer + 1);
    if (timer == 20) {
      ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>>(t + kWaveParams), gptr<unsigned char>(0), gptr<unsigned char>(0));
      w8(t + kWaveCount, u8(t + kWaveCount) + 1);
      if (u8(t + kWaveCount) == 3)
        w8(t + kWaveState, 1);
      w16(t + kWaveTimer, 0);
    }
    break;
  }
  case 1:
    // Up to this scroll position another group follows. Flipping the sign bit mirrors the start x
    // and the acceleration, and byte 56 switches between 0 and 1, so groups alternate in side and
    // kind. Past it the wave ends.
    if (f32(game::stage::kScrollPosition) <= f32(0x8C08CFB8)) {
      w32(t + kWaveParams + 0, u32(t + kWaveParams + 0) ^ 0x80000000u);
      w32(t + kWaveParams + 36, u32(t + kWaveParams + 36) ^ 0x80000000u);
      w8(t + kWaveParams + 56, u8(t + kWaveParams + 56) ^ 1);
      w16(t + kWaveTimer, 0);
      w8(t + kWaveCount, 0);
      w8(t + kWaveState, 0);
    } else {
      taskEnd(t);
    }
    break;
  default:
    break;
  }
}

void ch1Enemy01Wave(gptr<float> point) {
  CARRIED_ENTRY("ch1Enemy01Wave", 0x8C08CFC0, point);
  // The 68 bytes are 4 for state, count and timer and 64 for the parameter block that the spawns
  // read.
  const uint32_t t = taskCreate(0x8C08CF20, 0, 68, 3);
  if (t == 0) {
    say_no_task("enemy 01 wave");
    return;
  }
  w8(t + kWaveState, 0);
  w8(t + kWaveCount, 0);
  w16(t + kWaveTimer, 0);
  const int p = targetPlayerIndex(point);
  const float px = f32(player::record(static_cast<uint32_t>(p)) + 96);
  const uint32_t b = t + kWaveParams;
  // The float at 96 of the targeted player's record picks the side for start x and acceleration
  // together; exactly 0 takes the second pair.
  if (px > 0.0f) {
    copy32(b + 0, 0x8C08D0AC);
    copy32(b + 36, 0x8C08D0B0);
  } else {
    copy32(b + 0, 0x8C08D0B4);
    copy32(b + 36, 0x8C08D0B8);
  }
  copy32(b + 4, 0x8C08D0BC);
  wf(b + 8, 0.0f);
  w32(b + 12, 0);
  w32(b + 16, 0x8000);
  w32(b + 20, 0);
  wf(b + 24, 0.0f);
  copy32(b + 28, 0x8C08D0C0);
  wf(b + 32, 0.0f);
  for (uint32_t o = 40; o <= 52; o += 4)
    w32(b + o, 0);
  // Zero in bytes 56 to 63 means kind 0, no fall, a tree body and no shot for ch1Enemy01Spawn.
  for (uint32_t o = 56; o < 64; ++o)
    w8(b + o, 0);
}

} // namespace game
