/* colorsMix: one colour of four channels mixed by t, target × t added to
   start × (1 − t) in one rounding, each channel truncated. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_FLOATS(c_colors_mix);

void c_colors_mix(float t, const unsigned* start, const unsigned* target, unsigned* out) {
  unsigned colour = 0;
  for (int i = 0; i < 4; ++i) {
    const float s = (float)(int)start[i], e = (float)(int)target[i];
    const float rest = s * (1.0f - t);
    colour |= (unsigned)(int)fmac(e, t, rest) << (24 - 8 * i);
  }
  *out = colour;
}
