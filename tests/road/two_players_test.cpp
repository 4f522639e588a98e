// Two players: a second controller joins chapter 1 by its start press with a
// credit, both ships play on, and chapter 1's boss takes both players' ships;
// their offers run out together, the game over leads to the rankings, whose
// play-data page a press closes, and the tables open on the two-player game's
// page (the table a two-player game opens on is the rankings' unit tests').
#include "game/stage/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace stage = game::stage;

// Player 2 joins in chapter 1's stage; player 1 closes the play-data page.
const std::string kTwoPlayers = kStartRoad + ",2start@1600-1602,a@5475-5477";
constexpr uint64_t kJoin = 1601, kShips = 1800, kBothOut = 3742, kRankings = 5383, kTwoPlayerPage = 5875;
// Under AddressSanitizer the run stops after the join, headless.
constexpr uint64_t kFrames = kSanitized ? 1900 : kTwoPlayerPage + 1;

TEST_F(Road, ASecondPlayerJoinsAndTheGameEndsOnTheTwoPlayerRankingPage) {
  const fs::path gdi = make_disc("road-two-players");
  for (const uint32_t a : {stage::kJoinedPlayers, stage::kTwoPlayerFlag, stage::kCredits, stage::kContinueMask})
    peeks_.push_back(peek_word(a));
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kFrames), "--press", kTwoPlayers, "--saves", "card-2p"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  // The join: both players in play, the two-player flag, one credit used.
  const std::vector<Peeked> joined = peeks(r.out, stage::kJoinedPlayers);
  ASSERT_GE(joined.size(), 3u) << r.out;
  EXPECT_EQ(joined[2].frame, kJoin);
  EXPECT_EQ(joined[2].value, 3u);
  const std::vector<Peeked> two = peeks(r.out, stage::kTwoPlayerFlag);
  ASSERT_FALSE(two.empty());
  EXPECT_EQ(two.back().frame, kJoin);
  EXPECT_EQ(two.back().value, 1u);
  const std::vector<Peeked> credits = peeks(r.out, stage::kCredits);
  ASSERT_FALSE(credits.empty());
  EXPECT_EQ(credits.back().value, 2u);
  EXPECT_EQ(credits.back().frame, kJoin);
  // From the join on, both ships update and draw on every frame, until both
  // are out.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  const uint64_t chapter1 = s.at(4).frame;
  EXPECT_GE(n.at("playerDraw"),
            (std::min<uint64_t>(kFrames, kBothOut) - chapter1) + (std::min<uint64_t>(kFrames, kBothOut) - kJoin));
  if (kSanitized) {
    EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
    return;
  }
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  EXPECT_EQ(s[5].frame, kRankings);
  // Player 1's last ship goes first and its offer opens; when player 2's
  // goes, the offer is both players' and its countdown starts again, to run
  // out for both together.
  ASSERT_EQ(joined.size(), 5u) << r.out;
  EXPECT_EQ(joined[3].frame, 3443u);
  EXPECT_EQ(joined[3].value, 2u);
  EXPECT_EQ(joined[4].frame, kBothOut);
  EXPECT_EQ(joined[4].value, 0u);
  const std::vector<Peeked> offers = peeks(r.out, stage::kContinueMask);
  ASSERT_EQ(offers.size(), 4u) << r.out;
  EXPECT_EQ(offers[1].frame, 3443u + 60u);
  EXPECT_EQ(offers[1].value, 1u);
  EXPECT_EQ(offers[2].frame, 3742u + 60u);
  EXPECT_EQ(offers[2].value, 3u);
  EXPECT_EQ(offers[3].frame, 3802u + 1278u);
  EXPECT_EQ(offers[3].value, 0u);
  EXPECT_EQ(n.at("continueStart"), 2u);
  EXPECT_EQ(n.at("gameOverCheck"), 2u) << "each offer's end asks; the first declares the game over";
  EXPECT_EQ(n.at("rankingPlayData"), 1u);
}

// Both players' ships and HUDs in chapter 1, and the rankings' two-player
// page the game ends on, drawn in a window (only the shots' frames draw).
TEST_F(Road, TwoPlayersInChapterOneAndTheirRankingPageLookAsTheirReferences) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the two players' headless part stands for it";
  const fs::path gdi = make_disc("road-two-players-shot");
  constexpr uint64_t kPageShot = kTwoPlayerPage + 60;
  const std::string shots = std::to_string(kShips) + "," + std::to_string(kPageShot);
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kPageShot + 1), "--press", kTwoPlayers, "--saves", "card-2p", "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / ("shot-" + std::to_string(kShips) + ".ppm"), "two-players.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(kPageShot) + ".ppm"), "two-players-ranking.ppm");
}

} // namespace
