/* A turn of at most step toward the target; the difference comes from the
   function at its own address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_angle_turn_toward);

int c_angle_turn_toward(unsigned ignored, int current, int step, unsigned target) {
  (void)ignored;
  const int d = ((int (*)(unsigned, unsigned))0x8C07774C)(target, (unsigned)current & 0xFFFF);
  const int magnitude = d < 0 ? -d : d;
  if (step >= magnitude)
    return (int)target;
  return d > 0 ? (int)((unsigned)current + (unsigned)step) : (int)((unsigned)current - (unsigned)step);
}
