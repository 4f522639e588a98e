// One play frame of chapter 4's fortress fight, updates and draws of task
// lists 0 to 5: the wheel's wave phase at its peak (60 orbiters round the
// wheel, 200 ring shots and a firing frame of its muzzles) and the core battle
// (the core open and bursting, its walls and fourteen emitters, 100 emitter
// shots and 100 core bullets). The model, sprite and sound leaves answer 0 at
// once, so the figure is the chapter's code and the framework under it. The
// scene is made afresh, untimed, before each timed frame.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <functional>

#include "bridge/dispatch.h"
#include "game/chapter4/chapter4.h"
#include "game/chapter4/globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace {

using namespace game::chapter4;

// The heap's 4 MiB end at 0x8C600000, below the matrices.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x400000;
constexpr uint32_t kSphere = 0x8C0E9F90; // an unused stretch of the chapter's data
// kPoint is a scratch position of three floats that the builders rewrite before each shot they
// create.
constexpr uint32_t kMatrices = 0x8C700000, kCamera = 0x8C710000, kShips = 0x8C710100, kPoint = 0x8C711000;

// The leaves that answer 0: model and sprite drawing, motion steps, sounds,
// the scenery list and the effects the shots leave.
constexpr uint32_t kLeaves[] = {0x8C06899C, 0x8C068CF8, 0x8C068C00, 0x8C068DA0, 0x8C069060, 0x8C069160, 0x8C06B1A8,
                                0x8C06C3D0, 0x8C06C844, 0x8C06C524, 0x8C06C8B4, 0x8C079D24, 0x8C081470, 0x8C083690,
                                0x8C080DB4, 0x8C08284C, 0x8C06A488, 0x8C068ECC, 0x8C068F6C};
constexpr uint32_t kModelNodeTreeCreate = testkit::callee::kModelNodeTreeCreate;

// Puts the empty answers in place. The overrides point at these members, so the object has to stay
// where it is. It is part of the one static Scene, which lives until the program ends, and so it
// needs no removal.
struct Stubs {
  bridge::CallHandler zero = [](const CallArgs&) { return CallResult{}; };
  // Stands in for the creation of a model's node tree with a new block of 64 entries of 20 bytes,
  // 1280 bytes in all. The block is cleared because reset() fills the heap with 0xA5. If the heap
  // is full, the clearing is skipped and 0 is returned.
  bridge::CallHandler tree = [](const CallArgs&) {
    const uint32_t t = game::syMalloc(64 * 20);
    for (uint32_t a = 0; t != 0 && a < 64 * 20; a += 4)
      guest::write32(t + a, 0);
    CallResult r{};
    r.int_word = t;
    return r;
  };
  Stubs() {
    // Both routes to a leaf are covered, the direct call and the one through the dispatcher.
    for (const uint32_t a : kLeaves) {
      bridge::set_direct_override(guest::normalise(a), &zero);
      bridge::set_call_override(guest::normalise(a), &zero);
    }
    bridge::set_direct_override(guest::normalise(kModelNodeTreeCreate), &tree);
  }
};

struct Scene {
  testkit::ImageData image;
  Stubs stubs;

  void lit(uint32_t a, float v) { image.f32(a, v, "chapter 4 literal"); }

