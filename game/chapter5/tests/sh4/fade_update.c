/* A picture fade's update: delay, fade in by 15, hold, fade out and end. */
#include "testkit/sh4/entry.h"

/* Advances one fade record per call: byte 0 picks the stage, byte 1 carries the level, and each
   stage hands over by writing the next number. */
SH4_ENTRY(c_fade_update);

__attribute__((optimize("O1"))) void c_fade_update(unsigned char* w) {
  volatile unsigned short* hold = (volatile unsigned short*)(w + 2);
  volatile unsigned short* delay = (volatile unsigned short*)(w + 4);
  switch (w[0]) {
  case 0:
    if (*delay == 0)
      w[0] = 1;
    else
      *delay = (unsigned short)(*delay - 1);
    break;
  case 1:
    if (w[1] == 255)
      w[0] = 2;
    else
      w[1] = (unsigned char)(w[1] + 15);
    break;
  case 2:
    *hold = (unsigned short)(*hold - 1);
    if (*hold == 0)
      w[0] = 3;
    break;
  case 3:
    /* 255 is 17 times 15, so the 17th call lands exactly on 0. */
    w[1] = (unsigned char)(w[1] - 15);
    if (w[1] == 0)
      ((void (*)(void*))0x8C066ECC)(w);
    break;
  default:
    break;
  }
}
