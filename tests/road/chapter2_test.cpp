// The road through chapter 2, from a practice game: its stage program sets
// up the chapter and its four spawn scripts send every enemy kind of the
// stage; the aimed ships' formation holds the stage lock until its end; the
// boss comes in with its signs, drops its covers and runs its first attack
// cycle while player 1 fires at it.
#include "tests/road/road.h"

#include "game/stage/globals.h"

#include <algorithm>
#include <string>

namespace {

using namespace road;

// The practice game of chapter 2 starts its scene on frame 930; its program
// sends the boss on frame 1900 and the boss starts its timer on frame 2361.
constexpr uint64_t kChapter2Start = 930, kBossCreated = 1900, kFrames = 4300;
// Player 1 moves toward core A (from x -40 to -12) once the boss is there,
// and fires from when the covers have dropped to the end.
const std::string kPresses = practice_presses(2) + ",right@1950-1956,a@2400-4299";
using game::stage::kStageFlags; // flag 0 is the stage lock
// The camera's X angle offset, which the ship sequence tilts.

// The carried functions of game/chapter2 that this part of the road does
// not reach, with why.
const std::map<std::string, std::string> kNotReached = {
    {"ch2GunCreate", "the guns ride on chapter 2's armed blocks, which are not carried; the blocks that are (small, "
                     "big, A and B) mount none, and neither a spawn record nor a stage command can name a block's "
                     "task as a gun's owner"},
    {"ch2GunPlace", "the same"},
    {"ch2GunUpdate", "the same"},
    {"ch2GunDraw", "the same"},
    {"ch2BossPoints6", "the boss's second half comes in state 17, after this run's end"},
    {"ch2BossPoints4", "the same"},
    {"ch2BossNodeKeepCore0", "the cores' destruction takes longer than this run (the boss road's)"},
    {"ch2BossNodeKeepCore1", "the same"},
    {"ch2BossVolley", "the volleys come in state 17, after this run's end"},
    {"ch2BossVolleyUpdate", "the same"},
    {"ch2BossVolleyDraw", "the same"},
    {"ch2BossSpriteFire", "the same"},
    {"ch2BossDebris", "a core's destruction: the boss road's"},
    {"ch2BossPart45Fall", "the boss's death: the boss road's"},
    {"ch2BossPart67Fall", "the same"},
    {"ch2BossDestroy", "the same"},
    {"ch2LightFog2", "the stage program's steps after the boss's death"},
    {"ch2MusicFadeOut", "the same"},
    {"ch2BankFree2And3", "the same"},
};

std::vector<std::string> chapter2_functions() {
  // The registry rows of game/chapter2, by name.
  std::vector<std::string> names;
  for (const char* file : {"registry_stage.cpp", "registry_boss.cpp"}) {
    std::ifstream in(fs::path(CHAPTER2_SOURCES) / file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex row(">\\(\"([A-Za-z0-9]+)\"\\)");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), row); m != std::sregex_iterator(); ++m)
      names.push_back((*m)[1]);
  }
  return names;
}

std::vector<uint32_t> values(const std::vector<Peeked>& p) {
  std::vector<uint32_t> v;
  for (const Peeked& e : p)
    v.push_back(e.value);
  return v;
}

