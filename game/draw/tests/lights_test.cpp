// The light block: what the frame hands to the chunk models' lights, the
// extra lights, the model light and the light fade.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"

namespace {

using namespace drawtest;
using namespace game::draw;
namespace cl = game::draw::callee;

// Every chunk-model light call, in order: the address, r4 and fr4.
struct LightCall {
  uint32_t address, r4;
  float f4;
};

// Records the calls that the light natives make into the chunk-model library, in one log shared by
// all the doubles. The common log is what lets a test check the order between different functions,
// which separate call lists could not show. Tests fill the light block or a record in guest
// memory, call one native, and compare the log or the block afterwards. Fades are stepped by
// calling the task function on kWork until the end-task double has a call.
class LightsTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    for (uint32_t a : {cl::kEasyLight,
                       cl::kEasyLightColor,
                       cl::kEasyLightIntensity,
                       cl::kSimpleLight,
                       cl::kSimpleLightColor,
                       cl::kSimpleLightIntensity,
                       cl::kEasyMultiLight,
                       cl::kEasyMultiAmbient,
                       cl::kEasyMultiLightVectorEx,
                       cl::kEasyMultiLightColor,
                       cl::kEasyMultiLightSwitch,
                       cl::kEasyMultiLightPoint,
                       cl::kEasyMultiLightRange,
                       cl::kEasyMultiLightMatrices,
                       cl::kSimpleMultiLight,
                       cl::kSimpleMultiAmbient,
                       cl::kSimpleMultiLightVectorEx,
                       cl::kSimpleMultiLightColor,
                       cl::kSimpleMultiLightSwitch,
                       cl::kSimpleMultiLightPoint,
                       cl::kSimpleMultiLightRange,
                       cl::kSimpleMultiLightMatrices}) {
      doubles_.push_back(std::make_unique<testkit::DispatchDouble>(a));
      // The address is captured by value because the loop variable changes, while the fixture is
      // captured by pointer so that every double appends to the same log. The float is rebuilt
      // from the raw bits of the first float register word.
      doubles_.back()->direct().answers([this, a](const CallArgs& args) {
        log.push_back({a, args.int_words[0], fr(args.float_words[0])});
        return CallResult{};
      });
    }
  }
  void TearDown() override {
    // The answers hold a pointer to this fixture, so the doubles go first, before the base class
    // tears down.
    doubles_.clear();
    DrawTest::TearDown();
  }
  std::vector<uint32_t> addresses() const {
    std::vector<uint32_t> out;
    for (const LightCall& c : log)
      out.push_back(c.address);
    return out;
  }
  std::vector<LightCall> log;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

TEST_F(LightsTest, TheFrameHandsTheBlockToAllFourFormsAndSwitchesEasyLightTwoTwice) {
  put_floats(kLightDirection, {0.25f, -0.5f, 0.75f});
  // Two extra lights make the count handed to the library 4, checked at log[6] below.
  guest::write8(kLightsExtraCount, 2);
  guest::write8(game::core::kVerticalScreen, 0);
  game::lightsApply();
  // The full list is compared, so a missing, added or swapped call fails. The matrices of both
  // multi-light forms come last, after every light has been set and switched.
  const std::vector<uint32_t> expect = {cl::kEasyLight,
                                        cl::kEasyLightColor,
                                        cl::kEasyLightIntensity,
                                        cl::kSimpleLight,
                                        cl::kSimpleLightColor,
                                        cl::kSimpleLightIntensity,
                                        cl::kEasyMultiLight,
                                        cl::kEasyMultiAmbient,
                                        cl::kEasyMultiLightVectorEx,
                                        cl::kEasyMultiLightColor,
                                        cl::kEasyMultiLightSwitch,
                                        cl::kEasyMultiLightSwitch,
                                        cl::kSimpleMultiLight,
                                        cl::kSimpleMultiAmbient,
                                        cl::kSimpleMultiLightVectorEx,
                                        cl::kSimpleMultiLightColor,
                                        cl::kSimpleMultiLightSwitch,
                                        cl::kEasyMultiLightSwitch,
                                        cl::kEasyMultiLightMatrices,
                                        cl::kSimpleMultiLightMatrices};
  EXPECT_EQ(addresses(), expect);
  // The log indices follow the list above: 0 is the first easy-light call, 6 starts the easy-multi
  // group, 8 is its vector call and 17 is the second switch of easy-multi light 2.
  EXPECT_EQ(log[0].f4, 0.25f);
  EXPECT_EQ(log[6].r4, 4u); // extra count + 2
  EXPECT_EQ(log[8].r4, 1u);
  EXPECT_EQ(log[8].f4, 0.25f);
  EXPECT_EQ(log[17].r4, 2u); // the easy-multi light 2, not the simple-multi one
}

