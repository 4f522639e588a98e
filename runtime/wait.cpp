#include "runtime/wait.h"

#include <cstdio>
#include <cstdlib>

#include "diagnostics/diff.h"
#include "runtime/hw.h"

namespace hw {

Wait::Wait(const char* who, const char* what) : who_(who), what_(what), start_(now()) {}

void Wait::step() {
  // A shadow run of the differential tester holds the clock: its polls count
  // towards the limit that abandons the run.
  if (diff::g_shadow != 0) {
    diff::count_access();
    return;
  }
  const uint64_t before = now();
  sleep();
  // With nothing scheduled the clock would stand: move it by one device access.
  if (now() == before)
    tick(kDeviceAccessCycles);
  if (now() == before) {
    std::fprintf(stderr, "%s: waiting for %s where the clock cannot advance (interrupts nested too deep)\n", who_,
                 what_);
    std::abort();
  }
  if (!told_ && elapsed() >= kWaitReportSeconds * kClockHz) {
    told_ = true;
    std::fprintf(stderr, "%s: still waiting for %s after %llu s\n", who_, what_,
                 static_cast<unsigned long long>(kWaitReportSeconds));
  }
}

uint64_t Wait::elapsed() const { return now() - start_; }

} // namespace hw
