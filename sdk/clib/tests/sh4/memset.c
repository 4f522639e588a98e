/* The C library's memset as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_memset\n"
        "  .text\n");

unsigned char* c_memset(unsigned char* d, int v, unsigned n) {
  volatile unsigned char* p = d;
  for (unsigned i = 0; i < n; ++i)
    p[i] = (unsigned char)v;
  return d;
}
