// The boss's helpers and their orders, its shells and its homing shots with
// their trails and bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/hit_records.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;
namespace E = game::enemies;

// Gives each test a boss with the calls outside its half doubled; the doubles go in before
// create_boss, so the creation can't reach the real functions. Where a test calls an update
// directly, a task that ends stays in its list with a non-zero countdown and can still be read.
class BossParts : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    double_outside();
    boss = create_boss();
    ASSERT_NE(boss, 0u);
  }
  // A homing shot of the polarity from (0, 0, 0), heading 0x8000 at speed 1.
  uint32_t homing_shot(char polarity) {
    const uint32_t from = 0x8C350000;
    for (uint32_t i = 0; i < 3; ++i)
      guest::write_float(from + 4 * i, 0.0f);
    game::ch1BossHomingCreate(polarity, from, 0x8000, 1.0f);
    return tasks(4).back();
  }
  uint32_t boss = 0;
};

TEST_F(BossParts, OrdersGoFirstToTheSecondHelperThenInTurnEveryDelayPlusOne) {
  const struct {
    uint16_t wait;
    uint8_t level;
  } cases[] = {{60, 0}, {300, 2}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    guest::write8(game::core::kDifficulty, c.level);
    game::ch1BossHelpers(boss, 1, 1);
    std::vector<std::pair<uint32_t, char>> orders;
    // The window stops one call short of a fifth order: for wait 60 on level 0 it runs to 61 + 4 x
    // 21 = 145, and the fifth would come at 146.
    for (uint32_t call = 1; call <= c.wait + 1u + 4 * (kDelays[c.level] + 1u); ++call) {
      game::ch1BossHelperFire(boss, c.wait);
      for (const auto& [offset, name] : {std::pair{kBossHelperCommandA, 'A'}, std::pair{kBossHelperCommandB, 'B'}})
        if ((u8(boss + offset) & 1) != 0) {
          orders.push_back({call, name});
          // A helper clears its command byte when it fires. No helper runs here, so the test does
          // it, or the same order would be counted again on the next call.
          guest::write8(boss + offset, 0);
        }
    }
    // Wait 60 on level 0 (delay 20) gives calls 62, 83, 104 and 125; wait 0 on level 1 (delay 15)
    // gives 2, 18, 34 and 50.
    const uint32_t first = c.wait + 2u, every = kDelays[c.level] + 1u;
    const std::vector<std::pair<uint32_t, char>> expected = {
        {first, 'B'}, {first + every, 'A'}, {first + 2 * every, 'B'}, {first + 3 * every, 'A'}};
    EXPECT_EQ(orders, expected);
  }
}

