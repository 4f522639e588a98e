/* One bar of the boss gauge as a quad of four 16-byte vertices from one
   hit-point value to another (400 the full length), along the right edge of
   a turned screen or the top of an upright one, moved by the screen offset. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_hp_gauge_bar_place);

static void vertex(volatile float* q, int i, float x, float y, unsigned colour) {
  q[4 * i] = x;
  q[4 * i + 1] = y;
  ((volatile unsigned*)q)[4 * i + 3] = colour;
}

__attribute__((optimize("O0"))) void c_hp_gauge_bar_place(float* quad, unsigned colour, unsigned from,
                                                         unsigned to) {
  volatile float* q = quad;
  const float o = (float)*(volatile const signed char*)0x8C1CD77B;
  const float a = (float)(int)(from & 0xFFFF), b = (float)(int)(to & 0xFFFF);
  if (*(volatile const unsigned char*)0x8C1CB150 == 0) {
    vertex(q, 0, 588.0f - o, 40.0f + a, colour);
    vertex(q, 1, 584.0f - o, 40.0f + a, colour);
    vertex(q, 2, 588.0f - o, 40.0f + b, colour);
    vertex(q, 3, 584.0f - o, 40.0f + b, colour);
  } else {
    vertex(q, 0, 120.0f + a, 52.0f + o, colour);
    vertex(q, 1, 120.0f + a, 56.0f + o, colour);
    vertex(q, 2, 120.0f + b, 52.0f + o, colour);
    vertex(q, 3, 120.0f + b, 56.0f + o, colour);
  }
}
