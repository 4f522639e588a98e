/* njPostMultiMatrix of two matrices in memory: m1 := m1 x m2, each element
   an inner product of a row of m1 with a column of m2; all rows before any
   store, so m1 and m2 may be the same matrix. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_post_multi);

void c_post_multi(float* m1, const float* m2) {
  float b[16], out[16];
  for (int i = 0; i < 16; ++i)
    b[i] = m2[i];
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j)
      out[4 * r + j] =
          fipr(m1[4 * r], m1[4 * r + 1], m1[4 * r + 2], m1[4 * r + 3], b[j], b[4 + j], b[8 + j], b[12 + j]);
  for (int i = 0; i < 16; ++i)
    m1[i] = out[i];
}
