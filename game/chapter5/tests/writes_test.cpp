// What the creations of the boss, the final battle and the closing sequence
// write into their task data: the fields their records list, and no other.
#include <gtest/gtest.h>

#include <set>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "testkit/random_draws.h"

namespace ch5test {
namespace {

class Writes : public Ch5Test {
protected:
  // The changed byte offsets of [data, data + size).
  static std::set<uint32_t> offsets(const testkit::WriteSet& writes, uint32_t data, uint32_t size) {
    std::set<uint32_t> out;
    for (const testkit::ByteRange& r : writes.changes())
      for (uint32_t a = r.address; a < r.address + r.length; ++a)
        if (a >= data && a < data + size)
          out.insert(a - data);
    return out;
  }
  static void span(std::set<uint32_t>& s, uint32_t from, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
      s.insert(from + i);
  }
  // The data address the next task of this size will get, found by making
  // one and giving it back.
  uint32_t next_block(int32_t size, int32_t list) {
    const uint32_t probe = game::taskCreate(0x8C0C2000, 0, size, list);
    guest::write8(probe - 24, 0);
    game::taskRemoveLevel(list, 0);
    return probe;
  }
};

TEST_F(Writes, BossCreation) {
  quiet({fn::kHitInit, fn::kHitInitRegistered, fn::kModelNodeTreeCreate});
  word(0x8C0BD6D8, 0x3F800000);
  word(0x8C0BD6DC, 0x40000000);
  const testkit::StackCanary canary;
  const uint32_t b = next_block(17928, 3);
  const testkit::WriteSet writes;
  game::ch5BossCreate(7);
  ASSERT_EQ(with_update(3, 0x8C0BC5B8).at(0), b);
  std::set<uint32_t> expected = {0, 2, 7, 9, 10, 412, 413, 414, 424, 425, 426, 427};
  for (uint32_t o : {416u, 420u, 428u, 432u, 20u, 24u, 28u, 32u, 36u, 40u, 1540u, 1544u})
    span(expected, o, 4);
  for (uint32_t k = 0; k < 9; ++k)
    expected.insert(644 + 64 * k); // the flags' low byte: 0xA5 | 2 or | 0x82
  std::set<uint32_t> got = offsets(writes, b, 17928);
  // A word whose bytes already held the written value does not show.
  for (uint32_t o : {24u, 25u, 28u, 29u, 36u, 37u})
    got.insert(o);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(canary.intact());
}

TEST_F(Writes, FinalBattleCreation) {
  quiet({fn::kHitInit, fn::kSoundLoadBanks});
  const uint32_t d = next_block(364, 3);
  const testkit::WriteSet writes;
  game::ch5FinalCreate(0, 0, 0, 0);
  std::set<uint32_t> expected = {0, 132, 133, 300};
  span(expected, 236, 12);
  EXPECT_EQ(offsets(writes, d, 364), expected);
}

TEST_F(Writes, ClosingCreation) {
  const testkit::RandomDraws draws;
  word(0x8C0C5024, 0x3F800000);
  guest::write8(game::stage::kJoinedPlayers, 3);
  const uint32_t w = next_block(656, 2);
  const testkit::WriteSet writes;
  game::ch5End();
  std::set<uint32_t> expected = {0, 1, 2, 4, 6, 7, 338, 339, 340, 341};
  for (uint32_t o : {312u, 316u, 344u, 356u, 360u, 364u, 368u, 372u})
    span(expected, o, 4);
  std::set<uint32_t> got = offsets(writes, w, 656);
  got.insert({2, 346, 347}); // place 1 and the glow size's high bytes
  EXPECT_EQ(got, expected);
  EXPECT_EQ(draws.drawn, "NNNN");
}

} // namespace
} // namespace ch5test
