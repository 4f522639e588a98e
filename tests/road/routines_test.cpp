// The test disc's own machine code for the 3-D library routines the road
// reaches on the interpreter, called by name as the library calls them and
// checked against the library's own carried equivalents: the matrix turns
// leave the current matrix as the walk needs it, the vertex functions write
// the work buffer's entries as the carried ones do for the same vertices, and
// the strip writer sends the same vertex parameters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "bridge/decode.h"
#include "bridge/stubs.h"
#include "runtime/guest.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"
#include "testkit/test_disc.h"

namespace {

constexpr uint32_t kStart = 0x8C300000, kSaved = 0x8C300040, kQuaternion = 0x8C300080, kOut = 0x8C3000C0;
// Source vertices, and two work buffers (or parameter areas) to compare.
constexpr uint32_t kSource = 0x8C301000, kFirst = 0x8C302000, kSecond = 0x8C303000;
// The library's float comparisons: relative to the larger magnitude, or
// absolute below 1.
constexpr float kTolerance = 2e-5f;

void expect_close_floats(uint32_t a, uint32_t b, uint32_t words) {
  for (uint32_t w = 0; w < words; ++w) {
    const float x = guest::read<float>(a + 4 * w), y = guest::read<float>(b + 4 * w);
    EXPECT_NEAR(x, y, kTolerance * std::max(1.0f, std::fabs(y))) << "word " << w;
  }
}

class RoadRoutines : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    guest::sp = 0x8C3F0000;           // the stack the machine code runs on
    guest::write32(0xFF000038, 0x0C); // the store queues aimed at main RAM
    guest::write32(0xFF00003C, 0x0C);
    image_ = std::make_unique<testkit::ImageData>();
    testkit::blobs::sh4_road_stubs.load();
    testkit::road_routines(*image_);
    // A current matrix with a rotation, a scale and a translation in it.
    const float start[16] = {0.8f, 0.6f, 0.0f, 0.0f, -0.6f, 0.8f,  0.0f,   0.0f,
                             0.0f, 0.0f, 2.0f, 0.0f, 10.0f, -4.0f, -70.0f, 1.0f};
    for (int w = 0; w < 16; ++w)
      guest::write<float>(kStart + 4u * w, start[w]);
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
  }
  std::array<float, 16> current() {
    game::njGetMatrix(gptr<float>(kOut));
    std::array<float, 16> m{};
    for (int w = 0; w < 16; ++w)
      m[w] = guest::read<float>(kOut + 4u * w);
    return m;
  }
  // A light set: its flags word at `flags_at`, then each light's eight
  // floats from 16 bytes on, 32 apart.
  static void put_lights(uint32_t flags_at, uint32_t flags, std::initializer_list<std::array<float, 8>> lights) {
    guest::write32(flags_at, flags);
    uint32_t at = flags_at + 16;
    for (const auto& light : lights) {
      for (uint32_t k = 0; k < 8; ++k)
        guest::write<float>(at + 4 * k, light[k]);
      at += 32;
    }
  }
  // A vertex job of the lit-vertex routines at `at` (by default a place of
  // its own): the count, the source, the buffer and the store queue's start
  // over it.
  static uint32_t put_job(uint32_t count, uint32_t source, uint32_t buffer, uint32_t at = 0x8C304000) {
    const uint32_t words[4] = {count, source, buffer, game::sySqStart(buffer)};
    for (uint32_t k = 0; k < 4; ++k)
      guest::write32(at + 4 * k, words[k]);
    return at;
  }
  // Strip words at kStrips, as a model's strip chunk holds them.
  static constexpr uint32_t kStrips = 0x8C306000;
  static void put_strips(std::span<const int16_t> strips) {
    for (uint32_t i = 0; i < strips.size(); ++i)
      guest::write16(kStrips + 2 * i, static_cast<uint16_t>(strips[i]));
  }
  // One strip writer's run into `out`, its first `words` cleared and the
  // strip counters zeroed: the writer gets the store queue's start and gives
  // its end; the bytes written and the two counters.
  template <typename Writer> static std::array<uint32_t, 3> strip_run(uint32_t out, uint32_t words, Writer writer) {
    using namespace game::ninja;
    for (uint32_t w = 0; w < words; ++w)
      guest::write32(out + 4 * w, 0);
    guest::write32(kStripVerticesIn, 0);
    guest::write32(kStripVerticesOut, 0);
    const uint32_t d = game::sySqStart(out);
    const uint32_t end = writer(d);
    return {end - d, guest::read32(kStripVerticesIn), guest::read32(kStripVerticesOut)};
  }
  std::unique_ptr<testkit::ImageData> image_;
};

