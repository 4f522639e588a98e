// Near-plane clipping of the 3-D textured strips, and the user clip
// rectangle.
#include <cmath>

#include "sdk/ninja/draw.h"
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

// Sends one vertex and returns the address of the next, 32 bytes on. The flush must follow the
// writes, since it is what sends the queue's contents.
uint32_t write_work_vertex(uint32_t a, uint32_t record, uint32_t control) {
  put_work_vertex(a, record, control);
  flush(a);
  return a + 32;
}

// A projected vertex taken back to view space: its depth d and its x and y there, with the address
// of its work record.
struct ClipVertex {
  uint32_t record;
  float d, x, y;
};

// Undoes the projection of transform_texture_vertices. With 1/w 0.5, screen x 420, centre 320 and
// a factor of 500, d is 2 and x is (2 * 100) / 500 = 0.4.
ClipVertex clip_vertex(uint32_t record) {
  const float d = 1.0f / rdf(record + work::kInvW);
  return {record, d, (d * (rdf(record + work::kScreenX) - rdf(kCentreX))) * rdf(kInvScaleX),
          (d * (rdf(record + work::kScreenY) - rdf(kCentreY))) * rdf(kInvScaleY)};
}

float lerp_work_word(float p, float q, float t) { return std::fmaf(t, q - p, p); }

} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

// Walks the strip as triangles k-2, k-1, k. Runs of fully visible triangles go out as one strip,
// and a triangle with one or two visible vertices goes to njTextureNearClip3DP as a strip of its
// own. Returns the next free address, which is next itself when nothing is sent.
uint32_t njTextureClip3DP(gptr<uint32_t> records, int32_t count, uint32_t next, uint32_t unused) {
  NINJA_ENTRY("njTextureClip3DP", 0x8C030764, records, count, next, unused);
  uint32_t a = next;
  if (count < 3)
    return carried::result(testing, a);
  // Compares 1/w instead of depth. With near 2 the limit is 0.5: depth 4 gives 0.25 and is in
  // view, depth 1 gives 1 and is not, and a point behind the eye gives a negative value, which the
  // test against 0 rejects.
  const float f = 1.0f / rdf(kNear);
  const auto in_view = [&](int32_t k) {
    const float inv = rdf(records.addr + work::kSize * k + work::kInvW);
    return 0.0f < inv && inv < f;
  };
  const auto record = [&](int32_t k) { return records.addr + work::kSize * k; };
  // Number of visible triangles in the open strip. The newest vertex is held back until it is
  // known whether it ends the strip. With five visible vertices, k = 2 writes 0 and 1, k = 3
  // writes 2, k = 4 writes 3, and the line after the loop writes 4 as the end.
  int run = 0;
  for (int32_t k = 2; k < count; ++k) {
    const bool v0 = in_view(k - 2), v1 = in_view(k - 1), v2 = in_view(k);
    if (v0 && v1 && v2) {
      if (run == 0)
        a = write_work_vertex(a, record(k - 2), kVertex);
      a = write_work_vertex(a, record(k - 1), kVertex);
      ++run;
    } else {
      // Closes the open strip with the held-back vertex, the last one of the previous triangle.
      // This must come before the clipped triangle, which would otherwise be joined to the strip.
      if (run > 0)
        a = write_work_vertex(a, record(k - 1), kVertexEnd);
      if (v0 || v1 || v2)
        a = njTextureNearClip3DP(gptr<uint32_t>(record(k - 2)), gptr<uint32_t>(record(k - 1)),
                                 gptr<uint32_t>(record(k)), a);
      run = 0;
    }
  }
  if (run > 0)
    a = write_work_vertex(a, record(count - 1), kVertexEnd);
  return carried::result(testing, a);
}

