/*
 * Brings guest memory to a known state before each test and turns plain numbers into shapes and
 * hit records. SetUp builds the heap first, then the task lists, the matrix stack, the image
 * values and the camera, and empties the hit lists last. The helpers build on each other:
 * spheres_list writes a list, sphere_list wraps it for one sphere, and make hands that to hitInit.
 * Reusing a number n overwrites the earlier list or record, while filed reads back what the code
 * under test has linked.
 */
#include "game/enemies/tests/fixture.h"

#include <cstring>

#include "game/player/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace enemytest {

using namespace game::enemies;

void EnemyTest::SetUp() {
  GameTest::SetUp();
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(*image);
  // Fills the heap with a nonzero pattern, so code that counts on fresh blocks being zero fails
  // visibly.
  std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
  game::taskInitLists();
  for (uint32_t i = 0; i < 16; ++i)
    image->f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  game::njInitMatrix(gptr<float>(kMatrices), 32);
  game::njUnitMatrix(gptr<float>(0));
  image->f32(0x8C078FF0, kUnitBound, "kind-0 radius unit, bound");
  image->f32(0x8C07910C, kUnitPlaced, "kind-0 radius unit, placed");
  image->f32(0x8C079184, kMarginX, "view margin x");
  image->f32(0x8C079188, kMarginY, "view margin y");
  image->f32(0x8C079A10, kWeightUp, "laser weight, dy above");
  image->f32(0x8C079A14, kWeightX, "laser weight, dx");
  for (uint32_t k = 0; k < 3; ++k) {
    image->u32(kHitEntryWords + 4 * k, 4, "placed words per entry kind");
    image->u16(kHitSoundNumbers + 2 * k, kSounds[k], "hit sound number");
  }
  image->u8(kHitGaugeSlot, 255, "gauge slot");
  guest::write8(game::core::kVerticalScreen, 1);
  guest::write32(game::player::kCurrentCamera, kCamera);
  guest::write32(kCamera + game::player::kCameraPlaneDepth, 0);
  game::hitListsClear();
}

uint32_t EnemyTest::spheres_list(uint32_t n, std::initializer_list<std::initializer_list<float>> spheres) {
  const uint32_t list = kLists + 0x100 * n;
  // Entries are 8 bytes and their spheres 16, starting 0x80 into the list. With lists 0x100 apart,
  // a ninth sphere would run into list n + 1.
  const uint32_t data = list + 0x80;
  uint32_t i = 0;
  for (const auto& s : spheres) {
    // Tag 1 marks a sphere and 0x80 the last entry; without that bit a reader would walk on into
    // unrelated memory.
    const bool end = i + 1 == spheres.size();
    guest::write32(list + 8 * i, end ? 0x81 : 0x01);
    guest::write32(list + 8 * i + 4, data + 16 * i);
    uint32_t k = 0;
    for (const float v : s)
      guest::write_float(data + 16 * i + 4 * k++, v);
    ++i;
  }
  return list;
}

uint32_t EnemyTest::sphere_list(uint32_t n, float x, float y, float z, float r) {
  return spheres_list(n, {{x, y, z, r}});
}

uint32_t EnemyTest::make(uint32_t n, uint8_t kind, uint16_t hp, uint16_t damage, float x, float y, float r) {
  const uint32_t list = sphere_list(n, x, y, 0.0f, r);
  game::hitInit(gptr<game::HitRecord>(record(n)), kind, hp, damage, gptr<game::HitEntry>(list),
                gptr<game::HitEntry>(list));
  return record(n);
}

std::vector<uint32_t> EnemyTest::filed(uint32_t n) const {
  std::vector<uint32_t> out;
  for (uint32_t e = guest::read32(kHitLists + 8 * n); e != 0; e = guest::read32(e + kFiledNext))
    out.push_back(guest::read32(e + kFiledRecord));
  return out;
}

} // namespace enemytest
