// The chapter's enemy kinds over frames: droppers, block sets, rings, grids,
// U-turners, turrets, swervers and splitters.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;
using namespace game::enemies;

// Each test builds a spawn block in guest memory, hands it to one of the game's creators, then
// steps the enemy either by calling its move directly or by running whole frames. Results are read
// back from the enemy's guest memory: position, velocity, a state byte at kKindWork, and extra
// data reached through a pointer. A move returns 0 while the enemy lives and 1 when it should end,
// and calling it directly ends nothing, so a test may go on calling after a 1. Constants the game
// reads from fixed addresses are planted first, and calls out of the game code are recorded and
// checked by their argument words.
constexpr uint32_t kY = kEnemyPosition + 4, kVY = kEnemyVelocity + 4;

// The task lists are read oldest first, so the tests take back() as the enemy just made and index
// a formation in its order of creation. model3s() narrows list 3 to the tasks with one given
// update address. extra3 and extra4 follow pointers held in the enemy, so what they return is a
// guest address, not a value.
class KindsTest : public StageTest {
protected:
  uint8_t kind_of(uint32_t e) const { return guest::read8(e + kEnemyHit + kHitKind); }
  std::vector<uint32_t> enemies() const { return tasks(3); }
  std::vector<uint32_t> model3s() const { return tasks(3, 0x8C07FB38); }
  static uint32_t extra3(uint32_t e) { return guest::read32(e + kModel3Data); }
  static uint32_t extra4(uint32_t e) { return guest::read32(e + kModel4Data); }
};

// With a start at 40 and a speed of -1, 21 updates reach 19. The 22nd stops it, and the five after
// that hover, which makes index 27 the first update of the fall. The speed then runs -1, -2, -3,
// -4, -4, -4, giving 18, 16, 13, 9, 5, 1.
TEST_F(KindsTest, ADropperDriftsHoversAndFallsCapped) {
  word(0x8C0A320C, std::bit_cast<uint32_t>(-1.0f), "dropper's first y speed");
  lit(0x8C0A31A0, 2.0f, "crash explosion scale");
  const uint32_t e = game::ch3DropperCreate(block(0, 3.0f, 40.0f), 3, -4.0f, -1.0f);
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read32(e + kModel4Behaviour), at::kCh3DropperMove);
  std::vector<float> ys;
  for (int i = 0; i < 33; ++i) {
    game::sceneryClear();
    ASSERT_EQ(game::ch3DropperMove(e, 0.0f, 0.0f), 0u) << "update " << i + 1;
    ys.push_back(f(e + kY));
    // The flag is written after the move, so the one set at i == 10 is seen by the following
    // update and cleared again after it. That single culled update falls inside the drift.
    guest::write8(e + kEnemyClipped, i == 10 ? 1 : 0); // out of view while drifting: it stays
  }
  EXPECT_EQ(ys[20], 19.0f) << "21 updates of drift";
  EXPECT_EQ(ys[21], 19.0f) << "the 22nd stops it";
  EXPECT_EQ(ys[26], 19.0f) << "wait 3 hovers 5 updates";
  const std::vector<float> falls(ys.begin() + 27, ys.end());
  EXPECT_EQ(falls, (std::vector<float>{18.0f, 16.0f, 13.0f, 9.0f, 5.0f, 1.0f})) << "the fall is capped at 4";
  // Out of view while falling: it ends with no explosion.
  guest::write8(e + kEnemyClipped, 1);
  EXPECT_EQ(game::ch3DropperMove(e, 0.0f, 0.0f), 1u);
  EXPECT_TRUE(calls(kEnemyExplosion).empty());
}

