// Guest instructions per second of the SH-4 interpreter on compiled kernels,
// and the same kernels built for the host for the ratio. The virtual clock
// advances one cycle per interpreted instruction (in steps of 256), so its
// advance over a run counts the instructions.
#include <benchmark/benchmark.h>
#include <cstring>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "bridge/interpreter.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob sh4_bridge_kernels;
} // namespace testkit::blobs

namespace host {
#include "sh4/bridge_kernels.c"
} // namespace host

namespace {

const testkit::Blob& kernels() {
  static const testkit::Blob& b = [&]() -> const testkit::Blob& {
    hw::memory();
    testkit::blobs::sh4_bridge_kernels.load();
    guest::image_end =
        testkit::blobs::sh4_bridge_kernels.base + static_cast<uint32_t>(testkit::blobs::sh4_bridge_kernels.size);
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0);
    for (int i = 0; i < 4096; ++i)
      host::crc_data[i] = static_cast<unsigned char>(i * 7 + 3);
    guest::write_bytes(testkit::blobs::sh4_bridge_kernels.symbol("crc_data"), host::crc_data, 4096);
    return testkit::blobs::sh4_bridge_kernels;
  }();
  return b;
}

void interpret(benchmark::State& state, const char* name, uint32_t argument) {
  const uint32_t address = kernels().symbol(name);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  args.int_words[0] = argument;
  const uint64_t start = hw::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(sh4::run(address, args));
  const double instructions = static_cast<double>(hw::now() - start);
  state.counters["guest_ips"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
  state.counters["guest_per_call"] = benchmark::Counter(instructions / static_cast<double>(state.iterations()));
}

void BM_Interpret_fib(benchmark::State& s) { interpret(s, "fib", 20); }
void BM_Native_fib(benchmark::State& s) {
  for (auto _ : s) {
    int n = 20;
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(host::fib(n));
  }
}
void BM_Interpret_crc32(benchmark::State& s) { interpret(s, "crc32", 1); }
void BM_Native_crc32(benchmark::State& s) {
  for (auto _ : s) {
    int r = 1;
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(host::crc32(r));
  }
}
void BM_Interpret_matmul(benchmark::State& s) { interpret(s, "matmul", 4); }
void BM_Native_matmul(benchmark::State& s) {
  for (auto _ : s) {
    int r = 4;
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(host::matmul(r));
    benchmark::ClobberMemory();
  }
}
void BM_Interpret_sort(benchmark::State& s) { interpret(s, "sort", 12345); }
void BM_Native_sort(benchmark::State& s) {
  for (auto _ : s) {
    int seed = 12345;
    benchmark::DoNotOptimize(seed);
    benchmark::DoNotOptimize(host::sort(seed));
  }
}

// A call by guest address to a carried function: the boot-ROM test, the
// interpreted-address search and the dispatch lookup around one direct call.
int add3(int a, int b, int c) { return a + b + c; }
const bridge::DispatchRow kRows[] = {bridge::carried<0x8C0E0000, &add3>("add3")};
const bridge::Registrar kRegistrar("bench", kRows);

void BM_GuestCall(benchmark::State& state) {
  kernels();
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  args.int_words[0] = 1;
  args.int_words[1] = 2;
  args.int_words[2] = 3;
  for (auto _ : state)
    benchmark::DoNotOptimize(guest::call(0xAC0E0000, args));
}
BENCHMARK(BM_GuestCall);

BENCHMARK(BM_Interpret_fib);
BENCHMARK(BM_Native_fib);
BENCHMARK(BM_Interpret_crc32);
BENCHMARK(BM_Native_crc32);
BENCHMARK(BM_Interpret_matmul);
BENCHMARK(BM_Native_matmul);
BENCHMARK(BM_Interpret_sort);
BENCHMARK(BM_Native_sort);

} // namespace
