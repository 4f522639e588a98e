// The peripheral library's own start over the Maple driver front and the
// routines that fill its records from Maple replies.
#include "sdk/clib/clib.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

// Resets the library's state and, when both memory areas are given, starts the Maple driver front.
// With either one null the records are still prepared, but kPdMapleStarted stays 0.
void pdInitPeripheralEx(int logic, gptr<int> units, gptr<gptr<void>> areas, gptr<void> send, int count) {
  CARRIED_ENTRY("pdInitPeripheralEx", 0x8C041A78, logic, units, areas, send, count);
  guest::write32(kPdStarted, 1);
  guest::write32(kPdMapleStarted, 0);
  guest::write32(kPdGunWord, 0);
  guest::write32(kPdLogic, static_cast<uint32_t>(logic));
  memset(gptr<unsigned char>(kPdRecords), 0, kPdRecordSize * kPdRecordCount);
  if (areas.addr != 0 && send.addr != 0) {
    guest::write32(kPdMapleStarted, 1);
    kdInitSystemEx(static_cast<int>(units.addr), areas.addr, send.addr, count);
  }
  // This runs after the driver start because it asks the front for each unit's device information.
  // Both trigger latches start released.
  for (uint32_t n = 0; n < kPdRecordCount; ++n) {
    const uint32_t r = kPdRecords + kPdRecordSize * n;
    guest::write32(r + rec::device_info, kdGetDeviceInfo(static_cast<int>(n)));
    FUN_8c041b6c(r);
    guest::write8(kPdLatchL + n, 0);
    guest::write8(kPdLatchR + n, 0);
  }
  // One little-endian halfword sets both neighbouring bytes: 0xC0 to the press threshold and 0xA0
  // to the release threshold after it.
  guest::write16(kPdPressThreshold, 0xA0C0);
}

unsigned int pdGetPeripheralInfo(unsigned int n) {
  CARRIED_ENTRY("pdGetPeripheralInfo", 0x8C042098, n);
  return carried::result(testing, kdGetDeviceInfo(static_cast<int>(n)));
}

void FUN_8c041b6c(unsigned int record) {
  CARRIED_ENTRY("FUN_8c041b6c", 0x8C041B6C, record);
  empty_record(record, guest::read32(kPdLogic) != 0);
}

// Fills the held buttons and the six analog fields of a record from a controller reply. The
// capabilities must already be in the record, since they decide which analog fields are read.
void FUN_8c041c04(unsigned int record, unsigned int source, unsigned int n) {
  CARRIED_ENTRY("FUN_8c041c04", 0x8C041C04, record, source, n);
  const uint32_t reply = guest::read32(source + 8) + 8;
  // A pressed button is a 0 bit in the reply. The upper half starts as ones, so bits 16 and 17,
  // the two triggers' buttons, count as released until trigger_button deals with them.
  uint32_t w = guest::read16(reply) | 0xFFFF0000u;
  w = trigger_button(w, guest::read8(reply + 3), kPdLatchL + n, 1u << 17);
  w = trigger_button(w, guest::read8(reply + 2), kPdLatchR + n, 1u << 16);
  // With logic 0 the word is inverted, so a held button reads as 1; any other logic keeps the
  // reply's sense.
  guest::write32(record + rec::held, guest::read32(kPdLogic) != 0 ? w : ~w);
  const uint32_t caps = guest::read32(record + rec::capabilities);
  const struct {
    uint32_t field, offset;
    bool centred;
  } analog[] = {{rec::r_trigger, 2, false}, {rec::l_trigger, 3, false}, {rec::stick_x, 4, true},
                {rec::stick_y, 5, true},    {rec::stick2_x, 6, true},   {rec::stick2_y, 7, true}};
  // Capability bits 16 to 21 follow the order of the table. A missing axis is written as 0. Sticks
  // are shifted to a signed range: 0 becomes -128, 128 becomes 0 and 255 becomes 127.
  for (uint32_t i = 0; i < 6; ++i) {
    uint16_t v = 0;
    if ((caps & (1u << (16 + i))) != 0)
      v = static_cast<uint16_t>(guest::read8(reply + analog[i].offset) - (analog[i].centred ? 128 : 0));
    guest::write16(record + analog[i].field, v);
  }
}

// Rearranges a function word into the capability layout: bits 18 to 31 move down to 8 to 21, bit
// 17 widens to 0xF0 and bit 16 to 0x0F. Bit 26, for example, becomes bit 16, the one FUN_8c041c04
// tests for the R trigger.
unsigned int FUN_8c041df4(unsigned int c) {
  CARRIED_ENTRY("FUN_8c041df4", 0x8C041DF4, c);
  const uint32_t r =
      ((c >> 10) & 0x3FFF00u) | ((c & (1u << 17)) != 0 ? 0xF0u : 0u) | ((c & (1u << 16)) != 0 ? 0x0Fu : 0u);
  return carried::result(testing, r);
}

void FUN_8c041e40(unsigned int record, unsigned int info_record) {
  CARRIED_ENTRY("FUN_8c041e40", 0x8C041E40, record, info_record);
  // Without the controller function the console stores a local nothing set;
  // here that local is 0.
  uint32_t t = 0;
  if ((guest::read32(info_record) & 1) != 0) {
    // The controller query writes through a guest pointer, so its result needs a word on the guest
    // stack, read back before the frame ends.
    carried::StackFrame frame(4);
    guest::write32(guest::sp, 0);
    // On failure kind and capabilities become 0 and the name field keeps its former value.
    if (kdDevGetControllerInfo(gptr<unsigned int>(guest::sp), gptr<unsigned int>(info_record)) < 0) {
      guest::write32(record + rec::capabilities, 0);
      guest::write32(record + rec::kind, 0);
      return;
    }
    t = guest::read32(guest::sp);
  }
  const uint32_t caps = kdGetDriverMode(5) == 1 ? FUN_8c041df4(t) : t;
  guest::write32(record + rec::capabilities, caps);
  guest::write32(record + rec::kind, caps);
  // The name points 20 bytes into the information record, so it is valid only as long as that
  // record is.
  guest::write32(record + rec::name, info_record + 20);
}

} // namespace game