// A quaternion's turn about one axis is the library's own turn about that
// axis by the same angle, for each axis and a few angles.
TEST_F(RoadRoutines, AQuaternionTurnsTheCurrentMatrixAsATurnAboutItsAxis) {
  struct Case {
    char axis;
    int32_t angle;
  };
  for (const Case c : {Case{'X', 0x2000}, Case{'Y', 0x1555}, Case{'Z', -0x3000}, Case{'Y', 0x8000}}) {
    SCOPED_TRACE(testing::Message() << c.axis << " " << c.angle);
    const double half = M_PI * c.angle / 65536.0;
    const float s = static_cast<float>(std::sin(half));
    guest::write<float>(kQuaternion, c.axis == 'X' ? s : 0.0f);
    guest::write<float>(kQuaternion + 4, c.axis == 'Y' ? s : 0.0f);
    guest::write<float>(kQuaternion + 8, c.axis == 'Z' ? s : 0.0f);
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
    game::njQuaternionEx2(static_cast<float>(std::cos(half)), gptr<float>(kQuaternion));
    const std::array<float, 16> turned = current();
    // The four-float form: the real part first.
    guest::write<float>(kQuaternion + 16, static_cast<float>(std::cos(half)));
    for (uint32_t k = 0; k < 3; ++k)
      guest::write<float>(kQuaternion + 20 + 4 * k, guest::read<float>(kQuaternion + 4 * k));
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
    game::njQuaternionEx(gptr<float>(kQuaternion + 16));
    const std::array<float, 16> four = current();
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
    if (c.axis == 'X')
      game::njRotateX(gptr<float>(0), c.angle);
    else if (c.axis == 'Y')
      game::njRotateY(gptr<float>(0), c.angle);
    else
      game::njRotateZ(gptr<float>(0), c.angle);
    const std::array<float, 16> expected = current();
    for (int w = 0; w < 16; ++w) {
      EXPECT_NEAR(turned[w], expected[w], kTolerance * std::max(1.0f, std::fabs(expected[w]))) << "word " << w;
      EXPECT_EQ(four[w], turned[w]) << "word " << w;
    }
  }
}

// The saved matrix's rotation portion replaces the current one's; the
// translation row and the last column stay.
TEST_F(RoadRoutines, TheSavedRotationReplacesOnlyTheRotationPortion) {
  for (int w = 0; w < 16; ++w)
    guest::write<float>(kSaved + 4u * w, 100.0f + static_cast<float>(w));
  game::_njSetRotate(gptr<float>(kSaved));
  const std::array<float, 16> m = current();
  for (int w = 0; w < 16; ++w) {
    const bool rotation = w < 12 && w % 4 != 3;
    EXPECT_EQ(m[w], rotation ? 100.0f + static_cast<float>(w) : guest::read<float>(kStart + 4u * w)) << "word " << w;
  }
}

// Normals and positions of a few vertices in front of the eye (the current
// matrix moves them 70 back), facing the light, away from it and aside.
struct Lit {
  float x, y, z, nx, ny, nz;
};
const Lit kLit[] = {{1.5f, -2.0f, 3.0f, 0.0f, 0.0f, 1.0f},
                    {-4.0f, 6.0f, -1.0f, 0.6f, 0.0f, -0.8f},
                    {0.25f, 0.5f, 9.0f, 0.0f, -1.0f, 0.0f},
                    {7.0f, 1.0f, -5.0f, -0.48f, 0.6f, 0.64f},
                    {-2.0f, -3.0f, 0.5f, 0.8f, 0.6f, 0.0f}};
