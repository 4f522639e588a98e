// The native GD-ROM file system's hot paths: gdFsRead of a 1 MB file (bytes
// per second, 2,048- and 2,352-byte tracks) and gdFsOpen of a two-level path.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"

namespace {

using game::shinobi::kGdFsWork, game::shinobi::kInterruptStack; // the latter also the directory buffer
// The read fills 0x8C300000 up to 0x8C400000, clear of the path string 1 MB below it.
constexpr uint32_t kPath = 0x8C200000, kBuffer = 0x8C300000;
constexpr int32_t kFileBytes = 1 << 20;

using Table = gptr<game::GDS_FS_DIRREC_TBL>;

// Throws if the image can't be opened, so no benchmark runs its loop without a disc.
void mount(bool raw) {
  hw::memory();
  testkit::DiscBuilder b;
  b.raw_sectors = raw;
  b.add_file("BIG.BIN", std::vector<uint8_t>(kFileBytes, 0x5A)).add_file("A/B/C.BIN", std::vector<uint8_t>(100, 1));
  std::string error;
  // Each sector format gets its own folder name, which keeps the two images apart.
  if (!disc::open(b.build(testkit::temp_folder(raw ? "bench-raw" : "bench-cooked")).string(), error))
    throw std::runtime_error(error);
  game::gdfs::reset_native();
  game::gdFsInit2(8, kGdFsWork, 1024, Table(kInterruptStack));
}

gptr<game::GDS_FS_HANDLE> open(const char* path) {
  // The + 1 carries the terminating zero: "BIG.BIN" writes 8 bytes.
  guest::write_bytes(kPath, path, static_cast<uint32_t>(std::char_traits<char>::length(path) + 1));
  return game::gdFsOpen(gptr<const char>(kPath), Table(0));
}

void ReadOneMegabyte(benchmark::State& state) {
  mount(state.range(0) != 0);
  for (auto _ : state) {
    // Open and close are timed along with the read, so they lower the reported rate slightly.
    const auto h = open("BIG.BIN");
    // 1,048,576 / 2,048 = 512 sectors, the same count for both track kinds.
    benchmark::DoNotOptimize(game::gdFsRead(h, kFileBytes / 2048, gptr<void>(kBuffer)));
    game::gdFsClose(h);
  }
  // Counts file data only; the other 304 bytes of a 2,352-byte sector are left out.
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  state.SetLabel(state.range(0) ? "raw 2352-byte track" : "cooked 2048-byte track");
}
BENCHMARK(ReadOneMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void OpenTwoLevelPath(benchmark::State& state) {
  mount(false);
  for (auto _ : state) {
    const auto h = open("A/B/C.BIN");
    benchmark::DoNotOptimize(h.addr);
    game::gdFsClose(h);
  }
  // One item is a path write, an open and a close.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OpenTwoLevelPath)->Unit(benchmark::kMicrosecond);

} // namespace
