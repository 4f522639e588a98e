/* The signed difference of two 16-bit angles, half a turn counting as +0x8000. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_angle_diff);

int c_angle_diff(unsigned a, unsigned b) {
  int d = (int)(a & 0xFFFF) - (int)(b & 0xFFFF);
  if (d <= -0x8000)
    d += 0x10000;
  else if (d > 0x8000)
    d -= 0x10000;
  return d;
}
