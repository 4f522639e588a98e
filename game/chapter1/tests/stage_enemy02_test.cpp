// Enemy 02: its spawn, update and draw, and its three movements.
#include <gtest/gtest.h>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/hit_records.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch1test;

// Gives every test the two code tables through which a spawn finds its set-up and movement,
// together with the literals the enemy reads.
class Enemy02Test : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    image->code_table(0x8C0D48A8, {0x8C08AB64, 0x8C08AE04, 0x8C08B07C}, "enemy 02's set-ups");
    image->code_table(0x8C0D48B4, {0x8C08AA58, 0x8C08AB9C, 0x8C08AE50}, "enemy 02's movements");
    // These become 1.0, 2.0 and 3.0, the offsets from enemy to muzzle that the update test
    // expects; being different, they expose a swapped axis.
    for (uint32_t i = 0; i < 3; ++i)
      lit(0x8C0D4884 + 4 * i, 1.0f + i);
    lit(0x8C0D4890, 2.0f);
    lit(0x8C0D4894, 3.0f);
  }
  // Spawns from the parameter block at p and returns the enemy's address, or 0 if no task could be
  // made. Other parameters must be written before the call, because the set-up reads them while
  // spawning.
  uint32_t spawn(uint8_t movement, uint32_t p) {
    guest::write_float(p + 4, 20.0f);
    guest::write8(p + 57, movement);
    return game::ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>>(p));
  }
  // Movement 2's: y speed limit 5 (rising by 0), bank factor 1, shots' y
  // velocity -3, depth kept.
  void movement2_literals() {
    lit(0x8C08B04C, 5.0f);
    lit(0x8C08B050, 0.0f);
    lit(0x8C08B05C, 1.0f);
    lit(0x8C08B064, 0.0f);
    lit(0x8C08B068, -3.0f);
    lit(0x8C08B074, 1.0f);
  }
  // The movement's own data starts at e + 148. Its halfword at offset 2 is the timer, and movement
  // 2 keeps its phase in the word at offset 4.
  uint16_t timer(uint32_t e) { return guest::read16(e + 148 + 2); }
  // The movement data's timer at each shot of a sprite-bullet call.
  std::vector<int> shot_timers(uint32_t address, uint32_t e) {
    std::vector<int> out;
    direct_double(address).answers([&out, this, e](const CallArgs&) {
      out.push_back(timer(e));
      return CallResult{};
    });
    return out;
  }
};

// Movement 0 shoots when the difficulty is 2 or parameter byte 62 is set; either is enough, as the
// six cases show.
TEST_F(Enemy02Test, MovementZeroFiresFiveShotsByDifficultyAndParameterByte62) {
  lit(0x8C08AB40, 5.0f);
  lit(0x8C08AB44, 0.125f);
  lit(0x8C08AB48, 1.0f);
  lit(0x8C08AB54, 0.0f);
  lit(0x8C08AB58, 2.0f);
  lit(0x8C08AB98, 1.0f);
  struct Case {
    uint8_t difficulty, byte62;
    size_t shots;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 5}, {0, 1, 5}, {1, 1, 5}, {2, 1, 5}};
  uint32_t i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << int(c.difficulty) << " byte 62 " << int(c.byte62));
    guest::write32(game::core::kDifficulty, 0x100 | c.difficulty); // only the low byte counts
    const uint32_t p = block(i++);
    guest::write8(p + 62, c.byte62);
    const uint32_t e = spawn(0, p);
    ASSERT_NE(e, 0u);
    std::vector<int> timers;
    direct_double(fn::kBulletSpriteFireAt10508).answers([&](const CallArgs&) {
      timers.push_back(timer(e));
      return CallResult{};
    });
    // Forty updates must bring five shots and no sixth, at timer values 16 to 32 in steps of 4.
    // Each update returns 0, so the enemy stays.
    for (int n = 0; n < 40; ++n)
      ASSERT_EQ(game::ch1Enemy02Move0(gptr<game::Enemy>(e), 0.0f, 0.0f), 0u);
    EXPECT_EQ(timers.size(), c.shots);
    if (c.shots != 0) {
      EXPECT_EQ(timers, (std::vector<int>{16, 20, 24, 28, 32}));
    }
    // The answer above holds a reference to this round's timers. It is replaced by a plain double
    // before that vector goes out of scope.
    release(fn::kBulletSpriteFireAt10508);
    direct_double(fn::kBulletSpriteFireAt10508);
    game::taskEnd(e);
  }
}

