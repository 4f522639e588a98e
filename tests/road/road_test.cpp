// The road: the shipped program on the test disc, from its start-up through
// the boot scene, the logos and the title, to the attract demo after the
// title's wait, and by start and mode select through chapter 1's stage to
// its end. What each run shows comes from its report, its peeks of the game's
// words, its streams and its screenshots.
//
// The screenshot references are PPM files beside this test; after a
// deliberate change of what the road draws, rewrite them with
//   SORVANE_ROAD_REFERENCES=write build/tests/road/road_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "runtime/guest.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"
#include "testkit/run_program.h"
#include "testkit/test_disc.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSceneId = 0x8C15C560, kGameMode = 0x8C15C564, kDemoFlag = 0x8C15C584;
// The stage's scroll position and player 1's input bits of this frame.
constexpr uint32_t kScrollPosition = 0x8C1D1428, kInputHeld = 0x8C1D1544;

// Start on the boot scene's card notice; start on the title's press-start
// screen; then confirm through the main menu and both mode-select panels.
const std::string kStartRoad =
    "start@100-102,start@700-702,a@760-762,a@900-902,a@960-962,a@1020-1022,a@1080-1082,a@1140-1142";
// Mode select asks for chapter 1 on frame 1232; it starts on the next, and
// its stage program scrolls 600 at 2 a frame and ends on frame 1533, asking
// for chapter 2.
constexpr uint64_t kStartRoadFrames = 1533;
constexpr uint64_t kChapter1End = 1533;
// Only the boot scene's start: the title waits, then the attract demo starts
// chapter 1.
const std::string kAttractRoad = "start@100-102";
// The demo starts on frame 1505; its recording plays for 228 frames, and
// the run ends before the stage does.
constexpr uint64_t kAttractRoadFrames = 1790;

struct Peeked {
  uint64_t frame;
  uint32_t value;
};

std::vector<Peeked> peeks(const std::string& out, uint32_t address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", address);
  const std::regex line(std::string("peek frame ([0-9]+): 0x") + hex + " = 0x([0-9a-f]+)");
  std::vector<Peeked> values;
  for (auto m = std::sregex_iterator(out.begin(), out.end(), line); m != std::sregex_iterator(); ++m)
    values.push_back({std::stoull((*m)[1]), static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))});
  return values;
}

// The video frames on which a display list was rendered, and each render's
// hashes (the rest of its streams line after the frame).
struct Streams {
  std::set<uint64_t> frames;
  std::vector<std::string> hashes;
};

