/* The C library's strcpy as machine code at its guest address: the entry jumps
   on to the C function with pr untouched. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_strcpy);

char* c_strcpy(char* d, const char* s) {
  char* p = d;
  while ((*p++ = *s++) != 0)
    ;
  return d;
}
