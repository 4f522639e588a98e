// The chapter 2 boss's entry: a descent on an eased path, a pause, the
// approach to its fighting place, and a rolling swing over the last two.
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// The roll of steps 2 and 3: half a cosine swing of the z rotation.
void roll(uint32_t r) {
  add_angle(r + kRollPhase, 256);
  const int32_t phase = s32(r + kRollPhase);
  // The swing lasts 128 calls from phase zero. The cosine runs from 1 towards -1, bringing the
  // angle close to zero; from 0x8000 on the angle is left alone.
  if (phase < 0x8000)
    s32(r + kAngles + 8, cpu::ftrc((lit(0x8C09D734) + njCos(phase) * lit(0x8C09D734)) * lit(0x8C09D73C)));
}

} // namespace

bool ch2BossEnter(uint32_t record) {
  CARRIED_ENTRY("ch2BossEnter", 0x8C09D434, record);
  const uint32_t r = record;
  uint8_t step = guest::read8(r + kEntryStep);
  if (step == 0) {
    guest::write8(r + kBodyEnded, 0);
    f32(r + kBodyFrame, modelMotionFrames(kBodyModel, 2));
    f32(r + kBodySpeed, 2.0f);
    guest::write8(r + kBodyMode, 1);
    guest::write8(r + kBodyMotion, 2);
    // These are the frames of parts 6 and 7, the third and fourth words.
    guest::write32(r + kPartFrames + 8, guest::read32(0x8C09D718));
    guest::write32(r + kPartFrames + 12, guest::read32(0x8C09D718));
    f32(r + kSpeed67, 0.0f);
    s32(r + kEntryPhase, 0);
    soundPlay(0, 261);
    // Setup continues straight into step 1, so the first call already moves the boss.
    step = 1;
    guest::write8(r + kEntryStep, step);
  }
  switch (step) {
  case 1: {
    add_angle(r + kEntryPhase, 64);
    const int32_t phase = s32(r + kEntryPhase);
    // At 64 a call this takes 256 calls.
    if (phase >= 0x4000) {
      guest::write32(r + kSpeed67, guest::read32(0x8C09D740));
      s32(r + kEntryPhase, 0);
      // The roll phase is cleared only here, so one swing runs on unbroken from step 2 into step
      // 3.
      s32(r + kRollPhase, 0);
      guest::write8(r + kEntryStep, 2);
      sequencePlay(0, 4);
      roll(r);
      break;
    }
    const float s = njSin(phase);
    const float a = lit(0x8C09D734) + njCos(2 * phase) * lit(0x8C09D734);
    f32(r + kPosition, (1.0f - s) * lit(0x8C09D724));
    f32(r + kPosition + 4, s * lit(0x8C09D72C) + (1.0f - s) * lit(0x8C09D728));
    // Both weights use the same literal, so the depth stays constant during the descent.
    f32(r + kPosition + 8, s * lit(0x8C09D728) + (1.0f - s) * lit(0x8C09D728));
    s32(r + kAngles + 8, cpu::ftrc((1.0f - a) * lit(0x8C09D73C) + a * lit(0x8C09D738)));
    break;
  }
  case 2:
    add_angle(r + kEntryPhase, 2048);
    // The test is strict: 16 steps of 2048 reach exactly 0x8000, and the 17th ends the pause.
    if (s32(r + kEntryPhase) > 0x8000) {
      s32(r + kAngles + 8, 0);
      s32(r + kEntryPhase, 0);
      guest::write8(r + kEntryStep, 3);
    }
    roll(r);
    break;
  case 3: {
    add_angle(r + kEntryPhase, 256);
    const int32_t phase = s32(r + kEntryPhase);
    // The 128th call of this step sets the exact final place instead of relying on the easing. The
    // step stays at 3, so a further call would also return true.
    if (phase >= 0x8000) {
      f32(r + kPosition, 0.0f);
      guest::write32(r + kPosition + 4, guest::read32(0x8C09D748));
      guest::write32(r + kPosition + 8, guest::read32(0x8C09D74C));
      s32(r + kAngles + 8, 0);
      return carried::result(testing, true);
    }
    // The weight falls to zero as the phase nears a half turn, easing from the descent's end point
    // to the fighting place.
    const float k = (njCos(phase) + 1.0f) * lit(0x8C09D734);
    f32(r + kPosition, 0.0f);
    f32(r + kPosition + 4, k * lit(0x8C09D72C) + (1.0f - k) * lit(0x8C09D748));
    f32(r + kPosition + 8, k * lit(0x8C09D728) + (1.0f - k) * lit(0x8C09D74C));
    roll(r);
    break;
  }
  default:
    break;
  }
  return carried::result(testing, false);
}

} // namespace game
