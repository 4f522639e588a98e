/*
 * Builds tile-accelerator streams with TaStream, feeds them to a TaDecoder and checks the display
 * list that results. A stream is a run of 8-word units; some headers and vertices take two, and
 * the header in force decides how the vertices after it are read. Vertices of all strips share one
 * array, and a strip records its first index and count once it is closed. The decoder carries its
 * header, open strip and pending first half from one feed to the next, so several tests feed one
 * decoder more than once or reset it between streams.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

#include "render/display_list.h"
#include "render/tests/ta_stream.h"

namespace render {
namespace {

using namespace render::test;

// Feeds the whole stream in one call to a fresh decoder. Tests that depend on state kept between
// feeds, or across a reset, hold a TaDecoder of their own instead.
DisplayList decode(const TaStream& s) {
  TaDecoder d;
  d.feed(s.words.data(), s.words.size());
  return d.list;
}

// Compares floats exactly, so callers use coordinates that come through the decoder without
// rounding, such as 0.25 or small whole numbers.
void expect_vertex(const Vertex& v, float x, float y, float z, float u, float vv, uint32_t base, uint32_t off) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.u, u);
  EXPECT_EQ(v.v, vv);
  EXPECT_EQ(v.base, base) << std::hex << v.base;
  EXPECT_EQ(v.offset, off) << std::hex << v.offset;
}

// Vertices and modifier triangles are compared as raw bytes, so 0 and -0 differ and a NaN matches
// the same NaN. Strips are compared field by field: a field added to Strip must be added here too,
// or a difference in it goes unnoticed.
bool same_lists(const DisplayList& a, const DisplayList& b) {
  auto bytes_equal = [](const auto& x, const auto& y) {
    // The empty case returns before memcmp, because data() of an empty vector may be a null
    // pointer.
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
  };
  if (!bytes_equal(a.vertices, b.vertices) || !bytes_equal(a.modifiers, b.modifiers))
    return false;
  for (int t = 0; t < 5; ++t) {
    if (a.strips[t].size() != b.strips[t].size())
      return false;
    for (size_t i = 0; i < a.strips[t].size(); ++i) {
      const Strip &p = a.strips[t][i], &q = b.strips[t][i];
      if (p.first != q.first || p.count != q.count || p.control != q.control || p.isp_tsp != q.isp_tsp ||
          p.tsp != q.tsp || p.tcw != q.tcw || p.tsp2 != q.tsp2 || p.tcw2 != q.tcw2 || p.user_clip != q.user_clip ||
          p.clip != q.clip || p.sprite != q.sprite)
        return false;
    }
  }
  return a.min_z == b.min_z && a.max_z == b.max_z && a.skipped == b.skipped && a.dropped == b.dropped;
}

TEST(TaDecoder, StreamsShorterThanAUnitDecodeToNothing) {
  TaStream s;
  // The stream is well formed, so the missing output comes from the word count alone: 7 words are
  // one short of the 8 that make a unit.
  s.polygon(0, packed).vertex(1, 2, 3, {0, 0, 0xFF00FF00}).vertex(4, 5, 6, {0, 0, 1}).vertex(7, 8, 9, {}, true);
  for (size_t count : {size_t{0}, size_t{7}}) {
    TaDecoder d;
    d.feed(s.words.data(), count);
    EXPECT_TRUE(d.list.vertices.empty());
    EXPECT_EQ(d.list.skipped, 0u);
    EXPECT_EQ(d.list.min_z, 0.0f);
    EXPECT_EQ(d.list.max_z, 0.0f);
  }
}

TEST(TaDecoder, PackedStripCarriesItsHeaderFieldForField) {
  TaStream s;
  uint32_t flags = packed | gouraud | user_clip(2);
  // Tile bounds are inclusive in the stream, so the last column 3 becomes (3 + 1) x 32 = 128 and
  // the last row 4 becomes (4 + 1) x 32 = 160.
  s.tile_clip(1, 2, 3, 4)
      .polygon(2, flags, 0x11111111, 0x22222222, 0x33333333)
      .vertex(1, 2, 0.5f, {0, 0, 0xFF102030})
      .vertex(3, 4, 0.25f, {0, 0, 0x80405060})
      .vertex(5, 6, 2.0f, {0, 0, 0x01020304}, true)
      .end_of_list();
  DisplayList l = decode(s);
  ASSERT_EQ(l.vertices.size(), 3u);
  expect_vertex(l.vertices[0], 1, 2, 0.5f, 0, 0, 0xFF102030, 0);
  expect_vertex(l.vertices[2], 5, 6, 2.0f, 0, 0, 0x01020304, 0);
  ASSERT_EQ(l.strips[2].size(), 1u);
  const Strip& st = l.strips[2][0];
  EXPECT_EQ(st.first, 0u);
  EXPECT_EQ(st.count, 3u);
  EXPECT_EQ(st.control, control(4, 2, flags));
  EXPECT_EQ(st.isp_tsp, 0x11111111u);
  EXPECT_EQ(st.tsp, 0x22222222u);
  EXPECT_EQ(st.tcw, 0x33333333u);
  // A header without a second volume leaves all ones in the second pair of words, which tells it
  // apart from one whose words are zero.
  EXPECT_EQ(st.tsp2, 0xFFFFFFFFu);
  EXPECT_EQ(st.tcw2, 0xFFFFFFFFu);
  EXPECT_EQ(st.user_clip, 2u);
  // Tiles 1..3 across and 2..4 down, 32 pixels each, upper bounds exclusive.
  EXPECT_EQ(st.clip, (std::array<uint16_t, 4>{32, 64, 128, 160}));
  EXPECT_EQ(st.sprite, 0);
  // The range comes from the three vertex depths 0.5, 0.25 and 2.0, not from the initial 0, which
  // would otherwise remain as the minimum.
  EXPECT_EQ(l.min_z, 0.25f);
  EXPECT_EQ(l.max_z, 2.0f);
  for (int t : {0, 1, 3, 4})
    EXPECT_TRUE(l.strips[t].empty());
}

// Channels are clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so 128,
// 0.998 gives 254.49 and so 254. NaN has to be caught as well, and becomes 0.
TEST(TaDecoder, PackingOfFloatChannels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float c;
    uint8_t byte;
  } cases[] = {{1.5f, 255}, {-0.2f, 0}, {0.5f, 128}, {1.0f, 255}, {0.0f, 0}, {nan, 0}, {0.2f, 51}, {0.998f, 254}};
  for (const Case& c : cases)
    EXPECT_EQ(pack_channel(c.c), c.byte) << c.c;
  // The arguments run alpha, red, green, blue, from the top byte down: 1.0, 0.5, 0.0, 0.2 pack to
  // FF, 80, 00, 33.
  EXPECT_EQ(pack_colour(1.0f, 0.5f, 0.0f, 0.2f), 0xFF800033u);
  // Alpha is packed as it stands; R, G, B are the intensity times the packed channel.
  EXPECT_EQ(pack_intensity(0.5f, {0.2f, 1.0f, 0.5f, 0.0f}), 0x33804000u);
}

// Every vertex layout of a polygon: the header flags, the vertex words from
// word 4 on, and the vertex that results.
TEST(TaDecoder, PolygonVertexLayouts) {
  struct Case {
    const char* name;
    uint32_t flags;
    std::vector<uint32_t> header_tail; // header words from 4 on
    std::vector<uint32_t> tail;        // vertex words from 4 on
    float u, v;
    uint32_t base, off;
  };
  const uint32_t white = f(1.0f), half = f(0.5f), zero = f(0.0f);
  // Words the layout must not use hold marked values such as 0xAAAAAAAA or 0x77777777, so a colour
  // read from the wrong place shows in the result. In "textured intensity 1 with offset" the face
  // colour sits in header words 8 to 11 and the offset colour in 12 to 15. White at intensity 0.5
  // gives 0xFF808080, and (1, 0.5, 0, 1) at intensity 1 gives 0xFF8000FF.
  const Case cases[] = {
      {"untextured packed", packed, {}, {0xAAAAAAAA, 0xBBBBBBBB, 0x80112233, 0xCCCCCCCC}, 0, 0, 0x80112233, 0},
      {"untextured floating", floating, {}, {white, half, zero, white}, 0, 0, 0xFF8000FF, 0},
      {"untextured intensity 1", intensity1, {white, white, half, zero}, {0, 0, half}, 0, 0, 0xFF804000, 0},
      {"textured packed",
       textured | offset | packed,
       {},
       {f(0.25f), f(0.75f), 0x11223344, 0x55667788},
       0.25f,
       0.75f,
       0x11223344,
       0x55667788},
      {"textured packed without offset",
       textured | packed,
       {},
       {f(0.25f), f(0.75f), 0x11223344, 0x55667788},
       0.25f,
       0.75f,
       0x11223344,
       0},
      {"textured 16-bit uv",
       textured | offset | uv16,
       {},
       {uv(2.0f, 0.5f), 0xDEADBEEF, 0x01010101, 0x02020202},
       2.0f,
       0.5f,
       0x01010101,
       0x02020202},
      {"textured floating",
       textured | offset | floating,
       {},
       {f(0.25f), f(0.75f), 0, 0, white, zero, half, white, half, white, white, zero},
       0.25f,
       0.75f,
       0xFF0080FF,
       0x80FFFF00},
      {"textured intensity 1 with offset",
       textured | offset | intensity1,
       {0, 0, 0, 0, white, white, white, white, white, half, zero, white},
       {f(1.0f), f(2.0f), half, white},
       1.0f,
       2.0f,
       0xFF808080,
       0xFF8000FF},
      {"untextured two volumes packed",
       two_volumes | packed,
       {0x1234, 0x5678},
       {0xFF00FF00, 0, 0x99999999},
       0,
       0,
       0xFF00FF00,
       0},
      {"textured two volumes",
       textured | offset | two_volumes,
       {0x1234, 0x5678},
       {f(0.5f), f(0.5f), 0x10101010, 0x20202020, 0, 0, 0, 0, 0x77777777},
       0.5f,
       0.5f,
       0x10101010,
       0x20202020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> header = {control(4, 0, c.flags), 0, 0, 0};
    header.insert(header.end(), c.header_tail.begin(), c.header_tail.end());
    // Pads with zeros to one unit or two: 4 + 4 words stay at 8, while 4 + 12 make 16. A length
    // other than the decoder expects would shift every unit after it, which the vertex, strip and
    // skip counts below would reveal.
    header.resize(header.size() > 8 ? 16 : 8);
    std::vector<uint32_t> vertex = {control(7, 0, 0), f(1), f(2), f(3)};
    vertex.insert(vertex.end(), c.tail.begin(), c.tail.end());
    vertex.resize(vertex.size() > 8 ? 16 : 8);
    TaStream s;
    s.words = header;
    for (int i = 0; i < 3; ++i) {
      // The three vertices are alike but for the end-of-strip bit on the last, so checking the
      // first one afterwards is enough.
      vertex[0] = control(7, 0, i == 2 ? end_of_strip : 0);
      s.words.insert(s.words.end(), vertex.begin(), vertex.end());
    }
    DisplayList l = decode(s);
    ASSERT_EQ(l.vertices.size(), 3u);
    ASSERT_EQ(l.strips[0].size(), 1u);
    EXPECT_EQ(l.skipped, 0u);
    expect_vertex(l.vertices[0], 1, 2, 3, c.u, c.v, c.base, c.off);
  }
}

// A header's length follows from its own control word, but a vertex's length follows from the
// header before it: the same vertex word is long after a textured floating header and short after
// a textured packed one.
TEST(TaDecoder, ParameterLength) {
  struct Case {
    uint32_t header_control; // 0: no header before
    uint32_t unit0;
    bool long_unit;
  } cases[] = {
      {0, control(4, 0, intensity1), false},
      {0, control(4, 0, intensity1 | offset), true},
      {0, control(4, 0, intensity1 | two_volumes), true},
      {0, control(4, 1, intensity1 | offset), false}, // modifier volume headers are 32 bytes
      {0, control(5, 0, intensity1 | offset), false}, // so are sprite headers
      {0, control(4, 0, floating | offset), false},
      {control(4, 0, textured | floating), control(7, 0, 0), true},
      {control(4, 0, textured | two_volumes), control(7, 0, 0), true},
      {control(4, 0, textured | packed), control(7, 0, 0), false},
      {control(4, 0, floating), control(7, 0, 0), false},
      {control(5, 0, 0), control(7, 0, 0), true},
      {control(4, 3, 0), control(7, 0, 0), true},
      {0, control(7, 0, 0), false},
  };
  for (const Case& c : cases) {
    TaDecoder d;
    // With no header fed, the decoder is fresh. The headers that are fed take one unit each, so a
    // single parameter call puts them in force.
    if (c.header_control) {
      uint32_t h[8] = {c.header_control};
      d.parameter(h);
    }
    uint32_t unit[8] = {c.unit0};
    EXPECT_EQ(d.needs_second_half(unit), c.long_unit) << std::hex << c.header_control << " " << c.unit0;
  }
}

// A strip needs three vertices to make a triangle. Shorter ones are taken back out of the vertex
// array, whether a new header or an end-of-strip bit closes them, so the next strip starts at the
// index they had.
TEST(TaDecoder, ShortStripsAreDroppedWithTheirVertices) {
  TaStream s;
  s.polygon(0, packed)
      .vertex(0, 0, 9.0f)
      .vertex(1, 0, 1.0f)
      .polygon(0, packed) // closes the two-vertex strip
      .vertex(0, 0, 2.0f)
      .vertex(1, 0, 2.0f)
      .vertex(0, 1, 2.0f, {}, true)
      .vertex(5, 5, 2.0f, {}, true) // a strip of one
      .end_of_list();
  DisplayList l = decode(s);
  // Counts strips, not vertices: the strip of two and the strip of one.
  EXPECT_EQ(l.dropped, 2u);
  ASSERT_EQ(l.vertices.size(), 3u);
  EXPECT_EQ(l.vertices[0].z, 2.0f);
  ASSERT_EQ(l.strips[0].size(), 1u);
  EXPECT_EQ(l.strips[0][0].first, 0u);
  // The z range keeps what the dropped vertices widened.
  EXPECT_EQ(l.min_z, 1.0f);
  EXPECT_EQ(l.max_z, 9.0f);
}

TEST(TaDecoder, StripsOfSeveralListsFollowInStreamOrder) {
  TaStream s;
  s.polygon(0, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1).vertex(1, 1, 1, {}, true).end_of_list();
  // The list set comes before a header that names list 2, so the strip shows which of the two
  // decides.
  s.list_set(4).polygon(2, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1, {}, true).end_of_list();
  // The end of list has closed list 4, so this header's own list bits take effect and open list 2.
  s.polygon(2, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1, {}, true).end_of_list();
  DisplayList l = decode(s);
  // The object list set opened list 4; the header's own list bits did not change it.
  ASSERT_EQ(l.strips[0].size(), 1u);
  ASSERT_EQ(l.strips[4].size(), 1u);
  ASSERT_EQ(l.strips[2].size(), 1u);
  EXPECT_EQ(l.strips[0][0].count, 4u);
  // First indices run on across the lists in stream order: 4 vertices, then 3, give 0, 4 and 7,
  // with 10 in all.
  EXPECT_EQ(l.strips[4][0].first, 4u);
  EXPECT_EQ(l.strips[2][0].first, 7u);
  EXPECT_EQ(l.vertices.size(), 10u);
}

// The stream gives the fourth corner D only as x and y. Its depth and texture coordinates are
// solved from the plane through A, B and C: at (0, 10) z = 1 + 0 + 1 = 2, u = 0 and v = 1.
TEST(TaDecoder, SpriteBecomesAQuadOfItsOwn) {
  TaStream s;
  s.sprite_header(2, textured | offset, 0x1, 0x2, 0x3, 0xFF112233, 0x44556677)
      // A plane z = 1 + x/10 + y/10, u = x/10, v = y/10.
      .sprite({0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10}, uv(0, 0), uv(1, 0), uv(1, 1))
      .end_of_list();
  DisplayList l = decode(s);
  ASSERT_EQ(l.strips[2].size(), 1u);
  const Strip& st = l.strips[2][0];
  EXPECT_EQ(st.count, 4u);
  EXPECT_EQ(st.sprite, 1);
  EXPECT_EQ(st.tcw, 0x3u);
  // In this order the four corners form a strip whose triangles D, C, A and C, A, B share the
  // diagonal CA and fill the quad. Storing them as A, B, C, D would make the triangles overlap.
  ASSERT_EQ(l.vertices.size(), 4u);
  // D, C, A, B.
  expect_vertex(l.vertices[0], 0, 10, 2, 0, 1, 0xFF112233, 0x44556677);
  expect_vertex(l.vertices[1], 10, 10, 3, 1, 1, 0xFF112233, 0x44556677);
  expect_vertex(l.vertices[2], 0, 0, 1, 0, 0, 0xFF112233, 0x44556677);
  expect_vertex(l.vertices[3], 10, 0, 2, 1, 0, 0xFF112233, 0x44556677);
  EXPECT_EQ(l.min_z, 1.0f);
  EXPECT_EQ(l.max_z, 3.0f);
}

// A, B and C lie on one line, so they fix no plane and solving for D would divide by zero. The
// fallback gives z = 1 + 4 - 2 = 3.
TEST(TaDecoder, SpriteWithCollinearCornersTakesTheParallelogramPoint) {
  TaStream s;
  s.sprite_header(0, 0, 0, 0, 0, 0x80FFFFFF, 0x12345678)
      .sprite({0, 0, 1}, {1, 1, 2}, {2, 2, 4}, {5, 0}, uv(1, 1), uv(1, 1), uv(1, 1))
      .end_of_list();
  DisplayList l = decode(s);
  ASSERT_EQ(l.vertices.size(), 4u);
  // Untextured: no uv, no offset colour; z(D) = z(A) + z(C) - z(B).
  expect_vertex(l.vertices[0], 5, 0, 3, 0, 0, 0x80FFFFFF, 0);
}

// Intensity 2 headers carry no face colour; their vertices scale the one last set by an intensity
// 1 header, or white when there has been none.
TEST(TaDecoder, IntensityTwoUsesTheLastFaceColour) {
  TaStream intensity2_strip;
  intensity2_strip.polygon(0, intensity2)
      .vertex(0, 0, 1, {0, 0, f(0.5f)})
      .vertex(1, 0, 1, {0, 0, f(0.5f)})
      .vertex(0, 1, 1, {0, 0, f(0.5f)}, true)
      .end_of_list();
  TaDecoder d;
  d.feed(intensity2_strip.words.data(), intensity2_strip.words.size());
  ASSERT_EQ(d.list.vertices.size(), 3u);
  EXPECT_EQ(d.list.vertices[0].base, 0xFF808080u); // the fresh face colour is (1, 1, 1, 1)

  TaStream with_face;
  // The header sets the face colour without any vertex after it. Alpha, red, green, blue of (1, 1,
  // 0, 1) at intensity 0.5 then give 0xFF800080: alpha is not scaled.
  with_face.polygon(0, intensity1, 0, 0, 0, {f(1.0f), f(1.0f), f(0.0f), f(1.0f)}).end_of_list();
  d.reset();
  d.feed(with_face.words.data(), with_face.words.size());
  d.reset(); // the face colour outlives the display list
  d.feed(intensity2_strip.words.data(), intensity2_strip.words.size());
  ASSERT_EQ(d.list.vertices.size(), 3u);
  EXPECT_EQ(d.list.vertices[0].base, 0xFF800080u);
}

TEST(TaDecoder, BadParametersAreCountedAndSkipped) {
  TaStream s;
  s.vertex(0, 0, 1)              // no header in force
      .param({control(3, 0, 0)}) // reserved
      .param({control(6, 0, 0)}) // reserved
      .polygon(6, packed)        // list type 6 while no list is open
      .vertex(0, 0, 1)           // and its vertices
      .vertex(0, 0, 1, {}, true)
      .end_of_list();
  DisplayList l = decode(s);
  // One vertex without a header, two reserved parameters, the refused header and its two vertices
  // make 6. The end of list is not counted.
  EXPECT_EQ(l.skipped, 6u);
  EXPECT_TRUE(l.vertices.empty());
  // Skipped vertices never open a strip, so none is dropped for being short.
  EXPECT_EQ(l.dropped, 0u);
}

// Modifier triangles go to an array of their own and take no place in the vertex array, so the
// polygon's strip after them still starts at 0. The second triangle's depth of 100 would show in
// max_z if it were counted.
TEST(TaDecoder, ModifierVolumesGiveTrianglesNotStrips) {
  TaStream s;
  s.polygon(1, packed, 0x20000000)
      .triangle({1, 2, 3}, {4, 5, 6}, {7, 8, 9})
      .triangle({0, 0, 100}, {1, 1, 100}, {2, 2, 100})
      .end_of_list()
      .polygon(0, packed)
      .vertex(0, 0, 0.5f)
      .vertex(1, 0, 0.5f)
      .vertex(0, 1, 0.5f, {}, true)
      .end_of_list();
  DisplayList l = decode(s);
  ASSERT_EQ(l.modifiers.size(), 2u);
  const ModifierTriangle& t = l.modifiers[0];
  EXPECT_EQ(t.x, (std::array<float, 3>{1, 4, 7}));
  EXPECT_EQ(t.y, (std::array<float, 3>{2, 5, 8}));
  EXPECT_EQ(t.z, (std::array<float, 3>{3, 6, 9}));
  EXPECT_EQ(t.isp_tsp, 0x20000000u);
  EXPECT_TRUE(l.strips[1].empty());
  ASSERT_EQ(l.strips[0].size(), 1u);
  EXPECT_EQ(l.strips[0][0].first, 0u);
  EXPECT_EQ(l.min_z, 0.5f); // modifier vertices leave the z range alone
  EXPECT_EQ(l.max_z, 0.5f);
}

// Feeding a stream in pieces at every unit boundary decodes as feeding it at
// once, 64-byte headers and vertices split across two calls included.
TEST(TaDecoder, SplitFeedsDecodeAsOne) {
  TaStream s;
  s.polygon(2, textured | offset | intensity1, 0, 0, 0,
            {0, 0, 0, 0, f(1), f(0.5f), f(0.5f), f(0.5f), f(1), f(1), f(0), f(0)})
      .vertex(0, 0, 1, {f(0), f(0), f(1), f(1)})
      .vertex(1, 0, 1, {f(1), f(0), f(1), f(1)})
      .vertex(1, 1, 1, {f(1), f(1), f(1), f(1)}, true)
      .polygon(2, textured | floating)
      .vertex(0, 0, 2, {f(0), f(0), 0, 0, f(1), f(1), f(0), f(0)})
      .vertex(1, 0, 2, {f(0), f(0), 0, 0, f(1), f(0), f(1), f(0)})
      .vertex(1, 1, 2, {f(0), f(0), 0, 0, f(1), f(0), f(0), f(1)}, true)
      .sprite_header(2, 0, 0, 0, 0, 0xFFFFFFFF, 0)
      .sprite({0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4})
      .end_of_list();
  DisplayList whole = decode(s);
  // Two triangles and a sprite quad: 3 + 3 + 4 = 10 vertices. The unsplit result is checked first,
  // so that the comparisons below do not merely match two wrong lists.
  ASSERT_EQ(whole.strips[2].size(), 3u);
  ASSERT_EQ(whole.vertices.size(), 10u);
  EXPECT_EQ(whole.vertices[0].base, 0xFF808080u);
  EXPECT_EQ(whole.vertices[3].base, 0xFFFF0000u);
  // Steps by one unit, so some cuts fall between the halves of a 64-byte parameter. The first feed
  // then has to keep its half until the second call brings the rest.
  for (size_t cut = 8; cut < s.words.size(); cut += 8) {
    TaDecoder d;
    d.feed(s.words.data(), cut);
    d.feed(s.words.data() + cut, s.words.size() - cut);
    EXPECT_TRUE(same_lists(d.list, whole)) << "cut at word " << cut;
  }
  // Hands over one unit a call, so each long parameter is split and no feed ever sees both halves.
  TaDecoder units;
  for (size_t at = 0; at < s.words.size(); at += 8)
    units.feed(s.words.data() + at, 8);
  EXPECT_TRUE(same_lists(units.list, whole));
}

TEST(TaDecoder, TruncatedStreams) {
  // Trailing words short of a unit are ignored, so the end of list below is
  // never read; the open strip stays in the vertex array without a record.
  TaStream s;
  s.polygon(0, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1).end_of_list();
  TaDecoder d;
  d.feed(s.words.data(), s.words.size() - 1);
  EXPECT_EQ(d.list.vertices.size(), 3u);
  EXPECT_TRUE(d.list.strips[0].empty());
  // The strip is still open, not closed too short, so it does not count as dropped.
  EXPECT_EQ(d.list.dropped, 0u);

  // A unit after a first half is its second half whatever it holds: here a
  // vertex whose words become colours and whose end-of-strip bit is not seen.
  TaStream t;
  t.polygon(0, textured | floating)
      .param({control(7, 0, 0), f(1), f(2), f(3)})
      .param({control(7, 0, end_of_strip), f(1.0f), f(0.5f), f(0.0f), f(1.0f), f(1.0f), f(1.0f), f(1.0f)});
  TaDecoder e;
  e.feed(t.words.data(), t.words.size());
  ASSERT_EQ(e.list.vertices.size(), 1u);
  // The type 7 in the top three bits sets the sign bit, so as a float the word is negative and
  // alpha clamps to 0. The next three words, 1.0, 0.5 and 0.0, give FF, 80 and 00.
  EXPECT_EQ(e.list.vertices[0].base, 0x00FF8000u); // the control word reads as a negative alpha
  EXPECT_TRUE(e.list.strips[0].empty());
  EXPECT_EQ(e.list.dropped, 0u);

  // A first half left at the end of a stream is forgotten by reset.
  TaDecoder g;
  // Sixteen words are the header and the first half of the vertex. If reset kept that half, the
  // next stream's header would be swallowed as its second half and the vertices after it would be
  // read under the wrong header.
  g.feed(t.words.data(), 16);
  g.reset();
  TaStream u;
  u.polygon(0, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1, {}, true).end_of_list();
  g.feed(u.words.data(), u.words.size());
  EXPECT_EQ(g.list.strips[0].size(), 1u);
  EXPECT_EQ(g.list.skipped, 0u);
  EXPECT_EQ(g.list.vertices.size(), 3u);
}

// Arbitrary words: whatever the stream holds, strips cover contiguous runs of
// the vertex array that follow each other, and no strip has under 3 vertices.
TEST(TaDecoder, ArbitraryStreamsKeepStripsConsistent) {
  // A fixed seed repeats the same streams on each run, so the round number in a failure message is
  // enough to find the stream again.
  uint32_t state = 12345;
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 200; ++round) {
    // From 1 to 64 whole units, plus 0 to 7 words that do not fill another one.
    std::vector<uint32_t> words(8 * (1 + next() % 64) + next() % 8);
    for (uint32_t& w : words)
      w = next();
    // Bias the control words towards the parameter types that build strips.
    static const uint32_t types[] = {0, 1, 2, 4, 5, 7, 7, 7, 7, 3, 6};
    // Only the first word of each unit is changed: its top three bits get a type from the table,
    // where 4 of 11 entries are vertices. Half the time bit 26 is cleared as well, which keeps the
    // list type at 3 or below and makes valid lists more frequent.
    for (size_t at = 0; at + 8 <= words.size(); at += 8)
      words[at] = types[next() % 11] << 29 | (words[at] & 0x1FFFFFFF & ~(next() % 2 ? 0x04000000u : 0));
    TaDecoder d;
    d.feed(words.data(), words.size());
    std::vector<Strip> all;
    for (const auto& strips : d.list.strips)
      all.insert(all.end(), strips.begin(), strips.end());
    // Strips were gathered list by list, while their vertices lie in stream order, so they are
    // sorted by first index before neighbours are compared.
    std::sort(all.begin(), all.end(), [](const Strip& a, const Strip& b) { return a.first < b.first; });
    uint32_t end = 0;
    for (const Strip& st : all) {
      // Equality rules out both gaps and overlaps: a dropped strip that left its vertices behind,
      // or took too many away, would move the next start.
      EXPECT_EQ(st.first, end) << "round " << round;
      EXPECT_GE(st.count, 3u);
      end = st.first + st.count;
    }
    // Not an equality, because a strip still open when the words run out leaves vertices past the
    // last recorded one.
    EXPECT_LE(end, d.list.vertices.size());
    // Lists 1 and 3 hold modifier volumes, whose vertices become triangles and never strips.
    EXPECT_TRUE(d.list.strips[1].empty() && d.list.strips[3].empty());
  }
}

} // namespace
} // namespace render
