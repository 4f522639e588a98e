// Nanoseconds per frame of the capture road (a scene, a pass of 2,000 blocks
// written through the store queues, an immediate render whose stream no one
// draws), megabytes per second of 64 KB copies into texture memory,
// nanoseconds of the carried work of a scene's render (the free-buffer check
// and the six setting writers), and microseconds per garbage collection of a
// fragmented 8 MB texture memory of 256 blocks.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/driver_setup.h"

namespace {

using namespace kamuitest;

void bring_up_once() {
  static bool done = false;
  if (done)
    return;
  done = true;
  hw::memory();
  guest::sp = kFbrMainSysTbl;
  install_tables();
  bring_up();
}

void CaptureFrame(benchmark::State& state) {
  bring_up_once();
  const uint32_t blocks = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    game::kmBeginScene(kConfig);
    game::kmBeginPass(kDescriptor);
    const uint32_t lists = rd(kDescriptor);
    uint32_t a = rd(lists);
    for (uint32_t b = 0; b < blocks; ++b, a += 32) {
      for (uint32_t i = 0; i < 8; ++i)
        guest::write32(a + 4 * i, 0xE0000000 + b + i);
      hw::prefetch(a);
    }
    wr(lists, a);
    game::kmEndPass(kDescriptor);
    benchmark::DoNotOptimize(game::kmRender(1));
    game::kmEndScene(0);
    game::kamui::reset_host_state();
  }
  state.SetItemsProcessed(state.iterations() * blocks);
}
BENCHMARK(CaptureFrame)->Arg(2000);

void CopyToTexture64K(benchmark::State& state) {
  bring_up_once();
  const bool async = state.range(0) != 0;
  const uint32_t saved = cpu::sr;
  cpu::set_sr(0x40000000);
  wr(game::kamui::kAsyncCopies, async ? 1 : 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::kmyCopyToTexture(0x100000, 0x8C300000, 0x10000, 0, 0, 0, 0, 0, 0));
  cpu::set_sr(saved);
  state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(CopyToTexture64K)->Arg(0)->Arg(1);

void CarriedRenderWork(benchmark::State& state) {
  bring_up_once();
  const uint32_t nb = rd(game::kamui::kNativeHandles);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::kmiFLWCTRLCheckFreeNBuf());
    game::kmySetCheapShadowMode(1, 0x80);
    game::kmySetStrideWidth(640);
    game::kmySetColorClampMAX(0xFFFFFFFF);
    game::kmySetColorClampMIN(0);
    game::kmySetPunchThroughThreshold(0x40);
    benchmark::DoNotOptimize(game::kmySetYCoefficient(nb, 0x80, 0x40));
  }
}
BENCHMARK(CarriedRenderWork);

void GarbageCollection8MB(benchmark::State& state) {
  bring_up_once();
  constexpr uint32_t kTable = 0x8C400000, kVq = 0x8C410000, kOwners = 0x8C420000, kBlocks = 256;
  const uint32_t saved = rd(game::kamui::kAreaMode);
  for (auto _ : state) {
    state.PauseTiming();
    wr(game::kamui::kAreaMode, 1);
    game::kmyInitAllocator(0x800000, kBlocks + 16, kTable, 4, kVq);
    for (uint32_t i = 0; i < kBlocks; ++i)
      game::kmyAllocateArea(0, 0x7000, kOwners + 4 * i);
    for (uint32_t i = 1; i < kBlocks; i += 2)
      game::kmyFreeArea(rd(kOwners + 4 * i));
    state.ResumeTiming();
    benchmark::DoNotOptimize(game::kmGarbageCollectTexture(0, 0, 0, 0));
  }
  wr(game::kamui::kAreaMode, saved);
}
BENCHMARK(GarbageCollection8MB)->Unit(benchmark::kMicrosecond);

} // namespace
