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
#include "game/player/callees.h"
#include "game/stage/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace bosstest {

inline constexpr uint32_t kPlayer0 = testkit::ChapterTest::kShips[0], kPlayer1 = testkit::ChapterTest::kShips[1];
inline constexpr uint32_t kTree = 0x8C330000;    // a fake node tree of 10 nodes
inline constexpr uint32_t kObjects = 0x8C331000; // its objects, 0x40 apart

// Addresses of the services the tests double.
namespace at {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kModelDrawMotion = game::player::callee::kModelDrawMotion,
                          kModelMotionStep = game::player::callee::kModelMotionStep,
                          kEffectFollowScaled = game::player::callee::kEffectFollowScaled,
                          kExplosionBurst = game::player::callee::kExplosionBurst,
                          kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth,
                          kLightOn = game::player::callee::kLightOn, kBossStateSet = game::stage::callee::kBossStateSet,
                          kEnemyModel3Create = 0x8C07FC0C, kBulletVanish = 0x8C07C3AC, kBulletAbsorbed = 0x8C07C7A4,
                          kSceneryHit = game::player::callee::kSceneryHit;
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
  // Laid at the start; checked after each frame run() runs and at the end.
  std::unique_ptr<testkit::StackWatch> stack_;
};

} // namespace bosstest