// The dropper starts at y 2 and its first step of -1 takes it into the square, so one move is
// enough to crash. The move returns 1 and also asks for the explosion and the sound, unlike the
// out-of-view end, which makes no explosion.
TEST_F(KindsTest, ADropperCrashingIntoScenerySendsItsReversedVelocity) {
  word(0x8C0A320C, std::bit_cast<uint32_t>(-1.0f));
  lit(0x8C0A31A0, 2.0f);
  const uint32_t e = game::ch3DropperCreate(block(0, 3.0f, 2.0f), 0, -4.0f, -1.0f);
  float vy_seen = 0.0f;
  // The explosion gets a pointer to the velocity, not the numbers, so the y speed is read during
  // the call, when the memory holds what the callee would see. The drift speed of -1 must arrive
  // as +1.
  at(kEnemyExplosion).answers([&](const CallArgs& a) {
    vy_seen = guest::read_float(a.int_words[2] + 4);
    return CallResult{};
  });
  game::sceneryClear();
  solid_square(0, 3.0f, 0.0f, 1.5f);
  EXPECT_EQ(game::ch3DropperMove(e, 0.0f, 7.0f), 1u);
  ASSERT_EQ(calls(kEnemyExplosion).size(), 1u);
  const auto& x = calls(kEnemyExplosion)[0];
  EXPECT_EQ(x.words[0], 194u);
  EXPECT_EQ(x.words[1], e + kEnemyPosition);
  EXPECT_EQ(x.words[3], 0x3FFFu);
  EXPECT_EQ(std::bit_cast<float>(x.args.float_words[1]), 7.0f) << "the framework's fr5 handed on";
  EXPECT_EQ(vy_seen, 1.0f);
  EXPECT_EQ(calls(kSoundEffect).at(0).words[1], 258u);
}

// Through the framework's task: its update reaches the move by the stored
// address, and its draw's clip result ends the dropper once it hovers.
TEST_F(KindsTest, ADropperRunsOnTheFrameworksTask) {
  // The same -1, -4 and -1 as in the direct tests, but here the last two come from guest constants
  // rather than arguments.
  word(0x8C0A320C, std::bit_cast<uint32_t>(-1.0f));
  word(0x8C0A322C, std::bit_cast<uint32_t>(-4.0f));
  word(0x8C0A3224, std::bit_cast<uint32_t>(-1.0f));
  const uint32_t e = game::ch3DropperFast(block(0, 0.0f, 40.0f));
  ASSERT_NE(e, 0u);
  clip = 63;
  // 21 frames of drift take y from 40 to 19 and the 22nd stops it there. The clip result is out of
  // view throughout, so the next frame is the first in which it may end the dropper.
  for (int i = 0; i < 22; ++i)
    frame();
  EXPECT_EQ(f(e + kY), 19.0f);
  EXPECT_FALSE(ending(e)) << "out of view while drifting in";
  frame();
  EXPECT_TRUE(ending(e));
  EXPECT_TRUE(calls(kEnemyExplosion).empty());
}

// The 18 enemies are made column by column, three to a column, so member (i, j) is at index 3 * i
// + j. With these constants x runs from -9 to 11 in steps of 4, and y is 50, 53 or 56.
TEST_F(KindsTest, BlockSetPolaritiesByDifficulty) {
  lit(0x8C0A47B4, 4.0f);
  lit(0x8C0A47B8, 10.0f);
  lit(0x8C0A47C0, 3.0f);
  for (const uint8_t difficulty : {0, 2}) {
    SCOPED_TRACE(int(difficulty));
    guest::write8(game::core::kDifficulty, difficulty);
    const uint32_t b = block(0, 1.0f, 50.0f);
    guest::write_float(b + 24, 0.25f);
    guest::write_float(b + 28, -1.0f);
    guest::write8(b + 57, 9);
    game::ch3BlockEnemies(b);
    const auto set = enemies();
    ASSERT_EQ(set.size(), 18u);
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 3; ++j) {
        const uint32_t e = set[static_cast<size_t>(3 * i + j)];
        // Above difficulty 0 the two kinds form a checkerboard, with (0,0) as kind 54. At
        // difficulty 0 they alternate by row and the right-hand three columns swap the order:
        // (0,0) is 53, (0,1) is 54 and (3,0) is 54.
        const int polarity = difficulty != 0 ? ((i + j) & 1) ^ 1 : (i > 2 ? 1 : 0) ^ (j & 1);
        EXPECT_EQ(kind_of(e), polarity != 0 ? 54 : 53) << i << "," << j;
        EXPECT_EQ(f(e + kEnemyPosition), 4.0f * static_cast<float>(i) + 1.0f - 10.0f);
        EXPECT_EQ(f(e + kY), 3.0f * static_cast<float>(j) + 50.0f);
        EXPECT_EQ(f(e + kVY), kStep - 1.0f);
      }
    }
    EXPECT_EQ(guest::read8(b + 56), 0) << "the caller's block is not written";
    for (const uint32_t e : set)
      game::taskEnd(e);
    // The ended enemies have to leave the list before the second difficulty, or its count of 18
    // would include them.
    frame();
  }
}

