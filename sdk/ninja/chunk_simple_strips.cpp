// The simple family's native strip writers: the strip walk that culls by
// facing (or lights the back faces of double-sided strips), splits strips at
// facing changes and hands triangles at the plane depth 1 to the near clips.
#include <cmath>
#include <cstdlib>

#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Turns strips of slot indices into 32-byte output vertices, dropping or relighting triangles that
// face away. The public writers differ only in the member bits and constants they hand to
// strip_walk, which returns the output address past its last vertex. With kNearCut set, a triangle
// that is not wholly beyond depth 1 leaves the strip and goes through a near clip entry to
// near_clip, which writes what remains as a strip of its own. The output address is passed on and
// returned at each step, so vertices follow one another without gaps.
enum Member : unsigned { kDouble = 1, kNearCut = 2, kD8 = 4, kTextured = 8 };

struct Vertex {
  uint32_t slot;
  float u = 0, v = 0;
};

inline uint32_t sign_bit(bool reversed) { return reversed ? 0x80000000u : 0u; }
// Light can only raise the base: s = 0.2 with v = 0.5 gives 0.7, while v = -0.5 leaves 0.2.
inline float base_intensity(float s, float v) {
  const float sum = s + v;
  return s <= sum ? sum : s;
}

uint32_t put(uint32_t d, uint32_t control, const Vertex& x, unsigned member, float s, bool reversed) {
  wr(d, control);
  for (uint32_t k = 1; k < 4; ++k)
    wr(d + 4 * k, rd(x.slot + 4 * k));
  if (member & kTextured) {
    wrf(d + 16, x.u);
    wrf(d + 20, x.v);
  }
  if (member & kD8) {
    wr(d + 24, rd(x.slot + 16));
    wr(d + 28, 0);
    flush(d);
  } else {
    const float v = rdf(x.slot + 16);
    wrf(d + 24, base_intensity(s, reversed ? -v : v));
    // The slot holds an odd power of the light, so turning the normal round only changes its sign.
    wr(d + 28, rd(x.slot + 20) ^ sign_bit(reversed));
    flush(d + 24);
  }
  return d + 32;
}

