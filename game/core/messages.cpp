// The game's one-time messages on the standard error stream.
#include <cstdio>

#include "game/core/core.h"

void game::core::sayOnce(bool& said, const char* message) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", message);
}
