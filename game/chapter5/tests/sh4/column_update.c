/* The columns' update: set-up, the wait for the scroll, and the spin that
   swings between 128 and -128 every eighth frame. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_column_update);

__attribute__((optimize("O1"))) void c_column_update(unsigned char* c) {
  volatile int* rotation = (volatile int*)(c + 4);
  volatile int* spin = (volatile int*)(c + 8);
  switch (c[0]) {
  case 0:
    *rotation = 0;
    *spin = 0;
    c[1] = 0;
    c[0] = 1;
    break;
  case 1:
    if (*(volatile float*)0x8C1D1428 > *(volatile float*)0x8C0C5A54)
      c[0] = 2;
    break;
  case 2:
    if ((*(volatile unsigned*)0x8C15C528 & 7) == 0) {
      const int s = *spin;
      if (c[1] == 0) {
        if (s < 128)
          *spin = s + 1;
        else
          c[1] = 1;
      } else {
        if (s > -128)
          *spin = s - 1;
        else
          c[1] = 0;
      }
    }
    break;
  default:
    break;
  }
  *rotation = *rotation + *spin;
}
