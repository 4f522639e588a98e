// The close's functions that keep points, vectors and size pairs in their
// guest stack frames write only inside them: each called alone on the path
// that writes its frame, with the callees it hands them to doubled (a
// callee's frame would cover a stray write).
#include <gtest/gtest.h>

#include <bit>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/enemies/globals.h"
#include "runtime/guest.h"
#include "testkit/random_draws.h"

namespace bosstest {
namespace {

using namespace game::chapter3::boss;

constexpr uint32_t kTaskCreate = game::draw::callee::kTaskCreate;

class StackFrames : public BossTest {
protected:
  // A zeroed block of 256 bytes at a free address.
  static uint32_t block(uint32_t n) {
    const uint32_t b = 0x8C348000 + 0x100 * n;
    for (uint32_t a = 0; a < 0x100; a += 4)
      guest::write32(b + a, 0);
    return b;
  }
};

TEST_F(StackFrames, ArmBlocksBurstsShotsAndTheMidBossDrawsKeepTheirTemporariesInsideTheirFrames) {
  quiet();
  for (const uint32_t a : {at::kExplosionBurst, at::kSoundEffect, at::kMatrixCalcPoint, at::kModelDrawNodes,
                           at::kHitFile, at::kEnemyModelDraw})
    dbl(a);
  testkit::DispatchDouble& light = dbl(at::kLightOn);
  testkit::DispatchDouble& glow = dbl(at::kSpriteAtMatrixDepth);
  const testkit::RandomDraws random;
  // The vector from an angle writes its output, as the real one does, without
  // a frame of its own.
  testkit::DispatchDouble vector(0x8C06D5A0);
  vector.direct().answers([](const CallArgs& a) {
    guest::write_float(a.int_words[1], std::bit_cast<float>(a.float_words[0]));
    guest::write_float(a.int_words[1] + 4, 0.0f);
    guest::write_float(a.int_words[1] + 8, 0.0f);
    return CallResult{};
  });

  // An arm block of a broken boss: its burst's zero velocity.
  const uint32_t boss = block(0), arm = game::taskCreate(kArmUpdate, 0, 64, 1);
  ASSERT_NE(arm, 0u);
  guest::write32(arm + kAmBoss, boss);
  guest::write8(boss + kBsBroken, 1);
  const uint32_t arm_block = block(1) + game::core::kTaskHeader;
  guest::write32(arm_block + kBkArm, arm);
  testkit::expect_in_frames("ch3BossArmBlockUpdate",
                            [&] { game::ch3BossArmBlockUpdate(gptr<uint8_t>(arm_block), 0.0f, 0.0f, 0.0f, 0.0f); });

  // A segment's burst: its point and velocity.
  const uint32_t segment = block(2);
  guest::write32(segment + kSgBoss, boss);
  testkit::expect_in_frames("ch3BossSegmentBurst",
                            [&] { game::ch3BossSegmentBurst(gptr<uint8_t>(segment), 1.0f, 0.0f, 0.0f, 0.0f); });

  // A shot: its velocity, made before the task (none here).
  {
    testkit::DispatchDouble create(kTaskCreate);
    create.direct();
    const uint32_t start = block(3);
    testkit::expect_in_frames("ch3BossBullet", [&] { game::ch3BossBullet(1, gptr<float>(start), 0x4000, 2.0f, 0.0f); });
    EXPECT_EQ(create.calls().size(), 1u);
  }

  // The mid-boss lit by a hit on both halves: the light's point.
  const uint32_t mid = block(4);
  guest::write8(mid + kMbHitA + game::enemies::kHitBits, 1);
  guest::write8(mid + kMbHitB + game::enemies::kHitBits, 1);
  testkit::expect_in_frames("ch3MidBossDraw", [&] { game::ch3MidBossDraw(mid, 0.0f, 0.0f, 0.0f, 0.0f); });
  EXPECT_EQ(light.calls().size(), 1u);

  // A pod while the pods fire: its glow's size pair.
  const uint32_t pod = block(5);
  guest::write32(pod + kPodMidBoss, mid);
  guest::write8(mid + kMbPodsFiring, 1);
  testkit::expect_in_frames("ch3MidBossPodDraw", [&] { game::ch3MidBossPodDraw(gptr<uint8_t>(pod)); });
  EXPECT_EQ(glow.calls().size(), 1u);
}

} // namespace
} // namespace bosstest
