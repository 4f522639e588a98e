/* A player put into the run, at its guest address; the score record is
   cleared by the function at its own address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_player_start);

static const int first_extend[4] = {-1, 2000000, 3000000, 6000000};

void c_player_start(unsigned p) {
  volatile unsigned char* joined = (volatile unsigned char*)0x8C15C588;
  *joined = (unsigned char)(*joined | (1u << (p & 31)));
  ((void (*)(unsigned))0x8C0841C8)(p);
  unsigned char continues = *(volatile unsigned char*)(0x8C1D13F0 + p);
  *(volatile unsigned*)(0x8C1D144C + 4 * p) = continues < 9 ? continues : 9;
  unsigned char extend = *(volatile unsigned char*)0x8C15C534;
  if (extend < 4)
    *(volatile int*)(0x8C1D1454 + 4 * p) = first_extend[extend];
  *(volatile unsigned char*)(0x8C1D13EC + p) = (unsigned char)(*(volatile unsigned char*)0x8C15C540 - 1);
  *(volatile unsigned short*)(0x8C1D13E8 + 2 * p) = 0;
  *(volatile unsigned char*)(0x8C1D13EE + p) = 0;
  *(volatile unsigned short*)(0x8C1D1448 + 2 * p) = 0;
  *(volatile unsigned char*)(0x8C1D140E + p) = 0;
}
