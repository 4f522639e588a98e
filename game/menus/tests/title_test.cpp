// The title scene: its start, the card check over the native card in a
// temporary folder, the road through the screens and back with the leaving
// sequence's timing, the attract demos in turn, and the overlay's fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/screens.h"
#include "game/stage/globals.h"
#include "sdk/backup/backup.h"
#include "testkit/disc_builder.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;
namespace stage = game::stage;

constexpr uint32_t kA = 0x04, kB = 0x02, kStart = 0x08, kDown = 0x20;
// The screens tested on their own: rankings, the rankings reset, the
// overwrite question, the save menu, the appendix menu and viewer.
constexpr uint32_t kOtherScreens[] = {0x8C0860D0, 0x8C086298, 0x8C0864F8, 0x8C0866E8, 0x8C086E68, 0x8C0874D4};

class Title : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    folder_ = testkit::temp_folder("menus_title");
    saves::set_directory(folder_.string());
    image->text(game::core::kSaveFileName, "SORVANE_SYS", "save file name");
    guest::write32(core::kCardWork, 0);
    game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
    for (const uint32_t a : kOtherScreens) {
      screens_.push_back(std::make_unique<testkit::DispatchDouble>(a));
      screens_.back()->direct();
    }
    at(kTaskCreate).returns(kWork);
    set_option(20, 0);
    set_option(21, 1);
    set_option(22, 3);
    set_option(23, 0);
    set_option(38, 5);
    set_option(39, 0);
    guest::write8(core::kExtendOption, 0);
    guest::write8(core::kLivesOption, 3);
    guest::write8(kAttractCount, 0);
    guest::write8(core::kPlayTimeOpen, 0);
    guest::write8(core::kGameMode, 0);
    game::titleMenuReset();
  }
  void TearDown() override {
    screens_.clear();
    saves::set_directory("saves");
    std::filesystem::remove_all(folder_);
    Screens::TearDown();
  }
  void start() {
    for (uint32_t i = 0; i < kTitleWorkSize; ++i)
      guest::write8(kWork + i, 0x5A);
    game::sceneTitleStart();
  }
  void frame() {
    game::titleTask(gptr<char>(kWork), {}, {}, {}, 0, 0, 0, 0);
    next();
    max_depth = std::max<int>(max_depth, depth());
  }
  // Presses on pad 0 for one frame.
  void tap(uint32_t buttons) {
    press(0, buttons);
    frame();
  }
  uint8_t fade() { return guest::read8(kWork + kFade); }
  // Frames run until the scene mode is asked for.
  int until_scene(int limit = 2000) {
    int n = 0;
    while (guest::read8(core::kGameMode) == 0 && n < limit) {
      frame();
      ++n;
    }
    return n;
  }
  int max_depth = 0;
  std::filesystem::path folder_;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> screens_;
};

TEST_F(Title, TheStartClearsTheRunSetsTheWorkAndLoadsTheTitleBank) {
  for (const uint32_t a : {stage::kCreditsShowTimer, stage::kSpecialMode, stage::kTwoPlayerFlag, stage::kPracticeGame,
                           stage::kShortGame, stage::kJoinedPlayers})
    guest::write8(a, 1);
  start();
  for (const uint32_t a : {stage::kCreditsShowTimer, stage::kSpecialMode, stage::kTwoPlayerFlag, stage::kPracticeGame,
                           stage::kShortGame, stage::kJoinedPlayers})
    EXPECT_EQ(guest::read8(a), 0) << std::hex << a;
  EXPECT_EQ(guest::read8(stage::kCredits), 5);
  EXPECT_EQ(extra(kOptionsApply).calls().size(), 1u);
  EXPECT_EQ(calls(kTaskCreate).at(0).words[1], kTitleTask);
  EXPECT_EQ(calls(kTaskCreate).at(0).words[2], kTitleWorkSize);
  EXPECT_EQ(guest::read32(kWork - 12), kTitleDestroy);
  EXPECT_EQ(fade(), 0xFF);
  EXPECT_EQ(guest::read8(kWork + kFadeTarget), 0);
  EXPECT_EQ(guest::read8(kWork + kViewerState), 0xFF);
  for (uint32_t at = kHelpText; at < kStereo; at += 4)
    EXPECT_EQ(guest::read32(kWork + at), 0u) << at;
  EXPECT_EQ(calls(kBankLoadAsync).at(0).words[0], kTitleBankName);
  EXPECT_EQ(calls(kBankLoadAsync).at(0).words[1], 2u);
  EXPECT_EQ(calls(kBankLoadAsync).at(0).words[2], kTitleBankList);
  EXPECT_EQ(calls(kFadeSet).at(0).words[0], 0xFFu);
  // Back to a menu: the overlay settles at 0xA0 and no title sound plays.
  guest::write8(kMenuScreen, 6);
  guest::write8(kMenuDepth, 2);
  guest::write8(core::kIdleDimmer, 0);
  start();
  EXPECT_EQ(guest::read8(kWork + kFadeTarget), 0xA0);
  EXPECT_EQ(guest::read8(core::kIdleDimmer), 1);
  frame();
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Title, TheCardCheckFindsTheFileOrTheFreeBlocks) {
  start();
  frame();
  EXPECT_EQ(guest::read8(kWork + kCardState), 1);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kWork + kFileResult)), -251);
  EXPECT_EQ(guest::read32(kWork + kFreeBlocks), 0u);
  EXPECT_EQ(guest::read32(kWork + kCardReady), 1u);
  frame();
  EXPECT_EQ(guest::read8(kWork + kCardState), 2);
  frame();
  EXPECT_EQ(guest::read8(kWork + kCardState), 3);
  EXPECT_GT(static_cast<int32_t>(guest::read32(kWork + kFreeBlocks)), 33);
  std::ofstream(folder_ / "SORVANE_SYS.VMS", std::ios::binary) << std::string(512 * 34, 'x');
  start();
  frame();
  frame();
  EXPECT_EQ(guest::read8(kWork + kCardState), 3);
  EXPECT_EQ(guest::read32(kWork + kFileResult), 0u);
}

