// How far a launched render has got, and the render flow's figures copied
// into a metrics record; the cache purge and the driver objects' chain walk,
// which change nothing.
#include "sdk/clib/clib.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

// Looks up a render by its sequence number among the entries in use and translates its state word.
// A number that is not found gets 105, the same answer as a state outside 2 to 7.
uint32_t kmGetRenderStatus(uint32_t sequence) {
  CARRIED_ENTRY("kmGetRenderStatus", kNone, sequence);
  for (uint32_t k = 0; k < kQueueEntries; ++k) {
    const uint32_t e = kRenderQueue + kQueueEntryBytes * k;
    if (rd(e) == 0 || rd(e + 4) != sequence)
      continue;
    switch (rd(e + 20)) {
    case 2:
    case 3:
      return carried::result(testing, 0x100u);
    case 4:
      return carried::result(testing, 0x101u);
    case 5:
      return carried::result(testing, 102u);
    case 6:
      return carried::result(testing, 103u);
    case 7:
      return carried::result(testing, 104u);
    default:
      return carried::result(testing, 105u);
    }
  }
  return carried::result(testing, 105u);
}

// The record's first word selects which groups of figures to fill in; the fields of a group not
// asked for are left as they were.
uint32_t kmGetSystemMetrics(uint32_t record) {
  CARRIED_ENTRY("kmGetSystemMetrics", kNone, record);
  const uint32_t request = rd(record);
  if (request & 0x01) {
    kmyMemCopy(record + 104, kListSizes, 160);
    kmyMemCopy(record + 264, kListPeaks, 160);
  }
  if (request & 0x02) {
    const uint32_t i = rd(kRenderTimeIndex) & 0xFF;
    for (uint32_t k = 1; k <= 8; ++k) {
      // The times form a ring of eight read backwards from the index. With index 0 the first one
      // read is slot 7, as (0 - 1) & 7 is 7.
      const uint32_t ticks = rd(kRenderTimes + 4 * ((i - k) & 7));
      wr(record + 4 * k, _divlu(100, ticks << 7));
    }
    for (uint32_t k = 0; k < 8; ++k)
      wr(record + 36 + 4 * k, rd(kDmaTimes + 4 * k));
  }
  if (request & 0x04) {
    wr(record + 68, rd(kRenderTimeout));
    wr(record + 72, 0);
    wr(record + 76, rd(kRenderTimeouts));
    wr(record + 80, rd(kObjectOverflows));
    wr(record + 84, rd(kParameterOverflows));
  }
  if (request & 0x10) {
    // The status words hold addresses, reported here as distances from the first of them.
    const uint32_t base = rd(kNativeStatusCopy);
    wr(record + 88, rd(kNativeStatusCopy + 16) - base);
    // This difference is cut to 20 bits and then multiplied by four, so 0x10 is reported as 0x40.
    wr(record + 92, ((rd(kNativeStatusCopy + 20) - base) & 0xFFFFF) * 4);
    wr(record + 96, rd(kNativeStatusCopy + 12) - base);
    wr(record + 100, rd(kNativeStatusCopy + 8) - base);
  }
  if (request & 0x08) {
    wr(record + 424, rd(kFrameOnDisplay));
    wr(record + 428, rd(kDisplayVsyncCount));
  }
  return carried::result(testing, 0u);
}

void kmyPurgeCache(uint32_t address) { CARRIED_ENTRY("kmyPurgeCache", kNone, address); }

// Follows the links at offset 4 and changes nothing in the records.
uint32_t FUN_8c03c380(uint32_t object) {
  CARRIED_ENTRY("FUN_8c03c380", 0x8C03C380, object);
  static bool said = false;
  uint32_t steps = 0;
  // Links that form a loop would never reach 0, so a step count ends the walk; the static flag is
  // there to keep the report to one.
  for (uint32_t r = rd(object + 4); r != 0; r = rd(r + 4))
    if (++steps >= 256) {
      report_once(said, "a driver object's chain runs past 256 records; its walk stops there");
      break;
    }
  return carried::result(testing, 0u);
}

} // namespace game
