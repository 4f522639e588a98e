/* ch1OrbitPlace: an orbiter or circler on its orbit about its centre, through
   the 3-D library's sine and cosine at their addresses. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_orbit_place);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))
typedef float (*trig)(int);
#define SIN ((trig)0x8C015740)
#define COS ((trig)0x8C015730)

__attribute__((optimize("O1"))) void c_orbit_place(unsigned e) {
  const unsigned x = U(e + 120);
  const float s = SIN((int)U(x + 8));
  const float c = COS((int)U(x + 8));
  F(e + 4) = s * F(x + 52) + F(x + 12);
  F(e + 8) = c * F(x + 52) + F(x + 16);
  U(e + 12) = U(x + 20);
}
