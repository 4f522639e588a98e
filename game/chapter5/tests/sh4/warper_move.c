/* The warper's move: warp in, hold, accelerate along its aim, fly. The
   length goes second so that the compiler's little-endian convention puts it
   in fr4, where the game passes it. */
#include "testkit/sh4/entry.h"

/* Moves one entry per call through the states in byte 104, then lets step add the velocity at 16
   to the position at 4. The timer, aim angle and speed sit in the block whose address is at 120.
   States 0 and 3 can return before the position changes. */
SH4_ENTRY(c_warper_move);

static void step(unsigned char* e) {
  *(volatile float*)(e + 4) = *(volatile float*)(e + 4) + *(volatile float*)(e + 16);
  *(volatile float*)(e + 8) = *(volatile float*)(e + 8) + *(volatile float*)(e + 20);
}

__attribute__((optimize("O1"))) int c_warper_move(unsigned char* e) {
  unsigned char* x = *(unsigned char* volatile*)(e + 120);
  volatile unsigned short* timer = (volatile unsigned short*)x;
  const unsigned short t = *timer;
  switch (e[104]) {
  case 0: {
    *timer = (unsigned short)(t + 1);
    /* t is the count before this call, so counts 0 to 31 return here and the 33rd call goes on. */
    if (t < 32)
      return 0;
    e[105] = (unsigned char)(e[105] & ~1u);
    const int a = ((int (*)(int, void*))0x8C07FFC0)(2, e + 4);
    *(volatile int*)(x + 4) = a;
    *(volatile int*)(e + 32) = a;
    *(volatile unsigned short*)(e + 40) = (unsigned short)(*(volatile unsigned short*)(e + 40) & ~4u);
    e[46] = 1;
    e[47] = 0;
    *timer = 0;
    e[104] = 1;
    break;
  }
  case 1:
    *timer = (unsigned short)(t + 1);
    if (t >= 32)
      e[104] = 2;
    break;
  case 2: {
    /* The speed is tested before the add, so the last add may carry it past the limit. */
    volatile float* speed = (volatile float*)(x + 8);
    if (*speed < *(volatile float*)0x8C0B7E3C)
      *speed = *speed + *(volatile float*)0x8C0B7E40;
    else
      e[104] = 3;
    ((int (*)(void))0x8C01429C)();
    ((void (*)(float, float, int, void*))0x8C06D5A0)(0.0f, *speed, *(volatile int*)(x + 4), e + 16);
    ((int (*)(void))0x8C01426C)();
    break;
  }
  case 3:
    if (e[0] != 0)
      return 1;
    break;
  default:
    break;
  }
  step(e);
  return 0;
}
