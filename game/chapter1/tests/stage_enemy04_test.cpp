// Enemy 04: its pair, route, fly-in, replacement and turrets, and the holders
// of a pair that has ended.
#include <gtest/gtest.h>

#include <cmath>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/core/core.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch1test;

// Update addresses by which with_update tells list 4's enemies, turrets and waiting replacements
// apart.
constexpr uint32_t kEnemyUpdate = 0x8C08D804, kTurretUpdate = 0x8C08D1BC, kDelayUpdate = 0x8C08D790;

class Enemy04Test : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // The route: F 1, legs of 100 along x, leg 2 ends at 200.
    lit(0x8C08D508, 1.0f);
    // Together these literals make a closed square: x runs between 50 and -50, y between 60 and
    // -40, at a depth of 5.
    lit(0x8C08D50C, 100.0f);
    lit(0x8C08D510, 50.0f);
    lit(0x8C08D514, 60.0f);
    lit(0x8C08D518, 200.0f);
    lit(0x8C08D51C, -50.0f);
    lit(0x8C08D520, -40.0f);
    lit(0x8C08D524, 5.0f);
    lit(0x8C08E168, 0.25f);
    lit(0x8C08E0F0, 1000.0f); // the pair's scroll limit
    lit(0x8C08E0F8, 2.0f);
    lit(0x8C08E0FC, 0.125f);
    lit(0x8C08DFF8, 1.5f);
    lit(0x8C08DFFC, 200.0f);
    lit(0x8C08E000, 210.0f);
    lit(0x8C08E004, 6.0f);
    lit(0x8C08DAE8, 80.0f);
    lit(0x8C08DB94, 0.5f);
    lit(0x8C08DC8C, 0.5f);
    lit(0x8C08DDA0, 5000.0f);
    lit(0x8C08D9CC, 500.0f); // replacements for deaths below this distance
    lit(0x8C08D9D0, 20.0f);
    image->code_table(0x8C08D320, {fn::kHitInitRegistered}, "the turrets' hit-record initialiser");
  }
  // Leaves out tasks that have ended but are still listed with a running countdown. The list's
  // order is kept, so at(0) and at(1) are the pair's first and second enemy.
  std::vector<uint32_t> with_update(int32_t list, uint32_t update) {
    std::vector<uint32_t> out;
    for (uint32_t t : tasks(list))
      if (guest::read32(t - 24 + 4) == update && countdown(t) == 0)
        out.push_back(t);
    return out;
  }
};

TEST_F(Enemy04Test, RoutePlaceWalksTheFourLegsFromTheirEdges) {
  struct Case {
    float m, x, y;
  };
  // Four legs of 100: left along the top, down, right along the bottom, and up again. For example
  // 150 is 50 into the second leg, so x stays at -50 and y is 60 - 50 = 10. 99 and 100 sit on
  // either side of an edge, where a wrong comparison would pick the other leg.
  const Case cases[] = {{0.0f, 50.0f, 60.0f},    {99.0f, -49.0f, 60.0f},   {100.0f, -50.0f, 60.0f},
                        {150.0f, -50.0f, 10.0f}, {200.0f, -50.0f, -40.0f}, {250.0f, 0.0f, -40.0f},
                        {300.0f, 50.0f, -40.0f}, {350.0f, 50.0f, 10.0f}};
  const uint32_t out = block();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    game::ch1Enemy04RoutePlace(gptr<float>(out), c.m, 0.0f);
    EXPECT_EQ(guest::read_float(out), c.x);
    EXPECT_EQ(guest::read_float(out + 4), c.y);
    EXPECT_EQ(guest::read_float(out + 8), 5.0f);
  }
}

