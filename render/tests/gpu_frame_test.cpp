// Opaque and punch-through drawing: colours at known pixels, depth compare,
// the alpha test, blend instructions, flat shading and clipping.
#include <cmath>

#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_fixture.h"

using namespace gputest;

namespace {

// Channel c of an RGBA word.
int ch(uint32_t word, int c) { return static_cast<int>((word >> (8 * c)) & 255); }

void expect_near(uint32_t got, uint32_t want, int tolerance, const char* what) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(ch(got, c), ch(want, c), tolerance)
        << what << " channel " << c << std::hex << " got " << got << " want " << want;
}

} // namespace

TEST_F(GpuTest, OpaqueQuadCoversItsPixelsOverTheBackground) {
  auto f = frame(argb(255, 0x10, 0x20, 0x30));
  add(f, {.x0 = 100, .y0 = 100, .x1 = 200, .y1 = 150, .colour = argb(255, 0, 255, 0)});
  auto pixels = draw(f);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  EXPECT_EQ(at(pixels, 150, 120), rgba(0, 255, 0));
  EXPECT_EQ(at(pixels, 100, 100), rgba(0, 255, 0)); // top-left pixel is inside
  EXPECT_EQ(at(pixels, 199, 149), rgba(0, 255, 0));
  EXPECT_EQ(at(pixels, 200, 120), rgba(0x10, 0x20, 0x30)); // right edge is outside
  EXPECT_EQ(at(pixels, 150, 150), rgba(0x10, 0x20, 0x30));
  EXPECT_EQ(at(pixels, 5, 5), rgba(0x10, 0x20, 0x30));
  EXPECT_EQ(gpu->renders, 1u);
}

TEST_F(GpuTest, DepthCompareModesOnOneOverW) {
  // A far quad (1/w = 0.5) is drawn first with depth write, then a second quad
  // at 1/w = 0.25, 0.5 or 1.0 under each compare mode. Greater 1/w is nearer.
  struct Case {
    uint8_t mode;
    float z;
    bool drawn;
  };
  const Case cases[] = {
      {1, 0.25f, true}, {1, 0.5f, false},  {1, 1.0f, false},  // less
      {2, 0.5f, true},  {2, 0.25f, false},                    // equal
      {3, 0.5f, true},  {3, 1.0f, false},                     // less or equal
      {4, 1.0f, true},  {4, 0.5f, false},  {4, 0.25f, false}, // greater
      {5, 0.25f, true}, {5, 0.5f, false},                     // not equal
      {6, 0.5f, true},  {6, 0.25f, false},                    // greater or equal
      {7, 0.25f, true},                                       // always
  };
  for (const Case& c : cases) {
    auto f = frame();
    add(f, {.x0 = 0, .y0 = 0, .x1 = 64, .y1 = 64, .z = 0.5f, .colour = argb(255, 255, 0, 0)});
    add(f, {.x0 = 0, .y0 = 0, .x1 = 64, .y1 = 64, .z = c.z, .colour = argb(255, 0, 0, 255), .depth_compare = c.mode});
    f.max_z = 1.0f;
    auto pixels = draw(f);
    EXPECT_EQ(at(pixels, 32, 32), c.drawn ? rgba(0, 0, 255) : rgba(255, 0, 0))
        << "mode " << int(c.mode) << " z " << c.z;
  }
}

TEST_F(GpuTest, DepthModeNeverSkipsTheDraw) {
  auto f = frame();
  add(f, {.x0 = 0, .y0 = 0, .x1 = 64, .y1 = 64, .colour = argb(255, 255, 255, 255), .depth_compare = 0});
  EXPECT_EQ(at(draw(f), 10, 10), rgba(0, 0, 0));
}

TEST_F(GpuTest, PunchThroughDiscardsBelowTheAlphaReference) {
  auto f = frame();
  f.alpha_ref = 128.0f / 255.0f;
  add(f, {.x0 = 0, .y0 = 0, .x1 = 32, .y1 = 32, .colour = argb(127, 255, 0, 0), .list = 4, .use_alpha = 1});
  add(f, {.x0 = 32, .y0 = 0, .x1 = 64, .y1 = 32, .colour = argb(128, 0, 255, 0), .list = 4, .use_alpha = 1});
  auto pixels = draw(f);
  EXPECT_EQ(at(pixels, 10, 10), rgba(0, 0, 0));
  EXPECT_EQ(at(pixels, 40, 10), rgba(0, 255, 0, 128));
}

