// The appendix menu and its page viewer, stepped a title frame at a time with
// the title's overlay moving 10 a frame toward its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/globals.h"
#include "game/menus/tests/card_screens.h"
#include "game/scenes/globals.h"

namespace {

using namespace menustest;
using namespace menustest::cards;
using namespace game::menus;
namespace core = game::core;

constexpr uint32_t kUnlockBits = game::scenes::kUnlockBits, kGameMode = core::kSaveBlock + 39;
// Three sets of 3, 2 and 4 pages: entry k of set s names bank 0x8C0D4C00 + 0x40s + 8k.
constexpr uint32_t kTables = 0x8C0D4A00;
constexpr uint8_t kCounts[3] = {3, 2, 4};

class Appendix : public ScreensTest {
protected:
  void SetUp() override {
    ScreensTest::SetUp();
    for (uint32_t s = 0; s < 3; ++s) {
      image->u8(kPageCounts + s, kCounts[s], "page count");
      image->pointer(kPageTables + 4 * s, kTables + 0x80 * s, "page table");
      for (uint32_t k = 0; k < kCounts[s]; ++k) {
        const uint32_t e = kTables + 0x80 * s + kPageSize * k;
        image->pointer(e, 0x8C0D4C00 + 0x40 * s + 8 * k, "page bank name");
        image->pointer(e + 4, 0x8C0D4E00 + 0x40 * s + 8 * k, "page file list");
        image->u8(e + 8, static_cast<uint8_t>(0x10 * s + k), "page flag");
      }
    }
    for (uint32_t k = 0; k < 4; ++k)
      image->u16(kMusicTracks + 2 * k, static_cast<uint16_t>(200 + k), "music track");
    guest::write16(kUnlockBits, 0);
    guest::write8(kGameMode, 0);
    open(9, 0);
  }
  // The title's overlay, which the viewer waits on.
  void fade_step() {
    const uint8_t fade = guest::read8(kWork + kFade), target = guest::read8(kWork + kFadeTarget);
    const int d = target - fade;
    guest::write8(kWork + kFade, static_cast<uint8_t>(d > 10 ? fade + 10 : d < -10 ? fade - 10 : target));
  }
  // The viewer on set s, page 0, as screen 10 starts it.
  void view(uint8_t s) {
    open(11, 0);
    guest::write8(kWork + kViewerSet, s);
    guest::write8(kWork + kViewerState, 0);
    guest::write8(kWork + kFade, 255);
    guest::write8(kWork + kFadeTarget, 255);
    before_frame = [this] { fade_step(); };
  }
  uint8_t viewer() { return guest::read8(kWork + kViewerState); }
  // Steps until the viewer shows a page; the frames taken.
  uint32_t until_shown() {
    uint32_t n = 0;
    while (viewer() != 6 && n < 100) {
      frame();
      ++n;
    }
    return n;
  }
  uint32_t loads() { return static_cast<uint32_t>(extra(kBankLoad).calls().size()); }
  uint32_t last_page_bank() { return extra(kBankLoad).calls().back().words[0]; }
};

TEST_F(Appendix, LockedRowsShowThePlaceholderAndTheirUnlockHelpAndDoNothing) {
  struct Case {
    uint8_t row;
    uint32_t help;
  };
  for (const Case c :
       {Case{0, 0x8C0D25A4}, Case{1, 0x8C0D2594}, Case{2, 0x8C0D2540}, Case{3, kGameModeLocked}, Case{4, kBackHelp}}) {
    open(9, c.row);
    texts.clear();
    const std::size_t s = sounds().size();
    press_frame(0, c.row == 4 ? 0x40 : 0x04 | 0x80);
    EXPECT_EQ(screen(), 9) << int(c.row);
    EXPECT_EQ(sounds().size(), s);
    EXPECT_EQ(guest::read8(kGameMode), 0);
    EXPECT_EQ(helps().back(), c.help);
    ASSERT_EQ(texts.size(), 5u);
    for (uint32_t r = 0; r < 4; ++r)
      EXPECT_EQ(texts[r].text, name_of(kLockedRow));
    EXPECT_EQ(texts[4].text, table_text(kAppendixRows + 16));
  }
}

TEST_F(Appendix, UnlockedRowsOpenTheirSetBehindAFadeAndTheOptionSteps) {
  guest::write16(kUnlockBits, 0x0F);
  struct Case {
    uint8_t row, set;
    uint32_t help;
  };
  for (const Case c : {Case{0, 1, 0x8C0D259C}, Case{1, 0, 0x8C0D258C}, Case{2, 2, 0x8C0D2538}}) {
    open(9, c.row);
    frame();
    EXPECT_EQ(helps().back(), c.help);
    guest::write32(kWork + kHelpLines, 0x8C330010); // a shown line, freed on the way
    press_frame(1, 0x01);
    EXPECT_EQ(screen(), 10);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(guest::read8(kWork + kFadeTarget), 255);
    EXPECT_EQ(guest::read8(kWork + kViewerSet), c.set);
    EXPECT_EQ(sounds().back(), 66u);
    EXPECT_EQ(guest::read32(kWork + kHelpLines), 0u);
  }
  // The game-mode option: right 0 1 0, left 0 1 0, a sound each.
  open(9, 3);
  std::vector<uint8_t> seen;
  for (const uint32_t b : {0x80, 0x80, 0x40, 0x40}) {
    press_frame(0, b);
    seen.push_back(guest::read8(kGameMode));
  }
  EXPECT_EQ(seen, (std::vector<uint8_t>{1, 0, 1, 0}));
  const std::vector<uint32_t> played = sounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), 26u), 4);
  EXPECT_EQ(helps().back(), guest::read32(kGameModeHelps));
  // Its value and, while the arrows blink on, the arrows around it.
  guest::write8(kWork + kStep, 0);
  texts.clear();
  frame();
  const auto value = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.flags == 0x04000600u; });
  ASSERT_NE(value, texts.end());
  EXPECT_EQ(value->text, table_text(kGameModeValues));
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text == "<" || d.text == ">"; }),
            2);
  // Back from the menu.
  press_frame(0, 0x02);
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(extra(kSoundEffect).calls().size(), 1u);
}

