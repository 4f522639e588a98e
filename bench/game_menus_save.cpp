// A save from the save menu as the player meets it: the write state's frame
// (the block's image made, the file written beside its name, flushed and
// moved into place) and the next frame that finishes the write. The drawing
// the menu does around it is answered by doubles, so the figure is the write.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"
#include "testkit/frame_driver.h"
#include "testkit/game_test.h"

namespace {

using namespace game::menus;
namespace core = game::core;

constexpr uint32_t kPads = 0x8C310000, kWork = 0x8C320000;

void SaveMenuWrite(benchmark::State& state) {
  hw::memory();
  testkit::ImageData image;
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(image);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
  testkit::card_file_data(image);
  image.text(kPlayTimeFormat, "%d:%02d:%02d", "play-time format");
  guest::write32(core::kPadCopies, kPads);
  guest::write32(core::kPadCopies + 4, kPads + 0x40);
  for (uint32_t i = 0; i < 0x80; i += 4)
    guest::write32(kPads + i, 0);
  for (uint32_t i = 0; i < kTitleWorkSize; ++i)
    guest::write8(kWork + i, 0);
  guest::write32(kWork + kCardReady, 1);
  guest::write32(kWork + kFreeBlocks, 200);
  guest::write32(core::kQuitAllowed, 1);
  guest::write32(core::kSaveImage, 0);
  game::saveReset();
  game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);
  // The drawing and sound around the write.
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;
  for (const uint32_t a : {0x8C06C3D0u, 0x8C06B02Cu, 0x8C06A7A4u, 0x8C06A774u, 0x8C083910u, 0x8C083DB0u,
                           0x8C06D2E8u}) {
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
    doubles.back()->direct();
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sorvane-bench-save-menu";
  std::filesystem::create_directories(folder);
  saves::set_directory(folder.string());
  // The card's "saved" lines would bury the figures.
  std::fflush(stdout);
  const int out = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  guest::write8(kMenuCursor, 2);
  bool written = true;
  for (auto _ : state) {
    guest::write8(kWork + kBackupState, 3);
    game::backupMenu(gptr<char>(kWork));
    game::backupMenu(gptr<char>(kWork));
    written = written && guest::read8(kWork + kBackupState) == 5;
  }
  std::fflush(stdout);
  ::dup2(out, 1);
  ::close(out);
  ::close(null);
  std::filesystem::remove_all(folder);
  saves::set_directory("saves");
  if (!written)
    state.SkipWithError("a write failed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveMenuWrite)->Unit(benchmark::kMillisecond);

} // namespace
