// The gunship's two launches and the cruiser's arrival, firing, break into
// shards and mirrored return.
#include <gtest/gtest.h>

#include <bit>

#include <vector>

#include "game/chapter5/entries.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {
namespace {

// Written at +308 of a gunship, where the address of its move is kept, so that ch5GunshipUpdate
// can be tested without the real move.
constexpr uint32_t kMove = 0x8C0C2008; // a stand-in move routine
// Called once for each shard of a broken cruiser, with the shard's angle as word 1.
constexpr uint32_t kShard = 0x8C0BA420;
using game::chapter5::entry::kCh5Cruiser;

using LargeEnemies = Ch5Test;

// Firing (mode 1, motion 2), the gunship shoots from its two guns in turn,
// each shot with a flash of the pair of sizes its table gives.
TEST_F(LargeEnemies, GunshipShootsFromItsGunsInTurnWithAFlash) {
  quiet({fn::kEnemyInit, fn::kHpGaugeSet, fn::kModelMotionStep, fn::kBulletSpriteFireAt10504});
  // The table's pair of flash sizes is two adjacent floats, stored as raw words so that they can
  // be compared bit for bit with what the flash receives.
  word(0x8C0EAD5C, std::bit_cast<uint32_t>(3.0f));
  word(0x8C0EAD60, std::bit_cast<uint32_t>(5.0f));
  std::vector<std::vector<uint32_t>> flashes;
  // The sizes are read through the pointer while the call is being made, so the check is on the
  // values the flash would see and not on where they are kept.
  direct_double(fn::kEffectFlash).answers([&](const CallArgs& a) {
    const uint32_t pair = a.stack_words[0];
    flashes.push_back({a.int_words[3], guest::read32(pair), guest::read32(pair + 4)});
    return CallResult{};
  });
  testkit::DispatchDouble move(kMove);
  const uint32_t g = game::ch5GunshipCreate(0x8C340000, 40);
  ASSERT_NE(g, 0u);
  guest::write32(g + 308, kMove);
  // The doubled kEnemyInit leaves the points at +48 unset, so they are written here; 20 is the
  // number ch5Gunship passes to it.
  guest::write16(g + 48, 20);
  guest::write8(g + 42, 53);
  // The mode is at +116 and the motion at +106; setting both puts the gunship straight into firing
  // without playing its arrival.
  guest::write8(g + 116, 1);
  guest::write8(g + 106, 2);
  guest::write8(g + 117, 0);
  for (int n = 0; n < 4; ++n)
    game::ch5GunshipUpdate(g, 0, 0, 0, 0, 0, 0, 0);
  const uint32_t three = std::bit_cast<uint32_t>(3.0f), five = std::bit_cast<uint32_t>(5.0f);
  // Four updates give two shots. The guns' points are three floats each, 12 bytes apart at +120
  // and +132, and both flashes use the same pair of sizes.
  EXPECT_EQ(flashes, (std::vector<std::vector<uint32_t>>{{g + 120, three, five}, {g + 132, three, five}}));
  const auto shots = calls(fn::kBulletSpriteFireAt10504);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].words[1], g + 120);
  EXPECT_EQ(shots[1].words[1], g + 132);
}

