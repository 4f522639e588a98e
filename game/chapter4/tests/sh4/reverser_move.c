/* A reverser's step: it waits, swings across its column in a half turn while
   its vertical velocity bends back, then flies on until scenery or the view's
   edge; its x follows the cosine of the turn and its x velocity is the move. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_reverser_move);

#define F(a) (*(volatile float*)(a))
#define U8(a) (*(volatile unsigned char*)(a))
#define U16(a) (*(volatile unsigned short*)(a))
#define S32(a) (*(volatile int*)(a))

typedef int (*scenery_hit_t)(void*);
typedef void (*explosion_t)(unsigned, void*, void*, unsigned, float, float);
typedef int (*sound_t)(void*, unsigned);
typedef float (*cos_t)(int);

int c_reverser_move(unsigned char* d, float f4, float f5) {
  unsigned char* e = *(unsigned char* volatile*)(d + 120);
  (void)f4;
  switch (U8(d + 104)) {
  case 0: {
    const unsigned short before = U16(e);
    U16(e) = (unsigned short)(before - 1);
    if (before == 1)
      U8(d + 104) = (unsigned char)(U8(d + 104) + 1);
    break;
  }
  case 1: {
    F(d + 20) = F(d + 20) + F(e + 12);
    const int phase = S32(e + 16) + 0x200;
    if (phase >= 0x8000) {
      U16(e + 16) = 0x8000;
      U16(e + 18) = 0;
      U8(d + 104) = (unsigned char)(U8(d + 104) + 1);
    } else {
      U16(e + 16) = (unsigned short)phase;
      U16(e + 18) = (unsigned short)((unsigned)phase >> 16);
    }
    break;
  }
  case 2:
    if (((scenery_hit_t)0x8C079E64)(d + 4) != 0) {
      F(d + 20) = -F(d + 20);
      ((explosion_t)0x8C07BE04)(194, d + 4, d + 16, 0x3FFF, F(0x8C0AE4F4), f5);
      ((sound_t)0x8C06C844)(d + 4, 267);
      return 1;
    }
    if (U8(d) != 0)
      return 1;
    break;
  default:
    break;
  }
  const float kept = F(d + 16) + F(d + 4);
  F(d + 16) = kept;
  const float x = F(e + 4) + F(e + 8) * ((cos_t)0x8C015730)(S32(e + 16));
  F(d + 4) = x;
  F(d + 16) = x - kept;
  F(d + 8) = F(d + 8) + F(d + 20);
  return 0;
}
