// Lanes: when their records fire, what the called function sees, and how a
// lane ends; the backgrounds' ends and draws.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/stage/globals.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

// A lane is a task that walks a table of records and calls each record's function with the
// record's block once a scrolled distance has been covered. These tests write such tables into
// guest memory, start a lane on them and step frames, while a double at one guest address notes
// the frame and the y it was given. Every lane has two distance counters, A and B, and a record's
// flags choose which one it waits on. The last tests cover the command that starts a set of lanes
// and a background that ends at a scroll limit.
constexpr uint32_t kFn = 0x8C0E4000;    // a lane function, doubled by address
constexpr uint32_t kTable = 0x8C340000; // lane tables in main memory

// Just the fields the tests vary; lane() fills in the rest. Bit 0 of the flags makes the record
// wait on counter A instead of B, and bit 7 marks the last record of the table.
struct Record {
  uint8_t flags, repeats;
  float distance, y;
};

class LaneTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    fn.answers([this](const CallArgs& a) {
      // The y is taken during the call because the lane alters it in the table for a late record
      // and puts it back afterwards.
      fired.push_back({frame_no, guest::read_float(a.int_words[0] + 4)});
      return CallResult{};
    });
  }
  // Writes the records from `at` on and starts a lane on them.
  uint32_t lane(const std::vector<Record>& records, uint32_t at = kTable) {
    for (size_t i = 0; i < records.size(); ++i) {
      const uint32_t r = at + kLaneRecordSize * static_cast<uint32_t>(i);
      guest::write8(r + kLaneRecordFlags, records[i].flags);
      guest::write8(r + kLaneRecordRepeats, records[i].repeats);
      guest::write_float(r + kLaneRecordDistance, records[i].distance);
      guest::write32(r + kLaneRecordFunction, kFn);
      for (uint32_t k = 0; k < 64; k += 4)
        guest::write32(r + kLaneRecordBlock + k, 0);
      guest::write_float(r + kLaneRecordBlock + 4, records[i].y);
    }
    game::ch3LaneStart(3, at);
    return tasks(0, at::kCh3LaneUpdate).back();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      frame();
    }
  }
  struct Fired {
    int frame;
    float y;
    bool operator==(const Fired&) const = default;
  };
  // Stands at the address that lane() writes into every record, so a lane reaches it through the
  // same lookup as a real creator.
  testkit::DispatchDouble fn{kFn};
  std::vector<Fired> fired;
  int frame_no = 0;
};

