/* The sound-memory block map's query as machine code at its guest address, for
   the differential test: the checks in their order and the mirror's entry. The
   kind search is a do-while loop (a counted for loop before the checks was
   compiled to skip them). */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_get_map);

typedef unsigned int u32;

#define WORK_AREA (*(volatile u32*)0x8C1226B8)
#define ERROR_TRAP ((u32(*)(u32, u32))0x8C056028)

static const u32 kTags[8] = {0x42534D53, 0x42504D53, 0x42534F53, 0x52535053,
                             0x42504653, 0x424F4653, 0x57504653, 0x42444D53};
static const u32 kOffsets[8] = {0, 128, 256, 384, 512, 640, 648, 656};
static const int kNumbers[8] = {16, 16, 16, 16, 1, 1, 1, 16};

u32 c_get_map(u32 kind, int bank_word, volatile u32* address, volatile u32* size) {
  const u32 work = WORK_AREA;
  const int bank = (signed char)bank_word;
  int region = -1;
  int i = 0;
  do {
    if (kTags[i] == kind)
      region = i;
  } while (++i < 8);
  u32 code = 0;
  if (work == 0)
    code = 0x0D000001;
  else if (address == 0)
    code = 0x07000203;
  else if (size == 0)
    code = 0x03000001;
  else if (bank < 0 || (region >= 0 && bank >= kNumbers[region]))
    code = 0x09000004;
  else if (region < 0) {
    *address = 0;
    *size = 0xFFFFFFFF;
    code = 0x09000001;
  } else {
    const volatile u32* entry = (const volatile u32*)(work + 176 + kOffsets[region] + 8 * bank);
    *address = entry[0];
    *size = entry[1];
  }
  if (code != 0)
    ERROR_TRAP(0x8C051798, code);
  return code;
}
