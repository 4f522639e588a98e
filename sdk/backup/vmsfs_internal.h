// What the file system's layers share: guest words, 16-bit fields in the
// card's byte order, and a drive's work area, media record and buffers.
#pragma once

#include <cstdint>

#include "bridge/indirect.h"
#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/kit/carried.h"

namespace game::backup {

inline uint32_t word(uint32_t address) { return guest::read32(address); }
inline void put(uint32_t address, uint32_t value) { guest::write32(address, value); }
inline int32_t sword(uint32_t address) { return static_cast<int32_t>(guest::read32(address)); }

// A 16-bit field through the device type's get-word and set-word functions.
inline uint32_t get_word(uint32_t base, uint32_t offset) {
  const uint32_t type = word(kDeviceTypeAddress);
  return guest::call_words2(word(type + devtype::kGetWord), base, offset).r0() & 0xFFFF;
}
inline void set_word(uint32_t base, uint32_t offset, uint32_t value) {
  const uint32_t type = word(kDeviceTypeAddress);
  const uint32_t function = word(type + devtype::kSetWord);
  guest::call_words4(function, base, offset, value & 0xFFFF, 0u);
}

// A drive's media-information record, and one of its words.
inline uint32_t media_of(uint32_t drive) { return word(work_area(drive) + work::kMedia); }
inline uint32_t media_word(uint32_t drive, uint32_t field) { return word(media_of(drive) + field); }
inline uint32_t work_word(uint32_t drive, uint32_t field) { return word(work_area(drive) + field); }
inline uint8_t work_byte(uint32_t drive, uint32_t field) { return guest::read8(work_area(drive) + field); }
inline void set_work_byte(uint32_t drive, uint32_t field, uint8_t value) {
  guest::write8(work_area(drive) + field, value);
}

void move_directory_start(uint32_t drive, uint32_t block);

// The checks before an operation on a mounted card: configured, a card ready
// (else the drive is unmounted), still the card that was mounted, and
// formatted. -255 or -253, else 0.
int32_t drive_checks(uint32_t drive);

// A word of the drive's row of the progress table, and progress step 1 with
// that word (a tenth of it, for a quick format) as the total.
uint32_t progress_word(uint32_t drive, uint32_t operation);
void set_up_progress(uint32_t drive, uint32_t operation, bool tenth = false);

// The card's bank lock, saved in a word on the guest stack and set for an
// operation; restore() puts the saved state back, on every path.
class BankLock {
public:
  BankLock(uint32_t drive, uint32_t lock);
  void restore();

private:
  carried::StackFrame frame_{8};
  uint32_t drive_, saved_;
};

} // namespace game::backup
