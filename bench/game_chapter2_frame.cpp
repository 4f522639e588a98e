// One play frame of chapter 2's stage: 12 small blocks with their scenery
// polygons and two guns each, 20 hunters, 2 laser ships in the middle of their
// lasers, 11 sway ships and the three backgrounds, every task list updated
// and drawn (taskRunList, taskDrawList) with this frame's scenery and hit
// filings started afresh. The population is made once; the frames run on.
// The model and sprite drawing, the sounds and the shots fired are doubles
// answering at once, so the figure is the chapter's code and the framework
// under it, not the renderer's.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "game/chapter2/chapter2.h"
#include "game/chapter2/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"

namespace {

using namespace game::chapter2::stage;

// The regions must not overlap. The heap's 0x100000 bytes end exactly where kMatrices begins, the
// two ships take 0x200 bytes each from kShips, and the last parameter record used (n = 60) starts
// at 0x8C343C00, above kTree and kSpheres.
constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x100000, kMatrices = 0x8C300000, kCamera = 0x8C310000,
                   kShips = 0x8C310100, kParams = 0x8C340000, kSpheres = 0x8C33F000, kTree = 0x8C33E000;

// What draws, sounds and fires, answered at once.
constexpr uint32_t kDoubled[] = {0x8C06899C, 0x8C07BB88, 0x8C07BB64, 0x8C07BBE8, 0x8C068F6C, 0x8C0690DC, 0x8C06B1A8,
                                 0x8C06C3D0, 0x8C06C844, 0x8C06C5E4, 0x8C06C9BC, 0x8C06C4A8, 0x8C06CA48, 0x8C06C8B4,
                                 0x8C07C964, 0x8C081470, 0x8C07D1B8, 0x8C07F5D0, 0x8C07FFC0, 0x8C06CDA4};

// Clears whole words from the first address up to, but not including, the second. For example
// zero(sphere, sphere + 12) clears three words and leaves the fourth alone. The span should be a
// multiple of 4, or the last write runs past its end.
void zero(uint32_t from, uint32_t to) {
  for (uint32_t a = from; a < to; a += 4)
    guest::write32(a, 0);
}

// The guest memories made and cleared before the image is poisoned.
struct Memories {
  Memories() { testkit::clear_guest_memory(); }
};

struct Scene {
  // Members are built in the order they are declared, so this one has to stay above image. Placed
  // below it, the clearing would run over an image already set up.
  Memories memories;
  testkit::ImageData image;
  // Held by pointer so that a double keeps its address while the vector grows. They stay in place
  // as long as the scene, since the frames call them as well as the constructor.
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;

  void f(uint32_t a, float v) { image.f32(a, v, "a constant of the chapter"); }
  // Prepares record n and returns its address, with x at offset 0 and y at 4. Only the first 64
  // bytes are cleared, which covers every offset the callers fill in afterwards (24, 28, 57 and
  // 58). The groups use separate numbers: 0 to 11, 20 to 39, 40 and 41, and 50 to 60.
  uint32_t params(uint32_t n, float x, float y) {
    const uint32_t p = kParams + 0x100 * n;
    zero(p, p + 64);
    guest::write_float(p, x);
    guest::write_float(p + 4, y);
    return p;
  }

