/* The SH-4's inner product, matrix transform, multiply-accumulate and
   sine-cosine lookup, as inline instructions, for the twins of the library's
   functions. */
#ifndef NINJA_FIPR_H
#define NINJA_FIPR_H

static inline float fipr(float x, float y, float z, float w, float a, float b, float c, float d) {
  register float f0 __asm__("fr0") = x;
  register float f1 __asm__("fr1") = y;
  register float f2 __asm__("fr2") = z;
  register float f3 __asm__("fr3") = w;
  register float f4 __asm__("fr4") = a;
  register float f5 __asm__("fr5") = b;
  register float f6 __asm__("fr6") = c;
  register float f7 __asm__("fr7") = d;
  __asm__("fipr fv0,fv4" : "+f"(f7) : "f"(f0), "f"(f1), "f"(f2), "f"(f3), "f"(f4), "f"(f5), "f"(f6));
  return f7;
}

/* v := XMTRX x v. */
static inline void ftrv(float* v) {
  register float f0 __asm__("fr0") = v[0];
  register float f1 __asm__("fr1") = v[1];
  register float f2 __asm__("fr2") = v[2];
  register float f3 __asm__("fr3") = v[3];
  __asm__("ftrv xmtrx,fv0" : "+f"(f0), "+f"(f1), "+f"(f2), "+f"(f3));
  v[0] = f0;
  v[1] = f1;
  v[2] = f2;
  v[3] = f3;
}

/* m[0..15] := XF0..XF15 (the back bank), read through FRCHG. */
static inline void xmtrx_words(float* m) {
  float* p = m + 16;
  __asm__ volatile("frchg\n"
                   "fmov.s fr15,@-%0\n fmov.s fr14,@-%0\n fmov.s fr13,@-%0\n fmov.s fr12,@-%0\n"
                   "fmov.s fr11,@-%0\n fmov.s fr10,@-%0\n fmov.s fr9,@-%0\n fmov.s fr8,@-%0\n"
                   "fmov.s fr7,@-%0\n fmov.s fr6,@-%0\n fmov.s fr5,@-%0\n fmov.s fr4,@-%0\n"
                   "fmov.s fr3,@-%0\n fmov.s fr2,@-%0\n fmov.s fr1,@-%0\n fmov.s fr0,@-%0\n"
                   "frchg"
                   : "+r"(p)
                   :
                   : "memory");
}

/* XF0..XF15 (the back bank) := m[0..15], written through FRCHG. */
static inline void load_xmtrx(const float* m) {
  const float* p = m;
  __asm__ volatile("frchg\n"
                   "fmov.s @%0+,fr0\n fmov.s @%0+,fr1\n fmov.s @%0+,fr2\n fmov.s @%0+,fr3\n"
                   "fmov.s @%0+,fr4\n fmov.s @%0+,fr5\n fmov.s @%0+,fr6\n fmov.s @%0+,fr7\n"
                   "fmov.s @%0+,fr8\n fmov.s @%0+,fr9\n fmov.s @%0+,fr10\n fmov.s @%0+,fr11\n"
                   "fmov.s @%0+,fr12\n fmov.s @%0+,fr13\n fmov.s @%0+,fr14\n fmov.s @%0+,fr15\n"
                   "frchg"
                   : "+r"(p)
                   :
                   : "memory");
}

/* a x b + c, one rounding. */
static inline float fmac(float a, float b, float c) {
  register float f0 __asm__("fr0") = a;
  __asm__("fmac fr0,%1,%0" : "+f"(c) : "f"(b), "f"(f0));
  return c;
}

/* The sine and cosine of a 16-bit angle from the FSCA table. */
static inline void fsca(int angle, float* s, float* c) {
  register float f0 __asm__("fr0");
  register float f1 __asm__("fr1");
  __asm__("lds %2,fpul\n\tfsca fpul,dr0" : "=f"(f0), "=f"(f1) : "r"(angle) : "fpul");
  *s = f0;
  *c = f1;
}

#endif
