// The differential tester runs twins of the matrix natives, compiled for the
// SH-4 with the console's inner-product and transform instructions, at the
// natives' guest addresses from the same snapshot, under both rounding modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_calc_point, sh4_calc_vector, sh4_post_multi, sh4_texture_level, sh4_size_vq_palette,
    sh4_pvr_header, sh4_tan, sh4_nj_size_normal, sh4_nj_size_vq, sh4_nj_size_palettized, sh4_nj_size_svq,
    sh4_check_file_name, sh4_camera_roll, sh4_camera_look_at_entry, sh4_camera_look_at;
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

bool all_match(const std::string& log) {
  const std::string r = report_text();
  const bool ok = r.find(" 0 differ, 0 only inconclusive") != std::string::npos &&
                  r.find(" 0 functions match") == std::string::npos;
  if (!ok)
    std::fprintf(stderr, "%s%s", r.c_str(), log.c_str());
  return ok;
}

// The tangent's one division of the FSCA entry, at the axes (a cosine of
// the table's quarter turn), past a full turn and for negative angles, under
// both rounding modes.
TEST_F(Differential, TangentMatchesTheMachineCodeInBothRoundingModes) {
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    diff::init();
    cpu::set_fpscr(fpscr);
    testkit::blobs::sh4_tan.load();
    testing::internal::CaptureStderr();
    for (int32_t a : {0, 1, 0x1234, 0x2000, 0x3FFF, 0x4000, 0x8000, 0xC000, 0x14000, -0x4000, -1, 0x7FFFFFFF})
      game::njTan(a);
    EXPECT_TRUE(all_match(testing::internal::GetCapturedStderr()));
  }
}

// The four size rules of surfaces with and without mipmaps, 4- and 8-bit
// palettes, the 8 x 8 and 16 x 16 special sizes and rectangles.
TEST_F(Differential, TheFourSizeRulesMatchTheirMachineCode) {
  using namespace game::ninja;
  for (uint32_t l = 0; l < 11; ++l)
    guest::write32(kMipmapSizes + 4 * l, 0x2AB * (l + 1) + 5 * l);
  for (uint32_t l = 0; l < 7; ++l) {
    guest::write32(kSvqCodebook + 4 * l, 32 * (l + 1));
    guest::write32(kSvqCodebookMip + 4 * l, 40 * (l + 1) + 8);
    guest::write32(kSvqIndex + 4 * l, 1u << (2 * l));
    guest::write32(kSvqIndexMip + 4 * l, (1u << (2 * l)) + 3 * l);
  }
  const struct {
    uint32_t pixel, w, h, flags;
  } surfaces[] = {{0x08000000, 8, 8, 0},
                  {0x08000000, 16, 16, 0x80000000},
                  {0x28000000, 16, 16, 0},
                  {0x28000000, 64, 64, 0x80000000},
                  {0x30000000, 32, 32, 0x80000000},
                  {0x30000000, 64, 8, 0},
                  {0x28000000, 8, 512, 0},
                  {0x10000000, 1024, 1024, 0x80000000}};
  const struct {
    const testkit::Blob& code;
    uint32_t (*rule)(gptr<uint32_t>);
    bool small_vq;
  } rules[] = {{testkit::blobs::sh4_nj_size_normal, game::njTextureSize_Normal, false},
               {testkit::blobs::sh4_nj_size_vq, game::njTextureSize_VQ, false},
               {testkit::blobs::sh4_nj_size_palettized, game::njTextureSize_Palettized, false},
               {testkit::blobs::sh4_nj_size_svq, game::njTextureSize_SVQ, true}};
  for (const auto& r : rules) {
    diff::init();
    // The rules' addresses lie closer together than the compiled twins' lengths.
    r.code.load();
    testing::internal::CaptureStderr();
    for (const auto& s : surfaces) {
      if (r.small_vq && std::max(s.w, s.h) > 64)
        continue; // the small-VQ tables hold levels 0-6
      put_words(kData, {0x10000002, 1, s.pixel, s.w, s.h, 0, s.flags, 0});
      r.rule(gptr<uint32_t>(kData));
    }
    EXPECT_TRUE(all_match(testing::internal::GetCapturedStderr()));
  }
}

