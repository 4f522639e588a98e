/* The save block's checksum at its guest address: the byte sum of the 15,396
   bytes from offset 16 of the block. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_save_calc_sum);

unsigned c_save_calc_sum(void) {
  const unsigned char* p = (const unsigned char*)0x8C1CD768;
  unsigned sum = 0;
  for (int i = 0; i < 15396; ++i)
    sum += p[i];
  return sum;
}
