/* The small-VQ size rule of a surface descriptor, with the texture level of
   its smaller side, for the differential test. */
typedef unsigned int u32;

static u32 level(int w, int h) {
  int s = w < h ? w : h;
  switch (s) {
  case 1: return 0;
  case 2: return 1;
  case 4: return 2;
  case 16: return 4;
  case 32: return 5;
  case 64: return 6;
  case 128: return 7;
  case 256: return 8;
  case 512: return 9;
  case 1024: return 10;
  default: return 3;
  }
}

__attribute__((section(".text.entry"))) u32 size_small_vq(const volatile u32* d) {
  u32 w = d[3], h = d[4];
  u32 l = level((int)w, (int)h);
  u32 c = (w >> 1) * (h >> 1);
  if (d[6] & 0x80000000u) {
    u32 a = w >> 2, b = h >> 2;
    while ((a < b ? a : b) >= 2) {
      c += a * b;
      a >>= 1;
      b >>= 1;
    }
    c += (a == b ? 2 : a * b) + ((const volatile u32*)0x8C0CA84C)[l] + 10;
  } else {
    c += ((const volatile u32*)0x8C0CA830)[l];
  }
  return c;
}
