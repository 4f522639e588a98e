/* spriteCorners1: as spriteCorners0 with the placement's scale applied to
   the offsets first, and no fused step. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_sprite_corners1);

#define F(a) (*(volatile float*)(a))

unsigned c_sprite_corners1(const float* place, int angle, const float* source, float* destination, unsigned colour) {
  const float px = place[0], py = place[1], pz = place[2], sx = place[3], sy = place[4];
  const float cx = F(0x8C10AF3C), cy = F(0x8C10AF40), ax = F(0x8C10AF50), ay = F(0x8C10AF54);
  float s = 0.0f, c = 1.0f;
  if (angle != 0)
    fsca(angle, &s, &c);
  for (int i = 0; i < 4; ++i) {
    const float* from = source + 6 * i;
    float* to = destination + 6 * i;
    /* The scale is applied before the turn, so it stretches the sprite along its own axes, not the
       screen's. */
    const float xs = sx * from[0], ys = sy * from[1];
    float a = xs, b = ys;
    if (angle != 0) {
      const float cxs = c * xs, sys = s * ys, cys = c * ys, sxs = s * xs;
      a = cxs + sys;
      b = cys - sxs;
    }
    float dx = px + a;
    /* With place x 100, scale 2, source x 10, centre 320, aspect 2 and angle 0, 120 becomes (120 -
       320) * 2 + 320 = -80. */
    dx = (dx - cx) * ax + cx;
    /* The minus sends a positive source y to a smaller output y. */
    float dy = py - b;
    dy = (dy - cy) * ay + cy;
    to[0] = dx;
    to[1] = dy;
    /* Depth comes from the placement; from[2] is not read. */
    to[2] = pz;
    ((unsigned*)to)[3] = ((const unsigned*)from)[3];
    ((unsigned*)to)[4] = ((const unsigned*)from)[4];
    ((unsigned*)to)[5] = colour;
  }
  return 0;
}
