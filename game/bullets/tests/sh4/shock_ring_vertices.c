/* shockRingVertices: the ring's strip of outer and inner points on its
   spokes, with the pair that closes it on spoke 0. The sine and cosine are
   the library's own, called at their addresses. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_shock_ring_vertices);
/* The body lies past the function's u range at 0x8C0818C0. */
SH4_ENTRY_ROOM(0x200);

typedef float (*trig)(int);
#define NJ_SIN ((trig)0x8C015740)
#define NJ_COS ((trig)0x8C015730)
#define U_RANGE (*(volatile float*)0x8C0818C0)

struct vertex {
  float x, y, z, u, v;
  unsigned colour;
};

static void put(volatile struct vertex* at, float x, float y, float z, float u, float v, unsigned colour) {
  at->x = x;
  at->y = y;
  at->z = z;
  at->u = u;
  at->v = v;
  at->colour = colour;
}

void c_shock_ring_vertices(volatile unsigned char* ring) {
  const unsigned alpha = ring[3];
  const float a = *(volatile float*)(ring + 64);
  volatile struct vertex* buffer = *(struct vertex* volatile*)(ring + 100);
  const float b = *(volatile float*)(ring + 76);
  const float range = U_RANGE;
  const unsigned n = ring[0];
  const float v = *(volatile float*)(ring + 88);
  const int outer_marked = (ring[1] & 2) != 0;
  const float v_outer = outer_marked ? v : 0.0f;
  const float v_inner = outer_marked ? 0.0f : v;
  const unsigned colour = alpha << 24 | 0xFFFFFFu;
  const float du = range / (float)(int)n;
  unsigned angle = 0;
  float u = 0.0f;
  unsigned i = 0;
  for (; i < ring[0]; ++i) {
    const float s = NJ_SIN((int)angle), c = NJ_COS((int)angle);
    put(buffer + 2 * i, b * s, b * c, 0.0f, u, v_outer, colour);
    put(buffer + 2 * i + 1, a * s, a * c, 0.0f, u, v_inner, colour);
    angle += *(volatile unsigned*)(ring + 12);
    u = u + du;
  }
  put(buffer + 2 * i, buffer[0].x, buffer[0].y, buffer[0].z, u, v_outer, buffer[0].colour);
  put(buffer + 2 * i + 1, buffer[1].x, buffer[1].y, buffer[1].z, u, v_inner, buffer[1].colour);
}
