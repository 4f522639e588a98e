// Chapter 5's ship sequence: a pause, four glides with side effects, two
// shock rings per ship and the camera's turn to the path view and back, then
// the hand-back once the boss arrival has set the flat view again.
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "game/stage/globals.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace ships;

namespace {

// Flies the players' ships through a scripted sequence as one task, whose state byte runs from 0
// to 5. ch5Ships makes the task and locks the players, ch5ShipsUpdate works through the states,
// and ch5ShipsDraw draws from the positions and angles the update left in the work area. A glide
// needs its start and target set and its counter zeroed first; the update then raises that counter
// and ch5ShipsBlend turns it into a placement. State 5 waits for the camera's flat view, hands the
// ships back and ends the task.
constexpr Layout kLayout{kCounter, kStartPos, kMatrices, kEffects1, kEffects2, kRings1, 0x8C0C2714};
constexpr uint32_t kUpdate = 0x8C0C2AE4, kDraw = 0x8C0C20F0;
// Each table has a row of three words per formation slot, not per player: the slot-1 ship reads
// its first position at 0x8C107B3C, 12 bytes in. Check that the ship is present before indexing,
// since slot -1 would point before the table.
constexpr uint32_t kFirstPos = 0x8C107B30, kFirstAng = 0x8C107B48, kSecondPos = 0x8C107B60, kSecondAng = 0x8C107B78;
constexpr uint32_t kRingOffset = 0x8C107B90, kHandBackY = 0x8C0C2AE0, kOffsetTarget = 0x8C0C2F5C;
constexpr uint32_t kSpeedBack = 0x8C0C30A4;
// The stage's camera parameters the sequence eases, with their busy bytes.
using stage::kOrbitY, stage::kOrbitYBusy, stage::kPitch, stage::kPitchBusy, stage::kRoll, stage::kRollBusy,
    stage::kTurn, stage::kTurnBusy;

uint16_t counter(uint32_t work) { return guest::read16(work + kCounter); }
void set_counter(uint32_t work, uint16_t n) { guest::write16(work + kCounter, n); }

void ease(uint32_t busy, uint32_t value, int32_t target, int32_t frames) {
  easeWord(0x80, gptr<uint8_t>(busy), gptr<int32_t>(value), target, frames);
}

// A glide's start and target: the start is where the ship is now.
void key(uint32_t work, uint32_t i, uint32_t target_pos, uint32_t target_ang) {
  // The blend overwrites kPositions and kAngles as it goes, so it needs this separate start. Call
  // this before the glide counter leaves 0, or the ship jumps.
  copy_words(work + kStartPos + 12 * i, work + kPositions + 12 * i, 3);
  copy_words(work + kTargetPos + 12 * i, target_pos, 3);
  copy_words(work + kStartAng + 12 * i, work + kAngles + 12 * i, 3);
  copy_words(work + kTargetAng + 12 * i, target_ang, 3);
}

void per_ship(void (*step)(uint32_t, uint32_t), uint32_t work) {
  step(0, work);
  step(1, work);
}

} // namespace

void ch5Ships() {
  CARRIED_ENTRY("ch5Ships", 0x8C0C3178);
  const uint32_t work = taskCreate(kUpdate, kDraw, kSize5, 2);
  // With no task there is no state 5 to give the players back, so they are locked and released at
  // once.
  if (work == 0) {
    zero_length(lit(kSpeedBack));
    return;
  }
  lock(work, kCounter, kEffects1);
}

