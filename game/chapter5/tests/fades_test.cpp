// The picture fades: their timing and the blinking pictures; the scene start
// and the boss overlay that are made of them.
#include <gtest/gtest.h>

#include "game/chapter5/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

using Fades = Ch5Test;

// The update on which a fade of (delay, hold) ends: delay + 1 in the delay,
// 18 fading in, hold held, 17 fading out.
TEST_F(Fades, EndOnUpdateDelayPlusHoldPlus36) {
  struct Case {
    uint16_t delay, hold;
    int ends;
  };
  for (const Case c : {Case{0, 280, 316}, Case{45, 235, 316}, Case{90, 190, 316}, Case{0, 1, 37}, Case{3, 0, 65575}}) {
    SCOPED_TRACE(testing::Message() << c.delay << "/" << c.hold);
    game::screenSpriteFade(0.0f, 0x24000000, 0x50000, c.hold, c.delay);
    const uint32_t fade = with_update(0, 0x8C0C50C8).at(0);
    int n = 0;
    uint8_t highest = 0;
    while (guest::read8(fade - 23) == 0 && n < 70000) {
      game::screenSpriteFadeUpdate(fade);
      ++n;
      highest = std::max(highest, guest::read8(fade + 1));
      ASSERT_EQ(guest::read8(fade + 1) % 15, 0);
    }
    EXPECT_EQ(n, c.ends);
    EXPECT_EQ(highest, 255);
    frame(); // removes the ended task
  }
}

TEST_F(Fades, CreationWritesItsRecord) {
  game::screenSpriteFade(20.0f, 0x14000000, 0x50107, 220, 500);
  const uint32_t fade = with_update(0, 0x8C0C50C8).at(0);
  EXPECT_EQ(guest::read32(fade - 24 + 8), 0x8C0C503Cu);
  EXPECT_EQ(f(fade + 8), 300.0f);
  EXPECT_EQ(f(fade + 12), 240.0f);
  EXPECT_EQ(guest::read32(fade + 20), 0x50107u);
  EXPECT_EQ(guest::read32(fade + 24), 0x1400000Cu);
  EXPECT_EQ(guest::read16(fade + 2), 220);
  EXPECT_EQ(guest::read16(fade + 4), 500);
}

TEST_F(Fades, BlinkingPicturesSkipFramesWithBits3And4) {
  quiet({fn::kSpriteDraw, fn::kClipOff, fn::kViewPlayArea});
  game::screenSpriteFade(0.0f, 0x24000000, 0x5000A, 10, 0);
  game::screenSpriteFade(0.0f, 0x24000000, 0x50001, 10, 0);
  const auto fades = with_update(0, 0x8C0C50C8);
  for (uint32_t counter : {0x00u, 0x08u, 0x10u, 0x18u, 0x38u}) {
    guest::write32(game::core::kFrameCount, counter);
    for (uint32_t fade : fades)
      game::screenSpriteFadeDraw(fade);
  }
  // 0x5000A is left out at 0x18 and 0x38; 0x50001 is drawn every time.
  EXPECT_EQ(count(fn::kSpriteDraw), 8u);
  EXPECT_EQ(count(fn::kClipOff), 0u);
  guest::write8(game::core::kVerticalScreen, 1);
  game::screenSpriteFadeDraw(fades[1]);
  EXPECT_EQ(count(fn::kClipOff), 1u);
  EXPECT_EQ(count(fn::kViewPlayArea), 1u);
}

TEST_F(Fades, BossOverlayPicturesFinishTogether) {
  literal(0x8C0B7764, 40.0f);
  game::ch5BossOverlay1();
  auto fades = with_update(0, 0x8C0C50C8);
  ASSERT_EQ(fades.size(), 4u);
  int n = 0;
  std::vector<int> ended(4, 0);
  while (n < 400) {
    ++n;
    for (size_t i = 0; i < 4; ++i)
      if (guest::read8(fades[i] - 23) == 0) {
        game::screenSpriteFadeUpdate(fades[i]);
        if (guest::read8(fades[i] - 23) != 0)
          ended[i] = n;
      }
  }
  EXPECT_EQ(ended, (std::vector<int>{316, 316, 316, 316}));
}

TEST_F(Fades, SceneStartClearsOnlyTheJoinedPlayersOutBits) {
  quiet({fn::kSoundLoadBanks, fn::kFadeSet, fn::kFadeTo, fn::kBankLoadMode, fn::kStageStart, fn::kChapterReached});
  struct Case {
    uint8_t demo, joined, out_before, out_after;
  };
  for (const Case c : {Case{1, 3, 3, 3}, Case{0, 1, 3, 2}, Case{0, 3, 3, 0}, Case{0, 0, 3, 3}, Case{0, 2, 1, 1}}) {
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write8(game::core::kPauseLock, c.out_before);
    guest::write8(game::stage::kPlayerHoldMask, 3);
    EXPECT_EQ(game::sceneChapter5Start(0, 0, 0, 0), 0u);
    EXPECT_EQ(guest::read8(game::core::kPauseLock), c.out_after);
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), 12);
  }
  // The Obj03 bank into slot 5 at once, then the stage program.
  const auto loads = calls(fn::kBankLoadMode);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads[0].words[0], 0u);
  EXPECT_EQ(loads[0].words[1], 0x8C0EACBEu);
  EXPECT_EQ(loads[0].words[2], 5u);
  EXPECT_EQ(loads[0].words[3], 0x8C107E2Cu);
  EXPECT_EQ(calls(fn::kStageStart).at(0).words[0], 0x8C0EAA30u);
  EXPECT_EQ(calls(fn::kFadeTo).at(0).args.stack_words[0], 90u);
}

} // namespace
} // namespace ch5test
