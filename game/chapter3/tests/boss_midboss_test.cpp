// The mid-boss over its whole life, its damage and death, its gates and shots.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

inline constexpr uint32_t kStageFlags = game::stage::kStageFlags;

class MidBossTest : public bosstest::BossTest {
protected:
  uint32_t create() {
    game::ch3MidBossCreate();
    const uint32_t d = guest::read32(game::chapter3::stage::kCh3MidBossPointer);
    EXPECT_NE(d, 0u);
    return d;
  }
  static uint8_t u8(uint32_t d, uint32_t f) { return guest::read8(d + f); }
  static float f32(uint32_t d, uint32_t f) { return guest::read_float(d + f); }
};

// The byte at +56 of the block a creator gets in r4, read when it is called.
struct BlockKinds {
  std::vector<uint8_t> kinds;
  std::vector<uint64_t> at_frame;
  uint64_t* frame = nullptr;
  bridge::CallHandler handler() {
    return [this](const CallArgs& a) {
      kinds.push_back(guest::read8(a.int_words[0] + 56));
      at_frame.push_back(*frame);
      return CallResult{};
    };
  }
};

TEST_F(MidBossTest, RunsItsWholeLifeOnTheTimetable) {
  quiet();
  uint64_t frame = 0;
  BlockKinds pillars{{}, {}, &frame}, gates{{}, {}, &frame};
  testkit::DispatchDouble pillar(kCh3PillarsCreate), gate(kCh3Gate);
  pillar.direct().answers(pillars.handler());
  gate.direct().answers(gates.handler());
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay);
  testkit::DispatchDouble& registered = dbl(at::kHitInitRegistered);
  testkit::DispatchDouble& freed = dbl(at::kFree);
  guest::write_float(bosstest::kPlayer0 + 96, 0.0f);
  guest::write8(kStageFlags, 1);
  const uint32_t d = create();
  ASSERT_EQ(guest::read32(d + kMbNodeTree), bosstest::kTree);
  EXPECT_EQ(guest::read32(bosstest::kTree + 60), game::enemies::kChunkSimpleDraw);
  EXPECT_EQ(guest::read32(bosstest::kTree + 64), kMidBossNodeEmpty);
  EXPECT_EQ(guest::read32(bosstest::kTree + 84), kMidBossNodeTurn);

  uint64_t state2 = 0, pods = 0, ended = 0, moved = 0, move16 = 0, firing_on = 0, firing_off = 0;
  float settle_from = 0.0f, settle_first = 0.0f, settle_drift = 0.0f, settled = 0.0f;
  int orbit_frames = 0;
  const uint32_t start_x = guest::read32(d + kMbPosition);
  for (frame = 1; frame <= 4300 && ended == 0; ++frame) {
    const bool was_linked = game::core::taskLinked(d) >= 0;
    const float y_before = f32(d, kMbPosition + 4);
    const uint32_t orbit_before = guest::read32(d + kMbOrbitAngle);
    const bool orbiting = u8(d, kMbArmMode) == 2;
    run(1, {3});
    if (!was_linked)
      continue;
    if (orbiting && u8(d, kMbArmMode) == 2 && guest::read8(kStageFlags) != 0) {
      ++orbit_frames;
      EXPECT_EQ(guest::read32(d + kMbOrbitAngle) - orbit_before, guest::read32(d + kMbOrbitSpeed)) << frame;
    }
    if (frame == 1569) {
      settle_from = y_before;
      settle_first = f32(d, kMbPosition + 4);
      settle_drift = f32(d, kMbDriftSpeed);
    }
    if (frame == 1910)
      settled = f32(d, kMbPosition + 4);
    if (move16 == 0 && u8(d, kMbMoveCount) == 16)
      move16 = frame;
    if (firing_on == 0 && u8(d, kMbPodsFiring) != 0)
      firing_on = frame;
    if (firing_on != 0 && firing_off == 0 && u8(d, kMbPodsFiring) == 0)
      firing_off = frame;
    if (moved == 0 && guest::read32(d + kMbPosition) != start_x)
      moved = frame;
    if (state2 == 0 && game::core::taskLinked(d) >= 0 && u8(d, kMbState) == 2)
      state2 = frame;
    if (pods == 0 && tasks_of(3, kPodUpdate).size() == 4)
      pods = frame;
    if (guest::read8(kStageFlags) == 0 && ended == 0)
      ended = frame;
  }
  // State 1's timer reads 1567 in its 1568th frame; 342 settling frames end at
  // frame 1910, and the next pillar wrap (timer 0 after its step) is at 1920.
  EXPECT_EQ(state2, 1568u);
  EXPECT_EQ(moved, 919u) << "the wait ends when state 1's timer reads 918";
  EXPECT_EQ(pods, 1920u);
  // The settle eases from where the drift takes it to the settling height.
  EXPECT_NEAR(settle_first, settle_from + settle_drift, 0.05f) << settle_from << " " << settle_drift;
  EXPECT_NEAR(settled, literal(0x8C0A203C), 0.05f);
  EXPECT_GT(orbit_frames, 1000) << "the pods' orbit turns by its speed each frame";
  // The pods spread out for 32 frames (0x200 a frame to 0x4000), from their
  // own frame, and fire from the next.
  EXPECT_EQ(firing_on, 1920u + 32u);
  // The pods stop firing with the sixteenth move.
  EXPECT_NE(move16, 0u);
  EXPECT_EQ(firing_off, move16);
  // Pillars from frame 1 every 80 frames; the end takes the place of one.
  ASSERT_FALSE(pillars.at_frame.empty());
  for (size_t i = 0; i < pillars.at_frame.size(); ++i)
    EXPECT_EQ(pillars.at_frame[i], 1 + 80 * i);
  for (const uint8_t k : pillars.kinds)
    EXPECT_EQ(k, 2);
  // Gates after moves 2 to 15, 152 frames apart, the first of kind 3.
  ASSERT_EQ(gates.at_frame.size(), 14u);
  for (size_t i = 0; i < gates.at_frame.size(); ++i)
    EXPECT_EQ(gates.at_frame[i], 2073 + 152 * i);
  EXPECT_EQ(gates.kinds[0], 3);
  // Move 16 ends at frame 4201; the next pillar time is 4241.
  EXPECT_EQ(ended, 4241u);
  EXPECT_EQ(pillars.at_frame.size(), (4241u - 1) / 80);
  // The pods of kinds 53, 54, 53, 54 after the halves' 53 and 54.
  std::vector<uint32_t> kinds;
  for (const auto& c : registered.calls())
    kinds.push_back(c.words[2] & 0xFF);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{53, 54, 53, 54, 53, 54}));
  // Removed in the next run of its list: pointer cleared, tree freed once.
  run(1, {3});
  EXPECT_LT(game::core::taskLinked(d), 0);
  EXPECT_EQ(guest::read32(game::chapter3::stage::kCh3MidBossPointer), 0u);
  ASSERT_EQ(freed.calls().size(), 1u);
  EXPECT_EQ(freed.calls()[0].words[0], bosstest::kTree);
  // Sounds 258 (leaving state 1), 257 (pods), 258 (the exit move).
  std::vector<uint32_t> numbers;
  for (const auto& c : sound.calls())
    numbers.push_back(c.words[1]);
  EXPECT_EQ(numbers, (std::vector<uint32_t>{258, 257, 258}));
}

