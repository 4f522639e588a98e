// The stage enemies and their waves: timings by frame.
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace ch4test {
namespace {

class EnemiesTest : public Ch4Test {
protected:
  // A parameter block in scratch memory, zeroed.
  uint32_t block(uint32_t n = 0) {
    const uint32_t P = kScratch + 0x100 * n;
    for (uint32_t a = 0; a < 64; a += 4)
      guest::write32(P + a, 0);
    return P;
  }
  // The frame numbers (1 on) of the recorded calls, as frames run.
  template <class F> std::vector<int> call_frames(testkit::DispatchDouble& d, int frames_to_run, F&& each) {
    std::vector<int> at_frames;
    for (int f = 1; f <= frames_to_run; ++f) {
      const size_t before = d.calls().size();
      frame();
      for (size_t i = before; i < d.calls().size(); ++i) {
        at_frames.push_back(f);
        each(f);
      }
    }
    return at_frames;
  }
};

TEST_F(EnemiesTest, GunshipGlidesForSixtyFourFramesAfterItsWait) {
  lit(0x8C0AE0C4, 64.0f);
  lit(0x8C0AE018, 0.5f);
  const uint32_t P = block();
  guest::write_float(P + 8, 100.0f);
  guest::write_float(P + 24, 1.0f);
  guest::write_float(P + 28, 3.0f);
  guest::write8(P + 57, 1);
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  EXPECT_EQ(guest::read_float(D + 316 + 16), 65536.0f);
  guest::write8(D, 1); // culled: only the leaving state looks
  EXPECT_EQ(game::ch4GunshipMove(D), 0u);
  EXPECT_EQ(guest::read8(D + 104), 1);
  EXPECT_EQ(guest::read8(D + 116), 1); // sprite guns
  int frames = 0;
  while (guest::read8(D + 104) == 1 && frames < 100) {
    EXPECT_EQ(game::ch4GunshipMove(D), 0u);
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(guest::read_float(D + 12), 0.0f);
  EXPECT_EQ(guest::read32(D + 36), 0u);
  EXPECT_EQ(guest::read_float(D + 16), 1.0f + 64 * (2.0f / 64.0f));
  EXPECT_EQ(game::ch4GunshipMove(D), 1u); // leaving and culled
}

TEST_F(EnemiesTest, GunshipWaitOfZeroWraps) {
  const uint32_t P = block();
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  game::ch4GunshipMove(D);
  EXPECT_EQ(guest::read8(D + 104), 0);
  EXPECT_EQ(guest::read16(D + 316 + 4), 0xFFFF);
}

TEST_F(EnemiesTest, HomingGunshipFiresSixteenFramesIntoItsLastMotionThenEveryThirtyTwo) {
  lit(0x8C0ADC68, 0.0f);
  lit(0x8C0ADC6C, 0.0f);
  direct_double(at::kModelMotionStep).returns(1);
  direct_double(at::kModelMotionFrames);
  direct_double(0x8C08284C); // chargeParticleCreate
  direct_double(at::kEffectFollow);
  direct_double(at::kSoundEffect);
  std::vector<int> shots;
  std::vector<int32_t> angles;
  int f = 0;
  direct_double(at::kHomingBulletFire).answers([&](const CallArgs& args) {
    shots.push_back(f);
    angles.push_back(static_cast<int32_t>(args.int_words[2]));
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write8(P + 57, 1);
  guest::write8(P + 58, 1);
  guest::write32(P + 16, 0x1000); // heading
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  direct_double(0x8C07BB88); // enemyModelDrawMotion
  direct_double(0x8C069160); // spriteAtMatrixDepth
  const testkit::StackCanary canary;
  for (f = 1; f <= 200; ++f)
    frame(true);
  EXPECT_TRUE(canary.intact());
  // Frame 1 ends the wait, 2 plays motion 3 once, 3 starts motion 4 at 240.
  EXPECT_EQ(shots, (std::vector<int>{19, 51, 83, 115}));
  EXPECT_EQ(angles, (std::vector<int32_t>{0x1800, 0x800, 0x1800, 0x800}));
  EXPECT_EQ(guest::read8(D + 118), 0);
}

TEST_F(EnemiesTest, StreamReleasesSinglesAndPairsEveryEightFramesForItsSteps) {
  lit(0x8C0AE28C, 5.0f);
  lit(0x8C0AE290, 1.0f);
  lit(0x8C0AE298, 2.0f);
  std::vector<float> xs, ys;
  auto& enemy = direct_double(kStreamEnemy).answers([&](const CallArgs& args) {
    xs.push_back(guest::read_float(args.int_words[0]));
    ys.push_back(guest::read_float(args.int_words[0] + 4));
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write_float(P, 10.0f);
  guest::write_float(P + 4, 20.0f);
  guest::write_float(P + 24, -1.0f);
  guest::write8(P + 63, 3);
  EXPECT_EQ(game::ch4Stream(P), 0u);
  ASSERT_EQ(tasks(3).size(), 1u);
  const uint32_t W = tasks(3)[0];
  const auto at_frames = call_frames(enemy, 17, [](int) {});
  EXPECT_EQ(at_frames, (std::vector<int>{1, 9, 9, 17}));
  // The pair flanks the path, the first to the side its x velocity points.
  EXPECT_EQ(xs, (std::vector<float>{10.0f, 5.0f, 15.0f, 10.0f}));
  EXPECT_EQ(ys, (std::vector<float>{20.0f, 19.0f, 22.0f, 20.0f}));
  EXPECT_NE(guest::read8(W - 23), 0) << "the wave ends after its 8n - 7 frames";
}

TEST_F(EnemiesTest, StreamStepCountOfZeroWraps) {
  direct_double(kStreamEnemy);
  const uint32_t P = block();
  game::ch4Stream(P);
  const uint32_t W = tasks(3)[0];
  frames(9);
  EXPECT_EQ(guest::read8(W - 23), 0);
  EXPECT_EQ(guest::read16(W + 66), 0xFFFE);
}

TEST_F(EnemiesTest, ReverserSwingsToTheOtherSideInSixtyFourFramesThenMeetsScenery) {
  lit(0x8C0AE594, 64.0f);
  lit(0x8C0AE4F4, 1.0f);
  const uint32_t P = block();
  guest::write_float(P, 10.0f);
  guest::write_float(P + 24, 4.0f);
  guest::write_float(P + 28, -1.0f);
  guest::write8(P + 57, 1);
  const uint32_t D = game::ch4Reverser(P);
  ASSERT_NE(D, 0u);
  EXPECT_EQ(guest::read_float(D + 4), 14.0f);
  auto& scenery = direct_double(0x8C079E64).returns(0);
  game::ch4ReverserMove(D, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(D + 104), 1);
  EXPECT_EQ(guest::read_float(D + 4), 14.0f);
  guest::write8(D, 1); // culled: only the last state looks
  int frames = 0;
  while (guest::read8(D + 104) == 1 && frames < 100) {
    EXPECT_EQ(game::ch4ReverserMove(D, 0.0f, 0.0f), 0u);
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(guest::read_float(D + 4), 10.0f + 4.0f * game::njCos(0x8000));
  EXPECT_EQ(guest::read_float(D + 20), -1.0f + 64 * (2.0f / 64.0f));
  EXPECT_TRUE(scenery.calls().empty());
  guest::write8(D, 0);
  scenery.returns(1);
  auto& explosion = direct_double(0x8C07BE04);
  auto& sound = direct_double(at::kSoundEffect);
  EXPECT_EQ(game::ch4ReverserMove(D, 0.0f, 0.0f), 1u);
  ASSERT_EQ(explosion.calls().size(), 1u);
  EXPECT_EQ(explosion.calls()[0].words[0], 194u);
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 267u);
}

TEST_F(EnemiesTest, ZigzagPairsLeaveFromFrame302WithShrinkingGaps) {
  lit(0x8C0AE8F8, 3.0f);
  struct Made {
    int frame;
    float x;
    uint8_t polarity, direction, leg;
  };
  std::vector<Made> made;
  int f = 0;
  direct_double(kZigzag).answers([&](const CallArgs& args) {
    const uint32_t B = args.int_words[0];
    made.push_back({f, guest::read_float(B), guest::read8(B + 56), guest::read8(B + 57), guest::read8(B + 58)});
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write_float(P, 7.0f);
  game::ch4ZigzagPairs(P);
  const uint32_t W = tasks(3).at(0);
  const uint8_t seed = guest::read8(W + 2);
  for (f = 1; f <= 1500 && guest::read8(W - 23) == 0; ++f)
    frame();
  ASSERT_EQ(made.size(), 36u);
  int expected_frame = 302;
  for (uint32_t pair = 0; pair < 18; ++pair) {
    const Made& a = made[2 * pair];
    const Made& b = made[2 * pair + 1];
    EXPECT_EQ(a.frame, expected_frame) << pair;
    EXPECT_EQ(b.frame, expected_frame) << pair;
    EXPECT_EQ(a.x, 4.0f);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(a.direction, 0);
    EXPECT_EQ(b.direction, 1);
    const uint8_t leg = static_cast<uint8_t>(pair < 11 ? 20 - pair : 10);
    EXPECT_EQ(a.leg, leg) << pair;
    expected_frame += pair < 9 ? 79 - 3 * static_cast<int>(pair) : 52;
  }
  EXPECT_EQ(made[0].polarity, seed);
  EXPECT_EQ(made[1].polarity, seed);
  EXPECT_NE(made[2].polarity, made[3].polarity);
  EXPECT_EQ(made[4].polarity, seed ^ 1);
  EXPECT_EQ(made[5].polarity, seed ^ 1);
  EXPECT_EQ(guest::read_float(W + 4), 7.0f) << "the wave's x is put back";
}

TEST_F(EnemiesTest, DasherRingLaunchesSixtyThreeInGroupsOfThree) {
  lit(0x8C0AECCC, 100.0f);
  lit(0x8C0AECD4, 1.0f);
  lit(0x8C0AECD8, 1.0f);
  struct Made {
    int frame;
    uint8_t polarity;
    int32_t facing;
  };
  std::vector<Made> made;
  int f = 0;
  direct_double(kDasher).answers([&](const CallArgs& args) {
    const uint32_t B = args.int_words[0];
    made.push_back({f, guest::read8(B + 56), static_cast<int32_t>(guest::read32(B + 16))});
    return CallResult{};
  });
  const uint32_t P = block();
  game::ch4DasherRing(P);
  const uint32_t R = tasks(3).at(0);
  const testkit::StackCanary canary;
  for (f = 1; f <= 2000 && guest::read8(R - 23) == 0; ++f)
    frame();
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(made.size(), 63u);
  int expected = 202;
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(made[i].frame, expected) << i;
    EXPECT_EQ(made[i].polarity, (i % 6) > 2 ? 1 : 0) << i;
    EXPECT_EQ(made[i].facing, 0x2800 - 0x1200 * i + 0x8000) << i;
    expected += (i + 1) % 3 == 0 ? 25 : 9;
  }
  EXPECT_EQ(f - 1, made.back().frame) << "the 63rd launch ends the ring in its update";
}

} // namespace
} // namespace ch4test
