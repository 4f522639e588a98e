// The memory card's costs as the game meets them: the pause of an autosave
// (buSaveFile of the 34-block image, its flushes included) and the making and
// analysing of the image around it.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "game/core/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"

namespace {

using game::core::kSaveBlock, game::core::kSaveFileName, game::core::kSaveHeader;
constexpr uint32_t kImage = 0x8C400000;
constexpr uint32_t kAnalysed = 0x8C0FF000;

// Fills guest memory with what the image maker reads. It writes the same values on each call, so
// both benchmarks can start with it.
void setup() {
  hw::memory();
  const uint32_t icons[4] = {0, 512, 1024, 1536}, eye_catch[4] = {0, 8064, 4544, 2048};
  for (uint32_t i = 0; i < 4; ++i) {
    guest::write32(game::backup::kIconBytes + 4 * i, icons[i]);
    guest::write32(game::backup::kEyeCatchBytes + 4 * i, eye_catch[i]);
  }
  namespace h = game::backup::header;
  guest::write32(kSaveHeader + h::kPalette, 0x8C300000);
  guest::write32(kSaveHeader + h::kIcons, 0x8C300100);
  // Three icons of 512 bytes, 15412 bytes of data and the 128-byte file header make 17076 bytes,
  // which round up to the 34 blocks of 512 that are saved below.
  guest::write16(kSaveHeader + h::kIconCount, 3);
  guest::write32(kSaveHeader + h::kData, kSaveBlock);
  guest::write32(kSaveHeader + h::kDataSize, 15412);
  for (uint32_t i = 0; i < 15412; ++i)
    guest::write8(kSaveBlock + i, static_cast<uint8_t>(i * 13));
  const char name[] = "SORVANE_SYS";
  // sizeof counts the terminating zero, so the guest gets a complete C string.
  guest::write_bytes(kSaveFileName, name, sizeof name);
}

void MakeAndAnalyse(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    // The analysis reads the image just made, so this order matters and the time covers the pair.
    benchmark::DoNotOptimize(game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader)));
    benchmark::DoNotOptimize(game::buAnalyzeBackupFileImage(gptr<void>(kAnalysed), gptr<void>(kImage)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MakeAndAnalyse)->Unit(benchmark::kMicrosecond);

void SaveFile34Blocks(benchmark::State& state) {
  setup();
  // Made once outside the timed loop, so only the saving is measured.
  game::buMakeBackupFileImage(gptr<void>(kImage), gptr<const void>(kSaveHeader));
  // A folder of its own keeps the benchmark away from other saves; it is deleted with its contents
  // at the end.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sorvane-bench-card";
  saves::set_directory(folder.string());
  // The card's "saved" lines would bury the figures.
  std::fflush(stdout);
  // Keeps the real standard output so that it can be restored after the loop.
  const int out = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        game::buSaveFile(0, gptr<char>(kSaveFileName), gptr<const void>(kImage), 34, gptr<void>(0), 0));
  // Flushed while descriptor 1 still points to /dev/null; otherwise buffered lines would appear
  // once the output is restored.
  std::fflush(stdout);
  ::dup2(out, 1);
  ::close(out);
  ::close(null);
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveFile34Blocks)->Unit(benchmark::kMillisecond);

} // namespace