TEST_F(Road, ChapterTwoFromAPracticeGameThroughItsStageToTheBossesFirstAttackCycle) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterTwoStartsItsStage runs there";
  const fs::path gdi = make_disc("road-chapter2");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  peeks_.push_back(peek_word(kStageFlags));
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kPresses, "--record-input", "input.txt", "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after " + frames + " frames\n"), std::string::npos) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter2Start);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  // The machine code run on the interpreter is the test disc's own routines:
  // the quaternion turns, the saved rotation, the easy multi-light vertices
  // of the lit enemies and the simple multi-light ones of the boss's node 0.
  EXPECT_EQ(expect_only_road_routines(r.out),
            (std::set<uint32_t>{0x8C0142D4, 0x8C014374, 0x8C02F470, 0x8C01B81C, 0x8C02EA38}))
      << r.out;

  // Every carried function of the chapter but those listed is entered.
  std::map<std::string, uint64_t> n = entry_counts(counted);
  const std::vector<std::string> functions = chapter2_functions();
  EXPECT_GT(functions.size(), 150u);
  expect_entered(n, std::set<std::string>(functions.begin(), functions.end()), kNotReached);
  // The set-up ran once each, the banks as their sets ask.
  for (const char* f : {"sceneChapter2Start", "ch2LightFog1",    "ch2FogFade1",     "ch2FogFade2",     "ch2FogFade3",
                        "ch2LightFade",       "ch2Music",        "ch2Sound3a",      "ch2LeftBand",     "ch2Banks1",
                        "ch2Banks2",          "ch2Banks3",       "ch2Banks4",       "ch2BankFree4",    "ch2BankFree5",
                        "ch2Script1Start",    "ch2Script2Start", "ch2Script3Start", "ch2Script4Start", "ch2BossCreate"})
    EXPECT_EQ(n[f], 1u) << f;
  EXPECT_EQ(n["ch2BankLoadObj00"], 2u);
  EXPECT_EQ(n["ch2BankLoadBg01"], 3u);
  EXPECT_EQ(n["ch2BankLoadBoss"], 1u);
  EXPECT_EQ(n["leftBandSpriteCreate"], 4u);
  // The enemies the scripts and waves send: the hunters' wave sends pairs
  // until scroll 500; the two laser ships bring four and seven flyers; the ring
  // waves send their four formations of eight; the aimed ships send two
  // laser ships a side with two orbiters each.
  EXPECT_EQ(n["ch2Hunter1Wave"], 1u);
  EXPECT_EQ(n["ch2Hunter1Create"], 14u);
  EXPECT_EQ(n["ch2Flyers"], 2u);
  EXPECT_EQ(n["ch2LooperCreate"], 2u + 4u + 7u);
  EXPECT_GE(n["ch2RingACreate"], 4u + 8u + 8u) << "the single members, a formation and the waves' first";
  EXPECT_GE(n["ch2LaserShipAimed"], 2u);
  EXPECT_EQ(n["ch2LaserShipOrbiter"], 2 * n["ch2LaserShipAimed"]);
  EXPECT_EQ(n["ch2Wall"], 2u);
  EXPECT_EQ(n["ch2SmallBlock"], 2u);
  EXPECT_EQ(n["ch2BigBlockA"], 1u);
  EXPECT_EQ(n["ch2BigBlockB"], 1u);
  EXPECT_EQ(n["ch2BossSign"], 2u);
  EXPECT_EQ(n["ch2BossCoverCreate"], 2u);
  EXPECT_EQ(n["discErrorScreen"], 0u);

  // The stage lock: the first step's own lock released by the stage's
  // start, then the aimed ships' (frame 980, scroll 300) and the boss's
  // (frame 1780); the aimed ships release theirs after their 1850 frames.
  const std::vector<Peeked> lock = peeks(r.out, kStageFlags);
  EXPECT_EQ(values(lock), (std::vector<uint32_t>{0, 1, 2, 1})) << r.out;
  ASSERT_EQ(lock.size(), 4u);
  EXPECT_EQ(lock[1].frame, 980u);
  EXPECT_EQ(lock[3].frame, 2931u);
  // The boss: created on frame 1900 and updated on every frame from then on;
  // its entry (401 updates), its two signs and the timer's start, then the
  // first attack cycle: the ring shots of state 9 (four sprite bullets every
  // fourth of its 256 updates) and the spin shots of all 512 updates of
  // state 11; the covers update beside it.
  EXPECT_EQ(n["ch2BossUpdate"], kFrames - kBossCreated + 1);
  EXPECT_EQ(n["ch2BossEnter"], 401u);
  EXPECT_EQ(n["bossTimerCreate"], 1u);
  EXPECT_EQ(n["bulletSpriteFireAt10508"], 256u);
  EXPECT_EQ(n["ch2BossSpinFire"], 512u);
  EXPECT_EQ(n["ch2BossCoverUpdate"], 2 * n["ch2BossUpdate"]);

  const std::string second = practice_card(gdi, "card-practice-2");
  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", second},
                                       {"SORVANE_STREAMS=" + replayed.string(), "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// The boss's second half and its death, from a practice game on the hard
// difficulty (its cores' covers close slowest there): player 1 stays under
// core A, where one stream of its twin shots pushes the cover open and the
// other strikes the core beside it; once core A is gone the ship crosses to
// core B and switches its polarity, the colour that opens that cover, and
// crosses again after each of its deaths. Both cores lost, the boss dies
// with its part falls, the ship sequence tilts the camera and hands the
// ships back, the results run, and the game returns to the practice menu.
// The run is drawn in a window on the frames of its two shots only: the ship
// just after the sequence takes it over, with the camera still nearly level,
// and at the height of the camera's tilt.
TEST_F(Road, ChapterTwosBossDiesByThePlayersShotsThenTheShipSequenceAndTheResults) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterTwoStartsItsStage runs there";
  const fs::path gdi = make_disc("road-chapter2-boss");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  // The hard difficulty's chapter 2 starts on frame 1230; core A falls on
  // frame 5178, core B on frame 7416; the game is back on the practice menu
  // on frame 9017 (43 frames later than while the lasers' end sparks showed
  // only in a quarter of the view: a shown spark draws the random words of
  // its turn). The ship respawns under core A (x -40): after core A it
  // crosses to core B (x 40, 20 steps of 4), and it dies three times under
  // core B's bullets (frames 5910, 6313 and 6619), each time crossing back
  // from frame 105 after the death, when it steers again.
  constexpr uint64_t kStart = 1230, kBack = 9017, kLong = 9030;
  const std::string presses = practice_presses(2, 2) +
                              ",a@2700-9029,right@5167-5187,b@5197-5199,right@6015-6035,right@6418-6438,"
                              "right@6724-6744";
  peeks_.push_back(peek_word(kStageFlags));
  peeks_.push_back(peek_word(game::stage::kPitch, 4));
  for (const std::string& word : ship_place_peeks())
    peeks_.push_back(word);
  const std::string frames = std::to_string(kLong);
  // The sequence takes the ships over (and the camera starts its tilt) on
  // frame 7986; the tilt stands near its height from frame 8412 to 8592.
  constexpr uint64_t kLevel = 8000, kTilted = 8432;
  const testkit::RunResult r =
      run(gdi,
          {"--frames", frames, "--press", presses, "--record-input", "input.txt", "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", std::to_string(kLevel) + "," + std::to_string(kTilted),
           "--screenshot-path", "shot.ppm"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives", "SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kStart);
  EXPECT_EQ(s[4].frame, kBack);
  // The crossing to core B once core A is gone: the ship steers.
  expect_steered(r.out, 5167, 5188, 40.0f);
  expect_a_render_each_frame(read_streams(streams), s, kLong);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // Every carried function of the chapter is entered on this run but the
  // guns'.
  const std::vector<std::string> listed = chapter2_functions();
  expect_entered(n, std::set<std::string>(listed.begin(), listed.end()),
                 {{"ch2GunCreate", "the guns ride on chapter 2's armed blocks, which are not carried; the carried "
                                   "blocks mount none, and no spawn record or stage command can name a gun's owner"},
                  {"ch2GunPlace", "the same"},
                  {"ch2GunUpdate", "the same"},
                  {"ch2GunDraw", "the same"}});
  // The second half of the fight: the volleys of state 17 with their
  // charges, the sprite bullets, both cores lost (a burst of debris and the
  // destroyed core's node each), the death with its four part falls and the
  // boss's end; the stage program's steps after it.
  for (const char* f : {"ch2BossVolley", "ch2BossVolleyUpdate", "ch2BossVolleyDraw", "ch2BossSpriteFire",
                        "ch2BossNodeKeepCore0", "ch2BossNodeKeepCore1", "ch2BossPart45Fall", "ch2BossPart67Fall"})
    EXPECT_GT(n[f], 0u) << f;
  EXPECT_EQ(n["ch2BossDebris"], 2u);
  EXPECT_EQ(n["ch2BossVolley"] % 4, 0u) << "four charges a side at a time";
  for (const char* f : {"ch2BossDestroy", "bossDeathCreate", "ch2MusicFadeOut", "ch2LightFog2", "ch2BankFree2And3",
                        "ch2ShipsSequence", "resultsStart", "stageEnd"})
    EXPECT_EQ(n[f], 1u) << f;
  EXPECT_EQ(n["bossTimerCreate"], 1u);
  // Every carried function of the ship sequence runs; the one ship is handed
  // back (both per-ship steps run, the absent ship's doing nothing).
  expect_entered(n, carried_functions("game/ships", {"ch2Ships"}), {});
  EXPECT_EQ(n["ch2ShipsRelease"], 2u);
  EXPECT_EQ(n["ch2ShipsRing1"], 1u);
  EXPECT_EQ(n["ch2ShipsRing2"], 1u);
  // The camera's tilt: up from level toward a quarter of a half turn along
  // the tilt curve, then eased one and a quarter turns backwards.
  uint32_t highest = 0;
  for (const Peeked& p : peeks(r.out, game::stage::kPitch))
    if (static_cast<int32_t>(p.value) > static_cast<int32_t>(highest))
      highest = p.value;
  EXPECT_GT(highest, 0xC00u);
  EXPECT_LE(highest, 0x1000u);
  const std::vector<Peeked> tilt = peeks(r.out, game::stage::kPitch);
  ASSERT_FALSE(tilt.empty());
  EXPECT_EQ(tilt.back().value, static_cast<uint32_t>(-0x14000));
  // The stage lock: the aimed ships', the boss's, then the ship sequence's
  // and the results', each released at its end.
  const std::vector<uint32_t> lock = values(peeks(r.out, kStageFlags));
  ASSERT_GE(lock.size(), 6u) << r.out;
  EXPECT_EQ(std::vector<uint32_t>(lock.end() - 6, lock.end()), (std::vector<uint32_t>{1, 0, 1, 0, 1, 0})) << r.out;
  // The ship from the level camera: after the chapter's light fade it shows
  // by its ambient colour alone, dim. From the tilted camera, over the
  // tilt's height (frames 8380 to 8590), the boss's death glows (the common
  // bank's large patterned squares, some of them red and yellow) lie over
  // the ship on every frame, so its pixels are not counted there; the
  // reference holds that picture.
  const fs::path level = folder_ / ("shot-" + std::to_string(kLevel) + ".ppm");
  const fs::path tilted = folder_ / ("shot-" + std::to_string(kTilted) + ".ppm");
  expect_like_reference(level, "chapter2-ships-level.ppm");
  expect_like_reference(tilted, "chapter2-ships-tilted.ppm");
  expect_ships(r.out, folder_, kLevel, {0});

  const std::string second = practice_card(gdi, "card-practice-2");
  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", second},
                                       {"SORVANE_STREAMS=" + replayed.string(), "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// Chapter 2 in a window, on the hard difficulty's practice game: the
// hunters' wave and the first script's enemies over the first background, a
// laser ship among its flyers, the second script's lasers, and the boss with
// its covers over its cores among its ring shots, as their references show
// them. Player 2 joins by its start press as the chapter starts (frame 1230)
// and flies where it entered, without firing: both ships show in every shot,
// player 1's on the left, player 2's on the right. The boss's shot comes on
// frame 2840: up to frame 2820 both ships are still at the screen's lower
// edge, coming back up into their places.
TEST_F(Road, ChapterTwoLooksAsItsReferences) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterTwoStartsItsStage runs there";
  const fs::path gdi = make_disc("road-chapter2-shots");
  const std::string card = practice_card(gdi);
  peeks_ = ship_place_peeks();
  const testkit::RunResult r =
      run(gdi,
          {"--frames", "2850", "--press", practice_presses(2, 2) + ",2start@1232-1234", "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", "1320,1700,1900,2840", "--screenshot-path", "shot.ppm"},
          {"SORVANE_TWEAKS=lives", "SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot-1320.ppm", "chapter2-hunters.ppm");
  expect_like_reference(folder_ / "shot-1700.ppm", "chapter2-laser-ship.ppm");
  expect_like_reference(folder_ / "shot-1900.ppm", "chapter2-lasers.ppm");
  expect_like_reference(folder_ / "shot-2840.ppm", "chapter2-boss.ppm");
  for (const uint64_t shot : {1320, 1700, 1900, 2840})
    expect_ships(r.out, folder_, shot);
}

// The chapter's start alone, the part of its road that runs under
// AddressSanitizer: the scene, its set-up and its first script's enemies,
// a render on every frame and no complaint.
TEST_F(Road, ChapterTwoStartsItsStage) {
  const fs::path gdi = make_disc("road-ch2-start");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kShort = kChapter2Start + 500;
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kShort), "--press", practice_presses(2), "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter2Start);
  expect_a_render_each_frame(read_streams(streams), s, kShort);
  expect_quiet(r.err);
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["sceneChapter2Start"], 1u);
  EXPECT_GT(n["stageProgramRun"], 0u);
}

} // namespace
