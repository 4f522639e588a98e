// The simple family: slots of its vertex functions, the table-driven vertex
// walk and the polygon walk's choice of header, colour and strip writer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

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
  EXPECT_EQ(words(kStack - 16, 4), words(kSimpleMaterialDiffuse, 4));
  EXPECT_EQ(guest::sp, kStack);
  // With near vertices the near table's writer; with all of them near, none.
  game::njCnkSimplePlist(kData, 1, kWork);
  EXPECT_EQ(near_lit_textured.calls().size(), 1u);
  game::njCnkSimplePlist(kData, 4, kWork);
  EXPECT_EQ(near_lit_textured.calls().size(), 1u);
  EXPECT_EQ(lit_plain.calls().size(), 2u);
}

} // namespace
