// The camera depth.
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/player/player.h"

namespace game::chapter4 {

float plane_depth() { return player::planeDepth(); }

} // namespace game::chapter4
