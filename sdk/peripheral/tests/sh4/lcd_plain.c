/* pdVmsLcdBltAsm as machine code at its guest address: as is. */
#include "entry.h"
#include "lcd.h"
ENTRY_2_EARLY(c_blt);
static int as_is(int b) { return b; }
void c_blt(volatile unsigned char* image, const unsigned char* picture) { convert(image, picture, 1, as_is); }
