/* The C library's strlen as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_strlen\n"
        "  .text\n");

unsigned c_strlen(const char* s) {
  unsigned n = 0;
  while (s[n] != 0)
    ++n;
  return n;
}
