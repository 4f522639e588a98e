// The enemy framework's words in guest memory that the player code uses: the
// hit record every striking or struck object embeds. Other names of each word
// stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::enemies {

// game::HitRecord, 64 bytes inside its owner's task data.
inline constexpr uint32_t kHitRecordSize = 64;
inline constexpr uint32_t kHitFlags = 0;
inline constexpr uint32_t kHitKind = 2;
inline constexpr uint32_t kHitBits = 3;
inline constexpr uint32_t kHitAttackSphere = 4;
inline constexpr uint32_t kHitStruckSphere = 5;
inline constexpr uint32_t kHitDamage = 6;
inline constexpr uint32_t kHitPoints = 8;
inline constexpr uint32_t kHitMaxPoints = 10;
inline constexpr uint32_t kHitSlot = 12;
inline constexpr uint32_t kHitAimSlot = 13;
inline constexpr uint32_t kHitShapeA = 16;
inline constexpr uint32_t kHitShapeB = 40;
// game::HitEntry, 8 bytes: a tag byte (bit 7: last of its list) and a value.
inline constexpr uint32_t kHitEntryTag = 0;
inline constexpr uint32_t kHitEntryValue = 4;

inline constexpr std::array<names::Global, 0> kNames{};
inline constexpr names::Field kFields[] = {
    {"HitRecord", kHitFlags, 2, "flags"},
    {"HitRecord", kHitKind, 1, "kind"},
    {"HitRecord", kHitBits, 1, "hitBits"},
    {"HitRecord", kHitAttackSphere, 1, "attackSphere"},
    {"HitRecord", kHitStruckSphere, 1, "struckSphere"},
    {"HitRecord", kHitDamage, 2, "damage"},
    {"HitRecord", kHitPoints, 2, "hitPoints"},
    {"HitRecord", kHitMaxPoints, 2, "maxHitPoints"},
    {"HitRecord", kHitSlot, 1, "slot"},
    {"HitRecord", kHitAimSlot, 1, "aimSlot"},
    {"HitRecord", kHitShapeA, 24, "shapeA"},
    {"HitRecord", kHitShapeB, 24, "shapeB"},
    {"HitEntry", kHitEntryTag, 1, "tag"},
    {"HitEntry", kHitEntryValue, 4, "value"},
};

} // namespace game::enemies
