// Game over and continue, without the lives tweak: the ship stands still
// where chapter 2's enemies come and loses all three ships to them; the
// continue offer's countdown is taken once by a start press with a credit,
// and the second time runs out; the game over's fade and sound, and the game
// leaves for the title (a practice game) or the rankings with the run's
// play-data page (a game from mode select).
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace stage = game::stage;

constexpr uint32_t kLives = game::player::kLives;
constexpr uint32_t kWords[] = {stage::kJoinedPlayers,
                               stage::kPlayerOutMask,
                               stage::kContinueMask,
                               stage::kNameEntryMask,
                               stage::kScoringOff,
                               stage::kCredits,
                               kLives,
                               game::draw::kFadeLock,
                               game::core::kSoundHold,
                               game::core::kAfterGameRanking};

// The carried functions of a player out of ships and of the game over; the
// name entry's are not reached here: a practice game has none, and a game
// from mode select gives one only for a score that takes a ranking place (the
// lowest of the tables' defaults is 81,000), which a ship that stands still
// does not make. The whole road types a name at the ending, and the ranked
// game over below lets its entry run out.
const std::map<std::string, std::string> kNoNameEntry = {{"nameEntryStart", "no ranking score on this road"},
                                                         {"nameEntryTask", "no name entry"},
                                                         {"nameEntryInput", "no name entry"},
                                                         {"nameEntryConfirm", "no name entry"},
                                                         {"nameEntryBack", "no name entry"},
                                                         {"nameEntryEnd", "no name entry"},
                                                         {"nameEntryFinish", "no name entry"},
                                                         {"nameEntryFilter", "no name entry"},
                                                         {"nameEntryChar", "no name entry"},
                                                         {"nameEntryIndex", "no name entry"},
                                                         {"nameEntrySpaceDraw", "no name entry"},
                                                         {"nameEntryBackDraw", "no name entry"},
                                                         {"nameEntryEndDraw", "no name entry"},
                                                         {"nameEntryDraw", "no name entry"}};

std::set<std::string> end_of_game_functions() {
  return carried_functions("game/stage", {"playerOut", "continue", "gameOver", "nameEntry"});
}

// The frames on which a peeked byte took each of its values after `from`.
std::vector<std::pair<uint64_t, uint32_t>> changes(const std::string& out, uint32_t address, uint64_t from) {
  std::vector<std::pair<uint64_t, uint32_t>> v;
  for (const Peeked& p : peeks(out, address))
    if (p.frame > from)
      v.emplace_back(p.frame, p.value);
  return v;
}

using Changes = std::vector<std::pair<uint64_t, uint32_t>>;

class GameOver : public Road {
protected:
  void SetUp() override {
    Road::SetUp();
    for (const uint32_t a : kWords)
      peeks_.push_back(peek_word(a));
  }
};

// A practice game of chapter 2: the ship loses its three ships from frame
// 1236 on; 60 frames after the last the offer opens (1901), a start press
// takes it on frame 2001 and the ship is back with its ships; they go too,
// the second offer (2956) runs its 1278 frames out (4234), and the game over
// fades to black with sound 59, its task runs 180 + 122 frames and the game
// goes back to the title (4537). Under AddressSanitizer the run stops after
// the continue.
constexpr uint64_t kPracticeFrames = kSanitized ? 2100 : 5100;
const std::string kPracticePresses = practice_presses(2) + ",start@2000-2002";