// File names with and without the extension's upper- or lower-case form at
// their end, without the dot in its place, shorter than the extension, of
// exactly four characters, and an "extension" without a dot, which is never
// found at the end.
TEST_F(Differential, CheckFileNameMatchesItsMachineCode) {
  using namespace game::ninja;
  for (uint32_t c = 'a'; c <= 'z'; ++c)
    guest::write8(kCharClasses + c, 0x02);
  const auto put_string = [](uint32_t a, const std::string& t) {
    guest::write_bytes(a, t.c_str(), static_cast<uint32_t>(t.size() + 1));
  };
  const struct {
    const char *name, *ext;
  } cases[] = {{"STAGE1.PVR", ".PVR"}, {"stage1.pvr", ".PVR"}, {"Stage1.Pvr", ".PVR"}, {"STAGE1XPVR", ".PVR"},
               {"AB", ".PVR"},         {"", ".PVR"},           {".pvr", ".PVR"},       {"ab.PVQ", ".PVR"},
               {"STAGE1XPVR", "XPVR"}, {"stage1.pvr", ".pvr"}};
  testkit::blobs::sh4_check_file_name.load();
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    put_string(kData, c.name);
    put_string(kData + 0x300, c.ext);
    for (uint32_t i = 0; i < 32; ++i)
      guest::write8(kData + 0x100 + i, 0xEE);
    game::njCheckFileName(gptr<char>(kData + 0x100), gptr<char>(kData), gptr<char>(kData + 0x300));
  }
  EXPECT_TRUE(all_match(testing::internal::GetCapturedStderr()));
}

// The camera's roll (FSCA, FMAC, the stack popped and pushed by address) and
// its look-at (FMAC, FSQRT, the product with the current matrix), every call
// compared, under both rounding modes. The first roll finds the stack empty
// and pushes its copy; the later ones pop and push back. The look-ats include
// a case computed by hand and an up vector nearly along the view. (A target on the
// position gives NaNs, whose signs the interpreter and the host pass on in
// different orders: not compared.)
TEST_F(Differential, CameraRollAndLookAtMatchTheirMachineCodeInBothRoundingModes) {
  const struct {
    float p[3], t[3], u[3];
  } looks[] = {{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}},
               {{12.5f, -3.25f, 40.0f}, {-1.0f, 2.0f, 0.5f}, {0.1f, 0.9f, -0.2f}},
               // Targets where an unfused length sum would round the axes differently.
               {{12.5f, -3.25f, 40.0f}, {-5.87261772f, 1.4874624f, -6.2627883f}, {0.1f, 0.9f, -0.2f}},
               {{12.5f, -3.25f, 40.0f}, {-0.738214672f, 4.87261772f, -0.0762286857f}, {0.1f, 0.9f, -0.2f}},
               {{0, 5, 0}, {0, 0, 0}, {1e-4f, 1, 0}}};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    diff::init();
    cpu::set_fpscr(fpscr);
    game::njInitMatrix(gptr<float>(kM + 0x400), 8);
    set_current_matrix(
        {0.8f, 0.1f, -0.5f, 0.0f, -0.2f, 0.9f, 0.3f, 0.0f, 0.55f, -0.35f, 0.75f, 0.0f, 5.1f, -7.3f, 11.7f, 1.0f});
    testkit::blobs::sh4_camera_roll.load();
    testkit::blobs::sh4_camera_look_at_entry.load();
    testkit::blobs::sh4_camera_look_at.load();
    testing::internal::CaptureStderr();
    for (int32_t a : {0x1234, 0, 0x4000, 0x8000, -0x2000, 0x18765, 0x7FFFFFFF})
      game::njRotateZCameraEx(a);
    for (const auto& l : looks) {
      put_floats(kP, {l.p[0], l.p[1], l.p[2], 0, l.t[0], l.t[1], l.t[2], 0, l.u[0], l.u[1], l.u[2]});
      game::njCameraExLookAt(gptr<float>(kP), gptr<float>(kP + 16), gptr<float>(kP + 32));
    }
    EXPECT_TRUE(all_match(testing::internal::GetCapturedStderr()));
  }
}

} // namespace
