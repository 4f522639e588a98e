// Vibration units: start, stop and stop time through Maple requests, the
// units' information and their enumeration. Nothing is ever ready here: the
// native readiness answer is 0.
#include <cstdio>

#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// Packs vibration settings into words on the guest stack, sends them as Maple requests and decodes
// what the units report about themselves. Enumeration is a chain: pdVibEnumerateUnit fills the
// state block of its peripheral and asks for unit 1, then each reply arrives in
// pdVibEnumUnitCallback, which passes the decoded unit to the caller's function and asks for the
// next. That state lives in guest memory, one block per peripheral, and carries the chain from
// reply to reply. Failures come back as negative numbers.
uint32_t state(unsigned int n) { return kVibEnumeration + kVibEnumerationSize * n; }

} // namespace

// Packs one parameter record into a request word, first byte lowest. Unit 1 with flags 0, power 2
// and frequency 0 gives the bytes 0x10, 0x20, 0x0F and 0, so 0x000F2010. The fifth byte of the
// record is read only when one of the flag bits in 0x88 is set.
uint32_t peripheral::vibration_condition_entry(uint32_t p) {
  const uint8_t unit = guest::read8(p), flags = guest::read8(p + 1), frequency = guest::read8(p + 3);
  uint8_t power = guest::read8(p + 2);
  const uint8_t direct = flags & 0x88;
  // Without those flag bits the weakest powers are widened: 1 becomes 2, and 0xFF, which is -1,
  // becomes 0xFE, which is -2.
  if (direct == 0) {
    if (power == 1)
      power = 2;
    else if (power >= 0xFE)
      power = 0xFE;
  }
  const int8_t s = static_cast<int8_t>(power);
  // Positive power goes to bits 4 to 6 and the size of a negative one to bits 0 to 2: 3 gives 0x30
  // and -3 gives 0x03. This leaves bits 7 and 3 free for the flags merged in below.
  const uint8_t bits = s > 0 ? static_cast<uint8_t>((s & 7) << 4) : s < 0 ? static_cast<uint8_t>(-s & 7) : 0;
  const uint8_t b0 = static_cast<uint8_t>((unit & 15) << 4 | (flags & 1));
  const uint8_t b1 = bits | direct;
  const uint8_t b2 = frequency < 15 ? 15 : frequency;
  const uint8_t b3 = direct != 0 ? guest::read8(p + 4) : 0;
  return b0 | uint32_t{b1} << 8 | uint32_t{b2} << 16 | uint32_t{b3} << 24;
}

namespace {

// A count beyond the local block the console builds into.
bool too_many(unsigned int count, unsigned int limit) {
  if (count <= limit)
    return false;
  // The flag is shared by both callers, so only the first refusal is printed; later ones are still
  // refused.
  static bool told = false;
  if (!told)
    std::fprintf(stderr, "peripheral: a vibration request for %u units is refused (at most %u)\n", count, limit);
  told = true;
  return true;
}

} // namespace

int pdVibIsReady(unsigned int) { return 0; }

int pdVibStart(unsigned int n, gptr<PDS_VIBPARAM> params, unsigned int count) {
  CARRIED_ENTRY("pdVibStart", 0x8C04C9E2, n, params, count);
  if (pdVibIsReady(n) == 0)
    return carried::result(testing, -2);
  // 24 words of four bytes fill the 96-byte block exactly, so the count must be checked before the
  // loop writes.
  if (too_many(count, 24))
    return carried::result(testing, -1);
  carried::StackFrame block(96);
  for (uint32_t i = 0; i < count; ++i)
    guest::write32(guest::sp + 4 * i, vibration_condition_entry(params.addr + 8 * i));
  const int r =
      kdSetSetCondition(static_cast<int>(n), 0x100, gptr<unsigned int>(guest::sp), static_cast<int>(count), 0, 0, 0, 0);
  return carried::result(testing, r < 0 ? -1 : 0);
}

int pdVibSetStopTime(unsigned int n, gptr<unsigned char> units, gptr<unsigned char> times, unsigned int count) {
  CARRIED_ENTRY("pdVibSetStopTime", 0x8C04C92E, n, units, times, count);
  if (pdVibIsReady(n) == 0)
    return carried::result(testing, -2);
  // Two mask bytes and 18 times make up the 20-byte block.
  if (too_many(count, 18))
    return carried::result(testing, -1);
  carried::StackFrame block(20);
  const uint32_t b = guest::sp;
  uint32_t mask = 0;
  // One bit per unit, sent high byte first: unit 1 gives the bytes 0 and 2, unit 9 gives 2 and 0.
  // Masking with 31 keeps the shift within the word.
  for (uint32_t i = 0; i < count; ++i)
    mask |= 1u << (guest::read8(units.addr + i) & 31);
  // The length sent is rounded up to whole words, so the padding has to be cleared: three times
  // make five bytes, and (3 + 5) >> 2 sends two words.
  for (uint32_t i = 0; i < 20; ++i)
    guest::write8(b + i, 0);
  guest::write8(b, static_cast<uint8_t>(mask >> 8));
  guest::write8(b + 1, static_cast<uint8_t>(mask));
  for (uint32_t i = 0; i < count; ++i)
    guest::write8(b + 2 + i, guest::read8(times.addr + i));
  const int r = kdSetBlockWrite(static_cast<int>(n), 0x100, 0, 0, 0, gptr<unsigned int>(b),
                                static_cast<int>((count + 5) >> 2), 0, 0, 0, 0);
  return carried::result(testing, r < 0 ? -1 : 0);
}

