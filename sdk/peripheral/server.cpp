// The peripheral records and the native server that fills them from the
// controller states of the run-time core; the library's settings, light-gun
// calls and the reset combination.
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace peripheral {

// Keeps the guest's controller records up to date and forwards the library's mode and light-gun
// calls to the kd functions. A server run saves a record's held word, refills the record from a
// pad or empties it, then derives the press and release edges from the old and new words. The
// logic word set by pdInitPeripheral decides whether a pressed button is a 0 or a 1 bit, and an
// empty record is all ones or all zeros to match. Initialise first: it also sets the trigger
// latches and thresholds.
void empty_record(uint32_t r, bool negative) {
  const uint32_t held = negative ? 0xFFFFFFFFu : 0u;
  guest::write32(r + rec::kind, 0);
  guest::write32(r + rec::capabilities, 0);
  guest::write32(r + rec::held, held);
  guest::write32(r + rec::complement, ~held);
  guest::write32(r + rec::pressed, held);
  guest::write32(r + rec::released, held);
  // Steps through 16-bit fields, so it relies on the triggers and both sticks lying side by side
  // from r_trigger to stick2_y.
  for (uint32_t o = rec::r_trigger; o <= rec::stick2_y; o += 2)
    guest::write16(r + o, 0);
  guest::write32(r + rec::name, kPdEmptyName);
  guest::write32(r + rec::zero, 0);
}

// Clears bit in w while the trigger counts as pressed, with hysteresis kept in the latch byte.
// With press 192 and release 160, 200 presses, 170 then still holds, 160 lets go, and a later 170
// stays released.
uint32_t trigger_button(uint32_t w, uint8_t value, uint32_t latch, uint32_t bit) {
  const uint8_t press = guest::read8(kPdPressThreshold), release = guest::read8(kPdReleaseThreshold);
  if (value >= press) {
    guest::write8(latch, 1);
    return w & ~bit;
  }
  if (guest::read8(latch) != 0 && value > release)
    return w & ~bit;
  guest::write8(latch, 0);
  return w;
}

} // namespace peripheral

namespace {

uint32_t record(uint32_t n) { return kPdRecords + kPdRecordSize * n; }

void empty_all_records(bool negative) {
  for (uint32_t n = 0; n < kPdRecordCount; ++n) {
    empty_record(record(n), negative);
    // Zero in either logic; the server takes its edges from the held word and overwrites this
    // field first.
    guest::write32(record(n) + rec::previous, 0);
    guest::write32(record(n) + rec::device_info, 0);
  }
}

// Edges of the new held word against the previous one, in the record's logic.
void edges(uint32_t r, uint32_t previous, bool negative) {
  const uint32_t held = guest::read32(r + rec::held);
  guest::write32(r + rec::complement, ~held);
  // In negative logic an edge is a 0 bit: previous 0xFFFFFFFF and held 0xFFFFFFFB give pressed
  // 0xFFFFFFFB and released 0xFFFFFFFF. In positive logic previous 0 and held 4 give pressed 4 and
  // released 0.
  guest::write32(r + rec::pressed, negative ? (held | ~previous) : (held & ~previous));
  guest::write32(r + rec::released, negative ? (previous | ~held) : (previous & ~held));
}

} // namespace

void pdInitPeripheral(int logic, gptr<void>, gptr<void>) {
  guest::write32(kPdStarted, 1);
  guest::write32(kPdMapleStarted, 0);
  guest::write32(kPdGunWord, 0);
  guest::write32(kPdLogic, static_cast<uint32_t>(logic));
  empty_all_records(logic != 0);
  for (uint32_t n = 0; n < kPdRecordCount; ++n) {
    guest::write8(kPdLatchL + n, 0);
    guest::write8(kPdLatchR + n, 0);
  }
  // One store sets two bytes: on the little-endian guest the press threshold becomes 0xC0 (192)
  // and the byte after it 0xA0 (160). A press threshold set before initialisation is lost.
  guest::write16(kPdPressThreshold, 0xA0C0);
}

void pdExitPeripheral() { empty_all_records(guest::read32(kPdLogic) != 0); }

// Builds the held word active low and inverts it for positive logic: buttons 0xFFFB with idle
// triggers give 0xFFFFFFFB, stored as 4. The complement and edge words are left to edges(). The
// latches are indexed by n, so it must be below kPdRecordCount.
void pdFillPeripheralFromPad(uint32_t r, uint32_t n, const hw::PadState& pad, bool logic) {
  guest::write32(r + rec::kind, kPadKind);
  guest::write32(r + rec::capabilities, kPadKind);
  uint32_t w = pad.buttons | 0xFFFF0000u;
  w = trigger_button(w, pad.left_trigger, kPdLatchL + n, 1u << 17);
  w = trigger_button(w, pad.right_trigger, kPdLatchR + n, 1u << 16);
  guest::write32(r + rec::held, logic ? w : ~w);
  guest::write16(r + rec::r_trigger, pad.right_trigger);
  guest::write16(r + rec::l_trigger, pad.left_trigger);
  // Moves the centre to zero: 128 becomes 0, and 0 becomes -128, stored as 0xFF80.
  guest::write16(r + rec::stick_x, static_cast<uint16_t>(pad.stick_x - 128));
  guest::write16(r + rec::stick_y, static_cast<uint16_t>(pad.stick_y - 128));
  guest::write16(r + rec::stick2_x, 0);
  guest::write16(r + rec::stick2_y, 0);
}

