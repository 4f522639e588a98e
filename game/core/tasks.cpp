// The task lists: creation at a list's tail, removal with the destructor, the
// kill countdown the list runner honours, and the update and draw passes.
#include <cstdio>
#include <unordered_map>

#include "bridge/call.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;

uint32_t head_of(int32_t list) { return kTaskLists + 8u * static_cast<uint32_t>(list); }
uint32_t tail_of(int32_t list) { return head_of(list) + 4; }

// A task's callback: its data address first, a second word the caller chooses
// (the other argument words carry nothing a callback reads).
void call_back(uint32_t function, uint32_t data, uint32_t second) {
  CallArgs args{};
  args.int_words[0] = data;
  args.int_words[1] = second;
  args.int_count = 2;
  guest::call(function, args);
}

// The task whose update is running, so that a removal of it from inside its
// own callback leaves the runner the next task, not the freed header; and a
// later removal of that next task moves the note on to its own next.
struct Running {
  uint32_t task = 0;
  Running* outer = nullptr;
  bool removed = false;
  uint32_t next = 0;
};
Running* g_running = nullptr;

// Host-side bookkeeping of the live tasks, by header address: the list each
// was created in and a creation serial, so that a holder of a task address
// can tell a task from a later one in the same block. Guest memory holds
// none of it.
struct Live {
  int32_t list;
  uint32_t serial;
  uint32_t size; // of the task's data
};
struct LiveTasks {
  std::unordered_map<uint32_t, Live> tasks;
  uint32_t last_serial = 0;
};
LiveTasks& live() {
  static LiveTasks l;
  return l;
}

// The words that hold a task's address, by their normalised address: the
// address and the serial noted when it was stored.
struct Holding {
  uint32_t data;
  uint32_t serial;
};
std::unordered_map<uint32_t, Holding>& holdings() {
  static std::unordered_map<uint32_t, Holding> h;
  return h;
}

// The task's entry when the lists still link its header where it was created.
const Live* live_entry(uint32_t task) {
  const auto it = live().tasks.find(task);
  if (it == live().tasks.end())
    return nullptr;
  const uint32_t previous = guest::read32(task + kTaskPrevious);
  const uint32_t from = previous != 0 ? previous + kTaskNext : head_of(it->second.list);
  if (!guest::in_main_ram(from) || guest::read32(from) != task)
    return nullptr;
  return &it->second;
}

// Counts the steps of one walk; past the limit the list has a cycle or a
// broken link, which is said once and ends the walk.
class Walk {
public:
  explicit Walk(int32_t list) : list_(list) {}
  bool step(uint32_t task) {
    if (task == 0)
      return false;
    if (++steps_ <= kTaskWalkLimit && guest::in_main_ram(task))
      return true;
    static bool said = false;
    if (!said) {
      std::fprintf(stderr,
                   "game: task list %d does not end (a cycle or a link out of memory at 0x%08x); the walk stops\n",
                   list_, task);
      said = true;
    }
    return false;
  }

private:
  int32_t list_;
  uint32_t steps_ = 0;
};

} // namespace

void taskInitLists() {
  CARRIED_ENTRY("taskInitLists", 0x8C066D44);
  for (uint32_t i = 0; i < 2 * kTaskListCount; ++i)
    guest::write32(kTaskLists + 4 * i, 0);
  live().tasks.clear();
  holdings().clear();
}

uint32_t taskCreate(uint32_t update, uint32_t draw, int32_t size, int32_t list) {
  CARRIED_ENTRY("taskCreate", 0x8C066D6C, update, draw, size, list);
  const uint32_t task = syMalloc(static_cast<uint32_t>(size) + kTaskHeader);
  if (task == 0)
    return carried::result(testing, 0u);
  const uint32_t tail = guest::read32(tail_of(list));
  guest::write8(task + kTaskLevel, 128);
  guest::write8(task + kTaskCountdown, 0);
  guest::write32(task + kTaskUpdate, update);
  guest::write32(task + kTaskDraw, draw);
  guest::write32(task + kTaskDestructor, 0);
  guest::write32(task + kTaskPrevious, tail);
  guest::write32(task + kTaskNext, 0);
  guest::write32(tail != 0 ? tail + kTaskNext : head_of(list), task);
  guest::write32(tail_of(list), task);
  live().tasks[task] = Live{list, ++live().last_serial, static_cast<uint32_t>(size)};
  return carried::result(testing, task + kTaskHeader);
}

uint32_t taskRemove(int32_t list, uint32_t task) {
  CARRIED_ENTRY("taskRemove", 0x8C066E6C, list, task);
  const uint32_t destructor = guest::read32(task + kTaskDestructor);
  if (destructor != 0)
    call_back(destructor, task + kTaskHeader, task);
  const uint32_t previous = guest::read32(task + kTaskPrevious);
  const uint32_t next = guest::read32(task + kTaskNext);
  guest::write32(previous != 0 ? previous + kTaskNext : head_of(list), next);
  guest::write32(next != 0 ? next + kTaskPrevious : tail_of(list), previous);
  for (Running* r = g_running; r != nullptr; r = r->outer) {
    if (r->task == task && !r->removed) {
      r->removed = true;
      r->next = next;
    } else if (r->removed && r->next == task) {
      r->next = next;
    }
  }
  // The block is soon another task's: what its words held is not the new
  // task's to take for its own.
  if (const auto it = live().tasks.find(task); it != live().tasks.end()) {
    core::taskForget(task + kTaskHeader, it->second.size);
    live().tasks.erase(it);
  }
  syFree(gptr<void>(task));
  return carried::result(testing, next);
}

