// The stage half's one-time messages.
#include <cstdio>
#include <set>
#include <string>

#include "game/chapter1/stage_common.h"

namespace game::chapter1::stage {

// insert reports true the first time a text comes in, so a spawn that keeps failing prints one
// line.
void say_no_task(const char* what) {
  static std::set<std::string> said;
  if (said.insert(what).second)
    std::fprintf(stderr, "game: no task memory for chapter 1's %s; it is not made\n", what);
}

} // namespace game::chapter1::stage