// Follows movement 1 through its whole course: the approach, the shots, the hold and the
// departure, which ends only once the enemy is out of view.
TEST_F(Enemy02Test, MovementOneWithEightFiresElevenShotsThenHoldsAndLeaves) {
  lit(0x8C08ADE0, 1.0f);
  lit(0x8C08ADEC, 0.0f);
  lit(0x8C08ADF0, 2.0f);
  lit(0x8C08ADF8, 0.25f);
  lit(0x8C08ADFC, 1.0f);
  const uint32_t p = block();
  guest::write8(p + 58, 8);
  const uint32_t e = spawn(1, p);
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read8(e + 105), 2);
  EXPECT_EQ(guest::read_float(e + 108), 29.0f);
  std::vector<int> timers;
  direct_double(fn::kBulletSpriteFireAt10508).answers([&](const CallArgs&) {
    timers.push_back(timer(e));
    return CallResult{};
  });
  int updates = 0;
  // The byte at e + 106 is the movement's stage, and 3 means leaving. The cap of 1000 turns a
  // movement that never leaves into a failed count instead of a hang.
  while (guest::read8(e + 106) != 3 && updates < 1000) {
    game::ch1Enemy02Move1(gptr<game::Enemy>(e), 0.0f, 0.0f);
    ++updates;
  }
  // 18 + 130 + 62 = 210 updates in all; the middle term grows with parameter byte 58, here 8.
  EXPECT_EQ(updates, 18 + (16 * 8 + 2) + 62);
  std::vector<int> expected;
  // From 68 to 108 in steps of 4 makes eleven shots.
  for (int t = 68; t <= 108; t += 4)
    expected.push_back(t);
  EXPECT_EQ(timers, expected);
  // Leaving: it speeds up outward (toward -x from x 0 or less, toward +x beyond) and
  // up, and stays until a draw finds it outside the view.
  for (const float x : {0.0f, 5.0f}) {
    guest::write_float(e + 4, x);
    const float vx = guest::read_float(e + 16), vy = guest::read_float(e + 20);
    EXPECT_EQ(game::ch1Enemy02Move1(gptr<game::Enemy>(e), 0.0f, 0.0f), 0u);
    EXPECT_EQ(guest::read_float(e + 16), x <= 0.0f ? vx - 0.25f : vx + 0.25f) << x;
    EXPECT_EQ(guest::read_float(e + 20), vy + 0.25f) << x;
  }
  // 63 is the value a draw leaves in the enemy's first byte when it is out of view. Only now does
  // the movement return 1; the two calls before returned 0.
  guest::write8(e, 63);
  EXPECT_EQ(game::ch1Enemy02Move1(gptr<game::Enemy>(e), 0.0f, 0.0f), 1u);
}

// Runs one update on an enemy whose halfword at e + 48 is zero, which must lead to the death path
// and not to the movement.
TEST_F(Enemy02Test, DeathWithMotionOneMakesTwoExtraExplosionsAndNoMovement) {
  for (uint32_t a : {0x8C08A520u, 0x8C08A530u, 0x8C08A534u, 0x8C08A53Cu, 0x8C08A544u})
    lit(a, 1.0f);
  lit(0x8C08A528, 3.0f);
  lit(0x8C08A548, 5.0f);
  const uint32_t p = block();
  guest::write_float(p, 10.0f);
  guest::write_float(p + 28, 4.0f);
  testkit::DispatchDouble movement(0x8C0E0000);
  const uint32_t e = spawn(0, p);
  ASSERT_NE(e, 0u);
  // Puts a recording double in place of the movement pointer, so that a movement call during the
  // death would be seen.
  guest::write32(e + 140, movement.address());
  guest::write8(e + 107, 1);
  guest::write16(e + 48, 0);
  // Made after the spawn, so that only the random draws of the update are recorded.
  const testkit::RandomDraws draws;
  game::ch1Enemy02Update(gptr<void>(e), {}, {}, {}, 0.0f, 6.0f, 0.0f, 0.0f);
  // The same five draws, FFFNN, appear twice, matching the two extra explosions. The order matters
  // because each draw moves the random sequence on for everything after it.
  EXPECT_EQ(draws.drawn, "FFFNNFFFNN");
  EXPECT_TRUE(movement.calls().empty());
  ASSERT_EQ(count(fn::kEnemyDestroyed), 1u);
  EXPECT_EQ(calls(fn::kEnemyDestroyed)[0].words[0], 0xC2u);
  EXPECT_EQ(calls(fn::kEnemyDestroyed)[0].args.stack_words[0], 7u);
  EXPECT_EQ(farg(calls(fn::kEnemyDestroyed)[0], 0), 2.0f);
  // 6.0 is the value handed to the update, passed on unchanged.
  EXPECT_EQ(farg(calls(fn::kEnemyDestroyed)[0], 1), 6.0f);
  ASSERT_EQ(count(fn::kEffectExplosion), 2u);
  EXPECT_EQ(calls(fn::kEffectExplosion)[1].words[0], 0x82u);
  // The position moves by the two literals set above: 10 - 3 + 5 = 12.
  EXPECT_EQ(guest::read_float(e + 4), 10.0f - 3.0f + 5.0f);
  EXPECT_EQ(guest::read_float(e + 20), 4.0f - 1.0f); // the random spreads are 0.0 under the double
  ASSERT_EQ(count(fn::kSoundEffect), 1u);
  EXPECT_EQ(calls(fn::kSoundEffect)[0].words[1], 12u);
  EXPECT_EQ(countdown(e), 1);
}

