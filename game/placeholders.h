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
// Each part of the game that keeps such callbacks owns a range of 64 KB, in
// the order of play: chapter 1's stage from 0x88240000, its boss from
// 0x88250000, and so on to the scenes (tutorial, rankings, ending) from
// 0x88340000. The part lists its functions one every 4 bytes in a fixed order
// and never reuses a slot.
#pragma once

#include <cstdint>

namespace game::placeholders {

inline constexpr uint32_t kBase = 0x88000000;
inline constexpr uint32_t kEnd = 0x89000000; // one past the block
inline constexpr uint32_t kRangeSize = 0x10000;

// The first address of each owner's range.
inline constexpr uint32_t kChapter1Stage = 0x88240000;
inline constexpr uint32_t kChapter1Boss = 0x88250000;  // with its scenery and introduction
inline constexpr uint32_t kChapter2Stage = 0x88260000; // with its scenery
inline constexpr uint32_t kChapter2Boss = 0x88270000;
inline constexpr uint32_t kChapter3Stage = 0x88280000;
inline constexpr uint32_t kChapter3Bosses = 0x88290000; // the mid-boss and the boss
inline constexpr uint32_t kChapter4 = 0x88300000;       // the stage and the fortress
inline constexpr uint32_t kChapter5Stage = 0x88310000;  // with its boss
inline constexpr uint32_t kChapter5Finale = 0x88320000; // the final battle and the closing sequence
inline constexpr uint32_t kShipSequences = 0x88330000;
inline constexpr uint32_t kScenes = 0x88340000; // the tutorial, the rankings and the ending
inline constexpr uint32_t kRanges[] = {kChapter1Stage,  kChapter1Boss,   kChapter2Stage, kChapter2Boss,
                                       kChapter3Stage,  kChapter3Bosses, kChapter4,      kChapter5Stage,
                                       kChapter5Finale, kShipSequences,  kScenes};

// The placeholder of the index-th function of the range from `range`.
constexpr uint32_t address(uint32_t range, unsigned index) { return range + index * 4; }

// Whether an address lies in the placeholder block.
constexpr bool contains(uint32_t address) { return address >= kBase && address < kEnd; }

static_assert(kScenes + kRangeSize <= kEnd);

} // namespace game::placeholders
