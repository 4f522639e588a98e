// The differential tester runs twins of the easy vertex transforms and the
// material setter, compiled for the SH-4 with the console's transform, inner
// product, multiply-accumulate and prefetch instructions, at the natives' guest
// addresses from the same snapshot.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "bridge/interpreter.h"
#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/blob.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_easy_vd8;
extern const Blob sh4_easy_vn;
extern const Blob sh4_set_material;
extern const Blob sh4_easy_multi_vn;
extern const Blob sh4_model_clip;
extern const Blob sh4_motion_sa1, sh4_motion_keys;
} // namespace testkit::blobs

namespace {

using namespace ninjatest;
using namespace game::ninja;

// The comparison is turned on after the base fixture is set up and off before it is taken down, so
// the base fixture's own calls stay outside it.
class ChunkDifferential : public ChunkTest {
protected:
  void SetUp() override {
    ChunkTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    ChunkTest::TearDown();
  }
};

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

// Starts the comparison afresh, loads the twin, makes the call and reads the report. A call that
// was not compared fails just as a differing one does, since the text must report one matching
// function. The call is a plain function pointer, so the lambdas passed here cannot capture.
void expect_match(const testkit::Blob& code, void (*call)()) {
  diff::init();
  code.load();
  testing::internal::CaptureStderr();
  call();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(report_text().find("1 functions match the machine code, 0 differ"), std::string::npos)
      << report_text() << log;
}

const std::initializer_list<float> kMatrix = {0.8f,  0.1f,   -0.5f, 0.0f, -0.2f, 0.9f,  0.3f,   0.0f,
                                              0.55f, -0.35f, 0.75f, 0.0f, 5.1f,  -7.3f, -41.7f, 1.0f};

TEST_F(ChunkDifferential, ColouredVerticesMatchTheMachineCodeInBothRoundingModes) {
  // The low two bits of the SH-4's FPSCR choose the rounding, 0 to nearest and 1 toward zero. Bit
  // 18, set in both values, treats denormals as zero.
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    put_vd8(kData + 0x100, {{1.7f, -2.3f, 4.9f, 0xFF102030}, {-3, 1, 40.5f, 0x80FFFFFF}, {0.3f, 0.7f, -0.1f, 7}});
    // One write fills four neighbouring globals: the vertex count, the source, the work-buffer
    // entry and its queue address. The transform takes its vertices from these, not from its
    // argument.
    put_words(kChunkCount, {3, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_vd8, [] { game::njCnkEasyVertexVD8(kEasyLight); });
  }
}

TEST_F(ChunkDifferential, LitVerticesMatchTheMachineCodeInBothRoundingModes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    // Light (0.3, -0.6, -0.74), negated intensity -1.7, ambient 0.2; the
    // normals face it, away from it, and one is not a number.
    put_floats(kEasyLight, {0.3f, -0.6f, -0.74f, -1.7f, 0.2f});
    // Six floats per vertex, position then normal. The NaN is in the third normal and tests the
    // choice between the lit value and the ambient, where a comparison written the other way round
    // could give another result.
    put_floats(kData + 0x100, {1.7f, -2.3f, 4.9f,  0.1f, 0.2f, 0.97f, -3.0f, 1.0f, 40.5f, -0.3f, 0.6f, 0.74f,
                               0.3f, 0.7f,  -0.1f, nan,  0.0f, 0.0f,  2.5f,  9.0f, -3.1f, 0.6f,  0.0f, 0.8f});
    put_words(kChunkCount, {4, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_vn, [] { game::njCnkEasyVertexVN(kEasyLight, 0); });
  }
}

TEST_F(ChunkDifferential, MaterialsMatchTheMachineCodeInBothRoundingModes) {
  struct Case {
    // Header bits 0, 1 and 2 announce the diffuse, ambient and specular words, which are packed
    // without gaps. Control 0x10 replaces the diffuse colour with the constant material and 0x20
    // adds the two.
    uint32_t header, control;
    bool records;
  };
  // Every colour word, one of them or none; the diffuse colour plain, taken
  // from the constant material or added to it; records present or not.
  const Case cases[] = {{0x17, 0, true},     {0x11, 0x20, true}, {0x13, 0x10, true}, {0x16, 0x20, true},
                        {0x17, 0x20, false}, {0x14, 0x10, true}, {0x10, 0, true}};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << fpscr << " " << c.header << " " << c.control);
      cpu::set_fpscr(fpscr);
      put_floats(kConstMaterial, {0.1f, -0.3f, 0.7f, 1e-3f});
      put_words(kControl3D, {c.control});
      // The top byte is alpha: with the scale of 1/255, 0xC3 = 195 becomes about 0.7647, and
      // control 0x20 adds the constant 0.1 to it.
      put_words(kData, {0xC3D47F01, 0xFF0080FE, 0x00010203});
      // Static, so that the lambda below can use it without a capture. It is assigned in a
      // separate statement because a static initialiser would run for the first case only.
      static uint32_t records;
      records = c.records ? kData + 0x100 : 0;
      static uint32_t header;
      header = c.header;
      // The scale stands among the blob's words: set after it is loaded.
      expect_match(testkit::blobs::sh4_set_material, [] {
        put_floats(kMaterialScale, {1.0f / 255.0f});
        // Without records the three addresses must all be 0; plain offsets would turn the second
        // and third into 0x10 and 0x20.
        game::njCnkSetMaterial(header, kData, records, records + (records ? 0x10 : 0), records + (records ? 0x20 : 0));
      });
    }
}