TEST_F(GameOver, APracticeGameTakesAContinueThenItsGameOverGoesBackToTheTitle) {
  const fs::path gdi = make_disc("road-practice-game-over");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kPracticeFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kPracticePresses, "--record-input", "input.txt", "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  expect_a_render_each_frame(read_streams(streams), s, kPracticeFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  constexpr uint64_t kChapter = 930;
  EXPECT_EQ(changes(r.out, kLives, kChapter).front(), (std::pair<uint64_t, uint32_t>{1236, 1}));
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("creditUse"), 1u);
  if (kSanitized) {
    ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7})) << r.out;
    EXPECT_EQ(changes(r.out, stage::kContinueMask, kChapter), (Changes{{1901, 1}, {2001, 0}}));
    return;
  }
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter);
  EXPECT_EQ(s[4].frame, 4537u);
  // Three ships, back to three with the continue, and three again; the
  // title leaves the words as the game over left them. (The destroyed
  // enemies' death bullets fly: the second ship is lost on frame 1558, since
  // the enemy lasers' end sparks show in the play area and take their random
  // draws.)
  EXPECT_EQ(changes(r.out, kLives, kChapter), (Changes{{1236, 1}, {1558, 0}, {2001, 2}, {2307, 1}, {2650, 0}}));
  EXPECT_EQ(changes(r.out, stage::kJoinedPlayers, kChapter), (Changes{{1841, 0}, {2001, 1}, {2896, 0}}));
  EXPECT_EQ(changes(r.out, stage::kPlayerOutMask, kChapter), (Changes{{1841, 1}, {2001, 0}, {2896, 1}, {4234, 3}}));
  // The offer opens 60 frames after the last ship; the countdown runs out
  // 1278 frames after it opened.
  EXPECT_EQ(changes(r.out, stage::kContinueMask, kChapter), (Changes{{1901, 1}, {2001, 0}, {2956, 1}, {4234, 0}}));
  EXPECT_TRUE(changes(r.out, stage::kNameEntryMask, kChapter).empty()) << "a practice game enters no name";
  // The game over: scoring off, the fade locked and the sound held from its
  // first frame; all let go on its last, 302 frames on, and the title.
  EXPECT_EQ(changes(r.out, stage::kScoringOff, kChapter), (Changes{{4234, 1}, {4536, 0}}));
  EXPECT_EQ(changes(r.out, game::draw::kFadeLock, kChapter), (Changes{{4234, 1}, {4537, 0}}));
  EXPECT_EQ(changes(r.out, game::core::kSoundHold, kChapter), (Changes{{4234, 1}, {4536, 0}}));
  EXPECT_TRUE(changes(r.out, game::core::kAfterGameRanking, kChapter).empty()) << "no rankings after practice";
  EXPECT_EQ(n.at("gameOverCheck"), 1u);
  EXPECT_EQ(n.at("gameOverTask"), 303u) << "180 frames of state 0, 122 of state 1, and its last";
  EXPECT_EQ(n.at("soundStopAll"), 1u);
  EXPECT_EQ(n.at("continueStart"), 2u);
  EXPECT_EQ(n.at("playerOut"), 2u);
  EXPECT_EQ(n.at("continueCountSound"), 11u) << "the first offer's digit 9, and ten of the second";
  expect_entered(n, end_of_game_functions(), kNoNameEntry);

  const testkit::RunResult again =
      run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", practice_card(gdi, "card-replay")},
          {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// The continue offer's countdown on the second offer, drawn in a window: the
// digit 7, in the 32 frames of every 128 that show it.
TEST_F(GameOver, TheContinueCountdownLooksAsItsReference) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run of 3282 frames: the practice game over's headless part stands for it";
  const fs::path gdi = make_disc("road-continue-shot");
  const std::string card = practice_card(gdi);
  const testkit::RunResult r =
      run(gdi, {"--frames", "3282", "--press", kPracticePresses, "--saves", card, "--window", "--unthrottled",
                "--scale", "1", "--screenshot-at", "3281", "--screenshot-path", "shot.ppm"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 7})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot.ppm", "continue-countdown.ppm");
}

