// Figures of the front end's controls: one input update with both players
// read, one frame's half-bullets walk over 4,096 bullet tasks, an English line
// drawn into cells, and the English page painted over a 256x128 texture.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "frontend/english.h"
#include "frontend/glyph.h"
#include "frontend/input.h"
#include "frontend/tweaks.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace {

uint64_t g_clock = 0;
uint64_t step_clock() { return g_clock += 16'666'667; }

void BM_InputUpdate(benchmark::State& state) {
  SDL_Init(SDL_INIT_EVENTS);
  render::Input input;
  input.clock = step_clock;
  for (auto _ : state) {
    input.update(true);
    benchmark::DoNotOptimize(input.controls(0) ^ input.controls(1));
  }
  state.SetItemsProcessed(state.iterations());
  SDL_Quit();
}
BENCHMARK(BM_InputUpdate);

void BM_HalfBulletsWalk(benchmark::State& state) {
  hw::now(); // builds the machine and its memories
  const uint32_t base = 0x8C400000;
  for (uint32_t i = 0; i < 4096; ++i) {
    guest::write32(base + 32 * i + 4, tweaks::kBulletUpdate);
    guest::write32(base + 32 * i + 20, i + 1 < 4096 ? base + 32 * (i + 1) : 0);
  }
  guest::write32(tweaks::kTaskList4, base);
  render::Tweaks t;
  t.half_bullets = 1;
  for (auto _ : state)
    tweaks::apply(t);
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_HalfBulletsWalk);

void BM_EnglishLineCells(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(render::line24("A: Reset the position   B: Back"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnglishLineCells);

void BM_EnglishPage(benchmark::State& state) {
  std::vector<unsigned> pixels(256 * 128, 0x80402010);
  for (auto _ : state)
    render::write_english(0x29cd3aabcd8027c7ull, 256, 128, pixels);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnglishPage);

} // namespace
