// What the boss half's files share: image floats and the spawn-parameter
// blocks they build.
#pragma once

#include <cstdint>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage.h"
#include "game/chapter3/stage_common.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/guest.h"

namespace game::chapter3::boss {

using Word = raw_word<unsigned int, float>;

// The program image's float at a, and the difficulty: the stage half's.
using stage::difficulty;
using stage::lit;
using draw::rdf;
inline void wrf(uint32_t a, float v) { guest::write_float(a, v); }
inline int32_t rds(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline void wrs(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }
inline void copy_words(uint32_t to, uint32_t from, uint32_t words) {
  for (uint32_t i = 0; i < words; ++i)
    guest::write32(to + 4 * i, guest::read32(from + 4 * i));
}

// A 64-byte spawn-parameter block of zeros at a.
inline void block_clear(uint32_t a) {
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(a + i, 0);
}

} // namespace game::chapter3::boss
