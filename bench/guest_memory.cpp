// The cost of main-RAM loads and stores through the guest accessors.
#include <benchmark/benchmark.h>

#include "runtime/guest.h"
#include "runtime/hw.h"

namespace {

// Both loops walk a 64 KB window of main RAM one word at a time, so an item is one 32-bit access
// plus its address step.
void BM_MainRamLoad32(benchmark::State& state) {
  hw::now(); // builds the machine
  uint32_t address = 0x8C100000;
  uint32_t sum = 0;
  for (auto _ : state) {
    sum += guest::read32(address);
    // After 0x8C10FFFC the masked offset is 0, so the walk restarts at 0x8C100000.
    address = 0x8C100000 + ((address + 4) & 0xFFFC);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainRamLoad32);

void BM_MainRamStore32(benchmark::State& state) {
  hw::now();
  uint32_t address = 0x8C100000;
  for (auto _ : state) {
    guest::write32(address, address);
    address = 0x8C100000 + ((address + 4) & 0xFFFC);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainRamStore32);

} // namespace