// The gunship's move: it arrives in 64 updates (the pods told to open on the
// 32nd), rolling two whole turns one way when spawned right of the centre and
// the other way otherwise; holds until both homing bullets have gone; stays
// 46 updates more and then slides off outwards, to the side it stands on,
// until it is out of view.
TEST_F(LargeEnemies, GunshipArrivesHoldsAndLeavesToItsSide) {
  quiet({fn::kSoundPlay});
  // The first literal is the sideways push of the exit, the second the factor that turns that push
  // into roll.
  literals({{0x8C0B9668, 0.5f}, {0x8C0B966C, 2.0f}});
  constexpr uint32_t kParams = 0x8C340000;
  float spawn_x = 0.0f;
  // The answer captures spawn_x by reference, so each case below changes where the next gunship is
  // placed without a new double.
  direct_double(fn::kEnemyInit).answers([&](const CallArgs& a) {
    guest::write_float(a.int_words[0] + 4, spawn_x);
    guest::write_float(a.int_words[0] + 8, 5.0f);
    guest::write_float(a.int_words[0] + 12, 6.0f);
    return CallResult{};
  });
  struct Case {
    float x;
    int32_t roll;
    float push;
  };
  // A whole turn is 0x10000, so 0x20000 is two. The case at x = 0 fixes the boundary: the centre
  // counts as left, both for the roll and for the exit.
  for (const Case c : {Case{10.0f, -0x20000, 0.5f}, Case{0.0f, 0x20000, -0.5f}, Case{-10.0f, 0x20000, -0.5f}}) {
    SCOPED_TRACE(testing::Message() << "spawn x " << c.x);
    spawn_x = c.x;
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kParams + i, 0);
    // The destination is three floats at +24 of the parameters. Doubling the spawn x keeps the
    // gunship on the side it came from.
    guest::write_float(kParams + 24, 2.0f * c.x);
    guest::write_float(kParams + 28, 50.0f);
    guest::write_float(kParams + 32, 60.0f);
    const uint32_t g = game::ch5Gunship(kParams);
    ASSERT_NE(g, 0u);
    // The move answers by byte 0: cleared here it returns 0, and set to 1 at the end of the case
    // it reports the gunship out of view.
    guest::write8(g, 0);
    int open = 0, arrived = 0;
    // The limit of 100 makes a gunship that does not arrive fail the checks below instead of
    // looping for ever. Counting from 1 makes n the number of updates done.
    for (int n = 1; n <= 100 && arrived == 0; ++n) {
      EXPECT_EQ(game::ch5GunshipMove(g), 0u);
      if (open == 0 && guest::read8(g + 116) == 2)
        open = n;
      // A quarter of the way in time, the sine's angle is 16 * 0x100 = 0x1000, or 22.5 degrees, so
      // the roll is already about 0.38 of the two turns. A linear roll would give 0.25.
      if (n == 16) {
        EXPECT_EQ(static_cast<int32_t>(guest::read32(g + 36)),
                  cpu::ftrc(static_cast<float>(c.roll) * game::njSin(0x1000)));
      }
      // The stage at +104 is 0 while arriving, 1 while holding and 2 from the moment the gunship
      // is released.
      if (guest::read8(g + 104) == 1)
        arrived = n;
    }
    EXPECT_EQ(open, 32);
    EXPECT_EQ(guest::read8(g + 118), 2);
    EXPECT_EQ(arrived, 64);
    EXPECT_EQ(std::vector<float>({f(g + 4), f(g + 8), f(g + 12)}), std::vector<float>({2.0f * c.x, 50.0f, 60.0f}));
    // Two whole turns bring it upright again, and the roll is expected as exactly 0, not as
    // 0x20000.
    EXPECT_EQ(guest::read32(g + 36), 0u);
    for (int n = 0; n < 10; ++n)
      game::ch5GunshipMove(g);
    EXPECT_EQ(guest::read8(g + 104), 1) << "holds while homing bullets are left";
    // The move does not lower the count of homing bullets at +118 itself, as the ten updates above
    // show, so the test clears it to release the gunship.
    guest::write8(g + 118, 0);
    game::ch5GunshipMove(g);
    EXPECT_EQ(guest::read8(g + 104), 2);
    EXPECT_EQ(guest::read8(g + 116), 0);
    // The update that released the gunship is not one of the 46. The push first shows on the one
    // after them, taking x from 20 to 20.5 in the first case and from 0 to -0.5 in the second.
    for (int n = 0; n < 46; ++n)
      game::ch5GunshipMove(g);
    EXPECT_EQ(f(g + 16), 0.0f) << "46 updates in place";
    game::ch5GunshipMove(g);
    EXPECT_EQ(f(g + 16), c.push);
    EXPECT_EQ(f(g + 4), 2.0f * c.x + c.push);
    // The roll starts with the push and leans the same way: 0.5 * 2 gives 1 and -0.5 * 2 gives -1.
    EXPECT_EQ(static_cast<int32_t>(guest::read32(g + 36)), cpu::ftrc(c.push * 2.0f));
    guest::write8(g, 1);
    EXPECT_EQ(game::ch5GunshipMove(g), 1u) << "out of view";
    game::taskEnd(g);
  }
}

