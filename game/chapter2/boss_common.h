// What the boss half's files share: its entries by address, the literals of
// the program image, and small field helpers.
#pragma once

#include <cstdint>

#include "game/chapter2/boss.h"
#include "game/chapter2/boss_globals.h"
#include "game/draw/common.h"
#include "runtime/guest.h"

namespace game::chapter2::boss {

// Entries the boss's data stores (task and node words) or the dispatch table
// reaches.
namespace entry {
inline constexpr uint32_t kCreate = 0x8C09EF6C;
inline constexpr uint32_t kDestroy = 0x8C09EF14;
inline constexpr uint32_t kUpdate = 0x8C09D750;
inline constexpr uint32_t kDraw = 0x8C09C624;
inline constexpr uint32_t kSign = 0x8C09FAAC;
inline constexpr uint32_t kSignUpdate = 0x8C09FA1C;
inline constexpr uint32_t kSignDraw = 0x8C09F904;
inline constexpr uint32_t kEnter = 0x8C09D434;
inline constexpr uint32_t kNodeKeep0 = 0x8C09C4A0;
inline constexpr uint32_t kNodeFlat1 = 0x8C09C480;
inline constexpr uint32_t kNodeFlat2 = 0x8C09C490;
inline constexpr uint32_t kNodeKeepCore0 = 0x8C09C458;
inline constexpr uint32_t kNodeKeepCore1 = 0x8C09C46C;
inline constexpr uint32_t kNodeKeep6 = 0x8C09BFA0;
inline constexpr uint32_t kNodeKeep4 = 0x8C09C26C;
inline constexpr uint32_t kNodeKeep5 = 0x8C09C394;
inline constexpr uint32_t kNodeKeep7 = 0x8C09C0CC;
inline constexpr uint32_t kPart4Draw = 0x8C09C280;
inline constexpr uint32_t kPart5Draw = 0x8C09C3A8;
inline constexpr uint32_t kPart6Draw = 0x8C09BFB4;
inline constexpr uint32_t kPart7Draw = 0x8C09C0E0;
inline constexpr uint32_t kPart4Hit = 0x8C09C234;
inline constexpr uint32_t kPart5Hit = 0x8C09C330;
inline constexpr uint32_t kPart6Hit = 0x8C09BF68;
inline constexpr uint32_t kPart7Hit = 0x8C09C068;
inline constexpr uint32_t kPoints4 = 0x8C09C194;
inline constexpr uint32_t kPoints6 = 0x8C09BEC0;
inline constexpr uint32_t kCoreGlow = 0x8C09C4B4;
inline constexpr uint32_t kFirePoints = 0x8C09C9B0;
inline constexpr uint32_t kSpinFire = 0x8C09CAC4;
inline constexpr uint32_t kSpriteFire = 0x8C09CBE0;
inline constexpr uint32_t kVolley = 0x8C09CE4C;
inline constexpr uint32_t kVolleyUpdate = 0x8C09CD80;
inline constexpr uint32_t kVolleyDraw = 0x8C09CC8C;
inline constexpr uint32_t kPart45Fall = 0x8C09CFD4;
inline constexpr uint32_t kPart67Fall = 0x8C09D1D8;
inline constexpr uint32_t kDebris = 0x8C09CE90;
inline constexpr uint32_t kCoverCreate = 0x8C09F808;
inline constexpr uint32_t kCoverUpdate = 0x8C09F5FC;
inline constexpr uint32_t kCoverDraw = 0x8C09F550;
} // namespace entry

// Chapter 2 data the boss reads.
inline constexpr uint32_t kCoreOffsets = 0x8C0E0AD0;  // 2 points: the glows' places
inline constexpr uint32_t kLightColour = 0x8C0E0AE8;  // the hit light's colour record
inline constexpr uint32_t kFireTable = 0x8C0E0AF4;    // 24 (x, y) pairs
inline constexpr uint32_t kDebrisPoints = 0x8C0E0BB4; // 2 points, by core
inline constexpr uint32_t kCorePoints = 0x8C0E0BCC;   // 2 points: a destroyed core's burst
inline constexpr uint32_t kSignBlocks = 0x8C0E0BE4;   // 2 blocks of 3 words
inline constexpr uint32_t kDeathPoints = 0x8C0E0BFC;  // 2 points: the death explosions
inline constexpr uint32_t kIntervals = 0x8C0E0C14;    // 5 u16: aimed-shot intervals by fire level
inline constexpr uint32_t kClosingRates = 0x8C0E0F30; // 5 f32: the covers' sinking by fire level
inline constexpr uint32_t kFireZ = 0x8C09CABC;        // the fire points' one z

// The boss's models (bank 4).
inline constexpr uint32_t kBodyModel = 0x40000;
inline constexpr uint32_t kNode0Model = 0x40001;
inline constexpr uint32_t kCoverModels = 0x40002; // + side
inline constexpr uint32_t kPartModel = 0x40004;  // + part - 4
inline constexpr uint32_t kCoreDeadModel = 0x40008; // + core

// A float literal of the program image.
using draw::lit;
inline float f32(uint32_t address) { return guest::read_float(address); }
inline void f32(uint32_t address, float value) { guest::write_float(address, value); }
inline int32_t s32(uint32_t address) { return static_cast<int32_t>(guest::read32(address)); }
inline void s32(uint32_t address, int32_t value) { guest::write32(address, static_cast<uint32_t>(value)); }
inline void add_angle(uint32_t address, uint32_t step) { guest::write32(address, guest::read32(address) + step); }
// Fire point i of side s.
inline uint32_t fire_point(uint32_t record, uint32_t side, uint32_t i) {
  return record + kFirePoints + kFireSide * side + 12 * i;
}
// The bullet kind of a gun whose core record's kind byte is at the address.
inline uint8_t polarity(uint32_t kind_byte) { return (guest::read8(kind_byte) & 1) != 0 ? 17 : 34; }
// Copies three words.
inline void copy3(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(to + i, guest::read32(from + i));
}

} // namespace game::chapter2::boss
