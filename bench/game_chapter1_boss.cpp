// One frame of chapter 1's boss fight at its busiest: the boss in its closing
// phase, charging part A (a charge particle a frame, both glows and the
// flare), its two helpers aiming, five shells in flight, five homing shots
// homing and 250 of their trails, with the charge particles they leave, all
// updated by taskRunList(3) and (4) and drawn by taskDrawList(3) and (4), the
// sprites captured into the tile-accelerator windows. The population is made
// afresh, untimed, before each timed frame. The sound calls, the motion step
// and the model draws (chunk models need a disc's banks) answer as doubles;
// everything else is the carried code itself.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "game/chapter1/boss.h"
#include "game/chapter1/boss_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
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
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace {

namespace nj = game::ninja;
namespace B = game::chapter1::boss;

// The heap ends at 0x8C600000, below kData, so laying it out again in fill() leaves the
// constructor's tables untouched.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x400000;
constexpr uint32_t kData = 0x8C700000;
// kEntries holds 256 entries of 8 bytes, 0x800 in all, and so ends exactly where kGroup begins.
// More groups would need kGroup moved.
constexpr uint32_t kLists = kData, kNames = kData + 0x100, kEntries = kData + 0x400, kGroup = kData + 0xC00;
constexpr uint32_t kRecords = kData + 0x1000, kWork = kData + 0x8000, kMatrices = kData + 0x10000;
constexpr uint32_t kCamera = kData + 0x20000, kShips = kData + 0x20100, kPoints = kData + 0x21000;
constexpr uint32_t kModels = kData + 0x22000, kObjects = kData + 0x22100, kSphere = 0x8C0DB000;
constexpr uint32_t kCorners[8] = {0x8C069418, 0x8C069C0C, 0x8C06969C, 0x8C069ECC,
                                  0x8C06985C, 0x8C06A09C, 0x8C069A6C, 0x8C06A2D4};

// The constructor installs the doubles and the fixed tables once. fill() makes the population from
// an empty heap, and run() plays one frame of it, so each run() is meant to follow a fill().
struct Scene {
  testkit::ImageData image;
  testkit::DispatchDouble sound_play{0x8C06C3D0}, sound_effect{0x8C06C844}, playing{0x8C06CDA4},
      set_position{0x8C06C8B4}, motion{0x8C06B1A8}, draw{0x8C07BB64}, draw_motion{0x8C07BB88}, draw_each{0x8C07BBE8};
  // Address of the boss's own data, just past its task header. It is read again on every fill,
  // since the task is created anew.
  uint32_t boss = 0;

  void f(uint32_t a, float v) { image.f32(a, v, "boss literal"); }

  Scene() {
    for (testkit::DispatchDouble* d :
         {&sound_play, &sound_effect, &set_position, &motion, &draw, &draw_motion, &draw_each})
      d->direct();
    // Kept out of the loop above because this one must also give a fixed answer.
    playing.direct().returns(255);
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0x00040001);
    testkit::install_heap_record(image);
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(nj::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    // The drawing state: contexts, view, the vertex lists and the 2-D words.
    game::njInitContext(gptr<uint32_t>(nj::kContexts));
    guest::write32(nj::kCurrentContext, nj::kContexts);
    // Only the address of the list words is set here. The words themselves are written at the end
    // of fill(), so that each frame starts with them rewound.
    guest::write32(nj::kVertexBufferDesc, kLists);
    guest::write32(nj::kWorkBuffer, kWork);
    guest::write32(nj::kTex2DInner, 0xE0000001);
    guest::write32(nj::kTex2DLast, 0xF0000001);
    guest::write32(nj::kTex2DBatchWord, nj::kBatchNext);
    const float view[] = {320.0f, -320.0f, 320.0f, 240.0f};
    for (uint32_t i = 0; i < 4; ++i)
      guest::write_float(nj::kScaleX + 4 * i, view[i]);
    guest::write_float(nj::kAspectX, 1.0f);
    guest::write_float(nj::kAspectY, 1.0f);
    guest::write_float(nj::kFar, 60000.0f);
    guest::write_float(nj::kNear, 1.0f);
    guest::write8(game::core::kVerticalScreen, 0);
    guest::write8(game::draw::kFogActive, 0);
    // Every bank: one texture list of 16 entries and 256 groups of 32 rows.
    for (uint32_t b = 0; b < 16; ++b) {
      // All sixteen banks share one set of entries and names, so a sprite finds usable data
      // whichever bank it asks for.
      guest::write32(game::core::kBanks + 64 * b + 48, kEntries);
      guest::write32(game::core::kBanks + 64 * b + 52, kNames);
      guest::write32(game::core::kBanks + 64 * b + 56, 16);
    }
    for (uint32_t n = 0; n < 16; ++n)
      guest::write32(kNames + 12 * n + 8, kData + 0x4000 + 16 * n);
    // The first word cycles through 0 to 7, so group 13 gets 5. Every group leads to the same
    // record block, which makes all sprites the same shape.
    for (uint32_t g = 0; g < 256; ++g) {
      guest::write32(kEntries + 8 * g, g & 7);
      guest::write32(kEntries + 8 * g + 4, kGroup);
    }
    guest::write32(kGroup + 4, kRecords);
    // Each row holds position then texture coordinates for a 16 by 16 square, in the zigzag order
    // of a triangle strip: the two left corners, then the two right. A vertex takes 24 bytes, of
    // which the sixth word is not written, and a row takes 96.
    const float corners[4][5] = {{-8, 8, 0, 0, 0}, {-8, -8, 0, 0, 1}, {8, 8, 0, 1, 0}, {8, -8, 0, 1, 1}};
    for (uint32_t r = 0; r < 32; ++r)
      for (uint32_t v = 0; v < 4; ++v)
        for (uint32_t k = 0; k < 5; ++k)
          guest::write_float(kRecords + 96 * r + 24 * v + 4 * k, corners[v][k]);
    // Each entry is a pair of words: a corner function of its own and a second function shared by
    // all eight.
    for (uint32_t s = 0; s < 8; ++s) {
      guest::write32(game::draw::kSpriteCornerFuncs + 8 * s, kCorners[s]);
      guest::write32(game::draw::kSpriteCornerFuncs + 8 * s + 4, 0x8C0691D8);
    }
    // The boss's model block (a 12-node body), hit shapes and literals.
    guest::write32(game::core::kBanks + 3 * game::core::kBankSize + game::core::kBankModels, kModels);
    // Five model entries of 20 bytes, all leading to the same body.
    for (uint32_t i = 0; i < 5; ++i)
      guest::write32(kModels + 20 * i + 12, kObjects);
    // The twelve nodes are chained through their last word: node 0 points to node 1 and so on, and
    // node 11 holds 0, which ends the chain.
    for (uint32_t i = 0; i < 12; ++i)
      guest::write32(kObjects + 52 * i + 48, i + 1 < 12 ? kObjects + 52 * (i + 1) : 0);
    image.f32(kSphere + 12, 4.0f, "sphere radius");
    for (const uint32_t list : {0x8C0DA32Cu, 0x8C0DA394u, 0x8C0DA40Cu, 0x8C0DA484u, 0x8C0DA4ACu, 0x8C0DA4B4u,
                                0x8C0DA4C8u, 0x8C0DA4D0u, 0x8C0DA4E4u, 0x8C0DA4ECu, 0x8C0DA4F4u}) {
      image.u32(list, 0x81, "shape list: one sphere, the last");
      image.u32(list + 4, kSphere, "its sphere");
    }
    // Every literal of the half's code a float of modest size, then the
    // bounds and steps that keep the population flying.
    for (uint32_t a = 0x8C08EA9C; a < 0x8C092800; a += 4)
      image.f32(a, 0.5f, "boss literal");
    // All eight addresses fall inside the range just filled with 0.5, so these values must be
    // written after that loop.
    const std::pair<uint32_t, float> chosen[] = {
        {0x8C0922DC, -1000.0f},   {0x8C0922E0, 1000.0f}, {0x8C0922E4, -1000.0f}, {0x8C0922E8, 1000.0f},
        {0x8C092514, 10430.378f}, {0x8C092474, 0.25f},   {0x8C08FBCC, 100.0f},   {0x8C08FBD4, 100.0f}};
    for (const auto& [a, v] : chosen)
      guest::write_float(a, v);
    image.f32(0x8C06D3C8, 1.0f / 32768.0f, "random float scale");
    // The 48 entries repeat -3 to 3, so the table offers both signs and zero.
    for (uint32_t i = 0; i < 48; ++i)
      image.f32(0x8C0DA234 + 4 * i, static_cast<float>(i % 7) - 3.0f, "boss table");
    // A camera and two ships.
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 10);
    for (uint32_t p = 0; p < 2; ++p) {
      const uint32_t ship = kShips + 0x200 * p;
      guest::write32(game::player::kPlayers + 4 * p, ship);
      guest::write_float(ship + game::player::kPosition, p == 0 ? -50.0f : 50.0f);
      guest::write_float(ship + game::player::kPosition + 4, -150.0f);
    }
    guest::write8(game::stage::kBattleFlags, 0);
    guest::write8(game::stage::kJoinedPlayers, 3);
    guest::write8(game::core::kDifficulty, 2);
    guest::write32(game::enemies::kBossTimerValue, 0x00400040);
    // x and y get the same value, from -50 to 50 in steps of 10, so the points lie on a diagonal:
    // point 2 is 14 % 11 = 3, giving -20. From point 11 on the positions repeat.
    for (uint32_t i = 0; i < 16; ++i)
      for (uint32_t k = 0; k < 3; ++k)
        guest::write_float(kPoints + 16 * i + 4 * k, k == 2 ? 0.0f : static_cast<float>(i * 7 % 11) * 10.0f - 50.0f);
  }

  uint32_t point(uint32_t i) const { return kPoints + 16 * (i % 16); }

  void fill() {
    // Starting the heap over the same range discards the last frame's tasks at once. The task
    // lists are emptied with it, because their links would otherwise lead into reused memory.
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
    game::hitListsClear();
    game::randomSeed(7);
    game::ch1BossCreate();
    // The lists were emptied just above, so the first task of list 3 is the boss. This relies on
    // the boss being created before anything else joins that list.
    boss = guest::read32(game::core::kTaskLists + 8 * 3) + game::core::kTaskHeader;
    // The fight is not played up to this point; the state bytes are written directly to put the
    // boss in its closing phase with part A charging. The glow, flash and size values are non-zero
    // so that their drawing has work to do.
    guest::write8(boss + B::kBossState, 20);
    guest::write8(boss + B::kBossClosingState, 8);
    guest::write16(boss + B::kBossTimer, 10);
    guest::write8(boss + B::kBossChargeGlow, 120);
    guest::write8(boss + B::kBossPointBGlow, 80);
    guest::write_float(boss + B::kBossFireFlash, 4.0f);
    guest::write_float(boss + B::kBossChargeSize, 2.0f);
    guest::write8(boss + B::kBossPartAState, 1);
    guest::write8(boss + B::kBossPartBHitOn, 1);
    guest::write8(boss + B::kBossChargeReleased, 0);
    guest::write8(boss + B::kBossSoundSlot2, 255);
    game::ch1BossHelpers(boss, 1, 0);
    // The helpers are found by their update function, since the boss shares list 3 with them. t +
    // 20 is the link to the next task and t + 24 the start of a task's own data.
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 3); t != 0; t = guest::read32(t + 20))
      if (guest::read32(t + game::core::kTaskUpdate) == game::chapter1::boss_entry::kCh1BossHelperUpdate) {
        guest::write8(t + 24 + B::kHelperState, 1);
        guest::write32(t + 24 + B::kHelperPhase, 0x4000);
      }
    for (uint32_t i = 0; i < 5; ++i)
      game::ch1BossShellCreate(point(i), point(i + 5), 96, static_cast<char>(i & 1), 150);
    for (uint32_t i = 0; i < 5; ++i) {
      // The five angles fan out evenly around 0x8000, from 0x4C00 for the first shot to 0xB400 for
      // the last.
      game::ch1BossHomingCreate(static_cast<char>(i & 1), point(i + 2), 0x4C00 + 0x1A00 * i, 1.0f);
      // The second word of a list's entry is its tail, where the shot just created sits. It has to
      // be read before the next one is made.
      const uint32_t shot = guest::read32(game::core::kTaskLists + 8 * 4 + 4) + game::core::kTaskHeader;
      guest::write8(shot + B::kHomingState, 1);
    }
    // The second argument runs from 5 to 250 in steps of 5 and then starts again, which fits a
    // byte and gives five trails at each value. The trails are thus spread over different stages
    // instead of all changing together.
    for (uint32_t i = 0; i < 250; ++i)
      game::ch1BossHomingTrailCreate(static_cast<char>(i & 1), static_cast<uint8_t>(5 + 5 * (i % 50)), point(i));
    // The five list words are pointed back at the starts of their capture windows, so a frame does
    // not carry on where the previous one stopped writing.
    frame::begin();
    for (uint32_t n = 0; n < 5; ++n)
      guest::write32(kLists + 4 * n, frame::start(n));
  }

  // Walks one list from its head. With living set, only tasks whose countdown is zero are counted,
  // which leaves out those already on their way to being removed.
  uint32_t tasks(int32_t list, bool living = false) const {
    uint32_t n = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * static_cast<uint32_t>(list)); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (!living || guest::read8(t + game::core::kTaskCountdown) == 0)
        ++n;
    return n;
  }

  // Both lists are updated before either is drawn, so the drawing sees the finished state of the
  // frame, including what list 3's tasks changed in list 4.
  void run() {
    game::taskRunList(3);
    game::taskRunList(4);
    game::taskDrawList(3);
    game::taskDrawList(4);
  }
};

void ClosingPhaseFrameAtItsBusiest(benchmark::State& state) {
  // Comes before the Scene, whose constructor writes to guest memory.
  hw::memory();
  Scene scene;
  scene.fill();
  const uint32_t objects = scene.tasks(3) + scene.tasks(4);
  scene.run();
  const uint32_t living = scene.tasks(3, true) + scene.tasks(4, true);
  // fill() makes the boss, two helpers and five shells, then five shots and 250 trails: 8 and 255,
  // or 263 in all, just above the limit of 260. Of those, 236 must still be living after the trial
  // frame. Change these limits together with the counts in fill().
  if (scene.tasks(3) < 8 || objects < 260 || living < objects * 9 / 10 || frame::bytes(2) == 0) {
    state.SkipWithError("the population was not made or nothing was drawn");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // The trial run and each timed run use up the population, so it is made again with the clock
    // stopped.
    scene.fill();
    state.ResumeTiming();
    scene.run();
  }
  frame::begin();
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["living_after"] = static_cast<double>(living);
  // Counts the objects present when the frame starts; tasks created during the frame add to its
  // time but not to this number.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * objects);
}
BENCHMARK(ClosingPhaseFrameAtItsBusiest)->Unit(benchmark::kMicrosecond);

} // namespace
