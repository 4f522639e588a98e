// Primitives, lines and the near-plane clipper through the capture windows.
#include <gtest/gtest.h>

#include "runtime/frame.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

class DrawTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    game::njInitContext(gptr<uint32_t>(kContexts));
    aim_lists();
    // Scales 320, centre (320, 240), near 1, far 1000.
    put_floats(kScaleX, {320.0f, 320.0f, 320.0f, 240.0f, 1.0f / 320.0f, 1.0f / 320.0f});
    put_floats(kFar, {1000.0f, 1.0f});
  }
  const uint32_t a0 = frame::start(0), a2 = frame::start(2);
};

// The colour-mode word of the current context, as the colour-mode setter left it.
uint32_t colour_mode() { return guest::read32(guest::read32(kCurrentContext) + ctx::kColourMode); }

// NJS_TEXTURE_VTX records at kData.
void texture_vertices(std::initializer_list<std::initializer_list<float>> v) {
  uint32_t a = kData;
  for (const auto& p : v) {
    put_floats(a, p);
    guest::write32(a + 20, 0xFF808080);
    a += 24;
  }
}

std::vector<uint32_t> block(const std::vector<uint32_t>& list, int n) {
  return std::vector<uint32_t>(list.begin() + 8 * n, list.begin() + 8 * n + 8);
}

TEST_F(DrawTest, TexturedVertexIsProjectedByTheCurrentMatrix) {
  texture_vertices({{1, 2, -10, 0.25f, 0.75f}});
  game::njDrawTexture3DEx(gptr<float>(kData), 1, 0);
  EXPECT_EQ(colour_mode(), 0x0008000Au);
  const auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 16u);
  EXPECT_EQ(block(lists[0], 1), (std::vector<uint32_t>{0xF0000000, fbits(352), fbits(304), fbits(0.1f), fbits(0.25f),
                                                       fbits(0.75f), 0xFF808080, fbits(240)}));
  EXPECT_EQ(guest::read32(kCurrentLists), a0 + 64);
}

TEST_F(DrawTest, APolygonBeyondTheFarPlaneDrawsNothing) {
  texture_vertices({{0, 0, -10}, {0, 0, -2000}, {1, 0, -10}});
  const uint32_t mode = colour_mode();
  const testkit::WriteSet writes;
  game::njDrawTexture3DEx(gptr<float>(kData), 3, 1);
  EXPECT_EQ(colour_mode(), mode);
  const auto lists = take_lists();
  EXPECT_TRUE(lists[2].empty());
  // Only the first work record was written before the far vertex.
  for (const testkit::ByteRange& r : writes.changes()) {
    EXPECT_GE(r.address, kWork);
    EXPECT_LE(r.address + r.length, kWork + 24);
  }
}

TEST_F(DrawTest, TranslucencyFlagsOfTheStarts) {
  game::njDrawTexture3DExStart(2); // only 1 means translucent
  EXPECT_EQ(colour_mode(), 0x0008000Au);
  EXPECT_EQ(guest::read32(kBatchNext), a0 + 32);
  game::njDrawTexture3DExEnd();
  EXPECT_EQ(game::njDrawTexture2DExStart(2), a2 + 32); // any non-zero value is
  EXPECT_EQ(colour_mode(), 0x0210000Au);
  game::njDrawTexture2DExEnd();
  EXPECT_EQ(guest::read32(kCurrentLists + 8), a2 + 32);
}

TEST_F(DrawTest, TwoDimensionalStripsAndPolygons) {
  put_words(kTex2DInner, {0xE0000000 | 1, 0xF0000000 | 1, kBatchNext});
  game::njDrawTexture2DExStart(0);
  const testkit::WriteSet before;
  game::njDrawTexture2DExSetData(gptr<float>(kData), 0); // nothing, not even the batch word
  EXPECT_TRUE(before.changes().empty());
  texture_vertices({{10, 20, 0.5f, 0, 1}, {30, 40, 0.5f, 1, 1}});
  game::njDrawTexture2DExSetData(gptr<float>(kData), 2);
  game::njDrawTexture2DExEnd();
  auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 24u);
  EXPECT_EQ(block(lists[0], 1)[0], 0xE0000001u);
  EXPECT_EQ(block(lists[0], 2),
            (std::vector<uint32_t>{0xF0000001, fbits(30), fbits(40), fbits(0.5f), fbits(1), fbits(1), 0xFF808080, 0}));
  // Untextured 2-D: one inner and one last vertex; fewer than two draws nothing.
  aim_lists();
  put_floats(kData, {1, 2, 3});
  put_words(kData + 12, {0xFF0000FF});
  put_floats(kData + 16, {4, 5, 6});
  put_words(kData + 28, {0xFF00FF00});
  game::njDrawPolygon2DExStart(1);
  game::njDrawPolygon2DExSetData(gptr<float>(kData), 1);
  game::njDrawPolygon2DExSetData(gptr<float>(kData), 2);
  game::njDrawPolygon2DExEnd();
  // A whole polygon of one vertex ends 64 bytes after its header.
  game::njDrawPolygon(gptr<float>(kData), 1, 0);
  EXPECT_EQ(guest::read32(kCurrentLists), frame::start(0) + 64);
  lists = take_lists();
  ASSERT_EQ(lists[2].size(), 24u);
  EXPECT_EQ(block(lists[2], 1)[0], 0xE0000000u);
  EXPECT_EQ(block(lists[2], 2)[0], 0xF0000000u);
  EXPECT_EQ(block(lists[2], 2)[7], 0xF0000000u);
  EXPECT_EQ(block(lists[2], 2)[6], 0xFF00FF00u);
  EXPECT_EQ(block(lists[0], 1)[0], 0xF0000000u);
}

