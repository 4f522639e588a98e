/* njGetTextureLevel: the level of the larger side, 1 -> 0 up to 1024 -> 10,
   -1 for any other size. */
#include "testkit/sh4/entry.h"

/* Built for the image from 0x8C012530, two bytes before the address. */
SH4_ENTRY_AT_HALFWORD(c_texture_level);

int c_texture_level(unsigned w, unsigned h) {
  const unsigned s = w > h ? w : h;
  int level = 0;
  do {
    if (s == (1u << level))
      return level;
    ++level;
  } while (level <= 10);
  return -1;
}
