// The mode-select background: its light and fog, the strips of a bank that
// may hold no models, the motion step and scroll, and the two models drawn
// under the screen's turn.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "game/player/callees.h"
#include "sdk/clib/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace draw = game::draw;
namespace core = game::core;

// These are guest addresses of the routines that the background code calls out to. The fixture
// puts a double on each one, so a test sees the call and its argument words instead of its effect.
constexpr uint32_t kUvStripsFind = testkit::callee::kUvStripsFind, kUvStripsScroll = testkit::callee::kUvStripsScroll,
                   kModelMotionStep = game::player::callee::kModelMotionStep,
                   kModelDrawMotion = game::player::callee::kModelDrawMotion,
                   kFogColorSet = testkit::callee::kFogColorSet, kFadeLevelSet = testkit::callee::kFadeLevelSet,
                   kClipOff = game::clib::kClipOff, kPostMulti = 0x8C0151BC, kSetCamera = 0x8C016096,
                   kSetAspect = 0x8C02F6F0, kFree = 0x8C0687F8;
constexpr uint32_t kMatrices = 0x8C360000;

// Runs the native background code against doubled guest routines, while the matrix stack stays
// real. Each double logs its address in order when called, which lets a test compare the sequence
// across different routines and not just the calls of one.
class Background : public MenusTest {
protected:
  // The task's data begins 24 bytes into the fixture's work memory. The creation also writes in
  // front of it: the destroy routine is expected at kData - 12.
  static constexpr uint32_t kData = kWork + 24;
  static constexpr uint32_t kModels = 0x8C340000, kEntry = 0x8C340100, kObject = 0x8C340200;
  void SetUp() override {
    MenusTest::SetUp();
    for (const uint32_t a : {kUvStripsFind, kUvStripsScroll, kModelMotionStep, kModelDrawMotion, kFogColorSet,
                             kFadeLevelSet, kClipOff, kPostMulti, kSetCamera, kSetAspect, kFree}) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct();
      // A test that needs another result, such as a strips pointer, sets its own answer on the
      // double afterwards.
      doubles.back()->answers([this, a](const CallArgs&) {
        order.push_back(a);
        return CallResult{};
      });
    }
    // The matrix stack runs for real: the turn is read from the matrix given
    // to the multiplication.
    for (uint32_t i = 0; i < 16; ++i)
      image->f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
    // The stack gets room for 32 matrices, and the null argument of the next call means the
    // current matrix. The draw therefore starts from a known unit matrix.
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    // The three levels differ so that an expectation shows which literal was used: 0.75 belongs to
    // the ambient light, 0.5 to the fade and 0.25 to the motion step.
    image->f32(kBgLightLevel, 0.75f, "background light level");
    image->f32(kBgFadeLevel, 0.5f, "background fade level");
    image->f32(kBgMotionStep, 0.25f, "background motion step");
    at(kTaskCreate).returns(kData);
    // The fill covers the 24 bytes in front of the data as well as the data. A field that reads
    // zero after the creation was therefore written by it and not merely left alone.
    for (uint32_t i = 0; i < 24 + kBgWorkSize; i += 4)
      guest::write32(kWork + i, 0xEEEEEEEE);
    // This is the pointer chain the creation has to follow: bank 2 to its models, the word at +32
    // to the entry, the word at +44 to the object. The object is what the strip search must
    // receive.
    guest::write32(core::kBanks + 2 * core::kBankSize + core::kBankModels, kModels);
    guest::write32(kModels + 32, kEntry);
    guest::write32(kEntry + 44, kObject);
  }
  // Throws for an address that SetUp did not double, so a wrong constant stops the test instead of
  // reading an empty call log.
  testkit::DispatchDouble& d(uint32_t a) {
    for (auto& p : doubles)
      if (p->address() == a)
        return *p;
    throw std::out_of_range("no double");
  }
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;
  std::vector<uint32_t> order;
};

