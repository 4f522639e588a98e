/* Signed remainder (the sign of the dividend): the divisor in r0, the
   dividend in r1. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r2\n"
        "  mov r1, r4\n"
        "  jmp @r2\n"
        "  mov r0, r5\n"
        "  .align 2\n"
        "1: .long modls\n"
        "  .text\n");

int modls(int n, int d) {
  unsigned un = n < 0 ? 0u - (unsigned)n : (unsigned)n, ud = d < 0 ? 0u - (unsigned)d : (unsigned)d, r = 0;
  for (int i = 31; i >= 0; --i) {
    r = (r << 1) | ((un >> i) & 1);
    if (r >= ud)
      r -= ud;
  }
  const unsigned negative = (unsigned)n >> 31; /* without a branch, as in divls.c */
  return (int)((r ^ (0u - negative)) + negative);
}
