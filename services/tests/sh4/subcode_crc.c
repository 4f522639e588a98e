/* The GD-ROM library's sub-code CRC as machine code at its guest address:
   per byte, crc = ((crc & 0xFF) << 8) ^ the sign-extended table entry at
   (byte ^ (crc >> 8)) & 0xFF of the program image's table. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_subcode_crc);

unsigned c_subcode_crc(unsigned crc, const unsigned char* data, int length) {
  const short* table = (const short*)0x8C0CAB2C;
  for (int i = 0; i < length; ++i)
    crc = ((crc & 0xFF) << 8) ^ (unsigned)(int)table[(data[i] ^ (crc >> 8)) & 0xFF];
  return crc;
}
