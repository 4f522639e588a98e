// The simple family: slots of its vertex functions, the table-driven vertex
// walk and the polygon walk's choice of header, colour and strip writer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "runtime/frame.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

class SimpleTest : public ChunkTest {
protected:
  void job(int32_t n) {
    put_words(kSimpleLight + 20, {static_cast<uint32_t>(n), kData, kWork, game::sySqStart(kWork)});
  }
};

TEST_F(SimpleTest, NormalVerticesCarryTheLightAndItsSeventeenthPower) {
  put_floats(kSimpleLight, {0, 0, -1, -1});
  // z' = -1 (not near for VN), facing the light's travel, then half against it.
  put_floats(kData, {0, 0, -1, 0, 0, 1, 1, 2, -4, 0, 0.6f, -0.5f});
  job(2);
  EXPECT_EQ(game::njCnkSimpleVertexVN(kSimpleLight), 0);
  EXPECT_EQ(words(kWork, 8), (std::vector<uint32_t>{fbits(1), fbits(320), fbits(240), fbits(1), fbits(1), fbits(1),
                                                    fbits(0), fbits(-0.0f)}));
  float p = 0.5f * 0.5f;
  p = p * p;
  p = p * p;
  p = p * p;
  EXPECT_EQ(guest::read_float(kWork + 32 + 16), -0.5f);
  EXPECT_EQ(guest::read_float(kWork + 32 + 20), -(p * 0.5f));
  EXPECT_EQ(guest::read_float(kWork + 32 + 28), -0.6f);
}

TEST_F(SimpleTest, ColouredVerticesCountThePlaneAsNear) {
  put_vd8(kData, {{0, 0, -1, 0xFF112233}, {2, 1, -4, 0x80000000}});
  job(2);
  EXPECT_EQ(game::njCnkSimpleVertexVD8(kSimpleLight), 1);
  EXPECT_EQ(words(kWork + 32, 8),
            (std::vector<uint32_t>{fbits(4), fbits(320 + (320.0f * 2) * 0.25f), fbits(240 + (-320.0f * 1) * 0.25f),
                                   fbits(0.25f), 0x80000000, fbits(0), fbits(2), fbits(1)}));
}

