// Nanoseconds per frame of the capture road (a scene, a pass of 2,000 blocks
// written through the store queues, an immediate render whose stream no one
// draws), and megabytes per second of 64 KB copies into texture memory.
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
  guest::sp = kStackTop;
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

} // namespace