// Byte 63 holds the ring back at difficulty 0 and lets it through at 1. Byte 57 says that word 16
// holds a start angle, and with it set no random number is drawn. Byte 56 selects the polarity
// order.
TEST_F(KindsTest, RingsByDifficultyStartAngleAndTargetLine) {
  lit(0x8C0A40D0, 8.0f, "ring radius");
  lit(0x8C0A4168, -20.0f, "ring leaving line");
  lit(0x8C0A4174, 10.0f, "ring target line");
  const testkit::RandomDraws random;
  guest::write8(game::core::kDifficulty, 0);
  uint32_t b = block(0, 0.0f, 10.5f);
  guest::write8(b + 63, 1);
  game::ch3Ring(b);
  EXPECT_TRUE(enemies().empty());
  EXPECT_EQ(random.drawn, "") << "an absent ring draws no number";
  guest::write8(game::core::kDifficulty, 1);
  guest::write8(b + 57, 2); // set, and not the polarity byte's value
  guest::write32(b + 16, 0x1000);
  guest::write8(b + 56, 1);
  game::ch3Ring(b);
  EXPECT_EQ(random.drawn, "");
  const auto ring = enemies();
  ASSERT_EQ(ring.size(), 6u);
  for (uint32_t i = 0; i < 6; ++i) {
    const uint32_t e = ring[i];
    EXPECT_EQ(kind_of(e), (i & 1) == 0 ? 54 : 53);
    // 0x2AAA is a sixth of the 0x10000 units in a full turn, rounded down, so the six members
    // stand about 60 degrees apart from the block's start angle.
    EXPECT_EQ(guest::read32(extra3(e) + 12), 0x1000 + 0x2AAA * i);
    EXPECT_EQ(guest::read16(e + kEnemyHit) & 0x80, 0x80) << "no target yet";
  }
  // Member 0 at full distance: (0, 8) turned by its angle.
  EXPECT_NEAR(f(ring[0] + kY), 10.5f + 8.0f * game::njCos(0x1000), 1e-5f);
  EXPECT_EQ(f(ring[1] + kEnemyPosition), 0.0f) << "members 1, 3, 5 start at the centre";
  // The line is compared with the ring's centre, not with the member, which is still well above
  // 10. A step of -0.5 brings the centre from 10.5 to exactly 10, which does not count as below;
  // the second move makes it 9.5 and clears the bit.
  game::ch3RingMove(ring[0], 0.0f, 0.0f);
  EXPECT_EQ(guest::read16(ring[0] + kEnemyHit) & 0x80, 0x80) << "at the line it is still no target";
  const float x = f(ring[0] + kEnemyPosition), y = f(ring[0] + kY);
  game::ch3RingMove(ring[0], 0.0f, 0.0f);
  EXPECT_EQ(guest::read16(ring[0] + kEnemyHit) & 0x80, 0) << "below the line it is one";
  // Its velocity is the move's displacement.
  EXPECT_EQ(f(ring[0] + kEnemyVelocity), f(ring[0] + kEnemyPosition) - x);
  EXPECT_EQ(f(ring[0] + kVY), f(ring[0] + kY) - y);
  EXPECT_NE(f(ring[0] + kEnemyVelocity), 0.0f);
}

