/* The chapter 3 gunship's movement: entry, braking, the sideways run to a
   side limit, and leaving until its model is clipped. Built away from the
   function's address, whose literal pool follows too closely for it; the
   stub at the address jumps here. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_gunship_move);

/* The literals from 0x8c0a83d4 on, one word apart. */
#define K(a) (k[((a) - 0x8c0a83d4) / 4])

int c_gunship_move(unsigned char* r) {
  const float* k = (const float*)0x8c0a83d4;
  unsigned char* x = *(unsigned char* volatile*)(r + 312);
  unsigned char* state = r + 104;
  unsigned char* attack = r + 116;
  float* px = (float*)(r + 4);
  float* py = (float*)(r + 8);
  float* vx = (float*)(r + 16);
  float* vy = (float*)(r + 20);
  switch (*state) {
  case 0:
    if (*py < K(0x8c0a83d4)) {
      *attack = 1;
      *state = 1;
    }
    break;
  case 1:
    *vy = *vy + K(0x8c0a83d8);
    if (K(0x8c0a83dc) < *vy)
      *state = 2;
    break;
  case 2: {
    int stop = 0;
    if (x[0] != 0) {
      if (*px > K(0x8c0a83e0)) {
        stop = 1;
      } else if (*vx < K(0x8c0a83e4)) {
        *vx = *vx + *(float*)(x + 4);
        if (*vx > K(0x8c0a83e4))
          *vx = K(0x8c0a83e4);
      }
    } else {
      if (*px < K(0x8c0a83e8)) {
        stop = 1;
      } else if (*vx > K(0x8c0a83ec)) {
        *vx = *vx - *(float*)(x + 4);
        if (*vx < K(0x8c0a83ec))
          *vx = K(0x8c0a83ec);
      }
    }
    if (stop) {
      *(unsigned*)(r + 16) = 0;
      *(unsigned*)(r + 20) = 0;
      *attack = 0;
      *state = 3;
    }
    if (K(0x8c0a83f0) < *vy)
      *vy = *vy - K(0x8c0a83f4);
    break;
  }
  case 3:
    if (K(0x8c0a83f8) < *vy)
      *vy = *vy - K(0x8c0a83f0);
    if (*(unsigned char*)r != 0)
      return 1;
    break;
  default:
    break;
  }
  *px = *px + *vx;
  *py = *py + *vy;
  return 0;
}