constexpr uint32_t kLitCount = sizeof kLit / sizeof kLit[0];

// The vertices at a stride of 24 (normals only) or 28 bytes, the extra word
// from `extra`.
void put_lit(uint32_t at, uint32_t stride, uint32_t (*extra)(uint32_t)) {
  for (uint32_t i = 0; i < kLitCount; ++i) {
    const Lit& v = kLit[i];
    const float f[6] = {v.x, v.y, v.z, v.nx, v.ny, v.nz};
    for (uint32_t k = 0; k < 6; ++k)
      guest::write<float>(at + stride * i + 4 * k, f[k]);
    if (stride == 28)
      guest::write32(at + stride * i + 24, extra(i));
  }
}

// The view: a screen of 640 by 480 about its centre.
void put_view() {
  using namespace game::ninja;
  const float view[4] = {320.0f, -320.0f, 320.0f, 240.0f};
  for (uint32_t k = 0; k < 4; ++k)
    guest::write<float>(kScaleX + 4 * k, view[k]);
}

// Vertices with a user word transform and light as the library's vertices
// with normals only: the same entries, the same count behind the plane.
TEST_F(RoadRoutines, VerticesWithAUserWordAreLitAsVerticesWithNormals) {
  using namespace game::ninja;
  put_view();
  const float light[5] = {0.3f, -0.6f, -0.74f, -1.7f, 0.2f}; // direction, negated intensity, ambient
  for (uint32_t k = 0; k < 5; ++k)
    guest::write<float>(kEasyLight + 4 * k, light[k]);
  auto run = [](uint32_t stride, uint32_t buffer) {
    put_lit(kSource, stride, [](uint32_t i) { return 0x100 + i; });
    put_job(kLitCount, kSource, buffer, kChunkCount);
    return stride == 24 ? game::njCnkEasyVertexVN(kEasyLight, 0)
                        : static_cast<int32_t>(game::njCnkEasyVertexVN1(gptr<int>(kEasyLight)).r0());
  };
  const int32_t own = run(28, kFirst), library = run(24, kSecond);
  EXPECT_EQ(own, library);
  expect_close_floats(kFirst, kSecond, 4 * kLitCount);
}

// Multi-light vertices with a colour: white ones give the library's slots
// for vertices with normals only; a colour weighs the light sum by its red,
// green and blue and gives its alpha.
TEST_F(RoadRoutines, MultiLightVerticesWithAColourAreTheLightSumWeighedByIt) {
  using namespace game::ninja;
  // A directional light and a point light, the second marked last.
  put_lights(kEasyMultiLights + 80, 1 | 3u << 3 | 4u << 3,
             {{0.0f, 0.6f, -0.8f, 0, 0, 0.5f, 0.75f, 1.0f}, {10.0f, 5.0f, -60.0f, 10000.0f, 400.0f, 1.0f, 0.5f, 0.25f}});
  put_view();
  auto run = [&](uint32_t stride, uint32_t buffer, uint32_t (*colour)(uint32_t)) {
    put_lit(kSource, stride, colour);
    const uint32_t job = put_job(kLitCount, kSource, buffer);
    return stride == 24 ? game::njCnkEasyMultiVertexVN(job, kScaleX)
                        : static_cast<int32_t>(game::njCnkEasyMultiVertexVND8(
                                                   gptr<int>(job), gptr<unsigned long long>(kScaleX), 0, 0, 0, 0)
                                                   .r0());
  };
  const int32_t library = run(24, kSecond, nullptr);
  EXPECT_EQ(run(28, kFirst, [](uint32_t) { return 0xFFFFFFFFu; }), library);
  expect_close_floats(kFirst, kSecond, 8 * kLitCount);
  // Alpha 0x80, red 0xFF, green 0x40, blue 0x00.
  run(28, kFirst, [](uint32_t) { return 0x80FF4000u; });
  for (uint32_t i = 0; i < kLitCount; ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    const uint32_t own = kFirst + 32 * i, lib = kSecond + 32 * i;
    expect_close_floats(own, lib, 4);
    const float expected[4] = {128.0f / 255.0f, guest::read<float>(lib + 20),
                               guest::read<float>(lib + 24) * 64.0f / 255.0f, 0.0f};
    for (uint32_t k = 0; k < 4; ++k)
      EXPECT_NEAR(guest::read<float>(own + 16 + 4 * k), expected[k], kTolerance) << "word " << 4 + k;
  }
}

