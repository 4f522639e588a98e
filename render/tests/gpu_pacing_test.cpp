// Pacing to the refresh grid against a hand-driven clock.
#include <gtest/gtest.h>

#include <cmath>

#include "render/gpu/pacing.h"

namespace {

class FakeClock : public render::PacingClock {
public:
  double t = 100.0;
  double period = 1.0 / 60;
  double shown = 99.99;
  bool sync = false;
  double started = 0;
  double slept = 0;
  double now() override { return t; }
  void sleep(double s) override {
    if (s > 0) {
      t += s;
      slept += s;
    }
  }
  double refresh_period() override { return period; }
  double presented() override { return shown; }
  void set_display_sync(bool on) override { sync = on; }
  void start_frame(double s) override { started = s; }
};

} // namespace

TEST(GpuPacing, PacesOnlyFrameLengthsCloseToWholeRefreshes) {
  struct Case {
    double rate, frame;
    bool paced;
  };
  const Case cases[] = {
      {60, 1 / 59.94, true},  // 0.1 % off
      {50, 1 / 59.94, false}, // n = 1, 20 % off
      {120, 1 / 60.0, true},  // n = 2
      {60, 1 / 12.0, false},  // n = 5
  };
  for (const Case& c : cases) {
    FakeClock clock;
    clock.period = 1 / c.rate;
    render::Pacing pacing;
    EXPECT_EQ(pacing.pace(clock, c.frame, false, {}), c.paced) << c.rate << " Hz";
    EXPECT_EQ(pacing.paced, c.paced);
  }
}

TEST(GpuPacing, FrameStartsAMarginBeforeTheTargetRefresh) {
  FakeClock clock;
  render::Pacing pacing;
  const double a = clock.period;
  clock.t = clock.shown - 0.1; // early enough to wait for the grid
  ASSERT_TRUE(pacing.pace(clock, a, false, {}));
  // Margin with fewer than 60 work times: 0.005 + 2.5 a + 0.002.
  EXPECT_NEAR(pacing.margin, 0.007 + 2.5 * a, 1e-12);
  EXPECT_NEAR(pacing.target, clock.shown + a, 1e-9); // the refresh grid through the last picture
  EXPECT_NEAR(clock.t, pacing.target - pacing.margin, 1e-9);
  EXPECT_EQ(clock.started, clock.t);
  EXPECT_TRUE(clock.sync);
  EXPECT_DOUBLE_EQ(pacing.present_target(clock, false), pacing.target);
}

TEST(GpuPacing, LateStartPushesByWholeRefreshesAndDebtStaysWithinThreeFrames) {
  FakeClock clock;
  render::Pacing pacing;
  const double a = clock.period;
  clock.t = clock.shown + 10.3 * a; // far behind the grid
  ASSERT_TRUE(pacing.pace(clock, a, false, {}));
  const double pushes = (pacing.target - (clock.shown + a)) / a;
  EXPECT_NEAR(pushes, std::round(pushes), 1e-6);
  EXPECT_LE(pacing.debt, 3 * a + 1e-12);
  EXPECT_GT(pacing.debt, 0);
  // The debt drops the next frame's picture once it reaches a frame less half a refresh.
  pacing.debt = a - a / 2;
  ASSERT_TRUE(pacing.pace(clock, a, false, {}));
  EXPECT_TRUE(pacing.no_picture);
  EXPECT_EQ(pacing.frames_without_picture, 1u);
}

TEST(GpuPacing, CatchUpPullsATargetAtMostOneRefreshEarlierAtHalfRate) {
  FakeClock clock;
  clock.period = 1 / 120.0;
  const double a = clock.period, g = 2 * a;
  render::Pacing pacing;
  pacing.target = clock.shown;
  pacing.debt = 1.4 * a; // below g - a/2, so the frame keeps its picture
  clock.t = clock.shown - 0.1;
  ASSERT_TRUE(pacing.pace(clock, 1 / 60.0, false, {}));
  EXPECT_FALSE(pacing.no_picture);
  EXPECT_NEAR(pacing.target, clock.shown + g - a, 1e-9);
  EXPECT_NEAR(pacing.debt, 0.4 * a, 1e-9);
}

TEST(GpuPacing, MenuOrBehindLeavesThePacingToTheWallClock) {
  FakeClock clock;
  render::Pacing pacing;
  pacing.debt = 0.01;
  EXPECT_FALSE(pacing.pace(clock, clock.period, false, {.menu_open = true, .vsync = true}));
  EXPECT_TRUE(clock.sync); // display sync follows the setting
  EXPECT_EQ(pacing.debt, 0);
  EXPECT_FALSE(pacing.pace(clock, clock.period, true, {.vsync = true}));
  EXPECT_FALSE(clock.sync); // behind: no display sync
  EXPECT_EQ(pacing.present_target(clock, false), 0);
}

TEST(GpuPacing, WorkTimesSetTheMarginFromTheirNinetyNinthPercentile) {
  FakeClock clock;
  render::Pacing pacing;
  pacing.paced = true;
  for (int i = 0; i < 300; ++i)
    pacing.add_work(i < 240 ? 0.001 : 0.002); // the last 60 overwrite the oldest
  EXPECT_EQ(pacing.work.size(), 240u);
  EXPECT_EQ(pacing.work_writes, 300u);
  ASSERT_TRUE(pacing.pace(clock, clock.period, false, {.fullscreen = true})); // self-timed
  EXPECT_NEAR(pacing.margin, 0.002 + 0.0035, 1e-12);
  EXPECT_FALSE(clock.sync);
  const double asked = pacing.target;
  EXPECT_EQ(pacing.present_target(clock, false), 0); // self-timed: waits, then presents at once
  EXPECT_GE(clock.t, asked - 0.0035 - 1e-9);
  EXPECT_LT(clock.t, asked - 0.0035 + 0.0002);
}
