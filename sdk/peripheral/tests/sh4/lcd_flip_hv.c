/* pdVmsLcdBltAsmFlipHV as machine code at its guest address: turned by 180
   degrees, bytes 191 down to 0. */
#include "lcd.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY_AT_HALFWORD(c_blt_hv);
static int turned(int b) { return 191 - b; }
void c_blt_hv(volatile unsigned char* image, const unsigned char* picture) { convert(image, picture, 0, turned); }
