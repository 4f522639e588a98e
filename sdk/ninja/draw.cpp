// 2-D and 3-D polygon and texture primitives: one 32-byte vertex parameter
// per vertex through the store queues; the 3-D textured ones are transformed
// and projected into the vertex work buffer first.
#include "sdk/ninja/draw.h"

#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

constexpr uint32_t kTexTransMode = 0x0210000A, kTexOpaqueMode = 0x0008000A;
constexpr uint32_t kPolyTransMode = 0x02100002, kPolyOpaqueMode = 0x00080002;

// NJS_TEXTURE_VTX: x, y, z, u, v, colour; NJS_POLYGON_VTX: x, y, z, colour.
constexpr uint32_t kTextureVertex = 24, kPolygonVertex = 16;

// Writes the work records of the vertices; -1 when one lies beyond the far
// plane (the loop stops there), 1 when one reaches the near plane, else 0.
int transform_texture_vertices(uint32_t vertices, int32_t count) {
  const uint32_t w = rd(kWorkBuffer);
  int answer = 0;
  // One vertex beyond the far plane gives up the whole primitive: the callers send nothing on -1,
  // and the records already written are simply overwritten by a later call.
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t v = vertices + kTextureVertex * i;
    float row[4];
    project(rdf(v), rdf(v + 4), rdf(v + 8), row);
    // Visible points have negative view z, while the near and far distances are stored as positive
    // numbers.
    const float depth = -row[2];
    if (rdf(kFar) < depth)
      return -1;
    // With an ordinary affine matrix row[3] is 1 and this is 1 / depth, so depth 4 gives 0.25. It
    // also scales x and y to the screen below.
    const float inv = row[3] / depth;
    const uint32_t r = w + work::kSize * i;
    wr(r + work::kColour, rd(v + 20));
    wr(r + work::kV, rd(v + 16));
    wr(r + work::kU, rd(v + 12));
    wrf(r + work::kInvW, inv);
    wrf(r + work::kScreenY, rdf(kCentreY) + (rdf(kScaleY) * row[1]) * inv);
    wrf(r + work::kScreenX, rdf(kCentreX) + (rdf(kScaleX) * row[0]) * inv);
    // Tested after the record is written, because the clipper needs the records of hidden vertices
    // too. The loop goes on, since a later vertex may still lie beyond the far plane.
    if (depth <= rdf(kNear))
      answer = 1;
  }
  return answer;
}

// Sends the work records from address a and returns the address after the last vertex sent. With
// clip set the near-plane clipper decides how many vertices go out, so the result can differ from
// a + 32 * count.
uint32_t write_texture_vertices(int32_t count, uint32_t a, bool clip) {
  const uint32_t w = rd(kWorkBuffer);
  if (clip)
    return njTextureClip3DP(gptr<uint32_t>(w), count, a, 0);
  for (int32_t i = 0; i < count; ++i, a += 32) {
    const uint32_t r = w + work::kSize * i;
    // The end control word on the last vertex closes the strip; without it the next vertices would
    // continue it.
    put_work_vertex(a, r, i == count - 1 ? kVertexEnd : kVertex);
    wr(a + 28, rd(kCentreY));
    flush(a);
  }
  return a;
}

// Opens a batch: the colour mode is set first, then start gives the address of the first vertex.
// That address is kept in kBatchNext, from which the SetData and End calls carry on.
uint32_t open_batch(uint32_t mode, uint32_t (*start)()) {
  set_colour_mode(mode);
  const uint32_t a = start();
  wr(kBatchNext, a);
  return a;
}

} // namespace

// Leaves word 7 and the flush to the caller, which can thus still add to the vertex before it is
// sent.
void put_work_vertex(uint32_t a, uint32_t record, uint32_t control) {
  wr(a, control);
  wr(a + 4, rd(record + work::kScreenX));
  wr(a + 8, rd(record + work::kScreenY));
  wr(a + 12, rd(record + work::kInvW));
  wr(a + 16, rd(record + work::kU));
  wr(a + 20, rd(record + work::kV));
  wr(a + 24, rd(record + work::kColour));
}

// The fourth input is 1, so the translation terms are added as they stand. Elements r, r + 4, r +
// 8 and r + 12 make up output r; transform_texture_vertices takes row[2] for the depth and row[3]
// for w.
void project(float x, float y, float z, float (&row)[4]) {
  for (int r = 0; r < 4; ++r)
    row[r] = fipr({prod(x, xf(r)), prod(y, xf(r + 4)), prod(z, xf(r + 8)), dbl(xf(r + 12))});
}

} // namespace game::ninja

namespace game {
using namespace ninja;

// Begins the sequence of one Start, some SetData calls and one End, which share the address in
// kBatchNext.
uint32_t njDrawTexture2DExStart(int32_t translucent) {
  NINJA_ENTRY("njDrawTexture2DExStart", 0x8C030558, translucent);
  const uint32_t a = translucent != 0 ? open_batch(kTexTransMode, njStartVertexTexTrans)
                                      : open_batch(kTexOpaqueMode, njStartVertexTexOpaque);
  return carried::result(testing, a);
}

// Each call sends a strip of its own, its last vertex taking the closing control word. Both
// control words and the address of the batch word are read from the program image.
void njDrawTexture2DExSetData(gptr<float> vertices, int32_t count) {
  NINJA_ENTRY("njDrawTexture2DExSetData", 0x8C0305AC, vertices, count);
  const uint32_t inner = rd(kTex2DInner), last = rd(kTex2DLast), b = rd(kTex2DBatchWord);
  const uint32_t a = rd(b);
  if (count < 1)
    return;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t v = vertices.addr + kTextureVertex * i, q = a + 32 * i;
    wr(q, i == count - 1 ? last : inner);
    // The 24-byte vertex already has the order of parameter words 1 to 6: x, y, z, u, v, colour.
    for (uint32_t k = 0; k < 6; ++k)
      wr(q + 4 + 4 * k, rd(v + 4 * k));
    wr(q + 28, 0);
    flush(q);
  }
  // Moves the batch on so that the next SetData call writes after these vertices, and End passes
  // the right final address.
  wr(b, a + 32 * count);
}

