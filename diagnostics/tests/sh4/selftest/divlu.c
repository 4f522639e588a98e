/* Unsigned division: the divisor in r0, the dividend in r1. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r2\n"
        "  mov r1, r4\n"
        "  jmp @r2\n"
        "  mov r0, r5\n"
        "  .align 2\n"
        "1: .long divlu\n"
        "  .text\n");

unsigned divlu(unsigned n, unsigned d) {
  unsigned q = 0, r = 0;
  for (int i = 31; i >= 0; --i) {
    r = (r << 1) | ((n >> i) & 1);
    if (r >= d) {
      r -= d;
      q |= 1u << i;
    }
  }
  return q;
}
