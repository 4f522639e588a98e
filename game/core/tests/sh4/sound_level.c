/* The distance level's body, reached from its entry (sound_level_entry.c):
   with stereo output the level plus the distance's size times the level
   factor, truncated (saturating) and the sum wrapping in 32 bits, then
   clamped to -127..127; with mono output the level as it is. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_sound_level);

#define STEREO_OUTPUT (*(volatile unsigned char*)0x8C1CB738)
#define LEVEL_FACTOR (*(volatile float*)0x8C06C6F0)

__attribute__((optimize("O0"))) int c_sound_level(const float* position, signed char level) {
  if (STEREO_OUTPUT == 0)
    return level;
  const float x = __builtin_fabsf(*position);
  const int sum = (int)((unsigned)level + (unsigned)(int)(x * LEVEL_FACTOR));
  return sum < -127 ? -127 : sum > 127 ? 127 : sum;
}
