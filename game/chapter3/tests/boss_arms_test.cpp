// The ring boss's arms with their blocks, its walls, and the backdrop of its
// stretch.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

// Fixture for the arms, their blocks and the walls. Each test gets a fresh boss with its angles,
// position and attack flag at zero, so that expected values come from the part under test alone.
class ArmTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    game::ch3BossCreate();
    B = tasks_of(3, kBossUpdate).back();
    // With the centre at the origin and the angles at zero, a block's position is just its offset
    // along the arm, which lets the tests compare against a bare vector.
    for (const uint32_t f : {kBsArmAngle, kBsLaserAngle, kBsPosition, kBsPosition + 4, kBsPosition + 8})
      guest::write32(B + f, 0);
    guest::write8(B + kBsAttacking, 0);
    guest::write8(B + kBsBroken, 0);
    // 14 is above the ten segments at which blocks may swing, so no test swings unless it lowers
    // this.
    guest::write8(B + kBsSegmentsLeft, 14);
  }
  // The countdown lies in the task header, just before the task's own bytes. It is nonzero once
  // taskEnd has been called, and an ended task can still be inspected here.
  bool ending(uint32_t d) const { return guest::read8(d - game::core::kTaskHeader + game::core::kTaskCountdown) != 0; }
  uint32_t arm(uint8_t kind) {
    game::ch3BossArmCreate(B, 0x4000, kind);
    // Taking the last in the list gives the new arm even when earlier ones are still there.
    return tasks_of(3, kArmUpdate).back();
  }
  void block_update(uint32_t K) { game::ch3BossArmBlockUpdate(gptr<uint8_t>(K), 0, 0, 0, 0); }
  uint32_t B = 0;
};

TEST_F(ArmTest, BlocksComeWithTheAttackAndSlideOutIn128Frames) {
  const uint32_t A = arm(0);
  // While the boss is not attacking, the arm must stay in state 0 and make nothing.
  game::ch3BossArmUpdate(gptr<uint8_t>(A));
  EXPECT_EQ(guest::read8(A + kAmState), 0);
  EXPECT_TRUE(tasks_of(1, kBlockUpdate).empty());
  guest::write8(B + kBsAttacking, 1);
  game::ch3BossArmUpdate(gptr<uint8_t>(A));
  EXPECT_EQ(guest::read8(A + kAmState), 1);
  const auto blocks = tasks_of(1, kBlockUpdate);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(guest::read32(A + kAmBlock1), blocks[0]);
  EXPECT_EQ(guest::read32(A + kAmBlock2), blocks[1]);
  EXPECT_EQ(guest::read_float(blocks[0] + kBkHoldRadius), literal(0x8C0AA85C));
  EXPECT_EQ(guest::read_float(blocks[1] + kBkHoldRadius), literal(0x8C0AA860));
  EXPECT_EQ(guest::read_float(blocks[0] + kBkSwingDepth), literal(0x8C0AA854));
  const uint32_t K = blocks[0];
  // The state is checked on every frame, so arriving a frame early or late fails; only the 128th
  // may read 1.
  for (int f = 1; f <= 128; ++f) {
    block_update(K);
    EXPECT_EQ(guest::read8(K + kBkState), f == 128 ? 1 : 0) << f;
  }
  EXPECT_EQ(guest::read_float(K + kBkRadius), 10.0f);
  EXPECT_EQ(guest::read_float(K + kBkSwingBase), 10.0f);
  // Placed 10 along the arm's direction, back from the boss's centre (0).
  const uint32_t v = 0x8C380000;
  // The distance is negative because the block lies on the far side of the centre from the arm's
  // direction.
  game::vectorFromAngle(-10.0f, 0x4000, gptr<float>(v));
  for (uint32_t i = 0; i < 12; i += 4)
    EXPECT_EQ(guest::read_float(K + kBkPosition + i), guest::read_float(v + i) + 0.0f) << i;
}

