// The pause menu during play, from the pad: a start press pauses, the menu
// and its help line draw for the player who paused, the pausing player's
// pad moves the cursor and chooses: continue, the screen adjust (the HUD
// moves by the offsets chosen), restart (a practice game: the chapter starts
// again) and quit (the title). A second start press of the pausing player
// ends the pause; the other player's start does not.
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace core = game::core;
namespace stage = game::stage;

// The pause task is list 6's only task: its work (page at +3, cursor at +4)
// through the list's head, 24 bytes before the work.
constexpr uint32_t kPauseTask = core::kTaskLists + 8 * 6;
constexpr uint32_t kPage = core::kTaskHeader + 3, kCursor = core::kTaskHeader + 4;
// The display offsets across and down (signed bytes of the save block).
constexpr uint32_t kOffsetX = core::kSaveBlock + core::kSaveScreenOffset1,
                   kOffsetY = core::kSaveBlock + core::kSaveScreenOffset2;

// A game from mode select (chapter 1 from frame 1233): player 2 joins; player
// 1 pauses, player 2's start leaves the pause alone; player 1 moves the
// cursor down through its three rows and round, up round and to screen
// adjust, opens it, moves the picture two steps right and one down, goes
// back, and continues. Player 1 pauses again, and its second start press
// ends the pause (player 2's between them does not). Player 2 pauses;
// player 1's start and down do nothing; player 2 moves to quit and chooses
// it: the title. Player 2's presses apart: a recording holds player 1's.
const std::string kPlayer1 = kStartRoad +
                             ",start@1400-1402,down@1460-1462,down@1490-1492,down@1520-1522,up@1550-1552,"
                             "up@1580-1582,a@1610-1612,right@1640-1642,right@1670-1672,down@1700-1702,b@1730-1732,"
                             "up@1760-1762,a@1790-1792,start@1900-1902,start@1960-1962,start@2080-2082,down@2110-2112";
const std::string kPlayer2 = "2start@1300-1302,2start@1430-1432,2start@1930-1932,2start@2050-2052,2down@2140-2142,"
                             "2down@2170-2172,2a@2200-2202";
constexpr uint64_t kChapter = 1233, kQuit = 2217;
// Under AddressSanitizer the run stops after player 1's second pause.
constexpr uint64_t kNormalFrames = kSanitized ? 2000 : 2260;

// A practice game of chapter 1 (its scene from frame 900): player 1 pauses
// while the stage scrolls, moves to restart and chooses it: the chapter
// starts again; it pauses there, moves up round to quit and chooses it: the
// title.
const std::string kPracticeGame =
    practice_presses(1) + ",start@1100-1102,down@1130-1132,a@1160-1162,start@1400-1402,up@1430-1432,a@1460-1462";
constexpr uint64_t kPracticeFrames = 1520, kRestart = 1177, kPracticeQuit = 1477;

class Pause : public Road {
protected:
  void SetUp() override {
    Road::SetUp();
    peeks_ = {peek_word(core::kPauseState), peek_word(core::kPausedBy), peek_word(stage::kJoinedPlayers),
              peek_word(kOffsetX),          peek_word(kOffsetY),        peek_through(kPauseTask, kPage, 1),
              peek_through(kPauseTask, kCursor, 1)};
  }
};

using Changes = std::vector<std::pair<uint64_t, uint32_t>>;

// A peeked word's changes from frame `from` on, before frame `to`.
Changes changes(const std::vector<Peeked>& values, uint64_t from, uint64_t to = UINT64_MAX) {
  Changes v;
  for (const Peeked& p : values)
    if (p.frame >= from && p.frame < to)
      v.emplace_back(p.frame, p.value);
  return v;
}

// `expected` but its changes on or after frame `to`.
Changes until(Changes expected, uint64_t to) {
  std::erase_if(expected, [to](const std::pair<uint64_t, uint32_t>& c) { return c.first >= to; });
  return expected;
}

// The carried functions of the pause: its state machine and its menu.
std::set<std::string> pause_functions() {
  std::set<std::string> functions = carried_functions("game/stage", {"pause"});
  functions.merge(carried_functions("game/core", {"pause"}));
  return functions;
}

