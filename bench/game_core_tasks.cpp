// The task lists as every frame meets them: one update pass over 1,000 tasks
// whose update does nothing, and one whole frame (the frame loop's body) of a
// scene of 300 tasks over lists 0 to 5, its uncarried callees answered by
// doubles; and a 2 MB texture file through the synchronous texture loader,
// streamed through its 512 KB work buffer (the texture manager's entry and
// transfer calls answered by doubles).
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"
#include "testkit/game_test.h"

namespace {

// This address stands for a guest function. The tasks store it as a plain number, and the dispatch
// row below ties it to the host function.
constexpr uint32_t kNoOp = 0x8C0E1000;

// With an empty body, what is left to measure is the list walk and the call through the
// dispatcher.
CallResult no_op(const CallArgs&) { return {}; }
const bridge::DispatchRow kRows[] = {{kNoOp, "benchNoOp", &no_op}};
// As a namespace-scope object it registers the row during static initialisation, before a
// benchmark can create a task that uses the address.
const bridge::Registrar kRegistrar("bench/no-op task", kRows);

// Shared by the three benchmarks. The heap is made ready before the task lists, and both before
// the first taskCreate.
void setup(testkit::ImageData& image) {
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(image);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(0x8C200000), 0x400000);
  game::taskInitLists();
}

// All the tasks go into list 3 and are created once, outside the timed loop. Items are counted per
// task, so the rate reads as tasks per second.
void TaskRunList1000(benchmark::State& state) {
  hw::memory();
  testkit::ImageData image;
  setup(image);
  for (int i = 0; i < 1000; ++i)
    game::taskCreate(kNoOp, kNoOp, 32, 3);
  for (auto _ : state)
    game::taskRunList(3);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(TaskRunList1000);

void GameFrame300(benchmark::State& state) {
  hw::memory();
  testkit::ImageData image;
  setup(image);
  testkit::SceneDoubles doubles;
  // The records lie at 0x8C700000 and 0x8C700040, the copies at 0x8C700100 and 0x8C700140, so the
  // four 0x40-byte areas do not overlap.
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::core::kPadRecords + 4 * p, 0x8C700000 + 0x40 * p);
    guest::write32(game::core::kPadCopies + 4 * p, 0x8C700100 + 0x40 * p);
  }
  for (uint32_t a : {game::core::kGameMode, game::core::kPauseState, game::core::kIdleDimmer, game::core::kIdleDimmed,
                     game::core::kDemoFlag, game::core::kPausedBy})
    guest::write8(a, 0);
  guest::write8(game::core::kSaveBlock + game::core::kSaveRotatedControls, 0);
  guest::write8(game::core::kSceneId, 6);
  // i % 6 deals the tasks out evenly, 50 to each of lists 0 to 5.
  for (int i = 0; i < 300; ++i)
    game::taskCreate(kNoOp, kNoOp, 64, i % 6);
  for (auto _ : state)
    game::core::frameStep(0, 0, 0, 0);
  // One item is a whole frame here, not a task as in the list benchmark.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(GameFrame300);

void TextureListLoad2MB(benchmark::State& state) {
  hw::memory();
  testkit::ImageData image;
  setup(image);
  image.text(0x8C0CF7DC, ".PVR", "texture file extension");
  // The 16 bytes taken off are the header, four of tag and twelve of words, so the finished file
  // is exactly 2,097,152 bytes.
  constexpr uint32_t kTexels = 2 * 1024 * 1024 - 16;
  std::vector<uint8_t> file = {'P', 'V', 'R', 'T'};
  // Each word is appended low byte first. The first one counts what follows it: the two remaining
  // header words, 8 bytes, plus the texels.
  for (uint32_t w : {kTexels + 8, 0x0301u, 512u | 512u << 16})
    for (int i = 0; i < 4; ++i)
      file.push_back(static_cast<uint8_t>(w >> (8 * i)));
  file.resize(file.size() + kTexels, 0x5A);
  testkit::DiscBuilder disc;
  disc.add_file("BIG.PVR", file);
  std::string error;
  if (!disc::open(disc.build(testkit::temp_folder("bench_textures")).string(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::gdFsInit2(8, 0x8C380000, 64, gptr<game::GDS_FS_DIRREC_TBL>(0x8C390000));
  // 0x80000 bytes is a quarter of the file, so the load cannot be done in one fill of the buffer.
  game::textureBufferSet(0x8C400000, 0x80000);
  testkit::DispatchDouble entry(0x8C01406A), part(0x8C013FB4), dma(0x8C013958);
  // The callee hands back its result through a pointer, the second stack word, so the double has
  // to write there. A plain return value would leave the caller's variable unset.
  entry.direct().answers([](const CallArgs& a) {
    guest::write32(a.stack_words[1], 3);
    return CallResult{};
  });
  part.direct().returns(0);
  dma.direct().returns(1);
  // The list holds a pointer to its names and a count of one. The single name entry is three
  // words: file name, attributes and texture number. The name carries no extension, while the disc
  // holds BIG.PVR.
  constexpr uint32_t kList = 0x8C3F0000, kNames = 0x8C3F0100, kName = 0x8C3F0200;
  guest::write_bytes(kName, "BIG", 4);
  guest::write32(kList, kNames);
  guest::write32(kList + 4, 1);
  guest::write32(kNames, kName);
  guest::write32(kNames + 4, 0x00800000);
  guest::write32(kNames + 8, 1);
  // A result of 1 counts as loaded. Checking it on each pass keeps a failed, and so much shorter,
  // load from passing as a good time.
  for (auto _ : state)
    if (game::textureListLoad(kList) != 1)
      state.SkipWithError("the texture did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  // The early return above needs no such reset, since the file system has not been started at that
  // point.
  game::gdfs::reset_native();
}
BENCHMARK(TextureListLoad2MB)->Unit(benchmark::kMillisecond);

} // namespace
