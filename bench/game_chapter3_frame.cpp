// One frame of chapter 3's stage: 4 waiting lanes, 12 scenery tasks (gates,
// walls, pillar groups), 2 swinging block rows with their 10 blocks, 40
// enemies (rings, a grid, block enemies, droppers), a laser frame and a
// gunship, updated and drawn through the task lists. The model draws, sounds,
// effects, bullets and the hit records' set-up and filing answer at once, so
// the figure is the chapter's own logic and the framework under it. The
// second figure is one lane update that fires one record.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "game/chapter3/stage.h"
#include "game/chapter3/stage_entries.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"

namespace {

using namespace game::chapter3::stage;
using Word = raw_word<unsigned int, float>;

// The heap's 4 MiB end at 0x8C600000, below kData.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x400000;
constexpr uint32_t kData = 0x8C700000;
// Blocks are 0x100 bytes apart and numbered 0 to 8, so they end well before kLanes. The lane
// tables use the same spacing, and the single-lane benchmark puts its own at kLanes + 0x1000.
constexpr uint32_t kMatrices = kData, kCamera = kData + 0x1000, kBlocks = kData + 0x2000, kLanes = kData + 0x8000;
// The function every lane record here names. It is also in kQuiet, so a record that fires reaches
// the empty answer and no real creator.
constexpr uint32_t kLaneFn = 0x8C0E4000;

// Callees that answer at once: the model draws, motion steps, sounds, effects,
// bullets, lasers, the gauge and the hit records' set-up and filing.
constexpr uint32_t kQuiet[] = {0x8C06899C, 0x8C068DA0, 0x8C06B1A8, 0x8C06B164, 0x8C06C844, 0x8C06C3D0,
                               0x8C07BE04, 0x8C080578, 0x8C07F454, 0x8C07C964, 0x8C081470, 0x8C06CA48,
                               0x8C06C9BC, 0x8C06C8B4, 0x8C07BF40, 0x8C07BA08, 0x8C08284C, 0x8C07CE7C,
                               0x8C083690, 0x8C07DB60, 0x8C081380, 0x8C069160, 0x8C068AE4, 0x8C07BB64,
                               0x8C07BB88, 0x8C079248, 0x8C079B20, 0x8C068F6C, kLaneFn};
constexpr uint32_t kHitInit = game::player::callee::kHitInit;

// Puts the empty answers in place for as long as the object lives. The overrides hold pointers to
// its two handlers, so it must not be copied or moved while they are set.
struct Quiet {
  bridge::CallHandler answer = [](const CallArgs&) { return CallResult{}; };
  // Hit set-up cannot be left empty, because it fills in a record. This writes three fields from
  // the arguments: a zero halfword at 0, the second argument's low byte at 2 and the third's low
  // halfword at 8.
  bridge::CallHandler hit_init = [](const CallArgs& a) {
    guest::write16(a.int_words[0], 0);
    guest::write8(a.int_words[0] + 2, static_cast<uint8_t>(a.int_words[1]));
    guest::write16(a.int_words[0] + 8, static_cast<uint16_t>(a.int_words[2]));
    return CallResult{};
  };
  Quiet() {
    // Each address is overridden for both direct calls and calls through the dispatcher, so
    // neither route reaches the real function.
    for (const uint32_t a : kQuiet) {
      bridge::set_direct_override(guest::normalise(a), &answer);
      bridge::set_call_override(guest::normalise(a), &answer);
    }
    bridge::set_direct_override(guest::normalise(kHitInit), &hit_init);
    bridge::set_call_override(guest::normalise(kHitInit), &hit_init);
  }
  // Removes what the constructor set. Each benchmark call builds a new scene, and an override left
  // behind would point at a handler that no longer exists.
  ~Quiet() {
    for (const uint32_t a : kQuiet) {
      bridge::set_direct_override(guest::normalise(a), nullptr);
      bridge::set_call_override(guest::normalise(a), nullptr);
    }
    bridge::set_direct_override(guest::normalise(kHitInit), nullptr);
    bridge::set_call_override(guest::normalise(kHitInit), nullptr);
  }
};

struct Scene {
  testkit::ImageData image;
  // Built before the constructor's body runs, so the creators called there already meet the quiet
  // answers.
  Quiet quiet;

