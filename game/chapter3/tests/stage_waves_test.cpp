// The wave tasks' timetables: the dropper stream, the columns, the rings
// wave, the swerver pairs and the splitters.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

class WavesTest : public StageTest {
protected:
  // Records the update numbers at which a creator was called, and a byte of
  // the block it was given.
  void watch(uint32_t creator, uint32_t byte_offset = 56) {
    at(creator).answers([this, byte_offset](const CallArgs& a) {
      made.push_back({n, guest::read8(a.int_words[0] + byte_offset), a.int_words[0], a.int_words[1]});
      return CallResult{};
    });
  }
  struct Made {
    int update;
    uint8_t byte;
    uint32_t block, second;
  };
  std::vector<int> updates() const {
    std::vector<int> out;
    for (const Made& m : made)
      out.push_back(m.update);
    return out;
  }
  std::vector<int> bytes() const {
    std::vector<int> out;
    for (const Made& m : made)
      out.push_back(m.byte);
    return out;
  }
  std::vector<Made> made;
  int n = 0;
};

TEST_F(WavesTest, TheDropperStreamReleasesEvery13UpdatesInThreesUntilItsOwnerEnds) {
  for (const uint32_t a : {0x8C0A3348u, 0x8C0A334Cu, 0x8C0A3350u})
    lit(a, a == 0x8C0A3348 ? 3.0f : a == 0x8C0A334C ? -12.0f : 12.0f);
  word(0x8C0A33D8, std::bit_cast<uint32_t>(40.0f));
  word(0x8C0A33DC, 7);
  watch(at::kCh3DropperFast);
  const uint32_t owner = game::ch3DropperWait();
  const uint32_t s = game::ch3DropperStream(owner);
  ASSERT_NE(s, 0u);
  for (n = 1; n <= 13 * 8 && !ending(s); ++n) {
    if (n == 13 * 4 + 1)
      game::taskEnd(owner); // after the fourth release
    game::ch3DropperStreamUpdate(s);
  }
  EXPECT_EQ(updates(), (std::vector<int>{13, 26, 39, 52, 65, 78}));
  EXPECT_EQ(bytes(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_TRUE(ending(s)) << "it stops right after the release that completes a three";
  EXPECT_EQ(guest::read32(s), 0u) << "the ended owner is let go";
  EXPECT_EQ(made[0].block, s + 16) << "its own block";
  EXPECT_EQ(f(made[0].block + 4), 40.0f);
  EXPECT_EQ(guest::read32(made[0].block + 16), 0x8000u);
}

// Between releases the stream's x steps (5 here) the way its direction byte
// says, which a random draw may flip first, turning back at -12 and 12; on
// releases 19 to 23 of every 24 it holds still.
TEST_F(WavesTest, TheDropperStreamSweepsTheWayItsDirectionSaysAndTurnsAtItsEnds) {
  for (const uint32_t a : {0x8C0A3348u, 0x8C0A334Cu, 0x8C0A3350u})
    lit(a, a == 0x8C0A3348 ? 5.0f : a == 0x8C0A334C ? -12.0f : 12.0f);
  word(0x8C0A33D8, std::bit_cast<uint32_t>(40.0f));
  word(0x8C0A33DC, 7);
  at(at::kCh3DropperFast);
  const uint32_t s = game::ch3DropperStream(game::ch3DropperWait());
  ASSERT_NE(s, 0u);
  guest::write_float(s + 12, 10.0f); // near its high end, coming back
  guest::write8(s + 5, 1);
  int turns = 0;
  for (int release = 1; release <= 48; ++release) {
    for (int i = 0; i < 12; ++i)
      game::ch3DropperStreamUpdate(s);
    const float x = f(s + 12);
    game::ch3DropperStreamUpdate(s);
    const float x_new = f(s + 12);
    const uint8_t dir = guest::read8(s + 5);
    const float up = x + 5.0f, down = x - 5.0f;
    if (release % 24 > 18) {
      EXPECT_EQ(x_new, x) << release;
    } else if (dir == 0) {
      EXPECT_TRUE(x_new == up || (down <= -12.0f && x_new == (-12.0f - down) - 12.0f)) << release << ": " << x << " -> " << x_new;
    } else {
      EXPECT_TRUE(x_new == down || (up >= 12.0f && x_new == 12.0f - (up - 12.0f))) << release << ": " << x << " -> " << x_new;
    }
    turns += x_new != up && x_new != down && x_new != x;
  }
  EXPECT_GT(turns, 0);
}

// The wait sees script group 1 fill and empty, and starts the stream on its
// 30th update after the group emptied.
TEST_F(WavesTest, TheDropperWaitStartsTheStream30UpdatesAfterItsGroupEmpties) {
  at(callee::kGroupCount).returns({0, 3, 3, 0});
  const uint32_t w = game::ch3DropperWait();
  ASSERT_NE(w, 0u);
  for (int i = 0; i < 4; ++i) // empty, filled, filled, empty again
    game::ch3DropperWaitUpdate(w);
  for (int i = 1; i < 30; ++i) {
    game::ch3DropperWaitUpdate(w);
    ASSERT_TRUE(tasks(3, at::kCh3DropperStreamUpdate).empty()) << i;
  }
  game::ch3DropperWaitUpdate(w);
  ASSERT_EQ(tasks(3, at::kCh3DropperStreamUpdate).size(), 1u);
  EXPECT_EQ(guest::read32(tasks(3, at::kCh3DropperStreamUpdate)[0]), w) << "the stream's owner";
  game::ch3DropperWaitUpdate(w);
  EXPECT_EQ(tasks(3, at::kCh3DropperStreamUpdate).size(), 1u) << "one stream";
  EXPECT_EQ(calls(callee::kGroupCount).size(), 4u) << "group 1, until it has emptied";
}

// A wait whose group never comes gives up: its 1152nd update ends it.
TEST_F(WavesTest, TheDropperWaitEndsAfter1151UpdatesWithoutItsGroup) {
  const uint32_t w = game::ch3DropperWait();
  ASSERT_NE(w, 0u);
  for (int i = 0; i < 1151; ++i)
    game::ch3DropperWaitUpdate(w);
  EXPECT_FALSE(ending(w));
  game::ch3DropperWaitUpdate(w);
  EXPECT_TRUE(ending(w));
  EXPECT_TRUE(tasks(3, at::kCh3DropperStreamUpdate).empty()) << "and starts no stream";
}

TEST_F(WavesTest, ColumnsSpawnEvery49Or32FramesFor832FramesThenWait401) {
  for (const uint8_t difficulty : {0, 1}) {
    SCOPED_TRACE(int(difficulty));
    guest::write8(game::core::kDifficulty, difficulty);
    made.clear();
    watch(at::kCh3ColumnEnemy, 57);
    game::ch3Columns();
    const uint32_t w = tasks(3).back();
    for (n = 1; n <= 1300 && !ending(w); ++n)
      game::ch3ColumnsUpdate(w);
    EXPECT_EQ(n - 1, 1 + 832 + 401) << "the update that ends it";
    const int gap = difficulty == 0 ? 49 : 32;
    ASSERT_GE(made.size(), 15u);
    EXPECT_EQ(made[0].update, 1);
    EXPECT_EQ(made[5].update, 1 + gap);
    EXPECT_EQ(made[10].update, 1 + 2 * gap);
    const std::vector<int> columns = bytes();
    EXPECT_EQ((std::vector<int>(columns.begin(), columns.begin() + 5)), (std::vector<int>{2, 4, 0, 3, 1}));
    EXPECT_LE(made.back().update, 832);
    frame();
  }
}

// Each event's five members: the first group of three and the second of two
// take their place, speed and polarity from the event's parity; the first
// update also sets every column's window from the image's extremes.
TEST_F(WavesTest, ColumnEventsTakeTheirWordsByParityAndTheFirstUpdateSetsTheWindows) {
  const uint32_t words[8] = {0x8C0A76C8, 0x8C0A76F4, 0x8C0A7714, 0x8C0A779C,
                             0x8C0A77D4, 0x8C0A77F8, 0x8C0A77FC, 0x8C0A784C};
  for (uint32_t i = 0; i < 8; ++i)
    word(words[i], 0x100 + i, "column event word");
  for (const uint32_t a : {0x8C0A77A4u, 0x8C0A77A8u, 0x8C0A77D0u, 0x8C0A7854u})
    word(a, a, "column member x");
  lit(0x8C0A76C0, -30.0f, "column low");
  lit(0x8C0A76C4, 40.0f, "column high");
  lit(0x8C0A7908, 2.0f, "column margin");
  struct Block {
    uint32_t x, y, facing, speed;
    uint8_t polarity;
  };
  std::vector<Block> blocks;
  at(at::kCh3ColumnEnemy).answers([&](const CallArgs& a) {
    const uint32_t b = a.int_words[0];
    blocks.push_back({guest::read32(b), guest::read32(b + 4), guest::read32(b + 16), guest::read32(b + 24),
                      guest::read8(b + 56)});
    return CallResult{};
  });
  guest::write8(game::core::kDifficulty, 1);
  game::ch3Columns();
  const uint32_t w = tasks(3).back();
  game::ch3ColumnsUpdate(w);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(f(w + 40 + 4 * i), -32.0f) << i;
    EXPECT_EQ(f(w + 60 + 4 * i), 42.0f) << i;
  }
  for (int i = 0; i < 32; ++i)
    game::ch3ColumnsUpdate(w);
  ASSERT_EQ(blocks.size(), 10u);
  const uint32_t xs[5] = {0, 0x8C0A77A4, 0x8C0A77A8, 0x8C0A77D0, 0x8C0A7854};
  for (uint32_t k = 0; k < 10; ++k) {
    const bool odd = k >= 5, first = k % 5 < 3;
    const Block& b = blocks[k];
    EXPECT_EQ(b.x, xs[k % 5]) << k;
    EXPECT_EQ(b.y, first ? (odd ? 0x100u : 0x101u) : (odd ? 0x104u : 0x105u)) << k;
    EXPECT_EQ(b.speed, first ? (odd ? 0x102u : 0x103u) : (odd ? 0x106u : 0x107u)) << k;
    EXPECT_EQ(b.facing, first ? (odd ? 0x8000u : 0u) : (odd ? 0u : 0x8000u)) << k;
    EXPECT_EQ(b.polarity, first ? (odd ? 0 : 1) : (odd ? 1 : 0)) << k;
  }
}

TEST_F(WavesTest, AColumnEnemyOfAWaveThatHasGoneEndsWithoutReadingIt) {
  const uint32_t b = block(0, 0.0f, 10.0f);
  guest::write_float(b + 24, -1.0f);
  game::ch3Columns();
  const uint32_t w = tasks(3).back();
  const uint32_t e = game::ch3ColumnEnemy(b, w);
  ASSERT_NE(e, 0u);
  game::taskEnd(w);
  EXPECT_EQ(game::ch3ColumnEnemyMove(e, 0.0f, 0.0f), 1u);
  EXPECT_EQ(f(e + 8), 10.0f) << "it did not move";
}

// Two enemies of one column moving toward each other explode where they
// meet, each against the other stream's extreme at the last refresh.
TEST_F(WavesTest, ColumnStreamsExplodeWhereTheyMeet) {
  lit(0x8C0A7908, 1.0f, "margin");
  word(0x8C0A790C, std::bit_cast<uint32_t>(1000.0f));
  word(0x8C0A7910, std::bit_cast<uint32_t>(-1000.0f));
  lit(0x8C0A759C, 2.0f);
  game::ch3Columns();
  const uint32_t w = tasks(3).back();
  guest::write8(w + 80, 1); // spawning, with no spawn due for a while
  guest::write16(w + 82, 500);
  guest::write16(w + 84, 0);
  for (uint32_t i = 0; i < 5; ++i) {
    guest::write_float(w + 4 * i, 1000.0f);
    guest::write_float(w + 20 + 4 * i, -1000.0f);
  }
  uint32_t b = block(0, 0.0f, 10.0f);
  guest::write_float(b + 24, -1.0f);
  guest::write8(b + 57, 3);
  const uint32_t down = game::ch3ColumnEnemy(b, w);
  b = block(1, 0.0f, 0.0f);
  guest::write_float(b + 24, 1.0f);
  guest::write8(b + 57, 3);
  const uint32_t up = game::ch3ColumnEnemy(b, w);
  std::vector<int> met;
  for (n = 1; n <= 10 && met.size() < 2; ++n) {
    game::ch3ColumnsUpdate(w);
    if (game::ch3ColumnEnemyMove(down, 0.0f, 0.0f) != 0)
      met.push_back(n);
    if (game::ch3ColumnEnemyMove(up, 0.0f, 0.0f) != 0)
      met.push_back(n);
  }
  // After update k the streams stand at 10 - k and k; each sees the other's
  // extreme of the update before, widened by 1: at 5 and 5 they still pass.
  EXPECT_EQ(met, (std::vector<int>{6, 6}));
  ASSERT_EQ(calls(kEnemyExplosion).size(), 2u);
  EXPECT_EQ(calls(kEnemyExplosion)[0].words[0], 0x41u);
  ASSERT_EQ(calls(kSoundEffect).size(), 2u);
  EXPECT_EQ(calls(kSoundEffect)[0].words[1], 258u) << "each explosion's sound";
  EXPECT_EQ(f(down + 20), 1.0f) << "its y velocity reversed";
}

TEST_F(WavesTest, TheRingsWaveSendsGroupsOnlyWithMoreThan120FramesLeft) {
  constexpr uint32_t kEnemy01Spawn = testkit::callee::kEnemy01Spawn;
  testkit::DispatchDouble spawn(kEnemy01Spawn); // chapter 1's enemy 01, called as C++
  spawn.direct();
  for (uint32_t a = 0x8C0A859C; a <= 0x8C0A85B0; a += 4)
    word(a, std::bit_cast<uint32_t>(static_cast<float>(a & 0xFF)));
  for (uint32_t a = 0x8C0E63F0; a <= 0x8C0E63F8; a += 4)
    word(a, 0);
  word(0x8C0A8660, 0);
  word(0x8C0A8664, 0);
  ships(-10.0f, 0.0f, 10.0f, 0.0f);
  at(kTargetPlayerIndex).returns(0);
  // Exactly 120 left when the count is 0: it never starts and ends below 0.
  uint32_t w = game::ch3RingsWave(0, 120);
  for (n = 1; n <= 200 && !ending(w); ++n)
    game::ch3RingsWaveUpdate(gptr<char>(w));
  EXPECT_EQ(n - 1, 122);
  EXPECT_TRUE(spawn.calls().empty());
  // With 121 left it starts: groups of three, 21 updates apart, mirrored.
  w = game::ch3RingsWave(0, 200);
  std::vector<int> sent;
  for (n = 1; n <= 300 && !ending(w); ++n) {
    const size_t before = spawn.calls().size();
    game::ch3RingsWaveUpdate(gptr<char>(w));
    if (spawn.calls().size() != before)
      sent.push_back(n);
  }
  EXPECT_EQ(sent, (std::vector<int>{22, 43, 64, 86, 107, 128}));
  ASSERT_EQ(spawn.calls().size(), 6u);
  EXPECT_EQ(spawn.calls()[0].words[0], w + 8);
  // Player 0 at x -10 (0 or less): the first literal set, mirrored later.
  EXPECT_EQ(f(w + 8), -0.0f - static_cast<float>(0xA8)) << "mirrored once, for the second group";
}

TEST_F(WavesTest, SwerverPairsDrop21PairsInGroupsOfThree) {
  word(0x8C0A3790, std::bit_cast<uint32_t>(10.0f));
  word(0x8C0A3794, std::bit_cast<uint32_t>(50.0f));
  word(0x8C0A3798, std::bit_cast<uint32_t>(-1.0f));
  std::vector<float> xs;
  at(at::kCh3SwerverCreate).answers([&](const CallArgs& a) {
    made.push_back({n, guest::read8(a.int_words[0] + 56), a.int_words[0], 0});
    xs.push_back(guest::read_float(a.int_words[0]));
    return CallResult{};
  });
  const uint32_t w = game::ch3SwerverPairs();
  for (n = 1; n <= 1000 && !ending(w); ++n)
    game::ch3SwerverPairsUpdate(w);
  ASSERT_EQ(made.size(), 42u);
  EXPECT_EQ(made[0].update, 17);
  EXPECT_EQ(made[2].update, 34);
  EXPECT_EQ(made[6].update, 17 * 8) << "four rest steps after three drops";
  EXPECT_EQ(n - 1, 17 * 45);
  EXPECT_EQ(xs[0], 10.0f);
  EXPECT_EQ(xs[1], -10.0f);
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(made[i].byte, (i / 6) & 1) << i;
}

TEST_F(WavesTest, SplittersTickEvery25FramesAndCutTheWaitAtSevenAlive) {
  for (uint32_t a : {0x8C0A8EE8u, 0x8C0A8EECu, 0x8C0A8EF0u, 0x8C0A8EF4u, 0x8C0A8EF8u})
    word(a, 0);
  lit(0x8C0A8E28, 1.0f);
  lit(0x8C0A8E2C, -100.0f);
  lit(0x8C0A8E30, 100.0f);
  watch(at::kCh3Splitter);
  game::ch3Splitters();
  const uint32_t w = tasks(3).back();
  guest::write16(w + 2, 8);
  for (n = 1; n <= 25 * 24; ++n)
    game::ch3SplittersUpdate(w);
  ASSERT_EQ(made.size(), 12u) << "a full cycle with eight alive";
  EXPECT_EQ(made[0].update, 1);
  EXPECT_EQ(made[0].block, w + 72) << "the first tick is odd: block 2";
  EXPECT_EQ(made[1].block, w + 8);
  EXPECT_EQ(made[11].update, 1 + 25 * 11);
  EXPECT_EQ(made[0].second, w);
  EXPECT_EQ(guest::read8(w + 8 + 56), 1) << "the kinds swapped at tick 24";
  // With seven alive the first waiting tick starts the next cycle.
  guest::write16(w + 2, 7);
  made.clear();
  for (int k = 0; k < 25 * 13; ++k, ++n)
    game::ch3SplittersUpdate(w);
  EXPECT_EQ(made.size(), 12u);
  EXPECT_EQ(guest::read8(w + 8 + 56), 0);
  ++n;
  game::ch3SplittersUpdate(w);
  EXPECT_EQ(made.size(), 13u);
  guest::write8(game::stage::kStagePart, 2);
  game::ch3SplittersUpdate(w);
  EXPECT_TRUE(ending(w));
}

} // namespace
