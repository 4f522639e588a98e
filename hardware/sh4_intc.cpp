/*
 * Keeps one request bit per source in `lines` and combines it with the priority registers to find
 * the interrupt the CPU would take. set_line raises and drops the bits; pending only reads them,
 * so a request stays up until its line is dropped, even after it has been reported.
 */
#include "hardware/sh4_intc.h"

namespace orvel::sh4 {

namespace {

// Indexed by Source, so the order must match the enum: entry 3, kTuni0, is 0x400.
constexpr uint32_t kCodes[kSourceCount] = {0x320, 0x360, 0x3A0, 0x400, 0x420, 0x440, 0x640, 0x660,
                                           0x680, 0x6A0, 0x6C0, 0x700, 0x720, 0x740, 0x760};

} // namespace

uint32_t Intc::read(uint32_t address, uint32_t) {
  switch (address) {
  case 0xFFD00000:
    return ICR;
  case 0xFFD00004:
    return IPRA;
  case 0xFFD00008:
    return IPRB;
  case 0xFFD0000C:
    return IPRC;
  default:
    return 0;
  }
}

void Intc::write(uint32_t address, uint32_t value, uint32_t) {
  switch (address) {
  case 0xFFD00000:
    ICR = static_cast<uint16_t>(value & 0xC380);
    break;
  case 0xFFD00004:
    IPRA = static_cast<uint16_t>(value);
    break;
  case 0xFFD00008:
    IPRB = static_cast<uint16_t>(value & 0xFFF0);
    break;
  case 0xFFD0000C:
    IPRC = static_cast<uint16_t>(value);
    break;
  default:
    break;
  }
}

void Intc::set_line(uint32_t source, bool asserted) {
  const uint32_t bit = 1u << (source % 32);
  lines = asserted ? (lines | bit) : (lines & ~bit);
}

uint32_t Intc::code(uint32_t source) { return source < kSourceCount ? kCodes[source] : 0; }

uint32_t Intc::priority(uint32_t source) const {
  switch (source) {
  case kIrl6:
    return 6;
  case kIrl4:
    return 4;
  case kIrl2:
    return 2;
  case kTuni0:
    return (IPRA >> 12) & 0xF;
  case kTuni1:
    return (IPRA >> 8) & 0xF;
  case kTuni2:
    return (IPRA >> 4) & 0xF;
  case kDmte0:
  case kDmte1:
  case kDmte2:
  case kDmte3:
  case kDmae:
    return (IPRC >> 8) & 0xF;
  case kEri:
  case kRxi:
  case kBri:
  case kTxi:
    return (IPRC >> 4) & 0xF;
  default:
    return 0;
  }
}

Interrupt Intc::pending(uint32_t sr) const {
  Interrupt best;
  if ((sr & 0x10000000) || lines == 0)
    return best;
  const uint32_t imask = (sr >> 4) & 0xF;
  for (uint32_t s = 0; s < kSourceCount; ++s) {
    if (!(lines & (1u << s)))
      continue;
    const uint32_t level = priority(s);
    // Levels reach at most 15, so IMASK 15 admits nothing; a priority of 0 turns a source off.
    if (level == 0 || level <= imask)
      continue;
    // Strictly greater keeps the earlier source on a tie: kTuni0 and kTuni1 both at level 5 give
    // kTuni0.
    if (!best.found || level > best.level)
      best = {s, kCodes[s], level, true};
  }
  return best;
}

} // namespace orvel::sh4
