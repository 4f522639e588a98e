// The multi-light chunk family: the shared vertex walk with its light sum,
// the light configurations and switches, the model drawers and polygon
// walks, the native strip writers and the easy-multi near-plane cut.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bridge/stubs.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Draws chunk models lit by a set of up to six lights, in an easy form with 32-byte vertex slots
// and a simple form with 64-byte ones. A draw tests the sphere and sets the depth-queue flag, then
// the vertex walk fills the slots with screen position and summed light and counts vertices nearer
// than depth 1. The polygon walk uses that count to skip strips or choose plain or clipping
// writers, which read the slots by index and add material and ambient colour. The easy texture
// clipper cuts triangles that cross depth 1; the simple writer shown drops those facing away.
// Flags, totals and materials pass through guest memory, so the order must stay.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

// ((a + b) + c) of products in double, one rounding.
inline float sum3(double a, double b, double c) { return static_cast<float>((a + b) + c); }

// Kept across calls so that an unmarked light set is reported once, not for each vertex.
bool unended_sum_said = false;

// The light that reaches a view-space point with a view-space normal from
// the set whose flags word is at `flags_at`; `carried` is the caller's value
// that point lights set and directional lights read (times 0) and clear.
Rgb light_sum(const float (&p)[3], const float (&n)[3], uint32_t flags_at, float& carried) {
  uint32_t f = rd(flags_at);
  uint32_t l = flags_at + 16;
  Rgb out;
  for (int light = 1;; ++light, l += cnkmulti::kLightSize) {
    if ((f & 3) == 3) {
      const float dx = rdf(l) - p[0], dy = rdf(l + 4) - p[1], dz = rdf(l + 8) - p[2];
      const float q = sum3(prod(dx, dx), prod(dy, dy), prod(dz, dz));
      carried = q;
      const float v = sum3(prod(dx, n[0]), prod(dy, n[1]), prod(dz, n[2]));
      // q is the squared distance, so the far and near values compared with it must be squared as
      // well. A light at the point itself gives v = 0 and is skipped, which keeps the square root
      // below from dividing by zero.
      if (v > 0.0f && rdf(l + cnkmulti::kFar) > q) {
        const float r = 1.0f / std::sqrt(q);
        float k = r * v;
        const float near_sq = rdf(l + cnkmulti::kNear);
        // Up to the near distance k is just the cosine; beyond it k falls off as near / q. With
        // near 4, q 16 and the light straight ahead, k is 1 * 4 / 16 = 0.25. At q = near both
        // forms agree, so there is no jump.
        if (q > near_sq)
          k = (r * r) * (k * near_sq);
        out.r = std::fma(k, rdf(l + cnkmulti::kColour), out.r);
        out.g = std::fma(k, rdf(l + cnkmulti::kColour + 4), out.g);
        out.b = std::fma(k, rdf(l + cnkmulti::kColour + 8), out.b);
      }
    } else if (f & 1) {
      // The term carried * 0 adds nothing for finite values, but an infinite or NaN value left by
      // earlier work makes v NaN, and this light then adds nothing. Dropping the term would change
      // that.
      const float v = static_cast<float>(prod(carried, 0.0f) +
                                         ((prod(rdf(l), n[0]) + prod(rdf(l + 4), n[1])) + prod(rdf(l + 8), n[2])));
      carried = 0.0f;
      // The stored direction runs from the light towards the surface, so a negative product means
      // that the surface faces the light.
      if (v < 0.0f) {
        out.r = std::fma(-v, rdf(l + cnkmulti::kColour), out.r);
        out.g = std::fma(-v, rdf(l + cnkmulti::kColour + 4), out.g);
        out.b = std::fma(-v, rdf(l + cnkmulti::kColour + 8), out.b);
      }
    }
    if (f & 4)
      return out;
    if (light == cnkmulti::kCount) {
      if (!unended_sum_said) {
        unended_sum_said = true;
        std::fprintf(stderr, "ninja: no light of the set at 0x%08X is marked last; the sum ends after light 6\n",
                     flags_at - cnkmulti::kFlags);
      }
      return out;
    }
    // Rotates the next light's three bits down to the bottom.
    f = (f >> 3) | (f << 29);
  }
}

