// PowerVR register access, guest-to-guest copies and clears, the numbered
// callbacks and the interrupt-event dispatch.
#include "bridge/call.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

uint32_t kmiWriteRegister(uint32_t offset, uint32_t value) {
  CARRIED_ENTRY("kmiWriteRegister", 0x8C034940, offset, value);
  guest::write32(offset + kPvrRegisters, value);
  return carried::result(testing, 1u);
}

uint32_t kmiReadRegister(uint32_t offset) {
  CARRIED_ENTRY("kmiReadRegister", 0x8C03494A, offset);
  return carried::result(testing, guest::read32(offset + kPvrRegisters));
}

namespace {
// The copy unit the alignment of every operand allows: 8, 4, 1 or 2 bytes.
uint32_t unit_of(uint32_t u) {
  if (u % 8 == 0)
    return 8;
  if (u % 4 == 0)
    return 4;
  if (u & 1)
    return 1;
  return 2;
}
} // namespace

// ORing the operands exposes the lowest set bit of any of them: 0x10, 4 and 8 give 0x1C, so the
// unit is 4. Count is a multiple of the unit, so no tail remains. Copying runs upwards, so a
// destination overlapping the source from above would read bytes already overwritten.
void kmyMemCopy(uint32_t dst, uint32_t src, uint32_t count) {
  CARRIED_ENTRY("kmyMemCopy", 0x8C034700, dst, src, count);
  const uint32_t unit = unit_of(dst | src | count);
  for (uint32_t i = 0; i + unit <= count; i += unit) {
    switch (unit) {
    case 8: {
      const uint32_t a = guest::read32(src + i), b = guest::read32(src + i + 4);
      guest::write32(dst + i, a);
      guest::write32(dst + i + 4, b);
      break;
    }
    case 4:
      guest::write32(dst + i, guest::read32(src + i));
      break;
    case 2:
      guest::write16(dst + i, guest::read16(src + i));
      break;
    default:
      guest::write8(dst + i, guest::read8(src + i));
    }
  }
}

void kmyZeroMemory(uint32_t address, uint32_t count) {
  CARRIED_ENTRY("kmyZeroMemory", 0x8C034754, address, count);
  const uint32_t unit = unit_of(address | count);
  for (uint32_t i = 0; i + unit <= count; i += unit) {
    switch (unit) {
    case 8:
      guest::write32(address + i, 0);
      guest::write32(address + i + 4, 0);
      break;
    case 4:
      guest::write32(address + i, 0);
      break;
    case 2:
      guest::write16(address + i, 0);
      break;
    default:
      guest::write8(address + i, 0);
    }
  }
}

// Each record is a function and its argument; the function receives that argument, the number and
// the record's address.
uint32_t kmyRequestCallback(uint32_t n) {
  CARRIED_ENTRY("kmyRequestCallback", 0x8C03CD60, n);
  if (n > 15)
    return carried::result(testing, 0u); // no such callback
  const uint32_t entry = kCallbacks + 8 * n;
  carried::call(rd(entry), {rd(entry + 4), n, entry});
  return carried::result(testing, 0u);
}

void kmyiDefaultCallback() { CARRIED_ENTRY("kmyiDefaultCallback", 0x8C03B320); }

uint32_t kmyGetInterruptLevel() {
  CARRIED_ENTRY("kmyGetInterruptLevel", 0x8C03A920);
  return carried::result(testing, rd(kInterruptLevel));
}

// Raises the stored level to 15, handles events 16 to 31, and restores the caller's level so that
// nested dispatches unwind properly.
uint32_t FUN_8c03b3e0(uint32_t event) {
  CARRIED_ENTRY("FUN_8c03b3e0", 0x8C03B3E0, event);
  const uint32_t saved = rd(kInterruptLevel);
  wr(kInterruptLevel, 15);
  // Events above 31 have no record: nothing is called for them.
  if (event > 15 && event <= 31) {
    wr(kInterruptLevel, event);
    // Clears the enable and transfer-end bits of DMA channel 2 before the handler runs, so it can
    // start another transfer.
    if (event == 18)
      guest::write32(kDmacChcr2, guest::read32(kDmacChcr2) & ~3u);
    // Acknowledging before the call keeps an event raised again during the handler from being
    // wiped out afterwards.
    guest::write32(rd(kInterruptAcks + 8 * event), rd(kInterruptAcks + 4 + 8 * event));
    wr(kEventBeingHandled, event);
    const uint32_t record = kEvents + 16 * event;
    // The handler gets the address of the event word, not the number itself, followed by its
    // registered argument.
    carried::call(rd(record), {kEventBeingHandled, rd(record + 8)});
  }
  wr(kInterruptLevel, saved);
  return carried::result(testing, 0u);
}

// Masking keeps a dispatch from pairing the new handler with the old argument. Numbers above 31
// are ignored but still return 0.
uint32_t kmyConnectInterrupt(uint32_t event, uint32_t handler, uint32_t argument) {
  CARRIED_ENTRY("kmyConnectInterrupt", 0x8C037CE0, event, handler, argument);
  if (event <= 31) {
    MaskInterrupts masked;
    const uint32_t record = kEvents + 16 * event;
    wr(record, handler);
    wr(record + 8, argument);
    wr(record + 4, event);
  }
  return carried::result(testing, 0u);
}

// The address is matched before offset 40 is read, so a foreign handle is never dereferenced and
// simply has no effect.
uint32_t kmyReleaseFrameBufferHandle(uint32_t handle) {
  CARRIED_ENTRY("kmyReleaseFrameBufferHandle", 0x8C039780, handle);
  for (uint32_t i = 0; i < 4; ++i)
    if (handle == kFrameHandleRecords + kFrameHandleBytes * i && rd(handle + 40) != 0)
      wr(handle + 40, 0);
  return carried::result(testing, 0u);
}

} // namespace game
