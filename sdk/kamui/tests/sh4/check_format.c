/* The driver's texture format check: a surface descriptor from a size and a
   texture attribute word, its size from the routine at 0x8C036D70, for the
   differential test. */
typedef unsigned int u32;

static int code(u32 side, u32* out) {
  u32 c;
  for (c = 0; c < 8; ++c)
    if (side == (8u << c)) {
      *out = c;
      return 1;
    }
  *out = 0;
  return 0;
}

static u32 flags_of(u32 f) {
  switch (f) {
  case 2: case 0x0F: return 0x80000000u;
  case 0x12: return 0x80000100u;
  case 3: case 0x10: return 0x40000000u;
  case 4: case 0x11: return 0xC0000000u;
  case 5: case 7: return 0x8000u;
  case 6: case 8: return 0x80008000u;
  case 9: return 1u << 26;
  case 11: return (1u << 26) | (1u << 25);
  default: return 0;
  }
}

__attribute__((section(".text.entry"))) u32 check_format(volatile u32* d, u32 w, u32 h, u32 attr) {
  u32 m = attr & 0xFF00, f = m >> 8, p = attr & 0xFF, e = 0, u, v;
  d[0] = (m | 0x100) == 0x1100 ? 3 : 2;
  d[1] = 1;
  if (f == 7 || f == 8)
    d[2] = 0x30000000u;
  else if (f == 5 || f == 6)
    d[2] = 0x28000000u;
  else if (p <= 4)
    d[2] = p << 27;
  else
    e = 4;
  d[3] = w;
  d[4] = h;
  if (!code(w, &u))
    e = 4;
  if (!code(h, &v))
    e = 4;
  d[6] = 0;
  d[6] = flags_of(f) | u << 3 | v;
  ((void (*)(volatile u32*))0x8C036D70)(d);
  if (w != h && !(f == 5 || f == 7 || f == 9 || f == 11 || f == 13))
    return 4;
  return e;
}
