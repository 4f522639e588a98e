// Chapter 2's aimed-ship formation over its 1,900 frames: its wait on group
// 0, the replacement of its laser ships, its waves of eleven sway ships, and
// the one release of the stage program at its end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game/chapter2/stage_common.h"
#include "game/chapter2/tests/stage_fixture.h"
#include "game/enemies/globals.h"
#include "testkit/callees.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;
using namespace game::enemies;

using namespace testkit::callee; // the shared entries, and besides them:

class FormationTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    direct_double(kAimAtPlayer).returns(0x8000);
    // The first two values place a wave: ship i has its centre at -50 + 10 * i, so eleven ships
    // span -50 to 50.
    constants({{0x8C09B29C, -50.0f},
               {0x8C09B2A4, 10.0f},
               {0x8C09B008, -1000.0f},
               {0x8C09B00C, 1.0f},
               {0x8C09B010, 0.0f},
               {0x8C09A124, 5.0f}});
    for (uint32_t table : {kCh2SwayParams, kCh2AimedParamsA, kCh2AimedParamsB})
      for (uint32_t i = 0; i < 64; i += 4)
        image->u32(table + i, 0, "a parameter block of the formation");
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(0x8C33D000 + 4 * i, 0.0f);
  }
  // A task's data address lies 24 bytes past the start of its record, and the update address is
  // the record's second word. Ended tasks that are still listed are left out, so the count drops
  // as soon as a ship ends.
  std::vector<uint32_t> of(uint32_t update) {
    std::vector<uint32_t> out;
    for (uint32_t t : tasks(3))
      if (guest::read32(t - 24 + 4) == update && alive(t))
        out.push_back(t);
    return out;
  }
  // Relies on a new task being the last of list 3.
  uint32_t formation() {
    game::ch2AimedShips();
    return tasks(3).back();
  }
  // Runs to frame `to`, calling `at` before the frames it names, and records
  // the frames on which sway ships appear.
  void run(int to, const std::map<int, std::function<void()>>& at = {}) {
    // k_ carries over between calls, so run(101) after run(1) covers frames 1 to 100. An action
    // named for a frame already run is passed over silently.
    for (; k_ < to; ++k_) {
      if (auto it = at.find(k_); it != at.end())
        it->second();
      const size_t before = sways_.size();
      const size_t unlocks = calls(svc::kStageUnlock).size();
      frame();
      if (calls(svc::kStageUnlock).size() != unlocks)
        unlock_frames_.push_back(k_);
      const auto now = of(kTreeUpdate);
      // New ships are taken to be those past the old count, which holds while list 3 appends and
      // no earlier sway ship has ended.
      if (now.size() > before) {
        wave_frames_.push_back(k_);
        waves_.push_back(std::vector<uint32_t>(now.begin() + static_cast<long>(before), now.end()));
        sways_ = now;
      }
    }
  }
  uint16_t value_of(uint32_t ship) { return guest::read16(guest::read32(ship + kShipData) + kAimValue); }

  int k_ = 0;
  std::vector<uint32_t> sways_;
  std::vector<int> wave_frames_, unlock_frames_;
  std::vector<std::vector<uint32_t>> waves_;
};

TEST_F(FormationTest, WhileGroupZeroIsNeverEmptyNoShipComesAndItStillUnlocksOnce) {
  guest::write8(kScriptGroups, 1);
  const uint32_t f = formation();
  // The 48 frames after 1851 show that the unlock isn't repeated.
  run(1900);
  EXPECT_EQ(unlock_frames_, std::vector<int>{1851});
  EXPECT_TRUE(of(kCh2LaserShipUpdate).empty());
  EXPECT_TRUE(wave_frames_.empty());
  for (uint32_t t : tasks(3))
    EXPECT_NE(t, f) << "the formation has ended";
}