TEST_F(ChunkDifferential, MultiLitVerticesMatchTheMachineCodeInBothRoundingModes) {
  // Light 1 a point light, 2 directional, 3 a point light whose near range
  // holds the vertices, 4 directional and last.
  constexpr uint32_t kFlags = testkit::callee::kFlags, kLight1 = testkit::callee::kLight1;
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    // Three bits per light, light 1 lowest: 3 for a point light, 1 for a directional one, and 4
    // added on the last. Together they make 0xACB.
    guest::write32(kFlags, 3 | 1 << 3 | 3 << 6 | 5 << 9);
    put_floats(kLight1, {5.0f,  -7.0f, -38.0f, 100.0f,  4.0f,   0.9f, 0.8f, 0.7f,  //
                         0.3f,  -0.6f, -0.74f, 0,       0,      1.0f, 0.5f, 0.25f, //
                         0.0f,  0.0f,  -40.0f, 2500.0f, 900.0f, 0.1f, 0.2f, 0.3f,  //
                         -0.5f, 0.5f,  0.7f,   0,       0,      0.2f, 0.3f, 0.4f});
    put_floats(kData + 0x100, {1.7f, -2.3f, 4.9f,  0.1f, 0.2f, 0.97f, -3.0f, 1.0f, 40.5f, -0.3f, 0.6f,  0.74f,
                               0.3f, 0.7f,  -0.1f, 0.6f, 0.0f, 0.8f,  2.5f,  9.0f, -3.1f, 0.0f,  -1.0f, 0.0f});
    // This transform gets the four words by address, so the vertices start at +0x100 to stay clear
    // of them.
    put_words(kData, {4, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_multi_vn, [] { game::njCnkEasyMultiVertexVN(kData, kScaleX); });
  }
}

TEST_F(ChunkDifferential, SphereTestMatchesTheMachineCodeInBothRoundingModes) {
  // The first two values are the far distance 100 and the near distance 1. A sphere 102 ahead with
  // radius 1 comes no closer than 101 and so lies wholly beyond the far plane.
  put_floats(kFar, {100, 1, 320, -320, 240, -240});
  // Ahead (42 units), beyond the far plane, nearer than the near plane, wholly
  // right, left, below and above, and across the right edge.
  const std::array<float, 4> spheres[] = {{0, 0, -42, 1},   {0, 0, -102, 1}, {0, 0, 0.5f, 0.4f}, {50, 0, -10, 1},
                                          {-50, 0, -10, 1}, {0, 50, -10, 1}, {0, -50, -10, 1},   {10.5f, 0, -10, 1}};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u})
    for (const auto& s : spheres) {
      SCOPED_TRACE(testing::Message() << std::hex << fpscr << " " << s[0] << " " << s[1] << " " << s[2]);
      cpu::set_fpscr(fpscr);
      // With the identity the spheres are already in view space as written.
      set_current_matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
      put_floats(kData + 8, {s[0], s[1], s[2], s[3]});
      expect_match(testkit::blobs::sh4_model_clip, [] { game::njCnkModelClip(kData); });
    }
}

// Motion keys. Float-3 key lists at kData: frames 0, 10, 20; two keys on one
// frame and then a later one; frames that fall; and frames at and above 2^31.
constexpr uint32_t kF3 = kData, kF3Same = kData + 0x40, kF3Down = kData + 0x80, kF3High = kData + 0xC0;
// Short-angle lists of one angle (4-byte keys) and of three (8-byte keys).
constexpr uint32_t kSa1 = kData + 0x200, kSa3 = kData + 0x240;
// The two areas are 64 bytes apart, exactly the 16 words that clear_outs fills in each.
constexpr uint32_t kOutNative = kData + 0x400, kOutTwin = kData + 0x440;

