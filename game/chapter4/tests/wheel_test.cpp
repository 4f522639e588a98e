// The wheel: its hand-overs, orbiters, pods, shots and the liveness of what
// it holds and what holds it.
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace ch4test {
namespace {

using namespace game::chapter4;

constexpr uint32_t kSceneryAdd = testkit::callee::kSceneryAdd;
constexpr uint32_t kLinkBulletCreate = testkit::callee::kLinkBulletCreate;
constexpr uint32_t kWheelCharge = 0x8C0B0E68, kWheelFlash = 0x8C0B0F24;

class WheelTest : public Ch4Test {
protected:
  void SetUp() override {
    Ch4Test::SetUp();
    trees();
    direct_double(kSceneryAdd);
    F = fortress_task();
    game::ch4WheelCreate(F);
    W = tasks(1).at(0);
  }
  void update() { game::ch4WheelUpdate(W, 0.0f, 0.0f, 0.0f, 0.0f); }
  uint8_t state() const { return guest::read8(W + kWheelState); }
  void put_muzzle(uint32_t k) {
    const uint32_t M = W + kWheelMuzzles + 12 * k;
    guest::write_float(M, 600.0f);
    guest::write_float(M + 4, 0.0f);
    guest::write_float(M + 8, 1.0f);
  }
  uint32_t F = 0, W = 0;
};

TEST_F(WheelTest, WaitsForTheScrollThenMakesItsHubAndFirstOrbiterInOneFrame) {
  lit(0x8C0B109C, 10.0f);
  lit(0x8C0B1130, 30.0f);
  auto& orbiter = direct_double(kWheelOrbiter);
  guest::write8(F + kFortCoreShown, 1);
  guest::write_float(game::stage::kScrollPosition, 5.0f);
  update();
  EXPECT_EQ(state(), 0);
  guest::write_float(game::stage::kScrollPosition, 11.0f);
  update();
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(guest::read8(F + kFortCoreShown), 0);
  update();
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(tasks(3).size(), 1u) << "the hub";
  ASSERT_EQ(orbiter.calls().size(), 1u);
  const auto& c = orbiter.calls()[0];
  EXPECT_EQ(fr(c, 0), 30.0f);
  EXPECT_EQ(c.words[0] & 0xFF, 1u); // the side counter starts at 18
  EXPECT_EQ(c.words[1], W);
  EXPECT_EQ(static_cast<int32_t>(c.words[3]), -96);
  EXPECT_EQ(c.args.stack_words[0] & 0xFFFF, 65535u); // difficulty 0, wave 0
}

TEST_F(WheelTest, OrbitPhaseMakesFortyEightOrbitersThenMovesTheFortressOn) {
  auto& orbiter = direct_double(kWheelOrbiter);
  direct_double(kWheelGlow);
  direct_double(kBullet);
  direct_double(at::kEffectFollowScaled);
  direct_double(kWheelOrbitWaves);
  direct_double(kWheelSpinnerWaves);
  guest::write8(W + kWheelState, 1);
  guest::write8(F + kFortState, 1);
  int updates = 0;
  while (state() != 4 && updates < 3000) {
    update();
    ++updates;
  }
  EXPECT_EQ(orbiter.calls().size(), 48u);
  EXPECT_EQ(updates, 47 * 32 + 2);
  EXPECT_EQ(guest::read8(F + kFortState), 2);
  // At difficulty 0 only every other pair of waves fires.
  EXPECT_EQ(orbiter.calls()[2].args.stack_words[0] & 0xFFFF, 104u);
  EXPECT_EQ(orbiter.calls()[4].args.stack_words[0] & 0xFFFF, 65535u);
  // The two sides' counters (one from 0, one from 18) choose the polarity
  // past 11 and wrap at 24; the sides take turns, with their own spins.
  std::string polarities;
  for (size_t i = 0; i < orbiter.calls().size(); ++i) {
    const auto& c = orbiter.calls()[i];
    polarities += (c.words[0] & 0xFF) != 0 ? '1' : '0';
    EXPECT_EQ(static_cast<int32_t>(c.words[3]), i % 2 == 0 ? -96 : 96) << i;
  }
  EXPECT_EQ(polarities, "101010101010000000000000010101010101111111111111");
}

TEST_F(WheelTest, PodsPhaseSoundsEveryThirtyTwoFramesFromFrame129) {
  auto& sound = direct_double(at::kSoundEffect);
  direct_double(kBullet);
  direct_double(kLinkBulletCreate);
  direct_double(at::kEffectFollowScaled);
  direct_double(at::kEffectFlash);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 3);
  guest::write16(W + kWheelTimer, 0);
  std::vector<uint32_t> at_timer;
  for (int f = 0; f < 200; ++f) {
    const uint32_t t = guest::read16(W + kWheelTimer);
    const size_t before = sound.calls().size();
    update();
    if (sound.calls().size() != before) {
      at_timer.push_back(t);
      EXPECT_EQ(sound.calls().back().words[1], 262u);
    }
  }
  EXPECT_EQ(state(), 7);
  EXPECT_EQ(at_timer, (std::vector<uint32_t>{160, 192}));
}

TEST_F(WheelTest, ChargeEndsWithTwelvePodsAFinalTwelfthApart) {
  direct_double(at::kBossTimerCreate);
  direct_double(at::kSoundPlay);
  direct_double(kWheelGlow);
  direct_double(kWheelCharge);
  direct_double(kWheelFlash);
  direct_double(kLinkBulletCreate);
  direct_double(at::kEffectFlash);
  auto& pod = direct_double(kWheelPod);
  guest::write8(W + kWheelState, 5);
  int updates = 0;
  while (state() != 7 && updates < 1000) {
    update();
    ++updates;
  }
  // The set-up frame's common step already counts the timer to 1.
  EXPECT_EQ(updates, 1 + 256);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 1);
  EXPECT_EQ(guest::read8(W + kWheelPodsLeft), 12);
  ASSERT_EQ(pod.calls().size(), 12u);
  const uint32_t r = pod.calls()[0].words[2];
  EXPECT_LE(r, 0xFFFFu);
  for (uint32_t k = 0; k < 12; ++k) {
    EXPECT_EQ(pod.calls()[k].words[1] & 0xFF, (k & 1) == 0 ? 1u : 0u);
    EXPECT_EQ(pod.calls()[k].words[2], r + 5461 * k);
    EXPECT_EQ(pod.calls()[k].words[3], k);
  }
}

