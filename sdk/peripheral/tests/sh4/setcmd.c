/* The Maple queue's mpdrv_setcmd as machine code at its guest address: the
   work area found through its base-pointer word, NOP spacing, the frame and
   the command id. */
#include "testkit/sh4/entry.h"
/* Appends one command frame for a unit to the queue and returns its id. A unit whose command byte
   is still set is refused with -1 before anything is written. The work area keeps the last frame's
   start and length, from which the next write position follows. */
SH4_ENTRY(c_setcmd);

#define W32(a) (*(volatile unsigned*)(a))
#define W8(a) (*(volatile unsigned char*)(a))

static unsigned swap(unsigned w) { return w >> 24 | (w >> 8 & 0xFF00) | (w << 8 & 0xFF0000) | w << 24; }

int c_setcmd(int unit, unsigned char code, const unsigned* s1, int k, const unsigned* s2, int m) {
  unsigned w = W32(0x8C1120D4);
  unsigned d = w + 40 + 44 * unit;
  if (W8(d + 6) != 0)
    return -1;
  W8(d + 6) = code;
  unsigned char address = W8(0x8C0CB75C + unit);
  unsigned port = address >> 6;
  int nops = (int)W32(w + 4300);
  /* Spacing goes in only when the previous frame was for the same port. The NOP run is then
     recorded as the last frame, so the real one lands behind it. */
  if (nops >= 1 && (int)W32(w + 4056) > 0 && ((W32(W32(w + 4044)) >> 16) & 3) == port) {
    unsigned at = W32(w + 4044) + 4 * W32(w + 4056);
    W32(w + 4044) = at;
    int i = 0;
    do
      W32(at + 4 * i) = 0x700;
    while (++i < nops);
    W32(w + 4056) = nops;
    W32(w + 4060) += 4 * nops;
  }
  unsigned at = W32(w + 4044) + 4 * W32(w + 4056);
  W32(w + 4044) = at;
  unsigned n = k + m;
  int swapped = W32(w + 4292) != 0;
  unsigned area = W32(w + (W32(w + 4276) ? 4168 : 4072) + 4 * unit);
  W32(at) = (n & 0xFF) | port << 16;
  W32(at + 4) = area & 0x0FFFFFFF;
  W32(at + 8) = swapped ? ((unsigned)code << 24 | (unsigned)address << 16 | (port << 6) << 8 | n)
                        : (code | (unsigned)address << 8 | (port << 6) << 16 | n << 24);
  unsigned p = at + 12;
  for (int i = 0; i < k; ++i, p += 4)
    W32(p) = swapped ? s1[i] : swap(s1[i]);
  for (int i = 0; i < m; ++i, p += 4)
    W32(p) = swapped ? swap(s2[i]) : s2[i];
  W32(w + 4056) = n + 3;
  W32(w + 4060) += 4 * (n + 3);
  unsigned id = W32(w + 4064);
  W32(d + 24) = id;
  /* After 0x7FFFFFFF the id wraps to 1, skipping 0 and negative values. */
  unsigned next = (id + 1) & 0x7FFFFFFF;
  W32(w + 4064) = next ? next : 1;
  return (int)id;
}
