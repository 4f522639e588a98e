#include "hardware/scheduler.h"

#include <utility>

namespace orvel::sched {

int32_t Scheduler::add(std::string name, std::function<void(uint64_t, uint64_t)> callback) {
  events.push_back(Event{std::move(name), std::move(callback), kNever});
  return static_cast<int32_t>(events.size() - 1);
}

void Scheduler::run_until(uint64_t target) {
  for (;;) {
    // A fresh scan after every firing: a callback may arm any event (itself
    // included) or register new ones, and those take their place in the order.
    size_t chosen = events.size();
    uint64_t best = kNever;
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].due < best) {
        best = events[i].due;
        chosen = i;
      }
    }
    if (chosen == events.size() || best > target)
      break;
    uint64_t late = 0;
    if (now >= best)
      late = now - best;
    else
      now = best;
    events[chosen].due = kNever;
    earliest_known_ = false;
    // Call through a copy of the callable: a callback that registers events
    // may reallocate the array under its own function object.
    auto callback = events[chosen].callback;
    callback(now, late);
  }
  if (now < target)
    now = target;
}

} // namespace orvel::sched
