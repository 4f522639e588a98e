// One crowded frame of task list 4: 400 enemy bullets (plain, sprite, spin,
// link and homing, eighty each) and 100 effects (explosions, particles, shock rings,
// charge particles and flashes, twenty each) updated by taskRunList(4) and
// drawn by taskDrawList(4), their sprites and strips captured into the
// tile-accelerator windows. The population is made afresh, untimed, before
// each timed frame. The callees are the carried functions themselves.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <utility>

#include "game/bullets/bullets.h"
#include "game/bullets/effects_common.h"
#include "game/bullets/globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/frame_scene.h"
#include "testkit/game_test.h"

namespace {

using Word = raw_word<unsigned int, float>;

using namespace testkit::frame_scene;
// Three scratch areas 0x100 bytes apart: a 16-byte frame table, a 64-byte matrix and a single
// byte, so none reaches into the next.
constexpr uint32_t kFrames = kFree, kCentre = kFree + 0x100, kStop = kFree + 0x200;

// Five bullet kinds of eighty and five effects of twenty give the 500 objects that the benchmark's
// own check expects, so that limit has to follow a change here. The link bullets are made in
// chains of ten, so kEach should stay a multiple of ten.
constexpr int kEach = 80, kEffectsEach = 20;

// The constructor writes the tables and literals once; fill() then rebuilds the heap and the tasks
// as often as needed, reading the same points each time.
struct Scene {
  testkit::ImageData image;
  uint32_t owner = 0;
  uint32_t seed = 12345;

  // One step of a linear congruential generator, wrapping at 32 bits. Bits 8 to 23 are scaled to
  // 0..1 and centred, so a span of 300 gives values from -150 to 150. The fixed seed makes every
  // run place the same points.
  float rnd(float span) {
    seed = seed * 1103515245u + 12345u;
    return (static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f - 0.5f) * span;
  }

  Scene() {
    testkit::frame_scene::install(image);
    // The bullets' literals, their play area and hit shapes.
    for (uint32_t a = 0x8C07C40C; a < 0x8C07E400; a += 4)
      image.f32(a, 2.0f + static_cast<float>((a - 0x8C07C40C) / 4 % 64) * 0.25f, "bullet literal");
    // Each of the four areas is two low/high pairs. Their addresses lie inside the range filled by
    // the loop above, so they have to be written after it.
    for (const uint32_t b : {0x8C07D068u, 0x8C07CC58u, 0x8C07C940u, 0x8C07DD80u}) {
      guest::write_float(b, -200.0f);
      guest::write_float(b + 4, 200.0f);
      guest::write_float(b + 8, -200.0f);
      guest::write_float(b + 12, 200.0f);
    }
    // Sixteen lists of 8 bytes, all sharing the one sphere, so whichever shape a bullet picks has
    // the same radius.
    for (uint32_t list = 0x8C0D1448; list < 0x8C0D14C8; list += 8) {
      image.u32(list, 0x81, "shape list: one sphere, the last");
      image.u32(list + 4, 0x8C0D1500, "its sphere");
    }
    image.f32(0x8C0D1500 + 12, 3.0f, "sphere radius");
    // The homing bullets' play area, chase point and speeds.
    const std::pair<uint32_t, float> homing[] = {
        {0x8C07D634, -1000.0f}, {0x8C07D638, 1000.0f}, {0x8C07D63C, -1000.0f}, {0x8C07D640, 1000.0f},
        {0x8C07D7A8, 0.5f},     {0x8C07D7B0, 0.5f},    {0x8C07D6FC, 2.0f},     {0x8C07D7D0, 0.25f},
        {0x8C07DB80, 1.0f},     {0x8C07DB78, 1.5f},    {0x8C07D858, 10430.378f}, {0x8C07D8FC, 1.0f},
        {0x8C07DA04, 0.25f},    {0x8C07DA18, 0.5f},    {0x8C07DA1C, 2.0f}};
    // These addresses too lie in the blanket literal range, and would go back to its 2.0 to 17.75
    // ramp if this ran before that loop.
    for (const auto& [a, v] : homing)
      guest::write_float(a, v);
    image.f32(0x8C081548, 0.5f, "burst scale factor");
    // The effects' literals, and looping frame tables for their animations.
    for (uint32_t a = 0x8C0803AC; a < 0x8C0837BC; a += 4)
      image.f32(a, 0.5f, "effect literal");
    image.f32(game::effects::kRingURange, 1.0f, "ring u range");
    // Replaces the 0.5 that the loop over the effect literals has just put here, so it must stay
    // below that loop.
    image.f32(0x8C0810E0, 0.125f, "particle shrink");
    // The explosion and drift tables are pointers to these four words, while the flash tables take
    // copies of them, so the words must be in place before the copying below.
    guest::write32(kFrames, 0x10300);
    guest::write32(kFrames + 4, 2);
    guest::write32(kFrames + 8, 0x10301);
    guest::write32(kFrames + 12, 0x40000002);
    for (uint32_t k = 0; k < 4; ++k)
      image.u32(game::effects::kExplosionFrameTables + 4 * k, kFrames, "explosion frame table");
    image.u32(game::effects::kDriftFrameTable, kFrames, "drift frame table");
    // The flash tables are reached at fixed places 32 bytes apart rather than through a pointer,
    // so each receives its own copy of the four words.
    for (uint32_t k = 0; k < 4; ++k)
      for (uint32_t w = 0; w < 4; ++w)
        image.u32(0x8C0D18B8 + 32 * k + 4 * w, guest::read32(kFrames + 4 * w), "flash frame table");
    // An identity matrix: i % 5 is zero at 0, 5, 10 and 15, the diagonal of a 4x4.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(kCentre + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    guest::write8(kStop, 0);
    // A camera and two ships.
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 10);
    for (uint32_t p = 0; p < 2; ++p) {
      const uint32_t ship = kShips + 0x200 * p;
      guest::write32(game::player::kPlayers + 4 * p, ship);
      guest::write8(ship + 6, static_cast<uint8_t>(p));
      guest::write_float(ship + game::player::kPosition, p == 0 ? -50.0f : 50.0f);
      guest::write_float(ship + game::player::kPosition + 4, -150.0f);
    }
    guest::write8(game::stage::kBattleFlags, 0);
    guest::write8(game::stage::kJoinedPlayers, 3);
    // Sixty-four points 16 bytes apart, with x and y within 150 of the centre and z zero. That
    // keeps every starting position inside the 200-unit bounds set above.
    for (uint32_t i = 0; i < 64; ++i)
      for (uint32_t k = 0; k < 3; ++k)
        guest::write_float(kPoints + 16 * i + 4 * k, k == 2 ? 0.0f : rnd(300.0f));
  }

