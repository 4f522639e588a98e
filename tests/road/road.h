// What the road tests share: the shipped program run on the test disc, and
// what each run shows from its report, its peeks of the game's words, its
// streams, its entry counts and its screenshots.
//
// The screenshot references are PPM files beside these tests; after a
// deliberate change of what the road draws, rewrite them with
//   SORVANE_ROAD_REFERENCES=write build/tests/road/road_tests
#pragma once

// A build under AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define ROAD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROAD_SANITIZED 1
#endif
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#if defined(ROAD_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"
#include "runtime/guest.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"
#include "testkit/run_program.h"
#include "testkit/test_disc.h"

namespace road {

// A build under AddressSanitizer, where the longest roads take too long and
// a short part of them runs in their place.
#if defined(ROAD_SANITIZED)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

namespace fs = std::filesystem;
using game::core::kSaveBlock, game::core::kSaveAutosave, game::menus::kChaptersReached;

constexpr uint32_t kSceneId = game::core::kSceneId, kGameMode = game::core::kGameMode,
                   kDemoFlag = game::core::kDemoFlag;
// The stage's scroll position and player 1's input bits of this frame.
constexpr uint32_t kScrollPosition = game::stage::kScrollPosition, kPlayerInput = game::player::kPlayerInput;

// Start on the boot scene's card notice; start on the title's press-start
// screen; then confirm through the main menu and both mode-select panels.
inline const std::string kStartRoad =
    "start@100-102,start@700-702,a@760-762,a@900-902,a@960-962,a@1020-1022,a@1080-1082,a@1140-1142";

// A word for SORVANE_PEEK: the address, and its size in bytes when it is
// not 1 ("0x8C1D1428:4").
inline std::string peek_word(uint32_t address, unsigned size = 1) {
  char word[24];
  std::snprintf(word, sizeof word, size == 1 ? "0x%08X" : "0x%08X:%u", address, size);
  return word;
}

struct Peeked {
  uint64_t frame;
  uint32_t value;
};

inline std::vector<Peeked> peeks(const std::string& out, uint32_t address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", address);
  const std::regex line(std::string("peek frame ([0-9]+): 0x") + hex + " = 0x([0-9a-f]+)");
  std::vector<Peeked> values;
  for (auto m = std::sregex_iterator(out.begin(), out.end(), line); m != std::sregex_iterator(); ++m)
    values.push_back({std::stoull((*m)[1]), static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))});
  return values;
}

// A word for SORVANE_PEEK read through a pointer: at `offset` from the guest
// address that the word at `address` holds ("*0x8C1D1548+96:4").
inline std::string peek_through(uint32_t address, uint32_t offset, unsigned size = 4) {
  return "*" + peek_word(address, size).insert(10, "+" + std::to_string(offset));
}

// The values of a word peeked through a pointer, on the frames it changed.
inline std::vector<Peeked> peeks_through(const std::string& out, uint32_t address, uint32_t offset) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", address);
  const std::regex line(std::string("peek frame ([0-9]+): \\*0x") + hex + "\\+" + std::to_string(offset) +
                        " = 0x([0-9a-f]+)");
  std::vector<Peeked> values;
  for (auto m = std::sregex_iterator(out.begin(), out.end(), line); m != std::sregex_iterator(); ++m)
    values.push_back({std::stoull((*m)[1]), static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))});
  return values;
}

// The value that `values` (a word's changes) held on `frame`, 0 before the
// first.
inline uint32_t value_on(const std::vector<Peeked>& values, uint64_t frame) {
  uint32_t v = 0;
  for (const Peeked& p : values)
    if (p.frame <= frame)
      v = p.value;
  return v;
}

