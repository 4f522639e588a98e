/* njTextureSize_VQ: the 2048-byte codebook and a byte per four texels (32
   for 8 x 8), or by the mipmap table. Built for the image from 0x8C012A40,
   two bytes before the address. */
#include "sdk/ninja/tests/sh4/size_rules.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_size_vq);

unsigned c_size_vq(const unsigned* d) {
  const unsigned w = d[3], h = d[4];
  if (mipmapped(d))
    return 2048 + ((mipmap_bytes(d) + 4) >> 3) + 10;
  return 2048 + (w == 8 && h == 8 ? 32 : (w * h) >> 2);
}
