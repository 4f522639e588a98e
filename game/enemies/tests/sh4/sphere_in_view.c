/* Whether a placed sphere {x, y, z, r} reaches the play plane and lies within
   the view's margins; the plane depth is the running camera's integer. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_sphere_in_view);

static float magnitude(float v) { return v < 0.0f ? -v : v; }

__attribute__((optimize("O0"))) int c_sphere_in_view(const float* s) {
  const unsigned camera = *(volatile const unsigned*)0x8C1D1550;
  const float d = (float)*(volatile const int*)(camera + 8);
  const float r = s[3];
  if (!(magnitude(s[2] + d) <= r))
    return 0;
  if (!(magnitude(s[0]) <= r + *(volatile const float*)0x8C079184))
    return 0;
  return magnitude(s[1]) <= r + *(volatile const float*)0x8C079188;
}