void taskEnd(uint32_t data) {
  CARRIED_ENTRY("taskEnd", 0x8C066ECC, data);
  guest::write8(data - kTaskHeader + kTaskCountdown, 1);
}

void taskKillLevel(int32_t list, uint8_t level) {
  CARRIED_ENTRY("taskKillLevel", 0x8C066ED4, list, level);
  Walk walk(list);
  for (uint32_t t = guest::read32(head_of(list)); walk.step(t); t = guest::read32(t + kTaskNext))
    if (guest::read8(t + kTaskLevel) <= level && guest::read8(t + kTaskCountdown) == 0)
      guest::write8(t + kTaskCountdown, 1);
}

void taskKillUpdate(int32_t list, uint32_t update) {
  CARRIED_ENTRY("taskKillUpdate", 0x8C066F4C, list, update);
  Walk walk(list);
  for (uint32_t t = guest::read32(head_of(list)); walk.step(t); t = guest::read32(t + kTaskNext))
    if (guest::read32(t + kTaskUpdate) == update && guest::read8(t + kTaskCountdown) == 0)
      guest::write8(t + kTaskCountdown, 1);
}

void taskRemoveLevel(int32_t list, uint8_t level) {
  CARRIED_ENTRY("taskRemoveLevel", 0x8C066F08, list, level);
  Walk walk(list);
  uint32_t t = guest::read32(head_of(list));
  while (walk.step(t))
    t = guest::read8(t + kTaskLevel) > level ? guest::read32(t + kTaskNext) : taskRemove(list, t);
}

void taskRunList(int32_t list) {
  CARRIED_ENTRY("taskRunList", 0x8C066DDC, list);
  Walk walk(list);
  uint32_t removed = 0; // the second word of later updates once a task was removed
  uint32_t t = guest::read32(head_of(list));
  while (walk.step(t)) {
    const uint8_t countdown = guest::read8(t + kTaskCountdown);
    if (countdown != 0) {
      guest::write8(t + kTaskCountdown, static_cast<uint8_t>(countdown - 1));
      if (countdown == 1) {
        removed = t;
        t = taskRemove(list, t);
      } else {
        t = guest::read32(t + kTaskNext);
      }
      continue;
    }
    const uint32_t update = guest::read32(t + kTaskUpdate);
    if (update == 0) {
      t = guest::read32(t + kTaskNext);
      continue;
    }
    Running running{t, g_running};
    g_running = &running;
    call_back(update, t + kTaskHeader, removed);
    g_running = running.outer;
    t = running.removed ? running.next : guest::read32(t + kTaskNext);
  }
}

void taskDrawList(int32_t list) {
  CARRIED_ENTRY("taskDrawList", 0x8C066E38, list);
  Walk walk(list);
  uint32_t t = guest::read32(head_of(list));
  while (walk.step(t)) {
    const uint32_t draw = guest::read32(t + kTaskDraw);
    if (guest::read8(t + kTaskCountdown) != 0 || draw == 0) {
      t = guest::read32(t + kTaskNext);
      continue;
    }
    Running running{t, g_running};
    g_running = &running;
    call_back(draw, t + kTaskHeader, 0);
    g_running = running.outer;
    t = running.removed ? running.next : guest::read32(t + kTaskNext);
  }
}

} // namespace game

uint32_t game::core::taskSerial(uint32_t data) {
  const Live* entry = live_entry(data - kTaskHeader);
  return entry != nullptr ? entry->serial : 0;
}

int32_t game::core::taskLinked(uint32_t data) {
  const uint32_t task = data - kTaskHeader;
  if (const Live* entry = live_entry(task))
    return entry->list;
  // Not created here, or its links were broken: the walk finds it, if any
  // list holds it, and a broken list is reported.
  for (int32_t list = 0; list < static_cast<int32_t>(kTaskListCount); ++list) {
    uint32_t steps = 0;
    for (uint32_t t = guest::read32(kTaskLists + 8u * list); t != 0 && guest::in_main_ram(t) && steps < kTaskWalkLimit;
         t = guest::read32(t + kTaskNext), ++steps)
      if (t == task)
        return list;
  }
  return -1;
}

void game::core::taskHold(uint32_t word, uint32_t data) {
  guest::write32(word, data);
  if (data == 0)
    holdings().erase(guest::normalise(word));
  else
    holdings()[guest::normalise(word)] = Holding{data, taskSerial(data)};
}

uint32_t game::core::taskHeld(uint32_t word) {
  const uint32_t data = guest::read32(word);
  if (data == 0)
    return 0;
  const auto it = holdings().find(guest::normalise(word));
  if (it != holdings().end() && it->second.data == data)
    return taskAlive(data, it->second.serial) ? data : 0;
  return taskLinked(data) >= 0 && guest::read8(data - kTaskHeader + kTaskCountdown) == 0 ? data : 0;
}

uint32_t game::core::taskHeldAs(uint32_t word, uint32_t update) {
  const uint32_t data = taskHeld(word);
  return data != 0 && guest::read32(data - kTaskHeader + kTaskUpdate) == update ? data : 0;
}

bool game::core::taskAlive(uint32_t data, uint32_t serial) {
  return serial != 0 && taskSerial(data) == serial && guest::read8(data - kTaskHeader + kTaskCountdown) == 0;
}

void game::core::taskForget(uint32_t first, uint32_t size) {
  // A note of serial 0 beside the word's present address: taskHeld reads that
  // address as no task, and any other one as a word filled otherwise.
  for (uint32_t word = first & ~3u; word < first + size; word += 4) {
    const uint32_t data = guest::read32(word);
    if (data == 0)
      holdings().erase(guest::normalise(word));
    else
      holdings()[guest::normalise(word)] = Holding{data, 0};
  }
}
