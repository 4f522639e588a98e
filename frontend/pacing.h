// Pacing a window run to the display: each emulated frame either takes whole
// refreshes of the display (a target time at which its picture is to appear,
// with the frame started just early enough to make it) or is left to the
// caller's wall-clock pacing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

struct Pacing {
  bool paced = false;
  bool self_timed = false; // the window times its own presents (fullscreen without display sync)
  double target = 0;       // media time the next picture is to appear at; 0 = none
  double margin = 0.02;    // how long before its refresh a frame starts
  double speed = 1.0;      // emulated time per wall-clock time while paced
  double frame_start = 0;
  double debt = 0; // seconds the pictures ran late, to be made up
  bool no_picture = false;
  uint64_t without_picture = 0;
  std::vector<double> work; // GPU work times, a ring of 240 once full
  uint64_t work_count = 0;

  static constexpr std::size_t work_ring = 240;
  void add_work(double seconds);
};

// What one pacing step is told of the display and the window.
struct PaceInput {
  double frame_seconds = 0;  // emulated length of the frame
  double refresh = 1.0 / 60; // seconds per refresh of the display
  bool behind = false;       // the run is more than two frames behind the wall clock
  bool hidden = false;       // occluded, hidden or minimized
  bool menu_open = false;
  bool vsync = false;
  bool fullscreen = false;
  double presented = 0; // latest time a picture appeared; 0 = none yet
  double now = 0;
};

struct PaceStep {
  bool result = false;       // the frame is paced to the display
  bool display_sync = false; // the display sync the renderer is to take
  double sleep = 0;          // seconds to sleep before the frame starts
  bool starts = false;       // a frame start time is to be taken after the sleep
};

// One step of the pacing; updates the state and says what to do.
PaceStep pace_step(Pacing& state, const PaceInput& in);

// Sleeps for the given seconds rounded up to whole nanoseconds; nothing for 0
// or less.
void sleep_seconds(double seconds);

} // namespace render
