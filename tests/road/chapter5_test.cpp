// The road through chapter 5 from a practice game: its scene start and
// set-up commands, the bank sets and fades on the way, the spawn script
// sending every kind of the stage's enemies, the tunnel, the boss room and
// its column, the boss's arrival with the ship sequence, the boss through
// its three phases to its death, the final battle, the closing sequence and
// its pictures, and the practice menu again.
#include "tests/road/road.h"

#include <algorithm>

#include "game/stage/globals.h"

namespace {

using namespace road;

// The practice game asks for chapter 5 on frame 1019; its scene starts on
// the next. The stage program scrolls at 1 a frame; past scroll 1200 (frame
// 2220) it starts the boss's arrival and takes the stage lock; the arrival
// makes the boss 970 frames later and lets go of the lock, and the program
// takes it again on the next frame. Player 1 fires from frame 1100 on, from
// where the ship entered (x -40), and from x 0 under the boss from frame
// 3210.
constexpr uint64_t kChapter5Start = 1020, kArrivalStart = 2220, kBossStart = 3190, kFrames = 5000;
const std::string kFire = ",a@1100-5000,right@3200-3209";

// The carried functions of chapter 5 the road does not reach, with why: on
// easy the boss's first phase lasts past this run (its four plates hold 400
// each under one player's shots), so its later phases, its death, the final
// battle and the closing sequence lie past the run's 6000-frame bound.
std::map<std::string, std::string> not_reached() {
  const char* const kCruiserDeath = "the cruiser (240 points) leaves before player 1's shots bring it down";
  const char* const kAfterPhase1 = "after the boss's first phase, past this run's end";
  const char* const kAfterDeath = "after the boss's death, past this run's end";
  std::map<std::string, std::string> n;
  for (const char* f : {"ch5CruiserBurst", "ch5CruiserBreak", "ch5CruiserReturn", "ch5CruiserReturnUpdate", "ch5Shard",
                        "ch5ShardPlace", "ch5ShardMove"})
    n[f] = kCruiserDeath;
  for (const char* f : {"ch5BossMissileCreate",
                        "ch5BossMissileUpdate",
                        "ch5BossMissileDraw",
                        "ch5BossMineCreate",
                        "ch5BossMineUpdate",
                        "ch5BossMineDraw",
                        "ch5BossNodeCore",
                        "ch5BossNodeShape",
                        "ch5BossOverlay2",
                        "ch5BossOverlay3",
                        "ch5BossPhase2",
                        "ch5BossPhase3",
                        "ch5BossLaserFan",
                        "ch5BossCoreGlow",
                        "ch5BossDroneDestroy",
                        "ch5BossDrone2",
                        "ch5BossDrone3",
                        "ch5BossLaserPoints",
                        "ch5BossShapeDraw",
                        "ch5BossBurst",
                        "ch5BossLaserChargeCreate",
                        "ch5BossLaserChargeUpdate",
                        "ch5BossLaserChargeDraw",
                        "ch5BossLaserCreate",
                        "ch5BossLaserUpdate",
                        "ch5BossLaserDraw",
                        "ch5BossDestroy"})
    n[f] = kAfterPhase1;
  for (const char* f : {"ch5BankFree3And9",
                        "ch5Banks3",
                        "ch5FogFade3",
                        "ch5FinalCreate",
                        "ch5FinalUpdate",
                        "ch5FinalDraw",
                        "ch5FinalCharge",
                        "ch5FinalVibrate",
                        "ch5FinalOverlay1",
                        "ch5FinalOverlay2",
                        "ch5FinalChainBullet",
                        "ch5FinalFireValue",
                        "ch5FinalOrb",
                        "ch5FinalOrbUpdate",
                        "ch5FinalOrbDraw",
                        "ch5FinalSpirals",
                        "ch5FinalSpiralBullet",
                        "ch5FinalSpiralBulletUpdate",
                        "ch5FinalSpiralBulletDraw",
                        "ch5FinalAim",
                        "ch5FinalRingStart",
                        "ch5FinalRingClose",
                        "ch5FinalRingEnd",
                        "ch5FinalMoveRings",
                        "ch5FinalRingWaves",
                        "ch5End",
                        "ch5EndUpdate",
                        "ch5EndShipsSet",
                        "ch5EndShipPoint",
                        "ch5EndOverlay",
                        "stageUnlockAfter",
                        "stageUnlockAfterUpdate",
                        "ch5EndDraw",
                        "ch5EndDrawOne",
                        "ch5EndGlow",
                        "ch5EndCharge",
                        "ch5EndRing",
                        "ch5EndShipBurst",
                        "ch5EndSpark",
                        "ch5EndSparkUpdate",
                        "ch5EndSparkDraw",
                        "ch5EndLaser",
                        "ch5EndLaserUpdate",
                        "ch5EndLaserDraw"})
    n[f] = kAfterDeath;
  return n;
}

// A practice game of chapter 5: the scene starts, its program sets up the
// chapter and its script sends the warpers, the ring of crafts, divers, a
// gunship and a cruiser; the tunnel, the boss room and the column come; the
// boss arrives and fights its first phase. A render on every frame, and the
// run's recorded input replayed gives the same streams.
TEST_F(Road, ChapterFiveFromAPracticeGameThroughItsStageToTheBoss) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterFiveStartsItsStage runs there";
  const fs::path gdi = make_disc("road-ch5");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  peeks_ = {peek_word(game::stage::kStageFlags), player1_x_peek()};
  const std::vector<std::string> env = {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(),
                                        "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()};
  const testkit::RunResult r = run(gdi,
                                   {"--frames", std::to_string(kFrames), "--press", practice_presses(5) + kFire,
                                    "--record-input", "input.txt", "--saves", card},
                                   env);
  ASSERT_EQ(r.code, 0) << r.err;
  // Under the boss the ship steers by its held right.
  expect_steered(r.out, 3200, 3210, 20.0f);
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 10})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter5Start);
  // The stage lock: let go of by the stage start, taken for the arrival,
  // let go of by the arrival once it has made the boss, taken again by the
  // program for the boss.
  const std::vector<Peeked> held = peeks(r.out, game::stage::kStageFlags);
  ASSERT_EQ(held.size(), 4u);
  EXPECT_EQ(held[1].frame, kArrivalStart);
  EXPECT_EQ(held[1].value, 1u);
  EXPECT_EQ(held[2].frame, kBossStart);
  EXPECT_EQ(held[2].value, 0u);
  EXPECT_EQ(held[3].frame, kBossStart + 1);
  EXPECT_EQ(held[3].value, 1u);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // The set-up: the first banks, light and fog, band, music, the first boss
  // overlay's four pictures, the script; the fades and bank sets on the way
  // (the boss's banks load at once, those of the final battle beside the
  // play).
  for (const char* once : {"sceneChapter5Start", "ch5Banks1", "ch5Banks2", "ch5BankFree2And8", "ch5LightFog",
                           "ch5LeftBand", "ch5Music", "ch5Sound3a", "ch5BossOverlay1", "ch5FogFade1", "ch5LightFade1",
                           "ch5FogFade2", "ch5LightFade2", "ch5Script1Start", "ch5BankLoadObj00", "ch5BankLoadObj02",
                           "ch5BankLoadObj03", "ch5BankLoadBg00", "ch5BankLoadBg02"})
    EXPECT_EQ(n[once], 1u) << once;
  for (const char* twice : {"ch5BankLoadObj01", "ch5BankLoadBg01"})
    EXPECT_EQ(n[twice], 2u) << twice;
  EXPECT_EQ(n["screenSpriteFade"], 4u);
  EXPECT_GT(n["screenSpriteFadeDraw"], 0u);
  EXPECT_EQ(n["leftBandSpriteCreate"], 4u);
  // Every kind of the stage's enemies: two warper waves with their flashes,
  // the ring of twelve crafts and its counting task, two divers, a gunship,
  // a cruiser.
  EXPECT_EQ(n["ch5Warpers"], 2u);
  EXPECT_GT(n["ch5Warper"], 0u);
  EXPECT_EQ(n["ch5WarpFlash"], n["ch5Warper"]);
  EXPECT_GT(n["ch5WarperMove"], 0u);
  EXPECT_EQ(n["ch5CraftRing"], 1u);
  EXPECT_EQ(n["ch5RingCraft"], 12u);
  EXPECT_GT(n["ch5CraftRingUpdate"], 0u);
  EXPECT_EQ(n["ch5Diver"], 2u);
  EXPECT_EQ(n["ch5CraftCreate"], 14u) << "twelve ring crafts and two divers";
  EXPECT_GT(n["ch5DiverMove"], 0u);
  EXPECT_EQ(n["ch5Gunship"], 1u);
  EXPECT_GT(n["ch5GunshipMove"], 0u);
  EXPECT_EQ(n["ch5Cruiser"], 1u);
  EXPECT_GT(n["ch5CruiserUpdate"], 0u);
  EXPECT_EQ(n["ch5CruiserDestroy"], 1u) << "it leaves past scroll 1500";
  // The scenery: the tunnel from scroll 300 on, the boss room from 1100,
  // the column from 1200, each updated on every frame since.
  for (const char* once : {"ch5Tunnel", "ch5BossRoom", "ch5Column"})
    EXPECT_EQ(n[once], 1u) << once;
  EXPECT_EQ(n["ch5TunnelUpdate"], kFrames - (kChapter5Start + 300) + 1);
  EXPECT_EQ(n["ch5BossRoomUpdate"], kFrames - (kChapter5Start + 1100) + 1);
  EXPECT_EQ(n["ch5ColumnUpdate"], kFrames - kArrivalStart + 1);
  EXPECT_GT(n["ch5TunnelDraw"], 0u);
  EXPECT_GT(n["ch5BossRoomDraw"], 0u);
  EXPECT_GT(n["ch5ColumnDraw"], 0u);
  // The arrival: its 970 frames with its nodes 1 and 20 on each draw, then
  // the boss; the arrival's destructor frees its tree.
  EXPECT_EQ(n["ch5BossArrivalCreate"], 1u);
  EXPECT_EQ(n["ch5BossArrivalUpdate"], kBossStart - kArrivalStart + 1);
  EXPECT_EQ(n["ch5BossArrivalNode1"], n["ch5BossArrivalDraw"]);
  EXPECT_EQ(n["ch5BossArrivalNode20"], n["ch5BossArrivalDraw"]);
  EXPECT_EQ(n["ch5BossArrivalDestroy"], 1u);
  EXPECT_EQ(n["ch5BossCreate"], 1u);
  // The ship sequence flies player 1's ship while the boss arrives (its
  // ring, its last pose) and hands it back when the boss comes.
  EXPECT_EQ(n["ch5Ships"], 1u);
  EXPECT_EQ(n["ch5ShipsRing2"], 1u);
  EXPECT_EQ(n["ch5ShipsUpdate"], kBossStart - kArrivalStart + 1);
  // The boss from the frame it is made in; its first phase from its 31st
  // update; the drones when its count reaches 60 (the phase's 29th update,
  // each then updated on every frame and once in its set-up); its
  // bullet streams.
  EXPECT_EQ(n["ch5BossUpdate"], kFrames - kBossStart + 1);
  EXPECT_EQ(n["ch5BossPhase1"], n["ch5BossUpdate"] - 31);
  EXPECT_EQ(n["ch5BossDroneCreate"], 2u);
  EXPECT_EQ(n["ch5BossDrone1"], 2 * (n["ch5BossPhase1"] - 29) + 2);
  for (const char* node : {"ch5BossNodeParts", "ch5BossMatrixParts", "ch5BossNodePart2A", "ch5BossNodePart2B"})
    EXPECT_EQ(n[node], n["ch5BossDraw"]) << node;
  EXPECT_GT(n["bulletFire"], 0u);
  EXPECT_EQ(n["bossTimerCreate"], 1u);
  // Player 1's shots strike the enemies and the boss, and shoot the gunship
  // down.
  EXPECT_GT(n["hitApply"], 500u);
  EXPECT_EQ(n["enemyKill"], 1u) << "the gunship";
  EXPECT_EQ(n["discErrorScreen"], 0u);
  // Every carried function of chapter 5 but those listed.
  const std::set<std::string> functions = carried_functions("game/chapter5");
  EXPECT_EQ(functions.size(), 158u);
  expect_entered(n, functions, not_reached());

  const testkit::RunResult again =
      run(gdi, {"--frames", std::to_string(kFrames), "--replay-input", "input.txt", "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// The boss beaten by two players, and the chapter's close: player 2 joins,
// both fire and release homing lasers every 30 frames (the shipped
// program's infinite-charge tweak keeps their gauges full), player 1
// switches its polarity once; the releases pause while phase 2's drones
// come. The boss goes through its three phases, each won before its timer
// runs out, and dies: the core's hit points reach 0 (the boss state is
// set), the death explodes and the death sequence starts. The boss's
// removal starts the final battle, a survival of a 60-second timer from the
// end of its charge: its spirals, moving rings and ring waves with orbs and
// chain fans, from which both ships keep to the field's left; at time-up it
// leaves and lets go of the stage lock, and the program starts the closing
// sequence: the ships fly to their formation, charge, fire their lasers at
// the battle and burst, the screen fades to white, and the closing pictures
// come; 780 frames on the program opens the red band over the screen and
// pays the bonus for the ships left (its second line 139 frames later), and
// 330 frames on it ends and the practice game goes back to its menu.
//
// The run is longer than the other road runs: the battle's timer is the
// game's, and from a practice start its time-up comes past frame 9600.
// (The boss dies 3 frames sooner than while the disc left the effects', the
// death bullets', the hit shapes' and the ships' push words unset; all that
// follows moves with it.)
constexpr uint64_t kDeathStart = 4894, kBossGone = 5256, kFinalPart = 5440, kFinalLeaves = 9688, kBursts = 10923,
                   kPicturesEnd = 11791, kBonusPaid = 11931, kMenu = 12121;
constexpr uint64_t kCloseFrames = 12230;
// The replay with the screenshots ends in the red band, its sprites opaque
// and both of the bonus's lines shown.
constexpr uint64_t kShownFrames = 11951, kBandShot = kShownFrames - 1;

// The red band as the usual monitor shows it, open: its bar across the
// screen's middle (the turned screen's bar 80 wide about its x 320, from its
// y 0 to 480), in its pulse's red (a quarter of it green, no blue), none of
// it beyond the bar's edges; its two sprites at the middle, over the bar, of
// their group's page (its dark magenta and black, not the bar's red).
void expect_red_band(const Picture& shot) {
  const auto red = [](int r, int g, int b) { return r >= 60 && b <= 8 && 4 * g >= r - 24 && 4 * g <= r + 24; };
  const Box bar{.left = 80, .top = 200, .right = 560, .bottom = 280};
  const std::size_t area = 480 * 80, sprites = 16 * 16;
  EXPECT_GE(pixels(shot, bar, red), area - 2 * sprites) << "the bar";
  EXPECT_EQ(pixels(shot, {.left = 0, .top = 0, .right = 640, .bottom = 196}, red), 0u) << "above the bar";
  EXPECT_EQ(pixels(shot, {.left = 0, .top = 284, .right = 640, .bottom = 480}, red), 0u) << "below the bar";
  EXPECT_EQ(pixels(shot, {.left = 0, .top = 200, .right = 76, .bottom = 280}, red), 0u) << "left of the bar";
  EXPECT_EQ(pixels(shot, {.left = 564, .top = 200, .right = 640, .bottom = 280}, red), 0u) << "right of the bar";
  const auto page = [](int r, int g, int b) { return g <= 16 && r <= 96 && b <= 96 && 2 * b >= r; };
  EXPECT_GE(pixels(shot, {.left = 308, .top = 228, .right = 332, .bottom = 252}, page), sprites / 2) << "the sprites";
}

// Player 1's presses from the start, or player 2's (the recorded input holds
// player 1's alone: its replay takes player 2's presses again).
std::string boss_presses(bool second) {
  std::string p = second ? "2start@1200-1202,2a@1300-5300,2left@5720-5790"
                         : practice_presses(5) + ",a@1100-5300,right@3200-3209,b@1700-1702,left@5720-5790";
  auto release = [&p, second](uint64_t f) {
    p += second ? ",2x@" + std::to_string(f + 15) + "-" + std::to_string(f + 17)
                : ",x@" + std::to_string(f) + "-" + std::to_string(f + 2);
  };
  for (uint64_t f = 3230; f <= 3650; f += 30)
    release(f);
  for (uint64_t f = 4110; f <= 5000; f += 30)
    release(f);
  return p;
}

TEST_F(Road, ChapterFiveBossFallsThenTheFinalBattleAndTheClosingRunToThePracticeMenu) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterFiveStartsItsStage runs there";
  const fs::path gdi = make_disc("road-ch5-boss");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  peeks_ = ship_place_peeks();
  for (const std::string& word : {peek_word(game::stage::kStageFlags), peek_word(game::stage::kStagePart)})
    peeks_.push_back(word);
  for (const uint32_t p : {0u, 1u}) {
    peeks_.push_back(peek_word(game::stage::kPlayerScore + 4 * p, 4));
    peeks_.push_back(peek_word(game::player::kLives + p));
  }
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kCloseFrames), "--press", boss_presses(false) + "," + boss_presses(true),
           "--record-input", "input.txt", "--saves", card},
          {"SORVANE_TWEAKS=lives,charge", "SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1",
           "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_steered(r.out, 3200, 3210, 20.0f);
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 10, 4})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter5Start);
  EXPECT_EQ(s[4].frame, kMenu) << "the program's end, back to the practice menu";
  // The stage lock: taken for the arrival, let go of when it has made the
  // boss, taken again; let go of by the boss as its death starts and by the
  // death sequence when it has cleared the enemies; taken for the battle,
  // which lets go of it as it leaves; taken for the closing sequence, which
  // lets go of it when the ships have burst, and 780 frames after its
  // pictures start.
  const std::vector<Peeked> held = peeks(r.out, game::stage::kStageFlags);
  std::vector<std::pair<uint64_t, uint32_t>> lock_changes;
  for (const Peeked& p : held)
    lock_changes.emplace_back(p.frame, p.value);
  const std::vector<std::pair<uint64_t, uint32_t>> expected_lock = {{0, 0},
                                                                    {kArrivalStart, 1},
                                                                    {kBossStart, 0},
                                                                    {kBossStart + 1, 1},
                                                                    {kDeathStart, 0},
                                                                    {kDeathStart + 1, 1},
                                                                    {kFinalPart - 1, 0},
                                                                    {kFinalPart, 1},
                                                                    {kFinalLeaves, 0},
                                                                    {kFinalLeaves + 1, 1},
                                                                    {kBursts, 0},
                                                                    {kBursts + 1, 1},
                                                                    {kPicturesEnd, 0}};
  EXPECT_EQ(lock_changes, expected_lock);
  // The program's parts: 2 with the final battle's banks (its state 1 waits
  // for it), 3 with the closing sequence, 4 when the ships have burst (the
  // battle's last state waits for it), back to 0 at the program's end.
  std::vector<std::pair<uint64_t, uint32_t>> parts;
  for (const Peeked& p : peeks(r.out, game::stage::kStagePart))
    parts.emplace_back(p.frame, p.value);
  const std::vector<std::pair<uint64_t, uint32_t>> expected_parts = {
      {0, 0}, {kFinalPart, 2}, {kFinalLeaves + 1, 3}, {kBursts + 1, 4}, {kMenu - 1, 0}};
  EXPECT_EQ(parts, expected_parts);
  expect_a_render_each_frame(read_streams(streams), s, kCloseFrames);
  expect_quiet(r.err);
  const std::set<uint32_t> reached = expect_only_road_routines(r.out);
  EXPECT_EQ(reached.count(0x8C02EA38), 1u) << "njCnkSimpleMultiVertexVND8: the final battle's models";

  std::map<std::string, uint64_t> n = entry_counts(counted);
  // The ship sequence flies both ships while the boss arrives and hands
  // them back as the boss comes.
  EXPECT_EQ(n["ch5Ships"], 1u);
  EXPECT_EQ(n["ch5ShipsRing2"], 2u) << "a ring a ship";
  EXPECT_EQ(n["ch5ShipsFinalSet"], 2u);
  // The three phases, each won before its 80-second timer ran out: a burst
  // and an overlay at the ends of phases 1 and 2, the music stopped and
  // played again; the core destroyed sets the boss state (a time-up would
  // not), the third burst and the death sequence follow.
  EXPECT_EQ(n["ch5BossUpdate"], kBossGone - kBossStart);
  for (const char* phase : {"ch5BossPhase1", "ch5BossPhase2", "ch5BossPhase3"}) {
    EXPECT_GT(n[phase], 0u) << phase;
    EXPECT_LT(n[phase], 80u * 60u) << phase;
  }
  EXPECT_EQ(n["ch5BossBurst"], 3u);
  EXPECT_EQ(n["ch5BossOverlay2"], 1u);
  EXPECT_EQ(n["ch5BossOverlay3"], 1u);
  EXPECT_GE(n["bossStateSet"], 1u) << "the core's hit points reached 0";
  EXPECT_EQ(n["bossDeathCreate"], 1u);
  EXPECT_EQ(n["ch5BossDestroy"], 1u);
  // Each phase's pair of drones, phase 2's missiles and their mines, phase
  // 3's laser fans of twelve charges, their lasers and the core's glows.
  EXPECT_EQ(n["ch5BossDroneCreate"], 6u);
  for (const char* drone : {"ch5BossDrone1", "ch5BossDrone2", "ch5BossDrone3", "ch5BossDroneNode"})
    EXPECT_GT(n[drone], 0u) << drone;
  EXPECT_GT(n["ch5BossMissileCreate"], 0u);
  EXPECT_GT(n["ch5BossMineDraw"], 0u);
  EXPECT_GT(n["ch5BossLaserFan"], 0u);
  EXPECT_EQ(n["ch5BossLaserChargeCreate"], 12 * n["ch5BossLaserFan"]);
  EXPECT_GT(n["ch5BossLaserCreate"], 0u);
  EXPECT_GT(n["ch5BossCoreGlow"], 0u);
  EXPECT_GT(n["playerLaserCreate"], 100u);
  // The final battle: made once, its charge of 150 frames, the spirals'
  // 1200 frames (a volley every fourth frame of their first 1141: 286
  // volleys of sixteen bullets), the moving rings' hops and the ring waves'
  // 1080 frames; its orbs while nobody is lost, its chain fans (of four on
  // easy) every fifth frame from the spirals' end to time-up; the rings of
  // its start, of the
  // closing's request and of its end; both players' vibrations.
  EXPECT_EQ(n["ch5FinalCreate"], 1u);
  EXPECT_EQ(n["ch5FinalFireValue"], 1u);
  EXPECT_EQ(n["ch5FinalOverlay1"], 1u);
  EXPECT_EQ(n["ch5FinalOverlay2"], 1u);
  EXPECT_EQ(n["ch5FinalCharge"], 150u);
  EXPECT_EQ(n["ch5FinalSpirals"], 1200u);
  EXPECT_GE(n["ch5FinalMoveRings"], 1200u);
  EXPECT_EQ(n["ch5FinalRingWaves"], 1080u);
  EXPECT_GT(n["ch5FinalSpiralBullet"], 0u);
  EXPECT_GT(n["ch5FinalOrb"], 0u);
  EXPECT_GT(n["ch5FinalChainBullet"], 0u);
  EXPECT_EQ(n["ch5FinalChainBullet"] % 4, 0u) << "fans of four";
  for (const char* ring : {"ch5FinalRingStart", "ch5FinalRingClose", "ch5FinalRingEnd"})
    EXPECT_EQ(n[ring], 1u) << ring;
  EXPECT_EQ(n["ch5FinalVibrate"], 2u);
  // The closing sequence: both ships set in their formation, their lasers
  // from frame 1 to 255 of its laser state (one a ship a frame), two bursts,
  // the five closing pictures and the delayed unlock.
  EXPECT_EQ(n["ch5End"], 1u);
  EXPECT_EQ(n["ch5EndShipsSet"], 2u);
  EXPECT_EQ(n["ch5EndLaser"], 2u * 255u);
  EXPECT_EQ(n["ch5EndRing"], 2u);
  EXPECT_GT(n["ch5EndSpark"], 0u);
  EXPECT_EQ(n["ch5EndOverlay"], 1u);
  EXPECT_EQ(n["stageUnlockAfter"], 1u);
  EXPECT_EQ(n["stageUnlockAfterUpdate"], 780u);
  // Then the red band, from the frame after the pictures' unlock: its 321
  // updates (305 open, 16 closing), its eight copies, a vibration for each
  // player; the bonus's task from the same frame to the program's end.
  EXPECT_EQ(n["redBandCreate"], 1u);
  EXPECT_EQ(n["redBandUpdate"], 321u);
  EXPECT_EQ(n["redBandDraw"], 320u) << "none after the update that ends it";
  EXPECT_EQ(n["redBandCopyCreate"], 8u);
  EXPECT_EQ(n["redBandVibrate"], 2u);
  EXPECT_EQ(n["remainBonusStart"], 1u);
  EXPECT_EQ(n["remainBonusTask"], kMenu - 1 - kPicturesEnd) << "from its start to the scene change";
  // The bonus pays each player 500,000 a ship left in stock on its second
  // line's frame, and nothing else changes a score from the pictures on.
  for (const uint32_t p : {0u, 1u}) {
    const std::vector<Peeked> score = peeks(r.out, game::stage::kPlayerScore + 4 * p);
    const uint32_t ships = value_on(peeks(r.out, game::player::kLives + p), kBonusPaid);
    EXPECT_EQ(ships, 2u) << "player " << p + 1;
    EXPECT_EQ(value_on(score, kBonusPaid) - value_on(score, kBonusPaid - 1), 500000u * ships) << "player " << p + 1;
    EXPECT_EQ(value_on(score, kMenu - 1), value_on(score, kBonusPaid)) << "player " << p + 1;
    EXPECT_EQ(value_on(score, kBonusPaid - 1), value_on(score, kPicturesEnd)) << "player " << p + 1;
  }
  EXPECT_EQ(n["discErrorScreen"], 0u);
  std::set<std::string> functions = carried_functions("game/chapter5");
  for (const std::string& f : carried_functions("game/ships", {"ch5Ships"}))
    functions.insert(f);
  expect_entered(n, functions, {});

  const testkit::RunResult again =
      run(gdi,
          {"--frames", std::to_string(kShownFrames), "--replay-input", "input.txt", "--press", boss_presses(true),
           "--saves", card, "--window", "--unthrottled", "--scale", "1", "--screenshot-at",
           "1300,1700,4800,5700,6300,10700," + std::to_string(kBandShot), "--screenshot-path", "shot.ppm"},
          {"SORVANE_TWEAKS=lives,charge", "SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  // The same streams as far as the replay went.
  const Streams whole = read_streams(streams), shown = read_streams(replayed);
  ASSERT_GT(shown.hashes.size(), kShownFrames - kChapter5Start);
  ASSERT_LT(shown.hashes.size(), whole.hashes.size());
  EXPECT_TRUE(std::equal(shown.hashes.begin(), shown.hashes.end(), whole.hashes.begin()));
  // A warper among the first boss overlay's lines, the tunnel with both
  // ships and a burst, the boss in its third phase under the players'
  // lasers, the final battle's spirals, the closing sequence's lasers.
  expect_like_reference(folder_ / "shot-1300.ppm", "chapter5-warpers.ppm");
  expect_like_reference(folder_ / "shot-1700.ppm", "chapter5-tunnel.ppm");
  expect_like_reference(folder_ / "shot-4800.ppm", "chapter5-boss3.ppm");
  expect_like_reference(folder_ / "shot-6300.ppm", "chapter5-spirals.ppm");
  expect_like_reference(folder_ / "shot-10700.ppm", "chapter5-closing.ppm");
  // Both ships in every shot, and in the final battle under its spirals
  // before they steer left out of them (5700): by 6300 both lie in the play
  // area's top left corner, one over the other under the score, where no box
  // holds one ship alone.
  for (const uint64_t shot : {1300, 1700, 4800, 5700, 10700})
    expect_ships(again.out, folder_, shot);
  // The red band over the white of the closing, the bonus's first line
  // under it.
  const fs::path band = folder_ / ("shot-" + std::to_string(kBandShot) + ".ppm");
  expect_like_reference(band, "chapter5-red-band.ppm");
  expect_red_band(read_ppm(band));
}

// The chapter's start alone, the part of its road that runs under
// AddressSanitizer: the scene, its set-up and its first warpers, a render on
// every frame and no complaint but the expected ones.
TEST_F(Road, ChapterFiveStartsItsStage) {
  const fs::path gdi = make_disc("road-ch5-start");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  constexpr uint64_t kShort = kChapter5Start + 500;
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kShort), "--press", practice_presses(5), "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 10})) << r.out;
  EXPECT_EQ(s[3].frame, kChapter5Start);
  expect_a_render_each_frame(read_streams(streams), s, kShort);
  expect_quiet(r.err);
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["sceneChapter5Start"], 1u);
  EXPECT_EQ(n["ch5Banks1"], 1u);
  EXPECT_EQ(n["ch5LightFog"], 1u);
}

} // namespace
