// Fog fades, the per-draw fog switch, the draw-mode word, the play area and
// the quarter turn.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"

namespace {

using namespace drawtest;
using namespace game::draw;

// Runs the fog and draw-state natives on records placed in guest memory, then checks the guest
// words they leave and the driver calls they make. The three driver entry points for fog are
// replaced by doubles that record calls, so a test reads a colour or table from the call's
// argument words. Fades are driven by hand: the start call creates a task through the base
// fixture's double, and the test then calls the task function once per frame on kWork until the
// end-task double has a call.
class FogTest : public DrawTest {
protected:
  FogTest() = default;
  void SetUp() override {
    DrawTest::SetUp();
    density_ = std::make_unique<testkit::DispatchDouble>(game::ninja::callee::kmSetFogDensity);
    colour_ = std::make_unique<testkit::DispatchDouble>(game::ninja::callee::kmSetFogTableColor);
    table_ = std::make_unique<testkit::DispatchDouble>(game::ninja::callee::kmSetFogTable);
    // The 3-D library calls the driver as C++.
    density_->direct();
    colour_->direct();
    table_->direct();
  }
  // The doubles are released before the base class tears down, the reverse of SetUp; left to the
  // destructor they would outlive DrawTest::TearDown.
  void TearDown() override {
    density_.reset();
    colour_.reset();
    table_.reset();
    DrawTest::TearDown();
  }
  std::unique_ptr<testkit::DispatchDouble> density_, colour_, table_;
};

TEST_F(FogTest, AOneFrameFadeMixesAtOneClampedThenStoresTheLowByte) {
  put_floats(kData, {300.0f, -5.0f, 128.0f, 10.0f, 500.0f, 0.75f});
  game::fogFadeTo(gptr<float>(kData), 1);
  ASSERT_EQ(created().size(), 1u);
  EXPECT_EQ(created()[0].words[0], kFogFadeTaskAddress);
  EXPECT_EQ(created()[0].words[2], kFogFadeSize);
  EXPECT_EQ(created()[0].words[3], 5u);
  // With one frame the first step lands exactly on t = 1.0, which still counts as mixing: 300 is
  // clamped to 255 and −5 to 0, and the task does not end yet.
  game::fogFadeTask(gptr<float>(kWork)); // t = 1.0: the target's values, clamped
  EXPECT_EQ(guest::read8(kFogCurrent), 255);
  EXPECT_EQ(guest::read8(kFogCurrent + 1), 0);
  EXPECT_EQ(guest::read8(kFogCurrent + 2), 128);
  EXPECT_EQ(guest::read_float(kFogCurrent + kFogFar), 500.0f);
  EXPECT_EQ(guest::read_float(kFadeLevel), 0.75f);
  ASSERT_EQ(colour_->calls().size(), 1u);
  EXPECT_EQ(colour_->calls()[0].words[0], 0xFFFF0080u);
  EXPECT_TRUE(ended().empty());
  // This step stores the target without clamping, so each channel keeps its low byte: 300 is 0x12C
  // and gives 0x2C = 44, −5 gives 0xFB = 251. The colour word changes from 0xFFFF0080 to
  // 0xFF2CFB80 to match.
  game::fogFadeTask(gptr<float>(kWork)); // the target, unclamped low bytes
  EXPECT_EQ(guest::read8(kFogCurrent), 44);
  EXPECT_EQ(guest::read8(kFogCurrent + 1), 251);
  ASSERT_EQ(ended().size(), 1u);
  EXPECT_EQ(colour_->calls().back().words[0], 0xFF2CFB80u);
}

TEST_F(FogTest, TheTargetIsStoredOnTheFirstFrameBeyondOne) {
  struct Case {
    int32_t frames;
    uint32_t last;
  };
  // The fade ends once t is beyond 1, not when it equals 1, so the call count is not simply the
  // length: 1 takes two calls and 60 takes 61, but 90 takes 90, and a length of 0 ends at once.
  for (const Case c : {Case{1, 2}, Case{60, 61}, Case{90, 90}, Case{0, 1}}) {
    SCOPED_TRACE(c.frames);
    // The framework has already run SetUp, so each case tears down first. The new doubles start
    // with empty call lists, without which ended() would still hold the previous case's call.
    TearDown();
    SetUp();
    put_floats(kData, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    // Start and target are the same record because only the timing matters here.
    game::fogFadeStart(gptr<float>(kData), gptr<float>(kData), c.frames);
    uint32_t frame = 0;
    // The limit of 200 turns a fade that never ends into a failed comparison instead of a hang.
    while (ended().empty() && frame < 200) {
      game::fogFadeTask(gptr<float>(kWork));
      ++frame;
    }
    EXPECT_EQ(frame, c.last);
  }
}

TEST_F(FogTest, TheSwitchFollowsBit30OnlyWhileFogIsActive) {
  const uint32_t tsp = game::ninja::kContexts + 8;
  auto fog_bits = [&] { return guest::read32(tsp) & 0xC00000; };
  game::drawFog(0x40000000);
  game::drawFog(0);
  EXPECT_EQ(guest::read32(tsp), 0u); // inactive: nothing changes
  guest::write8(kFogActive, 1);
  // For kinds 0 and 1 the two-bit field at bits 22 and 23 becomes 2 when bit 30 is clear and 0
  // when it is set.
  for (uint8_t kind : {0, 1}) {
    guest::write8(kFogKind, kind);
    game::drawFog(0);
    EXPECT_EQ(fog_bits(), 0x800000u) << int{kind};
    game::drawFog(0x40000000);
    EXPECT_EQ(fog_bits(), 0u) << int{kind};
  }
  // The loop left the field at 0, and drawFog(0) would raise it to 0x800000 for the other kinds,
  // so a 0 here shows that kind 2 is treated differently.
  guest::write8(kFogKind, 2);
  game::drawFog(0);
  EXPECT_EQ(fog_bits(), 0u);
  game::fogFadeApply();
  EXPECT_TRUE(table_->calls().empty());
  guest::write8(kFogKind, 0);
  game::fogFadeApply();
  ASSERT_EQ(table_->calls().size(), 1u);
  EXPECT_EQ(table_->calls()[0].words[0], kFogTable);
}

TEST_F(FogTest, BlendingThreeKeepsThePreviousBlending) {
  // The table gets distinct nonzero values (5 gives 6, 6 gives 7, 8 gives 2, 10 gives 4, 11 gives
  // 5), so a change of blending shows in the word.
  const uint32_t modes[] = {5, 6, 8, 10, 11};
  for (uint32_t m : modes)
    image->u32(game::ninja::kBlendTable + 4 * m, m % 7 + 1, "blend instruction");
  const uint32_t tsp = game::ninja::kContexts + 8;
  auto tsp_word = [&] { return guest::read32(tsp); };
  game::spriteMode(0x01000000); // additive: source 8, destination 10
  const uint32_t additive = tsp_word();
  game::spriteMode(0x00000000);
  EXPECT_NE(tsp_word(), additive);
  game::spriteMode(0x01000000);
  game::spriteMode(0x03000000);
  EXPECT_EQ(tsp_word(), additive);
  game::spriteMode(0x07000000); // bit 26: point sampling
  EXPECT_EQ(tsp_word() & 0x6000, 0u);
  game::spriteMode(0x03000000);
  EXPECT_EQ(tsp_word() & 0x6000, 0x2000u);
}

TEST_F(FogTest, ThePlayAreaTakesModeByScreenAndRectangleByVariant) {
  for (uint32_t r = 0; r < 3; ++r) {
    const uint32_t a = kPlayAreas + kPlayAreaSize * r;
    // Record 1 alone has mode 3, which tells whether the mode came from it; the rectangles and
    // aspects differ in all three records.
    image->u32(a, 2 + (r == 1), "clip mode");
    for (uint32_t i = 0; i < 4; ++i)
      image->f32(a + 4 + 4 * i, 8.0f * (r + 1) + i, "rectangle");
    image->f32(a + kPlayAreaAspect, 1.25f + r, "aspect x");
    image->f32(a + kPlayAreaAspect + 4, 0.75f + r, "aspect y");
  }
  struct Case {
    uint8_t vertical, variant;
    uint32_t control;
    float left, aspect_x;
  };
  // A card byte above 1 counts as nonzero, never as a record index.
  for (const Case c : {Case{0, 1, 0x820000, 16.0f * 32, 2.25f}, Case{1, 0, 0x830000, 16.0f * 32, 2.25f},
                       Case{2, 0, 0x830000, 16.0f * 32, 2.25f}, Case{1, 1, 0x830000, 0.0f, 3.25f}}) {
    SCOPED_TRACE(int{c.vertical} * 10 + c.variant);
    guest::write8(game::core::kVerticalScreen, c.vertical);
    guest::write8(game::core::kPlayAreaVariant, c.variant);
    game::viewPlayArea();
    EXPECT_EQ(context_control() & 0x830000, c.control);
    if (c.control == 0x820000) {
      EXPECT_EQ(guest::read_float(game::ninja::kClipLeft), c.left);
    }
    // The expected values fit a record index of one for a nonzero screen byte plus one for the
    // variant: both set give 3.25 from record 2, while the mode still comes from record 1.
    EXPECT_EQ(guest::read_float(game::ninja::kAspectX), c.aspect_x);
    game::clipOff();
    EXPECT_EQ(context_control() & 0x830000, 0x800000u);
  }
}

TEST_F(FogTest, TheQuarterTurnScalesByTheAspectAndMayWorkInPlace) {
  put_floats(game::ninja::kCentreX, {320.0f, 240.0f});
  put_floats(game::ninja::kAspectX, {2.0f, 0.5f});
  put_floats(kData, {400.0f, 100.0f, 0.5f});
  put_words(kData + 12, {0x80FF0000});
  const testkit::WriteSet untouched;
  game::polygonTurn(gptr<float>(kData), gptr<float>(kData + 64), 0);
  EXPECT_TRUE(untouched.changes().empty());
  // The offsets from the centre are 80 and −140. The new x is 320 − 140 · 0.5 = 250 and the new y
  // is 240 − 80 · 2 = 80. Working in place needs the old x kept until y is computed: using the new
  // 250 would give 380.
  game::polygonTurn(gptr<float>(kData), gptr<float>(kData), 1);
  EXPECT_EQ(guest::read_float(kData), 250.0f);
  EXPECT_EQ(guest::read_float(kData + 4), 80.0f);
  EXPECT_EQ(guest::read_float(kData + 8), 0.5f);
  EXPECT_EQ(guest::read32(kData + 12), 0x80FF0000u);
}

} // namespace
