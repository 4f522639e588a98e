// Guest addresses for carried functions that the game's program keeps as
// callbacks (task update, draw and destructor words, node callbacks, behaviour
// words) but whose machine-code addresses nobody has given us.
//
// The block lies in memory area 2 (P1 0x88000000-0x88FFFFFF), where the
// console has neither memory nor code, so no address of the program image can
// ever collide with one of these. A carried creator writes the placeholder into
// the task header or node word; the task runner's or node walk's call by
// address then finds the function's row in the dispatch table. No machine code
// exists there, so the interpreter and the differential tester never take
// these rows.
//
// Each of the game's subsystems 24 to 34 owns a sub-range of 64 KB whose
// address reads as the subsystem's number: 0x88240000 for 24, 0x88250000 for
// 25 ... 0x88340000 for 34. Its library lists its functions one every 4 bytes
// in a fixed order and never reuses a slot.
#pragma once

#include <cstdint>

namespace game::placeholders {

inline constexpr uint32_t kBase = 0x88000000;
inline constexpr uint32_t kEnd = 0x89000000;  // one past the block
inline constexpr uint32_t kRangeSize = 0x10000;
inline constexpr unsigned kFirstSubsystem = 24;
inline constexpr unsigned kLastSubsystem = 34;

// The first address of subsystem n's sub-range (n from 24 to 34).
constexpr uint32_t range(unsigned subsystem) { return kBase + (subsystem / 10 * 16 + subsystem % 10) * kRangeSize; }

// The placeholder of the index-th function of subsystem n.
constexpr uint32_t address(unsigned subsystem, unsigned index) { return range(subsystem) + index * 4; }

// Whether an address lies in the placeholder block.
constexpr bool contains(uint32_t address) { return address >= kBase && address < kEnd; }

static_assert(range(kFirstSubsystem) == 0x88240000 && range(kLastSubsystem) == 0x88340000);
static_assert(range(kLastSubsystem) + kRangeSize <= kEnd);

} // namespace game::placeholders