TEST_F(SimpleTest, VertexWalkTakesItsFunctionsFromTheTable) {
  put_words(kSimpleVertexFunctions + 8 * 35, {0x8C0287C4, 0});
  put_words(kSimpleVertexFunctions + 8 * 41, {0x8C028ACC, 1});
  put_words(kSimpleVertexFunctions + 8 * 43, {0, 1});
  put_vd8(kData + 0x800, {{0, 0, -5, 0}, {0, 0, -1, 0}});
  const struct {
    const char* what;
    std::vector<Chunk> chunks;
    uint32_t near_count, total, lit;
  } cases[] = {
      {"coloured", {{35, 2}}, 1, 2, 0},
      {"normals", {{41, 2}}, 0, 2, 1},
      {"no function: all near", {{43, 2}}, 2, 2, 1},
      {"bit 15 runs on", {{35, 2}, {0x8000 | 41, 2}}, 1, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::njCnkSimpleVlist(put_vertex_list(kData, c.chunks, kData + 0x800), kWork, 0, 0);
    EXPECT_EQ(guest::read32(kModelClips), c.near_count);
    EXPECT_EQ(guest::read32(kModelVertices), c.total);
    EXPECT_EQ(guest::read32(kSimpleLit), c.lit);
  }
}

TEST_F(SimpleTest, PolygonWalkPicksTheWriterAndFaceColourByTheFlags) {
  aim_lists();
  DispatchDouble lit_textured(0x8C0E1000), lit_plain(0x8C0E2000), near_lit_textured(0x8C0E3000);
  // Each writer draws nothing and answers where its vertices would start.
  for (DispatchDouble* w : {&lit_textured, &lit_plain, &near_lit_textured})
    w->answers([](const CallArgs& a) { return CallResult{a.int_words[3], 0}; });
  // Rows for flags 0x0A (translucent, no specular) and 0x04.
  put_words(kSimpleStrips + 32 * 0x0A, {0, 0, 0, 0, 0x0210001C, 0, 0x8C0E1000, 0});
  put_words(kSimpleNearStrips + 32 * 0x0A, {0, 0, 0, 0, 0, 0, 0x8C0E3000, 0});
  put_words(kSimpleStrips + 32 * 0x04, {0x00080012, 0, 0x8C0E2000, 0, 0, 0, 0, 0});
  put_words(kSimpleNearStrips + 32 * 0x04, {0, 0, 0x8C0E2000, 0, 0, 0, 0, 0});
  put_floats(kSimpleMaterialDiffuse, {0.5f, 0.25f, 0.5f, 1.0f});
  put_floats(kSimpleLightColour, {0, 0.5f, 0.5f, 0.5f});
  guest::write_float(kSimpleLight + 16, 0.3f);
  guest::write32(kSimpleLit, 1);
  put_words(kModelVertices, {4});
  put_halves(kData, {0x0A41, 3, 1, 3, 0, 0x0440, 2, 1, 0, 0x00FF});
  game::njCnkSimplePlist(kData, 0, kWork);
  ASSERT_EQ(lit_textured.calls().size(), 1u);
  const CallArgs& t = lit_textured.calls()[0].args;
  EXPECT_EQ(t.int_words[0], kData + 6);
  EXPECT_EQ(t.float_words[0], fbits(0.3f));
  EXPECT_EQ(t.float_words[1], fbits(1.0f / 256));
  EXPECT_EQ(guest::read32(guest::read32(kCurrentContext) + ctx::kColourMode), 0x00080012u);
  // The untextured strip with flags 0x04: the plain material colour, no ambient.
  ASSERT_EQ(lit_plain.calls().size(), 1u);
  EXPECT_EQ(lit_plain.calls()[0].args.float_words[0], fbits(0.0f));
  EXPECT_EQ(words(kFbrMainSysTbl - 16, 4), words(kSimpleMaterialDiffuse, 4));
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  // With near vertices the near table's writer; with all of them near, none.
  game::njCnkSimplePlist(kData, 1, kWork);
  EXPECT_EQ(near_lit_textured.calls().size(), 1u);
  game::njCnkSimplePlist(kData, 4, kWork);
  EXPECT_EQ(near_lit_textured.calls().size(), 1u);
  EXPECT_EQ(lit_plain.calls().size(), 2u);
}

// The walk hands a table's writer its words by register (strips, buffer,
// count word and vertex address in r4-r7, the ambient term and the scale in
// fr4 and fr5), whatever order the writer's own parameters take: the
// library's textured writer, whose parameters start with the two floats,
// draws the triangle it is given and returns past its three vertices.
TEST_F(SimpleTest, PolygonWalkHandsATablesWriterItsWordsByRegister) {
  aim_lists();
  put_words(kSimpleStrips + 32 * 0x02, {0, 0, 0, 0, 0x0008002A, 0, 0x8C028558, 0});
  guest::write32(kSimpleLit, 1);
  put_words(kModelVertices, {3});
  const float corners[3][2] = {{0, 0}, {0, 10}, {10, 0}};
  for (uint32_t i = 0; i < 3; ++i)
    put_floats(kWork + 32 * i, {2.0f, corners[i][0], corners[i][1], 0.5f, 0.5f, 0.25f});
  put_words(kStripVerticesOut, {0});
  put_halves(kData, {0x0241, 11, 1, 3, 0, 0, 0, 1, 256, 0, 2, 0, 256, 0x00FF});
  game::njCnkSimplePlist(kData, 0, kWork);
  EXPECT_EQ(guest::read32(kStripVerticesOut), 3u);
  const std::vector<uint32_t> l = take_lists()[0];
  ASSERT_GE(l.size(), 8u * 3);
  const uint32_t last = static_cast<uint32_t>(l.size()) - 8;
  EXPECT_EQ(l[last], 0xF0000000u);
  EXPECT_EQ(l[last + 1], fbits(10.0f)) << "the third vertex's screen x";
  EXPECT_EQ(l[last + 5], fbits(1.0f)) << "its v, by the scale in fr5";
}

} // namespace

