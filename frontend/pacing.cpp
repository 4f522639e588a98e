#include "frontend/pacing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace render {

void Pacing::add_work(double seconds) {
  if (work.size() < work_ring)
    work.push_back(seconds);
  else
    work[work_count % work_ring] = seconds;
  work_count += 1;
}

PaceStep pace_step(Pacing& s, const PaceInput& in) {
  PaceStep out;
  const double a = in.refresh;
  const double n = std::round(in.frame_seconds / a);
  if (n < 1 || n > 4 || std::fabs(in.frame_seconds / a / n - 1) > 0.005 || in.hidden || in.behind || in.menu_open) {
    s.paced = false;
    s.target = 0;
    s.frame_start = 0;
    s.debt = 0;
    s.no_picture = false;
    out.display_sync = in.vsync && !in.behind;
    return out;
  }
  s.self_timed = !in.vsync && in.fullscreen;
  out.display_sync = !s.self_timed;
  if (in.presented <= 0)
    return out;

  // The margin follows the 99th percentile of recent GPU work.
  double w = 0.005;
  if (s.work.size() >= 60) {
    std::vector<double> sorted = s.work;
    std::sort(sorted.begin(), sorted.end());
    w = sorted[sorted.size() * 99 / 100];
  }
  const double g = a * n;
  if (s.self_timed)
    s.margin = std::min(w + 0.0035, g + 0.003);
  else
    s.margin = std::min(w + 2.5 * a + 0.002, 0.05);
  s.margin = std::max(s.margin, 0.004);

  s.paced = true;
  s.speed = in.frame_seconds / g;
  out.result = true;

  if (s.debt >= g - a / 2) {
    s.no_picture = true;
    s.debt -= g;
    s.without_picture += 1;
    s.frame_start = 0;
    return out;
  }
  s.no_picture = false;
  const double now = in.now;
  const double p = in.presented;
  const double base = s.target > 0 ? s.target : p;
  double T;
  if (s.self_timed) {
    T = base + g;
  } else {
    // Snap to the grid of refreshes seen, unless the target is far off it.
    const double r = (base + g - p) / a;
    T = std::fabs(r - std::round(r)) < 0.25 ? p + std::round(r) * a : base + g;
  }
  // Catch up on debt with whole refreshes that are to spare.
  const double k = std::floor((T - s.margin - now) / a);
  const double m = std::min({n - 1, std::floor(s.debt / a + 0.01), k});
  if (m > 0) {
    s.debt -= m * a;
    T -= m * a;
  }
  // Too late for this refresh: push to a later one, owing the difference.
  if (now > T - s.margin) {
    const double push = a * std::ceil((now + s.margin - T) / a);
    T += push;
    s.debt = std::min(3 * g, s.debt + push);
  }
  s.target = T;
  if (now < T - s.margin)
    out.sleep = T - s.margin - now;
  out.starts = true;
  return out;
}

void sleep_seconds(double seconds) {
  if (!(seconds > 0))
    return;
  std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<int64_t>(std::ceil(seconds * 1e9))));
}

} // namespace render
