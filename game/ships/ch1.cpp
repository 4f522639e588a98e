// Chapter 1's ship sequence: a pause, a gathering glide, a formation hold, a
// ring glide with two shock rings per ship, a turn and a last glide to the
// hand-back pose; each ship is given back once its first side effect ends.
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace ships;

namespace {

// Flies up to two ships through states 0 to 6, all kept in one task's work area. The update
// function runs the current state, refreshes the ring points and then raises a frame counter that
// most state changes reset. A glide needs its start and target poses filled and the shared glide
// word zeroed; the state then adds to that word and calls ch1ShipsBlend until it reports 0x8000.
// Both ships share the word, so they arrive together. The ship index picks the player record,
// while the slot picks the rows of the pose tables.
constexpr Layout kLayout{kCounter14, kStartPos, kMatrices, kEffects1, kEffects2, kRings1, 0x8C095AEC};
// These must match the entry addresses of ch1ShipsSequenceUpdate and ch1ShipsDraw, since
// taskCreate gets the functions by address.
constexpr uint32_t kUpdate = 0x8C095F78, kDraw = 0x8C0954FC;
// Each position table holds two rows of 12 bytes, one per slot, followed by one 4-byte roll per
// slot.
constexpr uint32_t kFirstPos = 0x8C0DA778, kFirstAngZ = 0x8C0DA790, kSecondPos = 0x8C0DA798, kSecondAngZ = 0x8C0DA7B0;
constexpr uint32_t kRingOffset = 0x8C0DA7B8, kDriftValue = 0x8C096130, kHandBackY = 0x8C095F74;
constexpr uint32_t kSpeedBack = 0x8C0963FC;

uint16_t counter(uint32_t work) { return guest::read16(work + kCounter14); }
void set_counter(uint32_t work, uint16_t n) { guest::write16(work + kCounter14, n); }
float drift(uint32_t work) { return guest::read_float(work + kDrift1); }
void add_float(uint32_t address, float d) { guest::write_float(address, guest::read_float(address) + d); }

// A side effect that has ended (or is gone) lets its ship be handed back.
bool ended(uint32_t word) { return guest::read32(word) != 0 && core::taskHeldAs(word, kSideEffectUpdate) == 0; }

} // namespace

void ch1ShipsSequence() {
  CARRIED_ENTRY("ch1ShipsSequence", 0x8C0964C8);
  const uint32_t work = taskCreate(kUpdate, kDraw, kSize1, 2);
  if (work == 0) {
    // Without a task there is no flight, but this path gets the same speed value that the normal
    // end passes to release.
    zero_length(lit(kSpeedBack));
    return;
  }
  lock(work, kCounter14, kEffects1);
}

