// Out-of-line shapes of guest memory access that recur across the carried code,
// and the interpreter's 32-bit load and store. Each takes the three-way path of
// guest memory: main RAM directly, other plain memory through its host pointer
// (a G2 wait after each sound-RAM access), devices through the I/O path with
// the access's own size. A guest reference is a host word holding a guest
// address, read at the moment of the access.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace guest {

// The interpreter's data accesses: segment (address >> 29) at most 6 and bits
// 24-28 equal to 0x0C is main RAM; its P1 form, where nearly every access
// lands, takes one compare.
[[gnu::always_inline]] inline uint32_t load32_at(uint32_t address) {
  if (address - 0x8C000000u < 0x1000000u) [[likely]] {
    uint32_t v;
    __builtin_memcpy(&v, ram + (address - 0x8C000000u), 4);
    return v;
  }
  if ((address >> 29) <= 6 && (address & 0x1F000000u) == 0x0C000000u) {
    uint32_t v;
    __builtin_memcpy(&v, ram + (address & 0xFFFFFF), 4);
    return v;
  }
  return detail::read_slow<uint32_t>(address);
}

[[gnu::always_inline]] inline void store32_at(uint32_t address, uint32_t value) {
  if (address - 0x8C000000u < 0x1000000u) [[likely]] {
    __builtin_memcpy(ram + (address - 0x8C000000u), &value, 4);
    return;
  }
  if ((address >> 29) <= 6 && (address & 0x1F000000u) == 0x0C000000u) {
    __builtin_memcpy(ram + (address & 0xFFFFFF), &value, 4);
    return;
  }
  detail::write_slow<uint32_t>(address, value);
}

inline uint32_t load32(const uint32_t& ref) { return load32_at(ref); }
inline uint32_t load16s(const uint32_t& ref) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(read<uint16_t>(ref))));
}
inline uint32_t load16u(const uint32_t& ref) { return read<uint16_t>(ref); }
inline uint32_t load8s(const uint32_t& ref) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(read<uint8_t>(ref))));
}
inline uint32_t load8u(const uint32_t& ref) { return read<uint8_t>(ref); }

// The value is read from its host word after the address.
inline const uint32_t& store32(const uint32_t& ref, const uint32_t& value) {
  const uint32_t a = ref;
  store32_at(a, value);
  return ref;
}
inline const uint32_t& store16(const uint32_t& ref, const uint16_t& value) {
  const uint32_t a = ref;
  write<uint16_t>(a, value);
  return ref;
}
inline const uint32_t& store8(const uint32_t& ref, const uint8_t& value) {
  const uint32_t a = ref;
  write<uint8_t>(a, value);
  return ref;
}

inline const uint32_t& copy32(const uint32_t& destination, const uint32_t& source) {
  const uint32_t v = load32_at(source);
  store32_at(destination, v);
  return destination;
}
inline const uint32_t& copy16(const uint32_t& destination, const uint32_t& source) {
  const uint16_t v = read<uint16_t>(source);
  write<uint16_t>(destination, v);
  return destination;
}
inline const uint32_t& copy8(const uint32_t& destination, const uint32_t& source) {
  const uint8_t v = read<uint8_t>(source);
  write<uint8_t>(destination, v);
  return destination;
}

inline uint32_t load32_s16(const uint32_t& ref) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(load32_at(ref))));
}
inline uint32_t load32_s8(const uint32_t& ref) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(load32_at(ref))));
}
inline uint32_t load32_u16(const uint32_t& ref) { return load32_at(ref) & 0xFFFF; }

// The byte at the address: an 8-bit read from main RAM, elsewhere the low byte
// of a 16-bit access.
inline uint32_t load16_u8(const uint32_t& ref) {
  const uint32_t a = ref;
  if (in_main_ram(a))
    return ram[a & 0xFFFFFF];
  return read<uint16_t>(a) & 0xFF;
}
inline uint32_t load16_s8(const uint32_t& ref) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(load16_u8(ref))));
}

// A 16-bit field of the word at byte n (only n & 7 counts; from 4 on the field
// lies past the word and reads 0).
inline uint32_t load32_field16(const uint32_t& ref, uint32_t n) {
  const uint64_t x = load32_at(ref);
  return static_cast<uint32_t>((x >> ((n & 7) * 8)) & 0xFFFF);
}

inline uint64_t load32_pair(const uint32_t& a, const uint32_t& b) {
  const uint64_t high = load32_at(a);
  const uint64_t low = load32_at(b);
  return high << 32 | low;
}
inline uint16_t load8_pair(const uint32_t& a, const uint32_t& b) {
  const uint32_t high = read<uint8_t>(a);
  const uint32_t low = read<uint8_t>(b);
  return static_cast<uint16_t>(high * 256 + low);
}
inline bool words_differ(const uint32_t& a, const uint32_t& b) {
  const uint32_t x = load32_at(a);
  const uint32_t y = load32_at(b);
  return x != y;
}

inline const uint32_t& store32_through(const uint32_t& ref, uint32_t* const* value) {
  const uint32_t v = **value;
  store32_at(ref, v);
  return ref;
}

inline float load32_float(const uint32_t& ref) { return std::bit_cast<float>(load32_at(ref)); }
inline float load32_to_float(const uint32_t& ref) { return static_cast<float>(static_cast<int32_t>(load32_at(ref))); }
inline uint32_t load_float_to_int(const uint32_t& ref) {
  return static_cast<uint32_t>(cpu::ftrc(std::bit_cast<float>(load32_at(ref))));
}

// Fused multiply-adds with one operand loaded from guest memory.
inline float fma_load_float(float a, const uint32_t& ref, float c) { return std::fmaf(a, load32_float(ref), c); }
inline float fma_load_float(const uint32_t& ref, float b, float c) { return std::fmaf(load32_float(ref), b, c); }
inline float fma_load_float(float a, float b, const uint32_t& ref) { return std::fmaf(a, b, load32_float(ref)); }
inline float fma_load_float(float a, float* const* b, const uint32_t& ref) {
  return std::fmaf(a, **b, load32_float(ref));
}
inline float fma_load_float2(const uint32_t& p, float b, const uint32_t& q) {
  const float x = load32_float(p);
  const float y = load32_float(q);
  return std::fmaf(x, b, y);
}

} // namespace guest

namespace game {
// a x b + the float at the reference, fused.
inline float guestFloatMulAdd(float a, float b, const uint32_t& ref) { return guest::fma_load_float(a, b, ref); }
} // namespace game
