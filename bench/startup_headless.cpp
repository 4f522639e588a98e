// Virtual frames per second of a headless run: the compiled end-to-end test
// program (its computations, then its endless counting loop) runs on the
// interpreter from its entry point, and the per-frame callback does a headless
// run's work (pokes, peeks, scripted presses, the controller state) each
// vertical blank. A run ends only through StopRun, after which the machine is
// not reused, so each iteration is one run in a child process.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include "app/startup.h"
#include "bridge/call.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "services/bios.h"
#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob sh4_e2e;
}

namespace {

void headless_run(uint64_t frames) {
  static startup::Run run;
  run.options.frames = 0; // the limit is checked below, without the report lines
  run.options.presses = {{0, ~uint64_t{0}, 0x0004, 0}};
  run.env.pokes = {{0x8C100100, 1}};
  hw::on_vblank([frames] {
    startup::on_vertical_blank(run);
    if (hw::frames() >= frames)
      throw StopRun("frame limit");
  });
  testkit::blobs::sh4_e2e.load();
  guest::image_end = 0x8C010000 + static_cast<uint32_t>(testkit::blobs::sh4_e2e.size);
  bios::install_vectors();
  guest::sp = 0x8C00F000;
  try {
    CallArgs args{};
    guest::call(0x8C010000, args);
  } catch (const StopRun&) {
  }
}

void BM_HeadlessFrames(benchmark::State& state) {
  const uint64_t frames = static_cast<uint64_t>(state.range(0));
  hw::system(); // the machine is built before the children start
  uint64_t runs = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      headless_run(frames);
      _exit(hw::frames() >= frames ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the run did not reach its frame limit");
      break;
    }
    ++runs;
  }
  state.counters["virtual frames/s"] =
      benchmark::Counter(static_cast<double>(runs * frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