// The counter rises after the state has run, so a state entered with a reset counter first sees 1.
// A test for 50 therefore passes on the state's 50th update.
void ch1ShipsSequenceUpdate(uint32_t work) {
  CARRIED_ENTRY("ch1ShipsSequenceUpdate", 0x8C095F78, work);
  carried::StackFrame frame(296);
  switch (guest::read8(work + kState)) {
  case 0:
    if (counter(work) == 22) {
      ch1ShipsStart(0, work);
      ch1ShipsStart(1, work);
      // The glide word must be 0 before state 1 starts adding to it, or the ships would begin
      // partway along.
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    ch1ShipsSlow(0, work);
    ch1ShipsSlow(1, work);
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kTargetAng + 12 * i + 8, 0x20);
    // At 192 per update, 0x8000 is reached on the 171st update.
    add_word(work + kGlide, 192);
    if (ch1ShipsBlend(work) != 0) {
      for (uint32_t p = 0; p < 2; ++p) {
        // A player without a record is skipped here, though the ships move on regardless.
        const uint32_t P = player::record(p);
        if (P == 0)
          continue;
        // Steering and buttons are locked only once the ships are in formation. The bits are
        // merged in, so kHidden from ch1ShipsStart survives.
        guest::write8(P + player::kLockFlags,
                      static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kNoSteering));
        guest::write8(P + player::kLockFlags,
                      static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kNoButtons));
        // Clears any release request made before the lock, along with the input below.
        guest::write8(P + player::kReleaseRequest, 0);
        playerClearInput(p);
      }
      set_counter(work, 0);
      guest::write8(work + kState, 2);
    }
    break;
  case 2:
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kAngles + 12 * i + 8, 0x20);
    // Both ships get their new start and target in the same update, because they share the glide
    // word.
    if (counter(work) == 50) {
      ch1ShipsTargetSet(0, work);
      ch1ShipsTargetSet(1, work);
      guest::write32(work + kGlide, 0);
      guest::write32(work + kDrift1, guest::read32(kDriftValue));
      set_counter(work, 0);
      guest::write8(work + kState, 3);
    }
    break;
  case 3:
    // At 384 per update the glide takes 86 updates. It must be raised before ch1ShipsRings, which
    // compares it with 0x6000.
    add_word(work + kGlide, 384);
    ch1ShipsRings(0, work);
    ch1ShipsRings(1, work);
    if (counter(work) == 32)
      sequenceSetSpeed(0, 0, 0);
    if (ch1ShipsBlend(work) != 0) {
      set_counter(work, 0);
      guest::write8(work + kState, 4);
    }
    break;
  case 4:
    // Called before the test below because on frame 60 ch1ShipsTurn itself prepares the last
    // glide; resetting the counter first would skip that.
    ch1ShipsTurn(0, work);
    ch1ShipsTurn(1, work);
    if (counter(work) == 60) {
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 5);
    }
    break;
  case 5:
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      turn_by_slot(work, i, work + kStartAng + 12 * i + 8, 0x200);
      // Moves the start pose, not the current one, so the drift goes on underneath the blend.
      add_float(work + kStartPos + 12 * i + 4, drift(work));
    }
    // 256 per update makes this glide exactly 128 updates.
    add_word(work + kGlide, 256);
    if (ch1ShipsBlend(work) != 0)
      guest::write8(work + kState, 6);
    break;
  case 6:
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t word = work + kEffects1 + 4 * i;
      const uint32_t P = player::record(i);
      // Each ship waits for its own first side effect. Clearing the word below makes ended()
      // false, so no ship is handed back twice.
      if (!present(work, i) || !ended(word))
        continue;
      if (P != 0) {
        // The player's position must be set before the turn effect starts, so that the ship
        // appears where the sequence left it.
        copy_words(P + player::kPosition, work + kPositions + 12 * i, 3);
        playerTurnEffect(static_cast<unsigned char>(i));
      }
      // Cleared even without a player record, otherwise the sequence could not finish.
      guest::write32(word, 0);
    }
    if (guest::read32(work + kEffects1) == 0 && guest::read32(work + kEffects1 + 4) == 0) {
      release(lit(kSpeedBack));
      taskEnd(work);
      // Returns at once because the lines after the switch would still write to the ended task's
      // work area.
      return;
    }
    break;
  default:
    break;
  }
  ring_points(work, work + kRingPoints1, kRingOffset, frame.top());
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

void ch1ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1ShipsDraw", 0x8C0954FC, work, a, b, c, f0, f1, f2, f3);
  // The first extra argument, a, is not passed on; only b, c and the floats reach the ships.
  ch1ShipsDrawOne(0, work, b, c, f0, f1, f2, f3);
  ch1ShipsDrawOne(1, work, b, c, f0, f1, f2, f3);
}

void ch1ShipsDrawOne(uint32_t i, uint32_t work, uint32_t a, uint32_t b, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1ShipsDrawOne", 0x8C095414, i, work, a, b, f0, f1, f2, f3);
  draw_one(kLayout, i, work, false, a, b, f0, f1, f2, f3);
}

// Does not advance the glide itself; callers add to the word first. Both ships are blended before
// the test, so the call that returns 1 has also placed them.
uint32_t ch1ShipsBlend(uint32_t work) {
  CARRIED_ENTRY("ch1ShipsBlend", 0x8C09569C, work);
  ch1ShipsBlendOne(0, work);
  ch1ShipsBlendOne(1, work);
  return carried::result(testing, static_cast<int32_t>(guest::read32(work + kGlide)) >= 0x8000 ? 1u : 0u);
}

void ch1ShipsBlendOne(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsBlendOne", 0x8C09551C, i, work);
  blend_one(kLayout, i, work);
}