inline float as_float(uint32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

// Player 1's x, through its record's pointer: the peek to add and its values.
inline std::string player1_x_peek() { return peek_through(game::player::kPlayers, game::player::kPosition); }
inline std::vector<Peeked> player1_x(const std::string& out) {
  return peeks_through(out, game::player::kPlayers, game::player::kPosition);
}

// Player 1's ship steers under a held direction: its x on frame `to` lies
// at least `by` to the right of its x on frame `from` (to the left when `by`
// is negative).
inline void expect_steered(const std::string& out, uint64_t from, uint64_t to, float by) {
  const std::vector<Peeked> x = player1_x(out);
  ASSERT_FALSE(x.empty()) << "no peek of player 1's x";
  const float a = as_float(value_on(x, from)), b = as_float(value_on(x, to));
  if (by >= 0.0f)
    EXPECT_GE(b - a, by) << "player 1's x " << a << " on frame " << from << ", " << b << " on frame " << to;
  else
    EXPECT_LE(b - a, by) << "player 1's x " << a << " on frame " << from << ", " << b << " on frame " << to;
}

// The words that place the ships on the screen: each player's x and y on
// the play plane (through its record's pointer), the camera's plane depth
// (through the current camera's pointer), the 3-D library's screen scale and
// centre, and the screen option. Add them to a run's peeks for expect_ships.
inline std::vector<std::string> ship_place_peeks() {
  std::vector<std::string> words;
  for (const uint32_t p : {0u, 4u})
    for (const uint32_t k : {0u, 4u})
      words.push_back(peek_through(game::player::kPlayers + p, game::player::kPosition + k));
  words.push_back(peek_through(game::player::kCurrentCamera, game::player::kCameraPlaneDepth));
  for (const uint32_t w : {game::ninja::kScaleX, game::ninja::kScaleY, game::ninja::kCentreX, game::ninja::kCentreY})
    words.push_back(peek_word(w, 4));
  words.push_back(peek_word(game::core::kVerticalScreen));
  return words;
}

// Where the flat view shows a point (x, y) of the play plane on `frame`: the
// plane the camera's plane depth before the eye, scaled and centred as the
// 3-D library projects; on the monitor on its side (the screen option clear)
// turned a quarter turn about the screen's centre. False when a word of
// ship_place_peeks is missing from the run.
inline bool play_plane_on_screen(const std::string& out, uint64_t frame, float x, float y, float& sx_out,
                                 float& sy_out, float* pixels_a_unit = nullptr) {
  namespace nj = game::ninja;
  const auto word = [&](uint32_t address) { return value_on(peeks(out, address), frame); };
  const float depth = static_cast<float>(static_cast<int32_t>(
      value_on(peeks_through(out, game::player::kCurrentCamera, game::player::kCameraPlaneDepth), frame)));
  const float sx = as_float(word(nj::kScaleX)), sy = as_float(word(nj::kScaleY));
  if (depth <= 0.0f || sx == 0.0f || sy == 0.0f)
    return false;
  sx_out = as_float(word(nj::kCentreX)) + sx * x / depth;
  sy_out = as_float(word(nj::kCentreY)) + sy * y / depth;
  if (word(game::core::kVerticalScreen) == 0) {
    const float tx = 320.0f - (sy_out - 240.0f), ty = 240.0f + (sx_out - 320.0f);
    sx_out = tx, sy_out = ty;
  }
  if (pixels_a_unit != nullptr)
    *pixels_a_unit = std::abs(sx) / depth;
  return true;
}

// The video frames on which a display list was rendered, and each render's
// hashes (the rest of its streams line after the frame).
struct Streams {
  std::set<uint64_t> frames;
  std::vector<std::string> hashes;
};

inline Streams read_streams(const fs::path& file) {
  Streams s;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    uint64_t index = 0, frame = 0;
    words >> index >> frame;
    s.frames.insert(frame);
    std::string rest;
    std::getline(words, rest);
    s.hashes.push_back(std::to_string(frame) + rest);
  }
  return s;
}

// The two runs' streams are the same line for line; otherwise the first line
// that differs, its frame and which of its hashes differ, or the line where
// the shorter stream ends. For EXPECT_TRUE, so that a failure is placed at
// the test's own line.
inline ::testing::AssertionResult same_streams(const fs::path& first, const fs::path& second) {
  std::ifstream a(first), b(second);
  if (!a.good() || !b.good())
    return ::testing::AssertionFailure() << "streams: no file " << (a.good() ? second : first);
  static const char* const kFields[] = {"the index",        "the frame",     "the display list's size",
                                        "the display list", "the registers", "the video memory",
                                        "the decoded list", "the sound"};
  std::string x, y;
  for (uint64_t line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, x)), more_b = static_cast<bool>(std::getline(b, y));
    if (!more_a && !more_b)
      return ::testing::AssertionSuccess();
    std::istringstream wa(x), wb(y);
    std::vector<std::string> fa, fb;
    for (std::string w; wa >> w;)
      fa.push_back(w);
    for (std::string w; wb >> w;)
      fb.push_back(w);
    const std::string frame = fa.size() > 1 ? fa[1] : fb.size() > 1 ? fb[1] : "?";
    if (!more_a || !more_b)
      return ::testing::AssertionFailure() << "streams: " << (more_a ? second : first).filename().string()
                                           << " ends at line " << line << " (frame " << frame << "), the other goes on";
    if (fa == fb)
      continue;
    std::string which;
    for (std::size_t i = 0; i < std::max(fa.size(), fb.size()); ++i)
      if (i >= fa.size() || i >= fb.size() || fa[i] != fb[i])
        which += std::string(which.empty() ? "" : ", ") + (i < std::size(kFields) ? kFields[i] : "a further word");
    return ::testing::AssertionFailure() << "streams: " << second.filename().string() << " parts from "
                                         << first.filename().string() << " on line " << line << " (frame " << frame
                                         << "): " << which << "\n  " << x << "\n  " << y;
  }
}

