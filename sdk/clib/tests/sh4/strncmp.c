/* The C library's strncmp as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_strncmp);

int c_strncmp(const unsigned char* a, const unsigned char* b, unsigned n) {
  int r = 0;
  for (unsigned i = 0; i < n; ++i) {
    r = (int)a[i] - (int)b[i];
    if (r != 0 || a[i] == 0)
      break;
  }
  return r;
}
