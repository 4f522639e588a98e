// The task lists: creation order, the kill countdown, levels, removal from
// inside a pass, exhaustion, and the bounded walks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/tests/fixture.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using game::core::kTaskDestructor;

// Callbacks at invented guest addresses, each a double that logs "<name>
// <data>" and then runs an optional action.
class Actors {
public:
  // Registers a callback and gives its guest address. Addresses are 0x20 apart in order of adding,
  // so the third is 0x8C0E1040. The double keeps a pointer to this object, which must therefore
  // stay in place while lists run.
  uint32_t add(const std::string& name, std::function<void(uint32_t data)> action = {}) {
    const uint32_t address = 0x8C0E1000 + 0x20 * static_cast<uint32_t>(doubles_.size());
    doubles_.push_back(std::make_unique<testkit::DispatchDouble>(address));
    doubles_.back()->answers([this, name, action](const CallArgs& a) {
      // The name is logged before the action runs, so anything the action causes to be logged
      // comes after it.
      log.push_back(name + " " + std::to_string(a.int_words[0]));
      if (action)
        action(a.int_words[0]);
      return CallResult{};
    });
    return address;
  }
  std::vector<std::string> log;

private:
  // Held by pointer so that the doubles keep their addresses when the vector grows.
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

std::string d(uint32_t data) { return std::to_string(data); }

using TaskTest = CoreTest;

TEST_F(TaskTest, TasksRunInCreationOrderAndCreatedOnesRunInTheSamePass) {
  Actors actors;
  uint32_t late = 0;
  const uint32_t third_update = actors.add("late");
  const uint32_t update = actors.add("update", [&](uint32_t data) {
    // The test on `late` makes only the first call create a task; without it the second task would
    // add another one.
    if (late == 0 && data != 0)
      late = game::taskCreate(third_update, 0, 8, 3);
  });
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  const uint32_t b = game::taskCreate(update, 0, 0, 3);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // The header's first byte is the task's level, and a new task starts at 128.
  EXPECT_EQ(guest::read8(header(a)), 128);
  EXPECT_EQ(head(3), header(a));
  game::taskRunList(3);
  // The late task is appended to the tail while the pass is under way, so the runner reaches it
  // before it stops.
  EXPECT_EQ(actors.log, (std::vector<std::string>{"update " + d(a), "update " + d(b), "late " + d(late)}));
  EXPECT_EQ(tail(3), header(late));
  EXPECT_EQ(testkit::check_task_lists(), "");
}

TEST_F(TaskTest, TheKillCountdownAndLevels) {
  struct Case {
    const char* what;
    std::function<void(uint32_t task)> end;
    // T stands for the task's address, which is known only once the case has created its task.
    std::vector<std::string> first, second; // log of run+draw, then of the next run
  };
  Actors actors;
  const uint32_t update = actors.add("update");
  const uint32_t draw = actors.add("draw");
  const uint32_t destructor = actors.add("gone");
  // Logs under the same name as the plain update but has its own address, since killing by update
  // function compares addresses.
  const uint32_t ends_itself = actors.add("update", [](uint32_t data) { game::taskEnd(data); });
  uint32_t t = 0;
  // A kill by level takes tasks at or below the level given: a new task at 128 goes, one raised to
  // 200 stays. With the countdown at 3 the task is neither run nor drawn in the two runs here, and
  // it is still linked until the clean-up below.
  const std::vector<Case> cases = {
      {"alive", [](uint32_t) {}, {"update T", "draw T"}, {"update T"}},
      {"ended before its run: removed without its update", [](uint32_t x) { game::taskEnd(x); }, {"gone T"}, {}},
      {"countdown 3: two frames unseen, then removed", [](uint32_t x) { guest::write8(header(x) + 1, 3); }, {}, {}},
      {"killed by level 128", [](uint32_t) { game::taskKillLevel(2, 128); }, {"gone T"}, {}},
      {"spared at level 200",
       [](uint32_t x) {
         guest::write8(header(x), 200);
         game::taskKillLevel(2, 128);
       },
       {"update T", "draw T"},
       {"update T"}},
      {"killed by its update function", [&](uint32_t) { game::taskKillUpdate(2, update); }, {"gone T"}, {}},
      {"another update function spares it",
       [&](uint32_t) { game::taskKillUpdate(2, draw); },
       {"update T", "draw T"},
       {"update T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t = game::taskCreate(update, draw, 4, 2);
    // The destructor is set in the header after creation; without it a removal would leave no
    // trace in the log.
    guest::write32(header(t) + kTaskDestructor, destructor);
    c.end(t);
    // Only the last character is replaced, so T has to end each entry. The task's address is read
    // when this is called, after `t` has been set.
    auto expected = [&](std::vector<std::string> v) {
      for (auto& s : v)
        s.replace(s.size() - 1, 1, d(t));
      return v;
    };
    actors.log.clear();
    game::taskRunList(2);
    game::taskDrawList(2);
    EXPECT_EQ(actors.log, expected(c.first));
    actors.log.clear();
    game::taskRunList(2);
    EXPECT_EQ(actors.log, expected(c.second));
    // Removes whatever the case left alive at once, without waiting for a run, so the next case
    // starts on an empty list. Its log entry is cleared before the next comparison.
    game::taskRemoveLevel(2, 255);
    EXPECT_EQ(head(2), 0u);
    EXPECT_EQ(tail(2), 0u);
  }
  // A task that ends itself in its update is not drawn, and goes at the next run.
  t = game::taskCreate(ends_itself, draw, 4, 2);
  guest::write32(header(t) + kTaskDestructor, destructor);
  actors.log.clear();
  game::taskRunList(2);
  game::taskDrawList(2);
  game::taskRunList(2);
  // There is no draw entry: ending a task only marks it, the draw pass skips marked tasks, and the
  // next run calls the destructor and unlinks it.
  EXPECT_EQ(actors.log, (std::vector<std::string>{"update " + d(t), "gone " + d(t)}));
  EXPECT_EQ(head(2), 0u);
}

TEST_F(TaskTest, EndingATaskOfALaterListRemovesItBeforeItsUpdate) {
  Actors actors;
  uint32_t victim = 0;
  // Captured by reference because the victim is created after the killer; a copy would hold 0.
  const uint32_t killer = actors.add("killer", [&](uint32_t) { game::taskEnd(victim); });
  const uint32_t update = actors.add("victim");
  game::taskCreate(killer, 0, 0, 1);
  victim = game::taskCreate(update, 0, 0, 3);
  // List 1 runs before list 3, so the victim is already marked when its own list comes up, and it
  // is removed without being updated.
  for (int32_t list = 0; list <= 5; ++list)
    game::taskRunList(list);
  // A task's data follows its 24-byte header, so the address passed to a callback is the header
  // plus 24.
  EXPECT_EQ(actors.log, std::vector<std::string>{"killer " + d(head(1) + 24)});
  EXPECT_EQ(head(3), 0u);
}

TEST_F(TaskTest, RemovalRunsTheDestructorWithTheHeaderAndRelinks) {
  Actors actors;
  std::vector<uint32_t> second_words;
  // A double of its own, because Actors logs only the first argument and the second is needed
  // here.
  testkit::DispatchDouble destructor(0x8C0E1F00);
  destructor.answers([&](const CallArgs& a) {
    second_words.push_back(a.int_words[1]);
    return CallResult{};
  });
  const uint32_t a = game::taskCreate(0, 0, 0, 4);
  const uint32_t b = game::taskCreate(0, 0, 0, 4);
  const uint32_t c = game::taskCreate(0, 0, 0, 4);
  guest::write32(header(b) + kTaskDestructor, 0x8C0E1F00);
  // Removing a task gives the header of the one after it, or 0 at the end of the list, so a walk
  // can go on without reading the removed header.
  EXPECT_EQ(game::taskRemove(4, header(b)), header(c));
  EXPECT_EQ(second_words, std::vector<uint32_t>{header(b)});
  EXPECT_EQ(destructor.calls().at(0).words[0], b);
  // The word at 20 links to the next task and the word at 16 to the previous one; both neighbours
  // must be joined when the middle task goes.
  EXPECT_EQ(guest::read32(header(a) + 20), header(c));
  EXPECT_EQ(guest::read32(header(c) + 16), header(a));
  EXPECT_EQ(game::taskRemove(4, header(c)), 0u);
  EXPECT_EQ(tail(4), header(a));
  EXPECT_EQ(game::taskRemove(4, header(a)), 0u);
  EXPECT_EQ(head(4), 0u);
  EXPECT_EQ(tail(4), 0u);
}

TEST_F(TaskTest, ATaskRemovedInItsOwnUpdateLeavesTheRunnerItsNext) {
  testkit::AllocationSwitch poison;
  // Freed blocks are overwritten, so a runner that took the next link from the removed header
  // would not reach the second task.
  poison.poison_freed();
  Actors actors;
  // The list number is fixed in the action and must be the one the task is created on.
  const uint32_t removes_itself = actors.add("self", [](uint32_t data) { game::taskRemove(5, header(data)); });
  const uint32_t update = actors.add("next");
  const uint32_t a = game::taskCreate(removes_itself, 0, 0, 5);
  const uint32_t b = game::taskCreate(update, 0, 0, 5);
  game::taskRunList(5);
  EXPECT_EQ(actors.log, (std::vector<std::string>{"self " + d(a), "next " + d(b)}));
  EXPECT_EQ(head(5), header(b));
  EXPECT_EQ(testkit::check_task_lists(), "");
}

// A task that removes itself and a neighbour in one update, in either order:
// the runner goes on with the task after both, never in a freed block.
TEST_F(TaskTest, AnUpdateThatRemovesItselfAndItsSuccessorLeavesTheRunnerTheTaskAfterBoth) {
  for (const bool self_first : {true, false}) {
    SCOPED_TRACE(self_first ? "itself, then its successor" : "its successor, then itself");
    testkit::AllocationSwitch poison;
    poison.poison_freed();
    Actors actors;
    const uint32_t both = actors.add("both", [self_first](uint32_t data) {
      // Read before either removal, since the header may already be freed when the link is needed.
      const uint32_t successor = guest::read32(header(data) + game::core::kTaskNext);
      if (self_first) {
        game::taskRemove(4, header(data));
        game::taskRemove(4, successor);
      } else {
        game::taskRemove(4, successor);
        game::taskRemove(4, header(data));
      }
    });
    const uint32_t other = actors.add("other");
    const uint32_t a = game::taskCreate(both, 0, 0, 4);
    const uint32_t b = game::taskCreate(other, 0, 0, 4);
    const uint32_t c = game::taskCreate(other, 0, 0, 4);
    ASSERT_NE(b, 0u);
    testing::internal::CaptureStderr();
    game::taskRunList(4);
    // A walk that goes astray reports on stderr, so silence is part of the result.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(actors.log, (std::vector<std::string>{"both " + d(a), "other " + d(c)}));
    EXPECT_EQ(head(4), header(c));
    EXPECT_EQ(testkit::check_task_lists(), "");
    // Empties the list so that the second order starts from the same state.
    game::taskRemove(4, header(c));
  }
}

TEST_F(TaskTest, ASerialTellsALiveTaskFromALaterOneInItsBlock) {
  Actors actors;
  const uint32_t update = actors.add("u");
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  // The serial names this one creation, while the address names only the block, which may be used
  // again.
  const uint32_t serial = game::core::taskSerial(a);
  EXPECT_NE(serial, 0u);
  for (int frame = 0; frame < 3; ++frame)
    game::taskRunList(3);
  EXPECT_EQ(game::core::taskSerial(a), serial); // kept across frames
  EXPECT_EQ(game::core::taskLinked(a), 3);
  game::taskEnd(a);
  // Ending only marks the task. This run unlinks it, and from then on the serial is 0 and the list
  // -1.
  game::taskRunList(3);
  EXPECT_EQ(game::core::taskSerial(a), 0u);
  EXPECT_EQ(game::core::taskLinked(a), -1);
  // The same kind of task in the freed block is another task.
  const uint32_t b = game::taskCreate(update, 0, 16, 3);
  // The rest means something only if the allocator hands back the same block; at another address a
  // differing serial would prove nothing.
  ASSERT_EQ(b, a);
  EXPECT_NE(game::core::taskSerial(b), 0u);
  EXPECT_NE(game::core::taskSerial(b), serial);
  EXPECT_EQ(game::core::taskLinked(b), 3);
  EXPECT_EQ(game::core::taskSerial(0x8C100000), 0u); // no task there
  // A creation that finds no memory gives no task and spends no serial.
  const uint32_t before = game::core::taskSerial(b);
  {
    // The limit lasts only for this scope, so the creation after it succeeds again.
    testkit::AllocationSwitch limit;
    limit.fail_after(0);
    EXPECT_EQ(game::taskCreate(update, 0, 16, 3), 0u);
  }
  const uint32_t c = game::taskCreate(update, 0, 16, 3);
  // Serials go up by one for each task made, so a step of exactly 1 shows that the failed creation
  // used none.
  EXPECT_EQ(game::core::taskSerial(c), before + 1);
}

// A word that holds a task: the task while it lives, 0 once it ends, is
// removed or its block holds a later task, even one of the same kind.
TEST_F(TaskTest, AHeldTaskIsGoneWhenItEndsOrItsBlockHoldsAnotherTask) {
  Actors actors;
  const uint32_t update = actors.add("u");
  constexpr uint32_t kWord = 0x8C0E8000;
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  // Stores the address in the word and also remembers which task it was, so that a later task at
  // the same address can be told apart.
  game::core::taskHold(kWord, a);
  EXPECT_EQ(guest::read32(kWord), a);
  game::taskRunList(3);
  EXPECT_EQ(game::core::taskHeld(kWord), a);
  game::taskEnd(a);
  EXPECT_EQ(game::core::taskHeld(kWord), 0u); // ending
  game::taskRunList(3);
  const uint32_t b = game::taskCreate(update, 0, 16, 3);
  ASSERT_EQ(b, a);                            // the same block, the same kind
  EXPECT_EQ(game::core::taskHeld(kWord), 0u); // but another task
  EXPECT_EQ(guest::read32(kWord), a);         // the word is the holder's to clear
  game::core::taskHold(kWord, b);
  EXPECT_EQ(game::core::taskHeld(kWord), b);
  // A word filled otherwise counts while a list holds its task.
  guest::write32(kWord + 4, b);
  EXPECT_EQ(game::core::taskHeld(kWord + 4), b);
  guest::write32(kWord + 4, 0x8C0E9000);
  EXPECT_EQ(game::core::taskHeld(kWord + 4), 0u);
  game::core::taskHold(kWord, 0);
  EXPECT_EQ(game::core::taskHeld(kWord), 0u);
}

TEST_F(TaskTest, AHeldTaskOfAKindIsHeldWhileItRunsThatUpdate) {
  Actors actors;
  const uint32_t update = actors.add("u"), other = actors.add("v");
  constexpr uint32_t kWord = 0x8C0E8000;
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  game::core::taskHold(kWord, a);
  // The kind is the update function in the task's header at the time of asking, not the one it had
  // when it was held.
  EXPECT_EQ(game::core::taskHeldAs(kWord, update), a);
  EXPECT_EQ(game::core::taskHeldAs(kWord, other), 0u);
  guest::write32(header(a) + game::core::kTaskUpdate, other); // the task changes kind
  EXPECT_EQ(game::core::taskHeldAs(kWord, update), 0u);
  EXPECT_EQ(game::core::taskHeldAs(kWord, other), a);
  game::taskEnd(a);
  EXPECT_EQ(game::core::taskHeldAs(kWord, other), 0u);
}

TEST_F(TaskTest, AKeptSerialIsAliveUntilItsTaskEnds) {
  Actors actors;
  const uint32_t update = actors.add("u");
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  const uint32_t serial = game::core::taskSerial(a);
  EXPECT_TRUE(game::core::taskAlive(a, serial));
  // Serial 0 means no task, so it is not alive even when paired with a living task's address.
  EXPECT_FALSE(game::core::taskAlive(a, 0));
  game::taskEnd(a);
  EXPECT_FALSE(game::core::taskAlive(a, serial)); // ending
  game::taskRunList(3);
  // The same block must come back here, or the check below would be testing an address with no
  // task.
  ASSERT_EQ(game::taskCreate(update, 0, 16, 3), a);
  EXPECT_FALSE(game::core::taskAlive(a, serial)); // another task in the block
}

TEST_F(TaskTest, ForgottenWordsHoldNothingUntilHeldAgain) {
  Actors actors;
  const uint32_t update = actors.add("u");
  constexpr uint32_t kBlock = 0x8C0E8000;
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  const uint32_t b = game::taskCreate(update, 0, 16, 3);
  game::core::taskHold(kBlock, a);
  guest::write32(kBlock + 4, a); // filled otherwise
  guest::write32(kBlock + 8, 0);
  game::core::taskHold(kBlock + 12, b);
  // Covers the words at 0, 4 and 8; the one at 12 lies just past the 12 bytes and keeps its task.
  game::core::taskForget(kBlock, 12);
  EXPECT_EQ(game::core::taskHeld(kBlock), 0u);
  // Task a is still alive and this word still names it, so without the forgetting the word would
  // count as any directly written one does.
  EXPECT_EQ(game::core::taskHeld(kBlock + 4), 0u);
  EXPECT_EQ(game::core::taskHeld(kBlock + 8), 0u);
  EXPECT_EQ(game::core::taskHeld(kBlock + 12), b) << "past the block";
  EXPECT_EQ(guest::read32(kBlock), a) << "the words themselves are the new task's";
  game::core::taskHold(kBlock, a);
  EXPECT_EQ(game::core::taskHeld(kBlock), a);
  // Forgetting applies to the value the word had then. Storing a different address makes the word
  // count again without a new hold.
  guest::write32(kBlock + 4, b); // another address stored otherwise
  EXPECT_EQ(game::core::taskHeld(kBlock + 4), b);
}

// A removed task's block, made another task's, holds nothing of what the old
// task held, though its words still name the old task's still-living ones.
TEST_F(TaskTest, ARemovedTasksWordsHoldNothingForTheTaskThatReusesItsBlock) {
  Actors actors;
  const uint32_t update = actors.add("u");
  const uint32_t held = game::taskCreate(update, 0, 16, 3);
  const uint32_t a = game::taskCreate(update, 0, 16, 3);
  // Offsets 4 and 8 lie within the 16 data bytes of task a, one word held and one written
  // directly, so that both kinds are covered.
  game::core::taskHold(a + 4, held);
  guest::write32(a + 8, held); // filled otherwise
  game::taskEnd(a);
  game::taskRunList(3);
  const uint32_t b = game::taskCreate(update, 0, 16, 3);
  ASSERT_EQ(b, a);
  // Creation does not clear the data, so the old addresses are still there. Task `held` is still
  // alive, so the zeros below come from the block changing hands and not from its end.
  EXPECT_EQ(guest::read32(b + 4), held) << "the words themselves are the new task's";
  EXPECT_EQ(game::core::taskHeld(b + 4), 0u);
  EXPECT_EQ(game::core::taskHeld(b + 8), 0u);
  game::core::taskHold(b + 4, held);
  EXPECT_EQ(game::core::taskHeld(b + 4), held);
}

TEST_F(TaskTest, ExhaustionGivesZeroAndLeavesTheListsAlone) {
  const uint32_t a = game::taskCreate(0, 0, 0, 0);
  testkit::AllocationSwitch limit;
  limit.fail_after(0);
  // Recording starts once the first task exists, so a failed creation that had already changed its
  // links would be seen.
  const testkit::WriteSet writes;
  EXPECT_EQ(game::taskCreate(0x8C0E1000, 0, 8, 0), 0u);
  EXPECT_EQ(game::taskCreate(0x8C0E1000, 0, 8, 6), 0u);
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
  EXPECT_EQ(head(0), header(a));
  EXPECT_EQ(tail(0), header(a));
}

TEST_F(TaskTest, ACycleIsReportedNotFollowed) {
  Actors actors;
  const uint32_t update = actors.add("u");
  const uint32_t a = game::taskCreate(update, 0, 0, 3);
  const uint32_t b = game::taskCreate(update, 0, 0, 3);
  // The list now runs a, b, a and so on, with no end. Each walk has to stop by itself and report
  // it.
  guest::write32(header(b) + 20, header(a)); // b's next is a again
  testing::internal::CaptureStderr();
  // Level 0 is below both tasks' 128, so nothing is killed and the walk has to go through the
  // whole loop.
  game::taskKillLevel(3, 0);
  game::taskRunList(3);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("game: task list 3 does not end"), std::string::npos) << said;
  EXPECT_NE(testkit::check_task_lists().find("list 3 does not end"), std::string::npos);
  // Looking up a task that is in the loop still finds it.
  EXPECT_EQ(game::core::taskLinked(a), 3);
  // Restores the end of the list so that the checks below, and whatever walks it later, find a
  // proper list.
  guest::write32(header(b) + 20, 0);
  EXPECT_EQ(testkit::check_task_lists(), "");
  EXPECT_EQ(game::core::taskLinked(0x8C0E0000), -1);
}

} // namespace
