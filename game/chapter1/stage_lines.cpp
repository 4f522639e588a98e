// Chapter 1's line enemies, generic tree enemies on a straight line, the line
// stream that lays them along a path, and the line waves that start streams
// from alternating sides.
#include "game/chapter1/stage_common.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The line stream's task data (a parameter block first).
constexpr uint32_t kPolarity = 56, kHeight = 64, kStep = 68, kCountdown = 72, kRun = 74;
// The line waves' task data.
constexpr uint32_t kWavesState = 0, kWavesSide = 1, kWavesTimer = 2, kWavesCount = 4;

} // namespace

// Returns 0 when enemyTreeCreate gives no enemy. ch1LineInit copies the velocity out of the
// parameters, so ch1LineStream can pass one block repeatedly.
uint32_t ch1LineCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1LineCreate", 0x8C08E710, parameters);
  const uint32_t e = enemyTreeCreate(parameters, 2);
  if (e != 0)
    ch1LineInit(e, parameters.addr);
  else
    say_no_task("line enemy");
  return carried::result(testing, e);
}

// The behaviour word is the address of ch1LineMove, which counts its updates in the halfword
// zeroed here.
void ch1LineInit(uint32_t enemy, uint32_t parameters) {
  CARRIED_ENTRY("ch1LineInit", 0x8C08E6D8, enemy, parameters);
  w32(enemy + kBehaviour, 0x8C08E684);
  copy32(enemy + kVX, parameters + 24);
  copy32(enemy + kVY, parameters + 28);
  copy32(enemy + kVZ, parameters + 32);
  w16(u32(enemy + kExtra), 0);
}

// Returns 1, without moving, once the clip flag counts. The old count is tested, so the first 61
// calls (0 to 60) ignore the flag and the 62nd is the first that can return 1.
uint32_t ch1LineMove(gptr<char> enemy) {
  CARRIED_ENTRY("ch1LineMove", 0x8C08E684, enemy);
  const uint32_t e = enemy.addr, x = u32(e + kExtra);
  const uint16_t c = u16(x);
  w16(x, c + 1);
  if (c >= 61 && u8(e + kClip) != 0)
    return carried::result(testing, 1u);
  wf(e + kX, f32(e + kX) + f32(e + kVX));
  wf(e + kY, f32(e + kY) + f32(e + kVY));
  wf(e + kZ, f32(e + kZ) + f32(e + kVZ));
  return carried::result(testing, 0u);
}

// Lays eight enemies at once, then leaves ch1LineStreamUpdate to feed in more from the start x.
// The task's data doubles as the parameter block, with the velocity at 24 to 32.
void ch1LineStream(float height, float step, int8_t side, int8_t pattern) {
  CARRIED_ENTRY("ch1LineStream", 0x8C08E7D0, height, step, side, pattern);
  const uint32_t t = taskCreate(0x8C08E73C, 0, 76, 3);
  if (t == 0) {
    say_no_task("line stream");
    return;
  }
  const gptr<raw_word<uint32_t, float>> params(t);
  const float start = side != 0 ? 32.0f : -32.0f;
  w16(t + kCountdown, 48);
  wf(t + kHeight, height);
  wf(t + kStep, step);
  wf(t, start);
  wf(t + 4, height);
  wf(t + 8, 0.0f);
  w32(t + 12, 0);
  w32(t + 16, 0x8000);
  w32(t + 20, 0);
  copy32(t + 24, side != 0 ? 0x8C08E8F0 : 0x8C08E8F4);
  wf(t + 28, step);
  wf(t + 32, 0.0f);
  // Polarity changes every three enemies, and the pattern shifts where the runs begin. Pattern 7
  // gives r = 1 and f = 5, so the eight polarities are 1, 0, 0, 0, 1, 1, 1, 0.
  const int8_t r = static_cast<int8_t>(mods32(static_cast<uint32_t>(static_cast<int32_t>(pattern)), 6));
  int8_t f = r > 0 ? static_cast<int8_t>(6 - r) : r;
  for (int i = 0; i < 8; ++i) {
    w8(t + kPolarity, f > 2 ? 1 : 0);
    ch1LineCreate(params);
    f = f + 1 == 6 ? 0 : static_cast<int8_t>(f + 1);
    wf(t, fused(f32(t + 24), f32(0x8C08E900), f32(t)));
  }
  // Continues the runs on the start side: with r = 1 the first enemy laid was a 1, so two more
  // follow before the flip.
  w8(t + kPolarity, r < 3 ? 1 : 0);
  w8(t + kRun, mods32(static_cast<uint32_t>(static_cast<int32_t>(r)), 3));
  wf(t, start);
}

// The height changes by the step on every update, as the enemies' y velocity does, so new enemies
// keep to the line. The countdown of 48 must reach 0 first, which makes one enemy every 49
// updates.
void ch1LineStreamUpdate(gptr<char> task) {
  CARRIED_ENTRY("ch1LineStreamUpdate", 0x8C08E73C, task);
  const uint32_t t = task.addr;
  if (f32(0x8C08E7C4) > f32(t + kHeight)) {
    taskEnd(t);
    return;
  }
  if (u16(t + kCountdown) == 0) {
    copy32(t + 4, t + kHeight);
    ch1LineCreate(gptr<raw_word<uint32_t, float>>(t));
    w8(t + kRun, u8(t + kRun) + 1);
    if (u8(t + kRun) == 3) {
      w8(t + kPolarity, u8(t + kPolarity) ^ 1);
      w8(t + kRun, 0);
    }
    w16(t + kCountdown, 48);
  } else {
    w16(t + kCountdown, u16(t + kCountdown) - 1);
  }
  wf(t + kHeight, f32(t + kHeight) + f32(t + kStep));
}

uint32_t ch1LineWaves() {
  CARRIED_ENTRY("ch1LineWaves", 0x8C08E9C4);
  const uint32_t t = taskCreate(0x8C08E904, 0, 72, 3);
  if (t != 0) {
    w8(t + kWavesState, 0);
    w16(t + kWavesTimer, 0);
    w16(t + kWavesCount, 0);
    w8(t + kWavesSide, 0);
  } else {
    say_no_task("line waves");
  }
  return carried::result(testing, t);
}

// State 0 compares the old timer with 30 and so lasts 31 updates; state 1 compares the new one,
// starting a stream every 48. The count, passed as the pattern, shifts the polarity runs by one
// each time.
void ch1LineWavesUpdate(gptr<char> task) {
  CARRIED_ENTRY("ch1LineWavesUpdate", 0x8C08E904, task);
  const uint32_t t = task.addr;
  if (f32(game::stage::kScrollPosition) > f32(0x8C08E9B0)) {
    taskEnd(t);
    return;
  }
  const uint16_t timer = u16(t + kWavesTimer);
  switch (u8(t + kWavesState)) {
  case 0:
    w16(t + kWavesTimer, timer + 1);
    if (timer == 30) {
      w16(t + kWavesTimer, 0);
      w8(t + kWavesState, 1);
    }
    break;
  case 1:
    w16(t + kWavesTimer, timer + 1);
    if (u16(t + kWavesTimer) == 48) {
      ch1LineStream(f32(0x8C08E9C0), f32(0x8C08E9B8), static_cast<int8_t>(u8(t + kWavesSide)),
                    static_cast<int8_t>(u16(t + kWavesCount) & 0xFF));
      w8(t + kWavesSide, u8(t + kWavesSide) ^ 1);
      w16(t + kWavesCount, u16(t + kWavesCount) + 1);
      w16(t + kWavesTimer, 0);
    }
    break;
  default:
    break;
  }
}

} // namespace game
