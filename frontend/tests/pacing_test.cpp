#include "frontend/pacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double hz60 = 1.0 / 60, hz120 = 1.0 / 120;

render::PaceInput at(double frame, double refresh, double presented, double now, bool vsync = true) {
  render::PaceInput in;
  in.frame_seconds = frame;
  in.refresh = refresh;
  in.presented = presented;
  in.now = now;
  in.vsync = vsync;
  return in;
}

TEST(Pacing, OnlyFramesOfWholeRefreshesWithinAHalfPercentArePaced) {
  struct Case {
    double frame, refresh;
    bool paced;
  } cases[] = {
      {1 / 59.94, hz60, true},      // 0.1 % off
      {1 / 59.94, 1.0 / 50, false}, // n = 1, 20 % off
      {1 / 60.0, hz120, true},      // n = 2
      {1 / 12.0, hz60, false},      // n = 5
      {1 / 59.5, hz60, false},      // 0.84 % off
      {0.0, hz60, false},           // n = 0
  };
  for (const Case& c : cases) {
    render::Pacing s;
    s.debt = 0.001;
    const auto step = render::pace_step(s, at(c.frame, c.refresh, 10.0, 10.0));
    EXPECT_EQ(step.result, c.paced) << c.frame << " on " << c.refresh;
    EXPECT_EQ(s.paced, c.paced);
    if (!c.paced) {
      EXPECT_EQ(s.debt, 0); // the unpaced state is reset
      EXPECT_EQ(s.target, 0);
    }
  }
}

TEST(Pacing, MenuBehindOrHiddenLeaveDisplaySyncToTheSetting) {
  for (bool vsync : {false, true}) {
    render::Pacing s;
    auto in = at(hz60, hz60, 10, 10, vsync);
    in.menu_open = true;
    auto step = render::pace_step(s, in);
    EXPECT_FALSE(step.result);
    EXPECT_EQ(step.display_sync, vsync);
    in.menu_open = false;
    in.hidden = true;
    EXPECT_EQ(render::pace_step(s, in).display_sync, vsync);
    in.hidden = false;
    in.behind = true;
    step = render::pace_step(s, in);
    EXPECT_FALSE(step.result);
    EXPECT_FALSE(step.display_sync);
  }
  // Nothing on the display yet: not paced, but display sync follows the window.
  render::Pacing s;
  auto in = at(hz60, hz60, 0, 10, false);
  in.fullscreen = true;
  const auto step = render::pace_step(s, in);
  EXPECT_FALSE(step.result);
  EXPECT_FALSE(step.display_sync); // self-timed
  EXPECT_TRUE(s.self_timed);
}

TEST(Pacing, MarginFollowsTheGpuWorkTimes) {
  render::Pacing s;
  render::pace_step(s, at(hz60, hz60, 10, 0));
  EXPECT_NEAR(s.margin, 0.005 + 2.5 / 60 + 0.002, 1e-12);
  auto self = at(hz60, hz60, 10, 0, false);
  self.fullscreen = true;
  render::pace_step(s, self);
  EXPECT_NEAR(s.margin, 0.0085, 1e-12);
  // 100 work times of 1 to 100 ms: the 99th percentile is 100 ms.
  for (int i = 1; i <= 100; ++i)
    s.add_work(i / 1000.0);
  render::pace_step(s, self);
  EXPECT_NEAR(s.margin, hz60 + 0.003, 1e-12);
  render::pace_step(s, at(hz60, hz60, 10, 0));
  EXPECT_NEAR(s.margin, 0.05, 1e-12);
  // Tiny work times still leave 4 ms.
  render::Pacing quick;
  for (int i = 0; i < 60; ++i)
    quick.add_work(1e-6);
  render::pace_step(quick, self);
  EXPECT_NEAR(quick.margin, 0.004, 1e-12);
}

TEST(Pacing, WorkTimesAreARingOf240) {
  render::Pacing s;
  for (int i = 0; i < 250; ++i)
    s.add_work(i);
  ASSERT_EQ(s.work.size(), 240u);
  EXPECT_EQ(s.work_count, 250u);
  EXPECT_EQ(s.work[0], 240);
  EXPECT_EQ(s.work[9], 249);
  EXPECT_EQ(s.work[10], 10);
}

TEST(Pacing, TargetsSitOnTheRefreshGridAndSleepUntilTheMargin) {
  render::Pacing s;
  // Early: picture shown at 10.0, now 9.95; the target is the next refresh.
  auto step = render::pace_step(s, at(hz60, hz60, 10.0, 9.95));
  ASSERT_TRUE(step.result);
  EXPECT_TRUE(step.starts);
  EXPECT_NEAR(s.target, 10.0 + hz60, 1e-9);
  EXPECT_NEAR(step.sleep, s.target - s.margin - 9.95, 1e-9);
  EXPECT_EQ(s.debt, 0);
  EXPECT_NEAR(s.speed, 1.0, 1e-12);
  // The next frame follows from the target, snapped to the refreshes seen.
  step = render::pace_step(s, at(hz60, hz60, 10.0 + hz60 + 0.001, 9.95 + hz60));
  EXPECT_NEAR(s.target, 10.0 + 2 * hz60 + 0.001, 1e-9);
}

TEST(Pacing, ALateStartPushesByWholeRefreshesAndOwesAtMostThreeFrames) {
  render::Pacing s;
  auto step = render::pace_step(s, at(hz60, hz60, 10.0, 10.001));
  const double margin = 0.005 + 2.5 / 60 + 0.002;
  // T = 10 + a is 2 refreshes too late for the margin: pushed by 2 refreshes.
  EXPECT_NEAR(s.target, 10.0 + 3 * hz60, 1e-9);
  EXPECT_NEAR(s.debt, 2 * hz60, 1e-9);
  EXPECT_NEAR(step.sleep, s.target - margin - 10.001, 1e-9);
  // The debt drops the next frames' pictures, one frame each, and counts them.
  step = render::pace_step(s, at(hz60, hz60, 10.0, 10.02));
  EXPECT_TRUE(step.result);
  EXPECT_FALSE(step.starts);
  EXPECT_TRUE(s.no_picture);
  EXPECT_EQ(s.without_picture, 1u);
  EXPECT_NEAR(s.debt, hz60, 1e-9);
  render::pace_step(s, at(hz60, hz60, 10.0, 10.02));
  EXPECT_EQ(s.without_picture, 2u);
  EXPECT_NEAR(s.debt, 0, 1e-9);
  // A second late by far: whole refreshes, and the debt capped at 3 frames.
  step = render::pace_step(s, at(hz60, hz60, 10.0, 11.0));
  EXPECT_FALSE(s.no_picture);
  const double refreshes = (s.target - 10.0) / hz60;
  EXPECT_NEAR(refreshes, std::round(refreshes), 1e-6);
  EXPECT_GT(s.target - margin, 11.0 - 1e-9);
  EXPECT_NEAR(s.debt, 3 * hz60, 1e-12);
}

TEST(Pacing, CatchUpPullsATargetAtMostOneRefreshEarlierAtTwoRefreshesAFrame) {
  render::Pacing s;
  s.debt = 0.01; // below g - a/2 = 12.5 ms, so the frame has its picture
  const auto step = render::pace_step(s, at(hz60, hz120, 10.0, 9.9));
  ASSERT_TRUE(step.starts);
  EXPECT_NEAR(s.target, 10.0 + hz120, 1e-9); // 10 + 2a, less one refresh
  EXPECT_NEAR(s.debt, 0.01 - hz120, 1e-12);
}

} // namespace
