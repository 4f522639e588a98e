// The chapter results screen and the remaining-ships bonus, run frame by
// frame through the task lists.
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"
#include "testkit/callees.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Runs the chapter results screen and the ships bonus and checks their sounds, scores, fades and
// text lines. SetUp puts the texts, thresholds and positions into the image and prepares two ship
// records. A start routine makes a task in list 0, whose data screen() finds; its text lines
// become tasks in list 4, and run() counts frames until the main task ends. Other tests call one
// step, the rank choice or the draw directly on a bare block at 0x8C330000, after writing the
// fields that the call depends on.
constexpr uint32_t kSequenceSetVolume = testkit::callee::kSequenceSetVolume;
constexpr uint32_t kFadeSet = testkit::callee::kFadeSet;
constexpr uint32_t kTable = 0x8C0F6000;     // the caller's threshold table
constexpr uint32_t kRankNames = 0x8C0F6100; // rank r's text at + 16r
constexpr uint32_t kRecords = 0x8C350000;   // the two ship records, 0x200 apart
// Falling order matters, since the rank is the index of the first threshold reached. The closing 0
// is reached by any score, so 99,999 gets rank 3.
constexpr uint32_t kThresholds[] = {900000, 500000, 100000, 0};

// Reads up to the first zero byte, so the address must hold a terminated string.
std::string text_at(uint32_t a) {
  std::string s;
  for (uint8_t c; (c = guest::read8(a)) != 0; ++a)
    s.push_back(static_cast<char>(c));
  return s;
}

class ResultsTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    image->text(0x8C0D155B, "BONUS LINE", "results: before the bonus");
    image->text(0x8C0D156E, "%d", "results: one number");
    image->text(0x8C0D1571, "%d %d", "results: two chains");
    image->text(0x8C0D1583, "%d", "results: one chain");
    image->text(0x8C0D1592, "SCORE LINE", "results: before the score");
    image->text(0x8C0D15AB, "RANK LINE", "results: before the rank");
    image->text(0x8C0D15BA, "SHIPS", "remaining ships: first line");
    image->text(0x8C0D15C7, "PAID", "remaining ships: second line");
    for (uint32_t r = 0; r < kRankTextCount; ++r) {
      image->pointer(kRankTexts + 4 * r, kRankNames + 16 * r, "rank text pointer");
      image->text(kRankNames + 16 * r, "RANK " + std::to_string(r), "rank text");
    }
    for (uint32_t i = 0; i < 4; ++i)
      image->u32(kTable + 4 * i, kThresholds[i], "rank thresholds");
    image->f32(0x8C07AFE0, 320.0f, "panel x");
    image->f32(0x8C07AFE4, 240.0f, "panel y");
    image->f32(0x8C07AFE8, 0.75f, "panel z");
    image->f32(0x8C07A810, 0.625f, "line depth");
    uint32_t n = 0;
    // Each line gets its own height, 100, 110, 120 and so on, so a mix-up of two lines would show
    // in the placement.
    for (const uint32_t y : {0x8C07AA6Cu, 0x8C07AAE4u, 0x8C07AC48u, 0x8C07AC94u, 0x8C07AC9Cu, 0x8C07ACD4u, 0x8C07AD14u,
                             0x8C07B180u, 0x8C07B18Cu})
      image->f32(y, 100.0f + 10.0f * static_cast<float>(n++), "line y");
    volume_ = std::make_unique<testkit::DispatchDouble>(kSequenceSetVolume);
    volume_->direct();
    // The placement double writes what the real one would for (x, y).
    callee(kScreenPlace).answers([](const CallArgs& a) {
      guest::write32(a.int_words[1], a.float_words[0]);
      guest::write32(a.int_words[1] + 4, a.float_words[1]);
      return CallResult{};
    });
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, kRecords + 0x200 * p);
      // These start patterns have bits on both sides of the change, so a test sees what is set or
      // cleared and also what must be kept.
      guest::write8(kRecords + 0x200 * p, 0x41);
      guest::write8(kRecords + 0x200 * p + 7, 0x5A);
      guest::write8(game::player::kPlayerInput + 2 * p, 0xFF);
      guest::write8(game::player::kPlayerInput + 2 * p + 1, 0x70);
      // The largest 32-bit value, which no score in these tests reaches.
      guest::write32(kNextExtend + 4 * p, 0xFFFFFFFF);
    }
    guest::write8(game::enemies::kBossState, 1);
    // With a time of 0 there is no time bonus unless a test sets one.
    guest::write16(game::enemies::kBossTime, 0);
    guest::write8(game::core::kSceneId, 7);
  }
  // The results screen's data: the one task of list 0.
  uint32_t screen() const { return stage(); }
  // Follows the links from the list's head; the heads lie 8 bytes apart. A task that has ended but
  // is not yet removed still counts.
  uint32_t tasks(int32_t list) const {
    uint32_t n = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * static_cast<uint32_t>(list)); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      ++n;
    return n;
  }
  std::vector<uint32_t> sounds() {
    std::vector<uint32_t> s;
    for (const auto& c : calls(callee::kSoundPlay))
      s.push_back(c.words[1]);
    return s;
  }
  // Frames until the screen's task ends, at most the limit; then the frame
  // that removes the ended tasks.
  int run(int limit) {
    int frames = 0;
    // The list is tested first because screen() has no task to point at once it is empty. The
    // removing frame after the loop is not counted, and a result equal to the limit means the
    // screen did not end.
    while (tasks(0) != 0 && guest::read8(screen() - game::core::kTaskHeader + game::core::kTaskCountdown) == 0 &&
           frames < limit) {
      frame();
      ++frames;
    }
    frame();
    return frames;
  }

  std::unique_ptr<testkit::DispatchDouble> volume_;
};

