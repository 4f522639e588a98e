// What the boss half's files share: image floats, a held parent's liveness
// and the spawn-parameter blocks they build.
#pragma once

#include <cstdint>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"

namespace game::chapter3::boss {

using Word = raw_word<unsigned int, float>;

// The program image's float at a.
inline float lit(uint32_t a) { return guest::read_float(a); }
inline float rdf(uint32_t a) { return guest::read_float(a); }
inline void wrf(uint32_t a, float v) { guest::write_float(a, v); }
inline int32_t rds(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline void wrs(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }
inline void copy_words(uint32_t to, uint32_t from, uint32_t words) {
  for (uint32_t i = 0; i < words; ++i)
    guest::write32(to + 4 * i, guest::read32(from + 4 * i));
}

// A parent task whose address a child holds: live while it is still on a
// list, its kill countdown is 0 and it still runs the update of its kind.
// Anything else (ending, removed, its block reused by another kind) reads as
// ending, and nothing is written into it.
inline bool live(uint32_t data, uint32_t update) {
  return core::taskLinked(data) >= 0 && guest::read8(data - core::kTaskHeader + core::kTaskCountdown) == 0 &&
         guest::read32(data - core::kTaskHeader + core::kTaskUpdate) == update;
}

inline uint8_t difficulty() { return guest::read8(core::kDifficulty); }

// A 64-byte spawn-parameter block of zeros at a.
inline void block_clear(uint32_t a) {
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(a + i, 0);
}

// Says a message on the standard error once per flag, with the game's prefix.
void say_once(bool& said, const char* message);

} // namespace game::chapter3::boss
