// Chapter 3's stage half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game::chapter3 {
const void* stageRegistry();
} // namespace game::chapter3
CARRIED_LINK_REGISTRY(game::chapter3::stageRegistry);
