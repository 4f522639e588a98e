/* A visual-memory conversion as machine code at its guest address. */
__asm__(".section .text.entry, \"ax\"\n"
        "  nop\n" /* the blob starts 2 bytes before the entry */
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_blt\n"
        "  .text\n");

static unsigned char pack(const unsigned char* p, int first_in_bit7) {
  unsigned char b = 0;
  int i = 0;
  do {
    if (p[i] & 8)
      b |= first_in_bit7 ? (unsigned char)(0x80 >> i) : (unsigned char)(1 << i);
  } while (++i < 8);
  return b;
}

void c_blt(volatile unsigned char* image, const unsigned char* picture) {
  int b = 0;
  do
    image[b] = pack(picture + 8 * b, 1);
  while (++b < 192);
}
