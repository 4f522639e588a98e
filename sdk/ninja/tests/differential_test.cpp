// The differential tester runs twins of the matrix natives, compiled for the
// SH-4 with the console's inner-product and transform instructions, at the
// natives' guest addresses from the same snapshot, under both rounding modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_calc_point, sh4_calc_vector, sh4_post_multi, sh4_texture_level, sh4_size_vq_palette,
    sh4_pvr_header;
}

namespace {

using namespace ninjatest;

constexpr uint32_t kM = 0x8C201000, kP = 0x8C202000, kOut = 0x8C202100;

class Differential : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    NinjaTest::TearDown();
  }
};

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

TEST_F(Differential, MatrixProductsMatchTheMachineCodeInBothRoundingModes) {
  // Values whose sums round differently to nearest and toward zero.
  const std::initializer_list<float> m = {0.8f,  0.1f,   -0.5f, 0.3f, -0.2f, 0.9f,  0.3f,  1e-3f,
                                          0.55f, -0.35f, 0.75f, 0.0f, 5.1f,  -7.3f, 11.7f, 1.0f};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    const struct {
      const testkit::Blob& code;
      void (*call)();
    } cases[] = {
        {testkit::blobs::sh4_calc_point,
         [] { game::njCalcPoint(gptr<float>(kM), gptr<float>(kP), gptr<float>(kOut)); }},
        {testkit::blobs::sh4_calc_point, [] { game::njCalcPoint(gptr<float>(0), gptr<float>(kP), gptr<float>(kP)); }},
        {testkit::blobs::sh4_calc_vector,
         [] { game::njCalcVector(gptr<float>(kM), gptr<float>(kP), gptr<float>(kOut)); }},
        {testkit::blobs::sh4_calc_vector,
         [] { game::njCalcVector(gptr<float>(0), gptr<float>(kP), gptr<float>(kOut)); }},
        {testkit::blobs::sh4_post_multi, [] { game::njPostMultiMatrix(gptr<float>(kM), gptr<float>(kM + 64)); }},
        {testkit::blobs::sh4_post_multi, [] { game::njPostMultiMatrix(gptr<float>(kM), gptr<float>(kM)); }},
    };
    for (const auto& c : cases) {
      diff::init(); // each function is compared at its first call
      cpu::set_fpscr(fpscr);
      set_current_matrix(m);
      put_floats(kM, m);
      put_floats(kM + 64, {1.1f, 0.2f, 0.3f, 0, -0.4f, 1.3f, 0.7f, 0, 0.25f, 0.125f, 0.9f, 0, 3.3f, 2.2f, 1.1f, 1});
      put_floats(kP, {1.7f, -2.3f, 4.9f});
      c.code.load();
      testing::internal::CaptureStderr();
      c.call();
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_NE(report_text().find("1 functions match the machine code, 0 differ"), std::string::npos)
          << report_text() << log;
    }
  }
}

// Each function's first call is compared, so each case starts a test afresh.
void expect_match(const testkit::Blob& code, void (*call)()) {
  diff::init();
  code.load();
  testing::internal::CaptureStderr();
  call();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(report_text().find("1 functions match the machine code, 0 differ"), std::string::npos)
      << report_text() << log;
}

TEST_F(Differential, TextureLevelsSizesAndHeaderWalksMatchTheMachineCode) {
  using namespace game::ninja;
  for (uint32_t l = 0; l < 11; ++l)
    guest::write32(kMipmapSizes + 4 * l, 0x155 * (l + 1) + 3);
  const struct { uint32_t w, h; } sizes[] = {{1, 1}, {1024, 8}, {48, 48}, {0, 0}, {64, 512}};
  for (const auto& s : sizes) {
    guest::write32(kData, s.w);
    guest::write32(kData + 4, s.h);
    expect_match(testkit::blobs::sh4_texture_level,
                 [] { game::njGetTextureLevel(guest::read32(kData), guest::read32(kData + 4)); });
  }
  const struct {
    uint32_t pixel, w, h, flags;
  } surfaces[] = {{0x28000000, 16, 16, 0},
                  {0x28000000, 8, 8, 0},
                  {0x30000000, 64, 64, 0},
                  {0x28000000, 64, 64, 0x80000000},
                  {0x30000000, 256, 256, 0x80000000}};
  for (const auto& s : surfaces) {
    put_words(kData + 0x40, {0x13000002, 1, s.pixel, s.w, s.h, 0, s.flags, 0});
    expect_match(testkit::blobs::sh4_size_vq_palette,
                 [] { game::njTextureSize_VQPalette(gptr<uint32_t>(kData + 0x40)); });
  }
  // Two GBIX chunks of lengths 8 and 6, then PVRT; and a file without PVRT.
  const uint32_t p = kData + 0x100;
  put_words(p, {0x58494247, 8, 5, 0, 0x58494247, 6, 9, 0x54525650, 100, 0x0100, 0x00400040});
  expect_match(testkit::blobs::sh4_pvr_header, [] {
    game::njLoadPvrHeader(gptr<uint32_t>(kData + 0x200), gptr<int32_t>(kData + 0x210), gptr<uint32_t>(kData + 0x100));
  });
  put_words(p, {0x58494247, 4, 5, 0x12345678});
  expect_match(testkit::blobs::sh4_pvr_header, [] {
    game::njLoadPvrHeader(gptr<uint32_t>(kData + 0x200), gptr<int32_t>(0), gptr<uint32_t>(kData + 0x100));
  });
}

} // namespace