TEST_F(MidBossTest, GateKindFollowsTheSignOfX) {
  quiet();
  BlockKinds gates;
  uint64_t frame = 0;
  gates.frame = &frame;
  testkit::DispatchDouble gate(kCh3Gate);
  gate.direct().answers(gates.handler());
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  struct Case {
    uint32_t x;
    uint8_t kind;
  };
  const Case cases[] = {{0x00000000, 3}, {0x80000000, 3}, {0x00000001, 3}, {0x807FFFFF, 3},
                        {0x00800000, 2}, {0x41200000, 2}, {0xC1200000, 1}, {0x80800000, 1}};
  for (const Case& c : cases) {
    guest::write8(d + kMbState, 4);
    guest::write8(d + kMbMoveCount, 5);
    guest::write32(d + kMbMoveAngle, 0x8000);
    guest::write32(d + kMbPosition, c.x);
    guest::write8(d + kMbPillarTimer, 5);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    ASSERT_FALSE(gates.kinds.empty());
    EXPECT_EQ(gates.kinds.back(), c.kind) << std::hex << c.x;
    EXPECT_EQ(u8(d, kMbState), 3);
  }
  EXPECT_EQ(gates.kinds.size(), std::size(cases));
  // The first move's end places no gate.
  guest::write8(d + kMbState, 4);
  guest::write8(d + kMbMoveCount, 1);
  guest::write32(d + kMbMoveAngle, 0x8000);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(gates.kinds.size(), std::size(cases));
}