// Starts with the pods' opening already ended. One update goes on to the launching motion, and the
// 80 after it must hold exactly two launches, one from each pod.
TEST_F(LargeEnemies, GunshipPodsLaunch32UpdatesApart) {
  quiet({fn::kEnemyInit, fn::kHpGaugeSet, fn::kHomingBulletFire, fn::kEffectFollow, fn::kChargeParticleCreate,
         fn::kModelMotionStep});
  testkit::DispatchDouble move(kMove);
  const uint32_t g = game::ch5GunshipCreate(0x8C340000, 40);
  ASSERT_NE(g, 0u);
  guest::write32(g + 308, kMove);
  guest::write16(g + 48, 20);
  guest::write8(g + 42, 53);
  guest::write8(g + 116, 2); // open and launch
  guest::write8(g + 118, 2);
  guest::write8(g + 106, 3);
  guest::write8(g + 107, 1); // the opening has ended
  game::ch5GunshipUpdate(g, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(guest::read8(g + 106), 4);
  EXPECT_EQ(guest::read8(g + 117), 240);
  std::vector<int> launches;
  for (int n = 1; n <= 80; ++n) {
    // Comparing the count before and after an update tells which update launched, which the
    // recorded calls alone do not show.
    const size_t before = count(fn::kHomingBulletFire);
    game::ch5GunshipUpdate(g, 0, 0, 0, 0, 0, 0, 0);
    if (count(fn::kHomingBulletFire) != before)
      launches.push_back(n);
  }
  EXPECT_EQ(launches, (std::vector<int>{17, 49}));
  const auto fired = calls(fn::kHomingBulletFire);
  EXPECT_EQ(fired[0].words[1], g + 156) << "pod B first";
  const uint32_t heading = guest::read32(g + 32);
  // 0x800 is 11.25 degrees, so the two bullets leave to either side of the gunship's heading.
  EXPECT_EQ(fired[0].words[2], heading + 0x800);
  EXPECT_EQ(fired[1].words[2], heading - 0x800);
  EXPECT_EQ(fired[1].words[1], g + 144);
  EXPECT_EQ(fired[0].words[0], 0u) << "polarity 1 - (53 & 1)";
  EXPECT_EQ(guest::read8(g + 118), 0);
  // One update before the loop and 80 in it: the move runs once in each, launching or not.
  EXPECT_EQ(move.calls().size(), 81u);
}

// Doubles what a cruiser calls when it is made and when it fires, and clears the 64 bytes of
// parameters, so that a test writes only the parameters it is about.
class Cruisers : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kEnemyInit, fn::kSoundPlay, fn::kSoundEffect, fn::kHpGaugeSet, fn::kBulletSpriteFireAt10504,
           fn::kBulletSpinFireAt, fn::kModelMotionStep, fn::kEffectSetPosition});
    literals({{0x8C0BA314, 40.0f}, {0x8C0B9B3C, 10.0f}, {0x8C0B9B40, 0.125f}, {0x8C0B9C18, 1.0e9f}});
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kParams + i, 0);
  }
  static constexpr uint32_t kParams = 0x8C340000;
};