// The multi vertex functions' one body: 32-byte easy slots or 64-byte simple
// ones; the number of vertices in front of the plane z' = -1.
int32_t multi_vertices(uint32_t job, uint32_t view_block, bool simple) {
  // The job block holds the count, the source, the slot and the slot's queue address. Writes go
  // through the last one, at job + 12.
  const int32_t n = rds(job);
  if (n <= 0)
    return 0;
  uint32_t v = rd(job + 4), slot = rd(job + 12);
  const uint32_t flags_at = (simple ? kSimpleMultiLights : kEasyMultiLights) + cnkmulti::kFlags;
  // Lives outside the loop on purpose: the value left by one vertex reaches the light sum of the
  // next.
  float carried = 0.0f;
  int32_t near_count = 0;
  for (int32_t i = 0; i < n; ++i, v += 24, slot += simple ? 64 : 32) {
    const float x = rdf(v), y = rdf(v + 4), z = rdf(v + 8);
    const float p[3] = {view(0, x, y, z), view(1, x, y, z), view(2, x, y, z)};
    const float nx = rdf(v + 12), ny = rdf(v + 16), nz = rdf(v + 20);
    float nv[3];
    // Normals are turned without being moved, since the translation column is multiplied by 0.
    for (int r = 0; r < 3; ++r)
      nv[r] = fipr({prod(xf(r), nx), prod(xf(r + 4), ny), prod(xf(r + 8), nz), prod(xf(r + 12), 0.0f)});
    const Rgb light = light_sum(p, nv, flags_at, carried);
    // View z is negative ahead, so this counts vertices nearer than depth 1 as well as those
    // behind the viewer.
    if (p[2] > -1.0f)
      ++near_count;
    // The view block holds scale x, scale y, centre x and centre y. With scale 500, centre 320, x
    // = 1 and z = -2, rhw is 0.5 and sx is 0.5 * 500 + 320 = 570.
    const float rhw = -1.0f / p[2];
    const float sx = std::fma(rhw, rdf(view_block) * p[0], rdf(view_block + 8));
    const float sy = std::fma(rhw, rdf(view_block + 4) * p[1], rdf(view_block + 12));
    if (simple)
      carried = sy;
    // The slot layout that the strip writers rely on: depth, screen x and y, 1 / depth, alpha,
    // then light at byte 20. Simple slots add view x and y, the normal with y negated from byte
    // 40, and light minus 1 from byte 52.
    const float words[16] = {-p[2], sx,   sy,    rhw,    1.0f,  light.r,        light.g,        light.b,
                             p[0],  p[1], nv[0], -nv[1], nv[2], light.r - 1.0f, light.g - 1.0f, light.b - 1.0f};
    for (uint32_t k = 0; k < (simple ? 16u : 8u); ++k)
      wrf(slot + 4 * k, words[k]);
    // Each flush covers 32 bytes, so a 64-byte slot needs a second one.
    flush(slot);
    if (simple)
      flush(slot + 32);
  }
  return near_count;
}

// The vertex walk of both multi families.
void multi_vlist(uint32_t list, uint32_t buffer, bool simple) {
  carried::StackFrame frame(280);
  const uint32_t job = frame.top() - 16;
  const uint32_t slot_size = simple ? 64 : 32;
  const gptr<int> j(job);
  const gptr<unsigned long long> view_block(kScaleX);
  for (uint32_t c = list; guest::read16(c) != 0x00FF;) {
    const uint32_t h = guest::read16(c), size = guest::read16(c + 2);
    const int32_t offset = rds16(c + 4), n = rds16(c + 6);
    // Totals restart at a header without bit 0x8000 and run on over headers that have it.
    if (!(h & 0x8000)) {
      wr(kModelClips, 0);
      wr(kModelVertices, 0);
    }
    const uint32_t slot = buffer + slot_size * static_cast<uint32_t>(offset);
    wr(job, static_cast<uint32_t>(n));
    wr(job + 4, c + 8);
    wr(job + 8, slot);
    wr(job + 12, sySqStart(slot));
    wr(kFrameCounters, rd(kFrameCounters) + static_cast<uint32_t>(n));
    // The depth-queue flag selects a separate set of vertex functions, so it must be decided
    // before this walk starts.
    const bool dq = rd(kDepthQueue) != 0;
    const uint32_t hs = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h))) & 0x7FFFFFFF;
    // Types without a case count as wholly near, which makes the polygon walk skip strips when
    // nothing else was added.
    int32_t near_count = n;
    switch (h & 0xFF) {
    case 41:
      if (!dq)
        near_count = simple ? njCnkSimpleMultiVertexVN(job, kScaleX, 0) : njCnkEasyMultiVertexVN(job, kScaleX);
      else
        near_count = static_cast<int32_t>((simple ? njCnkSimpleMultiVertexVNDepthQueue(j, view_block, 0)
                                                  : njCnkEasyMultiVertexVNDepthQueue(j, view_block, 0.0f))
                                              .r0());
      break;
    case 42:
      if (!dq)
        near_count = static_cast<int32_t>((simple ? njCnkSimpleMultiVertexVND8(j, view_block, 0)
                                                  : njCnkEasyMultiVertexVND8(j, view_block, 0, 0, 0, 0))
                                              .r0());
      else
        near_count = static_cast<int32_t>((simple ? njCnkSimpleMultiVertexVND8DepthQueue(j, view_block, 0, 0, 0, 0)
                                                  : njCnkEasyMultiVertexVND8DepthQueue(j, view_block, 0, 0, 0, 0))
                                              .r0());
      break;
    case 44:
      if (simple)
        near_count = static_cast<int32_t>((dq ? njCnkSimpleMultiVertexVNNFDepthQueue(0.0f, j, hs, view_block, 0)
                                              : njCnkSimpleMultiVertexVNNF(0.0f, j, hs, view_block, 0))
                                              .r0());
      else
        near_count = static_cast<int32_t>((dq ? njCnkEasyMultiVertexVNNFDepthQueue(j, hs, view_block, 0)
                                              : njCnkEasyMultiVertexVNNF(j, hs, view_block, 0))
                                              .r0());
      break;
    default:
      break;
    }
    wr(kModelClips, rd(kModelClips) + static_cast<uint32_t>(near_count));
    if ((h & 0xFF) != 44 || (h >> 8) == 2)
      wr(kModelVertices, rd(kModelVertices) + static_cast<uint32_t>(n));
    c += 4 + 4 * size;
  }
}

// --- strips ---

inline uint32_t user_bytes(uint32_t cw) { return 2 * (cw >> 14 & 3); }

