// The whole road in one run, as a player meets it: the boot scene, the logos
// and the title, the attract demo and the rankings once round, the logos and
// the title again; then a game from the main menu and mode select through
// chapter 1 with its boss, the ships' sequence and the results, chapter 2
// with its boss, its ships' sequence and its results, into chapter 3's
// stage and its mid-boss. The road stops there today: some 1200 frames into
// chapter 3 (and never in a practice game of it) the mid-boss's draw meets a
// node callback word of 0x0000000a, left by what came before; and the ring
// boss's arms shield its segments from one ship's shots, so that boss
// outlasts any run a test can afford.
#include "tests/road/road.h"

namespace {

using namespace road;

// Each leg's presses from its own scene's start.
// The title: start on its press-start screen, then through the main menu and
// both mode-select panels (kStartRoad without the boot scene's start).
const std::string kMenusLeg = "start@126-128,a@186-188,a@326-328,a@386-388,a@446-448,a@506-508,a@566-568";
// Chapter 1: player 1 steers under the middle, holds the shot through the
// boss's death and the results, and switches the polarity once so that the
// shots are of the other colour than the boss's.
const std::string kChapter1Leg = "right@700-709,a@700-5800,b@800-802";
// Chapter 2: the shot from the boss's coming on; the polarity switched back
// once core A has fallen, and four steps right under core B.
const std::string kChapter2Leg =
    "a@1470-7719,right@3864-3884,b@3894-3896,right@4786-4806,right@5164-5184,right@5470-5490";

// The scenes' first frames: the boot scene, the logos, the title, the
// attract demo (chapter 1 with its recording), the rankings, the logos and
// the title again, the main menu and mode select, chapters 1 to 3.
constexpr uint64_t kTitleAgain = 10386, kChapter1 = 11045, kChapter2 = 16838, kChapter3 = 24561;
constexpr uint64_t kFrames = kChapter3 + 1100;

// What the run says, with why.
const char* const kExpected[] = {
    // Chapter 3's mid-boss sends its rows of solid blocks while the lanes
    // still send theirs.
    "game: more than 128 scenery polygons in one frame; the rest are not solid\n",
    // Chapter 2's boss dies while one of its covers is still moving; the
    // cover ends itself on its next update (not met on the hard difficulty
    // of the chapter's own test).
    "game: a chapter 2 boss cover outlived its boss and ends\n",
};

TEST_F(Road, TheWholeRoadFromBootThroughTheAttractLoopAndTwoChaptersIntoTheThird) {
  if (kSanitized)
    GTEST_SKIP() << "the whole road runs in the release build; its parts run under AddressSanitizer";
  const fs::path gdi = make_disc("road-whole");
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const std::string presses = "start@100-102," + shifted(kMenusLeg, kTitleAgain) + "," +
                              shifted(kChapter1Leg, kChapter1) + "," + shifted(kChapter2Leg, kChapter2);
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", presses, "--record-input", "input.txt", "--saves", "card"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 3, 2, 4, 5, 6, 7, 8})) << r.out;
  const std::vector<uint64_t> starts = {15,          103,   574,       1504,      5405,     9915,
                                        kTitleAgain, 10602, kChapter1, kChapter2, kChapter3};
  for (std::size_t i = 0; i < s.size(); ++i)
    EXPECT_EQ(s[i].frame, starts[i]) << "scene " << s[i].value;
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(without_said(r.err, kExpected));
  expect_only_road_routines(r.out);

  // The replay starts from a card as empty as the first run's.
  const testkit::RunResult again =
      run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", "card-again"},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

} // namespace
