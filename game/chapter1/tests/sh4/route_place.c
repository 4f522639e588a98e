/* ch1Enemy04RoutePlace: the point of a route position on the rectangular
   loop of eight words. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_FLOATS(c_route_place);
/* The body past the route's eight words at 0x8C08D508. */
SH4_ENTRY_ROOM(160);

#define F(a) (*(volatile float*)(a))
#define U(a) (*(volatile unsigned*)(a))

__attribute__((optimize("O1"))) void c_route_place(unsigned o, float m, float unused) {
  (void)unused;
  const float b = m * F(0x8C08D508);
  const float l1 = F(0x8C08D50C), l2 = F(0x8C08D518);
  if (l1 > b) {
    F(o) = F(0x8C08D510) - b;
    U(o + 4) = U(0x8C08D514);
  } else if (l2 > b) {
    U(o) = U(0x8C08D51C);
    F(o + 4) = F(0x8C08D514) - (b - l1);
  } else if (l1 > b - l2) {
    F(o) = (b - l2) + F(0x8C08D51C);
    U(o + 4) = U(0x8C08D520);
  } else {
    U(o) = U(0x8C08D510);
    F(o + 4) = ((b - l2) - l1) + F(0x8C08D520);
  }
  U(o + 8) = U(0x8C08D524);
}