// Simple vertices with normals and a colour or a user word transform and
// light as the library's simple vertices with normals only: the same slots
// (the lighting value, its 17th power and the normal's components that the
// lit strip writers read), the same near count, whatever the extra word.
TEST_F(RoadRoutines, SimpleVerticesWithAnExtraWordAreLitAsSimpleVerticesWithNormals) {
  using namespace game::ninja;
  put_view();
  const float light[5] = {0.3f, -0.6f, -0.74f, -1.7f, 0.2f}; // direction, negated intensity, ambient
  for (uint32_t k = 0; k < 5; ++k)
    guest::write<float>(kSimpleLight + 4 * k, light[k]);
  constexpr uint32_t kCount = kLitCount + 2;
  auto run = [](uint32_t buffer, CallResult (*own)(gptr<int>), uint32_t (*extra)(uint32_t)) {
    const uint32_t stride = own != nullptr ? 28 : 24;
    put_lit(kSource, stride, extra);
    // Two more: one in front of the plane z' = -1 and one on it.
    for (uint32_t i = 0; i < 2; ++i) {
      const float f[7] = {1.0f, -1.0f, i == 0 ? 35.25f : 34.5f, 0.0f, 0.6f, 0.8f, 0.0f};
      for (uint32_t k = 0; k < stride / 4; ++k)
        guest::write<float>(kSource + stride * (kLitCount + i) + 4 * k, f[k]);
    }
    for (uint32_t w = 0; w < 8 * kCount; ++w)
      guest::write32(buffer + 4 * w, 0);
    guest::write32(kSimpleLight + cnklight::kCount, kCount);
    guest::write32(kSimpleLight + cnklight::kSource, kSource);
    guest::write32(kSimpleLight + cnklight::kEntry, buffer);
    guest::write32(kSimpleLight + cnklight::kQueue, game::sySqStart(buffer));
    return own != nullptr ? static_cast<int32_t>(own(gptr<int>(kSimpleLight)).r0())
                          : game::njCnkSimpleVertexVN(kSimpleLight);
  };
  const int32_t library = run(kSecond, nullptr, nullptr);
  EXPECT_EQ(library, 1);
  struct Case {
    const char* name;
    CallResult (*own)(gptr<int>);
    uint32_t (*extra)(uint32_t);
  };
  for (const Case& c : {Case{"VND8", &game::njCnkSimpleVertexVND8, [](uint32_t) { return 0x80FF4000u; }},
                        Case{"VN1", &game::njCnkSimpleVertexVN1, [](uint32_t i) { return 0x100 + i; }}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(kFirst, c.own, c.extra), library);
    expect_close_floats(kFirst, kSecond, 8 * kCount);
  }
}

