/* ch2BossFirePoints: the 48 fire points, side 1 mirrored in the table's x,
   turned about Z by the body's Y angle word and moved to the body's x and y,
   every z the one word of the pool. The 3-D library is called at its
   addresses. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_boss_fire_points);
/* The body past the function's z word at 0x8C09CABC. */
SH4_ENTRY_ROOM(0x110);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))

/* The compiler passes the floats of each register pair swapped (the first
   in fr5): the translation's y goes first, x second, z fourth. */
typedef int (*push_pop)(void);
typedef void (*translate)(float*, float y, float x, float unused, float z);
typedef void (*rotate)(float*, int);
typedef void (*calc)(volatile float*, volatile float*);
#define PUSH ((push_pop)0x8C01429C)
#define POP ((push_pop)0x8C01426C)
#define TRANSLATE ((translate)0x8C0155F0)
#define ROTATE_Z ((rotate)0x8C015440)
#define CALC ((calc)0x8C014250)

__attribute__((optimize("O1"))) void c_boss_fire_points(volatile unsigned char* boss) {
  volatile float p[3];
  PUSH();
  TRANSLATE(0, F(boss + 292), F(boss + 288), 0.0f, 0.0f);
  ROTATE_Z(0, *(volatile int*)(boss + 304));
  int i = 0;
  do {
    volatile float* a = (volatile float*)(boss + 1384 + 12 * i);
    volatile float* b = (volatile float*)(boss + 1672 + 12 * i);
    U(&p[0]) = U(0x8C0E0AF4 + 8 * i);
    U(&p[1]) = U(0x8C0E0AF4 + 8 * i + 4);
    p[2] = 0.0f;
    CALC(p, a);
    p[0] = -p[0];
    CALC(p, b);
    U(&a[2]) = U(0x8C09CABC);
    U(&b[2]) = U(0x8C09CABC);
    ++i;
  } while (i < 24);
  POP();
}
