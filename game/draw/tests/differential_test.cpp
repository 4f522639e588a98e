// The differential tester runs twins of the mixes, the text steps and a
// corner variant, compiled for the SH-4 with the console's fused multiply-add
// and sine-cosine instructions, at the functions' guest addresses from the
// same snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_colors_mix, sh4_lights_mix, sh4_text_steps, sh4_sprite_corners0, sh4_sprite_corners1,
    sh4_sprite_corners_vertical;
}

namespace {

using namespace drawtest;
using namespace game::draw;

// Runs one function at a time against its loaded twin and checks the comparison report rather than
// the results themselves.
class Differential : public DrawTest {
protected:
  // Comparing is switched on only once the base fixture is up, and TearDown switches it off before
  // the base is taken down.
  void SetUp() override {
    DrawTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    DrawTest::TearDown();
  }
  // Each function is compared at its first call, so each case starts afresh.
  void expect_match(const testkit::Blob& code, const std::function<void()>& call,
                    const std::function<void()>& after_load = [] {}) {
    // Loading comes after the reset and before after_load, so data that the twin's bytes overlap
    // can be written back before the call.
    diff::init();
    code.load();
    after_load();
    // Captured stderr is added to the failure message, so a mismatch shows its log beside the
    // report.
    testing::internal::CaptureStderr();
    call();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    // Asking for one match as well as no differences keeps a call that was never compared from
    // passing.
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ"), std::string::npos) << report << log;
  }
};

TEST_F(Differential, TheMixesMatchTheirMachineCode) {
  put_words(kData, {255, 0, 17, 200});
  put_words(kData + 16, {0, 255, 130, 3});
  // Both ends, plus fractions with no exact binary form, where a fused and a separately rounded
  // multiply-add can part.
  for (float t : {0.0f, 0.3f, 1.0f / 3.0f, 0.999f, 1.0f})
    expect_match(testkit::blobs::sh4_colors_mix, [t] {
      game::colorsMix(t, gptr<uint32_t>(kData), gptr<uint32_t>(kData + 16), gptr<uint32_t>(kData + 32));
    });
  // Each block is 13 words, 52 bytes, so the 64 bytes between them keep start and target apart.
  // The first two words are integers, with negative values among them, and the other eleven are
  // floats.
  const uint32_t start = kData + 0x100, target = kData + 0x140;
  put_words(start, {0x1234, static_cast<uint32_t>(-0x4000)});
  put_words(target, {static_cast<uint32_t>(-0x777), 0x10000});
  for (uint32_t i = 2; i < 13; ++i) {
    guest::write_float(start + 4 * i, 0.1f * static_cast<float>(i));
    guest::write_float(target + 4 * i, 255.0f / static_cast<float>(i));
  }
  for (float t : {0.25f, 0.7f})
    expect_match(testkit::blobs::sh4_lights_mix,
                 [=] { game::lightsMix(t, gptr<int32_t>(start), gptr<int32_t>(target)); });
}

TEST_F(Differential, TextStepsAndACornerVariantMatchTheirMachineCode) {
  // The twin's room covers textSteps' constants: they are written after it.
  const auto constants = [] { put_floats(kTextStepsK, {13.7f, 2.3f}); };
  put_floats(game::ninja::kCentreX, {320.0f, 240.0f});
  // Unequal factors, like the unequal scales in place, make a mix-up of the two axes change the
  // result.
  put_floats(game::ninja::kAspectX, {1.1f, 0.9f});
  // The four 24-byte source records end at kData + 0xA0, below out, whose own four would end at
  // 0x160, below the textSteps results at 0x200.
  const uint32_t place = kData, source = kData + 0x40, out = kData + 0x100;
  put_floats(place, {100.3f, 50.7f, 0.25f, 1.7f, 0.6f});
  for (uint32_t i = 0; i < 4; ++i) {
    put_floats(source + 24 * i, {10.1f + i, 4.3f - i, 99.0f, 0.125f * i, 0.5f + i});
    // A filler unlike the colour passed in, so a corner that took its colour from the record would
    // show.
    guest::write32(source + 24 * i + 20, 0xAAAAAAAA);
  }
  // No turn, a full turn of 0x10000, about 25.6 degrees, and -67.5 degrees: zero and the full turn
  // point the same way but are different arguments.
  for (int32_t angle : {0, 0x10000, 0x1234, -0x3000}) {
    SCOPED_TRACE(angle);
    expect_match(testkit::blobs::sh4_text_steps, [=] {
      game::textSteps(gptr<float>(place), angle, gptr<float>(kData + 0x200), gptr<float>(kData + 0x208));
    }, constants);
    expect_match(testkit::blobs::sh4_sprite_corners0, [=] {
      game::spriteCorners0(gptr<float>(place), angle, gptr<float>(source), gptr<float>(out), 0x80FF00FF);
    });
    expect_match(testkit::blobs::sh4_sprite_corners1, [=] {
      game::spriteCorners1(gptr<float>(place), angle, gptr<float>(source), gptr<float>(out), 0x80FF00FF);
    });
    expect_match(testkit::blobs::sh4_sprite_corners_vertical, [=] {
      game::spriteCornersVertical(gptr<float>(place), angle, gptr<float>(source), gptr<float>(out), 0x80FF00FF);
    });
  }
}

} // namespace
