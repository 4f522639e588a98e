// The stage half's shared helpers: the camera depth.
#include "game/chapter3/stage_common.h"
#include "game/player/player.h"

namespace game::chapter3::stage {

float plane_depth() { return player::planeDepth(); }

} // namespace game::chapter3::stage
