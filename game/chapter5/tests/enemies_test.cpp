// The chapter's stage enemies: warp flashes and warpers, their waves, the
// craft ring and the diver.
#include <gtest/gtest.h>

#include <vector>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {
namespace {

constexpr uint32_t kEnemy = 0x8C340000; // a hand-made enemy record

// Clears 0x200 bytes at the hand-made record. The tests put the enemy at its start and the spawn
// block 0x100 further on, so both begin as zeros.
class Enemies : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    for (uint32_t i = 0; i < 0x200; i += 4)
      guest::write32(kEnemy + i, 0);
  }
};

TEST_F(Enemies, WarpFlashFadesInOver32UpdatesAndEndsOnIts64th) {
  literals({{0x8C0B7C7C, 0.0625f}});
  guest::write_float(kEnemy, 1.0f);
  game::ch5WarpFlash(1, kEnemy, 1.5f);
  const uint32_t flash = with_update(3, 0x8C0B7BB8).at(0);
  // This value goes with a first argument of 1. The warper test below, whose block has 0 in byte
  // 56, finds 0x870000 in the same place.
  EXPECT_EQ(guest::read32(flash + 24), 0x840000u);
  EXPECT_EQ(std::vector<float>({f(flash), f(flash + 12), f(flash + 16), f(flash + 20)}),
            std::vector<float>({1.0f, 2.0f, 1.0f, 1.5f}))
      << "at the point, size 2, factor 1, its scale";
  int n = 0;
  int full = 0;
  // Runs until the header byte at -23 marks the flash as ended, or 100 updates at most. Byte 29 is
  // its opacity, and the first update that shows 255 is kept.
  while (guest::read8(flash - 23) == 0 && n < 100) {
    game::ch5WarpFlashUpdate(flash);
    ++n;
    if (full == 0 && guest::read8(flash + 29) == 255)
      full = n;
  }
  EXPECT_EQ(full, 32);
  EXPECT_EQ(n, 64);
  EXPECT_EQ(guest::read32(flash + 36), 0x3E00u); // the fade angle stops short of a quarter turn
}

// Follows a warper from its set-up through the warp-in and the wait to its flight. While it warps
// in, flag 4 is set and the halfword at 46 is 0, so it takes no damage; both change by update 33,
// long before it moves.
TEST_F(Enemies, WarperHoldsStillFor66UpdatesThenDarts) {
  literals({{0x8C0B7E3C, 4.0f}, {0x8C0B7E40, 0.5f}});
  direct_double(fn::kAimAtPlayer).returns(0x2000);
  quiet({fn::kRandomNext});
  // The warper keeps its extra data behind a pointer at 120, which must be valid before the set-up
  // runs.
  guest::write32(kEnemy + 120, kEnemy + 124);
  guest::write_float(kEnemy + 4, 10.0f);
  guest::write_float(kEnemy + 8, 20.0f);
  const uint32_t block = kEnemy + 0x100;
  guest::write8(block + 56, 0);
  guest::write8(block + 57, 1); // not the flash's polarity
  // Filling the velocity with ones first shows that the set-up clears it, since the record starts
  // as zeros anyway.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kEnemy + 16 + i, 0xFFFFFFFF);
  game::ch5WarperInit(kEnemy, block);
  EXPECT_EQ(std::vector<uint32_t>({guest::read32(kEnemy + 16), guest::read32(kEnemy + 20), guest::read32(kEnemy + 24)}),
            std::vector<uint32_t>(3, 0))
      << "at rest";
  EXPECT_EQ(guest::read32(kEnemy + 116), 0x8C0B7D24u);
  EXPECT_EQ(guest::read16(kEnemy + 40) & 4, 4);
  EXPECT_EQ(guest::read16(kEnemy + 46), 0);
  EXPECT_EQ(guest::read32(with_update(3, 0x8C0B7BB8).at(0) + 24), 0x870000u);
  // Records the first update that changes the position: 66 still updates make it 67. Until then
  // every call must return 0, the answer of an enemy that lives on.
  int moved_on = 0;
  for (int n = 1; n <= 80 && moved_on == 0; ++n) {
    EXPECT_EQ(game::ch5WarperMove(kEnemy), 0u);
    if (f(kEnemy + 4) != 10.0f || f(kEnemy + 8) != 20.0f)
      moved_on = n;
    if (n == 33) {
      EXPECT_EQ(guest::read16(kEnemy + 46), 1); // damage from the end of the warp-in
      EXPECT_EQ(guest::read16(kEnemy + 40) & 4, 0);
    }
  }
  EXPECT_EQ(moved_on, 67);
  // Flying: the enemy ends quietly once its model is out of view.
  for (int n = 0; n < 20; ++n)
    game::ch5WarperMove(kEnemy);
  // Checks that the flying state was reached, because the nonzero return below is expected of a
  // flying warper whose byte 0 says it is out of view.
  ASSERT_EQ(guest::read8(kEnemy + 104), 3);
  guest::write8(kEnemy, 1);
  EXPECT_EQ(game::ch5WarperMove(kEnemy), 1u);
}

