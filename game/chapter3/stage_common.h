// What the stage half's files share: literals of the program image, the
// scroll step, the difficulty and the one-time messages.
#pragma once

#include <cstdint>

#include "game/chapter3/stage.h"
#include "game/chapter3/stage_entries.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace game::chapter3::stage {

// The enemy head's and kinds' fields this half reads.
using enemies::kEnemyAngle;
using enemies::kEnemyClipped;
using enemies::kEnemyHit;
using enemies::kEnemyPosition;
using enemies::kEnemyVelocity;
using enemies::kHitFlags;
using enemies::kHitKind;
using enemies::kHitPoints;
using enemies::kKindWork;
using enemies::kModel3Behaviour;
using enemies::kModel3Data;
using enemies::kModel3Flags;
using enemies::kModel3OnDeath;
using enemies::kModel4Behaviour;
using enemies::kModel4Data;
using enemies::kTreeBehaviour;
using enemies::kTreeData;
inline constexpr uint32_t kX = kEnemyPosition, kY = kEnemyPosition + 4, kZ = kEnemyPosition + 8;
inline constexpr uint32_t kVX = kEnemyVelocity, kVY = kEnemyVelocity + 4, kVZ = kEnemyVelocity + 8;
inline constexpr uint32_t kFacing = kEnemyAngle + 4;

// A float or word of the program image (a literal pool or the chapter's data).
using draw::lit;
inline uint32_t word(uint32_t address) { return guest::read32(address); }

inline float f32(uint32_t address) { return guest::read_float(address); }
inline void set_f32(uint32_t address, float v) { guest::write_float(address, v); }
inline void add_f32(uint32_t address, float v) { guest::write_float(address, guest::read_float(address) + v); }

inline float scroll_step() { return guest::read_float(kCh3ScrollStep); }
inline uint8_t difficulty() { return guest::read8(core::kDifficulty); }

using RawWord = raw_word<unsigned int, float>;

// The framework's calls, by plain addresses.
inline void polygon_init(uint32_t polygon, uint32_t vertices, uint16_t count) {
  polygonInit(gptr<unsigned short>(polygon), RawWord(vertices), count);
}
inline void scenery_add(uint32_t position, uint32_t polygon) {
  sceneryAdd(gptr<float>(position), gptr<Polygon>(polygon));
}
inline bool scenery_hit(uint32_t point) { return sceneryHit(gptr<float>(point)); }
inline uint32_t model3(uint32_t block, int extra) { return enemyModel3Create(gptr<RawWord>(block), extra); }
inline uint32_t model4(uint32_t block, int extra) { return enemyModel4Create(gptr<RawWord>(block), extra); }
inline uint32_t tree(uint32_t block, int extra) { return enemyTreeCreate(gptr<RawWord>(block), extra); }
inline void explode(uint32_t flags, uint32_t position, uint32_t velocity, uint32_t spread, float size, float f2) {
  enemyExplosion(flags, gptr<int>(position), gptr<int>(velocity), spread, size, f2);
}
// The extra bytes of a model-3, model-4 or tree enemy.
inline uint32_t extra3(uint32_t e) { return guest::read32(e + kModel3Data); }
inline uint32_t extra4(uint32_t e) { return guest::read32(e + kModel4Data); }

} // namespace game::chapter3::stage
