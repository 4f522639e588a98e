/* Absorbed bullets: points, the sound at the ship and the energy they fill,
   at its guest address; the score, sounds and the gauge's glow are the
   functions at their own addresses. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_player_absorb);

#define U8(a) (*(volatile unsigned char*)(a))
#define U16(a) (*(volatile unsigned short*)(a))
#define U32(a) (*(volatile unsigned*)(a))

void c_player_absorb(int player, unsigned units) {
  unsigned u = units & 0xFF;
  unsigned p = (unsigned)player & 1;
  ((void (*)(int, int))0x8C06F85C)(player, (int)(u * 100));
  unsigned ship = U32(0x8C1D1548 + 4 * p);
  ((void (*)(unsigned, unsigned))0x8C06C844)(ship == 0 ? 0 : ship + 96, 5);
  if (U8(0x8C1D1417) != 0)
    return;
  int special = U8(0x8C15C558) != 0;
  unsigned limit = special ? 999 : 120;
  unsigned energy = U16(0x8C1D13E8 + 2 * p);
  if (energy == limit)
    return;
  unsigned r = energy % 10;
  unsigned e;
  if (special) {
    e = energy + 3 * u;
    if (e >= 999)
      e = 999;
  } else {
    e = energy + u;
    if (e >= 120) {
      e = 120;
      ((unsigned (*)(unsigned, unsigned))0x8C06C3D0)(0, 43);
    }
  }
  U16(0x8C1D13E8 + 2 * p) = (unsigned short)e;
  if (u + r >= 10)
    ((void (*)(unsigned))0x8C0788C8)(p);
}