TEST_F(Enemies, WaveIntervalsAtDifficulty0AndOnADropOut) {
  const uint32_t block = kEnemy + 0x100;
  guest::write_float(block + 24, 100.0f);
  guest::write8(block + 59, 2);
  word(0x8C0B819C, 0);
  struct Case {
    uint8_t difficulty, interval, shortest, interval_after, shortest_after;
  };
  // At difficulty 0 both values grow by half, in byte arithmetic: 40 * 3 = 120, halved 60, but 100
  // * 3 = 300 leaves 44 in a byte, halved 22. Difficulty 1 leaves both as they are in the block.
  for (const Case c : {Case{0, 40, 100, 60, 22}, Case{1, 40, 100, 40, 100}}) {
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(block + 57, c.interval);
    guest::write8(block + 58, c.shortest);
    const uint32_t wave = game::ch5Warpers(block);
    ASSERT_NE(wave, 0u);
    EXPECT_EQ(guest::read8(wave + 8), c.interval_after);
    EXPECT_EQ(guest::read8(wave + 7), c.shortest_after);
    game::taskEnd(wave);
  }
  // A drop-out raises both by half in its own frame only.
  guest::write8(block + 57, 40);
  guest::write8(block + 58, 10);
  // Difficulty is still 1 from the last case, so the wave starts with 40 and 10 as written. The
  // drop-out then makes them 60 and 15, and the next update, with the flag cleared, must not raise
  // them again.
  const uint32_t wave = game::ch5Warpers(block);
  guest::write8(game::stage::kBattleFlags, 4);
  game::ch5WarpersUpdate(wave);
  EXPECT_EQ(guest::read8(wave + 8), 60);
  EXPECT_EQ(guest::read8(wave + 7), 15);
  guest::write8(game::stage::kBattleFlags, 0);
  game::ch5WarpersUpdate(wave);
  EXPECT_EQ(guest::read8(wave + 8), 60);
}