void njDrawTexture2DExEnd() {
  NINJA_ENTRY("njDrawTexture2DExEnd", 0x8C030586);
  njEndVertex(rd(kBatchNext));
}

uint32_t njDrawPolygon2DExStart(int32_t translucent) {
  NINJA_ENTRY("njDrawPolygon2DExStart", 0x8C02FCC0, translucent);
  const uint32_t a = translucent != 0 ? open_batch(kPolyTransMode, njStartVertexNonTexTrans)
                                      : open_batch(kPolyOpaqueMode, njStartVertexNonTexOpaque);
  return carried::result(testing, a);
}

void njDrawPolygon2DExSetData(gptr<float> vertices, int32_t count) {
  NINJA_ENTRY("njDrawPolygon2DExSetData", 0x8C02FD14, vertices, count);
  if (count < 2)
    return;
  uint32_t a = rd(kBatchNext);
  for (int32_t i = 0; i < count; ++i, a += 32) {
    const uint32_t v = vertices.addr + kPolygonVertex * i;
    wr(a, i == count - 1 ? kVertexEnd : kVertex);
    for (uint32_t k = 0; k < 3; ++k)
      wr(a + 4 + 4 * k, rd(v + 4 * k));
    // The colour is word 6, after the two words that hold u and v in a textured vertex; those are
    // not written here.
    wr(a + 24, rd(v + 12));
    wr(a + 28, kVertexEnd);
    flush(a);
  }
  wr(kBatchNext, a);
}

void njDrawPolygon2DExEnd() {
  NINJA_ENTRY("njDrawPolygon2DExEnd", 0x8C02FCEE);
  njEndVertex(rd(kBatchNext));
}

// Does the work of Start, SetData and End in one call, keeping the address in a local and not
// storing it in kBatchNext. An empty polygon returns before the colour mode is touched.
void njDrawPolygon(gptr<float> vertices, int32_t count, int32_t translucent) {
  NINJA_ENTRY("njDrawPolygon", 0x8C01578C, vertices, count, translucent);
  if (count < 1)
    return;
  set_colour_mode(translucent != 0 ? kPolyTransMode : kPolyOpaqueMode);
  const uint32_t a = translucent != 0 ? njStartVertexNonTexTrans() : njStartVertexNonTexOpaque();
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t v = vertices.addr + kPolygonVertex * i, q = a + 32 * i;
    wr(q, i == count - 1 ? kVertexEnd : kVertex);
    for (uint32_t k = 0; k < 3; ++k)
      wr(q + 4 + 4 * k, rd(v + 4 * k));
    wr(q + 24, rd(v + 12));
    flush(q);
  }
  njEndVertex(a + 32 * count);
}

void njDrawTexture3DExStart(int32_t translucent) {
  NINJA_ENTRY("njDrawTexture3DExStart", 0x8C030DDC, translucent);
  if (translucent == 1)
    open_batch(kTexTransMode, njStartVertexTexTrans);
  else
    open_batch(kTexOpaqueMode, njStartVertexTexOpaque);
}

// When a vertex lies beyond the far plane, kBatchNext stays as it was and the batch continues as
// if this strip had not been given.
void njDrawTexture3DExSetData(gptr<float> vertices, int32_t count) {
  NINJA_ENTRY("njDrawTexture3DExSetData", 0x8C030E24, vertices, count);
  if (count < 1)
    return;
  const int r = transform_texture_vertices(vertices.addr, count);
  if (r >= 0)
    wr(kBatchNext, write_texture_vertices(count, rd(kBatchNext), r != 0));
}

void njDrawTexture3DExEnd() {
  NINJA_ENTRY("njDrawTexture3DExEnd", 0x8C030EC0);
  njEndVertex(rd(kBatchNext));
}

void njDrawTexture3DEx(gptr<float> vertices, int32_t count, int32_t translucent) {
  NINJA_ENTRY("njDrawTexture3DEx", 0x8C030614, vertices, count, translucent);
  if (count < 1)
    return;
  // Transformed before the batch is opened, so a strip that is given up needs no njEndVertex.
  const int r = transform_texture_vertices(vertices.addr, count);
  if (r < 0)
    return;
  set_colour_mode(translucent != 0 ? kTexTransMode : kTexOpaqueMode);
  const uint32_t a = translucent != 0 ? njStartVertexTexTrans() : njStartVertexTexOpaque();
  // If clipping removes each triangle, the address comes back unchanged and the batch ends without
  // a vertex.
  njEndVertex(write_texture_vertices(count, a, r != 0));
}

void njDrawPolygon3DExEnd() {
  NINJA_ENTRY("njDrawPolygon3DExEnd", 0x8C030548);
  njEndVertex(rd(kBatchNext));
}

} // namespace game
