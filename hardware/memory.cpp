#include "hardware/memory.h"

#include <cstring>

namespace orvel::mem {

void MmioHandler::write_burst(uint32_t address, const uint32_t* words) {
  for (uint32_t i = 0; i < 8; ++i)
    write(address + 4 * i, words[i], 4);
}

Block::Block(uint32_t size) : bytes_(new uint8_t[size + kHostPadding]()), size_(size) {}

namespace {

template <class T> T load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T> void store(uint8_t* p, T v) { std::memcpy(p, &v, sizeof v); }

} // namespace

DcMemory::DcMemory() = default;

// The fixed memories, decided by bit tests on the address; null when the
// address is not plain memory.
static uint8_t* memory_at(DcMemory& m, uint32_t address) {
  if (address >= 0xE0000000u)
    return nullptr;
  const uint32_t area = (address >> 26) & 7;
  if (area == 3)
    return m.ram() + (address & 0xFFFFFF);
  if (area == 1 && !(address & 0x1000000))
    return m.vram() + (address & 0x7FFFFF);
  if (area == 0) {
    const uint32_t a = address & 0x3FFFFFF;
    if (a < 0x200000)
      return m.rom() + a;
    if (a < 0x400000)
      return m.flash() + (address & 0x1FFFF);
    if ((address & 0x3800000) == 0x800000)
      return m.aram() + (address & 0x1FFFFF);
  }
  return nullptr;
}

uint8_t DcMemory::read8(uint32_t address) {
  uint8_t* p = memory_at(*this, address);
  return p ? *p : 0;
}
uint16_t DcMemory::read16(uint32_t address) {
  uint8_t* p = memory_at(*this, address);
  return p ? load<uint16_t>(p) : 0;
}
uint32_t DcMemory::read32(uint32_t address) {
  uint8_t* p = memory_at(*this, address);
  return p ? load<uint32_t>(p) : 0;
}
uint64_t DcMemory::read64(uint32_t address) {
  uint8_t* p = memory_at(*this, address);
  return p ? load<uint64_t>(p) : 0;
}
void DcMemory::write8(uint32_t address, uint32_t value) {
  if (uint8_t* p = memory_at(*this, address))
    *p = static_cast<uint8_t>(value);
}
void DcMemory::write16(uint32_t address, uint32_t value) {
  if (uint8_t* p = memory_at(*this, address))
    store<uint16_t>(p, static_cast<uint16_t>(value));
}
void DcMemory::write32(uint32_t address, uint32_t value) {
  if (uint8_t* p = memory_at(*this, address))
    store<uint32_t>(p, value);
}
void DcMemory::write64(uint32_t address, uint64_t value) {
  if (uint8_t* p = memory_at(*this, address))
    store<uint64_t>(p, value);
}
void DcMemory::sq_write(uint32_t, uint32_t) {}
void DcMemory::sq_flush(uint32_t) {}

} // namespace orvel::mem
