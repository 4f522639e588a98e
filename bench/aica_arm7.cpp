// Sound CPU instructions per second on a loop of loads, shifted ALU
// operations, a multiply, a stack push and pop and a branch.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "hardware/aica/arm7.h"

namespace {

class Bus : public orvel::aica::ArmBus {
public:
  uint8_t* sound_memory() override { return memory.data(); }
  uint32_t arm_read(uint32_t, uint32_t) override { return 0; }
  void arm_write(uint32_t, uint32_t, uint32_t) override {}
  std::vector<uint8_t> memory = std::vector<uint8_t>(orvel::aica::kSoundMemorySize + 16);
};

constexpr uint32_t kLoop[] = {
    0xE3A00801, // mov r0, #0x10000
    0xE3A01C01, // mov r1, #256
    0xE3A02000, // mov r2, #0
    0xE3A0D802, // mov sp, #0x20000
    0xE4903004, // loop: ldr r3, [r0], #4
    0xE08223E3, // add r2, r2, r3, ror #7
    0xE02221A2, // eor r2, r2, r2, lsr #3
    0xE0040293, // mul r4, r3, r2
    0xE0822004, // add r2, r2, r4
    0xE92D001C, // stmfd sp!, {r2-r4}
    0xE8BD001C, // ldmfd sp!, {r2-r4}
    0xE2511001, // subs r1, r1, #1
    0x1AFFFFF6, // bne loop
    0xEAFFFFF1, // b start
};

void BM_Arm7Instructions(benchmark::State& state) {
  Bus bus;
  std::memcpy(bus.memory.data(), kLoop, sizeof kLoop);
  for (uint32_t i = 0; i < 1024; ++i)
    std::memcpy(bus.memory.data() + 0x10000 + 4 * i, &i, 4);
  orvel::aica::Arm7 arm(bus);
  arm.reset();
  arm.set_running(true);
  const uint64_t before = arm.instructions;
  for (auto _ : state) {
    // One emulated millisecond: 44 samples of 512 cycles.
    for (int s = 0; s < 44; ++s)
      arm.run(512);
  }
  const double executed = static_cast<double>(arm.instructions - before);
  state.counters["instructions/s"] = benchmark::Counter(executed, benchmark::Counter::kIsRate);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.000998, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Arm7Instructions);

} // namespace