// The corner is marked out of view from the start and must still return 0 through every move of
// the approach. Only when its state byte reads 2 and its depth is 0 does the same flag end it.
TEST_F(KindsTest, AGridEndsOutOfViewOnlyAtDepthZero) {
  lit(0x8C0A4338, 0.5f);
  lit(0x8C0A433C, 1.5f);
  const uint32_t b = block(0, 0.0f, 20.0f, 30.0f);
  guest::write_float(b + 24, 19.0f);
  game::ch3Grid(b);
  const auto grid = enemies();
  ASSERT_EQ(grid.size(), 9u);
  // Members are stored three to a column, so index 0 is the corner at the lowest x and y, and
  // index 4 is the middle of the nine.
  const uint32_t corner = grid[0], centre = grid[4];
  EXPECT_EQ(f(corner + kEnemyPosition), -5.0f) << "spacing 5 x (1.5 - 0.5)";
  EXPECT_EQ(f(corner + kEnemyVelocity), -5.0f) << "the first placement's displacement";
  guest::write8(corner + kEnemyClipped, 1);
  int moves = 0;
  while (guest::read8(corner + kKindWork) != 2) {
    ASSERT_EQ(game::ch3GridMove(corner, 0.0f, 0.0f), 0u) << "move " << moves;
    game::ch3GridMove(centre, 0.0f, 0.0f);
    // The bound turns an approach that never finishes into a failure instead of an endless loop.
    ASSERT_LT(++moves, 200);
  }
  EXPECT_EQ(moves, 3 + 128) << "two moves above the line, one starting, 128 of approach";
  EXPECT_EQ(f(extra3(corner) + 8), 0.0f);
  EXPECT_EQ(f(centre + kEnemyPosition), 0.0f) << "the centre member stays on the centre";
  EXPECT_EQ(game::ch3GridMove(corner, 0.0f, 0.0f), 1u);
}

// A grid's nine stand on three columns and three rows 5 apart about the
// block's place (at phase 0xC000: spacing 1.5 - 0.5), at its depth.
TEST_F(KindsTest, AGridStandsThreeByThreeAboutItsBlocksPlace) {
  lit(0x8C0A4338, 0.5f);
  lit(0x8C0A433C, 1.5f);
  const uint32_t b = block(0, 2.0f, 20.0f, 30.0f);
  game::ch3Grid(b);
  const auto grid = enemies();
  ASSERT_EQ(grid.size(), 9u);
  for (uint32_t i = 0; i < 9; ++i) {
    // Index / 3 picks the column and index % 3 the row: about (2, 20) the columns fall at x -3, 2
    // and 7, and the rows at y 15, 20 and 25.
    EXPECT_EQ(f(grid[i] + kEnemyPosition), 2.0f + 5.0f * (static_cast<float>(i / 3) - 1.0f)) << i;
    EXPECT_EQ(f(grid[i] + kEnemyPosition + 4), 20.0f + 5.0f * (static_cast<float>(i % 3) - 1.0f)) << i;
    EXPECT_EQ(f(grid[i] + kEnemyPosition + 8), 30.0f) << i;
  }
  // The pulse's phase rises by 0x200 a move from 0xC000.
  game::ch3GridMove(grid[0], 0.0f, 0.0f);
  EXPECT_EQ(guest::read32(extra3(grid[0]) + 32), 0xC200u);
}

