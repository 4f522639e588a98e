/* njGetTextureLevel. */
#include "sdk/ninja/tests/sh4/level.h"
#include "testkit/sh4/entry.h"

/* Built for the image from 0x8C012530, two bytes before the address. */
SH4_ENTRY_AT_HALFWORD(c_texture_level);

int c_texture_level(unsigned w, unsigned h) { return texture_level(w, h); }