Streams read_streams(const fs::path& file) {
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

// What no step of the road may say: a call that nothing answered, a call by
// guest address into machine code, a boot-ROM or flash write, a complaint of
// the game, the stage, the card, the heap or the 3-D library.
void expect_quiet(const std::string& err) {
  for (const char* text : {"no function there", "no C++ function", "guest: ", "game: ", "stage: ", "saves: ",
                           "system: a block outside the heap", "ninja: ", "sh4: "})
    EXPECT_EQ(err.find(text), std::string::npos) << text << "\n" << err;
}

// The machine code the road ran on the interpreter, called from C++ (the
// interpreter stubs and calls by address into uncarried code), from the
// interpreter's profile in the report.
std::set<uint32_t> interpreted(const std::string& out) {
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

// Scene ids in the order they ran, with the frame each started on.
std::vector<Peeked> scenes(const std::string& out) {
  std::vector<Peeked> s;
  for (const Peeked& p : peeks(out, kSceneId))
    if (p.value != 0)
      s.push_back(p);
  return s;
}

std::vector<uint32_t> ids(const std::vector<Peeked>& s) {
  std::vector<uint32_t> v;
  for (const Peeked& p : s)
    v.push_back(p.value);
  return v;
}

// Every frame from the logos on renders, except the frames on which a scene
// starts (the change tears down the old scene and draws nothing).
void expect_a_render_each_frame(const Streams& streams, const std::vector<Peeked>& s, uint64_t last) {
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

// How often each carried function was entered (SORVANE_COUNT_FILE).
std::map<std::string, uint64_t> entry_counts(const fs::path& file) {
  std::map<std::string, uint64_t> counts;
  std::ifstream in(file);
  std::string name;
  uint64_t n = 0;
  while (in >> name >> n)
    counts[name] = n;
  return counts;
}

// A PPM screenshot: its size and RGB bytes.
struct Picture {
  unsigned width = 0, height = 0;
  std::string rgb;
};

Picture read_ppm(const fs::path& file) {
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

// The screenshot matches its reference when at most 1 pixel in 200 differs
// by more than 4 in a channel and at most 1 in 1000 by more than 64 (the
// renderer's rasteriser may round an edge, a blend or a texture sample
// differently); a moved or missing picture changes thousands.
void expect_like_reference(const fs::path& shot, const std::string& name) {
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

class Road : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    image_ = std::make_unique<testkit::ImageData>();
  }

  fs::path make_disc(const std::string& stem, const std::string& skip = "") {
    folder_ = testkit::temp_folder(stem);
    return testkit::write_test_disc(*image_, folder_, skip).gdi;
  }

  testkit::RunResult run(const fs::path& gdi, std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), {"--disc", gdi.string(), "--boot", "boot.bin"});
    char peek[96];
    std::snprintf(peek, sizeof peek, "SORVANE_PEEK=0x%08X,0x%08X,0x%08X,0x%08X:4,0x%08X", kSceneId, kGameMode, kDemoFlag,
                  kScrollPosition, kInputHeld);
    env.push_back(peek);
    return testkit::run_program(SORVANE_BINARY, folder_, std::move(args), env);
  }

  fs::path folder_;
  std::unique_ptr<testkit::ImageData> image_;
};

// Boot, logos, title; start; main menu, mode select; chapter 1, whose stage
// program sets its light, loads its banks, sends its enemies and scrolls to
// its end, asking for chapter 2. A render on every frame after
// the logos, and the run's recorded input replayed gives the same streams.
TEST_F(Road, FromTheBootSceneByStartAndModeSelectThroughChapterOnesStage) {
  const fs::path gdi = make_disc("road-start");
  const std::string frames = std::to_string(kStartRoadFrames);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kStartRoad, "--record-input", "input.txt", "--saves", "card-1"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after " + frames + " frames\n"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("interpreted instructions by function called from C++"), std::string::npos) << r.out;
  // The machine code the road ran on the interpreter is the test disc's own
  // routines that its object trees call (a quaternion's turn and the saved
  // matrix's rotation); every other address it calls is carried.
  std::set<uint32_t> ours;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    ours.insert(routine.address);
  const std::set<uint32_t> reached = interpreted(r.out);
  std::string listed;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    if (reached.count(routine.address) != 0)
      listed += std::string(listed.empty() ? "" : " ") + routine.name;
  RecordProperty("interpreted", listed);
  EXPECT_EQ(reached, ours) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_a_render_each_frame(read_streams(streams), s, kStartRoadFrames);
  expect_quiet(r.err);
  // The stage scrolled to 600 and its end asked for chapter 2's scene.
  const std::vector<Peeked> scroll = peeks(r.out, kScrollPosition), mode = peeks(r.out, kGameMode);
  ASSERT_FALSE(scroll.empty());
  EXPECT_EQ(scroll.back().value, 0x44160000u) << "600.0";
  ASSERT_FALSE(mode.empty());
  EXPECT_EQ(mode.back().frame, kChapter1End);
  EXPECT_EQ(mode.back().value, 7u);
  // On the way the title's bank loaded its texture page through the stepwise
  // loader; the chapter's program set its light and fog, loaded its first
  // banks (the model files of mode select's bank and of three chapter 1
  // banks), opened the left band with its four sprites, and its script sent
  // two enemy 01 waves, a sway wave, the line waves, a ring and an enemy 02
  // that fires five shots.
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["textureStepUpload"], 1u);
  EXPECT_EQ(n["ch1LightFog1"], 1u);
  EXPECT_EQ(n["ch1Banks1"], 1u);
  EXPECT_EQ(n["leftBandSpriteCreate"], 4u);
  EXPECT_EQ(n["modelFileLoad"], 8u);
  EXPECT_EQ(n["ch1Enemy01Wave"], 2u);
  EXPECT_EQ(n["ch1Enemy01Spawn"], 9u);
  EXPECT_EQ(n["ch1SwayWave"], 1u);
  EXPECT_EQ(n["ch1SwayCreate"], 12u);
  EXPECT_EQ(n["ch1LineWaves"], 1u);
  EXPECT_EQ(n["ch1LineCreate"], 9u);
  EXPECT_EQ(n["ch1RingCreate"], 1u);
  EXPECT_EQ(n["ch1RingEnemyCreate"], 12u);
  EXPECT_EQ(n["ch1Enemy02Spawn"], 1u);
  EXPECT_EQ(n["bulletSpriteCreate"], 5u) << "enemy 02's shots";
  EXPECT_EQ(n["enemyTreeCreate"], 30u);
  EXPECT_EQ(n["enemyTreeRemove"], 27u) << "all but three still in view at the end";
  EXPECT_EQ(n["discErrorScreen"], 0u);

  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", "card-2"},
                                       {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
}

// The title (its picture) and chapter 1's stage (the left band's four
// sprites), drawn in a window, as their references show them.
TEST_F(Road, TheTitleAndChapterOneLookAsTheirReferences) {
  const fs::path gdi = make_disc("road-shots");
  const testkit::RunResult r =
      run(gdi, {"--frames", "1341", "--press", kStartRoad, "--window", "--unthrottled", "--scale", "1",
                "--screenshot-at", "700,1340", "--screenshot-path", "shot.ppm"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot-700.ppm", "title.ppm");
  expect_like_reference(folder_ / "shot-1340.ppm", "chapter1.ppm");
}

// Left alone on the title, the game starts its attract demo: chapter 1 with
// the demo flag set, its recording steering and firing player 1's ship.
TEST_F(Road, TheTitleStartsTheAttractDemoAfterItsWait) {
  const fs::path gdi = make_disc("road-attract");
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kAttractRoadFrames), "--press", kAttractRoad});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6})) << r.out;
  const std::vector<Peeked> demo = peeks(r.out, kDemoFlag);
  ASSERT_FALSE(demo.empty());
  EXPECT_EQ(demo.back().value, 1u);
  ASSERT_EQ(s.size(), 4u);
  // The demo starts after the title's 901 idle frames.
  EXPECT_GT(s[3].frame, s[2].frame + 900);
  // The recording's runs reach the ship in their order, and end.
  std::vector<uint32_t> input;
  for (const Peeked& p : peeks(r.out, kInputHeld))
    if (p.frame >= s[3].frame)
      input.push_back(p.value);
  EXPECT_EQ(input, (std::vector<uint32_t>{0x18, 0x14, 0x11, 0x12, 0x10, 0x08, 0x00})) << r.out;
  expect_quiet(r.err);
}

