// The gunship: its kill and movement order, the attack cycle's volleys and
// charge, its movement's limits and its draw.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;
using namespace game::enemies;

constexpr uint32_t kMove = 0x8C0E4100; // a movement routine, doubled by address

// Spawns one gunship per test and swaps its movement for a double, so that its attack, kill order
// and muzzles can be checked while it stands still. The motion step is doubled too: the frame does
// not advance by itself, and a test says through motion_done when a motion has ended.
class GunshipTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // Each coordinate equals its own byte offset, so a muzzle built from the wrong point or axis
    // gives a wrong number.
    for (uint32_t i = 0; i < 48; i += 4)
      lit(0x8C0E6340 + i, static_cast<float>(i), "muzzle point");
    // With no jitter the muzzle places are exact, though each update still draws a random float
    // for it.
    lit(0x8C0A7CB4, 0.0f, "muzzle jitter");
    lit(0x8C0A818C, 1.0f, "motion speed");
    lit(0x8C0A7DF4, 3.0f, "sprite bullet speed");
    word(0x8C0E6370, 11);
    word(0x8C0E6374, 12);
    lit(0x8C0A7FE8, 1.0f);
    lit(0x8C0A7FE4, 2.0f);
    lit(0x8C0A7FDC, 3.0f);
    lit(0x8C0A7FEC, 0.25f, "glow growth");
    word(0x8C0A8184, 13);
    at(kModelMotionStep).answers([this](const CallArgs&) {
      CallResult r{};
      r.int_word = motion_done;
      return r;
    });
    r = game::ch3Gunship(block(0, 0.0f, 40.0f));
    // The update calls the movement through this field, so replacing it is enough. Tests of the
    // movement itself call ch3GunshipMove directly.
    guest::write32(r + kGunMove, kMove);
  }
  void update() { game::ch3GunshipUpdate(r, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f); }
  testkit::DispatchDouble move{kMove};
  uint32_t motion_done = 0;
  uint32_t r = 0;
};

// Each update places the four muzzles: the model's points turned by the
// heading about where the gunship stands, shaken by a random share of its
// jitter (0 here).
TEST_F(GunshipTest, EachUpdatePlacesTheFourMuzzlesAboutTheGunship) {
  at(testkit::callee::kRandomFloat).answers([](const CallArgs&) {
    CallResult c{};
    // A draw other than zero, so that the exact places below show that the jitter literal scales
    // it away.
    c.float_word = std::bit_cast<uint32_t>(0.5f);
    return c;
  });
  guest::write_float(r + kEnemyPosition, 3.0f);
  guest::write_float(r + kEnemyPosition + 4, 7.0f);
  guest::write_float(r + kEnemyPosition + 8, 0.0f);
  guest::write32(r + kEnemyAngle + 4, 0); // heading 0
  update();
  for (uint32_t k = 0; k < 4; ++k) {
    // For muzzle 1 the point is (12, 16, 20), which lands at (15, 23, 20) with the gunship at (3,
    // 7, 0).
    const float base = 12.0f * static_cast<float>(k);
    EXPECT_EQ(f(r + kGunMuzzles + 12 * k), 3.0f + base) << k;
    EXPECT_EQ(f(r + kGunMuzzles + 12 * k + 4), 7.0f + base + 4.0f) << k;
    EXPECT_EQ(f(r + kGunMuzzles + 12 * k + 8), base + 8.0f) << k;
  }
}

// A new gunship loops its idle motion (motion 0, play mode 1) of its model.
TEST_F(GunshipTest, ANewGunshipLoopsItsIdleMotion) {
  update();
  ASSERT_EQ(calls(kModelMotionStep).size(), 1u);
  const auto& c = calls(kModelMotionStep)[0];
  EXPECT_EQ(c.words[0], 1u) << "looping";
  EXPECT_EQ(c.words[1], 0x20000u);
  EXPECT_EQ(c.words[2], 0u) << "motion 0";
  EXPECT_EQ(c.words[3], r + kGunFrame);
}

