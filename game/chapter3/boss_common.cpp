// The boss half's one-time messages.
#include "game/chapter3/boss_common.h"

#include <cstdio>

namespace game::chapter3::boss {

void say_once(bool& said, const char* message) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", message);
}

} // namespace game::chapter3::boss
