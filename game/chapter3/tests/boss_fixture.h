// The boss half's test fixture: a chapter test (real heap and task lists,
// matrix stack, camera, two ships) with chosen values at the image literals and tables the
// half reads, and doubles at the services whose inside these tests do not
// look at.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "runtime/guest.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace bosstest {

inline constexpr uint32_t kPlayer0 = testkit::ChapterTest::kShips[0], kPlayer1 = testkit::ChapterTest::kShips[1];
inline constexpr uint32_t kTree = 0x8C330000;    // a fake node tree of 10 nodes
inline constexpr uint32_t kObjects = 0x8C331000; // its objects, 0x40 apart

// Addresses of the services the tests double.
namespace at {
inline constexpr uint32_t kModelDraw = 0x8C06899C, kModelDrawNodes = 0x8C068CF8, kModelDrawMotion = 0x8C068DA0,
                          kModelNodeTreeCreate = 0x8C068AE4, kModelMotionStep = 0x8C06B1A8, kSyFree = 0x8C068B5C,
                          kSoundPlay = 0x8C06C3D0, kSoundEffect = 0x8C06C844, kSequenceStop = 0x8C06C4A8,
                          kSequencePlay = 0x8C06C5E4, kSequencePlaying = 0x8C06CDA4, kEffectFollowScaled = 0x8C081470,
                          kBulletFire = 0x8C07D1B8, kLinkBulletCreate = 0x8C07E144, kShockRingFire = 0x8C081BF4,
                          kExplosionBurst = 0x8C080DB4, kEnemyKill = 0x8C07BFD8, kHpGaugeSet = 0x8C07BA08,
                          kHitInitRegistered = 0x8C07904C, kHitInit = 0x8C078FF8, kHitFile = 0x8C079248,
                          kSpriteAtMatrixDepth = 0x8C069160, kLightOn = 0x8C06B738, kEnemyLaserCreate = 0x8C07F454,
                          kBossTimerCreate = 0x8C07B50C, kBossDeathCreate = 0x8C07A6C8, kEffectExplosion = 0x8C080578,
                          kEnemyModelDraw = 0x8C07BB64, kAimAtPlayer = 0x8C07FFC0, kTargetPlayerIndex = 0x8C07FF94,
                          kBossStateSet = 0x8C07A718, kMatrixCalcPoint = 0x8C06D538, kEnemyModel3Create = 0x8C07FC0C,
                          kBulletVanish = 0x8C07C3AC, kBulletAbsorbed = 0x8C07C7A4, kSceneryHit = 0x8C079E64,
                          kSceneryAdd = 0x8C079D24, kStageUnlock = 0x8C06FA30;
} // namespace at

// The float the fixture put at an image literal.
float literal(uint32_t address);

class BossTest : public testkit::ChapterTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // A double at a service, answering direct C++ calls too; kept for the test.
  testkit::DispatchDouble& dbl(uint32_t address, uint32_t r0 = 0);
  // The usual doubles of a frame of this half: drawing, sound, effects and
  // shots, hit records and the aim.
  void quiet();
  // Runs the lists' updates, then their draws, k times.
  void run(int k, std::initializer_list<int> lists = {0, 1, 3, 4});
  // The tasks of list n whose update is u.
  std::vector<uint32_t> tasks_of(int list, uint32_t update) const;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

} // namespace bosstest
