// Pacing to the display's refresh grid.
#include "render/gpu/pacing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "render/gpu/gpu.h"

namespace render {

namespace {
// Decides when each frame starts, so that its picture is ready for a chosen refresh. Pacing::pace
// picks the target time, sleeps until a margin before it and records the start; present_target
// then uses that target. Measured work times from add_work set the margin, and refreshes lost to
// lateness are kept as a debt that later frames repay, by aiming earlier or by going without a
// picture.
constexpr size_t kWorkTimes = 240;
} // namespace

void sleep_seconds(double seconds) {
  // Written as a negation so that NaN returns here too.
  if (!(seconds > 0))
    return;
  std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<int64_t>(std::ceil(seconds * 1e9))));
}

double GpuClock::now() { return gpu_.now(); }
void GpuClock::sleep(double seconds) { sleep_seconds(seconds); }
double GpuClock::refresh_period() { return gpu_.refresh_period(); }
double GpuClock::presented() { return gpu_.presented(); }
void GpuClock::set_display_sync(bool on) { gpu_.set_display_sync(on); }
void GpuClock::start_frame(double t) { gpu_.start_frame(t); }

bool Pacing::pace(PacingClock& clock, double frame_seconds, bool behind, const PacingView& view) {
  const double a = clock.refresh_period();
  const double n = std::round(frame_seconds / a);
  // Paces only when a frame lasts one to four refreshes within 0.5%: at 60 Hz, 59.94 frames a
  // second pass with n = 1, but 50 give a ratio of 1.2 and are refused.
  if (n < 1 || n > 4 || std::fabs(frame_seconds / a / n - 1) > 0.005 || view.hidden || behind || view.menu_open) {
    paced = false;
    target = 0;
    frame_start = 0;
    debt = 0;
    no_picture = false;
    clock.set_display_sync(view.vsync && !behind);
    return false;
  }
  self_timed = !view.vsync && view.fullscreen;
  clock.set_display_sync(!self_timed);
  const double p = clock.presented();
  if (p <= 0)
    return false; // nothing has appeared yet

  // The margin follows the 99th percentile of recent GPU work times.
  double w = 0.005;
  if (work.size() >= 60) {
    std::vector<double> sorted = work;
    std::sort(sorted.begin(), sorted.end());
    // With 60 samples this is index 59, the largest; with 240 it is index 237.
    w = sorted[sorted.size() * 99 / 100];
  }
  const double g = a * n;
  margin = self_timed ? std::min(w + 0.0035, g + 0.003) : std::min(w + 2.5 * a + 0.002, 0.05);
  margin = std::max(margin, 0.004);

  paced = true;
  speed = frame_seconds / g;
  // Owing within half a refresh of a whole frame drops this picture; debt may go slightly
  // negative, which the catch-up below ignores.
  if (debt >= g - a / 2) {
    no_picture = true;
    debt -= g;
    frames_without_picture++;
    frame_start = 0;
    return true;
  }
  no_picture = false;
  double now = clock.now();
  const double base = target > 0 ? target : p;
  double t;
  if (self_timed) {
    t = base + g;
  } else {
    const double r = (base + g - p) / a;
    // Snaps to the refresh grid counted from the last presented time, unless the target lies a
    // quarter refresh or more off it.
    t = std::fabs(r - std::round(r)) < 0.25 ? p + std::round(r) * a : base + g;
  }
  // Catch up on the debt by whole refreshes that are to spare.
  const double k = std::floor((t - margin - now) / a);
  // At most n - 1, so the target still advances by a refresh; with n = 1 only a dropped picture
  // repays debt.
  const double m = std::min({n - 1, std::floor(debt / a + 0.01), k});
  if (m > 0) {
    debt -= m * a;
    t -= m * a;
  }
  // Too late: push the target by whole refreshes.
  if (now > t - margin) {
    const double push = a * std::ceil((now + margin - t) / a);
    t += push;
    debt = std::min(3 * g, debt + push);
  }
  target = t;
  if (now < t - margin)
    clock.sleep(t - margin - now);
  frame_start = clock.now();
  clock.start_frame(frame_start);
  return true;
}

double Pacing::present_target(PacingClock& clock, bool menu_open) {
  if (!paced || menu_open)
    return 0;
  if (!self_timed)
    return target;
  // Self-timed: wait coarsely, then in steps of 100 microseconds.
  const double until = std::min(clock.now() + 0.02, target - 0.0035);
  const double ahead = until - clock.now();
  if (ahead > 0.001)
    clock.sleep(ahead - 0.0006);
  while (clock.now() < until)
    clock.sleep(0.0001);
  return 0;
}

void Pacing::add_work(double seconds) {
  if (!paced || !(seconds > 0))
    return;
  if (work.size() < kWorkTimes)
    work.push_back(seconds);
  else
    work[work_writes % kWorkTimes] = seconds;
  work_writes++;
}

void Pacing::print_summary(uint64_t late) const {
  if (!std::getenv("SORVANE_PACING") || target <= 0)
    return;
  std::fprintf(stderr,
               "pacing: the frames started %.1f ms before their refresh, %llu pictures came late, %llu frames went "
               "without a picture to make up for them\n",
               margin * 1000, static_cast<unsigned long long>(late),
               static_cast<unsigned long long>(frames_without_picture));
}

} // namespace render
