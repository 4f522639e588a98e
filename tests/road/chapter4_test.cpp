// The road through chapter 4 from a practice game: the stage program with its
// light and fog fades, the sky, the spawn scripts' every stage enemy, and the
// fortress with its wheel into its orbit phase; then the whole fight to the
// core's death, ship sequence B and the results.
#include "tests/road/road.h"

#include "game/stage/globals.h"

namespace {

using namespace road;

// The practice game of chapter 4 starts its scene on frame 990. Its stage
// scrolls 2400 at 2 a frame and makes the fortress on frame 2189; the scroll
// crawls; past 2405 the wheel starts its orbit phase on frame 2210, sending
// an orbiter every 32 frames, and on frame 2256 the scroll stops at 2408 and
// the stage program locks itself until the fortress comes down. The run
// ends on frame 4000, in the orbit phase.
constexpr uint64_t kChapterStart = 990, kFortressMade = 2189, kWheelStarts = 2210, kScrollStops = 2256, kFrames = 4000;
// The stage program's phase and lock.
using game::stage::kStagePhase, game::stage::kStageFlags; // flag 0 is the stage lock

// The carried functions of chapter 4 that the run does not reach, and why.
const std::map<std::string, std::string> kNotReached = [] {
  std::map<std::string, std::string> m;
  // The wheel's wave phase alone takes 5461 frames (the fortress's swing of
  // 12 a frame to a whole turn): its pods phase, the fortress's descent,
  // guns, drones, rise and the core battle come after the run's 4000 frames.
  for (const char* f : {"ch4WheelArmBurst",
                        "ch4WheelCharge",
                        "ch4WheelFlash",
                        "ch4WheelWait",
                        "ch4WheelWaitUpdate",
                        "ch4WheelPod",
                        "ch4WheelPodUpdate",
                        "ch4WheelPodDraw",
                        "ch4WheelPodPlace",
                        "ch4WheelSpinner",
                        "ch4WheelSwitcher",
                        "ch4WheelOrbiter4",
                        "ch4WheelSpinnerMove",
                        "ch4WheelSwitcherMove",
                        "ch4FortressGuns",
                        "ch4FortressScenery",
                        "ch4FortressSceneryUpdate",
                        "ch4FortressWatch",
                        "ch4FortressWatchUpdate",
                        "ch4FortressCannon",
                        "ch4FortressCannonUpdate",
                        "ch4FortressCannonDraw",
                        "ch4CannonNode",
                        "ch4FortressTurret",
                        "ch4FortressTurretUpdate",
                        "ch4FortressTurretDraw",
                        "ch4TurretNode",
                        "ch4FortressDrone",
                        "ch4FortressDroneUpdate",
                        "ch4FortressDroneDraw",
                        "ch4FortressDroneDestroy",
                        "ch4DroneNode",
                        "ch4DroneCrash",
                        "ch4FortressCannonDestroy",
                        "ch4FortressTurretDestroy",
                        "ch4FortressNodeKeep15",
                        "ch4FortressNodeKeep17",
                        "ch4CoreMove",
                        "ch4CorePetalUpdate",
                        "ch4CoreWalls",
                        "ch4CoreWallsUpdate",
                        "ch4Emitter",
                        "ch4EmitterPlace",
                        "ch4EmitterUpdate",
                        "ch4EmitterShot",
                        "ch4EmitterShotUpdate",
                        "ch4EmitterShotDraw",
                        "ch4EmitterShotPlace",
                        "ch4EmitterShotAtCore",
                        "ch4CoreBullet",
                        "ch4CoreBulletUpdate",
                        "ch4CoreBulletDraw",
                        "ch4FortressDestroy",
                        "ch4WheelDestroy",
                        "ch4CoreDestroy"})
    m[f] = "after the run's end, past the wheel's orbit phase";
  return m;
}();

// From the practice menu into chapter 4: its stage program sets the light
// and fog, loads its banks, turns the sky, fades the fog and light six times,
// plays its sounds, and its three scripts send every stage enemy; the
// fortress comes with its wheel and core, and the wheel starts its orbit
// phase while the stage program waits. A render every frame,
// no unanswered call, no machine code but the road's routines, and the
// recorded input replayed gives the same streams.
// Player 1 holds right for ten frames in the wheel's orbit phase.
const std::string kSteer = ",right@3000-3009";

TEST_F(Road, ChapterFourFromThePracticeMenuThroughItsStageToTheFortressWheel) {
  const fs::path gdi = make_disc("road-chapter4");
  const std::string card = practice_card(gdi), replay_card = practice_card(gdi, "card-replay");
  peeks_ = {peek_word(kStagePhase), peek_word(kStageFlags), player1_x_peek()};
  const std::string frames = std::to_string(kFrames);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", practice_presses(4) + kSteer, "--record-input", "input.txt", "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The wheel's orbit phase: the ship steers under a held direction.
  expect_steered(r.out, 3000, 3010, 20.0f);
  EXPECT_NE(r.out.find("stop: frame limit after " + frames + " frames\n"), std::string::npos) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 9})) << r.out;
  EXPECT_EQ(s[3].frame, kChapterStart);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // The start, the banks, the light and fog, and each stage command once.
  for (const char* once :
       {"sceneChapter4Start", "ch4Banks",        "ch4BankLoadBg00",   "ch4BankLoadObj00",  "ch4BankLoadObj01",
        "ch4LightFog",        "ch4FogFade1",     "ch4FogLightFade1",  "ch4FogLightFade2",  "ch4FogFade2",
        "ch4FogFade3",        "ch4FogFade4",     "ch4Music",          "ch4LeftBand",       "ch4Sound100",
        "ch4Sound101",        "ch4Sound102",     "ch4Sound103",       "ch4SoundEffect101", "ch4Sound3a",
        "ch4MusicFadeOut",    "ch4Script1Start", "ch4Script2Start",   "ch4Script3Start",   "ch4SkyTurnJump",
        "ch4SkyTurn",         "ch4Sky",          "ch4FortressCreate", "ch4WheelCreate",    "ch4CoreCreate"})
    EXPECT_EQ(n[once], 1u) << once;
  // The sky turns and draws on every frame of the chapter.
  EXPECT_EQ(n["ch4SkyTurnUpdate"], kFrames - kChapterStart);
  // The scripts: four gunships, two streams of eight and a single stream
  // enemy (a stream sends one, then a pair, by turns: twelve each), two
  // veerers, a reverser, the zigzag pairs and a single zigzag, the dasher
  // ring's 63 and a single dasher and one placed by angle.
  EXPECT_EQ(n["ch4Gunship"], 4u);
  EXPECT_EQ(n["ch4Stream"], 2u);
  EXPECT_EQ(n["ch4StreamEnemy"], 25u);
  EXPECT_EQ(n["ch4Veerer"], 2u);
  EXPECT_EQ(n["ch4Reverser"], 1u);
  EXPECT_EQ(n["ch4ZigzagPairs"], 1u);
  EXPECT_EQ(n["ch4Zigzag"], 37u);
  EXPECT_EQ(n["ch4DasherRing"], 1u);
  EXPECT_EQ(n["ch4DasherAt"], 1u);
  EXPECT_EQ(n["ch4Dasher"], 65u);
  // The fortress from the frame after its making.
  EXPECT_EQ(n["ch4FortressUpdate"], kFrames - kFortressMade);
  EXPECT_EQ(n["discErrorScreen"], 0u);

  expect_entered(n, carried_functions("game/chapter4"), kNotReached);
  // The wheel's orbit phase: its hub from its start, its first glow on its
  // frame 456, an orbiter every 32 frames.
  EXPECT_EQ(n["ch4WheelHubUpdate"], kFrames - kWheelStarts + 1);
  EXPECT_EQ(n["ch4WheelGlow"], 1u);
  EXPECT_EQ(n["ch4WheelOrbiter"], (kFrames - kWheelStarts + 31) / 32);
  // The stage program waits, locked, for the fortress to come down.
  const std::vector<Peeked> phase = peeks(r.out, kStagePhase), lock = peeks(r.out, kStageFlags);
  ASSERT_FALSE(phase.empty());
  EXPECT_EQ(phase.back().value, 0u);
  ASSERT_FALSE(lock.empty());
  EXPECT_EQ(lock.back().value, 1u);
  EXPECT_EQ(lock.back().frame, kScrollStops);

  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", replay_card},
                                       {"SORVANE_STREAMS=" + replayed.string(), "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

} // namespace