TEST_F(WheelTest, TimeOutBeatsTheLastPodsDeath) {
  auto& burst = direct_double(at::kExplosionBurst);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 0);
  guest::write8(F + kFortTimerOver, 1);
  update();
  EXPECT_EQ(state(), 9);
  EXPECT_EQ(guest::read8(W + kWheelTimeUp), 1);
  EXPECT_TRUE(burst.calls().empty());
}

TEST_F(WheelTest, BreakingRunsTheExplosionCleanUpAndParkingInOneUpdate) {
  auto& burst = direct_double(at::kExplosionBurst);
  auto& stop = direct_double(at::kSequenceStop);
  direct_double(at::kSoundEffect);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 0);
  guest::write8(W + kWheelChargeSound, 5);
  guest::write8(F + kFortState, 3);
  const testkit::StackCanary canary;
  update();
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 1);
  update();
  EXPECT_EQ(state(), 10);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(burst.calls().size(), 1u);
  EXPECT_EQ(burst.calls()[0].words[2], 21u);
  ASSERT_EQ(stop.calls().size(), 1u);
  EXPECT_EQ(stop.calls()[0].words[0] & 0xFF, 5u);
  EXPECT_EQ(guest::read8(W + kWheelChargeSound), 255);
  EXPECT_EQ(guest::read8(F + kFortState), 4);
  EXPECT_EQ(guest::read8(W + kWheelFireMode), 0);
}

TEST_F(WheelTest, OnlyEvenMuzzlesGiveInwardShotsAMargin) {
  lit(0x8C0B1BA0, 1.0f);
  lit(0x8C0B1FB8, 500.0f);
  lit(0x8C0B1FBC, -500.0f);
  lit(0x8C0B1FC0, 500.0f);
  lit(0x8C0B1FC4, -500.0f);
  lit(0x8C0B1FC8, 77.0f);
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFollowScaled);
  for (uint32_t k = 0; k < 16; ++k)
    put_muzzle(k);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 1);
  guest::write16(W + kWheelFireTimer, 0);
  update();
  const auto shots = tasks(4);
  ASSERT_EQ(shots.size(), 16u);
  int inward = 0, outward = 0;
  for (const uint32_t b : shots) {
    const bool even = guest::read8(b + 34) == 34;
    const float vx = guest::read_float(b + 16);
    const float margin = guest::read_float(b + 28);
    if (even && vx < 0.0f) {
      EXPECT_EQ(margin, 77.0f);
      ++inward;
    } else {
      EXPECT_EQ(margin, 0.0f);
      outward += even ? 1 : 0;
    }
  }
  EXPECT_GT(inward, 0);
  EXPECT_GT(outward, 0);
}

TEST_F(WheelTest, ARingShotThatCouldNotBeMadeGetsNoMargin) {
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFollowScaled);
  auto& shot = direct_double(kBullet).returns(0);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 1);
  guest::write16(W + kWheelFireTimer, 0);
  update(); // the write trap sees any write at 28
  EXPECT_EQ(shot.calls().size(), 16u);
}

