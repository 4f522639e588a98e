/* The sound slot search at its guest address: free, then lower priority
   (0 as 16) and older, then the oldest of the same priority, then the same
   sound, then the paused slot of lowest priority. Slots are 14 bytes. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_sound_slot_find);

static unsigned short u16(const unsigned char* p) { return (unsigned short)(p[0] | p[1] << 8); }

int c_sound_slot_find(const unsigned char* table, unsigned first, unsigned last, unsigned number,
                      unsigned char priority) {
  unsigned i;
  for (i = first; i <= last; ++i)
    if (table[14 * i] == 0)
      return (int)i;
  unsigned want = priority ? priority : 16;
  int best = -1;
  for (i = first; i <= last; ++i) {
    const unsigned char* s = table + 14 * i;
    unsigned q = s[10];
    if (q == 0 || q >= want)
      continue;
    if (best < 0 || q < table[14 * best + 10] ||
        (q == table[14 * best + 10] && u16(s + 4) > u16(table + 14 * best + 4)))
      best = (int)i;
  }
  if (best >= 0)
    return best;
  unsigned oldest = 0;
  for (i = first; i <= last; ++i) {
    const unsigned char* s = table + 14 * i;
    if (s[10] == priority && u16(s + 4) > oldest) {
      oldest = u16(s + 4);
      best = (int)i;
    }
  }
  if (best >= 0)
    return best;
  for (i = first; i <= last; ++i)
    if (u16(table + 14 * i + 6) == (unsigned short)number)
      return (int)i;
  unsigned lowest = 0;
  for (i = first; i <= last; ++i) {
    const unsigned char* s = table + 14 * i;
    if (s[2] == 0)
      continue;
    unsigned w = s[10] ? s[10] : 16;
    if (best < 0 || w < lowest) {
      best = (int)i;
      lowest = w;
    }
  }
  return best;
}
