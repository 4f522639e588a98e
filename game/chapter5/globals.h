// Chapter 5's words in guest memory, by address. The chapter's records (the
// craft, the boss, the final battle, the closing work area) keep their fields
// in the task data; their offsets stand beside the code that owns them.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter5 {

// Pointer to the final battle's position (its work area + 104), written by
// every update of the final battle; the closing lasers home on it.
inline constexpr uint32_t kFinalTarget = 0x8C1EA4E8;
// Set by the closing sequence, answered (and cleared) by the final battle:
// one ring closes per request. Cleared when the final battle is created.
inline constexpr uint32_t kRingCloseRequest = 0x8C1EA4EC;

inline constexpr std::array<names::Global, 2> kNames{{
    {kFinalTarget, 4, "ch5FinalTarget"},
    {kRingCloseRequest, 1, "ch5RingCloseRequest"},
}};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::chapter5
