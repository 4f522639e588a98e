// The fortress's parts: wheel pods, cannons, turrets, drones, the core and
// its emitters.
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/hit_records.h"

namespace ch4test {
namespace {

using namespace game::chapter4;

constexpr uint32_t kEmitterShot = 0x8C0B54AC;
constexpr uint32_t kEmitter = 0x8C0B5178;
constexpr uint32_t kDroneCrash = 0x8C0B379C;

class PartsTest : public Ch4Test {
protected:
  // A zeroed block made as a task of list 6 that no list run reaches.
  uint32_t block(uint32_t size) {
    const uint32_t b = game::taskCreate(0, 0, static_cast<int32_t>(size), 6);
    for (uint32_t a = 0; a < size; a += 4)
      guest::write32(b + a, 0);
    return b;
  }
};

struct PodCase {
  uint8_t spacing;
  uint32_t pod;
  int first, period;
};

class PodTest : public PartsTest, public testing::WithParamInterface<PodCase> {};

TEST_P(PodTest, FiresFirstOnItsActiveUpdateThenEveryTwelveSpacings) {
  const PodCase c = GetParam();
  image->u8(0x8C0E9EF0, c.spacing, "fire spacing, difficulty 0");
  lit(0x8C0B275C, 10.0f);
  lit(0x8C0B2600, 10.0f);
  std::map<uint32_t, std::vector<int>> shots;
  std::map<uint32_t, uint32_t> kinds;
  int f = 0;
  direct_double(at::kBulletFireAt1030c).answers([&](const CallArgs& args) {
    shots[args.int_words[1] - 116].push_back(f);
    kinds[args.int_words[1] - 116] = args.int_words[0] & 0xFF;
    return CallResult{};
  });
  const uint32_t W = block(kWheelSize);
  for (uint32_t k = 0; k < 12; ++k)
    game::ch4WheelPod(W, (k & 1) == 0, static_cast<int>(5461 * k), k);
  const auto pods = tasks(3);
  ASSERT_EQ(pods.size(), 12u);
  // The first update makes the pods active; active update n comes in frame n + 1.
  for (f = 1; f <= c.first + 2 * c.period + 1; ++f)
    frame();
  const auto& mine = shots[pods[c.pod]];
  ASSERT_GE(mine.size(), 3u);
  EXPECT_EQ(mine[0] - 1, c.first);
  EXPECT_EQ(mine[1] - mine[0], c.period);
  EXPECT_EQ(mine[2] - mine[1], c.period);
  // Shots of the pod's own kind: even pods are of polarity 54.
  EXPECT_EQ(kinds[pods[c.pod]], c.pod % 2 == 0 ? 34u : 17u);
}

INSTANTIATE_TEST_SUITE_P(Spacings, PodTest,
                         testing::Values(PodCase{3, 0, 130, 37}, PodCase{3, 11, 163, 37}, PodCase{30, 1, 160, 105},
                                         PodCase{0, 5, 130, 1}));

// A pod stands at its radius from the wheel's centre at the wheel's angle
// plus its own, its muzzle further out, its displacement the step it moved;
// it dies a little further out still.
TEST_F(PartsTest, PodStandsOnItsWheelAtItsAngleAndDiesFurtherOut) {
  image->u8(0x8C0E9EF0, 3, "fire spacing, difficulty 0");
  lit(0x8C0B275C, 10.0f, "pod's first radius");
  lit(0x8C0B2600, 40.0f, "pod's full radius");
  lit(0x8C0B2604, 4.0f, "pod's radius step");
  lit(0x8C0B23C4, 3.0f, "pod's muzzle beyond its radius");
  lit(0x8C0B25EC, 6.0f, "pod's death beyond its radius");
  lit(0x8C0B25F0, 0.5f, "pod's death scale");
  auto& destroyed = direct_double(at::kEnemyDestroyed);
  direct_double(at::kSoundEffect);
  const uint32_t W = block(kWheelSize);
  guest::write_float(W + kWheelPos, 5.0f);
  guest::write_float(W + kWheelPos + 4, 7.0f);
  guest::write32(W + kWheelBodyAngle, 0x1000);
  guest::write8(W + kWheelPodsLeft, 12);
  game::ch4WheelPod(W, 0, 0x2000, 2);
  const uint32_t P = tasks(3).at(0);
  // As made: placed from the angle word its block held, at the first radius.
  const int32_t held = static_cast<int32_t>(guest::read32(P + 32));
  EXPECT_EQ(guest::read_float(P + 4), 5.0f + game::njSin(held) * 10.0f);
  EXPECT_EQ(guest::read_float(P + 8), 7.0f + game::njCos(held) * 10.0f);
  EXPECT_EQ(guest::read_float(P + 12), 0.0f);
  for (const uint32_t f : {16u, 20u, 24u, 124u})
    EXPECT_EQ(guest::read_float(P + f), 0.0f) << f;
  EXPECT_EQ(guest::read_float(P + 128), 10.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(P + 132)), 0x2000);
  EXPECT_EQ(guest::read32(P + 104), W);
  EXPECT_EQ(guest::read8(P + 108), 3);
  EXPECT_EQ(guest::read8(P + 109), 0);
  EXPECT_EQ(guest::read8(P + 110), 6) << "spacing times its index";
  EXPECT_EQ(guest::read8(P + 111), 0);
  testkit::expect_hit_record(P + 40, {53, 20, 1, 0x8C0E9EE8, 0x8C0E9EE8});
  // Its first update: radius 14, angle 0x3000.
  const float x0 = guest::read_float(P + 4), y0 = guest::read_float(P + 8);
  frame();
  const float s = game::njSin(0x3000), c = game::njCos(0x3000);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(P + 32)), 0x3000);
  EXPECT_EQ(guest::read_float(P + 128), 14.0f);
  const float x = 5.0f - s * 14.0f, y = 7.0f + c * 14.0f;
  EXPECT_EQ(guest::read_float(P + 4), x);
  EXPECT_EQ(guest::read_float(P + 8), y);
  EXPECT_EQ(guest::read_float(P + 116), 5.0f - s * 17.0f);
  EXPECT_EQ(guest::read_float(P + 120), 7.0f + c * 17.0f);
  EXPECT_EQ(guest::read_float(P + 16), x - x0);
  EXPECT_EQ(guest::read_float(P + 20), y - y0);
  // Its death: counted off the wheel, destroyed 14 + 6 out at half its step.
  const float dx = guest::read_float(P + 16), dy = guest::read_float(P + 20);
  guest::write16(P + 48, 0);
  destroyed.answers([&](const CallArgs& args) {
    const uint32_t X = args.int_words[2];
    EXPECT_EQ(guest::read_float(X), 5.0f - s * 20.0f);
    EXPECT_EQ(guest::read_float(X + 4), 7.0f + c * 20.0f);
    EXPECT_EQ(guest::read_float(X + 8), 0.0f);
    EXPECT_EQ(args.int_words[1], P + 40);
    EXPECT_EQ(args.int_words[3], P + 16);
    return CallResult{};
  });
  frame();
  ASSERT_EQ(destroyed.calls().size(), 1u);
  EXPECT_EQ(destroyed.calls()[0].args.int_words[0], 66u);
  EXPECT_EQ(guest::read_float(P + 16), dx * 0.5f);
  EXPECT_EQ(guest::read_float(P + 20), dy * 0.5f);
  EXPECT_EQ(guest::read8(W + kWheelPodsLeft), 11);
  EXPECT_NE(guest::read8(P - 23), 0);
}