TEST_F(ResultsTest, OnePlayersScreenShowsItsLinesInTurnAndEndsAfter532Frames) {
  guest::write8(kJoinedPlayers, 1);
  // A boss time of 12 pays 120,000, which makes the score 1,120,003. Less the 600,000 of chapter
  // 1, chapter 2 has 520,003; that reaches 500,000 but not 900,000, so the rank is 1.
  guest::write16(game::enemies::kBossTime, 12);
  guest::write32(kPlayerScore, 1000003);
  guest::write32(kChapterScores + 8, 600000);
  guest::write16(kMaxChain, 17);
  game::resultsStart(kTable);
  const uint32_t S = screen();
  ASSERT_NE(S, 0u);
  EXPECT_EQ(text_at(S + kResultsBonusText), "120000");
  // Both ships are held, although only player 0 has joined.
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_EQ(guest::read8(kBattleFlags), 0x0A);
  for (uint32_t p = 0; p < 2; ++p) {
    // Bits 0x0A are added to the 0x41 from SetUp, giving 0x4B.
    EXPECT_EQ(guest::read8(kRecords + 0x200 * p), 0x4B) << p;
    EXPECT_EQ(guest::read8(kRecords + 0x200 * p + 7), 0) << p;
    // Bits 0x70 are cleared in both input bytes: 0xFF becomes 0x8F, and 0x70 becomes 0.
    EXPECT_EQ(guest::read8(game::player::kPlayerInput + 2 * p), 0x8F) << p;
    EXPECT_EQ(guest::read8(game::player::kPlayerInput + 2 * p + 1), 0x00) << p;
  }
  ASSERT_EQ(calls(callee::kSoundEffect).size(), 1u);
  EXPECT_EQ(calls(callee::kSoundEffect)[0].words[1], 21u);

  // Each line's sound at its step: the three headings, then the values.
  std::vector<std::pair<int, uint32_t>> heard;
  int f = 0;
  // The loop counter is captured by reference, so each sound is noted with the frame it is played
  // in. The steps come 47 frames apart, from 93 to 328.
  callee(callee::kSoundPlay).answers([&](const CallArgs& a) {
    heard.push_back({f, a.int_words[1]});
    return CallResult{};
  });
  std::vector<uint32_t> drawn;
  callee(kTextDraw).answers([&](const CallArgs& a) {
    drawn.push_back(a.int_words[1]);
    return CallResult{};
  });
  for (f = 1; f <= 328; ++f)
    frame();
  // The lists are drawn by hand once, after the last frame, so drawn holds the text of a single
  // pass.
  for (int32_t l = 0; l < 6; ++l)
    game::taskDrawList(l);
  const std::vector<std::pair<int, uint32_t>> expected = {{93, 27},  {140, 25}, {187, 27},
                                                          {234, 25}, {281, 27}, {328, 25}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(guest::read32(kPlayerScore), 1120003u);
  EXPECT_EQ(guest::read32(kChapterScores + 16), 520003u);
  EXPECT_EQ(text_at(S + kResultsScoreText), "520003");
  EXPECT_EQ(text_at(S + kResultsChainText), "17");
  EXPECT_EQ(guest::read8(S + kResultsRank), 1);
  // The frame the rank appears: all seven lines drawn, at full alpha.
  const std::vector<uint32_t> lines = {
      0x8C0D155B, S + kResultsBonusText, 0x8C0D1592, S + kResultsScoreText, S + kResultsChainText,
      0x8C0D15AB, kRankNames + 16};
  EXPECT_EQ(drawn, lines);
  ASSERT_EQ(calls(kSpriteDraw).size(), 2u);
  EXPECT_EQ(calls(kSpriteDraw)[1].words[1], 0x11B01u);
  EXPECT_EQ(tasks(4), 7u);
  EXPECT_EQ(guest::read8(S + kResultsAlpha), 255);
  // List 4's head lies at 4 * 8 = 32; its first task is the first line made, which has the first
  // height from SetUp.
  const uint32_t line = guest::read32(game::core::kTaskLists + 32) + game::core::kTaskHeader;
  EXPECT_EQ(guest::read_float(line + kResultsTextPlace + 4), 100.0f);
  EXPECT_EQ(guest::read_float(line + kResultsTextScale), 1.0f);

  // The darkness rose to 255 a step at a time; the music faded.
  const auto& fades = calls(kFadeSet);
  // One call for each level from 1 to 255. The same count at the end of the test shows that the
  // screen was not brightened again.
  ASSERT_EQ(fades.size(), 255u);
  EXPECT_EQ(fades.front().words[0], 1u);
  EXPECT_EQ(fades.back().words[0], 255u);
  ASSERT_EQ(volume_->calls().size(), 2u);
  EXPECT_EQ(volume_->calls()[1].words[0], 7u);
  // The argument carries a signed byte, so it is narrowed before the comparison.
  EXPECT_EQ(static_cast<int8_t>(volume_->calls()[1].words[1]), -127);
  EXPECT_EQ(volume_->calls()[1].words[2], 0x4000u);

  // 328 of the 532 frames have already run, which leaves 204.
  EXPECT_EQ(run(1000), 532 - 328);
  EXPECT_EQ(tasks(4), 0u);
  EXPECT_EQ(calls(kStageUnlock).size(), 1u);
  EXPECT_EQ(calls(callee::kSoundStopAll).size(), 1u);
  // Chapters 1 to 4 leave the ships held and the screen black.
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_EQ(calls(kFadeSet).size(), 255u);
}

TEST_F(ResultsTest, AOrBHeldOnAJoinedPlayersPadMakesFiveStepsAFrame) {
  struct Case {
    uint32_t pad, joined, held;
    int frames;
  } cases[] = {
      {0, 1, 0x04, 107}, // 532 steps, five a frame
      {1, 3, 0x02, 107},
      {1, 1, 0x04, 532}, // player 1 is not in play
      {0, 1, 0x01, 532}, // C does not speed up
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the scoring flag and both pads are reset before each start;
    // otherwise a button held in one case would speed up the next.
    guest::write8(kScoringOff, 0);
    guest::write8(kJoinedPlayers, static_cast<uint8_t>(c.joined));
    pad(0, 0, 0);
    pad(1, 0, 0);
    pad(c.pad, c.held, 0);
    game::resultsStart(kTable);
    EXPECT_EQ(run(1000), c.frames) << c.pad << " " << c.held;
    // The lines follow the screen out on its last frame.
    EXPECT_EQ(tasks(4), 0u) << c.pad << " " << c.held;
  }
}

TEST_F(ResultsTest, ChapterFiveDarkensTo100BringsTheScreenBackAndFreesTheShips) {
  guest::write8(game::core::kSceneId, 10);
  guest::write8(kJoinedPlayers, 2);
  // Player 0 is not in play, so this 99 must not turn up in the score line.
  guest::write32(kPlayerScore, 99);
  guest::write32(kPlayerScore + 4, 4321);
  game::resultsStart(kTable);
  // The address is kept because run() removes the task; the score text is read from its memory
  // afterwards.
  const uint32_t S = screen();
  // No shot state is taken from the ships in the last chapter.
  EXPECT_EQ(guest::read8(kRecords), 0x41);
  EXPECT_EQ(guest::read8(game::player::kPlayerInput), 0xFF);
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_EQ(run(1000), 532);
  EXPECT_TRUE(volume_->calls().empty());
  EXPECT_TRUE(calls(callee::kSoundStopAll).empty());
  // Unlike in the earlier chapters, the hold is lifted when the screen ends.
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 0);
  const auto& fades = calls(kFadeSet);
  ASSERT_FALSE(fades.empty());
  uint32_t top = 0;
  // The highest level and the last one together show the course: up to 100, then back to 0.
  for (const auto& c : fades)
    top = std::max(top, c.words[0]);
  EXPECT_EQ(top, 100u);
  EXPECT_EQ(fades.back().words[0], 0u);
  // Player 1 played alone: its chapter score is the one shown.
  EXPECT_EQ(text_at(S + kResultsScoreText), "4321");
}