TEST_F(ArmTest, EachKindGivesBothBlocksTheirHoldRadiiAndOneSwingDepth) {
  struct Case {
    uint8_t kind;
    uint32_t hold1, hold2, depth;
  };
  // Kinds 0 and 1 each have their own two radii and one depth, all compared with the constants in
  // the program's data.
  for (const Case c : {Case{0, 0x8C0AA85C, 0x8C0AA860, 0x8C0AA854}, Case{1, 0x8C0AA868, 0x8C0AA86C, 0x8C0AA864}}) {
    const uint32_t A = arm(c.kind);
    guest::write8(B + kBsAttacking, 1);
    game::ch3BossArmUpdate(gptr<uint8_t>(A));
    // The blocks are read from the arm itself, since those of the previous case are still in the
    // task list.
    const uint32_t K1 = guest::read32(A + kAmBlock1), K2 = guest::read32(A + kAmBlock2);
    ASSERT_NE(K1, 0u);
    ASSERT_NE(K2, 0u);
    EXPECT_EQ(guest::read_float(K1 + kBkHoldRadius), literal(c.hold1)) << int(c.kind);
    EXPECT_EQ(guest::read_float(K2 + kBkHoldRadius), literal(c.hold2)) << int(c.kind);
    EXPECT_EQ(guest::read_float(K1 + kBkSwingDepth), literal(c.depth)) << int(c.kind);
    EXPECT_EQ(guest::read_float(K2 + kBkSwingDepth), literal(c.depth)) << int(c.kind);
  }
}

// The arm's draw keeps the boss's body matrix turned by the arm's angle about
// Y: the matrix its blocks draw from.
TEST_F(ArmTest, TheArmKeepsTheBodyMatrixTurnedByItsAngle) {
  const uint32_t A = arm(0);
  game::njUnitMatrix(gptr<float>(B + kBsBodyMatrix));
  // A translation is needed for the check to mean anything: on a plain identity matrix, turning
  // before or after it would give the same result.
  game::njTranslate(gptr<float>(B + kBsBodyMatrix), 1.0f, 2.0f, 3.0f);
  guest::write32(A + kAmAngle, 0x3000);
  game::ch3BossArmDraw(gptr<uint8_t>(A));
  const uint32_t expected = 0x8C380000;
  // The expected matrix is built from a copy taken after the draw, so the turn is applied to the
  // boss's matrix as it then stands. 64 bytes are 16 floats.
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(expected + i, guest::read32(B + kBsBodyMatrix + i));
  game::njRotateY(gptr<float>(expected), 0x3000);
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(guest::read_float(A + kAmMatrix + i), guest::read_float(expected + i)) << i / 4;
}

TEST_F(ArmTest, AnArmOfAnotherKindHasNoBlocks) {
  const uint32_t A = arm(2);
  guest::write8(B + kBsAttacking, 1);
  game::ch3BossArmUpdate(gptr<uint8_t>(A));
  // The arm still moves on to state 1, so the missing blocks are due to its kind and not to a
  // missed attack.
  EXPECT_EQ(guest::read8(A + kAmState), 1);
  EXPECT_TRUE(tasks_of(1, kBlockUpdate).empty());
  EXPECT_EQ(guest::read32(A + kAmBlock1), 0u);
}

TEST_F(ArmTest, SwingsOnlyAboveTheEasiestSettingAtTenSegments) {
  struct Case {
    uint8_t difficulty, left;
    bool swings;
    int32_t step_after_3; // phaseStep after three swinging frames
  };
  // Difficulty 0 never swings, even with two segments left, and at difficulty 1 the change comes
  // between 11 and 10. Three or more left keep the step at 128; with two it reaches 131 after
  // three frames, one more for each.
  const Case cases[] = {{0, 2, false, 0},  {1, 11, false, 0}, {1, 10, true, 128},
                        {2, 8, true, 128}, {2, 5, true, 128}, {2, 3, true, 128}, {2, 2, true, 131}};
  for (const Case& c : cases) {
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(B + kBsSegmentsLeft, c.left);
    const uint32_t K = game::ch3BossArmBlock(arm(0), 10.0f, 2.0f);
    // Set by hand to skip the 128-frame slide, so that the next update makes the decision to
    // swing.
    guest::write8(K + kBkState, 1);
    block_update(K);
    EXPECT_EQ(guest::read8(K + kBkState), c.swings ? 2 : 1) << int(c.difficulty) << " " << int(c.left);
    if (!c.swings)
      continue;
    // The update above only enters state 2; these three are the swinging frames the expected step
    // refers to.
    for (int f = 0; f < 3; ++f)
      block_update(K);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(K + kBkPhaseStep)), c.step_after_3) << int(c.left);
  }
}

