// The conversion record of the formatted-output engine, shared by its integer
// and floating conversions: field offsets and flag bits.
#pragma once

#include "runtime/guest.h"

#include <cstdint>

namespace game::clib::record {

inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kFill = 1;
inline constexpr uint32_t kWidth = 4;
inline constexpr uint32_t kPrecision = 8;
inline constexpr uint32_t kLength = 12;
inline constexpr uint32_t kZerosAt1 = 16;   // where the zeros after the sign go
inline constexpr uint32_t kZerosAt2 = 20;   // where zero run 1 goes
inline constexpr uint32_t kTrailingAt = 24; // zero run 2: the end of the text
inline constexpr uint32_t kZeros1 = 28;
inline constexpr uint32_t kZeros2 = 32;
inline constexpr uint32_t kTrailingZeros = 36;
inline constexpr uint32_t kFillCount = 40;

inline constexpr uint8_t kError = 0x01;
inline constexpr uint8_t kLeft = 0x02;
inline constexpr uint8_t kAlternate = 0x04;
inline constexpr uint8_t kPlus = 0x08;
inline constexpr uint8_t kSpace = 0x10;
inline constexpr uint8_t kGeneral = 0x20;

} // namespace game::clib::record

// Byte and word access of the conversion record and its text buffers.
namespace game::clib::bytes {
inline uint8_t at(uint32_t p, uint32_t i) { return guest::read8(p + i); }
inline void put(uint32_t p, uint32_t i, uint32_t v) { guest::write8(p + i, static_cast<uint8_t>(v)); }
inline int32_t sread(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline void swrite(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }
} // namespace game::clib::bytes