TEST_F(Title, EveryScreenAndBackThenTheTutorialSceneTwentyEightFramesLater) {
  start();
  frame();
  EXPECT_EQ(sounds(), std::vector<uint32_t>{44});
  EXPECT_EQ(guest::read8(kWork + kBankReady), 1);
  tap(kStart);
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(sounds().back(), 11u);
  EXPECT_EQ(guest::read8(core::kDemoFlag), 0);
  // The overlay moves toward 0xA0 once the menus are up.
  for (int i = 0; i < 30; ++i)
    frame();
  EXPECT_EQ(fade(), 0xA0);
  // Each screen reachable from the main menu, and back with B.
  struct Visit {
    uint8_t row, screen;
  };
  const Visit visits[] = {{1, 6}, {2, 3}, {3, 5}, {5, 9}, {6, 7}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(int(v.row));
    guest::write8(kMenuCursor, v.row);
    tap(kA);
    EXPECT_EQ(screen(), v.screen);
    frame();
    if (v.screen == 5) { // the buttons screen under the options
      guest::write8(kMenuCursor, 6);
      tap(kA);
      EXPECT_EQ(screen(), 2);
      frame();
      tap(kB);
      EXPECT_EQ(screen(), 5);
    }
    if (v.screen == 3 || v.screen == 7 || v.screen == 9) { // carried by address; leave as they would
      game::menuPop(static_cast<int32_t>(kWork));
    } else {
      tap(kB);
    }
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(guest::read8(kMenuCursor), v.row);
  }
  guest::write8(kMenuCursor, 3);
  tap(kDown); // onto the tutorial row
  tap(kA);
  EXPECT_EQ(screen(), 12);
  const int frames = until_scene();
  EXPECT_EQ(frames, 28);
  EXPECT_EQ(guest::read8(core::kGameMode), 11);
  EXPECT_LE(max_depth, 3);
  // Coming back, the title opens on the main menu's tutorial row.
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(guest::read8(kMenuCursor), 4);
  EXPECT_EQ(depth(), 1);
}

TEST_F(Title, IdleThePressStartScreenRunsTheDemosInTurn) {
  const uint8_t scenes[] = {6, 7, 11, 6};
  for (const uint8_t scene : scenes) {
    SCOPED_TRACE(int(scene));
    guest::write8(core::kGameMode, 0);
    start();
    for (int i = 0; i < 60; ++i) // the overlay clears
      frame();
    EXPECT_EQ(fade(), 0);
    for (int i = 60; i < 900; ++i)
      frame();
    EXPECT_EQ(screen(), 0);
    frame(); // the 901st
    EXPECT_EQ(screen(), 12);
    EXPECT_EQ(guest::read8(kWork + kNextScene), scene);
    // The overlay darkens by 10 a frame and is black on the 26th; the scene
    // follows two frames later.
    int black_on = 0;
    for (int n = 1; n <= 28 && guest::read8(core::kGameMode) == 0; ++n) {
      frame();
      if (black_on == 0 && fade() == 0xFF)
        black_on = n;
      if (n < 28) {
        EXPECT_EQ(guest::read8(core::kGameMode), 0) << n;
      }
    }
    EXPECT_EQ(black_on, 26);
    EXPECT_EQ(guest::read8(core::kGameMode), scene);
    EXPECT_EQ(screen(), 0);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(guest::read8(stage::kJoinedPlayers) & 1, 1);
  }
}

TEST_F(Title, StartOnTheFrameTheWaitWouldEndWins) {
  start();
  for (int i = 0; i < 900; ++i)
    frame();
  tap(kStart);
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(guest::read8(kAttractCount), 0);
}

