// The task lists as every frame meets them: one update pass over 1,000 tasks
// whose update does nothing, and one whole frame (the frame loop's body) of a
// scene of 300 tasks over lists 0 to 5, its uncarried callees answered by
// doubles.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bridge/dispatch.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/frame_driver.h"
#include "testkit/game_test.h"

namespace {

constexpr uint32_t kNoOp = 0x8C0E1000;

CallResult no_op(const CallArgs&) { return {}; }
const bridge::DispatchRow kRows[] = {{kNoOp, "benchNoOp", &no_op}};
const bridge::Registrar kRegistrar("bench/no-op task", kRows);

void setup(testkit::ImageData& image) {
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(image);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(0x8C200000), 0x400000);
  game::taskInitLists();
}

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
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::core::kPadRecords + 4 * p, 0x8C700000 + 0x40 * p);
    guest::write32(game::core::kPadCopies + 4 * p, 0x8C700100 + 0x40 * p);
  }
  for (uint32_t a : {game::core::kGameMode, game::core::kPauseState, game::core::kIdleDimmer, game::core::kIdleDimmed,
                     game::core::kDemoFlag, game::core::kPausedBy})
    guest::write8(a, 0);
  guest::write8(game::core::kSaveBlock + game::core::kSaveRotatedControls, 0);
  guest::write8(game::core::kSceneId, 6);
  for (int i = 0; i < 300; ++i)
    game::taskCreate(kNoOp, kNoOp, 64, i % 6);
  for (auto _ : state)
    game::core::frameStep(0, 0, 0, 0);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(GameFrame300);

} // namespace
