/* njTextureSize_Palettized: half a byte or a byte a texel, or by the mipmap
   table. */
#include "sdk/ninja/tests/sh4/size_rules.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_size_palettized);

unsigned c_size_palettized(const unsigned* d) {
  const unsigned w = d[3], h = d[4];
  if (mipmapped(d)) {
    const unsigned t = mipmap_bytes(d);
    return four_bit(d) ? (40 + ((t + 4) >> 1)) >> 1 : 8 + ((t + 4) >> 1);
  }
  return four_bit(d) ? (w * h) >> 1 : w * h;
}
