// The easy chunk family: vertex transforms into 16-byte work-buffer entries,
// and the strip writers that turn strip chunks into vertex parameters, with
// their per-triangle test and cut at the plane z' = -1.
#include <cmath>
#include <cstdlib>

#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// One 16-byte entry through the store queues: the screen position, 1/w and
// the colour word; every second entry completes a 32-byte line.
struct EntryWriter {
  uint32_t at;
  // Counts entries, not bytes; its low bit tells whether the current line is half full.
  uint32_t written = 0;
  void put(float sx, float sy, float q, uint32_t colour) {
    wrf(at, sx);
    wrf(at + 4, sy);
    wrf(at + 8, q);
    wr(at + 12, colour);
    // The odd entry fills the second half of its line, so the flush has to come before `at` moves
    // on to the next one. The pairing relies on the starting address being 32-byte aligned.
    if (written & 1)
      flush(at);
    ++written;
    at += 16;
  }
  void close() {
    // An odd total leaves half a line unsent. After three entries `at` stands 48 bytes past the
    // start, still inside the line that begins at 32, so it serves as the flush address.
    if (written & 1)
      flush(at);
  }
};

// The screen position and 1/w of a model-space point; whether it lies at or
// behind the plane z' = -1 (or its depth is not a number).
struct Projected {
  float sx, sy, q;
  bool clipped;
};
Projected project_easy(float x, float y, float z) {
  const float zv = view(2, x, y, z);
  // View depth is negative in front of the eye, so q comes out positive there: zv = -2 gives 0.5,
  // zv = -0.5 gives 2 and zv = 1 gives -1. The clip writers later tell the cases apart from q
  // alone.
  const float q = -1.0f / zv;
  const float xv = view(0, x, y, z);
  const float sx = std::fma(q, rdf(kScaleX) * xv, rdf(kCentreX));
  const float yv = view(1, x, y, z);
  const float sy = std::fma(q, rdf(kScaleY) * yv, rdf(kCentreY));
  // The test is negated instead of written as zv >= -1 because a NaN fails both comparisons and
  // must count as clipped.
  return {sx, sy, q, !(zv < -1.0f)};
}

// Coloured vertices: position, then the ARGB word at `colour`.
int32_t easy_coloured(uint32_t block, uint32_t stride, uint32_t colour) {
  // An empty or negative count returns before the source and queue addresses are read.
  const int32_t n = rds(block + cnklight::kCount);
  if (n <= 0)
    return 0;
  uint32_t v = rd(block + cnklight::kSource);
  EntryWriter out{rd(block + cnklight::kQueue)};
  int32_t clipped = 0;
  for (int32_t i = 0; i < n; ++i, v += stride) {
    const Projected p = project_easy(rdf(v), rdf(v + 4), rdf(v + 8));
    clipped += p.clipped;
    // A clipped vertex still gets its entry. Strips pick entries by position, so leaving one out
    // would shift all later indices, and the near clip needs the q of the points behind the plane.
    out.put(p.sx, p.sy, p.q, rd(v + colour));
  }
  out.close();
  return clipped;
}

// --- strips ---

inline uint32_t user_bytes(uint32_t cw) { return 2 * (cw >> 14 & 3); }

// A strip vertex as the writers take it: its work-buffer entry and its
// texture coordinates.
struct StripVertex {
  uint32_t entry;
  float u = 0, v = 0;
};

// Reads strip vertex k (from 0) at `p` and moves past it and its user words.
StripVertex read_vertex(uint32_t& p, uint32_t work, bool textured, float scale, int32_t k, uint32_t user) {
  // The strip holds an entry index, scaled here by the 16-byte entry size: index 3 means work +
  // 48.
  StripVertex s{work + 16u * static_cast<uint32_t>(rds16(p))};
  p += 2;
  if (textured) {
    s.u = static_cast<float>(rds16(p)) * scale;
    s.v = static_cast<float>(rds16(p + 2)) * scale;
    p += 4;
  }
  // User words belong to triangles, and the third vertex is the first to complete one, so vertices
  // 0 and 1 carry none.
  if (k >= 2)
    p += user;
  return s;
}

