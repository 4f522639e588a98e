// The Holly system-bus register block at 0x005F6800-0x005F68FF: stored
// registers with write masks, and the channel-2 DMA that copies a block of
// main RAM into the tile accelerator's input or into texture memory.
#pragma once

#include <cstdint>
#include <functional>

#include "hardware/memory.h"

namespace orvel::sh4 {
class Dmac;
}
namespace orvel::pvr {
class Core;
}

namespace orvel::holly {

class Intc;

class SysBlock : public mem::MmioHandler {
public:
  static constexpr uint32_t kBase = 0x5F6800;

  SysBlock(sh4::Dmac& dmac, Intc& intc, mem::DcMemory& memory, pvr::Core& core);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void reset();
  void start_ch2_dma();

  uint32_t& reg(uint32_t address) { return registers[((address - kBase) >> 2) & 63]; }

  std::function<void()> on_reset; // SB_SFRES with 0x7611
  sh4::Dmac& dmac;
  Intc& intc;
  mem::DcMemory& memory;
  pvr::Core& core;
  uint32_t registers[64] = {};

private:
  bool clipped_reported_ = false;
  bool sort_dma_reported_ = false;
  bool soft_reset_reported_ = false;
};

} // namespace orvel::holly
