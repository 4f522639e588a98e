// The single timeline of the emulated console: named events on the SH-4 cycle
// clock (200 MHz). Devices register their events once and then arm, re-arm or
// disarm them with a delay; the run-time core moves the clock and fires what
// has fallen due.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::sched {

// The due time of an event that is not scheduled, and the delay that cancels.
inline constexpr uint64_t kNever = ~uint64_t{0};

struct Event {
  std::string name;
  // Called with (now, late): the clock when it fires and how many cycles after
  // its due time that is (so now - late is the exact due time).
  std::function<void(uint64_t, uint64_t)> callback;
  uint64_t due = kNever;
};

class Scheduler {
public:
  // Appends an event, not scheduled; its id is the number of events before.
  int32_t add(std::string name, std::function<void(uint64_t, uint64_t)> callback);

  // Arms event `id` for now + delay (wrapping); a delay of all ones cancels.
  // A pending time is replaced: an event is pending at most once.
  void schedule(int32_t id, uint64_t delay) {
    uint64_t& due = events[static_cast<size_t>(id)].due;
    const uint64_t was = due;
    due = delay == kNever ? kNever : now + delay;
    // The earliest time stays known unless the event that held it moved later.
    if (due < earliest_)
      earliest_ = due;
    else if (was == earliest_ && due != was)
      earliest_known_ = false;
  }

  // The earliest due time, kNever when nothing is scheduled. The clock asks
  // at every step, so the answer is kept between changes.
  uint64_t next() const {
    if (!earliest_known_) [[unlikely]] {
      uint64_t best = kNever;
      for (const Event& e : events)
        best = e.due < best ? e.due : best;
      earliest_ = best;
      earliest_known_ = true;
    }
    return earliest_;
  }

  // Fires, in time order (ties by lowest id), every event due at or before
  // `target`, then moves the clock to at least `target`. The clock never goes
  // backwards: an overdue event fires at the current clock with its lateness.
  void run_until(uint64_t target);

  std::vector<Event> events;
  uint64_t now = 0;

private:
  mutable uint64_t earliest_ = kNever;
  mutable bool earliest_known_ = true;
};

} // namespace orvel::sched
