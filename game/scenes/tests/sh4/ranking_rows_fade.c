/* One fade step of each row: appearing rows rise by up to 18 in opacity and
   flash, flashing rows' flash falls by up to 24, disappearing rows' opacity
   falls by up to 18. Rows: s16 state +0, u8 opacity +8, u8 flash +9. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_rows_fade);

__attribute__((optimize("O1"))) void c_rows_fade(unsigned char* rows) {
  int r = 0;
  do {
    volatile unsigned char* row = rows + 12 * r;
    volatile short* state = (volatile short*)row;
    const unsigned o = row[8], f = row[9];
    const short s = *state;
    if (s == 1) {
      row[8] = (unsigned char)(o + (255 - o < 18 ? 255 - o : 18));
      const unsigned char nf = (unsigned char)(f + (255 - f < 18 ? 255 - f : 18));
      row[9] = nf;
      if (nf == 255)
        *state = 2;
    } else if (s == 2) {
      const unsigned char nf = (unsigned char)(f - (f < 24 ? f : 24));
      row[9] = nf;
      if (nf == 0)
        *state = 3;
    } else if (s == 4) {
      const unsigned char no = (unsigned char)(o - (o < 18 ? o : 18));
      row[8] = no;
      if (no == 0)
        *state = 0;
    }
    ++r;
  } while (r < 21);
}
