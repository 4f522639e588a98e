// Chapter 2's stage half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game::chapter2 {
const void* stageRegistry();
} // namespace game::chapter2
CARRIED_LINK_REGISTRY(game::chapter2::stageRegistry);