// Counters start at 0 and are tested before they grow, so frame n sees 0.5 * (n - 1) and a
// distance of 1 fires on frame 3. Firing on B takes the distance off the counter, so each repeat
// waits again, on frames 3, 5 and 7. Firing on A takes nothing off, so its repeats all come at
// once.
TEST_F(LaneTest, RecordsFireByTheirCounters) {
  struct Case {
    const char* name;
    std::vector<Record> records;
    std::vector<Fired> expected;
  };
  // The scroll step is -0.5, so a counter grows by 0.5 a frame.
  const Case cases[] = {
      {"distance 0 fires on the first frame", {{0x80, 0, 0.0f, 10.0f}}, {{1, 10.0f}}},
      {"a negative distance fires at once, late by its size", {{0x80, 0, -1.0f, 10.0f}}, {{1, 9.0f}}},
      {"a late record starts where it would have been", {{0x80, 0, 0.75f, 10.0f}}, {{3, 9.75f}}},
      {"repeats on B wait the distance again", {{0x80, 2, 1.0f, 4.0f}}, {{3, 4.0f}, {5, 4.0f}, {7, 4.0f}}},
      {"repeats on A come in one frame", {{0x81, 2, 1.0f, 4.0f}}, {{3, 4.0f}, {3, 4.0f}, {3, 4.0f}}},
      {"two zero distances on B in one frame", {{0x00, 0, 0.0f, 1.0f}, {0x80, 0, 0.0f, 2.0f}}, {{1, 1.0f}, {1, 2.0f}}},
      {"A keeps counting from the start", {{0x01, 0, 1.0f, 1.0f}, {0x81, 0, 2.0f, 2.0f}}, {{3, 1.0f}, {5, 2.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    frame_no = 0;
    const uint32_t l = lane(c.records);
    // The latest expected call is on frame 7, so eight frames also leave time for the ended lane
    // to go from the list.
    run(8);
    EXPECT_EQ(fired, c.expected);
    EXPECT_TRUE(tasks(0, at::kCh3LaneUpdate).empty()) << "the lane ends after its last record";
    for (size_t i = 0; i < c.records.size(); ++i)
      EXPECT_EQ(f(kTable + kLaneRecordSize * static_cast<uint32_t>(i) + kLaneRecordBlock + 4), c.records[i].y)
          << "the record's y is back at its value";
    (void)l;
  }
}

TEST_F(LaneTest, TheLastFrameDoesNotLowerTheCounters) {
  const uint32_t l = lane({{0x80, 0, 1.0f, 0.0f}});
  run(2);
  EXPECT_EQ(f(l + kLaneB), 1.0f);
  EXPECT_EQ(fired.size(), 0u);
  run(1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_TRUE(ending(l));
  // Both counters stood at 1.0 before the third frame. Firing takes 1.0 off B and leaves A alone,
  // and the frame's usual 0.5 is added to neither.
  EXPECT_EQ(f(l + kLaneB), 0.0f) << "consumed, and not lowered again in the frame it ended";
  EXPECT_EQ(f(l + kLaneA), 1.0f);
}

TEST_F(LaneTest, TheFunctionGetsTheBlockAndTheUpdatesOwnRegisters) {
  lane({{0x80, 0, 0.0f, 0.0f}});
  const uint32_t l = tasks(0, at::kCh3LaneUpdate).back();
  // Calling the update directly lets the test choose its registers. The first integer argument is
  // replaced by the block's address and the others must come through unchanged.
  game::ch3LaneUpdate(l, 11, 22, 33, 1.5f, 2.5f, 3.5f, 4.5f);
  ASSERT_EQ(fn.calls().size(), 1u);
  const auto& c = fn.calls()[0];
  EXPECT_EQ(c.words[0], kTable + kLaneRecordBlock);
  EXPECT_EQ((std::vector<uint32_t>{c.words[1], c.words[2], c.words[3]}), (std::vector<uint32_t>{11, 22, 33}));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::bit_cast<float>(c.args.float_words[i]), 1.5f + static_cast<float>(i));
}

// A table whose last record lost its end flag is walked on, 4,096 records a
// frame; one that walks out of main memory ends.
TEST_F(LaneTest, AnUnendedTableIsWalkedInBoundedSteps) {
  // Every distance is 0, so nothing but the limit per frame stops the walk: 4,096 calls in the
  // first frame and the other 11 in the second.
  std::vector<Record> records(4096 + 11, Record{0x00, 0, 0.0f, 0.0f});
  records.back().flags = 0x80;
  const uint32_t l = lane(records);
  run(1);
  EXPECT_EQ(fired.size(), 4096u);
  EXPECT_FALSE(ending(l));
  run(1);
  EXPECT_EQ(fired.size(), 4107u);
  EXPECT_TRUE(ending(l));
  run(1);

  fired.clear();
  // This address is 64 bytes below the end of main memory, less than one record takes, so the lane
  // must end without calling anything.
  game::ch3LaneStart(0, 0x8CFFFFC0);
  run(2);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(tasks(0, at::kCh3LaneUpdate).empty());
}

// A lane reaches the scenery creators by their guest addresses.
TEST_F(LaneTest, ALaneRecordMakesAWallThroughTheDispatchTable) {
  square(0x8C0E1D0C, 1.0f, "wall kind 2");
  lit(0x8C0A3BCC, 100.0f);
  lit(0x8C0A3BD4, -10.0f);
  lit(0x8C0A3BDC, 20.0f);
  const uint32_t l = lane({{0x80, 0, 0.75f, 30.0f}});
  // lane() has filled in the double's address, so the wall's creator has to replace it before the
  // first frame.
  guest::write32(kTable + kLaneRecordFunction, at::kCh3Wall);
  guest::write8(kTable + kLaneRecordBlock + 56, 2);
  (void)l;
  run(3);
  const auto walls = tasks(1, at::kCh3WallUpdate);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_FALSE(ending(walls[0]));
  // The record fires on frame 3, 0.25 late, so the wall is made at 29.75. List 1 runs after the
  // lane in the same frame and moves it by another -0.5.
  EXPECT_EQ(f(walls[0] + 4), 29.25f) << "made 0.25 late, where it would have been, and moved in list 1";
  EXPECT_EQ(f(kTable + kLaneRecordBlock + 4), 30.0f);
}

TEST_F(LaneTest, LaneCommandsSetTheStepAndStartTheirLanes) {
  word(0x8C0A7264, std::bit_cast<uint32_t>(-0.75f));
  // One command sets the scroll step from its constant and starts four lanes, numbered 0 to 3 in
  // the order of their tables.
  game::ch3LanesPart1();
  EXPECT_EQ(f(kCh3ScrollStep), -0.75f);
  const auto lanes = tasks(0, at::kCh3LaneUpdate);
  ASSERT_EQ(lanes.size(), 4u);
  const uint32_t tables[] = {0x8C0E49A0, 0x8C0E4B1C, 0x8C0E4D7C, 0x8C0E4EAC};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(guest::read8(lanes[i] + kLaneIndex), i);
    EXPECT_EQ(guest::read8(lanes[i] + kLaneState), 0);
    EXPECT_EQ(guest::read32(lanes[i] + kLaneRecord), tables[i]);
  }
}

TEST_F(LaneTest, BackgroundsEndWhenTheScrollReachesTheirLimit) {
  lit(0x8C0A7410, 100.0f, "first background's end");
  lit(0x8C0A73E0, 5.0f);
  lit(0x8C0A73E8, 6.0f);
  lit(0x8C0A73EC, 7.0f);
  const uint32_t bg = game::ch3Bg00Create();
  ASSERT_NE(bg, 0u);
  // Half a unit short of the limit the background must still live and draw its three models, in
  // order.
  guest::write_float(game::stage::kScrollPosition, 99.5f);
  frame();
  EXPECT_FALSE(ending(bg));
  std::vector<uint32_t> models;
  for (const auto& c : calls(kModelDraw))
    models.push_back(c.words[1]);
  EXPECT_EQ(models, (std::vector<uint32_t>{0x80000, 0x80001, 0x80002}));
  guest::write_float(game::stage::kScrollPosition, 100.0f);
  frame();
  EXPECT_TRUE(ending(bg)) << "equality ends it";
}

} // namespace
