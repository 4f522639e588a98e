// A crowded frame of the collision system: 400 one-sphere enemy bullets
// (list 4), 60 enemies of one to four spheres (list 3), 24 shots and 12 lasers
// (list 2), both ships' bodies and absorb fields (lists 0, 1), spread over the
// play area so that part of the pairs lie within each other's bounds. Each
// record is filed once per frame; the pass then tests the four list pairs.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/game_test.h"

namespace {

using namespace game::enemies;

// Records, entry lists and spheres each grow upward in a region of their own from these bases.
constexpr uint32_t kRecords = 0x8C400000, kLists = 0x8C500000, kSpheres = 0x8C580000, kCamera = 0x8C3F0000;

// Builds the whole population once in guest memory and remembers which list each record belongs
// to, so that filing can be repeated without building anything again.
struct Scene {
  testkit::ImageData image;
  struct Filed {
    int list;
    uint32_t record;
  };
  std::vector<Filed> records;
  uint32_t next_record = kRecords, next_list = kLists, next_sphere = kSpheres;

  Scene() {
    guest::sp = 0x8C00F000;
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(0x8C700000), 32);
    game::njUnitMatrix(gptr<float>(0));
    image.f32(0x8C078FF0, 1.0f, "kind-0 unit");
    image.f32(0x8C07910C, 1.0f, "kind-0 unit");
    image.f32(0x8C079184, 300.0f, "view margin x");
    image.f32(0x8C079188, 240.0f, "view margin y");
    for (uint32_t k = 0; k < 3; ++k)
      image.u32(kHitEntryWords + 4 * k, 4, "entry words");
    guest::write8(game::core::kVerticalScreen, 1);
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 0);
    guest::write8(kHitSoundTimer, 255); // no sound plays in the measured frames
    // The fixed seed gives the same layout, and so the same mix of near and far pairs, on every
    // run.
    uint32_t seed = 12345;
    auto rnd = [&seed](float span) {
      // Bits 8 to 23 of the state become a fraction from 0 to 1, shifted to be centred on zero:
      // rnd(300) lies between -150 and 150.
      seed = seed * 1103515245u + 12345u;
      return (static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f - 0.5f) * span;
    };
    for (int p = 0; p < 2; ++p) {
      add(0, p == 0 ? 0x60 : 0x50, 1, rnd(200), rnd(200), 6.0f);
      add(1, static_cast<uint8_t>(1 + p), 1, rnd(200), rnd(200), 16.0f);
    }
    // The 24 shots and 12 lasers are made alike here, with the same kind, one sphere and radius 4.
    for (int i = 0; i < 36; ++i)
      add(2, 1, 1, rnd(300), rnd(300), 4.0f);
    // Sphere counts cycle through 1, 2, 3 and 4, which gives 15 enemies of each size and 150
    // spheres in all.
    for (int i = 0; i < 60; ++i)
      add(3, 53, 1 + static_cast<uint32_t>(i % 4), rnd(300), rnd(300), 10.0f);
    for (int i = 0; i < 400; ++i)
      add(4, 0x11, 1, rnd(300), rnd(300), 3.0f);
  }
  // Writes the spheres and the entries pointing at them, then the record that refers to the
  // entries. The three cursors move on each time, so no two records share memory.
  void add(int list, uint8_t kind, uint32_t spheres, float x, float y, float r) {
    const uint32_t entries = next_list;
    for (uint32_t i = 0; i < spheres; ++i) {
      // Only the last entry carries the bit 0x80, which marks the end: three spheres give 0x01,
      // 0x01, 0x81.
      guest::write32(entries + 8 * i, i + 1 == spheres ? 0x81 : 0x01);
      guest::write32(entries + 8 * i + 4, next_sphere);
      // Centres are one diameter apart along x, so neighbouring spheres just touch. With r = 10
      // they stand at x, x + 20, x + 40.
      guest::write_float(next_sphere, x + 2.0f * r * static_cast<float>(i));
      guest::write_float(next_sphere + 4, y);
      guest::write_float(next_sphere + 8, 0.0f);
      guest::write_float(next_sphere + 12, r);
      next_sphere += 16;
    }
    next_list += 8 * spheres;
    game::hitInit(gptr<game::HitRecord>(next_record), kind, 60000, 0, gptr<game::HitEntry>(entries),
                  gptr<game::HitEntry>(entries));
    // Written after hitInit, so that nothing the initialisation stores can replace the flag.
    guest::write16(next_record + kHitFlags, 0x40);
    records.push_back({list, next_record});
    next_record += kHitRecordSize;
  }
  // The lists are emptied first. Otherwise each call would add the same 500 records on top of
  // those already filed.
  void file() {
    game::hitListsClear();
    for (const Filed& f : records)
      game::hitFile(f.list, gptr<game::HitRecord>(f.record));
  }
};

void FileOneFrame(benchmark::State& state) {
  hw::memory();
  Scene scene;
  for (auto _ : state)
    scene.file();
  // Items are records, so the rate is the cost of filing one record, with the clearing of the
  // lists shared among them.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * scene.records.size()));
}
BENCHMARK(FileOneFrame)->Unit(benchmark::kMicrosecond);

void HitPassOneFrame(benchmark::State& state) {
  hw::memory();
  Scene scene;
  // Filing happens once, outside the timing. The passes then run over the same filed lists, so the
  // figure holds the pair tests alone.
  scene.file();
  for (auto _ : state)
    game::hitPass();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(HitPassOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