// A bank file missing from the disc: mode select's bank load fails and the
// game shows its disc error screen, frame after frame, until the run ends;
// the host does not fault.
TEST_F(Road, AMissingBankFileShowsTheDiscErrorScreen) {
  const fs::path gdi = make_disc("road-missing", "DIR2/MSBG0.NJ");
  const fs::path streams = folder_ / "streams.txt";
  const testkit::RunResult r = run(gdi, {"--frames", "900", "--press", kStartRoad},
                                   {"SORVANE_STREAMS=" + streams.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 900 frames\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("game: a disc read failed; the disc error screen stays until the disc tray opens"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  // The screen renders once in every five frames after the failure.
  const Streams st = read_streams(streams);
  std::vector<uint64_t> frames(st.frames.lower_bound(800), st.frames.end());
  ASSERT_GE(frames.size(), 16u);
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_EQ(frames[i] - frames[i - 1], 5u) << "frame " << frames[i];
  EXPECT_EQ(r.err.find("no function there"), std::string::npos) << r.err;
}

// A program image that is not the game's (compiler-made code, say) gives a
// heap that never allocates: the game ends as it does, and its last message
// names the word of the image that gave it away.
TEST_F(Road, AProgramImageThatIsNotTheGamesIsNamedAsSuch) {
  struct Case {
    const char* name;
    uint32_t cleared; // a word of the test disc's image set to 0
    const char* says;
  };
  const Case cases[] = {
      {"image end", 0x8C0CA324, "its image-end word at 0x8C0CA324 holds 0x00000000"},
      {"allocator record", 0x8C0CB1A8, "word 0 of its allocator record at 0x8C0CB1A8 holds 0x00000000"},
  };
  const fs::path gdi = make_disc("road-not-the-game");
  const std::string bytes = testkit::read_all(folder_ / "boot.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string image = bytes;
    for (std::size_t i = 0; i < 4; ++i)
      image[c.cleared - 0x8C010000u + i] = 0;
    const std::string boot = std::string("boot-") + (c.cleared == 0x8C0CA324 ? "end" : "record") + ".bin";
    std::ofstream(folder_ / boot, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    const testkit::RunResult r = testkit::run_program(
        SORVANE_BINARY, folder_, {"--disc", gdi.string(), "--boot", boot, "--frames", "60"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("stop: the game exited"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("game: no memory for the vertex buffer; the game ends; the program image does not look "
                         "like the game's: " +
                         std::string(c.says)),
              std::string::npos)
        << r.err;
  }
}

} // namespace
