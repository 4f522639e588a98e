// The title's side screens from the pad: the rankings menu, which views the
// tables and resets them on yes and keeps them on no, and the appendix, whose
// viewer turns every page of its three sets both ways and goes back, and
// whose mode option the next game takes.
#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/scenes/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace menus = game::menus;

using menus::kMenuScreen, menus::kMenuCursor, menus::kMenuDepth;
// The normal difficulty's whole-game table, its first entry's score: the
// rankings menu shows the normal tables on a card whose difficulty option is
// "at start".
constexpr uint32_t kFirstScore = game::stage::kRankingTables + game::stage::kRankingGroupSize;
// A first score of the card's own, above the tables' first scores (100,000).
constexpr uint32_t kCardScore = 0x00123456;
constexpr uint32_t kFirstScores = 100000;
// The save block's unlock word: every set of the appendix and its option.
constexpr uint32_t kUnlockBits = game::scenes::kUnlockBits;
// The save block's mode option (byte 39) that the appendix steps.
uint32_t mode_option() { return game::core::kSaveBlock + 39; }

// The card's save file in a card folder.
fs::path save_file(const fs::path& card) { return card / "TESTDISC_SYS.VMS"; }
// Whether the file's bytes hold the word.
bool holds_word(const std::string& bytes, uint32_t word) {
  const char w[4] = {static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16),
                     static_cast<char>(word >> 24)};
  return bytes.find(std::string(w, 4)) != std::string::npos;
}

// The frames on which a peeked byte took each value, from `from` on.
using Changes = std::vector<std::pair<uint64_t, uint32_t>>;
Changes changes(const std::string& out, uint32_t address, uint64_t from = 0, uint64_t to = ~0ull) {
  Changes v;
  for (const Peeked& p : peeks(out, address))
    if (p.frame >= from && p.frame < to)
      v.emplace_back(p.frame, p.value);
  return v;
}

// The logged calls of one function: the frame, the argument registers r4
// and r5 and the float arguments fr4 and fr5.
struct Call {
  uint64_t frame;
  uint32_t r4, r5;
  float fr4, fr5;
};
std::vector<Call> calls(const std::string& err, const std::string& name) {
  const std::regex line("call " + name +
                        " at frame ([0-9]+): r4 ([0-9a-f]{8}) r5 ([0-9a-f]{8}) r6 [0-9a-f]{8} r7 [0-9a-f]{8} "
                        "fr4 ([-0-9.e+]+) fr5 ([-0-9.e+]+)");
  std::vector<Call> v;
  for (auto m = std::sregex_iterator(err.begin(), err.end(), line); m != std::sregex_iterator(); ++m)
    v.push_back({std::stoull((*m)[1]), static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16)),
                 static_cast<uint32_t>(std::stoul((*m)[3], nullptr, 16)), std::stof((*m)[4]), std::stof((*m)[5])});
  return v;
}
std::string log_calls(std::initializer_list<uint32_t> functions) {
  std::string log = "SORVANE_LOG_CALLS=";
  char word[16];
  for (const uint32_t f : functions) {
    std::snprintf(word, sizeof word, "%s0x%08X", log.back() == '=' ? "" : ",", f);
    log += word;
  }
  return log;
}