struct F3Key {
  uint32_t frame;
  float x, y, z;
};

void put_motion_keys() {
  const auto f3 = [](uint32_t a, std::initializer_list<F3Key> keys) {
    for (const F3Key& k : keys) {
      guest::write32(a, k.frame);
      put_floats(a + 4, {k.x, k.y, k.z});
      a += 16;
    }
  };
  f3(kF3, {{0, 1.5f, -2.0f, 300.0f}, {10, 4.25f, 7.0f, -300.0f}, {20, -1.0f, 0.1f, 1e-3f}});
  // Two keys on one frame leave a span of 0 to divide by. In the falling list that follows, the
  // unsigned difference wraps: 50 - 100 is 0xFFFFFFCE.
  f3(kF3Same, {{5, 1, 2, 3}, {5, -4, -5, -6}, {9, 0.3f, 0.7f, 0.9f}});
  f3(kF3Down, {{100, 1, 2, 3}, {50, 8, 16, 32}});
  f3(kF3High, {{0, 1, 1, 1}, {0x7FFFFF00, 2, 3, 4}, {0x90000000, -5, 6, -7}, {0xFFFFFF00, 0.5f, 0.25f, 0.125f}});
  // Pairs of frame and angle. From 0xF000 to 0x1000 is 0x2000 forward through zero in 16 bits, but
  // 0xE000 backward as plain unsigned numbers. Frame 0xFFF0 would turn negative if read as signed.
  put_halves(kSa1, {0, 0xF000, 10, 0x1000, 30, 0x7000, 0xFFF0, 0x9000});
  put_halves(kSa3, {0, 0x0100, 0x0200, 0x8001, 4, 0x0500, 0xFE00, 0x7FFF, 0x9000, 0x4000, 0xC000, 0});
  guest::write_float(kOverhauserSpan, 2.0f);
}

// The first values fall on, between and after the keys. The others are edges of the conversion to
// an integer: negatives, 2^31 and above, past 2^32, around 2^16, a tiny value, -0, NaN and
// infinity.
const float kMotionFrames[] = {0,      5,     9.5f,          10,      19.99f, 20,       25,
                               -1,     -3e9f, 2147483648.0f, 3e9f,    5e9f,   70000.5f, 65535.5f,
                               1e-30f, -0.0f, std::nanf(""), INFINITY};

// The one-angle interpolator against its twin at its address, every call
// compared, in both rounding modes.
TEST_F(ChunkDifferential, OneAngleInterpolationMatchesTheMachineCodeInBothRoundingModes) {
  put_motion_keys();
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    // Two blobs are needed and expect_match loads one, so its steps are written out here.
    diff::init();
    testkit::blobs::sh4_motion_sa1.load();
    testkit::blobs::sh4_motion_keys.load();
    testing::internal::CaptureStderr();
    // Four counts by 18 frames make 72 calls, yet the report counts functions, so the expected
    // text still says 1.
    for (const uint32_t count : {0u, 1u, 2u, 4u})
      for (const float frame : kMotionFrames)
        game::njMotionIntLinearSA1(kSa1, count, kOutNative, frame, 7.0f);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(report_text().find("1 functions match the machine code, 0 differ"), std::string::npos)
        << report_text() << log;
  }
}

