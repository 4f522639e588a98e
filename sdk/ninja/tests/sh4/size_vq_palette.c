/* njTextureSize_VQPalette: the 2048-byte codebook and the index bytes, by the
   mipmap table of the program image for mipmapped surfaces. */
#include "sdk/ninja/tests/sh4/level.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_size_vq_palette);

unsigned c_size_vq_palette(const unsigned* d) {
  const unsigned w = d[3], h = d[4];
  const int four_bit = d[2] == 0x28000000u;
  const unsigned* mipmaps = (const unsigned*)0x8C0CD048;
  if ((int)d[6] < 0) {
    const unsigned t = mipmaps[texture_level(w, h)];
    return 2048 + (four_bit ? (t + 84) >> 5 : (t + 20) >> 4);
  }
  const int eight = w == 8 && h == 8;
  if (four_bit)
    return 2048 + (eight ? 32 : (w * h) >> 4) + (w == 16 && h == 16 ? 16 : 0);
  return 2048 + (eight ? 32 : (w * h) >> 3);
}
