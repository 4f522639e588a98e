// The system library's hot paths: every vertical blank walks a handler chain
// (five handlers here, each a host function reached by guest address), and the
// game allocates and frees through the heap (here one with a thousand blocks,
// every other one free).
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bridge/dispatch.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace {

constexpr uint32_t kHandlers = 0x8C0F8000;
uint32_t handled = 0;

uint32_t handler(uint32_t argument) {
  handled += argument;
  return 0;
}

const bridge::DispatchRow kRows[] = {
    bridge::carried<kHandlers + 0x00, &handler>("benchHandler0"),
    bridge::carried<kHandlers + 0x10, &handler>("benchHandler1"),
    bridge::carried<kHandlers + 0x20, &handler>("benchHandler2"),
    bridge::carried<kHandlers + 0x30, &handler>("benchHandler3"),
    bridge::carried<kHandlers + 0x40, &handler>("benchHandler4"),
};
const bridge::Registrar kRegistrar("system library benchmark", kRows);

// The C runtime's formatters, which the bridge's text rows call, linked in.
[[gnu::used]] const void* const kFormatters[] = {reinterpret_cast<const void*>(&game::format_words),
                                                 reinterpret_cast<const void*>(&game::text_printf)};

void MasterHandlerFiveHandlers(benchmark::State& state) {
  hw::memory();
  guest::sp = 0x8C00E000;
  game::syChainInit();
  for (uint32_t i = 0; i < 5; ++i)
    game::syChainAddHandler(0x900, kHandlers + 0x10 * i, 80 + i, i);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::syChainMasterHandler(0x930, 0, 0, 0, 0, 0, 0, 0));
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(handled);
}
BENCHMARK(MasterHandlerFiveHandlers);

void MallocFreeOnAThousandBlocks(benchmark::State& state) {
  hw::memory();
  guest::sp = 0x8C00E000;
  const uint32_t routines[4] = {0x8C043FC6, 0x8C044094, 0x8C0442F4, 0x8C04414C};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(game::shinobi::kDefaultMallocIf + 4 * i, routines[i]);
  game::syMallocInit(gptr<void>(0x8C200000), 0x8D000000 - 0x8C200000);
  uint32_t blocks[1000];
  for (uint32_t i = 0; i < 1000; ++i)
    blocks[i] = game::syMalloc(32 + 32 * (i % 7));
  for (uint32_t i = 0; i < 1000; i += 2)
    game::syFree(gptr<void>(blocks[i]));
  for (auto _ : state) {
    const uint32_t p = game::syMalloc(100);
    game::syFree(gptr<void>(p));
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MallocFreeOnAThousandBlocks);

} // namespace