// The flag has to stop both starts before they change anything: no task, no hold, no flags, and
// the ship record as SetUp left it.
TEST_F(ResultsTest, NeitherScreenStartsWhileScoringIsOff) {
  guest::write8(kScoringOff, 1);
  guest::write8(kJoinedPlayers, 1);
  game::resultsStart(kTable);
  game::remainBonusStart();
  EXPECT_EQ(tasks(0), 0u);
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 0);
  EXPECT_EQ(guest::read8(kBattleFlags), 0);
  EXPECT_EQ(guest::read8(kRecords), 0x41);
  EXPECT_TRUE(calls(callee::kSoundEffect).empty());
}

// Holding the ships must not depend on the screen's task. Player 0's missing record is skipped,
// yet its input is still masked and player 1's record still changed.
TEST_F(ResultsTest, WithoutTaskMemoryOrAShipRecordTheStartStillHoldsTheShips) {
  guest::write32(game::player::kPlayers, 0);
  {
    testkit::AllocationSwitch memory;
    // Zero allocations may succeed, so the first one already fails. The braces end the switch
    // before the checks.
    memory.fail_after(0);
    game::resultsStart(kTable);
  }
  EXPECT_EQ(tasks(0), 0u);
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_EQ(guest::read8(kBattleFlags), 0x0A);
  EXPECT_EQ(guest::read8(kRecords + 0x200), 0x4B);
  EXPECT_EQ(guest::read8(game::player::kPlayerInput), 0x8F);
  EXPECT_EQ(calls(callee::kSoundEffect).size(), 1u);
}

