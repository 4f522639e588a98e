// The real-time clock: one count of seconds since 1950-01-01 00:00:00 local
// time, kept up to date by a server on the vertical-blank chain, converted to
// and from calendar dates with the image's month tables.
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/bios.h"

namespace game {

namespace {

using namespace shinobi;

// _SYS_RTC_DATE fields.
constexpr uint32_t kYear = 0, kMonth = 2, kDay = 3, kHour = 4, kMinute = 5, kSecond = 6, kWeekDay = 7, kMoon = 8;
// Bounds both loops of syRtcGetCountForce, so a clock that does not answer or settle cannot hang
// the caller.
constexpr uint32_t kReadAttempts = 51;
constexpr uint32_t kNewMoon = 1555306449; // 1999-04-15 05:34:09
// This is 29 days, 12 hours, 43 minutes and 43 seconds.
constexpr uint32_t kLunarMonth = 2551423; // seconds

// A copy of a month table in a 48-byte frame; entries are read from the copy,
// so a month outside 1-12 reads the guest stack around it, never host memory.
class MonthTable {
public:
  explicit MonthTable(uint32_t table) : frame_(48) {
    _quick_evn_mvn(48, gptr<void>(frame_.top() - 48), gptr<void>(table));
  }
  // Valid indexes are 0 to 11. Callers pass month - 1, so month 0 wraps to the word 4 bytes below
  // the copy.
  uint32_t operator[](uint32_t m) const { return guest::read32((frame_.top() - 48) + 4 * m); }

private:
  carried::StackFrame frame_;
};

// The underlying call returns 0 on success, which is turned into true here.
bool read_clock(uint32_t word) { return syRtcAicaGetCount(gptr<uint32_t>(word)) == 0; }

// Writes one word to a clock register over the G2 bus from a stack word.
uint32_t write_clock_register(uint32_t address, uint32_t value, bool low_half_only) {
  // The value goes through guest memory because syG2Write takes the address of its source, not the
  // value.
  carried::StackFrame frame(4);
  if (low_half_only)
    guest::write16((frame.top() - 4), static_cast<uint16_t>(value));
  else
    guest::write32((frame.top() - 4), value);
  return syG2Write((frame.top() - 4), address, 4, 1, 0, 0, 0);
}

} // namespace

uint32_t syRtcInit() {
  CARRIED_ENTRY("syRtcInit", 0x8C04460C);
  // The count has to be read before the server runs, since syRtcExecServer uses the stored count
  // as its fallback. Clearing the flags selects the server's normal path.
  guest::write32(kRtcCount, syRtcGetCountForce());
  guest::write32(kRtcFlags, 0);
  syRtcExecServer();
  // The server joins the chain after the count and flags are set, so its first call finds both
  // ready. The handle is kept for syRtcFinish.
  guest::write32(kRtcHandle, syChainAddHandler(0x900, kRtcServer, 92, 0));
  return carried::result(testing, 0u);
}

void syRtcFinish() {
  CARRIED_ENTRY("syRtcFinish", 0x8C044636);
  guest::write32(kRtcCount, 0);
  syChainDeleteHandler(guest::read32(kRtcHandle));
}

void syRtcExecServer() {
  CARRIED_ENTRY("syRtcExecServer", 0x8C044644);
  // Both tests use this one reading. With bit 0 set the normal update is skipped, and with bit 1
  // set a forced read follows: flags of 1 leave the count as it is, and flags of 2 do both, with
  // the forced value stored last.
  const uint32_t flags = guest::read32(kRtcFlags);
  if ((flags & 1) == 0)
    guest::write32(kRtcCount, syRtcGetAndCheckCount(guest::read32(kRtcCount)));
  if (flags & 2)
    guest::write32(kRtcCount, syRtcGetCountForce());
}

uint32_t syRtcGetDate(gptr<_SYS_RTC_DATE> date) {
  CARRIED_ENTRY("syRtcGetDate", 0x8C04466E, date);
  // With bit 0 set the server's normal update is off and the stored count may be old, so the clock
  // is read directly and the count refreshed. The return value is the flag word, not a status.
  if (guest::read32(kRtcFlags) & 1) {
    const uint32_t count = syRtcGetCountForce();
    syRtcCountToDate(count, date);
    guest::write32(kRtcCount, count);
  } else {
    syRtcCountToDate(guest::read32(kRtcCount), date);
  }
  return carried::result(testing, guest::read32(kRtcFlags));
}

// Sets the clock in three register writes: the enable, the low half, then the high half. A count
// of 0x12345678 goes out as 0x5678 and 0x1234. The first nonzero result stops the sequence and is
// returned.
int32_t FUN_8c0446d4(gptr<_SYS_RTC_DATE> date) {
  CARRIED_ENTRY("FUN_8c0446d4", 0x8C0446D4, date);
  carried::StackFrame frame(4);
  syRtcDateToCount(date, gptr<unsigned int>(frame.top() - 4));
  const uint32_t count = guest::read32(frame.top() - 4);
  uint32_t step = FUN_8c044ab8();
  if (step == 0)
    step = FUN_8c044ae0(raw_word<unsigned int, float>(count & 0xFFFF));
  if (step == 0)
    step = FUN_8c044b06(raw_word<unsigned int, float>(count >> 16));
  if (step != 0)
    return carried::result(testing, static_cast<int32_t>(step));
  const uint32_t read = syRtcGetCountForce();
  // The clock may tick between the writes and this reading, so one second more is accepted. Any
  // other value returns -1 and leaves the stored count unchanged.
  if (read != count && read != count + 1)
    return carried::result(testing, -1);
  guest::write32(kRtcCount, read);
  return carried::result(testing, 0);
}

int32_t syRtcCompareDate(gptr<_SYS_RTC_DATE> a, gptr<_SYS_RTC_DATE> b) {
  CARRIED_ENTRY("syRtcCompareDate", 0x8C044732, a, b);
  carried::StackFrame frame(8);
  syRtcDateToCount(a, gptr<unsigned int>(frame.top() - 8));
  syRtcDateToCount(b, gptr<unsigned int>((frame.top() - 8) + 4));
  const uint32_t ca = guest::read32(frame.top() - 8), cb = guest::read32((frame.top() - 8) + 4);
  // Dates are compared as unsigned second counts, giving 1 when a is later. The weekday and moon
  // fields play no part.
  return carried::result(testing, ca > cb ? 1 : ca == cb ? 0 : -1);
}

void syRtcDateToCount(gptr<_SYS_RTC_DATE> date, gptr<unsigned int> out) {
  CARRIED_ENTRY("syRtcDateToCount", 0x8C044764, date, out);
  const MonthTable table(kMonthsToCount);
  const uint32_t d0 = date.addr;
  const uint32_t year = guest::read16(d0 + kYear), month = guest::read8(d0 + kMonth);
  // 711750 is 1950 * 365, so d is the number of days from 1950 to the start of the year, plus one
  // per leap year. For 2000 that is 18250 + 13 = 18263.
  uint32_t d = year * 365 + ((year - 1948) >> 2) - 711750;
  // The sum above already includes this year's leap day, which has not yet come in January or
  // February: early 2000 uses 18262.
  if (year % 4 == 0 && month < 3)
    d -= 1;
  // Days of the month start at 1, so one day is taken off again, as 1440 minutes.
  const uint32_t count = (((d + table[month - 1] + guest::read8(d0 + kDay)) * 24 + guest::read8(d0 + kHour)) * 60 +
                          guest::read8(d0 + kMinute) - 1440) *
                             60 +
                         guest::read8(d0 + kSecond);
  guest::write32(out.addr, count);
}

void syRtcCountToDate(uint32_t count, gptr<_SYS_RTC_DATE> date) {
  CARRIED_ENTRY("syRtcCountToDate", 0x8C0447F8, count, date);
  const MonthTable table(kMonthsToDate);
  const uint32_t d0 = date.addr;
  guest::write8(d0 + kSecond, static_cast<uint8_t>(count % 60));
  guest::write8(d0 + kMinute, static_cast<uint8_t>(count / 60 % 60));
  guest::write8(d0 + kHour, static_cast<uint8_t>(count / 3600 % 24));
  const uint32_t days = count / 86400;
  // Here leaps is the number of leap days before the year 1950 + y. Day 18001 gives y = 49, r =
  // 116 and leaps = 12, so it is day 104 of 1999, counted from 0.
  const uint32_t y = days / 365, r = days % 365, leaps = (y + 1) / 4;
  uint32_t year, w;
  if (r >= leaps) {
    year = 1950 + y;
    w = r - leaps;
  } else {
    // The leap days push the date back into the previous year. Day 1460 gives y = 4, r = 0 and
    // leaps = 1, hence day 364 of 1953. The unsigned r - leaps wraps, and adding 365 brings it
    // back into range.
    year = 1949 + y;
    w = r - leaps + 365 + (year % 4 == 0 ? 1 : 0);
  }
  guest::write16(d0 + kYear, static_cast<uint16_t>(year));
  const bool leap = year % 4 == 0;
  // December is the default when no earlier month's limit lies above w.
  uint32_t month = 12;
  if (!leap) {
    for (uint32_t m = 1; m <= 11; ++m)
      if (w < table[m]) {
        month = m;
        break;
      }
  } else if (w < table[1]) {
    month = 1;
  } else {
    // The table is for common years, so from February on each limit moves up one day in a leap
    // year. January was handled before the loop because its limit does not move.
    for (uint32_t m = 2; m <= 11; ++m)
      if (w < table[m] + 1) {
        month = m;
        break;
      }
  }
  uint32_t day = w - table[month - 1] + 1;
  // From March on the leap day is part of w but not of the table entry, so it is taken off here.
  if (leap && month > 2)
    day -= 1;
  guest::write8(d0 + kMonth, static_cast<uint8_t>(month));
  guest::write8(d0 + kDay, static_cast<uint8_t>(day));
  guest::write8(d0 + kWeekDay, static_cast<uint8_t>(syRtcMakeDayOfWeek(year, static_cast<unsigned char>(month), day)));
  // The moon's age is computed by converting the date record back to a count, so the other date
  // and time fields must already be written.
  guest::write8(d0 + kMoon, static_cast<uint8_t>(syRtcMakeAgeOfMoon(date)));
}

uint32_t syRtcGetAndCheckCount(uint32_t fallback) {
  CARRIED_ENTRY("syRtcGetAndCheckCount", 0x8C04495A, fallback);
  carried::StackFrame frame(8);
  const uint32_t first = (frame.top() - 8), second = (frame.top() - 8) + 4;
  // Both words start as the fallback and are reset to it after a failed read. Two failures
  // therefore return the fallback.
  guest::write32(first, fallback);
  guest::write32(second, fallback);
  if (!read_clock(first))
    guest::write32(first, fallback);
  if (!read_clock(second))
    guest::write32(second, fallback);
  const uint32_t a = guest::read32(first), b = guest::read32(second);
  // Two differing readings, as when the clock ticks between them, also give the fallback. There is
  // no retry, which keeps the work short; the server passes its last count, so the time just
  // stands still until a later call.
  return carried::result(testing, a == b ? a : fallback);
}

uint32_t syRtcGetCountForce() {
  CARRIED_ENTRY("syRtcGetCountForce", 0x8C0449D0);
  carried::StackFrame frame(8);
  const uint32_t previous = (frame.top() - 8), current = (frame.top() - 8) + 4;
  // A first good reading is needed as the baseline. After 51 failures the result is 0xFFFFFFFF.
  for (uint32_t failed = 0; !read_clock(previous);)
    if (++failed >= kReadAttempts)
      return carried::result(testing, 0xFFFFFFFFu);
  for (uint32_t pass = 0; pass < kReadAttempts; ++pass) {
    uint32_t matches = 0;
    // Three readings in a row must equal the baseline. A different one becomes the new baseline
    // and the count of matches restarts: after 100, a reading of 101 means 101 must be seen three
    // more times.
    for (int read = 0; read < 3; ++read) {
      if (!read_clock(current))
        break;
      if (guest::read32(current) != guest::read32(previous)) {
        guest::write32(previous, guest::read32(current));
        break;
      }
      if (++matches == 3)
        return carried::result(testing, guest::read32(current));
    }
  }
  // When no pass settles, the last contents of the current word are returned without an error
  // value.
  return carried::result(testing, guest::read32(current));
}

uint32_t FUN_8c044ab8() {
  CARRIED_ENTRY("FUN_8c044ab8", 0x8C044AB8);
  return carried::result(testing, write_clock_register(kAicaRtcEnable, 1, true));
}

uint32_t FUN_8c044ae0(raw_word<unsigned int, float> low) {
  CARRIED_ENTRY("FUN_8c044ae0", 0x8C044AE0, low);
  return carried::result(testing, write_clock_register(kAicaRtcLow, low.bits, false));
}

uint32_t FUN_8c044b06(raw_word<unsigned int, float> high) {
  CARRIED_ENTRY("FUN_8c044b06", 0x8C044B06, high);
  return carried::result(testing, write_clock_register(kAicaRtcHigh, high.bits, false));
}

uint32_t syRtcMakeDayOfWeek(uint32_t year, unsigned char month, uint32_t day) {
  CARRIED_ENTRY("syRtcMakeDayOfWeek", 0x8C044B2C, year, month, day);
  int32_t m = month;
  if (month <= 2) {
    year -= 1;
    // January and February count as months 13 and 14 of the year before: 1 | 12 is 13 and 2 | 12
    // is 14.
    m = month | 12;
  }
  const auto y = static_cast<int32_t>(year & 0xFFFF);
  // Sunday is 0. For 1999-04-15 the sum is 12 + 1999 + 499 + 15 - 15 = 2510, and 2510 % 7 is 4, a
  // Thursday. There is no century term, so the rule fails from March 2100.
  const int32_t weekday = ((13 * m + 8) / 5 + y + y / 4 + static_cast<int32_t>(day) - 15) % 7;
  return carried::result(testing, static_cast<uint32_t>(weekday));
}

uint32_t syRtcMakeAgeOfMoon(gptr<_SYS_RTC_DATE> date) {
  CARRIED_ENTRY("syRtcMakeAgeOfMoon", 0x8C044B88, date);
  carried::StackFrame frame(4);
  syRtcDateToCount(date, gptr<unsigned int>(frame.top() - 4));
  const uint32_t c = guest::read32(frame.top() - 4);
  // Dates before the reference new moon count back from the end of a cycle: one day earlier leaves
  // 2465023 seconds, which is age 28. The result ranges from 0 to 29.
  const uint32_t s = c >= kNewMoon ? (c - kNewMoon) % kLunarMonth : kLunarMonth - (kNewMoon - c) % kLunarMonth;
  return carried::result(testing, s / 86400);
}

void syRtcDbgWriteLog(raw_word<unsigned int, float> value) {
  CARRIED_ENTRY("syRtcDbgWriteLog", 0x8C044BE4, value);
  const uint32_t next = guest::read32(kRtcLogNext);
  // Logging needs bit 3 of the flags, which syRtcInit clears. Once the buffer is full, further
  // values are dropped and the older ones stay.
  if ((guest::read32(kRtcFlags) & 8) != 0 && next < guest::read32(kRtcLogEnd)) {
    guest::write32(next, value.bits);
    guest::write32(kRtcLogNext, next + 4);
  }
}

} // namespace game
