// The stage's placement on its path, as the draws of the path view put it on
// the current matrix: the path point, then its turns Y, X, -Z and Y.
#pragma once

#include <cstdint>

#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game::stage {

// Multiplies the stage's path placement onto the current matrix.
inline void pathTransform() {
  const auto angle = [](uint32_t at) { return static_cast<int32_t>(guest::read32(at)); };
  njTranslateEx(gptr<float>(kStagePosition));
  njRotateY(gptr<float>(0), angle(kStageAngles + 4));
  njRotateX(gptr<float>(0), angle(kStageAngles));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(0u - guest::read32(kStageAngles + 12)));
  njRotateY(gptr<float>(0), angle(kStageAngles + 8));
}

} // namespace game::stage