// A failing road test's output begins with one line that says why: the test,
// the first failed check's place and the first lines of its message. The
// test's output is kept aside while it runs and follows that line; a crash
// puts it out as it stands.
class FirstFailure : public ::testing::EmptyTestEventListener {
public:
  static void install() {
    static const bool installed = [] {
      ::testing::UnitTest::GetInstance()->listeners().Append(new FirstFailure);
#if defined(ROAD_SANITIZED)
      // The sanitizer reports faults itself, and ends the process without a signal.
      __sanitizer_set_death_callback(+[] { on_crash(0); });
      for (const int sig : {SIGABRT, SIGTERM})
#else
      for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTERM})
#endif
        std::signal(sig, on_crash);
      return true;
    }();
    (void)installed;
  }

private:
  static inline int saved_ = -1, kept_ = -1;

  void OnTestStart(const ::testing::TestInfo&) override {
    summary_.clear();
    std::fflush(stdout);
    const fs::path file = fs::path(::testing::TempDir()) / ("road-output-" + std::to_string(getpid()) + ".txt");
    kept_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (kept_ < 0)
      return;
    ::unlink(file.c_str());
    saved_ = ::dup(1);
    ::dup2(kept_, 1);
  }

  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (!r.failed() || !summary_.empty())
      return;
    summary_ = fs::path(r.file_name() != nullptr ? r.file_name() : "?").filename().string() + ":" +
               std::to_string(r.line_number()) + ":";
    std::istringstream lines(r.message());
    int n = 0;
    for (std::string l; n < 4 && std::getline(lines, l);) {
      const std::size_t at = l.find_first_not_of(' ');
      if (at == std::string::npos)
        continue;
      l = l.substr(at);
      if (l == "Failed" || l == "Expected: true")
        continue;
      summary_ += (n++ == 0 ? " " : " / ") + (l.size() > 160 ? l.substr(0, 160) + "..." : l);
    }
  }

  void OnTestEnd(const ::testing::TestInfo& info) override {
    std::fflush(stdout);
    if (saved_ < 0)
      return;
    ::dup2(saved_, 1);
    ::close(saved_);
    saved_ = -1;
    if (info.result()->Failed())
      std::printf("ROAD FAILED %s.%s at %s\n", info.test_suite_name(), info.name(), summary_.c_str());
    std::fflush(stdout);
    copy_kept();
    ::close(kept_);
    kept_ = -1;
  }

  // The kept output to the standard output, with calls a signal handler may
  // make.
  static void copy_kept() {
    if (kept_ < 0 || ::lseek(kept_, 0, SEEK_SET) != 0)
      return;
    char buffer[4096];
    for (ssize_t n; (n = ::read(kept_, buffer, sizeof buffer)) > 0;)
      if (::write(1, buffer, static_cast<size_t>(n)) != n)
        return;
  }

  static void on_crash(int sig) {
    if (saved_ >= 0) {
      // Not safe for a signal in the middle of a write, but an abort or a
      // stop comes between them.
      if (sig == SIGABRT || sig == SIGTERM || sig == 0)
        std::fflush(stdout);
      ::dup2(saved_, 1);
      static const char kSaid[] = "ROAD FAILED: the test ended on a signal; its output so far:\n";
      if (::write(1, kSaid, sizeof kSaid - 1) > 0)
        copy_kept();
    }
    if (sig == 0)
      return;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
  }

  std::string summary_;
};

inline const bool kFirstFailureInstalled = (FirstFailure::install(), true);

