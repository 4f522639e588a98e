// Chapter 1's road from a practice game: the introduction and the hand-over,
// the stage with every kind of its enemies and its scenery, the boss area,
// the boss, the ships' sequence and the results, back to the practice menu.
#include "game/stage/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;

// Player 1 holds the shot from the hand-over on and steers toward the
// middle, where the boss will be.
std::string chapter1_presses() { return practice_presses(1) + ",right@1600-1609,a@1600-6000"; }

// Chapter 1 starts on frame 900; the introduction hands the ships over on
// frame 1224 and the stage scrolls from 0 at 2 a frame.
constexpr uint64_t kChapterStart = 900, kHandOver = 1224;
// The run ends at scroll 2864, past the boss bank's load and before the boss
// area: from there the road meets faults it does not pass yet.
constexpr uint64_t kFrames = 2850;

// The carried functions of the stage that this run does not reach, with why.
const std::map<std::string, std::string> kStageNotReached = {
    {"ch1BankFree4", "the boss area's bank frees come after this run's end (the area starts at scroll 3300)"},
    {"ch1BankFree2And6", "the same"},
    {"ch1BankFree3", "after the boss's death"},
};

TEST_F(Road, ChapterOneFromAPracticeGame) {
  const fs::path gdi = make_disc("road-chapter1");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", chapter1_presses(), "--record-input", "input.txt", "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6})) << r.out;
  EXPECT_EQ(s[3].frame, kChapterStart);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  // The hand-over sets the scroll back to 0; it goes on at 2 a frame.
  std::vector<Peeked> scroll;
  for (const Peeked& p : peeks(r.out, kScrollPosition))
    if (p.frame > kHandOver)
      scroll.push_back(p);
  ASSERT_FALSE(scroll.empty());
  EXPECT_EQ(scroll.front().frame, kHandOver + 1);
  EXPECT_EQ(scroll.front().value, 0x40000000u) << "2.0";

  const std::map<std::string, uint64_t> n = entry_counts(counted);
  const auto count = [&n](const char* name) { return n.count(name) != 0 ? n.at(name) : 0; };
  // Every command of the stage program: the light and fog and their
  // changes, the five bank sets and the frees, the sound, the left band, the
  // five scripts, the backgrounds; background 01 lives from scroll 700 to
  // 1400, on bank 9, which the program loads by itself.
  for (const char* name :
       {"ch1LightFog1",     "ch1LightColor",   "ch1LightFog2",    "ch1LeftBand",     "ch1Banks1",
        "ch1Banks2",        "ch1Banks3",       "ch1Banks4",       "ch1Banks5",       "ch1BankFree5",
        "ch1Sound3a",       "ch1Script1Start", "ch1Script2Start", "ch1Script3Start", "ch1Script4Start",
        "ch1Script5Start",  "ch1BgStart",      "ch1Bg02Start",    "ch1IntroCreate",  "ch1IntroEnd",
        "ch1OpeningCreate", "ch1ScreenQuads",  "ch1FadeLevelIn",  "ch1Bank4Sprites", "ch1Flare1",
        "ch1Bg01CreateJump", "ch1Bg01Create",  "ch1Bg01Destroy"})
    EXPECT_EQ(count(name), 1u) << name;
  // Each kind of enemy at least once: enemy 01's waves, the sway, second
  // sway and line enemies, enemy 02 with each movement, the passing and
  // rising models, the tree, the circlers, enemy 03's pair with both attacks
  // (the orbiters with the first, the ring with the second), enemy 04's pair
  // with its turrets.
  EXPECT_EQ(count("ch1Enemy01Wave"), 3u);
  EXPECT_EQ(count("ch1SwayWave"), 1u);
  EXPECT_EQ(count("ch1Sway2Create"), 2u);
  EXPECT_EQ(count("ch1LineWaves"), 1u);
  for (const char* name :
       {"ch1Enemy02Init0", "ch1Enemy02Init1", "ch1Enemy02Init2", "ch1ModelPassCreate", "ch1TreeModelCreate",
        "ch1Enemy03Pair", "ch1Enemy03Init0", "ch1Enemy03Init1", "ch1Enemy04Pair"})
    EXPECT_EQ(count(name), 1u) << name;
  EXPECT_EQ(count("ch1ModelRiseCreate"), 2u);
  EXPECT_EQ(count("ch1CirclerCreate"), 2u);
  EXPECT_EQ(count("ch1OrbiterCreate"), 2u);
  EXPECT_EQ(count("ch1RingCreate"), 2u) << "script 1's ring and enemy 03's";
  // Enemy 04's pair, and the later enemy that replaces the one of the pair
  // that player 1 brings down early: eight turrets each of the pair's, twelve
  // of the later one's.
  EXPECT_EQ(count("ch1Enemy04Create"), 3u);
  EXPECT_EQ(count("ch1Enemy04Later"), 1u);
  EXPECT_EQ(count("ch1Enemy04TurretCreate"), 28u);
  // The scroll stopped once for a while: the rising models turned and
  // climbed, the tree, which stood in view with its node's model for 100
  // frames, ended out of view.
  EXPECT_EQ(count("ch1TreeModelNodeDraw"), 100u);
  EXPECT_GE(count("ch1TreeModelDestroy"), 1u);
  EXPECT_EQ(count("scrollStopAt"), 1u) << "the stop at 1000";
  // The opening ended and released its lock; the introduction ended.
  EXPECT_EQ(count("ch1OpeningDestroy"), 1u);
  EXPECT_EQ(count("ch1IntroDestroy"), 1u);

  // Every carried function of the stage but those listed.
  expect_entered(n, carried_functions("game/chapter1/stage"), kStageNotReached);
}

