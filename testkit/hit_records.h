// A made hit record against the one hitInit writes for the same values.
#pragma once

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "runtime/guest.h"

namespace testkit {

struct HitValues {
  uint8_t kind;
  uint16_t hit_points, damage;
  uint32_t list_a, list_b;
  uint16_t flags = 0;     // the flags the maker leaves set
  bool registered = true; // made by hitInitRegistered: a slot of its own
};

// Expects the 64 bytes at a hit record to be what hitInit writes for these
// values (its shapes' counts, centres and radii from the same lists), with
// their flags and, when registered, a slot other than 255. The reference is
// made in the record's own bytes, which are put back.
inline void expect_hit_record(uint32_t record, const HitValues& values) {
  using namespace game::enemies;
  std::array<uint8_t, kHitRecordSize> made{}, reference{};
  for (uint32_t i = 0; i < kHitRecordSize; ++i)
    made[i] = guest::read8(record + i);
  game::hitInit(gptr<game::HitRecord>(record), values.kind, values.hit_points, values.damage,
                gptr<game::HitEntry>(values.list_a), gptr<game::HitEntry>(values.list_b));
  guest::write16(record + kHitFlags, values.flags);
  for (uint32_t i = 0; i < kHitRecordSize; ++i) {
    reference[i] = guest::read8(record + i);
    guest::write8(record + i, made[i]);
  }
  if (values.registered) {
    EXPECT_NE(made[kHitSlot], 255) << "a registered record has a slot";
    reference[kHitSlot] = made[kHitSlot];
  }
  for (uint32_t i = 0; i < kHitRecordSize; ++i)
    EXPECT_EQ(made[i], reference[i]) << "hit record byte " << i << " at " << std::hex << record;
}

} // namespace testkit
