// Scheduler throughput (events fired per second), the cost of one device
// register access through the memory map and of the host rounding's sets.
#include <benchmark/benchmark.h>

#include <memory>

#include "hardware/memory.h"
#include "hardware/rounding.h"
#include "hardware/scheduler.h"
#include "hardware/system.h"

namespace {

// A dozen periodic events, as many as the machine registers, each re-arming
// itself with its own period.
void BM_SchedulerEvents(benchmark::State& state) {
  orvel::sched::Scheduler s;
  constexpr int kEvents = 11;
  uint64_t fired = 0;
  for (int i = 0; i < kEvents; ++i) {
    const uint64_t period = 1000 + 97 * static_cast<uint64_t>(i);
    const int32_t id = i; // ids are the registration order
    s.add("periodic", [&s, &fired, id, period](uint64_t, uint64_t late) {
      ++fired;
      s.schedule(id, period - late);
    });
    s.schedule(i, period);
  }
  for (auto _ : state) {
    s.run_until(s.now + 100'000);
    benchmark::DoNotOptimize(fired);
  }
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SchedulerEvents);

void BM_SchedulerNext(benchmark::State& state) {
  orvel::sched::Scheduler s;
  for (int i = 0; i < 11; ++i) {
    s.add("e", [](uint64_t, uint64_t) {});
    s.schedule(i, 1000 + static_cast<uint64_t>(i));
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(s.next());
}
BENCHMARK(BM_SchedulerNext);

// The sets that the guest's FPSCR loads and each audio sample's round to
// nearest make: arg 0 asks again for the mode in force, arg 1 switches
// between the guest's usual mode (toward zero, denormals flushed) and nearest.
void BM_HostRoundingSet(benchmark::State& state) {
  namespace sh4 = orvel::sh4;
  const uint16_t other = state.range(0) != 0 ? 0 : sh4::kRoundTowardZero | sh4::kFlushDenormals;
  const uint16_t saved = sh4::host_rounding();
  for (auto _ : state) {
    sh4::set_host_rounding(sh4::kRoundTowardZero | sh4::kFlushDenormals);
    sh4::set_host_rounding(other);
  }
  sh4::set_host_rounding(saved);
}
BENCHMARK(BM_HostRoundingSet)->Arg(0)->Arg(1);

// A 32-bit read of a Holly register (through the region table) and of a P4
// timer register (through the P4 table), with the system's own map.
void BM_DeviceRegisterRead(benchmark::State& state) {
  auto system = std::make_unique<orvel::System>();
  const uint32_t address = static_cast<uint32_t>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(system->memory.read32(address));
  state.SetItemsProcessed(state.iterations());
}
// ISTNRM (region table), TSTR (P4 table), SPG_STATUS (the last system region).
BENCHMARK(BM_DeviceRegisterRead)->Name("BM_DeviceRegisterRead/ISTNRM")->Arg(0xA05F6900);
BENCHMARK(BM_DeviceRegisterRead)->Name("BM_DeviceRegisterRead/TSTR")->Arg(0xFFD80004);
BENCHMARK(BM_DeviceRegisterRead)->Name("BM_DeviceRegisterRead/SPG_STATUS")->Arg(0xA05F810C);

void BM_DeviceRegisterWrite(benchmark::State& state) {
  auto system = std::make_unique<orvel::System>();
  for (auto _ : state)
    system->memory.write32(0xA05F6930, 0); // IML6NRM, with its line update
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeviceRegisterWrite);

void BM_RamRead(benchmark::State& state) {
  auto memory = std::make_unique<orvel::mem::DcMemory>();
  for (auto _ : state)
    benchmark::DoNotOptimize(memory->read32(0x8C010000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RamRead);

} // namespace