// Slides a window a, b, c along each strip. A visible triangle writes b, preceded by a when it
// opens an output strip, and end_strip writes the final corner with the end mark. Vertices 0 1 2
// 3, all visible and facing alike, come out as 0 and 1, then 2, then 3 as the end.
uint32_t strip_walk(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float scale, unsigned member) {
  // Control bit 31 swaps the winding that counts as facing, for all strips of the call.
  const float sign = static_cast<int32_t>(rd(kControl3D)) < 0 ? -1.0f : 1.0f;
  // The top two bits of cw give the number of 16-bit user words after each vertex from the third
  // on, and the low 14 bits the strip count: 0x4005 means 5 strips with 2 bytes to skip.
  const uint32_t user = 2 * (cw >> 14 & 3);
  const bool textured = (member & kTextured) != 0;
  uint32_t p = strips, read = 0, written = 0;
  // Advances p, so each vertex must be read exactly once and in order, even when its triangle is
  // culled.
  auto read_vertex = [&](int32_t k) {
    Vertex x{buffer + 32u * static_cast<uint32_t>(rds16(p))};
    p += 2;
    if (textured) {
      x.u = static_cast<float>(rds16(p)) * scale;
      x.v = static_cast<float>(rds16(p + 2)) * scale;
      p += 4;
    }
    if (k >= 2)
      p += user;
    return x;
  };
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  for (int32_t st = 0; st < count; ++st) {
    const int32_t l = rds16(p);
    p += 2;
    const int32_t n = std::abs(l);
    if (n < 3) { // fewer than a triangle: passed over
      for (int32_t k = 0; k < n; ++k)
        p += (textured ? 6 : 2) + (k >= 2 ? user : 0);
      continue;
    }
    read += static_cast<uint32_t>(n);
    // The sign of the length carries the winding: -5 is a strip of five vertices wound the other
    // way.
    float facing = l >= 0 ? sign : -sign;
    Vertex a = read_vertex(0), b = read_vertex(1);
    bool open = false, open_reversed = false;
    // Relies on b being the last corner of the previous triangle, so it runs before the window
    // slides or after the loop. With no strip open it does nothing.
    auto end_strip = [&] {
      if (open) {
        d = put(d, kVertexEnd, b, member, s, open_reversed);
        ++written;
        open = false;
      }
    };
    for (int32_t k = 2; k < n; ++k) {
      const Vertex c = read_vertex(k);
      bool ordinary = true;
      if (member & kNearCut) {
        const float da = rdf(a.slot), db = rdf(b.slot), dc = rdf(c.slot);
        // Depth exactly 1 passes for lit vertices but not for kD8, the same split the vertex
        // functions use when they count near vertices.
        const bool all =
            (member & kD8) ? (da > 1.0f && db > 1.0f && dc > 1.0f) : (da >= 1.0f && db >= 1.0f && dc >= 1.0f);
        if (!all) {
          ordinary = false;
          end_strip();
          // With no corner beyond the plane nothing would be left to draw. The double-sided test
          // lets depth exactly 1 through, but near_clip then finds no corner inside and writes
          // nothing.
          const bool beyond =
              (member & kDouble) ? (da >= 1.0f || db >= 1.0f || dc >= 1.0f) : (da > 1.0f || db > 1.0f || dc > 1.0f);
          if (beyond) {
            if (member & kD8)
              d = njCnkSimpleTextureD8NearClip(a.slot, b.slot, c.slot, d, a.u, a.v, b.u, b.v, c.u, c.v, facing);
            else if (!textured)
              d = njCnkSimplePolygonNearClip(a.slot, b.slot, c.slot, d, s, facing);
            else if (member & kDouble)
              d = njCnkSimpleTextureDbNearClip(a.slot, b.slot, c.slot, d, a.u, a.v, b.u, b.v, c.u, c.v, s, facing);
            else
              d = njCnkSimpleTextureNearClip(a.slot, b.slot, c.slot, d, a.u, a.v, b.u, b.v, c.u, c.v, s, facing);
          }
        }
      }
      if (ordinary) {
        const float ax = rdf(a.slot + 4), ay = rdf(a.slot + 8), bx = rdf(b.slot + 4), by = rdf(b.slot + 8);
        const float cx = rdf(c.slot + 4), cy = rdf(c.slot + 8);
        // Twice the signed screen area. With facing 1, corners (0,0), (0,10), (10,0) give -100 and
        // are drawn; swapping the last two gives 100, which counts as reversed. Zero area is
        // reversed as well.
        const float cross = facing * ((ay - by) * (cx - bx) - (ax - bx) * (cy - by));
        const bool reversed = cross >= 0.0f;
        // The two sides need opposite light at the same corner, so they cannot share an output
        // strip.
        if (open && reversed != open_reversed)
          end_strip();
        if ((member & kDouble) || cross < 0.0f) {
          if (!open) {
            d = put(d, kVertex, a, member, s, reversed);
            ++written;
            open = true;
            open_reversed = reversed;
          }
          d = put(d, kVertex, b, member, s, reversed);
          ++written;
        }
      }
      // Winding alternates along a strip, so this flips after culled and cut triangles too.
      facing = -facing;
      a = b;
      b = c;
    }
    end_strip();
  }
  wr(kStripVerticesIn, rd(kStripVerticesIn) + read);
  // near_clip adds its own vertices to this counter during the loop; reading it only now keeps
  // those additions.
  wr(kStripVerticesOut, rd(kStripVerticesOut) + written);
  return d;
}

// One corner prepared for clipping. Cuts are made in x, y and z because these vary linearly along
// an edge, which screen positions do not once depth varies.
struct Prepared {
  float sx, sy, w, u, v, base, p17, x, y, z;
  uint32_t colour;
};

// Gives a bit for each screen edge the corner lies past. A negative w means the corner is behind
// the eye, where the projection is mirrored, so left and right, and top and bottom, swap their
// bits.
uint32_t code(const Prepared& p) {
  if (!(p.w < 0.0f))
    return (p.sx > 640.0f ? 2u : p.sx < 0.0f ? 1u : 0u) | (p.sy < 0.0f ? 4u : 0u) | (p.sy > 480.0f ? 8u : 0u);
  return (p.sx > 0.0f ? 1u : 2u) | (p.sy > 0.0f ? 4u : 8u);
}

