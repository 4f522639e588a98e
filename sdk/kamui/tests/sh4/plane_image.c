/* The background plane's compact image as the driver's machine code packs
   it from a plane description, for the differential test. */
typedef unsigned int u32;

__attribute__((section(".text.entry"))) u32 kmyRegisterBGPlane(const volatile u32* d) {
  volatile u32* image = (volatile u32*)0x8C10E984;
  const u32 f = d[0] & 0xFF;
  u32 n = 0;
  u32 k = 0;
  image[n++] = (f & 0xF) << 22 | (d[1] & 0xFC300000u);
  image[n++] = d[2];
  image[n++] = d[3];
  do {
    const volatile u32* v = d + 4 + 7 * k;
    image[n++] = v[0];
    image[n++] = v[1];
    image[n++] = v[2];
    if (f & 8) {
      image[n++] = v[3];
      if (!(f & 1))
        image[n++] = v[4];
    }
    image[n++] = v[5];
    if ((f & 8) && (f & 4))
      image[n++] = v[6];
  } while (++k < 3);
  *(volatile u32*)0x8C10E980 = 4 * n;
  return 0;
}
