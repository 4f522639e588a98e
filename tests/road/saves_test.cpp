// The save screens from the main menu, played by the pad on the card folders
// a player's card could be: empty (the boot's card screen makes the file, and
// the save menu writes over it once the overwrite question says yes), holding
// a save (the question's no and back leave the file as it was), a folder the
// card layer cannot make (no card: every write fails, with the save menu's
// failure help and the failed autosave's message after a game) and a card
// whose other files leave too few blocks (the save row greyed, nothing
// written).
#include "tests/road/road.h"

#include <iterator>

#include "sdk/backup/backup.h"

namespace {

using namespace road;
namespace menus = game::menus;
namespace core = game::core;

// Start on the boot scene's card notice, start on the title's press-start
// screen, then up twice from the main menu's first row to SAVE and confirm:
// the save menu opens on frame 821, its cursor on the autosave row. Each
// press takes effect on the frame after its first.
const std::string kToTheSaveMenu = "start@100-102,start@700-702,up@760-762,up@790-792,a@820-822";

// The title task's work area: the first task of list 0 (the first word of
// the task lists) in the title scene, past its task header.
using core::kTaskLists;
constexpr uint32_t kWorkField = core::kTaskHeader;
// The save block's autosave option.
uint32_t autosave_option() { return core::kSaveBlock + core::kSaveAutosave; }
// The save file's host name on the card.
constexpr const char* kCardFile = "TESTDISC_SYS.VMS";

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// The frames on which a peeked word took each of its values.
using Changes = std::vector<std::pair<uint64_t, uint32_t>>;
Changes changes(const std::vector<Peeked>& values, uint64_t from = 0) {
  Changes v;
  for (const Peeked& p : values)
    if (p.frame >= from)
      v.emplace_back(p.frame, p.value);
  return v;
}

// The card's files and their bytes.
std::map<std::string, std::string> card_files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    files[e.path().filename().string()] = bytes_of(e.path());
  return files;
}

class Saves : public Road {
protected:
  void SetUp() override {
    Road::SetUp();
    peeks_ = {peek_word(menus::kMenuScreen),
              peek_word(menus::kMenuCursor),
              peek_word(autosave_option()),
              peek_through(kTaskLists, kWorkField + menus::kBackupState, 1),
              peek_through(kTaskLists, kWorkField + menus::kHelpText),
              peek_through(kTaskLists, kWorkField + menus::kFileResult),
              peek_through(kTaskLists, kWorkField + menus::kFreeBlocks),
              peek_through(kTaskLists, kWorkField + menus::kBootState, 1)};
  }
  // The boot's card screen's states (the first task of list 0 in the boot
  // scene), up to its last, which asks for the logos.
  std::vector<uint32_t> boot_states(const std::string& out) const {
    std::vector<uint32_t> v;
    for (const Peeked& p : peeks_through(out, kTaskLists, kWorkField + menus::kBootState))
      if (v.empty() || v.back() != 17)
        v.push_back(p.value);
    return v;
  }
  Changes work(const std::string& out, uint32_t field, uint64_t from = 800) const {
    return changes(peeks_through(out, kTaskLists, kWorkField + field), from);
  }
  Changes screens(const std::string& out, uint64_t from = 800) const {
    return changes(peeks(out, menus::kMenuScreen), from);
  }

  // The save file as the game reads it back: a backup-file image whose
  // check holds, whose data is the game's block (its identification text
  // first); returns the block's autosave byte.
  int expect_a_game_file(const std::string& file) {
    EXPECT_EQ(file.size(), 34u * 512u) << "the save file's 34 blocks";
    if (file.size() != 34u * 512u)
      return -1;
    constexpr uint32_t kImage = 0x8C300000, kHeader = 0x8C2FFF00;
    guest::write_bytes(kImage, file.data(), static_cast<uint32_t>(file.size()));
    EXPECT_EQ(game::buAnalyzeBackupFileImage(gptr<void>(kHeader), gptr<void>(kImage)), 0) << "the file's check";
    EXPECT_NE(guest::read16(kImage + 0x46), 0u) << "the file carries a check";
    EXPECT_EQ(file.substr(0, 16), "TEST DISC       ") << "the card comment, blank-filled";
    const uint32_t data = guest::read32(kHeader + 88);
    EXPECT_EQ(data, kImage + 0x80 + 3 * 512) << "the block after the three icons";
    EXPECT_EQ(guest::read32(kHeader + 92), core::kSaveBlockSize);
    EXPECT_EQ(file.substr(data - kImage, 10), std::string("TEST DISC\0", 10)) << "the identification text";
    return static_cast<uint8_t>(file[data - kImage + core::kSaveAutosave]);
  }