TEST_F(GunshipTest, AKilledGunshipNeitherMovesNorFires) {
  // Attack 1 in motion 2 is the state in which the sprite volley fires, so the absence of a shot
  // below is due to the kill and not to an idle gunship.
  guest::write8(r + kGunAttack, 1);
  guest::write8(r + kGunMotion, 2);
  guest::write16(r + kEnemyHit + kHitPoints, 0);
  update();
  EXPECT_TRUE(move.calls().empty());
  EXPECT_TRUE(calls(kBulletSpriteFireAt10504).empty());
  EXPECT_TRUE(calls(kModelMotionStep).empty());
  ASSERT_EQ(calls(kEnemyKill).size(), 1u);
  EXPECT_EQ(calls(kEnemyKill)[0].words[1], r + kEnemyHit);
  EXPECT_EQ(calls(kSoundEffect).at(0).words[1], 13u);
  EXPECT_TRUE(ending(r));
}

TEST_F(GunshipTest, AMovementThatEndsItEndsItBeforeTheMuzzlesArePlaced) {
  // A movement that returns nonzero tells the update to end the gunship.
  move.returns(1);
  // A marker that survives only if the muzzles are not written in this update.
  guest::write32(r + kGunMuzzles, 0xDEADBEEF);
  update();
  EXPECT_TRUE(ending(r));
  EXPECT_EQ(guest::read32(r + kGunMuzzles), 0xDEADBEEFu);
  EXPECT_EQ(move.calls().at(0).words[0], r);
}

TEST_F(GunshipTest, TheSpriteVolleyFiresOnEvenCountersFromAlternateMuzzles) {
  guest::write8(r + kGunAttack, 1);
  update(); // motion 1 starts
  EXPECT_EQ(guest::read8(r + kGunMotion), 1);
  // The end of a motion takes two updates: one in which the step reports it, and a second in which
  // the attack acts on it. The flag is cleared in between so that motion 2 is not taken for ended
  // as well.
  motion_done = 1;
  update(); // its step reports its end ...
  motion_done = 0;
  EXPECT_EQ(guest::read8(r + kGunMotion), 1);
  update(); // ... which the next update reads: motion 2
  EXPECT_EQ(guest::read8(r + kGunMotion), 2);
  EXPECT_TRUE(calls(kBulletSpriteFireAt10504).empty());
  // Seven updates cover four even counters and three odd ones, hence four shots.
  for (int i = 0; i < 7; ++i)
    update();
  std::vector<uint32_t> muzzles;
  // Given as offsets in the record: the first two muzzles lie at 120 and 132, three floats apart.
  for (const auto& c : calls(kBulletSpriteFireAt10504))
    muzzles.push_back(c.words[1] - r);
  EXPECT_EQ(muzzles, (std::vector<uint32_t>{120, 132, 120, 132}));
  EXPECT_EQ(calls(kBulletSpriteFireAt10504)[0].words[0], 0x11u) << "kind 53";
  EXPECT_EQ(calls(kEffectFlash)[0].words[1], 0x1870000u);
  // Closed again: the firing motion plays backwards from its end.
  at(kModelMotionFrames).answers([](const CallArgs&) {
    CallResult c{};
    c.float_word = std::bit_cast<uint32_t>(29.0f);
    return c;
  });
  // The frame count has to be answered before this update, because the closing motion starts at
  // its last frame, 29, and runs down from there.
  guest::write8(r + kGunAttack, 0);
  update();
  EXPECT_EQ(guest::read8(r + kGunMotion), 1);
  EXPECT_EQ(guest::read8(r + kGunPlayMode), 2);
  EXPECT_EQ(f(r + kGunFrame), 29.0f);
}