TEST_F(Enemy04Test, PairEnemiesFlyInBecomeHittableAndTheRouteMovesFromThePairs303rdUpdate) {
  const uint32_t pair = game::ch1Enemy04Pair(0.0f, 0.0f);
  ASSERT_NE(pair, 0u);
  EXPECT_EQ(guest::read32(pair), 104u);
  // Counts the lives left to the pair: two enemies and one replacement for each. It goes down with
  // each death.
  EXPECT_EQ(guest::read8(pair + 9), 4);
  const auto enemies = with_update(4, kEnemyUpdate);
  ASSERT_EQ(enemies.size(), 2u);
  // Eight turrets for each enemy, as tasks of their own in the same list.
  EXPECT_EQ(with_update(4, kTurretUpdate).size(), 16u);
  EXPECT_EQ(guest::read_float(enemies[0] + 12), 100.0f); // route x 50, doubled
  EXPECT_EQ(guest::read8(enemies[0] + 54), 53);
  EXPECT_EQ(guest::read8(enemies[1] + 54), 54);
  EXPECT_EQ(guest::read8(enemies[0] + 1), 8);
  frame();
  // The count moves by 0x60 from 0x4000. 170 updates give 170 * 96 = 16320, still 64 short of the
  // 0x4000 left to go, so the fly-in ends in the 171st.
  EXPECT_EQ(guest::read32(enemies[0] + 116), 0x4060u);
  // The fly-in's end: the route's point at the fly-in height.
  EXPECT_EQ(guest::read_float(enemies[0] + 132 + 4), 80.0f);
  EXPECT_EQ(guest::read_float(enemies[1] + 132 + 4), 80.0f);
  // The fly-in eases from where it came to there by the counter's cosine.
  for (int k = 0; k < 20; ++k) {
    frame();
    const uint32_t e = enemies[0];
    // The weight passes from the point at e + 120 to the one at e + 132 as the count nears 0x8000.
    // The position at e + 12 has to match it bit for bit.
    const float w = (game::njCos(static_cast<int32_t>(guest::read32(e + 116))) + 1.0f) * 0.5f;
    ASSERT_EQ(guest::read_float(e + 12 + 4), w * guest::read_float(e + 120 + 4) + (1.0f - w) * guest::read_float(e + 132 + 4))
        << k;
    ASSERT_EQ(guest::read_float(e + 12), w * guest::read_float(e + 120) + (1.0f - w) * guest::read_float(e + 132)) << k;
  }
  EXPECT_EQ(calls(fn::kSoundEffect).at(0).words[1], 257u);
  // One frame and the loop's twenty have run already, so this makes 170, the last update before
  // the enemy can be hit.
  frames(169 - 20);
  EXPECT_EQ(guest::read8(enemies[0] + 4), 0);
  frame();
  EXPECT_EQ(guest::read8(enemies[0] + 4), 1);
  EXPECT_EQ(guest::read8(enemies[0] + 2), 2);
  // Brings the total to 302, after which the pair is in its moving state but has covered no
  // distance; the next frame is the first that adds to pair + 20.
  frames(302 - 171);
  EXPECT_EQ(guest::read8(pair + 8), 1);
  EXPECT_EQ(guest::read_float(pair + 20), 0.0f);
  frame();
  EXPECT_EQ(guest::read_float(pair + 20), 0.125f);
  EXPECT_EQ(guest::read_float(pair + 16), 0.375f);
  // Leaving, an enemy in view goes on by its y velocity.
  const uint32_t e = enemies[0];
  guest::write8(e + 2, 4);
  guest::write8(e, 0);
  // A draw stores the view result in the enemy's first byte, so the double has to agree with the
  // byte set by hand, or the enemy would count as out of view again.
  view(0);
  guest::write_float(e + 28, 1.5f);
  const float y = guest::read_float(e + 16);
  frame();
  EXPECT_EQ(guest::read_float(e + 16), y + 1.5f);
}

