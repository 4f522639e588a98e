// The player ships as a play frame meets them: the updates and draws of task
// lists 2 and 4 with both ships holding the shot button and 24 homing lasers
// circling a target, and the update and draw of one laser. Callees that are
// not carried yet are answered by doubles.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "game/core/core.h"
#include "game/player/tests/fixture.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"

namespace {

using namespace game::player;
using playertest::invented;

// syMallocInit gets 0x400000 bytes from here, so the heap ends at 0x8C600000, and the matrix stack
// at 0x8C700000 lies above it.
constexpr uint32_t kHeap = 0x8C200000;
constexpr uint32_t kTarget = 0x8C320000;
constexpr uint32_t kLaunch = 0x8C320040;

// The image, heap, matrices, camera and two players in play.
struct Scene {
  testkit::ImageData image;
  playertest::Callees callees;
  uint32_t players[2] = {};

  Scene() {
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), 0x400000);
    game::taskInitLists();
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(0x8C700000), 32);
    for (uint32_t a = playertest::kPoolStart; a < playertest::kPoolEnd; a += 4)
      image.f32(a, invented(a), "player literal");
    for (uint32_t i = 0; i < 7; ++i)
      image.u32(kButtonMasks + 4 * i, playertest::kMasks[i], "button mask");
    // The play area, shot bounds, and laser speeds of a stage.
    const std::pair<uint32_t, float> stage[] = {
        {0x8C076550, -100.0f},    {0x8C076554, 100.0f},     {0x8C076558, -100.0f},   {0x8C07655C, 100.0f},
        {0x8C0775E4, -120.0f},    {0x8C0775E8, 120.0f},     {0x8C0775EC, -120.0f},   {0x8C0775F0, 120.0f},
        {0x8C077B70, -120.0f},    {0x8C077B74, 120.0f},     {0x8C077B78, -120.0f},   {0x8C077B7C, 120.0f},
        {0x8C077DD0, 1.05f},      {0x8C077DD4, 4.0f},       {0x8C077D70, 0.95f},     {0x8C077D74, 1.0f},
        {0x8C0761C4, 6.0f},       {0x8C076284, 6.0f},       {0x8C077058, 1.0f},      {0x8C076078, 2.0f},
        {0x8C077C70, 10430.378f}, {0x8C077BD8, 10430.378f}, {0x8C07810C, 10430.378f}};
    // Written after the literal pool was filled with invented values, so these numbers stand
    // wherever an address also lies in the pool.
    for (const auto& [a, v] : stage)
      guest::write_float(a, v);
    // The gap of 28 bytes is the seven button masks of four bytes written above; filling it here
    // would replace them.
    for (uint32_t a = 0x8C0D1210; a < 0x8C0D13A0; a += 4)
      if (a < kButtonMasks || a >= kButtonMasks + 28)
        image.u32(a, 0x3F000000u, "player table word");
    for (const uint32_t a : {game::stage::kJoinedPlayers, game::core::kSceneId, game::stage::kBattleFlags,
                             game::stage::kSpecialMode, game::core::kVerticalScreen})
      guest::write8(a, 0);
    // The loop above clears this byte too, so the 3 has to be written after it.
    guest::write8(game::stage::kJoinedPlayers, 3);
    guest::write32(game::stage::kDemoInputPointer, 1); // input written here, not read from pads
    guest::write32(kCurrentCamera, 0);
    game::cameraCreate(gptr<float>(0));
    // cameraCreate leaves the new camera's address in kCurrentCamera, so its fields can be set
    // only from here on.
    const uint32_t c = guest::read32(kCurrentCamera);
    guest::write8(c + kCameraFlatView, 1);
    guest::write32(c + kCameraPlaneDepth, 0);
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write8(kSavedPolarity + p, static_cast<uint8_t>(p));
      guest::write8(kLives + p, 3);
      guest::write16(kEnergy + 2 * p, 0);
      // Polarity, lives and energy are in place before the player is created. The mode and flags
      // are fields of the player itself, so they wait until its address can be read from kPlayers.
      game::playerCreate(static_cast<int>(p));
      players[p] = guest::read32(kPlayers + 4 * p);
      guest::write8(players[p] + kMode, 2);
      guest::write8(players[p] + kFlags, 0);
      guest::write16(players[p] + kShipHit + 8, 1);
    }
    // A target that never dies: the lasers circle it.
    guest::write_float(kTarget, 0.0f);
    guest::write_float(kTarget + 4, 60.0f);
    guest::write_float(kTarget + 8, 0.0f);
    callees.at(callee::kLaserTarget).returns(4);
    callees.at(callee::kHitSlotTargetable).returns(1);
    callees.at(callee::kHitSlotUsed).returns(1);
    // The position is answered as an address, that of the three floats (0, 60, 0) just written.
    callees.at(callee::kHitSlotPosition).returns(kTarget);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(kLaunch + i, 0);
  }
  // The first argument alternates between 0 and 1, so 24 lasers give twelve of each. The fourth
  // grows by 0x1555 (5461) a laser: twelve steps come to 65532, just short of 65536, so the values
  // go round a 16-bit turn about twice.
  void lasers(int n) {
    for (int i = 0; i < n; ++i)
      game::playerLaserCreate(static_cast<char>(i & 1), 1, gptr<float>(kLaunch), i * 0x1555, 2.0f);
  }
  void shoot() {
    for (uint32_t p = 0; p < 2; ++p)
      guest::write8(kPlayerInput + 2 * p, 0x10);
  }
};

// Nothing is reset between iterations: the ships, shots and lasers carry on from one frame to the
// next. hw::memory() comes before the scene because the constructor writes guest memory.
void PlayFrameTwoShipsFiring24Lasers(benchmark::State& state) {
  hw::memory();
  Scene scene;
  scene.lasers(24);
  for (auto _ : state) {
    // Written again before each frame, so both ships see the button held whatever the last update
    // did with the byte.
    scene.shoot();
    game::taskRunList(2);
    game::taskRunList(4);
    game::taskDrawList(2);
    game::taskDrawList(4);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(PlayFrameTwoShipsFiring24Lasers);

void LaserUpdateAndDraw(benchmark::State& state) {
  hw::memory();
  Scene scene;
  scene.lasers(1);
  // Each list takes eight bytes, and the second word leads to the task added last, so it is read
  // right after the laser is made. The 24 steps over the task header to the laser's own fields.
  const uint32_t laser = guest::read32(game::core::kTaskLists + 8 * 2 + 4) + 24;
  for (int i = 0; i < 30; ++i)
    game::playerLaserUpdate(gptr<unsigned char>(laser)); // a full ribbon
  for (auto _ : state) {
    // Called directly and not through the task lists, so neither the ships nor the task runner
    // count in the figure.
    game::playerLaserUpdate(gptr<unsigned char>(laser));
    game::playerLaserDraw(static_cast<int>(laser));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(LaserUpdateAndDraw);

} // namespace