TEST_F(GunshipTest, TheHomingVolleyChargesOnOddFramesAndFiresEvery32) {
  guest::write8(r + kGunAttack, 2);
  guest::write8(r + kGunMotion, 4);
  // The counter is a byte, so after 16 updates it wraps from 240 to 0. The first shot therefore
  // falls on update 17 and the next one 32 later, on 49.
  guest::write8(r + kGunCounter, 240);
  guest::write8(r + kGunShots, 3);
  guest::write8(r + kGunChargeA, 1);
  guest::write8(r + kGunChargeB, 1);
  // Close to the top, so that the first update already meets the limit and would show a byte that
  // wraps past 255.
  guest::write8(r + kGunAlphaA, 240);
  const testkit::RandomDraws random;
  std::vector<int> shots;
  for (int n = 1; n <= 50; ++n) {
    // The charge goes by the parity of the game's frame count, which no task advances here, so the
    // test moves it on by hand.
    guest::write32(game::core::kPlayFrameCount, static_cast<uint32_t>(n));
    const std::string before = random.drawn;
    const size_t fired = calls(kHomingBulletFire).size();
    update();
    EXPECT_EQ(random.drawn.size() - before.size(), (n & 1) != 0 ? 3u : 1u) << n; // the jitter's float too
    if (calls(kHomingBulletFire).size() != fired)
      shots.push_back(n);
    if (n == 1) {
      EXPECT_EQ(guest::read8(r + kGunAlphaA), 255) << "it climbs to 255";
    }
  }
  EXPECT_EQ(shots, (std::vector<int>{17, 49}));
  EXPECT_EQ(calls(kHomingBulletFire)[0].words[1], r + 156) << "the first shot is muzzle B's";
  EXPECT_EQ(calls(kHomingBulletFire)[1].words[1], r + 144);
  EXPECT_EQ(guest::read8(r + kGunShots), 1);
  // Muzzle A fired on update 49, and the one update left is on an even frame, so its glow is still
  // empty at the end.
  EXPECT_EQ(guest::read8(r + kGunAlphaA), 0) << "firing resets the glow";
  EXPECT_EQ(f(r + kGunSizeA), 0.0f);
  EXPECT_EQ(calls(kEffectFollow)[0].words[0], 0u) << "kind 53";
}

// On an odd frame each muzzle that charges and has not fired takes a charge
// particle; with one shot left a fired muzzle stays spent.
TEST_F(GunshipTest, OnlyAChargingMuzzleThatHasNotFiredTakesAParticle) {
  struct Case {
    uint8_t charge_a, charge_b, fired_a, fired_b;
    std::vector<uint32_t> muzzles; // the fired flag each particle is given
  };
  // 110 and 111 are the record offsets of the fired flags of A and B. A particle is given the
  // address of its muzzle's flag, so the third argument tells which muzzle it belongs to.
  const Case cases[] = {{1, 1, 0, 0, {110, 111}}, {1, 0, 0, 0, {110}}, {0, 1, 0, 0, {111}},
                        {1, 1, 1, 0, {111}},      {1, 1, 0, 1, {110}}, {0, 1, 1, 1, {}}, {0, 0, 0, 0, {}}};
  // Odd and left so for the whole test, since an even frame makes no particles.
  guest::write32(game::core::kPlayFrameCount, 1);
  const testkit::RandomDraws random;
  for (const Case& c : cases) {
    guest::write8(r + kGunAttack, 2);
    guest::write8(r + kGunMotion, 0);
    // One shot left keeps the fired flags as the case sets them; two or more would clear them
    // before they are looked at.
    guest::write8(r + kGunShots, 1);
    guest::write8(r + kGunChargeA, c.charge_a);
    guest::write8(r + kGunChargeB, c.charge_b);
    guest::write8(r + kGunFiredA, c.fired_a);
    guest::write8(r + kGunFiredB, c.fired_b);
    // Calls and draws pile up over the cases, so each case is measured from here.
    const size_t before = calls(kChargeParticleCreate).size(), draws = random.drawn.size();
    update();
    // Two draws for the charge's angles when either muzzle charges, and the
    // jitter's.
    EXPECT_EQ(random.drawn.size() - draws, c.charge_a != 0 || c.charge_b != 0 ? 3u : 1u);
    std::vector<uint32_t> muzzles;
    for (size_t i = before; i < calls(kChargeParticleCreate).size(); ++i)
      muzzles.push_back(calls(kChargeParticleCreate)[i].words[2] - r);
    EXPECT_EQ(muzzles, c.muzzles) << int(c.charge_a) << int(c.charge_b) << int(c.fired_a) << int(c.fired_b);
  }
  // With two or more homing shots left the fired flags are cleared first,
  // so both muzzles take particles again.
  for (const uint8_t shots : {2, 3}) {
    guest::write8(r + kGunShots, shots);
    guest::write8(r + kGunChargeA, 1);
    guest::write8(r + kGunChargeB, 1);
    guest::write8(r + kGunFiredA, 1);
    guest::write8(r + kGunFiredB, 1);
    const size_t before = calls(kChargeParticleCreate).size();
    update();
    EXPECT_EQ(guest::read8(r + kGunFiredA), 0) << int(shots);
    EXPECT_EQ(guest::read8(r + kGunFiredB), 0) << int(shots);
    EXPECT_EQ(calls(kChargeParticleCreate).size() - before, 2u) << int(shots);
  }
}