// The 64-byte textured floating-colour vertex of an easy-multi slot.
uint32_t put_easy_multi(uint32_t d, uint32_t control, uint32_t slot, float u, float v, float a, const Rgb& k) {
  wr(d, control);
  wr(d + 4, rd(slot + 4));
  wr(d + 8, rd(slot + 8));
  wr(d + 12, rd(slot + 12));
  wrf(d + 16, u);
  wrf(d + 20, v);
  flush(d);
  const float alpha = rdf(slot + 16) * a;
  // r, g and b are the full colour minus 1. They serve as the offset colour, and with 1 added back
  // as the base colour. Ambient 0.25 and light 1.0 give k = -0.75, an offset of 0.25 and a base of
  // 1.25.
  const float r = k.r + rdf(slot + 20), g = k.g + rdf(slot + 24), b = k.b + rdf(slot + 28);
  const float w[8] = {alpha, r + 1.0f, g + 1.0f, b + 1.0f, alpha, r, g, b};
  for (uint32_t i = 0; i < 8; ++i)
    wrf(d + 32 + 4 * i, w[i]);
  flush(d + 32);
  return d + 64;
}

struct TexturedVertex {
  uint32_t slot;
  float u, v;
};
// Reads six bytes, a slot index and u and v, and moves p past them. User halfwords are left for
// the caller to skip.
TexturedVertex read_textured(uint32_t& p, uint32_t buffer, float scale) {
  TexturedVertex t{buffer + 32u * static_cast<uint32_t>(rds16(p)), static_cast<float>(rds16(p + 2)) * scale,
                   static_cast<float>(rds16(p + 4)) * scale};
  p += 6;
  return t;
}

// A cut vertex of the easy-multi near clipper.
struct Record {
  // Nine floats, 36 bytes, matching the step between the records' guest-stack places.
  float sx, sy, rhw, u, v, r, g, b, a;
};

// Bits 1, 2, 4 and 8 mean beyond the left, right, top and bottom of a 640 by 480 screen. Behind
// the viewer the projection is mirrored, so there the sides swap, and one x bit and one y bit are
// set in every case.
uint32_t outcode_slot(uint32_t slot) {
  const float x = rdf(slot + 4), y = rdf(slot + 8), q = rdf(slot + 12);
  if (q < 0.0f)
    return (x > 0.0f ? 1u : 2u) | (y > 0.0f ? 4u : 8u);
  return (x < 0.0f ? 1u : 0u) | (x > 640.0f ? 2u : 0u) | (y < 0.0f ? 4u : 0u) | (y > 480.0f ? 8u : 0u);
}

// Cuts one triangle at depth 1 and writes what remains as a strip of its own. Returns d unchanged
// when control bit 0x10000 is set or nothing is left to draw. Here t is the full ambient colour,
// not ambient minus 1.
uint32_t multi_near_clip(const uint32_t (&slots)[3], uint32_t d, const float (&uv)[6], float a, const Rgb& t) {
  carried::StackFrame frame(244);
  if (rd(kControl3D) & 0x10000)
    return d;
  // A bit common to all three corners puts the whole triangle past one screen edge.
  if (outcode_slot(slots[0]) & outcode_slot(slots[1]) & outcode_slot(slots[2]))
    return d;
  const float cx = rdf(kCentreX), cy = rdf(kCentreY);
  struct In {
    uint32_t slot;
    float u, v, depth, x, y;
  } in[3];
  for (int i = 0; i < 3; ++i) {
    const uint32_t s = slots[i];
    const float depth = rdf(s);
    // Multiplying by depth undoes the perspective divide, because positions can be blended along
    // an edge only before that divide.
    in[i] = {s, uv[2 * i], uv[2 * i + 1], depth, (rdf(s + 4) - cx) * depth, (rdf(s + 8) - cy) * depth};
  }
  const bool flat = rd(kFlatShading) != 0;
  Record rec[4] = {};
  int k = 0;
  for (int i = 0; i < 3 && k < 4; ++i) {
    const In &cur = in[i], &prev = in[(i + 2) % 3];
    // True when the edge from prev to cur crosses depth 1, so the two depths differ and the
    // division is sound. From depth 0.5 to 2.5, tt is 0.5 / 2 = 0.25.
    if ((cur.depth > 1.0f) == (prev.depth <= 1.0f)) {
      const float tt = (1.0f - prev.depth) / (cur.depth - prev.depth);
      Record& r = rec[k++];
      // At depth 1 the divide changes nothing, so adding the centre back gives the screen position
      // and rhw is 1.
      r.sx = std::fma(tt, cur.x - prev.x, prev.x) + cx;
      r.sy = std::fma(tt, cur.y - prev.y, prev.y) + cy;
      r.rhw = 1.0f;
      r.u = std::fma(tt, cur.u - prev.u, prev.u);
      r.v = std::fma(tt, cur.v - prev.v, prev.v);
      if (!flat) {
        auto lerp = [&](uint32_t off) {
          const float p = rdf(prev.slot + off), c = rdf(cur.slot + off);
          return std::fma(tt, c - p, p);
        };
        r.r = lerp(20) + t.r;
        r.g = lerp(24) + t.g;
        r.b = lerp(28) + t.b;
        r.a = lerp(16) * a;
      }
    }
    // Kept corners follow the cut made on the edge leading to them, so the records run round the
    // outline: three when two corners are cut off, four when one is.
    if (cur.depth > 1.0f && k < 4) {
      Record& r = rec[k++];
      r.sx = rdf(cur.slot + 4);
      r.sy = rdf(cur.slot + 8);
      r.rhw = rdf(cur.slot + 12);
      r.u = cur.u;
      r.v = cur.v;
      if (!flat) {
        r.r = rdf(cur.slot + 20) + t.r;
        r.g = rdf(cur.slot + 24) + t.g;
        r.b = rdf(cur.slot + 28) + t.b;
        r.a = rdf(cur.slot + 16) * a;
      }
    }
  }
  // Fewer than three records leave nothing to draw.
  if (k < 3)
    return d;
  // Flat shading takes the third corner's colour for the records that complete a triangle, from
  // index 2 on; the first two keep zero colours.
  if (flat) {
    const uint32_t s = in[2].slot;
    for (int i = 2; i < k; ++i)
      rec[i] = {rec[i].sx,         rec[i].sy,         rec[i].rhw,        rec[i].u,       rec[i].v,
                rdf(s + 20) + t.r, rdf(s + 24) + t.g, rdf(s + 28) + t.b, rdf(s + 16) * a};
  }
  // The records keep their guest-stack places.
  for (int i = 0; i < k; ++i) {
    const uint32_t at = frame.top() - 244 + 36 * static_cast<uint32_t>(i);
    const float w[9] = {rec[i].sx, rec[i].sy, rec[i].rhw, rec[i].u, rec[i].v, rec[i].r, rec[i].g, rec[i].b, rec[i].a};
    for (uint32_t j = 0; j < 9; ++j)
      wrf(at + 4 * j, w[j]);
  }
  auto put = [&](const Record& r, uint32_t control) {
    wr(d, control);
    const float w[5] = {r.sx, r.sy, r.rhw, r.u, r.v};
    for (uint32_t j = 0; j < 5; ++j)
      wrf(d + 4 + 4 * j, w[j]);
    flush(d);
    const float c[7] = {r.a, r.r, r.g, r.b, r.r - 1.0f, r.g - 1.0f, r.b - 1.0f};
    wrf(d + 32, c[0]);
    for (uint32_t j = 1; j < 4; ++j)
      wrf(d + 32 + 4 * j, c[j]);
    // The offset colours start at byte 52. The word at byte 48 is not written.
    for (uint32_t j = 4; j < 7; ++j)
      wrf(d + 36 + 4 * j, c[j]);
    flush(d + 32);
    d += 64;
  };
  // A strip zigzags while the records go round the outline, so a four-sided result is sent as 0,
  // 1, 3, 2.
  put(rec[0], kVertex);
  put(rec[1], kVertex);
  if (k == 4)
    put(rec[3], kVertex);
  put(rec[2], kVertexEnd);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + static_cast<uint32_t>(k));
  return d;
}