TEST_F(Enemy04Test, AnEarlyDeathIsReplacedByALateEnemyAndItsTurretsEndInTheSamePass) {
  const uint32_t pair = game::ch1Enemy04Pair(0.0f, 0.0f);
  const uint32_t e = with_update(4, kEnemyUpdate).at(0);
  frame();
  const testkit::RandomDraws draws;
  guest::write16(e + 60, 0);
  frame();
  // Five draws for each of the four explosions. The string fixes their order as well as their
  // number, and the draws of a random sequence change meaning if either moves.
  EXPECT_EQ(draws.drawn, "FFFNNFFFNNFFFNNFFFNN");
  EXPECT_EQ(countdown(e), 1);
  EXPECT_EQ(guest::read8(pair + 9), 3);
  EXPECT_EQ(count(fn::kEnemyKill), 1u);
  EXPECT_EQ(count(fn::kEffectExplosion), 4u);
  EXPECT_EQ(calls(fn::kSoundEffect).back().words[1], 267u);
  // An ended turret has a countdown of 1, so the sum counts them; 8 means that all the dead
  // enemy's turrets ended in the same frame as the enemy.
  int ended = 0;
  for (uint32_t t : tasks(4))
    if (guest::read32(t - 24 + 4) == kTurretUpdate && guest::read32(t + 92) == e)
      ended += countdown(t);
  EXPECT_EQ(ended, 8);
  EXPECT_EQ(count(fn::kEnemyDestroyed), 0u); // the turrets end without explosions
  const auto delays = with_update(4, kDelayUpdate);
  ASSERT_EQ(delays.size(), 1u);
  // The distance the pair has to pass, 20 here with the pair still at 0. The death falls below the
  // limit of 500, so a replacement is due.
  EXPECT_EQ(guest::read_float(delays[0] + 8), 20.0f);
  // The late enemy comes once the pair has travelled past 20.
  guest::write8(pair + 8, 2); // the route stands still
  guest::write_float(pair + 20, 20.0f);
  frame();
  // Exactly 20.0 is not enough; the replacement needs a greater distance and comes at 20.5.
  EXPECT_EQ(countdown(delays[0]), 0);
  guest::write_float(pair + 20, 20.5f);
  frame();
  EXPECT_EQ(countdown(delays[0]), 1);
  const auto now = with_update(4, kEnemyUpdate);
  ASSERT_EQ(now.size(), 2u);
  const uint32_t late = now[1];
  // The byte at + 7 marks a replacement. It is why the death further down leaves no new delay
  // task, although the pair's count still drops, from 3 to 2.
  EXPECT_EQ(guest::read8(late + 7), 1);
  EXPECT_EQ(guest::read8(late + 6), 0);
  EXPECT_EQ(guest::read8(late + 1), 12);
  EXPECT_EQ(guest::read_float(late + 120), 50.0f); // it started at the route point's x
  EXPECT_EQ(guest::read_float(late + 124), 210.0f);
  EXPECT_EQ(guest::read_float(late + 128), 6.0f);
  // It flies in, then settles on the route for 121 updates before it circles.
  int settling = 0;
  for (int n = 0; n < 400 && guest::read8(late + 2) != 3; ++n) {
    // Counts the frames that begin in state 2, so it is read before the frame runs. The cap of 400
    // keeps an enemy that never circles from hanging the test.
    settling += guest::read8(late + 2) == 2 ? 1 : 0;
    frame();
  }
  EXPECT_EQ(guest::read8(late + 2), 3);
  EXPECT_EQ(settling, 121);
  // A late enemy's death leaves no delay task.
  guest::write16(late + 60, 0);
  frame();
  EXPECT_TRUE(with_update(4, kDelayUpdate).empty());
  EXPECT_EQ(guest::read8(pair + 9), 2);
}

TEST_F(Enemy04Test, TurretsFireFromStateThreeAndOnlyTheFirstRoutineAsksForTheSound) {
  game::ch1Enemy04Pair(0.0f, 0.0f);
  const uint32_t e = with_update(4, kEnemyUpdate).at(0);
  frame();
  EXPECT_EQ(count(fn::kBulletFireAt1030c), 0u);
  // Forces the circling state, so the fly-in and the pair's long wait need not be played through.
  guest::write8(e + 2, 3);
  frame();
  ASSERT_EQ(count(fn::kBulletFireAt1030c), 8u);
  int up = 0, down = 0;
  for (const auto& c : calls(fn::kBulletFireAt1030c)) {
    EXPECT_EQ(c.words[0], 17u);
    // The comparisons add 0 or 1. -0x4000 is cast because the recorded word is unsigned and holds
    // 0xFFFFC000. Four and four out of eight leave no shot with another angle.
    up += c.words[2] == 0x4000;
    down += c.words[2] == static_cast<uint32_t>(-0x4000);
  }
  EXPECT_EQ(up, 4);
  EXPECT_EQ(down, 4);
  // Each shot's muzzle flash, in the first polarity's variant.
  ASSERT_EQ(count(fn::kEffectFollowScaled), 8u);
  for (const auto& c : calls(fn::kEffectFollowScaled))
    EXPECT_EQ(c.words[0], 7u);
  // The turrets only raise this flag on their enemy. The enemy plays the sound in its next update,
  // so eight shots ask for one sound, a frame later.
  EXPECT_EQ(guest::read8(e + 5), 1);
  const size_t sounds = count(fn::kSoundEffect);
  frame();
  EXPECT_EQ(calls(fn::kSoundEffect).at(sounds).words[1], 258u);
  EXPECT_EQ(count(fn::kBulletFireAt1030c), 8u); // the next shot is 16 updates on
}

TEST_F(Enemy04Test, TheSecondEnemysTurretsFireKind34) {
  game::ch1Enemy04Pair(0.0f, 0.0f);
  const uint32_t e = with_update(4, kEnemyUpdate).at(1);
  frame();
  guest::write8(e + 2, 3);
  frame();
  ASSERT_EQ(count(fn::kBulletFireAt1030c), 8u);
  // With polarity 54 both choices differ from the first enemy's: bullet 34 instead of 17 and flash
  // 4 instead of 7.
  for (const auto& c : calls(fn::kBulletFireAt1030c))
    EXPECT_EQ(c.words[0], 34u);
  ASSERT_EQ(count(fn::kEffectFollowScaled), 8u);
  for (const auto& c : calls(fn::kEffectFollowScaled))
    EXPECT_EQ(c.words[0], 4u);
}

