// Two players: a second controller joins chapter 1 by its start press with a
// credit, both ships play on, and chapter 1's boss takes both players' ships;
// their offers run out together, the game over leads to the rankings, whose
// play-data page a press closes, and the tables open on the two-player game's
// page (the table a two-player game opens on is the rankings' unit tests').
#include "game/player/globals.h"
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

// Each call of the ship's model draw, with the player record it draws (r4).
const std::string kLogShipDraws = "SORVANE_LOG_CALLS=0x8C075720";

// The frames on which each player's ship was drawn, from the logged calls
// and the peeked record pointers; draws of any other record are counted.
struct ShipDraws {
  std::set<uint64_t> frames[2];
  uint64_t others = 0;
};
ShipDraws ship_draws(const std::string& out, const std::string& err) {
  const std::vector<Peeked> records[2] = {peeks(out, game::player::kPlayers), peeks(out, game::player::kPlayers + 4)};
  const std::regex call("call shipModelDraw at frame ([0-9]+): r4 ([0-9a-f]{8})");
  ShipDraws d;
  for (auto m = std::sregex_iterator(err.begin(), err.end(), call); m != std::sregex_iterator(); ++m) {
    const uint64_t frame = std::stoull((*m)[1]);
    const auto record = static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16));
    bool whose = false;
    for (int p = 0; p < 2; ++p)
      if (value_on(records[p], frame) == record) {
        d.frames[p].insert(frame);
        whose = true;
      }
    d.others += whose ? 0 : 1;
  }
  return d;
}

TEST_F(Road, ASecondPlayerJoinsAndTheGameEndsOnTheTwoPlayerRankingPage) {
  const fs::path gdi = make_disc("road-two-players");
  for (const uint32_t a : {stage::kJoinedPlayers, stage::kTwoPlayerFlag, stage::kCredits, stage::kContinueMask})
    peeks_.push_back(peek_word(a));
  for (const uint32_t a : {game::player::kPlayers, game::player::kPlayers + 4})
    peeks_.push_back(peek_word(a, 4));
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const testkit::RunResult r = run(
      gdi, {"--frames", std::to_string(kFrames), "--press", kTwoPlayers, "--saves", "card-2p"},
      {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string(), kLogShipDraws});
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
  // From the join on, both ships draw, but for the frames each is lost or
  // comes back blinking; player 2's not before the join, both on the
  // screenshot's frame.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  const ShipDraws drawn = ship_draws(r.out, r.err);
  const uint64_t shown = std::min<uint64_t>(kFrames, kBothOut) - kJoin;
  EXPECT_GE(drawn.frames[0].size() * 10, shown * 8) << drawn.frames[0].size() << " of " << shown;
  EXPECT_GE(drawn.frames[1].size() * 10, shown * 8) << drawn.frames[1].size() << " of " << shown;
  EXPECT_TRUE(drawn.frames[1].empty() || *drawn.frames[1].begin() >= kJoin) << *drawn.frames[1].begin();
  EXPECT_EQ(drawn.frames[0].count(kShips) + drawn.frames[1].count(kShips), 2u);
  EXPECT_EQ(drawn.others, 0u) << "ship draws of no player's record";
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
  // Every carried function of a player's join, its ships' end, the offer and
  // the game over.
  std::set<std::string> functions =
      carried_functions("game/stage", {"playerJoinCheck", "playersJoinCheck", "playerOut", "continue", "gameOver"});
  functions.merge(carried_functions("game/menus", {"playerJoin"}));
  functions.merge(carried_functions("game/core", {"playerJoinedClear"}));
  expect_entered(n, functions, {});
}

// Both players' ships and HUDs in chapter 1, and the rankings' two-player
// page the game ends on, drawn in a window (only the shots' frames draw).
TEST_F(Road, TwoPlayersInChapterOneAndTheirRankingPageLookAsTheirReferences) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the two players' headless part stands for it";
  const fs::path gdi = make_disc("road-two-players-shot");
  constexpr uint64_t kPageShot = kTwoPlayerPage + 60;
  const std::string shots = std::to_string(kShips) + "," + std::to_string(kPageShot);
  peeks_ = ship_place_peeks();
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kPageShot + 1), "--press", kTwoPlayers, "--saves", "card-2p", "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / ("shot-" + std::to_string(kShips) + ".ppm"), "two-players.ppm");
  expect_ships(r.out, folder_, kShips);
  expect_like_reference(folder_ / ("shot-" + std::to_string(kPageShot) + ".ppm"), "two-players-ranking.ppm");
}

} // namespace