// A wave's record from its spawn block, every byte of the block its own
// value: the mode from byte 59, the duration from the float at 24, the
// shortest interval from 58, the interval from 57, the arc's angle and step
// from words 12 and 16; its warpers' block empty but for word 48 and their
// polarity from byte 56.
TEST_F(Enemies, WaveTakesEachFieldFromItsOwnByteOfTheBlock) {
  word(0x8C0B819C, 0x12345678);
  guest::write8(game::core::kDifficulty, 1);
  const uint32_t block = kEnemy + 0x100;
  for (uint32_t i = 0; i < 64; ++i)
    guest::write8(block + i, static_cast<uint8_t>(0x80 + i));
  guest::write32(block + 12, 0x1111);
  guest::write32(block + 16, 0x2222);
  guest::write32(block + 20, 0x3333);
  // The fraction shows that the duration is cut to a whole number, 100. The 555 in the next float
  // would appear if the wrong one were read.
  guest::write_float(block + 24, 100.75f);
  guest::write_float(block + 28, 555.0f);
  const uint8_t bytes[] = {1, 40, 9, 1, 77}; // bytes 56 to 60
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(block + 56 + i, bytes[i]);
  const uint32_t w = game::ch5Warpers(block);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(std::vector<uint32_t>({guest::read8(w), guest::read16(w + 2), guest::read16(w + 4), guest::read8(w + 6),
                                   guest::read8(w + 7), guest::read8(w + 8), guest::read8(w + 10),
                                   guest::read32(w + 12), guest::read32(w + 16)}),
            std::vector<uint32_t>({1, 0, 100, 0, 9, 40, 0, 0x1111, 0x2222}));
  std::vector<uint32_t> inner;
  // The warpers' block is embedded at 20 in the wave's record. Its polarity byte, 56, therefore
  // lies at 76, which the last check reads.
  for (uint32_t i = 20; i < 56; i += 4)
    inner.push_back(guest::read32(w + i));
  EXPECT_EQ(inner, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0x12345678, 0}));
  EXPECT_EQ(guest::read8(w + 76), 1);
}

// With the distance test always answering 0, no place is accepted. The search ends after 33 tries
// without creating an enemy, yet byte 10 goes up, so a failed spawn uses up its turn and cannot
// keep the wave trying forever.
TEST_F(Enemies, RandomWaveGivesUpAfter33TestsButCountsTheSpawn) {
  literals({{0x8C0B8090, 100.0f}, {0x8C0B809C, 50.0f}, {0x8C0B80A0, 900.0f}});
  word(0x8C0B819C, 0);
  direct_double(fn::kTargetFartherThan).returns(0);
  quiet({fn::kEnemyTreeCreate, fn::kTargetPlayerIndex});
  const uint32_t block = kEnemy + 0x100;
  guest::write_float(block + 24, 100.0f);
  // An interval of 0 makes the first spawn due on the very first update; mode 0 in byte 59 selects
  // random places.
  guest::write8(block + 57, 0);
  guest::write8(block + 58, 0);
  guest::write8(block + 59, 0);
  guest::write8(game::core::kDifficulty, 1);
  const uint32_t wave = game::ch5Warpers(block);
  game::ch5WarpersUpdate(wave);
  EXPECT_EQ(count(fn::kTargetFartherThan), 33u);
  EXPECT_EQ(count(fn::kEnemyTreeCreate), 0u);
  EXPECT_EQ(guest::read8(wave + 10), 1);
}

// Adds what the ring craft and the diver share: their literals, and silent doubles for enemy
// set-up, motion lengths, bullets and random numbers. As enemyInit does nothing here, a test that
// needs a field it fills must write that field itself.
class Crafts : public Enemies {
protected:
  void SetUp() override {
    Enemies::SetUp();
    quiet({fn::kEnemyInit, fn::kModelMotionFrames, fn::kBulletSpriteFireAt10508, fn::kBulletSpriteCreate10508,
           fn::kRandomFloat});
    literals({{0x8C0B88D8, 100.0f},
              {0x8C0B8824, 300.0f},
              {0x8C0B8828, 50.0f},
              {0x8C0B882C, 100.0f},
              {0x8C0B8838, 3.0f},
              {0x8C0B8B30, 0.25f},
              {0x8C0B8B38, 1.0f},
              {0x8C0B8B3C, 0.0f},
              {0x8C0B8B40, 0.0f},
              {0x8C0B8B48, 8.0f},
              {0x8C0B8B4C, 0.5f}});
  }
};

