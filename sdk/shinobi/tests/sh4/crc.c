/* The flash manager's CRC-16 as machine code at its guest address, over the
   table of the game image. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_crc\n"
        "  .text\n");

unsigned c_crc(int n, const unsigned char* p) {
  const unsigned short* table = (const unsigned short*)0x8C0CB870;
  unsigned crc = 0xFFFF;
  for (int i = 0; i < n; ++i)
    crc = ((crc << 8) ^ table[(crc >> 8) ^ p[i]]) & 0xFFFF;
  return ~crc & 0xFFFF;
}
