/* A core petal's step: its bare stretch grows, or its current segment opens
   by the hit points it lost, or the segment is gone and the next one (or the
   core) becomes vulnerable. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_petal_update);

#define F(a) (*(volatile float*)(a))
#define U8(a) (*(volatile unsigned char*)(a))
#define U16(a) (*(volatile unsigned short*)(a))
#define U32(a) (*(volatile unsigned*)(a))

void c_petal_update(unsigned char* core, unsigned char* p) {
  const unsigned s = U8(p);
  if (s == 4) {
    if (F(p + 4) < 1.0f)
      F(p + 4) = F(p + 4) + F(0x8C0B3FD4);
    return;
  }
  const unsigned h = U16(p + 24 + 64 * s + 8);
  if (h != 0) {
    U32(p + 8 + 4 * s) = ((unsigned (*)(unsigned, unsigned))0x8C0645E8)(0x140000 - (h << 14), 80);
    return;
  }
  U32(p + 8 + 4 * s) = 0x4000;
  U8(p) = (unsigned char)(s + 1);
  unsigned char* flags = s + 1 <= 3 ? p + 24 + 64 * (s + 1) : core + 4;
  U16(flags) = (unsigned short)(U16(flags) & ~0x82);
}
