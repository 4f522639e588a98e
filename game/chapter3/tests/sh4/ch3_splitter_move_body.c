/* A splitter's movement: the owner let go when it ends, leaving at the
   stage's part 2 or a player's last ship, the age that makes it hittable,
   the pull, one floor bounce and the side walls. Built away from the
   function's address, whose literal pool follows too closely for it; the stub
   at the address jumps here. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_splitter_move);

/* The literals from 0x8c0a8ba4 on, one word apart. */
#define K(a) (k[((a) - 0x8c0a8ba4) / 4])

int c_splitter_move(unsigned char* e) {
  const float* k = (const float*)0x8c0a8ba4;
  unsigned char* x = *(unsigned char* volatile*)(e + 120);
  unsigned* owner = (unsigned*)(x + 8);
  float* px = (float*)(e + 4);
  float* py = (float*)(e + 8);
  float* vx = (float*)(e + 16);
  float* vy = (float*)(e + 20);
  if (*owner != 0 && *(unsigned char*)(*owner - 23) != 0)
    *owner = 0;
  if (x[2] == 0 && (*(unsigned char*)0x8c1d13ff == 2 || (*(unsigned char*)0x8c1d1416 & 4) != 0))
    x[2] = 1;
  if (x[2] != 0 && *(unsigned char*)e != 0)
    return 1;
  const unsigned short age = *(unsigned short*)x;
  *(unsigned short*)x = (unsigned short)(age + 1);
  if (age >= 17)
    e[105] = (unsigned char)(e[105] & 0xFD);
  *vy = *vy + K(0x8c0a8ba4);
  *px = *px + *vx;
  *py = *py + *vy;
  const float floor = K(0x8c0a8ba8);
  if (*py < floor && x[2] == 0) {
    *py = 2.0f * floor - *py;
    *vy = -(*vy * K(0x8c0a8bac));
    const unsigned char bounces = (unsigned char)(x[3] + 1);
    x[3] = bounces;
    x[2] = bounces != 0 ? 1 : 0;
  }
  const float right = K(0x8c0a8bb0), left = K(0x8c0a8bb4);
  if (*vx > 0.0f && right < *px) {
    *px = 2.0f * right - *px;
    *vx = -*vx;
  }
  if ((*vx < 0.0f || *vx == 0.0f) && *px < left) {
    *px = 2.0f * left - *px;
    *vx = -*vx;
  }
  return 0;
}
