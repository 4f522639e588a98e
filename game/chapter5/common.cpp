// Helpers that chapter 5's files share.
#include <bit>
#include <cstdio>
#include <cstring>

#include "bridge/call.h"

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

uint32_t run_routine(uint32_t routine, uint32_t data, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1,
                     float f2, float f3) {
  const ArgWord words[8] = {
      {data, 0, 0},
      {w1, 0, 0},
      {w2, 0, 0},
      {w3, 0, 0},
      {std::bit_cast<uint32_t>(f0), 1, 0},
      {std::bit_cast<uint32_t>(f1), 1, 0},
      {std::bit_cast<uint32_t>(f2), 1, 0},
      {std::bit_cast<uint32_t>(f3), 1, 0},
  };
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(routine, words, 8, args);
  return guest::call(routine, args).r0();
}

void node_callback(uint32_t tree, uint32_t k, uint32_t callback) {
  if (tree != 0)
    guest::write32(tree + 20 * k + 4, callback);
}

void node_hide(uint32_t tree, uint32_t k) {
  if (tree == 0)
    return;
  const uint32_t object = guest::read32(tree + 20 * k + 16);
  if (object != 0)
    guest::write32(object + 4, 0);
}

} // namespace game::chapter5
