/* The normal size rule of a surface descriptor, for the differential test. */
typedef unsigned int u32;

__attribute__((section(".text.entry"))) u32 size_normal(const volatile u32* d) {
  u32 w = d[3], h = d[4];
  u32 c = w * h;
  if (d[6] & 0x80000000u) {
    u32 a = w >> 1, b = h >> 1;
    while ((a < b ? a : b) >= 2) {
      c += a * b;
      a >>= 1;
      b >>= 1;
    }
    c += a == b ? 4 : a * b;
  }
  return d[1] == 1 ? c << 1 : c << 2;
}
