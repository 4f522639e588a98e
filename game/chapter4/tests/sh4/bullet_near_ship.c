/* Whether a ring shot lies within the squared distance of a joined ship. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_bullet_near_ship);

int c_bullet_near_ship(const float* b) {
  unsigned joined = *(volatile unsigned char*)0x8C15C588 & 3;
  const float* const* ships = (const float* const*)0x8C1D1548;
  for (; joined != 0; joined >>= 1, ++ships) {
    if ((joined & 1) == 0)
      continue;
    const float dx = b[0] - (*ships)[24], dy = b[1] - (*ships)[25];
    if (dx * dx + dy * dy < *(volatile const float*)0x8C0B58E0)
      return 1;
  }
  return 0;
}
