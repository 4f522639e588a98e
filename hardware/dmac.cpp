#include "hardware/dmac.h"

#include <algorithm>

#include "hardware/report.h"

namespace orvel::sh4 {

namespace {

constexpr uint32_t kBase = 0xFFA00000;

// Bytes per unit for TS 0-4; 0 for the sizes the controller does not have.
constexpr uint32_t kUnitBytes[8] = {8, 1, 2, 4, 32, 0, 0, 0};

// How many units a stream of `count` units from `address` with `step`
// (+unit, -unit or 0) can move before leaving the memory or device region it
// starts in.
uint64_t units_within(mem::DcMemory& m, uint32_t address, int64_t step, uint32_t unit, uint64_t count) {
  if (m.extent_up(address) < unit)
    return 0;
  if (step > 0)
    return m.extent_up(address) / unit;
  if (step < 0)
    return (m.extent_down(address) - 1) / unit + 1;
  return count;
}

} // namespace

void Dmac::reset() {
  for (uint32_t n = 0; n < 4; ++n)
    SAR[n] = DAR[n] = DMATCR[n] = CHCR[n] = 0;
  DMAOR = 0;
}

uint32_t Dmac::read(uint32_t address, uint32_t) {
  const uint32_t offset = address - kBase;
  if (offset >= 0x44)
    return 0;
  if (offset >= 0x40)
    return DMAOR;
  const uint32_t n = offset >> 4;
  switch (offset & 0xF) {
  case 0:
    return SAR[n];
  case 4:
    return DAR[n];
  case 8:
    return DMATCR[n];
  default:
    return CHCR[n];
  }
}

void Dmac::write(uint32_t address, uint32_t value, uint32_t) {
  const uint32_t offset = address - kBase;
  if (offset >= 0x44)
    return;
  if (offset >= 0x40) {
    // NMIF and AE can be cleared by software but never set.
    DMAOR = (value & 0xFFFF8201) | (value & DMAOR & 0x6);
    return;
  }
  const uint32_t n = offset >> 4;
  switch (offset & 0xF) {
  case 0:
    SAR[n] = value;
    break;
  case 4:
    DAR[n] = value;
    break;
  case 8:
    DMATCR[n] = value & 0x00FFFFFF;
    break;
  default:
    write_chcr(n, value);
    break;
  }
}

void Dmac::write_chcr(uint32_t n, uint32_t v) {
  const uint32_t old = CHCR[n];
  const uint32_t mask = n < 2 ? 0xFF0FFFF5 : 0xFF0AFFF5;
  CHCR[n] = (v & old & 0x2) | (v & mask);
  const bool te_left_set = (v & 2) && (old & 2);
  // Only auto-requested transfers run here; other request sources belong to
  // the device that owns them (channel 2 to the Holly system block).
  if ((v & 1) && !te_left_set && ((v >> 8) & 0xF) == 4 && (DMAOR & 1))
    transfer(n);
}

void Dmac::transfer(uint32_t n) {
  const uint32_t unit = kUnitBytes[(CHCR[n] >> 4) & 7];
  // TS 5-7 name no transfer size: the request is ignored, silently, and the
  // channel is left as it was (no TE).
  if (unit == 0)
    return;
  const auto step_of = [unit](uint32_t mode) -> int64_t {
    return mode == 1 ? int64_t{unit} : mode == 2 ? -int64_t{unit} : 0;
  };
  const int64_t source_step = step_of((CHCR[n] >> 12) & 3);
  const int64_t destination_step = step_of((CHCR[n] >> 14) & 3);
  const uint64_t count = DMATCR[n] ? DMATCR[n] : 0x1000000;
  const uint64_t units = std::min({count, units_within(memory, SAR[n], source_step, unit, count),
                                   units_within(memory, DAR[n], destination_step, unit, count)});
  if (units < count)
    report_once(clipped_reported_,
                "sh4: DMA channel %u from 0x%08x to 0x%08x runs past the end of its memory; %llu of %llu units "
                "copied\n",
                n, SAR[n], DAR[n], static_cast<unsigned long long>(units), static_cast<unsigned long long>(count));
  for (uint64_t i = 0; i < units; ++i) {
    const uint32_t s = SAR[n], d = DAR[n];
    if (unit == 1)
      memory.write8(d, memory.read8(s));
    else if (unit == 2)
      memory.write16(d, memory.read16(s));
    else
      for (uint32_t o = 0; o < unit; o += 4)
        memory.write32(d + o, memory.read32(s + o));
    SAR[n] = static_cast<uint32_t>(s + source_step);
    DAR[n] = static_cast<uint32_t>(d + destination_step);
  }
  finish(n);
}

void Dmac::finish(uint32_t channel) {
  const uint32_t n = channel % 4;
  DMATCR[n] = 0;
  CHCR[n] |= 2;
  if ((CHCR[n] & 4) && on_end)
    on_end(n);
}

} // namespace orvel::sh4
