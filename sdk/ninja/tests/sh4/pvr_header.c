/* njLoadPvrHeader: past the GBIX chunks (the last one's index kept) to the
   PVRT chunk, whose 8 header bytes are copied; 0 and error 4 without it. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_pvr_header);

unsigned c_pvr_header(unsigned char* header, int* global, const unsigned* p) {
  if (global != 0)
    *global = -1;
  const unsigned char* q = (const unsigned char*)p;
  while (*(const unsigned*)q == 0x58494247u) {
    if (global != 0)
      *global = ((const int*)q)[2];
    q += 8 + (((const unsigned*)q)[1] & ~3u);
  }
  if (*(const unsigned*)q != 0x54525650u) {
    *(unsigned*)0x8C10B394 = 4;
    return 0;
  }
  for (int i = 0; i < 8; ++i)
    header[i] = q[8 + i];
  return (unsigned)(q + 16);
}
