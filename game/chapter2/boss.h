// Chapter 2's boss half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game::chapter2 {
const void* bossRegistry();
} // namespace game::chapter2
CARRIED_LINK_REGISTRY(game::chapter2::bossRegistry);