// Follows one helper through state 0 (gliding in), 1 (aiming and firing) and 2 (leaving), while
// the second is kept for a spin check and the die order. Each step starts from what the one before
// left, so the blocks can't be reordered.
TEST_F(BossParts, AHelperGlidesInShieldedThenAimsFiresOnOrderAndLeaves) {
  game::ch1BossHelpers(boss, 1, 0);
  const std::vector<uint32_t> list = tasks(3);
  ASSERT_EQ(list.size(), 3u);
  const uint32_t h = list[1], h2 = list[2];
  EXPECT_EQ(u8(h + kHelperHit + E::kHitKind), 54);
  EXPECT_EQ(u8(h2 + kHelperHit + E::kHitKind), 53);
  EXPECT_EQ(u32(h + kHelperCommand), boss + kBossHelperCommandA);
  testkit::expect_hit_record(h + kHelperHit, {54, 240, 1, 0x8C0DA4C8, 0x8C0DA4D0, 0x82, true});
  testkit::expect_hit_record(h2 + kHelperHit, {53, 240, 1, 0x8C0DA4C8, 0x8C0DA4D0, 0x82, true});
  // The record at the offsets of its layout: both start at the boss (0, 40 - 8, 0),
  // the first bound for (-30, 20, 0).
  expect_fields(h, {{0, 1, 0},
                    {1, 1, 0},
                    {2, 1, 1},
                    {4, 4, boss + 5},
                    {20, 4, 0x4000},
                    {24, 4, 0x8000},
                    {28, 4, 0},
                    {32, 4, 0},
                    {48, 4, bits(0.0f)},
                    {52, 4, bits(32.0f)},
                    {56, 4, bits(0.0f)},
                    {60, 4, bits(-30.0f)},
                    {64, 4, bits(20.0f)},
                    {68, 4, bits(0.0f)},
                    {72, 4, 0},
                    {76, 4, 4096},
                    {86, 1, 54},
                    {92, 2, 240}});
  expect_fields(h2, {{2, 1, 0}, {4, 4, boss + 6}, {60, 4, bits(30.0f)}, {86, 1, 53}});
  const auto update = [](uint32_t helper) { game::ch1BossHelperUpdate(helper, 0.0f, 0.0f); };
  // The helpers start at x 0 and z 0. Moving this start to x 8 and z 4 gives the glide in z a real
  // distance; from 0 to 0 any blend would look right.
  guest::write_float(h + kHelperStart, 8.0f);
  guest::write_float(h + kHelperStart + 8, 4.0f);
  // The spin turns by the slowed rate: backward for a station at x -30, forward at +30.
  update(h2);
  // The rate drops by 32 before it is added to the spin: 4096 - 32 = 4064.
  EXPECT_EQ(static_cast<int32_t>(u32(h2 + kHelperSpin)), 4064);
  // The phase grows by 256 a frame, and 64 x 256 = 0x4000 is a quarter turn in Ninja's angles of
  // 0x10000 a turn. The sine is 1 there, so the glide ends exactly on the station.
  for (int frame = 1; frame <= 64; ++frame) {
    update(h);
    if (frame == 1) {
      EXPECT_EQ(static_cast<int32_t>(u32(h + kHelperSpin)), -4064);
    }
    // Both bits of 0x82 stay set during the glide, which is the shield; the 65th update drops them
    // together with the change to state 1.
    ASSERT_EQ(u16(h + kHelperHit + E::kHitFlags) & 0x82, 0x82) << frame;
    ASSERT_EQ(u8(h + kHelperState), 0);
    // With a factor of 1 the drawn place is the glide's in x and y; its z glides to 0.
    const float w = game::njSin(frame * 256);
    ASSERT_EQ(f32(h + kHelperDrawPos), f32(h + kHelperPos)) << frame;
    ASSERT_EQ(f32(h + kHelperDrawPos + 4), f32(h + kHelperPos + 4)) << frame;
    ASSERT_EQ(f32(h + kHelperDrawPos + 8), (1.0f - w) * 4.0f + w * 0.0f) << frame;
  }
  // At the station: (-30, 20, 0).
  EXPECT_EQ(f32(h + kHelperPos), -30.0f);
  EXPECT_EQ(f32(h + kHelperPos + 4), 20.0f);
  update(h);
  EXPECT_EQ(u8(h + kHelperState), 1);
  EXPECT_EQ(u16(h + kHelperHit + E::kHitFlags) & 0x82, 0);
  // The spin slows by 32 a frame from 4096 to 512 in 112 frames, and stays.
  for (int frame = 66; frame <= 112; ++frame)
    update(h);
  // 65 updates ran before the loop and 47 in it, 112 in all: 4096 - 112 x 32 = 512.
  EXPECT_EQ(u32(h + kHelperSpinRate), 512u);
  update(h);
  EXPECT_EQ(u32(h + kHelperSpinRate), 512u);
  // A shot on order: polarity 1 makes the first shot's count odd (spread).
  guest::write8(boss + kBossHelperCommandA, 1);
  {
    const testkit::RandomDraws draws;
    update(h);
    EXPECT_EQ(draws.drawn, "F") << "an odd count's spread";
  }
  ASSERT_EQ(calls(at::kBulletFire).size(), 1u);
  EXPECT_EQ(calls(at::kBulletFire)[0].words[0], 34u);
  EXPECT_EQ(u8(boss + kBossHelperCommandA), 0);
  // The count starts from the polarity, 1 here, and goes up with each shot, so spread and straight
  // shots alternate.
  EXPECT_EQ(u8(h + kHelperShotCount), 2);
  {
    const testkit::RandomDraws draws;
    guest::write8(boss + kBossHelperCommandA, 1);
    update(h);
    EXPECT_EQ(draws.drawn, "") << "an even count fires straight";
    ASSERT_EQ(calls(at::kBulletFire).size(), 2u);
    EXPECT_EQ(calls(at::kBulletFire)[1].words[2], u32(h + kHelperHeading));
    EXPECT_EQ(u8(h + kHelperShotCount), 3);
  }
  // Leaving from x = 0 goes toward negative x.
  guest::write_float(h + kHelperPos, 0.0f);
  // Bit 6 of the command is the leave order, as bit 0 is a shot and bit 7 the death.
  guest::write8(boss + kBossHelperCommandA, 64);
  update(h);
  EXPECT_EQ(u8(h + kHelperState), 2);
  update(h);
  // The leaving speed grows by 0.5 a frame: steps of 0.5, then 1.0, then the 1.5 that takes x from
  // 5 to 6.5 below.
  EXPECT_EQ(f32(h + kHelperPos), -0.5f);
  update(h);
  EXPECT_EQ(f32(h + kHelperPos), -1.5f);
  // From the right it leaves to the right.
  guest::write_float(h + kHelperPos, 5.0f);
  update(h);
  EXPECT_EQ(f32(h + kHelperPos), 6.5f);
  guest::write8(h + kHelperOutOfView, 63);
  update(h);
  EXPECT_EQ(u8(h - 24 + game::core::kTaskCountdown), 1);
  // The die order: an explosion and the end.
  guest::write8(boss + kBossHelperCommandB, 128);
  update(h2);
  EXPECT_EQ(calls(at::kEnemyExplosion).size(), 1u);
  EXPECT_EQ(u8(h2 - 24 + game::core::kTaskCountdown), 1);
}