void ch1ShipsSlow(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsSlow", 0x8C095A74, i, work);
  slow(kLayout, i, work);
}

uint32_t ch1ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch1ShipsRing1", 0x8C0956CC, kind, centre, angles);
  // Each pair holds either an address with 0 beside it or address 0 with a direct value.
  const RingRecord R{{0, 1.0f},
                     {0x8C09576C, 0},
                     {0x8C095770, 0},
                     {0x8C095774, 0},
                     {0x8C095770, 0},
                     {0, 0.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     3,
                     10,
                     0,
                     0};
  return carried::result(testing, ring(R, kind, centre, angles));
}

uint32_t ch1ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch1ShipsRing2", 0x8C09577C, kind, centre, angles);
  const RingRecord R{{0, 1.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     {0x8C095834, 0},
                     {0x8C095828, 0},
                     {0x8C09582C, 0},
                     {0x8C095838, 0},
                     {0x8C09583C, 0},
                     1,
                     0xFFF8,
                     255,
                     50};
  return carried::result(testing, ring(R, kind, centre, angles));
}

// Takes over one ship: makes its two side effects, copies the player's pose as current and start
// pose, and sets the first target from the slot's table row.
void ch1ShipsStart(uint8_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsStart", 0x8C095840, i, work);
  const uint32_t P = player::record(i);
  if (present(work, i) && P != 0) {
    const uint32_t s = static_cast<uint32_t>(slot(work, i));
    // Slot 0's effects are delayed by 30 and the other slot's are not, so the two ships are
    // staggered.
    const uint16_t delay = s == 0 ? 30 : 0;
    const raw_word<unsigned int, float> self(work), matrix(work + kMatrices + 64u * i);
    core::taskHold(work + kEffects1 + 4u * i,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>((i & 1) << 7), delay, 0.0f));
    core::taskHold(work + kEffects2 + 4u * i,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>(((i << 7) | 1) & 0xFF), delay, 0.0f));
    const uint32_t pos = work + kPositions + 12u * i, ang = work + kAngles + 12u * i;
    copy_words(pos, P + player::kPosition, 3);
    copy_words(work + kStartPos + 12u * i, pos, 3);
    copy_words(work + kTargetPos + 12u * i, kFirstPos + 12 * s, 3);
    // The first angle is the player's plus a quarter turn (0x4000), and the third comes from
    // kRoll, not from the word after the second.
    guest::write32(ang, guest::read32(P + player::kSpare132) + 0x4000);
    guest::write32(ang + 4, guest::read32(P + player::kSpare132 + 4));
    guest::write32(ang + 8, guest::read32(P + player::kRoll));
    copy_words(work + kStartAng + 12u * i, ang, 3);
    const uint32_t target = work + kTargetAng + 12u * i;
    // About -79 degrees on the first axis and 24 on the second; only the roll depends on the slot.
    guest::write32(target, static_cast<uint32_t>(-0x3800));
    guest::write32(target + 4, 0x1100);
    guest::write32(target + 8, guest::read32(kFirstAngZ + 4 * s));
  }
  // Outside the block above, so a player with a record but no ship in the sequence is hidden as
  // well.
  if (P != 0)
    guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kHidden));
}

// Starts the ring glide from wherever the ship is now. The caller must zero the glide word in the
// same update.
void ch1ShipsTargetSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsTargetSet", 0x8C095AF0, i, work);
  // Only the low byte of the index counts, as with the uint8_t parameter of ch1ShipsStart.
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const uint32_t s = static_cast<uint32_t>(slot(work, k));
  copy_words(work + kStartPos + 12 * k, work + kPositions + 12 * k, 3);
  copy_words(work + kTargetPos + 12 * k, kSecondPos + 12 * s, 3);
  copy_words(work + kStartAng + 12 * k, work + kAngles + 12 * k, 3);
  const uint32_t target = work + kTargetAng + 12 * k;
  guest::write32(target, 0x1000);
  guest::write32(target + 4, 0);
  guest::write32(target + 8, guest::read32(kSecondAngZ + 4 * s));
  advance(work + kEffects1 + 4 * k);
  advance(work + kEffects2 + 4 * k);
}

