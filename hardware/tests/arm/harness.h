// A bench for running the sound CPU on its own: a sound memory, a register
// window that logs its accesses and answers the FIQ level and acknowledge
// registers as the sound chip does, and helpers to run to an address.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "hardware/aica/arm7.h"

namespace armtest {

struct Access {
  uint32_t offset;
  uint32_t value;
  uint32_t size;
  bool operator==(const Access&) const = default;
};

class Bus : public orvel::aica::ArmBus {
public:
  uint8_t* sound_memory() override { return memory.data(); }
  uint32_t arm_read(uint32_t offset, uint32_t size) override {
    reads.push_back({offset, 0, size});
    if ((offset & 0x7FFC) == 0x2D00)
      return arm->fiq_level;
    if ((offset & 0x7FFC) == 0x2D04)
      return 0;
    return register_value;
  }
  void arm_write(uint32_t offset, uint32_t value, uint32_t size) override {
    writes.push_back({offset, value, size});
    if ((offset & 0x7FFC) == 0x2D04 && (value & 1))
      arm->acknowledge_fiq();
  }

  uint32_t word(uint32_t address) const {
    uint32_t w;
    std::memcpy(&w, memory.data() + address, 4);
    return w;
  }
  void set_word(uint32_t address, uint32_t w) { std::memcpy(memory.data() + address, &w, 4); }

  std::vector<uint8_t> memory = std::vector<uint8_t>(orvel::aica::kSoundMemorySize + 16);
  std::vector<Access> reads, writes;
  uint32_t register_value = 0;
  orvel::aica::Arm7* arm = nullptr;
};

// Runs one instruction at a time through the core's run loop (FIQ entry
// included) until pc reaches `target`; false if it does not within `limit`.
inline bool run_to(orvel::aica::Arm7& arm, uint32_t target, int limit = 2000000) {
  for (int i = 0; i < limit; ++i) {
    if (arm.pc == target)
      return true;
    if (!arm.running)
      return false;
    arm.cycles = -1;
    arm.run(0);
  }
  return false;
}

// The cost in cycles of the one instruction at pc.
inline int32_t cost_of_step(orvel::aica::Arm7& arm) {
  arm.regs[15] = arm.pc + 8;
  const int32_t before = arm.cycles;
  arm.step();
  return arm.cycles - before;
}

} // namespace armtest