TEST_F(ResultsTest, ABossNotFoughtPaysNoTimeBonusButTheLineStillShows) {
  guest::write8(kJoinedPlayers, 1);
  guest::write8(game::enemies::kBossState, 0);
  guest::write16(game::enemies::kBossTime, 30);
  guest::write32(kPlayerScore, 7);
  game::resultsStart(kTable);
  // The leftover time of 30 is cleared at the start; at 10,000 each it would have paid 300,000.
  EXPECT_EQ(guest::read16(game::enemies::kBossTime), 0);
  EXPECT_EQ(text_at(screen() + kResultsBonusText), "0");
  // 140 frames reach the second step, so the heading and its value are the two tasks in list 4.
  for (int f = 0; f < 140; ++f)
    frame();
  EXPECT_EQ(guest::read32(kPlayerScore), 7u);
  EXPECT_EQ(tasks(4), 2u);
}

TEST_F(ResultsTest, TheRankIsTheFirstThresholdReachedOrABonusRank) {
  struct Case {
    uint8_t joined, flag0, flag1;
    uint32_t score;
    uint8_t rank, count0, count1;
  } cases[] = {
      {3, 1, 1, 0, 13, 1, 1},                                   // both flags: the pair's bonus rank
      {3, 1, 0, 500000, 1, 0, 0},                               // one missing: the table, equality reaches
      {3, 0, 1, 499999, 2, 0, 0},  {1, 1, 1, 900000, 12, 1, 0}, // a lone player's flag
      {2, 1, 1, 900000, 12, 0, 1}, {1, 0, 1, 900001, 0, 0, 0},  // the other player's flag does not count
      {2, 1, 0, 100000, 2, 0, 0},
  };
  const uint32_t S = 0x8C330000;
  // The rank choice is called without a screen, so the block needs its table address first.
  guest::write32(S + kResultsTable, kTable);
  for (const Case& c : cases) {
    guest::write8(kJoinedPlayers, c.joined);
    guest::write8(kBonusRankFlag, c.flag0);
    guest::write8(kBonusRankFlag + 1, c.flag1);
    // One 16-bit write clears the bonus counts of both players, so each case counts from 0.
    guest::write16(game::stage::kBonusRankCount, 0);
    game::resultsPlayRank(S, c.score);
    EXPECT_EQ(guest::read8(S + kResultsRank), c.rank) << c.score;
    EXPECT_EQ(guest::read8(game::stage::kBonusRankCount), c.count0) << c.score;
    EXPECT_EQ(guest::read8(game::stage::kBonusRankCount + 1), c.count1) << c.score;
  }
}

