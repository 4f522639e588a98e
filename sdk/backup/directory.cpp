// Directory entries: the BCD time stamp and its conversions, name matching,
// the look-ups by name, for the executable and for a free entry, and the
// information record filled from an entry.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

uint32_t directory(uint32_t drive) { return work_word(drive, work::kDirectory); }
uint32_t entry_count(uint32_t drive) { return media_word(drive, media::kUserBlocksCopy); }

// The lowest matching index wins. The result is an index and not an address, and -1 stands for no
// match as well as for an entry count of 0.
template <class Match> int32_t first_entry(uint32_t drive, Match match) {
  const uint32_t n = entry_count(drive);
  for (uint32_t i = 0; i < n; ++i)
    if (match(directory(drive) + entry::kSize * i))
      return static_cast<int32_t>(i);
  return -1;
}

bool is_file(uint32_t e) {
  const uint8_t type = guest::read8(e + entry::kType);
  return type == entry::kData || type == entry::kExecutable;
}

} // namespace

// Packs two decimal digits into a byte; the divide helpers take the divisor first. 59 gives 5 * 16
// + 9, which is 0x59. Values above 99 do not fit two decimal digits.
uint32_t FUN_8c05f730(uint32_t value) {
  CARRIED_ENTRY("FUN_8c05f730", 0x8C05F730, value);
  return carried::result(testing, _divlu(10, value) * 16 + _modlu(10, value));
}

// The inverse: 0x59 gives 5 * 10 + 9 = 59. Bits above the low byte are ignored.
uint32_t FUN_8c05f770(uint32_t bcd) {
  CARRIED_ENTRY("FUN_8c05f770", 0x8C05F770, bcd);
  return carried::result(testing, ((bcd & 0xFF) >> 4) * 10 + (bcd & 0xF));
}

// The 16-bit year is split over two stamp bytes: 1999 becomes 0x19 and 0x99. Bytes 2 to 6 have the
// same places in both forms, so one loop converts them.
void FUN_8c05f79c(uint32_t stamp, uint32_t time) {
  CARRIED_ENTRY("FUN_8c05f79c", 0x8C05F79C, stamp, time);
  const auto year = static_cast<int32_t>(guest::read16(time));
  guest::write8(stamp, static_cast<uint8_t>(FUN_8c05f730(static_cast<uint32_t>(_divls(100, year)))));
  guest::write8(stamp + 1, static_cast<uint8_t>(FUN_8c05f730(static_cast<uint32_t>(_modls(100, year)))));
  for (uint32_t k = 2; k <= 6; ++k)
    guest::write8(stamp + k, static_cast<uint8_t>(FUN_8c05f730(guest::read8(time + k))));
  // The day goes through a table instead of BCD; the mask keeps the index within 0 to 7.
  guest::write8(stamp + 7, guest::read8(kStampDays + (guest::read8(time + 7) & 7)));
}

// Rebuilds the year from its two bytes, 0x19 and 0x99 giving 19 * 100 + 99 = 1999, and maps the
// day back through the opposite table.
void FUN_8c05f890(uint32_t time, uint32_t stamp) {
  CARRIED_ENTRY("FUN_8c05f890", 0x8C05F890, time, stamp);
  guest::write16(
      time, static_cast<uint16_t>(FUN_8c05f770(guest::read8(stamp)) * 100 + FUN_8c05f770(guest::read8(stamp + 1))));
  for (uint32_t k = 2; k <= 6; ++k)
    guest::write8(time + k, static_cast<uint8_t>(FUN_8c05f770(guest::read8(stamp + k))));
  guest::write8(time + 7, guest::read8(kTimeDays + (guest::read8(stamp + 7) & 7)));
}

// A name that fills its 12 bytes has no terminator, so the bound of 12 ends the count.
int32_t FUN_8c05ebae(uint32_t name) {
  CARRIED_ENTRY("FUN_8c05ebae", 0x8C05EBAE, name);
  int32_t length = 0;
  while (length < 12 && guest::read8(name + static_cast<uint32_t>(length)) != 0)
    ++length;
  return carried::result(testing, length);
}

