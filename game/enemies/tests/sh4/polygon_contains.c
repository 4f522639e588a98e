/* Whether a point lies in a scenery polygon placed at a position: the box,
   each edge from vertex i to i + 1, the closing edge, then the flag's
   inversion. Polygon: flags u16, count u16, minX, minY, maxX, maxY, vertices. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_polygon_contains);

__attribute__((optimize("O0"))) int c_polygon_contains(const unsigned char* p, const float* pos,
                                                      const float* point) {
  const float lx = point[0] - pos[0], ly = point[1] - pos[1];
  const float* box = (const float*)(p + 4);
  int inside;
  if (lx < box[0] || lx > box[2] || ly < box[1] || ly > box[3]) {
    inside = 0;
  } else {
    const float* v = *(const float* const*)(p + 20);
    const unsigned n = *(const unsigned short*)(p + 2);
    unsigned i;
    inside = 1;
    for (i = 0; i + 1 < n; ++i) {
      const float x0 = v[2 * i], y0 = v[2 * i + 1], x1 = v[2 * i + 2], y1 = v[2 * i + 3];
      if ((lx - x1) * (y1 - y0) > (ly - y1) * (x1 - x0)) {
        inside = 0;
        break;
      }
    }
    if (inside) {
      const unsigned last = n == 0 ? 0 : n - 1;
      const float x0 = v[0], y0 = v[1], xl = v[2 * last], yl = v[2 * last + 1];
      inside = (lx - x0) * (y0 - yl) - (ly - y0) * (x0 - xl) <= 0.0f;
    }
  }
  return inside != ((*(const unsigned short*)p & 1) != 0);
}
