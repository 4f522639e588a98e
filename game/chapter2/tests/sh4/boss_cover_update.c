/* ch2BossCoverUpdate: a cover's drop and bounces, its pushes by matching
   hits and its sinking at the closing rate, its exposed flag and glow, and
   the fly-off; the sound and the task end are called at their addresses. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_boss_cover_update);
/* The body past the function's constants, 0x8C09F7E8 to 0x8C09F807. */
SH4_ENTRY_ROOM(0x210);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))
#define S(a) (*(volatile int*)(a))
#define B(a) (*(volatile unsigned char*)(a))

typedef int (*play)(unsigned, unsigned);
typedef void (*end)(unsigned);
#define SOUND_PLAY ((play)0x8C06C3D0)
#define TASK_END ((end)0x8C066ECC)

__attribute__((optimize("O0"))) void c_boss_cover_update(volatile unsigned char* c) {
  volatile float rates[5];
  int i = 0;
  do {
    U(&rates[i]) = U(0x8C0E0F30 + 4 * i);
    ++i;
  } while (i < 5);
  volatile unsigned char* boss = (volatile unsigned char*)U(c);
  const float rate = rates[B(boss + 15)];
  const unsigned side = B(c + 7);
  volatile float* glow = (volatile float*)(boss + 356 + 4 * side);
  float opening = F(c + 24), speed = F(c + 100);
  switch (B(c + 6)) {
  case 0:
    if (B(boss + 276) != 0)
      B(c + 6) = 1;
    return;
  case 1:
    speed -= F(0x8C09F7E8);
    opening += speed;
    if (opening < 0.0f) {
      opening = -opening;
      if (speed <= F(0x8C09F7EC)) {
        speed = -(speed * F(0x8C09F7F0));
        if (side == 0)
          SOUND_PLAY(0, 262);
      } else {
        speed = 0.0f;
        opening = 0.0f;
        B(c + 6) = 2;
      }
    }
    F(c + 100) = speed;
    F(c + 24) = opening;
    *glow = opening;
    return;
  case 2:
    if (B(boss + side) != 0) {
      B(c + 6) = 3;
    } else {
      if (B(boss + 14) == 0) {
        if (B(c + 5) != 0) {
          B(c + 5) = 0;
        } else if ((B(c + 28 + 3) & 3) == (B(c + 28 + 2) & 3)) {
          B(c + 5) = 1;
          float pushed = opening + rate + F(0x8C09F7F8);
          if (pushed > F(0x8C09F7FC))
            pushed = F(0x8C09F7FC);
          opening = pushed;
        }
      }
      if (opening > 0.0f)
        opening -= rate;
      F(c + 24) = opening;
    }
    B(boss + 2 + side) = opening > 2.0f ? 1 : 0;
    *glow = opening;
    return;
  case 3:
    if (B(c + 4) != 0) {
      TASK_END((unsigned)c);
      return;
    }
    speed += F(0x8C09F804);
    F(c + 100) = speed;
    F(c + 24) = opening + speed;
    S(c + 92) = S(c + 92) + 256;
    S(c + 96) = S(c + 96) + 512;
    return;
  default:
    return;
  }
}