// Comparing lengths first keeps SAVE from matching SAVE1. Case matters, and a search name longer
// than 12 characters is compared by its first 12 only.
int32_t FUN_8c05ebf6(uint32_t name, uint32_t entry_name) {
  CARRIED_ENTRY("FUN_8c05ebf6", 0x8C05EBF6, name, entry_name);
  const int32_t length = FUN_8c05ebae(name);
  if (FUN_8c05ebae(entry_name) != length)
    return carried::result(testing, 0);
  for (uint32_t i = 0; i < static_cast<uint32_t>(length); ++i)
    if (guest::read8(name + i) != guest::read8(entry_name + i))
      return carried::result(testing, 0);
  return carried::result(testing, 1);
}

void FUN_8c05ec64(uint32_t e, uint32_t info) {
  CARRIED_ENTRY("FUN_8c05ec64", 0x8C05EC64, e, info);
  put(info + dirinfo::kType, guest::read8(e + entry::kType));
  for (uint32_t i = 0; i < 12; ++i)
    guest::write8(info + dirinfo::kName + i, guest::read8(e + entry::kName + i));
  // The entry's name may fill its 12 bytes without a terminator; the thirteenth byte here makes it
  // a proper string.
  guest::write8(info + dirinfo::kName + 12, 0);
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(info + dirinfo::kStamp + i, guest::read8(e + entry::kStamp + i));
  put(info + dirinfo::kFirstBlock, get_word(e, entry::kFirstBlock));
  put(info + dirinfo::kBlocks, get_word(e, entry::kBlocks));
  guest::write8(info + dirinfo::kAttribute, guest::read8(e + entry::kAttribute));
  guest::write16(info + dirinfo::kHeader, static_cast<uint16_t>(get_word(e, entry::kHeader)));
}

// The type is tested before the name, so a name left in a free entry cannot match. On -1 the
// information record is untouched.
int32_t FUN_8c05ed34(uint32_t drive, uint32_t name, uint32_t info) {
  CARRIED_ENTRY("FUN_8c05ed34", 0x8C05ED34, drive, name, info);
  const int32_t index =
      first_entry(drive, [&](uint32_t e) { return is_file(e) && FUN_8c05ebf6(name, e + entry::kName) != 0; });
  if (index >= 0)
    FUN_8c05ec64(directory(drive) + entry::kSize * static_cast<uint32_t>(index), info);
  return carried::result(testing, index);
}

// Takes the first executable whatever its name, with the same results as the look-up by name.
int32_t FUN_8c05edd2(uint32_t drive, uint32_t info) {
  CARRIED_ENTRY("FUN_8c05edd2", 0x8C05EDD2, drive, info);
  const int32_t index =
      first_entry(drive, [](uint32_t e) { return guest::read8(e + entry::kType) == entry::kExecutable; });
  if (index >= 0)
    FUN_8c05ec64(directory(drive) + entry::kSize * static_cast<uint32_t>(index), info);
  return carried::result(testing, index);
}

// Type 0 marks a free entry; -1 means the directory is full.
int32_t FUN_8c05ee4a(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05ee4a", 0x8C05EE4A, drive);
  return carried::result(testing, first_entry(drive, [](uint32_t e) { return guest::read8(e + entry::kType) == 0; }));
}

// The index is not checked, so the -1 of a failed look-up must be caught before this call.
uint32_t FUN_8c05f4f4(uint32_t drive, uint32_t index) {
  CARRIED_ENTRY("FUN_8c05f4f4", 0x8C05F4F4, drive, index);
  return carried::result(testing, directory(drive) + entry::kSize * index);
}

// Sixteen entries share a 512-byte block, so entry 35 marks block 2. FUN_8c05ea10 writes only
// marked blocks: a changed entry without its mark stays in memory and does not reach the card.
void FUN_8c05f526(uint32_t drive, uint32_t index) {
  CARRIED_ENTRY("FUN_8c05f526", 0x8C05F526, drive, index);
  guest::write8(work_area(drive) + work::kDirty + (index >> 4), 1);
}

} // namespace game
