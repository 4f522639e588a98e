/* njCnkEasyVertexVN: the easy light taken into model space once by FIPR over
   the rows of XMTRX, then per vertex FTRV, the screen position by FMAC, the
   intensity by FIPR with the ambient level as the fourth term (never below
   it), and 16-byte entries through the store queues as the coloured form. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_easy_vn);

#define F(a) (*(volatile const float*)(a))

static inline void pref(const volatile void* p) { __asm__ volatile("pref @%0" : : "r"(p) : "memory"); }

int c_easy_vn(const int* block) {
  const float* b = (const float*)block;
  const int n = block[5];
  const float* s = (const float*)block[6];
  volatile float* q = (volatile float*)block[8];
  if (n <= 0)
    return 0;
  float m[16];
  xmtrx_words(m);
  const float k = b[3], ambient = b[4];
  float light[3];
  for (int r = 0; r < 3; ++r)
    light[r] = k * fipr(m[4 * r], m[4 * r + 1], m[4 * r + 2], m[4 * r + 3], b[0], b[1], b[2], 0.0f);
  const float kx = F(0x8C10AF34), ky = F(0x8C10AF38), cx = F(0x8C10AF3C), cy = F(0x8C10AF40);
  int clipped = 0, written = 0;
  for (int i = 0; i < n; ++i, s += 6) {
    float v[4] = {s[0], s[1], s[2], 1.0f};
    ftrv(v);
    const float rhw = -1.0f / v[2];
    const float intensity = fipr(light[0], light[1], light[2], ambient, s[3], s[4], s[5], 1.0f);
    q[0] = fmac(rhw, kx * v[0], cx);
    q[1] = fmac(rhw, ky * v[1], cy);
    q[2] = rhw;
    q[3] = ambient < intensity ? intensity : ambient;
    if (written & 1)
      pref(q);
    ++written;
    q += 4;
    if (!(v[2] < -1.0f))
      ++clipped;
  }
  if (written & 1)
    pref(q);
  return clipped;
}
