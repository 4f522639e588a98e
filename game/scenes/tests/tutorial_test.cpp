// The tutorial scene's start and stage commands, its captions, pause, prompt
// and pad diagram.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "bridge/dispatch.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::scenes;
using namespace scenestest;

// Adds nothing to ScenesTest and only groups these cases under their own suite name; GoogleTest
// builds a new fixture object for each test, so doubles and tasks are set up again inside every
// case.
class TutorialTest : public ScenesTest {};

TEST_F(TutorialTest, StartChoosesTheModeThatFollows) {
  struct Case {
    uint8_t demo, run, next;
  };
  // The demo flag outranks the short-game byte: with demo 1 the next mode is 3 for both values of
  // run, and only with demo 0 does run decide between 6 and 4.
  for (const Case c : {Case{1, 1, 3}, Case{1, 0, 3}, Case{0, 1, 6}, Case{0, 0, 4}}) {
    testkit::DispatchDouble& banks = dbl(at::kSoundLoadBanks);
    testkit::DispatchDouble& fade_set = dbl(at::kFadeSet);
    testkit::DispatchDouble& fade_to = dbl(at::kFadeTo);
    testkit::DispatchDouble& start = dbl(at::kStageStart);
    testkit::DispatchDouble& demo = dbl(at::kDemoStart);
    testkit::DispatchDouble& sound = dbl(at::kSoundPlay);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kShortGame, c.run);
    // Cleared on each pass, so that the 3 read after the call was written by this start and not
    // left by the pass before.
    guest::write8(game::stage::kPlayerHoldMask, 0);
    EXPECT_EQ(game::sceneTutorialStart(1.0f, 2.0f, 3.0f, 4.0f), 0u);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), c.next);
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 3);
    ASSERT_EQ(banks.calls().size(), 1u);
    EXPECT_EQ(banks.calls()[0].words[0], kTutSoundList);
    EXPECT_EQ(banks.calls()[0].words[1] & 0xFF, 1u);
    // The start's fourth float argument, 4.0, has to reach the bank load still in the fourth float
    // place.
    EXPECT_EQ(std::bit_cast<float>(banks.calls()[0].args.float_words[3]), 4.0f);
    ASSERT_EQ(fade_set.calls().size(), 1u);
    EXPECT_EQ(fade_set.calls()[0].words[0] & 0xFF, 255u);
    ASSERT_EQ(fade_to.calls().size(), 1u);
    EXPECT_EQ(fade_to.calls()[0].words[0], 0u);
    // The first four integer arguments travel in registers on the SH-4, so the fade's length, the
    // fifth, is looked for among the stack words.
    EXPECT_EQ(fade_to.calls()[0].args.stack_words[0], 90u);
    ASSERT_EQ(start.calls().size(), 1u);
    EXPECT_EQ(start.calls()[0].words[0], kTutProgram);
    ASSERT_EQ(demo.calls().size(), 1u);
    EXPECT_EQ(demo.calls()[0].words[0], kTutRecording);
    ASSERT_EQ(sound.calls().size(), 1u);
    EXPECT_EQ(sound.calls()[0].words[0], 0u);
    EXPECT_EQ(sound.calls()[0].words[1], 267u);
    // A double keeps its recorded calls for as long as it is installed. Without the release the
    // second pass would find two calls where exactly one is asserted.
    for (const uint32_t a :
         {at::kSoundLoadBanks, at::kFadeSet, at::kFadeTo, at::kStageStart, at::kDemoStart, at::kSoundPlay})
      release(a);
  }
}

TEST_F(TutorialTest, BanksLoadInOrderAndTheLastResultIsReturned) {
  testkit::DispatchDouble& load = dbl(at::kBankLoadMode);
  // Three different results in call order, so the 7 returned can only be the last one, not the
  // first (5) nor a sum (18).
  load.returns({5, 6, 7});
  EXPECT_EQ(game::tutBanks(), 7);
  ASSERT_EQ(load.calls().size(), 3u);
  // The bank numbers in the order the loads must come, which is not ascending; the name and file
  // tables are walked in step with it.
  const uint32_t banks[3] = {8, 4, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(load.calls()[i].words[0], 0u);
    EXPECT_EQ(load.calls()[i].words[1], kTutBankNames[i]);
    EXPECT_EQ(load.calls()[i].words[2], banks[i]);
    EXPECT_EQ(load.calls()[i].words[3], kTutBankFiles[i]);
  }
}