TEST_F(GpuTest, EveryBlendInstructionAgainstHandComputedColours) {
  // Destination: the background (R 200, G 100, B 50, A 160); source: (R 40,
  // G 80, B 240, A 96). Factors as the PowerVR defines them; the other colour
  // is the destination for the source factor and the source for the
  // destination factor.
  const double d[4] = {200, 100, 50, 160}, s[4] = {40, 80, 240, 96};
  auto factor = [&](int instruction, bool source, int c) -> double {
    const double* other = source ? d : s;
    switch (instruction) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return other[c] / 255;
    case 3:
      return 1 - other[c] / 255;
    case 4:
      return s[3] / 255;
    case 5:
      return 1 - s[3] / 255;
    case 6:
      return d[3] / 255;
    default:
      return 1 - d[3] / 255;
    }
  };
  for (int src = 0; src < 8; ++src) {
    auto f = frame(argb(160, 200, 100, 50));
    for (int dst = 0; dst < 8; ++dst)
      add(f, {.x0 = 16.0f * dst,
              .y0 = 0,
              .x1 = 16.0f * dst + 16,
              .y1 = 16,
              .colour = argb(96, 40, 80, 240),
              .src = static_cast<uint8_t>(src),
              .dst = static_cast<uint8_t>(dst),
              .use_alpha = 1});
    auto pixels = draw(f);
    for (int dst = 0; dst < 8; ++dst) {
      uint32_t want = 0;
      for (int c = 0; c < 4; ++c) {
        double v = s[c] * factor(src, true, c) + d[c] * factor(dst, false, c);
        want |= static_cast<uint32_t>(std::lround(std::min(v, 255.0))) << (8 * c);
      }
      std::string what = "src " + std::to_string(src) + " dst " + std::to_string(dst);
      expect_near(at(pixels, 16 * dst + 8, 8), want, 1, what.c_str());
    }
  }
}

TEST_F(GpuTest, FlatStripTakesTheLastVertexColourPerTriangle) {
  auto f = frame();
  add(f, {.x0 = 0, .y0 = 0, .x1 = 100, .y1 = 100, .colour = argb(255, 255, 0, 0)});
  f.draws.back().gouraud = 0;
  // Vertices: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right.
  f.vertices[2].base = argb(255, 0, 255, 0);
  f.vertices[3].base = argb(255, 0, 0, 255);
  auto pixels = draw(f);
  EXPECT_EQ(at(pixels, 10, 10), rgba(0, 255, 0)); // triangle 0, 1, 2: vertex 2's colour
  EXPECT_EQ(at(pixels, 90, 90), rgba(0, 0, 255)); // triangle 1, 2, 3: vertex 3's colour
}

TEST_F(GpuTest, ClipRectangles) {
  auto f = frame();
  f.clip = {0, 0, 320, 480};
  Quad q{.x0 = 0, .y0 = 0, .x1 = 640, .y1 = 100, .colour = argb(255, 255, 255, 255)};
  add(f, q);
  q.y0 = 100, q.y1 = 200;
  add(f, q); // user clip inside a rectangle
  f.draws.back().user_clip = 2;
  f.draws.back().clip = {10, 110, 20, 120};
  q.y0 = 200, q.y1 = 300;
  add(f, q); // inside a rectangle off the screen: not drawn at all
  f.draws.back().user_clip = 2;
  f.draws.back().clip = {700, 200, 800, 300};
  q.y0 = 300, q.y1 = 400;
  add(f, q); // outside mode is not applied
  f.draws.back().user_clip = 3;
  f.draws.back().clip = {0, 300, 640, 400};
  auto pixels = draw(f);
  const uint32_t white = rgba(255, 255, 255), black = rgba(0, 0, 0);
  EXPECT_EQ(at(pixels, 319, 50), white);
  EXPECT_EQ(at(pixels, 320, 50), black);
  EXPECT_EQ(at(pixels, 15, 115), white);
  EXPECT_EQ(at(pixels, 25, 115), black);
  EXPECT_EQ(at(pixels, 100, 250), black);
  EXPECT_EQ(at(pixels, 100, 350), white);
  EXPECT_EQ(at(pixels, 400, 350), black);
}

TEST_F(GpuTest, BatchesMergeRunsOfOneState) {
  auto f = frame();
  Quad q{.x0 = 0, .y0 = 0, .x1 = 10, .y1 = 10, .colour = argb(255, 255, 0, 0)};
  add(f, q);
  add(f, q); // same state, vertices follow on: merged
  add(f, q);
  f.draws.back().count = 2; // a strip of two vertices adds nothing
  q.dst = 1;
  add(f, q); // another blend key: a batch of its own
  q.list = 2;
  q.src = 4;
  q.dst = 5;
  add(f, q); // translucent strips of one state merge too, each vertex carrying its strip's place
  add(f, q);
  q.src = 1;
  add(f, q); // another blend key
  draw(f);
  const auto& impl = gpu->impl();
  const auto& batches = impl.batches;
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].count, 12u); // two quads of two triangles
  EXPECT_EQ(batches[2].count, 12u);
  EXPECT_EQ(batches[3].count, 6u);
  ASSERT_EQ(impl.orders.size(), impl.triangles.size());
  for (size_t i = 0; i < 12; ++i)
    EXPECT_EQ(impl.orders[batches[2].first + i], i / 6) << i;
  EXPECT_EQ(impl.orders[batches[3].first], 2u);
  EXPECT_EQ(impl.orders[batches[0].first], 0u);
  EXPECT_EQ(impl.plan.size(), 1u);
}
