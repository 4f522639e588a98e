/*
 * Prints a message to stderr, at most once per caller-held flag.
 */
#include "game/draw/common.h"

#include <cstdio>

namespace game::draw {

void say_once(bool& said, const char* message) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", message);
}

} // namespace game::draw
