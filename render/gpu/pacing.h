// Pacing of the run to the display's refresh grid: per vertical blank the
// window decides whether this frame is paced, when it starts, and when its
// picture should appear; the GPU work times of recent frames set the margin.
#pragma once

#include <cstdint>
#include <vector>

#include "render/frame.h"

namespace render {

class Gpu;

// Sleeps for the given seconds, rounded up to whole nanoseconds; nothing for 0 or less.
void sleep_seconds(double seconds);

// The clock and display that pacing works against (the renderer's, or a test's).
class PacingClock {
public:
  virtual ~PacingClock() = default;
  virtual double now() = 0;
  virtual void sleep(double seconds) = 0;
  virtual double refresh_period() = 0;
  virtual double presented() = 0;
  virtual void set_display_sync(bool on) = 0;
  virtual void start_frame(double t) = 0;
};

// The renderer as a pacing clock.
class GpuClock : public PacingClock {
public:
  explicit GpuClock(Gpu& gpu) : gpu_(gpu) {}
  double now() override;
  void sleep(double seconds) override;
  double refresh_period() override;
  double presented() override;
  void set_display_sync(bool on) override;
  void start_frame(double t) override;

private:
  Gpu& gpu_;
};

// What the window knows of itself when it paces a frame.
struct PacingView {
  bool hidden = false; // occluded, hidden or minimized
  bool menu_open = false;
  bool vsync = false; // the display-sync setting
  bool fullscreen = false;
};

// The window's pacing state.
struct Pacing {
  bool paced = false;
  bool self_timed = false;
  double target = 0; // present time asked for; 0 = none
  double margin = 0.02;
  double speed = 1.0;
  double frame_start = 0;
  double debt = 0;
  bool no_picture = false;
  uint64_t frames_without_picture = 0;
  std::vector<double> work; // at most 240 GPU work times, a ring once full
  uint64_t work_writes = 0;

  // True when this frame is paced to the display.
  bool pace(PacingClock& clock, double frame_seconds, bool behind, const PacingView& view);
  // The target to present the frame's picture with, after the self-timed
  // wait; 0 to present at once.
  double present_target(PacingClock& clock, bool menu_open);
  // Records the GPU work time of the frame just presented.
  void add_work(double seconds);
  // The window's end-of-run line, when SORVANE_PACING is set and a frame was
  // given a target.
  void print_summary(uint64_t late) const;
};

} // namespace render