TEST_F(Cruisers, ArrivalFiringAndSettlingTimes) {
  // Byte 57 of the parameters marks a mirrored cruiser.
  guest::write8(kParams + 57, 1);
  const uint32_t c = game::ch5Cruiser(kParams);
  ASSERT_NE(c, 0u);
  // A task's update word lies 12 bytes below its data.
  EXPECT_EQ(guest::read32(c - 12), 0x8C0BA1C0u);
  guest::write16(c + 48, 240);
  // 0 stands for not seen yet, which works because updates are counted from 1.
  int firing = 0, volley = 0, spray = 0, settled = 0;
  for (int n = 1; n <= 400; ++n) {
    const size_t v = count(fn::kBulletSpriteFireAt10504), s = count(fn::kBulletSpinFireAt);
    game::ch5CruiserUpdate(c, 0, 0, 0, 0);
    if (firing == 0 && guest::read8(c + 106) != 0)
      firing = n;
    if (volley == 0 && count(fn::kBulletSpriteFireAt10504) != v)
      volley = n;
    if (spray == 0 && count(fn::kBulletSpinFireAt) != s)
      spray = n;
    if (settled == 0 && guest::read8(c + 104) == 2)
      settled = n;
  }
  const auto fans = calls(fn::kBulletSpriteFireAt10504);
  ASSERT_GE(fans.size(), 8u);
  std::vector<uint32_t> angles;
  for (size_t i = 0; i < 8; ++i)
    angles.push_back(fans[i].words[2]);
  // The first volley is four shots from each gun, a quarter turn (0x4000) apart. Gun 3 starts at
  // 0x2000 and gun 4 at -0x2000, which a recorded word holds as 0xFFFFE000, hence the cast.
  EXPECT_EQ(angles, (std::vector<uint32_t>{0x2000, 0x6000, 0xA000, 0xE000, static_cast<uint32_t>(-0x2000), 0x2000,
                                           0x6000, 0xA000}))
      << "gun 3 turns one way from the fan angle, gun 4 the other";
  EXPECT_EQ(fans[0].words[1], c + 172);
  EXPECT_EQ(fans[4].words[1], c + 184);
  EXPECT_EQ(firing, 65);
  EXPECT_EQ(volley, 66);
  EXPECT_EQ(spray, 86);
  // The cruiser settles on update 86 + 256 = 342, well inside the 400 that are run.
  EXPECT_EQ(settled - spray, 256);
  // Four shots in each of the 315 updates from 86 to 400, so settling at 342 does not stop the
  // spray.
  EXPECT_EQ(count(fn::kBulletSpinFireAt), 4u * (400 - 86 + 1));
  EXPECT_LE(f(c + 4), 0.0f) << "a mirrored cruiser takes the negated sway";
}

TEST_F(Cruisers, BreaksIntoElevenShardsAndReturnsMirrored) {
  quiet({kShard, kCh5Cruiser});
  literals({{0x8C0B9950, 1.0f}, {0x8C0B9954, 0.0f}, {0x8C0B9844, 1.0e9f}});
  // The task is 260 bytes because the 64 bytes of parameters the break reads start at +196 and
  // must fit whole.
  const uint32_t c = game::taskCreate(0x8C0C2008, 0, 260, 3);
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(c + 196 + i, 0);
  guest::write8(c + 196 + 57, 1);
  game::ch5CruiserBreak(static_cast<int32_t>(c));
  const auto shards = calls(kShard);
  ASSERT_EQ(shards.size(), 11u);
  // The angles divide a turn by 11 in whole numbers: 65536 / 11 gives 5957, so the last shard is
  // at 59570 and the gap after it is slightly wider than the others.
  for (uint32_t i = 0; i < 11; ++i)
    EXPECT_EQ(shards[i].words[1], i * 5957u);
  // If the break made no return task, at(0) throws and the test fails here instead of reading a
  // bad address.
  const uint32_t r = with_update(3, 0x8C0B9804).at(0);
  // The return keeps its copy of the parameters from +4, so the mirror byte 57 is at +61. It was 1
  // for the cruiser that broke.
  EXPECT_EQ(guest::read8(r + 61) & 1, 0) << "the next cruiser sways unmirrored";
  for (int n = 1; n <= 60; ++n)
    game::ch5CruiserReturnUpdate(r);
  ASSERT_EQ(count(kCh5Cruiser), 1u);
  // The new cruiser is made from the return's own copy of the parameters, at +4.
  EXPECT_EQ(calls(kCh5Cruiser)[0].words[0], r + 4);
  EXPECT_NE(guest::read8(r - 23), 0);
}

