/* The C library's memset as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_memset);

unsigned char* c_memset(unsigned char* d, int v, unsigned n) {
  volatile unsigned char* p = d;
  for (unsigned i = 0; i < n; ++i)
    p[i] = (unsigned char)v;
  return d;
}