// The searches and interpolators without a guest address, each against its
// twin run by the interpreter from the same memory: the words the two write
// at their own destinations must agree bit for bit, in both rounding modes.
TEST_F(ChunkDifferential, MotionKeySearchesAndInterpolatorsMatchTheirMachineCodeInBothRoundingModes) {
  put_motion_keys();
  testkit::blobs::sh4_motion_keys.load();
  const testkit::Blob& twin = testkit::blobs::sh4_motion_keys;
  using Native = void (*)(uint32_t keys, uint32_t count, uint32_t out, float frame);
  // These lambdas bring the interpolators to one signature; the spline and the three-angle one
  // take a further 7.0f.
  const Native linear_f3 = [](uint32_t k, uint32_t n, uint32_t o, float f) { game::njMotionIntLinearF3(k, n, o, f); };
  const Native spline_f3 = [](uint32_t k, uint32_t n, uint32_t o, float f) {
    game::njMotionIntOverhauserF3(k, n, o, f, 7.0f);
  };
  const Native linear_sa3 = [](uint32_t k, uint32_t n, uint32_t o, float f) {
    game::njMotionIntLinearSA3(k, n, o, f, 7.0f);
  };
  const struct {
    const char* symbol;
    Native native;
    uint32_t keys, counts[4];
  } interpolators[] = {
      {"c_int_linear_f3", linear_f3, kF3, {0, 1, 2, 3}},
      {"c_int_linear_f3", linear_f3, kF3High, {2, 3, 4, 4}},
      {"c_int_overhauser_f3", spline_f3, kF3, {0, 1, 2, 3}},
      {"c_int_overhauser_f3", spline_f3, kF3Same, {2, 3, 3, 3}},
      {"c_int_overhauser_f3", spline_f3, kF3Down, {2, 2, 2, 2}},
      {"c_int_linear_sa3", linear_sa3, kSa3, {0, 1, 2, 2}},
  };
  const struct {
    const char* symbol;
    void (*native)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float, float);
    uint32_t keys, stride, counts[4];
  } searches[] = {
      {"c_linear_keys16", &game::_njGetMotionLinearKeys16, kSa1, 4, {0, 1, 2, 4}},
      {"c_linear_keys16", &game::_njGetMotionLinearKeys16, kSa3, 8, {1, 2, 2, 2}},
      {"c_linear_keys32", &game::_njGetMotionLinearKeys, kF3, 16, {0, 1, 2, 3}},
      {"c_linear_keys32", &game::_njGetMotionLinearKeys, kF3Same, 16, {2, 3, 3, 3}},
      {"c_linear_keys32", &game::_njGetMotionLinearKeys, kF3Down, 16, {2, 2, 2, 2}},
      {"c_linear_keys32", &game::_njGetMotionLinearKeys, kF3High, 16, {2, 3, 4, 4}},
  };
  const auto clear_outs = [] {
    for (uint32_t i = 0; i < 16; ++i) {
      // Both areas start alike, so a word that one side writes and the other leaves shows up as a
      // difference, and results of the previous case cannot pass for new ones.
      guest::write32(kOutNative + 4 * i, 0xA5A5A5A5);
      guest::write32(kOutTwin + 4 * i, 0xA5A5A5A5);
    }
  };
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    for (const float frame : kMotionFrames) {
      for (const auto& c : interpolators)
        for (const uint32_t count : c.counts) {
          SCOPED_TRACE(testing::Message() << c.symbol << " keys " << std::hex << c.keys << " count " << count
                                          << " frame " << frame << " fpscr " << fpscr);
          clear_outs();
          cpu::set_fpscr(fpscr);
          c.native(c.keys, count, kOutNative, frame);
          CallArgs a{};
          a.int_words[0] = c.keys;
          a.int_words[1] = count;
          a.int_words[2] = kOutTwin;
          a.int_count = 3;
          a.float_words[0] = fbits(frame);
          // The setup is shared, so the twin of the linear float-3 interpolator is handed this
          // value too, although its native has no such parameter.
          a.float_words[1] = fbits(7.0f);
          a.float_count = 2;
          // Set again so that the twin starts from the same mode, whatever the native call left
          // behind.
          cpu::set_fpscr(fpscr);
          sh4::run(twin.symbol(c.symbol), a);
          // Comparing words instead of floats lets NaNs with equal bits agree and tells -0 from 0.
          EXPECT_EQ(words(kOutNative, 4), words(kOutTwin, 4));
        }
      for (const auto& c : searches)
        for (const uint32_t count : c.counts) {
          SCOPED_TRACE(testing::Message() << c.symbol << " keys " << std::hex << c.keys << " count " << count
                                          << " frame " << frame << " fpscr " << fpscr);
          clear_outs();
          cpu::set_fpscr(fpscr);
          c.native(c.keys, c.stride, count, kOutNative, kOutNative + 4, kOutNative + 8, frame, 7.0f);
          CallArgs a{};
          a.int_words[0] = c.keys;
          a.int_words[1] = c.stride;
          a.int_words[2] = count;
          a.int_words[3] = kOutTwin;
          a.int_count = 4;
          // On the SH-4 the first four integer arguments travel in registers and later ones on the
          // stack, so the second and third destinations go here.
          a.stack_words[0] = kOutTwin + 4;
          a.stack_words[1] = kOutTwin + 8;
          a.stack_count = 2;
          a.float_words[0] = fbits(frame);
          a.float_words[1] = fbits(7.0f);
          a.float_count = 2;
          cpu::set_fpscr(fpscr);
          sh4::run(twin.symbol(c.symbol), a);
          EXPECT_EQ(words(kOutNative, 3), words(kOutTwin, 3));
        }
    }
  }
}

} // namespace