TEST_F(PartsTest, PodRetractsWhenTheWheelsTimeIsUpWithoutCounting) {
  image->u8(0x8C0E9EF0, 3, "fire spacing, difficulty 0");
  lit(0x8C0B275C, 10.0f);
  lit(0x8C0B2600, 10.0f);
  lit(0x8C0B2604, 4.0f);
  lit(0x8C0B2610, 3.0f);
  const uint32_t W = block(kWheelSize);
  guest::write8(W + kWheelPodsLeft, 12);
  game::ch4WheelPod(W, 1, 0, 0);
  const uint32_t P = tasks(3).at(0);
  EXPECT_EQ(guest::read8(P + 42), 54);
  frame();
  EXPECT_EQ(guest::read16(P + 40) & 0x82, 0);
  // Each frame with a ship lost widens the spacing by one.
  for (const uint8_t spacing : {4, 5}) {
    guest::write8(game::stage::kBattleFlags, 4);
    frame();
    guest::write8(game::stage::kBattleFlags, 0);
    EXPECT_EQ(guest::read8(P + 108), spacing);
  }
  frame();
  EXPECT_EQ(guest::read8(P + 108), 5);
  guest::write8(W + kWheelTimeUp, 1);
  frame();
  EXPECT_EQ(guest::read8(P + 109), 2);
  EXPECT_EQ(guest::read16(P + 40) & 0x82, 0x82);
  frames(2); // 10 -> 6 -> 2
  frame();   // at the end radius: gone
  EXPECT_NE(guest::read8(P - 23), 0);
  EXPECT_EQ(guest::read8(W + kWheelPodsLeft), 12);
}

struct FanCase {
  uint8_t difficulty;
  int shots;
  int32_t spacing;
};

class FanTest : public PartsTest, public testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, CannonFiresItsFanOnTheFirstFrameAfterOpeningThenEverySix) {
  const FanCase c = GetParam();
  guest::write8(game::core::kDifficulty, c.difficulty);
  trees();
  direct_double(at::kModelMotionStep).returns(1);
  direct_double(at::kEffectFlash);
  lit(0x8C0B31D0, 4.0f, "fan shot's distance from the muzzle");
  std::vector<std::pair<int, int32_t>> shots;
  int f = 0;
  uint32_t C = 0;
  direct_double(at::kBulletSpriteFireAt10508).answers([&](const CallArgs& args) {
    const int32_t a = static_cast<int32_t>(args.int_words[2]);
    shots.push_back({f, a});
    // Each shot starts its distance along its own angle from the muzzle.
    const uint32_t P = args.int_words[1], M = C + 128, v = kScratch + 0x800;
    game::vectorFromAngle(4.0f, a, gptr<float>(v));
    EXPECT_EQ(guest::read_float(P), guest::read_float(v) + guest::read_float(M));
    EXPECT_EQ(guest::read_float(P + 4), guest::read_float(v + 4) + guest::read_float(M + 4));
    EXPECT_EQ(guest::read32(P + 8), guest::read32(M + 8));
    return CallResult{};
  });
  const uint32_t F = block(kFortressSize);
  guest::write8(F + kFortCannonMode, 1);
  game::ch4FortressCannon(F, 1, 0);
  C = tasks(3).at(0);
  EXPECT_EQ(guest::read16(C + 48), 120);
  direct_double(0x8C07BBE8); // enemyModelDrawEach
  const testkit::StackCanary canary;
  for (f = 1; f <= 7; ++f)
    frame(true);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(shots.size(), static_cast<size_t>(2 * c.shots));
  EXPECT_EQ(guest::read8(F + kFortCannonsOpen), 1);
  for (int i = 0; i < c.shots; ++i) {
    EXPECT_EQ(shots[i].first, 1);
    EXPECT_EQ(shots[c.shots + i].first, 7);
  }
  for (int i = 1; i < c.shots; ++i)
    EXPECT_EQ(shots[i].second - shots[i - 1].second, c.spacing);
  const int32_t aim = static_cast<int32_t>(guest::read32(C + 32));
  EXPECT_EQ(shots[c.shots].second, aim - (c.shots / 2) * c.spacing);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, FanTest,
                         testing::Values(FanCase{0, 5, 0x1800}, FanCase{1, 7, 0x1000}, FanCase{2, 7, 0xC00}));

// An open cannon turns toward a ship by a step that grows by one a frame up
// to 24.
TEST_F(PartsTest, OpenCannonTurnsFasterEachFrameUpToTwentyFour) {
  trees();
  direct_double(at::kModelMotionStep).returns(1);
  direct_double(at::kEffectFlash);
  direct_double(at::kBulletSpriteFireAt10508);
  std::vector<uint32_t> steps;
  direct_double(testkit::callee::kAngleTurnTowardPlayer).answers([&](const CallArgs& args) {
    steps.push_back(args.int_words[3]);
    return CallResult{};
  });
  const uint32_t F = block(kFortressSize);
  guest::write8(F + kFortCannonMode, 1);
  game::ch4FortressCannon(F, 1, 0);
  const uint32_t C = tasks(3).at(0);
  for (int f = 0; f < 30; ++f)
    game::ch4FortressCannonUpdate(C, 0.0f, 0.0f, 0.0f, 0.0f);
  ASSERT_EQ(steps.size(), 30u);
  for (uint32_t i = 0; i < 30; ++i)
    EXPECT_EQ(steps[i], std::min(i + 1, 24u)) << i;
}

// A closing cannon turns back toward 0x8000 by 128 a frame from either side
// and then dithers between 0x8000 - 128 and 0x8000.
TEST_F(PartsTest, ClosingCannonTurnsBackByOneTwentyEightAFrame) {
  trees();
  direct_double(at::kModelMotionStep);
  const uint32_t F = block(kFortressSize);
  guest::write8(F + kFortCannonMode, 2);
  game::ch4FortressCannon(F, 1, 0);
  const uint32_t C = tasks(3).at(0);
  for (const auto& [from, path] :
       {std::pair{0x7E00, std::vector<int32_t>{0x7E80, 0x7F00, 0x7F80, 0x8000, 0x7F80, 0x8000}},
        std::pair{0x8200, std::vector<int32_t>{0x8180, 0x8100, 0x8080, 0x8000, 0x7F80}}}) {
    guest::write32(C + 32, static_cast<uint32_t>(from));
    std::vector<int32_t> angles;
    for (size_t f = 0; f < path.size(); ++f) {
      game::ch4FortressCannonUpdate(C, 0.0f, 0.0f, 0.0f, 0.0f);
      angles.push_back(static_cast<int32_t>(guest::read32(C + 32)));
    }
    EXPECT_EQ(angles, path) << std::hex << from;
  }
}

TEST_F(PartsTest, DyingCannonLeavesItsWreckOnTheFortress) {
  trees();
  auto& kill = direct_double(0x8C07BFD8);
  direct_double(at::kSoundEffect);
  const uint32_t F = block(kFortressSize);
  const uint32_t tree = game::syMalloc(64 * 20);
  const uint32_t object = block(64);
  guest::write32(object + 4, 0x8C123456);
  guest::write32(tree + 20 * 17 + 16, object);
  guest::write32(F + kFortNodes, tree);
  guest::write8(F + kFortCannonsLeft, 2);
  game::ch4FortressCannon(F, 0, 1);
  const uint32_t C = tasks(3).at(0);
  testkit::expect_hit_record(C + 40, {53, 120, 1, 0x8C0E9F14, 0x8C0E9F1C});
  ASSERT_EQ(calls(at::kModelNodeTreeCreate).size(), 1u);
  EXPECT_EQ(calls(at::kModelNodeTreeCreate)[0].words[0], 0x20005u);
  EXPECT_EQ(guest::read32(guest::read32(C + 108) + 2 * 20 + 4), 0x8C0B2DA4u);
  guest::write16(C + 48, 0);
  frame();
  ASSERT_EQ(kill.calls().size(), 1u);
  // Killed with its hit record, at its place, turned by its rotation, scoring 50.
  const CallArgs& k = kill.calls()[0].args;
  EXPECT_EQ(k.int_words[0], 0u);
  EXPECT_EQ(k.int_words[1], C + 40);
  EXPECT_EQ(k.int_words[2], C + 4);
  EXPECT_EQ(k.int_words[3], C + 16);
  EXPECT_EQ(k.stack_words[0], 50u);
  EXPECT_EQ(guest::read8(F + kFortCannonsLeft), 1);
  EXPECT_EQ(guest::read32(tree + 20 * 17 + 4), 0x8C0AEE7Cu);
  EXPECT_EQ(guest::read32(object + 4), 0u);
  EXPECT_EQ(guest::read8(F + kFortWreckShown + 1), 1);
  EXPECT_NE(guest::read8(C - 23), 0);
}

