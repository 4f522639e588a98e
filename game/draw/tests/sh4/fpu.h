/* The SH-4's fused multiply-add and sine-cosine lookup as inline
   instructions, for the twins of the drawing layer's functions. */
#ifndef DRAW_FPU_H
#define DRAW_FPU_H

/* a × b + c, one rounding. */
static inline float fmac(float a, float b, float c) {
  register float f0 __asm__("fr0") = a;
  __asm__("fmac fr0,%1,%0" : "+f"(c) : "f"(b), "f"(f0));
  return c;
}

/* The sine and cosine of a Ninja angle (its low 16 bits). */
static inline void fsca(int angle, float* s, float* c) {
  register float f0 __asm__("fr0");
  register float f1 __asm__("fr1");
  __asm__("lds %2,fpul\n\tfsca fpul,dr0" : "=f"(f0), "=f"(f1) : "r"(angle) : "fpul");
  *s = f0;
  *c = f1;
}

/* The entry of a twin with float arguments: the compiler takes the floats of
   each register pair swapped (the first in fr5), so the entry swaps fr4 and
   fr5 before it jumps on. */
#define SH4_ENTRY_FLOATS(function)                                                                                    \
  __asm__(".section .text.entry, \"ax\"\n"                                                                            \
          "  mov.l 1f, r0\n"                                                                                           \
          "  fmov fr4, fr3\n"                                                                                          \
          "  fmov fr5, fr4\n"                                                                                          \
          "  jmp @r0\n"                                                                                                \
          "  fmov fr3, fr5\n"                                                                                          \
          "  .align 2\n"                                                                                               \
          "1: .long " #function "\n"                                                                                   \
          "  .text\n")

/* Room after an entry, so that the body lies past the function's own
   constants (the test writes them again after loading). */
#define SH4_ENTRY_ROOM(bytes) __asm__(".section .text.entry, \"ax\"\n  .space " #bytes "\n  .text\n")

#endif
