/*
 * Checks the event queue that drives emulated time. Callbacks are registered with add, which
 * returns an id, armed with schedule by a delay relative to the clock, and fired by run_until,
 * which passes them the current time and how late they are. The tests pin down the order of firing
 * (due time, then id), what re-arming and cancelling do to next(), and what a callback may do to
 * the scheduler while it runs.
 */
#include "hardware/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using orvel::sched::kNever;
using orvel::sched::Scheduler;

namespace {

// One callback run; now - late is the cycle at which the event was due.
struct Firing {
  std::string name;
  uint64_t now;
  uint64_t late;
  bool operator==(const Firing&) const = default;
};

// A scheduler whose events log their firings.
struct Logged {
  Scheduler s;
  std::vector<Firing> log;
  int32_t add(const std::string& name) {
    // The callback keeps a pointer to this object, so a Logged must stay where it was built once
    // events are added.
    return s.add(name, [this, name](uint64_t now, uint64_t late) { log.push_back({name, now, late}); });
  }
};

} // namespace

TEST(Scheduler, IdsAreRegistrationOrderAndBreakTies) {
  Logged l;
  EXPECT_EQ(l.add("a"), 0);
  EXPECT_EQ(l.add("b"), 1);
  EXPECT_EQ(l.add("c"), 2);
  // Armed in reverse, so the expected a, b, c order can come from the ids and not from the order
  // of the calls.
  l.s.schedule(2, 10);
  l.s.schedule(1, 10);
  l.s.schedule(0, 10);
  l.s.run_until(10);
  EXPECT_EQ(l.log, (std::vector<Firing>{{"a", 10, 0}, {"b", 10, 0}, {"c", 10, 0}}));
  EXPECT_EQ(l.s.now, 10u);
}

TEST(Scheduler, FiresInTimeOrderUpToTargetInclusive) {
  Logged l;
  l.add("a");
  l.add("b");
  l.add("c");
  l.s.schedule(0, 30);
  l.s.schedule(1, 20);
  l.s.schedule(2, 31);
  l.s.run_until(30);
  EXPECT_EQ(l.log, (std::vector<Firing>{{"b", 20, 0}, {"a", 30, 0}}));
  // The event at 31 is one cycle past the target and stays pending, while the one at exactly 30
  // has fired.
  EXPECT_EQ(l.s.next(), 31u);
  EXPECT_EQ(l.s.now, 30u);
}

TEST(Scheduler, ZeroDelayRearmFiresAgainBeforeHigherIdAtSameCycle) {
  Scheduler s;
  std::vector<std::string> log;
  int count = 0;
  // Captured by reference, since the id is not known until add returns; it is set before the first
  // firing.
  int32_t a = -1;
  a = s.add("a", [&](uint64_t, uint64_t) {
    log.push_back("a");
    // The limit ends the run: a zero-delay re-arm puts the event back at the same cycle, so
    // re-arming without a bound would keep run_until at cycle 5.
    if (++count < 3)
      s.schedule(a, 0);
  });
  s.add("b", [&](uint64_t, uint64_t) { log.push_back("b"); });
  s.schedule(1, 5);
  s.schedule(0, 5);
  s.run_until(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a", "b"}));
}

TEST(Scheduler, PeriodicSelfRearmKeepsExactDueTimes) {
  Scheduler s;
  std::vector<uint64_t> due_times;
  int32_t id = -1;
  id = s.add("tick", [&](uint64_t now, uint64_t late) {
    due_times.push_back(now - late);
    // The delay counts from the current clock, so taking off the lateness keeps the period at
    // exactly 100 from one due time to the next, without drift.
    s.schedule(id, 100 - late);
  });
  s.schedule(id, 100);
  s.run_until(350);
  EXPECT_EQ(due_times, (std::vector<uint64_t>{100, 200, 300}));
  EXPECT_EQ(s.next(), 400u);
}

TEST(Scheduler, OverdueEventsFireAtCurrentClockWithLateness) {
  Logged l;
  l.add("a");
  l.s.schedule(0, 40);
  l.s.now = 100; // the clock was moved past the event without firing it
  // Target behind the clock: the clock stays, the overdue event fires late.
  l.s.run_until(50);
  EXPECT_EQ(l.log, (std::vector<Firing>{{"a", 100, 60}}));
  EXPECT_EQ(l.s.now, 100u);
}

TEST(Scheduler, CancelAndReplace) {
  Logged l;
  l.add("a");
  l.add("b");
  EXPECT_EQ(l.s.next(), kNever);
  l.s.schedule(0, 10);
  l.s.schedule(1, 20);
  // Scheduling at kNever disarms the event, and the other event becomes the earliest.
  l.s.schedule(0, kNever);
  EXPECT_EQ(l.s.next(), 20u);
  l.s.schedule(1, 50); // replaces, fires once
  l.s.run_until(1000);
  EXPECT_EQ(l.log, (std::vector<Firing>{{"b", 50, 0}}));
  EXPECT_EQ(l.s.next(), kNever);
  EXPECT_EQ(l.s.now, 1000u);
}

// The earliest due time follows every re-arm: the earliest event moved later
// or earlier, another moved ahead of it, a tie broken by moving one of the two.
TEST(Scheduler, NextFollowsEveryRearm) {
  struct Case {
    uint64_t a, b, then_a, next, after; // after: next() once the run reaches `next`
  };
  // For example, {10, 30, 50, 30, 50}: the earliest event moves from 10 to 50, so next() must
  // become 30, the other event, and 50 once that one has fired.
  for (const Case c : {Case{10, 30, 50, 30, 50}, Case{10, 30, 5, 5, 30}, Case{30, 10, 5, 5, 10},
                       Case{30, 10, 50, 10, 50}, Case{10, 10, 20, 10, 20}, Case{10, 10, kNever, 10, kNever},
                       Case{10, kNever, kNever, kNever, kNever}}) {
    Logged l;
    l.add("a");
    l.add("b");
    l.s.schedule(0, c.a);
    l.s.schedule(1, c.b);
    EXPECT_EQ(l.s.next(), std::min(c.a, c.b));
    l.s.schedule(0, c.then_a);
    EXPECT_EQ(l.s.next(), c.next) << c.a << " " << c.b << " " << c.then_a;
    // When nothing is armed there is no due time to run to, so an ordinary target of 100 is used.
    l.s.run_until(c.next == kNever ? 100 : c.next);
    EXPECT_EQ(l.s.next(), c.after) << c.a << " " << c.b << " " << c.then_a;
  }
}

TEST(Scheduler, EmptySchedulerAdvancesClockOnly) {
  Scheduler s;
  EXPECT_EQ(s.next(), kNever);
  s.run_until(77);
  EXPECT_EQ(s.now, 77u);
  s.run_until(10);
  EXPECT_EQ(s.now, 77u);
}

TEST(Scheduler, CallbackMayRegisterEventsThatFireInTheSameRun) {
  Scheduler s;
  std::vector<std::string> log;
  s.add("first", [&](uint64_t, uint64_t) {
    // Enough new events to force the array to grow under the running callback.
    for (int i = 0; i < 20; ++i)
      s.add("x", [&](uint64_t, uint64_t) {});
    // Armed while the clock stands at 1, so it is due at 1 + 3 = 4, still within the run to 10.
    // The twenty fillers are never armed and do not fire.
    int32_t late = s.add("late", [&](uint64_t now, uint64_t) { log.push_back("late@" + std::to_string(now)); });
    s.schedule(late, 3);
    log.push_back("first");
  });
  s.schedule(0, 1);
  s.run_until(10);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late@4"}));
}