TEST_F(Title, TheDestroyFreesBothHelpBuffersAndTheButtonLines) {
  start();
  guest::write32(kWork + kHelpLines, 0x8C330010);
  guest::write32(kWork + kHelpLines + 12, 0x8C330020);
  guest::write32(kWork + kButtonHelpLines + 20, 0x8C330030);
  game::titleDestroy(static_cast<int32_t>(kWork));
  std::vector<uint32_t> freed;
  for (const auto& c : calls(kTextLineFree))
    freed.push_back(c.words[0]);
  EXPECT_EQ(freed, (std::vector<uint32_t>{0x8C330010, 0x8C330020, 0x8C330030}));
  for (uint32_t at = kHelpLines; at < kStereo; at += 4)
    EXPECT_EQ(guest::read32(kWork + at), 0u);
}

TEST_F(Title, AnAppendixPageWithItsFlagIsDrawnScaledFromThePicturesPlace) {
  start();
  frame();
  guest::write8(kMenuScreen, 14); // nothing dispatched
  guest::write8(kWork + kViewerState, 0);
  guest::write8(kWork + kPageFlag, 1);
  guest::write8(kWork + kFade, 0);
  guest::write8(core::kVerticalScreen, 0);
  const size_t before = calls(kSpriteDraw).size();
  frame();
  ASSERT_EQ(calls(kSpriteDraw).size(), before + 1);
  const auto& c = calls(kSpriteDraw).back();
  EXPECT_EQ(c.words[0], 2u);
  const uint32_t place = c.words[2];
  EXPECT_FLOAT_EQ(guest::read_float(place + 8), 9.0f);
  EXPECT_FLOAT_EQ(guest::read_float(place + 12), 0.5f);
  EXPECT_FLOAT_EQ(guest::read_float(place + 16), 0.5f);
  EXPECT_EQ(guest::read32(place), guest::read32(place - 12)); // x from the first record
  EXPECT_EQ(guest::read32(place + 4), guest::read32(place - 8));
}

TEST_F(Title, LoadedOptionsOfAll0xFFRunEachScreenClean) {
  // A block that passed on its ID alone.
  for (uint32_t i = 16; i < 44; ++i)
    set_option(i, 0xFF);
  game::titleMenuReset();
  start();
  const uint32_t moves[] = {0x10, 0x20, 0x40, 0x80, 0xC0, 0x30, 0};
  for (const uint8_t s : {0, 1, 5, 2, 6}) {
    SCOPED_TRACE(int(s));
    guest::write8(kMenuScreen, s);
    guest::write8(kMenuDepth, 1);
    guest::write8(kMenuStack + 2, 1);
    cursor(s == 6 ? guest::read8(kPracticeRow) : 0, 0);
    for (int i = 0; i < 60; ++i) {
      press(i % 2, moves[i % 7]);
      frame();
    }
    EXPECT_EQ(screen(), s);
  }
  EXPECT_EQ(unanswered_calls(), "");
}

TEST_F(Title, TheScreensThatLowerAGuestFrameStayInsideIt) {
  start();
  frame();
  guest::write8(kWork + kFade, 0x40);
  guest::write8(kMenuDepth, 1);
  set_option(22, 5);
  const struct {
    const char* name;
    void (*call)();
  } screens[] = {
      {"titleDraw", [] { game::titleDraw(gptr<char>(kWork)); }},
      {"titleOptionsDraw", [] { game::titleOptionsDraw({}, gptr<char>(0)); }},
      {"mainMenu", [] { game::mainMenu(gptr<char>(kWork)); }},
      {"practiceMenu", [] { game::practiceMenu(gptr<char>(kWork)); }},
      {"configMenu", [] { game::configMenu(gptr<char>(kWork)); }},
      {"configButtons", [] { game::configButtons(static_cast<int32_t>(kWork)); }},
      {"configHelpDraw", [] { game::configHelpDraw(static_cast<int32_t>(kWork)); }},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    cursor(5, 0);
    const uint32_t sp = guest::sp;
    const testkit::StackCanary canary;
    s.call();
    EXPECT_EQ(guest::sp, sp);
    EXPECT_TRUE(canary.intact()) << std::hex << canary.lowest_stray();
    next();
  }
}

TEST_F(Title, TheTitlesScreensAreInTheDispatchTable) {
  for (const uint32_t a : {0x8C087D00u, 0x8C0879C4u, 0x8C087CD8u, 0x8C083BF0u, 0x8C083A7Cu, 0x8C0840D0u, 0x8C08432Cu,
                           0x8C084764u, 0x8C085678u, 0x8C084DA4u, 0x8C084C94u, 0x8C084AB4u, 0x8C084AF4u,
                           0x8C084B38u}) {
    const bridge::DispatchRow* row = bridge::find_dispatch(a);
    ASSERT_NE(row, nullptr) << std::hex << a;
    EXPECT_STREQ(bridge::subsystem_of(row), "game/menus");
  }
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

} // namespace
