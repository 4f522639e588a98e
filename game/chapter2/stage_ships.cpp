// Chapter 2's sway ships and the aimed-ship formation that sends laser ships
// and then waves of sway ships, and releases the stage program at its end.
#include "game/chapter2/stage_common.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;
using enemies::kTreeBehaviour;
using enemies::kTreeData;

namespace {

// Sway ships ride a sine about a fixed centre while stepping in y, and a timed task sends them
// out. This helper serves both set-up and the per-frame move: x is recomputed from the stored
// phase, but y is added to, so each call costs one step. The formation task waits for a script
// group, then runs two laser-ship slots, then launches sway waves. One frame timer runs across
// these states and can end the task from any of them.
void place_sway(uint32_t e, uint32_t x) {
  setf(e + kEnemyPosition, getf(x + kSwayCentreX) + getf(x + kSwayAmplitude) * njSin(gets(x + kSwayPhase)));
  setf(e + kEnemyPosition + 4, getf(e + kEnemyPosition + 4) + getf(x + kSwayStepY));
}

} // namespace

uint32_t ch2SwayCreate(uint32_t params) {
  CARRIED_ENTRY("ch2SwayCreate", kCh2SwayCreate, params);
  const uint32_t e = enemyTreeCreate(gptr<raw_word<unsigned int, float>>(params), kSwaySize);
  if (e != 0)
    ch2SwayInit(e, params);
  return carried::result(testing, e);
}

void ch2SwayInit(uint32_t e, uint32_t params) {
  CARRIED_ENTRY("ch2SwayInit", kCh2SwayInit, e, params);
  for (uint32_t i : {8u, 4u, 0u})
    setf(e + kEnemyVelocity + i, 0.0f);
  guest::write32(e + kTreeBehaviour, kCh2SwayMove);
  const uint32_t x = guest::read32(e + kTreeData);
  guest::write32(x + kSwayCentreX, guest::read32(params + 24));
  guest::write32(x + kSwayAmplitude, guest::read32(params + 28));
  guest::write32(x + kSwayStepY, guest::read32(params + 32));
  // The phase bytes become 16-bit angles, where 0x10000 is a full turn: a byte of 64 gives 0x4000,
  // a quarter turn.
  guest::write32(x + kSwayPhase, guest::read8(params + 57) * 256u);
  guest::write32(x + kSwayPhaseStep, guest::read8(params + 58) * 256u);
  guest::write32(x + kSwayPhaseRun, 0);
  place_sway(e, x);
}