// A gun's draw files its hit record only while the fortress plays its open
// loop (motion 2).
TEST_F(PartsTest, GunsFileTheirHitRecordOnlyWhileTheFortressIsOpen) {
  trees();
  direct_double(0x8C07BBE8); // enemyModelDrawEach
  direct_double(0x8C07BBBC); // enemyModelDrawTree
  auto& filed = direct_double(at::kHitFile);
  const uint32_t F = block(kFortressSize);
  game::ch4FortressCannon(F, 0, 0);
  game::ch4FortressTurret(F, 0, 1);
  const auto guns = tasks(3);
  ASSERT_EQ(guns.size(), 2u);
  for (const uint8_t motion : {0, 1, 2}) {
    guest::write8(F + kFortMotion, motion);
    const size_t before = filed.calls().size();
    game::ch4FortressCannonDraw(guns[0], 0.0f, 0.0f, 0.0f, 0.0f);
    game::ch4FortressTurretDraw(guns[1], 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(filed.calls().size(), before + (motion == 2 ? 2 : 0)) << int(motion);
    if (motion == 2)
      for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(filed.calls()[before + i].words[0], 3u);
        EXPECT_EQ(filed.calls()[before + i].words[1], guns[i] + 40);
      }
  }
}

TEST_F(PartsTest, TurretReflectsItsSweepAndFiresEveryEntryPlusOneFrames) {
  trees();
  word(0x8C0E9F3C, 2, "turret delays 0-1");
  direct_double(at::kEffectFollowScaled);
  std::vector<int> shots;
  int f = 0;
  direct_double(at::kBulletFire).answers([&](const CallArgs&) {
    shots.push_back(f);
    return CallResult{};
  });
  const uint32_t F = block(kFortressSize);
  game::ch4FortressTurret(F, 0, 1);
  const uint32_t T = tasks(3).at(0);
  EXPECT_EQ(guest::read8(T + 114), 1);
  // As made: model 0x20006's tree with node 1's callback, its fortress and
  // index, its hit record.
  ASSERT_EQ(calls(at::kModelNodeTreeCreate).size(), 1u);
  EXPECT_EQ(calls(at::kModelNodeTreeCreate)[0].words[0], 0x20006u);
  const uint32_t tree = guest::read32(T + 108);
  EXPECT_EQ(guest::read32(tree + 20 + 4), 0x8C0B3378u);
  EXPECT_EQ(guest::read32(T + 104), F);
  EXPECT_EQ(guest::read8(T + 112), 1);
  testkit::expect_hit_record(T + 40, {53, 60, 1, 0x8C0E9F48, 0x8C0E9F50});
  frame(); // idle: the delay is reset (0 for a turret sweeping up)
  EXPECT_TRUE(shots.empty());
  guest::write8(F + kFortTurretsOn, 1);
  guest::write32(T + 32, 0x8000 + 200 - 288);
  f = 1;
  frame();
  EXPECT_EQ(static_cast<int32_t>(guest::read32(T + 32)), 0x8000 - 200);
  EXPECT_EQ(guest::read8(T + 114), 0);
  for (f = 2; f <= 7; ++f)
    frame();
  EXPECT_EQ(shots, (std::vector<int>{1, 4, 7}));
}