TEST_F(TutorialTest, LightAndFogWriteTheirRecords) {
  // The values differ from one another and from 1.0, so a constant that lands in the wrong field
  // shows up in the comparisons below.
  for (const auto& [a, v] :
       {std::pair{0x8C0C5C50u, 0.25f}, std::pair{0x8C0C5C54u, 0.5f}, std::pair{0x8C0C5C58u, 0.75f},
        std::pair{0x8C0C5C60u, 0.125f}, std::pair{0x8C0C5C64u, 100.0f}, std::pair{0x8C0C5C68u, 900.0f}})
    image->f32(a, v, "light and fog constant");
  testkit::DispatchDouble& table = dbl(at::kFogTableSet);
  testkit::DispatchDouble& colour = dbl(at::kFogColorSet);
  testkit::DispatchDouble& level = dbl(at::kFadeLevelSet);
  // Built after the constants and doubles are in place and directly before the call, so that the
  // changes it reports belong to tutLightFog alone.
  const testkit::WriteSet writes;
  game::tutLightFog();
  // The light record's angles, colour to multi ambient; the fog bytes and
  // floats; the depth-effect kind and switch.
  const std::vector<testkit::ByteRange> expected = {
      {0x8C1CB144, 1}, {0x8C1CB148, 1}, {0x8C1CB15D, 1}, {0x8C1CB170, 0x2C}, {0x8C1D14EC, 3}, {0x8C1D14F0, 12},
  };
  // Every changed byte lies in these (bytes that already held the value
  // written do not show as changes).
  const auto changes = writes.changes();
  // Each change must lie wholly inside one range; one that runs across two of them fails. The
  // check works one way only: a range with no change in it passes, which is why the values
  // themselves are read back afterwards.
  for (const auto& c : changes) {
    bool inside = false;
    for (const auto& e : expected)
      inside |= c.address >= e.address && c.address + c.length <= e.address + e.length;
    EXPECT_TRUE(inside) << std::hex << c.address;
  }
  // Guest memory is little-endian, so the 0xC0 of 0xC000 is the byte at 0x8C1CB15D, the one listed
  // among the ranges; the word's other three bytes must read zero.
  EXPECT_EQ(guest::read32(0x8C1CB15C), 0xC000u);
  std::vector<float> light;
  // 0x8C1CB19C - 0x8C1CB170 is 0x2C, that is eleven floats. Index 4 is therefore the float at
  // 0x8C1CB180 and index 10 the one at 0x8C1CB198, the two addresses checked on their own below.
  for (uint32_t a = 0x8C1CB170; a < 0x8C1CB19C; a += 4)
    light.push_back(guest::read_float(a));
  EXPECT_EQ(light, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 0.5f, 0.75f, 0.125f}))
      << "colour, intensity, ambient, multi colour, multi ambient";
  EXPECT_EQ(guest::read_float(0x8C1CB180), 0.25f);
  EXPECT_EQ(guest::read_float(0x8C1CB198), 0.125f);
  EXPECT_EQ(guest::read8(0x8C1D14ED), 0xB4);
  EXPECT_EQ(guest::read_float(0x8C1D14F8), 0.125f);
  ASSERT_EQ(table.calls().size(), 1u);
  EXPECT_EQ(std::bit_cast<float>(table.calls()[0].args.float_words[0]), 100.0f);
  EXPECT_EQ(std::bit_cast<float>(table.calls()[0].args.float_words[1]), 900.0f);
  ASSERT_EQ(colour.calls().size(), 1u);
  // The first component is compared as a whole word, the other two by their low byte only. The
  // middle one, 0xB4, must agree with the fog byte read back above.
  EXPECT_EQ(colour.calls()[0].words[0], 0x80u);
  EXPECT_EQ(colour.calls()[0].words[1] & 0xFF, 0xB4u);
  EXPECT_EQ(colour.calls()[0].words[2] & 0xFF, 0xCDu);
  ASSERT_EQ(level.calls().size(), 1u);
  // The same 0.125 is expected in three places: the last float of the light record, the fog float
  // at 0x8C1D14F8 and this call.
  EXPECT_EQ(std::bit_cast<float>(level.calls()[0].args.float_words[0]), 0.125f);
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
}

