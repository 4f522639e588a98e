// Chapter 3's boss half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game::chapter3 {
const void* bossRegistry();
} // namespace game::chapter3
CARRIED_LINK_REGISTRY(game::chapter3::bossRegistry);
