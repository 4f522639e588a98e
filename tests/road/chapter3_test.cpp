// The road through chapter 3 from a practice game: its scene start and
// set-up commands, both backgrounds, the lanes with their gates, walls and
// pillar groups, the spawn scripts sending every kind of the stage's
// enemies, the mid-boss with its pods and its waves to its end, the ships'
// first flight, the ring boss with its segments, arms, walls and shots to
// its death under the players' shots and homing lasers, the ships' second
// flight, the results and the return to the practice menu.
#include "tests/road/road.h"

namespace {

using namespace road;

// The practice game asks for chapter 3 on frame 959; its scene starts on
// the next. The stage program scrolls 3300 at 1 a frame; the mid-boss,
// started on frame 970, leaves after its sixteen moves and lets go of the
// program's lock on frame 5210; on frame 5211 the program starts the ships'
// first flight (664 frames) and waits 700 frames; on frame 5895 it starts
// the boss area's backdrop and the ring boss, which takes the lock. Player 1
// holds the shot from frame 5300 on, from where the ship entered (x -40);
// the flight ignores it until its hand-back.
constexpr uint64_t kChapter3Start = 960, kMidBossStart = 970, kMidBossEnd = 5210, kShipsAStart = 5211,
                   kRingBossStart = 5895, kFrames = 5900;
const std::string kFire = ",a@5300-5900";

// Under AddressSanitizer the whole run takes too long: there the short run
// of the chapter's start stands for it (kSanitized, road.h).

// What the run may say, with why: the mid-boss's waves send row pairs of
// ten solid blocks each while the stage's lanes still send theirs (on this
// disc the mid-boss comes beside the stage), and on some frames more than
// 128 polygons are solid.
const char* const kExpected[] = {"game: more than 128 scenery polygons in one frame; the rest are not solid\n"};

// The carried functions of chapter 3 the road does not reach, with why.
const std::map<std::string, std::string> kNotReached = {
    {"ch3DoubleRingDeath", "a death by the players' shots: the test disc's double rings fly at z -80, off the play "
                           "plane the shots cross, and the ships fire only at the ring boss"},
};

// A practice game of chapter 3: the scene starts, its program sets up the
// chapter, its lanes and scripts send the scenery and every stage enemy
// kind, the mid-boss comes and goes, the ships fly their first flight, and
// the ring boss comes. A render on every frame, and the run's recorded input
// replayed gives the same streams.
TEST_F(Road, ChapterThreeFromAPracticeGameThroughTheMidBossToTheRingBoss) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterThreeStartsItsStage runs there";
  const fs::path gdi = make_disc("road-ch3");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  peeks_ = {"0x8C1EA4C4:4", "0x8C1EA4C8:4", "0x8C1D1410"}; // the scroll step, the mid-boss, the lock
  const std::vector<std::string> env = {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(),
                                        "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()};
  const testkit::RunResult r = run(gdi,
                                   {"--frames", std::to_string(kFrames), "--press", practice_presses(3) + kFire,
                                    "--record-input", "input.txt", "--saves", card},
                                   env);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 8})) << r.out;
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[3].frame, kChapter3Start);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(without_said(r.err, kExpected));
  expect_only_road_routines(r.out);
  // The stage scrolled at 1 a frame, on past 3300 while the program waited
  // for the mid-boss and then the ring boss, to 4940 at the run's end; the
  // second lanes set their scroll step.
  const std::vector<Peeked> scroll = peeks(r.out, kScrollPosition), step = peeks(r.out, 0x8C1EA4C4);
  ASSERT_FALSE(scroll.empty());
  EXPECT_EQ(scroll.back().value, 0x459A6000u) << "4940.0";
  ASSERT_FALSE(step.empty());
  EXPECT_EQ(step.back().value, 0xBFC00000u) << "-1.5";
  // The mid-boss's pointer is set from its start until its task is gone (the
  // frame after its end); the lock it holds is let go of when it leaves,
  // and the ring boss takes it in the next frame.
  const std::vector<Peeked> midboss = peeks(r.out, 0x8C1EA4C8), lock = peeks(r.out, 0x8C1D1410);
  ASSERT_GE(midboss.size(), 3u);
  EXPECT_EQ(midboss[1].frame, kMidBossStart);
  EXPECT_NE(midboss[1].value, 0u);
  EXPECT_EQ(midboss.back().value, 0u);
  EXPECT_EQ(midboss.back().frame, kMidBossEnd + 1);
  ASSERT_EQ(lock.size(), 4u) << "the ships' flight holds no lock";
  EXPECT_EQ(lock[1].frame, kMidBossStart);
  EXPECT_EQ(lock[1].value, 1u);
  EXPECT_EQ(lock[2].frame, kMidBossEnd);
  EXPECT_EQ(lock[2].value, 0u);
  EXPECT_EQ(lock[3].frame, kRingBossStart);
  EXPECT_EQ(lock[3].value, 1u);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // The set-up: banks, light and fog, band, music, backgrounds, lanes.
  for (const char* once :
       {"sceneChapter3Start", "ch3Banks1",       "ch3Banks2",     "ch3Banks3",     "ch3LightFog1",    "ch3FogFade1",
        "ch3FogFade2",        "ch3FogFade3",     "ch3LightFade1", "ch3LightFade2", "ch3LeftBand",     "ch3Music",
        "ch3MusicFadeOut",    "ch3Sound3a",      "ch3Bg00Create", "ch3Bg01Create", "ch3LanesPart1",   "ch3LanesPart2",
        "ch3Script1Start",    "ch3Script2Start", "ch3BankFree8",  "ch3BankFree9",  "ch3BankFree2And3"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch3LaneStart"], 6u);
  // The first background ends at scroll 1400, the second at 3200.
  EXPECT_EQ(n["ch3Bg00Update"], 1400u);
  EXPECT_EQ(n["ch3Bg01Update"], 3200u);
  EXPECT_EQ(n["leftBandSpriteCreate"], 4u);
  // Lane scenery: eight walls (one record repeats), four gates and six
  // pillar groups; the mid-boss adds 14 gates (after its moves 2 to 15)
  // and a pillar group every 80 frames. Sinkers: four on the lanes, three of
  // script 2, two that counter A fires in one frame, 48 of the mid-boss's
  // waves.
  EXPECT_EQ(n["ch3Wall"], 8u);
  EXPECT_EQ(n["ch3GateCreate"], 4u + 14u);
  EXPECT_EQ(n["ch3GateAt"], 14u);
  EXPECT_EQ(n["ch3GateUntil"], 2u);
  EXPECT_EQ(n["ch3PillarsCreate"], 6u + n["ch3PillarsAt"]);
  EXPECT_EQ(n["ch3PillarsAt"], (kMidBossEnd - kMidBossStart) / 80) << "the last pillar time ends it instead";
  EXPECT_EQ(n["ch3Sinker"], 9u + 48u);
  // Every kind of the stage's enemies.
  EXPECT_EQ(n["ch3BlockEnemyCreate"], 18u);
  EXPECT_EQ(n["ch3Ring"], 1u);
  EXPECT_EQ(n["ch3Grid"], 1u);
  EXPECT_EQ(n["ch3LaserFrame"], 4u);
  for (const char* kind : {"ch3LaserFrameKind0", "ch3LaserFrameKind1", "ch3LaserFrameKind2", "ch3LaserFrameKind3"})
    EXPECT_GT(n[kind], 0u) << kind;
  EXPECT_GT(n["enemyLaserCreate"], 0u) << "the laser frames' and the laser turret's lasers";
  EXPECT_EQ(n["ch3UTurn"], 2u);
  EXPECT_EQ(n["ch3Turret"], 1u);
  EXPECT_EQ(n["ch3LaserTurret"], 1u);
  EXPECT_EQ(n["ch3Riser"], 2u);
  EXPECT_EQ(n["ch3Swinger"], 1u + 6u) << "the last six the mid-boss's waves'";
  EXPECT_EQ(n["ch3Columns"], 1u);
  EXPECT_GT(n["ch3ColumnEnemy"], 0u);
  // Block rows: four of the stage, ten pairs of the waves' first phase and
  // the row pairs of the others; five blocks each.
  EXPECT_EQ(n["ch3BlockRow"], 4u + 20u + 2 * n["ch3BlockRowPair"]);
  EXPECT_EQ(n["ch3RowBlock"], 5 * n["ch3BlockRow"]);
  for (const char* kind : {"ch3BlockRowSlide", "ch3BlockRowSlideTwice", "ch3BlockRowSwing"})
    EXPECT_GT(n[kind], 0u) << kind;
  EXPECT_EQ(n["ch3DoubleRings"], 1u);
  EXPECT_EQ(n["ch3RingsWave"], 1u);
  EXPECT_EQ(n["ch3Gunship"], 1u);
  // The gunship comes down, brakes below its attack line, runs left to its
  // turn while its charge and its sprite volleys fire, and leaves the view.
  EXPECT_EQ(n["ch3GunshipUpdate"], 188u);
  EXPECT_GT(n["chargeParticleCreate"], 0u);
  EXPECT_GT(n["bulletSpriteFireAt10504"], 0u);
  EXPECT_EQ(n["ch3Splitters"], 1u);
  EXPECT_GT(n["ch3Splitter"], 0u);
  EXPECT_EQ(n["ch3SwerverPairs"], 1u);
  EXPECT_EQ(n["ch3SwerverCreate"], 42u) << "21 pairs";
  // Script 2's group-1 sinkers sink out of the view and end; 30 frames
  // later the droppers' wait starts their stream, which sends droppers and
  // fast droppers; the wait itself lives its 1151 frames.
  EXPECT_EQ(n["ch3DropperWait"], 1u);
  EXPECT_EQ(n["ch3DropperWaitUpdate"], 1152u);
  EXPECT_EQ(n["ch3DropperStream"], 1u);
  EXPECT_GT(n["ch3DropperStreamUpdate"], 0u);
  EXPECT_GT(n["ch3DropperFast"], 0u);
  EXPECT_GT(n["ch3DropperCreate"], n["ch3DropperFast"]);
  EXPECT_GT(n["ch3SceneryCrash"], 0u);
  // The mid-boss: its waves task, its four pods with their chains of link
  // bullets, its aimed shots, the crossers and row pairs of its waves, and
  // the splitters wave; its end frees its node tree.
  for (const char* once : {"ch3MidBossStart", "ch3MidBossCreate", "ch3MidBossDestroy", "ch3Splitters"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch3MidBossUpdate"], kMidBossEnd - kMidBossStart + 1);
  EXPECT_EQ(n["ch3MidBossPodCreate"], 4u);
  EXPECT_GT(n["linkBulletCreate"], 0u);
  EXPECT_GT(n["bulletFire"], 0u);
  EXPECT_EQ(n["ch3Crosser"], 45u);
  EXPECT_GT(n["ch3BlockRowPair"], 0u);
  EXPECT_GT(n["ch3MidBossWavesSway"], 0u);
  EXPECT_EQ(n["stageUnlock"], 2u) << "the stage start's and the mid-boss's";
  // The ships' first flight with player 1 alone, from frame 5211: a pause
  // of 23 frames, a first glide of 256 with the side effects on its 96th, a
  // second glide of 256 with the ring ship's two rings, the hand-back glide
  // of 128 and the hand-back; its ring points on every frame but the last.
  EXPECT_EQ(n["ch3ShipsA"], 1u);
  EXPECT_EQ(n["ch3ShipsAUpdate"], 664u) << "from frame " << kShipsAStart;
  EXPECT_EQ(n["ch3ShipsAStart"], 2u) << "for both ships, one present";
  EXPECT_EQ(n["ch3ShipsSlow"], 2u * 256u);
  EXPECT_EQ(n["ch3ShipsSideEffects"], 2u);
  EXPECT_EQ(n["ch3ShipsATargetSet"], 2u);
  EXPECT_EQ(n["ch3ShipsARings"], 2u * 256u);
  EXPECT_EQ(n["ch3ShipsRing1"], 1u);
  EXPECT_EQ(n["ch3ShipsRing2"], 1u);
  EXPECT_EQ(n["ch3ShipsAFinalSet"], 2u);
  EXPECT_EQ(n["ch3ShipsBlend"], 256u + 256u + 128u);
  EXPECT_EQ(n["ch3ShipsAPoint"], 2u * 663u);
  // The ring boss and the boss area come once the flight is over.
  for (const char* once : {"ch3Bg02Create", "ch3BossCreate"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch3BossUpdate"], kFrames - kRingBossStart + 1) << "from the frame it is made in";
  EXPECT_EQ(n["ch3BossSegmentCreate"], 14u);
  EXPECT_EQ(n["ch3BossArmCreate"], 4u);
  EXPECT_EQ(n["discErrorScreen"], 0u);
  // Every carried function of the stage but those listed (the ring boss's
  // run, the ships' second flight and the results: the next test).
  const std::set<std::string> functions = carried_functions("game/chapter3/stage");
  EXPECT_GT(functions.size(), 100u);
  std::map<std::string, std::string> not_reached = kNotReached;
  not_reached["ch3SplitterSplit"] = "player 1's shots split the last splitters only after the flight's hand-back, "
                                    "past this run's end (the next test reaches it)";
  expect_entered(n, functions, not_reached);

  const testkit::RunResult again =
      run(gdi, {"--frames", std::to_string(kFrames), "--replay-input", "input.txt", "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// The chapter drawn in a window, as its references show it: the lanes with
// their scenery and the first two laser frames (frame 1480), the gunship
// among the columns (2700), the mid-boss with its pods and lasers once the
// backgrounds have gone (4840), and the ships' first flight in the path
// view, in its second glide (5700). Player 2 joins by its start press just
// after the chapter starts and flies where it entered, without firing. From
// frame 4740 to 4800 neither ship shows its stripes in its place; by 4820
// both do again.
TEST_F(Road, ChapterThreeLooksAsItsReferences) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterThreeStartsItsStage runs there";
  const fs::path gdi = make_disc("road-ch3-shots");
  const std::string card = practice_card(gdi);
  const fs::path counted = folder_ / "counts.txt";
  peeks_ = ship_place_peeks();
  const testkit::RunResult r =
      run(gdi,
          {"--frames", "5701", "--press", practice_presses(3) + kFire + ",2start@1000-1002", "--saves", card, "--window",
           "--unthrottled",
           "--scale", "1", "--screenshot-at", "1480,2700,4840,5180,5700", "--screenshot-path", "shot.ppm"},
          {"SORVANE_TWEAKS=lives", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(without_said(r.err, kExpected));
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["ch3MidBossPodCreate"], 4u);
  EXPECT_EQ(n["ch3ShipsA"], 1u);
  expect_like_reference(folder_ / "shot-1480.ppm", "chapter3-lanes.ppm");
  expect_like_reference(folder_ / "shot-2700.ppm", "chapter3-gunship.ppm");
  expect_like_reference(folder_ / "shot-4840.ppm", "chapter3-midboss.ppm");
  expect_like_reference(folder_ / "shot-5700.ppm", "chapter3-ships-a.ppm");
  // Both ships under the mid-boss, player 1's on the left, and again once it
  // has gone, shortly before the ships' flight (from frame 5233 on the
  // flight shows them from its path view, where their places are the
  // flight's, not the play plane's: its shot at 5700 holds them, but not at
  // their peeked places; from frame 5200 player 2's ship is lost); in the
  // lanes and among the columns the lanes' blocks cover most of them.
  for (const uint64_t shot : {4840, 5180})
    expect_ships(r.out, folder_, shot);
}

// The ring boss's fight from frame 6291 (its descent, approach and entry
// show take 396 frames): player 1 holds the shot and releases homing lasers
// every 20 frames from 6300 to 6700 (the infinite-charge tweak keeps the
// gauge full, twelve lasers a release). The lasers seek the segments; their
// last one falls on frame 6538, the boss's death sequence runs, and its
// death task lets go of the program's lock on frame 7083. The ships' second
// flight takes 516 frames and the program waits 560; the results lock the
// program on frame 7627, run their 107 frames and give way to the practice
// menu on frame 7735.
constexpr uint64_t kBossDeath = 6538, kBossGone = 7083, kResults = 7627, kMenusAgain = 7735, kBossFrames = 7745;
// The ring boss in its fight with its arms and blocks under the homing
// lasers, its death's explosions, the results.
const char* const kBossShots = "6400,6640,7700";

// Player 1 holds right for seven frames in the fight (the boss's entry
// ends about frame 6290), and left for seven more, back to where it was.
std::string ring_boss_presses() {
  std::string p =
      practice_presses(3) + ",a@5300-" + std::to_string(kBossFrames) + ",right@6320-6326,left@6327-6333";
  for (uint64_t f = 6300; f <= 6700; f += 20)
    p += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return p;
}

// The ring boss dies by player 1's shots and homing lasers: the segments,
// armoured until the boss's timer starts, fall one by one (a burst each),
// the lasers fire once fewer than seven are left, the last segment's fall
// destroys the boss, whose death sequence bursts the shot-down segments of
// the one polarity and ends with the boss-death task. Then the ships' second
// flight, the results and the return to the practice menu. The run's
// recorded input replayed in a window gives the same streams and the
// screenshots. Under AddressSanitizer the chapter's start stands for it.
TEST_F(Road, ChapterThreesRingBossDiesThenTheShipsSecondFlightAndTheResults) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterThreeStartsItsStage runs there";
  const fs::path gdi = make_disc("road-ch3-boss");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  peeks_ = ship_place_peeks();
  for (const char* word : {"0x8C1D1410", "0x8C1EA4AC"}) // the program's lock, the boss state
    peeks_.push_back(word);
  const testkit::RunResult r = run(gdi,
                                   {"--frames", std::to_string(kBossFrames), "--press", ring_boss_presses(),
                                    "--record-input", "input.txt", "--saves", card},
                                   {"SORVANE_TWEAKS=lives,charge", "SORVANE_STREAMS=" + streams.string(),
                                    "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 8, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter3Start);
  EXPECT_EQ(s[4].frame, kMenusAgain);
  expect_steered(r.out, 6320, 6327, 20.0f);
  expect_steered(r.out, 6327, 6334, -20.0f);
  expect_a_render_each_frame(read_streams(streams), s, kBossFrames);
  expect_quiet(without_said(r.err, kExpected));
  const std::set<uint32_t> reached = expect_only_road_routines(r.out);
  // The ring boss's coloured vertices, through the simple drawer.
  EXPECT_EQ(reached.count(0x8C0288E8), 1u) << "njCnkSimpleVertexVND8";
  // The lock: the mid-boss's, the ring boss's (let go of by its death task),
  // the results'.
  const std::vector<Peeked> lock = peeks(r.out, 0x8C1D1410), state = peeks(r.out, 0x8C1EA4AC);
  std::vector<uint64_t> lock_frames;
  for (const Peeked& p : lock)
    lock_frames.push_back(p.frame);
  EXPECT_EQ(lock_frames, (std::vector<uint64_t>{0, kMidBossStart, kMidBossEnd, kRingBossStart, kBossGone, kResults,
                                                kMenusAgain - 2}));
  // The boss state is set on the frame the last segment falls.
  ASSERT_FALSE(state.empty());
  EXPECT_EQ(state.back().value, 1u);
  EXPECT_EQ(state.back().frame, kBossDeath);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  for (const char* once : {"ch3BossCreate", "ch3BossWalls", "bossTimerCreate", "bossDeathCreate", "ch3ShipsB",
                           "resultsStart", "resultsPlayRank"})
    EXPECT_EQ(n[once], 1u) << once;
  // Fourteen segments of 120 hit points, each shot down with a burst; in the
  // death sequence the seven of the first polarity burst again, the others
  // vanish.
  EXPECT_EQ(n["ch3BossSegmentCreate"], 14u);
  EXPECT_EQ(n["ch3BossSegmentBurst"], 14u + 7u);
  EXPECT_EQ(n["ch3BossArmBlock"], 8u);
  EXPECT_GT(n["ch3BossBullet"], 0u);
  EXPECT_GT(n["playerLaserCreate"], 12u * 10u) << "at least ten releases of twelve";
  EXPECT_GT(n["hitApply"], 14u * 6u) << "the segments' hit points gone";
  // From the death on the boss spins down every frame until its death task
  // clears it; the task comes 180 frames into the death sequence.
  EXPECT_EQ(n["ch3BossUpdate"], n["ch3BossSpinDown"] + (kBossDeath - kRingBossStart));
  EXPECT_GT(n["ch3BossSpinDown"], 180u);
  // The ships' second flight with player 1 alone, from the boss's going: a
  // pause of 23 frames, a first glide of 205, a second of 256, a hold of 31
  // and the hand-back. Both flights' slow-down steps and blends.
  EXPECT_EQ(n["ch3ShipsBUpdate"], 516u);
  EXPECT_EQ(n["ch3ShipsBStart"], 2u);
  EXPECT_EQ(n["ch3ShipsBFinalSet"], 2u);
  EXPECT_EQ(n["ch3ShipsSlow"], 2u * 256u + 2u * 205u);
  EXPECT_EQ(n["ch3ShipsBlend"], 256u + 256u + 128u + 205u + 256u);
  EXPECT_EQ(n["ch3ShipsAUpdate"], 664u);
  // The results of a practice game run 107 frames and return to the menus.
  EXPECT_EQ(n["resultsUpdate"], 107u);
  // Every carried function of chapter 3 and of its ships' flights but those
  // listed.
  std::set<std::string> functions = carried_functions("game/chapter3/stage");
  functions.merge(carried_functions("game/chapter3/boss"));
  functions.merge(carried_functions("game/ships", {"ch3Ships"}));
  EXPECT_GT(functions.size(), 170u);
  expect_entered(n, functions, kNotReached);

  const testkit::RunResult again =
      run(gdi,
          {"--frames", std::to_string(kBossFrames), "--replay-input", "input.txt", "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", kBossShots, "--screenshot-path", "shot.ppm"},
          {"SORVANE_TWEAKS=lives,charge", "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
  expect_like_reference(folder_ / "shot-6400.ppm", "chapter3-ringboss.ppm");
  expect_like_reference(folder_ / "shot-6640.ppm", "chapter3-ringboss-death.ppm");
  expect_like_reference(folder_ / "shot-7700.ppm", "chapter3-results.ppm");
  for (const uint64_t shot : {6400, 6640})
    expect_ships(again.out, folder_, shot, {0});
}

// The chapter's first 500 frames from a practice game: the scene start and
// the stage program's set-up, both backgrounds, the first lanes, both
// scripts and the mid-boss's start; a render on every frame and nothing
// said but what the longer run lists. The part of the road that runs under
// AddressSanitizer.
TEST_F(Road, ChapterThreeStartsItsStage) {
  const fs::path gdi = make_disc("road-ch3-start");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kShort = kChapter3Start + 500;
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kShort), "--press", practice_presses(3), "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 8})) << r.out;
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[3].frame, kChapter3Start);
  expect_a_render_each_frame(read_streams(streams), s, kShort);
  expect_quiet(without_said(r.err, kExpected));
  std::map<std::string, uint64_t> n = entry_counts(counted);
  for (const char* once : {"sceneChapter3Start", "ch3Banks1", "ch3LightFog1", "ch3LeftBand", "ch3Music", "ch3Sound3a",
                           "ch3Bg00Create", "ch3Bg01Create", "ch3LanesPart1", "ch3Script1Start", "ch3Script2Start",
                           "ch3MidBossStart", "ch3MidBossCreate", "ch3DropperWait"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch3LaneStart"], 4u);
  EXPECT_EQ(n["ch3MidBossPodCreate"], 0u) << "its pods come much later";
  EXPECT_GT(n["ch3Wall"], 0u);
  EXPECT_GT(n["ch3Sinker"], 0u);
}

} // namespace