TEST_F(ArmTest, BlocksAreSolidOnlyWhileTheBossAttacks) {
  testkit::DispatchDouble& scenery = dbl(at::kSceneryAdd);
  const uint32_t K = game::ch3BossArmBlock(arm(0), 10.0f, 2.0f);
  block_update(K);
  // The block exists and updates, yet adds no scenery: the attack flag decides, not the block's
  // presence.
  EXPECT_TRUE(scenery.calls().empty());
  guest::write8(B + kBsAttacking, 1);
  block_update(K);
  ASSERT_EQ(scenery.calls().size(), 1u);
  EXPECT_EQ(scenery.calls()[0].words[0], K + kBkPosition);
  EXPECT_EQ(scenery.calls()[0].words[1], K + kBkPolygon);
}

TEST_F(ArmTest, BlocksBurstWhenTheBossBreaksAndEndQuietlyWithTheirArm) {
  testkit::DispatchDouble& burst = dbl(at::kExplosionBurst);
  const uint32_t A = arm(0);
  const uint32_t K1 = game::ch3BossArmBlock(A, 10.0f, 2.0f), K2 = game::ch3BossArmBlock(A, 20.0f, 2.0f);
  // Ending the arm alone must end its block without a burst, as the boss is still whole here.
  game::taskEnd(A);
  block_update(K1);
  EXPECT_TRUE(ending(K1));
  EXPECT_TRUE(burst.calls().empty());
  const uint32_t A2 = arm(0);
  // The second block belonged to the ended arm as well. It is given a live one so that the broken
  // boss, not the missing arm, is what ends it.
  guest::write32(K2 + kBkArm, A2);
  guest::write8(B + kBsBroken, 1);
  // The height is read before the update, because the block is raised before the burst is made.
  const float z = guest::read_float(K2 + kBkPosition + 8);
  block_update(K2);
  EXPECT_TRUE(ending(K2));
  ASSERT_EQ(burst.calls().size(), 1u);
  EXPECT_EQ(burst.calls()[0].words[0], K2 + kBkPosition);
  EXPECT_EQ(guest::read_float(K2 + kBkPosition + 8), z + literal(0x8C0AAB28)) << "it bursts raised";
  EXPECT_EQ(burst.calls()[0].words[2], 8u);
  // The arm itself goes to its end state and ends the frame after.
  game::ch3BossArmUpdate(gptr<uint8_t>(A2));
  EXPECT_FALSE(ending(A2));
  // In state 0 the arm did not end although the boss was broken. From state 1 it takes two
  // updates: the first moves it to state 2 and the second ends it.
  guest::write8(A2 + kAmState, 1);
  game::ch3BossArmUpdate(gptr<uint8_t>(A2));
  EXPECT_EQ(guest::read8(A2 + kAmState), 2);
  game::ch3BossArmUpdate(gptr<uint8_t>(A2));
  EXPECT_TRUE(ending(A2));
}

// x' = c x - s y, y' = s x + c y with the table's sine and cosine.
void expect_turned(uint32_t vertices, const float (&source)[8], int32_t angle) {
  // Taking the sine and cosine from the library's own functions allows exact comparison, with no
  // tolerance. Each vertex is two floats, 8 bytes apart.
  const float c = game::njCos(angle), s = game::njSin(angle);
  for (int v = 0; v < 4; ++v) {
    const float x = source[2 * v], y = source[2 * v + 1];
    EXPECT_EQ(guest::read_float(vertices + 8 * v), c * x - s * y) << angle << " " << v;
    EXPECT_EQ(guest::read_float(vertices + 8 * v + 4), s * x + c * y) << angle << " " << v;
  }
}