// Player 1 holds the shot from the hand-over through the boss's death and
// the results (which a held button hurries on), switches the polarity once,
// so that the shots are of the other colour than the boss's and do twice
// their damage, and releases homing lasers every second through the boss's
// parts A and B. The ships never run out, the lasers' charge stays full and
// every second bullet ends as it appears (the front end's tweaks): one ship
// firing against the boss's fans, helpers and shells, beside player 2's.
std::string boss_presses() {
  std::string presses = ",a@1600-8600,b@1700-1702";
  for (uint64_t f = 2900; f <= 4300; f += 60)
    presses += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return presses;
}
const char* const kBossTweaks = "SORVANE_TWEAKS=lives,charge,bullets";
// Player 2 joins by its start press after the hand-over and flies where it
// entered, without firing, so that both ships show in the shots; player 1's
// shots alone end the boss. The recorded input holds player 1's presses: the
// replay takes player 2's again.
const std::string kSecondJoins = "2start@1300-1302";

// In a practice game the boss area starts at scroll 3300 (frame 2850); the
// boss's body dies under the shots in its closing phase, after its twelfth
// shell salvo and on the 36th frame of its tenth charge, its death sequence
// runs, the ships' sequence takes them over, the results follow (on the
// screen by frame 7065) and give way to the menus on frame 7128. With player
// 2 in play and the disc's effect and hit-shape words set, the fight lasts
// 110 frames longer than it did with the boss's shots on player 1 alone, and
// 115 more since the enemy lasers' end sparks show all over the play area
// (a shown spark draws the random words of its turn); 3 frames less since
// the tree stands in view (its glows draw random scales while it shows).
constexpr uint64_t kBossStart = 2850, kMenusAgain = 7128, kBossFrames = 7136;
// The tree in view with its glows (frame 1600), background 01's row of
// models on the right under enemy 03 (1700), enemy 03 and enemy 04
// mid-wave, the boss coming down, the boss's part A firing under the shots,
// the results (the score and the HUD: the results' own texts do not show on
// the test disc yet).
const char* const kShots = "1600,1700,1764,2283,2870,3200,7065";

