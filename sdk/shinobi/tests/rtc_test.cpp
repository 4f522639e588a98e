// The clock: conversions between counts and dates against worked dates and
// the host's own calendar, the moon's age, the debug log, and the server on
// the vertical-blank chain.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"
#include "services/bios.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

constexpr uint32_t kDate = kData;
// Seconds from 1 January 1950 to 1 January 1970: 20 years of 365 days and 5 leap days make 7305
// days, times 86400.
constexpr uint32_t kTo1970 = 631'152'000;

struct Date {
  uint32_t year, month, day, hour, minute, second, weekday;
};

// Reads the guest record at kDate: a halfword for the year, then one byte for each field up to the
// weekday at offset 7. The moon's age at offset 8 is left out and read directly where it is
// tested.
Date read_date() {
  return {guest::read16(kDate),    guest::read8(kDate + 2), guest::read8(kDate + 3), guest::read8(kDate + 4),
          guest::read8(kDate + 5), guest::read8(kDate + 6), guest::read8(kDate + 7)};
}

// Converts whatever date is at kDate, so a test must have filled it first. The result goes to
// kData + 0x20, clear of the record itself.
uint32_t to_count() {
  game::syRtcDateToCount(gptr<game::_SYS_RTC_DATE>(kDate), gptr<unsigned int>(kData + 0x20));
  return guest::read32(kData + 0x20);
}

using Clock = ShinobiTest;

TEST_F(Clock, WorkedDates) {
  // Weekday 0 is Sunday, which 1 January 1950 was. 1095 days are three times 365 but reach only 31
  // December 1952, because 1952 has 366 days; day 1096 starts 1953. 0xFFFFFFFF is the largest
  // count there is.
  const struct {
    uint32_t count;
    Date date;
  } cases[] = {
      {0, {1950, 1, 1, 0, 0, 0, 0}},
      {0xFFFFFFFF, {2086, 2, 6, 6, 28, 15, 3}},
      {1095 * 86400, {1952, 12, 31, 0, 0, 0, 3}},
      {1096 * 86400, {1953, 1, 1, 0, 0, 0, 4}},
      {1460 * 86400, {1953, 12, 31, 0, 0, 0, 4}},
      {(365 + 365 + 31 + 28) * 86400, {1952, 2, 29, 0, 0, 0, 5}},
      {(365 + 365 + 31 + 29) * 86400, {1952, 3, 1, 0, 0, 0, 6}},
      {18262u * 86400 + 3661, {2000, 1, 1, 1, 1, 1, 6}},
  };
  for (const auto& c : cases) {
    game::syRtcCountToDate(c.count, gptr<game::_SYS_RTC_DATE>(kDate));
    const Date d = read_date();
    EXPECT_EQ(d.year, c.date.year) << c.count;
    EXPECT_EQ(d.month, c.date.month) << c.count;
    EXPECT_EQ(d.day, c.date.day) << c.count;
    EXPECT_EQ(d.hour * 3600 + d.minute * 60 + d.second, c.date.hour * 3600 + c.date.minute * 60 + c.date.second);
    EXPECT_EQ(d.weekday, c.date.weekday) << c.count;
    // The date from the conversion above is still at kDate, so each case is checked in both
    // directions.
    EXPECT_EQ(to_count(), c.count);
  }
}

TEST_F(Clock, AMonthOutsideTheTablesReadsTheGuestStack) {
  // Below the stack pointer the copy of the table sits in the conversion's
  // frame; entries past it are guest words around that frame.
  for (uint32_t a = kStackTop - 0x100; a < kStackTop + 0x100; a += 4)
    guest::write32(a, 0);
  for (uint8_t month : {0, 13, 255}) {
    guest::write16(kDate, 2000);
    guest::write8(kDate + 2, month);
    guest::write8(kDate + 3, 1);
    EXPECT_EQ(guest::sp, kStackTop);
    // The count is not checked. What must hold is that the conversion gives the stack pointer back
    // unchanged.
    to_count();
    EXPECT_EQ(guest::sp, kStackTop);
  }
}

TEST_F(Clock, RoundTripsAgreeWithTheHostCalendar) {
  // The counter has 64 bits so that it can pass 0xFFFFFFFF and end the loop; a 32-bit one would
  // wrap and never stop. The step is 90 days and 1777 seconds, so the time of day moves along with
  // the date.
  for (uint64_t count = 0; count <= 0xFFFFFFFFu; count += 7'777'777) {
    game::syRtcCountToDate(static_cast<uint32_t>(count), gptr<game::_SYS_RTC_DATE>(kDate));
    const Date d = read_date();
    std::tm tm{};
    tm.tm_year = static_cast<int>(d.year) - 1900;
    tm.tm_mon = static_cast<int>(d.month) - 1;
    tm.tm_mday = static_cast<int>(d.day);
    tm.tm_hour = static_cast<int>(d.hour);
    tm.tm_min = static_cast<int>(d.minute);
    tm.tm_sec = static_cast<int>(d.second);
    // timegm reads the fields as UTC, so the host's time zone plays no part, and it gives negative
    // values before 1970, hence the signed sum. It also fills in tm_wday, which the weekday check
    // below needs.
    const int64_t host = static_cast<int64_t>(timegm(&tm)) + kTo1970;
    ASSERT_EQ(host, static_cast<int64_t>(count));
    ASSERT_EQ(d.weekday, static_cast<uint32_t>(tm.tm_wday)) << count;
    ASSERT_EQ(to_count(), count);
  }
}

