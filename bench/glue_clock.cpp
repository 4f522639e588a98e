// How fast the virtual clock can run an idle game loop: each frame the loop
// waits for the vertical blank with hw::sleep, so only the clock, the
// scheduler and the video events cost anything. Frames per second here bound
// the speed of a headless run.
#include <benchmark/benchmark.h>

#include "hardware/system.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"

namespace {

void wait_frame() {
  const uint64_t frame = hw::frames();
  while (hw::frames() == frame)
    hw::sleep();
}

void BM_IdleFrame(benchmark::State& state) {
  hw::system().holly_intc.IML6NRM = 0;
  cpu::sr = 0x400000F0;
  for (auto _ : state)
    wait_frame();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = virtual frames");
}
BENCHMARK(BM_IdleFrame);

// The same loop with vertical blank in and out delivered to the master handler
// (which answers nothing here): the cost of delivery itself.
void BM_IdleFrameWithVideoEvents(benchmark::State& state) {
  hw::system().holly_intc.IML6NRM = 0x18;
  cpu::sr = 0x40000000;
  for (auto _ : state)
    wait_frame();
  state.SetItemsProcessed(state.iterations());
  state.counters["video events"] = benchmark::Counter(static_cast<double>(hw::stats().video_events));
  cpu::sr = 0x400000F0;
  hw::system().holly_intc.IML6NRM = 0;
}
BENCHMARK(BM_IdleFrameWithVideoEvents);

// A polling loop's device read: 100 cycles on the clock and the memory map.
void BM_DeviceRead(benchmark::State& state) {
  cpu::sr = 0x400000F0;
  uint32_t sum = 0;
  for (auto _ : state)
    sum += hw::read(0xA05F6C00, 4);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeviceRead);

} // namespace
