// Frames of chapter 3's close, update and draw of the lists the boss half
// uses: the ring boss at its busiest (14 segments firing, 4 arms, 8 blocks,
// the walls, about 150 shots in flight (40 still, the rest the segments' own)) and the mid-boss with its pods firing
// while its waves run their crossing stream. Drawing, sound, effects, hit
// records, the lasers and the stage half's creators answer as doubles, so
// the figure is the half's own work over the task lists and the matrix
// stack.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace {

using namespace game::chapter3::boss;

// The heap ends at 0x8C300000, where the constructor puts the matrix stack. The scratch point at
// 0x8C380000 and the sphere at 0x8C390000 lie above all of these.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x100000, kCamera = 0x8C310000, kShips = 0x8C310100,
                   kTree = 0x8C330000;

struct Scene {
  testkit::ImageData image;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;

  // Sets up everything the boss code reads, but creates no boss: each benchmark does that itself
  // afterwards, so the constants, tables and doubles are in place by then.
  Scene() {
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(image);
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    // Comes before the task lists, camera, ships, difficulty and scroll step are written, so that
    // the clearing cannot undo them.
    testkit::clear_game_globals();
    game::taskInitLists();
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(0x8C300000), 32);
    game::njUnitMatrix(gptr<float>(0));
    // The half's literal pools: small positive values, a few chosen.
    for (uint32_t a = 0x8C0A1D8C; a <= 0x8C0AB41C; a += 4)
      image.f32(a,
                a == 0x8C0AB2A8 || a == 0x8C0AB2B0   ? -200.0f
                : a == 0x8C0AB2AC || a == 0x8C0AB2B4 ? 200.0f
                                                     : 1.0f,
                "literal");
    // Each word is the same 16-bit value twice, so a table read in halfwords gives 16 at every
    // entry, whichever half comes first. The boss table below does the same with 2.
    for (uint32_t a = 0x8C0E1AFC; a < 0x8C0E1C5C; a += 4)
      image.u32(a, 0x00100010, "mid-boss table");
    for (uint32_t a = 0x8C0E2048; a < 0x8C0E205C; a += 4)
      image.f32(a, 0.5f, "turn table");
    for (uint32_t a = 0x8C0E6AD0; a < 0x8C0E6AF0; a += 4)
      image.u32(a, 0x00020002, "boss table");
    // The values cycle through -3 to 4 with the address. The first word, at 0x8C0E6AF8, gives 6 -
    // 3 = 3, the next gives 4, and then the cycle starts again at -3.
    for (uint32_t a = 0x8C0E6AF8; a < 0x8C0E6B78; a += 4)
      image.f32(a, static_cast<float>((a >> 2) & 7) - 3.0f, "vertices");
    // The shots' shape list: one sphere, the list's last entry.
    image.u32(kShotShapes, 0x81, "shot shapes, last entry");
    image.u32(kShotShapes + 4, 0x8C390000, "shot shapes, its sphere");
    for (uint32_t i = 0; i < 4; ++i)
      guest::write_float(0x8C390000 + 4 * i, i == 3 ? 1.0f : 0.0f);
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 0);
    guest::write32(game::player::kPlayers, kShips);
    guest::write32(game::player::kPlayers + 4, kShips + 0x200);
    guest::write8(game::core::kDifficulty, 2);
    guest::write_float(game::chapter3::stage::kCh3ScrollStep, -0.5f);
    // Ten nodes of 20 bytes, each with its last word pointing at its own 64-byte area from kTree +
    // 0x400 on. Node 9 points at kTree + 0x640. The nodes themselves end at kTree + 200, so they
    // do not reach the areas.
    for (uint32_t n = 0; n < 10; ++n)
      guest::write32(kTree + 20 * n + 16, kTree + 0x400 + 0x40 * n);
    for (const uint32_t a :
         {0x8C06899Cu, 0x8C068CF8u, 0x8C068DA0u, 0x8C06B1A8u, 0x8C06C3D0u, 0x8C06C844u, 0x8C06C4A8u, 0x8C06C5E4u,
          0x8C081470u, 0x8C07D1B8u, 0x8C07E144u, 0x8C081BF4u, 0x8C080DB4u, 0x8C07BFD8u, 0x8C07BA08u, 0x8C07904Cu,
          0x8C079248u, 0x8C069160u, 0x8C06B738u, 0x8C07F454u, 0x8C07B50Cu, 0x8C07A6C8u, 0x8C080578u, 0x8C07BB64u,
          0x8C07FFC0u, 0x8C07FF94u, 0x8C07C3ACu, 0x8C07C7A4u, 0x8C068B5Cu, 0x8C07FC0Cu})
      direct(a, 0);
    // These two need answers other than 0: the first returns the node table filled in above, the
    // second a word with all its bits set.
    direct(0x8C068AE4, kTree);
    direct(0x8C06CDA4, 0xFFFFFFFF);
    for (const uint32_t a : {kCh3Sinker, kCh3DropperCreate, kCh3Swinger, kCh3BlockRow, kCh3BlockRowPair, kCh3Gate,
                             kCh3PillarsCreate, kCh3Splitters})
      direct(a, 0);
  }
  // Makes the double at address a answer r0 at once. The scene owns it, so the answer holds until
  // the scene is destroyed.
  void direct(uint32_t a, uint32_t r0) {
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
    doubles.back()->direct().returns(r0);
  }
  // Finds a task by its update function and returns the address of its data, just past the header,
  // or 0 if the list has none. Callers write through the result directly, so the task has to have
  // been created by then.
  static uint32_t first(int list, uint32_t update) {
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8u * static_cast<uint32_t>(list)); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == update)
        return t + game::core::kTaskHeader;
    return 0;
  }
  // Counts as a double because the result goes straight into a benchmark counter.
  static double count(int list, uint32_t update) {
    double n = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8u * static_cast<uint32_t>(list)); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      n += guest::read32(t + game::core::kTaskUpdate) == update ? 1 : 0;
    return n;
  }
  // Only the lists this half uses are run. The scenery is emptied before the updates file into it
  // again, and every update comes before the first draw.
  static void frame() {
    game::sceneryClear();
    for (const int l : {0, 1, 3, 4})
      game::taskRunList(l);
    for (const int l : {0, 1, 3, 4})
      game::taskDrawList(l);
  }
};

