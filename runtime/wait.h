// Waits of native and carried code on guest state (a DMA end, the renderer's
// answer, a driver's handshake) that keep the virtual machine running: between
// two looks at the condition the clock moves to the next timed event, so video
// lines, interrupts, the sound chip and the window's events go on, and a
// scripted run still stops at its frame limit.
#pragma once

#include <cstdint>

namespace hw {

// One wait in progress: each step advances the clock; a wait that has lasted
// kWaitReportSeconds of virtual time says so once on the standard error
// stream, "<who>: still waiting for <what> after 5 s".
class Wait {
public:
  Wait(const char* who, const char* what);
  void step();
  // Virtual cycles since the wait began.
  uint64_t elapsed() const;

private:
  const char* who_;
  const char* what_;
  uint64_t start_;
  bool told_ = false;
};

inline constexpr uint64_t kWaitReportSeconds = 5;

// Returns once cond() holds; never spins without advancing time.
template <class Cond> void wait_until(const char* who, const char* what, Cond&& cond) {
  if (cond())
    return;
  Wait wait(who, what);
  do
    wait.step();
  while (!cond());
}

} // namespace hw
