/* ch1RingEnemyPlace: a ring enemy at its angle on the turning ring, its y
   scaled by the ring's shape factor. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_ring_enemy_place);
/* The body past the shape factor's word at 0x8C08C0B0. */
SH4_ENTRY_ROOM(128);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))
typedef float (*trig)(int);
#define SIN ((trig)0x8C015740)
#define COS ((trig)0x8C015730)

__attribute__((optimize("O1"))) void c_ring_enemy_place(unsigned e) {
  const unsigned x = U(e + 120);
  const unsigned r = U(x + 4);
  const int a = (int)(U(x + 8) + U(r + 28));
  F(e + 4) = SIN(a) * F(r + 20) + F(r + 8);
  const float y = COS(a) * F(r + 20) + F(r + 12);
  F(e + 8) = y * F(0x8C08C0B0);
  U(e + 12) = U(r + 16);
}