TEST_F(Enemy04Test, ADrawFilesTheHitOnlyWhileHittableAndInView) {
  game::ch1Enemy04Pair(0.0f, 0.0f);
  const uint32_t e = with_update(4, kEnemyUpdate).at(0);
  // Only the pair of clip 0 and hittable 1 files a hit. The clip value is stored in the enemy
  // either way, and hits are counted as a difference because the record grows over the cases.
  const struct {
    uint32_t clip;
    uint8_t hittable;
    size_t filed;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {63, 1, 0}, {63, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " " << int(c.hittable));
    view(c.clip);
    guest::write8(e + 4, c.hittable);
    const size_t before = count(fn::kHitFile);
    game::ch1Enemy04Draw(gptr<char>(e), 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(e), c.clip);
    EXPECT_EQ(count(fn::kHitFile) - before, c.filed);
  }
}

TEST_F(Enemy04Test, ItsFirstNodeRisesAndTipsByEasesOfItsCount) {
  constexpr uint32_t kScratch = 0x8C3F9000;
  lit(0x8C08D5F4, 0.5f);
  lit(0x8C08D5F8, 20.0f);
  lit(0x8C08D5FC, 10.0f);
  lit(0x8C08D604, 4096.0f);
  const uint32_t e = block(3);
  const gptr<float> m(0);
  // One count for each stage: at 0x1000 both eases run, at 0x6000 the rise is finished and only
  // the tip goes on, and at 0x9000 both rest at their ends.
  for (const int32_t c : {0x1000, 0x6000, 0x9000}) {
    SCOPED_TRACE(c);
    guest::write32(e + 144, static_cast<uint32_t>(c));
    // Works on a pushed matrix and pops it afterwards, so no case leaves its changes on the stack
    // for the next. The null pointer makes the Ninja calls act on the current matrix.
    game::njPushMatrixEx();
    game::njUnitMatrix(m);
    game::ch1Enemy04Node0(static_cast<int32_t>(e));
    game::njGetMatrix(gptr<float>(kScratch));
    game::njUnitMatrix(m);
    // The rise uses twice the count, so it is complete at 0x4000, where the cosine of 0x8000 is -1
    // and g is already 1; the switch to the fixed value makes no jump. The tip takes until 0x8000.
    const float g = c >= 0x4000 ? 1.0f : 1.0f - (game::njCos(c * 2) + 1.0f) * 0.5f;
    const float f = c >= 0x8000 ? 1.0f : 1.0f - (game::njCos(c) + 1.0f) * 0.5f;
    // The order matters: the move comes before the rotation, so the offset itself is not tipped.
    // The angle is cut to an integer, and the matrices are then compared bit by bit.
    game::njTranslate(m, 0.0f, g * 10.0f, g * 20.0f);
    game::njRotateX(m, static_cast<int32_t>(std::trunc(f * 4096.0f)));
    game::njGetMatrix(gptr<float>(kScratch + 64));
    game::njPopMatrixEx();
    for (uint32_t k = 0; k < 64; k += 4)
      EXPECT_EQ(guest::read32(kScratch + k), guest::read32(kScratch + 64 + k)) << k;
  }
}

TEST_F(Enemy04Test, HoldersOfAnEndedPairNeverTouchItsFreedBlock) {
  testkit::AllocationSwitch heap;
  // Freed memory is filled with 0xFF, so a later write through an old link to the pair leaves a
  // visible trace.
  heap.poison_freed();
  const uint32_t pair = game::ch1Enemy04Pair(0.0f, 0.0f);
  const auto enemies = with_update(4, kEnemyUpdate);
  frame();
  guest::write16(enemies[0] + 60, 0); // an early death leaves a delay task
  frame();
  const uint32_t delay = with_update(4, kDelayUpdate).at(0);
  guest::write_float(game::stage::kScrollPosition, 1000.5f);
  frame(); // the pair ends at its limit; its holders let go in the same pass
  EXPECT_EQ(countdown(pair), 1);
  EXPECT_EQ(guest::read32(enemies[1] + 8), 0u);
  EXPECT_EQ(countdown(delay), 1);
  // Ending a task and freeing its block are a frame apart. The check that follows makes sure the
  // fill is in place, or the comparison at the end would prove nothing.
  frame(); // the pair's block is freed and poisoned
  ASSERT_EQ(guest::read32(pair + 20), 0xFFFFFFFFu);
  // The enemy goes on without its pair: no route, no exit, no count, no replacement.
  guest::write8(enemies[1] + 2, 3);
  frames(3);
  guest::write8(enemies[1] + 2, 4);
  guest::write8(enemies[1], 63);
  frame();
  EXPECT_EQ(countdown(enemies[1]), 1);
  // All 28 bytes of the pair's block must still hold the fill; even taking one off the count at
  // pair + 9 would show.
  for (uint32_t o = 0; o < 28; o += 4)
    EXPECT_EQ(guest::read32(pair + o), 0xFFFFFFFFu) << o;
  EXPECT_TRUE(with_update(4, kDelayUpdate).empty());
}