// Creates the boss, forces it into its busy phase by writing its fields, and lets it run until the
// scene has filled up before timing starts.
void RingBossBusiestFrame(benchmark::State& state) {
  hw::memory();
  Scene scene;
  game::ch3BossCreate();
  const uint32_t B = Scene::first(3, kBossUpdate);
  // The first update runs before the fields are forced. Done the other way round, whatever that
  // update sets could overwrite the values below.
  game::ch3BossUpdate(gptr<uint8_t>(B));
  guest::write8(B + kBsState, 4);
  guest::write16(B + kBsCounter, 300);
  guest::write8(B + kBsTimerRunning, 1);
  guest::write8(B + kBsAttacking, 1);
  guest::write8(B + kBsLaserState, 0);
  guest::write16(B + kBsLaserTimer, 181);
  guest::write_float(B + kBsShotSpeed, 3.0f);
  game::ch3BossWalls(B);
  // The bullets stand in rows of 15, 6 apart, and the zeros in the call keep them still. For i =
  // 39 the column is 9 and the row 2, so the point is x = 9, y = 42.
  for (int i = 0; i < 40; ++i) {
    const uint32_t p = 0x8C380000;
    guest::write_float(p, static_cast<float>(i % 15) * 6.0f - 45.0f);
    guest::write_float(p + 4, static_cast<float>(i / 15) * 6.0f + 30.0f);
    guest::write_float(p + 8, 0.0f);
    game::ch3BossBullet(i % 2 == 0 ? 17 : 34, gptr<float>(p), 0, 0.0f, 0.0f);
  }
  for (int i = 0; i < 60; ++i) // blocks out, segments' shots in flight
    Scene::frame();
  // Read before the timed loop, so the counters describe the scene that the first timed frame
  // starts from.
  state.counters["segments"] = Scene::count(3, kSegmentUpdate);
  state.counters["blocks"] = Scene::count(1, kBlockUpdate);
  state.counters["walls"] = Scene::count(1, kWallsUpdate);
  state.counters["shots"] = Scene::count(4, kShotUpdate);
  for (auto _ : state)
    Scene::frame();
  // One item is one frame, so the items per second reported are frames per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
// The scene keeps moving while it is timed. A fixed number of frames makes each run cover the same
// stretch of the fight, instead of a length that depends on the machine's speed.
BENCHMARK(RingBossBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Brings the mid-boss to its pods by letting its own code run, then holds the waves in their
// stream for the timed frames.
void MidBossWithWavesFrame(benchmark::State& state) {
  hw::memory();
  Scene scene;
  game::ch3MidBossStart();
  const uint32_t w = Scene::first(3, kWavesUpdate), d = Scene::first(3, kMidBossUpdate);
  // One frame is run with the waves in state 3 before the mid-boss is moved on, so both tasks have
  // been updated once by then.
  guest::write8(w + kWvState, 3);
  Scene::frame();
  guest::write8(d + kMbState, 2);
  // Half a turn, in angle units of 0x10000 to the full circle.
  guest::write32(d + kMbMoveAngle, 0x8000);
  // The mid-boss's own update has to end state 2. The loop has no other way out, so a change to
  // the constants above that keeps it there would hang the benchmark.
  while (guest::read8(d + kMbState) == 2)
    Scene::frame();
  for (int i = 0; i < 40; ++i) // the pods out and firing
    Scene::frame();
  state.counters["pods"] = Scene::count(3, kPodUpdate);
  for (auto _ : state) {
    // The waves are put back into state 4 only once they have left it, and their ticks restart
    // from 0. Resetting the ticks on every frame would hold the stream at its first step. The
    // check is inside the timed part, but costs little beside a frame.
    if (guest::read8(w + kWvState) != 4)
      guest::write8(w + kWvState, 4), guest::write8(w + kWvTicks, 0);
    Scene::frame();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(MidBossWithWavesFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
