// The stage half's shared helpers.
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "game/chapter2/stage_common.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter2::stage {

namespace {

// The serial each held word noted when carried code stored it, by the word's
// address: the task's address and its creation serial.
std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>>& notes() {
  static std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> n;
  return n;
}

} // namespace

float camera_depth() { return player::planeDepth(); }

void hold(uint32_t word, uint32_t task) {
  guest::write32(word, task);
  if (task == 0)
    notes().erase(word);
  else
    notes()[word] = {task, core::taskSerial(task)};
}

uint32_t held(uint32_t word) {
  const uint32_t task = guest::read32(word);
  if (task == 0)
    return 0;
  const auto it = notes().find(word);
  if (it != notes().end() && it->second.first == task && core::taskSerial(task) != it->second.second)
    return 0;
  return ending(task) ? 0 : task;
}

void calc_point(uint32_t source, uint32_t destination) {
  njCalcPoint(gptr<float>(kCurrent), gptr<float>(source), gptr<float>(destination));
}

void push_at(uint32_t position) {
  njPushMatrixEx();
  njTranslate(gptr<float>(kCurrent), getf(position), getf(position + 4), getf(position + 8) - camera_depth());
}

void say_once(bool& said, const char* message) {
  if (!said)
    std::fprintf(stderr, "game: %s\n", message);
  said = true;
}

} // namespace game::chapter2::stage
