/* pdVmsLcdBltAsmFlipH as machine code at its guest address: mirrored left to
   right, row r staying row r with its bytes from 5 down to 0. */
#include "lcd.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY_AT_HALFWORD(c_blt_h);
static int mirrored(int b) { return b / 6 * 6 + 5 - b % 6; }
void c_blt_h(volatile unsigned char* image, const unsigned char* picture) { convert(image, picture, 0, mirrored); }
