// The serials of the tasks whose addresses the chapter's parts keep, the call
// of a stored routine, and the one-time messages.
#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "bridge/call.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/player/player.h"

namespace game::chapter4 {

namespace {

struct Noted {
  uint32_t task, serial;
};

std::unordered_map<uint32_t, Noted>& notes() {
  static std::unordered_map<uint32_t, Noted> n;
  return n;
}

} // namespace

void hold(uint32_t holder, uint32_t task) { notes()[holder] = {task, core::taskSerial(task)}; }

bool held_alive(uint32_t holder) {
  const uint32_t task = guest::read32(holder);
  const auto it = notes().find(holder);
  if (it != notes().end() && it->second.task == task && core::taskSerial(task) != it->second.serial)
    return false;
  return countdown(task) == 0;
}

float plane_depth() { return player::planeDepth(); }

void say_once(bool& said, const char* text) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", text);
}

} // namespace game::chapter4