TEST_F(Cruisers, ReturnEndsWithoutACruiserPastTheScrollLimit) {
  quiet({kCh5Cruiser});
  literals({{0x8C0B9844, 100.0f}});
  const uint32_t r = game::ch5CruiserReturn(kParams);
  for (int n = 1; n < 60; ++n)
    game::ch5CruiserReturnUpdate(r);
  // The scroll position passes the limit of 100 only now, before the 60th update, so the limit
  // must be looked at when the cruiser is due and not just when the return is made.
  guest::write_float(game::stage::kScrollPosition, 101.0f);
  game::ch5CruiserReturnUpdate(r);
  EXPECT_EQ(count(kCh5Cruiser), 0u);
  // The return task ends all the same, so it does not wait for a cruiser that will not come.
  EXPECT_NE(guest::read8(r - 23), 0);
}

// As made: an enemy of 240 points on the cruiser's two hit lists. Arriving,
// it eases from one pair of literals to another on a sine and rolls out by
// the rest of the way.
TEST_F(Cruisers, ArrivalEasesBetweenItsLiteralsAndRollsOut) {
  literals({{0x8C0B9B4C, 30.0f}, {0x8C0B9B50, -50.0f}, {0x8C0B9B54, 5.0f}, {0x8C0B9B58, 4096.0f}});
  const uint32_t c = game::ch5Cruiser(kParams);
  ASSERT_NE(c, 0u);
  const auto init = calls(fn::kEnemyInit).at(0);
  EXPECT_EQ(
      std::vector<uint32_t>({init.words[0], init.words[1], init.words[2], init.words[3], init.args.stack_words[0]}),
      std::vector<uint32_t>({c, kParams, 240, 0x8C0EADEC, 0x8C0EAE04}));
  guest::write16(c + 48, 240);
  game::ch5CruiserUpdate(c, 0, 0, 0, 0);
  // After one update the sine's angle is 192, about 0.018, so u is about 0.98 and the cruiser is
  // still close to its start: y is about -48.5 on the way from -50 to 30, and the roll about 4020
  // of 4096. The 10 in the depth is the literal from SetUp.
  const float u = 1.0f - game::njSin(192), v = 1.0f - u;
  EXPECT_EQ(f(c + 8), v * 30.0f + u * -50.0f);
  EXPECT_EQ(f(c + 12), v * 5.0f + u * 10.0f);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(c + 144)), cpu::ftrc(u * 4096.0f));
  // Drawn as model 0x20000 by its hit record, which a firing cruiser files.
  quiet({fn::kEnemyModelDrawMotion, fn::kHitFile});
  guest::write8(c + 106, 1);
  game::ch5CruiserDraw(c, 0, 0, 0, 0);
  const auto draw = calls(fn::kEnemyModelDrawMotion).at(0);
  EXPECT_EQ(std::vector<uint32_t>(draw.words, draw.words + 3), std::vector<uint32_t>({0x08000001, 0x20000, c + 40}));
  EXPECT_EQ(calls(fn::kHitFile).at(0).words[1], c + 40);
}

// A shard moves out from its centre and round it, keeping the move it made.
TEST_F(Cruisers, ShardMovesOutAndRoundKeepingItsMove) {
  literals({{0x8C0BA418, 2.0f}});
  constexpr uint32_t kEnemy = 0x8C340100, kData = 0x8C340200;
  for (uint32_t i = 0; i < 0x100; i += 4)
    guest::write32(kEnemy + i, 0);
  guest::write32(kEnemy + 120, kData);
  for (uint32_t i = 0; i < 24; i += 4)
    guest::write32(kData + i, 0);
  // The shard's data holds the centre x and y, the radius at +12, the angle at +16 and a count of
  // updates at +20. The enemy starts at (100, 210), which is radius 10 at angle 0.
  guest::write_float(kData, 100.0f);
  guest::write_float(kData + 4, 200.0f);
  guest::write_float(kData + 12, 10.0f);
  guest::write_float(kEnemy + 4, 100.0f);
  guest::write_float(kEnemy + 8, 210.0f);
  EXPECT_EQ(game::ch5ShardMove(kEnemy), 0u);
  // One update adds the literal 2 to the radius and 0x180 to the angle before the position is
  // worked out, giving about (100.4, 212.0). The move kept at +16 and +20 is that position less
  // the old one.
  const float x = 12.0f * game::njSin(0x180) + 100.0f, y = 12.0f * game::njCos(0x180) + 200.0f;
  EXPECT_EQ(std::vector<float>({f(kEnemy + 4), f(kEnemy + 8), f(kEnemy + 16), f(kEnemy + 20)}),
            std::vector<float>({x, y, x - 100.0f, y - 210.0f}));
  EXPECT_EQ(guest::read32(kData + 16), 0x180u);
  EXPECT_EQ(guest::read16(kData + 20), 1);
}