  // Wraps at the 64 points, so callers may run past the end: point(82) is point 18.
  uint32_t point(int i) const { return kPoints + 16 * static_cast<uint32_t>(i % 64); }

  // The population, made from an empty heap.
  void fill() {
    // The heap is laid out again over the same range, which drops the previous frame's tasks
    // without freeing them one by one. The task lists must be reset with it, or they would still
    // lead into the old blocks.
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
    game::hitListsClear();
    game::sceneryClear();
    // The same seed before every frame keeps the random draws, and so the timed work, alike
    // between iterations.
    game::randomSeed(7);
    owner = game::taskCreate(0, 0, 16, 5);
    for (int i = 0; i < kEach; ++i) {
      const uint8_t kind = i % 2 == 0 ? 0x11 : 0x22;
      const int angle = i * 0x28F;
      game::bulletFire(kind, gptr<float>(point(i)), angle, 1.5f, 0.0f);
      game::bulletSpriteFireAt10508(kind, gptr<Word>(point(i + 1)), angle, 2.0f, 0.0f);
      game::bulletSpinFireAt(kind, gptr<Word>(point(i + 2)), angle, 1.0f, 0.0f);
      game::homingBulletFire(static_cast<char>(i & 1), gptr<float>(point(i + 3)), Word(static_cast<uint32_t>(angle)),
                             1.0f, 0.0f);
    }
    // Eight chains of ten make the eighty link bullets. The chain number also sets the angle,
    // 0x1999 apart.
    for (int chain = 0; chain < kEach / 10; ++chain) {
      uint32_t prev = 0;
      for (int i = 0; i < 10; ++i) {
        const uint32_t p = point(chain * 10 + i);
        const uint32_t B = game::linkBulletCreate(0, 8, 0x11, gptr<float>(p), 1.0f, 3.0f, chain * 0x1999, prev);
        // A bullet learns its predecessor when it is created, but the predecessor could not know
        // its successor yet, so the forward link is filled in here. The head has no predecessor
        // and skips this.
        if (prev != 0)
          guest::write32(prev + game::bullets::kLinkNext, B);
        prev = B;
      }
    }
    for (int i = 0; i < kEffectsEach; ++i) {
      game::effectExplosion(0, gptr<int32_t>(point(i)), gptr<int32_t>(point(i + 1)), i * 0x800, -256, 2.0f, 0.5f,
                            1.0f);
      game::effectParticle(0x10300, 0x01840000, gptr<float>(point(i + 2)), i * 0xC00, 2.0f, 1.0f);
      game::shockRingFire(0x84, static_cast<int32_t>(point(i + 3)), gptr<uint32_t>(0), 31, 1.0f, 1.0f, 8.0f, 0.0f);
      game::chargeParticleCreate(static_cast<uint8_t>(i & 3), owner, kStop, kCentre, static_cast<uint32_t>(i * 0x400),
                                 0x1000, 16.0f, 0.0625f, 1.0f);
      game::effectFlash(static_cast<uint32_t>(i & 3), 0x01840000, 0, gptr<uint32_t>(point(i + 4)), gptr<uint32_t>(0),
                        static_cast<uint32_t>(i * 0x100));
    }
    testkit::frame_scene::aim();
  }
};

void FrameOf400BulletsAnd100Effects(benchmark::State& state) {
  hw::memory();
  Scene scene;
  scene.fill();
  const uint32_t objects = tasks(4);
  game::taskRunList(4);
  game::taskDrawList(4);
  const uint32_t living = tasks(4, true);
  // One untimed trial frame guards the figures: all 500 objects must exist, nine tenths must
  // outlive the frame (450 of 500), and something must have been captured. Otherwise the timing
  // would describe an emptier scene.
  if (objects < 500 || living < objects * 9 / 10 || frame::bytes(2) == 0) {
    state.SkipWithError("the population was not made or nothing was drawn");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // A frame moves, ages and ends objects, so without a refill later iterations would time a
    // different population.
    scene.fill();
    state.ResumeTiming();
    game::taskRunList(4);
    game::taskDrawList(4);
  }
  frame::begin();
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["living_after"] = static_cast<double>(living);
  // The rate is objects times iterations over elapsed time, and kInvert turns it into time per
  // object. With 500 objects in a 50 microsecond frame it is 1e-7 seconds, shown as 100n.
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(objects),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * objects);
}
BENCHMARK(FrameOf400BulletsAnd100Effects)->Unit(benchmark::kMicrosecond);

} // namespace
