// The picture fades: their timing and the blinking pictures; the scene start
// and the boss overlay that are made of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  // A hold of 0 counts as 65536 frames, the full round of a 16-bit count, so {3, 0} ends on 3 +
  // 65536 + 36 = 65575.
  for (const Case c : {Case{0, 280, 316}, Case{45, 235, 316}, Case{90, 190, 316}, Case{0, 1, 37}, Case{3, 0, 65575}}) {
    SCOPED_TRACE(testing::Message() << c.delay << "/" << c.hold);
    game::screenSpriteFade(0.0f, 0x24000000, 0x50000, c.hold, c.delay);
    // The first task found is taken as this case's fade, so a fade left over from the case before
    // must not still be in the list. That is why each case finishes with a frame.
    const uint32_t fade = with_update(0, 0x8C0C50C8).at(0);
    int n = 0;
    uint8_t highest = 0;
    std::vector<int> entered; // the update after which each of states 1, 2, 3 holds
    // The byte 23 below the task's data turns nonzero when the fade has ended. The cap of 70000
    // lies above the longest case, 65575, so a fade that fails to end gives a wrong count instead
    // of a hang.
    while (guest::read8(fade - 23) == 0 && n < 70000) {
      const uint8_t before = guest::read8(fade);
      game::screenSpriteFadeUpdate(fade);
      ++n;
      if (guest::read8(fade) != before)
        entered.push_back(n);
      highest = std::max(highest, guest::read8(fade + 1));
      // The level moves in steps of 15, and 17 steps make 255. A step too many in either direction
      // would wrap the byte to 14 or 241, neither a multiple of 15, and stop the test here.
      ASSERT_EQ(guest::read8(fade + 1) % 15, 0);
    }
    EXPECT_EQ(n, c.ends);
    EXPECT_EQ(highest, 255);
    const int held = c.hold == 0 ? 65536 : c.hold;
    // For delay 45 and hold 235 the states change after updates 46, 64 and 299, and 17 more
    // updates of fading out give the end at 316.
    EXPECT_EQ(entered, (std::vector<int>{c.delay + 1, c.delay + 19, c.delay + 19 + held}));
    frame(); // removes the ended task
  }
}

TEST_F(Fades, CreationWritesItsRecord) {
  game::screenSpriteFade(20.0f, 0x14000000, 0x50107, 220, 500);
  const uint32_t fade = with_update(0, 0x8C0C50C8).at(0);
  EXPECT_EQ(guest::read32(fade - 24 + 8), 0x8C0C503Cu);
  // The first argument is subtracted from the shared x: 320 - 20 = 300.
  EXPECT_EQ(f(fade + 8), 300.0f);
  EXPECT_EQ(f(fade + 12), 240.0f);
  EXPECT_EQ(guest::read32(fade + 20), 0x50107u);
  // The attribute is stored with the low bits 0xC added to the value passed in.
  EXPECT_EQ(guest::read32(fade + 24), 0x1400000Cu);
  EXPECT_EQ(guest::read16(fade + 2), 220);
  EXPECT_EQ(guest::read16(fade + 4), 500);
}