void pdExecPeripheralServerUser() {
  const bool negative = guest::read32(kPdLogic) != 0;
  for (uint32_t n : {0u, 6u, 12u, 18u}) {
    const uint32_t r = record(n);
    // Must be read before the fill, which overwrites held.
    const uint32_t previous = guest::read32(r + rec::held);
    guest::write32(r + rec::previous, previous);
    if (n == 0)
      pdFillPeripheralFromPad(r, 0, *hw::pad(0), negative);
    else if (n == 6 && *hw::second_pad() == 1)
      pdFillPeripheralFromPad(r, 6, *hw::pad(1), negative);
    else
      empty_record(r, negative);
    // Runs for emptied records too, so buttons held when a pad disappears are reported as released
    // once.
    edges(r, previous, negative);
  }
}

void pdExecPeripheralServer() {
  CARRIED_ENTRY("pdExecPeripheralServer", 0x8C041EC8);
  if (guest::read32(kPdServerSwitch) != 0)
    pdExecPeripheralServerUser();
}

// Does no range check; n must be below kPdRecordCount.
gptr<PeripheralRecord> pdGetPeripheral(unsigned int n) {
  CARRIED_ENTRY("pdGetPeripheral", 0x8C042016, n);
  return carried::result(testing, gptr<PeripheralRecord>(kPdRecords + kPdRecordSize * n));
}

int pdSetOptimize(unsigned int mode) {
  CARRIED_ENTRY("pdSetOptimize", 0x8C0420BC, mode);
  return carried::result(testing, kdSetDriverMode(0, mode));
}

int pdGetOptimize() {
  CARRIED_ENTRY("pdGetOptimize", 0x8C0420D4);
  return carried::result(testing, kdGetDriverMode(0));
}

// A release value at or above press removes the hysteresis: with both at 100 the trigger simply
// switches at 100.
void pdSetThreshold(unsigned char press, unsigned char release) {
  CARRIED_ENTRY("pdSetThreshold", 0x8C0420F4, press, release);
  guest::write8(kPdPressThreshold, press);
  guest::write8(kPdReleaseThreshold, release);
}

void pdGunEnter(unsigned int gun) {
  CARRIED_ENTRY("pdGunEnter", 0x8C042114, gun);
  if (gun == 0)
    return;
  kdSetDriverMode(8, gun);
  // Mode 9 is also the flash colour, so a colour set before entering is replaced.
  kdSetDriverMode(9, 0xFFFFFFFF);
  guest::write32(kPdGunWord, gun);
}

void pdGunLeave() {
  CARRIED_ENTRY("pdGunLeave", 0x8C042152);
  kdSetDriverMode(8, 0);
  kdSetDriverMode(9, 0);
  kdSetHandler(guest::read32(kPdGunHandlerSlot), MapleWord(0));
  guest::write32(kPdGunWord, 0);
}

int pdGunCheck() {
  CARRIED_ENTRY("pdGunCheck", 0x8C042190);
  return carried::result(testing, kdGetDriverMode(8));
}

void pdGunGetPosition(gptr<int> x, gptr<int> y) {
  CARRIED_ENTRY("pdGunGetPosition", 0x8C0421AC, x, y);
  kdGetGunPosition(gptr<MapleWord>(x), gptr<MapleWord>(y));
}

int pdGunSetFlashColor(unsigned int colour) {
  CARRIED_ENTRY("pdGunSetFlashColor", 0x8C0421CC, colour);
  return carried::result(testing, kdSetDriverMode(9, colour));
}

int pdGunGetFlashColor() {
  CARRIED_ENTRY("pdGunGetFlashColor", 0x8C0421E4);
  return carried::result(testing, kdGetDriverMode(9));
}

int pdGunGetLatchedPort() {
  CARRIED_ENTRY("pdGunGetLatchedPort", 0x8C042204);
  const int l = kdGetGunLatchedPort();
  // Values below 1, such as the -1 before any latch, pass unchanged; 2 reads the table word at
  // offset 8.
  const int r = l >= 1 ? static_cast<int>(guest::read32(kPdGunPortTable + 4 * static_cast<uint32_t>(l))) : l;
  return carried::result(testing, r);
}

void pdGunSetTrigger(unsigned int n) {
  CARRIED_ENTRY("pdGunSetTrigger", 0x8C042238, n);
  // Only the first record number of each port is accepted: 12 triggers port 2, while 13 is
  // ignored.
  if (n == 0 || n == 6 || n == 12 || n == 18)
    kdSetGunTrigger(static_cast<int>(n / 6));
}

void pdGunSetCallback(gptr<code> callback) {
  CARRIED_ENTRY("pdGunSetCallback", 0x8C042294, callback);
  kdSetGunCallback(MapleWord(callback.addr));
}

int pdIsPadReset(unsigned int n) {
  CARRIED_ENTRY("pdIsPadReset", 0x8C0422B0, n);
  const uint32_t r = pdGetPeripheral(n).addr;
  const uint32_t held = guest::read32(r + rec::held), caps = guest::read32(r + rec::capabilities);
  const uint32_t pressed = guest::read32(r + rec::pressed);
  int result = 0;
  // The masks take a 1 bit as pressed, as in positive logic. Held 0x60E with pressed 0x8 gives 1;
  // a run later the edge is gone and the result is 0. The 0x600 pair is waived only if the
  // capabilities contain neither bit.
  if ((held & 0x6) == 0x6) {
    const bool has_xy = (held & 0x600) == 0x600;
    if (has_xy || (caps & 0x600) == 0)
      result = (pressed & 0x8) != 0 ? 1 : 0;
  }
  return carried::result(testing, result);
}

} // namespace game
