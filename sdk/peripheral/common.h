// Helpers shared by the peripheral library's files: the bus driver's work
// area, the request lock, critical sections and calls through guest pointers.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/guest.h"
#include "sdk/peripheral/globals.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/shinobi.h"

namespace game::peripheral {

// The work area, found through its base-pointer word as every driver function does.
inline uint32_t work() { return guest::read32(kWorkAreaPointer); }
inline uint32_t work32(uint32_t offset) { return guest::read32(work() + offset); }
inline void set_work32(uint32_t offset, uint32_t value) { guest::write32(work() + offset, value); }
// A unit's bus-driver device record and information record.
inline uint32_t device(uint32_t unit) { return work() + wa::devices + kDeviceSize * unit; }
inline uint32_t info(uint32_t unit) { return work() + wa::infos + kInfoSize * unit; }
inline uint32_t port_status(uint32_t port) { return work() + wa::ports + kPortStatusSize * port; }
inline uint32_t register_base() { return work32(wa::register_base); }

// The request lock: test-and-set of the byte whose address the image holds.
inline bool take_lock() {
  const uint32_t lock = guest::read32(kLockAddress);
  const uint8_t b = guest::read8(lock);
  guest::write8(lock, b | 0x80);
  return b == 0;
}
inline void release_lock() { guest::write8(guest::read32(kLockAddress), 0); }

// Raises the interrupt mask to 15 for the scope and then loads SR again with
// the value read on entry.
class MaskedSection {
public:
  MaskedSection();
  ~MaskedSection();
  MaskedSection(const MaskedSection&) = delete;
  MaskedSection& operator=(const MaskedSection&) = delete;
  uint32_t entry_level() const { return (saved_ >> 4) & 15; }

private:
  uint32_t saved_;
};

// The debug print with its words placed on the guest stack after the format.
void debug_print(uint32_t format, std::initializer_list<uint32_t> words);

// Calls a guest function with integer words in r4 onwards and floats in fr4
// onwards; r0.
uint32_t call_with_floats(uint32_t address, std::initializer_list<uint32_t> words, std::initializer_list<float> floats);

// A peripheral record's empty state in the logic given (not its previous held
// word nor its device-information address).
void empty_record(uint32_t record, bool negative);
// A trigger as a button with its latch: on at the press threshold, held while
// above the release threshold; clears the bit (active low) of w while on.
uint32_t trigger_button(uint32_t w, uint8_t value, uint32_t latch, uint32_t bit);

// The 4-byte condition entry that a vibration start sends for one 8-byte
// parameter record.
uint32_t vibration_condition_entry(uint32_t params);

// Byte-reverses a word.
inline uint32_t swap32(uint32_t w) { return __builtin_bswap32(w); }

} // namespace game::peripheral
