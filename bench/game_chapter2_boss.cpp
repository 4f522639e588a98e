// One frame of the chapter 2 boss: its update and draw and both covers'
// (task list 3), and eight volleys (list 4), in state 9 (the rings) and state
// 17 (the volleys). The boss's own code, the task runner, the 3-D library's
// matrices, the random numbers and the hit records run for real; the model,
// sprite and light draws, the sound, the bullets and the effects answer as
// doubles, so the figure is the boss's own work per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"

namespace {

using namespace bosstest;

void BossFrame(benchmark::State& state) {
  hw::memory();
  cpu::set_fpscr(0x00040001);
  testkit::ImageData image;
  install_scene(image);
  Callees callees;
  const uint32_t r = [] {
    game::ch2BossCreate();
    return guest::read32(game::core::kTaskLists + 8 * 3) + game::core::kTaskHeader;
  }();
  const uint8_t s = static_cast<uint8_t>(state.range(0));
  for (uint32_t n = 0; n < 8; ++n)
    game::ch2BossVolley(r, static_cast<uint8_t>(n & 1), static_cast<uint8_t>(n));
  std::vector<uint32_t> volleys;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
       t = guest::read32(t + game::core::kTaskNext))
    volleys.push_back(t + game::core::kTaskHeader);
  guest::write8(r + kExposed, 1);
  guest::write8(r + kExposed + 1, 1);
  uint16_t t = 1;
  for (auto _ : state) {
    // Stay in the state, the volleys charging: only the counters move.
    guest::write8(r + kState, s);
    guest::write16(r + kFrames, static_cast<uint16_t>(t++ & 0x1FF));
    for (const uint32_t v : volleys) {
      guest::write8(v + kVolleyPhase, 1);
      guest::write8(v + kVolleyCounter, 1);
    }
    game::taskRunList(3);
    game::taskRunList(4);
    game::taskDrawList(3);
    game::taskDrawList(4);
  }
  if (guest::read8(r + kState) != s && guest::read8(r + kState) != 4)
    state.SkipWithError("the boss left its state");
  state.SetLabel(s == 9 ? "rings" : "volleys");
}
BENCHMARK(BossFrame)->Arg(9)->Arg(17);

} // namespace

BENCHMARK_MAIN();
