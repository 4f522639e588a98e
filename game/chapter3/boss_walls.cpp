// The ring boss's walls: a fixed ring of fourteen four-sided pieces and an
// octagon that turns with the lasers, added to the frame's scenery at the
// boss's centre while it attacks.
#include "game/chapter3/boss_common.h"
#include "game/enemies/enemies.h"

namespace game {

using namespace chapter3::boss;

void ch3BossWalls(uint32_t boss) {
  CARRIED_ENTRY("ch3BossWalls", kWalls, boss);
  const uint32_t W = taskCreate(kWallsUpdate, 0, kWallsSize, 1);
  if (W == 0)
    return;
  guest::write32(W + kWlBoss, boss);
  for (uint32_t i = 0; i < kWallPieces; ++i) {
    const uint32_t vertices = W + kWlRingVertices + 32 * i;
    copy_words(vertices, kRingVertices, 8);
    polygonInit(gptr<unsigned short>(W + kWlRingPolygons + 24 * i), raw_word<unsigned int, float>(vertices), 4);
  }
  for (uint32_t i = 0; i < kWallPieces; ++i)
    polygonRotate(static_cast<int>(W + kWlRingPolygons + 24 * i), gptr<float>(kRingVertices),
                  static_cast<int>(i * kWallStep));
  copy_words(W + kWlCoreVertices, kCoreVertices, 16);
  polygonInit(gptr<unsigned short>(W + kWlCorePolygon), raw_word<unsigned int, float>(W + kWlCoreVertices), 8);
}

void ch3BossWallsUpdate(gptr<uint8_t> walls) {
  CARRIED_ENTRY("ch3BossWallsUpdate", kWallsUpdate, walls);
  const uint32_t W = walls.addr;
  const uint32_t B = guest::read32(W + kWlBoss);
  if (!live(B, kBossUpdate) || guest::read8(B + kBsAttacking) == 0) {
    taskEnd(W);
    return;
  }
  const gptr<float> at(B + kBsPosition);
  for (uint32_t i = 0; i < kWallPieces; ++i)
    sceneryAdd(at, gptr<Polygon>(W + kWlRingPolygons + 24 * i));
  polygonRotate(static_cast<int>(W + kWlCorePolygon), gptr<float>(kCoreVertices), rds(B + kBsLaserAngle));
  sceneryAdd(at, gptr<Polygon>(W + kWlCorePolygon));
}

} // namespace game