TEST_F(TutorialTest, BackgroundWrapIsStrict) {
  image->f32(0x8C0C6BB8, 10.0f, "background period, update");
  game::tutBgJump();
  const auto bgs = tasks(0);
  ASSERT_EQ(bgs.size(), 1u);
  const uint32_t t = bgs[0];
  EXPECT_EQ(guest::read_float(t), 0.0f);
  const struct {
    // Each update adds 1.0 and takes the period off only when the sum is past it. 9.0 becomes
    // exactly 10.0 and stays there, 9.5 becomes 10.5 and wraps to 0.5, and 10.0 becomes 11.0 and
    // wraps to 1.0. The remainder is kept; a reset to zero would make the scroll jump.
    float before, after;
  } cases[] = {{0.0f, 1.0f}, {8.5f, 9.5f}, {9.0f, 10.0f}, {9.5f, 0.5f}, {10.0f, 1.0f}};
  for (const auto& c : cases) {
    guest::write_float(t, c.before);
    game::tutBgUpdate(gptr<uint8_t>(t));
    EXPECT_EQ(guest::read_float(t), c.after) << c.before;
  }
  testkit::DispatchDouble& models = dbl(at::kModelListDraw);
  // The draw reads the period from an address of its own, so it is given the same 10.0 as the
  // update's.
  image->f32(0x8C0C6B88, 10.0f, "background period, draw");
  game::tutBgDraw(gptr<uint8_t>(t));
  ASSERT_EQ(models.calls().size(), 3u);
  for (const auto& c : models.calls()) {
    EXPECT_EQ(c.words[0], kTutBgModels);
    EXPECT_EQ(c.words[1], 2u);
  }
}

TEST_F(TutorialTest, BannerByDifficultyBlinksAndEndsOnItsDraw240) {
  // Each kind has its own x, while y and z are shared; the differing x values let the spawn loop
  // tell which kind's position was taken.
  image->u32(0x8C0C5DCC, 0x11, "banner x, kind 0");
  image->u32(0x8C0C5DD4, 0x22, "banner x, kind 1");
  image->u32(0x8C0C5DD0, 0x33, "banner y");
  image->u32(0x8C0C5DD8, 0x44, "banner z");
  struct Case {
    uint8_t demo, option, chosen;
    int kind; // -1 none
  };
  // Option 0 gives kind 0, option 2 gives kind 1 and option 1 none, whatever the chosen difficulty
  // holds. Option 3 defers to the chosen difficulty, where 2 gives kind 1 and 1 gives none. The
  // last case would be kind 0 by its option, but the demo flag suppresses the banner.
  const Case cases[] = {{0, 0, 9, 0}, {0, 2, 9, 1}, {0, 1, 0, -1}, {0, 3, 2, 1}, {0, 3, 1, -1}, {1, 0, 0, -1}};
  for (const Case& c : cases) {
    // Banners from earlier cases stay in the list, so each case is judged by the growth of the
    // list and not by its size.
    const size_t before = tasks(5).size();
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::core::kSaveBlock + kSaveDifficultyOption, c.option);
    guest::write8(game::core::kChosenDifficulty, c.chosen);
    game::tutDifficultyShow();
    const auto list = tasks(5);
    ASSERT_EQ(list.size(), before + (c.kind >= 0 ? 1 : 0)) << int(c.option) << int(c.chosen);
    if (c.kind >= 0) {
      EXPECT_EQ(guest::read8(list.back()), c.kind);
      EXPECT_EQ(guest::read32(list.back() + 4), c.kind == 1 ? 0x22u : 0x11u);
    }
  }
  // One kind-0 banner: drawn unless frameCount mod 16 is 12 to 15; its 240th
  // draw ends it and draws nothing.
  const uint32_t b = tasks(5).front();
  // The recorded list keeps growing from draw to draw; the size taken before each draw tells how
  // many sprites that one draw added.
  auto& sprites = record_sprites();
  int drawn = 0;
  for (uint32_t f = 1; f <= 240; ++f) {
    guest::write32(game::core::kFrameCount, f);
    const size_t n = sprites.size();
    game::tutDifficultyDraw(gptr<uint8_t>(b));
    // 240 mod 16 is 0, a frame on which the blink alone would show the banner, so the missing
    // sprites on draw 240 come from the ending and not from the blink.
    const bool shown = f < 240 && f % 16 < 12;
    EXPECT_EQ(sprites.size() - n, shown ? 2u : 0u) << f;
    drawn += shown;
    EXPECT_EQ(ending(b), f == 240) << f;
  }
  EXPECT_EQ(sprites[0].sprite, 0x50900u);
  EXPECT_EQ(sprites[1].sprite, 0x50901u);
  EXPECT_EQ(sprites[0].mode, 0x0500000Cu);
  // The draw hands over the address of the position inside the task, +4, where the spawn stored x.
  EXPECT_EQ(sprites[0].place, b + 4);
  // A kind-1 banner draws its three sprites.
  const uint32_t hard = tasks(5).back();
  ASSERT_EQ(guest::read8(hard), 1);
  // Frame 0 lies in the shown part of the blink. The list is cleared as well, so that the indices
  // below start at this draw.
  guest::write32(game::core::kFrameCount, 0);
  sprites.clear();
  game::tutDifficultyDraw(gptr<uint8_t>(hard));
  ASSERT_EQ(sprites.size(), 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(sprites[k].sprite, 0x50902u + k);
    EXPECT_EQ(sprites[k].mode, 0x0500000Cu);
  }
}

