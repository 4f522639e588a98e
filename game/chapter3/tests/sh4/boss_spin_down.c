/* The boss's three spins (+40, +44, +48) each one step toward 0, except on
   frames whose play-frame count is odd. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_spin_down);

__attribute__((optimize("O1"))) void c_spin_down(unsigned char* b) {
  if ((*(const volatile unsigned char*)0x8C15C528 & 1) != 0)
    return;
  for (int o = 40; o <= 48; o += 4) {
    volatile int* s = (volatile int*)(b + o);
    const int v = *s;
    if (v > 0)
      *s = v - 1;
    else if (v < 0)
      *s = v + 1;
  }
}
