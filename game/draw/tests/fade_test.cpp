// The screen fade: its task's frames, queueing behind a running fade, the
// lock, and the mix.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "testkit/carried_test.h"

namespace {

using namespace drawtest;
using namespace game::draw;

class FadeTest : public DrawTest {
protected:
  uint32_t corner(uint32_t k) const { return guest::read32(kFadePolygon + kPolygonColour + kPolygonVertex * k); }
  void set_corners(uint32_t c) {
    for (uint32_t k = 0; k < 4; ++k)
      guest::write32(kFadePolygon + kPolygonColour + kPolygonVertex * k, c);
  }
  // Runs the task until it ends itself; the running frame it ended on.
  uint32_t run_to_end(uint32_t work, uint32_t limit = 400) {
    for (uint32_t frame = 1; frame <= limit; ++frame) {
      game::fadeTask(gptr<uint8_t>(work));
      if (!ended().empty())
        return frame;
    }
    return 0;
  }
};

TEST_F(FadeTest, ReachesTheTargetOnTheFrameTheSummedStepsReachOne) {
  struct Case {
    int32_t frames;
    uint32_t last;
  };
  for (const Case c : {Case{90, 90}, Case{60, 61}, Case{180, 180}, Case{120, 121}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.frames);
    TearDown();
    SetUp();
    set_corners(0xFF000000);
    const gptr<uint8_t> work = game::fadeTo(0x00102030, 0x00102030, 0x00102030, 0x80405060, c.frames);
    ASSERT_EQ(work.addr, kWork);
    ASSERT_EQ(created().size(), 1u);
    EXPECT_EQ(created()[0].words[0], kFadeTaskAddress);
    EXPECT_EQ(created()[0].words[2], kFadeWorkSize);
    EXPECT_EQ(created()[0].words[3], 0u); // list 0
    game::fadeTask(work);                 // the starting frame changes nothing
    EXPECT_EQ(guest::read8(kFadeBusy), 1);
    EXPECT_EQ(corner(0), 0xFF000000u);
    EXPECT_EQ(run_to_end(kWork), c.last);
    EXPECT_EQ(ended().at(0).words[0], kWork);
    EXPECT_EQ(corner(0), 0x00102030u);
    EXPECT_EQ(corner(3), 0x80405060u);
    EXPECT_EQ(guest::read8(kFadeBusy), 0);
  }
}

TEST_F(FadeTest, MixesTheCornersOnTheWay) {
  set_corners(0xFF000000);
  game::fadeTo(0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, 2);
  game::fadeTask(gptr<uint8_t>(kWork));
  game::fadeTask(gptr<uint8_t>(kWork)); // t = 0.5: 255 × 0.5 + 255 × 0.5 alpha, 127.5 red
  EXPECT_EQ(corner(0), 0x7F7F0000u);
  EXPECT_TRUE(ended().empty());
}

TEST_F(FadeTest, ASecondFadeWaitsAndStartsFromWhereTheFirstEnded) {
  set_corners(0xFF000000);
  const uint32_t second = kWork + 0x100;
  task_data({kWork, second});
  game::fadeTo(0x00000000, 0, 0, 0, 1);
  game::fadeTo(0xFF112233, 0xFF112233, 0xFF112233, 0xFF112233, 1);
  game::fadeTask(gptr<uint8_t>(kWork));  // first starts
  game::fadeTask(gptr<uint8_t>(second)); // second waits
  EXPECT_EQ(guest::read8(second + kFadeWorkState), 0);
  game::fadeTask(gptr<uint8_t>(kWork));  // first ends
  game::fadeTask(gptr<uint8_t>(second)); // second starts from transparent black
  EXPECT_EQ(guest::read32(second + kFadeWorkStart), 0u);
  game::fadeTask(gptr<uint8_t>(second));
  EXPECT_EQ(corner(2), 0xFF112233u);
}

TEST_F(FadeTest, TheLockStopsStartsAndStops) {
  guest::write8(kFadeLock, 1);
  guest::write8(kFadeBusy, 1);
  EXPECT_EQ(game::fadeTo(0, 0, 0, 0, 30).addr, 0u);
  game::fadeStop();
  EXPECT_TRUE(created().empty());
  EXPECT_TRUE(killed().empty());
  EXPECT_EQ(guest::read8(kFadeBusy), 1);
  game::fadeReset();
  EXPECT_EQ(guest::read8(kFadeLock), 0);
  EXPECT_EQ(guest::read8(kFadeBusy), 0);
  game::fadeStop();
  ASSERT_EQ(killed().size(), 1u);
  EXPECT_EQ(killed()[0].words[0], 0u);
  EXPECT_EQ(killed()[0].words[1], kFadeTaskAddress);
}

TEST_F(FadeTest, AnOutHeapStartsNothing) {
  task_data({0});
  EXPECT_EQ(game::fadeTo(0, 0, 0, 0, 30).addr, 0u);
  EXPECT_EQ(stray_writes(), "");
}

TEST_F(FadeTest, ColoursSplitAndMixByChannel) {
  game::colorsSplit(0x01020304, 0xFF000080, 0, 0xFFFFFFFF, gptr<uint32_t>(kData));
  const uint32_t expect[16] = {1, 2, 3, 4, 255, 0, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(guest::read32(kData + 4 * i), expect[i]) << i;
  struct Case {
    float t;
    uint32_t colour;
  };
  for (const Case c : {Case{0.0f, 0x01020304}, Case{1.0f, 0xFF000080}, Case{0.5f, 0x80010142}}) {
    game::colorsMix(c.t, gptr<uint32_t>(kData), gptr<uint32_t>(kData + 16), gptr<uint32_t>(kData + 64));
    EXPECT_EQ(guest::read32(kData + 64), c.colour) << c.t;
  }
}

// The 3-D library's 2-D batch and clipping, answered by doubles, for the fade
// quad and the darkening quad drawn for real.
struct Batch {
  Batch() {
    start.direct();
    set_data.direct();
    end.direct();
    clipping.direct();
  }
  testkit::DispatchDouble start{0x8C02FCC0}, set_data{0x8C02FD14}, end{0x8C02FCEE}, clipping{0x8C0103F4};
};

class QuadDrawTest : public FadeTest {
protected:
  void SetUp() override {
    FadeTest::SetUp();
    using namespace game::ninja;
    guest::write_float(kCentreX, 320.0f);
    guest::write_float(kCentreY, 240.0f);
    guest::write_float(kAspectX, 1.0f);
    guest::write_float(kAspectY, 2.0f);
    for (uint32_t k = 0; k < 4; ++k) {
      guest::write_float(kFadePolygon + kPolygonVertex * k, 10.0f + 100.0f * k);
      guest::write_float(kFadePolygon + kPolygonVertex * k + 4, 20.0f + 50.0f * k);
      guest::write32(kFadePolygon + kPolygonVertex * k + 8, 0x3F800000);
    }
  }
};

// A transparent fade draws nothing; on the flat screen the fade is drawn as
// stored; on the vertical screen it is turned into its scratch area 72 bytes
// below the entry stack pointer and drawn from there, or, without its turn
// flag, the clip is switched off and the quad drawn as stored.
TEST_F(QuadDrawTest, TheFadeIsDrawnTurnedIntoItsScratchOrWithTheClipOff) {
  constexpr uint32_t kScratch = kFbrMainSysTbl - 72;
  const struct {
    uint32_t colour;
    uint8_t turn, vertical;
    uint32_t drawn; // the quad handed to the batch; 0: none
    bool clip_off;
  } cases[] = {{0x00FFFFFF, 1, 1, 0, false},
               {0x80000000, 1, 0, kFadePolygon, false},
               {0x80000000, 0, 1, kFadePolygon, true},
               {0x80000000, 1, 1, kScratch, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "turn " << int{c.turn} << " vertical " << int{c.vertical});
    const Batch batch;
    set_corners(c.colour);
    guest::write8(kFadeTurn, c.turn);
    guest::write8(game::core::kVerticalScreen, c.vertical);
    game::fadeDraw();
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
    if (c.drawn == 0) {
      EXPECT_TRUE(batch.start.calls().empty());
      EXPECT_TRUE(batch.set_data.calls().empty());
      continue;
    }
    ASSERT_EQ(batch.start.calls().size(), 1u);
    EXPECT_EQ(batch.start.calls()[0].words[0], 1u) << "translucent";
    ASSERT_EQ(batch.set_data.calls().size(), 1u);
    EXPECT_EQ(batch.set_data.calls()[0].words[0], c.drawn);
    EXPECT_EQ(batch.set_data.calls()[0].words[1], 4u);
    EXPECT_EQ(batch.end.calls().size(), 1u);
    ASSERT_EQ(batch.clipping.calls().size(), c.clip_off ? 1u : 0u);
    if (c.clip_off) {
      EXPECT_EQ(batch.clipping.calls()[0].words[0], 0u) << "clipping off";
    }
  }
  // The turned quad: x' = 320 + 2 (y - 240), y' = 240 - (x - 320), colour and
  // the third word as stored.
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t v = kScratch + kPolygonVertex * k;
    EXPECT_EQ(guest::read_float(v), 320.0f + 2.0f * (20.0f + 50.0f * k - 240.0f)) << k;
    EXPECT_EQ(guest::read_float(v + 4), 240.0f - (10.0f + 100.0f * k - 320.0f)) << k;
    EXPECT_EQ(guest::read32(v + 8), 0x3F800000u) << k;
    EXPECT_EQ(guest::read32(v + 12), 0x80000000u) << k;
  }
}

// The darkening quad is drawn as stored, with the clip switched off first on
// the vertical screen.
TEST_F(QuadDrawTest, TheDarkeningQuadIsBlackAtItsLevelWithTheClipOffOnTheVerticalScreen) {
  for (const uint8_t vertical : {0, 1}) {
    SCOPED_TRACE(int{vertical});
    const Batch batch;
    guest::write8(game::core::kVerticalScreen, vertical);
    game::screenDarken(0x60);
    for (uint32_t k = 0; k < 4; ++k)
      EXPECT_EQ(guest::read32(kDarkenPolygon + kPolygonColour + kPolygonVertex * k), 0x60000000u) << k;
    ASSERT_EQ(batch.set_data.calls().size(), 1u);
    EXPECT_EQ(batch.set_data.calls()[0].words[0], kDarkenPolygon);
    EXPECT_EQ(batch.set_data.calls()[0].words[1], 4u);
    ASSERT_EQ(batch.clipping.calls().size(), vertical);
    if (vertical) {
      EXPECT_EQ(batch.clipping.calls()[0].words[0], 0u) << "clipping off";
    }
  }
}

} // namespace