TEST_F(BossParts, AHelperOfABossThatHasEndedReadsTheLeaveOrderAndWritesNothingThere) {
  game::ch1BossHelpers(boss, 0, 0);
  const uint32_t h = tasks(3)[1];
  guest::write8(h + kHelperState, 1);
  testkit::AllocationSwitch heap;
  // Freed memory is filled with 0xFF, so the command byte will read as shot, leave and die all at
  // once.
  heap.poison_freed();
  game::taskEnd(boss);
  game::taskRunList(3);
  ASSERT_EQ(tasks(3).size(), 2u) << "the boss is freed";
  const uint32_t command = boss + kBossHelperCommandA;
  ASSERT_EQ(u8(command), 0xFF);
  game::ch1BossHelperUpdate(h, 0.0f, 0.0f);
  // Leave wins over the other two orders, so no shot is fired, and the byte, which a shot would
  // have set to 0, keeps its 0xFF.
  EXPECT_EQ(u8(h + kHelperState), 2) << "leaving, not dying";
  EXPECT_TRUE(calls(at::kBulletFire).empty());
  EXPECT_EQ(u8(command), 0xFF);
}

TEST_F(BossParts, AShellBurstsIntoTwentyBulletsWhenItsFuseEndsAndOnlyExplodesShotDown) {
  const uint32_t start = 0x8C350000, end = 0x8C350010;
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write_float(start + 4 * i, 0.0f);
    guest::write_float(end + 4 * i, 10.0f);
  }
  game::ch1BossShellCreate(start, end, 128, 0, 70);
  const uint32_t s = tasks(3).back();
  // The record at the offsets of its layout.
  expect_fields(s, {{0, 2, 70},
                    {4, 4, bits(0.0f)},
                    {30, 1, 53},
                    {36, 2, 20},
                    {92, 4, bits(0.0f)},
                    {104, 4, bits(10.0f)},
                    {112, 4, bits(10.0f)},
                    {116, 4, 0},
                    {120, 4, 128},
                    {124, 1, 0},
                    {125, 1, 0},
                    {128, 4, bits(1.0f)},
                    {136, 4, bits(2.0f)},
                    {140, 4, 0},
                    {144, 4, 0}});
  const int32_t spin_b = static_cast<int32_t>(u32(s + 20));
  EXPECT_TRUE(spin_b >= -8192 && spin_b < 8192) << spin_b;
  EXPECT_EQ(u16(s + kShellHit + E::kHitFlags) & 0x08, 0x08);
  EXPECT_EQ(u16(s + kShellHit + E::kHitPoints), 20);
  // 69 updates, leaving the fuse's last frame for the call that bursts the shell.
  for (int frame = 1; frame < 70; ++frame) {
    // The arc: x and y blend from the start to the end by the phase's sine, the end
    // sinking 0.5 a frame after it is read.
    const float end_y = f32(s + kShellEnd + 4), start_y = f32(s + kShellStart + 4);
    game::ch1BossShellUpdate(s);
    const float w = game::njSin(static_cast<int32_t>(u32(s + kShellPhase)));
    ASSERT_EQ(f32(s + kShellPos + 4), (1.0f - w) * start_y + w * end_y) << frame;
    ASSERT_EQ(f32(s + kShellEnd + 4), end_y - 0.5f) << frame;
  }
  EXPECT_TRUE(calls(at::kBulletSpinFireAt).empty());
  // Glow A gains 2 on each of 59 frames, giving 118, and glow B gains 6 on each of the last 29,
  // giving 174; both still fit in a byte.
  EXPECT_EQ(u8(s + kShellGlowA), 2 * 59); // fuse 59 down to 1
  EXPECT_EQ(u8(s + kShellGlowB), 6 * 29);
  // The arc reaches its end in 128 frames of 128: not yet, so x < 10.
  EXPECT_LT(f32(s + kShellPos), 10.0f);
  game::ch1BossShellUpdate(s);
  const auto ring = calls(at::kBulletSpinFireAt);
  ASSERT_EQ(ring.size(), 20u);
  // A full turn of 65536 split in 20 gives steps of 3276, with the first bullet half a step in:
  // 1638, 4914 and so on up to 63882.
  for (uint32_t k = 0; k < 20; ++k) {
    EXPECT_EQ(ring[k].words[0], 17u);
    EXPECT_EQ(ring[k].words[2], 1638 + 3276 * k);
  }
  EXPECT_EQ(calls(at::kEnemyExplosion).size(), 1u);
  EXPECT_EQ(u8(s - 24 + game::core::kTaskCountdown), 1);
  // Shot down, or the stage's bullets vanishing: the explosion only.
  for (const bool flag : {false, true}) {
    game::ch1BossShellCreate(start, end, 128, 1, 70);
    const uint32_t t = tasks(3).back();
    if (flag)
      guest::write8(game::stage::kBattleFlags, 2);
    else
      guest::write16(t + kShellHit + E::kHitPoints, 0);
    game::ch1BossShellUpdate(t);
    EXPECT_EQ(calls(at::kBulletSpinFireAt).size(), 20u);
    EXPECT_EQ(u8(t - 24 + game::core::kTaskCountdown), 1);
    guest::write8(game::stage::kBattleFlags, 0);
  }
  EXPECT_EQ(calls(at::kEnemyExplosion).size(), 3u);
}

