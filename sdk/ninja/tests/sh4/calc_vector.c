/* njCalcVector: the translation row times 0.0 on the current matrix, a
   three-term inner product with a matrix in memory. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_calc_vector);

void c_calc_vector(const float* m, const float* s, float* d) {
  const float x = s[0], y = s[1], z = s[2];
  float o[3];
  if (m == 0) {
    float v[4] = {x, y, z, 0.0f};
    ftrv(v);
    o[0] = v[0];
    o[1] = v[1];
    o[2] = v[2];
  } else {
    for (int c = 0; c < 3; ++c)
      o[c] = fipr(x, y, z, 0.0f, m[c], m[4 + c], m[8 + c], 0.0f);
  }
  d[0] = o[0];
  d[1] = o[1];
  d[2] = o[2];
}
