/* pdVmsLcdBltAsm as machine code at its guest address: as is. */
#include "lcd.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY_AT_HALFWORD(c_blt);
static int as_is(int b) { return b; }
void c_blt(volatile unsigned char* image, const unsigned char* picture) { convert(image, picture, 1, as_is); }