uint32_t ch2SwayMove(uint32_t e) {
  CARRIED_ENTRY("ch2SwayMove", kCh2SwayMove, e);
  const uint32_t x = guest::read32(e + kTreeData);
  // Velocity briefly holds the old position, so the difference can be taken once the ship has
  // moved.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(e + kEnemyVelocity + i, guest::read32(e + kEnemyPosition + i));
  const uint32_t step = guest::read32(x + kSwayPhaseStep);
  uint32_t phase = guest::read32(x + kSwayPhase) + step;
  const int32_t run = static_cast<int32_t>(guest::read32(x + kSwayPhaseRun) + step);
  guest::write32(x + kSwayPhaseRun, static_cast<uint32_t>(run));
  // After half a turn of steps the run restarts at 0 and the phase is cut back to 16 bits. With a
  // step of 0x300 this comes on the 43rd move, at 0x8100.
  if (run >= 0x8000) {
    guest::write32(x + kSwayPhaseRun, 0);
    phase &= 0xFF00;
  }
  guest::write32(x + kSwayPhase, phase);
  place_sway(e, x);
  // Both conditions are needed: a clipped ship that is not yet below the limit keeps moving.
  if (getf(e + kEnemyPosition + 4) < lit(0x8C09B008) && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  for (uint32_t i = 0; i < 12; i += 4)
    setf(e + kEnemyVelocity + i, getf(e + kEnemyPosition + i) - getf(e + kEnemyVelocity + i));
  // The angle follows the sideways speed, so it must come after the velocity is worked out.
  guest::write32(e + kEnemyAngle + 4,
                 static_cast<uint32_t>(cpu::ftrc(lit(0x8C09B010) - getf(e + kEnemyVelocity) * lit(0x8C09B00C))));
  return carried::result(testing, 0u);
}

void ch2AimedShips() {
  CARRIED_ENTRY("ch2AimedShips", kCh2AimedShips);
  const uint32_t f = taskCreate(kCh2AimedShipsUpdate, 0, kAimedSize, 3);
  if (f == 0)
    return;
  guest::write8(f + kAimedState, 0);
  guest::write16(f + kAimedTimer, 0);
  // The task works on its own copies because the waves rewrite fields of the sway block.
  for (uint32_t i = 0; i < 64; i += 4) {
    guest::write32(f + kAimedSwayParams + i, guest::read32(kCh2SwayParams + i));
    guest::write32(f + kAimedParamsA + i, guest::read32(kCh2AimedParamsA + i));
    guest::write32(f + kAimedParamsB + i, guest::read32(kCh2AimedParamsB + i));
  }
  // Each slot gets two laser ships: the first launch and one replacement.
  guest::write32(f + kAimedLeftA, 2);
  guest::write32(f + kAimedLeftB, 2);
  core::taskHold(f + kAimedShipA, 0);
  core::taskHold(f + kAimedShipB, 0);
}

void ch2AimedShipsUpdate(uint32_t f) {
  CARRIED_ENTRY("ch2AimedShipsUpdate", kCh2AimedShipsUpdate, f);
  const uint16_t timer = guest::read16(f + kAimedTimer);
  if (timer > 1850) {
    stageUnlock();
    taskEnd(f);
    return;
  }
  switch (guest::read8(f + kAimedState)) {
  case 0:
    if (scriptGroupCount(0) == 0) {
      core::taskHold(f + kAimedShipA, ch2LaserShipAimed(f + kAimedParamsA, timer));
      core::taskHold(f + kAimedShipB, ch2LaserShipAimed(f + kAimedParamsB, timer));
      guest::write8(f + kAimedState, 1);
    }
    break;
  case 1: {
    constexpr uint32_t kSlots[2][3] = {{kAimedShipA, kAimedLeftA, kAimedParamsA},
                                       {kAimedShipB, kAimedLeftB, kAimedParamsB}};
    for (const auto& slot : kSlots) {
      const uint32_t word = f + slot[0], left = f + slot[1];
      // An empty slot is passed over, so its count is not lowered again after its last ship.
      if (guest::read32(word) == 0 || core::taskHeld(word) != 0)
        continue;
      const uint32_t n = guest::read32(left) - 1;
      guest::write32(left, n);
      // From timer 1540 on, a lost ship is not replaced.
      if (n != 0 && timer < 1540)
        core::taskHold(word, ch2LaserShipAimed(f + slot[2], timer));
      else
        core::taskHold(word, 0);
    }
    if (guest::read32(f + kAimedLeftA) + guest::read32(f + kAimedLeftB) == 0) {
      guest::write8(f + kAimedWaveTimer, 0);
      guest::write8(f + kAimedWaveCount, 0);
      guest::write8(f + kAimedState, 2);
    }
    break;
  }
  case 2:
    if (timer < 1750) {
      const uint8_t wt = guest::read8(f + kAimedWaveTimer);
      guest::write8(f + kAimedWaveTimer, static_cast<uint8_t>(wt + 1));
      // The old count is tested, so a wave comes on the 71st update and then every 71 updates.
      if (wt == 70) {
        const uint32_t p = f + kAimedSwayParams;
        guest::write8(p + 56, 0);
        // Eleven ships share one block, changed between creations: the centre moves along by a
        // fixed spacing and byte 56 alternates 0, 1, 0.
        for (uint32_t i = 0; i < 11; ++i) {
          setf(p + 24, lit(0x8C09B29C) + lit(0x8C09B2A4) * static_cast<float>(i));
          ch2SwayCreate(p);
          guest::write8(p + 56, guest::read8(p + 56) ^ 1);
        }
        guest::write8(f + kAimedWaveCount, static_cast<uint8_t>(guest::read8(f + kAimedWaveCount) + 1));
        guest::write8(f + kAimedWaveTimer, 0);
      }
    }
    break;
  default:
    break;
  }
  guest::write16(f + kAimedTimer, static_cast<uint16_t>(timer + 1));
}

} // namespace game