// The enemy goes through three states, 0 for the straight run, 1 for the swing and 2 for the way
// back, and may only be culled in the last. Words 24, 28 and 32 of the block are the radius, the y
// step and the distance to cover before the swing.
TEST_F(KindsTest, AUTurnerSwingsHalfATurnIn64Frames) {
  lit(0x8C0A4628, 32.0f, "y-step change divisor");
  lit(0x8C0A457C, 10430.378f, "radians to angle units");
  const uint32_t b = block(0, 2.0f, 40.0f);
  guest::write_float(b + 24, 6.0f);
  guest::write_float(b + 28, 1.0f);
  guest::write_float(b + 32, 3.5f);
  game::ch3UTurn(b);
  const uint32_t e = enemies().back();
  EXPECT_EQ(f(e + kEnemyPosition), 8.0f) << "x0 + radius";
  EXPECT_EQ(f(e + kY), 41.0f) << "y0 + one step";
  // It heads along its last step: (6, 1) at first, as the angle of
  // atan2(-dx, dy) in angle units.
  const auto heading = [&] { return static_cast<int32_t>(guest::read32(e + game::enemies::kEnemyAngle + 4)); };
  // atan2(-6, 1) is about -1.406 radians, or some -14,660 units. The tolerance of 2 absorbs
  // differences in rounding.
  EXPECT_NEAR(heading(), static_cast<int32_t>(std::atan2(-6.0f, 1.0f) * 10430.378f), 2);
  const uint32_t x = guest::read32(e + kTreeData);
  // Covered distance after placements: 1, 2, 3, 4: the threshold 3.5 passes
  // on the fourth move; the swing starts on the fifth.
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    game::ch3UTurnMove(e);
    steps.push_back(guest::read8(e + kKindWork));
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(guest::read32(x + 32), 0u);
  guest::write8(e + kEnemyClipped, 1); // culled while swinging: not ended
  // The phase goes from 0 to 0x8000 in 64 moves, 0x200 each, which carries x from 2 + 6 to 2 - 6.
  // Meanwhile the y step loses 1/32 a move and ends at -1, the opposite of where it began.
  for (int i = 0; i < 64; ++i)
    ASSERT_EQ(game::ch3UTurnMove(e), 0u);
  EXPECT_EQ(guest::read8(e + kKindWork), 2);
  EXPECT_EQ(guest::read32(x + 32), 0x8000u);
  EXPECT_EQ(f(e + kEnemyPosition), -4.0f) << "x0 - radius";
  EXPECT_FLOAT_EQ(f(x + 16), 1.0f - 64.0f * (1.0f / 32.0f));
  // Straight down is half a turn, which can come out as a large positive or a large negative
  // angle, so only its size is compared.
  EXPECT_GT(std::abs(heading()), 0x7800) << "after the half turn it heads back down";
  // The out-of-view flag set before the swing is still set. The swing ignored it 64 times, and the
  // first move in state 2 obeys it.
  EXPECT_EQ(game::ch3UTurnMove(e), 1u);
}

// Updates are numbered from 1 and the first one fires, so shots 16 apart fall on 1, 17 and 33.
TEST_F(KindsTest, ATurretFiresEvery16FramesUntilTheBattleFlagStopsIt) {
  lit(0x8C0A55F8, -20.0f);
  lit(0x8C0A5640, 2.0f);
  lit(0x8C0A5650, 0.5f);
  lit(0x8C0A564C, 0.25f);
  for (uint32_t p : {0x8C0E1FE4u, 0x8C0E1FF0u})
    for (uint32_t i = 0; i < 12; i += 4)
      lit(p + i, 0.0f, "turret point");
  game::ch3Turret(block(0, 0.0f, 30.0f));
  const uint32_t t = enemies().back();
  std::vector<int> fired;
  for (int n = 1; n <= 40; ++n) {
    // Comparing the number of recorded calls before and after the update tells which updates
    // fired.
    const size_t before = calls(kBulletSpinCreate).size();
    if (n == 36)
      guest::write8(game::stage::kBattleFlags, 4);
    if (n == 37)
      guest::write8(game::stage::kBattleFlags, 0);
    game::ch3TurretUpdate(t, 0.0f, 0.0f);
    if (calls(kBulletSpinCreate).size() != before)
      fired.push_back(n);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 17, 33}));
  EXPECT_EQ(calls(kBulletSpinCreate)[0].words[0], 0x11u) << "kind 53 fires 0x11";
  EXPECT_EQ(calls(kEffectFollowScaled)[0].words[0], 7u);
}

