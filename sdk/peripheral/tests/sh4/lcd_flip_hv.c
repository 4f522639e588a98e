/* A visual-memory conversion as machine code at its guest address. */
__asm__(".section .text.entry, \"ax\"\n"
        "  nop\n" /* the blob starts 2 bytes before the entry */
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_blt_hv\n"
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

/* Turned by 180 degrees: bytes 191 down to 0. */
void c_blt_hv(volatile unsigned char* image, const unsigned char* picture) {
  int b = 0;
  do
    image[191 - b] = pack(picture + 8 * b, 0);
  while (++b < 192);
}