// The firing state lasts 121 counts, 0 to 120, and fires on every fifth, which makes 120 / 5 + 1 =
// 25 shots. It starts on update 65 and the craft ends 64 updates after it, on 65 + 121 + 64 = 250.
TEST_F(Crafts, RingCraftFiresEveryFifthCountOfItsFiringState) {
  const uint32_t craft = game::ch5RingCraft(kEnemy + 0x100, 0);
  ASSERT_NE(craft, 0u);
  guest::write8(craft + 42, 54); // as enemyInit gives polarity 1
  std::vector<int> shots;
  int n = 0, fired_from = 0, ended = 0;
  while (n < 400 && ended == 0) {
    ++n;
    const size_t before = count(fn::kBulletSpriteFireAt10508);
    // The place before the move is kept, because the velocity fields must equal the distance
    // actually covered. The ending update is left out of that check.
    const float x = f(craft + 4), y = f(craft + 8);
    if (game::ch5RingCraftMove(craft, 0.0f, 0.0f) != 0)
      ended = n;
    if (ended == 0) {
      ASSERT_EQ(f(craft + 16), f(craft + 4) - x) << n << ": the move it made";
      ASSERT_EQ(f(craft + 20), f(craft + 8) - y) << n;
    }
    // Must come before the shot is recorded: the first shot falls in the update that enters state
    // 2, and would otherwise count as 65 instead of 0.
    if (guest::read8(craft + 106) == 2 && fired_from == 0)
      fired_from = n;
    if (count(fn::kBulletSpriteFireAt10508) != before)
      shots.push_back(n - fired_from);
  }
  EXPECT_EQ(fired_from, 65);
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(shots[0], 0);
  EXPECT_EQ(shots[1], 5);
  EXPECT_EQ(shots[2], 10);
  EXPECT_EQ(shots.size(), 25u);
  EXPECT_EQ(ended, 65 + 121 + 64);
  EXPECT_EQ(calls(fn::kBulletSpriteFireAt10508).at(0).words[0], 34u) << "kind 34 for hit kind 54";
}

// A ring craft keeps byte 57 of its block (its neighbours set apart) and
// starts at its slot's angle, spin a quarter turn, no shots and phase 0.
TEST_F(Crafts, RingCraftKeepsByte57OfItsBlockAndStartsAtItsSlot) {
  const uint32_t block = kEnemy + 0x100;
  guest::write8(block + 56, 0x38);
  guest::write8(block + 57, 0x39);
  guest::write8(block + 58, 0x3A);
  // 0x1555 is a twelfth of a full turn, 0x10000 / 12 rounded down, as fits a ring of twelve.
  const uint32_t craft = game::ch5RingCraft(block, 0x1555);
  ASSERT_NE(craft, 0u);
  const uint32_t x = guest::read32(craft + 144);
  // The extra data follows the 148-byte record in the same block, so it is freed together with the
  // craft.
  ASSERT_EQ(x, craft + 148);
  EXPECT_EQ(std::vector<uint32_t>({guest::read8(x), guest::read32(x + 4), guest::read16(x + 8), guest::read32(x + 12),
                                   guest::read32(x + 20)}),
            std::vector<uint32_t>({0x39, 0x1555, 0, 0x4000, 0}));
  EXPECT_EQ(guest::read32(craft + 140), 0x8C0B8654u);
}