// What no step of the road may say: a call that nothing answered, a call by
// guest address into machine code, a boot-ROM or flash write, a complaint of
// the game, the stage, the card, the heap or the 3-D library.
inline void expect_quiet(const std::string& err) {
  for (const char* text : {"no function there", "no C++ function", "guest: ", "game: ", "stage: ", "saves: ",
                           "system: a block outside the heap", "ninja: ", "sh4: "})
    EXPECT_EQ(err.find(text), std::string::npos) << text << "\n" << err;
}

// The sprite check of every run: no sprite drawn past its bank's groups or
// its group's file, and none of a file whose size the loader did not record
// (the game says each once, "game: sprite ..."). No road expects one, so
// every run checks it, replays and runs that expect other complaints too.
inline void expect_sprites_within_their_files(const std::string& err) {
  std::string said;
  for (std::size_t at = err.find("game: sprite "); at != std::string::npos; at = err.find("game: sprite ", at + 1))
    said += err.substr(at, err.find('\n', at) - at + 1);
  EXPECT_TRUE(said.empty()) << said;
}

// `err` without each of the `expected` lines a test lists with why.
template <typename Lines> std::string without_said(std::string err, const Lines& expected) {
  for (const auto& said : expected) {
    const std::string line(said);
    for (std::size_t at = err.find(line); at != std::string::npos; at = err.find(line))
      err.erase(at, line.size());
  }
  return err;
}

// The machine code the road ran on the interpreter, called from C++ (the
// interpreter stubs and calls by address into uncarried code), from the
// interpreter's profile in the report.
inline std::set<uint32_t> interpreted(const std::string& out) {
  std::set<uint32_t> called;
  const std::size_t at = out.find("interpreted instructions by function called from C++");
  if (at == std::string::npos)
    return called;
  const std::regex row("\\n  ([0-9a-f]{8}) +[0-9]+ instructions in +[0-9]+ calls");
  const std::string rows = out.substr(at);
  for (auto m = std::sregex_iterator(rows.begin(), rows.end(), row); m != std::sregex_iterator(); ++m)
    called.insert(static_cast<uint32_t>(std::stoul((*m)[1], nullptr, 16)));
  return called;
}

// The road's machine code only: every routine the run's report shows the
// interpreter running, called from C++, is one the test disc gives a body.
// Returns the routines it ran.
inline std::set<uint32_t> expect_only_road_routines(const std::string& out) {
  std::set<uint32_t> ours;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    ours.insert(routine.address);
  const std::set<uint32_t> reached = interpreted(out);
  for (const uint32_t a : reached)
    EXPECT_EQ(ours.count(a), 1u) << std::hex << a;
  return reached;
}

// Scene ids in the order they ran, with the frame each started on.
inline std::vector<Peeked> scenes(const std::string& out) {
  std::vector<Peeked> s;
  for (const Peeked& p : peeks(out, kSceneId))
    if (p.value != 0)
      s.push_back(p);
  return s;
}

inline std::vector<uint32_t> ids(const std::vector<Peeked>& s) {
  std::vector<uint32_t> v;
  for (const Peeked& p : s)
    v.push_back(p.value);
  return v;
}

// Every frame from the logos on renders, except the frames on which a scene
// starts (the change tears down the old scene and draws nothing).
inline void expect_a_render_each_frame(const Streams& streams, const std::vector<Peeked>& s, uint64_t last) {
  ASSERT_GE(s.size(), 2u);
  std::set<uint64_t> starts;
  for (const Peeked& p : s)
    starts.insert(p.frame);
  std::vector<uint64_t> missing;
  for (uint64_t f = s[1].frame; f < last; ++f)
    if (starts.count(f) == 0 && streams.frames.count(f) == 0)
      missing.push_back(f);
  EXPECT_TRUE(missing.empty()) << missing.size() << " frames without a render, the first " << missing.front();
}

// A render on every frame, but for the card's save that the ending asks for
// at its finish: the scene change to the rankings (on frame `rankings`) waits
// for the write, and no frame renders meanwhile (at most 40 frames before
// the rankings).
inline void expect_a_render_but_for_the_save(const std::string& out, const Streams& streams,
                                             const std::vector<Peeked>& s, uint64_t rankings, uint64_t last) {
  EXPECT_NE(out.find("card: saved"), std::string::npos);
  std::set<uint64_t> starts;
  for (const Peeked& p : s)
    starts.insert(p.frame);
  std::vector<uint64_t> missing;
  for (uint64_t f = s[1].frame; f < last; ++f)
    if (starts.count(f) == 0 && streams.frames.count(f) == 0 && (f >= rankings || f + 40 < rankings))
      missing.push_back(f);
  EXPECT_TRUE(missing.empty()) << missing.size() << " frames without a render, the first " << missing.front();
}

