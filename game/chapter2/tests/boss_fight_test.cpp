// The boss's fight as a trace of its state, update by update, to both ends:
// the timer running out, and both cores lost.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace bosstest {
namespace {

namespace en = game::enemies;

using StateRun = std::pair<uint32_t, uint32_t>; // state, updates it was left in
class BossFight : public BossTest {
protected:
  // The boss, created and run into its first ring shots (state 9).
  uint32_t at_the_rings() {
    const uint32_t r = create();
    if (r != 0)
      frames_until(r, 9, 2000);
    return r;
  }
};

// Runs frames while `go` holds, noting the state after each; runs of equal
// states, in order.
template <class Go> std::vector<StateRun> trace(uint32_t boss, Go go, uint32_t limit = 12000) {
  std::vector<StateRun> runs;
  for (uint32_t n = 0; n < limit && go(); ++n) {
    BossTest::frame();
    const uint32_t s = guest::read8(boss + kState);
    if (runs.empty() || runs.back().first != s)
      runs.push_back({s, 1});
    else
      ++runs.back().second;
  }
  return runs;
}

// One attack cycle from state 7 on, worked from the state table: the body
// motions' lengths (41 and 41 frames), the waits w + 2 and the counters.
std::vector<StateRun> cycle(uint32_t last_wait) {
  const uint32_t motion1 = kBodyFrames[1] - 1; // frames to its end, forwards
  return {{7, motion1},      {8, 1},       {9, 255},  {4, 1},      {5, 128 + 1},
          {10, 1},           {11, 511},    {4, 1},    {5, 64 + 1}, {12, 1},
          {13, motion1 + 1}, {5, 256 + 2}, {14, 1},   {15, 255},   {16, 1},
          {17, 512},         {18, 1},      {19, 255}, {4, 1},      {5, last_wait}};
}

TEST_F(BossFight, RunsTwoCyclesThenLeavesWhenTheTimerRunsOut) {
  Callees callees;
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  std::vector<StateRun> runs = trace(r, [&] { return guest::read8(r + kState) != 20; });
  std::vector<StateRun> expected = {{1, 256 + 17 + 128 - 1}, {2, 1}, {3, 60}, {4, 1}, {5, 512 + 1}, {6, 1}};
  for (const StateRun& x : cycle(256 + 1))
    expected.push_back(x);
  expected.push_back({6, 1});
  for (const StateRun& x : cycle(256 + 1))
    expected.push_back(x);
  expected.push_back({20, 1});
  EXPECT_EQ(runs, expected);
  // The parts' sounds, each at its listed frame of its pair's motion in the direction it runs.
  std::vector<uint32_t> part_sounds;
  for (const auto& c : callees[at::kSoundEffect].calls())
    if (c.words[0] == 0)
      part_sounds.push_back(c.words[1]);
  const std::vector<uint32_t> f45 = {257, 258, 259, 260}, b45 = {263, 264, 265, 266}, f67 = {267, 258, 269, 270},
                              b67 = {271, 272, 273, 274, 265};
  std::vector<uint32_t> heard = {258, 269, 270}; // parts 6/7 open from past their frame 1.0 at the entry
  for (const auto* run : {&f45, &b45, &b67, &f45, &b45, &f67, &b67})
    heard.insert(heard.end(), run->begin(), run->end());
  EXPECT_EQ(part_sounds, heard);
  // The signs and the 100-second timer came with state 2; it started 61
  // updates later.
  ASSERT_EQ(callees[at::kBossTimerCreate].calls().size(), 1u);
  const auto& timer = callees[at::kBossTimerCreate].calls()[0];
  EXPECT_EQ(timer.words[0], r);
  EXPECT_EQ(timer.words[1], r + kTimerStart);
  EXPECT_EQ(timer.words[2], r + kFightOver);
  EXPECT_EQ(timer.words[3], 100u);
  EXPECT_EQ(guest::read8(r + kTimerStart), 1);
  EXPECT_EQ(guest::read8(r + kCycles), 2);
  // The boss waits for the timer: nothing changes in state 20.
  runs = trace(
      r, [] { return true; }, 100);
  EXPECT_EQ(runs, (std::vector<StateRun>{{20, 100}}));
  // Time out: 21 falls into 22, which accelerates to 1.0 by 0.25 a frame from
  // y = 12 until y passes 30 (12.25, 12.75, 13.5, 14.5, then 1.0 a frame).
  guest::write8(r + kFightOver, 1);
  runs = trace(r, [&] { return guest::read8(r + kState) != 25; });
  EXPECT_EQ(runs, (std::vector<StateRun>{{21, 1}, {22, 19}, {25, 1}}));
  EXPECT_EQ(guest::read8(r + kLeaving), 1);
  EXPECT_EQ(guest::read8(kPlayer0 + game::player::kFlags) & 0x40, 0x40);
  EXPECT_EQ(guest::read8(kPlayer1 + game::player::kFlags) & 0x40, 0x40);
  EXPECT_EQ(guest::read8(game::stage::kStageFlags), 1);
  frame();
  EXPECT_EQ(guest::read8(game::stage::kStageFlags), 0); // one release
  EXPECT_NE(guest::read8(r - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

TEST_F(BossFight, TheSwayEasesItsAmplitudeToItsTargetOnlyInStatesFourTo22) {
  Callees callees;
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  // State 20 does nothing else while the timer runs: up by 0.25, down by
  // 0.5, each clamped at the target; x = sin(phase) x amplitude, phase 128 a
  // frame.
  guest::write8(r + kState, 20);
  guest::write32(r + kSwayPhase, 0);
  guest::write_float(r + kSway, 0.0f);
  const struct {
    float target;
    std::vector<float> amplitudes;
  } legs[] = {{0.625f, {0.25f, 0.5f, 0.625f, 0.625f}}, {-0.5f, {0.125f, -0.375f, -0.5f}}};
  uint32_t phase = 0;
  for (const auto& leg : legs) {
    guest::write_float(r + kSwayTarget, leg.target);
    for (const float a : leg.amplitudes) {
      frame();
      phase += 128;
      EXPECT_EQ(guest::read32(r + kSwayPhase), phase);
      EXPECT_EQ(guest::read_float(r + kSway), a) << phase;
      EXPECT_EQ(guest::read_float(r + kPosition), game::njSin(static_cast<int32_t>(phase)) * a);
    }
  }
  // Outside states 4 to 22 the sway stands still.
  for (const uint8_t s : {3, 23}) {
    guest::write8(r + kState, s);
    guest::write16(r + kFrames, 0);
    const uint32_t before = guest::read32(r + kSwayPhase);
    frame();
    EXPECT_EQ(guest::read32(r + kSwayPhase), before) << int(s);
  }
}

TEST_F(BossFight, TheTimerRunningOutMidCycleChangesNothingBeforeStateTwenty) {
  Callees callees;
  const uint32_t r = at_the_rings();
  ASSERT_NE(r, 0u);
  ASSERT_EQ(guest::read8(r + kState), 9);
  guest::write8(r + kFightOver, 1);
  frames_until(r, 20, 6000);
  ASSERT_EQ(guest::read8(r + kState), 20);
  EXPECT_EQ(guest::read8(r + kCycles), 2) << "both passes of the cycle";
  EXPECT_EQ(guest::read8(r + kLeaving), 0);
  frame();
  EXPECT_EQ(guest::read8(r + kState), 21);
}

TEST_F(BossFight, CoversOutlivingTheirBossWriteNothingIntoItsBlock) {
  Callees callees;
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  frame();
  // Ended from outside its update, after the covers ran (as the enemy clear
  // of the boss-death task does): the next frame frees it before they run.
  game::taskEnd(r);
  frame();
  ASSERT_EQ(guest::read32(r + kSoundSlot - 16), 0xFFFFFFFFu) << "the block is freed and poisoned";
  const std::vector<uint32_t> covers = tasks(3);
  ASSERT_EQ(covers.size(), 2u);
  for (const uint32_t c : covers)
    EXPECT_NE(guest::read8(c - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  EXPECT_EQ(guest::read32(r + kBroken), 0xFFFFFFFFu); // the exposed flags stay untouched
  EXPECT_EQ(guest::read32(r + kGlowSize), 0xFFFFFFFFu);
  EXPECT_EQ(guest::read32(r + kGlowSize + 4), 0xFFFFFFFFu);
  frame();
  EXPECT_TRUE(tasks(3).empty());
}

TEST_F(BossFight, ACoverEndsWhenItsBossBlockServesAnotherTask) {
  Callees callees;
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  // Still linked and alive, but no longer the boss: its update word is another's.
  guest::write32(r - game::core::kTaskHeader + game::core::kTaskUpdate, 0x8C07FB38);
  guest::write8(r + kTimerStart, 1);
  const uint32_t cover = tasks(3)[1];
  const testkit::WriteSet writes;
  game::ch2BossCoverUpdate(cover);
  EXPECT_NE(guest::read8(cover - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  EXPECT_EQ(guest::read8(cover + kCoverState), 0);
  EXPECT_EQ(writes.changes().size(), 1u); // the countdown alone
}

TEST_F(BossFight, BothCoresLostStartTheDeathSequence) {
  Callees callees;
  const uint32_t r = at_the_rings();
  ASSERT_NE(r, 0u);
  ASSERT_EQ(guest::read8(r + kState), 9);
  const uint32_t tree = guest::read32(r + kBodyTree);
  // Core A first: sound 278 at the boss, the bullet cancel, node 3's model
  // word cleared and its keeper installed, seven drifts.
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write16(r + kCoreHit + en::kHitPoints, 0);
  const size_t drifts = callees[at::kEffectDriftCreate].calls().size();
  std::vector<float> burst; // the point, then the drift
  callees[at::kBurstFixed].answers([&burst](const CallArgs& a) {
    for (uint32_t w = 0; w < 2; ++w)
      for (uint32_t i = 0; i < 3; ++i)
        burst.push_back(guest::read_float(a.int_words[w] + 4 * i));
    return CallResult{};
  });
  // The burst is placed before this frame's sway moves x.
  const float x = guest::read_float(r + kPosition), y = guest::read_float(r + kPosition + 4);
  frame();
  EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 2, 2) << "the stage's bullet cancel";
  EXPECT_EQ(guest::read8(r + kBroken), 1);
  EXPECT_EQ(guest::read8(r + kDestroyed), 1);
  EXPECT_EQ(guest::read8(r + kState), 9);
  EXPECT_EQ(guest::read32(tree + 20 * 3 + 4), entry::kNodeKeepCore0);
  EXPECT_EQ(guest::read32(guest::read32(tree + 20 * 3 + 16) + 4), 0u) << "word 1 of node 3's object";
  EXPECT_EQ(guest::read32(guest::read32(tree + 20 * 4 + 16) + 4), node_model(4)) << "node 4's object untouched";
  EXPECT_EQ(guest::read32(tree + 20 * 4 + 4), 0u);
  EXPECT_EQ(callees[at::kEffectDriftCreate].calls().size() - drifts, 7u);
  EXPECT_EQ(callees[at::kBurstFixed].calls().size(), 1u);
  // The burst at core A's point moved by the boss's x and y, drifting up.
  EXPECT_EQ(burst, (std::vector<float>{x - 3.0f, y + 0.5f, 1.0f, 0.0f, 0.5f, 0.0f}));
  bool heard = false;
  for (const auto& c : callees[at::kSoundEffect].calls())
    heard = heard || (c.words[0] == r + kPosition && c.words[1] == 278);
  EXPECT_TRUE(heard);
  EXPECT_TRUE(callees[at::kSoundPlay].calls().empty() || callees[at::kSoundPlay].calls().back().words[1] != 260);
  // Core B: sound 260 on the ports, state 23 falls into 24 in the same update.
  guest::write16(r + kCoreHit + 64 + en::kHitPoints, 0);
  frame();
  EXPECT_EQ(guest::read8(r + kState), 24);
  EXPECT_EQ(guest::read16(r + kFrames), 1);
  EXPECT_EQ(callees[at::kSoundPlay].calls().back().words[1], 260u);
  EXPECT_EQ(guest::read8(r + kFightOver), 1);
  EXPECT_EQ(guest::read8(game::enemies::kBossState), 1);
  EXPECT_EQ(guest::read_float(r + kBodySpeed), 0.0f);
  EXPECT_EQ(guest::read32(tree + 20 * 4 + 4), entry::kNodeKeepCore1);
  EXPECT_EQ(guest::read8(kPlayer0 + game::player::kFlags) & 0x40, 0x40);
}

TEST_F(BossFight, BothCoresInOneFrameAndCoresOutsideTheFight) {
  Callees callees;
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  // Outside states 5 to 19 a core at zero is not noticed.
  guest::write16(r + kCoreHit + en::kHitPoints, 0);
  guest::write16(r + kCoreHit + 64 + en::kHitPoints, 0);
  frame();
  EXPECT_EQ(guest::read8(r + kDestroyed), 0);
  EXPECT_EQ(guest::read8(r + kState), 1);
  guest::write8(r + kState, 20);
  frame();
  EXPECT_EQ(guest::read8(r + kDestroyed), 0);
  // In state 5 both at once: 260, state 24 at once, no 278.
  guest::write8(r + kState, 5);
  guest::write16(r + kWaitLength, 1000);
  frame();
  EXPECT_EQ(guest::read8(r + kState), 24);
  for (const auto& c : callees[at::kSoundEffect].calls())
    EXPECT_NE(c.words[1], 278u);
  EXPECT_EQ(callees[at::kSoundPlay].calls().back().words[1], 260u);
  EXPECT_EQ(callees[at::kEffectStop].calls().size(), 1u);
}

} // namespace
} // namespace bosstest
