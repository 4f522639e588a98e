// Chapter 1's ring: an invisible controller that carries twelve small model
// enemies on a turning circle, slides in, and either leaves or, once its
// enemy 03 is destroyed, spins up, contracts and expands away.
#include "game/chapter1/stage_common.h"

namespace game {

using namespace chapter1::stage;

namespace {

// A ring enemy's extra data.
constexpr uint32_t kMemberIndex = 1, kMemberRing = 4, kMemberAngle = 8;

// Takes one fixed step off the radius while it is above the floor. The test comes before the step,
// so the last step can leave the radius slightly under the floor, where it then stays.
void shrink(uint32_t g) {
  if (f32(g + kRingRadius) > f32(0x8C08BF28))
    wf(g + kRingRadius, f32(g + kRingRadius) - f32(0x8C08BF2C));
}

} // namespace

uint32_t ch1RingCreate(gptr<raw_word<uint32_t, float>> block) {
  CARRIED_ENTRY("ch1RingCreate", 0x8C08BF48, block);
  const uint32_t b = block.addr;
  const uint32_t g = taskCreate(0x8C08BCB0, 0, 64, 4);
  if (g == 0) {
    // Members without a ring would read its fields near address 0 and its
    // countdown at 0 - 23: none are made.
    say_no_task("ring");
    return carried::result(testing, 0u);
  }
  w8(g + kRingState, 0);
  w8(g + kRingFreed, 0);
  w16(g + kRingCount, 0);
  // The start point is kept apart from the moving centre because states 0 and 1 compute the centre
  // from it on each call.
  for (uint32_t i = 0; i < 3; ++i) {
    copy32(g + kRingStart + 4 * i, b + 4 * i);
    copy32(g + kRingCentre + 4 * i, b + 4 * i);
  }
  for (uint32_t i = 0; i < 3; ++i)
    copy32(g + kRingTarget + 4 * i, b + 24 + 4 * i);
  w32(g + kRingPhase, 0);
  copy32(g + kRingRadius, 0x8C08C034);
  w32(g + kRingTurn, randomNext());
  w32(g + kRingSpin, 128);
  // Has to follow the writes above: a new member places itself at once from the ring's centre,
  // radius and turn. Steps of 0x1555 spread twelve members over almost a whole 0x10000 turn, and
  // (i / 3) & 1 gives polarity in runs of three: 0, 0, 0, 1, 1, 1 and again.
  for (uint32_t i = 0; i < 12; ++i)
    ch1RingEnemyCreate(raw_word<uint32_t, float>(g), raw_word<uint32_t, float>(i * 0x1555),
                       static_cast<uint8_t>((i / 3) & 1), static_cast<int8_t>(i));
  return carried::result(testing, g);
}

void ch1RingUpdate(gptr<uint8_t> ring) {
  CARRIED_ENTRY("ch1RingUpdate", 0x8C08BCB0, ring);
  const uint32_t g = ring.addr;
  const float scroll = f32(game::stage::kScrollPosition);
  switch (u8(g + kRingState)) {
  // The cosine falls from 1 towards -1 as the phase nears half a turn, easing centre x to 0. At
  // 0x140 a call, 102 calls give 0x7F80 and the 103rd passes 0x8000.
  case 0:
    w32(g + kRingPhase, u32(g + kRingPhase) + 0x140);
    if (s32(g + kRingPhase) < 0x8000) {
      wf(g + kRingCentre, ((njCos(s32(g + kRingPhase)) + 1.0f) * f32(g + kRingStart)) * f32(0x8C08BF14));
    } else {
      w32(g + kRingPhase, 0);
      w8(g + kRingState, u8(g + kRingState) + 1);
      wf(g + kRingCentre, 0.0f);
      // State 1 blends from the start point, so its x must match where the centre now stands or
      // the ring would jump sideways.
      wf(g + kRingStart, 0.0f);
    }
    break;
  case 1:
    // Until the freed byte is set the ring only turns here, and passing the scroll limit sends it
    // to the leaving state.
    if (u8(g + kRingFreed) == 0) {
      if (f32(0x8C08BF24) < scroll) {
        wf(g + kRingLeave, 0.0f);
        w8(g + kRingState, 4);
      }
      break;
    }
    // Spin climbs from 128 to 512 in 96 calls, before the 114 calls of the blend below are over.
    if (s32(g + kRingSpin) <= 0x1FF)
      w32(g + kRingSpin, u32(g + kRingSpin) + 4);
    if (s32(g + kRingPhase) > 0x4000 && f32(g + kRingRadius) < f32(0x8C08BF18))
      wf(g + kRingRadius, f32(g + kRingRadius) + f32(0x8C08BF1C));
    w32(g + kRingPhase, u32(g + kRingPhase) + 0x120);
    if (s32(g + kRingPhase) < 0x8000) {
      const float t = (njCos(s32(g + kRingPhase)) + 1.0f) * f32(0x8C08BF14);
      const float u = 1.0f - t;
      wf(g + kRingCentre, t * f32(g + kRingStart) + u * f32(g + kRingTarget));
      wf(g + kRingCentre + 4, t * f32(g + kRingStart + 4) + u * f32(g + kRingTarget + 4));
      wf(g + kRingCentre + 8, fused(f32(g + kRingTarget + 8), u, t * f32(g + kRingStart + 8)));
    } else {
      // The phase steps over 0x8000 (0x7F20, then 0x8040), so the target is copied outright to
      // land on it exactly.
      for (uint32_t i = 0; i < 3; ++i)
        copy32(g + kRingCentre + 4 * i, g + kRingTarget + 4 * i);
      wf(g + kRingGrowth, 0.0f);
      w16(g + kRingCount, 0);
      w8(g + kRingState, 2);
    }
    break;
  case 2: {
    shrink(g);
    // This is the count before the call, so 31 is seen on the 32nd call.
    const uint16_t n = u16(g + kRingCount);
    w16(g + kRingCount, n + 1);
    if (n >= 31) {
      w16(g + kRingCount, 0);
      w8(g + kRingState, 3);
    }
    break;
  }
  case 3:
    shrink(g);
    if (f32(0x8C08BF30) < scroll) {
      // The growth itself increases each call, so the expansion accelerates while shrink() still
      // takes its step off.
      wf(g + kRingGrowth, f32(g + kRingGrowth) + f32(0x8C08BF34));
      wf(g + kRingRadius, f32(g + kRingRadius) + f32(g + kRingGrowth));
      if (f32(g + kRingRadius) > f32(0x8C08BF38)) {
        taskEnd(g);
        // Leaves before the turn update at the bottom, which would write to the ended task.
        return;
      }
    }
    break;
  case 4:
    if (f32(g + kRingLeave) < f32(0x8C08BF14))
      wf(g + kRingLeave, f32(g + kRingLeave) + f32(0x8C08BF40));
    wf(g + kRingCentre + 4, f32(g + kRingCentre + 4) + f32(g + kRingLeave));
    if (f32(g + kRingCentre + 4) > f32(0x8C08BF44)) {
      taskEnd(g);
      return;
    }
    break;
  default:
    break;
  }
  w32(g + kRingTurn, u32(g + kRingTurn) + u32(g + kRingSpin));
}

void ch1RingEnemyCreate(raw_word<uint32_t, float> ring, raw_word<uint32_t, float> angle, uint8_t polarity,
                        int8_t index) {
  CARRIED_ENTRY("ch1RingEnemyCreate", 0x8C08C128, ring, angle, polarity, index);
  carried::StackFrame stack(344);
  const uint32_t block = stack.top() - 84;
  for (uint32_t o = 0; o <= 20; o += 4)
    w32(block + o, 0);
  w8(block + 56, polarity);
  const uint32_t e = enemyModel3Create(gptr<raw_word<uint32_t, float>>(block), 12);
  if (e == 0) {
    say_no_task("ring enemy");
    return;
  }
  w32(e + kBehaviour, 0x8C08C0B4);
  const uint32_t x = u32(e + kExtra);
  // Stored times 16 in one byte: member 11 becomes 176.
  w8(x + kMemberIndex, (static_cast<uint32_t>(index) * 16) & 0xFF);
  w8(x, 0);
  w32(x + kMemberRing, ring.bits);
  w32(x + kMemberAngle, angle.bits);
  ch1RingEnemyPlace(static_cast<int32_t>(e));
  w32(e + kVZ, 0);
  w32(e + kVY, 0);
  w32(e + kVX, 0);
}

// Uses the sine for x, so angle 0 lies on the +y side. The y factor multiplies the centre's y as
// well as the circle's.
void ch1RingEnemyPlace(int32_t enemy) {
  CARRIED_ENTRY("ch1RingEnemyPlace", 0x8C08C03C, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  const uint32_t x = u32(e + kExtra), g = u32(x + kMemberRing);
  const int32_t a = static_cast<int32_t>(u32(x + kMemberAngle) + u32(g + kRingTurn));
  wf(e + kX, njSin(a) * f32(g + kRingRadius) + f32(g + kRingCentre));
  wf(e + kY, (njCos(a) * f32(g + kRingRadius) + f32(g + kRingCentre + 4)) * f32(0x8C08C0B0));
  copy32(e + kZ, g + kRingCentre + 8);
}

uint32_t ch1RingEnemyBehaviour(int32_t enemy) {
  CARRIED_ENTRY("ch1RingEnemyBehaviour", 0x8C08C0B4, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  // Tested before the ring's fields are read through the member's pointer; the 1 is returned
  // without moving.
  if (ending(u32(u32(e + kExtra) + kMemberRing)))
    return carried::result(testing, 1u);
  // The old position is saved first because the velocity is the distance the placement moves the
  // enemy.
  const float x = f32(e + kX), y = f32(e + kY), z = f32(e + kZ);
  ch1RingEnemyPlace(enemy);
  wf(e + kVX, f32(e + kX) - x);
  wf(e + kVY, f32(e + kY) - y);
  wf(e + kVZ, f32(e + kZ) - z);
  return carried::result(testing, 0u);
}

} // namespace game