void ch5ShipsUpdate(uint32_t work) {
  CARRIED_ENTRY("ch5ShipsUpdate", 0x8C0C2AE4, work);
  carried::StackFrame frame(296);
  switch (guest::read8(work + kState)) {
  case 0:
    // The counter goes up at the end of each update, so 22 is seen on the 23rd one. The reset to 0
    // below likewise becomes 1 before state 1 first runs.
    if (counter(work) == 22) {
      ch5ShipsStart(0, work);
      ch5ShipsStart(1, work);
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kTargetAng + 12 * i + 8, 32);
    // Must come before the blend: while a player still has speed, this refreshes the glide's start
    // with the player's position, so the glide sets off from a moving ship.
    ch5ShipsSlow(0, work);
    ch5ShipsSlow(1, work);
    // At 192 an update the glide ends on the 171st: 170 x 192 = 32640 is short of 0x8000 (32768),
    // 171 x 192 = 32832 is over.
    add_word(work + kGlide, 192);
    if (ch5ShipsBlend(work) != 0) {
      set_counter(work, 0);
      guest::write8(work + kState, 2);
    }
    break;
  case 2: {
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kAngles + 12 * i + 8, 32);
    // The counter rises twice per update here, now and at the end. It enters as 1 and then reads
    // 3, 5 and so on, so the hold ends on the 51st update, at 101.
    const uint16_t f = counter(work);
    set_counter(work, static_cast<uint16_t>(f + 1));
    if (f >= 101) {
      guest::write8(work + kRingsDone, 0);
      guest::write8(work + kRingsDone + 1, 0);
      per_ship(ch5ShipsTargetSet, work);
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 3);
    }
    break;
  }
  case 3:
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      turn_by_slot(work, i, work + kStartAng + 12 * i + 8, 32);
      // ch5ShipsRings sets this flag further down, so the faster turn of the target begins one
      // update after the second ring.
      if (guest::read8(work + kRingsDone + i) != 0)
        turn_by_slot(work, i, work + kTargetAng + 12 * i + 8, 256);
    }
    // The positions hold until count 20 and then need 171 steps, so this glide ends at 190. The
    // last ring at 62 and the camera change at 140 rely on it not ending sooner.
    if (counter(work) >= 20)
      add_word(work + kGlide, 192);
    per_ship(ch5ShipsRings, work);
    if (counter(work) == 140) {
      const uint32_t camera = player::camera();
      if (camera != 0)
        guest::write8(camera + player::kCameraFlatView, 0);
      ease(kRollBusy, kRoll, 0x800, 200);
      ease(kRollBusy, kRoll, 0, 160);
    }
    if (ch5ShipsBlend(work) != 0) {
      // The blend has just put each present ship exactly on its target, and the last glide takes
      // its start from there.
      per_ship(ch5ShipsFinalSet, work);
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write32(work + kCleared156, 0);
      guest::write8(work + kState, 4);
      ease(kTurnBusy, kTurn, 0xA00, 200);
      ease(kTurnBusy, kTurn, -0x600, 200);
      ease(kTurnBusy, kTurn, 0, 60);
    }
    break;
  case 4:
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kStartAng + 12 * i + 8, 256);
    add_word(work + kGlide, 256);
    // The equality test works because 256 divides 0x4000: the 64th update lands on it, halfway
    // through a glide of 128. A step of 192 would skip it.
    if (guest::read32(work + kGlide) == 0x4000) {
      ease(kPitchBusy, kPitch, -0x1800, 150);
      ease(kPitchBusy, kPitch, -0x1800, 170);
      ease(kPitchBusy, kPitch, -0x4000, 100);
      easeFloat(0x80, gptr<uint8_t>(kOrbitYBusy), gptr<float>(kOrbitY), 320, lit(kOffsetTarget));
      easeFloat(0x80, gptr<uint8_t>(kOrbitYBusy), gptr<float>(kOrbitY), 100, 0.0f);
    }
    if (ch5ShipsBlend(work) != 0)
      guest::write8(work + kState, 5);
    break;
  case 5: {
    const uint32_t camera = player::camera();
    if (camera != 0 && guest::read8(camera + player::kCameraFlatView) == 1) {
      hand_back(work, lit(kSpeedBack));
      // hand_back has ended the task, so the lines after the switch must not touch the work area.
      return;
    }
    break;
  }
  default:
    break;
  }
  ring_points(work, work + kRingPoints, kRingOffset, frame.top());
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

void ch5ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch5ShipsDraw", 0x8C0C20F0, work, a, b, c, f0, f1, f2, f3);
  ch5ShipsDrawOne(0, work, b, c, f0, f1, f2, f3);
  ch5ShipsDrawOne(1, work, b, c, f0, f1, f2, f3);
}

void ch5ShipsDrawOne(uint32_t i, uint32_t work, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch5ShipsDrawOne", 0x8C0C1F34, i, work, b, c, f0, f1, f2, f3);
  draw_one(kLayout, i, work, true, b, c, f0, f1, f2, f3);
}

// Blends both ships before it tests the counter they share, so when it returns 1 the present ships
// already stand on their targets.
uint32_t ch5ShipsBlend(uint32_t work) {
  CARRIED_ENTRY("ch5ShipsBlend", 0x8C0C2290, work);
  ch5ShipsBlendOne(0, work);
  ch5ShipsBlendOne(1, work);
  return carried::result(testing, static_cast<int32_t>(guest::read32(work + kGlide)) >= 0x8000 ? 1u : 0u);
}

void ch5ShipsBlendOne(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsBlendOne", 0x8C0C2110, i, work);
  blend_one(kLayout, i, work);
}

void ch5ShipsSlow(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsSlow", 0x8C0C269C, i, work);
  slow(kLayout, i, work);
}

uint32_t ch5ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch5ShipsRing1", 0x8C0C22C0, kind, centre, angles);
  // A Value with a nonzero address is read from there; the others are used as written. Inner and
  // outer start from the same word, but outer has a step of 0. Frames is 0, and ch5ShipsRings ends
  // this ring itself.
  const RingRecord R{{0x8C0C2364, 0},
                     {0x8C0C2368, 0},
                     {0x8C0C236C, 0},
                     {0x8C0C2374, 0},
                     {0x8C0C236C, 0},
                     {0, 0.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     3,
                     10,
                     0,
                     0};
  return carried::result(testing, ring(R, kind, centre, angles));
}