TEST_F(MidBossTest, BothHalvesInOneFrameThenTheBurstSixtyFramesOn) {
  quiet();
  testkit::DispatchDouble& kill = dbl(at::kEnemyKill);
  testkit::DispatchDouble& effect = dbl(at::kSoundEffect);
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay);
  testkit::DispatchDouble& burst = dbl(at::kExplosionBurst);
  testkit::DispatchDouble& draws = dbl(at::kModelDrawNodes);
  testkit::DispatchDouble splitters(kCh3Splitters), pillar(kCh3PillarsCreate);
  splitters.direct();
  pillar.direct();
  const uint32_t d = create();
  guest::write8(d + kMbPodsAlive, 0);
  guest::write16(d + kMbHitA + game::enemies::kHitPoints, 0);
  guest::write16(d + kMbHitB + game::enemies::kHitPoints, 0);
  guest::write8(d + kMbHitA + game::enemies::kHitBits, 0x11);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(kill.calls().size(), 2u);
  ASSERT_EQ(effect.calls().size(), 2u);
  EXPECT_EQ(effect.calls()[0].words[1], 13u);
  EXPECT_EQ(effect.calls()[1].words[1], 13u);
  EXPECT_EQ(kill.calls()[0].words[1], d + kMbHitA);
  EXPECT_EQ(kill.calls()[1].words[1], d + kMbHitB);
  EXPECT_EQ(kill.calls()[0].words[2] - kill.calls()[0].words[3], 0xCu); // V just below P
  // The points beside the centre, each side by the half offset.
  const float k = literal(0x8C0A1D8C);
  EXPECT_EQ(guest::read_float(kill.calls()[0].words[2]), 0.0f + k);
  EXPECT_EQ(guest::read_float(kill.calls()[1].words[2]), 0.0f - k);
  EXPECT_EQ(guest::read32(bosstest::kObjects + 7 * 0x40 + 4), 0u);
  EXPECT_EQ(guest::read32(bosstest::kObjects + 8 * 0x40 + 4), 0u);
  EXPECT_EQ(u8(d, kMbHitA + game::enemies::kHitBits), 0);
  EXPECT_EQ(guest::read16(d + kMbFireDelay), 60);
  EXPECT_EQ(u8(d, kMbDeathStep), 1);
  for (int i = 0; i < 60; ++i)
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_TRUE(burst.calls().empty());
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  ASSERT_EQ(burst.calls().size(), 1u);
  EXPECT_EQ(burst.calls()[0].words[0], d + kMbPosition);
  EXPECT_EQ(burst.calls()[0].words[2], 16u);
  EXPECT_EQ(splitters.calls().size(), 1u);
  ASSERT_FALSE(sound.calls().empty());
  EXPECT_EQ(sound.calls().back().words[1], 260u);
  EXPECT_EQ(u8(d, kMbDeathStep), 2);
  const size_t drawn = draws.calls().size();
  game::ch3MidBossDraw(d, 0, 0, 0, 0);
  EXPECT_EQ(draws.calls().size(), drawn);
}

// A half whose hit bits show a strike lights its side of the model, unless
// the first half is immune (flag 2); flag 1 plays no part.
TEST_F(MidBossTest, TheDrawLightsAStruckSideUnlessTheFirstHalfIsImmune) {
  quiet();
  testkit::DispatchDouble& light = dbl(at::kLightOn);
  testkit::DispatchDouble& draws = dbl(at::kModelDrawNodes);
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  struct Case {
    uint16_t flags;
    uint8_t bits_a, bits_b;
    bool lit;
  };
  for (const Case c : {Case{0x0000, 1, 0, true}, Case{0x0001, 0, 2, true}, Case{0x0002, 1, 1, false},
                       Case{0x0001, 0, 0, false}}) {
    guest::write16(d + kMbHitA + game::enemies::kHitFlags, c.flags);
    guest::write8(d + kMbHitA + game::enemies::kHitBits, c.bits_a);
    guest::write8(d + kMbHitB + game::enemies::kHitBits, c.bits_b);
    const size_t lights = light.calls().size();
    game::ch3MidBossDraw(d, 0, 0, 0, 0);
    EXPECT_EQ(light.calls().size(), lights + (c.lit ? 1 : 0)) << c.flags << " " << int(c.bits_a);
    ASSERT_FALSE(draws.calls().empty());
    EXPECT_EQ(draws.calls().back().words[0], c.lit ? 0x08004001u : 0x08000001u) << c.flags;
  }
}