TEST_F(Crafts, RingEndsOnceAllTwelveAreOutAndSeesABlockReusedByAnotherTask) {
  // Freed blocks are overwritten, so that a ring still relying on a freed craft's old contents
  // would be caught.
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  const uint32_t ring = game::ch5CraftRing(kEnemy + 0x100);
  ASSERT_NE(ring, 0u);
  EXPECT_EQ(guest::read8(ring), 12);
  std::vector<uint32_t> crafts;
  for (uint32_t i = 0; i < 12; ++i)
    crafts.push_back(guest::read32(ring + 4 + 4 * i));
  // Eleven crafts are marked as ended but their blocks are not yet freed. The ring must count them
  // out by that mark and go on with one.
  for (uint32_t i = 0; i < 11; ++i)
    game::taskEnd(crafts[i]);
  game::ch5CraftRingUpdate(ring);
  EXPECT_EQ(guest::read8(ring), 1);
  EXPECT_EQ(guest::read8(ring - 23), 0);
  // The last craft's block is freed behind the ring's back and taken by a
  // task of another kind: the ring counts it out all the same.
  guest::write8(ring - 24, 200);
  // The eleven ended crafts are lifted out of the removal's reach, like the ring itself. That
  // leaves the last craft's block as the one freed and handed out again.
  for (uint32_t i = 0; i < 11; ++i)
    guest::write8(crafts[i] - 24, 200);
  game::taskRemoveLevel(3, 199);
  // The size, 172, is that of a craft: the 148-byte record and 24 bytes of extra data. The
  // update's address differs from a craft's.
  const uint32_t other = game::taskCreate(0x8C0B7F14, 0, 172, 3);
  ASSERT_EQ(other, crafts[11]) << "the test needs the block reused";
  game::ch5CraftRingUpdate(ring);
  EXPECT_EQ(guest::read8(ring), 0);
  EXPECT_NE(guest::read8(ring - 23), 0);
}

// Byte 106 is the diver's state, and 2 is the dive. Fifteen shots fall within the 61 updates
// before it starts; the loop's limit of 200 keeps a diver that never dives from hanging the test.
TEST_F(Crafts, DiverFiresFifteenShotsThenDives) {
  guest::write_float(kEnemy + 0x100 + 24, 1.0f);
  guest::write_float(kEnemy + 0x100 + 28, -2.0f);
  const uint32_t craft = game::ch5Diver(kEnemy + 0x100);
  ASSERT_NE(craft, 0u);
  EXPECT_EQ(guest::read32(craft + 140), 0x8C0B89A8u);
  EXPECT_EQ(std::vector<float>({f(craft + 16), f(craft + 20), f(craft + 24)}), std::vector<float>({1.0f, -2.0f, 0.0f}))
      << "its velocity from the parameters";
  EXPECT_EQ(std::vector<uint32_t>({guest::read8(craft + 104), guest::read8(craft + 105), guest::read8(craft + 106),
                                   guest::read8(craft + 107), guest::read32(craft + 144)}),
            std::vector<uint32_t>({0, 1, 0, 0, craft + 148}))
      << "no flash, motion 0 looping, state 0, its extra bytes after the record";
  EXPECT_EQ(std::vector<float>({f(craft + 108), f(craft + 112)}), std::vector<float>({0.0f, 1.0f}));
  int n = 0;
  while (guest::read8(craft + 106) != 2 && n < 200) {
    game::ch5DiverMove(craft);
    ++n;
  }
  EXPECT_EQ(count(fn::kBulletSpriteCreate10508), 15u);
  EXPECT_EQ(n, 61);
  // Puts the pitch beyond the point where the dive stops turning, so one more move must leave it
  // unchanged.
  guest::write32(craft + 28, static_cast<uint32_t>(-0x7900));
  game::ch5DiverMove(craft);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(craft + 28)), -0x7900) << "below -0x77FF the pitch holds";
  // Byte 0 set means out of view, and the move then returns 1 to end the craft, as with the
  // warper.
  guest::write8(craft, 1);
  EXPECT_EQ(game::ch5DiverMove(craft), 1u);
}