TEST_F(ResultsTest, ATableThatNoScoreReachesStopsAtTheLastRankWithAText) {
  const uint32_t T = 0x8C0F6200;
  // The sixteen entries fall from 5,000,000 to 4,985,000 with no closing 0, so the table itself
  // does not end the search for a low score.
  for (uint32_t i = 0; i < 16; ++i)
    image->u32(T + 4 * i, 5000000 - 1000 * i, "thresholds without a last entry");
  const uint32_t S = 0x8C330000;
  guest::write32(S + kResultsTable, T);
  guest::write8(kJoinedPlayers, 1);
  // Entry 11 is 4,989,000 and entry 12 is 4,988,000, so the score would first reach entry 12. The
  // search stops at 11; ranks 12 and 13 are the ones given for bonus flags.
  game::resultsPlayRank(S, 4988500); // the 13th threshold would be the first reached
  EXPECT_EQ(guest::read8(S + kResultsRank), 11);
  game::resultsPlayRank(S, 1);
  EXPECT_EQ(guest::read8(S + kResultsRank), 11);
  // Entry 10 is exactly 4,990,000, and an equal score reaches it.
  game::resultsPlayRank(S, 4990000);
  EXPECT_EQ(guest::read8(S + kResultsRank), 10);
}

TEST_F(ResultsTest, ATwoPlayerScreenShowsTheCombinedScoreAndBothChains) {
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kJoinedPlayers, 3);
  guest::write8(kTwoPlayerFlag, 1);
  guest::write32(kPlayerScore, 1230005);
  guest::write32(kPlayerScore + 4, 2000007);
  guest::write16(kMaxChain, 12);
  guest::write16(kMaxChain + 2, 34);
  const uint32_t S = 0x8C330000;
  guest::write32(S + kResultsTable, kTable);
  guest::write8(S + kResultsPlayers, 3);
  // The block is placed just before a change of state, so a single step enters state 6 and fills
  // in score, chains and rank together.
  guest::write8(S + kResultsState, 5);
  guest::write16(S + kResultsCounter, 45);
  EXPECT_EQ(game::resultsStep(S), 0u);
  EXPECT_EQ(guest::read8(S + kResultsState), 6);
  // The last digits 5 and 7 stop at 9 in the combined score, while the two chapter records below
  // keep each player's own points.
  EXPECT_EQ(text_at(S + kResultsScoreText), "3230009");
  EXPECT_EQ(text_at(S + kResultsChainText), "12 34");
  EXPECT_EQ(guest::read8(S + kResultsRank), 0);
  EXPECT_EQ(guest::read32(kChapterScores + 8), 1230005u);
  EXPECT_EQ(guest::read32(kChapterScores + kChapterScoreRecord + 8), 2000007u);
}