// Cuts the triangle at the near plane edge by edge, collecting the corners that remain in order.
// One vertex in front gives three corners, two give four. At least one must be in front, as
// njTextureClip3DP checks, because three corners are sent whatever n is.
uint32_t njTextureNearClip3DP(gptr<uint32_t> r0, gptr<uint32_t> r1, gptr<uint32_t> r2, uint32_t next) {
  NINJA_ENTRY("njTextureNearClip3DP", 0x8C030904, r0, r1, r2, next);
  const ClipVertex v[3] = {clip_vertex(r0.addr), clip_vertex(r1.addr), clip_vertex(r2.addr)};
  const float near_d = rdf(kNear);
  // The output records lie below the stack pointer, which does not move.
  const uint32_t list = guest::sp - 280;
  uint32_t n = 0;
  for (int i = 0; i < 3; ++i) {
    const ClipVertex& p = v[i];
    const ClipVertex& q = v[(i + 1) % 3];
    // The edge crosses the plane. Its two depths then differ, so the division below cannot be by
    // zero.
    if ((p.d > near_d) != (q.d > near_d)) {
      // Share of the way from p to q. With depths 1 and 5 and near 2, t is (2 - 1) / (5 - 1) =
      // 0.25.
      const float t = (near_d - p.d) / (q.d - p.d);
      const uint32_t out = list + work::kSize * n++;
      const uint32_t cp = rd(p.record + work::kColour), cq = rd(q.record + work::kColour);
      uint32_t colour = 0;
      // Each colour byte is interpolated by itself so that no carry runs into its neighbour. The
      // difference is signed: from 200 to 100 with t = 0.25 gives 175.
      for (uint32_t shift = 0; shift < 32; shift += 8) {
        const int32_t a = static_cast<int32_t>((cp >> shift) & 0xFF), b = static_cast<int32_t>((cq >> shift) & 0xFF);
        const float c = std::fmaf(t, static_cast<float>(b - a), static_cast<float>(a));
        colour |= (static_cast<uint32_t>(cpu::ftrc(c)) & 0xFF) << shift;
      }
      wr(out + work::kColour, colour);
      wrf(out + work::kV, lerp_work_word(rdf(p.record + work::kV), rdf(q.record + work::kV), t));
      wrf(out + work::kU, lerp_work_word(rdf(p.record + work::kU), rdf(q.record + work::kU), t));
      const float inv_near = 1.0f / near_d;
      wrf(out + work::kInvW, inv_near);
      // The cut is made in view space, where x and y are linear in t, and the point is then
      // projected again at the near depth.
      const float vx = lerp_work_word(p.x, q.x, t), vy = lerp_work_word(p.y, q.y, t);
      wrf(out + work::kScreenY, std::fmaf(rdf(kScaleY) * inv_near, vy, rdf(kCentreY)));
      wrf(out + work::kScreenX, std::fmaf(rdf(kScaleX) * inv_near, vx, rdf(kCentreX)));
    }
    // The end point of the edge is added after any crossing on it, which keeps the corners in
    // order round the outline.
    if (q.d > near_d) {
      const uint32_t out = list + work::kSize * n++;
      for (uint32_t w = 0; w < work::kSize; w += 4)
        wr(out + w, rd(q.record + w));
    }
  }
  uint32_t a = next;
  a = write_work_vertex(a, list, kVertex);
  a = write_work_vertex(a, list + work::kSize, kVertex);
  // A strip needs the corners of a quad in zigzag order, so outline 0, 1, 2, 3 is sent as 0, 1, 3,
  // 2, making triangles 0-1-3 and 1-3-2.
  if (n == 4)
    a = write_work_vertex(a, list + 3 * work::kSize, kVertex);
  a = write_work_vertex(a, list + 2 * work::kSize, kVertexEnd);
  return carried::result(testing, a);
}

void njUserClipping(int32_t mode, gptr<float> rect) {
  NINJA_ENTRY("njUserClipping", 0x8C0103F4, mode, rect);
  const uint32_t c = context();
  // Clears bits 23, 17 and 16, the ones the modes below set. A mode other than 0, 2 or 3 leaves
  // all three clear.
  uint32_t control = rd(c + ctx::kControl) & 0xFF7CFFFF;
  if (mode == 0)
    control |= 0x800000;
  else if (mode == 2)
    control |= 0x820000;
  else if (mode == 3)
    control |= 0x830000;
  wr(c + ctx::kControl, control);
  carried::StackFrame frame(272);
  // The driver takes the rectangle by address, so the four truncated integers are put in guest
  // memory.
  const uint32_t k = frame.top() - 16;
  for (uint32_t i = 0; i < 4; ++i)
    wr(k + 4 * i, static_cast<uint32_t>(cpu::ftrc(rdf(rect.addr + 4 * i))));
  const int32_t pass = rds(kPassIndex);
  const int32_t negative = rds(kSystemConfig + 68 + 56 * pass);
  const uint32_t sizes = rd(kPassSizeRow);
  // Of the five lists, those with a non-zero size in this pass get the rectangle, and so does the
  // list whose number is in the pass's configuration row.
  for (uint32_t n = 0; n < 5; ++n)
    if (rd(sizes + 4 * n) != 0 || static_cast<int32_t>(n) == negative)
      kmSetUserClipping(kVertexBufferDesc, rd(kUserClipMode), n, k);
  float left, top, right, bottom;
  // The rectangle is in tiles of 32 pixels with both ends included: a right edge of tile 19
  // becomes 19 * 32 + 31 = 639. In the other modes the bounds cover the whole screen.
  if (mode == 2) {
    left = rdf(rect.addr) * 32.0f;
    top = rdf(rect.addr + 4) * 32.0f;
    right = std::fmaf(rdf(rect.addr + 8), 32.0f, 31.0f);
    bottom = std::fmaf(rdf(rect.addr + 12), 32.0f, 31.0f);
  } else {
    left = 0.0f;
    top = 0.0f;
    right = rdf(kWidthF) - 1.0f;
    bottom = rdf(kHeightF) - 1.0f;
  }
  wrf(kClipLeft, left);
  wrf(kClipTop, top);
  wrf(kClipRight, right);
  wrf(kClipBottom, bottom);
  // The same bounds measured from the screen centre. They must change together with the four
  // above: right 639 with centre 320 gives 319.
  wrf(kClipRightRel, right - rdf(kCentreX));
  wrf(kClipLeftRel, left - rdf(kCentreX));
  wrf(kClipBottomRel, bottom - rdf(kCentreY));
  wrf(kClipTopRel, top - rdf(kCentreY));
  wr(kUserClipMode, static_cast<uint32_t>(mode));
}

} // namespace game
