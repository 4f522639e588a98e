// The multi-light family: light sums into the slots, the vertex walk's
// counts, the strip writers' colours, culling and the near-plane cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/frame.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;

constexpr uint32_t kJob = kData + 0x700, kFlags = testkit::callee::kFlags, kLight1 = testkit::callee::kLight1;

class MultiTest : public ChunkTest {
protected:
  // One VN vertex at kData, its slot at kWork.
  void vertex(std::initializer_list<float> v) {
    put_floats(kData, v);
    put_words(kJob, {1, kData, kWork, game::sySqStart(kWork)});
  }
  std::vector<float> sums(uint32_t slot = kWork) {
    return {guest::read_float(slot + 20), guest::read_float(slot + 24), guest::read_float(slot + 28)};
  }
};

TEST_F(MultiTest, DirectionalAndPointLightsAddUp) {
  // Light 1 directional (travelling along -z), colour (1, 0.5, 0.25).
  guest::write32(kFlags, 0x5);
  put_floats(kLight1, {0, 0, -1, 0, 0, 1, 0.5f, 0.25f});
  vertex({0, 0, -5, 0, 0, 1});
  EXPECT_EQ(game::njCnkEasyMultiVertexVN(kJob, kScaleX), 0);
  EXPECT_EQ(sums(), (std::vector<float>{1, 0.5f, 0.25f}));
  EXPECT_EQ(guest::read_float(kWork), 5.0f); // the depth, -z'
  EXPECT_EQ(guest::read_float(kWork + 16), 1.0f);
  vertex({0, 0, -5, 1, 0, 0});
  game::njCnkEasyMultiVertexVN(kJob, kScaleX);
  EXPECT_EQ(sums(), (std::vector<float>{0, 0, 0}));

  // A point light 2 along the normal (q = 4): a quarter with near 1, all with
  // near 3, nothing with far 2.
  guest::write32(kFlags, 0x7);
  vertex({0, 0, -5, 0, 0, 1});
  const struct { float near_range, far_range, k; } ranges[] = {{1, 10, 0.25f}, {3, 10, 1.0f}, {1, 2, 0.0f}};
  for (const auto& r : ranges) {
    put_floats(kLight1, {0, 0, -3, r.far_range * r.far_range, r.near_range * r.near_range, 1, 1, 1});
    game::njCnkEasyMultiVertexVN(kJob, kScaleX);
    EXPECT_EQ(sums(), (std::vector<float>{r.k, r.k, r.k})) << r.near_range << " " << r.far_range;
  }
  // Both: light 1 as above, light 2 directional and last.
  guest::write32(kFlags, 0x3 | (0x5 << 3));
  put_floats(kLight1 + 32, {0, 0, -1, 0, 0, 0.5f, 0.5f, 0.5f});
  game::njCnkEasyMultiVertexVN(kJob, kScaleX);
  EXPECT_EQ(sums(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
  // Light 1 off and last ends the walk.
  guest::write32(kFlags, 0x4 | (0x5 << 3));
  game::njCnkEasyMultiVertexVN(kJob, kScaleX);
  EXPECT_EQ(sums(), (std::vector<float>{0, 0, 0}));
}

TEST_F(MultiTest, NearCountAndTheSimpleSlot) {
  guest::write32(0x8C122830, 0x4); // simple-multi: light 1 off and last
  put_floats(kData, {0, 0, -1, 0, 0, 1, 0, 0, -0.999f, 0, 0, 1, 0, 0, -1.001f, 0, 1, 0});
  put_words(kJob, {3, kData, kWork, game::sySqStart(kWork)});
  EXPECT_EQ(game::njCnkSimpleMultiVertexVN(kJob, kScaleX, 0), 1);
  EXPECT_EQ(words(kWork + 52, 3), (std::vector<uint32_t>{fbits(-1), fbits(-1), fbits(-1)}));
  EXPECT_EQ(guest::read_float(kWork + 128 + 44), -1.0f); // -ny'
}

TEST_F(MultiTest, VertexWalkCountsAndSwitches) {
  put_vd8(kData + 0x800, {{0, 0, -5, 0}, {0, 0, -0.5f, 0}});
  guest::write32(kFlags, 0x4);
  const struct {
    const char* what;
    std::vector<Chunk> chunks;
    uint32_t near_count, total;
  } cases[] = {
      {"normals", {{41, 2}}, 1, 2},
      {"no function: all near", {{43, 2}}, 2, 2},
      {"bit 15 runs on", {{41, 2}, {0x8000 | 43, 2}}, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::njCnkEasyMultiVlist(put_vertex_list(kData, c.chunks, kData + 0x800), kWork);
    EXPECT_EQ(guest::read32(kModelClips), c.near_count);
    EXPECT_EQ(guest::read32(kModelVertices), c.total);
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  }
  put_words(kEasyMultiConfigs, {0x5, 0x2D});
  put_words(kEasyMultiSwitches, {0, 0x1, 0x8});
  game::njCnkSetEasyMultiLight(1);
  EXPECT_EQ(guest::read32(kFlags), 0x2Du);
  game::njCnkSetEasyMultiLightSwitch(2, 0);
  EXPECT_EQ(guest::read32(kFlags), 0x25u);
  game::njCnkSetEasyMultiLightSwitch(2, 1);
  EXPECT_EQ(guest::read32(kFlags), 0x2Du);
}

// An easy-multi slot: depth, screen x, y, rhw, 1.0 and the light sums.
void slot(uint32_t i, float depth, float x, float y, std::initializer_list<float> light) {
  put_floats(kWork + 32 * i, {depth, x, y, 1.0f / depth, 1.0f});
  put_floats(kWork + 32 * i + 20, light);
}

TEST_F(MultiTest, TexturedStripsTakeTheAmbientIntoBaseAndOffset) {
  slot(0, 2, 10, 20, {0.2f, 0.5f, 1.5f});
  slot(1, 2, 30, 20, {0, 0, 0});
  slot(2, 2, 10, 40, {0, 0, 0});
  put_halves(kData, {static_cast<uint16_t>(-3), 0, 256, 512, 1, 0, 0, 2, 0, 0});
  const uint32_t d = frame::start(0);
  EXPECT_EQ(game::njCnkEasyMultiTexture(kData, kWork, 1, d, 0.5f, 0.1f, 0.1f, 0.1f, 1.0f / 256), d + 192);
  const auto l = take_lists()[0];
  ASSERT_EQ(l.size(), 48u);
  const float k = 0.1f - 1.0f;
  EXPECT_EQ(l[4], fbits(1));
  EXPECT_EQ(l[5], fbits(2));
  EXPECT_EQ(l[8], fbits(0.5f));
  EXPECT_EQ(l[9], fbits((k + 0.2f) + 1.0f));  // about 0.3
  EXPECT_EQ(l[11], fbits((k + 1.5f) + 1.0f)); // about 1.6
  EXPECT_EQ(l[13], fbits(k + 0.2f));          // about -0.7
  EXPECT_EQ(l[14], fbits(k + 0.5f));          // about -0.4
  EXPECT_EQ(l[15], fbits(k + 1.5f));          // about 0.6
  EXPECT_EQ(l[32], kVertexEnd);
  EXPECT_EQ(guest::read32(kStripVerticesIn), 3u);
  EXPECT_EQ(guest::read32(kStripVerticesOut), 3u);
}

TEST_F(MultiTest, NearCutOfDepthsAtTheirWorkedPoints) {
  // P, Q, R at depths 2, 0.5, 0.5: the cut on R-P at t = 1/3, P, the cut on P-Q at t = 2/3.
  slot(0, 2, 320, 240, {0, 0, 0});
  slot(1, 0.5f, 400, 240, {0, 0, 0});
  slot(2, 0.5f, 320, 300, {0, 0, 0});
  const uint32_t d = frame::start(0);
  EXPECT_EQ(game::njCnkEasyMultiTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 3, 0, 0, 3, 1, 1, 1, 1),
            d + 192);
  auto l = take_lists()[0];
  ASSERT_EQ(l.size(), 48u);
  const float third = 0.5f / 1.5f;
  EXPECT_EQ(l[3], fbits(1));
  EXPECT_EQ(l[5], fbits(std::fma(third, 0.0f - 3.0f, 3.0f))); // v from R towards P
  EXPECT_EQ(l[16 + 3], fbits(0.5f));                          // P keeps its rhw
  EXPECT_EQ(l[32], kVertexEnd);
  EXPECT_EQ(l[32 + 4], fbits(std::fma(-1.0f / -1.5f, 3.0f, 0.0f))); // u from P towards Q
  // Depths 2, 2, 0.5: four records, sent 0, 1, 3, 2.
  slot(1, 2, 400, 240, {0, 0, 0});
  EXPECT_EQ(game::njCnkEasyMultiTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1),
            d + 256);
  l = take_lists()[0];
  EXPECT_EQ(l[16 + 1], fbits(320));                                                                     // record 1: P
  EXPECT_EQ(l[32 + 1], fbits(std::fma((1.0f - 2.0f) / (0.5f - 2.0f), 0.0f - 160.0f, 160.0f) + 320.0f)); // record 3
  EXPECT_EQ(l[48], kVertexEnd);
  EXPECT_EQ(l[48 + 1], fbits(400)); // record 2: Q
  // Depths 2, 1.0, 0.5: three records, the second edge's cut is the depth-1 vertex.
  slot(1, 1.0f, 400, 240, {0, 0, 0});
  EXPECT_EQ(game::njCnkEasyMultiTextureNearClip(kWork, kWork + 32, kWork + 64, d, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1),
            d + 192);
  l = take_lists()[0];
  EXPECT_EQ(l[32 + 1], fbits(400));
  EXPECT_EQ(l[32 + 3], fbits(1));
}

TEST_F(MultiTest, ClippingWriterSendsRunsAndCutsCrossingTriangles) {
  // Depths 2, 3, 4 then 0.5: the first triangle runs, the second crosses.
  slot(0, 2, 100, 100, {0, 0, 0});
  slot(1, 3, 200, 100, {0, 0, 0});
  slot(2, 4, 100, 200, {0, 0, 0});
  slot(3, 0.5f, 200, 200, {0, 0, 0});
  put_halves(kData, {4, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0});
  const uint32_t d = frame::start(0);
  const uint32_t end = game::njCnkEasyMultiTextureClip(kData, kWork, 1, d, 1, 0, 0, 0, 1, 0);
  EXPECT_EQ(end, d + 64 * 3 + 64 * 4);
  const auto l = take_lists()[0];
  EXPECT_EQ(l[32], kVertexEnd); // the run closes at its third vertex
  EXPECT_EQ(guest::read32(kStripVerticesIn), 4u);
  EXPECT_EQ(guest::read32(kStripVerticesOut), 3u + 4u);
  // Bit 16 drops the crossing triangle only.
  guest::write32(kControl3D, 0x10000);
  EXPECT_EQ(game::njCnkEasyMultiTextureClip(kData, kWork, 1, d, 1, 0, 0, 0, 1, 0), d + 64 * 3);
}

TEST_F(MultiTest, SimpleWriterLeavesOutTrianglesFacingAway) {
  // Simple slots (64 bytes): a strip of four whose second triangle faces away.
  const float xy[4][2] = {{0, 0}, {0, 10}, {10, 0}, {2, 2}};
  for (uint32_t i = 0; i < 4; ++i)
    put_floats(kWork + 64 * i, {2, xy[i][0], xy[i][1], 0.5f, 1});
  put_halves(kData, {4, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0});
  const uint32_t d = frame::start(0);
  const uint32_t end = game::njCnkSimpleMultiTextureDiff(kData, kWork, 1, d, 1, 1, 1, 1, 1, 0, 0, 0);
  const auto l = take_lists()[0];
  ASSERT_EQ(end, d + 64 * 3);
  EXPECT_EQ(l[32], kVertexEnd);
  EXPECT_EQ(l[32 + 1], fbits(10)); // the third vertex closes it
  // Reversed culling sends the other triangle.
  guest::write32(kControl3D, 0x80000000);
  EXPECT_EQ(game::njCnkSimpleMultiTextureDiff(kData, kWork, 1, d, 1, 1, 1, 1, 1, 0, 0, 0), d + 64 * 3);
  EXPECT_EQ(take_lists()[0][1], fbits(0));
}

TEST_F(MultiTest, DrawModelLightsAndDrawsItsStrips) {
  aim_lists();
  guest::write_float(kMaterialScale, 1.0f / 256);
  guest::write32(kFlags, 0x5);
  put_floats(kLight1, {0, 0, -1, 0, 0, 1, 1, 1});
  put_floats(kData + 0x800, {0, 0, -4, 0, 0, 1, 1, 0, -4, 0, 0, 1, 0, 1, -4, 0, 0, 1});
  put_halves(kData, {41, 19, 0, 3});
  for (uint32_t i = 0; i < 36; ++i)
    guest::write16(kData + 8 + 2 * i, guest::read16(kData + 0x800 + 2 * i));
  guest::write16(kData + 8 + 72, 0x00FF);
  const uint32_t plist = kData + 0x400;
  put_halves(plist, {0x0041, 11, 1, 3, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0x00FF});
  put_words(kData + 0x600, {kData, plist, 0, 0, 0, 0});
  EXPECT_EQ(game::njCnkEasyMultiDrawModel(kData + 0x600), 0);
  const auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 8u + 16u * 3);
  EXPECT_EQ(lists[0][8 + 16 + 9], fbits(1.0f)); // the base red: the light's 1.0 plus no ambient
  EXPECT_EQ(guest::read32(kCurrentLists), frame::start(0) + 32 + 192);
}

} // namespace
