// The title and menus' words in guest memory that the game core writes at
// start-up. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::menus {

// Rotation counter of the attract rankings screen. Also attractCycle.
inline constexpr uint32_t kAttractCount = 0x8C15C580;

inline constexpr names::Global kNames[] = {
    {kAttractCount, 1, "attractCount"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::menus