// The simple-multi writers' body: triangles facing away are left out.
uint32_t simple_multi_strip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, const float (&colour)[7],
                            bool textured, float scale) {
  float cu = 0.5f, cv = 0.5f;
  const uint32_t control = rd(kControl3D);
  // The environment offset shifts just the coordinates made from normals, not those stored in the
  // strip.
  if (!textured && (control & 0x20000)) {
    cu = rdf(kEnvOffsetU) + 0.5f;
    cv = rdf(kEnvOffsetV) + 0.5f;
  }
  // Bit 31 of the control word reverses which side counts as facing the viewer.
  const float s = static_cast<int32_t>(control) > -1 ? 1.0f : -1.0f;
  const uint32_t user = user_bytes(cw);
  struct V {
    uint32_t slot;
    float u, v;
  };
  uint32_t p = strips, read = 0, sent = 0;
  auto read_vertex = [&](int32_t k) {
    V out{buffer + 64u * static_cast<uint32_t>(rds16(p)), 0, 0};
    p += 2;
    if (textured) {
      out.u = static_cast<float>(rds16(p)) * scale;
      out.v = static_cast<float>(rds16(p + 2)) * scale;
      p += 4;
    } else {
      // Makes texture coordinates from the view-space normal: with no offset, -1 maps to 0, 0 to
      // 0.5 and 1 to 1.
      out.u = std::fma(rdf(out.slot + 40), 0.5f, cu);
      out.v = std::fma(rdf(out.slot + 44), 0.5f, cv);
    }
    // From the third vertex on, each one ends a triangle and carries that triangle's user
    // halfwords.
    if (k >= 2)
      p += user;
    return out;
  };
  auto send = [&](const V& x, uint32_t word0) {
    wr(d, word0);
    for (uint32_t k = 1; k < 4; ++k)
      wr(d + 4 * k, rd(x.slot + 4 * k));
    wrf(d + 16, x.u);
    wrf(d + 20, x.v);
    flush(d);
    wrf(d + 32, rdf(x.slot + 16) * colour[0]);
    // Base colour is light times diffuse plus ambient, while the offset words are copied as the
    // vertex walk stored them, as light minus 1.
    for (uint32_t k = 0; k < 3; ++k)
      wrf(d + 36 + 4 * k, std::fma(rdf(x.slot + 20 + 4 * k), colour[1 + k], colour[4 + k]));
    for (uint32_t k = 0; k < 3; ++k)
      wr(d + 52 + 4 * k, rd(x.slot + 52 + 4 * k));
    flush(d + 32);
    d += 64;
  };
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  for (int32_t st = 0; st < count; ++st) {
    const int32_t c = rds16(p);
    p += 2;
    const int32_t n = std::abs(c);
    if (n < 3) { // fewer than a triangle: passed over
      for (int32_t k = 0; k < n; ++k)
        p += (textured ? 6 : 2) + (k >= 2 ? user : 0);
      continue;
    }
    read += static_cast<uint32_t>(n);
    // A negative count marks a strip that starts with the opposite winding.
    float w = c < 0 ? -s : s;
    V a = read_vertex(0), b = read_vertex(1);
    uint32_t open = 0;
    // Sends runs of visible triangles. A visible triangle sends b, not its newest corner, so that
    // the last vertex can still be marked as the end once the run stops. Five vertices with three
    // visible triangles send v0 to v3, then v4 as the end: open is 4 and sent grows by 5.
    for (int32_t k = 2; k < n; ++k) {
      const V cc = read_vertex(k);
      const float cross = (rdf(b.slot + 4) - rdf(a.slot + 4)) * (rdf(cc.slot + 8) - rdf(b.slot + 8)) -
                          (rdf(b.slot + 8) - rdf(a.slot + 8)) * (rdf(cc.slot + 4) - rdf(b.slot + 4));
      // The cross product is twice the signed screen area. For corners (0,0), (10,0), (0,-10) it
      // is -100, which is drawn when w is 1. Zero area counts as hidden.
      if (w * cross < 0.0f) {
        if (open == 0) {
          send(a, kVertex);
          open = 1;
        }
        send(b, kVertex);
        ++open;
      } else if (open > 0) {
        send(b, kVertexEnd);
        sent += open + 1;
        open = 0;
      }
      // Winding alternates along a strip, so the sign flips for hidden triangles too.
      w = -w;
      a = b;
      b = cc;
    }
    if (open > 0) {
      send(b, kVertexEnd);
      sent += open + 1;
    }
  }
  wr(kStripVerticesOut, rd(kStripVerticesOut) + sent);
  wr(kStripVerticesIn, rd(kStripVerticesIn) + read);
  return d;
}

