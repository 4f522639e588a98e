// Chapter 5's ship sequence: one frame of list 2 (the sequence's update and
// draw) in its second glide, with four side effects and two rings held (as
// tasks of their kinds that the frame does not run), and one call of
// ch5ShipsBlend. The sequence's code, the task runner, the blend, the matrix
// work and the liveness of the held tasks run for real; the ship model draw,
// the side effects, the rings and the sounds answer as doubles.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/ships/tests/fixture.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"

namespace {

using namespace shipstest;

void Ch5SequenceFrame(benchmark::State& state) {
  hw::memory();
  cpu::set_fpscr(0x00040001);
  testkit::ImageData image;
  install_scene(image);
  Effects effects;
  game::ch5Ships();
  const uint32_t work = guest::read32(game::core::kTaskLists + 8 * 2) + game::core::kTaskHeader;
  // On to the second glide, rings held.
  for (uint32_t n = 0; n < 23 + 171 + 51 + 40; ++n) {
    game::taskRunList(2);
    game::taskDrawList(2);
  }
  if (guest::read8(work + kState) != 3 || effects.sides.size() != 4) {
    state.SkipWithError("the sequence is not in its second glide");
    return;
  }
  for (auto _ : state) {
    guest::write16(work + kCounter, 41); // no ring or key step fires
    guest::write32(work + kGlide, 0x2000);
    game::taskRunList(2);
    game::taskDrawList(2);
  }
}
BENCHMARK(Ch5SequenceFrame);

void Ch5Blend(benchmark::State& state) {
  hw::memory();
  cpu::set_fpscr(0x00040001);
  testkit::ImageData image;
  install_scene(image);
  constexpr uint32_t kWork = 0x8C340000;
  guest::write8(kWork + kSlots, 0);
  guest::write8(kWork + kSlots + 1, 1);
  guest::write32(kWork + kGlide, 0x2345);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::ch5ShipsBlend(kWork));
}
BENCHMARK(Ch5Blend);

} // namespace

BENCHMARK_MAIN();
