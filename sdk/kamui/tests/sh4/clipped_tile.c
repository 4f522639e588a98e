/* The tile callback of a clipped region array: tiles go down the columns of
   the clip rectangle, for the differential test. A 0 divisor gives 0, as the
   runtime's division does. Built without optimisation: the cross compiler's
   optimised code drops the zero test of the divisor. */
typedef unsigned int u32;

__attribute__((optimize("O0"))) static u32 quotient(u32 n, u32 d) { return d == 0 ? 0 : n / d; }
__attribute__((optimize("O0"))) static u32 remainder_of(u32 n, u32 d) { return d == 0 ? 0 : n % d; }

__attribute__((section(".text.entry"), optimize("O0"))) void clipped_tile(volatile u32* t) {
  const volatile u32* r = *(const volatile u32* volatile*)0x8C10BEB0;
  u32 x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
  u32 h = y1 - y0 + 1, n = t[0];
  t[1] = x0 + quotient(n, h);
  t[2] = y0 + remainder_of(n, h);
  if (h * (x1 - x0 + 1) == n + 1)
    t[6] = 1;
}