TEST_F(ArmTest, WallsAddFifteenPolygonsAFrameWithTheRingFixed) {
  testkit::DispatchDouble& scenery = dbl(at::kSceneryAdd);
  game::ch3BossWalls(B);
  const auto walls = tasks_of(1, kWallsUpdate);
  ASSERT_EQ(walls.size(), 1u);
  const uint32_t W = walls[0];
  // One ring piece before turning: a strip one unit wide between heights 10 and 12.
  const float piece[8] = {0.0f, 10.0f, 1.0f, 10.0f, 1.0f, 12.0f, 0.0f, 12.0f};
  expect_turned(W + kWlRingVertices, piece, 0);
  // The step between pieces is 65536 / 14 cut to 4681, and 13 of those make 60853. Multiplying
  // before dividing would give 60854 instead. Each piece takes 32 bytes, four vertices of 8.
  expect_turned(W + kWlRingVertices + 32 * 13, piece, 60853);
  // Not attacking: it ends at once, adding nothing.
  game::ch3BossWallsUpdate(gptr<uint8_t>(W));
  EXPECT_TRUE(scenery.calls().empty());
  EXPECT_TRUE(ending(W));
  game::ch3BossWalls(B);
  // The ended walls may still be in the list, so the new ones are taken from its end.
  const uint32_t W2 = tasks_of(1, kWallsUpdate).back();
  guest::write8(B + kBsAttacking, 1);
  guest::write32(B + kBsLaserAngle, 0x2000);
  game::ch3BossWallsUpdate(gptr<uint8_t>(W2));
  ASSERT_EQ(scenery.calls().size(), 15u);
  // The 14 ring polygons come first, 24 bytes apart, and the core is the 15th.
  for (uint32_t i = 0; i < 14; ++i)
    EXPECT_EQ(scenery.calls()[i].words[1], W2 + kWlRingPolygons + 24 * i);
  EXPECT_EQ(scenery.calls()[14].words[1], W2 + kWlCorePolygon);
  for (const auto& c : scenery.calls())
    EXPECT_EQ(c.words[0], B + kBsPosition);
  // These are the first four vertices of the core. They must be turned by the boss's laser angle,
  // here an eighth of a turn.
  const float octagon_head[8] = {0.0f, 4.0f, 3.0f, 3.0f, 4.0f, 0.0f, 3.0f, -3.0f};
  expect_turned(W2 + kWlCoreVertices, octagon_head, 0x2000);
  // The ring does not follow the boss's turn.
  expect_turned(W2 + kWlRingVertices + 32 * 13, piece, 60853);
}

// Fixture for the two backdrop tasks, which a single create call makes together. bg and bgb hold
// one each, as they have separate updates and draws.
class BackdropTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    game::ch3Bg02Create();
    bg = tasks_of(0, kBg02Update).front();
    bgb = tasks_of(0, kBg02bUpdate).front();
  }
  uint32_t bg = 0, bgb = 0;
};

