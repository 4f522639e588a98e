// The road's end. A tutorial run chosen at mode select plays the tutorial
// and goes on to chapter 1 (and, at chapter 2's end, to the ending's end
// page). Until the chapters' roads reach their ends, the ending is reached
// from the tutorial: the next-scene byte is held at the ending's scene, so
// the tutorial's program end starts the ending; the ending then shows the
// run's end page (a tutorial run) or the credits roll (the main menu's
// tutorial), records the unlock bits, and goes on to the rankings with the
// run's play-data page, and from there back to the title.

#include "game/scenes/globals.h"
#include "game/stage/globals.h"
#include "testkit/test_disc.h"
#include "tests/road/road.h"

namespace {

using namespace road;

// The boot scene's card notice, the title's start, the main menu's new game,
// the mode-select panels, and on the last one the second row: the tutorial
// run.
const std::string kToTheTutorialRun = "start@100-102,start@700-702,a@760-762,a@900-902,a@960-962,a@1020-1022,"
                                      "a@1080-1082,down@1110-1112,a@1140-1142";
// The main menu's fifth row: the tutorial alone.
const std::string kToTheTutorial =
    "start@100-102,start@700-702,down@760-762,down@790-792,down@820-822,down@850-852,a@880-882";
constexpr uint32_t kUnlockBits = game::scenes::kUnlockBits;

TEST_F(Road, ATutorialRunPlaysTheTutorialThenChapter1) {
  const fs::path gdi = make_disc("road-tutorial-run");
  peeks_ = {peek_word(game::stage::kShortGame)};
  const fs::path streams = folder_ / "streams.txt";
  constexpr uint64_t kFrames = 2560;
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kFrames), "--press", kToTheTutorialRun, "--saves", practice_card(gdi)},
          {"SORVANE_STREAMS=" + streams.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  // Mode select's tutorial row sets the run's flag and starts the tutorial;
  // its program's end (1266 frames on) starts chapter 1, not the title.
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 11, 6})) << r.out;
  EXPECT_EQ(s[5].frame - s[4].frame, 1266u);
  const std::vector<Peeked> flag = peeks(r.out, game::stage::kShortGame);
  ASSERT_FALSE(flag.empty());
  EXPECT_EQ(flag.back().value, 1u);
  EXPECT_LT(flag.back().frame, s[4].frame + 1);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
}

