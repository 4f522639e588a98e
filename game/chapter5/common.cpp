// Helpers that chapter 5's files share.
#include <cstdio>

#include "game/chapter5/common.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter5 {

void translate_to(uint32_t point) {
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rf(point), rf(point + 4), rf(point + 8) - camera_depth());
}

void say_once(bool& said, const char* text) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", text);
}

uint32_t task_serial(uint32_t data) { return data == 0 ? 0 : 1; }

} // namespace game::chapter5
