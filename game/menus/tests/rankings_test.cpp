// The rankings menu and its reset screen, stepped a title frame at a time.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/menus/tests/card_screens.h"
#include "game/stage/globals.h"

namespace {

using namespace menustest;
using namespace menustest::cards;
using namespace game::menus;
namespace core = game::core;

class Rankings : public ScreensTest {
protected:
  // One ranking entry's score, made foreign so that a reset shows.
  static constexpr uint32_t kEntry = core::kSaveBlock + core::kSaveRankings + 320 * 3 + 16 * 5;
  void SetUp() override {
    ScreensTest::SetUp();
    guest::write32(kEntry, 7);
    open(3, 0);
  }
  uint32_t back_sounds() { return static_cast<uint32_t>(extra(kSoundEffect).calls().size()); }
};

TEST_F(Rankings, EveryScreenFunctionHasItsRow) {
  for (const uint32_t a : {0x8C0860D0u, 0x8C086298u, 0x8C0864F8u, 0x8C0866E8u, 0x8C086E68u, 0x8C0874D4u}) {
    const bridge::DispatchRow* row = bridge::find_dispatch(a);
    ASSERT_NE(row, nullptr) << std::hex << a;
    EXPECT_STREQ(bridge::subsystem_of(row), "game/menus");
  }
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

TEST_F(Rankings, TheMenuDrawsItsRowsCursorAndHelpAndMovesWithEitherPad) {
  press_frame(1, 0x20);
  EXPECT_EQ(row(), 1);
  ASSERT_EQ(texts.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].flags, 0x04000400u);
    EXPECT_EQ(texts[i].text, table_text(kRankingRows + 4 * i));
    // Placed through the doubled screen placement: x and y doubled.
    EXPECT_EQ(texts[i].x, 2 * 100.0f);
    EXPECT_EQ(texts[i].y, 2 * (101.0f + 103.0f * i));
  }
  const auto& cursor = extra(kMenuCursorDraw).calls().back();
  EXPECT_EQ(as_float(cursor.args.float_words[0]), 100.0f - 104.0f);
  EXPECT_EQ(as_float(cursor.args.float_words[1]), 101.0f + 20.0f);
  EXPECT_EQ(as_float(cursor.args.float_words[2]), 102.0f);
  EXPECT_EQ(helps(), std::vector<uint32_t>{guest::read32(kRankingHelps + 4)});
  EXPECT_EQ(sounds(), std::vector<uint32_t>{63});
}

TEST_F(Rankings, ViewingLeavesForTheRankingsSceneAndBackReturns) {
  guest::write8(game::stage::kStagePart, 3);
  press_frame(0, 0x04);
  EXPECT_EQ(guest::read8(core::kRankingsFromMenu), 1);
  EXPECT_EQ(guest::read8(kWork + kNextScene), 3);
  EXPECT_EQ(guest::read8(game::stage::kStagePart), 0);
  EXPECT_EQ(screen(), 12);
  EXPECT_EQ(depth(), 2);
  EXPECT_EQ(sounds(), std::vector<uint32_t>{66});
  EXPECT_TRUE(texts.empty());

  for (const auto& [cursor, buttons] : {std::pair<uint8_t, uint32_t>{0, 0x02}, {2, 0x01}}) {
    open(3, cursor);
    press_frame(1, buttons);
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(depth(), 0);
  }
  EXPECT_EQ(back_sounds(), 2u);
}

TEST_F(Rankings, TheResetAsksOnNoThenResetsAndShowsTheResultFor127Frames) {
  guest::write8(kMenuCursor, 1);
  press_frame(0, 0x04);
  EXPECT_EQ(screen(), 4);
  EXPECT_EQ(row(), 1); // opens on no
  EXPECT_EQ(guest::read8(kWork + kBlink), 0); // 0xFF, then raised by the frame
  EXPECT_TRUE(texts.empty());

  // The warning: hidden the first frame, shown 24 of 32 with a beep as it comes back.
  std::vector<uint32_t> beeps;
  uint32_t shown = 0;
  for (uint32_t f = 0; f < 64; ++f) {
    const std::size_t s = sounds().size(), t = texts.size();
    frame();
    if (sounds().size() != s)
      beeps.push_back(f);
    for (std::size_t i = t; i < texts.size(); ++i)
      shown += texts[i].text == name_of(kResetWarning);
  }
  EXPECT_EQ(beeps, (std::vector<uint32_t>{0, 32}));
  EXPECT_EQ(shown, 48u);
  EXPECT_EQ(helps().back(), kResetHelpAsk);
  EXPECT_EQ(guest::read32(kEntry), 7u);

  press_frame(0, 0x20); // down: wraps to yes
  EXPECT_EQ(row(), 0);
  const auto& cursor = extra(kMenuCursorDraw).calls().back();
  EXPECT_EQ(as_float(cursor.args.float_words[1]), 108.0f + 60.0f);
  press_frame(1, 0x04);
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(guest::read32(kEntry), 100000u - 5000);
  EXPECT_EQ(sounds().back(), 65u);
  EXPECT_EQ(helps().back(), kResetHelpDone);
  EXPECT_EQ(texts.back().text, name_of(kResultText));

  const std::size_t s = sounds().size();
  uint32_t left = 0;
  for (uint32_t f = 1; f <= 130 && screen() == 4; ++f) {
    frame();
    left = f;
  }
  EXPECT_EQ(left, 127u); // frames was 0 on the confirming frame
  EXPECT_EQ(screen(), 3);
  EXPECT_EQ(row(), 1);
  EXPECT_EQ(sounds().size(), s); // no beep, no back sound in the done state
  EXPECT_EQ(back_sounds(), 0u);
}

TEST_F(Rankings, BackLeavesTheResetInEveryState) {
  for (const uint8_t state : {0, 1, 2}) {
    open(3, 1);
    game::menuPush(kWork);
    guest::write8(kMenuScreen, 4);
    guest::write8(kMenuCursor, state);
    press_frame(0, 0x02);
    EXPECT_EQ(screen(), 3);
    EXPECT_EQ(back_sounds(), state + 1u);
  }
  // Choose on no leaves as back does; the tables stay.
  open(4, 1);
  press_frame(0, 0x01);
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(guest::read32(kEntry), 7u);
}

} // namespace