uint32_t ch5ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch5ShipsRing2", 0x8C0C2378, kind, centre, angles);
  const RingRecord R{{0x8C0C2428, 0},
                     {0, 1.0f},
                     {0, 0.0f},
                     {0x8C0C2438, 0},
                     {0x8C0C242C, 0},
                     {0x8C0C2430, 0},
                     {0x8C0C243C, 0},
                     {0x8C0C2440, 0},
                     1,
                     0xFFF8,
                     255,
                     50};
  return carried::result(testing, ring(R, kind, centre, angles));
}

void ch5ShipsStart(uint8_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsStart", 0x8C0C2444, i, work);
  carried::StackFrame frame(1872);
  const uint32_t P = player::record(i);
  if (present(work, i) && P != 0) {
    const int8_t s = slot(work, i);
    // The delay goes by slot, but the byte passed before it goes by player: player 0 gives 0 and 1
    // for its two effects, player 1 gives 0x80 and 0x81.
    const uint16_t delay = s == 0 ? 30 : 0;
    const raw_word<unsigned int, float> self(work), matrix(work + kMatrices + 64u * i);
    core::taskHold(work + kEffects1 + 4u * i,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>((i & 1) << 7), delay, 0.0f));
    core::taskHold(work + kEffects2 + 4u * i,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>(((i << 7) | 1) & 0xFF), delay, 0.0f));
    const uint32_t pos = work + kPositions + 12u * i, ang = work + kAngles + 12u * i;
    copy_words(pos, P + player::kPosition, 3);
    copy_words(work + kStartPos + 12u * i, pos, 3);
    copy_words(work + kTargetPos + 12u * i, kFirstPos + 12u * static_cast<uint32_t>(s), 3);
    // Only the first angle gets this quarter turn; draw_one takes the same 0x4000 off again in the
    // path view.
    guest::write32(ang, guest::read32(P + player::kSpare132) + 0x4000);
    guest::write32(ang + 4, guest::read32(P + player::kSpare132 + 4));
    guest::write32(ang + 8, guest::read32(P + player::kRoll));
    copy_words(work + kStartAng + 12u * i, ang, 3);
    copy_words(work + kTargetAng + 12u * i, kFirstAng + 12u * static_cast<uint32_t>(s), 3);
  }
  if (P != 0)
    guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kHidden));
}

void ch5ShipsTargetSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsTargetSet", 0x8C0C2718, i, work);
  carried::StackFrame frame(1856);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const uint32_t s = static_cast<uint32_t>(slot(work, k));
  key(work, k, kSecondPos + 12 * s, kSecondAng + 12 * s);
  advance(work + kEffects1 + 4 * k);
  advance(work + kEffects2 + 4 * k);
}

void ch5ShipsRings(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsRings", 0x8C0C28BC, i, work);
  carried::StackFrame frame(296);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // Slot 0 gets its rings at counts 8 and 32, slot 1 at 38 and 62. The OR below equals d + 32 only
  // because neither 0 nor 30 has bit 0x20 set.
  const uint32_t d = slot(work, k) == 0 ? 0 : 30;
  const uint32_t P = player::record(k);
  const uint32_t kind = P != 0 && guest::read8(P + player::kPolarity) != 0 ? 4 : 0;
  const uint32_t zero = frame.top() - 12;
  for (uint32_t w = 0; w < 12; w += 4)
    guest::write32(zero + w, 0);
  const uint32_t centre = work + kRingPoints + 12 * k, n = counter(work);
  if (n == d + 8) {
    core::taskHold(work + kRings1 + 4 * k, ch5ShipsRing1(kind, centre, zero));
  } else if (n == (d | 0x20)) {
    ch5ShipsRing2(kind, centre, zero);
    // The first ring may already be gone, so it is looked up through held, which then gives 0 and
    // nothing is ended.
    const uint32_t ring1 = held(work + kRings1 + 4 * k, kRingUpdate);
    if (ring1 != 0)
      taskEnd(ring1);
    advance(work + kEffects1 + 4 * k);
    advance(work + kEffects2 + 4 * k);
    soundPlay(0, 17);
    guest::write8(work + kRingsDone + k, 1);
  }
}

void ch5ShipsFinalSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch5ShipsFinalSet", 0x8C0C29F8, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  copy_words(work + kStartPos + 12 * k, work + kPositions + 12 * k, 3);
  const uint32_t target = work + kTargetPos + 12 * k;
  // The side goes by player, -10 for the first and 10 for the second, while the roll below goes by
  // slot.
  guest::write_float(target, k == 0 ? -10.0f : 10.0f);
  guest::write32(target + 4, guest::read32(kHandBackY));
  guest::write_float(target + 8, 0.0f);
  copy_words(work + kStartAng + 12 * k, work + kAngles + 12 * k, 3);
  const uint32_t angles = work + kTargetAng + 12 * k;
  guest::write32(angles, 0x4000);
  guest::write32(angles + 4, 0);
  // 0x10000 is a full turn, so the target is two whole turns either way, which leaves the ship at
  // the same roll as 0.
  guest::write32(angles + 8, slot(work, k) == 0 ? static_cast<uint32_t>(-0x20000) : 0x20000u);
}

} // namespace game