TEST_F(Appendix, TheViewerFadesEachPageInAndWrapsBothWays) {
  view(0);
  frame();
  EXPECT_EQ(viewer(), 3);
  EXPECT_EQ(calls(kBankLoadAsync).back().words[0], kTitleBankName);
  EXPECT_EQ(guest::read8(kWork + kViewerHelp), 1);
  EXPECT_EQ(until_shown(), 28u); // load, then 255 down to 0
  EXPECT_EQ(last_page_bank(), 0x8C0D4C00u);
  EXPECT_EQ(extra(kBankLoad).calls().back().words[1], 2u);
  EXPECT_EQ(extra(kBankLoad).calls().back().words[2], 0x8C0D4E00u);
  EXPECT_EQ(guest::read8(kWork + kPageFlag), 0);
  // The page number and the arrows at their placements.
  texts.clear();
  frame();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1/3");
  EXPECT_EQ(texts[0].flags, 0x04000200u);
  EXPECT_EQ(calls(kTextDraw).back().words[2], kPageArrowPlaces + 12 + 24);
  EXPECT_EQ(helps().back(), kPictureHelp);

  // Left on the first page goes to the last, through black.
  press_frame(0, 0x40);
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(sounds().back(), 68u);
  EXPECT_EQ(viewer(), 1);
  until_shown();
  EXPECT_EQ(last_page_bank(), 0x8C0D4C00u + 16);
  EXPECT_EQ(guest::read8(kWork + kPageFlag), 2);
  EXPECT_EQ(loads(), 2u);
  // Right on the last goes to the first.
  press_frame(1, 0x80);
  EXPECT_EQ(row(), 0);
  until_shown();
  EXPECT_EQ(last_page_bank(), 0x8C0D4C00u);

  // X hides the help, the number and the arrows; X again brings them back.
  guest::write32(kWork + kHelpLines, 0x8C330010);
  press_frame(0, 0x400);
  EXPECT_EQ(guest::read8(kWork + kViewerHelp), 0);
  EXPECT_EQ(guest::read32(kWork + kHelpLines), 0u);
  EXPECT_EQ(sounds().back(), 69u);
  texts.clear();
  frames(3);
  EXPECT_TRUE(texts.empty());
  press_frame(0, 0x400);
  EXPECT_EQ(texts.size(), 1u + 2);

  // B: black, the page bank freed, three frames, then the title bank again.
  press_frame(0, 0x02);
  EXPECT_EQ(viewer(), 7);
  EXPECT_EQ(extra(kSoundEffect).calls().size(), 1u);
  EXPECT_TRUE(extra(kStopSequences).calls().empty()); // not the music set
  uint32_t n = 0;
  while (screen() == 11 && n < 100) {
    frame();
    ++n;
  }
  EXPECT_EQ(n, 26u + 4);
  EXPECT_EQ(extra(kBankFree).calls().size(), 1u);
  EXPECT_EQ(viewer(), 255);
  EXPECT_EQ(guest::read8(kWork + kBankReady), 0);
  EXPECT_EQ(guest::read8(kWork + kFadeTarget), 0xA0);
  EXPECT_EQ(calls(kBankLoadAsync).back().words[0], kTitleBankName);
  EXPECT_EQ(screen(), 1); // popped from where view() pushed
}

TEST_F(Appendix, TheMusicSetPlaysThePageTrackOnFourFramesAndIgnoresInputMeanwhile) {
  view(2);
  until_shown();
  press_frame(0, 0x80); // right: no page sound on the music set
  const std::vector<uint32_t> played = sounds();
  EXPECT_TRUE(std::find(played.begin(), played.end(), 68u) == played.end());
  until_shown();
  ASSERT_EQ(row(), 1);
  const std::size_t s = sounds().size();
  press_frame(1, 0x04);
  EXPECT_EQ(extra(kStopSequences).calls().size(), 1u);
  EXPECT_EQ(guest::read8(kWork + kTrackDelay), 5);
  for (uint32_t f = 0; f < 4; ++f)
    press_frame(0, 0x02 | 0x40); // ignored
  frame();
  const std::vector<uint32_t> all = sounds();
  EXPECT_EQ(std::vector<uint32_t>(all.begin() + static_cast<long>(s), all.end()),
            (std::vector<uint32_t>{201, 201, 201, 201}));
  EXPECT_EQ(viewer(), 6);
  EXPECT_EQ(row(), 1);
  press_frame(0, 0x200); // Y fades the music out
  ASSERT_EQ(extra(kSequenceSetVolume).calls().size(), 1u);
  EXPECT_EQ(extra(kSequenceSetVolume).calls()[0].words[0], 0u);
  EXPECT_EQ(static_cast<int8_t>(extra(kSequenceSetVolume).calls()[0].words[1]), -127);
  EXPECT_EQ(extra(kSequenceSetVolume).calls()[0].words[2], 10000u);
  EXPECT_EQ(helps().back(), kMusicHelp);
  press_frame(0, 0x02);
  EXPECT_EQ(extra(kStopSequences).calls().size(), 2u);
  EXPECT_EQ(viewer(), 7);
}

} // namespace
