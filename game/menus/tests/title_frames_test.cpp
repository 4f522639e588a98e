// The title through whole game frames: the frame loop's body with its scene
// switch, the real task lists and heap, the presses held on the two
// controllers and read by the real peripheral server into the records the
// pad copies take (so presses are the server's edges), from the scene start
// to the tutorial's start, through the options and their button screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/screens.h"
#include "game/scenes/globals.h"
#include "sdk/backup/backup.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/frame_driver.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;

constexpr uint32_t kSceneTutorialStart = game::scenes::kSceneTutorialStart; // scene mode 11's start
constexpr uint16_t kA = 0x04, kB = 0x02, kStart = 0x08, kUp = 0x10, kDown = 0x20, kRight = 0x80;

class TitleFrames : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    release(kTaskCreate);
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    game::taskInitLists();
    // The menus' own callees of the frame run for real, as the title calls
    // them too.
    scene_ = std::make_unique<testkit::SceneDoubles>(std::initializer_list<uint32_t>{0x8C083880 /* titleMenuReset */,
                                                                                     0x8C0837BC /* gameDemoSet */,
                                                                                     0x8C068280 /* fadeSet */},
                                                     testkit::PadRoad::hardware);
    tutorial_ = std::make_unique<testkit::DispatchDouble>(kSceneTutorialStart);
    testkit::start_peripherals(*image);
    for (const uint32_t a : {core::kSceneId, core::kPauseState, core::kPausedBy, core::kPauseLock, core::kPauseResume,
                             core::kSoundsPaused, core::kIdleDimmer, core::kIdleDimmed, core::kDemoFlag,
                             core::kAutosavePending, core::kSoundHold, core::kPlayTimeOpen, kAttractCount})
      guest::write8(a, 0);
    guest::write32(core::kQuitAllowed, 1);
    guest::write32(core::kQuitRequest, 0);
    for (const auto& [offset, value] :
         {std::pair<uint32_t, uint8_t>{16, 1}, {17, 0}, {19, 1}, {20, 0}, {21, 1}, {22, 3}, {23, 0}, {38, 3}})
      set_option(offset, value);
    set_option(core::kSaveAutosave, 0);
    game::titleMenuReset();
    guest::write8(core::kGameMode, 4);
  }
  void TearDown() override {
    tutorial_.reset();
    scene_.reset();
    if (!folder_.empty()) {
      saves::set_directory("saves");
      std::filesystem::remove_all(folder_);
    }
    Screens::TearDown();
  }
  // The title task's data: the one task of list 0.
  uint32_t title() { return guest::read32(core::kTaskLists) + core::kTaskHeader; }

  std::unique_ptr<testkit::SceneDoubles> scene_;
  std::unique_ptr<testkit::DispatchDouble> tutorial_;
  std::filesystem::path folder_; // a saves folder of the test's
};

