// What chapter 4's files share: short guest accessors, the literals of the
// program image, a converter for the callees' pointer types and the sprite
// bullets' flight.
#pragma once

#include <cstdint>

#include "game/chapter4/chapter4.h"
#include "game/chapter4/globals.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace game::chapter4 {

inline uint8_t u8(uint32_t a) { return guest::read8(a); }
inline uint16_t u16(uint32_t a) { return guest::read16(a); }
inline uint32_t u32(uint32_t a) { return guest::read32(a); }
inline int32_t s32(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline float f32(uint32_t a) { return guest::read_float(a); }
// A float literal of the program image.
using draw::lit;
inline void put8(uint32_t a, uint32_t v) { guest::write8(a, static_cast<uint8_t>(v)); }
inline void put16(uint32_t a, uint32_t v) { guest::write16(a, static_cast<uint16_t>(v)); }
inline void put32(uint32_t a, uint32_t v) { guest::write32(a, v); }
inline void puts32(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }
inline void putf(uint32_t a, float v) { guest::write_float(a, v); }
inline void put3(uint32_t a, float x, float y, float z) {
  putf(a, x);
  putf(a + 4, y);
  putf(a + 8, z);
}
inline void copy_words(uint32_t to, uint32_t from, uint32_t words) {
  for (uint32_t i = 0; i < words; ++i)
    guest::write32(to + 4 * i, guest::read32(from + 4 * i));
}
inline int32_t trunc(float v) { return cpu::ftrc(v); }
// Sums and products of guest words wrap as the SH-4's do.
inline int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t neg(int32_t a) { return sub(0, a); }

// A guest address as whatever pointer type a callee takes.
struct At {
  uint32_t a;
  template <class T> operator gptr<T>() const { return gptr<T>(a); }
  template <class I, class F> operator raw_word<I, F>() const { return raw_word<I, F>(a); }
};
inline At at(uint32_t a) { return At{a}; }
// The current matrix.
inline constexpr gptr<float> kCurrent{};

// A task's kill countdown, from its data address.
inline uint8_t countdown(uint32_t data) { return guest::read8(data - core::kTaskHeader + core::kTaskCountdown); }
inline void set_destructor(uint32_t data, uint32_t destructor) {
  guest::write32(data - core::kTaskHeader + core::kTaskDestructor, destructor);
}

// A sprite bullet's flight, once it is still in play at (x, y): the move by
// its velocity, and on every other update its next frame of four.
void bullet_fly(uint32_t bullet, float x, float y);

} // namespace game::chapter4