// --- polygon walks ---

void multi_plist(uint32_t list, int32_t near_count, uint32_t buffer, bool simple) {
  const uint32_t diffuse = simple ? kSimpleMultiDiffuse : kEasyMultiDiffuse;
  const uint32_t ambient = simple ? kSimpleMultiAmbientMaterial : kEasyMultiAmbientMaterial;
  const uint32_t set_ambient = (simple ? kSimpleMultiLights : kEasyMultiLights) + cnkmulti::kAmbient;
  for (uint32_t c = list;;) {
    const uint32_t h = guest::read16(c);
    if (h == 0x00FF)
      return;
    const uint32_t type = h & 0xFF;
    const uint32_t hs = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
    // A cached list is walked by calling the family's own entry again with the same count and
    // buffer.
    const PlistStep step = plist_shared_chunk(c, h, [&](uint32_t cached) {
      simple ? njCnkSimpleMultiPlist(cached, near_count, buffer) : njCnkEasyMultiPlist(cached, near_count, buffer);
    });
    if (step == PlistStep::end)
      return;
    if (step == PlistStep::next)
      continue;
    if (type < 8) {
      c += 2;
    } else if (type < 16) {
      njSetkmCnkTextureNum(hs, static_cast<uint32_t>(rds16(c + 2)));
      c += 4;
    } else if (type < 64) {
      // Unlike the easy walk, this one keeps the ambient colour and drops the specular one.
      njCnkSetMaterial(hs, c + 4, diffuse, ambient, 0);
      c += 4 + 2 * static_cast<uint32_t>(rds16(c + 2));
    } else {
      const uint32_t size = guest::read16(c + 2);
      const uint32_t cw = static_cast<uint32_t>(rds16(c + 4));
      const uint32_t next = c + 4 + 2 * size;
      // Nothing is drawn when every vertex is near or the type is above 66, but c still moves on
      // to `next`.
      if (near_count < rds(kModelVertices) && type <= 66) {
        uint32_t hh = h;
        if (rd(kControl3D) & 0x800)
          hh = (hs & rd(kConstAttrAnd)) | rd(kConstAttrOr);
        uint32_t flags = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(hh >> 8)));
        // Depth queueing forces bit 8, which sends the strips down the translucent path.
        if (rd(kDepthQueue) != 0)
          flags |= 8;
        wr(kFlatShading, simple ? 0 : flags & 0x20);
        const uint32_t intent = (flags & 8) ? 0x2100000 : 0x80000;
        // With no flags set the mode is 0x80000 + 0x18 + 4 + 2 = 0x8001E; flag 2 removes the 4 and
        // flag 0x20 removes the 2.
        const uint32_t tex_mode = intent | 0x18 | ((flags & 2) ? 0 : 4) | ((flags & 0x20) ? 0 : 2);
        const uint32_t plain_mode = intent | 0x10 | ((flags & 0x20) ? 0 : 2);
        Rgb am;
        // Flag 4 leaves the ambient part at zero. Otherwise it is the material's ambient, past its
        // alpha, times the light set's.
        if (!(flags & 4)) {
          am.r = rdf(ambient + 4) * rdf(set_ambient);
          am.g = rdf(ambient + 8) * rdf(set_ambient + 4);
          am.b = rdf(ambient + 12) * rdf(set_ambient + 8);
        }
        const float a = rdf(diffuse), dr = rdf(diffuse + 4), dg = rdf(diffuse + 8), db = rdf(diffuse + 12);
        const bool trans = (flags & 8) != 0;
        const float scale = type == 65 ? 1.0f / 256.0f : 1.0f / 1024.0f;
        const uint32_t strips = c + 6;
        uint32_t r = 0;
        if (!simple) {
          if (type == 64) {
            njSetkmColorMode(plain_mode);
            const uint32_t d = trans ? njStartVertexNonTexTrans() : njStartVertexNonTexOpaque();
            if (near_count == 0)
              r = njCnkEasyMultiPolygon(a, dr, dg, db, am.r, am.g, am.b, strips, buffer, cw, d);
            else
              r = njCnkEasyMultiPolygonClip(gptr<short>(strips), static_cast<int>(buffer), cw, gptr<float>(d), a, dr,
                                            dg, db, am.r, am.g, am.b, 0.0f)
                      .r0();
          } else {
            njSetkmColorMode(tex_mode);
            const uint32_t d = trans ? njStartVertexTexTrans() : njStartVertexTexOpaque();
            // The easy texture writers get the material's alpha but not its diffuse colour, so
            // textured strips show light plus ambient alone.
            r = near_count == 0 ? njCnkEasyMultiTexture(strips, buffer, cw, d, a, am.r, am.g, am.b, scale)
                                : njCnkEasyMultiTextureClip(strips, buffer, cw, d, a, am.r, am.g, am.b, scale, 0.0f);
          }
        } else {
          const bool env = (flags & 0x40) != 0, nodiff = (rd(kControl3D) & 0x200) != 0;
          // An untextured strip with the environment flag counts as textured, since its
          // coordinates come from the normals.
          const bool textured = type != 64 || env;
          njSetkmColorMode(textured ? tex_mode : plain_mode);
          if (flags & 0x20)
            wr(kFlatShading, 1);
          const uint32_t d = textured ? (trans ? njStartVertexTexTrans() : njStartVertexTexOpaque())
                                      : (trans ? njStartVertexNonTexTrans() : njStartVertexNonTexOpaque());
          struct Writer {
            uint32_t plain, clip;
            bool scale, diffuse;
          } w;
          // The order matters, because each test relies on the earlier ones having failed. Plain
          // untextured strips come first and keep their diffuse colour even when control bit 0x200
          // is set.
          if (type == 64 && !env)
            w = {0x8C02B1FC, 0x8C0299D0, false, true};
          else if (type == 64 && !nodiff)
            w = {0x8C02A174, 0x8C029D24, false, true};
          else if (env && !nodiff)
            w = {0x8C02C660, 0x8C02BC7C, false, true};
          else if (!nodiff)
            w = {0x8C02CF20, 0x8C02B804, true, true};
          else if (type == 64)
            w = {0x8C02A8F8, 0x8C02A4F4, false, false};
          else if (env)
            w = {0x8C02DBB0, 0x8C02D2A0, false, false};
          else
            w = {0x8C02E614, 0x8C02B3D8, true, false};
          // The argument list differs by writer: scale goes in only for stored coordinates and
          // diffuse only for writers that use it. Both places must match the target's parameters,
          // as in njCnkSimpleMultiTextureDiff.
          std::vector<ArgWord> words = {iw(strips), iw(buffer), iw(cw), iw(d)};
          if (w.scale)
            words.push_back(fw(scale));
          words.push_back(fw(a));
          if (w.diffuse)
            for (float f : {dr, dg, db})
              words.push_back(fw(f));
          for (float f : {am.r, am.g, am.b})
            words.push_back(fw(f));
          // By register, whatever the writer's own parameters' order.
          const uint32_t target = near_count == 0 ? w.plain : w.clip;
          r = call_in_registers(target, words.data(), static_cast<int>(words.size())).r0();
        }
        if (r != 0)
          njEndVertex(r);
      }
      c = next;
    }
  }
}

