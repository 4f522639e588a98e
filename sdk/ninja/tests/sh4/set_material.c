/* njCnkSetMaterial: up to three colour words (green << 8 | blue, then
   alpha << 8 | red) scaled by the library's constant into float records, the
   diffuse one taken from or added to the constant material by the 3-D control
   word, then the blend mode set from the header. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_set_material);

/* The colour scale is a word of the program image 0x180 bytes on (1/255 as
   the test sets it); the code follows it. */
__asm__(".section .text.entry, \"ax\"\n"
        "  .org 0x180\n"
        "  .long 0x3B808081\n"
        "  .text\n");

#define F(a) (*(volatile const float*)(a))
#define W(a) (*(volatile const unsigned*)(a))

static inline float fmac(float a, float b, float c) {
  register float f0 __asm__("fr0") = a;
  __asm__("fmac fr0,%1,%0" : "+f"(c) : "f"(b), "f"(f0));
  return c;
}

static const volatile unsigned short* colour(const volatile unsigned short* p, float* c) {
  const unsigned lo = p[0], hi = p[1];
  c[0] = (float)(int)(hi >> 8);
  c[1] = (float)(int)(hi & 0xFF);
  c[2] = (float)(int)(lo >> 8);
  c[3] = (float)(int)(lo & 0xFF);
  return p + 2;
}

static void store(volatile float* to, const float* c, float k) {
  for (int i = 0; i < 4; ++i)
    to[i] = k * c[i];
}

/* O0: the compiler's zero tests of freshly loaded words go missing above it. */
__attribute__((optimize("O0"))) void c_set_material(int h, const volatile unsigned short* p, volatile float* diffuse,
                                                    volatile float* ambient, volatile float* specular) {
  const float k = F(0x8C02F460);
  const unsigned control = W(0x8C10AF98);
  float c[4];
  if (h & 1) {
    p = colour(p, c);
    if (control & 0x10) {
      if (diffuse != 0)
        for (int i = 0; i < 4; ++i)
          ((volatile unsigned*)diffuse)[i] = W(0x8C10AFBC + 4 * i);
    } else if (diffuse != 0) {
      if (control & 0x20)
        for (int i = 0; i < 4; ++i)
          diffuse[i] = fmac(k, c[i], F(0x8C10AFBC + 4 * i));
      else
        store(diffuse, c, k);
    }
  }
  if (h & 2) {
    p = colour(p, c);
    if (ambient != 0)
      store(ambient, c, k);
  }
  if (h & 4) {
    colour(p, c);
    if (specular != 0)
      store(specular, c, k);
  }
  ((void (*)(int))0x8C0120AC)(h);
}
