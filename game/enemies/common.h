// What the enemy framework's files share: the literals of the program image,
// small field helpers, the one-time messages, and the calls by guest address.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "runtime/guest.h"

namespace game::enemies {

// A float literal of the program image.
inline float lit(uint32_t address) { return guest::read_float(address); }
// The task level byte of a task's data, raised to 200 for tasks that survive
// the level kills.
inline void survive(uint32_t data, uint8_t level = 200) {
  guest::write8(data - core::kTaskHeader + core::kTaskLevel, level);
}
// The camera's plane depth, as a float.
float plane_depth();
// The one-time messages of what the game leaves unchecked.
void say_pool_full();
void say_list_unended();
// The walk bound of a list whose end tag is missing.
inline constexpr uint32_t kWalkLimit = kHitPoolEntries;
// A slot number that names one of the 200 slots (200 to 255 name none).
inline bool real_slot(uint32_t slot) { return slot < kTargetSlotCount; }
inline uint32_t slot_at(uint32_t slot) { return kTargetSlots + kTargetSlotSize * slot; }

// Callees not carried yet, by guest address.
namespace callee {
inline constexpr uint32_t kScoreAdd = 0x8C06F85C;
inline constexpr uint32_t kChainCount = 0x8C0701C0;
inline constexpr uint32_t kEffectExplosion = 0x8C080578;
inline constexpr uint32_t kExplosionBurst = 0x8C080DB4;
inline constexpr uint32_t kEffectParticles = 0x8C0810E4;
inline constexpr uint32_t kBulletSpinCreate = 0x8C07C964;
void scoreAdd(int32_t player, int32_t points);
void chainCount(int32_t player, int32_t colour, uint32_t position);
void effectExplosion(uint32_t flags, uint32_t position, uint32_t velocity, int32_t a, int32_t b, float f0, float f1,
                     float f2);
void effectParticles(uint32_t colour, uint32_t position, int32_t angle, uint32_t spread, uint8_t count, float f0,
                     float f1, float f2, float f3);
void explosionBurst(uint32_t position, uint32_t velocity, uint32_t n, float f0, float f1, float f2, float f3);
void bulletSpinCreate(uint32_t kind, uint32_t position, uint32_t velocity);
} // namespace callee

// Task entries.
namespace entry {
inline constexpr uint32_t kHitPass = 0x8C079780;
inline constexpr uint32_t kHitListsClear = 0x8C079744;
inline constexpr uint32_t kHitSlotsUpdate = 0x8C079AAC;
} // namespace entry

} // namespace game::enemies
