/* The chunk reader's byte reversal as machine code at its guest address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_swap32);

unsigned c_swap32(unsigned w) { return (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24); }