// The strip search answers with a non-null pointer here, so the test can follow it into the work
// area. The remaining expectations cover the light, the fog and the task's registration.
TEST_F(Background, TheCreationSetsLightAndFogAndFindsTheStripsOfModelOne) {
  d(kUvStripsFind).answers([](const CallArgs&) {
    CallResult r{};
    r.int_word = 0x8C350000;
    return r;
  });
  game::modeSelectBgCreate();
  EXPECT_EQ(guest::read32(draw::kLightsCurrent), 0xF380u);
  EXPECT_EQ(guest::read32(draw::kLightAngleY), 0xC000u);
  EXPECT_EQ(guest::read_float(draw::kLightColour + 8), 1.0f);
  EXPECT_EQ(guest::read_float(draw::kLightAmbient), 0.75f);
  EXPECT_EQ(guest::read_float(draw::kLightMultiAmbient + 8), 0.75f);
  // The fog colour is packed a byte at a time: 17980 is 70 * 256 + 60, so the first two bytes are
  // 60 and 70, and the byte after them is 50. The same three numbers must reach the fog colour
  // call as separate words.
  EXPECT_EQ(guest::read16(draw::kFogCurrent), 17980);
  EXPECT_EQ(guest::read8(draw::kFogCurrent + 2), 50);
  EXPECT_EQ(guest::read_float(draw::kFogCurrent + 12), 0.5f);
  EXPECT_EQ(guest::read8(draw::kFogKind), 1);
  EXPECT_EQ(guest::read8(draw::kFogActive), 1);
  ASSERT_EQ(d(kFogColorSet).calls().size(), 1u);
  EXPECT_EQ(d(kFogColorSet).calls()[0].words[0], 60u);
  EXPECT_EQ(d(kFogColorSet).calls()[0].words[1], 70u);
  EXPECT_EQ(d(kFogColorSet).calls()[0].words[2], 50u);
  EXPECT_EQ(as_float(d(kFadeLevelSet).calls()[0].args.float_words[0]), 0.5f);
  EXPECT_EQ(calls(kTaskCreate)[0].words[0], kModeSelectBgUpdate);
  EXPECT_EQ(calls(kTaskCreate)[0].words[1], kModeSelectBgDraw);
  EXPECT_EQ(calls(kTaskCreate)[0].words[2], kBgWorkSize);
  EXPECT_EQ(d(kUvStripsFind).calls()[0].words[0], kObject);
  EXPECT_EQ(guest::read32(kData + kBgStrips), 0x8C350000u);
  EXPECT_EQ(guest::read32(kData + kBgUnused), 0u);
  EXPECT_EQ(guest::read_float(kData + kBgFrame), 0.0f);
  EXPECT_EQ(guest::read32(kData - 12), kModeSelectBgDestroy);
}

// The first pass breaks the chain at the bank's models pointer, the second at the entry. Both must
// end with a null strips pointer and without a search, since there is no object to hand over.
TEST_F(Background, ABankWithoutModelsLeavesNoStripsAndNothingScrolls) {
  for (const bool entry_missing : {false, true}) {
    if (entry_missing)
      guest::write32(kModels + 32, 0);
    else
      guest::write32(core::kBanks + 2 * core::kBankSize + core::kBankModels, 0);
    game::modeSelectBgCreate();
    EXPECT_EQ(guest::read32(kData + kBgStrips), 0u);
    game::modeSelectBgUpdate(kData);
    EXPECT_EQ(d(kUvStripsScroll).calls().size(), 0u);
    // The models pointer is put back so that the second pass gets as far as the missing entry
    // instead of stopping at the bank again.
    guest::write32(core::kBanks + 2 * core::kBankSize + core::kBankModels, kModels);
  }
  EXPECT_EQ(d(kUvStripsFind).calls().size(), 0u);
}