  testkit::RunResult run_saves(const fs::path& gdi, const std::string& card, uint64_t frames,
                               const std::string& presses, std::vector<std::string> env = {},
                               std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--press", presses, "--saves", card};
    args.insert(args.end(), more.begin(), more.end());
    return run(gdi, args, std::move(env));
  }
};

// The frame on which the help `help` first showed, 0 if never.
uint64_t shown(const Changes& helps, uint32_t help) {
  for (const auto& [frame, value] : helps)
    if (value == help)
      return frame;
  return 0;
}

// The save menu's and the overwrite question's carried functions, and the
// autosave's failed frame.
std::set<std::string> save_screens() { return carried_functions("game/menus", {"backupMenu", "overwriteConfirm"}); }

// An empty card: the boot's card screen makes the save file; on the save
// menu the autosave turns on (right), the save row (down twice) asks the
// overwrite question on its no row, up and confirm say yes, and the menu
// writes the file over: saving, then saved, 128 frames of notice, and back.
TEST_F(Saves, AnEmptyCardGetsItsFileAndTheSaveMenuWritesOverItOnYes) {
  const fs::path gdi = make_disc("road-saves-empty");
  const fs::path counted = folder_ / "counts.txt";
  const std::string presses =
      kToTheSaveMenu + ",right@850-852,down@880-882,down@910-912,a@940-942,up@970-972,a@1000-1002,b@1200-1202";
  const testkit::RunResult r =
      run_saves(gdi, "card-empty", 1240, presses, {"SORVANE_COUNT_FILE=" + counted.string(), "SORVANE_SH4_PROFILE=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4})) << r.out;
  EXPECT_EQ(count_of(r.out, "card: saved "), 2u) << "the boot's file and the yes";
  EXPECT_EQ(changes(peeks(r.out, autosave_option())), (Changes{{0, 0}, {851, 1}})) << "the autosave turned on by right";
  EXPECT_EQ(screens(r.out), (Changes{{821, 7}, {941, 8}, {1001, 7}, {1201, 1}}));
  EXPECT_EQ(work(r.out, menus::kBackupState), (Changes{{941, 3}, {1002, 4}, {1003, 5}, {1004, 6}, {1132, 0}}));
  EXPECT_EQ(boot_states(r.out), (std::vector<uint32_t>{0, 9, 10, 11, 12, 17})) << "the boot made the file";
  const Changes helps = work(r.out, menus::kHelpText);
  EXPECT_EQ(shown(helps, menus::kOverwriteHelp), 942u) << "the question's help";
  EXPECT_EQ(shown(helps, menus::kHelpSaving), 1002u) << "saving";
  EXPECT_EQ(shown(helps, menus::kHelpSaved), 1003u) << "then saved";
  EXPECT_EQ(shown(helps, menus::kHelpSaveFailed), 0u);
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, save_screens(), {});
  EXPECT_EQ(n.at("saveWrite"), 2u);
  EXPECT_EQ(n.at("saveWriteDone"), 2u);
  // The file on the card is the game's, with the autosave on.
  const std::map<std::string, std::string> files = card_files(folder_ / "card-empty");
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files.begin()->first, kCardFile);
  EXPECT_EQ(expect_a_game_file(files.begin()->second), 1) << "the block as the yes wrote it";
}

