/* The VQ size rule of a surface descriptor, for the differential test. */
typedef unsigned int u32;

/* The routine starts two bytes past a word boundary: the image begins two
   bytes early, and the entry jumps to the body, which the compiler keeps
   on a word boundary for its constants. */
__asm__(".section .text.entry,\"ax\"\n"
        "\t.short 0x0009\n"
        "\tmov.l 1f, r0\n"
        "\tjmp @r0\n"
        "\tnop\n"
        "1:\t.long size_vq\n"
        "\t.text\n");

u32 size_vq(const volatile u32* d) {
  u32 w = d[3], h = d[4];
  u32 c = (w >> 1) * (h >> 1);
  if (d[6] & 0x80000000u) {
    u32 a = w >> 2, b = h >> 2;
    while ((a < b ? a : b) > 1) {
      c += a * b;
      a >>= 1;
      b >>= 1;
    }
    c += (a == b ? 2 : a * b) + 10;
  } else if (w == 8 && h == 8) {
    c += 16;
  }
  return 2048 + c;
}