// Turrets and drones take their fire delay from their own tables by the
// fortress's fire rank, one u16 entry a rank: an idle turret sweeping down
// waits half its entry, a turret or drone that fired reloads the whole entry.
TEST_F(PartsTest, TurretsAndDronesReloadTheirDelayFromTheirTablesByTheFireRank) {
  trees();
  const uint16_t turret_delays[5] = {6, 10, 14, 18, 22}, drone_delays[5] = {31, 41, 51, 61, 71};
  for (uint32_t r = 0; r < 5; ++r) {
    image->u16(0x8C0E9F3C + 2 * r, turret_delays[r], "turret delays");
    image->u16(0x8C0E9F70 + 2 * r, drone_delays[r], "drone delays");
  }
  lit(0x8C0B3AE4, 1.0f);
  lit(0x8C0B3AEC, -100.0f);
  lit(0x8C0B3AF0, 1.0e6f);
  auto& fired = direct_double(at::kBulletFire);
  direct_double(at::kEffectFollowScaled);
  auto& turn = direct_double(testkit::callee::kAngleTurnTowardPlayer).returns(0x1234);
  const uint32_t F = block(kFortressSize);
  game::ch4FortressTurret(F, 0, 0);
  game::ch4FortressDrone(F, 0, 0);
  const uint32_t T = tasks(3).at(0), R = tasks(3).at(1);
  // A drone in its window turns its muzzle toward the nearer ship, 160 at most.
  guest::write32(R + 32, 0x1000);
  guest::write16(R + 120, 5);
  game::ch4FortressDroneUpdate(R, 0.0f, 0.0f);
  ASSERT_EQ(turn.calls().size(), 1u);
  EXPECT_EQ(turn.calls()[0].words[0], 2u);
  EXPECT_EQ(turn.calls()[0].words[1], R + 124);
  EXPECT_EQ(turn.calls()[0].words[2], 0x1000u);
  EXPECT_EQ(turn.calls()[0].words[3], 160u);
  EXPECT_EQ(guest::read32(R + 32), 0x1234u);
  EXPECT_EQ(guest::read16(R + 120), 4);
  for (uint32_t r = 0; r < 5; ++r) {
    guest::write8(F + kFortFireRank, static_cast<uint8_t>(r));
    guest::write8(F + kFortTurretsOn, 0);
    guest::write16(T + 116, 99);
    game::ch4FortressTurretUpdate(T, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read16(T + 116), turret_delays[r] >> 1) << r;
    guest::write8(F + kFortTurretsOn, 1);
    guest::write16(T + 116, 0);
    const size_t shots = fired.calls().size();
    game::ch4FortressTurretUpdate(T, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(fired.calls().size(), shots + 1);
    EXPECT_EQ(guest::read16(T + 116), turret_delays[r]) << r;
    guest::write16(R + 120, 0);
    game::ch4FortressDroneUpdate(R, 0.0f, 0.0f);
    EXPECT_EQ(fired.calls().size(), shots + 2);
    EXPECT_EQ(guest::read16(R + 120), drone_delays[r]) << r;
  }
}

TEST_F(PartsTest, DronesAreHittableOnlyInTheWindowAndLeadersCrashTogether) {
  trees();
  lit(0x8C0B3AE4, 1.0f);
  lit(0x8C0B3AE8, -1.0f);
  lit(0x8C0B3AEC, 100.0f);
  lit(0x8C0B3AF0, 200.0f);
  lit(0x8C0B393C, 3.0f);
  word(0x8C0B3C2C, 0x1111, "drone facing, side 0");
  word(0x8C0B3C30, 0x2222, "drone facing, side 1");
  auto& crash = direct_double(kDroneCrash);
  direct_double(at::kModelDrawNodeTree);
  const uint32_t F = block(kFortressSize);
  game::ch4FortressDrone(F, 0, 0);
  game::ch4FortressDrone(F, 1, 0x20);
  const auto drones = tasks(3);
  ASSERT_EQ(drones.size(), 2u);
  const uint32_t A = drones[0], B = drones[1];
  for (const uint32_t R : {A, B})
    EXPECT_EQ(guest::read32(guest::read32(R + 108) + 24), 0x8C0B37ECu) << "its node callback";
  // As made: the hit record of its polarity, its side and rail place, the
  // fortress, and the side's facing word from the image.
  testkit::expect_hit_record(A + 40, {53, 8, 1, 0x8C0E9F7C, 0x8C0E9F84});
  testkit::expect_hit_record(B + 40, {54, 8, 1, 0x8C0E9F7C, 0x8C0E9F84});
  for (const auto& [R, side, rail, facing] :
       {std::tuple{A, 0, 0.0f, 0x8C0B3C2Cu}, std::tuple{B, 0x20, 54.0f, 0x8C0B3C30u}}) {
    EXPECT_EQ(guest::read32(R + 104), F);
    EXPECT_EQ(guest::read8(R + 113), side);
    EXPECT_EQ(guest::read8(R + 114), 0);
    EXPECT_EQ(guest::read_float(R + 116), rail);
    EXPECT_EQ(guest::read32(R + 16), guest::read32(facing));
    EXPECT_EQ(guest::read32(R + 32), 0x8000u);
    EXPECT_EQ(guest::read16(R + 120), 0);
  }
  guest::write_float(A + 116, 20.0f);
  guest::write_float(B + 116, 30.0f);
  for (int i = 0; i < 3; ++i) {
    guest::write_float(F + kFortDroneFrontA, -1000.0f);
    guest::write_float(F + kFortDroneFrontB, 1000.0f);
    frame(true);
    EXPECT_EQ(guest::read8(A + 114), 0) << "outside the window";
    EXPECT_TRUE(crash.calls().empty());
  }
  guest::write_float(F + kFortDroneFrontA, -1000.0f);
  guest::write_float(F + kFortDroneFrontB, 1000.0f);
  frame(true); // 24 and 26: within the gap of each other
  EXPECT_EQ(crash.calls().size(), 2u);
  EXPECT_NE(guest::read8(A - 23), 0);
  EXPECT_NE(guest::read8(B - 23), 0);
}

class CoreTest : public PartsTest {
protected:
  uint32_t core(uint8_t difficulty) {
    guest::write8(game::core::kDifficulty, difficulty);
    trees();
    F = block(kFortressSize);
    game::ch4CoreCreate(F);
    return tasks(3).at(0);
  }
  // No sound of the core's own playing: its updates then touch none.
  static void quiet(uint32_t D) {
    guest::write8(D + kCoreHumSequence, 0xFF);
    guest::write8(D + kCoreLaserHold, 0);
    guest::write8(D + kCoreEffectSlot, 0xFF);
  }
  uint32_t F = 0;
};

TEST_F(CoreTest, HitPointsByDifficultyAndArmouredUntilAPetalIsBare) {
  for (const auto& [difficulty, hp] : {std::pair{0, 600}, std::pair{1, 800}, std::pair{2, 800}}) {
    const uint32_t D = core(static_cast<uint8_t>(difficulty));
    EXPECT_EQ(guest::read16(D + kCoreHit + 8), hp);
    EXPECT_EQ(guest::read16(D + kCoreHit) & 0x82, 0x82);
    testkit::expect_hit_record(D + kCoreHit, {53, static_cast<uint16_t>(hp), 1, 0x8C0EA068, 0x8C0EA068, 0x82});
    EXPECT_EQ(guest::read8(D + kCoreState), 0);
    EXPECT_EQ(guest::read8(D + kCoreHumSequence), 0xFF);
    EXPECT_EQ(guest::read_float(D + kCoreOrbitX), 0.0f);
    EXPECT_EQ(guest::read_float(D + kCoreOrbitZ), 0.0f);
    EXPECT_EQ(guest::read32(D + kCoreSpare), 0u);
    EXPECT_EQ(guest::read16(D + kCorePetals + kPetalSegments), 0x82);
    // Each petal's four segments by turns of the two polarities.
    for (uint32_t k = 0; k < 3; ++k)
      for (uint32_t j = 0; j < 4; ++j)
        EXPECT_EQ(guest::read8(D + kCorePetals + 280 * k + kPetalSegments + 64 * j + 2), j % 2 == 0 ? 53 : 54)
            << k << " " << j;
    game::taskEnd(D);
    game::taskRunList(3);
  }
}

// The three wall fans close a ring about the core: fan k spans 0x5555 k to
// 0x5555 k + 0x5550 in six steps, from a vertex at its apex.
TEST_F(CoreTest, WallFansSpanAThirdOfATurnEach) {
  lit(0x8C0B4FC8, 10.0f);
  const uint32_t D = core(1);
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t tpl = D + kCoreWallTemplate + 64 * k;
    EXPECT_EQ(guest::read_float(tpl), 0.0f);
    EXPECT_EQ(guest::read_float(tpl + 4), 0.0f);
    for (const uint32_t m : {0u, 3u, 6u}) {
      const int32_t a = static_cast<int32_t>(0x5555 * k + 0x0E38 * m);
      EXPECT_EQ(guest::read_float(tpl + 8 * (m + 1)), -game::njSin(a) * 10.0f) << k << " " << m;
      EXPECT_EQ(guest::read_float(tpl + 8 * (m + 1) + 4), game::njCos(a) * 10.0f) << k << " " << m;
    }
  }
}

TEST_F(CoreTest, PetalSegmentsOpenByTheirLostHitPoints) {
  const uint32_t D = core(1);
  const uint32_t P = D + kCorePetals;
  for (const uint32_t h : {80u, 79u, 40u, 1u}) {
    guest::write16(P + kPetalSegments + 8, static_cast<uint16_t>(h));
    game::ch4CorePetalUpdate(D, P);
    EXPECT_EQ(guest::read32(P + kPetalAngles), (80 - h) * 0x4000 / 80) << h;
    EXPECT_EQ(guest::read8(P), 0);
  }
  guest::write16(P + kPetalSegments + 8, 0);
  game::ch4CorePetalUpdate(D, P);
  EXPECT_EQ(guest::read32(P + kPetalAngles), 0x4000u);
  EXPECT_EQ(guest::read8(P), 1);
  EXPECT_EQ(guest::read16(P + kPetalSegments + 64) & 0x82, 0);
  // The last segment bares the core.
  guest::write8(P, 3);
  guest::write16(P + kPetalSegments + 3 * 64 + 8, 0);
  game::ch4CorePetalUpdate(D, P);
  EXPECT_EQ(guest::read8(P), 4);
  EXPECT_EQ(guest::read16(D + kCoreHit) & 0x82, 0);
}