  // Writes the corners of a square centred on the origin as x, y pairs, going round it in order. h
  // is half the side.
  void square(uint32_t at, float h) {
    const float v[8] = {-h, -h, h, -h, h, h, -h, h};
    for (uint32_t i = 0; i < 8; ++i)
      image.f32(at + 4 * i, v[i], "vertices");
  }
  // Clears record n's first 64 bytes and sets its position. Calls with the same n return the same
  // address and overwrite it, so extra fields have to be written after the call and before the
  // creator that reads them.
  uint32_t block(uint32_t n, float x, float y) {
    const uint32_t b = kBlocks + 0x100 * n;
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(b + i, 0);
    guest::write_float(b, x);
    guest::write_float(b + 4, y);
    return b;
  }
  // Builds one record from zero, so the fields not named here hold 0 whatever was there before.
  void lane_record(uint32_t r, uint8_t flags, float distance) {
    std::memset(guest::ram + (r & 0xFFFFFF), 0, kLaneRecordSize);
    guest::write8(r + kLaneRecordFlags, flags);
    guest::write_float(r + kLaneRecordDistance, distance);
    guest::write32(r + kLaneRecordFunction, kLaneFn);
  }

  // Heap, task lists, camera and literals are ready before the first creator is called. The
  // creators then take their parameters from block records.
  Scene() {
    guest::sp = 0x8C00F000;
    cpu::set_fpscr(0x00040001);
    testkit::install_heap_record(image);
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    // Every new scene reuses the same guest memory, so this also wipes what the previous scene
    // left in the heap.
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 0);
    guest::write_float(kCh3ScrollStep, -0.5f);
    guest::write32(kCh3MidBossPointer, 0);
    // Every literal of the chapter's pools 0: end lines and limits the scene
    // never reaches.
    for (uint32_t a = 0x8C0A1778; a < 0x8C0A8F00; a += 4)
      image.f32(a, 0.0f, "chapter 3 literal");
    for (uint32_t i = 0; i < 4; ++i)
      image.u32(kCh3GateModels + 4 * i, 0x80010, "gate model");
    square(0x8C0E1C6C, 1.0f);
    square(0x8C0E1C8C, 1.0f);
    square(0x8C0E1D0C, 1.0f);
    square(0x8C0E1D9C, 1.0f);
    square(0x8C0E1DBC, 1.0f);
    square(0x8C0E2028, 1.0f);
    // Two outlines of four pairs each: the first eight floats repeat 1, -1 and the last eight
    // repeat -1, 1.
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(0x8C0E1FA4 + 4 * i, i < 8 ? (i & 1 ? -1.0f : 1.0f) : (i & 1 ? 1.0f : -1.0f), "outline");
    for (uint32_t i = 0; i < 24; i += 4)
      image.f32(0x8C0E1DDC + i, 0.0f, "emitter points");
    // Only the last of the eight floats is non-zero.
    for (uint32_t i = 0; i < 8; ++i)
      image.f32(0x8C0E1DF4 + 4 * i, i == 7 ? 10.0f : 0.0f, "path");
    for (uint32_t i = 0; i < 48; i += 4)
      image.f32(0x8C0E6340 + i, 0.0f, "muzzles");

