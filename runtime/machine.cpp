#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace hw {

namespace {

struct Machine {
  Machine() { guest::ram = memory.ram(); }
  orvel::mem::DcMemory memory;
  uint64_t clock = 0;
};

Machine& machine() {
  static Machine m;
  return m;
}

} // namespace

orvel::mem::DcMemory& memory() { return machine().memory; }

uint32_t read(uint32_t address, uint32_t size) {
  tick(100);
  orvel::mem::DcMemory& m = machine().memory;
  switch (size) {
  case 1:
    return m.read8(address);
  case 2:
    return m.read16(address);
  default:
    return m.read32(address);
  }
}

void write(uint32_t address, uint32_t value, uint32_t size) {
  tick(100);
  orvel::mem::DcMemory& m = machine().memory;
  switch (size) {
  case 1:
    m.write8(address, value & 0xFF);
    break;
  case 2:
    m.write16(address, value & 0xFFFF);
    break;
  default:
    m.write32(address, value);
    break;
  }
}

void tick(uint64_t cycles) { machine().clock += cycles; }

uint64_t now() { return machine().clock; }

uint64_t frames() { return 0; }

} // namespace hw