TEST_F(KindsTest, ASwervingSwerverOutOfViewEndsBeforeItsSceneryTest) {
  lit(0x8C0A361C, 0.5f);
  lit(0x8C0A3620, -0.5f);
  lit(0x8C0A3628, 2.0f);
  // The ship stands at the swerver's own x, so the choice of side is decided by the rule for equal
  // positions.
  ships(5.0f, 0.0f, 5.0f, 0.0f);
  at(kTargetPlayerIndex).returns(0);
  const uint32_t e = game::ch3SwerverCreate(block(0, 5.0f, 1.0f));
  const uint32_t b = kBlocks;
  guest::write_float(b + 28, -1.0f);
  // The block is written after the creator has run, so the enemy's own y speed has to be set as
  // well for the first move to go down.
  guest::write_float(e + kVY, -1.0f);
  EXPECT_EQ(game::ch3SwerverMove(e, 0.0f, 0.0f), 0u);
  EXPECT_EQ(guest::read8(e + kKindWork), 0) << "at y 0 it has not passed the ship's line";
  // The first move brings y from 1 to 0, level with the ship. The second brings it to -1, strictly
  // below, and only that starts the turn.
  EXPECT_EQ(game::ch3SwerverMove(e, 0.0f, 0.0f), 0u);
  EXPECT_EQ(guest::read8(e + kKindWork), 1);
  EXPECT_EQ(guest::read8(extra4(e)), 1) << "equal x turns towards +heading";
  for (int i = 0; i < 8; ++i)
    game::ch3SwerverMove(e, 0.0f, 0.0f);
  EXPECT_EQ(guest::read32(e + kEnemyAngle + 4), 0x4000u);
  EXPECT_EQ(f(e + kY), -1.0f) << "the turn does not move it";
  game::sceneryClear();
  solid_square(0, 5.5f, -1.0f, 2.0f);
  guest::write8(e + kEnemyClipped, 1);
  // Scenery already covers the enemy, so the return of 1 with no explosion shows that the view
  // test comes first. The same call with the flag cleared then reaches the scenery and explodes.
  EXPECT_EQ(game::ch3SwerverMove(e, 0.0f, 0.0f), 1u);
  EXPECT_TRUE(calls(kEnemyExplosion).empty());
  guest::write8(e + kEnemyClipped, 0);
  EXPECT_EQ(game::ch3SwerverMove(e, 0.0f, 0.0f), 1u);
  ASSERT_EQ(calls(kEnemyExplosion).size(), 1u);
  // The culled move had also pushed the x speed, from 0 to 0.5. The next push makes it 1.0, and
  // the crash turns that into -1.0.
  EXPECT_EQ(f(e + kEnemyVelocity), -1.0f) << "reversed after two run-up steps of 0.5";
}