TEST_F(BossParts, AShellIsDrawnAsItsCoreAndItsTwoGlowsInItsPolaritysFlags) {
  const uint32_t at_ = 0x8C350000;
  for (uint32_t i = 0; i < 6; ++i)
    guest::write_float(at_ + 4 * i, 0.0f);
  direct_double(at::kEnemyModelDraw);
  struct Sprite {
    uint32_t flags, sprite, alpha;
    float width, height;
    uint32_t angle;
    bool operator==(const Sprite&) const = default;
  };
  std::vector<Sprite> drawn;
  // The alpha isn't an argument but a global byte that changes from sprite to sprite, so it has to
  // be read while the call runs. Reading it after the draw would give the last value for all
  // three.
  direct_double(at::kSpriteAtMatrixOffset).answers([&drawn](const CallArgs& a) {
    drawn.push_back({a.int_words[0], a.int_words[1], u8(0x8C0CF9A7), f32(a.int_words[2]), f32(a.int_words[2] + 4),
                     a.int_words[3]});
    return CallResult{};
  });
  const struct {
    char polarity;
    uint32_t core, glow;
  } cases[] = {{0, 0x20870002, 0x21870002}, {1, 0x20840002, 0x21840002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.polarity));
    game::ch1BossShellCreate(at_, at_ + 12, 64, c.polarity, 90);
    const uint32_t s = tasks(3).back();
    // The two alphas and the four sizes all differ, so a field used for the wrong sprite shows in
    // the comparison.
    guest::write8(s + 124, 40);
    guest::write8(s + 125, 90);
    guest::write_float(s + 128, 1.5f);
    guest::write32(s + 132, 0x1234);
    guest::write_float(s + 136, 0.75f);
    guest::write_float(s + 140, 2.5f);
    guest::write_float(s + 144, 3.5f);
    drawn.clear();
    game::ch1BossShellDraw(s);
    EXPECT_EQ(drawn, (std::vector<Sprite>{{c.core, 0x10A02, 160, 2.5f, 3.5f, 0},
                                          {c.glow, 0x10900, 40, 1.5f, 1.5f, 0x1234},
                                          {c.glow, 0x10903, 90, 0.75f, 0.75f, 0}}));
  }
}