TEST_F(Pause, InAGameFromModeSelectEachPlayersMenuContinuesAdjustsTheScreenEndsAndQuits) {
  const fs::path gdi = make_disc("road-pause");
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kNormalFrames);
  const testkit::RunResult r = run(
      gdi,
      {"--frames", frames, "--press", kPlayer1 + "," + kPlayer2, "--record-input", "input.txt", "--saves", "card-1"},
      {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  expect_a_render_each_frame(read_streams(streams), s, kNormalFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  ASSERT_EQ(ids(s), kSanitized ? (std::vector<uint32_t>{1, 2, 4, 5, 6}) : (std::vector<uint32_t>{1, 2, 4, 5, 6, 4}))
      << r.out;
  EXPECT_EQ(s[4].frame, kChapter);
  // Player 2 joins, and leaves with the quit.
  EXPECT_EQ(changes(peeks(r.out, stage::kJoinedPlayers), kChapter), until({{1301, 3}, {kQuit - 1, 0}}, kNormalFrames));
  // Each start press of a player in play pauses on its frame; the press
  // that paused does not end the pause, nor does the other player's start
  // (1430, 1930, 2080): the pausing player's continue (1790) or second start
  // (1960) clear the pausing player and end the pause a frame later; the
  // quit ends it with the scene.
  EXPECT_EQ(changes(peeks(r.out, core::kPausedBy), kChapter),
            until({{1401, 1}, {1791, 0}, {1901, 1}, {1961, 0}, {2051, 2}, {kQuit, 0}}, kNormalFrames));
  EXPECT_EQ(changes(peeks(r.out, core::kPauseState), kChapter),
            until({{1401, 1}, {1793, 0}, {1901, 1}, {1962, 0}, {2051, 1}, {kQuit, 0}}, kNormalFrames));
  // The cursor: down through continue, screen adjust and quit and round to
  // continue, up round to quit and to screen adjust; back to continue by up
  // after the adjust page; reset by the continue. Player 2's pad moves it in
  // player 2's pause, player 1's down (2110) does not.
  EXPECT_EQ(changes(peeks_through(r.out, kPauseTask, kCursor), kChapter, kQuit),
            until({{1461, 1}, {1491, 2}, {1521, 0}, {1551, 2}, {1581, 1}, {1761, 0}, {2141, 1}, {2171, 2}},
                  kNormalFrames));
  // Screen adjust opens on its A and closes on B; quit on player 2's A.
  EXPECT_EQ(changes(peeks_through(r.out, kPauseTask, kPage), kChapter, kQuit),
            until({{1611, 1}, {1731, 0}, {2201, 3}}, kNormalFrames));
  // Two steps right and one down, 4 each, kept after the pause.
  EXPECT_EQ(changes(peeks(r.out, kOffsetX), kChapter), (Changes{{1641, 4}, {1671, 8}}));
  EXPECT_EQ(changes(peeks(r.out, kOffsetY), kChapter), (Changes{{1701, 4}}));
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("pauseMenuStep"), 1u);
  std::map<std::string, std::string> not_reached = {{"pauseRestart", "a practice game's: its road restarts"}};
  if (kSanitized)
    not_reached["pauseQuit"] = "the run stops before player 2's quit; the practice road quits";
  else
    EXPECT_EQ(n.at("pauseQuit"), 1u);
  expect_entered(n, pause_functions(), not_reached);

  // Player 1's recorded input, with player 2's presses, gives the same
  // streams.
  const testkit::RunResult again =
      run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--press", kPlayer2, "--saves", "card-2"},
          {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

TEST_F(Pause, InAPracticeGameRestartStartsTheChapterAgainAndQuitGoesToTheTitle) {
  const fs::path gdi = make_disc("road-pause-practice");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kPracticeFrames), "--press", kPracticeGame, "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6, 4})) << r.out;
  EXPECT_EQ(s[4].frame, kPracticeQuit);
  // The restart asks for chapter 1's scene again (the scene id stays), which
  // starts on the next frame: no render on it, as on any scene's start.
  EXPECT_EQ(changes(peeks(r.out, kGameMode), s[3].frame + 1),
            (Changes{{kRestart - 1, 6}, {kRestart, 0}, {kPracticeQuit - 1, 4}, {kPracticeQuit, 0}}));
  s.insert(s.begin() + 4, {kRestart, 6});
  expect_a_render_each_frame(read_streams(streams), s, kPracticeFrames);
  expect_quiet(r.err);
  EXPECT_EQ(changes(peeks(r.out, core::kPauseState), s[3].frame),
            (Changes{{1101, 1}, {kRestart, 0}, {1401, 1}, {kPracticeQuit, 0}}));
  // The cursor: down to restart; up round from continue to quit, the fourth
  // row of a practice game's menu; the pages of the restart and the quit.
  EXPECT_EQ(changes(peeks_through(r.out, kPauseTask, kCursor), s[3].frame, kPracticeQuit),
            (Changes{{1131, 1}, {kRestart, 0}, {1431, 3}}));
  EXPECT_EQ(changes(peeks_through(r.out, kPauseTask, kPage), s[3].frame, kPracticeQuit),
            (Changes{{1161, 2}, {kRestart, 0}, {1461, 3}}));
  // The stage scrolled before the pause; it starts again from 0.
  const std::vector<Peeked> scroll = peeks(r.out, kScrollPosition);
  EXPECT_GT(as_float(value_on(scroll, kRestart - 1)), 0.0f);
  EXPECT_EQ(as_float(value_on(scroll, kRestart)), 0.0f);
  EXPECT_GT(as_float(value_on(scroll, 1399)), 0.0f);
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("pauseRestart"), 1u);
  EXPECT_EQ(n.at("pauseQuit"), 1u);
  EXPECT_EQ(n.at("pauseMenuCreate"), 2u) << "each start of the chapter's stage";
  expect_entered(n, pause_functions(), {{"pauseMenuStep", "the screen adjust: the road from mode select opens it"}});
}

// The pixels of `box` in `a` that differ by more than 16 in a channel from
// those of `b` moved by (dx, dy).
std::size_t differing(const Picture& a, const Picture& b, const Box& box, int dx, int dy) {
  std::size_t n = 0;
  for (unsigned y = box.top; y < box.bottom; ++y)
    for (unsigned x = box.left; x < box.right; ++x) {
      const std::size_t i = 3 * (std::size_t{y} * a.width + x);
      const std::size_t j = 3 * (static_cast<std::size_t>(static_cast<int>(y) + dy) * b.width +
                                 static_cast<std::size_t>(static_cast<int>(x) + dx));
      for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(static_cast<uint8_t>(a.rgb[i + c]) - static_cast<uint8_t>(b.rgb[j + c])) > 16) {
          ++n;
          break;
        }
    }
  return n;
}