// A practice game of chapter 1 through the boss: its entry, part A's attack
// and break, part B's charge, attack and break, the closing phase with its
// shell salvos and a homing attack with its charges, its death under player
// 1's shots; then the death sequence, the ships' sequence, the results and
// the return to the menus, with player 2 in play from frame 1300. The run's
// recorded input replayed in a window gives the same streams and the
// screenshots. Under AddressSanitizer the
// stage's run above stands for it.
TEST_F(Road, ChapterOneBossShipsAndResultsFromAPracticeGame) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterOneFromAPracticeGame runs there";
  const fs::path gdi = make_disc("road-chapter1-boss");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kBossFrames);
  peeks_ = ship_place_peeks();
  const testkit::RunResult r = run(gdi,
                                   {"--frames", frames, "--press", practice_presses(1) + boss_presses() + "," + kSecondJoins,
                                    "--record-input", "input.txt", "--saves", card},
                                   {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1",
                                    "SORVANE_COUNT_FILE=" + counted.string(), kBossTweaks});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kChapterStart);
  EXPECT_EQ(s[4].frame, kMenusAgain);
  expect_a_render_each_frame(read_streams(streams), s, kBossFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // The boss from its area's start: made once, updated every frame until its
  // death sequence clears it.
  for (const char* once : {"ch1BossArea", "ch1BossCreate", "ch1BossDestroy", "bossTimerCreate", "ch1BossPartABreak",
                           "bossDeathCreate", "ch1ShipsSequence", "ch1BankFree3", "resultsStart", "resultsPlayRank"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch1BossUpdate"], 3425u) << "from frame " << kBossStart;
  // Three pairs of helpers: the entry's, part B's and the closing phase's.
  EXPECT_EQ(n["ch1BossHelpers"], 3u);
  EXPECT_EQ(n["ch1BossHelperCreate"], 6u);
  // The closing phase: twelve salvos of three shells (the easy count) in
  // rounds of four, and between them homing attacks of four charges of 75
  // frames, each charge with a volley of three homing shots: nine charges
  // and 36 frames of the tenth, on which the body dies. Player 1's
  // field takes some of the homing shots, which burst.
  EXPECT_EQ(n["ch1BossShellCreate"], 12u * 3u);
  EXPECT_EQ(n["ch1BossHomingCreate"], 9u * 3u);
  EXPECT_EQ(n["ch1BossChargeA"], 9u * 75u + 36u);
  EXPECT_GT(n["ch1BossShellExplode"], 0u);
  EXPECT_GT(n["ch1BossHomingTrailCreate"], 0u);
  EXPECT_GT(n["ch1BossHomingBurstCreate"], 0u);
  EXPECT_GT(n["playerLaserCreate"], 0u);
  EXPECT_GT(n["hitApply"], 1000u) << "player 1's shots on the boss";
  // The ships' sequence with both ships: 23 frames of pause, a gathering
  // glide of 171, a hold of 50, a ring glide of 86 with two rings for each
  // ship, a turn of 60, a last glide of 128, and then the hand-back once the
  // first side effect ends.
  EXPECT_EQ(n["ch1ShipsStart"], 2u) << "for both ships";
  EXPECT_EQ(n["ch1ShipsSlow"], 2u * 171u);
  EXPECT_EQ(n["ch1ShipsTargetSet"], 2u);
  EXPECT_EQ(n["ch1ShipsRings"], 2u * 86u);
  EXPECT_EQ(n["ch1ShipsRing1"], 2u);
  EXPECT_EQ(n["ch1ShipsRing2"], 2u);
  EXPECT_EQ(n["ch1ShipsTurn"], 2u * 60u);
  EXPECT_EQ(n["ch1ShipsBlend"], 171u + 86u + 128u);
  EXPECT_GT(n["ch1ShipsSequenceUpdate"], 23u + 171u + 50u + 86u + 60u + 128u);
  EXPECT_GT(n["playerTurnEffect"], 0u) << "the hand-back";
  // The results of a practice game run 107 frames and return to the menus.
  EXPECT_EQ(n["resultsUpdate"], 107u);
  // Every carried function of the chapter and of its ship sequence.
  std::set<std::string> functions = carried_functions("game/chapter1/boss");
  functions.merge(carried_functions("game/chapter1/stage"));
  functions.merge(carried_functions("game/ships", {"ch1Ships"}));
  EXPECT_GT(functions.size(), 90u);
  expect_entered(n, functions, {});

  const testkit::RunResult again =
      run(gdi,
          {"--frames", frames, "--replay-input", "input.txt", "--press", kSecondJoins, "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", kShots, "--screenshot-path", "shot.ppm"},
          {kBossTweaks, "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
  expect_like_reference(folder_ / "shot-1600.ppm", "chapter1-tree.ppm");
  expect_like_reference(folder_ / "shot-1700.ppm", "chapter1-background01.ppm");
  expect_like_reference(folder_ / "shot-1764.ppm", "chapter1-enemy03.ppm");
  // Background 01's models on their page of cyan and dark teal stripes in the
  // lower right quarter while it lives (scroll 700 to 1400): thousands of
  // such pixels there, and a few hundred of the other scenery's once it has
  // ended.
  const auto teal = [](int r, int g, int b) { return r < 40 && g > 48 && b > 48 && std::abs(g - b) < 24; };
  for (const uint64_t shot : {1700, 1764, 2283}) {
    const Picture p = read_ppm(folder_ / ("shot-" + std::to_string(shot) + ".ppm"));
    ASSERT_GT(p.width, 0u) << shot;
    const std::size_t lit = pixels(p, {320, 240, 640, 480}, teal);
    if (shot == 2283)
      EXPECT_LT(lit, 1000u) << "background 01 after its end, frame " << shot;
    else
      EXPECT_GT(lit, 5000u) << "background 01 on frame " << shot;
  }
  expect_like_reference(folder_ / "shot-2283.ppm", "chapter1-enemy04.ppm");
  expect_like_reference(folder_ / "shot-2870.ppm", "chapter1-boss-entry.ppm");
  expect_like_reference(folder_ / "shot-3200.ppm", "chapter1-boss.ppm");
  expect_like_reference(folder_ / "shot-7065.ppm", "chapter1-results.ppm");
  // Both ships, player 1's on the left and player 2's on the right, in every
  // shot of the stage and the boss.
  for (const uint64_t shot : {1764, 2283, 2870, 3200})
    expect_ships(again.out, folder_, shot);
}

// A normal game with the lives tweak alone: player 1 steers under the middle
// at the hand-over and again after each lost ship's entry flight, holds the
// shot through the boss's death and the results, switches the polarity once
// and releases homing lasers every half second from the boss's coming. The
// frames are from chapter 1's start; the whole road plays the same leg.
const uint64_t kBackUnder[] = {700, 1407, 1969, 2275, 2581, 3018, 3324, 3630, 3946, 4410, 4716, 5022, 5328, 5634, 5940};
std::string normal_game_presses(uint64_t chapter_start) {
  std::string presses = "a@700-7267,b@800-802";
  for (const uint64_t f : kBackUnder)
    presses += ",right@" + std::to_string(f) + "-" + std::to_string(f + 9);
  for (uint64_t f = 2000; f <= 6500; f += 30)
    presses += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return shifted(presses, chapter_start);
}

// After chapter 1's results the game hands over to chapter 2's scene.
TEST_F(Road, ChapterOneHandsOverToChapterTwoInANormalGame) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterOneFromAPracticeGame runs there";
  // On the normal difficulty a destroyed enemy leaves death bullets aimed
  // at the ship: one more loss under the boss, which falls later, so the
  // ships' sequence starts on frame 7853 (7752 while the disc gave those
  // bullets no speed, 8115 while the enemy lasers' end sparks showed in a
  // quarter of the view only: a shown spark draws the random words of its
  // turn; 8237 while the tree stood out of view, before its glows drew their
  // random scales). It hands the ships back on frame 8371; the results, with
  // their lines and rank, hold them from frame 8396 to chapter 2, hurried on
  // by the shot still held.
  constexpr uint64_t kNormalStart = 1233, kShipsSequence = 7853, kHandBack = 8371, kResults = 8396,
                     kChapterTwo = 8509;
  peeks_.push_back(peek_word(game::stage::kPlayerHoldMask));
  peeks_.push_back(player1_x_peek());
  const fs::path gdi = make_disc("road-chapter1-normal");
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const testkit::RunResult r = run(
      gdi,
      {"--frames", std::to_string(kChapterTwo + 10), "--press", kStartRoad + "," + normal_game_presses(kNormalStart)},
      {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string(), "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 7})) << r.out;
  EXPECT_EQ(s[4].frame, kNormalStart);
  EXPECT_EQ(s[5].frame, kChapterTwo);
  expect_a_render_each_frame(read_streams(streams), s, kChapterTwo + 10);
  expect_quiet(r.err);
  // Under the boss, back from a lost ship's entry flight, the ship steers
  // under its held right.
  expect_steered(r.out, kNormalStart + 3018, kNormalStart + 3028, 20.0f);
  // The ships' sequence holds the players from its start to the hand-back,
  // the results from their start to the next chapter.
  const std::vector<Peeked> held = peeks(r.out, game::stage::kPlayerHoldMask);
  ASSERT_GE(held.size(), 5u) << r.out;
  const std::vector<Peeked> last(held.end() - 4, held.end());
  const uint64_t frames[4] = {kShipsSequence, kHandBack, kResults, kChapterTwo};
  const uint32_t masks[4] = {3, 0, 3, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(last[i].frame, frames[i]) << i;
    EXPECT_EQ(last[i].value, masks[i]) << i;
  }
  // The ship is drawn, so it is struck: it is lost again and again under the
  // boss, and each time comes back by its entry flight.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("playerDeathEffect"), 13u) << "to chapter 2's tenth frame";
  EXPECT_EQ(n.at("ch1BossDestroy"), 1u);
  EXPECT_EQ(n.at("ch1BankFree3"), 1u) << "the boss's bank, once the ships' sequence is over";
  EXPECT_GT(n.at("playerLaserCreate"), 0u);
}

} // namespace
