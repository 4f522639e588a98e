// Helpers that chapter 5's files share.
#include <bit>
#include <cstdio>
#include <cstring>

#include "bridge/call.h"

#include "game/chapter5/common.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter5 {

// Pushes a matrix that stays on the stack, so the caller must pop it, and edits node trees of
// 20-byte nodes, with the callback at byte 4 and the object address at byte 16.
void translate_to(uint32_t point) {
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rf(point), rf(point + 4), rf(point + 8) - player::planeDepth());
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
