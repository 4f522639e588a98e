// Guest instructions per second of the SH-4 interpreter on compiled kernels,
// and the same kernels built for the host for the ratio. The virtual clock
// advances one cycle per interpreted instruction (in steps of 256), so its
// advance over a run counts the instructions. Each interpreted kernel first
// checks that it computes what the host builds compute from the same data (an
// error in place of its figures otherwise), then reports its time per call
// over the host build's (x_host) and over the host build without the
// vectoriser (x_host_scalar), which is the fairer measure of the interpreter
// on loops that the host compiler turns into vector code.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <string>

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

// The same kernels built with -fno-tree-vectorize (bridge_novec.cpp).
namespace novec {
#include "sh4/bridge_kernels.h"
} // namespace novec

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
      host::crc_data[i] = novec::crc_data[i] = static_cast<unsigned char>(i * 7 + 3);
    guest::write_bytes(testkit::blobs::sh4_bridge_kernels.symbol("crc_data"), host::crc_data, 4096);
    for (int i = 0; i < 256; ++i) {
      host::mat_a[i] = novec::mat_a[i] = static_cast<float>(i % 7) * 0.25f;
      host::mat_b[i] = novec::mat_b[i] = static_cast<float>(i % 5) * 0.5f - 1.0f;
    }
    guest::write_bytes(testkit::blobs::sh4_bridge_kernels.symbol("mat_a"), host::mat_a, sizeof host::mat_a);
    guest::write_bytes(testkit::blobs::sh4_bridge_kernels.symbol("mat_b"), host::mat_b, sizeof host::mat_b);
    // A grid of 10 x 100 vertices facing the viewer, normals toward it.
    for (int i = 0; i < 1000; ++i) {
      const float v[6] = {static_cast<float>(i % 100) * 0.2f - 10.0f, static_cast<float>(i / 100) - 5.0f, 0, 0, 0, 1};
      for (int k = 0; k < 6; ++k)
        host::vertex_data[6 * i + k] = novec::vertex_data[6 * i + k] = v[k];
    }
    guest::write_bytes(testkit::blobs::sh4_bridge_kernels.symbol("vertex_data"), host::vertex_data,
                       sizeof host::vertex_data);
    return testkit::blobs::sh4_bridge_kernels;
  }();
  return b;
}

using Clock = std::chrono::steady_clock;

// A kernel's result as the bits of its return register: r0, or fr0 for the
// float kernels.
using HostKernel = uint32_t (*)(int);

// Seconds per call of a host kernel, over at least a tenth of a second.
double host_seconds(HostKernel kernel, int argument) {
  uint64_t calls = 0;
  const Clock::time_point start = Clock::now();
  double elapsed = 0;
  do {
    for (int i = 0; i < 16; ++i) {
      int a = argument;
      benchmark::DoNotOptimize(a);
      benchmark::DoNotOptimize(kernel(a));
      benchmark::ClobberMemory();
    }
    calls += 16;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 0.1);
  return elapsed / static_cast<double>(calls);
}

struct Kernel {
  const char* name;
  int argument;
  bool floating;
  HostKernel host;
  HostKernel scalar;
  int vertices = 0; // of a kernel that draws, for its figures per vertex
};

// Whether the interpreted kernel computes what both host builds compute, from
// the same data (the matrix kernel's output cleared first, as it feeds on it).
bool same_work(const Kernel& k, uint32_t address, const CallArgs& args) {
  std::memset(host::mat_c, 0, sizeof host::mat_c);
  std::memset(novec::mat_c, 0, sizeof novec::mat_c);
  const uint32_t mat_c = kernels().symbol("mat_c");
  for (uint32_t i = 0; i < sizeof host::mat_c; i += 4)
    guest::write32(mat_c + i, 0);
  const CallResult r = sh4::run(address, args);
  const uint32_t guest = k.floating ? r.fr0() : r.r0();
  return guest == k.host(k.argument) && guest == k.scalar(k.argument);
}

void interpret(benchmark::State& state, const Kernel& k) {
  const uint32_t address = kernels().symbol(k.name);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  args.int_words[0] = static_cast<uint32_t>(k.argument);
  if (!same_work(k, address, args)) {
    state.SkipWithError("the interpreted kernel's result differs from the host builds'");
    return;
  }
  const uint64_t start = hw::now();
  const Clock::time_point wall = Clock::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(sh4::run(address, args));
  const double per_call =
      std::chrono::duration<double>(Clock::now() - wall).count() / static_cast<double>(state.iterations());
  const double instructions = static_cast<double>(hw::now() - start);
  state.counters["guest_ips"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
  state.counters["guest_per_call"] = benchmark::Counter(instructions / static_cast<double>(state.iterations()));
  state.counters["x_host"] = per_call / host_seconds(k.host, k.argument);
  state.counters["x_host_scalar"] = per_call / host_seconds(k.scalar, k.argument);
  if (k.vertices != 0) {
    state.counters["ns_per_vertex"] = per_call * 1e9 / k.vertices;
    state.counters["guest_per_vertex"] = instructions / static_cast<double>(state.iterations()) / k.vertices;
  }
}

void native(benchmark::State& state, HostKernel kernel, int argument) {
  for (auto _ : state) {
    int a = argument;
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(kernel(a));
    benchmark::ClobberMemory();
  }
}

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

const Kernel kKernels[] = {
    {"fib", 20, false, [](int n) { return static_cast<uint32_t>(host::fib(n)); },
     [](int n) { return static_cast<uint32_t>(novec::fib(n)); }},
    {"crc32", 1, false, [](int r) { return host::crc32(r); }, [](int r) { return novec::crc32(r); }},
    {"matmul", 4, true, [](int r) { return bits(host::matmul(r)); }, [](int r) { return bits(novec::matmul(r)); }},
    {"crc_float", 1, true, [](int r) { return bits(host::crc_float(r)); },
     [](int r) { return bits(novec::crc_float(r)); }},
    {"sort", 12345, false, [](int s) { return static_cast<uint32_t>(host::sort(s)); },
     [](int s) { return static_cast<uint32_t>(novec::sort(s)); }},
    {"identity", 7, false, [](int n) { return static_cast<uint32_t>(host::identity(n)); },
     [](int n) { return static_cast<uint32_t>(novec::identity(n)); }},
    {"strip_vertices", 1000, true, [](int n) { return bits(host::strip_vertices(n)); },
     [](int n) { return bits(novec::strip_vertices(n)); }, 1000},
};

// BM_Interpret/<kernel>, BM_Native/<kernel> and BM_NativeScalar/<kernel>.
const bool kRegistered = [] {
  for (const Kernel& k : kKernels) {
    benchmark::RegisterBenchmark((std::string("BM_Interpret/") + k.name).c_str(),
                                 [&k](benchmark::State& s) { interpret(s, k); });
    benchmark::RegisterBenchmark((std::string("BM_Native/") + k.name).c_str(),
                                 [&k](benchmark::State& s) { native(s, k.host, k.argument); });
    benchmark::RegisterBenchmark((std::string("BM_NativeScalar/") + k.name).c_str(),
                                 [&k](benchmark::State& s) { native(s, k.scalar, k.argument); });
  }
  return true;
}();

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

} // namespace
