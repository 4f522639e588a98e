/* The capability conversion (FUN_8c041df4) as machine code at its guest address. */
__asm__(".section .text.entry, \"ax\"\n"

        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_df4\n"
        "  .text\n");

unsigned c_df4(unsigned c) {
  unsigned r = (c >> 10) & 0x3FFF00u;
  if (c & (1u << 17))
    r |= 0xF0;
  if (c & (1u << 16))
    r |= 0x0F;
  return r;
}
