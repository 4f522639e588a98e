/* One step of the boss core's shape motion: the motion record of entry n of
   the table at 0x8C107678 holds its frame count at byte 4. The compiler's
   little-endian convention puts a first float in fr5 and a second in fr4: the
   step, which the game passes in fr4, is declared second. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_shape_step);

__attribute__((optimize("O1"))) int c_shape_step(float unused, float step, unsigned char loop, int n, float* frame) {
  const volatile unsigned* table = (const volatile unsigned*)0x8C107678;
  const volatile unsigned* motion = (const volatile unsigned*)table[n];
  const float last = (float)(int)motion[1] - 1.0f;
  const float f = *frame + step;
  if (last > f) {
    *frame = f;
    return 0;
  }
  if ((loop & 1) == 0) {
    *frame = last;
    return 1;
  }
  *frame = f - last;
  return 0;
}