  // The order matters: heap, task lists, matrices, camera and ships first, then the constants and
  // doubles, and the creators last, because they run real chapter code over all of it.
  Scene() {
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(image);
    // Non-zero filler, so code that takes a fresh heap block to be zero does not get its zeros by
    // luck. The mask turns the address into an offset in guest::ram, here 0x200000.
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    zero(0x8C15C500, 0x8C15C5A0);
    zero(0x8C1CAE00, 0x8C1CB200);
    zero(0x8C1D13C0, 0x8C1D1560);
    game::taskInitLists();
    // The diagonal of a 4 by 4 matrix held as 16 floats is entries 0, 5, 10 and 15, the multiples
    // of 5.
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    // Address 0 stands for the current matrix of the stack, so the stack has to be set up by the
    // line above first.
    game::njUnitMatrix(gptr<float>(0));
    guest::write32(kCamera + game::player::kCameraPlaneDepth, 10);
    guest::write32(game::player::kCurrentCamera, kCamera);
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, kShips + 0x200 * p);
      guest::write_float(kShips + 0x200 * p + game::player::kPosition, p == 0 ? -50.0f : 50.0f);
      guest::write_float(kShips + 0x200 * p + game::player::kPosition + 4, -80.0f);
    }
    game::hitSlotsInit();
    zero(game::enemies::kScriptGroups, game::enemies::kScriptGroups + 20);
    image.u8(game::enemies::kHitGaugeSlot, 255, "gauge slot");
    image.f32(0x8C078FF0, 0.5f, "radius unit");
    image.f32(0x8C07910C, 0.25f, "radius unit");
    image.f32(0x8C079184, 1000.0f, "view margin");
    image.f32(0x8C079188, 1000.0f, "view margin");
    for (uint32_t k = 0; k < 3; ++k)
      image.u32(game::enemies::kHitEntryWords + 4 * k, 4, "placed words");
    // Each list gets its own 16-byte sphere: a centre of three zeros, then a radius of 1. The
    // third list, with n = 2, points at kSpheres + 32.
    uint32_t n = 0;
    for (uint32_t list :
         {0x8C0D14D0u, 0x8C0D14D8u, 0x8C0D1500u, 0x8C0D1518u, kCh2LaserShapesA, kCh2LaserShapesB, kCh2SmallShapes}) {
      const uint32_t sphere = kSpheres + 16 * n++;
      image.u32(list, 0x81, "one sphere");
      image.u32(list + 4, sphere, "its sphere");
      zero(sphere, sphere + 12);
      guest::write_float(sphere + 12, 1.0f);
    }
    for (uint32_t a : {0x8C07F86Cu, 0x8C07F870u, 0x8C07FDC0u, 0x8C07FDC4u, 0x8C07F864u, 0x8C07FDB8u, 0x8C07FDB4u})
      f(a, 1.0f);
    // Blocks, guns and polygons.
    f(0x8C096D78, 50.0f), f(0x8C09B5CC, 40.0f), f(0x8C09B62C, 0.0f), f(0x8C097020, -100.0f), f(0x8C09702C, 2.0f),
        f(0x8C09703C, 0.5f);
    // Four x, y corners in order round a square of side 8 centred on the origin.
    const float square[8] = {-4, -4, 4, -4, 4, 4, -4, 4};
    for (uint32_t i = 0; i < 8; ++i)
      f(kCh2SmallOutline + 4 * i, square[i]);
    // Each slot is four words, of which only the first is non-zero: -3.0 for slot 0 and 3.0 for
    // slot 1. The float goes in as its bits because the image writer takes an integer, and integer
    // 0 has the same bits as 0.0f.
    for (uint32_t s = 0; s < 2; ++s)
      for (uint32_t i = 0; i < 4; ++i)
        image.u32(kCh2GunSlots + 16 * s + 4 * i, i == 0 ? std::bit_cast<uint32_t>(s == 0 ? -3.0f : 3.0f) : 0, "slot");
    for (uint32_t i = 0; i < 3; ++i)
      f(kCh2GunMuzzle + 4 * i, i == 1 ? 1.0f : 0.0f);
    // Hunters.
    for (auto [a, v] : {std::pair{0x8C098498u, 1.0f},
                        {0x8C0983B4u, 2.0f},
                        {0x8C0983BCu, 0.5f},
                        {0x8C0983C4u, 0.5f},
                        {0x8C0983CCu, 10430.378f},
                        {0x8C0983D8u, 0.5f},
                        {0x8C0983E0u, 1.0f}})
      f(a, v);
    // Laser ships.
    for (auto [a, v] : {std::pair{0x8C09A2C8u, 0.0f}, {0x8C099B40u, 0.0f}})
      f(a, v);
    // Four words to a muzzle, the first holding the muzzle's number as a float: word 0 is 0, word
    // 4 is 1, word 8 is 2, and the words between are 0.
    for (uint32_t k = 0; k < kCh2LaserMuzzleCount * 4; ++k)
      f(kCh2LaserMuzzles + 4 * k, static_cast<float>(k % 4 == 0 ? k / 4 : 0));
    for (uint32_t i = 0; i < 3; ++i)
      f(kCh2LaserGlowPoint + 4 * i, 0.0f);
    // Sway ships and backgrounds.
    f(0x8C09B008, -1000.0f), f(0x8C09B00C, 100.0f), f(0x8C09B010, 0.0f);
    image.u32(0x8C0A019C, 0, "background 01's first scroll");
    const char* names[3] = {"BG00", "BG00B", "BG01"};
    const uint32_t name_at[3] = {kCh2NameBg00, kCh2NameBg00b, kCh2NameBg01};
    // The same name goes into the chapter's constant and into bank records 4, 5 and 6, so that the
    // two agree when the background creators run below.
    for (uint32_t b = 0; b < 3; ++b) {
      image.text(name_at[b], names[b], "bank name");
      const uint32_t bank = game::core::kBanks + game::core::kBankSize * (4 + b);
      // The bound includes the terminating zero, so BG00 writes five bytes. Without it the name
      // would run on into whatever the record held before.
      for (uint32_t i = 0; i <= std::strlen(names[b]); ++i)
        guest::write8(bank + i, static_cast<uint8_t>(names[b][i]));
      guest::write8(bank + game::core::kBankState, 0);
    }
    for (uint32_t a : kDoubled) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct();
    }
    // Unlike the doubles above, this one is given an answer: the address of the scene's tree area.
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(0x8C068AE4));
    doubles.back()->direct().returns(kTree);
    // The population.
    for (uint32_t i = 0; i < 12; ++i) {
      // The blocks stand 10 apart from x = -55 to x = 55. Both guns are attached to the block
      // returned here, so it has to be made before them.
      const uint32_t b = game::ch2SmallBlock(params(i, -55.0f + 10.0f * static_cast<float>(i), 30.0f));
      game::ch2GunCreate(b, 0, 0, 0x1F);
      game::ch2GunCreate(b, 1, 1, 0x1F);
    }
    for (uint32_t i = 0; i < 20; ++i) {
      const uint32_t p = params(20 + i, -40.0f + 4.0f * static_cast<float>(i), 60.0f);
      guest::write8(p + 57, 200);
      game::ch2Hunter1Create(p, 0, 0.0f, 0.0f);
    }
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t p = params(40 + i, i == 0 ? -20.0f : 20.0f, 70.0f);
      guest::write8(p + 57, 2);
      const uint32_t s = game::ch2LaserShipSpawn(p);
      const uint32_t x = guest::read32(s + kShipData);
      guest::write8(x + kFireState, 1);
      // The counter starts far below the length, 161 against 60000, which keeps the ship in
      // mid-fire over a long run of frames. Both are 16-bit fields, so the length cannot go above
      // 65535.
      guest::write16(x + kFireCounter, 161);
      guest::write16(x + kFireLength, 60000);
    }
    for (uint32_t i = 0; i < 11; ++i) {
      const uint32_t p = params(50 + i, 0.0f, 90.0f);
      guest::write_float(p + 24, -50.0f + 10.0f * static_cast<float>(i));
      guest::write_float(p + 28, 10.0f);
      guest::write8(p + 58, 1);
      game::ch2SwayCreate(p);
    }
    game::ch2Bg00Create();
    game::ch2Bg00bCreate();
    game::ch2Bg01Create();
  }

  // The filings are emptied first, or those of earlier frames would pile up and each frame would
  // cost more than the last. All seven lists are updated before the first is drawn.
  void frame() {
    game::sceneryClear();
    game::hitListsClear();
    for (int32_t l = 0; l < 7; ++l)
      game::taskRunList(l);
    for (int32_t l = 0; l < 7; ++l)
      game::taskDrawList(l);
  }
};

void Chapter2Frame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state)
    scene.frame();
  // The tasks still running after the frames: the population did not end.
  uint32_t tasks = 0;
  // A list's entry is 8 bytes with the first task at its start, and a zero link ends the chain.
  for (uint32_t l = 0; l < 7; ++l)
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * l); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      ++tasks;
  // As a scale to read this by, the constructor makes 72 creator calls: 12 blocks, 24 guns, 20
  // hunters, 2 laser ships, 11 sway ships and 3 backgrounds.
  state.counters["tasks"] = tasks;
}
BENCHMARK(Chapter2Frame)->Unit(benchmark::kMicrosecond);

} // namespace