// Moves past a strip of n vertices without writing it.
void skip_strip(uint32_t& p, int32_t n, bool textured, uint32_t user) {
  // The step must match read_vertex byte for byte, or the next strip's count would be read from
  // the wrong place. A textured strip of two vertices takes 12 bytes.
  for (int32_t k = 0; k < n; ++k)
    p += (textured ? 6 : 2) + (k >= 2 ? user : 0);
}

// One vertex parameter from a work-buffer entry. `word7` says what goes into
// word 7: the textured form's colour minus 1, 0xF0000000, or nothing.
enum class Word7 { kColourLessOne, kEnd, kNone };
// Sends one 32-byte parameter and returns the address for the next. The entry's x, y and q go to
// words 1 to 3 and its colour word to word 6, whichever kind of colour it holds.
uint32_t put_vertex(uint32_t d, uint32_t control, const StripVertex& s, bool textured, Word7 word7) {
  wr(d, control);
  wr(d + 4, rd(s.entry));
  wr(d + 8, rd(s.entry + 4));
  wr(d + 12, rd(s.entry + 8));
  const uint32_t colour = rd(s.entry + 12);
  if (textured) {
    wrf(d + 16, s.u);
    wrf(d + 20, s.v);
  }
  wr(d + 24, colour);
  if (word7 == Word7::kColourLessOne)
    wrf(d + 28, std::bit_cast<float>(colour) - 1.0f);
  else if (word7 == Word7::kEnd)
    wr(d + 28, kVertexEnd);
  flush(d);
  return d + 32;
}

// Writes whole strips without looking at q; the depth test is left to clip_strips.
uint32_t plain_strips(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, bool textured, float scale) {
  // The control word packs two values: 0x4005 means 2 user bytes per triangle and 5 strips.
  const uint32_t user = user_bytes(cw);
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  const Word7 word7 = textured ? Word7::kColourLessOne : Word7::kEnd;
  uint32_t p = strips, total = 0;
  for (int32_t s = 0; s < count; ++s) {
    // The stored count may be negative; its magnitude alone sets the number of vertices.
    const int32_t n = std::abs(rds16(p));
    p += 2;
    // The untextured writer takes at least three vertices a strip; a shorter
    // one is passed over.
    if (n == 0 || (!textured && n < 3)) {
      skip_strip(p, n, textured, user);
      continue;
    }
    // The end control on the last vertex closes the strip: four vertices go out as three kVertex
    // and one kVertexEnd.
    for (int32_t k = 0; k < n; ++k)
      d = put_vertex(d, k == n - 1 ? kVertexEnd : kVertex, read_vertex(p, work, textured, scale, k, user), textured,
                     word7);
    total += static_cast<uint32_t>(n);
  }
  // Each vertex taken is written once here, so both counters grow by the same total.
  wr(kStripVerticesIn, rd(kStripVerticesIn) + total);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + total);
  return d;
}

inline float entry_q(const StripVertex& s) { return rdf(s.entry + 8); }
// With q = -1/z', this range means z' <= -1. Points nearer than the plane have q above 1, points
// behind the eye have a negative q, and a NaN fails.
inline bool in_front(float q) { return q > 0.0f && q <= 1.0f; }
// Leaves out q = 1, a corner lying on the plane itself. A triangle with no corner strictly beyond
// the plane shows no area, so it isn't worth cutting.
inline bool strictly_in_front(float q) { return q > 0.0f && q < 1.0f; }

