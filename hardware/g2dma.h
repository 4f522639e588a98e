// Holly's four G2-bus DMA channels (0 sound chip, 1 and 2 external devices,
// 3 development port), registers at 0x005F7800-0x005F78FF. The data moves at
// once; the channel then stays busy for a time that grows with the length,
// and its end advances the addresses and raises the end interrupt.
#pragma once

#include <cstdint>

#include "hardware/memory.h"
#include "hardware/scheduler.h"

namespace orvel::holly {

class Intc;

class G2Dma : public mem::MmioHandler {
public:
  static constexpr uint32_t kBase = 0x5F7800;
  // Transfers up to this length end inside the start; longer ones take
  // kCyclesPerByte per byte.
  static constexpr uint32_t kImmediateLength = 128;
  static constexpr uint64_t kCyclesPerByte = 4;

  // Word offsets of a channel's registers (SB_ADxx for channel 0, SB_E1xx,
  // SB_E2xx, SB_DDxx for the others).
  enum : uint32_t { kStag = 0, kStar = 1, kLen = 2, kDir = 3, kTsel = 4, kEn = 5, kSt = 6, kSusp = 7 };

  G2Dma(sched::Scheduler& scheduler, Intc& intc, mem::DcMemory& memory);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void start(uint32_t channel);
  void finish(uint32_t channel);

  uint32_t& channel_reg(uint32_t channel, uint32_t word) { return registers[8 * channel + word]; }

  sched::Scheduler& scheduler;
  Intc& intc;
  mem::DcMemory& memory;
  uint32_t registers[64] = {};
  int32_t event[4] = {-1, -1, -1, -1};

private:
  bool clipped_reported_ = false;
};

} // namespace orvel::holly
