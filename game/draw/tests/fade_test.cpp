// The screen fade: its task's frames, queueing behind a running fade, the
// lock, and the mix.
#include <gtest/gtest.h>

#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"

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

} // namespace
