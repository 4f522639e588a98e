// Chunk models of the easy family: the walkers, the vertex transforms into the
// work buffer, the strip writers and their near-plane cut, and the setters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/dispatch.h"
#include "bridge/tables.h"
#include "runtime/frame.h"
#include "runtime/hw.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

class EasyTest : public ChunkTest {};

// --- vertex transforms ---

// One easy vertex chunk of `n` vertices at kData, its entries at kWork.
void easy_chunk(int32_t n, uint32_t source = kData) {
  guest::write32(kChunkCount, static_cast<uint32_t>(n));
  guest::write32(kChunkSource, source);
  guest::write32(kChunkEntry, kWork);
  guest::write32(kChunkQueue, game::sySqStart(kWork));
}

TEST_F(EasyTest, ColouredVerticesAreProjectedAndCountedAtTheNearPlane) {
  // z' = -1 exactly (clipped), z' = -4, and behind the eye (clipped).
  put_vd8(kData, {{0, 0, -1, 0xFF102030}, {1, 2, -4, 0x80FFFFFF}, {0, 0, 2, 0x01020304}});
  easy_chunk(3);
  std::vector<hw::SqFlush> flushes;
  hw::capture_flushes(&flushes);
  EXPECT_EQ(game::njCnkEasyVertexVD8(kEasyLight), 2);
  hw::capture_flushes(nullptr);
  // A flush after the second entry and a closing one for the half line.
  const uint32_t q = game::sySqStart(kWork);
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].address, q + 16);
  EXPECT_EQ(flushes[1].address, q + 48);

  EXPECT_EQ(game::njCnkEasyVertexVD8(kEasyLight), 2);
  EXPECT_EQ(words(kWork, 12),
            (std::vector<uint32_t>{fbits(320), fbits(240), fbits(1), 0xFF102030, fbits(400), fbits(80), fbits(0.25f),
                                   0x80FFFFFF, fbits(320), fbits(240), fbits(-0.5f), 0x01020304}));
  put_vd8(kData, {{0, 0, -1.0001f, 0}});
  easy_chunk(1);
  EXPECT_EQ(game::njCnkEasyVertexVD8(kEasyLight), 0);
}

TEST_F(EasyTest, NormalAndColourVerticesIgnoreTheNormal) {
  const float p[3][3] = {{0.5f, -1.5f, -3}, {2, 2, -7}, {-1, 0.25f, -0.5f}};
  for (uint32_t i = 0; i < 3; ++i) {
    put_floats(kData + 16 * i, {p[i][0], p[i][1], p[i][2]});
    guest::write32(kData + 16 * i + 12, 0x11111111 * (i + 1));
    put_floats(kData + 0x100 + 28 * i, {p[i][0], p[i][1], p[i][2], 9, -9, 1e30f});
    guest::write32(kData + 0x100 + 28 * i + 24, 0x11111111 * (i + 1));
  }
  set_current_matrix({0.9f, 0.1f, -0.2f, 0, 0.3f, 0.8f, 0.1f, 0, -0.1f, 0.2f, 0.95f, 0, 1.5f, -2.5f, -3.5f, 1});
  easy_chunk(3);
  const int32_t clipped = game::njCnkEasyVertexVD8(kEasyLight);
  const std::vector<uint32_t> expected = words(kWork, 12);
  guest::write_bytes(kWork, std::vector<uint8_t>(48, 0).data(), 48);
  easy_chunk(3, kData + 0x100);
  EXPECT_EQ(game::njCnkEasyVertexVND8(kEasyLight), clipped);
  EXPECT_EQ(words(kWork, 12), expected);
}

