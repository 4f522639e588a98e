// What the stage flow's files share: the guest calls of the handlers and the
// task entries the task system calls by address.
#pragma once

#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"

namespace game::stage {

// A float literal of the program image.
using draw::lit;
inline uint32_t u32(int32_t v) { return static_cast<uint32_t>(v); }

// The newly pressed and held button words of player p's pad copy; 0 without
// one.
uint32_t pad_pressed(uint32_t p);
uint32_t pad_held(uint32_t p);

// A save-block display offset (+34 horizontal, +35 vertical) as a float.
float save_offset(uint32_t byte);
// The first three words of a sprite placement: x, y, and the depth word read
// from the address.
void place(uint32_t at, float x, float y, uint32_t depth);
// A rejoined player's energy in the special mode.
void refill_energy(uint32_t p);

// Says the text once per process, with the stage flow's prefix.
void say_once(bool& said, const char* text);

namespace entry {
inline constexpr uint32_t kStageDraw = 0x8C070AFC;
inline constexpr uint32_t kStageUpdate = 0x8C070DA8;
inline constexpr uint32_t kStageEnd = 0x8C070FE8;
inline constexpr uint32_t kScrollStopTask = 0x8C070878;
inline constexpr uint32_t kGameOverTask = 0x8C0711A8;
inline constexpr uint32_t kContinueTask = 0x8C071874;
inline constexpr uint32_t kContinueEnd = 0x8C0719C4;
inline constexpr uint32_t kResultsUpdate = 0x8C07ADFC;
inline constexpr uint32_t kResultsDraw = 0x8C07A8D0;
inline constexpr uint32_t kResultsTextUpdate = 0x8C07A768;
inline constexpr uint32_t kResultsTextDraw = 0x8C07A740;
inline constexpr uint32_t kRemainBonusTask = 0x8C07B000;
inline constexpr uint32_t kResultsStart = 0x8C07AE98; // resultsStart: a chapter's results, from its stage program
inline constexpr uint32_t kRemainBonusStart = 0x8C07B1A0; // remainBonusStart: the ships-left bonus, likewise
} // namespace entry

} // namespace game::stage