TEST_F(CoreTest, DeathRunsExplosionSilenceAndWreckInOneUpdate) {
  lit(0x8C0B4C28, 12.0f, "the core's death depth");
  lit(0x8C0B4C30, 3.5f, "the core's death size");
  auto& burst = direct_double(at::kExplosionBurst);
  std::vector<float> sound_at;
  auto& sound = direct_double(at::kSoundPlay).answers([&](const CallArgs& args) {
    for (uint32_t i = 0; i < 12; i += 4)
      sound_at.push_back(guest::read_float(args.int_words[0] + i));
    return CallResult{};
  });
  auto& stop = direct_double(at::kSequenceStop);
  auto& effect_stop = direct_double(0x8C06C9BC); // effectStop
  auto& volume = direct_double(at::kSequenceSetVolume);
  direct_double(at::kSequenceSetPan);
  const uint32_t D = core(1);
  guest::write_float(kCoreCentre, 5.0f);
  guest::write_float(kCoreCentre + 4, -6.0f);
  guest::write8(D + kCoreState, 3);
  guest::write8(D + kCoreHumSequence, 3);
  guest::write8(D + kCoreLaserSequence, 4);
  guest::write8(D + kCoreLaserHold, 0);
  guest::write8(D + kCoreEffectSlot, 0xFF);
  guest::write16(D + kCoreHit + 8, 0);
  guest::write8(F + kFortState, 16);
  guest::write8(F + kFortDestroyed, 1);
  const testkit::StackCanary canary;
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(guest::read8(D + kCoreState), 6);
  ASSERT_EQ(burst.calls().size(), 1u);
  EXPECT_EQ(burst.calls()[0].words[2], 21u);
  EXPECT_EQ(fr(burst.calls()[0], 0), 3.5f);
  EXPECT_EQ(fr(burst.calls()[0], 1), 3.5f);
  // Sound 261 at the core's centre at its death depth.
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 261u);
  EXPECT_EQ(sound_at, (std::vector<float>{5.0f, -6.0f, 12.0f}));
  // The silence: the laser sound stopped, the hum faded to nothing over 4096.
  ASSERT_EQ(stop.calls().size(), 1u);
  EXPECT_EQ(stop.calls()[0].words[0] & 0xFF, 4u);
  ASSERT_EQ(effect_stop.calls().size(), 1u);
  EXPECT_EQ(effect_stop.calls()[0].words[0] & 0xFF, 0xFFu);
  ASSERT_EQ(volume.calls().size(), 1u);
  EXPECT_EQ(volume.calls()[0].words[0] & 0xFF, 3u);
  EXPECT_EQ(volume.calls()[0].words[1] & 0xFF, 0x81u);
  EXPECT_EQ(volume.calls()[0].words[2], 4096u);
  EXPECT_EQ(guest::read8(D + kCoreHumSequence), 0xFF);
  EXPECT_EQ(guest::read8(D + kCoreLaserSequence), 0xFF);
  EXPECT_EQ(guest::read8(F + kFortState), 17);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 1);
  EXPECT_EQ(guest::read8(D + kCoreWallsOn), 0);
  EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 2, 2);
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read8(kShips[p] + 1) & 0x40, 0x40);
}

TEST_F(CoreTest, TimeOutSilencesTheCoreWithoutAnExplosion) {
  auto& burst = direct_double(at::kExplosionBurst);
  direct_double(at::kSequenceStop);
  direct_double(0x8C06C9BC);
  const uint32_t D = core(0);
  guest::write8(D + kCoreState, 2);
  quiet(D);
  guest::write8(F + kFortState, 16);
  guest::write8(F + kFortTimerOver, 1);
  guest::write8(F + kFortDestroyed, 0);
  guest::write32(game::player::kPlayers + 4, 0); // player 1 has no record
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(D + kCoreState), 6);
  EXPECT_TRUE(burst.calls().empty());
  EXPECT_EQ(guest::read8(kShips[0] + 1) & 0x40, 0x40);
  EXPECT_EQ(guest::read8(F + kFortState), 16);
  EXPECT_EQ(guest::read8(D + kCoreEmittersOn), 0);
}

TEST_F(CoreTest, OpensFromFrame261AndHoldsLongerEachCycle) {
  lit(0x8C0B48FC, 1.0f);
  lit(0x8C0B4900, 1.0f);
  lit(0x8C0B4904, 2.0f);
  lit(0x8C0B4A7C, 1.0f);
  lit(0x8C0B4A80, 1.0f);
  direct_double(at::kSoundPlay).returns(0xFF);
  direct_double(0x8C079D24); // sceneryAdd
  const uint32_t D = core(0);
  guest::write8(F + kFortState, 16);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f); // set-up
  // Arming takes each petal's first segment out of its immunity (0x82), and
  // leaves its other bits.
  for (uint32_t k = 0; k < 3; ++k)
    guest::write16(D + kCorePetals + 280 * k + kPetalSegments, 0x83);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f); // arms
  ASSERT_EQ(guest::read8(D + kCoreState), 2);
  for (uint32_t k = 0; k < 3; ++k)
    EXPECT_EQ(guest::read16(D + kCorePetals + 280 * k + kPetalSegments), 0x01) << k;
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 1);
  EXPECT_EQ(tasks(1).size(), 15u) << "fourteen emitters and the walls";
  guest::write32(F + kFortSpinTarget, 32);
  std::vector<int> changes;
  std::vector<int32_t> targets; // the fortress's spin target at each change
  uint8_t last = 2;
  for (int f = 1; f <= 6000 && changes.size() < 6; ++f) {
    game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
    if (guest::read8(D + kCoreState) != last) {
      last = guest::read8(D + kCoreState);
      changes.push_back(f);
      targets.push_back(static_cast<int32_t>(guest::read32(F + kFortSpinTarget)));
    }
  }
  // The first opening leaves the fortress's spin alone; every later one
  // turns it the other way.
  EXPECT_EQ(targets, (std::vector<int32_t>{32, 32, -32, -32, 32, 32}));
  // Opening from timer 261 takes two frames; closing at the hold takes two.
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_EQ(changes[0], 263);
  EXPECT_EQ(changes[1] - changes[0], 425 + 1);
  EXPECT_EQ(changes[3] - changes[2], 1075 + 1);
  EXPECT_EQ(changes[5] - changes[4], 1800 + 1);
  EXPECT_EQ(changes[2] - changes[1], 263);
  EXPECT_EQ(guest::read8(D + kCoreCycle), 3);
}

// Bursts begin on frame 350 of every opening after the first, while the core
// is still opening, and end on frame 200 of the next opening.
TEST_F(CoreTest, BurstsRunFromFrame350OfALaterOpeningToFrame200OfTheNext) {
  lit(0x8C0B48FC, 0.0078125f); // the opening's speed at once: fully open 128 frames from timer 261
  lit(0x8C0B4900, 0.0078125f);
  lit(0x8C0B4904, 1.0f);
  lit(0x8C0B4A7C, 1.0f); // closed in a frame
  lit(0x8C0B4A80, 1.0f);
  direct_double(at::kSoundPlay).returns(0xFF);
  direct_double(0x8C079D24);                 // sceneryAdd
  auto& bullets = direct_double(0x8C0B5754); // ch4CoreBullet
  direct_double(at::kEffectFollowScaled);
  const uint32_t D = core(0);
  guest::write8(F + kFortState, 16);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f); // set-up
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f); // arms
  struct Change {
    uint32_t on, cycle, state, timer; // after the update
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> changes;
  uint32_t on = 0;
  size_t fired_before = 0;
  for (int f = 0; f < 5000 && changes.size() < 3; ++f) {
    game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
    if (guest::read8(D + kCoreBurstOn) != on) {
      on = guest::read8(D + kCoreBurstOn);
      changes.push_back(
          {on, guest::read8(D + kCoreCycle), guest::read8(D + kCoreState), guest::read16(D + kCoreTimer)});
      if (changes.size() == 1)
        fired_before = bullets.calls().size();
    }
  }
  EXPECT_EQ(changes, (std::vector<Change>{{1, 1, 2, 351}, {0, 2, 2, 201}, {1, 2, 2, 351}}));
  EXPECT_EQ(fired_before, 0u) << "no burst before the second opening's frame 350";
  EXPECT_GT(bullets.calls().size(), fired_before);
}

