/* njCnkEasyVertexVD8: each vertex through FTRV, the screen position by FMAC,
   16-byte entries through the store queues, a flush every second entry and a
   closing one for a half line. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_easy_vd8);

#define F(a) (*(volatile const float*)(a))

static inline void pref(const volatile void* p) { __asm__ volatile("pref @%0" : : "r"(p) : "memory"); }

int c_easy_vd8(const int* block) {
  const int n = block[5];
  const float* s = (const float*)block[6];
  volatile float* q = (volatile float*)block[8];
  const float kx = F(0x8C10AF34), ky = F(0x8C10AF38), cx = F(0x8C10AF3C), cy = F(0x8C10AF40);
  int clipped = 0, written = 0;
  for (int i = 0; i < n; ++i, s += 4) {
    float v[4] = {s[0], s[1], s[2], 1.0f};
    ftrv(v);
    const float rhw = -1.0f / v[2];
    q[0] = fmac(rhw, kx * v[0], cx);
    q[1] = fmac(rhw, ky * v[1], cy);
    q[2] = rhw;
    ((volatile unsigned*)q)[3] = ((const unsigned*)s)[3];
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
