// The stage half's shared helpers: the camera depth and the one-time messages.
#include <cstdio>

#include "game/chapter3/stage_common.h"
#include "game/player/player.h"

namespace game::chapter3::stage {

float plane_depth() { return player::planeDepth(); }

void say_once(int which, const char* message) {
  static bool said[kMessageCount] = {};
  if (which < 0 || which >= kMessageCount || said[which])
    return;
  said[which] = true;
  std::fprintf(stderr, "game: %s\n", message);
}

} // namespace game::chapter3::stage
