/*
 * Prints each distinct message to standard error once, remembering the texts in a static set.
 */
#include "sdk/shinobi/common.h"

#include <cstdio>
#include <set>
#include <string>

namespace game::shinobi {

void say_once(const char* message) {
  static std::set<std::string> said;
  if (said.insert(message).second)
    std::fprintf(stderr, "system: %s\n", message);
}

} // namespace game::shinobi