  // Holds only what stays the same from frame to frame: literals, tables and shape lists. Whatever
  // a frame can change belongs in reset(), since this runs once and reset() runs before every
  // scene.
  Scene() {
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0x00040001);
    testkit::install_heap_record(image);
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    lit(0x8C06D3C8, 1.0f / 32768.0f);
    // The ring shots' play area and drawing window, the near-ship distance.
    for (const auto& [a, v] : {std::pair{0x8C0B5B14u, -300.0f},
                               {0x8C0B5B18u, 300.0f},
                               {0x8C0B5B1Cu, -300.0f},
                               {0x8C0B5B20u, 300.0f},
                               {0x8C0B59ECu, -250.0f},
                               {0x8C0B59F0u, 250.0f},
                               {0x8C0B59F4u, -250.0f},
                               {0x8C0B59F8u, 250.0f},
                               {0x8C0B58E0u, 400.0f},
                               {0x8C0B1BA0u, 0.5f}})
      lit(a, v);
    // The orbiters' boxes and shot distance; the wave phase's arm reaches.
    for (const auto& [a, v] : {std::pair{0x8C0B28E8u, 300.0f},
                               {0x8C0B28ECu, -300.0f},
                               {0x8C0B28F0u, 300.0f},
                               {0x8C0B28F4u, -300.0f},
                               {0x8C0B28D4u, 100.0f},
                               {0x8C0B13B0u, 40.0f},
                               {0x8C0B13ACu, 1.0f}})
      lit(a, v);
    // The core: its opening, orbit, walls, emitters and the shots' areas.
    for (const auto& [a, v] : {std::pair{0x8C0B4FBCu, 20.0f},
                               {0x8C0B4FC8u, 30.0f},
                               {0x8C0B3D78u, 25.0f},
                               {0x8C0B5034u, 60.0f},
                               {0x8C0B5164u, 1.0f},
                               {0x8C0B52F8u, 25.0f},
                               {0x8C0B4514u, 10.0f},
                               {0x8C0B4A7Cu, 1.0f},
                               {0x8C0B4A80u, 0.1f},
                               {0x8C0B4244u, 1.0f},
                               {0x8C0B4510u, 0.1f},
                               {0x8C0B44F4u, 1.0f},
                               {0x8C0B5728u, -300.0f},
                               {0x8C0B572Cu, 300.0f},
                               {0x8C0B5730u, -300.0f},
                               {0x8C0B5734u, 300.0f},
                               {0x8C0B585Cu, 0.0f},
                               {0x8C0B5744u, 900.0f}})
      lit(a, v);
    // Every hit record's shape lists: one sphere each, the last of its list.
    image.f32(kSphere + 12, 4.0f, "sphere radius");
    // All eleven lists share one sphere, so a change to its radius changes every hit shape in both
    // scenes.
    for (const uint32_t list : {0x8C0D14E0u, 0x8C0D14E8u, 0x8C0D1500u, 0x8C0D1518u, 0x8C0EA0C8u, 0x8C0EA0B8u,
                                0x8C0EA0B0u, 0x8C0EA068u, 0x8C0E9EC8u, 0x8C0E9ED0u, 0x8C0EA0D0u}) {
      image.u32(list, 0x81, "shape list: one sphere, the last");
      image.u32(list + 4, kSphere, "its sphere");
    }
    // Two tables of four pointers, the second starting where the first ends. All eight entries
    // lead to the list at 0x8C0EA068, which the loop above has given its sphere.
    for (uint32_t j = 0; j < 4; ++j) {
      image.u32(0x8C0EA00C + 4 * j, 0x8C0EA068, "petal segment shape list A");
      image.u32(0x8C0EA01C + 4 * j, 0x8C0EA068, "petal segment shape list B");
    }
    image.u32(0x8C0EA070, 0, "emitter shape");
    image.u32(0x8C0EA090, 0, "emitter shape");
  }

  // The heap, lists, matrices, camera and ships, as a stage leaves them.
  void reset() {
    // Starting the heap again drops the last scene's tasks all at once, with no need to free them
    // singly. The 0xA5 filler also gives every scene the same memory to start from.
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    // Has to come before the task lists, camera, players and random state are set below, or it
    // could clear them again.
    testkit::clear_game_globals();
    game::taskInitLists();
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    game::hitListsClear();
    game::sceneryClear();
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 10);
    guest::write32(game::player::kCurrentCamera, kCamera);
    // The two ships stand 0x200 bytes apart in memory, at x = -50 and x = 50, both at y = -80.
    for (uint32_t p = 0; p < 2; ++p) {
      const uint32_t s = kShips + 0x200 * p;
      guest::write32(game::player::kPlayers + 4 * p, s);
      guest::write_float(s + game::player::kPosition, p == 0 ? -50.0f : 50.0f);
      guest::write_float(s + game::player::kPosition + 4, -80.0f);
    }
    guest::write8(game::stage::kJoinedPlayers, 3);
    // A fixed seed gives every rebuilt scene the same random numbers, so the timed frames can be
    // compared with each other.
    guest::write32(game::draw::kRandomState, 1);
  }

  // Makes a bare fortress for the wheel or the core to belong to. It has no update function of its
  // own, so it does not move on from the phase and state the builders write into it.
  uint32_t fortress() {
    const uint32_t F = game::taskCreate(0, 0, kFortressSize, 6);
    // A new task's data can still hold the heap's 0xA5 filler, so every field is set to 0 before
    // the builders write the few they need.
    for (uint32_t a = 0; a < kFortressSize; a += 4)
      guest::write32(F + a, 0);
    // These two must be unit matrices, since a matrix of zeros would collapse every point put
    // through it onto the origin.
    for (const uint32_t m : {kFortHubMatrix, kFortCoreMatrix})
      game::njUnitMatrix(gptr<float>(F + m));
    return F;
  }

  // Builds the wheel's scene: a fortress, the wheel with its fields forced to a firing moment of
  // the wave phase, then the orbiters and shots around it.
  void wave_phase() {
    reset();
    const uint32_t F = fortress();
    puts32(F + kFortPhase, 20000);
    guest::write8(F + kFortWheelShown, 1);
    game::ch4WheelCreate(F);
    // The lists were emptied by reset(), so the head of list 1 right after the wheel is created is
    // the wheel itself.
    const uint32_t wheel = first(1);
    guest::write8(wheel + kWheelState, 4);
    guest::write8(wheel + kWheelFireMode, 1);
    // With the timer at 0 the muzzles are due to fire in the very frame that is timed.
    guest::write16(wheel + kWheelFireTimer, 0);
    guest::write8(wheel + kWheelSpinnerWave, 6);
    guest::write16(wheel + kWheelWaveTimer, 200);
    // Steps of 1092 spread 60 orbiters over 65520 units, almost the full circle of 65536. The
    // radius cycles through 40, 50, 60, 70 and 80, and the turning speed changes sign every two.
    // For i = 7 the radius is 60, the angle 7644 and the speed 96.
    for (uint32_t i = 0; i < 60; ++i)
      game::ch4WheelOrbiter(40.0f + static_cast<float>(i % 5) * 10.0f, i & 1, wheel, static_cast<int>(i * 1092),
                            (i & 2) != 0 ? 96 : -96, 65535);
    // A grid of 20 columns and 10 rows, 20 apart, from x = -200 to 180 and y = -100 to 80. That
    // lies inside the 250 drawing window set in the constructor, so the shots are both updated and
    // drawn. The angles, 327 apart, cover nearly a full turn.
    for (uint32_t i = 0; i < 200; ++i) {
      guest::write_float(kPoint, static_cast<float>(static_cast<int>(i % 20) - 10) * 20.0f);
      guest::write_float(kPoint + 4, static_cast<float>(static_cast<int>(i / 20) - 5) * 20.0f);
      guest::write_float(kPoint + 8, 0.0f);
      game::ch4Bullet(wheel, (i & 1) != 0 ? 17 : 34, kPoint, static_cast<int>(i * 327), 0.5f, 0.0f);
    }
  }

  // Builds the core's scene. The core's own updates create its walls and emitters, so they have to
  // run before the fields are forced and before an emitter can be used for shots.
  void core_battle() {
    reset();
    const uint32_t F = fortress();
    guest::write8(F + kFortState, 16);
    guest::write8(F + kFortCoreShown, 1);
    guest::write32(F + kFortSpin, 8);
    game::ch4CoreCreate(F);
    const uint32_t core = first(3);
    game::ch4CoreUpdate(core, 0.0f, 0.0f, 0.0f, 0.0f); // set-up
    game::ch4CoreUpdate(core, 0.0f, 0.0f, 0.0f, 0.0f); // arms: walls, emitters
    // Written after both updates, which could otherwise change the values. Together they put the
    // core in its open, bursting state, with the timer still at 100.
    guest::write8(core + kCoreState, 3);
    guest::write8(core + kCoreCycle, 1);
    guest::write8(core + kCoreBurstOn, 1);
    guest::write16(core + kCoreTimer, 100);
    putf(core + kCoreOpening, 10.0f);
    // Sets the same flag byte for each of the core's three lasers.
    for (uint32_t k = 0; k < 3; ++k)
      guest::write8(core + kCoreLaserReady + k, 0x80);
    // Taken from the head of list 1, which holds something only because the second core update has
    // just made the walls and emitters.
    const uint32_t emitter = first(1);
    // The last argument runs from 0 to 1.75 in steps of 0.25 and repeats every eight shots, so
    // shots that start from the same emitter spread out.
    for (uint32_t i = 0; i < 100; ++i)
      game::ch4EmitterShot((i & 1) != 0 ? 17 : 34, emitter, emitter + 20, emitter + 16, 0.25f * (i % 8));
    // A grid of 10 by 10, 40 apart, from -200 to 160 both ways. The angles are 655 apart, so the
    // last is 64845, just short of a full turn.
    for (uint32_t i = 0; i < 100; ++i) {
      guest::write_float(kPoint, static_cast<float>(static_cast<int>(i % 10) - 5) * 40.0f);
      guest::write_float(kPoint + 4, static_cast<float>(static_cast<int>(i / 10) - 5) * 40.0f);
      guest::write_float(kPoint + 8, 0.0f);
      game::ch4CoreBullet((i & 1) != 0 ? 17 : 34, kPoint, static_cast<int>(i * 655), 0.5f, 0.0f);
    }
  }

  static void puts32(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }
  static void putf(uint32_t a, float v) { guest::write_float(a, v); }
  // Returns the data address of the first task on a list. On an empty list the head is 0 and the
  // result would be the bare header size, not 0, so it may be called only once a task has been put
  // there.
  static uint32_t first(uint32_t list) {
    return guest::read32(game::core::kTaskLists + 8 * list) + game::core::kTaskHeader;
  }

  // The hit and scenery filings are cleared at the end here. The first frame still starts with
  // none, because reset() has cleared them too.
  static void frame() {
    for (int32_t l = 0; l <= 5; ++l)
      game::taskRunList(l);
    for (int32_t l = 0; l <= 5; ++l)
      game::taskDrawList(l);
    game::hitListsClear();
    game::sceneryClear();
  }
};

