// The functions of other subsystems the bullets call that are not carried
// yet: called by their guest address (the carried function once its row
// registers, else its machine code), with their arguments placed as the
// function takes them.
#pragma once

#include <cstdint>

namespace game::bullets::callee {

// Stage flow and scoring.
inline constexpr uint32_t kPlayerAbsorb = 0x8C0702AC;
// Collisions, scenery and animation.
inline constexpr uint32_t kHitInit = 0x8C078FF8;
inline constexpr uint32_t kHitFile = 0x8C079248;
inline constexpr uint32_t kSceneryHit = 0x8C079E64;
inline constexpr uint32_t kAnimStart = 0x8C0801C4;
inline constexpr uint32_t kAnimStep = 0x8C0801D4;

void playerAbsorb(int32_t p, uint32_t units);
void hitInit(uint32_t record, uint8_t kind, uint16_t hit_points, uint16_t damage, uint32_t shape_a, uint32_t shape_b);
void hitFile(int32_t list, uint32_t record);
bool sceneryHit(uint32_t point);
void animStart(uint32_t animation, uint32_t table);
bool animStep(uint32_t animation);

} // namespace game::bullets::callee
