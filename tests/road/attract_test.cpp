// The attract loop: left alone on the title, the game waits, plays its
// attract demo (chapter 1, then chapter 2 the next time round), shows the
// rankings, which run by themselves through the twelve tables of the
// difficulty, and goes back through the logos to the title, twice round.
#include "game/menus/globals.h"
#include "game/scenes/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;

// Only the boot scene's start.
const std::string kAttractLoop = "start@100-102";
// The second title after the rankings starts on frame 20201; under
// AddressSanitizer the run stops a little way into the first rankings.
constexpr uint64_t kLoopFrames = kSanitized ? 5600 : 20300;
// A frame of the first rankings that shows its table of chapter 1 (the
// second table) settled.
constexpr uint64_t kTableShot = 6000;

TEST_F(Road, TheAttractLoopGoesTwiceRoundTitleDemoRankingsAndBack) {
  const fs::path gdi = make_disc("road-attract-loop");
  peeks_ = {peek_word(game::menus::kAttractCount)};
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kLoopFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kAttractLoop},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after " + frames + " frames\n"), std::string::npos) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  // A render on every frame but the scene changes'.
  ASSERT_GE(s.size(), 2u);
  const Streams st = read_streams(streams);
  std::set<uint64_t> starts_at, missing;
  for (const Peeked& p : s)
    starts_at.insert(p.frame);
  for (uint64_t f = s[1].frame; f < kLoopFrames; ++f)
    if (starts_at.count(f) == 0 && st.frames.count(f) == 0)
      missing.insert(f);
  EXPECT_EQ(missing, std::set<uint64_t>{});
  expect_quiet(r.err);
  // No machine code but the test disc's own routines (the chapters' and
  // the rankings' background's).
  expect_only_road_routines(r.out);
  // The title's 901 frames of waiting (its count of waits raised on the
  // last, 29 frames before the demo's scene), the demo's 3901 frames (its
  // recording, then the stage with the demo flag until the demo's time is
  // up), the rankings' twelve tables, the logos, the title.
  const std::vector<Peeked> waits = peeks(r.out, game::menus::kAttractCount);
  if (kSanitized) {
    ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 3})) << r.out;
    EXPECT_EQ(s[3].frame, 1505u);
    EXPECT_EQ(s[4].frame, 5406u);
    return;
  }
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 3, 2, 4, 7, 3, 2, 4})) << r.out;
  std::vector<uint64_t> starts;
  for (const Peeked& p : s)
    starts.push_back(p.frame);
  // The logos' scene takes 472 frames, one more than when its bank held no
  // files: its load reads the two logos' sprite files.
  EXPECT_EQ(starts, (std::vector<uint64_t>{15, 103, 575, 1505, 5406, 9916, 10388, 11318, 15219, 19729, 20201}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const std::size_t title = 2 + 4 * round;
    EXPECT_EQ(s[title + 1].frame - s[title].frame, 930u) << "the title's wait, then the demo's start";
  }
  ASSERT_EQ(waits.size(), 3u) << r.out;
  EXPECT_EQ(waits[1].value, 1u);
  EXPECT_EQ(waits[1].frame, s[3].frame - 29);
  EXPECT_EQ(waits[2].value, 2u);
  EXPECT_EQ(waits[2].frame, s[7].frame - 29);
  // The demo flag stays set through the loop: the rankings run by
  // themselves and leave to the logos.
  const std::vector<Peeked> demo = peeks(r.out, kDemoFlag);
  ASSERT_FALSE(demo.empty());
  EXPECT_EQ(demo.back().value, 1u);
  EXPECT_LT(demo.back().frame, s[2].frame);
  // The rankings' carried functions ran, both times; browsing's and the
  // play-data page's are a game's (the ending's road).
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/scenes", {"sceneRanking", "ranking"}),
                 {{"rankingRowsSettle", "a table change while browsing: the ranking menu's or after a game"},
                  {"rankingPlayData", "after a game only (the ending's road)"},
                  {"rankingPlayDataUpdate", "after a game only"},
                  {"rankingPlayDataDraw", "after a game only"}});
  EXPECT_EQ(n.at("sceneRankingStart"), 2u);
  EXPECT_EQ(n.at("rankingUpdate"), 2u * 4509u) << "the twelve tables' 4509 frames, each time";
  EXPECT_EQ(n.at("rankingDraw"), n.at("rankingUpdate"));
  EXPECT_EQ(n.at("sceneLogosStart"), 3u);
  EXPECT_EQ(n.at("sceneTitleStart"), 3u);
}

// A table of the rankings in the attract loop, drawn in a window: the
// header with the table's name and the difficulty, its twenty places over
// the background.
TEST_F(Road, TheAttractLoopsRankingsShowATableAsItsReference) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run of 6000 frames: the loop's headless part stands for it";
  const fs::path gdi = make_disc("road-attract-table");
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kTableShot + 1), "--press", kAttractLoop, "--window", "--unthrottled",
                "--scale", "1", "--screenshot-at", std::to_string(kTableShot), "--screenshot-path", "shot.ppm"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 6, 3})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot.ppm", "rankings-table.ppm");
}

} // namespace