// Work records {colour, v, u, 1/w, y, x} at kWork.
void work_records(std::initializer_list<float> inverse_w) {
  uint32_t a = kWork, i = 0;
  for (float inv : inverse_w) {
    put_words(a, {0xFF000000 + i});
    put_floats(a + 4, {0.5f, 0.25f, inv, 100.0f + i, 200.0f + i});
    a += 24;
    ++i;
  }
}

TEST_F(DrawTest, ClipperWritesVisibleRunsAsOneStrip) {
  work_records({0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(game::njTextureClip3DP(gptr<uint32_t>(kWork), 2, a0, 0), a0); // too short
  EXPECT_EQ(game::njTextureClip3DP(gptr<uint32_t>(kWork), 4, a0, 0), a0 + 128);
  const auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 32u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(block(lists[0], k)[0], k == 3 ? 0xF0000000u : 0xE0000000u);
    EXPECT_EQ(block(lists[0], k)[6], 0xFF000000u + k);
  }
}

TEST_F(DrawTest, NearClipOfATriangleGivesThreeOrFourVertices) {
  const struct {
    std::initializer_list<float> inverse_w;
    std::size_t vertices; // written
  } cases[] = {
      // Vertex 0 beyond the plane (1/w 0.5: depth 2), 1 and 2 in front (depth 0.5): a triangle.
      {{0.5f, 2.0f, 2.0f}, 3},
      // Two beyond: a quadrilateral.
      {{0.5f, 0.5f, 2.0f}, 4},
  };
  for (const auto& c : cases) {
    aim_lists();
    work_records(c.inverse_w);
    const uint32_t end =
        game::njTextureNearClip3DP(gptr<uint32_t>(kWork), gptr<uint32_t>(kWork + 24), gptr<uint32_t>(kWork + 48), a0);
    EXPECT_EQ(end, a0 + 32 * static_cast<uint32_t>(c.vertices));
    const auto lists = take_lists();
    ASSERT_EQ(lists[0].size(), 8 * c.vertices);
    for (std::size_t k = 0; k < c.vertices; ++k)
      EXPECT_EQ(block(lists[0], static_cast<int>(k))[0], k + 1 == c.vertices ? 0xF0000000u : 0xE0000000u);
    // Every new vertex lies on the near plane.
    for (std::size_t k = 0; k < c.vertices; ++k) {
      const float inv = std::bit_cast<float>(block(lists[0], static_cast<int>(k))[3]);
      EXPECT_TRUE(inv == 1.0f || inv == 0.5f) << k;
    }
  }
}

TEST_F(DrawTest, NearClipOrderOfTheQuadrilateral) {
  // Records 0 and 1 beyond the plane, 2 in front: the list is
  // [edge 1-2 cut, ... ] built as: i=0: copy 1; i=1: cut (1,2); i=2: cut (2,0), copy 0.
  work_records({0.5f, 0.25f, 2.0f});
  game::njTextureNearClip3DP(gptr<uint32_t>(kWork), gptr<uint32_t>(kWork + 24), gptr<uint32_t>(kWork + 48), a0);
  const auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 32u);
  // Out: copy of 1, cut 1-2, cut 2-0, copy of 0; written 0, 1, 3, 2.
  EXPECT_EQ(block(lists[0], 0)[3], fbits(0.25f));
  EXPECT_EQ(block(lists[0], 1)[3], fbits(1.0f));
  EXPECT_EQ(block(lists[0], 2)[3], fbits(0.5f));
  EXPECT_EQ(block(lists[0], 3)[3], fbits(1.0f));
  EXPECT_EQ(block(lists[0], 3)[0], 0xF0000000u);
}

TEST_F(DrawTest, ANearVertexSendsTheStripToTheClipper) {
  texture_vertices({{0, 0, -10}, {1, 0, -10}, {0, 1, -1}}); // the last exactly at the near distance
  game::njDrawTexture3DEx(gptr<float>(kData), 3, 0);
  const auto lists = take_lists();
  // The clipped triangle: two vertices beyond, one on the plane: four vertices.
  EXPECT_EQ(lists[0].size(), 8u + 32u);
}

