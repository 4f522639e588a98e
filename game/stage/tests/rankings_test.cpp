// Score sums, chapter records, the places a score takes and their insertion.
#include "game/core/globals.h"
#include "game/stage/callees.h"
#include "game/menus/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"
#include "sdk/shinobi/globals.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Checks score totals, the chapter records and the ranking tables in guest memory. SetUp gives the
// twelve tables of difficulty 1 the same falling scores, so a place can be worked out by hand, and
// lets the clearing routine's double write 255, meaning no place, to six place bytes.
// rankingFindPlaces() fills those bytes; rankingAdd() is handed only a player and a name, so the
// places have to be found before it is called.
class RankingTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    callee(callee::kRankPlacesClear).answers([](const CallArgs&) {
      for (uint32_t i = 0; i < 6; ++i)
        guest::write8(game::stage::kRankPlaces + i, 255);
      return CallResult{};
    });
    // Every table of difficulty 1: 20 entries from 2,000 down by 100.
    guest::write8(game::core::kDifficulty, 1);
    for (uint32_t t = 0; t < 12; ++t)
      for (uint32_t i = 0; i < 20; ++i)
        guest::write32(entry(t, i), 2000 - 100 * i);
  }
  static uint32_t entry(uint32_t t, uint32_t i) {
    // The group size is added once because the tables under test belong to difficulty 1. An index
    // of 20 gives the address just past a table, which the range checks use.
    return kRankingTables + kRankingGroupSize + kRankingTableSize * t + kRankingEntrySize * i;
  }
};

TEST_F(RankingTest, ScoreTotalsSaturateTheContinueDigit) {
  // The last digits are added apart and stop at 9: 5 + 7 would be 12, so 1,230,000 + 2,000,000 + 9
  // gives 3,230,009. In the next case 2 + 3 stays below the limit.
  EXPECT_EQ(game::scoreTotal(1230005, 2000007), 3230009u);
  EXPECT_EQ(game::scoreTotal(12, 23), 35u);
}

TEST_F(RankingTest, ChapterEntriesHoldThePointsOfTheirChapterOnly) {
  guest::write32(game::stage::kPlayerScore, 5000);
  guest::write16(kMaxChain, 7);
  guest::write32(game::stage::kChapterScores + 8, 1200);
  guest::write32(game::stage::kChapterScores + 16, 800);
  guest::write8(game::core::kSceneId, 8); // chapter 3
  game::chapterScoresStore(0);
  EXPECT_EQ(guest::read32(game::stage::kChapterScores), 5000u);
  // Chapter 3's share is the total less the chapters before it: 5000 - 1200 - 800 = 3000. Its
  // record lies at 8 times the chapter number.
  EXPECT_EQ(guest::read32(game::stage::kChapterScores + 24), 3000u);
  EXPECT_EQ(guest::read16(game::stage::kChapterScores + 28), 7);
  // Outside the chapters only the whole game's entry is written.
  guest::write8(game::core::kSceneId, 11);
  guest::write32(game::stage::kPlayerScore, 6000);
  const testkit::WriteSet writes;
  game::chapterScoresStore(0);
  const std::vector<testkit::ByteRange> expected = {{game::stage::kChapterScores, 2}};
  EXPECT_EQ(writes.changes(), expected); // 5000 → 6000: two low bytes
}

TEST_F(RankingTest, AScoreEqualToTheLastTakesNoPlaceAndOneMoreTakesPlace19) {
  guest::write8(game::core::kSceneId, 6);
  guest::write32(game::stage::kPlayerScore, 100);
  EXPECT_EQ(game::rankingFindPlaces(0), 0u);
  EXPECT_EQ(guest::read8(game::stage::kRankPlaces), 255);
  guest::write32(game::stage::kPlayerScore, 101);
  EXPECT_EQ(game::rankingFindPlaces(0), 1u);
  EXPECT_EQ(guest::read8(game::stage::kRankPlaces), 19);
}

TEST_F(RankingTest, OneNameFillsEveryPlacedTable) {
  guest::write8(game::core::kSceneId, 7); // chapter 2
  // 1950 falls between 2000 and 1900, so it takes place 1. The chapter score 1450 falls between
  // 1500 and 1400, so it takes place 6 in table 2.
  guest::write32(game::stage::kPlayerScore + 4, 1950);
  guest::write32(game::stage::kChapterScores + 48 + 16, 1450); // chapter 2 of player 1
  EXPECT_EQ(game::rankingFindPlaces(1), 1u);
  EXPECT_EQ(guest::read8(game::stage::kRankPlaces), 1);
  EXPECT_EQ(guest::read8(game::stage::kRankPlaces + 2), 6);
  guest::write8(game::core::kLivesOption, 3);
  guest::write8(kBonusRankFlag + 1, 1);
  image->text(0x8C0F7000, "ABC", "name");
  const uint32_t below = entry(0, 1) + 16; // the old entry 1 moves here
  // The snapshot comes after the test's own writes, so only what rankingAdd() changes is listed.
  const testkit::WriteSet writes;
  game::rankingAdd(1, 0x8C0F7000);
  EXPECT_EQ(guest::read32(entry(0, 1)), 1950u);
  EXPECT_EQ(guest::read32(below), 1900u);
  EXPECT_EQ(guest::read32(entry(0, 19)), 200u); // the old last is lost
  EXPECT_EQ(guest::read32(entry(2, 6)), 1450u);
  EXPECT_EQ(guest::read8(entry(0, 1) + 12), 1);   // the chapter played
  EXPECT_EQ(guest::read8(entry(2, 6) + 12), 255); // a chapter table
  for (const uint32_t t : {0u, 2u})
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(guest::ram + ((entry(t, t == 0 ? 1 : 6) + 13) & 0xFFFFFF)), 3),
              "ABC");
  // A changed byte may lie only from the inserted entry to the end of its table, or in the stack
  // and clock areas. A write to a higher place or to another table fails here.
  for (const auto& r : writes.changes()) {
    const bool in_table0 = r.address >= entry(0, 1) && r.address < entry(0, 20);
    const bool in_table2 = r.address >= entry(2, 6) && r.address < entry(2, 20);
    const bool on_stack = r.address < guest::sp && r.address >= guest::sp - 0x200; // the date's frames
    const bool clock = r.address >= game::shinobi::kRtcCount && r.address < game::shinobi::kRtcLogEnd + 4;
    EXPECT_TRUE(in_table0 || in_table2 || on_stack || clock) << std::hex << r.address;
  }
}

} // namespace
} // namespace stagetest