TEST_F(Clock, AgeOfTheMoon) {
  // A known new moon and the length of a lunar month in seconds, about 29.53 days. Exactly one
  // month before the new moon the age is 29, not 0: the last day of the cycle runs up to and
  // includes that instant.
  constexpr uint32_t kNewMoon = 1'555'306'449, kMonth = 2'551'423;
  const struct {
    uint32_t count, age;
  } cases[] = {{kNewMoon, 0}, {kNewMoon - kMonth, 29}, {kNewMoon + 86'399, 0}, {kNewMoon + 86'400, 1}};
  for (const auto& c : cases) {
    game::syRtcCountToDate(c.count, gptr<game::_SYS_RTC_DATE>(kDate));
    EXPECT_EQ(guest::read8(kDate + 8), c.age) << c.count;
  }
  // Day of week and moon take no part in a comparison.
  guest::write8(kDate + 7, 5);
  guest::write8(kDate + 8, 17);
  for (uint32_t i = 0; i < 12; ++i)
    guest::write8(kDate + 0x40 + i, guest::read8(kDate + i));
  // Only the weekday differs now, 0 against 5, and the dates must still compare equal.
  guest::write8(kDate + 0x47, 0);
  EXPECT_EQ(game::syRtcCompareDate(gptr<game::_SYS_RTC_DATE>(kDate), gptr<game::_SYS_RTC_DATE>(kDate + 0x40)), 0);
  // The copy is now one second later, 10 against 9, so the first date is the earlier one and the
  // result is -1.
  guest::write8(kDate + 0x46, guest::read8(kDate + 6) + 1);
  EXPECT_EQ(game::syRtcCompareDate(gptr<game::_SYS_RTC_DATE>(kDate), gptr<game::_SYS_RTC_DATE>(kDate + 0x40)), -1);
}

TEST_F(Clock, TheDateFollowsTheHostClock) {
  const char* tz = std::getenv("TZ");
  // Copied before setenv, which may overwrite the text that getenv points to.
  const std::string saved = tz ? tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  game::syChainInit();
  // Next equal to end means a full debug log, so nothing can be written to it during the test.
  guest::write32(kRtcLogNext, kData + 0x100);
  guest::write32(kRtcLogEnd, kData + 0x100);
  game::syRtcInit();
  game::syRtcGetDate(gptr<game::_SYS_RTC_DATE>(kDate));
  const uint32_t expected = bios::clock_count(std::time(nullptr));
  // The host time is taken after the date, so a small lag is allowed. The difference is unsigned:
  // a date ahead of the host would wrap to a huge value and fail.
  EXPECT_LE(expected - to_count(), 2u);
  game::syRtcFinish();
  EXPECT_EQ(guest::read32(kRtcCount), 0u);
  if (tz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(Clock, DebugLogMovesOnlyWhenOnAndNotFull) {
  guest::write32(kRtcLogNext, kData + 0x100);
  // Room for two words. Of the three values written once flag 8 is set, 9 finds the log full and
  // must leave the word at the end untouched.
  guest::write32(kRtcLogEnd, kData + 0x108);
  game::syRtcDbgWriteLog(raw_word<unsigned int, float>(7));
  EXPECT_EQ(guest::read32(kRtcLogNext), kData + 0x100);
  guest::write32(kRtcFlags, 8);
  for (uint32_t v : {7u, 8u, 9u})
    game::syRtcDbgWriteLog(raw_word<unsigned int, float>(v));
  EXPECT_EQ(guest::read32(kRtcLogNext), kData + 0x108);
  EXPECT_EQ(guest::read32(kData + 0x104), 8u);
  EXPECT_EQ(guest::read32(kData + 0x108), 0u);
}

TEST_F(Clock, TheServerRunsTwicePerVerticalBlank) {
  game::syIntInit(0x80000000, kInterruptStack);
  game::syChainInit();
  testkit::DispatchDouble kamui(kHandlerA);
  game::syChainAddHandler(0x900, kHandlerA, 16, 0); // unmasks vertical blank in
  game::syRtcInit();
  game::syRtcInit(); // as the start does, a second entry
  testkit::DispatchDouble server(kRtcServer);
  // Interrupt mask 0 and no block bit, so the vertical blank can reach the chain while the loop
  // sleeps.
  cpu::sr = 0x40000000;
  const uint64_t first = hw::frames();
  while (hw::frames() < first + 3)
    hw::sleep();
  // This handler runs once per blank and so counts the blanks; the server has two entries and must
  // run twice as often.
  const std::size_t blanks = kamui.calls().size();
  EXPECT_GE(blanks, 2u);
  EXPECT_EQ(server.calls().size(), 2 * blanks);
  // Masks interrupts again before the chain is taken down, so no blank arrives halfway through.
  cpu::sr = 0x400000F0;
  game::syChainFinish();
}

} // namespace
