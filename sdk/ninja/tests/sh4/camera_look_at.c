/* njCameraExLookAt: the view axes from the position, the target and the up
   vector (FMAC for the fused sums, FSQRT), and the current matrix multiplied
   by the view matrix with the inner products of njPostMultiMatrix. Built in
   free memory; the stub at the function's address jumps here. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_camera_look_at);

static inline float fsqrt(float x) {
  __asm__("fsqrt %0" : "+f"(x));
  return x;
}

void c_camera_look_at(const float* position, const float* target, const float* up) {
  const float px = position[0], py = position[1], pz = position[2];
  const float tx = target[0], ty = target[1], tz = target[2];
  const float ux = up[0], uy = up[1], uz = up[2];
  const float dx = px - tx, dy = py - ty, dz = pz - tz;
  float n = dy * dy;
  n = fmac(dx, dx, n);
  n = fmac(dz, dz, n);
  const float i = 1.0f / fsqrt(n);
  const float zx = dx * i, zy = dy * i, zz = dz * i;
  float e = zy * uy;
  e = fmac(ux, zx, e);
  e = fmac(uz, zz, e);
  const float yx0 = ux - zx * e, yy0 = uy - zy * e, yz0 = uz - zz * e;
  float n2 = yy0 * yy0;
  n2 = fmac(yx0, yx0, n2);
  n2 = fmac(yz0, yz0, n2);
  const float i2 = 1.0f / fsqrt(n2);
  const float yx = yx0 * i2, yy = yy0 * i2, yz = yz0 * i2;
  const float xx = zz * yy - zy * yz, xy = zx * yz - zz * yx, xz = zy * yx - zx * yy;
  const float v[16] = {xx,
                       yx,
                       zx,
                       0.0f,
                       xy,
                       yy,
                       zy,
                       0.0f,
                       xz,
                       yz,
                       zz,
                       0.0f,
                       (-(xx * px) - py * xy) - pz * xz,
                       ((-yx) * px - yy * py) - yz * pz,
                       ((-zx) * px - zy * py) - zz * pz,
                       1.0f};
  float a[16], out[16];
  xmtrx_words(a);
  int r = 0;
  do {
    int j = 0;
    do
      out[4 * r + j] = fipr(a[4 * r], a[4 * r + 1], a[4 * r + 2], a[4 * r + 3], v[j], v[4 + j], v[8 + j], v[12 + j]);
    while (++j < 4);
  } while (++r < 4);
  load_xmtrx(out);
}
