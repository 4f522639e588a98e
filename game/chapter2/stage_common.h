// What the stage half's files share: the program's float constants, the
// camera depth and the matrix helpers.
#pragma once

#include <cstdint>

#include "game/chapter2/stage.h"
#include "game/chapter2/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "runtime/guest.h"

namespace game::chapter2::stage {

using enemies::kEnemyAngle;
using enemies::kEnemyClipped;
using enemies::kEnemyHit;
using enemies::kEnemyPosition;
using enemies::kEnemyVelocity;
using enemies::kHitKind;
using enemies::kHitPoints;

// A float constant of the program image.
using draw::lit;
inline float getf(uint32_t address) { return guest::read_float(address); }
inline void setf(uint32_t address, float value) { guest::write_float(address, value); }
inline int32_t gets(uint32_t address) { return static_cast<int32_t>(guest::read32(address)); }

// The camera's plane depth as a float (0 without a camera).
float camera_depth();

// Whether a task's kill countdown runs (the byte in its header).
inline bool ending(uint32_t data) { return guest::read8(data - core::kTaskHeader + core::kTaskCountdown) != 0; }

// The matrix stack's current matrix, for the 3-D library's calls.
inline constexpr uint32_t kCurrent = 0;
// Transforms a point by the current matrix.
void calc_point(uint32_t source, uint32_t destination);
// Pushes and translates to (x, y, z - camera depth).
void push_at(uint32_t position);

// Enemy shot kinds by the hit kind's parity: odd is the first polarity.
inline uint8_t shot_kind(uint32_t enemy) { return (guest::read8(enemy + kEnemyHit + kHitKind) & 1) != 0 ? 17 : 34; }

} // namespace game::chapter2::stage