// How often each carried function was entered (SORVANE_COUNT_FILE).
inline std::map<std::string, uint64_t> entry_counts(const fs::path& file) {
  std::map<std::string, uint64_t> counts;
  std::ifstream in(file);
  std::string name;
  uint64_t n = 0;
  while (in >> name >> n)
    counts[name] = n;
  return counts;
}

// The carried functions that a subsystem's registry lists (its rows of the
// dispatch table), those whose names begin with one of `prefixes` (all when
// none is given).
inline std::set<std::string> carried_functions(const std::string& subsystem,
                                               std::initializer_list<const char*> prefixes = {}) {
  std::set<std::string> names;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (row.is_stub != 0 || subsystem != bridge::subsystem_of(&row))
      continue;
    const std::string name = row.name;
    bool wanted = prefixes.size() == 0;
    for (const char* p : prefixes)
      wanted = wanted || name.rfind(p, 0) == 0;
    if (wanted)
      names.insert(name);
  }
  EXPECT_FALSE(names.empty()) << "no carried function of " << subsystem << " by those names";
  return names;
}

// Every one of `functions` was entered on the road, but those of
// `not_reached` (each with why), which were not: a listed function that the
// road reaches after all is said too, so the list stays short.
inline void expect_entered(const std::map<std::string, uint64_t>& counts, const std::set<std::string>& functions,
                           const std::map<std::string, std::string>& not_reached) {
  std::string missing, reached;
  for (const std::string& f : functions) {
    const auto it = counts.find(f);
    const bool entered = it != counts.end() && it->second != 0;
    const bool listed = not_reached.count(f) != 0;
    if (!entered && !listed)
      missing += " " + f;
    if (entered && listed)
      reached += " " + f;
  }
  EXPECT_TRUE(missing.empty()) << "carried functions the road never entered:" << missing;
  EXPECT_TRUE(reached.empty()) << "listed as not reached, but entered:" << reached;
}

// The words of the program image that the run read while the test disc left
// them unset, from the watch's report (SORVANE_UNSET_FILE).
struct UnsetWord {
  uint32_t word;
  std::string function;
  uint64_t frame;
};

inline std::vector<UnsetWord> unset_words(const std::string& out) {
  const std::regex line("unset: 0x([0-9a-f]{8}) read by ([^ ]+) on frame ([0-9]+)");
  std::vector<UnsetWord> words;
  for (auto m = std::sregex_iterator(out.begin(), out.end(), line); m != std::sregex_iterator(); ++m)
    words.push_back({static_cast<uint32_t>(std::stoul((*m)[1], nullptr, 16)), (*m)[2], std::stoull((*m)[3])});
  return words;
}

// Words of the program image that a road reads unset on purpose: a range
// (end excluded) and why.
struct ExpectedUnset {
  uint32_t first, end;
  const char* why;
};

// The words of the program image that the road reads while the disc leaves
// them unset, each range with why. Every other word a road reads has its
// value on the disc.
constexpr std::initializer_list<ExpectedUnset> kExpectedUnset = {
    {0x8C043B68, 0x8C043C30,
     "the interrupt set-up copies the library's exception entries, machine code, to the vector base; the carried "
     "handlers answer the exceptions, so the copies never run"},
    {0x8C0CD080, 0x8C0CD0A0,
     "the motion interpolators' addresses: the carried interpolators have none yet, and a made-up one would send "
     "the motions' element getters into the interpreter"},
};

inline bool listed_unset(uint32_t word) {
  for (const ExpectedUnset& e : kExpectedUnset)
    if (word >= e.first && word < e.end)
      return true;
  return false;
}

// Every unset word the run read lies in one of kExpectedUnset; the failure
// lists the others one a line (address, reader, frame), ready for a
// chapter's table. The test records how many it read, and how many outside
// the list.
inline void expect_no_unset_words(const std::string& out) {
  std::string others;
  std::size_t read = 0, outside = 0;
  char line[160];
  for (const UnsetWord& w : unset_words(out)) {
    ++read;
    if (listed_unset(w.word))
      continue;
    ++outside;
    std::snprintf(line, sizeof line, "  0x%08X read by %s on frame %llu\n", w.word, w.function.c_str(),
                  static_cast<unsigned long long>(w.frame));
    others += line;
  }
  const std::string counted = std::to_string(read) + " read, " + std::to_string(outside) + " outside the list";
  std::printf("unset words: %s\n", counted.c_str());
  ::testing::Test::RecordProperty("unset words", counted);
  EXPECT_TRUE(others.empty()) << "words of the program image read while the test disc leaves them unset:\n" << others;
}