// The homing volley's opening (motion 3, played once) enables muzzle B's
// charge from the frame at 0x8C0A8048 and A's from that at 0x8C0A804C; once
// played it gives way to the firing motion 4, its counter at 240.
TEST_F(GunshipTest, TheHomingOpeningEnablesEachChargeAtItsFrameThenFires) {
  lit(0x8C0A8048, 5.0f, "muzzle B's charge frame");
  lit(0x8C0A804C, 10.0f, "muzzle A's charge frame");
  guest::write8(r + kGunAttack, 2);
  update();
  EXPECT_EQ(guest::read8(r + kGunMotion), 3);
  EXPECT_EQ(guest::read8(r + kGunPlayMode), 0);
  struct Case {
    float frame;
    uint8_t b, a;
  };
  // Frames just below and exactly on each limit: 5.0 already enables B and 10.0 enables A, so the
  // comparison includes the limit itself.
  for (const Case c : {Case{4.5f, 0, 0}, Case{5.0f, 1, 0}, Case{9.5f, 1, 0}, Case{10.0f, 1, 1}}) {
    // Cleared in each pass, so that a flag seen below was set at this frame and not left over from
    // an earlier one.
    guest::write8(r + kGunChargeA, 0);
    guest::write8(r + kGunChargeB, 0);
    guest::write_float(r + kGunFrame, c.frame);
    update();
    EXPECT_EQ(guest::read8(r + kGunChargeB), c.b) << c.frame;
    EXPECT_EQ(guest::read8(r + kGunChargeA), c.a) << c.frame;
    EXPECT_EQ(guest::read8(r + kGunMotion), 3) << c.frame;
  }
  motion_done = 1;
  update(); // its step reports its end ...
  motion_done = 0;
  update(); // ... which the next update reads
  EXPECT_EQ(guest::read8(r + kGunMotion), 4);
  EXPECT_EQ(guest::read8(r + kGunCounter), 240);
  EXPECT_EQ(guest::read8(r + kGunPlayMode), 1);
  EXPECT_EQ(f(r + kGunFrame), 0.0f);
}

// The spawner takes each field from its own place in the block: position,
// angles, the first y speed, the sideways push and its side, the hit kind.
TEST_F(GunshipTest, TheSpawnerTakesEachFieldFromItsOwnPlaceInTheBlock) {
  // A second block, apart from block 0, from which SetUp made the other gunship.
  const uint32_t b = block(1);
  // The 14 words and the 8 bytes below fill all 64 bytes of the block with different values, so a
  // field read from the wrong offset cannot match by chance. Words 3 to 5 are written again as
  // integers, since the angles are not floats.
  const float words[] = {1.5f, 2.5f, 3.5f, 0.0f, 0.0f, 0.0f, -0.75f, 0.375f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f};
  for (uint32_t i = 0; i < std::size(words); ++i)
    guest::write_float(b + 4 * i, words[i]);
  guest::write32(b + 12, 0x1111);
  guest::write32(b + 16, 0x2222);
  guest::write32(b + 20, 0x3333);
  // The first is the byte at 56, where any nonzero value selects hit kind 54, and the second is
  // the side at 57. The others are there to be noticed if they are read by mistake.
  const uint8_t bytes[] = {7, 5, 0x99, 0x77, 0x66, 0x55, 0x44, 0x33};
  for (uint32_t i = 0; i < std::size(bytes); ++i)
    guest::write8(b + 56 + i, bytes[i]);
  const uint32_t g = game::ch3Gunship(b);
  ASSERT_NE(g, 0u);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(f(g + kEnemyPosition + 4 * i), words[i]) << i;
  EXPECT_EQ(guest::read32(g + kEnemyAngle), 0x1111u);
  EXPECT_EQ(guest::read32(g + kEnemyAngle + 4), 0x2222u);
  EXPECT_EQ(guest::read32(g + kEnemyAngle + 8), 0x3333u);
  EXPECT_EQ(f(g + kEnemyVelocity), 0.0f);
  EXPECT_EQ(f(g + kEnemyVelocity + 4), -0.75f);
  EXPECT_EQ(f(g + kEnemyVelocity + 8), 0.0f);
  EXPECT_EQ(guest::read8(g + kEnemyHit + kHitKind), 54) << "byte 56 set";
  EXPECT_EQ(guest::read16(g + kEnemyHit + kHitPoints), 20);
  EXPECT_EQ(guest::read32(g + kGunMove), game::chapter3::stage::at::kCh3GunshipMove);
  const uint32_t x = guest::read32(g + kGunExtra);
  // The extra data is not a separate allocation: the pointer leads into the gunship's own record,
  // with the side at +0 and the push at +4.
  EXPECT_EQ(x, g + kGunHead);
  EXPECT_EQ(guest::read8(x), 5) << "the side from byte 57";
  EXPECT_EQ(guest::read16(x + 2), 0);
  EXPECT_EQ(f(x + 4), 0.375f) << "the push from word 28";
  guest::write8(b + 56, 0);
  EXPECT_EQ(guest::read8(game::ch3Gunship(b) + kEnemyHit + kHitKind), 53) << "byte 56 clear";
}

