/* njTan: the sine over the cosine of the FSCA instruction's entry for the
   angle's low 16 bits, one single-precision division. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_tan);

float c_tan(int angle) {
  float s, c;
  __asm__("lds %2,fpul\n"
          "fsca fpul,dr0\n"
          "fmov fr0,%0\n"
          "fmov fr1,%1"
          : "=&f"(s), "=&f"(c)
          : "r"(angle)
          : "fr0", "fr1", "fpul");
  return s / c;
}
