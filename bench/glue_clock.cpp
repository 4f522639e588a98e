// How fast the virtual clock can run an idle game loop: each frame the loop
// waits for the vertical blank with hw::sleep, so only the clock, the
// scheduler, the video events and the sound chip's sample event cost
// anything. Frames per second here bound the speed of a headless run.
#include <benchmark/benchmark.h>

#include "hardware/scheduler.h"
#include "hardware/system.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/hw.h"

namespace {

void wait_frame() {
  const uint64_t frame = hw::frames();
  while (hw::frames() == frame)
    hw::sleep();
}

int32_t sample_event() {
  const auto& events = hw::system().scheduler.events;
  for (size_t id = 0; id < events.size(); ++id)
    if (events[id].name == "aica.sample")
      return static_cast<int32_t>(id);
  return -1;
}

// The whole machine: one sound sample every 4,535 cycles, about 737 a frame.
void BM_IdleFrame(benchmark::State& state) {
  hw::system().holly_intc.IML6NRM = 0;
  cpu::sr = 0x400000F0;
  for (auto _ : state)
    wait_frame();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = virtual frames");
}
BENCHMARK(BM_IdleFrame);

// The clock, the scheduler and the video timing alone: the sound chip's
// sample event is held off for the run.
void BM_IdleFrameWithoutSound(benchmark::State& state) {
  hw::system().holly_intc.IML6NRM = 0;
  cpu::sr = 0x400000F0;
  const int32_t sample = sample_event();
  if (sample >= 0)
    hw::system().scheduler.schedule(sample, orvel::sched::kNever);
  for (auto _ : state)
    wait_frame();
  if (sample >= 0)
    hw::system().scheduler.schedule(sample, 4535);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = virtual frames");
}
BENCHMARK(BM_IdleFrameWithoutSound);

// With vertical blank in and out delivered to the master handler (which no
// function answers here): the cost of delivery itself.
void BM_IdleFrameWithVideoEvents(benchmark::State& state) {
  hw::system().holly_intc.IML6NRM = 0x18;
  cpu::sr = 0x40000000;
  for (auto _ : state)
    wait_frame();
  state.SetItemsProcessed(state.iterations());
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

// A store-queue flush into a capture window: an append of eight words, no
// clock cycles; the lists keep their storage from scene to scene.
void BM_CapturedFlush(benchmark::State& state) {
  frame::begin();
  uint32_t offset = 0;
  for (auto _ : state) {
    hw::prefetch(frame::start(0) + offset);
    offset += 32;
    if (offset == frame::kWindowSize) {
      frame::begin();
      offset = 0;
    }
  }
  frame::begin();
  state.SetBytesProcessed(state.iterations() * 32);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapturedFlush);

} // namespace
