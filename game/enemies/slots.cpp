// The homing laser's target slots: registration, the per-frame release and
// refresh, the lasers' aim totals, and the choice of a target.
#include <cstdio>

#include "game/enemies/common.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

// Slot life: state 0 is free, 1 is in use, and 2 is a slot whose owner has ended and which
// hitSlotsUpdate frees on its next run. Only the state byte is cleared here; hitRegister resets
// the aim total and the in-view flag when it hands a slot out. Without the task the slots still
// work, but nothing moves them out of state 1.
void hitSlotsInit() {
  CARRIED_ENTRY("hitSlotsInit", 0x8C079B78);
  const uint32_t T = taskCreate(0, entry::kHitSlotsUpdate, 0, 3);
  if (T != 0)
    survive(T);
  else
    std::fprintf(stderr, "game: no task memory for the target slots; homing lasers lose track of ended targets\n");
  for (uint32_t n = 0; n < kTargetSlotCount; ++n)
    guest::write8(slot_at(n) + kSlotState, 0);
}

// Moves a slot at most one state per run: 1 to 2 once the owner's task is counting down, then 2 to
// 0 on the run after. In between, hitSlotUsed already answers false while hitRegister still passes
// the slot over, so its number is not reused at once.
void hitSlotsUpdate() {
  CARRIED_ENTRY("hitSlotsUpdate", 0x8C079AAC);
  for (uint32_t n = 0; n < kTargetSlotCount; ++n) {
    const uint32_t T = slot_at(n);
    const uint8_t state = guest::read8(T + kSlotState);
    if (state == 2) {
      guest::write8(T + kSlotState, 0);
    } else if (state == 1) {
      const uint32_t owner = guest::read32(T + kSlotOwner);
      // The owner is stored as the address of the task's body, so the countdown is found by
      // stepping back over the task header. A live owner loses its in-view flag on each run and
      // has to have it set again before it can be targeted.
      if (guest::read8(owner - core::kTaskHeader + core::kTaskCountdown) != 0)
        guest::write8(T + kSlotState, 2);
      else
        guest::write8(T + kSlotInView, 0);
    }
  }
}

// Takes the lowest free slot and returns its number, or 255 when all are taken. The position and
// the record pointer are not written here; the cleared in-view flag keeps the aiming code from
// using them.
unsigned char hitRegister(gptr<void> owner) {
  CARRIED_ENTRY("hitRegister", 0x8C079B20, owner);
  for (uint32_t n = 0; n < kTargetSlotCount; ++n) {
    const uint32_t T = slot_at(n);
    if (guest::read8(T + kSlotState) != 0)
      continue;
    guest::write8(T + kSlotState, 1);
    guest::write8(T + kSlotInView, 0);
    guest::write16(T + kSlotAimTotal, 0);
    guest::write32(T + kSlotOwner, owner.addr);
    return carried::result(testing, static_cast<unsigned char>(n));
  }
  return carried::result(testing, static_cast<unsigned char>(255));
}

void hitInitRegistered(gptr<void> owner, gptr<HitRecord> record, unsigned char kind, unsigned short hit_points,
                       unsigned short damage, gptr<HitEntry> list_a, gptr<HitEntry> list_b) {
  CARRIED_ENTRY("hitInitRegistered", 0x8C07904C, owner, record, kind, hit_points, damage, list_a, list_b);
  hitInit(record, kind, hit_points, damage, list_a, list_b);
  // With the table full, 255 goes into the record, and hitInit's set-up of the record stands all
  // the same.
  guest::write8(record.addr + kHitSlot, hitRegister(owner));
}

namespace {

// The aim share of a laser of the given kind at slot n: 20 across polarities,
// 10 within one.
uint16_t aim_share(uint32_t n, uint8_t kind) {
  const uint32_t record = guest::read32(slot_at(n) + kSlotRecord);
  // Only the low two bits of the kinds are compared: 53 against 54 differs there and gives 20,
  // while 53 against 53 gives 10.
  return ((kind ^ guest::read8(record + kHitKind)) & 3) != 0 ? 20 : 10;
}

bool targetable(uint32_t n) {
  const uint32_t T = slot_at(n);
  // The order of the tests matters: the record pointer is followed only after the in-view flag is
  // found set, because registration leaves that pointer unwritten.
  return guest::read8(T + kSlotState) == 1 && guest::read8(T + kSlotInView) != 0 &&
         (guest::read16(guest::read32(T + kSlotRecord) + kHitFlags) & 0x80) == 0;
}

} // namespace

