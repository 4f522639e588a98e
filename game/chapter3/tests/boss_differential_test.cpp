// The differential tester runs twins of the sway, the spin-down and the pods'
// placement, built for the SH-4 at the functions' guest addresses, from the
// same snapshot as the carried functions, case by case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/globals.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/twins.h"

namespace testkit::blobs {
// These are defined in other sources; only their addresses are needed here.
extern const Blob sh4_boss_waves_sway, sh4_boss_spin_down, sh4_boss_pod_place;
}

namespace {

using namespace game::chapter3::boss;

// Guest address where the cases lay their structure field by field, with no create call. The pod
// test puts a second structure 0x200 above it.
constexpr uint32_t kData = 0x8C380000;

// Comparing starts after the base set-up and stops before the base tear-down, so the fixture's own
// work stays outside it.
class BossDifferential : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    BossTest::TearDown();
  }
  // The caller writes the guest fields first and passes the call as a closure, so twins_match
  // decides when it runs. EXPECT lets later cases run after a mismatch.
  void expect_match(const std::function<void()>& call, const testkit::Blob& code) {
    EXPECT_TRUE(testkit::twins_match({&code}, call));
  }
};

TEST_F(BossDifferential, SwayMatchesItsMachineCode) {
  // The fixture's sway literals include 7, 8, -7 and -8: 7.5 lies between two of them, -8.0 is on
  // one and -9.0 is past both negative ones.
  const struct {
    float x;
    uint8_t dir, steps;
  } cases[] = {{0.0f, 1, 2}, {7.5f, 1, 3}, {8.0f, 1, 0}, {-7.5f, 0, 4}, {-8.0f, 0, 1}, {-9.0f, 0, 0}, {3.0f, 0, 5}};
  for (const auto& c : cases) {
    guest::write_float(kData + kWvSwayX, c.x);
    guest::write8(kData + kWvSwayDir, c.dir);
    guest::write8(kData + kWvStepsSinceTurn, c.steps);
    expect_match([] { game::ch3MidBossWavesSway(kData); }, testkit::blobs::sh4_boss_waves_sway);
  }
}

TEST_F(BossDifferential, SpinDownMatchesItsMachineCode) {
  // The spins are signed and reach both ends of the 32-bit range. The minimum is written as
  // -0x7FFFFFFF - 1 because 0x80000000 would be an unsigned literal.
  const struct {
    int32_t laser, arm, core;
    uint8_t frame;
  } cases[] = {{5, -3, 0, 0}, {5, -3, 0, 1}, {0, 0, 0, 2}, {1, -1, 0x7FFFFFFF, 4}, {-0x7FFFFFFF - 1, 2, -2, 6}};
  for (const auto& c : cases) {
    guest::write32(kData + kBsLaserSpin, static_cast<uint32_t>(c.laser));
    guest::write32(kData + kBsArmSpin, static_cast<uint32_t>(c.arm));
    guest::write32(kData + kBsCoreSpin, static_cast<uint32_t>(c.core));
    guest::write8(game::core::kPlayFrameCount, c.frame);
    expect_match([] { game::ch3BossSpinDown(kData); }, testkit::blobs::sh4_boss_spin_down);
  }
}

TEST_F(BossDifferential, PodPlaceMatchesItsMachineCode) {
  const uint32_t pod = kData, boss = kData + 0x200;
  guest::write32(pod + kPodMidBoss, boss);
  // At 0x10000 to a turn, 0x2000 is 45 degrees, 0xFFFFF000 is -0x1000 and 0x12345 is past a full
  // turn.
  const struct {
    uint32_t angle;
    uint8_t index;
    float radius, x, y;
  } cases[] = {{0x2000, 0, 8.0f, 10.0f, 20.0f},
               {0x2000, 3, 8.0f, 10.0f, 20.0f},
               {0xFFFFF000, 1, 12.5f, -3.0f, 7.0f},
               {0x12345, 2, 0.0f, 1.0f, 2.0f},
               {0x4000, 1, -4.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    guest::write32(boss + kMbOrbitAngle, c.angle);
    guest::write8(pod + kPodIndex, c.index);
    guest::write_float(boss + kMbOrbitRadius, c.radius);
    guest::write_float(boss + kMbPosition, c.x);
    guest::write_float(boss + kMbPosition + 4, c.y);
    guest::write_float(boss + kMbPosition + 8, 3.0f);
    expect_match([=] { game::ch3MidBossPodPlace(pod); }, testkit::blobs::sh4_boss_pod_place);
  }
}

} // namespace
