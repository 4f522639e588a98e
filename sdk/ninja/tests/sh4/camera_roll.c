/* njRotateZCameraEx: the roll's sine and cosine by FSCA, the current matrix
   copied, the stack popped by guest address, columns 0 and 1 rolled with FMAC
   for the fused ones, and the rolled matrix pushed by guest address. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_camera_roll);

void c_camera_roll(int angle) {
  float s, c;
  fsca(angle, &s, &c);
  float m[16];
  xmtrx_words(m);
  ((int (*)(void))0x8C01426C)(); /* njPopMatrixEx */
  int r = 0;
  do {
    const float c0 = m[4 * r], c1 = m[4 * r + 1];
    m[4 * r] = r == 0 ? fmac(s, c1, c * c0) : fmac(c, c0, s * c1);
    m[4 * r + 1] = c * c1 - s * c0;
  } while (++r < 4);
  ((int (*)(float*))0x8C0152AC)(m); /* njPushMatrix */
}