// Returns -1 when the sphere test rejects the model, else 0, even if both lists are missing.
int32_t multi_draw_model(uint32_t model, bool simple) {
  if ((rd(kControl3D) & 0x100) && rdf(model + cnkmodel::kRadius) > 0.0f && njCnkModelClip(model) != 0)
    return -1;
  // Cleared first so that an earlier model's choice does not linger, and settled before either
  // walk because both read it.
  wr(kDepthQueue, 0);
  if (rd(kControl3D) & 0x40) {
    carried::StackFrame frame(272);
    njCalcPoint(gptr<float>(0), gptr<float>(model + cnkmodel::kCentre), gptr<float>(frame.top() - 12));
    // The word at top - 4 is the centre's view z. Adding the radius gives the sphere's point
    // nearest the viewer: z = -10 with radius 3 gives -7, which is compared with the threshold.
    if (rdf(frame.top() - 4) + rdf(model + cnkmodel::kRadius) > rdf(kDepthQueueThreshold))
      wr(kDepthQueue, 1);
  }
  const uint32_t buffer = rd(kWorkBuffer);
  if (const uint32_t vlist = rd(model + cnkmodel::kVlist); vlist != 0) {
    if (simple)
      njCnkSimpleMultiVlist(vlist, buffer);
    else
      njCnkEasyMultiVlist(vlist, buffer);
  }
  if (const uint32_t plist = rd(model + cnkmodel::kPlist); plist != 0) {
    const int32_t near_count = rds(kModelClips);
    if (simple)
      njCnkSimpleMultiPlist(plist, near_count, buffer);
    else
      njCnkEasyMultiPlist(plist, near_count, buffer);
  }
  return 0;
}

// Replaces the whole flags word, including the marks for point lights and for the last light. k is
// not checked, so it must lie within the table.
void set_config(uint32_t set, uint32_t table, int32_t k) {
  wr(set + cnkmulti::kFlags, rd(table + 4 * static_cast<uint32_t>(k)));
}
// Changes just the bits in entry n's mask. With flags 0x09 and mask 0x08, switching off leaves
// 0x01, and any non-zero `on` sets the bit again.
void set_switch(uint32_t set, uint32_t table, int32_t n, int32_t on) {
  const uint32_t m = rd(table + 4 * static_cast<uint32_t>(n)), f = rd(set + cnkmulti::kFlags);
  wr(set + cnkmulti::kFlags, on != 0 ? f | m : f & ~m);
}

} // namespace

