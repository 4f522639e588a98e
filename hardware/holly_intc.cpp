/*
 * Devices raise and clear interrupt numbers while the guest reads, acknowledges and masks them
 * through registers, and both routes change the same status and mask words. Every such change ends
 * in update, which works out the three SH-4 request lines afresh from those words, so no line
 * state is kept here.
 */
#include "hardware/holly_intc.h"

#include "hardware/sh4_intc.h"

namespace orvel::holly {

// Selects only the word; callers take the bit as n % 32. Number 79 gives ISTERR, bit 15.
uint32_t* Intc::status(uint32_t n) {
  if (n < 32)
    return &ISTNRM;
  if (n < 64)
    return &ISTEXT;
  return &ISTERR;
}

// Null means the address is no mask register: read then returns 0 and write leaves without
// updating the lines.
uint32_t* Intc::mask_register(uint32_t address) {
  switch (address) {
  case 0x5F6910:
    return &IML2NRM;
  case 0x5F6914:
    return &IML2EXT;
  case 0x5F6918:
    return &IML2ERR;
  case 0x5F6920:
    return &IML4NRM;
  case 0x5F6924:
    return &IML4EXT;
  case 0x5F6928:
    return &IML4ERR;
  case 0x5F6930:
    return &IML6NRM;
  case 0x5F6934:
    return &IML6EXT;
  case 0x5F6938:
    return &IML6ERR;
  default:
    return nullptr;
  }
}

uint32_t Intc::read(uint32_t address, uint32_t) {
  switch (address) {
  case 0x5F6900:
    // Bits 30 and 31 summarise the external and error registers.
    return (ISTNRM & 0x3FFFFFFF) | (ISTEXT ? 0x40000000u : 0) | (ISTERR ? 0x80000000u : 0);
  case 0x5F6904:
    return ISTEXT;
  case 0x5F6908:
    return ISTERR;
  default:
    if (uint32_t* r = mask_register(address))
      return *r;
    return 0;
  }
}

void Intc::write(uint32_t address, uint32_t value, uint32_t) {
  switch (address) {
  case 0x5F6900:
    // Writing 1 to a bit acknowledges it; bits written as 0 stay pending.
    ISTNRM &= ~value;
    break;
  case 0x5F6904:
    break; // external bits are cleared at their source
  case 0x5F6908:
    ISTERR &= ~value;
    break;
  default:
    if (uint32_t* r = mask_register(address))
      *r = value;
    else
      return;
    break;
  }
  update();
}

void Intc::raise(uint32_t n) {
  *status(n) |= 1u << (n % 32);
  update();
}

void Intc::clear(uint32_t n) {
  *status(n) &= ~(1u << (n % 32));
  update();
}

uint32_t Intc::is_set(uint32_t n) const {
  const uint32_t word = n < 32 ? ISTNRM : n < 64 ? ISTEXT : ISTERR;
  return (word >> (n % 32)) & 1;
}

void Intc::update() {
  // Without an SH-4 controller the status bits are still kept, but no line is driven.
  if (!sh4)
    return;
  // The value passed is nonzero while an enabled bit is pending and zero once the last one is
  // cleared or masked.
  sh4->set_line(sh4::kIrl6, (ISTNRM & IML6NRM) | (ISTEXT & IML6EXT) | (ISTERR & IML6ERR));
  sh4->set_line(sh4::kIrl4, (ISTNRM & IML4NRM) | (ISTEXT & IML4EXT) | (ISTERR & IML4ERR));
  sh4->set_line(sh4::kIrl2, (ISTNRM & IML2NRM) | (ISTEXT & IML2EXT) | (ISTERR & IML2ERR));
}

void Intc::reset() {
  ISTNRM = ISTEXT = ISTERR = 0;
  IML2NRM = IML2EXT = IML2ERR = 0;
  IML4NRM = IML4EXT = IML4ERR = 0;
  IML6NRM = IML6EXT = IML6ERR = 0;
  update();
}

} // namespace orvel::holly
