// Frames of chapter 5's busiest code, updates only: the boss in its third
// phase with two drones, twelve homing lasers and 300 spiral bullets (lists 3
// and 4), and the final battle in its ring-wave state. Hit-record set-up,
// sounds, motion steps and the creation of new shots are doubled so that the
// population stays the same from frame to frame.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game/chapter5/chapter5.h"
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
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"

namespace {

using Word = raw_word<unsigned int, float>;
// The heap spans 0x8C200000 up to 0x8C600000, so the matrix stack, camera, ship records and tree
// at 0x8C700000 and above lie outside it.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x400000;
constexpr uint32_t kMatrices = 0x8C700000, kCamera = 0x8C710000, kShips[2] = {0x8C710100, 0x8C710300};
constexpr uint32_t kTree = 0x8C720000;

// Both benchmarks build this scene first and then create their tasks on its heap and task lists.
// It must outlive the timed loop, because it owns the doubles that answer the update code's calls.
struct Scene {
  testkit::ImageData image;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;

  // Each address gets a double of its own that returns r0, which is zero unless the caller gives a
  // value. Calls add up, so a benchmark can quiet more addresses after construction.
  void quiet(std::initializer_list<uint32_t> addresses, uint32_t r0 = 0) {
    for (uint32_t a : addresses) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct().returns(r0);
    }
  }

  // The order counts: the heap exists before the task lists are set up, and the game globals are
  // cleared before the writes below give them values that a later clear would wipe.
  Scene() {
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0x00040001);
    testkit::install_heap_record(image);
    // The mask turns the guest address into an offset into guest RAM: 0x8C200000 becomes 0x200000.
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    testkit::clear_game_globals();
    game::taskInitLists();
    // In a 4 by 4 matrix of 16 floats the indices 0, 5, 10 and 15 are the diagonal, which is what
    // i % 5 == 0 picks.
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 10);
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, kShips[p]);
      guest::write_float(kShips[p] + 96, p == 0 ? -50.0f : 50.0f);
      guest::write_float(kShips[p] + 100, -80.0f);
    }
    guest::write32(game::draw::kRandomState, 1);
    guest::write8(0x8C15C588, 3);
    // Fifty zero words, so code that follows the address returned by the double for 0x8C068AE4
    // reads zeros instead of leftovers.
    for (uint32_t i = 0; i < 200; i += 4)
      guest::write32(kTree + i, 0);
    // The chapter's literals: a moderate value everywhere, the play area wide.
    for (uint32_t a = 0x8C0B7444; a < 0x8C0C5A60; a += 4)
      if (guest::read32(a) == testkit::ImageData::kPoison)
        image.f32(a, 0.5f, "chapter literal");
    // Unlike the literal fill above, this writes every word of the range without looking at what
    // it holds.
    for (uint32_t a = 0x8C107600; a < 0x8C107C00; a += 4)
      image.u32(a, 4, "chapter table");
    // Each address starts a pair of adjacent floats, low bound then high bound. They replace the
    // 0.5 of the general fill, which would leave both bounds equal.
    for (uint32_t a : {0x8C0BE07Cu, 0x8C0BE084u, 0x8C0C1874u, 0x8C0C187Cu}) {
      guest::write_float(a, -1.0e9f);
      guest::write_float(a + 4, 1.0e9f);
    }
    quiet({0x8C078FF8, 0x8C07904C, 0x8C06B1A8, 0x8C07BA08, 0x8C07D1F0, 0x8C07D1B8, 0x8C0BE858, 0x8C0BBFB4, 0x8C081470,
           0x8C07C3AC, 0x8C07C7A4, 0x8C06C844, 0x8C06C3D0, 0x8C0BA4C8, 0x8C07B50C, 0x8C06C524, 0x8C079E64, 0x8C06BEB0});
    quiet({0x8C068AE4}, kTree);
  }
};