// A burst fires from the six node points by turns of the two polarities,
// 0x2AAA apart from the base angle less 0x1555, and leaves out the two
// points of a petal whose laser runs; only on frames whose timer is a
// multiple of four.
TEST_F(CoreTest, BurstsAlternateTheirPolarityAndSkipThePointsOfAPetalWhoseLaserRuns) {
  auto& bullets = direct_double(0x8C0B5754); // ch4CoreBullet
  auto& flashes = direct_double(at::kEffectFollowScaled);
  const uint32_t D = core(1);
  guest::write8(D + kCoreBurstOn, 1);
  for (uint32_t k = 0; k < 3; ++k)
    guest::write8(D + kCoreLaserReady + k, k == 1 ? 0 : 0x80);
  guest::write32(F + kFortSpin, 0);
  guest::write32(F + kFortAngleY, 0);
  guest::write32(D + kCoreTurn, static_cast<uint32_t>(-0x1000)); // base angle 0x1000
  guest::write16(D + kCoreTimer, 6);
  game::ch4CoreMove(D, 0.0f, 0.0f);
  EXPECT_TRUE(bullets.calls().empty()) << "timer 6 is no multiple of four";
  guest::write16(D + kCoreTimer, 8);
  game::ch4CoreMove(D, 0.0f, 0.0f);
  // Points 1 and 2 belong to petal 1, whose laser runs.
  const uint32_t points[] = {0, 3, 4, 5};
  ASSERT_EQ(bullets.calls().size(), 4u);
  ASSERT_EQ(flashes.calls().size(), 4u);
  for (size_t n = 0; n < 4; ++n) {
    const uint32_t i = points[n];
    const auto& c = bullets.calls()[n];
    EXPECT_EQ(c.words[0], i % 2 == 0 ? 17u : 34u) << i;
    EXPECT_EQ(c.words[1], D + kCoreNodePoints + 12 * i) << i;
    EXPECT_EQ(static_cast<int32_t>(c.words[2]), 0x1000 - 0x1555 - 0x2AAA * static_cast<int32_t>(i)) << i;
    EXPECT_EQ(flashes.calls()[n].words[0], i % 2 == 0 ? 7u : 4u) << i;
  }
}

// A move turns the core three steps of the fortress's spin back and its
// orbit two on; the walls stand about the core's centre from 0x2AAA past the
// base angle, a third of a turn apart, each fan turned by the base angle.
TEST_F(CoreTest, MoveTurnsTheCoreAgainstTheSpinAndTheWallsFollowItsBaseAngle) {
  lit(0x8C0B3D78, 30.0f);
  lit(0x8C0B4FC8, 10.0f);
  auto& scenery = direct_double(0x8C079D24); // sceneryAdd
  const uint32_t D = core(0);
  guest::write32(F + kFortSpin, 16);
  guest::write32(F + kFortAngleY, 0x100);
  guest::write32(D + kCoreTurn, 0x2000);
  guest::write32(D + kCoreOrbitAngle, 0x8000);
  guest::write_float(D + kCoreOpening, 2.0f);
  lit(0x8C0B4510, 3.0f, "the fortress's sway");
  game::ch4CoreMove(D, 0.0f, 0.0f);
  const int32_t turn = 0x2000 - 3 * 16, base = -turn - 0x100;
  // The open core sways the fortress by its sway angle sixteen spins ahead.
  const int32_t sway = 0x8000 + 2 * 16 + 0x100;
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreSwayAngle)), sway);
  EXPECT_EQ(guest::read_float(F + kFortPos), -game::njSin(sway + 16 * 16) * 2.0f * 3.0f);
  EXPECT_EQ(guest::read_float(D + kCoreOrbitX), game::njSin(0x8000 + 32) * 2.0f);
  EXPECT_EQ(guest::read_float(D + kCoreOrbitZ), game::njCos(0x8000 + 32) * 2.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreTurn)), turn);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreOrbitAngle)), 0x8000 + 2 * 16);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreBaseAngle)), base);
  guest::write_float(kCoreCentre, 5.0f);
  guest::write_float(kCoreCentre + 4, -3.0f);
  const uint32_t W = block(4);
  guest::write32(W, D);
  guest::write8(D + kCoreWallsOn, 1);
  game::ch4CoreWallsUpdate(W);
  ASSERT_EQ(scenery.calls().size(), 4u) << "the circle and three walls";
  EXPECT_EQ(scenery.calls()[0].words[1], D + kCoreCircle);
  for (uint32_t k = 0; k < 3; ++k) {
    const int32_t a = base + 0x2AAA + 0x5555 * static_cast<int32_t>(k);
    const uint32_t p = D + kCoreWallPosition + 12 * k;
    EXPECT_EQ(scenery.calls()[1 + k].words[0], p) << k;
    EXPECT_EQ(guest::read_float(p), 5.0f - game::njSin(a) * 30.0f) << k;
    EXPECT_EQ(guest::read_float(p + 4), game::njCos(a) * 30.0f - 3.0f) << k;
    // The fan's first rim vertex, from its template turned by the base angle.
    const uint32_t tpl = D + kCoreWallTemplate + 64 * k, v = D + kCoreWallVertices + 64 * k;
    const float x = guest::read_float(tpl + 8), y = guest::read_float(tpl + 12);
    EXPECT_EQ(guest::read_float(v + 8), game::njCos(base) * x - game::njSin(base) * y) << k;
  }
}

// Arming waits for the fortress's state 16, then makes the fourteen emitters
// in their order of angle and flags, the walls, sound 260 and the hum (262) at
// the core's centre, and starts the fortress's timer.
TEST_F(CoreTest, ArmsAtTheFortresssState16WithItsFourteenEmittersInOrder) {
  auto& emitters = direct_double(kEmitter);
  auto& sounds = direct_double(at::kSoundPlay).returns({9, 4});
  auto& pan = direct_double(at::kSequenceSetPan);
  const uint32_t D = core(1);
  guest::write8(F + kFortState, 15);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f); // set-up
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(D + kCoreState), 1);
  EXPECT_TRUE(emitters.calls().empty());
  guest::write8(F + kFortState, 16);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(D + kCoreState), 2);
  const std::pair<uint32_t, uint32_t> table[] = {
      {0x0000, 0x80}, {0x0AAA, 0x81}, {0x1554, 0x00}, {0x3552, 0x80}, {0x3FFC, 0x01}, {0x5550, 0x80}, {0x5FFA, 0x01},
      {0x754E, 0x00}, {0x8AA2, 0x01}, {0x9FF6, 0x80}, {0xAAA0, 0x01}, {0xBFF4, 0x00}, {0xDFF2, 0x81}, {0xEA9C, 0x00}};
  ASSERT_EQ(emitters.calls().size(), 14u);
  for (size_t n = 0; n < 14; ++n) {
    EXPECT_EQ(emitters.calls()[n].words[0], D) << n;
    EXPECT_EQ(emitters.calls()[n].words[1], table[n].first) << n;
    EXPECT_EQ(emitters.calls()[n].words[2] & 0xFF, table[n].second) << n;
  }
  ASSERT_EQ(sounds.calls().size(), 2u);
  EXPECT_EQ(sounds.calls()[0].words[0], 0u);
  EXPECT_EQ(sounds.calls()[0].words[1], 260u);
  EXPECT_EQ(sounds.calls()[1].words[0], kCoreCentre);
  EXPECT_EQ(sounds.calls()[1].words[1], 262u);
  EXPECT_EQ(guest::read8(D + kCoreHumSequence), 4);
  ASSERT_EQ(pan.calls().size(), 1u) << "the hum follows the core from its first frame";
  EXPECT_EQ(pan.calls()[0].words[0] & 0xFF, 4u);
  EXPECT_EQ(guest::read8(D + kCoreWallsOn), 1);
  EXPECT_EQ(guest::read8(D + kCoreEmittersOn), 1);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 1);
  EXPECT_EQ(tasks(1).size(), 1u) << "the walls";
}

