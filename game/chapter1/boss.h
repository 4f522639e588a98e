// Chapter 1's boss half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game::chapter1 {
const void* bossRegistry();
} // namespace game::chapter1
CARRIED_LINK_REGISTRY(game::chapter1::bossRegistry);
