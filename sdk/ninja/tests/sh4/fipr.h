/* The SH-4's inner product and matrix transform, as inline instructions, for
   the twins of the library's matrix functions. */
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

#endif
