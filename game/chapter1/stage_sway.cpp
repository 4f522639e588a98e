// Chapter 1's sway enemies, generic tree enemies that swing on a sine while
// they drift vertically, and the sway wave that sends them in pairs.
#include "game/chapter1/stage_common.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The sway extra data.
constexpr uint32_t kCentre = 0, kAmplitude = 4, kRise = 8, kPhase = 12, kPhaseStep = 16, kWrap = 20;
// The sway wave's task data.
constexpr uint32_t kWaveState = 0, kWaveDrawn = 1, kWaveTimer = 2, kWaveStep = 4, kWaveParams = 8;

// Fills the extra data from the parameter block: three floats from byte 24, then the phase and its
// step as single bytes in 1/256 turns, shifted up to 0x10000 a turn. A phase byte of 56 becomes
// 0x3800. The y already in the enemy is advanced by one rise.
void sway_init(uint32_t e, uint32_t p, uint32_t behaviour, bool wraps) {
  wf(e + kVZ, 0.0f);
  wf(e + kVY, 0.0f);
  wf(e + kVX, 0.0f);
  w32(e + kBehaviour, behaviour);
  const uint32_t x = u32(e + kExtra);
  copy32(x + kCentre, p + 24);
  copy32(x + kAmplitude, p + 28);
  copy32(x + kRise, p + 32);
  w32(x + kPhase, static_cast<uint32_t>(u8(p + 57)) << 8);
  // Only the second kind uses this sixth word, so for the first kind it is left unwritten.
  if (wraps)
    w32(x + kWrap, 0);
  w32(x + kPhaseStep, static_cast<uint32_t>(u8(p + 58)) << 8);
  wf(e + kX, njSin(s32(x + kPhase)) * f32(x + kAmplitude) + f32(x + kCentre));
  wf(e + kY, f32(e + kY) + f32(x + kRise));
}

// Advances one frame and returns 1 when the enemy is below y 0 with its clip byte set, otherwise
// 0. The last two arguments are addresses of float constants, not values.
uint32_t sway_move(uint32_t e, bool wraps, uint32_t minuend, uint32_t factor) {
  const uint32_t x = u32(e + kExtra);
  // The velocity words hold the old position until the subtraction below turns them into a
  // velocity. On the early return of 1 they still hold the position.
  copy32(e + kVX, e + kX);
  copy32(e + kVY, e + kY);
  copy32(e + kVZ, e + kZ);
  w32(x + kPhase, u32(x + kPhase) + u32(x + kPhaseStep));
  // Counts the phase travelled and, after half a turn, trims the phase to 16 bits. A step byte of
  // 2 adds 0x200 a call, so this happens every 64 calls. The low byte is already zero, so the mask
  // drops whole turns only and the sine does not jump.
  if (wraps) {
    w32(x + kWrap, u32(x + kWrap) + u32(x + kPhaseStep));
    if (s32(x + kWrap) >= 0x8000) {
      w32(x + kWrap, 0);
      w32(x + kPhase, u32(x + kPhase) & 0xFF00);
    }
  }
  wf(e + kX, njSin(s32(x + kPhase)) * f32(x + kAmplitude) + f32(x + kCentre));
  wf(e + kY, f32(e + kY) + f32(x + kRise));
  if (f32(e + kY) < 0.0f && u8(e + kClip) != 0)
    return 1;
  wf(e + kVX, f32(e + kX) - f32(e + kVX));
  wf(e + kVY, f32(e + kY) - f32(e + kVY));
  wf(e + kVZ, f32(e + kZ) - f32(e + kVZ));
  // Tilts the enemy by its sideways speed, so it has to come after kVX has become a velocity.
  w32(e + kAY, static_cast<uint32_t>(trunc(f32(minuend) - f32(e + kVX) * f32(factor))));
  return 0;
}

} // namespace

uint32_t ch1SwayCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1SwayCreate", 0x8C08E2D4, parameters);
  // The 24 bytes of extra data are the six words that end with kWrap.
  const uint32_t e = enemyTreeCreate(parameters, 24);
  if (e != 0)
    ch1SwayInit(e, parameters.addr);
  else
    say_no_task("sway enemy");
  return carried::result(testing, e);
}

void ch1SwayInit(uint32_t enemy, uint32_t parameters) {
  CARRIED_ENTRY("ch1SwayInit", 0x8C08E240, enemy, parameters);
  sway_init(enemy, parameters, 0x8C08E170, false);
}

uint32_t ch1SwayMove(gptr<char> enemy) {
  CARRIED_ENTRY("ch1SwayMove", 0x8C08E170, enemy);
  return carried::result(testing, sway_move(enemy.addr, false, 0x8C08E23C, 0x8C08E238));
}

