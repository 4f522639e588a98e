/* The motion key searches and interpolators as the console computes them:
   the searches over 16-bit and 32-bit key frames, the linear interpolators of
   three floats and of 16-bit angles, and the Overhauser spline, with FMAC for
   the fused steps. Built in free memory: the one-angle interpolator's address
   holds a stub that jumps to this program's entry; the functions without an
   address are reached by their symbols.
   The compiler takes a register pair's floats swapped (the first in fr5), so
   each function names its fr5 argument before the frame, which the caller
   passes in fr4. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_int_linear_sa1);

#define U16(a) (*(volatile unsigned short*)(a))
#define S16(a) (*(volatile short*)(a))
#define U32(a) (*(volatile unsigned*)(a))
#define F32(a) (*(volatile float*)(a))

/* An unsigned word as a float, correctly rounded, through the signed
   conversion: above 2^31 the halved word keeps its low bit as a sticky bit. */
static float from_u32(unsigned v) {
  if ((int)v >= 0)
    return (float)(int)v;
  return (float)(int)((v >> 1) | (v & 1)) * 2.0f;
}

struct keys {
  unsigned lo, key0, key1;
  float rate;
};

static unsigned key_frame(unsigned key, int wide) { return wide ? U32(key) : U16(key); }

static void search(unsigned keys, unsigned stride, unsigned count, float frame, int wide, struct keys* k) {
  unsigned f;
  if (wide) {
    float g = frame;
    if (g > 2147483648.0f)
      g = g - 4294967296.0f;
    f = (unsigned)(int)g;
  } else {
    f = (unsigned)(int)frame & 0xFFFF;
  }
  unsigned lo = 0;
  if (count >= 2) {
    unsigned hi = count;
    do {
      const unsigned mid = (lo + hi) >> 1;
      if (f < key_frame(keys + stride * mid, wide))
        hi = mid;
      else
        lo = mid;
    } while (hi - lo > 1);
  }
  k->lo = lo;
  k->key0 = keys + stride * lo;
  k->key1 = lo < count - 1 ? keys + stride * (lo + 1) : keys;
  const unsigned f0 = key_frame(k->key0, wide), f1 = key_frame(k->key1, wide);
  float rate = frame - from_u32(f0);
  if (wide) {
    const int span = (int)(f1 - f0);
    if (span >= 1)
      rate = rate / from_u32((unsigned)span);
  } else {
    const short span = (short)(f1 - f0);
    if (span >= 1)
      rate = rate / (float)(int)(unsigned short)span;
  }
  k->rate = rate;
}

static void keys_out(unsigned keys, unsigned stride, unsigned count, unsigned out_key0, unsigned out_key1,
                     unsigned out_rate, float frame, int wide) {
  struct keys k;
  search(keys, stride, count, frame, wide, &k);
  U32(out_key0) = k.key0;
  U32(out_key1) = k.key1;
  F32(out_rate) = k.rate;
}

void c_linear_keys16(unsigned keys, unsigned stride, unsigned count, unsigned out_key0, unsigned out_key1,
                     unsigned out_rate, float f5, float frame) {
  (void)f5;
  keys_out(keys, stride, count, out_key0, out_key1, out_rate, frame, 0);
}

void c_linear_keys32(unsigned keys, unsigned stride, unsigned count, unsigned out_key0, unsigned out_key1,
                     unsigned out_rate, float f5, float frame) {
  (void)f5;
  keys_out(keys, stride, count, out_key0, out_key1, out_rate, frame, 1);
}

void c_int_linear_f3(unsigned keys, unsigned count, unsigned out, float f5, float frame) {
  (void)f5;
  struct keys k;
  search(keys, 16, count, frame, 1, &k);
  int i = 0;
  do {
    const float a = F32(k.key0 + 4 + 4 * i), b = F32(k.key1 + 4 + 4 * i);
    F32(out + 4 * i) = fmac(k.rate, b - a, a);
  } while (++i < 3);
}

static void angles(unsigned keys, unsigned count, unsigned out, float frame, int n) {
  struct keys k;
  search(keys, 2 + 2 * n, count, frame, 0, &k);
  int i = 0;
  do {
    const short a0 = S16(k.key0 + 2 + 2 * i);
    const short d = (short)(U16(k.key1 + 2 + 2 * i) - (unsigned short)a0);
    const float value = fmac(k.rate, (float)(int)d, (float)(int)a0);
    U16(out + 2 * i) = (unsigned short)(int)value;
  } while (++i < n);
}

void c_int_linear_sa3(unsigned keys, unsigned count, unsigned out, float f5, float frame) {
  (void)f5;
  angles(keys, count, out, frame, 3);
}

void c_int_linear_sa1(unsigned keys, unsigned count, unsigned out, float f5, float frame) {
  (void)f5;
  angles(keys, count, out, frame, 1);
}

void c_int_overhauser_f3(unsigned keys, unsigned count, unsigned out, float f5, float frame) {
  (void)f5;
  struct keys k;
  search(keys, 16, count, frame, 1, &k);
  const unsigned lo = k.lo, n = count;
  const unsigned prev = n == 0 ? 0 : (lo + n - 1) % n, next = n == 0 ? 0 : (lo + 1) % n,
                 next2 = n == 0 ? 0 : (lo + 2) % n;
  const unsigned f_lo = U32(keys + 16 * lo), f_next = U32(keys + 16 * next);
  float span = from_u32(f_next - f_lo);
  if ((int)(f_next - f_lo) <= 0)
    span = F32(0x8C0CA678);
  const float t = (frame - from_u32(f_lo)) / span;
  const float t2 = t * t, t3 = t * t2;
  const float w_prev = ((2.0f * t2 - t) - t3) * 0.5f;
  const float w_lo = (1.5f * t3 - 2.5f * t2) + 1.0f;
  const float w_next = 2.0f * t2 + (0.5f * t - 1.5f * t3);
  const float w_next2 = (t3 - t2) * 0.5f;
  int i = 0;
  do {
    float v = w_lo * F32(keys + 16 * lo + 4 + 4 * i);
    v = fmac(w_prev, F32(keys + 16 * prev + 4 + 4 * i), v);
    v = fmac(w_next, F32(keys + 16 * next + 4 + 4 * i), v);
    v = fmac(w_next2, F32(keys + 16 * next2 + 4 + 4 * i), v);
    F32(out + 4 * i) = v;
  } while (++i < 3);
}
