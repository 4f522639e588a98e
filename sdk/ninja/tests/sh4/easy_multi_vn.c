/* njCnkEasyMultiVertexVN: per vertex the position and the normal through
   FTRV, the light of every light of the easy-multi set summed (point lights
   by distance within their ranges, directional ones facing the normal; the
   fourth term of the inner product is whatever the last point light left),
   the screen position by FMAC, and one 32-byte slot through the store queue. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_easy_multi_vn);

/* The easy-multi light set, under its owner's name (sdk/ninja/globals.h). */
#define kEasyMultiLights 0x8C1226C0u

#define F(a) (*(volatile const float*)(a))
#define W(a) (*(volatile const unsigned*)(a))

static inline float fsqrt(float x) {
  __asm__("fsqrt %0" : "+f"(x));
  return x;
}

static inline void pref(const volatile void* p) { __asm__ volatile("pref @%0" : : "r"(p) : "memory"); }

int c_easy_multi_vn(const int* job, const float* view) {
  const int n = job[0];
  const float* s = (const float*)job[1];
  volatile float* q = (volatile float*)job[3];
  const unsigned flags_at = kEasyMultiLights + 80;
  float carried = 0.0f;
  int near_count = 0;
  for (int i = 0; i < n; ++i, s += 6, q += 8) {
    float p[4] = {s[0], s[1], s[2], 1.0f};
    ftrv(p);
    float nv[4] = {s[3], s[4], s[5], 0.0f};
    ftrv(nv);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    unsigned f = W(flags_at);
    const volatile float* l = (const volatile float*)(flags_at + 16);
    for (int light = 1;; ++light, l += 8) {
      if ((f & 3) == 3) {
        const float dx = l[0] - p[0], dy = l[1] - p[1], dz = l[2] - p[2];
        const float d2 = fipr(dx, dy, dz, 0.0f, dx, dy, dz, 0.0f);
        carried = d2;
        const float v = fipr(dx, dy, dz, 0.0f, nv[0], nv[1], nv[2], 0.0f);
        if (v > 0.0f && l[3] > d2) {
          const float rs = 1.0f / fsqrt(d2);
          float k = rs * v;
          const float near_sq = l[4];
          if (d2 > near_sq)
            k = (rs * rs) * (k * near_sq);
          r = fmac(k, l[5], r);
          g = fmac(k, l[6], g);
          b = fmac(k, l[7], b);
        }
      } else if (f & 1) {
        const float v = fipr(l[0], l[1], l[2], carried, nv[0], nv[1], nv[2], 0.0f);
        carried = 0.0f;
        if (v < 0.0f) {
          r = fmac(-v, l[5], r);
          g = fmac(-v, l[6], g);
          b = fmac(-v, l[7], b);
        }
      }
      if ((f & 4) || light == 6)
        break;
      f = (f >> 3) | (f << 29);
    }
    if (p[2] > -1.0f)
      ++near_count;
    const float rhw = -1.0f / p[2];
    q[0] = -p[2];
    q[1] = fmac(rhw, view[0] * p[0], view[2]);
    q[2] = fmac(rhw, view[1] * p[1], view[3]);
    q[3] = rhw;
    q[4] = 1.0f;
    q[5] = r;
    q[6] = g;
    q[7] = b;
    pref(q);
  }
  return near_count;
}
