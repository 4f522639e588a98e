// The options and the button configuration from the pad, as a player would
// reach them from the title's main menu: every option changed, both players'
// buttons moved, and the next game played with what was chosen (no mode
// select, the ships chosen, each player's shot, switch and release from its
// new buttons, release by shot and switch together where it is on). Another
// run restores the defaults; another turns the monitor from the pad and plays
// chapter 1 turned, its fields on their ships, with the vibration off.
#include <array>
#include <initializer_list>

#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "tests/road/fields.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace menus = game::menus;
namespace player = game::player;
namespace stage = game::stage;
using game::core::kSaveBlock;

// Presses one every `gap` frames from `at` (names as --press takes them, a
// leading 2 for player 2's pad), 2 frames each; `at` moves past them.
std::string presses(uint64_t& at, std::initializer_list<const char*> names, uint64_t gap = 20) {
  std::string list;
  for (const char* name : names) {
    list += "," + std::string(name) + "@" + std::to_string(at) + "-" + std::to_string(at + 2);
    at += gap;
  }
  return list;
}

// The boot scene's card notice, the title's start, then the main menu's
// fourth row: the options, open from frame 851 on their first row.
const std::string kToOptions = "start@100-102,start@700-702,down@760-762,down@790-792,down@820-822,a@850-852";
constexpr uint64_t kOptionsOpen = 880;

// A save block option byte's peek.
std::string option_peek(uint32_t offset) { return peek_word(kSaveBlock + offset); }

// Player 2's presses of a --press list: a replayed recording holds player
// 1's pad only.
std::string second_pad(const std::string& list) {
  std::string out;
  std::istringstream items(list);
  for (std::string item; std::getline(items, item, ',');)
    if (!item.empty() && item[0] == '2')
      out += (out.empty() ? "" : ",") + item;
  return out;
}

// The value a peeked option byte held on `frame`.
uint32_t option_on(const std::string& out, uint32_t offset, uint64_t frame) {
  return value_on(peeks(out, kSaveBlock + offset), frame);
}

// The bits a player's input word (player 1 at 0, player 2 at 1) took in
// frames [from, to).
uint32_t input_bits(const std::string& out, uint32_t p, uint64_t from, uint64_t to) {
  const std::vector<Peeked> v = peeks(out, player::kPlayerInput + 2 * p);
  uint32_t bits = value_on(v, from);
  for (const Peeked& e : v)
    if (e.frame >= from && e.frame < to)
      bits |= e.value;
  return bits;
}

// The first run's presses and the frames they fall on: the options changed
// one by one, both players' buttons moved on the button screen and left by
// player 1's exit row, the options left by their back row, and a new game
// from the main menu in which player 2 joins and both players press their
// old and new buttons.
struct Played {
  std::string list = kToOptions;
  uint64_t at = kOptionsOpen;
  uint64_t stereo = 0, easy = 0, normal = 0, mode = 0, extend = 0, ships = 0, buttons = 0, vibration = 0,
           other_exit = 0, exit = 0, back = 0, new_game = 0;
  uint64_t join = 0, shot = 0, old_shot = 0, switched = 0, old_switch = 0, combo = 0;
  uint64_t shot2 = 0, old_shot2 = 0, release2 = 0, combo2 = 0;
  // Presses from the current frame on; returns the frame of the first.
  uint64_t operator()(std::initializer_list<const char*> names, uint64_t gap = 20) {
    const uint64_t first = at;
    list += presses(at, names, gap);
    return first;
  }
};

// The frame chapter 1 starts on after the new game's press.
constexpr uint64_t kChapterAfterPress = 31;

