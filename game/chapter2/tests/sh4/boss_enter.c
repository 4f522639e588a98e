/* ch2BossEnter: the entry's descent, pause and approach with the rolling
   swing, calling the library's sine and cosine, the motion length and the
   sound ports at their addresses. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_boss_enter);
/* The body past the function's constants, 0x8C09D718 to 0x8C09D74F. */
SH4_ENTRY_ROOM(0x320);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))
#define S(a) (*(volatile int*)(a))
#define B(a) (*(volatile unsigned char*)(a))

typedef float (*trig)(int);
typedef float (*frames)(unsigned, unsigned);
typedef int (*play)(unsigned, unsigned);
#define NJ_SIN ((trig)0x8C015740)
#define NJ_COS ((trig)0x8C015730)
#define MOTION_FRAMES ((frames)0x8C06B164)
#define SOUND_PLAY ((play)0x8C06C3D0)
#define SEQUENCE_PLAY ((play)0x8C06C5E4)

/* Advances the swing's own phase at +396 by 256 a call. As the cosine falls from 1 to -1 the angle
   at +308 sinks to 0; from the 128th call the phase is 0x8000 or more and the angle is left alone. */
__attribute__((optimize("O1"))) static void roll(volatile unsigned char* r) {
  S(r + 396) = S(r + 396) + 256;
  const int phase = S(r + 396);
  if (phase < 0x8000)
    S(r + 308) = (int)((F(0x8C09D734) + NJ_COS(phase) * F(0x8C09D734)) * F(0x8C09D73C));
}

/* Called once a frame until it returns 1, which happens only when the approach arrives. The byte
   at +390 holds the step between calls. */
__attribute__((optimize("O1"))) int c_boss_enter(volatile unsigned char* r) {
  unsigned step = B(r + 390);
  if (step == 0) {
    B(r + 10) = 0;
    F(r + 324) = MOTION_FRAMES(0x40000, 2);
    F(r + 344) = 2.0f;
    B(r + 9) = 1;
    B(r + 8) = 2;
    U(r + 336) = U(0x8C09D718);
    U(r + 340) = U(0x8C09D718);
    F(r + 352) = 0.0f;
    S(r + 392) = 0;
    SOUND_PLAY(0, 261);
    /* The local copy changes too, so the first call goes straight on into the descent and already
       places the body. */
    step = 1;
    B(r + 390) = 1;
  }
  if (step == 1) {
    S(r + 392) = S(r + 392) + 64;
    const int phase = S(r + 392);
    /* At 64 a call the quarter turn takes 256 calls; the last one only sets up the pause and
       starts the swing. */
    if (phase >= 0x4000) {
      U(r + 352) = U(0x8C09D740);
      S(r + 392) = 0;
      S(r + 396) = 0;
      B(r + 390) = 2;
      SEQUENCE_PLAY(0, 4);
      roll(r);
      return 0;
    }
    const float s = NJ_SIN(phase);
    const float a = F(0x8C09D734) + NJ_COS(2 * phase) * F(0x8C09D734);
    F(r + 288) = (1.0f - s) * F(0x8C09D724);
    F(r + 292) = s * F(0x8C09D72C) + (1.0f - s) * F(0x8C09D728);
    F(r + 296) = s * F(0x8C09D728) + (1.0f - s) * F(0x8C09D728);
    S(r + 308) = (int)((1.0f - a) * F(0x8C09D73C) + a * F(0x8C09D738));
    return 0;
  }
  if (step == 2) {
    S(r + 392) = S(r + 392) + 2048;
    /* The test is strictly greater, so the pause lasts 17 calls of 2048. */
    if (S(r + 392) > 0x8000) {
      S(r + 308) = 0;
      S(r + 392) = 0;
      B(r + 390) = 3;
    }
    /* Must come after the zeroing above: the swing is still running and overwrites that 0. */
    roll(r);
    return 0;
  }
  if (step == 3) {
    S(r + 392) = S(r + 392) + 256;
    const int phase = S(r + 392);
    /* Arrival writes the end position directly instead of blending, so no rounding is left in it. */
    if (phase >= 0x8000) {
      F(r + 288) = 0.0f;
      U(r + 292) = U(0x8C09D748);
      U(r + 296) = U(0x8C09D74C);
      S(r + 308) = 0;
      return 1;
    }
    const float k = (NJ_COS(phase) + 1.0f) * F(0x8C09D734);
    F(r + 288) = 0.0f;
    F(r + 292) = k * F(0x8C09D72C) + (1.0f - k) * F(0x8C09D748);
    F(r + 296) = k * F(0x8C09D728) + (1.0f - k) * F(0x8C09D74C);
    roll(r);
  }
  return 0;
}