// The draw: at the craft's place less the play plane's depth, turned by its
// three angles (x a quarter turn on), its result kept and a standing craft's
// hit record filed.
TEST_F(Crafts, DrawTurnsByItsThreeAnglesAtItsPlace) {
  quiet({fn::kModelDraw, fn::kHitFile});
  const uint32_t craft = game::ch5Diver(kEnemy + 0x100);
  ASSERT_NE(craft, 0u);
  // Recording has to be switched on before the draw; the reference then shows what the draw adds.
  const auto& drawn = matrices_at(fn::kEnemyModelDrawMotion);
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write_float(craft + 4 + 4 * i, 10.0f * (i + 1));
    guest::write32(craft + 28 + 4 * i, 0x1000 * (i + 1));
  }
  guest::write8(craft + 42, 2);
  // Selects motion 1, whose frame is the float at 108. The draw call must receive this 5.0 as its
  // first float.
  guest::write8(craft + 107, 1);
  guest::write_float(craft + 108, 5.0f);
  game::ch5CraftDraw(craft, 0, 0, 0, 0);
  game::njPushMatrixEx();
  game::njUnitMatrix(gptr<float>(0));
  game::njTranslate(gptr<float>(0), 10.0f, 20.0f, 30.0f - kPlaneDepth);
  // 0x5000 is the craft's own x angle, 0x1000, plus the fixed quarter turn of 0x4000.
  game::njRotateX(gptr<float>(0), 0x5000);
  game::njRotateY(gptr<float>(0), 0x2000);
  game::njRotateZ(gptr<float>(0), 0x3000);
  const std::vector<float> expected = current_matrix();
  game::njPopMatrixEx();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], expected);
  const auto draw = calls(fn::kEnemyModelDrawMotion).at(0);
  EXPECT_EQ(std::vector<uint32_t>(draw.words, draw.words + 4),
            std::vector<uint32_t>({0x8000001, 0x20001, craft + 40, 1}));
  EXPECT_EQ(fr(draw, 0), 5.0f);
  EXPECT_EQ(calls(fn::kModelDraw).at(0).words[0], 0x10000u) << "hit kind bit 1";
  ASSERT_EQ(count(fn::kHitFile), 1u);
  EXPECT_EQ(calls(fn::kHitFile)[0].words[1], craft + 40);
}

// A craft that dies in its motion-1 pose bursts twice, the second time moved
// on from the first; its fall speeds up by one literal.
TEST_F(Crafts, DeathInMotion1BurstsTwiceApart) {
  quiet({fn::kHpGaugeSet, fn::kEnemyDestroyed, fn::kSoundEffect});
  literals({{0x8C0B852C, 0.5f}, {0x8C0B8534, 7.0f}, {0x8C0B8554, 3.0f}, {0x8C0B853C, 0.0f}, {0x8C0B8540, 0.0f}});
  const uint32_t craft = game::ch5Diver(kEnemy + 0x100);
  ASSERT_NE(craft, 0u);
  std::vector<float> xs;
  // The explosion gets the address of the craft's place, which is the same for both bursts. The x
  // must therefore be read during the call; afterwards only the last place would be left.
  direct_double(fn::kEffectExplosion).answers([&](const CallArgs& a) {
    xs.push_back(guest::read_float(a.int_words[1]));
    return CallResult{};
  });
  guest::write_float(craft + 4, 100.0f);
  guest::write_float(craft + 16, 1.0f);
  guest::write_float(craft + 20, 2.0f);
  // With 0 in this halfword the update takes the craft's death path.
  guest::write16(craft + 48, 0);
  guest::write8(craft + 107, 1);
  game::ch5CraftUpdate(craft, 0, 0, 0, 0, 0, 0, 0);
  // The first burst is at 100 - 7 = 93 and the second at 93 + 3 = 96, by the two literals above.
  EXPECT_EQ(xs, std::vector<float>({93.0f, 96.0f}));
  EXPECT_EQ(calls(fn::kEffectExplosion).at(0).words[1], craft + 4);
  // The fall goes from 2.0 to 1.5 by the literal 0.5, while the sideways speed stays as it was.
  EXPECT_EQ(f(craft + 20), 1.5f);
  EXPECT_EQ(f(craft + 16), 1.0f);
  EXPECT_NE(guest::read8(craft - 23), 0);
}

} // namespace
} // namespace ch5test