// A game from mode select: the ship stands still where chapter 1's enemies
// come and loses its three ships to them; the start press takes the offer
// with one of the three credits, the ships go again, the countdown runs out,
// and the game over leads to the rankings, with the after-game flag and the
// demo flag set, and their play-data page.
TEST_F(GameOver, AGameFromModeSelectEndsInTheRankingsAfterItsContinue) {
  if (kSanitized)
    GTEST_SKIP() << "5880 frames: the practice game over stands for it";
  const fs::path gdi = make_disc("road-game-over");
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kFrames = 5880;
  const testkit::RunResult r = run(
      gdi, {"--frames", std::to_string(kFrames), "--press", kStartRoad + ",start@3200-3202", "--saves", "card-game"},
      {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  EXPECT_EQ(s[4].frame, 1233u);
  EXPECT_EQ(s[5].frame, 5808u);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  const uint64_t chapter1 = s[4].frame;
  // Three ships, the first lost some 690 frames in; three again with the
  // continue, the ship back by its entry flight, and lost again.
  EXPECT_EQ(changes(r.out, kLives, chapter1), (Changes{{1920, 1}, {2341, 0}, {3201, 2}, {3592, 1}, {3907, 0}}));
  EXPECT_EQ(changes(r.out, stage::kCredits, chapter1), (Changes{{3201, 2}})) << "the continue's credit";
  EXPECT_EQ(changes(r.out, stage::kContinueMask, chapter1), (Changes{{3111, 1}, {3201, 0}, {4227, 1}, {5505, 0}}));
  EXPECT_EQ(changes(r.out, stage::kScoringOff, chapter1), (Changes{{5505, 1}, {5807, 0}}));
  // The game over sets the after-game flag on its last frame; the rankings
  // take it on their first and open the play-data page.
  EXPECT_EQ(changes(r.out, game::core::kAfterGameRanking, chapter1), (Changes{{5807, 1}, {5809, 0}}));
  const std::vector<Peeked> demo = peeks(r.out, kDemoFlag);
  ASSERT_FALSE(demo.empty());
  EXPECT_EQ(demo.back().value, 1u);
  EXPECT_EQ(demo.back().frame, 5807u);
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("creditUse"), 1u);
  EXPECT_EQ(n.at("rankingFindPlaces"), 2u) << "each time a ship is out: no place";
  EXPECT_EQ(n.at("rankingPlayData"), 1u);
  expect_entered(n, end_of_game_functions(), kNoNameEntry);
}

// The same game with the player's score held above the tables' lowest entry
// (81,000) by a poke of its third byte, from 131,072 on: a ship that stands
// still scores far less. Its last ship out, the score takes first place, so
// the name entry opens in place of the continue offer (3111); nobody types,
// and after its 1,860 frames the entry ends itself with a name of spaces,
// which the table takes; the name blinks its 92 frames, and then the offer
// opens (5065) and runs out (6343) into the game over and the rankings.
TEST_F(GameOver, AGameFromModeSelectWhoseScoreRanksTimesOutItsNameEntryThenItsContinue) {
  if (kSanitized)
    GTEST_SKIP() << "6650 frames: the practice game over stands for it";
  const fs::path gdi = make_disc("road-game-over-ranked");
  const fs::path counted = folder_ / "counts.txt";
  // Player 1's entry of the whole-game table on the normal difficulty.
  constexpr uint32_t kFirstName =
      stage::kRankingTables + stage::kRankingGroupSize * 1 + stage::kRankingEntrySize * 0 + 12;
  peeks_.push_back(peek_word(kFirstName, 4));
  char poke[40];
  std::snprintf(poke, sizeof poke, "SORVANE_POKE=0x%08X=2", stage::kPlayerScore + 2);
  constexpr uint64_t kFrames = 6650;
  const testkit::RunResult r = run(gdi, {"--frames", std::to_string(kFrames), "--press", kStartRoad, "--saves", "card"},
                                   {"SORVANE_COUNT_FILE=" + counted.string(), poke});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  EXPECT_EQ(s[5].frame, 6646u);
  expect_quiet(r.err);
  const uint64_t chapter1 = s[4].frame;
  EXPECT_EQ(changes(r.out, stage::kNameEntryMask, chapter1), (Changes{{3111, 1}, {5065, 0}}));
  EXPECT_EQ(changes(r.out, stage::kContinueMask, chapter1), (Changes{{5065, 1}, {6343, 0}}));
  EXPECT_EQ(changes(r.out, kFirstName, chapter1), (Changes{{4972, 0x20202000}}))
      << "chapter byte 0 (chapter 1), then three spaces, when the entry ends itself";
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("nameEntryStart"), 1u);
  EXPECT_EQ(n.at("nameEntryInput"), 1860u) << "every frame of the entry up to its time-out";
  EXPECT_EQ(n.at("nameEntryEnd"), 1u);
  EXPECT_EQ(n.at("nameEntryConfirm"), 1u);
  EXPECT_EQ(n.at("rankingAdd"), 1u);
  EXPECT_EQ(n.at("continueStart"), 1u) << "the offer opens when the entry has closed";
  const std::string untyped = "nobody types: the entry runs out (the whole road types a name)";
  expect_entered(n, end_of_game_functions(),
                 {{"nameEntryBack", untyped},
                  {"nameEntryIndex", untyped},
                  {"nameEntrySpaceDraw", untyped},
                  {"nameEntryBackDraw", untyped},
                  {"nameEntryEndDraw", untyped}});
}

} // namespace
