/* kdDevGetFD as machine code at its guest address. */
__asm__(".section .text.entry, \"ax\"\n"

        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_fd\n"
        "  .text\n");

unsigned c_fd(const unsigned* info, unsigned function) {
  unsigned types = info[0];
  unsigned at = (unsigned)info + 4;
  int bit = 31;
  do {
    unsigned b = 1u << bit;
    if (types & b) {
      if (b == function)
        return at;
      at += 4;
    }
  } while (--bit >= 0);
  return 0;
}