// Lit untextured strips of a model with no near vertex go out as the
// library's clipping writer sends them when every vertex lies beyond the
// near plane: the same parameters, the same counts and the same end. Strips
// of both windings, one whose facing turns halfway, one too short and user
// words after the third vertex on.
TEST_F(RoadRoutines, LitPolygonStripsGoOutAsTheLibrarysWriterSendsThem) {
  using namespace game::ninja;
  // Work-buffer slots: depth, screen x, y, 1/w, lighting value, its 17th
  // power.
  const float slots[6][3] = {{0, 0, 0.5f},      {0, 100, -0.25f}, {100, 0, 1.5f},
                             {100, 100, 0.75f}, {200, 0, -1.0f},  {150, 300, 0.125f}};
  const uint32_t buffer = 0x8C305000;
  for (uint32_t i = 0; i < 6; ++i) {
    const float v = slots[i][2];
    const float w[6] = {4.0f + i, slots[i][0], slots[i][1], 1.0f / (4.0f + i), v, v * v * v};
    for (uint32_t k = 0; k < 6; ++k)
      guest::write<float>(buffer + 32 * i + 4 * k, w[k]);
  }
  // Four strips, one user word a vertex from the third on: 0 1 2 3; the
  // reverse winding; 2 3 4 5 1 (its facing turns); a strip of two.
  put_strips(std::array<int16_t, 26>{4, 0, 1, 2, 7, 3, 7, -4, 0, 1, 2, 7, 3, 7, 5, 2, 3, 4, 7, 5, 7, 1, 7, 2, 4, 5});
  const uint32_t cw = 4 | 1u << 14;
  for (const uint32_t control : {0u, 0x80000000u}) {
    SCOPED_TRACE(testing::Message() << "3-D control " << std::hex << control);
    guest::write32(kControl3D, control);
    const auto own = strip_run(kFirst, 8 * 24, [&](uint32_t d) {
      return game::njCnkSimplePolygon(gptr<short>(kStrips), static_cast<int>(buffer), cw, gptr<unsigned long long>(d),
                                      0.25f, 0, 0, 0, 0, 0, 0, 0, 0, {})
          .r0();
    });
    const auto library = strip_run(kSecond, 8 * 24, [&](uint32_t d) {
      return game::njCnkSimplePolygonClip(kStrips, buffer, cw, d, 0.25f, 0.0f);
    });
    EXPECT_EQ(own, library);
    EXPECT_GT(library[0], 0u);
    for (uint32_t p = 0; p < library[0] / 32; ++p) {
      SCOPED_TRACE(testing::Message() << "parameter " << p);
      for (const uint32_t w : {0u, 1u, 2u, 3u, 6u, 7u})
        EXPECT_EQ(guest::read32(kFirst + 32 * p + 4 * w), guest::read32(kSecond + 32 * p + 4 * w)) << "word " << w;
    }
  }
}

// Simple multi-light vertices with a colour: white ones give the library's
// simple slots for vertices with normals only, all sixteen words; a colour
// weighs the light sums by its red, green and blue (and their excess over
// 1), and gives its alpha.
TEST_F(RoadRoutines, SimpleMultiLightVerticesWithAColourAreTheLightSumWeighedByIt) {
  using namespace game::ninja;
  // A directional light, an off one and a point light marked last, in the
  // simple-multi set.
  put_lights(kSimpleMultiLights + 80, 1 | 0u << 3 | (3u | 4u) << 6,
             {{0.0f, 0.6f, -0.8f, 0, 0, 0.5f, 0.75f, 1.0f},
              {0.0f, 0.0f, 1.0f, 0, 0, 1.0f, 1.0f, 1.0f},
              {10.0f, 5.0f, -60.0f, 10000.0f, 400.0f, 1.5f, 0.5f, 0.25f}});
  put_view();
  auto run = [&](uint32_t stride, uint32_t buffer, uint32_t (*colour)(uint32_t)) {
    put_lit(kSource, stride, colour);
    for (uint32_t w = 0; w < 16 * kLitCount; ++w)
      guest::write32(buffer + 4 * w, 0);
    const uint32_t job = put_job(kLitCount, kSource, buffer);
    return stride == 24
               ? game::njCnkSimpleMultiVertexVN(job, kScaleX, 0)
               : static_cast<int32_t>(
                     game::njCnkSimpleMultiVertexVND8(gptr<int>(job), gptr<unsigned long long>(kScaleX), 0).r0());
  };
  const int32_t library = run(24, kSecond, nullptr);
  EXPECT_EQ(run(28, kFirst, [](uint32_t) { return 0xFFFFFFFFu; }), library);
  expect_close_floats(kFirst, kSecond, 16 * kLitCount);
  // Alpha 0x80, red 0xFF, green 0x40, blue 0x00.
  run(28, kFirst, [](uint32_t) { return 0x80FF4000u; });
  for (uint32_t i = 0; i < kLitCount; ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    const uint32_t own = kFirst + 64 * i, lib = kSecond + 64 * i;
    expect_close_floats(own, lib, 4);
    expect_close_floats(own + 32, lib + 32, 5);
    const float red = guest::read<float>(lib + 20), green = guest::read<float>(lib + 24) * 64.0f / 255.0f;
    const float expected[8] = {128.0f / 255.0f, red, green, 0.0f, 0, red - 1.0f, green - 1.0f, -1.0f};
    for (const uint32_t k : {0u, 1u, 2u, 3u, 5u, 6u, 7u})
      EXPECT_NEAR(guest::read<float>(own + 16 + 4 * k + (k >= 4 ? 16 : 0)), expected[k], kTolerance)
          << "word " << 4 + k + (k >= 4 ? 4 : 0);
  }
}