// The strips pointer is written by hand, so the update and the destruction are tested without a
// creation before them.
TEST_F(Background, TheUpdateScrollsTheStripsAndStepsTheMotion) {
  guest::write32(kData + kBgStrips, 0x8C350000);
  game::modeSelectBgUpdate(kData);
  ASSERT_EQ(d(kUvStripsScroll).calls().size(), 1u);
  EXPECT_EQ(d(kUvStripsScroll).calls()[0].words[0], 0x8C350000u);
  // The scroll amounts are compared as signed 16-bit values: only the low half of each argument
  // word counts, and there 0xFFFF is -1.
  EXPECT_EQ(static_cast<int16_t>(d(kUvStripsScroll).calls()[0].words[1]), -1);
  EXPECT_EQ(static_cast<int16_t>(d(kUvStripsScroll).calls()[0].words[2]), 0);
  ASSERT_EQ(d(kModelMotionStep).calls().size(), 1u);
  const auto& step = d(kModelMotionStep).calls()[0];
  EXPECT_EQ(as_float(step.args.float_words[0]), 0.25f);
  EXPECT_EQ(step.words[1], 0x00020000u);
  // The motion step is given the address of the frame counter, not its value, so the called
  // routine can advance it in place.
  EXPECT_EQ(step.words[3], kData + kBgFrame);
  game::modeSelectBgDestroy(kData);
  ASSERT_EQ(d(kFree).calls().size(), 1u);
  EXPECT_EQ(d(kFree).calls()[0].words[0], 0x8C350000u);
}

// Draws unturned first and turned second. The turned pass has to come last, because its matrix is
// read back from guest memory after the loop.
TEST_F(Background, TheModelsDrawWithTheForwardedWordsAndTheTurnOnlyWhenUnturned) {
  guest::write_float(kData + kBgFrame, 3.0f);
  for (const uint8_t orientation : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(orientation));
    // Only order is cleared for each pass. The doubles' own call logs run on over both, which is
    // why the counts after the loop are totals.
    order.clear();
    guest::write8(core::kVerticalScreen, orientation);
    const testkit::StackCanary canary;
    game::modeSelectBgDraw(kData, raw_word<uint32_t, float>(1), raw_word<uint32_t, float>(2),
                           raw_word<uint32_t, float>(0x77), 4.0f, 5.0f, 6.0f, 7.0f);
    EXPECT_TRUE(canary.intact());
    // Both passes must leave the guest stack pointer at the same value, so stack room taken during
    // the draw has to be given back before it returns.
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
    std::vector<uint32_t> expected = {kClipOff, kSetAspect, kSetCamera};
    // The turn belongs after the camera is set and before the first model, so that both models are
    // drawn under it.
    if (orientation != 0)
      expected.push_back(kPostMulti);
    expected.insert(expected.end(), {kModelDrawMotion, kModelDrawMotion});
    EXPECT_EQ(order, expected);
  }
  EXPECT_EQ(d(kSetCamera).calls()[0].words[0], kModeSelectCamera);
  ASSERT_EQ(d(kPostMulti).calls().size(), 1u);
  EXPECT_EQ(d(kPostMulti).calls()[0].words[0], 0u);
  const uint32_t turn = d(kPostMulti).calls()[0].words[1];
  // The first element is the cosine and the next one the sine, so 0 and 1 in size mean a quarter
  // turn. The 1 at byte 40, the third diagonal element, shows that the turn is about Z. The
  // absolute value leaves its direction open.
  EXPECT_NEAR(guest::read_float(turn), 0.0f, 1e-6);
  EXPECT_NEAR(std::abs(guest::read_float(turn + 4)), 1.0f, 1e-6);
  EXPECT_NEAR(guest::read_float(turn + 40), 1.0f, 1e-6);
  const auto& draws = d(kModelDrawMotion).calls();
  // Two models in each of two passes make four draws, and i % 2 picks the first or second model of
  // a pass. The frame 3.0 comes from the work area, while 0x77, 6.0 and 7.0 are the caller's
  // arguments passed through.
  ASSERT_EQ(draws.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[i].words[0], 0xC0000002u);
    EXPECT_EQ(draws[i].words[1], 0x00020000u + i % 2);
    EXPECT_EQ(draws[i].words[3], 0x77u);
    EXPECT_EQ(as_float(draws[i].args.float_words[0]), 3.0f);
    EXPECT_EQ(as_float(draws[i].args.float_words[1]), 1.0f);
    EXPECT_EQ(as_float(draws[i].args.float_words[2]), 6.0f);
    EXPECT_EQ(as_float(draws[i].args.float_words[3]), 7.0f);
  }
}

} // namespace
