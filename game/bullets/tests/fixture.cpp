/*
 * Builds the guest machine state that a bullet test runs on and checks the stack afterwards. SetUp
 * works from the bottom up: stack and guard, heap, task lists, matrices, literal tables, then
 * camera and ships, and it installs the doubles last. The doubles record calls and return an empty
 * result, except the hit initialiser, which fills in the record its caller goes on to use. Tests
 * share nothing but this setup, which is rebuilt for each one.
 */
#include "game/bullets/tests/fixture.h"

#include <cstring>

#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace bullettest {

namespace {


constexpr uint32_t kAddresses[] = {kPlayerAbsorb, kHitInit,        kHitFile,
                                   kSceneryHit,   kAnimStart,      kAnimStep,
                                   kEffectBurst,  kSpriteAtMatrix, kSpriteAtMatrixDepth,
                                   kSpriteAtMatrixOffset};

} // namespace

Callees::Callees() {
  for (const uint32_t a : kAddresses) {
    doubles_[a] = std::make_unique<testkit::DispatchDouble>(a);
    doubles_[a]->direct();
  }
  // A hit record's fields as initialisation leaves them (its shapes aside).
  at(kHitInit).answers([](const CallArgs& a) {
    const uint32_t r = a.int_words[0];
    guest::write16(r, 0);
    guest::write8(r + 2, static_cast<uint8_t>(a.int_words[1]));
    guest::write8(r + 3, 0);
    guest::write16(r + 6, static_cast<uint16_t>(a.int_words[3]));
    guest::write16(r + 8, static_cast<uint16_t>(a.int_words[2]));
    guest::write16(r + 10, static_cast<uint16_t>(a.int_words[2]));
    return CallResult{};
  });
}

void BulletTest::SetUp() {
  GameTest::SetUp();
  guest::sp = 0x8C00F000;
  stack.emplace();
  testkit::install_heap_record(*image);
  // Fills the heap with a pattern before it is initialised, so code that relies on fresh blocks
  // being zero shows up.
  std::memset(guest::ram + (kHeap & 0xFFFFFF), kPattern, kHeapBytes);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
  game::taskInitLists();
  for (uint32_t i = 0; i < 16; ++i)
    image->f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  game::njInitMatrix(gptr<float>(kMatrices), 32);
  game::njUnitMatrix(gptr<float>(0));
  for (uint32_t a = kPoolStart; a < kPoolEnd; a += 4)
    image->f32(a, invented(a), "bullet literal");
  image->f32(kBurstScale, 0.5f, "burst scale factor");
  for (const uint32_t list : {0x8C0D1448u, 0x8C0D1450u, 0x8C0D14A0u}) {
    image->u8(list, 0x81, "shape list: one sphere, the last");
    image->u32(list + 4, 0x8C0D1500, "its sphere");
  }
  // The play area of every member: -100 to 100 in x and y.
  for (const uint32_t b : {0x8C07D068u, 0x8C07CC58u, 0x8C07C940u}) {
    // These addresses lie inside the pool filled by the loop above, so the limits must be written
    // after it or the invented values would replace them.
    literal(b, -100.0f);
    literal(b + 4, 100.0f);
    literal(b + 8, -100.0f);
    literal(b + 12, 100.0f);
  }
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write32(game::core::kFrameCount, 0);
  guest::write32(kCamera + game::player::kCameraPlaneDepth, kPlaneDepth);
  guest::write32(game::player::kCurrentCamera, kCamera);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, kShips[p]);
    game::bullets::put3(kShips[p] + game::player::kPosition, p == 0 ? -50.0f : 50.0f, -80.0f, 0.0f);
  }
  game::randomSeed(1);
  callees = std::make_unique<Callees>();
}

// The guard is checked before the base class takes down the memory it looks at.
void BulletTest::TearDown() {
  stack->check();
  stack.reset();
  GameTest::TearDown();
}

// Moves on 16 bytes for 12 bytes of data, so points made in one test do not overlap.
uint32_t BulletTest::point(float x, float y, float z) {
  const uint32_t at = scratch_;
  scratch_ += 16;
  game::bullets::put3(at, x, y, z);
  return at;
}

// A list head takes 8 bytes, so this walks list 4. Tasks with a nonzero countdown are ending but
// still linked, and are left out.
uint32_t BulletTest::live() {
  uint32_t n = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + game::core::kTaskNext))
    if (guest::read8(t + game::core::kTaskCountdown) == 0)
      ++n;
  return n;
}

} // namespace bullettest
