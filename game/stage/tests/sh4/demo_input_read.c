/* One frame of recorded input into a player's input bits, at its guest
   address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_demo_input_read);

#define U8(a) (*(volatile unsigned char*)(a))
#define U32(a) (*(volatile unsigned*)(a))

void c_demo_input_read(unsigned player) {
  unsigned held = 0x8C1D1544 + 2 * (player & 0xFF);
  unsigned char previous = U8(held);
  unsigned char input = 0;
  unsigned left = U32(0x8C1D1440);
  if (left != 0) {
    unsigned char repeat = U8(0x8C1D143A);
    if (repeat != 0) {
      U8(0x8C1D143A) = (unsigned char)(repeat - 1);
      input = U8(0x8C1D1439);
    } else {
      unsigned at = U32(0x8C1D143C);
      unsigned char b = U8(at);
      U8(0x8C1D1439) = b;
      /* A byte with bit 7 set lasts one frame and takes one byte: 0x84 gives input 0x04. */
      if ((b & 0x80) != 0) {
        input = b & 0x7F;
        U8(0x8C1D1439) = input;
        U32(0x8C1D143C) = at + 1;
        U32(0x8C1D1440) = left - 1;
      } else {
        /* Otherwise a second byte counts the further frames: 0x04, 3 holds 0x04 for four frames
           while bytes remain after the pair. */
        U8(0x8C1D143A) = U8(at + 1);
        U32(0x8C1D143C) = at + 2;
        U32(0x8C1D1440) = left - 2;
        input = b;
      }
    }
  }
  U8(held) = input;
  /* Bits newly pressed this frame: previous 0x05 and input 0x06 give 0x02. */
  U8(held + 1) = (unsigned char)(input & ~previous);
}