// Slides a window a, b, c along each strip and writes one vertex late: while a run is open, a has
// been sent and b waits, because its control word depends on whether the next triangle passes.
// With five vertices and the last one behind the plane, 0, 1 and 2 go out as kVertex, 3 goes out
// as kVertexEnd, and triangle 2, 3, 4 goes to the near clip.
uint32_t clip_strips(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, bool textured, float scale) {
  const uint32_t user = user_bytes(cw);
  const int32_t count = static_cast<int32_t>(cw & 0x3FFF);
  const Word7 word7 = textured ? Word7::kColourLessOne : Word7::kNone;
  uint32_t p = strips, taken = 0, written = 0;
  for (int32_t s = 0; s < count; ++s) {
    const int32_t n = std::abs(rds16(p));
    p += 2;
    if (n < 3) { // a strip of fewer than one triangle is passed over
      skip_strip(p, n, textured, user);
      continue;
    }
    taken += static_cast<uint32_t>(n);
    StripVertex a = read_vertex(p, work, textured, scale, 0, user);
    StripVertex b = read_vertex(p, work, textured, scale, 1, user);
    // Vertices sent in the open output strip; 0 means that none is open.
    uint32_t run = 0;
    for (int32_t k = 2; k < n; ++k) {
      const StripVertex c = read_vertex(p, work, textured, scale, k, user);
      const float qa = entry_q(a), qb = entry_q(b), qc = entry_q(c);
      if (in_front(qa) && in_front(qb) && in_front(qc)) {
        if (run == 0) {
          d = put_vertex(d, kVertex, a, textured, word7);
          run = 1;
        }
        d = put_vertex(d, kVertex, b, textured, word7);
        ++run;
      } else {
        // The open strip has to be ended before the near clip writes, since that function emits a
        // complete strip of its own at d.
        if (run > 0) {
          d = put_vertex(d, kVertexEnd, b, textured, word7);
          written += run + 1;
        }
        if (strictly_in_front(qa) || strictly_in_front(qb) || strictly_in_front(qc))
          d = textured ? njCnkEasyTextureNearClip(a.entry, b.entry, c.entry, d, a.u, a.v, b.u, b.v, c.u, c.v)
                       : njCnkEasyPolygonNearClip(a.entry, b.entry, c.entry, d);
        run = 0;
      }
      a = b;
      b = c;
    }
    // After the last shift b holds the strip's final vertex, which is still unsent if a run is
    // open.
    if (run > 0) {
      d = put_vertex(d, kVertexEnd, b, textured, word7);
      written += run + 1;
    }
  }
  wr(kStripVerticesIn, rd(kStripVerticesIn) + taken);
  // The near clip has already added its own vertices to this counter, so `written` leaves them
  // out, and the counter is read after the loop to keep them.
  wr(kStripVerticesOut, rd(kStripVerticesOut) + written);
  return d;
}

// A vertex of the cut polygon.
struct Cut {
  float sx, sy, q, u, v;
  uint32_t colour;
  float w, x, y; // W = 1/q, and the position relative to the screen centre times W
};

// Bits 1, 2, 4 and 8 stand for left, right, above and below a 640 by 480 screen. A negative q
// flips the sides and always yields one horizontal and one vertical bit: (700, 100) gives 2 with a
// positive q but 5 with a negative one.
uint32_t outcode(float x, float y, float q) {
  if (q < 0.0f)
    return (x > 0.0f ? 1u : 2u) | (y > 0.0f ? 4u : 8u);
  return (x < 0.0f ? 1u : 0u) | (x > 640.0f ? 2u : 0u) | (y < 0.0f ? 4u : 0u) | (y > 480.0f ? 8u : 0u);
}

// A colour between two: ARGB words component by component, or intensities.
uint32_t blend_colour(uint32_t p, uint32_t q, float t, bool argb) {
  if (!argb) {
    const float a = std::bit_cast<float>(p), b = std::bit_cast<float>(q);
    return bits(std::fma(t, b - a, a));
  }
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Signed differences let a component fall as well as rise. From 0x10 to 0x20 at t = 0.25 the
    // result is 16 + 4 = 0x14.
    const int32_t pk = static_cast<int32_t>(p >> shift & 0xFF), qk = static_cast<int32_t>(q >> shift & 0xFF);
    const float c = std::fma(t, static_cast<float>(qk - pk), static_cast<float>(pk));
    out |= (static_cast<uint32_t>(cpu::ftrc(c)) & 0xFF) << shift;
  }
  return out;
}