class Ending : public Road {
protected:
  // A run from boot with the next-scene byte held at the ending's scene.
  testkit::RunResult run_to_the_ending(const fs::path& gdi, const std::string& card, const std::string& presses,
                                       uint64_t frames, const std::string& shots, std::vector<std::string> env) {
    char poke[48];
    std::snprintf(poke, sizeof poke, "SORVANE_POKE=0x%08X=12", game::stage::kStageNextMode);
    env.push_back(poke);
    peeks_ = {peek_word(kUnlockBits, 2), peek_word(game::core::kAfterGameRanking)};
    return run(gdi,
               {"--frames", std::to_string(frames), "--press", presses, "--saves", practice_card(gdi, card), "--window",
                "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
               std::move(env));
  }
};

TEST_F(Ending, ATutorialRunsEndPageThenTheRankingsPlayDataThenTheTitle) {
  const fs::path gdi = make_disc("road-ending-page");
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kFrames = 3450, kEndPage = 2700, kPlayData = 3000;
  const testkit::RunResult r =
      run_to_the_ending(gdi, "card-1", kToTheTutorialRun + ",a@2800-2802,a@3100-3102,b@3300-3302", kFrames,
                        std::to_string(kEndPage) + "," + std::to_string(kPlayData),
                        {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string(),
                         "SORVANE_SH4_PROFILE=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 11, 12, 3, 2})) << r.out;
  // The tutorial's 1266 frames, then the end page: the press in its first
  // state after the fade-in ends it, the 90-frame fade-out and the finish
  // (the after-game flag) 92 frames on; the save, the rankings; the play-data
  // page closed by a press, the rankings left by B, back to the logos.
  EXPECT_EQ(s[5].frame - s[4].frame, 1266u);
  const std::vector<Peeked> after = peeks(r.out, game::core::kAfterGameRanking);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[after.size() - 2].frame, 2800u + 92u);
  EXPECT_EQ(s[6].frame, 2923u);
  EXPECT_EQ(s[7].frame, 3364u);
  expect_a_render_but_for_the_save(r.out, read_streams(streams), s, s[6].frame, kFrames);
  expect_quiet(r.err);
  // The rankings' background: the simple drawer's vertices with a user word
  // run the test disc's own routine, and no other machine code runs.
  const std::set<uint32_t> reached = expect_only_road_routines(r.out);
  EXPECT_EQ(reached.count(0x8C028838), 1u) << "njCnkSimpleVertexVN1";
  const std::vector<Peeked> unlock = peeks(r.out, kUnlockBits);
  ASSERT_FALSE(unlock.empty());
  EXPECT_EQ(unlock.back().value, 2u) << "a tutorial run without continues";
  EXPECT_EQ(unlock.back().frame, s[5].frame);
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/scenes", {"ending", "sceneEnding", "rankingPlayData"}),
                 {{"endingRollUpdate", "the credits: a normal game's ending (the next test)"},
                  {"endingRollDraw", "the credits"},
                  {"endingTextDraw", "the credits' large letters"},
                  {"endingFinish", "the credits' finish"}});
  // The end page drew on each of its frames, the background none (a
  // tutorial run leaves it empty).
  EXPECT_EQ(n.at("endingTrialDraw"), n.at("endingTrialUpdate"));
  expect_like_reference(folder_ / ("shot-" + std::to_string(kEndPage) + ".ppm"), "ending-page.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(kPlayData) + ".ppm"), "ranking-play-data.ppm");
}

TEST_F(Ending, TheCreditsRollToTheirEndThenTheRankingsThenTheTitle) {
  const fs::path gdi = make_disc("road-ending-credits");
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kFrames = 4100, kCredits = 2550;
  const testkit::RunResult r = run_to_the_ending(
      gdi, "card-1", kToTheTutorial + ",a@3400-3402,down@3596-3598,b@3900-3902", kFrames, std::to_string(kCredits),
      {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 11, 12, 3, 2})) << r.out;
  // The tutorial's 1266 frames, the fade-in from white, the roll to its
  // end and the fade-out; the finish, the save and the rankings; the
  // play-data page closed by a press; in the tables a press of down
  // settles the rows on screen and sweeps the next table in, and B, once
  // that sweep has passed, leaves the rankings.
  EXPECT_EQ(s[4].frame - s[3].frame, 1266u);
  const std::vector<Peeked> after = peeks(r.out, game::core::kAfterGameRanking);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[after.size() - 2].frame, 3077u);
  EXPECT_EQ(s[5].frame, 3108u);
  // B on frame 3900, after the sweep that down began has passed; the title
  // 64 frames later, after the fade to black.
  EXPECT_EQ(s[6].frame, 3964u);
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/scenes", {"ending", "sceneEnding", "rankingPlayData"}),
                 {{"endingTrialUpdate", "the end page: a tutorial run's ending (the test above)"},
                  {"endingTrialDraw", "the end page"}});
  // Down in the tables settled both sets of rows once.
  EXPECT_EQ(n.count("rankingRowsSettle") != 0 ? n.at("rankingRowsSettle") : 0, 2u);
  expect_a_render_but_for_the_save(r.out, read_streams(streams), s, s[5].frame, kFrames);
  expect_quiet(r.err);
  const std::vector<Peeked> unlock = peeks(r.out, kUnlockBits);
  ASSERT_FALSE(unlock.empty());
  EXPECT_EQ(unlock.back().value, 9u) << "a game on the normal difficulty without continues";
  expect_like_reference(folder_ / "shot.ppm", "ending-credits.ppm");
  // The credits' picture (128 by 64 on its page of magenta and green
  // stripes) is drawn at the place's scale, 1.5 across: 192 columns wide at
  // the top of the roll.
  const Picture shot = read_ppm(folder_ / "shot.ppm");
  ASSERT_GT(shot.width, 0u);
  unsigned left = shot.width, right = 0;
  for (unsigned x = 0; x < shot.width; ++x)
    if (pixels(shot, {x, 0, x + 1, 100}, [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; }) != 0) {
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  EXPECT_NEAR(static_cast<int>(right) - static_cast<int>(left), 192, 2) << "the picture's columns " << left << " to "
                                                                         << right;
  EXPECT_GT(n.at("spriteCorners5"), 0u) << "the scaled picture's corners";
}

} // namespace