namespace {

using namespace road;

// The fight from the same practice game, to its end: the wheel's wave
// phase, charge and pods, ship sequence A while the fortress comes down, the
// drones and the guns (player 1's homing lasers, released every 30 frames,
// take both cannons), the rise, and the core battle: the core opens and
// closes, its second opening fires its bursts, and the lasers and shots
// take its petals' armour and then the core itself; the fortress explodes,
// the ships fly sequence B, the results run and the game is back on the
// practice menu. The fight's hand-overs come at fixed frames (the wave
// phase alone takes 5461), so the run is long: under AddressSanitizer the
// first test's part of the road stands for it. The run is drawn in a window
// on the frames of its two shots only: the cannons and the open core. The
// recorded input replayed gives the same streams.
// The game is back on the menu on frame 19472 (127 frames later than while
// the disc left the effects', the death bullets' and the hit shapes' words
// unset).
constexpr uint64_t kFightFrames = 19600, kBackOnTheMenu = 19472;

// Player 1 fires from the chapter's start, switches the ships' polarity
// once, and releases homing lasers (the infinite-charge tweak keeps the
// gauge full) through the gun battle and from the core's bursts on.
std::string fight_presses() {
  std::string p = practice_presses(4) + ",a@1000-19600,b@1100-1102";
  for (uint64_t f = 15400; f <= 16000; f += 30)
    p += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  for (uint64_t f = 18520; f <= 19000; f += 30)
    p += ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  return p;
}

TEST_F(Road, ChapterFoursFortressFightToTheCoresDeathShipSequenceBAndTheResults) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; the chapter's first part runs there";
  const fs::path gdi = make_disc("road-chapter4-fight");
  const std::string card = practice_card(gdi);
  peeks_ = ship_place_peeks();
  peeks_.push_back(peek_word(kStageFlags));
  const std::string frames = std::to_string(kFightFrames);
  const std::string replay_card = practice_card(gdi, "card-replay");
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const fs::path replayed = folder_ / "replayed.txt";
  // The fortress has come down with its two cannons open; the core is out on
  // its first opening's orbit.
  constexpr uint64_t kCannons = 12600, kCoreOpen = 18000;
  const testkit::RunResult r =
      run(gdi,
          {"--frames", frames, "--press", fight_presses(), "--record-input", "input.txt", "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at",
           std::to_string(kCannons) + "," + std::to_string(kCoreOpen), "--screenshot-path", "shot.ppm"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives,charge", "SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 9, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kChapterStart);
  EXPECT_EQ(s[4].frame, kBackOnTheMenu);
  expect_a_render_each_frame(read_streams(streams), s, kFightFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/chapter4"), {});
  expect_entered(n, carried_functions("game/ships", {"ch4Ships"}), {});
  for (const char* once : {"ch4FortressGuns", "ch4FortressScenery", "ch4FortressWatch", "ch4CoreWalls", "ch4WheelWait",
                           "ch4WheelFlash", "ch4ShipsA", "ch4ShipsB", "ch4FortressDestroy", "ch4WheelDestroy",
                           "ch4CoreDestroy", "resultsStart", "stageEnd"})
    EXPECT_EQ(n[once], 1u) << once;
  // The game is back on the practice menu before the exploding fortress's
  // frame 800, which would make the boss's death sequence.
  EXPECT_EQ(n["bossDeathCreate"], 0u);
  // Sequence A takes its 764 updates and B its 494; twelve pods, 54 drones,
  // two cannons, four turrets and fourteen emitters.
  EXPECT_EQ(n["ch4ShipsAUpdate"], 764u);
  EXPECT_EQ(n["ch4ShipsBUpdate"], 494u);
  EXPECT_EQ(n["ch4WheelPod"], 12u);
  EXPECT_EQ(n["ch4FortressDrone"], 54u);
  EXPECT_EQ(n["ch4FortressCannon"], 2u);
  EXPECT_EQ(n["ch4FortressTurret"], 4u);
  EXPECT_EQ(n["ch4Emitter"], 14u);
  // The drones fly the rail a while before they meet, and some fall to the
  // shots instead of crashing.
  EXPECT_GT(n["ch4FortressDroneUpdate"], 54u * 30u);
  EXPECT_LT(n["ch4DroneCrash"], 54u);
  // The core's bursts: six bullets each on the lowest difficulty, where no
  // petal's laser holds its two points back.
  EXPECT_GT(n["ch4CoreBullet"], 0u);
  EXPECT_EQ(n["ch4CoreBullet"] % 6, 0u);
  EXPECT_EQ(n["discErrorScreen"], 0u);
  // The stage lock: the wheel's, the guns', the core's, then sequence B's
  // wait and the results', each released at its end.
  std::vector<uint32_t> lock;
  for (const Peeked& p : peeks(r.out, kStageFlags))
    lock.push_back(p.value);
  ASSERT_GE(lock.size(), 8u) << r.out;
  EXPECT_EQ(std::vector<uint32_t>(lock.end() - 8, lock.end()), (std::vector<uint32_t>{1, 0, 1, 0, 1, 0, 1, 0}));
  // The fortress come down, its two cannons open above the ship (on the
  // left), and the open core out on its orbit from the fortress's middle.
  expect_like_reference(folder_ / ("shot-" + std::to_string(kCannons) + ".ppm"), "chapter4-cannons.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(kCoreOpen) + ".ppm"), "chapter4-core-open.ppm");
  for (const uint64_t shot : {kCannons, kCoreOpen})
    expect_ships(r.out, folder_, shot, {0});

  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", replay_card},
                                       {"SORVANE_STREAMS=" + replayed.string(), "SORVANE_TWEAKS=lives,charge"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

} // namespace

namespace {

using namespace road;

// The chapter drawn in a window, as its references show it: the sky with the
// top of the dasher ring coming in (frame 1280), the fortress come with its
// wheel in the orbit phase among its orbiters (2600), and the wheel's wave
// phase with its arc of orbiters (4200), drawn on those frames only. The
// fight's test shows the fortress with its cannons and the open core.
TEST_F(Road, ChapterFourLooksAsItsReferences) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; the chapter's first part runs there";
  const fs::path gdi = make_disc("road-ch4-shots");
  const std::string card = practice_card(gdi);
  peeks_ = ship_place_peeks();
  const testkit::RunResult r =
      run(gdi,
          {"--frames", "4201", "--press", practice_presses(4) + ",a@1000-4200,b@1100-1102", "--saves", card, "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", "1280,1400,2600,4200", "--screenshot-path", "shot.ppm"},
          {"SORVANE_TWEAKS=lives", "SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot-1280.ppm", "chapter4-sky.ppm");
  expect_like_reference(folder_ / "shot-2600.ppm", "chapter4-fortress.ppm");
  expect_like_reference(folder_ / "shot-4200.ppm", "chapter4-wheel-waves.ppm");
  // Player 1's ship, lit, in the sky (on frame 1280 it is lost: from frame
  // 1236 to its entry flight from 1296), under the fortress and among the
  // wheel's waves.
  for (const uint64_t shot : {1400, 2600, 4200})
    expect_ships(r.out, folder_, shot, {0});
}

} // namespace