int pdVibMxSetStopTime(unsigned int n, unsigned int time) {
  CARRIED_ENTRY("pdVibMxSetStopTime", 0x8C04CD8A, n, time);
  if (pdVibMxIsReady(n) == 0)
    return carried::result(testing, -2);
  carried::StackFrame word(4);
  // In guest byte order this is 0, 2, time, 0: the same block that pdVibSetStopTime builds for
  // unit 1 with one time.
  guest::write32(guest::sp, 0x200 | (time & 0xFF) << 16);
  const int r = kdSetBlockWrite(static_cast<int>(n), 0x100, 0, 0, 0, gptr<unsigned int>(guest::sp), 1, 0, 0, 0, 0);
  return carried::result(testing, r < 0 ? -1 : 0);
}

int pdVibMxStart(unsigned int n, gptr<PDS_VIBPARAM> params) {
  CARRIED_ENTRY("pdVibMxStart", 0x8C04CDEE, n, params);
  return carried::result(testing, pdVibMxIsReady(n) != 0 ? pdVibStart(n, params, 1) : -2);
}

int pdVibMxStop(unsigned int n) {
  CARRIED_ENTRY("pdVibMxStop", 0x8C04CE1C, n);
  return carried::result(testing, pdVibMxIsReady(n) != 0 ? pdVibStart(n, gptr<PDS_VIBPARAM>(kVibStopParams), 1) : -2);
}

int pdVibMxIsReady(unsigned int n) {
  CARRIED_ENTRY("pdVibMxIsReady", 0x8C04CD84, n);
  return carried::result(testing, pdVibIsReady(n));
}

int pdVibGetInfo(unsigned int n, gptr<PDS_VIBINFO> info_out) {
  CARRIED_ENTRY("pdVibGetInfo", 0x8C04CADE, n, info_out);
  carried::StackFrame scratch(8);
  const int r =
      kdDevGetVibrationInfo(gptr<unsigned int>(guest::sp), gptr<unsigned int>(kdGetDeviceInfo(static_cast<int>(n))));
  if (r < 0)
    return carried::result(testing, -2);
  guest::write8(info_out.addr, static_cast<uint8_t>(guest::read32(guest::sp)));
  guest::write8(info_out.addr + 1, static_cast<uint8_t>(guest::read32(guest::sp + 4)));
  return carried::result(testing, 0);
}

int pdVibSetUnitInfo(unsigned int n, unsigned int unused, unsigned int device_record, unsigned int dinfo,
                     gptr<unsigned char> info_out, gptr<unsigned int> unit) {
  CARRIED_ENTRY("pdVibSetUnitInfo", 0x8C04CB2C, n, unused, device_record, dinfo, info_out, unit);
  // On this failure neither output is written, so a caller that reads them must set them
  // beforehand.
  if ((guest::read32(dinfo) & 0x100) == 0 || guest::read8(device_record + 4) != 8)
    return carried::result(testing, -2);
  const uint32_t data = guest::read32(device_record + 8) + 8;
  const uint8_t m0 = guest::read8(data), m1 = guest::read8(data + 1), m2 = guest::read8(data + 2),
                m3 = guest::read8(data + 3);
  if (unit.addr != 0)
    guest::write32(unit.addr, m0 >> 4);
  const uint8_t at_least_15 = m2 < 15 ? 15 : m2;
  // The low four bits of the second byte choose how the last two output bytes are formed. With 1,
  // both come from the third byte but only the first is raised to at least 15, so 10 gives 15 and
  // 10. With 0, the second comes from the fourth byte; 15 gives zeros, and 2 to 14 give 255 twice.
  const uint8_t k = m1 & 15;
  const uint8_t b6 = k == 15 ? 0 : k <= 1 ? at_least_15 : 255;
  const uint8_t b7 = k == 15 ? 0 : k == 1 ? m2 : k == 0 ? m3 : 255;
  const uint8_t bytes[8] = {static_cast<uint8_t>((m0 >> 2) & 3),
                            static_cast<uint8_t>(m0 & 3),
                            static_cast<uint8_t>(m1 >> 7),
                            static_cast<uint8_t>((m1 >> 6) & 1),
                            static_cast<uint8_t>((m1 >> 5) & 1),
                            static_cast<uint8_t>((m1 >> 4) & 1),
                            b6,
                            b7};
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(info_out.addr + i, bytes[i]);
  return carried::result(testing, 0);
}