// The gunship as made: its start where it was placed, its destination from
// the parameters, its roll away from its side. The draw turns it a quarter
// about x, then by its heading and roll, and files its hit record.
TEST_F(LargeEnemies, GunshipIsMadeForItsDestinationAndDrawnByItsAngles) {
  quiet({fn::kSoundPlay, fn::kHitFile, fn::kSpriteAtMatrixDepth, fn::kSpriteAtMatrix});
  constexpr uint32_t kParams = 0x8C340000;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(kParams + i, 0);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(kParams + 24 + 4 * i, 100.0f + i);
  // The start has to come from the position kEnemyInit gives the task, so the double writes one
  // that differs from the destination in every coordinate.
  direct_double(fn::kEnemyInit).answers([](const CallArgs& a) {
    for (uint32_t i = 0; i < 3; ++i)
      guest::write_float(a.int_words[0] + 4 + 4 * i, 7.0f + i);
    return CallResult{};
  });
  const uint32_t g = game::ch5Gunship(kParams);
  ASSERT_NE(g, 0u);
  // The pointer at +312 leads to the move's own data, which follows it directly in the same task:
  // start from +4, destination from +16 and whole roll at +32.
  const uint32_t x = guest::read32(g + 312);
  EXPECT_EQ(x, g + 316);
  EXPECT_EQ(std::vector<float>({f(x + 4), f(x + 8), f(x + 12), f(x + 16), f(x + 20), f(x + 24)}),
            std::vector<float>({7.0f, 8.0f, 9.0f, 100.0f, 101.0f, 102.0f}));
  EXPECT_EQ(std::vector<uint32_t>({guest::read16(x), guest::read32(x + 28), guest::read32(x + 32)}),
            std::vector<uint32_t>({0, 0, static_cast<uint32_t>(-0x20000)}))
      << "right of the centre, it rolls the other way";
  EXPECT_EQ(calls(fn::kEnemyInit).at(0).words[2], 20u);

  // Taken before the draw and held by reference, so that the matrix the draw leaves can be read
  // afterwards.
  const auto& drawn = matrices_at(fn::kEnemyModelDrawMotion);
  guest::write32(g + 32, 0x1000);
  guest::write32(g + 36, 0x2000);
  game::ch5GunshipDraw(g, 0, 0, 0, 0);
  // The expected matrix is built with the same library calls in the order the draw must use, since
  // rotations in another order give another matrix. The push and pop keep the current matrix as it
  // was.
  game::njPushMatrixEx();
  game::njUnitMatrix(gptr<float>(0));
  game::njTranslate(gptr<float>(0), 7.0f, 8.0f, 9.0f - kPlaneDepth);
  game::njRotateX(gptr<float>(0), 0x4000);
  game::njRotateY(gptr<float>(0), 0x1000);
  game::njRotateZ(gptr<float>(0), 0x2000);
  const std::vector<float> expected = current_matrix();
  game::njPopMatrixEx();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0], expected);
  ASSERT_EQ(count(fn::kHitFile), 1u);
  EXPECT_EQ(std::vector<uint32_t>({calls(fn::kHitFile)[0].words[0], calls(fn::kHitFile)[0].words[1]}),
            std::vector<uint32_t>({3, g + 40}));
}

} // namespace
} // namespace ch5test