// Cuts one triangle at depth 1 and returns the output address after the result, or d unchanged
// when nothing is drawn.
uint32_t near_clip(const uint32_t (&slots)[3], uint32_t d, const float (&uv)[6], float s, float facing,
                   unsigned member) {
  // With this control bit set, triangles that would need cutting are dropped whole.
  if (rd(kControl3D) & 0x10000)
    return d;
  const bool view_space = (member & (kDouble | kD8)) != 0;
  const float cx = rdf(kCentreX), cy = rdf(kCentreY);
  const float ix = rdf(kInvScaleX), iy = rdf(kInvScaleY);
  Prepared in[3];
  for (int i = 0; i < 3; ++i) {
    const uint32_t sl = slots[i];
    Prepared& p = in[i];
    p.sx = rdf(sl + 4);
    p.sy = rdf(sl + 8);
    p.w = rdf(sl + 12);
    p.u = uv[2 * i];
    p.v = uv[2 * i + 1];
    // The same slot word is read both as a packed colour and, on the next line, as light; the
    // member bits decide which of the two is written.
    p.colour = rd(sl + 16);
    p.base = base_intensity(s, rdf(sl + 16));
    p.p17 = rdf(sl + 20);
    p.z = rdf(sl);
    // Undoes the perspective division: at depth 2, a point 150 from the centre gives 300, its view
    // x times the screen scale.
    p.x = p.z * (p.sx - cx);
    p.y = p.z * (p.sy - cy);
    if (view_space) {
      p.x = p.x * ix;
      p.y = p.y * iy;
    }
  }
  // A bit common to all three corners puts the whole triangle past one screen edge.
  if (!view_space && (code(in[0]) & code(in[1]) & code(in[2])))
    return d;
  const Prepared &p0 = in[0], &p1 = in[1], &p2 = in[2];
  // The triple product of the corners gives the facing without dividing by depth, so it still
  // holds when some corners are behind the eye, where the screen area does not.
  const float det = std::fma(p0.x * p1.y - p0.y * p1.x, p2.z,
                             std::fma(p0.y * p1.z - p1.y * p0.z, p2.x, p2.y * (p0.z * p1.x - p1.z * p0.x)));
  const float fd = facing * det;
  bool reversed = false;
  if (member & kD8) {
    if (!(fd < 0.0f))
      return d;
  } else if (member & kDouble) {
    // In view space the facing triangles give a negative product.
    reversed = fd > 0.0f;
    if (reversed)
      for (Prepared& p : in) {
        // The light is read again because base has already been clamped to s and no longer shows a
        // negative value.
        const float v = rdf(slots[&p - in] + 16);
        p.base = base_intensity(s, -v);
        p.p17 = std::bit_cast<float>(bits(p.p17) ^ 0x80000000u);
      }
  } else if (!(fd > 0.0f)) {
    return d;
  }
  Prepared out[4];
  int n = 0;
  const float kx = rdf(kScaleX), ky = rdf(kScaleY);
  // Each edge adds its crossing point, then its end corner if that is inside, so out runs round
  // the outline in order. One corner inside gives three points, two give four.
  const int edges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  for (const auto& e : edges) {
    const Prepared &a = in[e[0]], &b = in[e[1]];
    const bool a_in = a.z > 1.0f, b_in = b.z > 1.0f;
    if (a_in != b_in && n < 4) {
      // From depth 0.5 to 2.5, t is 0.5 / 2 = 0.25. The divisor cannot be zero, as the two ends
      // lie on different sides of the plane.
      const float t = (1.0f - a.z) / (b.z - a.z);
      Prepared& c = out[n++];
      const float x = std::fma(t, b.x - a.x, a.x), y = std::fma(t, b.y - a.y, a.y);
      if (member & kD8) {
        c.sx = std::fma(kx, x, cx);
        c.sy = std::fma(ky, y, cy);
      } else {
        c.sx = cx + x;
        c.sy = cy + y;
      }
      // This is one over the depth, which is 1 on the cutting plane.
      c.w = 1.0f;
      c.u = std::fma(t, b.u - a.u, a.u);
      c.v = std::fma(t, b.v - a.v, a.v);
      c.base = std::fma(t, b.base - a.base, a.base);
      c.p17 = std::fma(t, b.p17 - a.p17, a.p17);
      c.colour = 0;
      // Each byte is blended by itself and masked, so no channel can spill into its neighbour.
      for (int sh = 0; sh < 32; sh += 8) {
        const float ca = static_cast<float>(a.colour >> sh & 0xFF), cb = static_cast<float>(b.colour >> sh & 0xFF);
        c.colour |= (static_cast<uint32_t>(cpu::ftrc(std::fma(t, cb - ca, ca))) & 0xFF) << sh;
      }
    }
    if (b_in && n < 4)
      out[n++] = b;
  }
  if (n < 3)
    return d;
  auto write = [&](const Prepared& c, uint32_t control) {
    wr(d, control);
    wrf(d + 4, c.sx);
    wrf(d + 8, c.sy);
    wrf(d + 12, c.w);
    if (member & kTextured) {
      wrf(d + 16, c.u);
      wrf(d + 20, c.v);
    }
    if (member & kD8) {
      wr(d + 24, c.colour);
      wr(d + 28, 0);
    } else {
      wrf(d + 24, c.base);
      if (member & kTextured)
        wrf(d + 28, c.p17);
    }
    flush(d);
    d += 32;
  };
  write(out[0], kVertex);
  write(out[1], kVertex);
  // A strip zigzags while out follows the outline, so four points are written as 0, 1, 3, 2.
  if (n == 4)
    write(out[3], kVertex);
  write(out[2], kVertexEnd);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + static_cast<uint32_t>(n));
  return d;
}

} // namespace

