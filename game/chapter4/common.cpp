// The call of a stored routine and the camera depth.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/player/player.h"

namespace game::chapter4 {

uint32_t call_routine(uint32_t address, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5,
                      float f6, float f7) {
  const ArgWord words[8] = {
      {r4, 0, 0},
      {r5, 0, 0},
      {r6, 0, 0},
      {r7, 0, 0},
      {std::bit_cast<uint32_t>(f4), 1, 0},
      {std::bit_cast<uint32_t>(f5), 1, 0},
      {std::bit_cast<uint32_t>(f6), 1, 0},
      {std::bit_cast<uint32_t>(f7), 1, 0},
  };
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words, 8, args);
  return guest::call(address, args).r0();
}

float plane_depth() { return player::planeDepth(); }

} // namespace game::chapter4