// Within one update the movement, which may shoot, runs before the muzzle is placed. The first
// shot therefore uses the muzzle's starting value, which has to be the spawn place.
TEST_F(Enemy02Test, UpdatePlacesTheMuzzleAfterTheMovementAndAFirstShotLeavesFromTheEnemy) {
  movement2_literals();
  const uint32_t p = block();
  guest::write_float(p, 10.0f);
  guest::write_float(p + 36, 10.0f); // amplitude, centre 0, start phase 0, step 0
  const uint32_t e = spawn(2, p);
  ASSERT_NE(e, 0u);
  std::vector<float> from;
  // The position is read inside the call because the same update overwrites the muzzle afterwards;
  // reading it later would give the new place.
  direct_double(fn::kBulletSpriteCreate10508).answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 3; ++i)
      from.push_back(guest::read_float(a.int_words[1] + 4 * i));
    return CallResult{};
  });
  game::ch1Enemy02Update(gptr<void>(e), {}, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f);
  // The phase stays 0, in the window near the centre line: the first update fires from the
  // spawn place (x, y, 0.0) rather than from what the heap block held.
  EXPECT_EQ(from, (std::vector<float>{10.0f, 20.0f, 0.0f}));
  // The movement has already put x on the swing, sin(0) * 10 + 0 = 0, while the shot left from x
  // 10. The muzzle must follow the new place.
  const float x = guest::read_float(e + 4), y = guest::read_float(e + 8);
  EXPECT_EQ(guest::read_float(e + 128), x + 1.0f);
  EXPECT_EQ(guest::read_float(e + 132), y + 2.0f);
  EXPECT_EQ(guest::read_float(e + 136), 3.0f);
  ASSERT_EQ(count(fn::kModelMotionStep), 1u);
  EXPECT_EQ(calls(fn::kModelMotionStep)[0].words[1], 0x30000u);
  EXPECT_EQ(calls(fn::kModelMotionStep)[0].words[3], e + 108);
  ASSERT_EQ(count(fn::kEffectFlash), 1u);
  EXPECT_EQ(calls(fn::kEffectFlash)[0].words[1], 0x1870000u);
  EXPECT_EQ(calls(fn::kEffectFlash)[0].words[3], e + 128);
  EXPECT_EQ(guest::read8(e + 104), 0);
  // No shot since: no flash.
  game::ch1Enemy02Update(gptr<void>(e), {}, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(count(fn::kEffectFlash), 1u);
}

TEST_F(Enemy02Test, ASpawnHasItsHitRecordAndTheSwingStartsItsPoseByPhaseAndAmplitude) {
  // Parameter byte 58 is the start phase in units of 0x100, so 0x50 starts at 0x5000, past the
  // quarter turn at 0x4000 where the sine begins to fall. Pose 1 goes with a rising x and pose 2
  // with a falling one; a negative amplitude swaps them.
  const struct {
    uint8_t byte58, byte56;
    float amplitude;
    uint8_t pose;
  } cases[] = {{0, 0, 10.0f, 1}, {0, 1, -10.0f, 2}, {0x50, 0, 10.0f, 2}, {0x50, 0, -10.0f, 1}};
  uint32_t i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i);
    const uint32_t p = block(i++);
    guest::write8(p + 58, c.byte58);
    guest::write8(p + 56, c.byte56);
    guest::write_float(p + 36, c.amplitude);
    const uint32_t e = spawn(2, p);
    ASSERT_NE(e, 0u);
    // Parameter byte 56 selects the kind in the hit record: 54 when it is set, otherwise 53.
    testkit::expect_hit_record(e + 40, {static_cast<uint8_t>(c.byte56 != 0 ? 54 : 53), 10, 1, 0x8C0D4898, 0x8C0D48A0,
                                        0, true});
    EXPECT_EQ(guest::read8(e + 107), c.pose);
    EXPECT_EQ(guest::read8(e + 105), 0);
    EXPECT_EQ(guest::read32(e + 112), 0u);
    game::taskEnd(e);
  }
}