TEST_F(EasyTest, NormalVerticesAreLitAboveTheAmbientWithoutAnUpperLimit) {
  // Light along -z, intensity 2 (kept negated), ambient 0.25.
  put_floats(kEasyLight, {0, 0, -1, -2, 0.25f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  put_floats(kData, {0, 0, -2, 0, 0, 1, 0, 0, -2, 0, 0, -1, 0, 0, -2, nan, 0, 0, 0, 0, -2, 0.6f, 0, 0.8f});
  easy_chunk(4);
  EXPECT_EQ(game::njCnkEasyVertexVN(kEasyLight, 0), 0);
  EXPECT_EQ(guest::read32(kWork + 12), fbits(2.25f)); // facing away from the light's travel: lit
  EXPECT_EQ(guest::read32(kWork + 28), fbits(0.25f)); // facing it: the ambient
  EXPECT_EQ(guest::read32(kWork + 44), fbits(0.25f)); // not a number: the ambient
  EXPECT_EQ(guest::read32(kWork + 60), fbits(static_cast<float>(static_cast<double>(0.8f) * 2.0 + 0.25)));
}

TEST_F(EasyTest, ChunksWithoutVerticesWriteNothing) {
  for (int32_t n : {0, -3}) {
    easy_chunk(n);
    const testkit::WriteSet writes;
    EXPECT_EQ(game::njCnkEasyVertexVD8(kEasyLight), 0);
    EXPECT_EQ(game::njCnkEasyVertexVN(kEasyLight, 0), 0);
    EXPECT_TRUE(writes.changes().empty());
  }
}

// --- strips ---

// Work-buffer entries: screen x, y, 1/w and a colour word.
void entries(std::initializer_list<std::array<uint32_t, 4>> e) {
  uint32_t a = kWork;
  for (const auto& w : e) {
    put_words(a, {w[0], w[1], w[2], w[3]});
    a += 16;
  }
}
std::array<uint32_t, 4> entry(float x, float y, float q, uint32_t colour) {
  return {fbits(x), fbits(y), fbits(q), colour};
}

// A vertex parameter's words: all eight when textured, else 0-3 and 6.
std::vector<uint32_t> vertex(const std::vector<uint32_t>& list, int n, bool textured = false) {
  std::vector<uint32_t> v(list.begin() + 8 * n, list.begin() + 8 * n + 8);
  if (!textured) {
    v.erase(v.begin() + 7);
    v.erase(v.begin() + 4, v.begin() + 6);
  }
  return v;
}

TEST_F(EasyTest, PlainWritersCopyEveryStripAndCount) {
  entries({entry(10, 20, 0.5f, 0xFF000001), entry(30, 40, 0.25f, 0xFF000002), entry(50, 60, 2, 0xFF000003),
           entry(70, 80, 0.125f, fbits(1.5f))});
  // Two strips of three; the second given with a negative length.
  put_halves(kData, {3, 0, 1, 2, static_cast<uint16_t>(-3), 3, 2, 1});
  const uint32_t d = frame::start(0);
  EXPECT_EQ(game::njCnkEasyPolygon(kData, kWork, 2, d), d + 6 * 32);
  auto lists = take_lists();
  ASSERT_EQ(lists[0].size(), 48u);
  EXPECT_EQ(vertex(lists[0], 0), (std::vector<uint32_t>{kVertex, fbits(10), fbits(20), fbits(0.5f), 0xFF000001}));
  EXPECT_EQ(vertex(lists[0], 2)[0], kVertexEnd);
  EXPECT_EQ(vertex(lists[0], 3), (std::vector<uint32_t>{kVertex, fbits(70), fbits(80), fbits(0.125f), fbits(1.5f)}));
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(lists[0][8 * k + 7], kVertexEnd);
  EXPECT_EQ(guest::read32(kStripVerticesIn), 6u);
  EXPECT_EQ(guest::read32(kStripVerticesOut), 6u);

  // Textured: u, v by the scale, word 7 from word 6 as a float; a strip of
  // length 0 is passed over; one user word follows the third vertex on.
  put_halves(kData, {0, 3, 0, 256, static_cast<uint16_t>(-512), 1, 0, 0, 3, 128, 64, 0xAAAA});
  EXPECT_EQ(game::njCnkEasyTexture(kData, kWork, 0x4002, d, 1.0f / 256), d + 3 * 32);
  lists = take_lists();
  ASSERT_EQ(lists[0].size(), 24u);
  EXPECT_EQ(vertex(lists[0], 0, true),
            (std::vector<uint32_t>{kVertex, fbits(10), fbits(20), fbits(0.5f), fbits(1), fbits(-2), 0xFF000001,
                                   fbits(std::bit_cast<float>(0xFF000001u) - 1.0f)}));
  EXPECT_EQ(vertex(lists[0], 2, true), (std::vector<uint32_t>{kVertexEnd, fbits(70), fbits(80), fbits(0.125f),
                                                              fbits(0.5f), fbits(0.25f), fbits(1.5f), fbits(0.5f)}));
  EXPECT_EQ(guest::read32(kStripVerticesIn), 9u);
}

TEST_F(EasyTest, PerTriangleWriterDrawsRunsAndCutsTheCrossingTriangles) {
  guest::write32(kVertexType, 35);
  // Vertex 3 lies behind the eye; 4 to 6 on the plane.
  entries({entry(300, 200, 0.5f, 0xFF000000), entry(360, 240, 0.5f, 0xFF404040), entry(320, 280, 0.5f, 0x80808080),
           entry(300, 220, -0.5f, 0), entry(330, 250, 1, 0x10101010), entry(340, 260, 1, 0x20202020),
           entry(350, 270, 1, 0x30303030)});
  put_halves(kData, {7, 0, 1, 2, 3, 4, 5, 6});
  const uint32_t d = frame::start(0);
  const uint32_t end = game::njCnkEasyPolygonClip(kData, kWork, 1, d);
  const std::vector<uint32_t> strip = take_lists()[0];
  EXPECT_EQ(end, d + 32 * static_cast<uint32_t>(strip.size() / 8));
  // The pieces in front of the two triangles that cross; the third has no
  // vertex strictly in front and is dropped.
  const uint32_t e = 16, out = guest::read32(kStripVerticesOut);
  game::njCnkEasyPolygonNearClip(kWork + e, kWork + 2 * e, kWork + 3 * e, d);
  const std::vector<uint32_t> cut1 = take_lists()[0];
  game::njCnkEasyPolygonNearClip(kWork + 2 * e, kWork + 3 * e, kWork + 4 * e, d);
  const std::vector<uint32_t> cut2 = take_lists()[0];
  ASSERT_EQ(cut1.size(), 32u);
  ASSERT_EQ(cut2.size(), 24u);
  std::vector<uint32_t> expected;
  auto run = [&](std::initializer_list<int> vs) {
    int k = 0;
    for (int v : vs) {
      std::vector<uint32_t> b = words(kWork + 16 * v, 4);
      expected.insert(expected.end(), {++k == 3 ? kVertexEnd : kVertex, b[0], b[1], b[2], 0, 0, b[3], 0});
    }
  };
  run({0, 1, 2});
  expected.insert(expected.end(), cut1.begin(), cut1.end());
  expected.insert(expected.end(), cut2.begin(), cut2.end());
  run({4, 5, 6});
  ASSERT_EQ(strip.size(), expected.size());
  for (size_t i = 0; i < strip.size(); ++i) {
    if (i % 8 != 4 && i % 8 != 5 && i % 8 != 7) {
      EXPECT_EQ(strip[i], expected[i]) << "word " << i;
    }
  }
  EXPECT_EQ(guest::read32(kStripVerticesIn), 7u);
  EXPECT_EQ(out, 3u + 4u + 3u + 3u);
}

TEST_F(EasyTest, NearCutKeepsTheFrontPieceInStripOrder) {
  guest::write32(kVertexType, 35);
  // Two vertices inside (W = 2), one behind the eye (W = -2).
  entries({entry(360, 240, 0.5f, 0xFF404040), entry(320, 280, 0.5f, 0x80808080), entry(300, 220, -0.5f, 0)});
  const uint32_t d = frame::start(0), a = kWork, b = kWork + 16, c = kWork + 32;
  EXPECT_EQ(game::njCnkEasyPolygonNearClip(a, b, c, d), d + 128);
  auto list = take_lists()[0];
  // Output 0 = cut of C-A (t = 3/4), 1 = A, 2 = B, 3 = cut of B-C (t = 1/4), written 0, 1, 3, 2.
  EXPECT_EQ(vertex(list, 0), (std::vector<uint32_t>{kVertex, fbits(390), fbits(250), fbits(1), 0xBF303030}));
  EXPECT_EQ(vertex(list, 1)[1], fbits(360));
  EXPECT_EQ(vertex(list, 2), (std::vector<uint32_t>{kVertex, fbits(330), fbits(310), fbits(1), 0x60606060}));
  EXPECT_EQ(vertex(list, 3), (std::vector<uint32_t>{kVertexEnd, fbits(320), fbits(280), fbits(0.5f), 0x80808080}));
  EXPECT_EQ(guest::read32(kStripVerticesOut), 4u);

  // Intensities blend as floats; flat shading gives vertices 2 and 3 the
  // third vertex's colour, and the untextured cut computes no others.
  guest::write32(kVertexType, 41);
  put_words(a + 12, {fbits(1.0f)});
  put_words(b + 12, {fbits(2.0f)});
  put_words(c + 12, {fbits(0.0f)});
  game::njCnkEasyTextureNearClip(a, b, c, d, 0, 0, 1, 1, 0, 4);
  list = take_lists()[0];
  EXPECT_EQ(list[6], fbits(0.75f));
  EXPECT_EQ(list[7], fbits(-0.25f));
  EXPECT_EQ(list[16 + 5], fbits(1.75f)); // v of the B-C cut: 1 + (4 - 1) / 4
  guest::write32(kFlatShading, 0x20);
  put_words(c + 12, {fbits(3.0f)});
  game::njCnkEasyPolygonNearClip(a, b, c, d);
  list = take_lists()[0];
  EXPECT_EQ((std::vector<uint32_t>{list[6], list[14], list[22], list[30]}),
            (std::vector<uint32_t>{0, 0, fbits(3.0f), fbits(3.0f)}));
}

TEST_F(EasyTest, NearCutDropsTrianglesOffScreenOrWhenTurnedOff) {
  entries({entry(-10, 240, 0.5f, 0), entry(-20, 280, 0.5f, 0), entry(-30, 220, 2, 0)});
  const uint32_t d = frame::start(0);
  EXPECT_EQ(game::njCnkEasyPolygonNearClip(kWork, kWork + 16, kWork + 32, d), d);
  entries({entry(10, 240, 0.5f, 0), entry(20, 280, 0.5f, 0), entry(30, 220, 2, 0)});
  guest::write32(kControl3D, 0x10000);
  EXPECT_EQ(game::njCnkEasyTextureNearClip(kWork, kWork + 16, kWork + 32, d, 0, 0, 0, 0, 0, 0), d);
  guest::write32(kControl3D, 0);
  // Two vertices inside: four out.
  EXPECT_EQ(game::njCnkEasyTextureNearClip(kWork, kWork + 16, kWork + 32, d, 0, 0, 0, 0, 0, 0), d + 128);
  EXPECT_EQ(take_lists()[0].size(), 32u);
}

TEST_F(EasyTest, StripsShorterThanATriangleAndEmptyChunksWriteNothing) {
  entries({entry(10, 20, 0.5f, 0), entry(30, 40, 0.5f, 0), entry(50, 60, 0.5f, 0)});
  put_halves(kData, {2, 0, 1, 3, 0, 1, 2});
  const uint32_t d = frame::start(0);
  // The short strip is passed over exactly; the next one is drawn.
  EXPECT_EQ(game::njCnkEasyPolygon(kData, kWork, 2, d), d + 96);
  EXPECT_EQ(game::njCnkEasyPolygonClip(kData, kWork, 2, d + 96), d + 192);
  EXPECT_EQ(game::njCnkEasyPolygon(kData, kWork, 0, d), d);
  EXPECT_EQ(game::njCnkEasyTextureClip(kData, kWork, 0, d, 1), d);
}

// --- walkers ---

TEST_F(EasyTest, VertexWalkCountsByChunk) {
  // The interpreted types as machine code: type 34 clips none, type 44 one.
  put_code(0x8C019C28, {0x000B, 0xE000}); // rts; mov #0,r0
  put_code(0x8C019A50, {0x000B, 0xE001}); // rts; mov #1,r0
  put_vd8(kData + 0x800, {{0, 0, -1, 0}, {0, 0, -5, 0}});
  const struct Case {
    const char* what;
    std::vector<Chunk> chunks;
    uint32_t result, clips, count;
  } cases[] = {
      {"empty list", {}, 0x1234, 0, 0},
      {"coloured", {{35, 2}}, 35, 1, 2},
      {"bit 15 keeps counting", {{35, 2}, {0x8000 | 35, 2}}, 0x7FFF8000 | 35, 2, 4},
      {"bit 15 clear starts afresh", {{35, 2}, {34, 2}}, 34, 0, 2},
      {"normals and colours report 35", {{42, 2}}, 35, 1, 2},
      {"unknown type: all clipped", {{50, 2}}, 50, 2, 2},
      {"type 44, flags 1", {{0x0100 | 44, 2}}, 0x0100 | 44, 1, 0},
      {"type 44, flags 2", {{0x0200 | 44, 2}}, 0x0200 | 44, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_words(kModelClips, {7, 7});
    const uint32_t list = put_vertex_list(kData, c.chunks, kData + 0x800);
    EXPECT_EQ(game::njCnkEasyVlist(list, kWork, 0, 0, 0x1234), c.result);
    EXPECT_EQ(guest::read32(kModelClips), c.chunks.empty() ? 7u : c.clips);
    EXPECT_EQ(guest::read32(kModelVertices), c.chunks.empty() ? 7u : c.count);
  }
}

TEST_F(EasyTest, DrawModelWalksBothListsIntoTheList) {
  aim_lists();
  guest::write_float(kMaterialScale, 0.5f);
  put_vd8(kData + 0x800, {{0, 0, -2, 0xFF0000FF}, {1, 0, -2, 0xFF00FF00}, {0, 1, -2, 0xFFFF0000}});
  const uint32_t vlist = put_vertex_list(kData, {{35, 3}}, kData + 0x800);
  // A material chunk (diffuse), then a strip chunk of one strip.
  const uint32_t plist = kData + 0x400;
  put_halves(plist, {0x0011, 2, 0x8080, 0xFF80, 0x0840, 5, 1, 3, 0, 1, 2, 0x00FF});
  put_words(kData + 0x600, {vlist, plist, 0, 0, 0, 0});
  EXPECT_EQ(game::njCnkEasyDrawModel(kData + 0x600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(guest::read32(kVertexType), 35u);
  EXPECT_EQ(guest::read_float(kMaterialDiffuse), 127.5f);
  EXPECT_EQ(guest::read32(kEasyLightColour), fbits(127.5f));
  const auto lists = take_lists();
  // The header (translucent, flags 8) and three vertices in the translucent list.
  ASSERT_EQ(lists[2].size(), 32u);
  EXPECT_EQ(lists[2][8 + 1], fbits(320));
  EXPECT_EQ(lists[2][24 + 0], kVertexEnd);
  EXPECT_EQ(lists[2][24 + 6], 0xFFFF0000u);
  EXPECT_EQ(guest::read32(kCurrentLists + 8), frame::start(2) + 128);
  EXPECT_EQ(guest::read32(kFrameCounters), 3u);
}

TEST_F(EasyTest, SphereTestRejectsWithoutTouchingTheCounters) {
  put_floats(kScaleX, {320, -320, 320, 240});
  put_floats(kFar, {100, 1, 320, -320, 240, -240});
  put_words(kModelClips, {5, 6});
  guest::write32(kVertexType, 9);
  const struct {
    float x, y, z, r;
    int32_t clip;
  } spheres[] = {
      {0, 0, -50, 1, 0},   {0, 0, -102, 1, 1},    // beyond the far plane
      {0, 0, -0.5f, 1, 0}, {0, 0, 0.5f, 0.4f, 1}, // nearer than the near plane
      {50, 0, -10, 1, 1},  {-50, 0, -10, 1, 1},   {0, 50, -10, 1, 1},
      {0, -50, -10, 1, 1}, {10.5f, 0, -10, 1, 0}, // overlaps the right edge
  };
  put_words(kData + 0x600, {0, kData, 0, 0, 0, 0});
  guest::write16(kData, 0x00FF);
  guest::write32(kControl3D, 0x100);
  for (const auto& s : spheres) {
    SCOPED_TRACE(s.x + s.y + s.z);
    put_floats(kData + 0x608, {s.x, s.y, s.z, s.r});
    EXPECT_EQ(game::njCnkModelClip(kData + 0x600), s.clip);
    EXPECT_EQ(game::njCnkEasyDrawModel(kData + 0x600, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -s.clip);
    EXPECT_EQ(guest::read32(kModelClips), 5u);
    EXPECT_EQ(guest::read32(kVertexType), s.clip ? 9u : 3u);
    guest::write32(kVertexType, 9);
  }
  // A radius of 0 is never tested.
  put_floats(kData + 0x608, {0, 0, 1000, 0});
  EXPECT_EQ(game::njCnkEasyDrawModel(kData + 0x600, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(EasyTest, PolygonWalkCachesAndBoundsSelfReferringLists) {
  // Chunk 4 caches the tail in slot 2 and stops; chunk 5 draws it.
  put_halves(kData, {0x0204, 0x0001, 0x00FF});
  put_words(kModelVertices, {0});
  game::njCnkEasyPlist(kData, 35, 0, kWork);
  EXPECT_EQ(guest::read32(kCacheSlots + 8), kData + 2);
  EXPECT_EQ(guest::read32(kCacheOutstanding), 1u);
  // A cached list that draws itself: cut at 256 levels, said once.
  put_halves(kData + 0x100, {0x0305, 0x00FF});
  guest::write32(kCacheSlots + 12, kData + 0x100);
  testing::internal::CaptureStderr();
  game::njCnkEasyPlist(kData + 0x100, 35, 0, kWork);
  game::njCnkEasyPlist(kData + 0x100, 35, 0, kWork);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ninja: "), 0u);
  EXPECT_EQ(said.find("ninja: ", 1), std::string::npos);
  EXPECT_EQ(guest::read32(kCacheOutstanding), 1u - 2u * 257u);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(EasyTest, PolygonWalkSkipsStripsOfAClippedModel) {
  aim_lists();
  put_words(kModelVertices, {4});
  // A strip chunk of type 67 with flat shading, and one of type 64.
  put_halves(kData, {0x0040, 5, 1, 3, 0, 1, 2, 0x2043, 5, 1, 3, 0, 1, 2, 0x00FF});
  game::njCnkEasyPlist(kData, 35, 0, kWork);
  EXPECT_EQ(guest::read32(kFlatShading), 0x20u);
  EXPECT_EQ(take_lists()[0].size(), 32u); // only the 64: header and three vertices
  game::njCnkEasyPlist(kData, 35, 4, kWork);
  EXPECT_TRUE(take_lists()[0].empty());
}

// --- setters ---

TEST_F(EasyTest, MaterialColoursByTheirBitsAndTheConstantMaterial) {
  guest::write_float(kMaterialScale, 0.5f);
  put_floats(kConstMaterial, {0.25f, 0.5f, 0.75f, 1.0f});
  // Diffuse A=4 R=6 G=8 B=10, ambient 1 2 3 4, specular 2 2 2 2.
  put_halves(kData, {0x080A, 0x0406, 0x0304, 0x0102, 0x0202, 0x0202});
  const uint32_t d = kData + 0x100, a = kData + 0x110, s = kData + 0x120;
  game::njCnkSetMaterial(0x0007, kData, d, a, s);
  EXPECT_EQ(words(d, 4), (std::vector<uint32_t>{fbits(2), fbits(3), fbits(4), fbits(5)}));
  EXPECT_EQ(words(a, 4), (std::vector<uint32_t>{fbits(0.5f), fbits(1), fbits(1.5f), fbits(2)}));
  EXPECT_EQ(words(s, 4), (std::vector<uint32_t>{fbits(1), fbits(1), fbits(1), fbits(1)}));
  guest::write32(kControl3D, 0x20);
  game::njCnkSetMaterial(0x0001, kData, d, 0, 0);
  EXPECT_EQ(words(d, 4), (std::vector<uint32_t>{fbits(2.25f), fbits(3.5f), fbits(4.75f), fbits(6)}));
  // Replacing: the chunk's colour is read and passed over.
  guest::write32(kControl3D, 0x10);
  game::njCnkSetMaterial(0x0005, kData, d, a, s);
  EXPECT_EQ(words(d, 4), words(kConstMaterial, 4));
  EXPECT_EQ(words(s, 4), (std::vector<uint32_t>{fbits(0.5f), fbits(1), fbits(1.5f), fbits(2)}));
}

TEST_F(EasyTest, TextureNumberIsMaskedAndItsBitsGoToTheTspWord) {
  const uint32_t names = kData, manage = kData + 0x200, system = kData + 0x300;
  put_words(kData + 0x400, {names, 8});
  put_words(names + 12 * 5, {0, 0, manage});
  put_words(manage, {0x2D, 0x12345678, 0, system});
  put_words(system, {0, 0x04020000});
  const uint32_t c = guest::read32(kCurrentContext);
  guest::write32(c + ctx::kTexList, kData + 0x400);
  guest::write32(c + ctx::kTsp, 0xFFFFFFFF);
  EXPECT_EQ(game::njSetkmCnkTextureNum(0xA300, 0x2005), 0x0402u);
  EXPECT_EQ(guest::read32(c + ctx::kTexture), 0x12345678u);
  EXPECT_EQ(guest::read32(c + ctx::kTsp), (0xFFF800FFu & ~0x3Fu) | 0x2D | 0x0300 | (0xAu << 15) | 0x1000);
}

TEST_F(EasyTest, ColourModeSetsTheShadowBitForOpaqueModes) {
  const uint32_t c = guest::read32(kCurrentContext);
  const struct {
    uint32_t control, mode, shadow;
  } cases[] = {{0, 0x0008000C, 0}, {0x400, 0x0210000C, 0x80}, {0x1000, 0x0008000C, 0x80}, {0x1000, 0x0210000C, 0}};
  for (const auto& k : cases) {
    guest::write32(kControl3D, k.control);
    put_words(c, {0xFFFFFFFF, 0, 0});
    game::njSetkmColorMode(k.mode);
    EXPECT_EQ(guest::read32(c), 0xFDFFFF00u | (k.mode & 0x0200007F) | k.shadow);
    EXPECT_EQ(guest::read32(c + ctx::kTsp), k.mode & 0x100000);
    EXPECT_EQ(guest::read32(c + ctx::kColourMode), k.mode);
  }
}

TEST(ChunkRegistry, EveryChunkNativeHasItsRowAndStaysNative) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  for (const auto& n : kChunkNatives) {
    const bridge::DispatchRow* row = bridge::find_dispatch(n.address);
    ASSERT_NE(row, nullptr) << n.name;
    EXPECT_STREQ(row->name, n.name);
    EXPECT_TRUE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, n.address)) << n.name;
  }
}

} // namespace