// The wave keeps a 16-bit count of its living splitters at offset 2. Creating one adds 1;
// splitting takes off the parent and adds two children, so 1 becomes 2. Splitting a child of
// generation 2 only takes one off, and 2 becomes 1.
TEST_F(KindsTest, AThirdGenerationSplitterIsStillCountedByItsWave) {
  lit(0x8C0A8CBC, 1.0f);
  lit(0x8C0A8CB0, 0.5f);
  word(0x8C0A8CB4, std::bit_cast<uint32_t>(2.0f));
  const uint32_t wave = game::taskCreate(at::kCh3SplittersUpdate, 0, 136, 3);
  guest::write16(wave + 2, 0);
  const uint32_t b = block(0, 0.0f, 30.0f);
  guest::write8(b + 57, 1);
  guest::write_float(b + 24, -3.0f);
  game::ch3Splitter(b, wave);
  EXPECT_EQ(guest::read16(wave + 2), 1);
  const uint32_t second = model3s().back();
  EXPECT_EQ(guest::read8(second + kModel3Flags) & 6, 6);
  game::ch3SplitterSplit(second);
  EXPECT_EQ(guest::read16(wave + 2), 2) << "one lost, two children counted";
  // The parent is still listed, because splitting does not remove its task. It stays at index 0,
  // with the children after it.
  const auto all = model3s();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(f(all[1] + kEnemyPosition), -1.0f);
  EXPECT_EQ(f(all[2] + kEnemyPosition), 1.0f) << "one each side by the gap";
  for (const uint32_t child : {all[1], all[2]})
    EXPECT_EQ(f(child + kEnemyPosition + 4), f(second + kEnemyPosition + 4)) << "at its parent's height";
  // The children fly apart at half the parent's speed of 3, one to each side.
  EXPECT_EQ(f(all[1] + kEnemyVelocity), -1.5f);
  EXPECT_EQ(f(all[2] + kEnemyVelocity), 1.5f);
  EXPECT_EQ(guest::read8(extra3(all[2]) + 4), 2);
  game::ch3SplitterSplit(all[2]);
  EXPECT_EQ(guest::read16(wave + 2), 1) << "a third generation counts its loss";
  EXPECT_EQ(model3s().size(), 3u) << "and splits no more";
  // Once the wave has gone, nothing is counted.
  game::taskEnd(wave);
  game::ch3SplitterSplit(all[1]);
  EXPECT_EQ(guest::read16(wave + 2), 1);
}

// Each creator takes its fields from their own places in the block: in a
// block whose every word and byte differs from its neighbours a read one
// place off shows.
TEST_F(KindsTest, EachCreatorTakesItsBlockFieldsFromTheirOwnPlaces) {
  // The words become 1, 5, 9 and so on, so word 24 holds 25 and word 28 holds 29. Bytes 56 to 63
  // become 6 to 13, which makes byte 57 a 7.
  const uint32_t b = block(1);
  for (uint32_t i = 0; i < 56; i += 4)
    guest::write_float(b + i, 1.0f + static_cast<float>(i));
  for (uint32_t i = 56; i < 64; ++i)
    guest::write8(b + i, static_cast<uint8_t>(i - 50));
  const uint32_t swerver = game::ch3SwerverCreate(b);
  game::ch3Splitter(b, 0);
  const uint32_t splitter = model3s().back();
  game::ch3BlockEnemyCreate(b);
  const uint32_t block_enemy = model3s().back();
  game::ch3LaserTurret(b);
  const uint32_t turret = tasks(3).back();
  const uint32_t column = game::ch3ColumnEnemy(b, 0);
  ASSERT_NE(swerver, 0u);
  ASSERT_NE(column, 0u);
  ASSERT_NE(splitter, block_enemy);
  // One row pairs a guest address in the created enemy with the block offset it must have been
  // filled from. Values are compared as raw bits, so a float has to be copied unchanged.
  struct Field {
    const char* what;
    uint32_t at, offset, width;
  };
  const Field fields[] = {
      {"swerver's x speed", swerver + kEnemyVelocity, 24, 4},
      {"swerver's y speed", swerver + kEnemyVelocity + 4, 28, 4},
      {"swerver's z speed", swerver + kEnemyVelocity + 8, 32, 4},
      {"splitter's x speed", splitter + kEnemyVelocity, 24, 4},
      {"splitter's y speed", splitter + kEnemyVelocity + 4, 28, 4},
      {"splitter's generation", extra3(splitter) + 4, 57, 1},
      {"block enemy's x speed", block_enemy + kEnemyVelocity, 24, 4},
      {"laser turret's trigger line", turret + 120, 24, 4},
      {"laser turret's warning flag", turret + 106, 57, 1},
      {"column enemy's y speed", column + kEnemyVelocity + 4, 24, 4},
      {"column enemy's column", extra4(column), 57, 1},
  };
  for (const Field& c : fields) {
    if (c.width == 1) {
      EXPECT_EQ(guest::read8(c.at), guest::read8(b + c.offset)) << c.what;
    } else {
      EXPECT_EQ(guest::read32(c.at), guest::read32(b + c.offset)) << c.what;
    }
  }
  // This speed is not a plain copy, so it cannot go in the table.
  EXPECT_EQ(f(block_enemy + kVY), kStep + f(b + 28)) << "the lanes' step plus word 28";
}

