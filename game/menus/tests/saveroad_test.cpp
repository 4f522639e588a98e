// Saving and loading by the pads from the press-start screen: the title task
// with its card check over the native card in a temporary folder, the main
// menu's save row, the save menu and the overwrite question, the card layer
// writing and reading the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/screens.h"
#include "game/stage/globals.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"

namespace {

using namespace menustest;
using namespace game::menus;
namespace core = game::core;
namespace fs = std::filesystem;

constexpr uint32_t kA = 0x04, kB = 0x02, kStart = 0x08, kDown = 0x20, kUp = 0x10;

std::vector<char> bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveRoad : public Screens {
protected:
  void SetUp() override {
    Screens::SetUp();
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    folder_ = testkit::temp_folder("menus_saveroad");
    saves::set_directory(folder_.string());
    testkit::card_file_data(*image);
    image->text(kPlayTimeFormat, "%d:%02d:%02d", "play-time format");
    guest::write32(core::kQuitAllowed, 1);
    guest::write32(core::kSaveImage, 0);
    game::saveReset();
    game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
    at(kTaskCreate).returns(kWork);
    event_.direct();
    guest::write8(core::kGameMode, 0);
    guest::write8(core::kPlayTimeOpen, 0);
    game::titleMenuReset();
    for (uint32_t i = 0; i < kTitleWorkSize; ++i)
      guest::write8(kWork + i, 0);
    game::sceneTitleStart();
  }
  void TearDown() override {
    saves::set_directory("saves");
    fs::remove_all(folder_);
    Screens::TearDown();
  }
  void frame() {
    game::titleTask(gptr<char>(kWork), {}, {}, {}, 0, 0, 0, 0);
    next();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  void tap(uint32_t p, uint32_t buttons) {
    press(p, buttons);
    frame();
  }
  void taps(uint32_t buttons, int n) {
    for (int i = 0; i < n; ++i)
      tap(0, buttons);
  }
  uint8_t row() { return guest::read8(kMenuCursor); }
  uint8_t state() { return guest::read8(kWork + kBackupState); }
  // From the press-start screen to the save menu's first row.
  void to_save_menu() {
    tap(0, kStart);
    ASSERT_EQ(screen(), 1);
    taps(kDown, 6);
    ASSERT_EQ(row(), 6);
    tap(1, kA);
    ASSERT_EQ(screen(), 7);
    ASSERT_EQ(row(), 0);
    ASSERT_EQ(state(), 0);
  }
  fs::path save_file() const { return folder_ / "SORVANE_SYS.VMS"; }
  fs::path folder_;
  testkit::DispatchDouble event_{0x8C06D2E8};
};

TEST_F(SaveRoad, ANewFileThenAnOverwriteThatAsksFirstThenALoad) {
  frames(3); // the card check: no file, 200 free
  to_save_menu();
  game::saveReset();
  guest::write8(core::kSaveBlock + 22, 5);
  guest::write8(core::kSaveBlock + 38, 7);
  taps(kDown, 2);
  tap(0, kA); // save: no file, no question
  EXPECT_EQ(screen(), 7);
  frames(2);
  ASSERT_TRUE(fs::exists(save_file()));
  EXPECT_EQ(fs::file_size(save_file()), 34u * 512);
  frames(130); // the notice; the title task finds the file again meanwhile
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(guest::read8(kWork + kCardState), 3);
  EXPECT_EQ(guest::read32(kWork + kFileResult), 0u);

  // Over the file: the question opens on keep, and B writes nothing.
  const std::vector<char> first = bytes_of(save_file());
  guest::write8(core::kSaveBlock + 22, 2);
  tap(0, kA);
  EXPECT_EQ(screen(), 8);
  EXPECT_EQ(row(), 1);
  frames(3);
  tap(1, kB);
  EXPECT_EQ(screen(), 7);
  frames(10);
  EXPECT_EQ(bytes_of(save_file()), first);
  tap(0, kA);
  tap(0, kUp);
  tap(0, kA); // overwrite
  frames(2);
  EXPECT_NE(bytes_of(save_file()), first);
  frames(130);

  // The load brings +22 back from the second file, applies the options and
  // sets the credits from +38.
  guest::write8(core::kSaveBlock + 22, 4);
  guest::write8(core::kSaveBlock + 38, 3);
  guest::write8(game::stage::kCredits, 9);
  const std::size_t applied = extra(kOptionsApply).calls().size();
  tap(0, kUp);
  ASSERT_EQ(row(), 1);
  tap(0, kA);
  frames(2);
  EXPECT_EQ(guest::read8(core::kSaveBlock + 22), 2);
  EXPECT_EQ(guest::read8(game::stage::kCredits), 7);
  EXPECT_EQ(extra(kOptionsApply).calls().size(), applied + 1);
  frames(130);

  // Back to the main menu and the press-start screen.
  tap(0, kB);
  EXPECT_EQ(screen(), 1);
  EXPECT_EQ(row(), 6);
  tap(0, kB);
  EXPECT_EQ(screen(), 0);
  EXPECT_EQ(depth(), 0);
}

} // namespace
