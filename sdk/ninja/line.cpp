// Lines of a width, drawn as one quadrilateral sprite per segment.
#include <cmath>

#include "bridge/stubs.h"
#include "sdk/ninja/draw.h"
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

struct Corner {
  float x, y;
};

// The 64-byte sprite vertex of a segment: A, B, C with depth, D without.
uint32_t write_sprite(uint32_t v, uint32_t control, Corner a, float za, Corner b, float zb, Corner c, float zc,
                      Corner d) {
  wr(v, control);
  wrf(v + 4, a.x);
  wrf(v + 8, a.y);
  wrf(v + 12, za);
  wrf(v + 16, b.x);
  wrf(v + 20, b.y);
  wrf(v + 24, zb);
  wrf(v + 28, c.x);
  // Words 0 to 7 fill one 32-byte block, which is flushed before the second block is begun at v +
  // 32.
  flush(v);
  wrf(v + 32, c.y);
  wrf(v + 36, zc);
  wrf(v + 40, d.x);
  wrf(v + 44, d.y);
  flush(v + 32);
  return v + 64;
}

} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

// Must come before the strip calls: it stores the batch's write address and the half width that
// they read. The sprite loops below advance the address by 64 bytes per segment, and
// njDrawLineExEnd passes the final value to njEndVertex.
uint32_t njDrawLineExStart(float half_width, uint32_t colour, int32_t translucent) {
  NINJA_ENTRY("njDrawLineExStart", 0x8C02F870, half_width, colour, translucent);
  set_colour_mode(translucent != 0 ? 0x02100000 : 0x00080000);
  const uint32_t a =
      translucent != 0 ? njStartVertexNonTexSpriteTrans(colour) : njStartVertexNonTexSpriteOpaque(colour).r0();
  wr(kBatchNext, a);
  wrf(kLineHalfWidth, half_width);
  return carried::result(testing, a);
}

void njDrawLineExEnd() {
  NINJA_ENTRY("njDrawLineExEnd", 0x8C02F8B2);
  njEndVertex(rd(kBatchNext));
}

void njCalcLine2D(float z, float unused_a, float unused_b, gptr<float> points, int32_t segments, int32_t stride,
                  uint32_t unused_c, uint32_t unused_d) {
  NINJA_ENTRY("njCalcLine2D", 0x8C02F79C, z, unused_a, unused_b, points, segments, stride, unused_c, unused_d);
  if (segments < 1)
    return;
  uint32_t v = rd(kBatchNext);
  const float h = rdf(kLineHalfWidth);
  for (int32_t k = 0; k < segments; ++k) {
    // The stride is in bytes from one segment's start to the next; at 8, segment 1 reuses the end
    // point of segment 0.
    const uint32_t p = points.addr + static_cast<uint32_t>(k * stride);
    const float x0 = rdf(p), y0 = rdf(p + 4), x1 = rdf(p + 8), y1 = rdf(p + 12);
    const float dx = x1 - x0, dy = y1 - y0;
    const float s = 1.0f / std::sqrt(dx * dx + dy * dy);
    // The offset is the segment's normal scaled to the half width. From (0,0) to (3,4) with h = 2,
    // s is 0.2, ox 1.6 and oy 1.2, so A is (1.6,-1.2) and C is (1.4,5.2).
    const float ox = (h * dy) * s, oy = (h * dx) * s;
    v = write_sprite(v, rd(kLine2DControl), {x0 + ox, y0 - oy}, z, {x1 + ox, y1 - oy}, z, {x1 - ox, y1 + oy}, z,
                     {x0 - ox, y0 + oy});
  }
  wr(kBatchNext, v);
}

void njDrawLine2DExSetStrip(gptr<float> points, float z, int32_t count) {
  NINJA_ENTRY("njDrawLine2DExSetStrip", 0x8C02F854, points, z, count);
  // Three points give two segments; a count below 2 draws nothing.
  njCalcLine2D(z, 0.0f, 0.0f, points, count - 1, 8, 0, 0);
}

void njDrawLine3DExSetStrip(gptr<float> points, int32_t count) {
  NINJA_ENTRY("njDrawLine3DExSetStrip", 0x8C02FC14, points, count);
  if (count < 2)
    return;
  const uint32_t w = rd(kWorkBuffer);
  int32_t near_points = 0;
  for (int32_t j = 0; j < count; ++j) {
    const uint32_t r = w + 16u * j;
    // This lands in the first word of the next row, which the next pass overwrites. With an odd
    // count the last one stays, so the work buffer needs a word past the final row.
    if (j % 2 == 0)
      wr(r + 16, static_cast<uint32_t>(near_points));
    const uint32_t p = points.addr + 12u * j;
    float row[4];
    project(rdf(p), rdf(p + 4), rdf(p + 8), row);
    const float depth = -row[2];
    const float inv = row[3] / depth;
    wrf(r, rdf(kCentreX) + (rdf(kScaleX) * row[0]) * inv);
    wrf(r + 4, rdf(kCentreY) + (rdf(kScaleY) * row[1]) * inv);
    wrf(r + 8, depth);
    wrf(r + 12, inv);
    // For a positive depth this means inv is at least 1.
    if (row[3] >= depth)
      ++near_points;
  }
  if (near_points == count)
    return;
  // If only some points are near, every segment goes to the clipper as a pair of adjacent rows;
  // the loop below runs only when none are.
  if (near_points != 0) {
    for (int32_t j = 0; j + 1 < count; ++j)
      njCalcLine3DClip(gptr<float>(w + 16u * j));
    return;
  }
  uint32_t v = rd(kBatchNext);
  const float h = rdf(kLineHalfWidth);
  const uint32_t control = rd(kLine3DControl);
  for (int32_t j = 0; j + 1 < count; ++j) {
    const uint32_t r = w + 16u * j;
    const float x0 = rdf(r), y0 = rdf(r + 4), i0 = rdf(r + 12);
    const float x1 = rdf(r + 16), y1 = rdf(r + 20), i1 = rdf(r + 28);
    const float dx = x1 - x0, dy = y1 - y0;
    const float s = 1.0f / std::sqrt(dx * dx + dy * dy);
    // Grouped differently from njCalcLine2D, so rounding may differ in the last bit.
    const float ox = h * (dy * s), oy = h * (dx * s);
    v = write_sprite(v, control, {x0 + ox, y0 - oy}, i0, {x1 + ox, y1 - oy}, i1, {x1 - ox, y1 + oy}, i1,
                     {x0 - ox, y0 + oy});
  }
  wr(kBatchNext, v);
}

} // namespace game
