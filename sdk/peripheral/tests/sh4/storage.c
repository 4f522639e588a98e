/* kdDevGetStorageInfo as machine code at its guest address, with its own
   search for the storage definition. */
#include "devinfo.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY(c_storage);

int c_storage(volatile short* out, const unsigned* info) {
  const unsigned char* d = (const unsigned char*)find_definition(info, 2);
  if (d == 0)
    return -1;
  out[0] = (short)(d[0] + 1);
  out[1] = (short)((d[1] + 1) * 32);
  out[2] = (short)(d[2] >> 4);
  out[3] = (short)(d[2] & 15);
  out[4] = (short)(d[3] >> 7);
  return 0;
}
