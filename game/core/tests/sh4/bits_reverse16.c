/* The memory unit's bit reversal of a 16-bit picture word at its guest address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_bits_reverse16);

unsigned short c_bits_reverse16(unsigned short w) {
  unsigned short out = 0;
  for (int i = 15; i >= 0; --i) {
    out |= (unsigned short)((w & 1u) << i);
    w >>= 1;
  }
  return out;
}
