/* The pad diagram follows player 0's input byte: counters down, the stick's
   angles from the held directions, the buttons' highlight counters from the
   held and newly pressed bits. Pad: s32 angle X +0, s32 angle Z +4, u16
   counters +8, +10. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_pad_update);

__attribute__((optimize("O1"))) void c_pad_update(unsigned char* pad) {
  volatile unsigned short* lit0 = (volatile unsigned short*)(pad + 8);
  volatile unsigned short* lit1 = (volatile unsigned short*)(pad + 10);
  volatile int* ax = (volatile int*)pad;
  volatile int* az = (volatile int*)(pad + 4);
  if (*lit0 != 0)
    *lit0 = (unsigned short)(*lit0 - 1);
  if (*lit1 != 0)
    *lit1 = (unsigned short)(*lit1 - 1);
  *ax = 0;
  *az = 0;
  const unsigned char held = *(const volatile unsigned char*)0x8C1D1544;
  if (held & 1)
    *ax = -0x11C7;
  else if (held & 2)
    *ax = 0x11C7;
  if (held & 4)
    *az = 0x11C7;
  else if (held & 8)
    *az = -0x11C7;
  const unsigned char pressed = *(const volatile unsigned char*)0x8C1D1545;
  if (pressed & 0x40) {
    *lit1 = 20;
    *lit0 = 20;
    return;
  }
  if (held & 0x10)
    *lit0 = 2;
  if (pressed & 0x20)
    *lit1 = 20;
}
