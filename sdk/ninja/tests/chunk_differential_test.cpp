// The differential tester runs twins of the easy vertex transforms and the
// material setter, compiled for the SH-4 with the console's transform, inner
// product, multiply-accumulate and prefetch instructions, at the natives' guest
// addresses from the same snapshot.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_easy_vd8;
extern const Blob sh4_easy_vn;
extern const Blob sh4_set_material;
extern const Blob sh4_easy_multi_vn;
extern const Blob sh4_model_clip;
}

namespace {

using namespace ninjatest;
using namespace game::ninja;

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
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    put_vd8(kData + 0x100, {{1.7f, -2.3f, 4.9f, 0xFF102030}, {-3, 1, 40.5f, 0x80FFFFFF}, {0.3f, 0.7f, -0.1f, 7}});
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
    put_floats(kData + 0x100, {1.7f, -2.3f, 4.9f,  0.1f, 0.2f,  0.97f, -3.0f, 1.0f, 40.5f, -0.3f, 0.6f, 0.74f,
                               0.3f, 0.7f,  -0.1f, nan,  0.0f,  0.0f,  2.5f,  9.0f, -3.1f, 0.6f,  0.0f, 0.8f});
    put_words(kChunkCount, {4, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_vn, [] { game::njCnkEasyVertexVN(kEasyLight, 0); });
  }
}

TEST_F(ChunkDifferential, MaterialsMatchTheMachineCodeInBothRoundingModes) {
  struct Case {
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
      put_words(kData, {0xC3D47F01, 0xFF0080FE, 0x00010203});
      static uint32_t records;
      records = c.records ? kData + 0x100 : 0;
      static uint32_t header;
      header = c.header;
      // The scale stands among the blob's words: set after it is loaded.
      expect_match(testkit::blobs::sh4_set_material, [] {
        put_floats(kMaterialScale, {1.0f / 255.0f});
        game::njCnkSetMaterial(header, kData, records, records + (records ? 0x10 : 0), records + (records ? 0x20 : 0));
      });
    }
}

TEST_F(ChunkDifferential, MultiLitVerticesMatchTheMachineCodeInBothRoundingModes) {
  // Light 1 a point light, 2 directional, 3 a point light whose near range
  // holds the vertices, 4 directional and last.
  constexpr uint32_t kFlags = 0x8C122710, kLight1 = 0x8C122720;
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    guest::write32(kFlags, 3 | 1 << 3 | 3 << 6 | 5 << 9);
    put_floats(kLight1, {5.0f, -7.0f, -38.0f, 100.0f, 4.0f, 0.9f, 0.8f, 0.7f,   //
                         0.3f, -0.6f, -0.74f, 0, 0, 1.0f, 0.5f, 0.25f,           //
                         0.0f, 0.0f, -40.0f, 2500.0f, 900.0f, 0.1f, 0.2f, 0.3f,  //
                         -0.5f, 0.5f, 0.7f, 0, 0, 0.2f, 0.3f, 0.4f});
    put_floats(kData + 0x100, {1.7f, -2.3f, 4.9f,  0.1f, 0.2f, 0.97f, -3.0f, 1.0f, 40.5f, -0.3f, 0.6f,  0.74f,
                               0.3f, 0.7f,  -0.1f, 0.6f, 0.0f, 0.8f,  2.5f,  9.0f, -3.1f, 0.0f,  -1.0f, 0.0f});
    put_words(kData, {4, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_multi_vn, [] { game::njCnkEasyMultiVertexVN(kData, kScaleX); });
  }
}

TEST_F(ChunkDifferential, SphereTestMatchesTheMachineCodeInBothRoundingModes) {
  put_floats(kFar, {100, 1, 320, -320, 240, -240});
  // Ahead (42 units), beyond the far plane, nearer than the near plane, wholly
  // right, left, below and above, and across the right edge.
  const std::array<float, 4> spheres[] = {{0, 0, -42, 1},  {0, 0, -102, 1}, {0, 0, 0.5f, 0.4f}, {50, 0, -10, 1},
                                          {-50, 0, -10, 1}, {0, 50, -10, 1}, {0, -50, -10, 1},  {10.5f, 0, -10, 1}};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u})
    for (const auto& s : spheres) {
      SCOPED_TRACE(testing::Message() << std::hex << fpscr << " " << s[0] << " " << s[1] << " " << s[2]);
      cpu::set_fpscr(fpscr);
      set_current_matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
      put_floats(kData + 8, {s[0], s[1], s[2], s[3]});
      expect_match(testkit::blobs::sh4_model_clip, [] { game::njCnkModelClip(kData); });
    }
}

} // namespace
