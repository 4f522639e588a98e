/* Points added to a player's score, with the extra ships they earn, at its
   guest address; the extra ship's sound goes to the function at its own
   address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_score_add);

#define U8(a) (*(volatile unsigned char*)(a))
#define U32(a) (*(volatile unsigned*)(a))

void c_score_add(int player, int points) {
  if (U8(0x8C1D1413) != 0)
    return;
  if (player >= 0 && ((U8(0x8C1D1414) >> (player & 7)) & 1) != 0)
    return;
  unsigned p = (unsigned)player & 0xFF;
  unsigned score = U32(0x8C1D144C + 4 * p) + (unsigned)points;
  U32(0x8C1D144C + 4 * p) = score;
  unsigned t = U32(0x8C1D1454 + 4 * p);
  if (t == 0xFFFFFFFFu || t > score)
    return;
  U8(0x8C1D13EC + p) = (unsigned char)(U8(0x8C1D13EC + p) + 1);
  ((unsigned (*)(unsigned, unsigned))0x8C06C3D0)(0, 21);
  switch (U8(0x8C15C534)) {
  case 1:
    t += 2000000;
    break;
  case 2:
    t += 5000000;
    break;
  case 3:
    t = t < 15000000 ? 15000000 : 0xFFFFFFFFu;
    break;
  default:
    break;
  }
  U32(0x8C1D1454 + 4 * p) = t;
}