TEST_F(TutorialTest, UnlockAfterReleasesOnceOnExactlyZero) {
  // Starts at 2 so that one release, down to 1, can be told from two releases or a reset to 0.
  guest::write8(0x8C1D1410, 2);
  game::tutUnlockAfter(1);
  game::tutUnlockAfter(0);
  const auto list = tasks(3);
  ASSERT_EQ(list.size(), 2u);
  // The update counts down first and then tests for exactly zero: 1 becomes 0, which releases and
  // ends the task.
  game::tutUnlockAfterUpdate(gptr<uint8_t>(list[0]));
  EXPECT_EQ(guest::read8(0x8C1D1410), 1);
  EXPECT_TRUE(ending(list[0]));
  // Started at 0, the counter is already -1 at its first test and moves away from zero, so this
  // task neither releases nor ends; after five updates it stands at -5.
  for (int i = 0; i < 5; ++i)
    game::tutUnlockAfterUpdate(gptr<uint8_t>(list[1]));
  EXPECT_EQ(guest::read8(0x8C1D1410), 1);
  EXPECT_FALSE(ending(list[1]));
  EXPECT_EQ(static_cast<int32_t>(guest::read32(list[1])), -5);
}

TEST_F(TutorialTest, FadeOutGoesFromClearToOpaqueBlackIn90Frames) {
  testkit::DispatchDouble& fade_set = dbl(at::kFadeSet);
  testkit::DispatchDouble& fade_to = dbl(at::kFadeTo);
  // A non-zero value beforehand, so that the 0 read after the call shows that the fade out wrote
  // the mode.
  guest::write32(game::draw::kFadeMode, 0x12345678);
  game::tutFadeOut();
  EXPECT_EQ(guest::read32(game::draw::kFadeMode), 0u);
  ASSERT_EQ(fade_set.calls().size(), 1u);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(fade_set.calls()[0].words[k] & 0xFF, 0u) << k;
  ASSERT_EQ(fade_to.calls().size(), 1u);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(fade_to.calls()[0].words[k], 0xFF000000u) << k;
  EXPECT_EQ(fade_to.calls()[0].args.stack_words[0], 90u);
}

TEST_F(TutorialTest, EndStopsTheSoundByTheRunKind) {
  struct Case {
    uint8_t demo, run;
    bool all;
  };
  // Only a short game outside the demo stops the single effect 7; in the other cases everything is
  // stopped. The first case has both flags set and shows that the demo flag wins.
  for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{0, 0, true}}) {
    testkit::DispatchDouble& all = dbl(at::kSoundStopAll);
    testkit::DispatchDouble& one = dbl(at::kEffectStop);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kShortGame, c.run);
    game::tutEnd();
    EXPECT_EQ(all.calls().size(), c.all ? 1u : 0u);
    // Asserted, not merely expected, because the first call is indexed right below.
    ASSERT_EQ(one.calls().size(), c.all ? 0u : 1u);
    if (!c.all) {
      EXPECT_EQ(one.calls()[0].words[0] & 0xFF, 7u);
    }
    release(at::kSoundStopAll);
    release(at::kEffectStop);
  }
}