class Menus : public Road {
protected:
  void SetUp() override {
    Road::SetUp();
    peeks_ = {peek_word(kMenuScreen), peek_word(kMenuCursor), peek_word(kMenuDepth), peek_word(kFirstScore, 4)};
  }
  // A card whose save, written by the game, has every chapter reached, the
  // appendix open and a first score of its own in the normal whole-game
  // table.
  std::string card(const fs::path& gdi, const std::string& name) {
    std::string more;
    char poke[40];
    std::snprintf(poke, sizeof poke, "0x%08X=15", kUnlockBits);
    more += poke;
    for (uint32_t b = 0; b < 3; ++b) {
      std::snprintf(poke, sizeof poke, ",0x%08X=%u", kFirstScore + b, (kCardScore >> (8 * b)) & 0xFF);
      more += poke;
    }
    return practice_card(gdi, name, more);
  }
  // The run's recorded input (input.txt), replayed on a card like the
  // first, gives the same streams.
  void expect_replay_alike(const fs::path& gdi, const std::string& frames, const fs::path& streams) {
    const fs::path replayed = folder_ / "replayed.txt";
    const testkit::RunResult again =
        run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", card(gdi, "card-replay")},
            {"SORVANE_STREAMS=" + replayed.string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
  }
  // Frame `shot` of the presses, drawn in a window on the menu screen
  // `screen`, looks as its reference.
  void expect_shot(const std::string& presses, uint64_t shot, uint32_t screen, const std::string& reference) {
    const fs::path gdi = make_disc("road-menus-shot");
    const std::string card_name = card(gdi, "card-shot");
    const testkit::RunResult r =
        run(gdi,
            {"--frames", std::to_string(shot + 1), "--press", presses, "--saves", card_name, "--window",
             "--unthrottled", "--scale", "1", "--screenshot-at", std::to_string(shot), "--screenshot-path", "shot.ppm"},
            {"SORVANE_SHOTS_ONLY=1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(value_on(peeks(r.out, kMenuScreen), shot), screen);
    expect_quiet(r.err);
    expect_like_reference(folder_ / "shot.ppm", reference);
  }
};

// The boot scene's card notice and the title's start; the main menu's third
// row, the rankings.
const std::string kToTheRankings = "start@100-102,start@700-702,down@760-762,down@790-792,a@820-822";
// View the rankings (the scene's tables are browsed from frame 960 on: B
// leaves); then reset: the question opens on no and a confirm keeps the
// tables; again, and B keeps them; again, up to yes and a confirm; the result
// stays 127 frames; view the tables again, back, and the menu's back row.
const std::string kRankingsPresses = kToTheRankings +
                                     ",a@860-862,b@1000-1002,down@1100-1102,a@1130-1132,a@1200-1202,a@1230-1232,"
                                     "b@1260-1262,a@1290-1292,up@1320-1322,a@1350-1352,up@1500-1502,a@1530-1532,"
                                     "b@1700-1702,down@1800-1802,down@1830-1832,a@1860-1862";
// Under AddressSanitizer the run stops when the result has gone back to the
// menu, before the second view.
constexpr uint64_t kRankingsFrames = kSanitized ? 1490 : 1900;
// What `v` holds before the run's end.
Changes before_the_end(Changes v) {
  std::erase_if(v, [](const std::pair<uint64_t, uint32_t>& c) { return c.first >= kRankingsFrames; });
  return v;
}

TEST_F(Menus, TheRankingsMenuViewsTheTablesAndItsResetKeepsThemOnNoAndClearsThemOnYes) {
  const fs::path gdi = make_disc("road-rankings-menu");
  const std::string card_name = card(gdi, "card-rankings");
  const fs::path streams = folder_ / "streams.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kRankingsFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kRankingsPresses, "--record-input", "input.txt", "--saves", card_name},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           log_calls({testkit::callee::kMenuCursorDraw, game::core::callee::kSoundPlay})});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  // The rankings scene twice, each back to the title.
  Changes begun;
  for (const Peeked& p : s)
    begun.emplace_back(p.frame, p.value);
  EXPECT_EQ(begun, before_the_end({{15, 1}, {103, 2}, {575, 4}, {890, 3}, {1064, 4}, {1560, 3}, {1764, 4}}));
  expect_a_render_each_frame(read_streams(streams), s, kRankingsFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  // The screens: the rankings menu (3) from the main menu (1); view leaves
  // through the leaving screens (12, 13) and the title comes back on the
  // rankings menu; the reset screen (4) three times, back to the menu on no
  // and on B at once, and 127 frames after yes; the main menu again.
  EXPECT_EQ(changes(r.out, kMenuScreen, 800), before_the_end({{821, 3},
                                                              {861, 12},
                                                              {862, 13},
                                                              {889, 3},
                                                              {1131, 4},
                                                              {1201, 3},
                                                              {1231, 4},
                                                              {1261, 3},
                                                              {1291, 4},
                                                              {1478, 3},
                                                              {1531, 12},
                                                              {1532, 13},
                                                              {1559, 3},
                                                              {1861, 1}}));
  // The cursor: row 0 to view, row 1 to reset; the question on no (1) each
  // time, up to yes (0) and done (2); back on row 1, up to row 0, down to the
  // back row (2), and the main menu's rankings row again.
  EXPECT_EQ(changes(r.out, kMenuCursor, 800),
            before_the_end({{821, 0}, {1101, 1}, {1321, 0}, {1351, 2}, {1478, 1}, {1501, 0}, {1801, 1}, {1831, 2}}));
  EXPECT_EQ(changes(r.out, kMenuDepth, 800), before_the_end({{821, 2},
                                                             {861, 3},
                                                             {889, 2},
                                                             {1131, 3},
                                                             {1201, 2},
                                                             {1231, 3},
                                                             {1261, 2},
                                                             {1291, 3},
                                                             {1478, 2},
                                                             {1531, 3},
                                                             {1559, 2},
                                                             {1861, 1}}));
  // The cursor bar on the row under the cursor: the menu's view and reset
  // rows, the question's no and yes, the menu's reset row after the result.
  struct Bar {
    uint64_t frame;
    float x, y;
  };
  std::map<uint64_t, Call> bars;
  for (const Call& c : calls(r.err, "menuCursorDraw"))
    bars.emplace(c.frame, c);
  for (const Bar b : {Bar{830, -84.0f, -40.0f}, Bar{1110, -84.0f, -20.0f}, Bar{1140, -44.0f, 0.0f},
                      Bar{1330, -44.0f, -20.0f}, Bar{1485, -84.0f, -20.0f}}) {
    ASSERT_EQ(bars.count(b.frame), 1u) << b.frame;
    EXPECT_EQ(bars.at(b.frame).fr4, b.x) << b.frame;
    EXPECT_EQ(bars.at(b.frame).fr5, b.y) << b.frame;
  }
  // The warning beeps as it shows, every 32 title frames of the question
  // from the frame after it opens (the third question's second beep a video
  // frame later: a frame of the game spans two there); the yes sounds 65,
  // its result never beeps.
  std::map<uint32_t, std::vector<uint64_t>> sounds;
  for (const Call& c : calls(r.err, "soundPlay"))
    sounds[c.r5].push_back(c.frame);
  EXPECT_EQ(sounds[64], (std::vector<uint64_t>{1131, 1163, 1195, 1231, 1291, 1324}));
  EXPECT_EQ(sounds[65], (std::vector<uint64_t>{1351}));
  // The table as the card holds it, kept on no and on B, and put back to
  // its first scores on yes.
  EXPECT_EQ(changes(r.out, kFirstScore, 20), (Changes{{1351, kFirstScores}}));
  EXPECT_EQ(value_on(peeks(r.out, kFirstScore), 1350), kCardScore);
  // The reset writes no card (the save screens do): the card's file still
  // holds the first score it held.
  const std::string saved = testkit::read_all(save_file(folder_ / card_name));
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(holds_word(saved, kCardScore));
  EXPECT_EQ(r.out.find("card: saved"), std::string::npos) << "no write after the boot scene's";

  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/menus", {"ranking"}), {});
  EXPECT_EQ(n.at("rankingDefaults"), 2u) << "the boot's defaults before the card's save is read, and the yes";
  EXPECT_EQ(n.at("sceneRankingStart"), kSanitized ? 1u : 2u);

  expect_replay_alike(gdi, frames, streams);
}

// The reset question, its warning shown (the 24 frames of every 32 that
// show it), the cursor on no, drawn in a window.
TEST_F(Menus, TheRankingsResetQuestionLooksAsItsReference) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the rankings menu's headless run stands for it";
  expect_shot(kRankingsPresses, 1150, 4, "rankings-reset.ppm");
}

// The main menu's sixth row, the appendix; on its first row the sketches
// (set 1, two pages): right, right (round to the first), left (round to the
// last), left, B. Its second row, the pictures (set 0, three pages): right
// to the last (drawn at a scale) and round, left round to the last, X hides
// the help, number and arrows and X shows them, left, B. Its third row, the
// music (two pages): a confirm plays the page's track, Y fades it out;
// right, a confirm, right round, left round, B. Its fourth row, the mode:
// right, left, right (the energy mode); its back row; up to the new game,
// which takes the mode.
const std::string kAppendixPresses =
    "start@100-102,start@700-702,down@760-762,down@790-792,down@820-822,down@850-852,down@880-882,a@910-912,"
    "a@950-952,right@1050-1052,right@1120-1122,left@1190-1192,left@1260-1262,b@1330-1332,"
    "down@1400-1402,a@1430-1432,right@1530-1532,right@1600-1602,right@1670-1672,left@1740-1742,x@1810-1812,"
    "x@1840-1842,left@1870-1872,b@1940-1942,"
    "down@2000-2002,a@2030-2032,a@2130-2132,y@2160-2162,right@2190-2192,a@2260-2262,right@2300-2302,"
    "left@2370-2372,b@2440-2442,"
    "down@2500-2502,right@2530-2532,left@2560-2562,right@2590-2592,down@2620-2622,a@2650-2652,"
    "up@2700-2702,up@2730-2732,up@2760-2762,up@2790-2792,up@2820-2822,a@2850-2852";
// Under AddressSanitizer the run stops after the sketches.
constexpr uint64_t kAppendixFrames = kSanitized ? 1370 : 2880;

TEST_F(Menus, TheAppendixViewerTurnsEveryPageOfItsSetsBothWaysAndTheModeReachesTheNextGame) {
  const fs::path gdi = make_disc("road-appendix");
  const std::string card_name = card(gdi, "card-appendix");
  peeks_.push_back(peek_word(mode_option()));
  peeks_.push_back(peek_word(game::stage::kSpecialMode));
  const fs::path streams = folder_ / "streams.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kAppendixFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kAppendixPresses, "--record-input", "input.txt", "--saves", card_name},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           log_calls({game::core::callee::kBankLoad, game::core::callee::kSoundPlay})});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  expect_a_render_each_frame(read_streams(streams), s, kAppendixFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);

  // The page banks each set's table names, in this process's copy of the
  // disc's image.
  auto page_bank = [](uint32_t set, uint32_t page) {
    return guest::read32(guest::read32(menus::kPageTables + 4 * set) + menus::kPageSize * page);
  };
  // Each page's bank loaded into bank 2 once the screen is black, 28 frames
  // after its turn (the viewer's first, 12 frames after the confirm); the
  // pages in the order turned.
  std::vector<std::pair<uint64_t, uint32_t>> loaded;
  for (const Call& c : calls(r.err, "bankLoad"))
    if (c.r5 == 2 && c.frame > 900)
      loaded.emplace_back(c.frame, c.r4);
  using Loads = std::vector<std::pair<uint64_t, uint32_t>>;
  const Loads sketches = {{962, page_bank(1, 0)},
                          {1078, page_bank(1, 1)},
                          {1148, page_bank(1, 0)},
                          {1218, page_bank(1, 1)},
                          {1288, page_bank(1, 0)}};
  if (kSanitized) {
    ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4})) << r.out;
    EXPECT_EQ(loaded, sketches);
    EXPECT_EQ(changes(r.out, kMenuScreen, 900), (Changes{{911, 9}, {951, 10}, {961, 11}, {1361, 9}}));
    return;
  }
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  Loads all = sketches;
  for (const auto& l : Loads{{1442, page_bank(0, 0)},
                             {1558, page_bank(0, 1)},
                             {1628, page_bank(0, 2)},
                             {1698, page_bank(0, 0)},
                             {1768, page_bank(0, 2)},
                             {1898, page_bank(0, 1)},
                             {2042, page_bank(2, 0)},
                             {2218, page_bank(2, 1)},
                             {2328, page_bank(2, 0)},
                             {2398, page_bank(2, 1)}})
    all.push_back(l);
  EXPECT_EQ(loaded, all);
  // The screens: the appendix (9), the wait for black (10) and the viewer
  // (11) for each set, out to the appendix, the main menu, and the new
  // game's leaving screens (12, 13), whose last resets the menu.
  EXPECT_EQ(changes(r.out, kMenuScreen, 900), (Changes{{911, 9},
                                                       {951, 10},
                                                       {961, 11},
                                                       {1361, 9},
                                                       {1431, 10},
                                                       {1441, 11},
                                                       {1971, 9},
                                                       {2031, 10},
                                                       {2041, 11},
                                                       {2471, 9},
                                                       {2651, 1},
                                                       {2851, 12},
                                                       {2852, 13},
                                                       {2879, 0}}));
  // The page under the viewer, the appendix's rows between.
  EXPECT_EQ(changes(r.out, kMenuCursor, 900, 2651),
            (Changes{{911, 0},  {1051, 1}, {1121, 0}, {1191, 1}, {1261, 0}, {1401, 1}, {1431, 0},
                     {1531, 1}, {1601, 2}, {1671, 0}, {1741, 2}, {1871, 1}, {2001, 2}, {2031, 0},
                     {2191, 1}, {2301, 0}, {2371, 1}, {2471, 2}, {2501, 3}, {2621, 4}}));
  // Page turns sound 68 on the picture sets, the help's switch 69; the
  // music set's confirm requests its page's track on the four frames after
  // the stop, silent turns.
  std::map<uint32_t, std::vector<uint64_t>> sounds;
  for (const Call& c : calls(r.err, "soundPlay"))
    if (c.frame > 950 && c.frame < 2500)
      sounds[c.r5].push_back(c.frame);
  EXPECT_EQ(sounds[68], (std::vector<uint64_t>{1050, 1120, 1190, 1260, 1530, 1600, 1670, 1740, 1870}));
  EXPECT_EQ(sounds[69], (std::vector<uint64_t>{1810, 1840}));
  EXPECT_EQ(sounds[70], (std::vector<uint64_t>{2131, 2132, 2133, 2134}));
  EXPECT_EQ(sounds[71], (std::vector<uint64_t>{2261, 2262, 2263, 2264}));
  // The mode option: 1, 0, 1, and the new game takes it.
  EXPECT_EQ(changes(r.out, mode_option(), 900), (Changes{{2531, 1}, {2561, 0}, {2591, 1}}));
  EXPECT_EQ(changes(r.out, game::stage::kSpecialMode, 900), (Changes{{2851, 1}}));

  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/menus", {"appendix"}), {});

  expect_replay_alike(gdi, frames, streams);
}

// A page of the pictures, its help lines, its number and its arrows, drawn
// in a window.
TEST_F(Menus, AnAppendixPageLooksAsItsReference) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the appendix's headless run stands for it";
  expect_shot(kAppendixPresses, 1590, 11, "appendix-page.ppm");
}

} // namespace
