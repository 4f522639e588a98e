/* A laser frame's path set-up: segment lengths and accumulated lengths as
   sums of absolute differences. Path points of 16 bytes: accumulated length,
   segment length, x, y. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_laser_frame_path);

void c_laser_frame_path(unsigned char* frame, unsigned char* table, unsigned char count) {
  *(volatile unsigned*)(frame + 164) = (unsigned)table;
  *(volatile unsigned char*)(frame + 148) = count;
  float sum = 0.0f;
  for (unsigned i = 1; i < count; ++i) {
    volatile float* p = (volatile float*)(table + 16 * i);
    volatile float* q = (volatile float*)(table + 16 * (i - 1));
    const float dx = __builtin_fabsf(p[2] - q[2]);
    const float dy = __builtin_fabsf(p[3] - q[3]);
    q[1] = dx + dy;
    sum += dx;
    sum += dy;
    p[0] = sum;
  }
}
