// The whole road in one run, as a player meets it: the boot scene, the logos
// and the title, the attract demo and the rankings once round, the logos and
// the title again; then a game from the main menu and mode select through
// chapter 1 with its boss, the ships' sequence and the results; chapter 2,
// which a second player joins, with its boss, its ships' sequence and its
// results; chapter 3 with its mid-boss, the ships' first flight, the ring
// boss, the second flight and the results; chapter 4 with the sky, the
// fortress, its wheel and its core, both flights and the results; chapter 5
// with its boss, the final battle, the closing and the ships' flight; the
// ending with its credits and the pair's name typed into the rankings, the
// rankings with the play-data page, the logos and the title.
#include "game/stage/globals.h"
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
// The ending: the two players' score takes first place in the two-player
// tables, and player 1 types the pair's name. A; then C by way of a D taken
// back with B; on the third slot left past the end, back and space keys and
// right again round to E; at the complete name over to the back key and
// back to the end key, which A takes. The credits roll on under it.
const std::string kEndingLeg =
    "a@150-152,right@170-172,right@180-182,right@190-192,a@200-202,b@220-222,left@240-242,a@250-252,"
    "left@270-272,left@280-282,left@290-292,left@300-302,left@310-312,right@330-332,right@340-342,"
    "right@350-352,right@360-362,right@370-372,right@380-382,right@390-392,a@400-402,right@420-422,"
    "right@440-442,a@460-462";
// The rankings after the ending: a press closes the play-data page, B leaves.
const std::string kRankingsLeg = "a@292-294,b@492-494";

// Where each leg is placed: the first frame of its scene when the leg was
// written. Chapter 2's escorts now send their flyers one by one, and the
// scenes from chapter 4 on start up to 46 frames earlier than these; since
// the disc gives the effects, the death bullets and the hit shapes their
// values, chapter 2 ends sooner and chapter 3 starts 111 frames before its
// leg's place, chapter 5 42 and the ending 19; the legs, which hold their
// fire and lasers over long stretches, do not mind. The logos' bank loads
// its two sprite files, so each pass of the logos takes a frame or two more
// and the title comes again on frame 10388, two after its leg's place.
// Since the enemy lasers' end sparks show in the play area (their random
// draws with them) and a hit list's later spheres are read where they lie,
// chapter 2 ends sooner again: chapter 3 starts 561 frames before its leg's
// place, chapter 4 23 frames after its, chapter 5 18 after, the ending 44
// and the rankings 90 before. Since chapter 1's tree stands in view (its
// glows draw random scales while it shows), the later chapters' random
// draws differ: chapter 3 starts 3 frames sooner than it did, chapter 4 13
// and chapter 5 17 sooner, the ending and the rankings 18 later. Chapter 5's
// program ends 328 frames later since it opens the red band and pays the
// ships-left bonus after the closing pictures: the ending's and the
// rankings' legs move with it.
constexpr uint64_t kTitleAgain = 10386, kChapter1 = 11045, kChapter2 = 15287, kChapter3 = 19345, kChapter4 = 26045,
                   kChapter5 = 46973, kEnding = 62637, kRankings = 63585;
// The scenes' first frames: the boot scene, the logos, the title, the
// attract demo (chapter 1 with its recording), the rankings, the logos and
// the title again, the main menu and mode select, chapters 1 to 5, the
// ending, the rankings, the logos and the title.
const std::vector<uint64_t> kStarts = {15,        103,   575,   1505,  5406,  9916,  10388, 10602, kChapter1,
                                       kChapter2, 18781, 26055, 46974, 62611, 63513, 64141, 64613};
constexpr uint64_t kRankingsStart = 63513, kFrames = 64613 + 100;
// The frame the name goes into the table, and the shots' frames.
constexpr uint64_t kNamed = 63098, kNameShot = 62943, kTableShot = 63928;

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
         shifted(kEndingLeg, kEnding) + "," + shifted(kRankingsLeg, kRankings);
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
  // The first entry of the two-player whole-game table on the normal
  // difficulty: its chapter byte and name.
  constexpr uint32_t kFirstPairName = game::stage::kRankingTables + game::stage::kRankingGroupSize * 1 +
                                      game::stage::kRankingTableSize * 6 + 12;
  peeks_.push_back(peek_word(kFirstPairName, 4));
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
  expect_listed_unset_still_read(r.out);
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
  // The name entry: one for the pair, its five confirms and one step back,
  // and the name at the top of the table, with the ending's chapter byte.
  expect_entered(n, carried_functions("game/stage", {"nameEntry"}),
                 {{"nameEntryEnd", "the name is typed to its end (the ranked game over's entry times out into it)"}});
  EXPECT_EQ(n["nameEntryStart"], 1u);
  EXPECT_EQ(n["nameEntryConfirm"], 5u);
  EXPECT_EQ(n["nameEntryBack"], 1u);
  EXPECT_EQ(n["rankingAdd"], 1u);
  const std::vector<Peeked> name = peeks(r.out, kFirstPairName);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.back().value, 0x45434105u) << "chapter byte 5, then A, C, E";
  EXPECT_EQ(name.back().frame, kNamed);

  // The replay starts from a card as empty as the first run's. It runs in a
  // window that draws only the shots: the name entry on the back key, and
  // the rankings' first table with the name.
  const std::string shots = std::to_string(kNameShot) + "," + std::to_string(kTableShot);
  const testkit::RunResult again =
      run(gdi,
          {"--frames", frames, "--replay-input", "input.txt", "--press", road_presses(true), "--saves", "card-again",
           "--window", "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
          {tweaks, "SORVANE_STREAMS=" + replayed.string(), "SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
  expect_like_reference(folder_ / ("shot-" + std::to_string(kNameShot) + ".ppm"), "name-entry.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(kTableShot) + ".ppm"), "rankings-named.ppm");
}

} // namespace
