// Easing tasks: a word or a float carried from the value it holds to a target
// on a cosine curve over a number of frames, one task each, chained by an
// optional busy byte.
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace draw;

namespace {

// Fills in the task's data except the start value, which step_ease reads when the ease gets its
// turn. The step is the half turn 0x8000 divided by the frames, so 4 frames give 0x2000. Frames
// must be 1 to 32768: a larger count, or a negative one taken as unsigned, gives step 0 and an
// angle that never moves.
uint32_t start_ease(uint32_t update, uint32_t end, uint8_t flags, uint32_t busy, uint32_t value, uint32_t target,
                    int32_t frames) {
  const uint32_t e = task_create(update, 0, kEaseSize, 5);
  if (e == 0)
    return 0;
  // With bit 7 set, step_ease does not clear the busy byte itself but leaves that to this end
  // function.
  if ((flags & 0x80) != 0)
    guest::write32(e - core::kTaskHeader + core::kTaskDestructor, end);
  guest::write8(e + kEaseFlags, flags);
  guest::write8(e + kEaseState, 0);
  guest::write32(e + kEaseBusy, busy);
  guest::write32(e + kEaseValue, value);
  guest::write32(e + kEaseTarget, target);
  guest::write16(e + kEaseStep, static_cast<uint16_t>(divu32(0x8000, static_cast<uint32_t>(frames))));
  return e;
}

// One frame of an ease: the weight of the start, or a negative value once
// the target is written and the task ended.
template <class Blend> void step_ease(uint32_t e, uint32_t k, Blend blend) {
  const uint32_t busy = guest::read32(e + kEaseBusy);
  const uint8_t state = guest::read8(e + kEaseState);
  // An ease with a busy byte waits until the byte is clear and then claims it, so eases sharing
  // one byte run in turn. The claiming frame also takes the first step.
  if (state == 0) {
    if (busy != 0) {
      if (guest::read8(busy) != 0)
        return;
      guest::write8(busy, 1);
    }
    // Read only after the wait, so a chained ease starts from what the one before it left in the
    // value.
    guest::write32(e + kEaseStart, guest::read32(guest::read32(e + kEaseValue)));
    guest::write16(e + kEaseAngle, 0);
    guest::write8(e + kEaseState, 1);
  } else if (state != 1) {
    return;
  }
  const auto angle = static_cast<uint16_t>(guest::read16(e + kEaseAngle) + guest::read16(e + kEaseStep));
  guest::write16(e + kEaseAngle, angle);
  const uint32_t value = guest::read32(e + kEaseValue);
  // An angle of 0x8000 or more is negative as a signed 16-bit number, which marks the half turn as
  // done. Step 0x2000 blends at 0x2000, 0x4000 and 0x6000 and ends on the fourth frame; 30 frames
  // give step 1092, reach only 32760 and end on the 31st.
  if (static_cast<int16_t>(angle) >= 0) {
    const float w = (njCos(angle) + 1.0f) * rdf(k);
    blend(value, w, 1.0f - w);
    return;
  }
  // A raw word copy serves integers and float bits alike and lands on the target without rounding.
  guest::write32(value, guest::read32(e + kEaseTarget));
  if ((guest::read8(e + kEaseFlags) & 0x80) == 0 && busy != 0)
    guest::write8(busy, 0);
  task_end(e);
}

void end_ease(uint32_t e) {
  const uint32_t busy = guest::read32(e + kEaseBusy);
  if (busy != 0)
    guest::write8(busy, 0);
}

} // namespace

gptr<uint8_t> easeWord(uint8_t flags, gptr<uint8_t> busy, gptr<int32_t> value, int32_t target, int32_t frames) {
  CARRIED_ENTRY("easeWord", 0x8C06EE40, flags, busy, value, target, frames);
  return carried::result(testing, gptr<uint8_t>(start_ease(kEaseWordTask, kEaseWordEnd, flags, busy.addr, value.addr,
                                                           static_cast<uint32_t>(target), frames)));
}

gptr<uint8_t> easeFloat(uint8_t flags, gptr<uint8_t> busy, gptr<float> value, int32_t frames, float target) {
  CARRIED_ENTRY("easeFloat", 0x8C06EF84, flags, busy, value, frames, target);
  return carried::result(testing, gptr<uint8_t>(start_ease(kEaseFloatUpdate, kEaseFloatEnd, flags, busy.addr,
                                                           value.addr, std::bit_cast<uint32_t>(target), frames)));
}

void easeWordTask(gptr<uint8_t> ease) {
  CARRIED_ENTRY("easeWordTask", kEaseWordTask, ease);
  const uint32_t e = ease.addr;
  step_ease(e, kEaseWordK, [e](uint32_t value, float w, float rest) {
    const float start = static_cast<float>(static_cast<int32_t>(guest::read32(e + kEaseStart)));
    const float target = static_cast<float>(static_cast<int32_t>(guest::read32(e + kEaseTarget)));
    // The word is blended as a float and truncated toward zero, so large words lose low bits on
    // the way but not at the end.
    const float v = std::fma(target, rest, w * start);
    guest::write32(value, static_cast<uint32_t>(cpu::ftrc(v)));
  });
}

void easeFloatUpdate(gptr<uint8_t> ease) {
  CARRIED_ENTRY("easeFloatUpdate", kEaseFloatUpdate, ease);
  const uint32_t e = ease.addr;
  step_ease(e, kEaseFloatK, [e](uint32_t value, float w, float rest) {
    const float target = rdf(e + kEaseTarget);
    // A value already at the target is left alone, but the angle still advances, so the busy byte
    // stays held for the full run.
    if (rdf(value) == target)
      return;
    wrf(value, std::fma(target, rest, w * rdf(e + kEaseStart)));
  });
}

void easeWordEnd(gptr<uint8_t> ease) {
  CARRIED_ENTRY("easeWordEnd", kEaseWordEnd, ease);
  end_ease(ease.addr);
}

void easeFloatEnd(gptr<uint8_t> ease) {
  CARRIED_ENTRY("easeFloatEnd", kEaseFloatEnd, ease);
  end_ease(ease.addr);
}

} // namespace game