// Undoes the perspective divide, cuts the triangle at W = 1 and writes what remains as one strip
// of three or four vertices. When nothing is drawn, d comes back unchanged.
uint32_t near_clip(const uint32_t (&entries)[3], uint32_t d, const float (&uv)[6], bool textured) {
  if (rd(kControl3D) & 0x10000)
    return d;
  const float cx = rdf(kCentreX), cy = rdf(kCentreY);
  Cut in[3];
  uint32_t common = 0xF;
  for (int i = 0; i < 3; ++i) {
    const uint32_t e = entries[i];
    Cut& c = in[i];
    c = {rdf(e), rdf(e + 4), rdf(e + 8), uv[2 * i], uv[2 * i + 1], rd(e + 12), 0, 0, 0};
    // A bit survives the AND if all three corners share that side, and then the triangle can't
    // reach the screen. Codes 1, 5 and 1 leave 1 and drop it; 1, 2 and 4 leave 0.
    common &= outcode(c.sx, c.sy, c.q);
    c.w = 1.0f / c.q;
    // Positions times W vary linearly along an edge, which screen positions do not, so the cut is
    // interpolated in this form.
    c.x = c.w * (c.sx - cx);
    c.y = c.w * (c.sy - cy);
  }
  if (common != 0)
    return d;
  const bool flat = rd(kFlatShading) != 0;
  const bool argb = rd(kVertexType) == 35;
  // Untextured flat triangles carry colour 0 in their first two output vertices; the third
  // corner's colour is filled in from the third vertex on.
  const bool colours = textured || !flat;
  Cut out[4];
  int n = 0;
  const int edges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  // Each edge adds its crossing point first and then its end corner if that lies in front, which
  // keeps the polygon in order. One corner in front gives three vertices, two give four, the most
  // a single plane can produce.
  for (const auto& edge : edges) {
    const Cut &p = in[edge[0]], &q = in[edge[1]];
    const bool p_in = p.w > 1.0f, q_in = q.w > 1.0f;
    if (p_in != q_in && n < 4) {
      // One W is above 1 and the other isn't, so the divisor can't be zero and t stays within 0 to
      // 1. From W = 3 to W = 0.5, t = -2 / -2.5 = 0.8, and 3 - 0.8 * 2.5 = 1.
      const float t = (1.0f - p.w) / (q.w - p.w);
      Cut& c = out[n++];
      c.x = std::fma(q.x - p.x, t, p.x);
      c.y = std::fma(q.y - p.y, t, p.y);
      c.u = std::fma(q.u - p.u, t, p.u);
      c.v = std::fma(q.v - p.v, t, p.v);
      // On the plane W is 1, so adding the screen centre is the whole projection.
      c.sx = c.x + cx;
      c.sy = c.y + cy;
      c.q = 1.0f;
      c.colour = colours ? blend_colour(p.colour, q.colour, t, argb) : 0;
    }
    if (q_in && n < 4) {
      out[n] = q;
      if (!colours)
        out[n].colour = 0;
      ++n;
    }
  }
  // Fewer than three vertices in front leave nothing to draw.
  if (n < 3)
    return d;
  if (flat)
    for (int i = 2; i < n; ++i)
      out[i].colour = in[2].colour;
  auto put = [&](const Cut& c, uint32_t control) {
    wr(d, control);
    wrf(d + 4, c.sx);
    wrf(d + 8, c.sy);
    wrf(d + 12, c.q);
    if (textured) {
      wrf(d + 16, c.u);
      wrf(d + 20, c.v);
    }
    wr(d + 24, c.colour);
    if (textured)
      wrf(d + 28, std::bit_cast<float>(c.colour) - 1.0f);
    flush(d);
    d += 32;
  };
  put(out[0], kVertex);
  put(out[1], kVertex);
  // A strip needs the quad's corners in zigzag order: 0, 1, 3, 2 yields triangles 0-1-3 and 1-3-2,
  // which cover the polygon 0-1-2-3.
  if (n == 4)
    put(out[3], kVertex);
  put(out[2], kVertexEnd);
  wr(kStripVerticesOut, rd(kStripVerticesOut) + static_cast<uint32_t>(n));
  return d;
}

} // namespace

int32_t njCnkEasyVertexVD8(uint32_t block) {
  NINJA_ENTRY("njCnkEasyVertexVD8", 0x8C019890, block);
  return carried::result(testing, easy_coloured(block, 16, 12));
}

