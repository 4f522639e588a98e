/* A zigzag's step: a vertical leg, a quarter turn, a horizontal leg ending on
   a column, a turn back, each leg and turn by its frame count. */
#include "testkit/sh4/entry.h"

/* Advances one zigzag by a frame through four states held in the byte at d + 104, then adds its
   velocity to its position. The state's frame count and the side flag live in the block that d +
   116 points to. It returns 1, with nothing changed, once the object is below a limit and its
   first byte is set. */
SH4_ENTRY(c_zigzag_move);

#define F(a) (*(volatile float*)(a))
#define U8(a) (*(volatile unsigned char*)(a))
#define U16(a) (*(volatile unsigned short*)(a))
#define S32(a) (*(volatile int*)(a))

int c_zigzag_move(unsigned char* d) {
  if (F(d + 8) < F(0x8C0AE710) && U8(d) != 0)
    return 1;
  unsigned char* e = *(unsigned char* volatile*)(d + 116);
  const int positive = U8(e) == 0;
  const unsigned short c = U16(e + 2);
  switch (U8(d + 104)) {
  case 0:
    U16(e + 2) = (unsigned short)(c + 1);
    if ((unsigned short)(c + 1) == U8(e + 4)) {
      U16(e + 2) = 0;
      F(d + 20) = 0.0f;
      U8(d + 104) = 1;
    }
    break;
  case 1:
    S32(d + 32) = S32(d + 32) + (positive ? 2048 : -2048);
    U16(e + 2) = (unsigned short)(c + 1);
    /* The old count is compared, so a turn takes eight steps: 8 * 2048 = 0x4000, a quarter of
       0x10000. */
    if (c == 7) {
      U16(e + 2) = 0;
      F(d + 16) = positive ? F(e + 8) : -F(e + 8);
      U8(d + 104) = 2;
    }
    break;
  case 2:
    U16(e + 2) = (unsigned short)(c + 1);
    if ((unsigned short)(c + 1) == U8(e + 4)) {
      U16(e + 2) = 0;
      F(d + 4) = positive ? F(0x8C0AE718) : F(0x8C0AE714);
      F(d + 16) = 0.0f;
      U8(d + 104) = 3;
    }
    break;
  case 3:
    S32(d + 32) = S32(d + 32) + (positive ? -2048 : 2048);
    U16(e + 2) = (unsigned short)(c + 1);
    if (c == 7) {
      U16(e + 2) = 0;
      F(d + 20) = F(e + 12);
      U8(e) = (unsigned char)(U8(e) ^ 1);
      U8(d + 104) = 0;
    }
    break;
  default:
    break;
  }
  /* Velocities set above already count in this frame. */
  F(d + 4) = F(d + 4) + F(d + 16);
  F(d + 8) = F(d + 8) + F(d + 20);
  return 0;
}
