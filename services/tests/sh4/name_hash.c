/* The GD-ROM library's name hash as machine code at its guest address: the
   entry jumps on to the C function with pr untouched. */
/* The address is 2 bytes past a word boundary: the image starts 2 bytes
   before it, so that the jump's literal is aligned (mov.l @(1,pc),r0 there
   reads 6 bytes on). */
__asm__(".section .text.entry, \"ax\"\n"
        "  .balign 4\n"
        "  .short 0x0009, 0xd001, 0x402b, 0x0009\n"
        "  .long c_name_hash\n"
        "  .text\n");

unsigned c_name_hash(const char* s) {
  unsigned sum = 0;
  for (; *s != 0; ++s) {
    int c = (signed char)*s;
    if (c >= 'a' && c <= 'z')
      c -= 32;
    sum += (unsigned char)c;
  }
  return ((0xDA + sum) >> 2) & 0xFF;
}