TEST_F(ResultsTest, ALineIsPlacedAndEndsWhenItsOwnerEndsOrFadesOut) {
  guest::write8(kJoinedPlayers, 1);
  game::resultsStart(kTable);
  const uint32_t S = screen();
  game::resultsTextCreate(S, 0x8C0D1592, 12.5f, 48.0f, 1.5f);
  // No frame has run since the start, so the new line is the first task of list 4.
  const uint32_t L = guest::read32(game::core::kTaskLists + 32) + game::core::kTaskHeader;
  EXPECT_EQ(guest::read32(L + kResultsTextOwner), S);
  EXPECT_EQ(guest::read_float(L + kResultsTextPlace), 12.5f);
  EXPECT_EQ(guest::read_float(L + kResultsTextPlace + 4), 48.0f);
  EXPECT_EQ(guest::read_float(L + kResultsTextDepth), 0.625f);
  EXPECT_EQ(guest::read_float(L + kResultsTextScale), 1.5f);
  EXPECT_EQ(guest::read_float(L + kResultsTextScale + 4), 1.5f);
  EXPECT_EQ(guest::read32(L + kResultsTextText), 0x8C0D1592u);
  struct Case {
    uint8_t owner_countdown, alpha;
    // The line stays only while its owner runs and still has some alpha; either one failing ends
    // it.
    bool ends;
  } cases[] = {{0, 5, false}, {1, 5, true}, {0, 0, true}};
  // The countdown lies in the task header, in front of the data, so the header size is taken off
  // first.
  const uint32_t countdown = S - game::core::kTaskHeader + game::core::kTaskCountdown;
  const uint32_t own = L - game::core::kTaskHeader + game::core::kTaskCountdown;
  for (const Case& c : cases) {
    guest::write8(countdown, c.owner_countdown);
    guest::write8(S + kResultsAlpha, c.alpha);
    // Cleared for each case, so an end set by the case before is not mistaken for this one's.
    guest::write8(own, 0);
    game::resultsTextUpdate(L);
    EXPECT_EQ(guest::read8(own) != 0, c.ends) << int{c.owner_countdown} << " " << int{c.alpha};
  }
}

TEST_F(ResultsTest, ThePanelIsDrawnUntilTheScreenLeavesItsLastState) {
  const uint32_t S = 0x8C330000;
  guest::write8(S + kResultsAlpha, 85);
  for (const uint8_t state : {uint8_t{14}, uint8_t{15}}) {
    guest::write8(S + kResultsState, state);
    game::resultsDraw(S);
  }
  const auto& d = calls(kSpriteDraw);
  // Two sprites from two calls: state 14 draws both parts of the panel, and state 15 draws
  // nothing.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].words[0], 0x2500000Cu);
  EXPECT_EQ(d[0].words[1], 0x11B00u);
  EXPECT_EQ(d[1].words[1], 0x11B01u);
  EXPECT_EQ(d[1].words[2], S + kResultsPanel);
  // The screen's alpha of 85 ends up in the fourth byte of the sprite colour.
  EXPECT_EQ(guest::read8(game::draw::kSpriteColorA + 3), 85);
}

TEST_F(ResultsTest, TheShipsBonusPaysHalfAMillionAShipAndKeepsTheShips) {
  guest::write8(game::core::kSceneId, 10);
  guest::write8(kJoinedPlayers, 2);
  // Player 0's four ships and its score are there to show that a player who is not in play gets
  // nothing.
  guest::write8(game::player::kLives, 4);
  guest::write8(game::player::kLives + 1, 3);
  guest::write32(kPlayerScore, 11);
  guest::write32(kPlayerScore + 4, 2000002);
  game::remainBonusStart();
  ASSERT_EQ(tasks(0), 1u);
  // Held in every chapter, the last one too.
  EXPECT_EQ(guest::read8(kRecords), 0x4B);
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_TRUE(calls(callee::kSoundEffect).empty());
  EXPECT_EQ(run(1000), 343);
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{27, 25}));
  EXPECT_EQ(guest::read32(kPlayerScore), 11u);
  // Three ships at 500,000 each add 1,500,000 to 2,000,002. The whole-game entry of player 1's
  // record is brought up to the same total.
  EXPECT_EQ(guest::read32(kPlayerScore + 4), 3500002u);
  EXPECT_EQ(guest::read32(kChapterScores + kChapterScoreRecord), 3500002u);
  EXPECT_EQ(guest::read32(kChapterScores), 0u);
  EXPECT_EQ(guest::read8(game::player::kLives + 1), 3);
  // The ships are still held after the task has ended, and no unlock is called, unlike at the end
  // of the results screen.
  EXPECT_EQ(guest::read8(kPlayerHoldMask), 3);
  EXPECT_EQ(tasks(4), 0u);
  EXPECT_TRUE(calls(kStageUnlock).empty());
}

} // namespace
} // namespace stagetest
