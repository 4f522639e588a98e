// Spawn scripts on a scripted scroll, over frames, with a double at the
// record functions, and the groups a record waits on.
#include <gtest/gtest.h>

#include "game/enemies/tests/fixture.h"
#include "game/stage/globals.h"
#include "testkit/script_records.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

// Runs spawn scripts frame by frame and notes on which frames their records call a function. Tests
// write records at kScript, start() creates the script task and returns its data address, and
// run() moves the scroll, steps the script and collects the calls that reach the double at kSpawn.
// Script state lives in guest memory, so a second run() on the same address goes on where the
// first stopped.
constexpr uint32_t kScript = 0x8C360000;
constexpr uint32_t kSpawn = 0x8C0A0000; // a record function
constexpr uint32_t kScrollPosition = game::stage::kScrollPosition;

class ScriptTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    guest::write_float(kScrollPosition, 0.0f);
    guest::write32(kScriptGroups, 0);
    spawn = std::make_unique<testkit::DispatchDouble>(kSpawn);
  }
  // fire and skip are the numbers of records to move on when the matching condition holds; a fire
  // of 0 stays on the same record.
  void record(uint32_t i, uint16_t flags, int32_t value, uint8_t fire, uint8_t skip = 0, uint32_t function = kSpawn,
              uint8_t group = 0) {
    testkit::write_script_record(kScript, i, {flags, value, fire, skip, function, group});
  }
  uint32_t start() {
    game::scriptStart(gptr<game::ScriptRecord>(kScript));
    // Takes the task from the second word of list 3's entry, so it must be read before another
    // task joins that list. The script's data begins 24 bytes into the task.
    return guest::read32(game::core::kTaskLists + 8 * 3 + 4) + 24;
  }
  // The frames of the record functions' calls.
  std::vector<uint32_t> run(uint32_t S, int frames, float scroll_step = 0) {
    std::vector<uint32_t> calls_at;
    for (int f = 0; f < frames; ++f) {
      // The scroll moves before the script runs: with a step of 1 from 0, frame 4 sees 5, the
      // first value past 4.
      guest::write_float(kScrollPosition, guest::read_float(kScrollPosition) + scroll_step);
      // The double keeps its calls across frames and runs, so only those beyond this count belong
      // to the current frame. Two calls in one frame give its number twice.
      const size_t before = spawn->calls().size();
      // This byte of the task header is nonzero once the script has ended, and an ended script
      // must not be stepped.
      if (guest::read8(S - 23) != 0)
        break;
      game::scriptRun(gptr<game::Script>(S));
      for (size_t k = before; k < spawn->calls().size(); ++k)
        calls_at.push_back(static_cast<uint32_t>(f));
    }
    return calls_at;
  }
  std::unique_ptr<testkit::DispatchDouble> spawn;
};

TEST_F(ScriptTest, Conditions) {
  struct Case {
    const char* what;
    uint16_t flags;
    int32_t value;
    uint8_t fire, skip;
    float scroll_step;
    std::vector<uint32_t> calls; // frames of the first record's calls
    uint32_t record_after;       // records moved on after 6 frames
  } cases[] = {
      {"frames 0, step 1: at once and the next too", 0x0004, 0, 1, 0, 0, {0, 0}, 2},
      {"scroll past 4 (not at 4)", 0x0001, 4, 1, 0, 1, {4, 4}, 2},
      {"0x0003 fires: bit 0 first", 0x0003, 2, 1, 5, 1, {2, 2}, 2},
      {"fire step 0 fires every frame", 0x0004, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5}, 0},
      {"skip after 3 frames, no call", 0x0008, 3, 1, 2, 0, {}, 2},
      {"waits forever", 0x0000, 0, 1, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the script task of the case before, so that start() finds the new one.
    game::taskInitLists();
    guest::write_float(kScrollPosition, 0.0f);
    // Destroys the old double first; a plain assignment would build the new one while the old
    // still stood at the same address.
    spawn.reset();
    spawn = std::make_unique<testkit::DispatchDouble>(kSpawn);
    record(0, c.flags, c.value, c.fire, c.skip);
    record(1, 0x0004, 0, 1);
    // A wait of 1000 frames holds the script here for the rest of the 6 frames, whether it came by
    // firing twice or by a skip of 2.
    record(2, 0x0004, 1000, 1);
    record(3, 0x0004, 1000, 1);
    const uint32_t S = start();
    EXPECT_EQ(run(S, 6, c.scroll_step), c.calls);
    EXPECT_EQ(guest::read32(S + kScriptRecord), kScript + kScriptRecordSize * c.record_after);
    if (!spawn->calls().empty()) {
      EXPECT_EQ(spawn->calls()[0].words[0], kScript + 12);
    }
  }
}

