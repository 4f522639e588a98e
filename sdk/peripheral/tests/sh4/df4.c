/* The capability conversion (FUN_8c041df4) as machine code at its guest address. */
#include "testkit/sh4/entry.h"
SH4_ENTRY(c_df4);

unsigned c_df4(unsigned c) {
  unsigned r = (c >> 10) & 0x3FFF00u;
  if (c & (1u << 17))
    r |= 0xF0;
  if (c & (1u << 16))
    r |= 0x0F;
  return r;
}