TEST_F(LightsTest, AFifthExtraLightIsIgnored) {
  put_floats(kData, {1.5f, 2.5f, 3.5f, 0.5f, 0.25f, 0.125f});
  // Position and colour lie back to back in the record, three floats each, hence the + 12. The
  // fifth pass must leave the count, the tags and the log as the fourth left them.
  for (uint8_t tag = 1; tag <= 5; ++tag)
    game::lightAdd(tag, gptr<float>(kData), gptr<float>(kData + 12), 10.0f, 20.0f);
  EXPECT_EQ(guest::read8(kLightsExtraCount), 4);
  // The tags are one byte each with the first in the lowest byte, so tags 1 to 4 read as
  // 0x04030201; a stored fifth would have to overrun this word.
  EXPECT_EQ(guest::read32(kLightsExtraTags), 0x04030201u);
  // A fifth light that got through would make this 30.
  ASSERT_EQ(log.size(), 24u); // four lights, six calls each
  EXPECT_EQ(log[0].address, cl::kEasyMultiLightPoint);
  // Extra lights are numbered from 3, so the first is light 3 and the fourth, whose last call is
  // log[23], is light 6.
  EXPECT_EQ(log[0].r4, 3u);
  EXPECT_EQ(log[2].address, cl::kEasyMultiLightRange);
  EXPECT_EQ(log[2].f4, 10.0f);
  EXPECT_EQ(log[23].address, cl::kSimpleMultiLightRange);
  EXPECT_EQ(log[23].r4, 6u);
}

TEST_F(LightsTest, TheModelLightActsOnLightTwoOfTheChosenSets) {
  // The first argument selects the sets: 2 reaches the simple-multi calls alone, and 0 below
  // reaches none. The order also matters, as the matrices follow the switch.
  game::lightOn(2, gptr<float>(kData), gptr<float>(kData + 12), 1.0f, 2.0f);
  const std::vector<uint32_t> expect = {cl::kSimpleMultiLightPoint, cl::kSimpleMultiLightColor,
                                        cl::kSimpleMultiLightRange, cl::kSimpleMultiLightSwitch,
                                        cl::kSimpleMultiLightMatrices};
  EXPECT_EQ(addresses(), expect);
  EXPECT_EQ(log[3].r4, 2u);
  log.clear();
  game::lightOn(0, gptr<float>(kData), gptr<float>(kData + 12), 1.0f, 2.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(LightsTest, AnglesMixAsNumbersAndTheFadeEndsOnTheSixtyFirstFrame) {
  // Each record is 13 words, 52 bytes: two integer angles, then eleven floats. The target
  // therefore starts at kData + 52.
  put_words(kData, {0xF000, 0xFFFFF000});
  put_words(kData + 52, {0x1000, 0x3000});
  for (uint32_t i = 2; i < 13; ++i) {
    guest::write_float(kData + 4 * i, 0.0f);
    guest::write_float(kData + 52 + 4 * i, 2.0f);
  }
  game::lightsMix(0.5f, gptr<int32_t>(kData), gptr<int32_t>(kData + 52));
  // The angles are mixed as plain signed integers, without taking the short way round: (0xF000 +
  // 0x1000) / 2 is 0x8000, where a turn through zero would give 0. For the second, 0xFFFFF000 is
  // −4096, and (−4096 + 12288) / 2 is 0x1000.
  EXPECT_EQ(guest::read32(kLightsCurrent), 0x8000u);
  EXPECT_EQ(guest::read32(kLightAngleY), 0x1000u);
  EXPECT_EQ(guest::read_float(kLightMultiAmbient + 8), 1.0f);
  const testkit::WriteSet before;
  // Repeating the mix must change nothing, since the result depends on the two records and t and
  // not on the light already stored.
  game::lightsMix(0.5f, gptr<int32_t>(kData), gptr<int32_t>(kData + 52));
  EXPECT_TRUE(before.changes().empty()); // the direction is not part of it

  game::lightsFadeStart(gptr<int32_t>(kData), gptr<int32_t>(kData + 52), 60);
  EXPECT_EQ(created().at(0).words[0], kLightsFadeTaskAddress);
  EXPECT_EQ(created().at(0).words[2], kLightsFadeSize);
  uint32_t frame = 0;
  // A 60-frame fade needs one more call to store the target, after which the angle and colour are
  // exactly the target's. The limit of 100 keeps a fade that never ends from hanging the test.
  while (ended().empty() && frame < 100) {
    game::lightsFadeTask(gptr<int32_t>(kWork));
    ++frame;
  }
  EXPECT_EQ(frame, 61u);
  EXPECT_EQ(guest::read32(kLightAngleY), 0x3000u);
  EXPECT_EQ(guest::read_float(kLightColour), 2.0f);
}

TEST_F(LightsTest, ResetLeavesTheDirectionAndFadeToStartsFromTheCurrentLight) {
  // The two ambients differ, so swapping them would be noticed, and both are exact in binary,
  // which allows exact comparison.
  image->f32(0x8C06B650, 0.375f, "ambient");
  image->f32(0x8C06B654, 0.625f, "multi-light ambient");
  put_floats(kLightDirection, {0.5f, 0.5f, 0.5f});
  game::lightsReset();
  EXPECT_EQ(guest::read_float(kLightDirection), 0.5f);
  EXPECT_EQ(guest::read_float(kLightAmbient), 0.375f);
  EXPECT_EQ(guest::read_float(kLightMultiAmbient + 4), 0.625f);
  EXPECT_EQ(guest::read_float(kLightIntensity), 1.0f);
  // The task's work data receives a copy of the current light as its start, so the values just set
  // by the reset appear at kWork + 24 and kWork + 40.
  game::lightsFadeTo(gptr<int32_t>(kData), 30);
  EXPECT_EQ(guest::read_float(kWork + 24), 0.375f); // the start's ambient
  EXPECT_EQ(guest::read_float(kWork + 40), 0.625f);
  // The guest stack pointer must be back at the top, so whatever the call took from the stack has
  // been given back.
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
