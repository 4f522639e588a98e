/* laserLengthToShip: the beam's length walked back in steps of 2, then closed
   in on the ship's radius with shrinking steps, through the 3-D library's
   current matrix. The loops are those of the carried function without its
   bounds, which ordinary input never reaches. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_FLOATS(c_laser_length_to_ship);
/* The body past the function's constants and past floatSame's entry. */
SH4_ENTRY_ROOM(304);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))

/* The library's functions at their addresses. The compiler passes the floats
   of each register pair swapped (the first in fr5): the translation's x goes
   second, y first, z fourth. */
typedef int (*push_pop)(void);
typedef void (*unit)(float*);
typedef void (*translate)(float*, float y, float x, float unused, float z);
typedef void (*rotate)(float*, int);
typedef void (*calc)(const float*, float*);
#define PUSH ((push_pop)0x8C01429C)
#define POP ((push_pop)0x8C01426C)
#define UNIT ((unit)0x8C015658)
#define TRANSLATE ((translate)0x8C0155F0)
#define ROTATE ((rotate)0x8C015440)
#define CALC ((calc)0x8C014250)

/* Built without optimisation: at -O2 the cross compiler reverses the test of
   the closing loop. */
__attribute__((optimize("O0"))) static float distance(float L) {
  float v[3] = {0.0f, L, 0.0f};
  float p[3];
  CALC(v, p);
  const float x = p[0] * p[0];
  const float y = p[1] * p[1];
  return x + y;
}

__attribute__((optimize("O0"))) float c_laser_length_to_ship(unsigned player, int angle, const float* origin, float length) {
  const unsigned ship = U(0x8C1D1548 + 4 * (player & 0xFF)) + 96;
  PUSH();
  UNIT(0);
  TRANSLATE(0, origin[1] - F(ship + 4), origin[0] - F(ship), 0.0f, 0.0f);
  ROTATE(0, angle);
  const float R = F(0x8C07E8B8);
  float L = length;
  float prev = distance(L), cur;
  for (;;) {
    L -= 2.0f;
    cur = distance(L);
    if (cur > R && cur > prev)
      break;
    prev = cur;
  }
  float step = 1.0f;
  do {
    do {
      prev = cur;
      L += step;
      cur = distance(L);
    } while (cur > R && cur < prev);
    L -= step;
    step *= F(0x8C07E8BC);
    cur = prev;
  } while (__builtin_fabsf(step) >= F(0x8C07E8C0));
  POP();
  return L;
}
