/* pdVmsLcdBltAsmFlipV as machine code at its guest address: upside down, row r
   filling row 31 - r. */
#include "lcd.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY(c_blt_v);
static int upside_down(int b) { return (31 - b / 6) * 6 + b % 6; }
void c_blt_v(volatile unsigned char* image, const unsigned char* picture) { convert(image, picture, 1, upside_down); }