TEST_F(BackdropTest, SpeedsUpWrapsOnceAndShortensAtItsMark) {
  EXPECT_EQ(guest::read8(bgb + kBgState), 0);
  EXPECT_EQ(guest::read8(bgb + kBgFirstSegment), 0);
  EXPECT_EQ(guest::read8(bgb + kBgSegmentEnd), 7);
  EXPECT_EQ(guest::read_float(bgb + kBgOffset), 0.0f);
  EXPECT_EQ(guest::read_float(bgb + kBgOffset + 4), 0.0f);
  EXPECT_EQ(guest::read_float(bgb + kBgOffset + 8), 1.0f);
  EXPECT_EQ(guest::read_float(bgb + kBgSpeed), 0.0f);
  // Speed 0.5 a frame to the cruise of 2; the frame that finds it there
  // changes state and adds nothing.
  const float speeds[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
  // Four frames reach 2.0 and the fifth finds it there, so the state changes on the fifth, not on
  // the one that arrives.
  for (const float s : speeds) {
    game::ch3Bg02bUpdate(gptr<uint8_t>(bgb));
    EXPECT_EQ(guest::read_float(bgb + kBgSpeed), s);
  }
  EXPECT_EQ(guest::read8(bgb + kBgState), 1);
  // One period (10) off at most per frame.
  guest::write_float(bgb + kBgOffset + 8, 25.0f);
  game::ch3Bg02bUpdate(gptr<uint8_t>(bgb));
  EXPECT_EQ(guest::read_float(bgb + kBgOffset + 8), 17.0f);
  // 8 plus 2 lands exactly on 10 and stays there, so the wrap needs the offset to be past the
  // period.
  guest::write_float(bgb + kBgOffset + 8, 8.0f);
  game::ch3Bg02bUpdate(gptr<uint8_t>(bgb));
  EXPECT_EQ(guest::read_float(bgb + kBgOffset + 8), 10.0f);
  // Past the mark (500) the run starts at segment 4.
  testkit::DispatchDouble& draw = dbl(at::kModelDraw);
  game::ch3Bg02bDraw(gptr<uint8_t>(bgb));
  // Segments 0 to 6 are drawn, as the end value 7 is not included. The double keeps every call, so
  // the counts below are running totals.
  EXPECT_EQ(draw.calls().size(), 7u);
  guest::write_float(game::stage::kScrollPosition, 500.0f);
  game::ch3Bg02bUpdate(gptr<uint8_t>(bgb));
  EXPECT_EQ(guest::read8(bgb + kBgState), 1) << "at the mark, not past it";
  guest::write_float(game::stage::kScrollPosition, 500.5f);
  game::ch3Bg02bUpdate(gptr<uint8_t>(bgb));
  EXPECT_EQ(guest::read8(bgb + kBgFirstSegment), 4);
  EXPECT_EQ(guest::read8(bgb + kBgState), 2);
  game::ch3Bg02bDraw(gptr<uint8_t>(bgb));
  // Starting at 4 with the end still 7 leaves three pieces, which brings the total from 7 to 10.
  EXPECT_EQ(draw.calls().size(), 10u);
  for (size_t i = 7; i < 10; ++i) {
    EXPECT_EQ(draw.calls()[i].words[0], 0x40000000u);
    EXPECT_EQ(draw.calls()[i].words[1], 0xA0002u);
  }
  // No piece when the end is not past the start; the matrix stack is whole.
  guest::write8(bgb + kBgSegmentEnd, 4);
  game::ch3Bg02bDraw(gptr<uint8_t>(bgb));
  EXPECT_EQ(draw.calls().size(), 10u);
  // Bg02 ends at its own mark (400), having drawn its seven pieces.
  game::ch3Bg02Draw();
  // Seven more calls, numbers 10 to 16, come from the other backdrop; its first and last pieces
  // use different flag words.
  EXPECT_EQ(draw.calls().size(), 17u);
  EXPECT_EQ(draw.calls()[10].words[1], 0xA0000u);
  EXPECT_EQ(draw.calls()[16].words[1], 0xA0001u);
  guest::write_float(game::stage::kScrollPosition, 400.0f);
  game::ch3Bg02Update(gptr<uint8_t>(bg));
  EXPECT_EQ(guest::read8(bg - game::core::kTaskHeader + game::core::kTaskCountdown), 0) << "at its mark, not past it";
  // Half a unit past the mark is enough, so the test pins the comparison as strictly greater.
  guest::write_float(game::stage::kScrollPosition, 400.5f);
  game::ch3Bg02Update(gptr<uint8_t>(bg));
  EXPECT_NE(guest::read8(bg - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

} // namespace