void njCnkEasyMultiVlist(uint32_t list, uint32_t buffer) {
  NINJA_ENTRY("njCnkEasyMultiVlist", 0x8C01C43A, list, buffer);
  multi_vlist(list, buffer, false);
}

void njCnkSimpleMultiVlist(uint32_t list, uint32_t buffer) {
  NINJA_ENTRY("njCnkSimpleMultiVlist", 0x8C029612, list, buffer);
  multi_vlist(list, buffer, true);
}

int32_t njCnkEasyMultiVertexVN(uint32_t job, uint32_t view_block) {
  NINJA_ENTRY("njCnkEasyMultiVertexVN", 0x8C01BE98, job, view_block);
  return carried::result(testing, multi_vertices(job, view_block, false));
}

int32_t njCnkSimpleMultiVertexVN(uint32_t job, uint32_t view_block, uint32_t third) {
  NINJA_ENTRY("njCnkSimpleMultiVertexVN", 0x8C02F128, job, view_block, third);
  return carried::result(testing, multi_vertices(job, view_block, true));
}

void njCnkSetEasyMultiLight(int32_t k) {
  NINJA_ENTRY("njCnkSetEasyMultiLight", 0x8C01A2C8, k);
  set_config(kEasyMultiLights, kEasyMultiConfigs, k);
}

void njCnkSetEasyMultiLightSwitch(int32_t n, int32_t on) {
  NINJA_ENTRY("njCnkSetEasyMultiLightSwitch", 0x8C01A2EA, n, on);
  set_switch(kEasyMultiLights, kEasyMultiSwitches, n, on);
}

void njCnkSetSimpleMultiLight(int32_t k) {
  NINJA_ENTRY("njCnkSetSimpleMultiLight", 0x8C029838, k);
  set_config(kSimpleMultiLights, kSimpleMultiConfigs, k);
}

void njCnkSetSimpleMultiLightSwitch(int32_t n, int32_t on) {
  NINJA_ENTRY("njCnkSetSimpleMultiLightSwitch", 0x8C02985A, n, on);
  set_switch(kSimpleMultiLights, kSimpleMultiSwitches, n, on);
}

int32_t njCnkEasyMultiDrawModel(uint32_t model) {
  NINJA_ENTRY("njCnkEasyMultiDrawModel", 0x8C01C596, model);
  return carried::result(testing, multi_draw_model(model, false));
}

int32_t njCnkSimpleMultiDrawModel(uint32_t model) {
  NINJA_ENTRY("njCnkSimpleMultiDrawModel", 0x8C029772, model);
  return carried::result(testing, multi_draw_model(model, true));
}

void njCnkEasyMultiPlist(uint32_t list, int32_t near_count, uint32_t buffer) {
  NINJA_ENTRY("njCnkEasyMultiPlist", 0x8C01BFC4, list, near_count, buffer);
  multi_plist(list, near_count, buffer, false);
}

void njCnkSimpleMultiPlist(uint32_t list, int32_t near_count, uint32_t buffer) {
  NINJA_ENTRY("njCnkSimpleMultiPlist", 0x8C028BEC, list, near_count, buffer);
  multi_plist(list, near_count, buffer, true);
}

uint32_t njCnkEasyMultiTexture(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float ar, float ag,
                               float ab, float scale) {
  NINJA_ENTRY("njCnkEasyMultiTexture", 0x8C01B500, strips, buffer, cw, d, a, ar, ag, ab, scale);
  // put_easy_multi expects ambient minus 1, so the subtraction is done once here for all strips.
  const Rgb k{ar - 1.0f, ag - 1.0f, ab - 1.0f};
  const uint32_t user = user_bytes(cw);
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  uint32_t p = strips, total = 0;
  for (int32_t s = 0; s < count; ++s) {
    // The sign of the count, a winding mark, is dropped because this writer does not test facing.
    const int32_t n = std::abs(rds16(p));
    p += 2;
    for (int32_t j = 0; j < n; ++j) {
      const TexturedVertex t = read_textured(p, buffer, scale);
      if (j >= 2)
        p += user;
      d = put_easy_multi(d, j == n - 1 ? kVertexEnd : kVertex, t.slot, t.u, t.v, a, k);
    }
    total += static_cast<uint32_t>(n);
  }
  wr(kStripVerticesIn, rd(kStripVerticesIn) + total);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + total);
  return carried::result(testing, d);
}

uint32_t njCnkEasyMultiPolygon(float a, float dr, float dg, float db, float ar, float ag, float ab, uint32_t strips,
                               uint32_t buffer, uint32_t cw, uint32_t d) {
  NINJA_ENTRY("njCnkEasyMultiPolygon", 0x8C01AB8C, a, dr, dg, db, ar, ag, ab, strips, buffer, cw, d);
  const uint32_t user = user_bytes(cw);
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  uint32_t p = strips, total = 0;
  for (int32_t s = 0; s < count; ++s) {
    const int32_t n = std::abs(rds16(p));
    p += 2;
    for (int32_t j = 0; j < n; ++j) {
      const uint32_t slot = buffer + 32u * static_cast<uint32_t>(rds16(p));
      p += 2 + (j >= 2 ? user : 0);
      wr(d, j == n - 1 ? kVertexEnd : kVertex);
      for (uint32_t k = 1; k < 4; ++k)
        wr(d + 4 * k, rd(slot + 4 * k));
      // Untextured vertices fit in 32 bytes, with the colour in the second 16 and one flush each.
      wrf(d + 16, rdf(slot + 16) * a);
      wrf(d + 20, rdf(slot + 20) * dr + ar);
      wrf(d + 24, rdf(slot + 24) * dg + ag);
      wrf(d + 28, rdf(slot + 28) * db + ab);
      flush(d);
      d += 32;
    }
    total += static_cast<uint32_t>(n);
  }
  wr(kStripVerticesIn, rd(kStripVerticesIn) + total);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + total);
  return carried::result(testing, d);
}