// In the open phase a bare petal fires its laser from frame 451 on, except
// on the lowest difficulty; the laser's sound runs 60 frames and then gives
// way to the one-shot 261.
TEST_F(CoreTest, BarePetalsFireTheirLasersFromFrame451AboveTheLowestDifficulty) {
  std::vector<uint32_t> lasers_at, effects_at, stops_at;
  uint32_t D = 0;
  auto& lasers = direct_double(at::kEnemyLaserCreate).answers([&](const CallArgs&) {
    lasers_at.push_back(guest::read16(D + kCoreTimer));
    return CallResult{};
  });
  auto& plays = direct_double(at::kSoundPlay).returns(5);
  direct_double(at::kSoundEffect).answers([&](const CallArgs& args) {
    if (args.int_words[1] == 261)
      effects_at.push_back(guest::read16(D + kCoreTimer));
    CallResult r{};
    r.int_word = 0xFF;
    return r;
  });
  direct_double(at::kSequenceStop).answers([&](const CallArgs& args) {
    stops_at.push_back(args.int_words[0] & 0xFF);
    return CallResult{};
  });
  for (const uint8_t difficulty : {0, 1, 2}) {
    lasers_at.clear();
    effects_at.clear();
    stops_at.clear();
    const size_t lasers_before = lasers.calls().size(), plays_before = plays.calls().size();
    D = core(difficulty);
    guest::write8(D + kCoreState, 3);
    guest::write8(D + kCoreCycle, 2);
    guest::write16(D + kCoreTimer, 440);
    quiet(D);
    for (uint32_t k = 0; k < 3; ++k)
      guest::write8(D + kCoreLaserReady + k, 0x80);
    guest::write8(D + kCorePetals + 280 * 1 + kPetalStage, 4); // petal 1 is bare
    guest::write8(F + kFortState, 16);
    for (int f = 0; f < 100; ++f)
      game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(guest::read8(D + kCoreState), 3);
    if (difficulty == 0) {
      EXPECT_TRUE(lasers_at.empty());
      EXPECT_EQ(plays.calls().size(), plays_before);
      EXPECT_TRUE(effects_at.empty());
    } else {
      EXPECT_EQ(lasers_at, (std::vector<uint32_t>{451})) << int(difficulty);
      const auto& c = lasers.calls().at(lasers_before);
      EXPECT_EQ(c.words[0] & 0xFF, 1u);
      EXPECT_EQ(c.words[1] & 0xFF, 17u);
      EXPECT_EQ(c.words[2], D);
      EXPECT_EQ(c.words[3], D + kCoreLaserPoint + 12);
      EXPECT_EQ(c.args.stack_words[0], D + kCoreLaserAngle + 4);
      EXPECT_EQ(c.args.stack_words[1], D + kCoreLaserReady + 1);
      EXPECT_EQ(c.args.stack_words[2] & 0xFF, 60u);
      EXPECT_EQ(guest::read8(D + kCoreLaserReady + 1), 0);
      EXPECT_EQ(guest::read8(D + kCoreLaserReady), 0x80);
      ASSERT_EQ(plays.calls().size(), plays_before + 1);
      EXPECT_EQ(plays.calls().back().words[1], 264u);
      // On the 60th frame of the laser's sound (the timer read after its step).
      EXPECT_EQ(effects_at, (std::vector<uint32_t>{452 + 59}));
      EXPECT_EQ(stops_at, (std::vector<uint32_t>{5}));
      EXPECT_EQ(guest::read8(D + kCoreLaserSequence), 0xFF);
    }
    game::taskEnd(D);
    game::taskRunList(3);
  }
}

// The draw: nothing while the fortress hides the core; else the core's hit
// flash only while it has hit points, is not immune and was hit this frame;
// each petal's first two segments and one more for each lost (all four from
// stage 2), and, while the walls stand, the hit records of the segment under
// fire and those behind it.
TEST_F(CoreTest, DrawShowsEachPetalsSegmentsByItsStageAndTheHitFlashWhenHit) {
  for (uint32_t j = 0; j < 4; ++j)
    word(0x8C0EA02C + 4 * j, 0x20010 + j, "petal segment models");
  auto& models = direct_double(testkit::callee::kModelDraw);
  auto& filed = direct_double(testkit::callee::kHitFile);
  auto& flash = direct_double(0x8C069160); // spriteAtMatrixDepth
  direct_double(at::kModelDrawNodeTree);
  direct_double(testkit::callee::kPointToPlane);
  const uint32_t D = core(1);
  guest::write8(F + kFortCoreShown, 0);
  game::ch4CoreDraw(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(models.calls().empty());
  EXPECT_TRUE(filed.calls().empty());
  guest::write8(F + kFortCoreShown, 1);
  struct Row {
    uint8_t stage, walls;
    uint32_t segments_drawn, first_filed;
  };
  for (const Row row :
       {Row{0, 1, 2, 0}, Row{1, 1, 3, 1}, Row{2, 1, 4, 2}, Row{3, 1, 4, 3}, Row{4, 1, 4, 4}, Row{0, 0, 2, 4}}) {
    for (uint32_t k = 0; k < 3; ++k)
      guest::write8(D + kCorePetals + 280 * k + kPetalStage, row.stage);
    guest::write8(D + kCoreWallsOn, row.walls);
    const size_t drawn = models.calls().size(), files = filed.calls().size();
    game::ch4CoreDraw(D, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<uint32_t> drawn_models, filed_records;
    for (size_t i = drawn; i < models.calls().size(); ++i)
      drawn_models.push_back(models.calls()[i].words[1]);
    for (size_t i = files; i < filed.calls().size(); ++i)
      filed_records.push_back(filed.calls()[i].words[1]);
    std::vector<uint32_t> want_models, want_filed{D + kCoreHit};
    for (uint32_t k = 0; k < 3; ++k) {
      for (uint32_t j = 0; j < row.segments_drawn; ++j)
        want_models.push_back(0x20010 + j);
      for (uint32_t j = row.first_filed; j < 4; ++j)
        want_filed.push_back(D + kCorePetals + 280 * k + kPetalSegments + 64 * j);
    }
    EXPECT_EQ(drawn_models, want_models) << int(row.stage);
    EXPECT_EQ(filed_records, want_filed) << int(row.stage) << " " << int(row.walls);
  }
  struct Flash {
    uint16_t hp, flags;
    uint8_t bits;
    bool shown;
  };
  for (const Flash row : {Flash{800, 0, 0x01, true}, Flash{800, 0, 0x08, true}, Flash{800, 0, 0x10, false},
                          Flash{800, 2, 0x01, false}, Flash{0, 0, 0x01, false}}) {
    guest::write16(D + kCoreHit + 8, row.hp);
    guest::write16(D + kCoreHit, row.flags);
    guest::write8(D + kCoreHit + 3, row.bits);
    const size_t before = flash.calls().size();
    game::ch4CoreDraw(D, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(flash.calls().size(), before + (row.shown ? 1 : 0)) << row.hp << " " << row.flags << " " << int(row.bits);
    if (row.shown) {
      EXPECT_EQ(flash.calls().back().words[0], 0x1000000u);
      EXPECT_EQ(flash.calls().back().words[1], 0x10A02u);
    }
  }
}

// The wreck (state 6) keeps moving with the fortress's spin until the
// fortress is destroyed.
TEST_F(CoreTest, WreckMovesOnlyUntilTheFortressIsDestroyed) {
  const uint32_t D = core(0);
  guest::write8(D + kCoreState, 6);
  quiet(D);
  guest::write32(F + kFortSpin, 4);
  guest::write32(D + kCoreTurn, 0x100);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreTurn)), 0x100 - 12);
  guest::write8(F + kFortDestroyed, 1);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + kCoreTurn)), 0x100 - 12);
}