void BM_BossPhase3Frame(benchmark::State& state) {
  hw::memory();
  testkit::clear_guest_memory();
  Scene scene;
  game::ch5BossCreate(255);
  uint32_t boss = 0;
  // The walk ends with the last task of list 3, and the work area starts right after the task
  // header. It runs before the drones are created, so they cannot be taken for the boss.
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 3); t != 0; t = guest::read32(t + game::core::kTaskNext))
    boss = t + game::core::kTaskHeader;
  // The fields are forced after creation, which puts the boss straight into the measured phase
  // without playing through the earlier ones.
  guest::write8(boss, 8);
  guest::write8(boss + 1, 3);
  guest::write8(boss + 3, 1);
  guest::write16(boss + 1156 + 8, 60000);
  guest::write8(boss + 1158, 53);
  guest::write16(boss + 356, 41);
  guest::write32(boss + 396, 0x1000);
  for (uint8_t side = 0; side < 2; ++side)
    game::ch5BossDroneCreate(Word(boss), Word(0x8C0BBD7C), side, side, 0, 0, 0, 0);
  // Each laser has its own 12-byte origin inside the boss's work area. The first float runs from
  // -60 for k = 0 to 50 for k = 11, and the angle word from 0x8000 to 0xAC00.
  for (uint32_t k = 0; k < 12; ++k) {
    const uint32_t origin = boss + 436 + 12 * k;
    guest::write_float(origin, static_cast<float>(k) * 10.0f - 60.0f);
    game::ch5BossLaserCreate(k % 2 == 0 ? 17 : 34, origin, Word(0x8000 + 0x400 * k), 1.0f);
  }
  // Steps of 218 spread the 300 values from 0 to 65182, just short of 65536, so they cover the
  // 16-bit range almost evenly.
  for (uint32_t i = 0; i < 300; ++i)
    game::ch5FinalSpiralBullet(i % 2 == 0 ? 17 : 34, boss + 20, Word(i * 218), Word(64), 0.0f);
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
       t = guest::read32(t + game::core::kTaskNext)) {
    const uint32_t d = t + game::core::kTaskHeader;
    // Lasers and bullets share list 4 and are told apart by their update address. The same two
    // fields sit 16 bytes further on in a laser, at 56 and 51 instead of 40 and 35.
    const bool laser = guest::read32(t + game::core::kTaskUpdate) == 0x8C0BDF6C;
    guest::write16(d + (laser ? 56 : 40), 10); // hit points
    guest::write8(d + (laser ? 51 : 35), 0);   // no hits
  }
  // List 3 runs before list 4. The walk that restarts lasers is inside the timed loop, so its cost
  // is part of the figure.
  for (auto _ : state) {
    game::taskRunList(3);
    game::taskRunList(4);
    // Lasers that have run their course start over, so each frame has twelve.
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == 0x8C0BDF6C) {
        guest::write8(t + game::core::kTaskHeader + 2, 0);
        guest::write8(t + game::core::kTaskHeader + 5, 8);
        guest::write8(t + game::core::kTaskHeader + 51, 0);
      }
  }
  // One boss, two drones, twelve lasers and 300 bullets make 315. The number is written by hand
  // and must follow any change to the set-up.
  state.counters["tasks"] = 315;
}
BENCHMARK(BM_BossPhase3Frame)->Unit(benchmark::kMicrosecond);

void BM_FinalBattleRingWaveFrame(benchmark::State& state) {
  hw::memory();
  testkit::clear_guest_memory();
  Scene scene;
  scene.quiet({0x8C0C189C, 0x8C07E144, 0x8C0C1CB8, 0x8C081BF4});
  game::ch5FinalCreate(0, 0, 0, 0);
  uint32_t d = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 3); t != 0; t = guest::read32(t + game::core::kTaskNext))
    d = t + game::core::kTaskHeader;
  guest::write8(game::core::kDifficulty, 2);
  guest::write8(0x8C1D13FF, 2);
  // One update by hand gets the start-up states done before the fields below are forced. Forced
  // earlier, the state byte would keep that set-up from running.
  game::ch5FinalUpdate(d, 0, 0, 0, 0); // states 0 and 1
  guest::write8(d, 7);
  guest::write8(d + 172, 2);
  guest::write32(d + 180, 20);
  guest::write8(d + 188, 1);
  guest::write8(d + 6, 0);
  for (auto _ : state) {
    // Both halfwords go back to zero before the pass and the state byte back to 7 after it, so
    // every iteration starts from the same values in these fields.
    guest::write16(d + 100, 0);
    guest::write16(d + 176, 0);
    game::taskRunList(3);
    guest::write8(d, 7);
  }
}
BENCHMARK(BM_FinalBattleRingWaveFrame)->Unit(benchmark::kMicrosecond);

} // namespace
