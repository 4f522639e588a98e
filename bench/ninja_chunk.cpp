// Nanoseconds per vertex of a 1,000-vertex chunk model of normal vertices
// drawn whole: njCnkEasyDrawModel (transform and easy light into the work
// buffer, strips through the store queues into a capture window), and
// njCnkEasyMultiDrawModel under three lights.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::ninja;

constexpr uint32_t kModel = 0x8C200000, kVlist = 0x8C200100, kPlist = 0x8C230000,
                   kCurrentLists = game::kamui::kCurrentLists, kWork = 0x8C300000;
constexpr uint32_t kVertices = 1000, kStrip = 100;

void put16(uint32_t& a, uint32_t v) {
  guest::write16(a, static_cast<uint16_t>(v));
  a += 2;
}

// A grid of 10 x 100 normal vertices facing the viewer 50 units ahead, and
// ten untextured strips over it.
void set_up() {
  hw::memory();
  guest::sp = 0x8C00F000;
  cpu::set_fpscr(0x00040001);
  for (int i = 0; i < 16; ++i)
    cpu::xf[i ^ 1] = i % 5 == 0 ? 1.0f : 0.0f;
  guest::write32(0xFF000038, 0x0C);
  guest::write32(0xFF00003C, 0x0C);
  game::njInitContext(gptr<uint32_t>(kContexts));
  guest::write32(kCurrentContext, kContexts);
  guest::write32(kVertexBufferDesc, kCurrentLists);
  guest::write32(kWorkBuffer, kWork);
  const float view[] = {320.0f, -320.0f, 320.0f, 240.0f};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write_float(kScaleX + 4 * i, view[i]);
  for (uint32_t m = 0; m < 0x40; ++m) {
    guest::write32(kListTable + 8 * m, 0);
    guest::write32(kListTable + 8 * m + 4, 0x8C011974); // the opaque untextured header
  }
  // The easy light, and three multi lights: directional, point, directional (last).
  const float easy[] = {0, 0, -1, -1.0f, 0.2f};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write_float(kEasyLight + 4 * i, easy[i]);
  const uint32_t set = kEasyMultiLights;
  guest::write32(set + cnkmulti::kFlags, 0x1 | (0x3 << 3) | (0x5 << 6));
  const float records[3][8] = {
      {0, 0, -1, 0, 0, 1, 1, 1}, {0, 5, -45, 400, 4, 0.5f, 0.5f, 1}, {1, 0, 0, 0, 0, 0.2f, 0, 0}};
  for (uint32_t n = 0; n < 3; ++n)
    for (uint32_t k = 0; k < 8; ++k)
      guest::write_float(set + cnkmulti::kLights + 32 * n + 4 * k, records[n][k]);
  // The vertex list: one chunk of type 41.
  uint32_t a = kVlist;
  put16(a, 41);
  put16(a, (4 + 24 * kVertices) / 4);
  put16(a, 0);
  put16(a, kVertices);
  for (uint32_t i = 0; i < kVertices; ++i) {
    const float v[6] = {
        static_cast<float>(i % kStrip) * 0.2f - 10.0f, static_cast<float>(i / kStrip) - 5.0f, -50.0f, 0, 0, 1};
    for (uint32_t k = 0; k < 6; ++k)
      guest::write_float(a + 4 * k, v[k]);
    a += 24;
  }
  put16(a, 0x00FF);
  // The polygon list: ten strips of 100 vertices.
  a = kPlist;
  put16(a, 64);
  put16(a, 1 + (1 + kStrip) * (kVertices / kStrip));
  put16(a, kVertices / kStrip);
  for (uint32_t s = 0; s < kVertices / kStrip; ++s) {
    put16(a, kStrip);
    for (uint32_t k = 0; k < kStrip; ++k)
      put16(a, s * kStrip + k);
  }
  put16(a, 0x00FF);
  guest::write32(kModel, kVlist);
  guest::write32(kModel + 4, kPlist);
  for (uint32_t k = 2; k < 6; ++k)
    guest::write32(kModel + 4 * k, 0);
}

template <int32_t (*draw)(uint32_t)> void run(benchmark::State& state) {
  set_up();
  for (auto _ : state) {
    frame::begin();
    for (uint32_t n = 0; n < 5; ++n)
      guest::write32(kCurrentLists + 4 * n, frame::start(n));
    benchmark::DoNotOptimize(draw(kModel));
  }
  frame::begin();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVertices);
}

int32_t easy(uint32_t model) { return game::njCnkEasyDrawModel(model, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

void EasyModelVN(benchmark::State& state) { run<easy>(state); }
BENCHMARK(EasyModelVN);

void EasyMultiModelThreeLights(benchmark::State& state) { run<game::njCnkEasyMultiDrawModel>(state); }
BENCHMARK(EasyMultiModelThreeLights);

} // namespace