TEST_F(FormationTest, ShipsAreReplacedWithTheTimerThenWavesOfElevenFollow) {
  const uint32_t f = formation();
  run(1);
  auto ships = of(kCh2LaserShipUpdate);
  ASSERT_EQ(ships.size(), 2u);
  const uint32_t a0 = guest::read32(f + kAimedShipA), b0 = guest::read32(f + kAimedShipB);
  EXPECT_EQ(value_of(a0), 0);
  uint32_t a1 = 0, b1 = 0;
  // The frame number equals the formation's timer, so a ship that comes on frame 100 carries the
  // value 100.
  run(101, {{100, [&] { game::taskEnd(a0); }}});
  a1 = guest::read32(f + kAimedShipA);
  ASSERT_NE(a1, 0u);
  EXPECT_EQ(value_of(a1), 100);
  // A's second ship ends and nothing follows it, while B still has its one replacement; the state
  // is still 1 as long as B's ship lives.
  run(301, {{200, [&] { game::taskEnd(a1); }}, {300, [&] { game::taskEnd(b0); }}});
  EXPECT_EQ(guest::read32(f + kAimedShipA), 0u);
  b1 = guest::read32(f + kAimedShipB);
  ASSERT_NE(b1, 0u);
  EXPECT_EQ(value_of(b1), 300);
  EXPECT_EQ(guest::read8(f + kAimedState), 1);
  run(1900, {{400, [&] { game::taskEnd(b1); }}});
  EXPECT_EQ(unlock_frames_, std::vector<int>{1851});
  // State 2 from frame 400: a wave every 71 frames, the last by frame 1749.
  std::vector<int> expected;
  // 471 is 400 + 71, and 471 + 18 * 71 is 1749, so the nineteenth wave falls on the last frame
  // that the limit of 1750 allows.
  for (int k = 471; k <= 1749; k += 71)
    expected.push_back(k);
  EXPECT_EQ(wave_frames_, expected);
  for (const auto& wave : waves_) {
    ASSERT_EQ(wave.size(), 11u);
    for (uint32_t i = 0; i < 11; ++i) {
      const uint32_t x = guest::read32(wave[i] + kTreeData);
      EXPECT_EQ(guest::read_float(x + kSwayCentreX), -50.0f + 10.0f * static_cast<float>(i));
      EXPECT_EQ(guest::read8(wave[i] + kEnemyHit + kHitKind), i % 2 == 0 ? 53 : 54);
    }
  }
  // The orbiters went with their ships.
  EXPECT_TRUE(of(0x8C07FB38).empty());
}

// Each of the formation's limits on the frame its timer names: replacements
// while the timer is below 1540, waves below 1750, the end above 1850.
TEST_F(FormationTest, ItsLimitsFallOnTheFramesOfItsTimer) {
  // The rows 1750 and 1850 mark a gap in state 2: waves are over and the end hasn't come yet.
  const struct {
    uint8_t state;
    uint16_t timer;
    bool replaced, wave, ended;
  } rows[] = {{1, 1539, true, false, false}, {1, 1540, false, false, false}, {2, 1749, false, true, false},
              {2, 1750, false, false, false}, {2, 1850, false, false, false}, {2, 1851, false, false, true}};
  for (const auto& r : rows) {
    const uint32_t f = formation();
    game::ch2AimedShipsUpdate(f); // group 0 is empty: both ships come
    const uint32_t a0 = guest::read32(f + kAimedShipA);
    ASSERT_NE(a0, 0u);
    // No frame runs between this end and the next update, so a replacement has to come in that
    // same update.
    game::taskEnd(a0);
    guest::write8(f + kAimedState, r.state);
    guest::write16(f + kAimedTimer, r.timer);
    // At 70 a wave falls due in the very next update of state 2, which leaves the main timer to
    // decide whether it comes.
    guest::write8(f + kAimedWaveTimer, 70);
    // Ships and calls of earlier rows remain, so a row is judged by the difference.
    const size_t sways = of(kTreeUpdate).size(), unlocks = calls(svc::kStageUnlock).size();
    game::ch2AimedShipsUpdate(f);
    SCOPED_TRACE(testing::Message() << "state " << int(r.state) << " timer " << r.timer);
    if (r.state == 1) {
      const uint32_t a1 = guest::read32(f + kAimedShipA);
      EXPECT_EQ(a1 != 0, r.replaced);
      if (a1 != 0) {
        EXPECT_EQ(value_of(a1), r.timer);
      }
    }
    EXPECT_EQ(of(kTreeUpdate).size() - sways, r.wave ? 11u : 0u);
    EXPECT_EQ(calls(svc::kStageUnlock).size() - unlocks, r.ended ? 1u : 0u);
    EXPECT_EQ(alive(f), !r.ended);
    if (!r.ended) {
      EXPECT_EQ(guest::read16(f + kAimedTimer), r.timer + 1);
    }
    game::taskEnd(f);
    frame();
  }
}

TEST_F(FormationTest, AFirstShipEndingAt1540IsNotReplacedAndNoWaveComes) {
  const uint32_t f = formation();
  run(1);
  const uint32_t a0 = guest::read32(f + kAimedShipA), b0 = guest::read32(f + kAimedShipB);
  run(11, {{10, [&] { game::taskEnd(b0); }}});
  const uint32_t b1 = guest::read32(f + kAimedShipB);
  // B uses up its replacement early, then A's first ship ends one frame too late. Had state 2
  // begun at 1540, a wave would have come at 1611, below 1750, so the empty list shows that it
  // didn't.
  run(1900, {{20, [&] { game::taskEnd(b1); }}, {1540, [&] { game::taskEnd(a0); }}});
  EXPECT_EQ(guest::read32(f + kAimedLeftA), 1u);
  EXPECT_TRUE(wave_frames_.empty());
  EXPECT_EQ(unlock_frames_, std::vector<int>{1851});
}

} // namespace