void ch1ShipsRings(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsRings", 0x8C095C64, i, work);
  carried::StackFrame frame(296);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const int8_t s = slot(work, k);
  // Slot 0 gets its rings on frames 8 and 32. The other slot is 30 later, on 38 and 62, as 30 |
  // 0x20 is 62. All four fall inside the 86 updates of state 3.
  const int32_t d = s == 0 ? 0 : 30;
  const uint32_t P = player::record(k);
  // A missing player record counts as polarity 0.
  const uint32_t kind = P != 0 && guest::read8(P + player::kPolarity) != 0 ? 4 : 0;
  const uint32_t zero = frame.top() - 12;
  for (uint32_t w = 0; w < 12; w += 4)
    guest::write32(zero + w, 0);
  // Start and target rolls turn at different rates, 0x20 against 0x200, so the spin gathers as the
  // blend moves to the target.
  turn_by_slot(work, k, work + kStartAng + 12 * k + 8, 0x20);
  turn_by_slot(work, k, work + kTargetAng + 12 * k + 8, 0x200);
  const int32_t n = static_cast<int16_t>(counter(work));
  const uint32_t centre = work + kRingPoints1 + 12 * k;
  if (n == d + 8) {
    // The first ring's task is held so that it can be ended when the second ring appears.
    core::taskHold(work + kRings1 + 4 * k, ch1ShipsRing1(kind, centre, zero));
  } else if (n == (d | 0x20)) {
    ch1ShipsRing2(kind, centre, zero);
    // Checked against the ring's update function, so that taskEnd is not called on a ring that is
    // already gone.
    const uint32_t ring1 = held(work + kRings1 + 4 * k, kRingUpdate);
    if (ring1 != 0)
      taskEnd(ring1);
    advance(work + kEffects1 + 4 * k);
    advance(work + kEffects2 + 4 * k);
    soundPlay(0, 17);
  }
  // Reached from the 65th update, giving 22 steps of 0x80, or 0xB00 in all. The target's first
  // angle goes from 0x1000 to 0x1B00 for slot 0 and to 0x500 for the other.
  if (static_cast<int32_t>(guest::read32(work + kGlide)) > 0x6000)
    add_word(work + kTargetAng + 12 * k, s != 0 ? static_cast<uint32_t>(-0x80) : 0x80u);
  add_float(work + kTargetPos + 12 * k + 4, drift(work));
}

void ch1ShipsTurn(uint8_t i, uint32_t work) {
  CARRIED_ENTRY("ch1ShipsTurn", 0x8C095E2C, i, work);
  if (!present(work, i))
    return;
  const int8_t s = slot(work, i);
  turn_by_slot(work, i, work + kAngles + 12u * i + 8, 0x200);
  const uint32_t ax = work + kAngles + 12u * i;
  // Stops stepping once the quarter turn 0x4000 is reached. Nothing clamps the sum, but an angle
  // that is a multiple of 0x80 lands on it exactly.
  if (static_cast<int32_t>(guest::read32(ax)) < 0x4000)
    add_word(ax, 0x80);
  add_float(work + kPositions + 12u * i + 4, drift(work));
  // Must be the same frame as the test in state 4, which starts the glide that uses these poses.
  if (counter(work) == 60) {
    copy_words(work + kStartPos + 12u * i, work + kPositions + 12u * i, 3);
    const uint32_t target = work + kTargetPos + 12u * i;
    // The side goes by player and not by slot, so each player is handed back on a fixed side.
    guest::write_float(target, i == 0 ? -10.0f : 10.0f);
    guest::write32(target + 4, guest::read32(kHandBackY));
    guest::write_float(target + 8, 0.0f);
    copy_words(work + kStartAng + 12u * i, work + kAngles + 12u * i, 3);
    const uint32_t angles = work + kTargetAng + 12u * i;
    guest::write32(angles, 0x4000);
    guest::write32(angles + 4, 0);
    // Four whole turns of 0x10000, in a direction set by the slot: the ship spins through the
    // glide and still arrives level.
    guest::write32(angles + 8, s != 0 ? 0x40000u : static_cast<uint32_t>(-0x40000));
  }
}

} // namespace game
