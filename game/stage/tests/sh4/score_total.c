/* Two scores added with their continue digits kept to one, at its guest
   address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_score_total);

unsigned c_score_total(unsigned a, unsigned b) {
  unsigned digits = a % 10 + b % 10;
  return a + b - digits + (digits < 9 ? digits : 9);
}