void hitSlotAim(int slot, unsigned char kind) {
  CARRIED_ENTRY("hitSlotAim", 0x8C079A18, slot, kind);
  // The slot number is cut to its low byte, so -1 and 255 mean the same slot and one real_slot
  // test covers both.
  const uint32_t n = static_cast<uint32_t>(slot) & 0xFF;
  if (!real_slot(n))
    return;
  const uint32_t at = slot_at(n) + kSlotAimTotal;
  guest::write16(at, static_cast<uint16_t>(guest::read16(at) + aim_share(n, kind)));
}

// Takes back what hitSlotAim added. The share is worked out again from the kinds, so the laser's
// kind and the record's low two bits must be as they were at the aim: adding 20 and taking off 10
// would leave 10 behind.
void hitSlotUnaim(int slot, unsigned char kind) {
  CARRIED_ENTRY("hitSlotUnaim", 0x8C079A58, slot, kind);
  const uint32_t n = static_cast<uint32_t>(slot) & 0xFF;
  if (!real_slot(n))
    return;
  const uint32_t at = slot_at(n) + kSlotAimTotal;
  guest::write16(at, static_cast<uint16_t>(guest::read16(at) - aim_share(n, kind)));
}

// Gives the guest address of the position, not a copy, and does no real_slot test; keeping 255 out
// is up to the caller.
uint32_t hitSlotPosition(unsigned char slot) {
  CARRIED_ENTRY("hitSlotPosition", 0x8C079A98, slot);
  return carried::result(testing, slot_at(slot) + kSlotPosition);
}

bool hitSlotTargetable(int slot) {
  CARRIED_ENTRY("hitSlotTargetable", 0x8C079BCC, slot);
  const uint32_t n = static_cast<uint32_t>(slot) & 0xFF;
  return carried::result(testing, real_slot(n) && targetable(n));
}

bool hitSlotUsed(unsigned char slot) {
  CARRIED_ENTRY("hitSlotUsed", 0x8C079C10, slot);
  return carried::result(testing, real_slot(slot) && guest::read8(slot_at(slot) + kSlotState) == 1);
}

// One pass keeps two winners: the nearest targetable slot, and the nearest whose aim total is
// still below its hit points. The second is preferred even when it is farther away, and 255 comes
// back when nothing is targetable.
unsigned char laserTarget(gptr<float> point, char weighted) {
  CARRIED_ENTRY("laserTarget", 0x8C0798AC, point, weighted);
  carried::StackFrame frame(16);
  const uint32_t p = frame.top() - 12;
  // The point is carried through the current matrix by translating a pushed copy and reading the
  // translation back; the pop leaves the caller's matrix as it was.
  njPushMatrixEx();
  njTranslate(gptr<float>(0), guest::read_float(point.addr), guest::read_float(point.addr + 4),
              guest::read_float(point.addr + 8) - plane_depth());
  njGetTranslation(gptr<float>(0), gptr<float>(p));
  njPopMatrixEx();
  const float px = guest::read_float(p), py = guest::read_float(p + 4);
  uint32_t nearest = 255, uncovered = 255;
  float best = 0.0f, best_uncovered = 0.0f;
  for (uint32_t n = 0; n < kTargetSlotCount; ++n) {
    if (!targetable(n))
      continue;
    const uint32_t T = slot_at(n);
    float dx = px - guest::read_float(T + kSlotPosition);
    float dy = py - guest::read_float(T + kSlotPosition + 4);
    // Weighting changes the distance used for ranking: x is always scaled, y only when the slot
    // lies below the point.
    if (weighted != 0) {
      if (dy > 0.0f)
        dy *= lit(0x8C079A10);
      dx *= lit(0x8C079A14);
    }
    const float dist = dx * dx + dy * dy;
    // The strict comparison leaves a tie with the lower slot number. Squared distances rank the
    // same as true ones, so no root is taken.
    if (nearest == 255 || dist < best) {
      nearest = n;
      best = dist;
    }
    const uint32_t record = guest::read32(T + kSlotRecord);
    // With 30 hit points, one share of 20 leaves the slot open to another laser; a second brings
    // the total to 40 and closes it.
    if (guest::read16(T + kSlotAimTotal) < guest::read16(record + kHitPoints) &&
        (uncovered == 255 || dist < best_uncovered)) {
      uncovered = n;
      best_uncovered = dist;
    }
  }
  return carried::result(testing, static_cast<unsigned char>(uncovered != 255 ? uncovered : nearest));
}

} // namespace game