TEST_F(DrawTest, LineSpritesOfA2DStrip) {
  DispatchDouble opaque_sprite(0x8C011D74);
  EXPECT_EQ(game::njDrawLineExStart(2.0f, 0xFFFFFFFF, 1), a2 + 32);
  EXPECT_EQ(colour_mode(), 0x02100000u);
  guest::write32(kLine2DControl, 0x90000000);
  put_floats(kData, {0, 0, 10, 0, 10, 5});
  game::njDrawLine2DExSetStrip(gptr<float>(kData), 0.5f, 3);
  EXPECT_EQ(guest::read32(kBatchNext), a2 + 32 + 128);
  game::njDrawLine2DExSetStrip(gptr<float>(kData), 0.5f, 1); // a single point draws nothing
  game::njDrawLineExEnd();
  const auto lists = take_lists();
  ASSERT_EQ(lists[2].size(), 40u);
  // (0, 0)-(10, 0) with half width 2: A (0, -2), B (10, -2), C (10, 2), D (0, 2).
  EXPECT_EQ(block(lists[2], 1), (std::vector<uint32_t>{0x90000000, fbits(0), fbits(-2), fbits(0.5f), fbits(10),
                                                       fbits(-2), fbits(0.5f), fbits(10)}));
  EXPECT_EQ(std::vector<uint32_t>(lists[2].begin() + 16, lists[2].begin() + 20),
            (std::vector<uint32_t>{fbits(2), fbits(0.5f), fbits(0), fbits(2)}));
  EXPECT_TRUE(opaque_sprite.calls().empty());
}

TEST_F(DrawTest, ThreeDStripWithANearMiddlePointGoesToTheSegmentClipper) {
  // njCalcLine3DClip runs as machine code: this one counts its calls at kData + 0x100.
  put_code(0x8C02FA10, {0xD102, 0x6212, 0x7201, 0x2122, 0x000B, 0x0009});
  guest::write32(0x8C02FA10 + 12, kData + 0x100);
  put_floats(kData, {0, 0, -10, 0, 0, -0.5f, 1, 1, -10});
  const testkit::WriteSet writes;
  game::njDrawLine3DExSetStrip(gptr<float>(kData), 3);
  EXPECT_EQ(guest::read32(kData + 0x100), 2u);
  // The count of near points among the first two is left after the third record.
  EXPECT_EQ(guest::read32(kWork + 48), 1u);
  EXPECT_TRUE(take_lists()[2].empty());
}

TEST_F(DrawTest, ThreeDStripAwayFromTheNearPlaneIsDrawn) {
  game::njDrawLineExStart(1.0f, 0xFFFFFFFF, 1);
  put_floats(kData, {0, 0, -10, 1, 0, -10});
  game::njDrawLine3DExSetStrip(gptr<float>(kData), 2);
  game::njDrawLineExEnd();
  const auto lists = take_lists();
  ASSERT_EQ(lists[2].size(), 24u);
  // Screen x 320 to 352 at 1/w 0.1, half width 1.
  EXPECT_EQ(block(lists[2], 1)[1], fbits(320));
  EXPECT_EQ(block(lists[2], 1)[2], fbits(239));
  EXPECT_EQ(block(lists[2], 1)[3], fbits(0.1f));
  EXPECT_EQ(block(lists[2], 1)[4], fbits(352));
}

TEST_F(DrawTest, UserClippingSetsTheBoxAndHandsTheOldModeToEveryList) {
  DriverDouble clip(callee::kmSetUserClipping);
  put_floats(kWidthF, {640.0f, 480.0f});
  put_floats(kCentreX, {320.0f, 240.0f});
  guest::write32(kPassSizeRow, kPassSizes);
  put_words(kPassSizes, {0x100, 0, 0x100, 0, 0});
  guest::write32(kSystemConfig + 68, 4); // the pass's negative list still gets the clip
  put_floats(kData, {1, 2, 3, 4});
  const testkit::StackCanary canary;
  game::njUserClipping(2, gptr<float>(kData));
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(clip.calls().size(), 3u);
  EXPECT_EQ(clip.calls()[0].words[2], 0u);
  EXPECT_EQ(clip.calls()[1].words[2], 2u);
  EXPECT_EQ(clip.calls()[2].words[2], 4u);
  EXPECT_EQ(clip.calls()[0].words[1], 0u); // the mode of the previous call
  EXPECT_EQ(words(clip.calls()[0].words[3], 4), (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(words(kClipLeft, 4), (std::vector<uint32_t>{fbits(32), fbits(64), fbits(127), fbits(159)}));
  EXPECT_EQ(words(kClipRightRel, 4), (std::vector<uint32_t>{fbits(-193), fbits(-288), fbits(-81), fbits(-176)}));
  EXPECT_EQ(guest::read32(kContexts), 0x808C0000u | 0x820000u);
  game::njUserClipping(0, gptr<float>(kData));
  EXPECT_EQ(clip.calls()[3].words[1], 2u);
  EXPECT_EQ(guest::read32(kUserClipMode), 0u);
  EXPECT_EQ(words(kClipLeft, 4), (std::vector<uint32_t>{0, 0, fbits(639), fbits(479)}));
  EXPECT_EQ(guest::read32(kContexts), 0x808C0000u | 0x800000u);
}

} // namespace
