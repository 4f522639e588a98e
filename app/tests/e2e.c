/* The program of the end-to-end disc: computes known values into main RAM,
   then counts forever, as a game's main loop never returns. */
#include "e2e_values.h"

#define OUT ((volatile unsigned int*)0x8C100000)

__attribute__((section(".text.entry"))) void _start(void) {
  OUT[0] = e2e_sum_of_squares(100);
  OUT[1] = e2e_crc();
  OUT[2] = (unsigned int)e2e_divisions();
  volatile float* f = (volatile float*)&OUT[3];
  *f = e2e_float();
  OUT[4] = 0x600DF00Du;
  for (;;)
    OUT[5] = OUT[5] + 1;
}
