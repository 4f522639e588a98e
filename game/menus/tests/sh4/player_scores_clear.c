/* A score record cleared, at its guest address: a player's score, longest
   chain, bonus-rank flag and rank count, then the six entries of the record. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_player_scores_clear);

void c_player_scores_clear(unsigned r) {
  if (r < 2) {
    *(volatile unsigned*)(0x8C1D144C + 4 * r) = 0;
    *(volatile unsigned short*)(0x8C1D1448 + 2 * r) = 0;
    *(volatile unsigned char*)(0x8C1D1444 + r) = 1;
    *(volatile unsigned char*)(0x8C1D1446 + r) = 0;
  }
  for (unsigned e = 0; e < 6; ++e) {
    *(volatile unsigned short*)(0x8C1D145C + 48 * r + 8 * e + 4) = 0;
    *(volatile unsigned*)(0x8C1D145C + 48 * r + 8 * e) = 0;
  }
}