uint32_t njCnkSimpleMultiTextureDiff(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float scale, float a,
                                     float dr, float dg, float db, float ar, float ag, float ab) {
  NINJA_ENTRY("njCnkSimpleMultiTextureDiff", 0x8C02CF20, strips, buffer, cw, d, scale, a, dr, dg, db, ar, ag, ab);
  return carried::result(testing, simple_multi_strip(strips, buffer, cw, d, {a, dr, dg, db, ar, ag, ab}, true, scale));
}

uint32_t njCnkSimpleMultiPolygonDiffEnv(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float dr,
                                        float dg, float db, float ar, float ag, float ab) {
  NINJA_ENTRY("njCnkSimpleMultiPolygonDiffEnv", 0x8C02A174, strips, buffer, cw, d, a, dr, dg, db, ar, ag, ab);
  return carried::result(testing, simple_multi_strip(strips, buffer, cw, d, {a, dr, dg, db, ar, ag, ab}, false, 0.0f));
}

// Splits each strip into runs of triangles wholly at or beyond depth 1, and hands those that cross
// it to the near clipper.
uint32_t njCnkEasyMultiTextureClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float ar,
                                   float ag, float ab, float scale, float unused) {
  NINJA_ENTRY("njCnkEasyMultiTextureClip", 0x8C01ACA8, strips, buffer, cw, d, a, ar, ag, ab, scale, unused);
  const Rgb k{ar - 1.0f, ag - 1.0f, ab - 1.0f};
  // Taken from k instead of from ar, ag and ab, so any rounding in the subtraction carries over to
  // the clipped vertices.
  const Rgb t{k.r + 1.0f, k.g + 1.0f, k.b + 1.0f};
  const uint32_t user = user_bytes(cw);
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  uint32_t p = strips, read = 0, sent = 0;
  auto depth = [](const TexturedVertex& v) { return rdf(v.slot); };
  // Depth exactly 1 counts as beyond, so such a triangle stays in the run uncut.
  auto beyond = [&](const TexturedVertex& v) { return !(depth(v) < 1.0f); };
  for (int32_t s = 0; s < count; ++s) {
    const int32_t n = std::abs(rds16(p));
    p += 2;
    if (n < 3) { // fewer than a triangle: passed over
      for (int32_t j = 0; j < n; ++j)
        p += 6 + (j >= 2 ? user : 0);
      continue;
    }
    read += static_cast<uint32_t>(n);
    TexturedVertex pv = read_textured(p, buffer, scale), qv = read_textured(p, buffer, scale);
    uint32_t open = 0;
    for (int32_t j = 2; j < n; ++j) {
      const TexturedVertex rv = read_textured(p, buffer, scale);
      if (beyond(pv) && beyond(qv) && beyond(rv)) {
        if (open == 0) {
          d = put_easy_multi(d, kVertex, pv.slot, pv.u, pv.v, a, k);
          open = 1;
        }
        d = put_easy_multi(d, kVertex, qv.slot, qv.u, qv.v, a, k);
        ++open;
      } else {
        // The open run must be closed before the clipper writes, because its output is a separate
        // strip at the same pointer d.
        if (open > 0) {
          d = put_easy_multi(d, kVertexEnd, qv.slot, qv.u, qv.v, a, k);
          sent += open + 1;
        }
        // A triangle with all three corners nearer than depth 1 is dropped without a call.
        if (!(depth(pv) < 1.0f && depth(qv) < 1.0f && depth(rv) < 1.0f)) {
          carried::StackFrame frame(264);
          // Eight floats fill the SH-4 argument registers, so the ninth and tenth, t.g and t.b,
          // are also placed on the guest stack.
          wrf(guest::sp, t.g);
          wrf(guest::sp + 4, t.b);
          d = njCnkEasyMultiTextureNearClip(pv.slot, qv.slot, rv.slot, d, pv.u, pv.v, qv.u, qv.v, rv.u, rv.v, a, t.r,
                                            t.g, t.b);
        }
        open = 0;
      }
      p += user;
      pv = qv;
      qv = rv;
    }
    if (open > 0) {
      d = put_easy_multi(d, kVertexEnd, qv.slot, qv.u, qv.v, a, k);
      sent += open + 1;
    }
  }
  // Counts just the runs sent from here; the near clipper adds its own vertices to the same total.
  wr(kStripVerticesOut, rd(kStripVerticesOut) + sent);
  wr(kStripVerticesIn, rd(kStripVerticesIn) + read);
  return carried::result(testing, d);
}

uint32_t njCnkEasyMultiTextureNearClip(uint32_t p, uint32_t q, uint32_t r, uint32_t d, float up, float vp, float uq,
                                       float vq, float ur, float vr, float a, float tr, float tg, float tb) {
  NINJA_ENTRY("njCnkEasyMultiTextureNearClip", 0x8C01AF28, p, q, r, d, up, vp, uq, vq, ur, vr, a, tr, tg, tb);
  return carried::result(testing, multi_near_clip({p, q, r}, d, {up, vp, uq, vq, ur, vr}, a, {tr, tg, tb}));
}

} // namespace game
