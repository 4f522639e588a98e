/* The flash manager's CRC-16 as machine code at its guest address, over the
   table of the game image. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_crc);

unsigned c_crc(int n, const unsigned char* p) {
  const unsigned short* table = (const unsigned short*)0x8C0CB870;
  unsigned crc = 0xFFFF;
  for (int i = 0; i < n; ++i)
    crc = ((crc << 8) ^ table[(crc >> 8) ^ p[i]]) & 0xFFFF;
  return ~crc & 0xFFFF;
}