Played options_road() {
  Played p;
  p({"down"});
  p.stereo = p({"right"});
  p({"down"});
  p.easy = p({"right"});
  p.normal = p({"right"});
  p({"down"});
  p.mode = p({"right"});
  p({"down"});
  p.extend = p({"left"});
  p({"down"});
  // 4, 5, round to 1 and back to 5.
  p.ships = p({"right", "right", "right", "left"});
  p({"down"});
  p.buttons = p({"a"});
  // Player 1: shot A to Y, switch B to X, release X to A; player 2: shot A
  // to B, switch B to A, release X to Y, release by shot and switch off.
  p({"right", "right", "right", "2right", "down", "2down"});
  p({"right", "2left", "down", "2down"});
  p({"left", "left", "2right", "down", "2down"});
  p({"2right", "down", "2down"});
  p.vibration = p({"right", "2left"});
  p({"down"});
  p.other_exit = p({"2a"});
  p.exit = p({"a"});
  p({"down", "down"});
  p.back = p({"a"});
  p({"up", "up", "up"});
  p.new_game = p({"a"});
  p.at = p.new_game + kChapterAfterPress + 350;
  p.combo = p.at;
  p({"y", "x"}, 0);
  p.at += 25;
  p.shot = p({"y"}, 25);
  p.old_shot = p({"a"}, 25);
  p.switched = p({"x"}, 25);
  p.old_switch = p({"b"}, 25);
  p.at = p.new_game + kChapterAfterPress + 430;
  p.join = p({"2start"}, 60);
  p.shot2 = p({"2b"}, 30);
  p.old_shot2 = p({"2a"}, 30);
  p.release2 = p({"2y"}, 30);
  p.combo2 = p.at;
  p({"2b", "2a"}, 0);
  p.at += 30;
  return p;
}

class OptionsRoad : public Road {
protected:
  void peek_all() {
    for (const uint32_t o : {16u, 17u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 36u, 37u, 38u, 39u})
      peeks_.push_back(option_peek(o));
    for (const uint32_t a : {menus::kMenuScreen, menus::kMenuCursor, menus::kMenuCursor + 1, menus::kPracticeRow,
                             game::core::kStereoOutput, game::core::kDifficulty, game::core::kVerticalScreen,
                             player::kLives, player::kLives + 1, player::kPlayerInput + 2})
      peeks_.push_back(peek_word(a));
    peeks_.push_back(peek_word(stage::kNextExtend, 4));
  }
};

