/* The memory-block check as machine code at its guest address, for the
   differential test. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_check);

typedef unsigned int u32;

#define WORK_AREA (*(volatile u32*)0x8C1226B8)
#define ERROR_TRAP ((u32(*)(u32, u32))0x8C056028)

u32 c_check(volatile u32* block) {
  u32 code = 0;
  const u32 work = WORK_AREA;
  if (work == 0 || work == 0xFFFFFFFF)
    code = 0x0D000001;
  else if (block == 0 || (u32)block == 0xFFFFFFFF)
    code = 0x07000103;
  else if (block[0] != 0x4B4C424D && block[0] != 0x6B6C626D)
    code = 0x07000102;
  if (code != 0)
    ERROR_TRAP(0x8C04F4A8, code);
  return code;
}
