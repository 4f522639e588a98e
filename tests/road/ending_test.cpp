// The shorter way to the road's end that the game offers: a tutorial run
// chosen at mode select plays the tutorial and then goes on to chapter 1
// (and, at chapter 2's end, to the ending's end page).
#include "game/scenes/globals.h"
#include "game/stage/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;

// The boot scene's card notice, the title's start, the main menu's new game,
// the mode-select panels, and on the last one the second row: the tutorial
// run.
const std::string kToTheTutorialRun = "start@100-102,start@700-702,a@760-762,a@900-902,a@960-962,a@1020-1022,"
                                      "a@1080-1082,down@1110-1112,a@1140-1142";
constexpr uint64_t kFrames = 2560;

TEST_F(Road, ATutorialRunPlaysTheTutorialThenChapter1) {
  const fs::path gdi = make_disc("road-tutorial-run");
  char run_flag[32];
  std::snprintf(run_flag, sizeof run_flag, "0x%08X", game::stage::kShortGame);
  peeks_ = {run_flag};
  const fs::path streams = folder_ / "streams.txt";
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

} // namespace