// Drawn in a window (only the shots' frames draw): player 1's menu with its
// marker and help line (the reference), the screen adjust page before and
// after the offsets' change (player 1's chain display and energy gauge move
// by it), and player 2's menu with player 2's marker.
TEST_F(Pause, EachPlayersMenuAndTheScreenAdjustLookAsTheyShould) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the headless pause roads stand for it";
  const fs::path gdi = make_disc("road-pause-shot");
  constexpr uint64_t kMenu = 1420, kAdjust = 1630, kAdjusted = 1720, kPlayer2Menu = 2070;
  const std::string shots = std::to_string(kMenu) + "," + std::to_string(kAdjust) + "," +
                            std::to_string(kAdjusted) + "," + std::to_string(kPlayer2Menu);
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kPlayer2Menu + 1), "--press", kPlayer1 + "," + kPlayer2, "--saves", "card-shot",
           "--window", "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_quiet(r.err);
  const auto shot = [this](uint64_t frame) { return folder_ / ("shot-" + std::to_string(frame) + ".ppm"); };
  expect_like_reference(shot(kMenu), "pause-menu.ppm");
  // The marker of the player who paused, left or right of the title.
  const Picture menu = read_ppm(shot(kMenu)), menu2 = read_ppm(shot(kPlayer2Menu));
  ASSERT_GT(menu.width, 0u);
  ASSERT_GT(menu2.width, 0u);
  const Box marker1 = {120, 192, 160, 214}, marker2 = {472, 192, 512, 214};
  EXPECT_GE(pixels(menu, marker1, white), 20u);
  EXPECT_EQ(pixels(menu, marker2, white), 0u);
  EXPECT_EQ(pixels(menu2, marker1, white), 0u);
  EXPECT_GE(pixels(menu2, marker2, white), 20u);
  // The help line below the menu.
  EXPECT_GE(pixels(menu, {64, 328, 576, 360}, white), 40u);
  // After the change player 1's chain display stands 8 right and 4 down,
  // its energy gauge 8 right and 4 up (the gauge's base counts up the
  // screen), each where it stood before; unmoved they would not match.
  const Picture before = read_ppm(shot(kAdjust)), after = read_ppm(shot(kAdjusted));
  ASSERT_GT(before.width, 0u);
  ASSERT_GT(after.width, 0u);
  const struct {
    Box box;
    int dx, dy;
    const char* what;
  } moved[] = {{{28, 88, 52, 112}, 8, 4, "chain display"}, {{30, 296, 54, 424}, 8, -4, "energy gauge"}};
  for (const auto& m : moved) {
    EXPECT_GE(pixels(before, m.box, white), 40u) << m.what;
    EXPECT_LE(differing(before, after, m.box, m.dx, m.dy), 4u) << m.what;
    EXPECT_GE(differing(before, after, m.box, 0, 0), 40u) << m.what;
  }
}