TEST_F(Enemy04Test, NoTaskForTheEnemyMeansNoTurretsAndNoTree) {
  testkit::AllocationSwitch heap;
  // The first allocation, the pair's task, succeeds and the second, an enemy's, fails. The pair
  // lives on alone with its count still at 4, and no turret is left hanging on a missing enemy.
  heap.fail_after(1);
  const uint32_t pair = game::ch1Enemy04Pair(0.0f, 0.0f);
  ASSERT_NE(pair, 0u);
  EXPECT_EQ(guest::read32(pair), 0u);
  EXPECT_EQ(guest::read32(pair + 4), 0u);
  EXPECT_EQ(guest::read8(pair + 9), 4);
  EXPECT_EQ(tasks(4).size(), 1u);
  EXPECT_EQ(count(fn::kModelNodeTreeCreate), 0u);
}

TEST_F(Enemy04Test, GlowPairsDrawTwoRandomNumbersBeforeTheirSprites) {
  const testkit::RandomDraws draws;
  game::ch1GlowPairDraw(53);
  EXPECT_EQ(draws.drawn, "FF");
  ASSERT_EQ(count(fn::kSpriteDraw3D), 4u);
  EXPECT_EQ(calls(fn::kSpriteDraw3D)[0].words[0], 0x800000u | 0x01000102u);
  EXPECT_EQ(calls(fn::kSpriteDraw3D)[0].words[1], 0x10A03u);
  EXPECT_EQ(calls(fn::kSpriteDraw3D)[1].words[0], 0x800000u | 0x20000102u);
  guest::write32(0x8C15C528, 1);
  game::ch1GlowPairDraw(54);
  // Each call draws four sprites, so index 4 is the first one of the second call. Both the kind
  // and the word at 0x8C15C528 have changed by then.
  EXPECT_EQ(calls(fn::kSpriteDraw3D)[4].words[0], 0x840000u | 0x01000102u);
  EXPECT_EQ(calls(fn::kSpriteDraw3D)[4].words[1], 0x10A02u);
}

} // namespace

namespace {

// The functions that keep blocks on the guest stack write only inside the
// frames they lower.
TEST_F(Enemy04Test, StackBlocksStayInsideTheirFrames) {
  // The fixture prepares only enemy 04, so the tables and blocks that enemies 03 and 02 read have
  // to be supplied here before their functions run.
  image->code_table(0x8C0D4AA4, {0x8C08BC38, 0x8C08C45C}, "enemy 03's set-ups");
  for (uint32_t k = 0; k < 128; k += 4)
    word(0x8C0D48D8 + k, 0);
  // Placed after the preparation and before the first create, so it covers each call from here to
  // the final check.
  const testkit::StackCanary canary;
  game::ch1Enemy04Pair(0.0f, 0.0f);
  const uint32_t e = with_update(4, kEnemyUpdate).at(0);
  frame(true);
  guest::write8(e + 2, 3);
  frame(true);
  guest::write16(e + 60, 0);
  frame(true);
  game::ch1GlowPairDraw(1);
  game::ch1Enemy03Pair();
  const uint32_t b = block();
  guest::write8(b + 63, 1);
  const uint32_t e3 = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(b));
  guest::write_float(e3 + 432, 1.0f);
  game::ch1Enemy03Draw(gptr<char>(e3), 0.0f, 0.0f, 0.0f, 0.0f);
  image->code_table(0x8C0D48A8, {0x8C08AB64, 0x8C08AE04, 0x8C08B07C}, "enemy 02's set-ups");
  image->code_table(0x8C0D48B4, {0x8C08AA58, 0x8C08AB9C, 0x8C08AE50}, "enemy 02's movements");
  const uint32_t b2 = block(1);
  guest::write8(b2 + 57, 2);
  guest::write_float(b2 + 4, 20.0f);
  game::ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>>(b2));
  frame(true);
  EXPECT_TRUE(canary.intact()) << std::hex << canary.lowest_stray();
}

} // namespace