uint32_t ch1Sway2Create(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1Sway2Create", 0x8C08E654, parameters);
  const uint32_t e = enemyTreeCreate(parameters, 24);
  if (e != 0)
    ch1Sway2Init(e, parameters.addr);
  else
    say_no_task("sway enemy");
  return carried::result(testing, e);
}

void ch1Sway2Init(uint32_t enemy, uint32_t parameters) {
  CARRIED_ENTRY("ch1Sway2Init", 0x8C08E5BC, enemy, parameters);
  sway_init(enemy, parameters, 0x8C08E4C8, true);
}

uint32_t ch1Sway2Move(gptr<char> enemy) {
  CARRIED_ENTRY("ch1Sway2Move", 0x8C08E4C8, enemy);
  return carried::result(testing, sway_move(enemy.addr, true, 0x8C08E5B8, 0x8C08E5B4));
}

// Starts the wave's task, or returns 0 without one. The template is copied into the task because
// the update rewrites the polarity and phase bytes before each creation.
uint32_t ch1SwayWave() {
  CARRIED_ENTRY("ch1SwayWave", 0x8C08E450);
  const uint32_t t = taskCreate(0x8C08E304, 0, 72, 3);
  if (t == 0) {
    say_no_task("sway wave");
    return carried::result(testing, 0u);
  }
  w8(t + kWaveState, 0);
  w16(t + kWaveTimer, 0);
  w16(t + kWaveStep, 0);
  for (uint32_t i = 0; i < 16; ++i)
    copy32(t + kWaveParams + 4 * i, kCh1SwayTemplate + 4 * i);
  return carried::result(testing, t);
}

void ch1SwayWaveUpdate(gptr<char> task) {
  CARRIED_ENTRY("ch1SwayWaveUpdate", 0x8C08E304, task);
  const uint32_t t = task.addr;
  const uint32_t polarity = t + kWaveParams + 56, phase = t + kWaveParams + 57;
  const gptr<raw_word<uint32_t, float>> params(t + kWaveParams);
  const uint16_t timer = u16(t + kWaveTimer);
  switch (u8(t + kWaveState)) {
  case 0:
    w16(t + kWaveTimer, timer + 1);
    // The timer is compared before its increment, so the wait lasts 46 calls.
    if (timer == 45) {
      w16(t + kWaveTimer, 0);
      w8(t + kWaveState, 1);
    }
    break;
  case 1: {
    w16(t + kWaveTimer, timer + 1);
    // Acts on timer values 0, 16, 32 and so on: the first pair comes on the first call of this
    // state. The 16-bit wrap keeps the rhythm, as 65536 is a multiple of 16.
    if ((timer & 15) != 0)
      break;
    switch (u16(t + kWaveStep)) {
    // Both enemies share the drawn polarity, which is kept for step 2. Phase bytes 56 and 184 are
    // half a turn apart, so the two start on opposite sides of the centre.
    case 0: {
      const uint32_t b = randomNext() & 1;
      w8(t + kWaveDrawn, b);
      w8(polarity, b);
      w8(phase, 56);
      ch1SwayCreate(params);
      w8(phase, 184);
      ch1SwayCreate(params);
      break;
    }
    // A fresh draw, and the pair gets one enemy of each polarity. It leaves kWaveDrawn alone, so
    // step 2 still answers step 0.
    case 1: {
      const uint32_t b = randomNext() & 1;
      w8(polarity, b);
      w8(phase, 56);
      ch1SwayCreate(params);
      w8(polarity, b ^ 1);
      w8(phase, 184);
      ch1SwayCreate(params);
      break;
    }
    // The reverse of step 0's pair: if that drew 1 and 1, this sends 0 and 0.
    case 2:
      w8(polarity, u8(t + kWaveDrawn) ^ 1);
      w8(phase, 56);
      ch1SwayCreate(params);
      w8(phase, 184);
      ch1SwayCreate(params);
      break;
    // The scroll is looked at only here, so a round that has begun sends all three pairs.
    // Otherwise the step returns to 0 and another round starts.
    case 3:
      if (f32(0x8C08E448) < f32(game::stage::kScrollPosition)) {
        taskEnd(t);
        return;
      }
      break;
    default:
      break;
    }
    uint16_t step = static_cast<uint16_t>(u16(t + kWaveStep) + 1);
    if (step > 3)
      step = 0;
    w16(t + kWaveStep, step);
    break;
  }
  default:
    break;
  }
}

} // namespace game