// A card that holds the game's save: the save row asks the overwrite
// question, whose no row (where its cursor starts) and then B both go back to
// the save menu with nothing written: the file stays as it was, byte for
// byte. The run's recorded input, replayed on a copy of that card, gives the
// same streams.
TEST_F(Saves, OnACardWithASaveTheOverwriteQuestionsNoAndBackLeaveTheFileAsItWas) {
  const fs::path gdi = make_disc("road-saves-no");
  const std::string card = practice_card(gdi, "card-saved");
  fs::copy(folder_ / card, folder_ / "card-replay", fs::copy_options::recursive);
  const std::string before = bytes_of(folder_ / card / kCardFile);
  ASSERT_EQ(before.size(), 34u * 512u);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string presses = kToTheSaveMenu + ",down@850-852,down@880-882,a@910-912,a@940-942,a@970-972,"
                                               "down@1000-1002,up@1030-1032,b@1060-1062,b@1090-1092";
  const testkit::RunResult r =
      run_saves(gdi, card, 1130, presses,
                {"SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()},
                {"--record-input", "input.txt"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  expect_a_render_each_frame(read_streams(streams), scenes(r.out), 1130);
  EXPECT_EQ(boot_states(r.out), (std::vector<uint32_t>{0, 1, 2, 3, 4, 17})) << "the boot loaded the file";
  EXPECT_EQ(count_of(r.out, "card: saved "), 0u);
  // The question on 911 and 971; no on 941, B on 1061 after the cursor went
  // down (to yes, wrapping) and up (to no again); B leaves the save menu.
  EXPECT_EQ(screens(r.out), (Changes{{821, 7}, {911, 8}, {941, 7}, {971, 8}, {1061, 7}, {1091, 1}}));
  EXPECT_EQ(work(r.out, menus::kBackupState), (Changes{{911, 3}, {941, 0}, {971, 3}, {1061, 0}}));
  EXPECT_EQ(work(r.out, menus::kFileResult), (Changes{})) << "the file there from the title's first frames";
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.count("saveWrite"), 0u) << "nothing written after the boot's load";
  EXPECT_EQ(bytes_of(folder_ / card / kCardFile), before) << "the file byte for byte";

  const testkit::RunResult again = run(gdi, {"--frames", "1130", "--replay-input", "input.txt", "--saves",
                                             "card-replay"},
                                       {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

// A card whose file was cut short: the boot cannot load it (the options
// stay the defaults), the save menu's load fails with its help, and the
// save asks the question (the file is there) and on yes writes a whole file
// in its place.
TEST_F(Saves, ACutFileFailsToLoadAndTheSaveMenuWritesAWholeOneOverIt) {
  const fs::path gdi = make_disc("road-saves-cut");
  const std::string card = practice_card(gdi, "card-cut");
  fs::resize_file(folder_ / card / kCardFile, 1000);
  const std::string presses = kToTheSaveMenu + ",down@850-852,a@880-882,down@1040-1042,a@1070-1072,up@1100-1102,"
                                               "a@1130-1132";
  const testkit::RunResult r = run_saves(gdi, card, 1300, presses);
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  EXPECT_EQ(boot_states(r.out), (std::vector<uint32_t>{0, 1, 2, 5, 6, 17})) << "the boot's load failed";
  const Changes helps = work(r.out, menus::kHelpText);
  EXPECT_EQ(shown(helps, menus::kHelpLoadFailed), 883u) << "the menu's load failed";
  EXPECT_EQ(shown(helps, menus::kHelpLoaded), 0u);
  EXPECT_EQ(shown(helps, menus::kHelpSaved), 1133u);
  EXPECT_EQ(count_of(r.out, "card: saved "), 1u);
  EXPECT_EQ(expect_a_game_file(bytes_of(folder_ / card / kCardFile)), 0)
      << "the defaults' autosave off: nothing of the cut file was taken (the practice card's had it on)";
}

// No card: the card folder is a path the card layer cannot make (a file of
// the player's lies there). The boot's file cannot be made; in the save
// menu the load row is greyed and ignores confirm, the save row (no file,
// the card's blocks free) writes without a question and fails: its failure
// help, the failed status, its notice of 128 frames. The autosave turned on
// there then fails after a game from mode select, whose game over asks for
// it at the change to the rankings: the failed autosave's message shows for
// 720 frames and the autosave option turns off. The file in the card's place
// is left as it was.
constexpr uint64_t kGameOverFrames = 6600;
const std::string kSaveMenuThenAGame =
    kToTheSaveMenu + ",right@850-852,down@880-882,a@910-912,down@940-942,a@970-972,b@1200-1202,down@1230-1232," +
    "down@1250-1252," + shifted("a@760-762,a@900-902,a@960-962,a@1020-1022,a@1080-1082,a@1140-1142", 520);

TEST_F(Saves, WithoutACardEveryWriteFailsWithItsMessageAndTheAutosaveTurnsOff) {
  const fs::path gdi = make_disc("road-saves-none");
  const fs::path counted = folder_ / "counts.txt";
  const std::string theirs = "a file of the player's, not a card folder\n";
  {
    std::ofstream(folder_ / "card-none", std::ios::binary) << theirs;
  }
  const uint64_t frames = kSanitized ? 1240 : kGameOverFrames;
  const testkit::RunResult r = run_saves(gdi, "card-none", frames, kSaveMenuThenAGame,
                                         {"SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string not_saved = "card: " + fs::absolute(folder_ / "card-none" / kCardFile).string() +
                                " not saved: the file cannot be written\n";
  expect_quiet(without_said(r.err, std::vector<const char*>{not_saved.c_str()}));
  EXPECT_EQ(boot_states(r.out), (std::vector<uint32_t>{0, 9, 13, 14, 17})) << "the boot's file not made";
  EXPECT_EQ(value_on(peeks_through(r.out, kTaskLists, kWorkField + menus::kFreeBlocks), 900), 200u)
      << "a card without files";
  // The load row ignores confirm (state 0 throughout); the save fails at
  // once and its notice lasts 128 frames.
  EXPECT_EQ(work(r.out, menus::kBackupState, 800).front(), (std::pair<uint64_t, uint32_t>{971, 3}));
  const Changes states = work(r.out, menus::kBackupState, 800);
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(Changes(states.begin(), states.begin() + 4), (Changes{{971, 3}, {972, 7}, {973, 8}, {1101, 0}}));
  const Changes helps = work(r.out, menus::kHelpText);
  EXPECT_EQ(shown(helps, menus::kHelpSaveFailed), 972u);
  EXPECT_EQ(shown(helps, menus::kHelpSaving), 0u);
  EXPECT_EQ(screens(r.out, 800).front(), (std::pair<uint64_t, uint32_t>{821, 7})) << "no question: no file";
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.count("saveRead"), 0u) << "the greyed load row";
  EXPECT_EQ(bytes_of(folder_ / "card-none"), theirs);
  if (kSanitized)
    return;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  EXPECT_EQ(count_of(r.err, not_saved), 3u) << "the boot's, the menu's and the autosave's";
  // The game over's last frame asks for the rankings (5212): the autosave
  // fails there, turns its option off, and its message holds the scene
  // change for its 5 frames and 720 more.
  EXPECT_EQ(changes(peeks(r.out, autosave_option())), (Changes{{0, 0}, {851, 1}, {5212, 0}}));
  EXPECT_EQ(s[5].frame, 5212u + 725u);
  EXPECT_EQ(n.at("autosaveDraw"), 1u);
  EXPECT_EQ(n.at("autosaveFailedDraw"), 1u);
  EXPECT_EQ(bytes_of(folder_ / "card-none"), theirs);
}

// The same save menu (but the load) and game on an empty card: the boot makes the file, the
// save menu's save asks the question and is left with B, and the autosave
// writes the block at the change to the rankings: the file holds the game's
// play time and the autosave on.
TEST_F(Saves, AfterAGameTheAutosaveWritesTheBlock) {
  if (kSanitized)
    GTEST_SKIP() << "a game over of 6600 frames: the save menu's runs stand for it";
  const fs::path gdi = make_disc("road-saves-autosave");
  const fs::path counted = folder_ / "counts.txt";
  const std::string presses = std::regex_replace(
      std::regex_replace(kSaveMenuThenAGame, std::regex(",a@910-912"), ""), std::regex("a@970-972"), "a@970-972,b@1000-1002");
  const testkit::RunResult r =
      run_saves(gdi, "card-auto", kGameOverFrames, presses, {"SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3})) << r.out;
  EXPECT_EQ(count_of(r.out, "card: saved "), 2u) << "the boot's file and the autosave";
  EXPECT_EQ(changes(peeks(r.out, autosave_option())), (Changes{{0, 0}, {851, 1}}));
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("autosaveDraw"), 1u);
  // The card's and the memory unit screens' carried functions, all entered
  // by this game on the card but for a few.
  expect_entered(n, carried_functions("game/core", {"save", "card", "autosave", "vmu"}),
                 {{"autosaveFailedDraw", "the card takes the write; the run without a card enters it"},
                  {"saveRead", "the boot makes the file on this empty card; the runs on a card with a save load it"},
                  {"saveReadDone", "no load, as saveRead"},
                  {"vmuChainShow", "a ship that stands still makes no chain to show"}});
  const std::string file = bytes_of(folder_ / "card-auto" / kCardFile);
  EXPECT_EQ(expect_a_game_file(file), 1);
  uint32_t play_time = 0;
  std::memcpy(&play_time, file.data() + 0x80 + 3 * 512 + 48, 4);
  EXPECT_GT(play_time, 60u) << "the game's seconds";
  EXPECT_LT(play_time, 120u);
}

// A card whose other games' files leave 30 blocks free, without the save
// file and with it (the other files then use 170 blocks, so the card holds
// more than its 200 with the save): without it the boot says the card has
// too few blocks and the save menu greys its load and save rows, whose
// confirm does nothing; with it the save asks the question and yes fails as
// the card is full. Nothing is written: every file stays as it was.
TEST_F(Saves, AFullCardGreysTheSaveOrFailsItAndKeepsEveryFile) {
  const fs::path gdi = make_disc("road-saves-full");
  const std::string saved = practice_card(gdi, "card-full-saved");
  fs::create_directory(folder_ / "card-full");
  const struct {
    const char* card;
    std::string presses;
    std::vector<uint32_t> boot;
    Changes states;
    uint32_t help;
  } cases[] = {
      {"card-full", kToTheSaveMenu + ",down@850-852,down@880-882,a@910-912", {0, 15, 16, 17}, {}, 0},
      {"card-full-saved",
       kToTheSaveMenu + ",down@850-852,down@880-882,a@910-912,up@940-942,a@970-972",
       {0, 1, 2, 3, 4, 17},
       {{911, 3}, {972, 7}, {973, 8}},
       menus::kHelpSaveFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const fs::path card = folder_ / c.card;
    for (const auto& [name, blocks] : {std::pair{"OTHER1.VMS", 100}, std::pair{"OTHER2.VMS", 70}})
      std::ofstream(card / name, std::ios::binary) << std::string(512u * blocks, static_cast<char>(blocks));
    const std::map<std::string, std::string> before = card_files(card);
    const testkit::RunResult r = run_saves(gdi, c.card, 1100, c.presses);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string full = "card: " + fs::absolute(card / kCardFile).string() + " not saved: the card is full\n";
    expect_quiet(without_said(r.err, std::vector<const char*>{full.c_str()}));
    EXPECT_EQ(count_of(r.err, full), c.help != 0 ? 1u : 0u);
    EXPECT_EQ(count_of(r.out, "card: saved "), 0u);
    EXPECT_EQ(boot_states(r.out), c.boot);
    EXPECT_EQ(value_on(peeks_through(r.out, kTaskLists, kWorkField + menus::kFreeBlocks), 900),
              c.help != 0 ? 0u : 30u);
    EXPECT_EQ(work(r.out, menus::kBackupState), c.states);
    EXPECT_EQ(shown(work(r.out, menus::kHelpText), menus::kHelpSaveFailed), c.help != 0 ? 972u : 0u);
    EXPECT_EQ(card_files(card), before) << "every file as it was, and no other";
  }
}

// The save menu (the autosave just turned on, the cursor on its row with the
// value's arrows, its help below), the overwrite question (its warning, the
// question, yes and no with the cursor on no) and the failed autosave's
// message, each drawn in a window.
TEST_F(Saves, TheSaveMenuTheOverwriteQuestionAndTheFailedAutosaveLookAsTheirReferences) {
  if (kSanitized)
    GTEST_SKIP() << "windowed runs: the headless runs stand for them";
  const fs::path gdi = make_disc("road-saves-shots");
  // The failed autosave's frame renders on the game over's last frame and
  // stays on the screen while the message waits: its shot is four frames on.
  const std::string yes = kToTheSaveMenu + ",right@850-852,down@880-882,down@910-912,a@940-942";
  const struct {
    const char* card;
    const std::string& presses;
    const char* frames;
    const char* shot;
    const char* reference;
  } shots[] = {{"card-menu", kSaveMenuThenAGame, "870", "shot.ppm", "save-menu.ppm"},
               {"card-question", yes, "960", "shot.ppm", "overwrite-question.ppm"},
               {"card-failed", kSaveMenuThenAGame, "5212,5216", "shot-5216.ppm", "autosave-failed.ppm"}};
  std::ofstream(folder_ / "card-failed", std::ios::binary) << "not a card folder\n";
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.reference);
    const std::string last = std::string(shot.frames).substr(std::string(shot.frames).rfind(',') + 1);
    fs::remove(folder_ / shot.shot);
    const testkit::RunResult r =
        run_saves(gdi, shot.card, std::stoull(last) + 1, shot.presses, {"SORVANE_SHOTS_ONLY=1"},
                  {"--window", "--unthrottled", "--scale", "1", "--screenshot-at", shot.frames, "--screenshot-path",
                   "shot.ppm"});
    ASSERT_EQ(r.code, 0) << r.err;
    expect_like_reference(folder_ / shot.shot, shot.reference);
  }
}

} // namespace
