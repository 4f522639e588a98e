/* The clock's count-to-date conversion as machine code at its guest address,
   with the month tables of the game image. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_count_to_date);

/* 1 for a year divisible by four, by arithmetic alone: the compiler has been
   seen to branch on a stale T bit. */
static unsigned leap_of(unsigned year) { return (((year & 3) - 1) >> 31) & 1; }

struct date {
  unsigned short year;
  unsigned char month, day, hour, minute, second, weekday, moon;
};

static unsigned date_to_count(const struct date* d) {
  const unsigned* table = (const unsigned*)0x8C0CB24C;
  unsigned y = d->year, days = y * 365 + ((y - 1948) >> 2) - 711750;
  if (d->month < 3)
    days -= leap_of(y);
  return (((days + table[d->month - 1] + d->day) * 24 + d->hour) * 60 + d->minute - 1440) * 60 + d->second;
}

void c_count_to_date(unsigned count, struct date* d) {
  const unsigned* table = (const unsigned*)0x8C0CB27C;
  unsigned days = count / 86400, y = days / 365, r = days % 365, leaps = (y + 1) / 4, year, w, month, day;
  d->second = count % 60;
  d->minute = count / 60 % 60;
  d->hour = count / 3600 % 24;
  if (r >= leaps) {
    year = 1950 + y;
    w = r - leaps;
  } else {
    year = 1949 + y;
    w = r - leaps + 365 + leap_of(year);
  }
  d->year = year;
  unsigned leap = leap_of(year);
  month = 1;
  if (!leap) {
    while (month < 12 && w >= table[month])
      ++month;
  } else if (w >= table[1]) {
    month = 2;
    while (month < 12 && w >= table[month] + 1)
      ++month;
  }
  day = w - table[month - 1] + 1;
  if (month > 2)
    day -= leap;
  d->month = month;
  d->day = day;
  {
    int m = month, yy = year, wd;
    if (m <= 2) {
      yy -= 1;
      m |= 12;
    }
    yy &= 0xFFFF;
    wd = ((13 * m + 8) / 5 + yy + yy / 4 + (int)day - 15) % 7;
    d->weekday = wd;
  }
  {
    unsigned c = date_to_count(d), s;
    if (c >= 1555306449u)
      s = (c - 1555306449u) % 2551423u;
    else
      s = 2551423u - (1555306449u - c) % 2551423u;
    d->moon = s / 86400;
  }
}
