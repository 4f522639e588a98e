/* A sweep window from p of length w raises the state of each hidden (0) or
   shown (3) row it overlaps: |p + w/2 - (y + K)| <= |w/2| + K, K the half row
   height. Rows: s16 state +0, float y +4, 12 bytes each, 21 of them. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

/* The compiler takes the two floats swapped (the first in fr5); the body
   lies past the half row height at 0x8C0C7444, which the test writes again. */
SH4_ENTRY_FLOATS(c_rows_sweep);
SH4_ENTRY_ROOM(96);

/* Built without optimisation: at -O1 the cross compiler turns the overlap
   test around. */
__attribute__((optimize("O0"))) void c_rows_sweep(float p, float w, unsigned char* rows) {
  const float k = *(const volatile float*)0x8C0C7444;
  const float half = w / 2.0f;
  int r = 0;
  do {
    volatile short* state = (volatile short*)(rows + 12 * r);
    const short s = *state;
    if (s == 0 || s == 3) {
      const float gap = (p + half) - (*(const volatile float*)(rows + 12 * r + 4) + k);
      const float reach = (half < 0.0f ? -half : half) + k;
      if ((gap < 0.0f ? -gap : gap) <= reach)
        *state = (short)(s + 1);
    }
    ++r;
  } while (r < 21);
}