// A pause left alone: after 10,801 frames without a press the idle dimmer
// darkens the paused screen, 2 more a frame up to 200; a press wakes it and
// reaches no game code (the pause stays), and start then ends the pause.
TEST_F(Pause, APauseLeftAloneDimsTheScreenUntilAPressWakesIt) {
  if (kSanitized)
    GTEST_SKIP() << "twelve thousand frames; the pause roads above stand for the pause under the sanitizers";
  const fs::path gdi = make_disc("road-pause-idle");
  const std::string card = practice_card(gdi);
  constexpr uint64_t kPaused = 1101, kWake = 12100, kFrames = 12200;
  peeks_.insert(peeks_.end(), {peek_word(core::kIdleDimmed), peek_word(core::kIdleDimLevel)});
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kFrames), "--press",
           practice_presses(1) + ",start@1100-1102,b@" + std::to_string(kWake) + "-" + std::to_string(kWake + 2) +
               ",start@" + std::to_string(kWake + 30) + "-" + std::to_string(kWake + 32),
           "--saves", card},
          {"SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 6})) << r.out;
  expect_quiet(r.err);
  const std::vector<Peeked> dimmed = peeks(r.out, core::kIdleDimmed);
  uint64_t from = 0;
  for (const Peeked& p : dimmed)
    from = from == 0 && p.value == 1 ? p.frame : from;
  ASSERT_NE(from, 0u) << "the paused screen never dimmed";
  EXPECT_EQ(from - kPaused, 10801u) << "the dimmer counts 10,801 frames without a press from the pause on";
  EXPECT_EQ(changes(dimmed, kPaused), (Changes{{from, 1}, {kWake + 1, 0}}));
  // Darker by 2 a frame from the frame after, up to 200, where it stays.
  const std::vector<Peeked> level = peeks(r.out, core::kIdleDimLevel);
  EXPECT_EQ(value_on(level, from + 1), 2u);
  EXPECT_EQ(value_on(level, from + 50), 100u);
  EXPECT_EQ(value_on(level, from + 100), 200u);
  EXPECT_EQ(value_on(level, kWake), 200u);
  // The waking press leaves the pause as it was; start then ends it.
  EXPECT_EQ(changes(peeks(r.out, core::kPauseState), kPaused), (Changes{{kPaused, 1}, {kWake + 32, 0}}));
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("screenDarken"), kWake - from + 1) << "a darkening each frame dimmed";
}

} // namespace
