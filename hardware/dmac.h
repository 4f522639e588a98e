// The SH-4's four-channel DMA controller: its register block at
// 0xFFA00000-0xFFA00043 and auto-requested transfers between two bus
// addresses, done at once. Channel 2's registers also serve the Holly
// channel-2 DMA, which reads SAR2 and DMAOR and finishes the channel here.
#pragma once

#include <cstdint>
#include <functional>

#include "hardware/memory.h"

namespace orvel::sh4 {

class Dmac : public mem::MmioHandler {
public:
  explicit Dmac(mem::DcMemory& memory) : memory(memory) {}

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void reset();
  void transfer(uint32_t channel);
  // DMATCR = 0, CHCR.TE set, and the end callback when CHCR.IE asks for it.
  void finish(uint32_t channel);

  std::function<void(uint32_t)> on_end;
  mem::DcMemory& memory;
  // Per channel: SAR, DAR, DMATCR, CHCR. CHCR: DE 0, TE 1, IE 2, TS 6-4,
  // RS 11-8, SM 13-12, DM 15-14.
  uint32_t SAR[4] = {}, DAR[4] = {}, DMATCR[4] = {}, CHCR[4] = {};
  uint32_t DMAOR = 0; // DME 0, NMIF 1, AE 2, PR1 9, DDT 15

private:
  void write_chcr(uint32_t channel, uint32_t value);
  bool clipped_reported_ = false;
};

} // namespace orvel::sh4