TEST_F(OptionsRoad, EveryOptionAndBothPlayersButtonsFromThePadTakeEffectInTheNextGame) {
  const fs::path gdi = make_disc("road-options");
  const Played p = options_road();
  peek_all();
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const uint64_t frames = kSanitized ? p.back + 20 : p.at + 600;
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(frames), "--press", p.list, "--saves", "card-options", "--record-input",
                "input.txt"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  const std::vector<Peeked> s = scenes(r.out);
  expect_a_render_each_frame(read_streams(streams), s, frames);
  const std::string& out = r.out;
  const auto screen = [&](uint64_t f) { return value_on(peeks(out, menus::kMenuScreen), f); };
  const auto byte = [&](uint32_t a, uint64_t f) { return value_on(peeks(out, a), f); };
  // The options open from the main menu's fourth row, the button screen from
  // their seventh; the button screen stays on player 2's choose while player
  // 1's cursor is on its exit row, and goes on player 1's; the options go by
  // their back row.
  EXPECT_EQ(screen(kOptionsOpen - 1), 5u);
  EXPECT_EQ(screen(p.buttons + 1), 2u);
  EXPECT_EQ(screen(p.other_exit + 10), 2u);
  EXPECT_EQ(byte(menus::kMenuCursor, p.other_exit + 10), 5u);
  EXPECT_EQ(screen(p.exit + 1), 5u);
  EXPECT_EQ(screen(p.back + 1), 1u);
  // Sound output: the choice changes on the screen, the output only when
  // the screen is left.
  EXPECT_EQ(byte(game::core::kStereoOutput, p.back), 1u);
  EXPECT_EQ(byte(game::core::kStereoOutput, p.back + 1), 0u);
  // Difficulty: 3 (at mode select) round to easy, then normal, the practice
  // menu's row with it.
  EXPECT_EQ(option_on(out, 21, p.easy), 3u);
  EXPECT_EQ(option_on(out, 21, p.easy + 1), 0u);
  EXPECT_EQ(byte(menus::kPracticeRow, p.easy + 1), 0u);
  EXPECT_EQ(option_on(out, 21, p.normal + 1), 1u);
  EXPECT_EQ(byte(menus::kPracticeRow, p.normal + 1), 5u);
  EXPECT_EQ(byte(game::core::kDifficulty, p.normal + 1), 1u);
  // Mode select off; extra ships one down; ships 4, 5, round to 1, back to 5.
  EXPECT_EQ(option_on(out, 20, p.mode), 1u);
  EXPECT_EQ(option_on(out, 20, p.mode + 1), 0u);
  EXPECT_EQ(option_on(out, 23, p.extend + 1), 1u);
  for (const auto& [after, ships] : {std::pair{1u, 4u}, {21u, 5u}, {41u, 1u}, {61u, 5u}})
    EXPECT_EQ(option_on(out, 22, p.ships + after), ships) << after;
  // The buttons as moved (A 0, B 1, X 2, Y 3), release by shot and switch
  // off for player 2; no vibration unit, so the vibration row keeps its
  // value.
  for (const auto& [offset, value] : {std::pair{24u, 3u}, {25u, 1u}, {26u, 2u}, {27u, 0u}, {28u, 0u}, {29u, 3u},
                                      {30u, 1u}, {31u, 0u}, {36u, 1u}, {37u, 1u}})
    EXPECT_EQ(option_on(out, offset, p.exit), value) << "save block +" << offset;
  EXPECT_EQ(peeks(out, kSaveBlock + 36).size(), 2u) << "the vibration option changed";
  // The shipped program: every function of both screens and the sound
  // output's switch; the vibration tasks, which need a vibration unit that
  // this system never has.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  std::set<std::string> functions = carried_functions("game/menus", {"config", "buttonChoiceStep"});
  functions.merge(carried_functions("game/core", {"soundSetMono"}));
  functions.merge(carried_functions("game/draw", {"vibration"}));
  const char* no_unit = "no vibration unit is ever ready here (the peripheral library's native readiness answer is "
                        "0), so a request ends before it makes its task";
  std::map<std::string, std::string> not_reached = {
      {"vibrationTaskCreate", no_unit},
      {"vibrationTask", no_unit},
      {"vibrationTaskDraw", no_unit},
      {"vibrationIndex", no_unit},
      {"vibrationStopAll", "the pause and the soft reset stop the units; this road has neither"}};
  if (kSanitized)
    for (const char* f : {"vibrationStart", "vibrationPort"})
      not_reached[f] = "the ships' losses ask for them, in the game that the short run stops before";
  expect_entered(n, functions, not_reached);
  if (kSanitized) {
    EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4})) << out;
    return;
  }
  // The next game: straight to chapter 1 (no mode select) on the normal
  // difficulty, five ships for each player, the first extra ship at the first setting's score.
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6})) << out;
  EXPECT_EQ(s[3].frame, p.new_game + kChapterAfterPress - 1);
  EXPECT_EQ(byte(game::core::kDifficulty, s[3].frame), 1u);
  EXPECT_EQ(byte(player::kLives, s[3].frame), 4u);
  EXPECT_EQ(byte(player::kLives + 1, p.join + 10), 4u);
  EXPECT_EQ(value_on(peeks(out, stage::kNextExtend), s[3].frame), 2000000u);
  // Each player's new buttons: player 1 shoots with Y, releases with A,
  // switches with X, and B does nothing; shot and switch together release.
  // Player 2 shoots with B and switches with A; shot and switch together
  // do not release.
  struct Press {
    uint32_t player;
    uint64_t at;
    uint32_t want, not_want;
    const char* what;
  };
  const Press table[] = {
      {0, p.shot, 0x10, 0x60, "player 1's Y: the shot"},
      {0, p.old_shot, 0x40, 0x30, "player 1's A: release, no longer the shot"},
      {0, p.switched, 0x20, 0x50, "player 1's X: the switch"},
      {0, p.old_switch, 0x00, 0x70, "player 1's B: nothing, no longer the switch"},
      {0, p.combo, 0x40, 0x00, "player 1's Y and X: release"},
      {1, p.shot2, 0x10, 0x60, "player 2's B: the shot"},
      {1, p.old_shot2, 0x20, 0x50, "player 2's A: the switch, no longer the shot"},
      {1, p.release2, 0x40, 0x30, "player 2's Y: release"},
      {1, p.combo2, 0x30, 0x40, "player 2's B and A: shot and switch, no release"},
  };
  for (const Press& t : table) {
    const uint32_t bits = input_bits(out, t.player, t.at, t.at + 10);
    EXPECT_EQ(bits & t.want, t.want) << t.what;
    EXPECT_EQ(bits & t.not_want, 0u) << t.what;
  }
  // Vibration on: each of the ships' losses asks for its player's unit.
  EXPECT_GE(n.at("playerDeathEffect"), 2u);
  EXPECT_EQ(n.at("vibrationPort"), n.at("vibrationStart"));

  // The recorded input, replayed with player 2's presses, gives the same streams.
  const testkit::RunResult again =
      run(gdi,
          {"--frames", std::to_string(frames), "--replay-input", "input.txt", "--press", second_pad(p.list), "--saves",
           "card-replayed"},
          {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

// The options screen on its ships row with the value's arrows, and the
// button screen with both players' columns, drawn in a window (only the
// shots' frames draw).
TEST_F(OptionsRoad, BothScreensLookAsTheirReferences) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the options' headless run stands for it";
  const fs::path gdi = make_disc("road-options-shot");
  const Played p = options_road();
  const uint64_t options = p.ships + 70, buttons = p.other_exit + 10;
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(buttons + 1), "--press", p.list, "--saves", "card-shot", "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", std::to_string(options) + "," + std::to_string(buttons),
           "--screenshot-path", (folder_ / "shot.ppm").string()},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  expect_like_reference(folder_ / ("shot-" + std::to_string(options) + ".ppm"), "options.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(buttons) + ".ppm"), "button-configuration.ppm");
}

// The defaults row puts back every option but the monitor's and the
// credits', on a card whose options are all off their defaults.
TEST_F(OptionsRoad, TheDefaultsRowRestoresEveryOptionButTheMonitorAndTheCredits) {
  const fs::path gdi = make_disc("road-options-defaults");
  // Offset, the card's value, the default (the monitor's and the credits'
  // values stay).
  const std::vector<std::array<uint32_t, 3>> bytes = {{{16, 1, 1}, {17, 0, 0}, {19, 0, 0}, {20, 0, 1}, {21, 1, 3},
                                                          {22, 5, 3}, {23, 0, 2}, {24, 3, 0}, {25, 2, 0}, {26, 0, 1},
                                                          {27, 3, 1}, {28, 1, 2}, {29, 0, 2}, {30, 0, 1}, {31, 0, 1},
                                                          {36, 0, 1}, {37, 0, 1}, {38, 5, 5}, {39, 1, 0}}};
  std::string pokes;
  for (const auto& b : bytes)
    pokes += (pokes.empty() ? "" : ",") + option_peek(b[0]) + "=" + std::to_string(b[1]);
  const std::string card = practice_card(gdi, "card-defaults", pokes);
  peek_all();
  uint64_t at = kOptionsOpen;
  std::string list = kToOptions + presses(at, {"down", "down", "down", "down", "down", "down", "down"});
  const uint64_t defaults = at;
  list += presses(at, {"a", "b"});
  const testkit::RunResult r = run(gdi, {"--frames", std::to_string(at), "--press", list, "--saves", card});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  EXPECT_EQ(value_on(peeks(r.out, menus::kMenuCursor), defaults), 7u);
  for (const auto& b : bytes) {
    EXPECT_EQ(option_on(r.out, b[0], defaults), b[1]) << "save block +" << b[0] << " before";
    EXPECT_EQ(option_on(r.out, b[0], defaults + 1), b[2]) << "save block +" << b[0] << " after";
  }
  EXPECT_EQ(value_on(peeks(r.out, menus::kMenuScreen), defaults + 21), 1u) << "B leaves the options";
}

// The monitor turned from the pad (the usual monitor's second setting, then
// the first on its side) on a card whose vibration options are off: the
// next game runs turned, its fields on their ships, and the ships' losses
// ask no vibration unit.
TEST_F(OptionsRoad, TheMonitorTurnedFromThePadTurnsTheNextGameAndVibrationOffAsksNoUnit) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the options' headless run stands for it";
  const fs::path gdi = make_disc("road-options-monitor");
  const float field_height = guest::read_float(0x8C0758E8);
  const std::string card = practice_card(gdi, "card-monitor", option_peek(36) + "=0," + option_peek(37) + "=0");
  uint64_t at = kOptionsOpen;
  std::string list = kToOptions;
  const uint64_t narrow = at;
  list += presses(at, {"right"});
  const uint64_t side = at;
  list += presses(at, {"right", "b", "up", "up", "up"});
  list += presses(at, {"a"}, 140);
  // Mode select's two panels, as the start road confirms them.
  list += presses(at, {"a", "a", "a", "a", "a"}, 60);
  const uint64_t join = at + 430 - 60, ships = at + 630 - 60, frames = at + 900;
  list += ",2start@" + std::to_string(join) + "-" + std::to_string(join + 2);
  // Where the players' records and the camera lie.
  peeks_ = place_peeks();
  const testkit::RunResult where =
      run(gdi, {"--frames", std::to_string(ships + 1), "--press", list, "--saves", card});
  ASSERT_EQ(where.code, 0) << where.err;
  const auto [records, camera] = ship_places(where.out, ships);
  ASSERT_FALSE(HasFailure());
  peeks_ = field_peeks(records, camera);
  for (const uint32_t o : {16u, 17u, 19u})
    peeks_.push_back(option_peek(o));
  peeks_.push_back(peek_word(game::core::kVerticalScreen));
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(frames), "--press", list, "--saves", card, "--window", "--unthrottled",
           "--scale", "1", "--screenshot-at", std::to_string(ships), "--screenshot-path", (folder_ / "ships.ppm").string()},
          {"SORVANE_SHOTS_ONLY=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  // The usual monitor's first setting, its second (+19 cleared), then the
  // first on its side (+16 cleared), which turns the picture at once.
  EXPECT_EQ(option_on(r.out, 19, narrow), 1u);
  EXPECT_EQ(option_on(r.out, 19, narrow + 1), 0u);
  EXPECT_EQ(option_on(r.out, 16, narrow + 1), 1u);
  EXPECT_EQ(at_frame(r.out, game::core::kVerticalScreen, side), 1u);
  EXPECT_EQ(option_on(r.out, 16, side + 1), 0u);
  EXPECT_EQ(option_on(r.out, 17, side + 1), 0u);
  EXPECT_EQ(at_frame(r.out, game::core::kVerticalScreen, side + 1), 0u);
  EXPECT_EQ(at_frame(r.out, game::core::kVerticalScreen, ships), 0u);
  Pixels shot;
  shot.p = read_ppm(folder_ / "ships.ppm");
  ASSERT_EQ(shot.p.width, 640u);
  expect_fields_on_ships(r.out, shot, records, camera, ships, true, field_height);
  // Vibration off: the losses ask, and the request ends before it looks
  // for a unit.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_GE(n.at("playerDeathEffect"), 1u);
  EXPECT_GE(n.at("vibrationStart"), 1u);
  EXPECT_EQ(n.count("vibrationPort"), 0u);
}

} // namespace