TEST_F(BossParts, AHomingShotIsAbsorbedByThePlayerWhoTouchesItThenFades) {
  const uint32_t t = homing_shot(1);
  testkit::expect_hit_record(t + kHomingHit, {34, 5, 1, 0x8C0DA4F4, 0x8C0DA4F4, 0, false});
  // The record at the offsets of its layout; the aim starts at the target's place.
  const uint8_t target = u8(t + 4);
  ASSERT_LT(target, 2);
  const uint32_t ship = kShips[target];
  expect_fields(t, {{1, 1, 0},
                    {2, 1, 0},
                    {3, 1, 255},
                    {8, 4, bits(0.0f)},
                    {20, 4, bits(1.0f)},
                    {24, 4, bits(1.0f)},
                    {40, 4, 0x8000},
                    {44, 4, bits(1.0f)},
                    {60, 4, 0},
                    {64, 4, u32(ship + 96)},
                    {68, 4, u32(ship + 100)},
                    {72, 4, u32(ship + 104)},
                    {78, 1, 34},
                    {84, 2, 5},
                    {144, 2, 0}});
  // Each pass plays one absorbed hit: bit 3 set and one hit point fewer, from 4 down to 0. The
  // fifth takes the last point and switches the shot to state 2.
  for (int unit = 5; unit >= 1; --unit) {
    guest::write8(t + kHomingHit + E::kHitBits, 0x08);
    guest::write16(t + kHomingHit + E::kHitPoints, static_cast<uint16_t>(unit - 1));
    // The counter is odd so that dropping its low bit matters: unit 5 gives 11, halved to 5, and 5
    // & 3 = 1 makes sprite 0x10605.
    guest::write32(0x8C15C528, static_cast<uint32_t>(2 * unit + 1));
    game::ch1BossHomingUpdate(t);
    // The absorbed core's pattern steps every second game frame.
    EXPECT_EQ(u32(t + 140), 0x10604u | (static_cast<uint32_t>(unit) & 3)) << unit;
  }
  const auto absorbed = calls(at::kPlayerAbsorb);
  ASSERT_EQ(absorbed.size(), 5u);
  for (const auto& c : absorbed) {
    EXPECT_EQ(c.words[0], 1u) << "bit 3 names player 1";
    EXPECT_EQ(c.words[1], 1u);
  }
  EXPECT_EQ(u8(t + kHomingState), 2);
  // Fading: no more absorbing, moving or trails.
  const size_t trails = tasks(4).size();
  const float x = f32(t + kHomingPos);
  game::ch1BossHomingUpdate(t);
  EXPECT_EQ(calls(at::kPlayerAbsorb).size(), 5u);
  EXPECT_EQ(f32(t + kHomingPos), x);
  EXPECT_EQ(tasks(4).size(), trails);
  // A fading shot that leaves the bounds ends by them, before its fade.
  guest::write_float(t + kHomingPos, 300.0f);
  const float size = f32(t + kHomingSizePair);
  game::ch1BossHomingUpdate(t);
  EXPECT_EQ(u8(t - 24 + game::core::kTaskCountdown), 1);
  EXPECT_EQ(f32(t + kHomingSizePair), size);
}

TEST_F(BossParts, TheTurnRatePeaksAt456AndFallsBackToNothing) {
  const uint32_t t = homing_shot(0);
  guest::write8(t + kHomingState, 1);
  int32_t peak = 0;
  // The first step down from the peak is 12 (456 to 444, checked in the next test). At that pace
  // 38 frames reach 0, so running to frame 120 also shows that the rate stays at 0 instead of
  // turning negative.
  for (int frame = 1; frame <= 120; ++frame) {
    game::ch1BossHomingUpdate(t);
    peak = std::max(peak, static_cast<int32_t>(u32(t + kHomingTurnRate)));
    if (frame == 60) {
      EXPECT_EQ(u32(t + kHomingTurnRate), 456u);
    }
  }
  EXPECT_EQ(peak, 456);
  EXPECT_EQ(u32(t + kHomingTurnRate), 0u);
}