// Simple multi-light slots (64 bytes) of view-space points: depth, screen
// position and 1/w by the view of put_view, then a light sum made up from
// the slot's number, its alpha word, the view-space values and the sums'
// excess over 1.
struct MultiSlot {
  float x, y, z;
};
void put_multi_slots(uint32_t buffer, const std::vector<MultiSlot>& slots) {
  for (uint32_t i = 0; i < slots.size(); ++i) {
    const MultiSlot& v = slots[i];
    const float depth = -v.z, rhw = 1.0f / depth;
    const float r = 0.1f * static_cast<float>(i), g = 0.5f, b = 1.5f - 0.1f * static_cast<float>(i);
    const float w[16] = {depth,
                         320.0f * v.x * rhw + 320.0f,
                         -320.0f * v.y * rhw + 240.0f,
                         rhw,
                         0.75f,
                         r,
                         g,
                         b,
                         v.x,
                         v.y,
                         0.0f,
                         0.0f,
                         1.0f,
                         r - 1.0f,
                         g - 1.0f,
                         b - 1.0f};
    for (uint32_t k = 0; k < 16; ++k)
      guest::write<float>(buffer + 64 * i + 4 * k, w[k]);
  }
}

// The material of the textured strips' writers: the UV scale, alpha,
// diffuse red, green, blue and ambient red, green, blue.
constexpr float kMaterial[8] = {1.0f / 256.0f, 0.5f, 1.0f, 0.5f, 0.25f, 0.1f, 0.2f, 0.3f};

uint32_t own_texture_diff_clip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d) {
  const float* m = kMaterial;
  return game::njCnkSimpleMultiTextureDiffClip(gptr<short>(strips), static_cast<int>(buffer), cw, gptr<float>(d), m[0],
                                               m[1], m[2], m[3], m[4], m[5], m[6], m[7])
      .r0();
}

