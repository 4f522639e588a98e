/* The GD-ROM library's seek on a handle as machine code at its guest address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_seek);

int c_seek(char* h, int offset, int origin) {
  if (h == 0 || *(short*)(h + 76) == 0)
    return -10;
  int sectors = *(int*)(h + 16);
  int target;
  if (origin == 0)
    target = offset;
  else if (origin == 1)
    target = *(int*)(h + 20) + offset;
  else if (origin == 2)
    target = sectors + offset;
  else
    return -16;
  if (target < 0 || target > sectors)
    return -17;
  *(int*)(h + 20) = target;
  return 0;
}