TEST_F(BossParts, AHomingShotsTurnRateFallsFromItsSixtyFirstFrameAndItsTrailsBrightenTo250) {
  const uint32_t t = homing_shot(0);
  guest::write8(t + 1, 1);
  for (int frame = 1; frame <= 61; ++frame) {
    const size_t before = tasks(4).size();
    game::ch1BossHomingUpdate(t);
    // The trail alpha gains 5 a frame and stops at 250 on frame 50. It is one byte, so going on
    // would wrap on frame 52 (260).
    const uint8_t trail = static_cast<uint8_t>(frame <= 50 ? 5 * frame : 250);
    ASSERT_EQ(u8(t + 2), trail) << frame;
    // One trail is made each frame, and none leaves the list, because the update is called
    // directly and the list isn't run.
    ASSERT_EQ(tasks(4).size(), before + 1) << frame;
    EXPECT_EQ(u8(tasks(4).back() + kSparkAlpha), trail) << frame;
    if (frame == 60) {
      EXPECT_EQ(u32(t + 60), 456u);
    }
  }
  EXPECT_EQ(u32(t + 60), 444u);
}

TEST_F(BossParts, AFadingShotShrinksThenLosesItsAlphaBy32UntilItEnds) {
  const uint32_t t = homing_shot(0);
  guest::write8(t + 1, 2);
  // From 65 the fade passes 33 and 1. With less than 32 left the shot ends and the alpha stays at
  // 1, so the byte doesn't wrap.
  guest::write8(t + 3, 65);
  guest::write32(0x8C15C528, 4);
  // The size falls by 0.0625 from 1.0; below 0.5, from the tenth frame, the alpha falls.
  std::vector<int> alphas;
  // The size is 0.5 after frame 8 and 0.4375 after frame 9. It is tested before it shrinks, so the
  // alpha first falls on frame 10.
  for (int frame = 1; frame <= 12 && u8(t - 24 + game::core::kTaskCountdown) == 0; ++frame) {
    game::ch1BossHomingUpdate(t);
    alphas.push_back(u8(t + 3));
    if (frame <= 11) {
      EXPECT_EQ(f32(t + 20), 1.0f - 0.0625f * static_cast<float>(frame)) << frame;
      EXPECT_EQ(u32(t + 24), u32(t + 20)) << frame;
      EXPECT_EQ(u32(t + 140), 0x10606u) << frame;
    }
  }
  EXPECT_EQ(alphas, (std::vector<int>{65, 65, 65, 65, 65, 65, 65, 65, 65, 33, 1, 1}));
  EXPECT_EQ(u8(t - 24 + game::core::kTaskCountdown), 1) << "ended on its twelfth frame";
}

TEST_F(BossParts, AHomingShotSpeedsUpToOneWithinAQuarterOfItsAimAndSlowsToHalfOutside) {
  const uint32_t from = 0x8C350000;
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(from + 4 * i, 0.0f);
  // Offsets of 1024 and -1024 still speed the shot up while 1025 and -1025 slow it, so the limit
  // is inclusive on both sides.
  const struct {
    int32_t off;
    float speed;
  } cases[] = {{0, 0.9375f}, {1024, 0.9375f}, {-1024, 0.9375f}, {1025, 0.75f}, {-1025, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.off);
    release(game::player::callee::kAngleDiff);
    direct_double(game::player::callee::kAngleDiff).returns(static_cast<uint32_t>(c.off));
    game::ch1BossHomingCreate(0, from, 0x8000, 0.875f);
    const uint32_t t = tasks(4).back();
    guest::write8(t + kHomingState, 1);
    game::ch1BossHomingUpdate(t);
    EXPECT_EQ(f32(t + kHomingSpeed), c.speed); // 0.875 + 0.0625 below the cap of 1, 0.875 - 0.125 above 0.5
    game::taskEnd(t);
  }
}

