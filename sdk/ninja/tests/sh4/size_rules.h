/* The surface descriptor's words that the size rules read, for the twins:
   +8 pixel format, +12 width, +16 height, +24 flags (bit 31 mipmapped). */
#ifndef NINJA_SIZE_RULES_H
#define NINJA_SIZE_RULES_H

#include "sdk/ninja/tests/sh4/level.h"

#define MIPMAP_SIZES ((const unsigned*)0x8C0CD048)

static inline int mipmapped(const unsigned* d) { return (int)d[6] < 0; }
static inline int four_bit(const unsigned* d) { return d[2] == 0x28000000u; }
static inline unsigned mipmap_bytes(const unsigned* d) { return MIPMAP_SIZES[texture_level(d[3], d[4])]; }

#endif