// Each range of kExpectedUnset still holds a word the run read unset: a
// range that no longer does is to be removed. For the runs that reach every
// listed reader (the start road, the whole road).
inline void expect_listed_unset_still_read(const std::string& out) {
  const std::vector<UnsetWord> words = unset_words(out);
  for (const ExpectedUnset& e : kExpectedUnset) {
    bool seen = false;
    for (const UnsetWord& w : words)
      seen = seen || (w.word >= e.first && w.word < e.end);
    EXPECT_TRUE(seen) << "no word of 0x" << std::hex << e.first << "-0x" << e.end
                      << " is read unset any more: remove it from the expected list (" << e.why << ")";
  }
}

// A PPM screenshot: its size and RGB bytes.
struct Picture {
  unsigned width = 0, height = 0;
  std::string rgb;
};

inline Picture read_ppm(const fs::path& file) {
  Picture p;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  unsigned top = 0;
  in >> magic >> p.width >> p.height >> top;
  in.get();
  if (magic != "P6" || top != 255)
    return {};
  p.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (p.rgb.size() != std::size_t{3} * p.width * p.height)
    return {};
  return p;
}

// A box of a screenshot's pixels: columns [left, right), rows [top, bottom).
struct Box {
  unsigned left, top, right, bottom;
};

// The pixels of a box (clipped to the picture) whose colour `like` (red,
// green, blue) takes.
template <typename Like> std::size_t pixels(const Picture& p, const Box& box, Like like) {
  std::size_t n = 0;
  for (unsigned y = box.top; y < box.bottom && y < p.height; ++y)
    for (unsigned x = box.left; x < box.right && x < p.width; ++x) {
      const std::size_t at = 3 * (std::size_t{y} * p.width + x);
      n += like(static_cast<int>(static_cast<uint8_t>(p.rgb[at])), static_cast<int>(static_cast<uint8_t>(p.rgb[at + 1])),
                static_cast<int>(static_cast<uint8_t>(p.rgb[at + 2])))
               ? 1
               : 0;
    }
  return n;
}

// The font's lit texels, white.
inline bool white(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

// The pixels of the ships' texture page in a box: its yellow stripes and its
// red ones, as lit and tinted by the ship's vertices (any brightness, the
// hue kept).
struct ShipPixels {
  std::size_t yellow = 0, red = 0;
};
inline ShipPixels ship_pixels(const Picture& p, const Box& box) {
  const auto lit = [](int r, int b) { return r >= 24 && 3 * b <= r; };
  return {pixels(p, box, [&](int r, int g, int b) { return lit(r, b) && 10 * g >= 6 * r; }),
          pixels(p, box, [&](int r, int g, int b) { return lit(r, b) && 10 * g <= 3 * r; })};
}

// How far a ship's model reaches from its place, in play-plane units: the
// box about a ship's place that holds it and no other.
inline constexpr float kShipReach = 14.0f;

// Each ship of `players` (0 for player 1, 1 for player 2) shows on the
// screenshot of `frame` in `folder` ("shot-<frame>.ppm"), in a box about its
// peeked place (ship_place_peeks) that holds one ship: at least `least`
// pixels of each of its page's two colours, lit, not black. The boxes of two
// ships do not overlap.
inline void expect_ships(const std::string& out, const fs::path& folder, uint64_t frame,
                         std::initializer_list<unsigned> players = {0, 1}, std::size_t least = 100) {
  const fs::path shot = folder / ("shot-" + std::to_string(frame) + ".ppm");
  const Picture picture = read_ppm(shot);
  ASSERT_GT(picture.width, 0u) << shot;
  std::vector<Box> boxes;
  for (const unsigned p : players) {
    const uint32_t record = game::player::kPlayers + 4 * p;
    const float x = as_float(value_on(peeks_through(out, record, game::player::kPosition), frame));
    const float y = as_float(value_on(peeks_through(out, record, game::player::kPosition + 4), frame));
    float px = 0, py = 0, unit = 0;
    ASSERT_TRUE(play_plane_on_screen(out, frame, x, y, px, py, &unit)) << "no peek of the ships' places";
    const float reach = kShipReach * unit;
    const Box box{static_cast<unsigned>(std::max(0.0f, px - reach)), static_cast<unsigned>(std::max(0.0f, py - reach)),
                  static_cast<unsigned>(std::max(0.0f, px + reach)), static_cast<unsigned>(std::max(0.0f, py + reach))};
    for (const Box& other : boxes)
      EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom &&
                   other.top < box.bottom)
          << "the ships' boxes overlap on frame " << frame;
    boxes.push_back(box);
    const ShipPixels n = ship_pixels(picture, box);
    EXPECT_GE(n.yellow, least) << "player " << p + 1 << "'s ship's yellow about (" << px << ", " << py << ") in "
                               << shot;
    EXPECT_GE(n.red, least) << "player " << p + 1 << "'s ship's red about (" << px << ", " << py << ") in " << shot;
  }
}