TEST_F(BossParts, TrailsLiveAFifthOfTheirAlphaAndBurstsThirteenFrames) {
  const uint32_t at_ = 0x8C350000;
  // The alpha falls by 5 a frame, so 5, 50 and 250 last 1, 10 and 50 frames. The cap of 100 ends
  // the loop if a trail doesn't fade.
  for (const uint8_t alpha : {5, 50, 250}) {
    game::ch1BossHomingTrailCreate(0, alpha, at_);
    const uint32_t trail = tasks(4).back();
    int frames = 0;
    while (u8(trail - 24 + game::core::kTaskCountdown) == 0 && frames < 100) {
      game::ch1BossHomingTrailUpdate(trail);
      ++frames;
    }
    EXPECT_EQ(frames, alpha / 5);
    EXPECT_EQ(u32(trail + kSparkSprite), 0x21870002u);
  }
  game::ch1BossHomingBurstCreate(1, at_);
  const uint32_t burst = tasks(4).back();
  EXPECT_EQ(u32(burst + kSparkSprite), 0x21840002u);
  int frames = 0;
  while (u8(burst - 24 + game::core::kTaskCountdown) == 0 && frames < 100) {
    game::ch1BossHomingBurstUpdate(burst);
    ++frames;
  }
  EXPECT_EQ(frames, 13);
  // The thirteenth update ends the burst without growing it, which leaves 12 steps: 0.5 + 1.5 =
  // 2.0.
  EXPECT_EQ(f32(burst + kSparkSizePair), 0.5f + 12 * 0.125f) << "it grows 0.125 a frame while it fades";
  EXPECT_EQ(u32(burst + kSparkSizePair + 4), u32(burst + kSparkSizePair));
  // An alpha above 20 still fades by 20; 20 or less ends the burst.
  for (const auto& [alpha, lasts] : {std::pair{21, 2}, std::pair{20, 1}}) {
    // An alpha of 21 fades to 1 and ends on the second update; 20 ends on the first.
    game::ch1BossHomingBurstCreate(1, at_);
    const uint32_t b = tasks(4).back();
    guest::write8(b + kSparkAlpha, static_cast<uint8_t>(alpha));
    int n = 0;
    while (u8(b - 24 + game::core::kTaskCountdown) == 0 && n < 100) {
      game::ch1BossHomingBurstUpdate(b);
      ++n;
    }
    EXPECT_EQ(n, lasts) << alpha;
  }
  // Without a task, nothing is written.
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  game::ch1BossHomingTrailCreate(0, 10, at_);
  game::ch1BossHomingBurstCreate(0, at_);
}

} // namespace

namespace {

using namespace ch1boss;

// Runs the boss, its helpers, a shell and a homing shot side by side through the task lists, where
// the tests above call each update alone. The drawing entries are doubled too, so the number of
// draws shows how many frames a task lived.
TEST_F(BossTest, TheFightsTasksRunAndDrawThroughTheTaskLists) {
  double_outside();
  for (const uint32_t a : {at::kSpriteAtMatrixOffset, at::kSpriteAtMatrixDepth, at::kSpriteAtMatrix, at::kHitFile,
                           at::kEnemyModelDraw, at::kEnemyModelDrawEach, at::kEnemyModelDrawMotion})
    direct_double(a);
  const uint32_t boss = create_boss();
  // These fields put the boss straight into its charging step, without playing through the fight
  // before it.
  guest::write8(boss + kBossState, 20);
  guest::write8(boss + kBossClosingState, 8);
  guest::write16(boss + kBossTimer, 10);
  guest::write8(boss + kBossSoundSlot2, 255);
  guest::write32(game::enemies::kBossTimerValue, 0x00400040);
  game::ch1BossHelpers(boss, 1, 0);
  const uint32_t from = 0x8C350000;
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(from + 4 * i, 0.0f);
  // A fuse of 20 bursts the shell on the 20th frame, inside the 30 that run, so it is drawn 19
  // times. Polarity 1 gives its core the flags 0x20840002 counted below.
  game::ch1BossShellCreate(from, from, 64, 1, 20);
  game::ch1BossHomingCreate(1, from, 0x8000, 1.0f);
  for (int n = 0; n < 30; ++n)
    frame(true);
  // The shell burst on its fuse's end, after drawing its core, glow and
  // flash sprites.
  EXPECT_EQ(calls(at::kBulletSpinFireAt).size(), 20u);
  // Other tasks can reach the same doubled entries, so the shell's core is picked out by sprite
  // and flags, and the homing shot by a first argument of 4.
  size_t shell_cores = 0, homing_files = 0;
  for (const auto& c : calls(at::kSpriteAtMatrixOffset))
    shell_cores += c.words[1] == 0x10A02 && c.words[0] == 0x20840002;
  for (const auto& c : calls(at::kHitFile))
    homing_files += c.words[0] == 4;
  EXPECT_EQ(shell_cores, 19u) << "drawn on each of its frames before the last";
  EXPECT_EQ(homing_files, 30u);
  EXPECT_EQ(calls(at::kEnemyModelDrawEach).size(), 30u);
  // Charging from timer 10: one charge particle a frame.
  EXPECT_EQ(calls(at::kChargeParticleCreate).size(), 30u);
}

} // namespace
