/* A kill of one colour counted into the player's chain, at its guest address;
   the bonus and the memory unit's screen are the functions at their own
   addresses. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_chain_count);


#define U8(a) (*(volatile unsigned char*)(a))
#define U16(a) (*(volatile unsigned short*)(a))

void c_chain_count(int player, int colour, unsigned position) {
  if (colour != 1 && colour != 2)
    return;
  unsigned p = (unsigned)player & 0xFF;
  unsigned s = U8(0x8C1D13F4 + p);
  unsigned n = s & 0xF;
  unsigned k = 1;
  /* No triple open (the first kill, or the last triple complete) breaks
     nothing. Written as a compare of the state: the cross compiler drops a
     test of the shifted colour for zero before its branch. */
  if (n != 3 && s >= 16) {
    unsigned prev = s >> 4;
    if (prev == (unsigned)colour) {
      k = n + 1;
      if (k == 3) {
        unsigned short chain = (unsigned short)(U16(0x8C1D1424 + 2 * p) + 1);
        U16(0x8C1D1424 + 2 * p) = chain;
        if (chain > U16(0x8C1D1448 + 2 * p))
          U16(0x8C1D1448 + 2 * p) = chain;
        ((void (*)(int, unsigned))0x8C070018)(player, position);
        ((void (*)(unsigned, unsigned))0x8C06D2E8)(p, 1);
      }
    } else {
      U16(0x8C1D1424 + 2 * p) = 0;
      ((void (*)(unsigned, unsigned))0x8C06D2E8)(p, 0);
    }
  }
  U8(0x8C1D13F4 + p) = (unsigned char)((unsigned)colour << 4 | k);
}