TEST_F(GunshipTest, TheSidewaysRunLandsOnItsLimitAndStopsAtTheSide) {
  lit(0x8C0A83E0, 20.0f, "side limit +x");
  lit(0x8C0A83E4, 4.0f, "speed limit +x");
  lit(0x8C0A83F0, 100.0f);
  lit(0x8C0A83F4, 0.0f);
  const uint32_t x = guest::read32(r + kGunExtra);
  // A nonzero side runs towards +x, so the limits at 0x8C0A83E0 and 0x8C0A83E4 apply.
  guest::write8(x, 1);
  guest::write_float(x + 4, 3.0f);
  guest::write8(r + kGunMoveState, 2);
  guest::write_float(r + kEnemyVelocity, 2.0f);
  guest::write_float(r + kEnemyVelocity + 4, 0.5f);
  guest::write_float(r + kEnemyPosition, 10.0f);
  EXPECT_EQ(game::ch3GunshipMove(r), 0u);
  // 2 + 3 = 5 is cut to the limit of 4 before the speed is added, so x goes from 10 to 14 and not
  // to 15.
  EXPECT_EQ(f(r + kEnemyVelocity), 4.0f);
  EXPECT_EQ(f(r + kEnemyPosition), 14.0f);
  // Past the side at 20, so this call ends the run. The attack is set beforehand so that its
  // clearing can be seen.
  guest::write_float(r + kEnemyPosition, 20.5f);
  guest::write8(r + kGunAttack, 1);
  // Kept because the y speed is not zero: an unchanged y shows that the stop frame skips the whole
  // move and not just its x part.
  const float y = f(r + kEnemyPosition + 4);
  EXPECT_EQ(game::ch3GunshipMove(r), 0u);
  EXPECT_EQ(guest::read8(r + kGunMoveState), 3);
  EXPECT_EQ(guest::read8(r + kGunAttack), 0);
  EXPECT_EQ(f(r + kEnemyPosition), 20.5f) << "the stop frame adds nothing";
  EXPECT_EQ(f(r + kEnemyPosition + 4), y);
}

TEST_F(GunshipTest, AClippedGunshipIsNotFiledAndAnEmptyGlowIsNotDrawn) {
  for (uint32_t i = 0; i < 12; i += 4) {
    lit(0x8C0E6328 + i, 0.0f);
    lit(0x8C0E6334 + i, 0.0f);
  }
  lit(0x8C0A7B84, 0.0f);
  lit(0x8C0A7B8C, 1.0f);
  // A nonzero answer from the model draw is stored in the record as it is, and keeps the gunship
  // out of the hit test for that frame.
  clip = 63;
  game::ch3GunshipDraw(r, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(r + kEnemyClipped), 63);
  EXPECT_TRUE(calls(kHitFile).empty());
  EXPECT_TRUE(calls(kSpriteAtMatrixDepth).empty());
  clip = 0;
  // Only B's glow gets a size. A's is still 0, so one sprite is expected, drawn with B's alpha of
  // 90.
  guest::write_float(r + kGunSizeB, 2.0f);
  guest::write8(r + kGunAlphaB, 90);
  game::ch3GunshipDraw(r, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(calls(kHitFile).size(), 1u);
  ASSERT_EQ(calls(kSpriteAtMatrixDepth).size(), 1u);
  EXPECT_EQ(calls(kSpriteAtMatrixDepth)[0].words[0], 0x218D0000u);
  EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 90);
}

} // namespace