TEST_F(ScriptTest, FramesCountOnlyWhenWaitingAndAnEndRecordEnds) {
  record(0, 0x0004, 2, 1);
  record(1, 0x2000 | 0x8000, 5, 1); // total frames >= 5, then end
  const uint32_t S = start();
  EXPECT_EQ(run(S, 3), (std::vector<uint32_t>{2}));
  // Frames 0 and 1 wait, bringing both counts to 2. Frame 2 fires record 0, which restarts the
  // record's count, then waits on record 1: 1 for the record, 3 in total.
  EXPECT_EQ(guest::read32(S + kScriptRecordFrames), 1u);
  EXPECT_EQ(guest::read32(S + kScriptTotalFrames), 3u);
  EXPECT_EQ(run(S, 3), (std::vector<uint32_t>{2}));
  EXPECT_NE(guest::read8(S - 23), 0) << "ended";
}

TEST_F(ScriptTest, GroupsCollectAndAreWaitedOn) {
  const uint32_t T1 = game::taskCreate(0, 0, 16, 3), T2 = game::taskCreate(0, 0, 16, 3);
  spawn->returns(T1);
  record(0, 0x0004 | 0x0800, 0, 1, 0, kSpawn, 2); // add to group 2
  record(1, 0x0004 | 0x0800, 0, 1, 0, kSpawn, 2);
  record(2, 0x0080 | (2 << 4), 0, 1); // wait for group 2
  record(3, 0x0000, 0, 1);
  const uint32_t S = start();
  run(S, 1);
  EXPECT_EQ(game::scriptGroupCount(2), 2);
  EXPECT_EQ(guest::read32(kScriptGroupMembers + 1024 * 2), T1);
  // The double returns T1 for both calls, so the second member is replaced by hand to get two
  // different tasks.
  guest::write32(kScriptGroupMembers + 1024 * 2 + 4, T2);
  game::taskEnd(T1);
  game::scriptGroupsUpdate();
  EXPECT_EQ(game::scriptGroupCount(2), 1);
  EXPECT_EQ(guest::read32(kScriptGroupMembers + 1024 * 2), T2);
  run(S, 1);
  // T2 is still in group 2, so the script stays on record 2.
  EXPECT_EQ(guest::read32(S + kScriptRecord), kScript + 2 * kScriptRecordSize);
  game::taskEnd(T2);
  game::scriptGroupsUpdate();
  run(S, 1);
  EXPECT_EQ(guest::read32(S + kScriptRecord), kScript + 3 * kScriptRecordSize);
}

TEST_F(ScriptTest, GroupRemoveClosesTheGapAndBoundsHold) {
  for (uint32_t i = 0; i < 3; ++i)
    game::scriptGroupAdd(1, gptr<void>(0x8C370000 + 16 * i));
  game::scriptGroupRemove(1, 0);
  EXPECT_EQ(game::scriptGroupCount(1), 2);
  EXPECT_EQ(guest::read32(kScriptGroupMembers + 1024), 0x8C370010u);
  EXPECT_EQ(guest::read32(kScriptGroupMembers + 1028), 0x8C370020u);
  game::scriptGroupRemove(3, 0);
  EXPECT_EQ(game::scriptGroupCount(3), 0) << "no remove from an empty group";
  testing::internal::CaptureStderr();
  // A group's table is 1024 bytes, or 256 words, and group 1's follows directly, so 300 unchecked
  // adds would run into it.
  for (uint32_t i = 0; i < 300; ++i)
    game::scriptGroupAdd(0, gptr<void>(0x8C380000 + 16 * i));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(game::scriptGroupCount(0), 255);
  EXPECT_EQ(game::scriptGroupCount(1), 2) << "group 1 untouched";
}

TEST_F(ScriptTest, AThousandRecordsAFrameAtMost) {
  for (uint32_t i = 0; i < 1500; ++i)
    record(i, 0x0004, 0, 1, 0, 0);
  record(1500, 0x0000, 0, 1, 0, 0);
  const uint32_t S = start();
  run(S, 1);
  // The first frame stops after 1024 records although the next is ready; the second does the other
  // 476 and waits at record 1500.
  EXPECT_EQ(guest::read32(S + kScriptRecord), kScript + 1024 * kScriptRecordSize);
  run(S, 1);
  EXPECT_EQ(guest::read32(S + kScriptRecord), kScript + 1500 * kScriptRecordSize);
}

} // namespace
