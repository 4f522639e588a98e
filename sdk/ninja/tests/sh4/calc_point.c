/* njCalcPoint as the console computes it: the three components as inner
   products of (x, y, z, 1) with a column, the current matrix through FTRV. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_calc_point);

void c_calc_point(const float* m, const float* s, float* d) {
  const float x = s[0], y = s[1], z = s[2];
  if (m != 0) {
    const float dx = fipr(x, y, z, 1.0f, m[0], m[4], m[8], m[12]);
    const float dy = fipr(x, y, z, 1.0f, m[1], m[5], m[9], m[13]);
    d[0] = dx;
    d[1] = dy;
    d[2] = fipr(x, y, z, 1.0f, m[2], m[6], m[10], m[14]);
  } else {
    float v[4] = {x, y, z, 1.0f};
    ftrv(v);
    d[2] = v[2];
    d[1] = v[1];
    d[0] = v[0];
  }
}
