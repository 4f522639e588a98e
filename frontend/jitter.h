// A diagnostic of the host's timing: SORVANE_HOST_JITTER=MS makes the window
// present each picture up to MS milliseconds late, and the audio device pull
// its samples up to MS milliseconds late or a request early, by pseudo-random
// amounts, as a loaded or a slow host would. Nothing the game does may
// change with it; the run's report says how often each happened.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace render {

class Jitter {
public:
  // The most delay in seconds (0 when the setting is unset or not a number).
  static double most();

  // A pseudo-random delay in [0, most()) seconds; one generator per thread.
  static double delay();
  // True about one time in `in`.
  static bool one_in(uint32_t in);

  // How often the host's timing was perturbed.
  static std::atomic<uint64_t> presents_delayed, pulls_late, pulls_early;
  // The line of the run's end report, when the setting is on.
  static void report(std::FILE* out);
};

} // namespace render