// The screenshot matches its reference when at most 1 pixel in 200 differs
// by more than 4 in a channel and at most 1 in 1000 by more than 64 (the
// renderer's rasteriser may round an edge, a blend or a texture sample
// differently); a moved or missing picture changes thousands.
inline void expect_like_reference(const fs::path& shot, const std::string& name) {
  const fs::path reference = fs::path(ROAD_REFERENCES) / name;
  const char* mode = std::getenv("SORVANE_ROAD_REFERENCES");
  if (mode != nullptr && std::string(mode) == "write") {
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  const Picture got = read_ppm(shot), want = read_ppm(reference);
  ASSERT_GT(got.width, 0u) << shot;
  ASSERT_GT(want.width, 0u) << reference << " (write it with SORVANE_ROAD_REFERENCES=write)";
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  std::size_t off = 0, far = 0;
  for (std::size_t i = 0; i < got.rgb.size(); i += 3) {
    int d = 0;
    for (std::size_t c = 0; c < 3; ++c)
      d = std::max(d, std::abs(static_cast<uint8_t>(got.rgb[i + c]) - static_cast<uint8_t>(want.rgb[i + c])));
    off += d > 4 ? 1 : 0;
    far += d > 64 ? 1 : 0;
  }
  const std::size_t pixels = got.rgb.size() / 3;
  EXPECT_LE(off * 200, pixels) << name << ": " << off << " pixels differ";
  EXPECT_LE(far * 1000, pixels) << name << ": " << far << " pixels differ by more than 64";
}

// A test's name as its files in the road's count folder begin.
inline std::string counted_test(const ::testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  for (char& c : name)
    c = std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
  return name;
}

class Road : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    image_ = std::make_unique<testkit::ImageData>();
  }

  fs::path make_disc(const std::string& stem, const std::string& skip = "", std::size_t cut = 0) {
    folder_ = testkit::temp_folder(stem);
    const fs::path gdi = testkit::write_test_disc(*image_, folder_, skip, cut).gdi;
    EXPECT_TRUE(testkit::write_unset_ranges(*image_, folder_ / "unset.txt"));
    return gdi;
  }

  // The environment setting of the unset-word watch over the disc's image.
  std::string unset_watch() const { return "SORVANE_UNSET_FILE=" + (folder_ / "unset.txt").string(); }

  // A run of the shipped program on the disc, peeking the scene, the game
  // mode, the demo flag, the scroll position, player 1's input and the words
  // of `peeks_` on every frame, with the unset-word watch on: the run fails
  // on a word read unset outside kExpectedUnset, and on a sprite the game
  // says it drew past its files.
  testkit::RunResult run(const fs::path& gdi, std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), {"--disc", gdi.string(), "--boot", "boot.bin"});
    char peek[96];
    std::snprintf(peek, sizeof peek, "SORVANE_PEEK=0x%08X,0x%08X,0x%08X,0x%08X:4,0x%08X", kSceneId, kGameMode,
                  kDemoFlag, kScrollPosition, kPlayerInput);
    std::string peek_list = peek;
    for (const std::string& p : peeks_)
      peek_list += "," + p;
    env.push_back(peek_list);
    env.push_back(unset_watch());
    const fs::path own = count_file_of(env);
    testkit::RunResult r = testkit::run_program(SORVANE_BINARY, folder_, std::move(args), env);
    keep_counts(own);
    expect_no_unset_words(r.out);
    expect_sprites_within_their_files(r.err);
    return r;
  }

  // A card folder whose save, written by the game itself, records every
  // chapter as reached on every difficulty, as a player's card would after
  // the whole game: a first short run pokes the save block's chapters and its
  // autosave option, and the scene change after the boot scene saves it. The
  // practice menu then opens every chapter, and the runs on that card poke
  // nothing.
  // `more` pokes further bytes of the save block the same way ("0x8C1CD76D=0"
  // for the easy difficulty option).
  std::string practice_card(const fs::path& gdi, const std::string& name = "card-practice",
                            const std::string& more = "") {
    char poke[160];
    std::snprintf(poke, sizeof poke, "SORVANE_POKE=0x%08X=5,0x%08X=5,0x%08X=5,0x%08X=1", kSaveBlock + kChaptersReached,
                  kSaveBlock + kChaptersReached + 1, kSaveBlock + kChaptersReached + 2, kSaveBlock + kSaveAutosave);
    const testkit::RunResult r = testkit::run_program(
        SORVANE_BINARY, folder_,
        {"--disc", gdi.string(), "--boot", "boot.bin", "--frames", "110", "--press", "start@100-102", "--saves", name},
        {std::string(poke) + (more.empty() ? "" : "," + more), unset_watch(),
         std::string("SORVANE_COUNT_FILE=") + kept_counts().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    expect_no_unset_words(r.out);
    expect_sprites_within_their_files(r.err);
    EXPECT_NE(r.out.find("card: saved "), std::string::npos) << r.out << r.err;
    return name;
  }

  // The file of this process's next run in the folder of every road run's
  // entry counts (ROAD_COUNTS), which the whole game's count reads: named by
  // the test, the process and the run, so that no two runs share one.
  static fs::path kept_counts() {
    static unsigned runs = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr ? counted_test(*test) : "outside";
    fs::create_directories(ROAD_COUNTS);
    return fs::path(ROAD_COUNTS) / (name + "." + std::to_string(::getpid()) + "." + std::to_string(++runs) + ".counts");
  }

  // The count file that `env` names; when it names none, one is added there,
  // in the road's count folder.
  static fs::path count_file_of(std::vector<std::string>& env) {
    static const std::string kWord = "SORVANE_COUNT_FILE=";
    for (const std::string& e : env)
      if (e.rfind(kWord, 0) == 0)
        return e.substr(kWord.size());
    env.push_back(kWord + kept_counts().string());
    return {};
  }

  // A run's own count file (`own`, when it named one; a relative name lies
  // in the run's folder) copied into the road's count folder.
  void keep_counts(const fs::path& own) const {
    std::error_code failed;
    const fs::path file = own.is_relative() ? folder_ / own : own;
    if (!own.empty() && fs::exists(file))
      fs::copy_file(file, kept_counts(), fs::copy_options::overwrite_existing, failed);
    EXPECT_FALSE(failed) << "the counts of " << own << " not kept: " << failed.message();
  }

  std::vector<std::string> peeks_; // further SORVANE_PEEK words ("0x8C1D1428:4")
  fs::path folder_;
  std::unique_ptr<testkit::ImageData> image_;
};

// The presses from the boot scene to a practice game of `chapter` (1 to 5)
// on `difficulty` (0 to 2): start on the boot scene's card notice, start on
// the title's press-start screen, the main menu's second row, then the
// practice menu's row 5 * difficulty + chapter - 1, one press down every 30
// frames. The chapter's scene starts about 30 frames after the last press
// (frame 930 for chapter 2 on difficulty 0); read it from the scene peeks.
inline std::string practice_presses(int chapter, int difficulty = 0) {
  std::string presses = "start@100-102,start@700-702,down@760-762,a@800-802";
  uint64_t at = 860;
  for (int row = 0; row < 5 * difficulty + chapter - 1; ++row, at += 30)
    presses += ",down@" + std::to_string(at) + "-" + std::to_string(at + 2);
  return presses + ",a@" + std::to_string(at + 10) + "-" + std::to_string(at + 12);
}

// `presses` (the --press syntax) with every frame moved on by `by`: a leg of
// the road written from its own scene's start, placed where that scene
// starts in a longer run.
inline std::string shifted(const std::string& presses, uint64_t by) {
  static const std::regex frame("([@-])([0-9]+)");
  std::string out;
  auto at = presses.cbegin();
  for (auto m = std::sregex_iterator(presses.begin(), presses.end(), frame); m != std::sregex_iterator(); ++m) {
    out.append(at, (*m)[0].first);
    out += (*m)[1].str() + std::to_string(std::stoull((*m)[2]) + by);
    at = (*m)[0].second;
  }
  return out.append(at, presses.cend());
}

} // namespace road
