/* The C library's strncmp as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_strncmp\n"
        "  .text\n");

int c_strncmp(const unsigned char* a, const unsigned char* b, unsigned n) {
  int r = 0;
  for (unsigned i = 0; i < n; ++i) {
    r = (int)a[i] - (int)b[i];
    if (r != 0 || a[i] == 0)
      break;
  }
  return r;
}
