/* The C library's strlen as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_strlen);

unsigned c_strlen(const char* s) {
  unsigned n = 0;
  while (s[n] != 0)
    ++n;
  return n;
}