    // Four lanes whose next record is far off.
    for (uint32_t l = 0; l < 4; ++l) {
      // Each table is a single record, which carries 0x80 as the last record does in the
      // two-record table further down.
      lane_record(kLanes + 0x100 * l, 0x80, 1e9f);
      game::ch3LaneStart(static_cast<uint8_t>(l), kLanes + 0x100 * l);
    }
    // Twelve scenery tasks high above the play area.
    for (uint32_t i = 0; i < 4; ++i) {
      // One block serves three creators. Its byte at 56 is 0 for the gate and is set to 2 before
      // the wall and the pillars, so the order of these lines counts. Four rounds of three give
      // the twelve tasks.
      uint32_t b = block(0, 0.0f, 60000.0f);
      game::ch3Gate(b);
      guest::write8(b + 56, 2);
      game::ch3Wall(b);
      game::ch3PillarsCreate(b);
    }
    // Two swinging rows.
    for (uint32_t i = 0; i < 2; ++i) {
      // Both rows reuse block 1, which is cleared again each time round. They differ only in the
      // byte at 57, which is 0 for the first and 1 for the second.
      const uint32_t b = block(1, 0.0f, 60000.0f);
      guest::write_float(b + 24, 0.0f);
      guest::write_float(b + 28, 10.0f);
      guest::write_float(b + 32, 256.0f);
      guest::write8(b + 57, static_cast<uint8_t>(i));
      guest::write8(b + 58, 3);
      game::ch3BlockRow(gptr<Word>(b));
    }
    // Forty enemies away from the scenery.
    game::ch3Ring(block(2, 500.0f, 60000.0f));
    game::ch3Ring(block(3, 600.0f, 60000.0f));
    game::ch3Grid(block(4, 700.0f, 60000.0f));
    // Ten here and the nine droppers below leave 21 of the forty enemies to the two rings and the
    // grid.
    for (uint32_t i = 0; i < 10; ++i)
      game::ch3BlockEnemyCreate(block(5, 800.0f + 10.0f * static_cast<float>(i), 60000.0f));
    for (uint32_t i = 0; i < 9; ++i)
      game::ch3DropperCreate(block(6, 900.0f + 10.0f * static_cast<float>(i), 60000.0f), 100, -1.0f, -0.01f);
    game::ch3LaserFrame(block(7, -500.0f, 60000.0f));
    guest::write8(kBlocks + 0x800 + 56, 0);
    const uint32_t g = block(8, -600.0f, 60000.0f);
    guest::write8(g + 56, 1);
    game::ch3Gunship(g);
  }

  // List 0 is updated before the scenery is emptied, and lists 1 to 4 then file into an empty one.
  // Moving the clear below the loop would leave the draws without this frame's filings.
  void frame() {
    game::taskRunList(0);
    game::sceneryClear();
    for (int l = 1; l <= 4; ++l)
      game::taskRunList(l);
    for (int l = 0; l <= 5; ++l)
      game::taskDrawList(l);
  }
};

void BM_Chapter3Frame(benchmark::State& state) {
  // Guest memory has to exist before the scene's constructor writes to it.
  hw::memory();
  Scene scene;
  for (auto _ : state)
    scene.frame();
  state.SetLabel("4 lanes, 12 scenery, 2 rows, 40 enemies, a laser frame, a gunship");
}
BENCHMARK(BM_Chapter3Frame)->Unit(benchmark::kMicrosecond);

// Times a single lane update called directly, not through the task lists, with the lane set back
// before each call so that every one does the same work.
void BM_LaneFiresOneRecord(benchmark::State& state) {
  hw::memory();
  Scene scene;
  const uint32_t table = kLanes + 0x1000;
  // The first record, at distance 0, is due at once. The second is 1e9 away, so the update fires
  // one record and stops there.
  scene.lane_record(table, 0x00, 0.0f);
  scene.lane_record(table + kLaneRecordSize, 0x80, 1e9f);
  game::ch3LaneStart(0, table);
  // A separate task with 16 bytes of data, which the loop below drives by hand.
  const uint32_t lane = game::taskCreate(game::chapter3::stage::at::kCh3LaneUpdate, 0, 16, 6);
  for (auto _ : state) {
    // Undoes what the last update changed: the state, the lane's position value and the pointer to
    // its next record. Without this the second call would find only the far record and fire
    // nothing. These three small writes are part of the time measured.
    guest::write8(lane + kLaneState, 1);
    guest::write_float(lane + kLaneB, 0.0f);
    guest::write32(lane + kLaneRecord, table);
    game::ch3LaneUpdate(lane, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  }
}
BENCHMARK(BM_LaneFiresOneRecord)->Unit(benchmark::kNanosecond);

} // namespace