// Textured strips of a model whose vertices all lie beyond the near plane
// (one exactly on it) go out as the library's writer for models without
// near vertices sends them: the same vertex parameters, counts and end.
// Strips of both windings, one whose facing turns halfway, one too short and
// user words after the third vertex on, under both signs of the 3-D control.
TEST_F(RoadRoutines, SimpleMultiTexturedStripsBeyondTheNearPlaneGoOutAsTheLibrarysWriterSendsThem) {
  using namespace game::ninja;
  put_view();
  const uint32_t buffer = 0x8C305000;
  put_multi_slots(buffer, {{-2, -2, -4}, {-2, 2, -4}, {2, -2, -5}, {2, 2, -4}, {6, -2, -8}, {4, 9, -1}});
  // slot, u, v a vertex, one user word a vertex from the third on: 0 1 2 3;
  // the reverse winding; 2 3 4 5 1 (its facing turns); a strip of two; 5
  // 1 3, its first vertex on the plane.
  const int16_t strips[] = {4, 0,   0,   256, 1,   0,   0,   2,   256, 256, 7,   3,   256, 0,   7,   -4, 0,
                            0, 256, 1,   0,   0,   2,   256, 256, 7,   3,   256, 0,   7,   5,   2,   0,  0,
                            3, 128, 128, 4,   256, 256, 7,   5,   64,  64,  7,   1,   32,  32,  7,   2,  4,
                            0, 0,   5,   16,  16,  3,   5,   0,   0,   1,   0,   256, 3,   256, 256, 7};
  put_strips(strips);
  const uint32_t cw = 5 | 1u << 14;
  for (const uint32_t control : {0u, 0x80000000u}) {
    SCOPED_TRACE(testing::Message() << "3-D control " << std::hex << control);
    guest::write32(kControl3D, control);
    const auto own =
        strip_run(kFirst, 16 * 24, [&](uint32_t d) { return own_texture_diff_clip(kStrips, buffer, cw, d); });
    const auto library = strip_run(kSecond, 16 * 24, [&](uint32_t d) {
      const float* m = kMaterial;
      return game::njCnkSimpleMultiTextureDiff(kStrips, buffer, cw, d, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7]);
    });
    EXPECT_EQ(own, library);
    EXPECT_GT(library[0], 0u);
    for (uint32_t p = 0; p < library[0] / 64; ++p) {
      SCOPED_TRACE(testing::Message() << "parameter " << p);
      EXPECT_EQ(guest::read32(kFirst + 64 * p), guest::read32(kSecond + 64 * p));
      for (const uint32_t w : {1u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 11u, 13u, 14u, 15u})
        expect_close_floats(kFirst + 64 * p + 4 * w, kSecond + 64 * p + 4 * w, 1);
    }
  }
}

// Triangles with near vertices: one across the plane with one vertex
// beyond it is cut into a triangle, one with two beyond into a
// quadrilateral (sent as corners 0, 1, 3, 2), one wholly in front is
// dropped. A cut corner lies where its edge meets the plane: 1/w 1, its
// screen position the view-space point's at depth 1, its texture
// coordinates and light interpolated along the edge; the corners beyond
// are their slots'.
TEST_F(RoadRoutines, SimpleMultiTexturedTrianglesAcrossTheNearPlaneAreCutThere) {
  using namespace game::ninja;
  put_view();
  guest::write32(kControl3D, 0);
  const uint32_t buffer = 0x8C305000;
  const std::vector<MultiSlot> slots = {{-2, -2, -4},          {2, -2, -4},          {0, 0.5f, -0.5f},
                                        {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, 0.25f, -0.5f}};
  put_multi_slots(buffer, slots);
  // Slot, u, v: 0 1 2 (two beyond); 0 3 4 (one beyond); 3 4 5 (none).
  const int16_t uv[6][2] = {{0, 0}, {256, 0}, {128, 256}, {64, 64}, {192, 64}, {128, 128}};
  const int16_t order[3][3] = {{0, 1, 2}, {0, 3, 4}, {3, 4, 5}};
  std::vector<int16_t> strips;
  for (const auto& t : order) {
    strips.push_back(3);
    for (const int16_t i : t)
      strips.insert(strips.end(), {i, uv[i][0], uv[i][1]});
  }
  put_strips(strips);
  const auto sent = strip_run(kFirst, 0, [&](uint32_t d) { return own_texture_diff_clip(kStrips, buffer, 3, d); });
  EXPECT_EQ(sent[1], 9u);
  EXPECT_EQ(sent[2], 7u);
  ASSERT_EQ(sent[0], 7u * 64);
  // A corner: slot `from`, or the point at the plane on the edge from slot
  // `from` to slot `to`.
  struct Corner {
    int from, to;
    uint32_t control;
  };
  const Corner corners[7] = {{2, 0, 0xE0000000}, {0, -1, 0xE0000000}, {1, 2, 0xE0000000}, {1, -1, 0xF0000000},
                             {4, 0, 0xE0000000}, {0, -1, 0xE0000000}, {0, 3, 0xF0000000}};
  const float* m = kMaterial;
  for (uint32_t c = 0; c < 7; ++c) {
    SCOPED_TRACE(testing::Message() << "corner " << c);
    const Corner& k = corners[c];
    const uint32_t out = kFirst + 64 * c;
    const uint32_t a = buffer + 64 * k.from;
    float t = 0.0f;
    uint32_t b = a;
    if (k.to >= 0) {
      b = buffer + 64 * static_cast<uint32_t>(k.to);
      t = (1.0f - -slots[k.from].z) / (-slots[k.to].z - -slots[k.from].z);
    }
    auto along = [&](float p, float q) { return p + t * (q - p); };
    auto word = [](uint32_t slot, uint32_t w) { return guest::read<float>(slot + 4 * w); };
    float expected[16] = {};
    if (k.to >= 0) {
      const MultiSlot& p = slots[k.from];
      const MultiSlot& q = slots[static_cast<uint32_t>(k.to)];
      expected[1] = 320.0f * along(p.x, q.x) + 320.0f;
      expected[2] = -320.0f * along(p.y, q.y) + 240.0f;
      expected[3] = 1.0f;
    } else {
      for (const uint32_t w : {1u, 2u, 3u})
        expected[w] = word(a, w);
    }
    const int to = k.to >= 0 ? k.to : k.from;
    expected[4] = along(uv[k.from][0], uv[to][0]) / 256.0f;
    expected[5] = along(uv[k.from][1], uv[to][1]) / 256.0f;
    expected[8] = along(word(a, 4), word(b, 4)) * m[1];
    for (uint32_t i = 0; i < 3; ++i) {
      expected[9 + i] = along(word(a, 5 + i), word(b, 5 + i)) * m[2 + i] + m[5 + i];
      expected[13 + i] = along(word(a, 13 + i), word(b, 13 + i));
    }
    EXPECT_EQ(guest::read32(out), k.control);
    for (const uint32_t w : {1u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 11u, 13u, 14u, 15u})
      EXPECT_NEAR(guest::read<float>(out + 4 * w), expected[w], kTolerance * std::max(1.0f, std::fabs(expected[w])))
          << "word " << w;
  }
  // With the 3-D control's bit 16 the crossing triangles are dropped too.
  guest::write32(kControl3D, 0x10000);
  EXPECT_EQ(strip_run(kFirst, 0, [&](uint32_t d) { return own_texture_diff_clip(kStrips, buffer, 3, d); })[0], 0u);
}

