// What the enemy framework's files share: the literals of the program image,
// small field helpers, the one-time messages, and the task entries.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "runtime/guest.h"

namespace game::enemies {

// A float literal of the program image.
using draw::lit;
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

// Task entries.
namespace entry {
inline constexpr uint32_t kHitPass = 0x8C079780;
inline constexpr uint32_t kHitListsClear = 0x8C079744;
inline constexpr uint32_t kHitSlotsUpdate = 0x8C079AAC;
inline constexpr uint32_t kBulletSpinCreate = 0x8C07C964;
inline constexpr uint32_t kEnemyTreeRemove = 0x8C07F938;
} // namespace entry

} // namespace game::enemies