TEST_F(TitleFrames, FromTheSceneStartThroughTheOptionsToTheTutorial) {
  // Start; the options (row 3) and its button screen (row 6), a right on the
  // first button row, out with B twice; then down to the tutorial and A.
  testkit::FrameDriver driver({{10, 11, kStart, 0},
                               {20, 21, kDown, 0},
                               {22, 23, kDown, 0},
                               {24, 25, kDown, 0},
                               {26, 27, kA, 0},
                               {30, 31, kDown, 1},
                               {32, 33, kDown, 1},
                               {34, 35, kDown, 1},
                               {36, 37, kDown, 1},
                               {38, 39, kDown, 1},
                               {40, 41, kDown, 1},
                               {42, 43, kA, 0},
                               {46, 47, kRight, 1},
                               {50, 51, kB, 0},
                               {54, 55, kB, 1},
                               {60, 61, kDown, 0},
                               {62, 63, kA, 0}},
                              testkit::PadRoad::hardware);
  std::vector<uint8_t> screens;
  int max_depth = 0;
  driver.between = [&](uint64_t) {
    screens.push_back(guest::read8(kMenuScreen));
    max_depth = std::max<int>(max_depth, guest::read8(kMenuDepth));
  };
  driver.frames(10); // frames 0-9
  ASSERT_EQ(guest::read32(title() - core::kTaskHeader + core::kTaskDestructor), kTitleDestroy);
  EXPECT_EQ(guest::read8(title() + kFade), 255 - 9 * 10); // clearing by 10 a frame from the first
  EXPECT_EQ(sounds(), std::vector<uint32_t>{44});
  driver.frames(16); // to frame 25
  EXPECT_EQ(screens[10], 1);
  EXPECT_EQ(guest::read8(kMenuCursor), 3);
  driver.frames(1); // A on the options row
  EXPECT_EQ(guest::read8(kMenuScreen), 5);
  EXPECT_EQ(guest::read8(title() + kStereo), guest::read8(core::kStereoOutput));
  driver.frames(17); // pad 1 down six rows, pad 0's A at frame 42
  EXPECT_EQ(guest::read8(kMenuScreen), 2);
  const uint8_t shot1 = option(25);
  driver.frames(4); // pad 1's right on its own column at frame 46
  EXPECT_EQ(option(25), static_cast<uint8_t>(shot1 == 6 ? 0 : shot1 + 1));
  driver.frames(4); // B at frame 50
  EXPECT_EQ(guest::read8(kMenuScreen), 5);
  driver.frames(4); // B at frame 54
  EXPECT_EQ(guest::read8(kMenuScreen), 1);
  EXPECT_EQ(guest::read8(kMenuCursor), 3);
  driver.frames(7); // down at frame 60, A on the tutorial row at frame 62
  EXPECT_EQ(guest::read8(kMenuScreen), 12);
  const uint32_t work = title();
  driver.frames(27);
  EXPECT_EQ(guest::read8(core::kGameMode), 0);
  EXPECT_TRUE(tutorial_->calls().empty());
  driver.frames(1); // frame 62 + 28 asks for the tutorial
  EXPECT_EQ(guest::read8(core::kGameMode), 11);
  driver.frames(1); // and the scene switch starts it, ending the title task
  EXPECT_EQ(tutorial_->calls().size(), 1u);
  EXPECT_NE(title(), work);
  EXPECT_LE(max_depth, 3);
  EXPECT_EQ(guest::read8(kMenuScreen), 1);
  EXPECT_EQ(guest::read8(kMenuCursor), 4);
}

// The save road by the pads through whole frames: Start, six downs to the
// save row, A on the second controller, two downs to the save row of the save
// menu and A: the card layer writes a new file into the saves folder; after
// the notice, up to the load row and A read it back.
TEST_F(TitleFrames, TheSaveMenuWritesANewFileByThePadsAndLoadsItBack) {
  namespace fs = std::filesystem;
  scene_.reset();
  scene_ = std::make_unique<testkit::SceneDoubles>(
      std::initializer_list<uint32_t>{0x8C083880 /* titleMenuReset */, 0x8C0837BC /* gameDemoSet */,
                                      0x8C068280 /* fadeSet */, core::callee::kSaveWrite, core::callee::kSaveWriteDone},
      testkit::PadRoad::hardware);
  folder_ = testkit::temp_folder("menus_title_save");
  saves::set_directory(folder_.string());
  testkit::card_file_data(*image);
  image->text(kPlayTimeFormat, "%d:%02d:%02d", "play-time format");
  guest::write32(core::kSaveImage, 0);
  game::saveReset();
  set_option(core::kSaveAutosave, 0);
  set_option(22, 5);
  game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
  std::vector<startup::Press> presses = {{10, 11, kStart, 0}, {24, 25, kA, 1}, {30, 31, kA, 0}};
  for (uint64_t f = 12; f < 24; f += 2)
    presses.push_back({f, f + 1, kDown, 0});
  presses.push_back({26, 27, kDown, 1});
  presses.push_back({28, 29, kDown, 0});
  presses.push_back({170, 171, kUp, 0});
  presses.push_back({172, 173, kA, 0});
  testkit::FrameDriver driver(presses, testkit::PadRoad::hardware);
  driver.frames(24);
  EXPECT_EQ(guest::read8(kMenuScreen), 1);
  EXPECT_EQ(guest::read8(kMenuCursor), 6);
  driver.frames(1);
  EXPECT_EQ(guest::read8(kMenuScreen), 7);
  driver.frames(6);
  EXPECT_EQ(guest::read8(kMenuCursor), 2);
  const fs::path file = folder_ / "SORVANE_SYS.VMS";
  EXPECT_FALSE(fs::exists(file));
  driver.frames(3);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 34u * 512);
  driver.frames(170 - 34); // the notice
  set_option(22, 2);
  driver.frames(3);
  EXPECT_EQ(guest::read8(kMenuCursor), 1);
  EXPECT_EQ(guest::read8(kMenuScreen), 7);
  EXPECT_EQ(option(22), 2);
  driver.frames(3);
  EXPECT_EQ(option(22), 5);
}

} // namespace