uint32_t njCnkSimpleTexture(float s, float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f6,
                            float f7, uint32_t r13, uint32_t r14) {
  NINJA_ENTRY("njCnkSimpleTexture", 0x8C028558, s, scale, strips, buffer, cw, d, f6, f7, r13, r14);
  // Without kNearCut no depth is tested, so this writer needs vertices that all passed the near
  // count. The parameters f6, f7, r13 and r14 go only to the entry macro.
  return carried::result(testing, strip_walk(strips, buffer, cw, d, s, scale, kTextured));
}

uint32_t njCnkSimpleTextureDb(float s, float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f6,
                              float f7, uint32_t r13, uint32_t r14) {
  NINJA_ENTRY("njCnkSimpleTextureDb", 0x8C025888, s, scale, strips, buffer, cw, d, f6, f7, r13, r14);
  return carried::result(testing, strip_walk(strips, buffer, cw, d, s, scale, kTextured | kDouble));
}

uint32_t njCnkSimpleTextureClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float scale) {
  NINJA_ENTRY("njCnkSimpleTextureClip", 0x8C02209C, strips, buffer, cw, d, s, scale);
  return carried::result(testing, strip_walk(strips, buffer, cw, d, s, scale, kTextured | kNearCut));
}

uint32_t njCnkSimpleTextureDbClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float scale) {
  NINJA_ENTRY("njCnkSimpleTextureDbClip", 0x8C02503C, strips, buffer, cw, d, s, scale);
  return carried::result(testing, strip_walk(strips, buffer, cw, d, s, scale, kTextured | kDouble | kNearCut));
}

uint32_t njCnkSimplePolygonClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float unused) {
  NINJA_ENTRY("njCnkSimplePolygonClip", 0x8C01D14C, strips, buffer, cw, d, s, unused);
  // The scale can be 0 because, without kTextured, a strip holds indices and no texture
  // coordinates.
  return carried::result(testing, strip_walk(strips, buffer, cw, d, s, 0.0f, kNearCut));
}

uint32_t njCnkSimpleTextureD8(float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f5,
                              float f6, float f7, uint32_t r13, uint32_t r14) {
  NINJA_ENTRY("njCnkSimpleTextureD8", 0x8C024E7C, scale, strips, buffer, cw, d, f5, f6, f7, r13, r14);
  // The base intensity is 0 because kD8 vertices are written with their own colour and no light.
  return carried::result(testing, strip_walk(strips, buffer, cw, d, 0.0f, scale, kTextured | kD8));
}

uint32_t njCnkSimpleTextureD8Clip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float scale) {
  NINJA_ENTRY("njCnkSimpleTextureD8Clip", 0x8C022320, strips, buffer, cw, d, scale);
  return carried::result(testing, strip_walk(strips, buffer, cw, d, 0.0f, scale, kTextured | kD8 | kNearCut));
}

uint32_t njCnkSimpleTextureNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                    float v1, float u2, float v2, float s, float facing) {
  NINJA_ENTRY("njCnkSimpleTextureNearClip", 0x8C028044, p0, p1, p2, d, u0, v0, u1, v1, u2, v2, s, facing);
  return carried::result(testing, near_clip({p0, p1, p2}, d, {u0, v0, u1, v1, u2, v2}, s, facing, kTextured));
}

uint32_t njCnkSimpleTextureDbNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                      float v1, float u2, float v2, float s, float facing) {
  NINJA_ENTRY("njCnkSimpleTextureDbNearClip", 0x8C0253F8, p0, p1, p2, d, u0, v0, u1, v1, u2, v2, s, facing);
  return carried::result(testing, near_clip({p0, p1, p2}, d, {u0, v0, u1, v1, u2, v2}, s, facing, kTextured | kDouble));
}

uint32_t njCnkSimplePolygonNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float s, float facing) {
  NINJA_ENTRY("njCnkSimplePolygonNearClip", 0x8C020E80, p0, p1, p2, d, s, facing);
  // The zero coordinates are carried through the cut but never written, since kTextured is not
  // set.
  return carried::result(testing, near_clip({p0, p1, p2}, d, {0, 0, 0, 0, 0, 0}, s, facing, 0));
}

uint32_t njCnkSimpleTextureD8NearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                      float v1, float u2, float v2, float facing) {
  NINJA_ENTRY("njCnkSimpleTextureD8NearClip", 0x8C02480C, p0, p1, p2, d, u0, v0, u1, v1, u2, v2, facing);
  return carried::result(testing, near_clip({p0, p1, p2}, d, {u0, v0, u1, v1, u2, v2}, 0.0f, facing, kTextured | kD8));
}

} // namespace game
