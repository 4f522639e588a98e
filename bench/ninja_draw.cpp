// Nanoseconds per njCalcPoint on the current matrix, and per 4-vertex
// njDrawTexture3DEx (transform, projection, header and vertices through the
// store queues into a capture window).
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bridge/dispatch.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::ninja;

// Times two library calls on guest memory laid out by hand. The shared set_up gives both
// benchmarks the machine, stack, FPSCR and matrix, and each then writes its own input at kPoints
// before its loop. The draw also needs its context, buffers and view values in place first.
constexpr uint32_t kPoints = 0x8C200000, kOut = 0x8C201000, kCurrentLists = game::kamui::kCurrentLists,
                   kWork = 0x8C300000;

void set_up() {
  hw::memory();
  guest::sp = 0x8C00F000;
  cpu::set_fpscr(0x00040001);
  const float m[16] = {0.8f, 0.1f, -0.5f, 0, -0.2f, 0.9f, 0.3f, 0, 0.55f, -0.35f, 0.75f, 0, 5, -7, -40, 1};
  // Each pair of elements is stored swapped: m[12], the 5, lands in xf[13] and m[13], the -7, in
  // xf[12].
  for (int i = 0; i < 16; ++i)
    cpu::xf[i ^ 1] = m[i];
}

void CalcPoint(benchmark::State& state) {
  set_up();
  guest::write_float(kPoints, 1.5f);
  guest::write_float(kPoints + 4, -2.0f);
  guest::write_float(kPoints + 8, 4.0f);
  for (auto _ : state)
    game::njCalcPoint(gptr<float>(0), gptr<float>(kPoints), gptr<float>(kOut));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CalcPoint);

void DrawTexture3DEx(benchmark::State& state) {
  set_up();
  game::njInitContext(gptr<uint32_t>(kContexts));
  guest::write32(kCurrentContext, kContexts);
  guest::write32(kVertexBufferDesc, kCurrentLists);
  guest::write32(kWorkBuffer, kWork);
  const float view[] = {320.0f, -320.0f, 320.0f, 240.0f};
  for (int i = 0; i < 4; ++i)
    guest::write_float(kScaleX + 4 * i, view[i]);
  guest::write_float(kFar, 60000.0f);
  guest::write_float(kNear, 1.0f);
  const float quad[4][5] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
  // A vertex takes 24 bytes, five floats and then a word at offset 20, so vertex 3 starts at
  // kPoints + 72.
  for (uint32_t v = 0; v < 4; ++v) {
    for (uint32_t k = 0; k < 5; ++k)
      guest::write_float(kPoints + 24 * v + 4 * k, quad[v][k]);
    guest::write32(kPoints + 24 * v + 20, 0xFFFFFFFF);
  }
  uint32_t n = 0;
  for (auto _ : state) {
    // True on the first pass too, as n is still 0, so the list pointer is set before the first
    // draw.
    if (n++ % 4096 == 0) { // a fresh capture before the window fills
      frame::begin();
      guest::write32(kCurrentLists, frame::start(0));
    }
    game::njDrawTexture3DEx(gptr<float>(kPoints), 4, 0);
  }
  frame::begin();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawTexture3DEx);

} // namespace
