// The stage half's shared helpers.
#include "game/chapter2/stage_common.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter2::stage {

float camera_depth() { return player::planeDepth(); }

void calc_point(uint32_t source, uint32_t destination) {
  njCalcPoint(gptr<float>(kCurrent), gptr<float>(source), gptr<float>(destination));
}

void push_at(uint32_t position) {
  // The caller must undo this push with njPopMatrixEx, or later draws inherit the transform.
  njPushMatrixEx();
  // Depth is relative to the camera: z 50 with a camera depth of 30 gives 20.
  njTranslate(gptr<float>(kCurrent), getf(position), getf(position + 4), getf(position + 8) - camera_depth());
}

} // namespace game::chapter2::stage
