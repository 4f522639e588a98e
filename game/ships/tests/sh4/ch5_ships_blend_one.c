/* ch5ShipsBlendOne: one ship's glide, its position by the cosine point blend
   and its angles blended as floats and truncated, or the target pose word for
   word once the counter reaches half a turn. The blend is called at its
   address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_ch5_ships_blend_one);

typedef void (*blend)(volatile float*, volatile float*, volatile float*, int);
#define POINT_BLEND ((blend)0x8C080118)

__attribute__((optimize("O0"))) void c_ch5_ships_blend_one(unsigned i, volatile unsigned char* work) {
  if ((signed char)work[1 + i] < 0)
    return;
  const int n = *(volatile int*)(work + 152);
  volatile unsigned* pos = (volatile unsigned*)(work + 8 + 12 * i);
  volatile unsigned* ang = (volatile unsigned*)(work + 32 + 12 * i);
  volatile unsigned* start = (volatile unsigned*)(work + 56 + 12 * i);
  volatile unsigned* target = (volatile unsigned*)(work + 80 + 12 * i);
  volatile int* start_ang = (volatile int*)(work + 104 + 12 * i);
  volatile int* target_ang = (volatile int*)(work + 128 + 12 * i);
  int k;
  if (n >= 0x8000) {
    for (k = 0; k < 3; ++k) {
      pos[k] = target[k];
      ang[k] = (unsigned)target_ang[k];
    }
    return;
  }
  POINT_BLEND((volatile float*)pos, (volatile float*)start, (volatile float*)target, n);
  volatile float a[3], b[3], out[3];
  for (k = 0; k < 3; ++k) {
    a[k] = (float)start_ang[k];
    b[k] = (float)target_ang[k];
  }
  POINT_BLEND(out, a, b, n);
  for (k = 0; k < 3; ++k)
    ang[k] = (unsigned)(int)out[k];
}
