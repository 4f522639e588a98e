// The cost that every carried function pays for its diagnostics when none is
// on: one trace scope and one entry hook of the idle tester.
#include <benchmark/benchmark.h>

#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace {

// A carried function's whole shape around an empty body: the entry line and
// the result.
[[gnu::noinline]] uint32_t carried_shape(gptr<void> p, float f, uint32_t n) {
  CARRIED_ENTRY("carried", 0x8C012340, p, f, n);
  return carried::result(testing, p.addr + n);
}

void BM_TraceScope(benchmark::State& state) {
  for (auto _ : state) {
    trace::Scope scope("scope");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceScope);

void BM_IdleEntryHook(benchmark::State& state) {
  gptr<void> p(0x8C100000);
  float f = 1.5f;
  uint32_t n = 3;
  for (auto _ : state) {
    uint8_t testing;
    diff::enter_u32_f32_u32(testing, "hook", 0x8C012340, p, f, n);
    diff::FinishOnExit finish(testing);
    benchmark::DoNotOptimize(testing);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleEntryHook);

void BM_CarriedFunctionShape(benchmark::State& state) {
  uint32_t sum = 0;
  for (auto _ : state)
    sum += carried_shape(gptr<void>(0x8C100000), 1.5f, 3);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarriedFunctionShape);

} // namespace
