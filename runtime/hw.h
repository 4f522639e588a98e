// The hardware glue: the emulated machine, the virtual SH-4 clock and device
// accesses. The machine is built on the first call that needs it.
#pragma once

#include <cstdint>

namespace orvel::mem {
class DcMemory;
}

namespace hw {

// Device-register access: 100 cycles each, routed to the hardware model.
uint32_t read(uint32_t address, uint32_t size);
void write(uint32_t address, uint32_t value, uint32_t size);

// Advances the virtual clock (SH-4 cycles at 200 MHz) and runs what falls due.
void tick(uint64_t cycles);
uint64_t now();

// The video frame count.
uint64_t frames();

// The console's memory map, owned by the machine.
orvel::mem::DcMemory& memory();

} // namespace hw