// The caption's alpha at each draw, worked out by hand: up in fifteenths of
// 255, held at 255, down in fifteenths over its last draws.
std::vector<uint8_t> caption_alphas(uint16_t duration) {
  // Entry k is the alpha at age k + 1. A duration of 0 never enters the loop and gives an empty
  // list, which stands for a caption that is never drawn.
  std::vector<uint8_t> out;
  for (int age = 1; age <= duration; ++age) {
    // The rise is tested before the fall, so a short caption is cut over without a hold: with
    // duration 20, age 14 gives 238 and age 15, with 5 draws left, drops straight to 85.
    if (age <= 14) {
      out.push_back(static_cast<uint8_t>(age * 255 / 15));
    } else {
      const int d = duration - age;
      // 255 / 15 is 17 per step. With duration 40, ages 15 to 25 have 15 or more draws left and
      // hold 255, age 26 has 14 left and gives 238, and age 40 has none left and gives 0.
      out.push_back(static_cast<uint8_t>(d > 14 ? 255 : d * 255 / 15));
    }
  }
  return out;
}

TEST_F(TutorialTest, CaptionAlphaRisesHoldsAndFalls) {
  auto& sprites = record_sprites();
  // 40 has a full hold, 20 goes from the rise directly into the fall, and 0 has to end on its
  // first update without a draw.
  for (const uint16_t duration : {40, 20, 0}) {
    game::tutCaption(0x50500, duration);
    const uint32_t c = tasks(3).back();
    std::vector<uint8_t> alphas;
    // The limit of 100 is above the longest duration used and only keeps a caption that never ends
    // from hanging the test.
    for (int f = 0; f < 100 && !ending(c); ++f) {
      // Update comes before draw, and a caption that ends in its update is not drawn again. The
      // number of alphas collected thus equals the duration, and comparing the lists checks the
      // lifetime too.
      game::tutCaptionUpdate(gptr<uint8_t>(c));
      if (ending(c))
        break;
      const size_t n = sprites.size();
      game::tutCaptionDraw(gptr<uint8_t>(c));
      ASSERT_EQ(sprites.size(), n + 2);
      EXPECT_EQ(sprites[n].sprite, 0x50500u);
      EXPECT_EQ(sprites[n + 1].sprite, 0x50501u);
      alphas.push_back(sprites[n].alpha);
    }
    EXPECT_EQ(alphas, caption_alphas(duration)) << duration;
  }
  // By hand: duration 40 reaches 0 on its last draw; 20 falls from 85.
  const auto forty = caption_alphas(40);
  EXPECT_EQ(forty.front(), 17);
  EXPECT_EQ(forty[13], 238);
  EXPECT_EQ(forty[14], 255);
  EXPECT_EQ(forty[25], 238);
  EXPECT_EQ(forty.back(), 0);
  EXPECT_EQ(caption_alphas(20)[14], 85);
}

TEST_F(TutorialTest, CaptionRowsBySprite) {
  for (uint32_t i = 0; i < 9; ++i)
    image->u32(kCaptionRows + 4 * i, 0x100 + i, "caption rows");
  const struct {
    // Nine words make three rows of three, so row r starts at 0x100 + 3r and its last word is
    // 0x102 + 3r; row 1 reads 0x103 and 0x105. 0x50300 takes row 2 while its neighbour 0x50301
    // falls back to row 0.
    uint32_t sprite, row;
  } cases[] = {{0x50704, 1}, {0x50602, 1}, {0x50300, 2}, {0x50301, 0}, {0x50500, 0}};
  for (const auto& c : cases) {
    game::tutCaption(c.sprite, 10);
    const uint32_t t = tasks(3).back();
    EXPECT_EQ(guest::read32(t), 0x100 + 3 * c.row) << std::hex << c.sprite;
    EXPECT_EQ(guest::read32(t + 8), 0x102 + 3 * c.row);
  }
}

