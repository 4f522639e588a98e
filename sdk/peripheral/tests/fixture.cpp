/*
 * Builds the guest memory that the peripheral tests start from and gives them short ways to read
 * it back. install_image runs in every test's set-up, before any library call, because the library
 * reads those tables. start_driver then brings up the bus driver over the test's buffers and calls
 * empty_list, so that the first command lands at the start of send buffer 0. The readers go
 * through the driver's work area, so they follow the buffer addresses the driver itself keeps.
 */
#include "sdk/peripheral/tests/fixture.h"

namespace pdtest {

using namespace game::peripheral;

void install_image() {
  guest::write32(kPdServerSwitch, 1);
  guest::write32(kLockAddress, kLockByte);
  for (uint32_t port = 0; port < 4; ++port) {
    guest::write8(kPortEnableTable + port, static_cast<uint8_t>(1u << port));
    guest::write32(kMainUnits + 4 * port, port * 6);
    // Units are numbered port * 6 + slot. Slot 0 is the port's own device with bit 5 set, and
    // slots 1 to 5 are sub-units with one bit each: unit 6 gets 0x60 and unit 7 gets 0x41.
    for (uint32_t slot = 0; slot < 6; ++slot)
      guest::write8(kUnitAddresses + port * 6 + slot,
                    static_cast<uint8_t>(port << 6 | (slot == 0 ? 0x20u : 1u << (slot - 1))));
  }
  for (uint32_t i = 0; i < 16; ++i)
    guest::write8(kConnectorTable + i, static_cast<uint8_t>(i & 3));
  guest::write32(kVersionWords, 0x01020304);
  guest::write32(kVersionWords + 4, 0x05060708);
  // Device registers outlive a test's guest memory.
  for (uint32_t r : {kMapleStart, kMapleCommandTable, kErrorStatus, kGunLatch, kVideoOutput, kBorderColour})
    guest::write32(r, 0);
}

uint32_t record_word(uint32_t n, uint32_t offset) { return guest::read32(kPdRecords + kPdRecordSize * n + offset); }
int16_t record_half(uint32_t n, uint32_t offset) {
  return static_cast<int16_t>(guest::read16(kPdRecords + kPdRecordSize * n + offset));
}

std::vector<uint32_t> words(uint32_t address, uint32_t count) {
  std::vector<uint32_t> w;
  for (uint32_t i = 0; i < count; ++i)
    w.push_back(guest::read32(address + 4 * i));
  return w;
}

void put_words(uint32_t address, const std::vector<uint32_t>& w) {
  for (std::size_t i = 0; i < w.size(); ++i)
    guest::write32(address + 4 * static_cast<uint32_t>(i), w[i]);
}

uint32_t work_word(uint32_t offset) { return guest::read32(kWorkArea + offset); }
void set_work_word(uint32_t offset, uint32_t value) { guest::write32(kWorkArea + offset, value); }

void start_driver() {
  game::mpdrv_init(kSend, 0xC000, kReceive);
  empty_list();
  // Set after the init, so that the first command a test places gets id 1.
  set_work_word(wa::next_id, 1);
}

void empty_list() {
  set_work_word(wa::last_length, 0);
  set_work_word(wa::last_descriptor, work_word(wa::send_buffer0));
  set_work_word(wa::bytes_used, 0);
  // A unit whose placed byte is set refuses another command with -1. Clearing the marks lets a
  // test use the same unit again without a send.
  for (uint32_t unit = 0; unit < 24; ++unit) {
    guest::write8(kWorkArea + wa::devices + kDeviceSize * unit + dev::placed, 0);
    guest::write32(kWorkArea + wa::devices + kDeviceSize * unit + dev::id_placed, 0);
  }
  for (uint32_t i = 0; i < 64; ++i)
    guest::write32(work_word(wa::send_buffer0) + 4 * i, 0);
}

std::vector<uint32_t> list(uint32_t count) { return words(work_word(wa::send_buffer0), count); }

uint32_t receive_area(uint32_t unit, uint32_t bank) {
  // Both banks are tables of one address word per unit; any nonzero bank picks the second.
  return work_word((bank ? wa::receive_bank1 : wa::receive_bank0) + 4 * unit);
}

} // namespace pdtest
