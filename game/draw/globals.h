// The drawing layer's words in guest memory that the game core writes at each
// scene change. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::draw {

// Also fadePlayArea.
inline constexpr uint32_t kFadeTurn = 0x8C1CAE88;
// Also fadeSpriteMode, fadeDrawMode.
inline constexpr uint32_t kFadeMode = 0x8C1CAE8C;

inline constexpr names::Global kNames[] = {
    {kFadeTurn, 1, "fadeTurn"},
    {kFadeMode, 4, "fadeMode"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::draw
