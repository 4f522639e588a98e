// Chapter 1's stage in a crowded frame: two enemy-04 pairs (four enemies with
// 32 turrets), an enemy-03 pair with its four orbiters, a ring of twelve, a
// line stream and a sway wave, all updated and drawn through the task lists;
// and one turret's update and draw alone. The chapter's code and the enemy
// framework run as carried; the model and sprite draws, sounds, bullets and
// effects they reach are recording doubles, so the figures are the chapter's
// own work and its callees' dispatch. The population is made afresh, untimed,
// before each timed frame.
#include <benchmark/benchmark.h>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game/chapter1/chapter1.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace {

constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x100000;
constexpr uint32_t kMatrices = 0x8C300000, kCamera = 0x8C310000, kShips = 0x8C310100, kBlocks = 0x8C320000,
                   kTrees = 0x8C330000;

// The callees outside the chapter and the framework, answered by doubles.
constexpr uint32_t kDoubled[] = {0x8C06899C, 0x8C068DA0, 0x8C068CF8, 0x8C06B1A8, 0x8C068F6C, 0x8C0690DC, 0x8C07BB64,
                                 0x8C07BB88, 0x8C07BBE8, 0x8C079248, 0x8C06D488, 0x8C06C844, 0x8C06C3D0, 0x8C083690,
                                 0x8C080578, 0x8C081470, 0x8C07D1B8, 0x8C07D1D4, 0x8C07D1F0, 0x8C07CE2C, 0x8C07CE54,
                                 0x8C07BF40, 0x8C07BFD8, 0x8C07F5D0, 0x8C068B5C, 0x8C06C8B4, 0x8C06CDA4};

struct Scene {
  testkit::ImageData image;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;

  void lit(uint32_t a, float v) { image.f32(a, v, "literal"); }

  Scene() {
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0x00040001);
    testkit::install_heap_record(image);
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    for (uint32_t a : kDoubled) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct();
    }
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(0x8C068AE4)); // node trees
    doubles.back()->direct().answers([n = 0u](const CallArgs&) mutable {
      CallResult r{};
      r.int_word = kTrees + 0x100 * (n++ % 0x100);
      return r;
    });
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(0x8C06B164)); // motion lengths
    doubles.back()->direct().answers([](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(29.0f);
      return r;
    });
    image.code_table(0x8C08D320, {0x8C07904C}, "turret hit-record initialiser");
    image.code_table(0x8C0D4AA4, {0x8C08BC38, 0x8C08C45C}, "enemy 03 set-ups");
    const float route[] = {400.0f, 100.0f, 50.0f, 60.0f, 200.0f, -50.0f, -40.0f, 5.0f};
    for (uint32_t i = 0; i < 8; ++i)
      lit(0x8C08D508 + 4 * i, route[i]);
    for (uint32_t a : {0x8C08E0F0u, 0x8C08DDA0u, 0x8C08B4B8u, 0x8C08C6F8u, 0x8C08E448u, 0x8C08E7C4u, 0x8C08BF24u,
                       0x8C08BF30u, 0x8C08B9C0u})
      lit(a, a == 0x8C08E7C4u ? -1000.0f : 1000.0f);
    for (uint32_t a :
         {0x8C08E0F8u, 0x8C08E0FCu, 0x8C08DB94u, 0x8C08DC8Cu, 0x8C08B854u, 0x8C08C438u, 0x8C08BF14u, 0x8C08CBB4u,
          0x8C08C034u, 0x8C08C0B0u, 0x8C08E238u, 0x8C08E23Cu, 0x8C08E8F0u, 0x8C08E8F4u, 0x8C08E900u, 0x8C08CAE8u})
      lit(a, 0.5f);
    for (uint32_t i = 0; i < 16; ++i)
      image.u32(0x8C0D4D58 + 4 * i, 0, "sway template");
  }

  // A fresh heap, lists and population.
  void populate() {
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    guest::write32(game::player::kCurrentCamera, kCamera);
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, kShips + 0x200 * p);
      guest::write_float(kShips + 0x200 * p + game::player::kPosition, p == 0 ? -50.0f : 50.0f);
    }
    guest::write32(game::draw::kRandomState, 1);
    game::ch1Enemy04Pair(0.0f, 0.0f);
    game::ch1Enemy04Pair(0.0f, 0.0f);
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t b = kBlocks + 0x40 * i;
      for (uint32_t o = 0; o < 64; o += 4)
        guest::write32(b + o, 0);
      guest::write_float(b + 4, 100.0f);
      guest::write_float(b + 24, i == 0 ? 40.0f : -40.0f);
      game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(b));
    }
    const uint32_t ring = kBlocks + 0x100;
    for (uint32_t o = 0; o < 64; o += 4)
      guest::write32(ring + o, 0);
    guest::write_float(ring, 60.0f);
    game::ch1RingCreate(gptr<raw_word<uint32_t, float>>(ring));
    game::ch1LineStream(50.0f, -1.0f, 0, 0);
    game::ch1SwayWave();
  }

  static size_t tasks() {
    size_t n = 0;
    for (uint32_t l = 0; l < game::core::kTaskListCount; ++l)
      for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * l); t != 0; t = guest::read32(t + 20))
        ++n;
    return n;
  }

  static void frame() {
    for (int32_t l = 0; l < 7; ++l)
      game::taskRunList(l);
    for (int32_t l = 0; l < 7; ++l)
      game::taskDrawList(l);
  }
};

void ChapterOneCrowdedFrame(benchmark::State& state) {
  hw::memory();
  Scene scene;
  scene.populate();
  const size_t objects = Scene::tasks();
  if (objects < 60)
    state.SkipWithError("the population was not made");
  for (auto _ : state) {
    state.PauseTiming();
    scene.populate();
    state.ResumeTiming();
    Scene::frame();
  }
  state.counters["tasks"] = static_cast<double>(objects);
}
BENCHMARK(ChapterOneCrowdedFrame)->Unit(benchmark::kMicrosecond);

void OneTurretUpdateAndDraw(benchmark::State& state) {
  hw::memory();
  Scene scene;
  scene.populate();
  uint32_t turret = 0, enemy = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + 20))
    if (guest::read32(t + 4) == 0x8C08D1BC) {
      turret = t + 24;
      break;
    }
  if (turret == 0) {
    state.SkipWithError("no turret");
    return;
  }
  enemy = guest::read32(turret + 92);
  guest::write8(enemy + 2, 3); // circling: the turret fires every 16th update
  for (auto _ : state) {
    game::ch1Enemy04TurretUpdate(gptr<void>(turret), {}, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f);
    game::ch1Enemy04TurretDraw(gptr<game::HitRecord>(turret));
  }
}
BENCHMARK(OneTurretUpdateAndDraw)->Unit(benchmark::kNanosecond);

} // namespace
