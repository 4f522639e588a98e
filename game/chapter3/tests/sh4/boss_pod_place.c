/* A pod's place on the mid-boss's orbit: the mid-boss's position plus the
   orbit radius along the pod's angle, sine and cosine from the library's
   functions at their addresses. Pod: position +4, index +105, mid-boss +124;
   mid-boss: orbitAngle +24, orbitRadius +32, position +64. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_pod_place);

typedef float (*trig)(int);

__attribute__((optimize("O1"))) void c_pod_place(unsigned char* pod) {
  unsigned char* m = *(unsigned char* const volatile*)(pod + 124);
  const unsigned a = *(const volatile unsigned*)(m + 24) + (unsigned)*(const volatile unsigned char*)(pod + 105) * 0x4000u;
  volatile unsigned* p = (volatile unsigned*)(pod + 4);
  p[0] = *(const volatile unsigned*)(m + 64);
  p[1] = *(const volatile unsigned*)(m + 68);
  p[2] = *(const volatile unsigned*)(m + 72);
  const float r = *(const volatile float*)(m + 32);
  volatile float* x = (volatile float*)(pod + 4);
  volatile float* y = (volatile float*)(pod + 8);
  *x = ((trig)0x8C015740)((int)a) * r + *x;
  *y = ((trig)0x8C015730)((int)a) * r + *y;
}