// The prompt lasts its frames; its sizes pulse with its count, the wider one
// across the screen, swapped on an upright screen.
TEST_F(TutorialTest, PromptLastsItsFramesAndPulsesItsSizes) {
  for (const auto& [a, v] : {std::pair{0x8C0C6F6Cu, 10.0f}, std::pair{0x8C0C6F70u, 20.0f}, std::pair{0x8C0C6F74u, 0.0f},
                             std::pair{0x8C0C6F78u, 2.0f}, std::pair{0x8C0C6F7Cu, 1.0f}, std::pair{0x8C0C6F80u, 3.0f},
                             std::pair{0x8C0C6F84u, 4.0f}, std::pair{0x8C0C6F88u, 5.0f}})
    image->f32(a, v, "prompt constant");
  // Both pairs are read from the sprite's record while the doubled call runs: the place at +0 and
  // +4, the sizes at +12 and +16.
  std::vector<std::pair<float, float>> sizes, places;
  dbl(at::kSpriteDraw).answers([&](const CallArgs& a) {
    sizes.emplace_back(guest::read_float(a.int_words[2] + 12), guest::read_float(a.int_words[2] + 16));
    places.emplace_back(guest::read_float(a.int_words[2]), guest::read_float(a.int_words[2] + 4));
    return CallResult{};
  });
  // The HUD offsets, signed bytes: x 3, y -5.
  guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset1, 3);
  // 0xFB is -5 as a signed byte, and y is subtracted: 20 - (-5) gives 25 across and 332 - (-5)
  // gives 337 upright. Read as unsigned it would be 251 and push the prompt far off.
  guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset2, 0xFB);
  dbl(at::kClipOff);
  dbl(at::kViewPlayArea);
  game::tutWait(1, 100);
  const uint32_t t = tasks(3).back();
  EXPECT_EQ(guest::read32(t), 100u);
  for (const uint8_t upright : {0, 1}) {
    guest::write8(game::core::kVerticalScreen, upright);
    // The pulse rests on how far the count is from 31. At 31 the sizes are the bare 3 and 5; at 40
    // the distance is 9, giving 3 + 2 * 9 = 21 and 5 + 4 * 9 = 41. The place does not depend on
    // the count.
    for (const uint32_t left : {31u, 40u}) {
      guest::write32(t, left);
      game::tutPromptDraw(gptr<uint8_t>(t));
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{3.0f, 5.0f}, {21.0f, 41.0f}, {5.0f, 3.0f}, {41.0f, 21.0f}}));
  // Across: (10 + x, 20 - y); upright: (x + 40, 332 - y).
  EXPECT_EQ(places,
            (std::vector<std::pair<float, float>>{{13.0f, 25.0f}, {13.0f, 25.0f}, {43.0f, 337.0f}, {43.0f, 337.0f}}));
  // The draws above left 40 in the counter, so it is put back to the full length before the
  // updates are counted.
  guest::write32(t, 100);
  for (int n = 1; n < 100; ++n)
    game::tutPromptUpdate(gptr<uint8_t>(t));
  EXPECT_FALSE(ending(t));
  game::tutPromptUpdate(gptr<uint8_t>(t));
  EXPECT_TRUE(ending(t)) << "on its 100th update";
}

TEST_F(TutorialTest, PromptAlphaWrapsInItsByte) {
  auto& sprites = record_sprites();
  for (const uint32_t a :
       {0x8C0C6F6C, 0x8C0C6F70, 0x8C0C6F74, 0x8C0C6F78, 0x8C0C6F7C, 0x8C0C6F80, 0x8C0C6F84, 0x8C0C6F88})
    image->f32(a, 1.0f, "prompt constant");
  game::tutWait(1, 100);
  const uint32_t t = tasks(3).back();
  const struct {
    uint32_t left;
    // The values fit the distance from 31 times 255 / 8, cut to a whole number and kept to its low
    // byte. 39 is 8 away and gives 255; 40 is 9 away and gives 286, which wraps to 30; 0 is 31
    // away and gives 988, which wraps to 220. Clamping at 255 instead of wrapping would change the
    // blink.
    uint8_t alpha;
  } cases[] = {{31, 0}, {32, 31}, {30, 31}, {39, 255}, {40, 30}, {47, 254}, {48, 29}, {63, 252}, {0, 220}};
  for (const auto& c : cases) {
    guest::write32(t, c.left);
    const size_t n = sprites.size();
    game::tutPromptDraw(gptr<uint8_t>(t));
    ASSERT_EQ(sprites.size(), n + 1);
    EXPECT_EQ(sprites[n].alpha, c.alpha) << c.left;
    EXPECT_EQ(sprites[n].sprite, 0x50100u);
    EXPECT_EQ(sprites[n].mode, 0x2100000Eu);
  }
  // Other modes do nothing.
  const size_t count = tasks(3).size();
  game::tutWait(2, 10);
  EXPECT_EQ(tasks(3).size(), count);
}

