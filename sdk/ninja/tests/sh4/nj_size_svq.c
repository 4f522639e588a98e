/* njTextureSize_SVQ: codebook and index bytes from the program image's four
   small-VQ tables by level, + 10 when mipmapped. Built for the image from
   0x8C012AD8, two bytes before the address. */
#include "sdk/ninja/tests/sh4/size_rules.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_size_svq);

unsigned c_size_svq(const unsigned* d) {
  const int level = texture_level(d[3], d[4]);
  if (mipmapped(d))
    return ((const unsigned*)0x8C0CCFF4)[level] + ((const unsigned*)0x8C0CD02C)[level] + 10;
  return ((const unsigned*)0x8C0CCFD8)[level] + ((const unsigned*)0x8C0CD010)[level];
}
