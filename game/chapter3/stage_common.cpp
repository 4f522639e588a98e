// The stage half's shared helpers: the held-task check, the call of a stored
// callback, the camera depth and the one-time messages.
#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "bridge/call.h"
#include "game/chapter3/stage_common.h"
#include "game/player/player.h"

namespace game::chapter3::stage {

float plane_depth() { return player::planeDepth(); }

namespace {
// The task each held word named when it was stored: the task's data address
// and its creation serial. Host state only; the guest word keeps the address.
struct Held {
  uint32_t task;
  uint32_t serial;
};
std::unordered_map<uint32_t, Held>& held() {
  static std::unordered_map<uint32_t, Held> table;
  return table;
}
uint32_t serial_of(uint32_t task) { return task == 0 ? 0 : core::taskSerial(task); }
} // namespace

void hold(uint32_t word_address, uint32_t task) {
  word_address = guest::normalise(word_address);
  if (task == 0) {
    held().erase(word_address);
    return;
  }
  held()[word_address] = {task, serial_of(task)};
}

bool live(uint32_t word_address) {
  const uint32_t task = guest::read32(word_address);
  if (task == 0)
    return false;
  const auto it = held().find(guest::normalise(word_address));
  if (it == held().end() || it->second.task != task)
    return false;
  const uint32_t serial = serial_of(task);
  return serial != 0 && serial == it->second.serial && countdown(task) == 0;
}

void say_once(int which, const char* message) {
  static bool said[kMessageCount] = {};
  if (which < 0 || which >= kMessageCount || said[which])
    return;
  said[which] = true;
  std::fprintf(stderr, "game: %s\n", message);
}

} // namespace game::chapter3::stage