TEST_F(Enemy02Test, MovementTwoStepsItsPhaseByByte59AndFiresInsideItsWindowsBounds) {
  movement2_literals();
  // The phase each row reaches, one step of 16 (byte 59 = 1) after the one set.
  const struct {
    uint8_t byte63;
    uint32_t phase;
    bool fires;
  } cases[] = {{1, 0x3000, false}, {1, 0x3001, true},  {1, 0x4FFF, true},  {1, 0x5000, false},
               {1, 0xB001, true},  {0, 0x2800, true},  {0, 0x2801, false}, {0, 0x57FF, false},
               {0, 0x5800, true},  {0, 0x8010, true},  {0, 0xA801, false}};
  uint32_t i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 63 " << int(c.byte63) << " phase " << std::hex << c.phase);
    const uint32_t p = block(i++);
    guest::write_float(p + 4, 20.0f);
    guest::write_float(p + 36, 10.0f); // amplitude
    guest::write_float(p + 40, 5.0f);  // centre
    guest::write8(p + 58, 0x12);
    guest::write8(p + 59, 1);
    guest::write8(p + 60, 7); // the bytes about it hold other values
    guest::write8(p + 62, 9);
    guest::write8(p + 63, c.byte63);
    const uint32_t e = spawn(2, p);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(guest::read32(e + 148 + 4), 0x1200u) << "start phase";
    // Placed one step short, so the single update below lands on the phase under test: for 0x3001
    // it starts from 0x2FF1.
    guest::write32(e + 148 + 4, c.phase - 16);
    // The double keeps its calls from row to row, so each row compares the difference.
    const size_t before = count(fn::kBulletSpriteCreate10508);
    EXPECT_EQ(game::ch1Enemy02Move2(gptr<game::Enemy>(e)), 0u);
    EXPECT_EQ(guest::read32(e + 148 + 4), c.phase);
    EXPECT_EQ(count(fn::kBulletSpriteCreate10508) - before, c.fires ? 1u : 0u);
    // x is centre plus amplitude times the sine of the phase after the step, not before it.
    EXPECT_EQ(guest::read_float(e + 4), game::njSin(static_cast<int32_t>(c.phase)) * 10.0f + 5.0f);
    game::taskEnd(e);
  }
}

// Draws the same enemy twice, first out of view and then in view. The hit must be filed only the
// second time, so that an enemy nobody can see is not hit.
TEST_F(Enemy02Test, DrawFilesItsHitOnlyWhenDrawnAndPicksTheSecondTextureForKind54) {
  const uint32_t p = block();
  guest::write8(p + 56, 1);
  const uint32_t e = spawn(0, p);
  ASSERT_NE(e, 0u);
  view(63);
  game::ch1Enemy02Draw(gptr<char>(e), 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(e), 63);
  EXPECT_EQ(count(fn::kHitFile), 0u);
  view(0);
  game::ch1Enemy02Draw(gptr<char>(e), 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(count(fn::kHitFile), 1u);
  EXPECT_EQ(calls(fn::kModelDraw).at(0).words[0], 0x10000u);
  EXPECT_EQ(calls(fn::kModelDraw).at(0).words[1], 0x30001u);
}

TEST_F(Enemy02Test, NoTaskMeansNoEnemyAndNoSetUp) {
  // Lets no allocation succeed, so the spawn cannot get its task.
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  const uint32_t p = block();
  guest::write8(p + 57, 1);
  // Taken after the parameter block is filled: a failed spawn must leave guest memory exactly as
  // it was.
  const testkit::WriteSet writes;
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>>(p)), 0u);
  EXPECT_EQ(game::ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>>(p)), 0u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(writes.changes(), std::vector<testkit::ByteRange>{});
  // Two spawns failed but the line stands here once, so the message is given for the first failure
  // only.
  EXPECT_EQ(said, "game: no task memory for chapter 1's enemy 02; it is not made\n");
}

} // namespace