// Each overlay's pictures, in the order it starts them: picture, hold and
// delay frames, and the offset from the shared x (320 here).
TEST_F(Fades, OverlaysStartTheirPicturesWithTheirHoldsDelaysAndOffsets) {
  quiet({fn::kStageUnlock});
  // The nine values all differ, so an overlay that reads its offset from the wrong address shows
  // up as a wrong x.
  literals({{0x8C0B7764, 11.0f},
            {0x8C0BA578, 12.0f},
            {0x8C0BA5E8, 13.0f},
            {0x8C0BF750, 14.0f},
            {0x8C0BF758, 15.0f},
            {0x8C0BF75C, 16.0f},
            {0x8C0BF7AC, 17.0f},
            {0x8C0C1F28, 18.0f},
            {0x8C0C1F2C, 19.0f}});
  struct Picture {
    uint32_t picture;
    uint16_t hold, delay;
    float offset;
  };
  struct Overlay {
    const char* name;
    void (*start)();
    uint32_t attribute;
    std::vector<Picture> pictures;
  };
  const Overlay overlays[] = {
      {"boss 1",
       game::ch5BossOverlay1,
       0x24000000,
       {{0x50000, 280, 0, 0.0f}, {0x50001, 235, 45, 0.0f}, {0x50002, 190, 90, 11.0f}, {0x50003, 190, 90, 11.0f}}},
      {"boss 2",
       game::ch5BossOverlay2,
       0x24000000,
       {{0x50004, 240, 0, 0.0f}, {0x50005, 195, 45, 12.0f}, {0x50006, 195, 45, 12.0f}}},
      {"boss 3",
       game::ch5BossOverlay3,
       0x24000000,
       {{0x50007, 240, 0, 0.0f}, {0x50008, 195, 45, 13.0f}, {0x50009, 195, 45, 13.0f}}},
      {"final 1",
       game::ch5FinalOverlay1,
       0x24000000,
       {{0x50100, 300, 0, 14.0f},
        {0x50101, 300, 0, 14.0f},
        {0x50102, 255, 45, 15.0f},
        {0x50103, 255, 45, 15.0f},
        {0x50104, 210, 90, 0.0f},
        {0x50105, 175, 125, 16.0f},
        {0x50106, 175, 125, 16.0f}}},
      {"final 2", game::ch5FinalOverlay2, 0x24000000, {{0x5000A, 300, 0, 17.0f}, {0x5000B, 300, 0, 17.0f}}},
      {"closing",
       game::ch5EndOverlay,
       0x14000000,
       {{0x50107, 220, 0, 0.0f},
        {0x50108, 220, 250, 18.0f},
        {0x50109, 220, 250, 18.0f},
        {0x5010A, 220, 500, 19.0f},
        {0x5010B, 220, 500, 19.0f}}},
  };
  for (const Overlay& o : overlays) {
    SCOPED_TRACE(o.name);
    // Fades of the overlays already run are still alive, as no frame passes between them, so the
    // new ones are found by comparing with this list.
    const auto before = with_update(0, 0x8C0C50C8);
    o.start();
    std::vector<uint32_t> fades;
    for (uint32_t t : with_update(0, 0x8C0C50C8))
      if (std::find(before.begin(), before.end(), t) == before.end())
        fades.push_back(t);
    ASSERT_EQ(fades.size(), o.pictures.size());
    // Pictures are matched by position, which relies on the list giving the tasks in the order
    // they were created.
    for (size_t i = 0; i < fades.size(); ++i) {
      const uint32_t w = fades[i];
      const Picture& p = o.pictures[i];
      EXPECT_EQ(std::vector<uint32_t>(
                    {guest::read32(w + 20), guest::read16(w + 2), guest::read16(w + 4), guest::read32(w + 24)}),
                std::vector<uint32_t>({p.picture, p.hold, p.delay, o.attribute | 0xC}))
          << "picture " << i;
      EXPECT_EQ(f(w + 8), 320.0f - p.offset) << "picture " << i;
    }
  }
}

TEST_F(Fades, BlinkingPicturesSkipFramesWithBits3And4) {
  quiet({fn::kSpriteDraw, fn::kClipOff, fn::kViewPlayArea});
  game::screenSpriteFade(0.0f, 0x24000000, 0x5000A, 10, 0);
  game::screenSpriteFade(0.0f, 0x24000000, 0x50001, 10, 0);
  const auto fades = with_update(0, 0x8C0C50C8);
  // Bits 3 and 4 must both be set for a skip: 0x08 and 0x10 alone still draw, and 0x38 shows that
  // bit 5 makes no difference. That gives 3 draws for 0x5000A and 5 for 0x50001.
  for (uint32_t counter : {0x00u, 0x08u, 0x10u, 0x18u, 0x38u}) {
    guest::write32(game::core::kFrameCount, counter);
    for (uint32_t fade : fades)
      game::screenSpriteFadeDraw(fade);
  }
  // 0x5000A is left out at 0x18 and 0x38; 0x50001 is drawn every time.
  EXPECT_EQ(count(fn::kSpriteDraw), 8u);
  EXPECT_EQ(count(fn::kClipOff), 0u);
  guest::write8(game::core::kVerticalScreen, 1);
  // The counter still stands at 0x38, so the picture that does not blink is used here; it is drawn
  // at any of these counts.
  game::screenSpriteFadeDraw(fades[1]);
  EXPECT_EQ(count(fn::kClipOff), 1u);
  EXPECT_EQ(count(fn::kViewPlayArea), 1u);
}

TEST_F(Fades, BossOverlayPicturesFinishTogether) {
  // This literal only shifts the x of two pictures and has no part in the timing.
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
        // All four advance within the same count n, and one that has ended is not updated again.
        // Delay plus hold is 280 for each (0 + 280, 45 + 235, 90 + 190 twice), hence 316.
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
    // The last three are masks with one bit per player. Outside the demo the result is out_before
    // without the joined bits: 3 with player mask 1 leaves 2, and 1 with mask 2 stays 1.
    uint8_t demo, joined, out_before, out_after;
  };
  for (const Case c : {Case{1, 3, 3, 3}, Case{0, 1, 3, 2}, Case{0, 3, 3, 0}, Case{0, 0, 3, 3}, Case{0, 2, 1, 1}}) {
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write8(game::core::kPauseLock, c.out_before);
    guest::write8(game::stage::kPlayerHoldMask, 3);
    EXPECT_EQ(game::sceneChapter5Start(0, 0, 0, 0), 0u);
    EXPECT_EQ(guest::read8(game::core::kPauseLock), c.out_after);
    // This mask is cleared in every case, the demo and the one with nobody joined included.
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), 12);
  }
  // The Obj03 bank into slot 5 at once, then the stage program.
  const auto loads = calls(fn::kBankLoadMode);
  // The recorded calls pile up over all five cases, so index 0 here and below is the first case,
  // the demo start.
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