// A row block that reaches the approaching mid-boss brakes its climb above a
// line: 150 up to its 1191st frame of state 1, 200 from its 1192nd.
TEST_F(MidBossTest, BlockHitsBrakeTheApproachAboveALineThatRisesAtFrame1192) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  ASSERT_EQ(u8(d, kMbState), 1);
  struct Case {
    uint16_t t;
    float speed_after;
  };
  for (const Case c : {Case{1191, 1.0f - 0.25f}, Case{1192, 1.0f}}) {
    guest::write16(d + kMbStateTimer, c.t);
    guest::write_float(d + kMbPosition + 4, 175.0f);
    guest::write_float(d + kMbSpeedY, 1.0f);
    guest::write8(d + kMbBlockHits, 1);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    EXPECT_EQ(f32(d, kMbSpeedY), c.speed_after) << c.t;
    EXPECT_EQ(f32(d, kMbPosition + 4), 175.0f + c.speed_after) << c.t;
    EXPECT_EQ(u8(d, kMbBlockHits), 0) << c.t;
  }
}

TEST_F(MidBossTest, HalvesAreImmuneUntilTheOpeningMotionEnds) {
  quiet();
  testkit::DispatchDouble& step = dbl(at::kModelMotionStep);
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  guest::write16(d + kMbHitA, 0);
  guest::write16(d + kMbHitB, 0x0100);
  guest::write16(d + kMbHitA, static_cast<uint16_t>(guest::read16(d + kMbHitA) | 0x82));
  guest::write16(d + kMbHitB, static_cast<uint16_t>(guest::read16(d + kMbHitB) | 0x82));
  guest::write8(d + kMbState, 5);
  guest::write8(d + kMbArmMode, 2);
  guest::write32(d + kMbArmAngle, 0x4000);
  guest::write8(d + kMbMotionEnded, 0);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(guest::read16(d + kMbHitA), 0x82);
  step.returns(1);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0); // the step's result lands now
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(guest::read16(d + kMbHitA), 0);
  EXPECT_EQ(guest::read16(d + kMbHitB), 0x100);
  EXPECT_EQ(u8(d, kMbMotion), 2);
  EXPECT_EQ(u8(d, kMbMotionLoop), 1);
}

// Shots over podsAlive 0-4: the intervals 40, 30, 20, 10, 8; with three or
// four pods a shot only on steps 0 and 3, else on every step.
TEST_F(MidBossTest, ShotPatternByPodsAlive) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  testkit::DispatchDouble& fire = dbl(at::kBulletFire);
  const uint32_t d = create();
  const uint8_t intervals[5] = {40, 30, 20, 10, 8};
  for (uint8_t pods = 0; pods <= 4; ++pods) {
    guest::write8(d + kMbState, 5);
    guest::write8(d + kMbMoveCount, 5);
    guest::write8(d + kMbPodsAlive, pods);
    guest::write8(d + kMbArmMode, 0);
    guest::write16(d + kMbFireDelay, 1);
    const size_t before = fire.calls().size();
    std::vector<int> shot_frames;
    const int steps = 12;
    for (int f = 0; f < (intervals[pods] + 1) * steps + 1; ++f) {
      const size_t n = fire.calls().size();
      game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
      if (fire.calls().size() != n)
        shot_frames.push_back(f);
    }
    // Delay runs out in frame 0 (timer = interval), so step 0 fires in frame 1,
    // then a step every interval + 1 frames.
    std::vector<int> expected;
    for (int s = 0; s < steps; ++s)
      if (pods < 3 || s % 6 == 0 || s % 6 == 3)
        expected.push_back(1 + s * (intervals[pods] + 1));
    EXPECT_EQ(shot_frames, expected) << "pods " << int(pods);
    std::vector<uint32_t> kinds;
    for (size_t i = before; i < fire.calls().size(); ++i)
      kinds.push_back(fire.calls()[i].words[0]);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0], 17u);
    const float speed = std::bit_cast<float>(fire.calls()[before].args.float_words[0]);
    EXPECT_EQ(speed, literal(0x8C0A25F8) - literal(0x8C0A25F4) * static_cast<float>(pods));
  }
}

TEST_F(MidBossTest, PlayerLossesFloorTheOrbitTargetAt96) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  guest::write8(d + kMbState, 5);
  guest::write8(d + kMbArmMode, 2);
  guest::write32(d + kMbArmAngle, 0x4000);
  guest::write32(d + kMbOrbitSpeedTarget, 180);
  const int32_t expected[] = {148, 116, 96, 96};
  for (const int32_t e : expected) {
    guest::write8(game::stage::kBattleFlags, 4);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + kMbOrbitSpeedTarget)), e);
  }
}