// A swerver's run-up lasts 20 frames, pushing it each frame towards the side
// its flag names (+x when set); then it runs on at that speed.
TEST_F(KindsTest, ASwerversRunUpPushesItTowardsItsSideFor20Frames) {
  lit(0x8C0A361C, 0.5f);
  lit(0x8C0A3620, -0.25f);
  for (const auto& [side, push] : {std::pair{uint8_t{1}, 0.5f}, std::pair{uint8_t{0}, -0.25f}}) {
    const uint32_t e = game::ch3SwerverCreate(block(0, 0.0f, 0.0f));
    // Writing the state, the side and a zeroed frame counter puts the swerver straight into its
    // run-up, without the descent and turn that normally come first.
    guest::write8(e + kKindWork, 2);
    guest::write8(extra4(e), side);
    guest::write16(extra4(e) + 2, 0);
    guest::write_float(e + kEnemyVelocity, 0.0f);
    for (int n = 1; n <= 20; ++n) {
      EXPECT_EQ(guest::read8(e + kKindWork), 2) << n;
      game::ch3SwerverMove(e, 0.0f, 0.0f);
    }
    EXPECT_EQ(guest::read8(e + kKindWork), 3) << int(side);
    // Twenty pushes of 0.5 give 10 and twenty of -0.25 give -5. Both steps are exact in binary, so
    // the sums can be compared for equality.
    EXPECT_EQ(f(e + kEnemyVelocity), 20.0f * push) << int(side);
    const float x = f(e + kEnemyPosition);
    game::ch3SwerverMove(e, 0.0f, 0.0f);
    EXPECT_EQ(f(e + kEnemyVelocity), 20.0f * push) << "no push in the run";
    EXPECT_EQ(f(e + kEnemyPosition), x + 20.0f * push);
    game::taskEnd(e);
  }
}

// A splitter starts leaving in a frame in which a ship was lost (bit 2 of the
// frame's flags) or once the stage's part counter reads 2; not on any other
// flag or part.
TEST_F(KindsTest, ASplitterLeavesOnceAShipIsLostOrThePartEnds) {
  lit(0x8C0A8BA8, -40.0f, "floor line");
  lit(0x8C0A8BB0, 30.0f);
  lit(0x8C0A8BB4, -30.0f);
  struct Case {
    uint8_t part, flags;
    bool leaves;
  };
  // 0xFB sets every flag except the one with value 4, so it must not start the leaving. Parts 1
  // and 3 show that the part is tested for equality with 2, not as a lower bound.
  for (const Case c : {Case{0, 0, false}, Case{0, 4, true}, Case{0, 0xFB, false}, Case{2, 0, true}, Case{1, 0, false},
                       Case{3, 0, false}}) {
    guest::write8(game::stage::kStagePart, c.part);
    guest::write8(game::stage::kBattleFlags, c.flags);
    // Leaving is remembered in the enemy, so each case needs a new splitter.
    game::ch3Splitter(block(0, 0.0f, 10.0f), 0);
    const uint32_t e = model3s().back();
    game::ch3SplitterMove(e);
    EXPECT_EQ(guest::read8(extra3(e) + 2), c.leaves ? 1 : 0) << int(c.part) << " " << int(c.flags);
    game::taskEnd(e);
  }
}

} // namespace