// One scene serves both benchmarks and is built at the first call. Guest memory has to be made
// first, since the constructor writes to it.
Scene& scene() {
  hw::memory();
  static Scene s;
  return s;
}

uint32_t count(int32_t list) {
  uint32_t n = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * static_cast<uint32_t>(list)); t != 0;
       t = guest::read32(t + game::core::kTaskNext))
    ++n;
  return n;
}

// Takes the builder as a member pointer, so both scenes share one timing loop. A frame uses its
// scene up, with timers moving on and shots flying off, so each timed frame gets a newly built
// one.
void run(benchmark::State& state, void (Scene::*build)()) {
  Scene& s = scene();
  (s.*build)();
  // Counted from a build made only for this, before any frame has run, so the figures are the
  // population each timed frame starts with.
  const uint32_t enemies = count(3), shots = count(4);
  for (auto _ : state) {
    // Rebuilding clears 4 MiB of heap and creates hundreds of tasks, which would swamp the frame
    // if it were timed. Pausing and resuming have a small cost of their own, which stays in the
    // result.
    state.PauseTiming();
    (s.*build)();
    state.ResumeTiming();
    Scene::frame();
  }
  state.counters["list3_tasks"] = enemies;
  state.counters["list4_tasks"] = shots;
}

void WheelWavePhaseFrame(benchmark::State& state) { run(state, &Scene::wave_phase); }
void CoreBattleFrame(benchmark::State& state) { run(state, &Scene::core_battle); }

BENCHMARK(WheelWavePhaseFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoreBattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
