/*
 * Decodes writes to the block by address, storing most values under a mask, and runs the channel-2
 * DMA to completion inside the write that starts it. C2DSTAT (destination and path), C2DLEN and
 * the DMAC's source address must be set first, since start_ch2_dma works from what they hold at
 * that moment. Data then goes word by word into video memory or in 32-byte bursts to the core, and
 * both paths meet at the same ending.
 */
#include "hardware/sysblock.h"

#include <algorithm>

#include "hardware/dmac.h"
#include "hardware/holly_intc.h"
#include "hardware/pvr_core.h"
#include "hardware/report.h"

namespace orvel::holly {

namespace {

constexpr uint32_t kC2dstat = 0x5F6800, kC2dlen = 0x5F6804, kC2dst = 0x5F6808, kSdstaw = 0x5F6810, kSdbaaw = 0x5F6814,
                   kSdwlt = 0x5F6818, kSdlas = 0x5F681C, kSdst = 0x5F6820, kDbreqm = 0x5F6840, kBavlwc = 0x5F6844,
                   kC2dpryc = 0x5F6848, kC2dmaxl = 0x5F684C, kReadOnly = 0x5F6860, kTfrem = 0x5F6880,
                   kLmmode0 = 0x5F6884, kLmmode1 = 0x5F6888, kFfst = 0x5F688C, kSfres = 0x5F6890, kSbrev = 0x5F689C,
                   kRbsplt = 0x5F68A0;

} // namespace

SysBlock::SysBlock(sh4::Dmac& d, Intc& i, mem::DcMemory& m, pvr::Core& c) : dmac(d), intc(i), memory(m), core(c) {
  reset();
}

void SysBlock::reset() {
  // Only the registers are reset; the reported flags stay set, so no message repeats after a
  // reset.
  for (uint32_t& r : registers)
    r = 0;
  reg(kC2dstat) = 0x10000000;
  reg(kSdstaw) = 0x08000000;
  reg(kSdbaaw) = 0x08000000;
  reg(kTfrem) = 8;
  reg(kSbrev) = 0x0B;
}

uint32_t SysBlock::read(uint32_t address, uint32_t) {
  if (address == kSfres)
    return 0;
  return reg(address & ~3u);
}

void SysBlock::write(uint32_t address, uint32_t value, uint32_t) {
  switch (address) {
  case kC2dstat:
    // Bits 4-0 are dropped and bit 28 is forced on: 0x01000050 is stored as 0x11000040.
    reg(address) = (value & 0x03FFFFE0) | 0x10000000;
    break;
  case kC2dlen:
    reg(address) = value & 0x00FFFFE0;
    break;
  case kC2dst:
    if (value & 1)
      start_ch2_dma();
    break;
  case kSdstaw:
  case kSdbaaw:
    reg(address) = (value & 0x07FFFFE0) | 0x08000000;
    break;
  case kSdwlt:
  case kSdlas:
  case kDbreqm:
  case kLmmode0:
  case kLmmode1:
    reg(address) = value & 1;
    break;
  case kSdst:
    if (value & 1)
      report_once(sort_dma_reported_, "pvr: the sort DMA (SB_SDST) is not modelled; ignored\n");
    break;
  case kBavlwc:
    reg(address) = value & 0x1F;
    break;
  case kC2dpryc:
    reg(address) = value & 0xF;
    break;
  case kC2dmaxl:
    reg(address) = value & 3;
    break;
  case kReadOnly:
  case kTfrem:
  case kFfst:
  case kSbrev:
    break;
  case kSfres:
    // Any other value is ignored without a message. This block's registers keep their values
    // unless on_reset itself resets them.
    if (value == 0x7611) {
      if (on_reset)
        on_reset();
      else
        report_once(soft_reset_reported_, "pvr: the soft reset (SB_SFRES) is not modelled; ignored\n");
    }
    break;
  case kRbsplt:
    reg(address) = value & 0x80000000;
    break;
  default:
    reg(address & ~3u) = value;
    break;
  }
}

void SysBlock::start_ch2_dma() {
  // Bits 15, 9 and 0 must be set and the upper half clear; otherwise the start is dropped with no
  // interrupt and the length kept.
  if ((dmac.DMAOR & 0xFFFF8201) != 0x8201)
    return;
  const uint32_t sar = dmac.SAR[2];
  // Bits 31-29 do not count, so 0x8C010000 passes. A refused source still raises the end
  // interrupt, but the length stays and the channel is not finished.
  if ((sar & 0x1C000000) != 0x0C000000) { // the source must be main RAM
    dmac.DMAOR |= 4;                      // AE
    intc.raise(irq::kCh2End);
    return;
  }
  const uint32_t source = sar & 0x1FFFFFE0;
  const uint32_t status = reg(kC2dstat);
  uint32_t length = reg(kC2dlen);
  const uint32_t in_ram = static_cast<uint32_t>(memory.extent_up(source));
  if (status & 0x01000000) {
    // Texture path: straight into video memory, through the 64-bit or the
    // 32-bit area as the bus-width register chooses.
    const uint32_t mode = (status & 0x02000000) ? reg(kLmmode1) : reg(kLmmode0);
    // Status 0x11000040 gives 0x04000040 with mode 0 and 0x05000040 otherwise.
    const uint32_t destination = (mode == 0 ? 0x04000000u : 0x05000000u) + (status & 0x00FFFFE0);
    const uint32_t room = std::min(in_ram, static_cast<uint32_t>(memory.extent_up(destination)));
    if (length > room) {
      report_once(clipped_reported_,
                  "pvr: channel-2 DMA of %u bytes from 0x%08x to 0x%08x runs past the end of its memory; %u bytes "
                  "copied\n",
                  length, source, destination, room & ~3u);
      length = room & ~3u;
    }
    for (uint32_t offset = 0; offset < length; offset += 4)
      memory.write32(destination + offset, memory.read32(source + offset));
    // C2DSTAT moves on past the copied bytes: 0x11000000 and a length of 0x400 leave 0x11000400.
    reg(kC2dstat) = (((status & 0x01FFFFE0) + length) & 0x03FFFFE0) | 0x10000000;
  } else {
    // Tile-accelerator path: every block goes to the same input queue.
    if (length > in_ram) {
      report_once(clipped_reported_,
                  "pvr: channel-2 DMA of %u bytes from 0x%08x runs past the end of main RAM; %u bytes copied\n", length,
                  source, in_ram & ~31u);
      length = in_ram & ~31u;
    }
    const uint32_t target = 0x10000000 | (status & 0x01FFFFE0);
    for (uint32_t block = 0; 32 * (block + 1) <= length; ++block) {
      uint32_t words[8];
      for (uint32_t i = 0; i < 8; ++i)
        words[i] = memory.read32(source + 32 * block + 4 * i);
      core.write_burst(target, words);
    }
    if (status & 0x00800000)
      intc.raise(irq::kCh2Yuv);
  }
  // Reached for clipped and zero lengths too. The length is cleared before the end interrupt is
  // raised, so a handler finds the transfer complete.
  dmac.finish(2);
  reg(kC2dlen) = 0;
  intc.raise(irq::kCh2End);
}

} // namespace orvel::holly
