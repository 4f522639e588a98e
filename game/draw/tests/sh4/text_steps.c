/* textSteps: the advance and cell-height vectors from the function's two
   cell sizes, turned by the angle unless it is 0. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_text_steps);
SH4_ENTRY_ROOM(0x100);

#define K (*(volatile float*)0x8C06A628)
#define K2 (*(volatile float*)0x8C06A62C)

void c_text_steps(const float* place, int angle, float* a, float* b) {
  (void)place;
  const float k = K;
  if (angle != 0) {
    float s, c;
    fsca(angle, &s, &c);
    const float k2 = K2;
    a[0] = c * k;
    a[1] = s * k;
    b[0] = s * k2;
    b[1] = c * k;
    return;
  }
  a[0] = k;
  a[1] = 0.0f;
  b[0] = 0.0f;
  b[1] = k;
}
