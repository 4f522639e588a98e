/* lightsMix: the two angles mixed as integers, the eleven other words of a
   light setting as floats, into the current light. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_FLOATS(c_lights_mix);

/* The current light, under its owner's name (game/draw/globals.h). */
#define kLightsCurrent 0x8C1CB15C

static float mix(float s, float e, float t) {
  const float rest = s * (1.0f - t);
  return fmac(e, t, rest);
}

void c_lights_mix(float t, const int* start, const int* target) {
  volatile int* angles = (volatile int*)kLightsCurrent;
  volatile float* rest = (volatile float*)(kLightsCurrent + 12);
  for (int i = 0; i < 2; ++i)
    angles[i] = (int)mix((float)start[i], (float)target[i], t);
  const float* s = (const float*)start;
  const float* e = (const float*)target;
  for (int i = 2; i < 13; ++i)
    rest[i] = mix(s[i], e[i], t);
}