int32_t njCnkEasyVertexVND8(uint32_t block) {
  NINJA_ENTRY("njCnkEasyVertexVND8", 0x8C0199D4, block);
  // These vertices are 28 bytes long, and the 12 bytes between position and colour are passed
  // over.
  return carried::result(testing, easy_coloured(block, 28, 24));
}

// Lights each vertex instead of copying a colour: the entry's last word receives the bits of a
// float intensity.
int32_t njCnkEasyVertexVN(uint32_t block, uint32_t stack2) {
  NINJA_ENTRY("njCnkEasyVertexVN", 0x8C019B60, block, stack2);
  const int32_t n = rds(block + cnklight::kCount);
  if (n <= 0)
    return carried::result(testing, int32_t{0});
  const float k = rdf(block + cnklight::kIntensity), ambient = rdf(block + cnklight::kAmbient);
  const float lx = rdf(block), ly = rdf(block + 4), lz = rdf(block + 8);
  // The light direction in model space: the transpose of the matrix's 3x3.
  float light[3];
  // Turning the light once into model space leaves a single dot product per vertex, with no normal
  // to transform.
  for (int r = 0; r < 3; ++r)
    light[r] =
        k * fipr({prod(xf(4 * r), lx), prod(xf(4 * r + 1), ly), prod(xf(4 * r + 2), lz), prod(xf(4 * r + 3), 0.0f)});
  uint32_t v = rd(block + cnklight::kSource);
  EntryWriter out{rd(block + cnklight::kQueue)};
  int32_t clipped = 0;
  for (int32_t i = 0; i < n; ++i, v += 24) {
    const Projected p = project_easy(rdf(v), rdf(v + 4), rdf(v + 8));
    clipped += p.clipped;
    // Ambient is a term of the sum and also its floor: with ambient 0.2, a dot product of 0.5
    // gives 0.7, while -0.5 gives -0.3 and is raised to 0.2. There is no upper limit here.
    const float intensity = fipr(
        {prod(light[0], rdf(v + 12)), 0.0, prod(light[1], rdf(v + 16)), prod(light[2], rdf(v + 20)), dbl(ambient)});
    out.put(p.sx, p.sy, p.q, bits(ambient < intensity ? intensity : ambient));
  }
  out.close();
  return carried::result(testing, clipped);
}

uint32_t njCnkEasyTexture(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, float scale) {
  NINJA_ENTRY("njCnkEasyTexture", 0x8C0196FC, strips, work, cw, d, scale);
  return carried::result(testing, plain_strips(strips, work, cw, d, true, scale));
}

uint32_t njCnkEasyPolygon(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d) {
  NINJA_ENTRY("njCnkEasyPolygon", 0x8C01835C, strips, work, cw, d);
  return carried::result(testing, plain_strips(strips, work, cw, d, false, 0.0f));
}

uint32_t njCnkEasyTextureClip(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, float scale) {
  NINJA_ENTRY("njCnkEasyTextureClip", 0x8C018F1C, strips, work, cw, d, scale);
  return carried::result(testing, clip_strips(strips, work, cw, d, true, scale));
}

uint32_t njCnkEasyPolygonClip(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d) {
  NINJA_ENTRY("njCnkEasyPolygonClip", 0x8C017C28, strips, work, cw, d);
  return carried::result(testing, clip_strips(strips, work, cw, d, false, 0.0f));
}

uint32_t njCnkEasyTextureNearClip(uint32_t a, uint32_t b, uint32_t c, uint32_t d, float ua, float va, float ub,
                                  float vb, float uc, float vc) {
  NINJA_ENTRY("njCnkEasyTextureNearClip", 0x8C019140, a, b, c, d, ua, va, ub, vb, uc, vc);
  return carried::result(testing, near_clip({a, b, c}, d, {ua, va, ub, vb, uc, vc}, true));
}

uint32_t njCnkEasyPolygonNearClip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  NINJA_ENTRY("njCnkEasyPolygonNearClip", 0x8C017DEC, a, b, c, d);
  // The zero coordinates are placeholders; the untextured path never writes them out.
  return carried::result(testing, near_clip({a, b, c}, d, {0, 0, 0, 0, 0, 0}, false));
}

} // namespace game
