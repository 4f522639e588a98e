/* spriteCornersVertical: the corners turned by the angle plus a quarter turn
   and placed about the screen centre turned a quarter turn. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_sprite_corners_vertical);

#define F(a) (*(volatile float*)(a))

unsigned c_sprite_corners_vertical(const float* place, int angle, const float* source, float* destination,
                                   unsigned colour) {
  const float px = place[0], py = place[1], pz = place[2];
  const float cx = F(0x8C10AF3C), cy = F(0x8C10AF40);
  float s, c;
  fsca(angle + 0x4000, &s, &c);
  for (int i = 0; i < 4; ++i) {
    const float* from = source + 6 * i;
    float* to = destination + 6 * i;
    const float x = from[0], y = from[1];
    const float cx0 = c * x, sy0 = s * y;
    const float a = cx0 + sy0;
    const float b = fmac(c, y, x * -s);
    to[0] = (cx - (py - cy)) + a;
    to[1] = ((px - cx) + cy) - b;
    to[2] = pz;
    ((unsigned*)to)[3] = ((const unsigned*)from)[3];
    ((unsigned*)to)[4] = ((const unsigned*)from)[4];
    ((unsigned*)to)[5] = colour;
  }
  return 0;
}