int pdVibGetUnitInfoCallback(unsigned int n, unsigned int id, unsigned int device_record, unsigned int dinfo) {
  CARRIED_ENTRY("pdVibGetUnitInfoCallback", 0x8C04CC0E, n, id, device_record, dinfo);
  const uint32_t s = state(n);
  // An enumeration stores 0 in this word, which makes this callback return without doing anything.
  const uint32_t function = guest::read32(s + 12);
  if (function == 0)
    return carried::result(testing, 0);
  const int status =
      pdVibSetUnitInfo(n, id, device_record, dinfo, gptr<unsigned char>(guest::read32(s + 4)), gptr<unsigned int>(0));
  return carried::result(
      testing, static_cast<int>(carried::call(function, {static_cast<uint32_t>(status), guest::read32(s + 8)})));
}

void pdVibEnumUnitCallback(unsigned int n, unsigned int id, unsigned int device_record, unsigned int dinfo, float f4,
                           float f5, float f6, float f7, unsigned int stack_status) {
  CARRIED_ENTRY("pdVibEnumUnitCallback", 0x8C04CC42, n, id, device_record, dinfo, f4, f5, f6, f7, stack_status);
  const uint32_t s = state(n);
  // Cleared at the first reply and not set again for the further units, so the word marks only the
  // wait for unit 1.
  guest::write32(s, 0);
  int status = static_cast<int>(stack_status);
  const uint32_t function = guest::read32(s + 16);
  if (function != 0) {
    // Eight bytes for the decoded unit and four for its number. They lie on the guest stack, so
    // the caller's function must copy what it wants to keep.
    carried::StackFrame locals(12);
    const uint32_t unit_info = guest::sp, unit = guest::sp + 8;
    // Gives the function a defined unit number of 0 when decoding fails.
    guest::write32(unit, 0);
    status = pdVibSetUnitInfo(n, id, device_record, dinfo, gptr<unsigned char>(unit_info), gptr<unsigned int>(unit));
    carried::call(function, {guest::read32(unit), static_cast<uint32_t>(status), unit_info, guest::read32(s + 8)});
  }
  const uint32_t asked = guest::read32(s + 20);
  // With three units the word goes 1, 2, 3 and the chain ends as 3 < 3 fails. A bad status ends it
  // early.
  if (status == 0 && asked < guest::read8(s + 24)) {
    guest::write32(s + 20, asked + 1);
    kdSetGetMediaInfoEx(static_cast<int>(n), 0x100, static_cast<int>(asked + 1), kVibEnumUnitCallback, f4, f5, f6, f7);
  }
}

int pdVibEnumerateUnit(unsigned int n, gptr<code> function, unsigned int value) {
  CARRIED_ENTRY("pdVibEnumerateUnit", 0x8C04CCB0, n, function, value);
  const uint32_t s = state(n);
  // A second call during the wait returns before it can overwrite the state that the pending reply
  // will use.
  if (guest::read32(s) != 0)
    return carried::result(testing, -1);
  guest::write32(s, 1);
  guest::write32(s + 4, 0);
  guest::write32(s + 8, value);
  guest::write32(s + 12, 0);
  guest::write32(s + 16, function.addr);
  guest::write32(s + 20, 1);
  // Stored inside the state block because its first byte is the unit count that the callback
  // compares against.
  const int r = pdVibGetInfo(n, gptr<PDS_VIBINFO>(s + 24));
  // The busy word must be dropped on each failure, or later calls for this peripheral would keep
  // returning -1.
  if (r < 0) {
    guest::write32(s, 0);
    return carried::result(testing, r);
  }
  if (kdSetGetMediaInfoEx(static_cast<int>(n), 0x100, 1, kVibEnumUnitCallback, 0, 0, 0, 0) < 0) {
    guest::write32(s, 0);
    return carried::result(testing, -1);
  }
  return carried::result(testing, 0);
}

unsigned int pdVibGetDirection(unsigned int n) {
  CARRIED_ENTRY("pdVibGetDirection", 0x8C04CD1C, n);
  const uint32_t holder = guest::read8(kVibHolderTable + n);
  // Peripherals 2, 8, 14 and 20 use byte 19 of the holder's information, others byte 18. The
  // result picks a row of four in the direction table, and the unit's own byte 18 the column: 1
  // and 2 read entry 6.
  const uint32_t h = guest::read8(kdGetDeviceInfo(static_cast<int>(holder)) + (n % 6 == 2 && n <= 20 ? 19 : 18));
  const uint32_t c = guest::read8(kdGetDeviceInfo(static_cast<int>(n)) + 18);
  return carried::result(testing, static_cast<unsigned int>(guest::read8(kVibDirectionTable + 4 * h + c)));
}

} // namespace game
