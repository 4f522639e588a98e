/* A laser frame's step along its path: the distance grows by the speed; a
   point reached or passed snaps the distance back to it with speed 0 and a
   15-frame pause; the position is the path offset plus the base. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_laser_frame_follow);

static unsigned past(volatile float* t, unsigned n, float d) {
  for (unsigned i = 1; i < n; ++i)
    if (t[4 * i] > d)
      return i;
  return n;
}

void c_laser_frame_follow(unsigned char* f) {
  volatile float* t = *(float* volatile*)(f + 164);
  const unsigned n = *(volatile unsigned char*)(f + 148);
  volatile float* distance = (volatile float*)(f + 160);
  volatile float* speed = (volatile float*)(f + 156);
  const unsigned j = past(t, n, *distance);
  const float r = *distance + *speed;
  *distance = r;
  const unsigned i = past(t, n, r);
  if (i != j) {
    *distance = t[4 * (i - 1)];
    *speed = 0.0f;
    *(volatile unsigned char*)(f + 20) = 15;
  }
  float ox, oy;
  if (i == n) {
    ox = t[4 * (n - 1) + 2];
    oy = t[4 * (n - 1) + 3];
  } else {
    const float p = (r - t[4 * (i - 1)]) / t[4 * (i - 1) + 1];
    ox = t[4 * i + 2] * p + (1.0f - p) * t[4 * (i - 1) + 2];
    oy = t[4 * i + 3] * p + (1.0f - p) * t[4 * (i - 1) + 3];
  }
  *(volatile float*)(f + 172) = ox + *(volatile float*)(f + 8);
  *(volatile float*)(f + 176) = oy + *(volatile float*)(f + 12);
}