namespace {

using namespace ninjatest;
using namespace game::ninja;

// A simple slot: depth, screen x, y, 1/w, V, V^17.
void slot(uint32_t i, float depth, float x, float y, float v) {
  put_floats(kWork + 32 * i, {depth, x, y, 1.0f / depth, v, v * v});
}

class SimpleStripTest : public ChunkTest {};

TEST_F(SimpleStripTest, SingleSidedStripsDropBackFacesAndDoubleSidedLightThem) {
  slot(0, 2, 0, 0, 0.5f);
  slot(1, 2, 0, 10, 0.5f);
  slot(2, 2, 10, 0, 0.5f);
  slot(3, 2, 2, 2, 0.5f);
  put_halves(kData, {4, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0});
  const uint32_t d = frame::start(0);
  // The second triangle faces away: the first goes out alone.
  EXPECT_EQ(game::njCnkSimpleTexture(0.25f, 1, kData, kWork, 1, d, 0, 0, 0, 0), d + 96);
  auto l = take_lists()[0];
  EXPECT_EQ(l[6], fbits(0.75f));
  EXPECT_EQ(l[7], fbits(0.25f));
  EXPECT_EQ(l[16], kVertexEnd);
  EXPECT_EQ(l[16 + 1], fbits(10));
  // Double-sided: a new strip at the change, the back face lit with -V.
  EXPECT_EQ(game::njCnkSimpleTextureDb(0.25f, 1, kData, kWork, 1, d, 0, 0, 0, 0), d + 192);
  l = take_lists()[0];
  EXPECT_EQ(l[16], kVertexEnd);
  EXPECT_EQ(l[24 + 2], fbits(10)); // the second strip starts at vertex 1
  EXPECT_EQ(l[24 + 6], fbits(0.25f));
  EXPECT_EQ(l[24 + 7], fbits(-0.25f));
  EXPECT_EQ(l[40], kVertexEnd);
  EXPECT_EQ(guest::read32(kStripVerticesIn), 8u);
  EXPECT_EQ(guest::read32(kStripVerticesOut), 9u);
  // Reversed culling turns front and back around.
  guest::write32(kControl3D, 0x80000000);
  EXPECT_EQ(game::njCnkSimpleTexture(0.25f, 1, kData, kWork, 1, d, 0, 0, 0, 0), d + 96);
  EXPECT_EQ(take_lists()[0][1], fbits(0));
}

TEST_F(SimpleStripTest, NearClipCutsAQuadAndSendsItZeroOneThreeTwo) {
  slot(0, 0.5f, 320, 240, 0);
  slot(1, 2, 330, 240, 0);
  slot(2, 2, 320, 250, 0);
  const uint32_t d = frame::start(0);
  EXPECT_EQ(game::njCnkSimpleTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 0, 0, 0, 0, 0, 1), d + 128);
  const auto l = take_lists()[0];
  EXPECT_EQ(l[3], fbits(1));
  EXPECT_EQ(l[16 + 2], fbits(250)); // P2, written third
  EXPECT_EQ(l[24], kVertexEnd);
  EXPECT_EQ(l[24 + 1], fbits(330)); // P1 closes the strip
  // Facing away, or cuts turned off: nothing.
  EXPECT_EQ(game::njCnkSimpleTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 0, 0, 0, 0, 0, -1), d);
  guest::write32(kControl3D, 0x10000);
  EXPECT_EQ(game::njCnkSimpleTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 0, 0, 0, 0, 0, 1), d);
  // The clipping writer hands the same triangle over.
  guest::write32(kControl3D, 0);
  put_halves(kData, {3, 0, 0, 0, 1, 0, 0, 2, 0, 0});
  EXPECT_EQ(game::njCnkSimpleTextureClip(kData, kWork, 1, d, 0, 1), d + 128);
}

} // namespace
