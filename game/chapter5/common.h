// What chapter 5's files share: literal reads, float fields, the difficulty,
// the placement at a point and the one-time messages.
#pragma once

#include <cstdint>

#include "game/chapter5/chapter5.h"
#include "game/chapter5/entries.h"
#include "game/chapter5/globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/player/player.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace game::chapter5 {

// A float literal of the program image.
using draw::lit;
inline float rf(uint32_t address) { return guest::read_float(address); }
inline void wf(uint32_t address, float v) { guest::write_float(address, v); }
inline int32_t rs(uint32_t address) { return static_cast<int32_t>(guest::read32(address)); }
inline void ws(uint32_t address, int32_t v) { guest::write32(address, static_cast<uint32_t>(v)); }
template <class T = float> inline gptr<T> at(uint32_t address) { return gptr<T>(address); }
using Word = raw_word<unsigned int, float>;

// Negation and sums of 32-bit words as the game's registers do them, wrapping.
inline int32_t neg(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }
inline int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The difficulty chosen in the options.
inline uint8_t difficulty() { return guest::read8(core::kDifficulty); }

// Push; translate the current matrix to a point, less the camera's depth.
void translate_to(uint32_t point);

// Bullet kind of a record's hit kind: 17 when its bit 0 is set, else 34.
inline uint8_t bullet_kind(uint8_t hit_kind) { return (hit_kind & 1) != 0 ? 17 : 34; }

// Node k of a node tree: sets its callback, or hides its model. A tree the
// heap could not give has no nodes to touch, and a node without an object
// has nothing to hide.
void node_callback(uint32_t tree, uint32_t k, uint32_t callback);
void node_hide(uint32_t tree, uint32_t k);

} // namespace game::chapter5
