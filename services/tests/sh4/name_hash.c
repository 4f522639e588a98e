/* The GD-ROM library's name hash as machine code at its guest address: the
   entry jumps on to the C function with pr untouched. */
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_name_hash);

unsigned c_name_hash(const char* s) {
  unsigned sum = 0;
  for (; *s != 0; ++s) {
    int c = (signed char)*s;
    if (c >= 'a' && c <= 'z')
      c -= 32;
    sum += (unsigned char)c;
  }
  return ((0xDA + sum) >> 2) & 0xFF;
}
