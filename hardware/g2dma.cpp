/*
 * A guest write of 1 to a channel's start register copies the whole block before that write
 * returns, and only the completion can be delayed. The write path masks each value by register,
 * start checks the channel and copies, and finish updates the registers, called directly for short
 * transfers or by the channel's scheduler event. The register array carries the transfer's state
 * between the two, so finish uses the length and addresses it finds there.
 */
#include "hardware/g2dma.h"

#include <algorithm>

#include "hardware/holly_intc.h"
#include "hardware/report.h"

namespace orvel::holly {

namespace {

constexpr uint32_t kG2Id = 0x20; // word index of SB_G2ID
constexpr uint32_t kEndIrq[4] = {irq::kG2Aica, irq::kG2Ext1, irq::kG2Ext2, irq::kG2Dev};

} // namespace

G2Dma::G2Dma(sched::Scheduler& s, Intc& i, mem::DcMemory& m) : scheduler(s), intc(i), memory(m) {
  registers[kG2Id] = 0x12;
  for (uint32_t n = 0; n < 4; ++n) {
    channel_reg(n, kSusp) = 0x10;
    event[n] = scheduler.add("g2dma", [this, n](uint64_t, uint64_t) { finish(n); });
  }
}

uint32_t G2Dma::read(uint32_t address, uint32_t) { return registers[(address & 0xFC) >> 2]; }

void G2Dma::write(uint32_t address, uint32_t value, uint32_t) {
  const uint32_t index = (address & 0xFC) >> 2;
  if (index >= 32) {
    if (index != kG2Id)
      registers[index] = value;
    return;
  }
  // Each channel owns eight words: offset 0x2C is word 11, so channel 1, register 3 (kDir).
  const uint32_t n = index / 8;
  switch (index % 8) {
  case kStag:
  case kStar:
    registers[index] = value & 0x1FFFFFE0;
    break;
  case kLen:
    // Bit 31 is kept beside the length because finish reads it to decide whether to disable the
    // channel.
    registers[index] = value & 0x9FFFFFFF;
    break;
  case kDir:
  case kTsel:
  case kEn:
    registers[index] = value & 1;
    break;
  case kSt:
    // A start is ignored while the register still holds 1. The value is not stored here; start
    // sets it once the transfer is accepted.
    if ((value & 1) && registers[index] == 0)
      start(n);
    break;
  case kSusp:
    registers[index] = (registers[index] & 0x10) | (value & 1);
    break;
  }
}

void G2Dma::start(uint32_t n) {
  if (channel_reg(n, kEn) != 1)
    return;
  const uint32_t g2 = channel_reg(n, kStag);
  const uint32_t system = channel_reg(n, kStar);
  const uint32_t g2_area = (g2 >> 26) & 7;
  const bool g2_ok = g2_area == 0 || g2_area == 3;
  // Bit 26 set and bit 28 clear admits areas 1 and 3: 0x0C000000 passes, 0x10000000 does not.
  const bool system_ok = (system & 0x04000000) && !(system & 0x10000000);
  uint32_t length = channel_reg(n, kLen) & 0x7FFFFFFF;
  if (!g2_ok || !system_ok || length == 0) {
    channel_reg(n, kEn) = 0;
    channel_reg(n, kSt) = 0;
    intc.raise(irq::kG2Refused);
    return;
  }
  const bool to_system = channel_reg(n, kDir) == 1;
  const uint32_t source = to_system ? g2 : system;
  const uint32_t destination = to_system ? system : g2;
  // Whole words: a length that is not a multiple of 4 ends with one word.
  const uint64_t room = std::min(memory.extent_up(source), memory.extent_up(destination)) & ~uint64_t{3};
  if (((uint64_t{length} + 3) & ~uint64_t{3}) > room) {
    report_once(clipped_reported_,
                "holly: G2 DMA channel %u of %u bytes from 0x%08x to 0x%08x runs past the end of its memory; %llu "
                "bytes moved\n",
                n, length, source, destination, static_cast<unsigned long long>(room));
    // The shortened length goes back into the register so that finish advances both addresses by
    // what was really moved.
    length = static_cast<uint32_t>(room);
    channel_reg(n, kLen) = (channel_reg(n, kLen) & 0x80000000) | length;
  }
  for (uint32_t offset = 0; offset < length; offset += 4)
    memory.write32(destination + offset, memory.read32(source + offset));
  channel_reg(n, kSt) = 1;
  channel_reg(n, kSusp) &= ~0x10u;
  // 128 bytes finish at once, while 256 bytes stay busy for 1,024 cycles.
  if (length > kImmediateLength) {
    scheduler.schedule(event[n], uint64_t{length} * kCyclesPerByte);
    return;
  }
  finish(n);
}

void G2Dma::finish(uint32_t n) {
  const uint32_t length = channel_reg(n, kLen) & 0x7FFFFFFF;
  if (channel_reg(n, kLen) & 0x80000000)
    channel_reg(n, kEn) = 0;
  channel_reg(n, kStag) += length;
  channel_reg(n, kStar) += length;
  channel_reg(n, kLen) = 0;
  channel_reg(n, kSt) = 0;
  channel_reg(n, kSusp) |= 0x10;
  intc.raise(kEndIrq[n]);
}

} // namespace orvel::holly
