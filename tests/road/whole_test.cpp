// The whole road in one run, as a player meets it: the boot scene, the logos
// and the title, the attract demo and the rankings once round, the logos and
// the title again; then a game from the main menu and mode select through
// chapter 1 with its boss, the ships' sequence and the results; chapter 2,
// which a second player joins, with its boss, its ships' sequence and its
// results; chapter 3 with its mid-boss, the ships' first flight, the ring
// boss, the second flight and the results; chapter 4 with the sky, the
// fortress, its wheel and its core, both flights and the results; chapter 5
// with its boss, the final battle, the closing and the ships' flight; the
// ending with its credits, the rankings with the play-data page, the logos
// and the title.
#include "tests/road/road.h"

namespace {

using namespace road;

// Presses of `button` for three frames every `step` frames from `from` to
// `to`.
std::string every(uint64_t step, uint64_t from, uint64_t to, const std::string& button) {
  std::string out;
  for (uint64_t f = from; f <= to; f += step)
    out += (out.empty() ? "" : ",") + button + "@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return out;
}

// Each leg's presses from its own scene's start.
// The title: start on its press-start screen, then through the main menu and
// both mode-select panels (kStartRoad without the boot scene's start).
const std::string kMenusLeg = "start@126-128,a@186-188,a@326-328,a@386-388,a@446-448,a@506-508,a@566-568";
// Chapter 1: player 1 steers under the middle at the hand-over and again
// after each lost ship's entry flight, holds the shot through the boss's
// death and the results, switches the polarity once so that the shots are of
// the other colour than the boss's, and releases homing lasers every half
// second from the boss's coming.
const std::string kChapter1Leg = [] {
  std::string leg = "a@700-6950,b@800-802";
  for (const int f : {700, 1407, 1969, 2275, 2581, 3018, 3324, 3630, 3946, 4702, 5008, 5314, 5620})
    leg += ",right@" + std::to_string(f) + "-" + std::to_string(f + 9);
  for (int f = 2000; f <= 6500; f += 30)
    leg += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return leg;
}();
// Chapter 2: player 1 switches its polarity back to the first colour, the one
// that opens core A's cover, and a second player joins and switches to the
// other, core B's. Each stays where its ship enters, player 1 under core A
// and player 2 under core B, and after each loss comes back there; both
// fire and release homing lasers every half second from the boss's coming.
const std::string kChapter2Leg = "b@100-102,a@1470-7719," + every(30, 1500, 7499, "x");
const std::string kChapter2Second = "2start@200-202,2b@400-402,2a@1470-7719," + every(30, 1515, 7499, "2x");
// Chapter 3: both fire from the mid-boss's end on (it holds the stage until
// its time is up), through the ships' first flight, and release homing
// lasers every third of a second from the ring boss's coming.
const std::string kChapter3Leg = "a@4340-6785," + every(20, 5340, 5759, "x");
const std::string kChapter3Second = "2a@4340-6785," + every(20, 5350, 5759, "2x");
// Chapter 4: both fire all through, player 1 switches to the other colour,
// and both release homing lasers every half second from the fortress's guns
// to the core's death.
const std::string kChapter4Leg = "a@10-22000,b@110-112," + every(30, 10000, 21000, "x");
const std::string kChapter4Second = "2a@10-22000," + every(30, 10015, 21015, "2x");
// Chapter 5: player 2 switches back to the first colour; both fire through
// the boss's three phases and release homing lasers in its first and third,
// player 1 steps right under the core, and both steer left out of the final
// battle's spirals.
const std::string kChapter5Leg =
    "a@80-4280,right@2180-2189,left@4700-4770," + every(30, 2210, 2630, "x") + "," + every(30, 3090, 3980, "x");
const std::string kChapter5Second =
    "2b@100-102,2a@280-4280,2left@4700-4770," + every(30, 2225, 2645, "2x") + "," + every(30, 3105, 3995, "2x");
// The rankings after the ending: a press closes the play-data page, B leaves.
const std::string kRankingsLeg = "a@292-294,b@492-494";

// Where each leg is placed: the first frame of its scene when the leg was
// written. Chapter 2's escorts now send their flyers one by one, and the
// scenes from chapter 4 on start up to 46 frames earlier than these; the
// legs, which hold their fire and lasers over long stretches, do not mind.
constexpr uint64_t kTitleAgain = 10386, kChapter1 = 11045, kChapter2 = 15287, kChapter3 = 19345, kChapter4 = 26045,
                   kChapter5 = 46973, kRankings = 63257;
// The scenes' first frames: the boot scene, the logos, the title, the
// attract demo (chapter 1 with its recording), the rankings, the logos and
// the title again, the main menu and mode select, chapters 1 to 5, the
// ending, the rankings, the logos and the title.
const std::vector<uint64_t> kStarts = {15,        103,       574,   1504,  5405,  9915,  kTitleAgain, 10602, kChapter1,
                                       kChapter2, kChapter3, 26040, 46961, 62309, 63211, 63813,       64284};
constexpr uint64_t kRankingsStart = 63211, kFrames = 64284 + 100;

// What the run says, with why.
const char* const kExpected[] = {
    // Chapter 3's mid-boss sends its rows of solid blocks while the lanes
    // still send theirs.
    "game: more than 128 scenery polygons in one frame; the rest are not solid\n",
};

// The presses of the road, each leg placed where its scene starts: player
// 1's, or player 2's (the recorded input holds player 1's alone, so its
// replay takes player 2's again).
std::string road_presses(bool second) {
  if (second)
    return shifted(kChapter2Second, kChapter2) + "," + shifted(kChapter3Second, kChapter3) + "," +
           shifted(kChapter4Second, kChapter4) + "," + shifted(kChapter5Second, kChapter5);
  return "start@100-102," + shifted(kMenusLeg, kTitleAgain) + "," + shifted(kChapter1Leg, kChapter1) + "," +
         shifted(kChapter2Leg, kChapter2) + "," + shifted(kChapter3Leg, kChapter3) + "," +
         shifted(kChapter4Leg, kChapter4) + "," + shifted(kChapter5Leg, kChapter5) + "," +
         shifted(kRankingsLeg, kRankings);
}

TEST_F(Road, TheWholeRoadFromBootThroughTheAttractLoopAndFiveChaptersTheEndingAndTheRankingsToTheTitle) {
  if (kSanitized)
    GTEST_SKIP() << "the whole road runs in the release build; its parts run under AddressSanitizer";
  const fs::path gdi = make_disc("road-whole");
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kFrames);
  // Infinite ships, and the homing lasers' charge always full.
  const std::string tweaks = "SORVANE_TWEAKS=lives,charge";
  const testkit::RunResult r = run(gdi,
                                   {"--frames", frames, "--press", road_presses(false) + "," + road_presses(true),
                                    "--record-input", "input.txt", "--saves", "card"},
                                   {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1",
                                    "SORVANE_COUNT_FILE=" + counted.string(), tweaks});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 3, 2, 4})) << r.out;
  ASSERT_EQ(s.size(), kStarts.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    EXPECT_EQ(s[i].frame, kStarts[i]) << "scene " << s[i].value;
  expect_a_render_but_for_the_save(r.out, read_streams(streams), s, kRankingsStart, kFrames);
  expect_quiet(without_said(r.err, kExpected));
  expect_only_road_routines(r.out);
  // Each chapter's boss dies by the players' shots and lasers: chapter 1's,
  // the fall of both of chapter 2's cores, chapter 3's ring boss, chapter
  // 4's core before its time is up (the fortress's death sequence would come
  // after the results), chapter 5's boss; then the final battle, the ships'
  // flight, the credits' roll and the play-data page; each player joins
  // once.
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["bossDeathCreate"], 4u);
  EXPECT_GT(n["ch2BossPart45Fall"], 0u);
  EXPECT_GT(n["ch2BossPart67Fall"], 0u);
  EXPECT_GT(n["ch3BossSpinDown"], 0u);
  EXPECT_EQ(n["ch4CoreDestroy"], 1u);
  EXPECT_EQ(n["ch4ShipsBUpdate"], 494u);
  EXPECT_EQ(n["ch5BossDestroy"], 1u);
  EXPECT_EQ(n["ch5FinalCreate"], 1u);
  EXPECT_EQ(n["ch5Ships"], 1u);
  EXPECT_GT(n["endingRollUpdate"], 0u);
  EXPECT_GT(n["rankingPlayDataDraw"], 0u);
  EXPECT_EQ(n["playerJoin"], 2u);

  // The replay starts from a card as empty as the first run's.
  const testkit::RunResult again = run(
      gdi, {"--frames", frames, "--replay-input", "input.txt", "--press", road_presses(true), "--saves", "card-again"},
      {tweaks, "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

} // namespace