TEST_F(TutorialTest, PauseHoldsUntilItsDrawsRunOutAndASkippedOneLeavesNoFreeze) {
  guest::write8(game::core::kPauseState, 0);
  game::tutWait(0, 3);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 2);
  const uint32_t t = tasks(3).back();
  // Two of the three draws must leave the resume byte alone; the third sets it and ends the task.
  for (int i = 0; i < 2; ++i)
    game::tutPauseDraw(gptr<uint8_t>(t));
  EXPECT_EQ(guest::read8(game::core::kPauseResume), 0);
  game::tutPauseDraw(gptr<uint8_t>(t));
  EXPECT_EQ(guest::read8(game::core::kPauseResume), 1);
  EXPECT_TRUE(ending(t));
  // No task: the pause is skipped, the state as it was.
  guest::write8(game::core::kPauseState, 0);
  testkit::AllocationSwitch heap;
  // Makes the task's allocation fail. The pause state must then stay 0, because it is the task's
  // last draw that asks for the resume, and without a task nothing here would lift the pause.
  heap.fail_after(0);
  game::tutWait(0, 3);
  EXPECT_EQ(guest::read8(game::core::kPauseState), 0);
}

TEST_F(TutorialTest, PadFollowsTheInputByteAndBlinks) {
  game::tutPad();
  const uint32_t p = tasks(3).back();
  // The cases run in order on one pad and the counters carry over. Held 0x10 sets the first to 2;
  // the next update counts it to 1 and sets it to 2 again, while pressed 0x20 sets the second to
  // 20. Pressed 0x40 sets both to 20, and with nothing held they read 19. Held 0x03 shows that bit
  // 0 wins over bit 1.
  struct Case {
    uint8_t held, pressed;
    int32_t x, z;
    uint16_t lit0, lit1;
  };
  // Counters start at 0 and each update first counts them down.
  const Case cases[] = {
      {0x01, 0, -0x11C7, 0, 0, 0}, {0x02, 0, 0x11C7, 0, 0, 0},  {0x03, 0, -0x11C7, 0, 0, 0},
      {0x04, 0, 0, 0x11C7, 0, 0},  {0x08, 0, 0, -0x11C7, 0, 0}, {0x10, 0, 0, 0, 2, 0},
      {0x10, 0x20, 0, 0, 2, 20},   {0x10, 0x40, 0, 0, 20, 20},  {0x00, 0, 0, 0, 19, 19},
  };
  for (const Case& c : cases) {
    guest::write8(game::player::kPlayerInput, c.held);
    guest::write8(game::player::kInputPressed, c.pressed);
    game::tutPadUpdate(gptr<uint8_t>(p));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(p + kPadAngleX)), c.x) << int(c.held) << " " << int(c.pressed);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(p + kPadAngleZ)), c.z);
    EXPECT_EQ(guest::read16(p + kPadLit0), c.lit0);
    EXPECT_EQ(guest::read16(p + kPadLit1), c.lit1);
  }
  // Blinking: a lit highlight shows 2 draws in 4; steady with the switch 0.
  dbl(at::kModelDraw);
  auto& sprites = record_sprites();
  // Only one highlight is lit, so a draw adds one sprite or none. No update runs from here on, so
  // the 5 is not counted down and the highlight stays lit through all twelve draws.
  guest::write16(p + kPadLit0, 5);
  guest::write16(p + kPadLit1, 0);
  // The blink count lives outside the pad task, so it is zeroed to make the pattern start at a
  // known phase.
  guest::write32(kPadBlinkCount, 0);
  game::tutPadBlink(1);
  std::vector<int> shown;
  for (int f = 0; f < 8; ++f) {
    const size_t n = sprites.size();
    game::tutPadDraw(gptr<uint8_t>(p));
    shown.push_back(static_cast<int>(sprites.size() - n));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(sprites.back().sprite, 0x50200u);
  EXPECT_EQ(sprites.back().place, kPadHighlights);
  EXPECT_EQ(sprites.back().alpha, 255);
  game::tutPadBlink(0);
  const size_t n = sprites.size();
  for (int f = 0; f < 4; ++f)
    game::tutPadDraw(gptr<uint8_t>(p));
  EXPECT_EQ(sprites.size() - n, 4u);
  // The count goes on while the switch is 0: eight blinking draws and four steady ones make 12, so
  // switching the blink off neither stops nor resets it.
  EXPECT_EQ(guest::read32(kPadBlinkCount), 12u);
}