TEST_F(WheelTest, LinkedShotsWithNoWaitTaskChainAndNeverVanish) {
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFlash);
  for (uint32_t k = 0; k < 16; ++k)
    put_muzzle(k);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 2);
  guest::write16(W + kWheelFireTimer, 0);
  guest::write32(W + kWheelWaitTask, 0);
  update();
  const uint32_t first = guest::read32(W + kWheelLinks);
  ASSERT_NE(first, 0u);
  for (int i = 0; i < 11; ++i) {
    update();
    game::taskRunList(4);
  }
  const uint32_t second = guest::read32(W + kWheelLinks);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(guest::read32(first + 0xA8), second);
  EXPECT_EQ(guest::read8(first - 23), 0);
  // A chain end being ended is dropped from its slot at the next update.
  game::taskEnd(second);
  update();
  EXPECT_EQ(guest::read32(W + kWheelLinks), 0u);
}

TEST_F(WheelTest, APartsHeldWheelFreedAndOverwrittenIsNotWrittenInto) {
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  game::ch4WheelHub(W);
  game::ch4WheelGlow(W, 0x10A00, 1.0f);
  const uint32_t hub = tasks(3).at(0), glow = tasks(4).at(0);
  guest::write8(glow + 5, 1); // fading, with nothing left to fade
  guest::write8(glow + 4, 0);
  game::taskEnd(W);
  game::taskRunList(1); // removes the wheel
  // The freed block as another task would leave it: any bytes, and a
  // countdown byte that reads as alive. No live task is there now.
  ASSERT_EQ(game::core::taskSerial(W), 0u);
  for (uint32_t a = 0; a < kWheelSize; ++a)
    guest::write8(W + a, 0x5A);
  guest::write8(W - 23, 0); // reads as a live countdown
  const testkit::WriteSet writes;
  game::taskRunList(3);
  game::taskRunList(4);
  EXPECT_NE(guest::read8(hub - 23), 0);
  EXPECT_NE(guest::read8(glow - 23), 0);
  for (const auto& r : writes.changes())
    EXPECT_FALSE(r.address < W + kWheelSize && r.address + r.length > W) << std::hex << r.address;
}

} // namespace
} // namespace ch4test

namespace ch4test {
namespace {

constexpr uint32_t kWheelSpinner = 0x8C0B2B98, kWheelSwitcher = 0x8C0B2D5C;

TEST_F(WheelTest, SpinnerWavesRunPairsSwitchersAndWavesOnTheirTimetable) {
  std::vector<int> spinners, switchers;
  int f = 0;
  direct_double(kWheelSpinner).answers([&](const CallArgs&) {
    spinners.push_back(f);
    return CallResult{};
  });
  direct_double(kWheelSwitcher).answers([&](const CallArgs&) {
    switchers.push_back(f);
    return CallResult{};
  });
  guest::write8(W + kWheelSpinnerWave, 0);
  guest::write16(W + kWheelOrbitSide, 0);
  guest::write32(F + kFortPhase, 0x6001);
  for (f = 1; f <= 1100; ++f)
    game::ch4WheelSpinnerWaves(W);
  EXPECT_EQ(guest::read8(W + kWheelSpinnerWave), 6);
  // 21 pairs 16 frames apart from frame 2.
  ASSERT_EQ(spinners.size(), 42u + 42u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(spinners[2 * i], 2 + 16 * i);
    EXPECT_EQ(spinners[2 * i + 1], 2 + 16 * i);
  }
  // A pause of 65 frames, then three groups of six 100 frames apart.
  ASSERT_EQ(switchers.size(), 18u);
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(switchers[6 * g + i], 322 + 66 + 100 * g);
  // A pause of 129 frames, then 20 waves 16 frames apart (two pairs in the third).
  const std::vector<int> waves(spinners.begin() + 42, spinners.end());
  std::vector<int> expected;
  for (int w = 0; w < 20; ++w)
    for (int i = 0; i < (w == 2 ? 4 : 2); ++i)
      expected.push_back(588 + 130 + 16 * w);
  EXPECT_EQ(waves, expected);
}

TEST_F(WheelTest, OrbitWavesCountWavesAndBurstAfterTheSixteenthAndThirtySixth) {
  guest::write8(game::core::kDifficulty, 1);
  struct Made {
    uint32_t wave;
    uint16_t fire;
  };
  std::vector<Made> made;
  direct_double(kWheelOrbiter).answers([&](const CallArgs& args) {
    made.push_back({guest::read16(W + kWheelWaveTimer), static_cast<uint16_t>(args.stack_words[0])});
    return CallResult{};
  });
  guest::write16(W + kWheelWaveTimer, 0);
  guest::write16(W + kWheelOrbitCount, 0);
  guest::write32(F + kFortPhase, 0);
  for (uint32_t t = 0; t < 60 * 36; ++t) {
    guest::write16(W + kWheelTimer, static_cast<uint16_t>(t));
    game::ch4WheelOrbitWaves(W);
  }
  EXPECT_EQ(guest::read16(W + kWheelWaveTimer), 51) << "the first half allows 51 waves";
  EXPECT_EQ(made.size(), 51u * 2 + 24u);
  // The aimed orbiter of wave T fires on update 2T + 365.
  EXPECT_EQ(made[1].fire, 365);
  EXPECT_EQ(made[3].fire, 367);
}

} // namespace
} // namespace ch4test