TEST_F(MidBossTest, StartMakesTheWavesThenTheMidBoss) {
  quiet();
  guest::write8(game::core::kDifficulty, 0);
  game::ch3MidBossStart();
  const auto waves = tasks_of(3, kWavesUpdate);
  const auto boss = tasks_of(3, kMidBossUpdate);
  ASSERT_EQ(waves.size(), 1u);
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_LT(waves[0], boss[0] + 0x100000); // both made; order on the list:
  EXPECT_EQ(tasks(3).front(), waves[0]);
  const uint32_t w = waves[0];
  EXPECT_EQ(guest::read8(w + kWvState), 0);
  EXPECT_EQ(guest::read16(w + kWvTimer), 0);
  EXPECT_EQ(guest::read16(w + kWvSinkerCount), 0);
  EXPECT_LE(guest::read8(w + kWvSinkerSide), 1);
  EXPECT_LE(guest::read8(w + kWvSwayDir), 1);
  EXPECT_EQ(guest::read32(w + kWvScrolled), 0u);
}

// Without a node tree the create writes no node and the draw and the free
// get a 0 tree: nothing lands in the boot ROM (the write trap would say).
TEST_F(MidBossTest, NoNodeTreeWritesNoNode) {
  quiet();
  testkit::DispatchDouble tree(at::kModelNodeTreeCreate);
  tree.direct().returns(0);
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  EXPECT_EQ(guest::read32(d + kMbNodeTree), 0u);
  guest::write16(d + kMbHitA + game::enemies::kHitPoints, 0);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(u8(d, kMbHitADown), 1);
}

TEST_F(MidBossTest, NoTaskStoresAZeroPointer) {
  quiet();
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  guest::write32(game::chapter3::stage::kCh3MidBossPointer, 0x12345678);
  game::ch3MidBossCreate();
  EXPECT_EQ(guest::read32(game::chapter3::stage::kCh3MidBossPointer), 0u);
}

// By difficulty: the orbit's target speed that state 0 sets (128, 160, 192
// in the fixture's table) and the gun's first delay when the pods appear:
// 450, 300 or 60 frames; any other difficulty leaves the delay as it was.
// The pods' frame is already state 4's, whose gun counts the delay down once.
TEST_F(MidBossTest, DifficultySetsTheOrbitTargetAndTheFirstFireDelay) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  struct Case {
    uint8_t difficulty;
    int32_t target; // -1: past the table, not checked
    uint16_t delay;
  };
  for (const Case c : {Case{0, 128, 450}, Case{1, 160, 300}, Case{2, 192, 60}, Case{3, -1, 1234}}) {
    guest::write8(game::core::kDifficulty, c.difficulty);
    const uint32_t d = create();
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    ASSERT_EQ(u8(d, kMbState), 1);
    if (c.target >= 0) {
      EXPECT_EQ(static_cast<int32_t>(guest::read32(d + kMbOrbitSpeedTarget)), c.target) << int(c.difficulty);
    }
    guest::write8(d + kMbState, 2);
    guest::write32(d + kMbMoveAngle, 0x8000);
    guest::write8(d + kMbPillarTimer, 79);
    guest::write16(d + kMbFireDelay, 1234);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    EXPECT_EQ(u8(d, kMbState), 4) << int(c.difficulty);
    EXPECT_EQ(guest::read16(d + kMbFireDelay), c.delay - 1) << int(c.difficulty);
    game::taskEnd(d);
  }
}

// State 1 keeps the start point until its timer reads 918; then x heads for
// the targeted player's x while the timer reads up to 1392, for 0 after.
TEST_F(MidBossTest, TheApproachFollowsThePlayerUntil1392ThenTheMiddle) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  guest::write_float(bosstest::kPlayer0 + 96, 50.0f);
  struct Case {
    uint16_t t;
    float dx; // from x = 10: towards the player (50) +0.5, towards 0 -0.5
  };
  for (const Case c : {Case{917, 0.0f}, Case{918, 0.5f}, Case{1392, 0.5f}, Case{1393, -0.5f}}) {
    guest::write16(d + kMbStateTimer, c.t);
    guest::write_float(d + kMbPosition, 10.0f);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    EXPECT_EQ(f32(d, kMbPosition), 10.0f + c.dx) << c.t;
    EXPECT_EQ(guest::read16(d + kMbStateTimer), c.t + 1) << c.t;
    EXPECT_EQ(u8(d, kMbState), 1) << c.t;
  }
}