// The pad's models stand where the diagram's points put them, tilted by
// 0x38E about X; the stick turns by its angles, a lit button sinks.
TEST_F(TutorialTest, PadModelsArePlacedTiltedAndTheStickTurns) {
  const float body[3] = {1.0f, 2.0f, 30.0f}, offset[3] = {0.5f, -0.25f, 0.75f};
  const float buttons[2][3] = {{-4.0f, 1.5f, 31.0f}, {4.5f, -1.0f, 32.0f}};
  for (uint32_t k = 0; k < 3; ++k) {
    image->f32(kPadBody + 4 * k, body[k], "pad body");
    image->f32(kPadOffset + 4 * k, offset[k], "pad offset");
    for (uint32_t i = 0; i < 2; ++i)
      image->f32(kPadButtons + 12 * i + 4 * k, buttons[i][k], "pad button");
  }
  image->f32(0x8C0C71C4, -0.375f, "pad button push");
  std::vector<std::pair<uint32_t, std::vector<float>>> drawn;
  // The matrix is taken inside the doubled call, since the draw pushes and pops around its models
  // and the placement is gone once it returns.
  dbl(at::kModelDraw).answers([&](const CallArgs& a) {
    drawn.push_back({a.int_words[1], current_matrix()});
    return CallResult{};
  });
  dbl(at::kSpriteDraw);
  game::tutPad();
  const uint32_t p = tasks(3).back();
  // Angles and counters are written directly and drawn without an update, because tutPadUpdate
  // would set both angles anew from the input byte and count the lit counters down.
  guest::write32(p + kPadAngleX, 0x1234);
  guest::write32(p + kPadAngleZ, static_cast<uint32_t>(-0x0567));
  guest::write16(p + kPadLit0, 3); // button 0 lit, button 1 not
  guest::write16(p + kPadLit1, 0);
  game::tutPadDraw(gptr<uint8_t>(p));
  // Builds the expected placement with the same library calls in the same order. The matrices are
  // compared for exact equality, so a rearranged but mathematically equal sequence could differ in
  // its last bits and fail.
  const auto placed = [&](const float* at) {
    game::njTranslate(gptr<float>(0), at[0], at[1], at[2] - static_cast<float>(kPlaneDepth));
    game::njTranslateEx(gptr<float>(kPadOffset));
    game::njRotateX(gptr<float>(0), 0x38E);
  };
  std::vector<std::pair<uint32_t, std::vector<float>>> expected;
  game::njPushMatrixEx();
  placed(body);
  // Recorded before the stick's angles are applied: the base keeps only the common tilt, and just
  // the stick model drawn after it turns.
  expected.push_back({0x50003, current_matrix()});
  // X before Z matters, since rotations about different axes do not commute.
  game::njRotateX(gptr<float>(0), 0x1234);
  game::njRotateZ(gptr<float>(0), -0x0567);
  expected.push_back({0x50002, current_matrix()});
  // Drops the body's placement and the stick's turn, so that each button is placed from the outer
  // matrix.
  game::njPopMatrixEx();
  for (uint32_t i = 0; i < 2; ++i) {
    game::njPushMatrixEx();
    placed(buttons[i]);
    // A button's first model is drawn at rest even when lit; the push is applied after it and
    // moves only the second model, by -0.375 in y.
    expected.push_back({0x50001, current_matrix()});
    if (i == 0)
      game::njTranslate(gptr<float>(0), 0.0f, -0.375f, 0.0f);
    expected.push_back({0x50000, current_matrix()});
    game::njPopMatrixEx();
  }
  // Has to hold before the loop, which indexes both lists by the same k.
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_EQ(drawn[k].first, expected[k].first) << k;
    EXPECT_EQ(drawn[k].second, expected[k].second) << "model " << std::hex << expected[k].first;
  }
}

// Looks up eleven rows by address and checks name and subsystem, then counts the whole table;
// adding or removing a game/scenes row means changing the 73 here.
TEST(ScenesRegistry, SeventyThreeRowsUnderTheirNames) {
  const struct {
    uint32_t address;
    const char* name;
  } rows[] = {{0x8C0C5E68, "sceneTutorialStart"},
              {0x8C0C6BBC, "tutBg"},
              {0x8C0C72BC, "tutPadBlink"},
              {0x8C0C6FB4, "tutWait"},
              {0x8C0C6008, "tutBigUpdate"},
              {0x8C0C9510, "sceneRankingStart"},
              {0x8C0C74F0, "rankingDraw"},
              {0x8C0C8B54, "rankingPlayData"},
              {0x8C0C9F98, "sceneEndingStart"},
              {0x8C0C9D60, "endingFinish"},
              {0x8C0CA2B4, "endingBg"}};
  for (const auto& r : rows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // Stops the test on an unknown address, since the row is dereferenced on the next line.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/scenes");
  }
  size_t ours = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    ours += std::strcmp(bridge::subsystem_of(&row), "game/scenes") == 0;
  EXPECT_EQ(ours, 73u);
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

} // namespace