TEST_F(CoreTest, EndsWhenItsFortressIsEnding) {
  const uint32_t D = core(0);
  game::taskEnd(F);
  game::ch4CoreUpdate(D, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NE(guest::read8(D - 23), 0);
}

// An emitter's shot as made: at its point, at the image's depth, still,
// held by its emitter, with its start, facing, speed and hit record.
TEST_F(PartsTest, AnEmitterShotIsMadeAtItsPointWithItsHitRecord) {
  word(0x8C0B556C, 0x40A00000, "emitter shot depth");
  const uint32_t E = block(92), P = kScratch + 0x100;
  guest::write_float(P, 1.0f);
  guest::write_float(P + 4, 2.0f);
  guest::write_float(P + 8, 3.0f);
  for (const uint8_t kind : {17, 34}) {
    game::ch4EmitterShot(kind, E, P, 0x1800, 1.5f);
    const uint32_t B = tasks(4).back();
    const float expected[7] = {1.0f, 2.0f, 3.0f, 5.0f, 0.0f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < 7; ++i)
      EXPECT_EQ(guest::read_float(B + 4 * i), expected[i]) << i;
    EXPECT_EQ(guest::read32(B + 108), E);
    EXPECT_EQ(guest::read32(B + 112), P);
    EXPECT_EQ(guest::read32(B + 116), 0x1800u);
    EXPECT_EQ(guest::read_float(B + 128), 1.5f);
    EXPECT_EQ(guest::read_float(B + 132), 0.0f);
    EXPECT_EQ(guest::read16(B + 96), 0);
    EXPECT_EQ(guest::read8(B + 104), 0);
    testkit::expect_hit_record(B + 32, {kind, 1, 1, 0x8C0EA0B0, 0x8C0EA0B0, 0, false});
  }
}

// An emitter's shot travels its speed a frame from its emitter along the
// emitter's facing and shows frames 1 to 7 and 0 of its sprite, each for two
// updates, starting on its first.
TEST_F(PartsTest, AnEmitterShotTravelsAlongItsFacingAndTurnsItsFrameEverySecondUpdate) {
  lit(0x8C0B52F8, 1.0f, "the core's radius, squared");
  lit(0x8C0B54A4, 6.0f, "emitter shot width");
  lit(0x8C0B54A8, 7.0f, "emitter shot height");
  guest::write_float(kCoreCentre, 1000.0f);
  guest::write_float(kCoreCentre + 4, 1000.0f);
  const uint32_t E = block(92), P = kScratch + 0x100, facing = kScratch + 0x110;
  guest::write_float(P, 1.0f);
  guest::write_float(P + 4, 2.0f);
  guest::write_float(P + 8, 0.0f);
  guest::write32(facing, 0);
  game::ch4EmitterShot(17, E, P, facing, 1.5f);
  const uint32_t B = tasks(4).back();
  std::string frames;
  for (int u = 1; u <= 17; ++u) {
    game::ch4EmitterShotUpdate(B);
    ASSERT_EQ(guest::read8(B - 23), 0) << u;
    frames += static_cast<char>('0' + (guest::read32(B + 100) & 0xFF));
    EXPECT_EQ(guest::read32(B + 100) & ~0xFFu, 0x11000u);
  }
  EXPECT_EQ(frames, "11223344556677001");
  EXPECT_EQ(guest::read_float(B + 120), 6.0f);
  EXPECT_EQ(guest::read_float(B + 124), 7.0f);
  EXPECT_EQ(guest::read_float(B + 132), 17 * 1.5f);
  EXPECT_FLOAT_EQ(guest::read_float(B), 1.0f);
  EXPECT_FLOAT_EQ(guest::read_float(B + 4), 2.0f + 17 * 1.5f) << "facing 0 is up the screen";
}

// An emitter stands on its ring about the core's base at its ring angle plus
// the fortress's turn, facing the base.
TEST_F(PartsTest, AnEmitterStandsOnItsRingFacingTheCoresBase) {
  lit(0x8C0B5034, 10.0f, "the emitters' ring");
  direct_double(0x8C079D24); // sceneryAdd
  const uint32_t F = block(kFortressSize), D = block(kCoreSize);
  guest::write32(D + kCoreFortress, F);
  guest::write32(F + kFortAngleY, 0x100);
  guest::write_float(kCoreBase, 3.0f);
  guest::write_float(kCoreBase + 4, -4.0f);
  game::ch4Emitter(D, 0x1000, 0x81);
  const uint32_t E = tasks(1).at(0);
  EXPECT_EQ(guest::read32(E), D);
  EXPECT_EQ(guest::read8(E + 4), 0x81);
  EXPECT_EQ(guest::read32(E + 12), 0x1000u);
  EXPECT_EQ(guest::read_float(E + 20), game::njSin(0x1100) * 10.0f + 3.0f);
  EXPECT_EQ(guest::read_float(E + 24), game::njCos(0x1100) * 10.0f - 4.0f);
  EXPECT_EQ(guest::read_float(E + 28), 0.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(E + 16)), 0x8000 - 0x1100);
}

// An emitter shot that reaches the core bursts by its kind (0x80 for 17,
// 0x84 for 34) and ends.
TEST_F(PartsTest, AnEmitterShotReachingTheCoreBurstsByItsKind) {
  lit(0x8C0B52F8, 4.0f, "the core's radius, squared");
  auto& burst = direct_double(game::player::callee::kEffectBurst);
  guest::write_float(kCoreCentre, 1.0f);
  guest::write_float(kCoreCentre + 4, 2.0f);
  const uint32_t E = block(92), P = kScratch + 0x100;
  guest::write_float(P, 1.5f);
  guest::write_float(P + 4, 2.5f);
  guest::write_float(P + 8, 0.0f);
  for (const auto& [kind, effect] : {std::pair{17, 0x80u}, std::pair{34, 0x84u}}) {
    game::ch4EmitterShot(static_cast<uint8_t>(kind), E, P, kScratch + 0x110, 1.0f);
    const uint32_t B = tasks(4).back();
    game::ch4EmitterShotUpdate(B);
    ASSERT_FALSE(burst.calls().empty());
    EXPECT_EQ(burst.calls().back().words[0] & 0xFF, effect) << kind;
    EXPECT_EQ(burst.calls().back().words[1], B);
    EXPECT_NE(guest::read8(B - 23), 0);
  }
}

struct EmitterCase {
  uint8_t difficulty, flags;
  const char* kinds; // 'a' for 17, 'b' for 34, shot by shot
};

class EmitterTest : public PartsTest, public testing::WithParamInterface<EmitterCase> {};

TEST_P(EmitterTest, ShotPolaritiesFollowTheDifficultysPattern) {
  const EmitterCase c = GetParam();
  guest::write8(game::core::kDifficulty, c.difficulty);
  std::string kinds;
  std::vector<uint32_t> frames_at;
  uint32_t t = 0;
  direct_double(kEmitterShot).answers([&](const CallArgs& args) {
    kinds += (args.int_words[0] & 0xFF) == 17 ? 'a' : 'b';
    frames_at.push_back(t);
    return CallResult{};
  });
  direct_double(at::kEffectFlash);
  direct_double(0x8C079D24); // sceneryAdd
  const uint32_t F = block(kFortressSize), D = block(kCoreSize);
  guest::write32(D + kCoreFortress, F);
  guest::write8(D + kCoreWallsOn, 1);
  guest::write8(D + kCoreEmittersOn, 1);
  game::ch4Emitter(D, 0x1000, c.flags);
  const uint32_t E = tasks(1).at(0);
  EXPECT_EQ(guest::read32(E + 32), (c.flags & 0x80) != 0 ? 0x8C0EA090u : 0x8C0EA070u) << "its wall's shape";
  EXPECT_EQ(guest::read32(E - game::core::kTaskHeader + game::core::kTaskUpdate), 0x8C0B503Cu);
  EXPECT_EQ(guest::read32(E - game::core::kTaskHeader + game::core::kTaskDraw), 0u);
  const size_t n = std::char_traits<char>::length(c.kinds);
  for (t = 0; t < 8 * n; ++t)
    game::ch4EmitterUpdate(E);
  EXPECT_EQ(kinds, c.kinds);
  for (size_t i = 0; i < frames_at.size(); ++i)
    EXPECT_EQ(frames_at[i], 8 * i);
  guest::write8(D + kCoreWallsOn, 0);
  game::ch4EmitterUpdate(E);
  EXPECT_NE(guest::read8(E - 23), 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EmitterTest,
                         testing::Values(EmitterCase{0, 0x81, "aaaaaaaaaa"}, EmitterCase{1, 0x00, "bbbbaaaabbbb"},
                                         EmitterCase{2, 0x01, "aabbbaabbbaa"}));

} // namespace
} // namespace ch4test
