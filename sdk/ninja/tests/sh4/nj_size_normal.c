/* njTextureSize_Normal: two bytes a texel, or the mipmap table's bytes + 4. */
#include "sdk/ninja/tests/sh4/size_rules.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_size_normal);

unsigned c_size_normal(const unsigned* d) { return mipmapped(d) ? mipmap_bytes(d) + 4 : d[3] * d[4] * 2; }