// The gun turns towards the aim (0, the double's): with its facing past the
// aim the turn rate falls by 6 a frame, short of it (or on it) the rate
// rises, each only while it lies within 191 of 0, so within -197..197.
TEST_F(MidBossTest, TheGunTurnsTowardsTheAimWithinItsRate) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  guest::write8(d + kMbState, 5);
  struct Case {
    uint32_t facing;
    int32_t rate, after;
  };
  for (const Case c : {Case{0x1000, 0, -6}, Case{0x1000, -191, -197}, Case{0x1000, -192, -192},
                       Case{0xF000, 0, 6}, Case{0xF000, 191, 197}, Case{0xF000, 192, 192}, Case{0, 0, 6}}) {
    guest::write32(d + kMbFacing, c.facing);
    guest::write32(d + kMbTurnRate, static_cast<uint32_t>(c.rate));
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + kMbTurnRate)), c.after) << std::hex << c.facing << " " << c.rate;
    EXPECT_EQ(guest::read32(d + kMbFacing), c.facing + static_cast<uint32_t>(c.after)) << std::hex << c.facing;
  }
}

// State 4 eases x from moveFrom to moveTo by e = k + k cos(angle) (k 0.5
// here), the angle rising 0x200 a frame: halfway at 0x4000, there at
// 0x8000. The exit move (the sixteenth) eases y instead, by cos(angle / 2);
// its set-up in state 3 makes both halves immune again (0x82) and aims at the
// exit y.
TEST_F(MidBossTest, TheMovesEaseXAndTheExitMoveEasesY) {
  quiet();
  testkit::DispatchDouble pillar(kCh3PillarsCreate);
  pillar.direct();
  const uint32_t d = create();
  struct Case {
    uint8_t moves;
    int32_t angle; // before the frame's step
  };
  for (const Case c : {Case{5, 0x3E00}, Case{5, 0x7E00}, Case{16, 0x3E00}, Case{16, 0x7E00}}) {
    guest::write8(d + kMbState, 4);
    guest::write8(d + kMbMoveCount, c.moves);
    guest::write32(d + kMbMoveAngle, static_cast<uint32_t>(c.angle));
    guest::write_float(d + kMbMoveFrom, 10.0f);
    guest::write_float(d + kMbMoveTo, 20.0f);
    guest::write_float(d + kMbPosition, 0.0f);
    guest::write_float(d + kMbPosition + 4, 100.0f);
    game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
    const int32_t a = c.angle + 0x200;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + kMbMoveAngle)), a);
    if (c.moves == 16) {
      const float k = game::njCos(a >> 1);
      EXPECT_EQ(f32(d, kMbPosition), 0.0f) << std::hex << a;
      EXPECT_FLOAT_EQ(f32(d, kMbPosition + 4), k * 10.0f + (1.0f - k) * 20.0f) << std::hex << a;
    } else {
      const float e = 0.5f + 0.5f * game::njCos(a);
      EXPECT_FLOAT_EQ(f32(d, kMbPosition), e * 10.0f + (1.0f - e) * 20.0f) << std::hex << a;
      EXPECT_EQ(f32(d, kMbPosition + 4), 100.0f) << std::hex << a;
    }
  }
  EXPECT_FLOAT_EQ(f32(d, kMbPosition + 4), 20.0f) << "the exit move ends at its target";
  // The exit move's set-up.
  guest::write8(d + kMbState, 3);
  guest::write16(d + kMbStateTimer, 86);
  guest::write8(d + kMbMoveCount, 15);
  guest::write16(d + kMbHitA + game::enemies::kHitFlags, 0x0100);
  guest::write16(d + kMbHitB + game::enemies::kHitFlags, 0x0200);
  guest::write_float(d + kMbPosition + 4, 60.0f);
  game::ch3MidBossUpdate(gptr<uint8_t>(d), 0, 0, 0, 0);
  EXPECT_EQ(u8(d, kMbState), 4);
  EXPECT_EQ(u8(d, kMbMoveCount), 16);
  EXPECT_EQ(guest::read16(d + kMbHitA + game::enemies::kHitFlags), 0x0182);
  EXPECT_EQ(guest::read16(d + kMbHitB + game::enemies::kHitFlags), 0x0282);
  EXPECT_EQ(f32(d, kMbMoveFrom), 60.0f);
  EXPECT_EQ(f32(d, kMbMoveTo), literal(0x8C0A220C));
}

} // namespace