// The size of a texture kept in memory, which the stepwise loader takes
// from its header, is the library's size of a normal texture of its sides:
// twiddled and rectangular, 16-bit texels, no mipmaps.
TEST_F(RoadRoutines, ATexturesSizeFromItsHeaderIsTheLibrarysSizeOfANormalTexture) {
  using namespace game::ninja;
  struct Case {
    uint32_t format, width, height;
  };
  const Case cases[] = {{0x0100, 8, 8}, {0x0101, 64, 64}, {0x0902, 256, 32}, {0x0100, 1024, 1024}};
  for (const Case& c : cases) {
    guest::write32(kStart, c.format);
    guest::write16(kStart + 4, static_cast<uint16_t>(c.width));
    guest::write16(kStart + 6, static_cast<uint16_t>(c.height));
    guest::write32(kOut + surface::kFlags, 0);
    guest::write32(kOut + surface::kPixelFormat, c.format & 0xFF);
    guest::write32(kOut + surface::kWidth, c.width);
    guest::write32(kOut + surface::kHeight, c.height);
    EXPECT_EQ(carried::call(0x8C0127AC, {kStart}), game::njTextureSize_Normal(gptr<uint32_t>(kOut)))
        << c.width << "x" << c.height;
  }
}

// The bodies' own calls never land on an address that the program answers
// natively (which would run the carried function in their place).
TEST_F(RoadRoutines, NoFunctionOfTheBodiesStandsAtACarriedAddress) {
  for (const testkit::Symbol* s = testkit::blobs::sh4_road_stubs.symbols; s->name != nullptr; ++s)
    EXPECT_FALSE(sh4::detail::native_target(s->address)) << s->name;
}

} // namespace
