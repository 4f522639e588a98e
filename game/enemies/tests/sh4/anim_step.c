/* One step of a sprite animation over its frame table of {pattern, word}
   entries: bit 31 of the word ends it, bit 30 goes back to entry 0, the low
   16 bits are the duration. Animation: table, pattern, entry u16,
   countdown u16. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_anim_step);

__attribute__((optimize("O0"))) int c_anim_step(unsigned char* a) {
  volatile unsigned short* countdown = (volatile unsigned short*)(a + 10);
  volatile unsigned short* entry = (volatile unsigned short*)(a + 8);
  if (*countdown != 0) {
    *countdown = (unsigned short)(*countdown - 1);
    return 0;
  }
  const volatile unsigned* table = *(const volatile unsigned* volatile*)a;
  const unsigned word = table[2 * *entry + 1];
  if ((word & 0x80000000u) != 0)
    return 1;
  const unsigned next = (word & 0x40000000u) != 0 ? 0 : (unsigned)(*entry + 1) & 0xFFFF;
  *entry = (unsigned short)next;
  *(volatile unsigned*)(a + 4) = table[2 * next];
  *countdown = (unsigned short)table[2 * next + 1];
  return 0;
}
