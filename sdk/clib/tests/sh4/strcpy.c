/* The C library's strcpy as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_strcpy\n"
        "  .text\n");

char* c_strcpy(char* d, const char* s) {
  char* p = d;
  while ((*p++ = *s++) != 0)
    ;
  return d;
}
