/* The runtime's signed division as the self-test calls it: the divisor in r0,
   the dividend in r1, the quotient in r0. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r2\n"
        "  mov r1, r4\n"
        "  jmp @r2\n"
        "  mov r0, r5\n"
        "  .align 2\n"
        "1: .long divls\n"
        "  .text\n");

static unsigned udiv(unsigned n, unsigned d) {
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

int divls(int n, int d) {
  const unsigned q = udiv(n < 0 ? 0u - (unsigned)n : (unsigned)n, d < 0 ? 0u - (unsigned)d : (unsigned)d);
  /* Negated without a branch: sh4 gcc 12 at -O2 tests a stale T bit after the
     loop when the sign test is a condition. */
  const unsigned negative = (unsigned)(n ^ d) >> 31;
  return (int)((q ^ (0u - negative)) + negative);
}
