/* The palettized size rule of a surface descriptor, for the differential
   test. */
typedef unsigned int u32;

/* The routine starts two bytes past a word boundary: the image begins two
   bytes early, and the entry jumps to the body, which the compiler keeps
   on a word boundary for its constants. */
__asm__(".section .text.entry,\"ax\"\n"
        "\t.short 0x0009\n"
        "\tmov.l 1f, r0\n"
        "\tjmp @r0\n"
        "\tnop\n"
        "1:\t.long size_palettized\n"
        "\t.text\n");

u32 size_palettized(const volatile u32* d) {
  u32 w = d[3], h = d[4];
  int four = d[2] == 0x28000000u;
  u32 c = w * h;
  if (d[6] & 0x80000000u) {
    u32 a = w >> 1, b = h >> 1;
    while ((a < b ? a : b) > 1) {
      c += a * b;
      a >>= 1;
      b >>= 1;
    }
    c += (a == b ? 1 : a * b) + (four ? 43 : 11);
  }
  if (four)
    return c == 1 ? 1 : c >> 1;
  return c;
}
