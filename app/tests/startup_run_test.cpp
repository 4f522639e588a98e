// End-to-end runs of the sorvane program on generated discs whose
// 1ST_READ.BIN is C code compiled for the SH-4.
#include <cfenv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/report.h"
#include "app/startup.h"
#include "frontend/tweaks.h"
#include "render/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/backup.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/run_program.h"

extern "C" {
#include "e2e_values.h"
}

extern char** environ;

namespace testkit::blobs {
extern const Blob sh4_e2e, sh4_e2e_pad;
}

namespace {

namespace fs = std::filesystem;

using testkit::read_all;
using Result = testkit::RunResult;

// The test programs sit at the game's entry address, which the program carries:
// they run on the interpreter.
Result run(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env = {}) {
  env.push_back("SORVANE_INTERPRET_ALL=");
  return testkit::run_program(SORVANE_BINARY, dir, std::move(args), env);
}

std::vector<uint8_t> program() {
  const testkit::Blob& b = testkit::blobs::sh4_e2e;
  return {b.bytes, b.bytes + b.size};
}

fs::path make_disc(const std::string& stem, const std::string& title = "SORVANE E2E",
                   const std::vector<uint8_t>& code = program()) {
  testkit::DiscBuilder builder;
  builder.title = title;
  builder.add_file("1ST_READ.BIN", code);
  return builder.build(testkit::temp_folder(stem));
}

std::string hex8(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}

TEST(StartupRun, TheDiscProgramRunsToTheFrameLimitAndPeeksShowItsValues) {
  const fs::path gdi = make_disc("e2e");
  const Result r = run(gdi.parent_path(), {"--disc", gdi.string(), "--frames", "3"},
                       {"SORVANE_PEEK=0x8C100000:4,0x8C100004:4,0x8C100008:4,0x8C10000C:4,0x8C100010:4"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 3 frames\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("renders 0, "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("sound: "), std::string::npos); // no audio output headless

  // The host build of the same C, rounding as the console's default FPSCR
  // does (toward zero).
  const int saved = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const float f = e2e_float();
  std::fesetround(saved);
  uint32_t f_bits;
  std::memcpy(&f_bits, &f, 4);
  const uint32_t expected[] = {e2e_sum_of_squares(100), e2e_crc(), static_cast<uint32_t>(e2e_divisions()), f_bits,
                               0x600DF00Du};
  for (uint32_t i = 0; i < 5; ++i) {
    const std::regex line("peek frame [0-9]+: 0x" + hex8(0x8C100000u + 4 * i) + " = 0x([0-9a-f]{8}) \\(");
    std::smatch m;
    std::string rest = r.out;
    std::string last;
    int lines = 0;
    while (std::regex_search(rest, m, line)) {
      last = m[1];
      rest = m.suffix();
      ++lines;
    }
    EXPECT_EQ(last, hex8(expected[i])) << "value " << i << "\n" << r.out;
    EXPECT_EQ(lines, 1) << "a value that does not change is shown once";
  }
}

TEST(StartupRun, ARecordedInputReplaysToTheSameStates) {
  const fs::path gdi = make_disc("replay");
  const fs::path dir = gdi.parent_path();
  const Result a =
      run(dir, {"--disc", gdi.string(), "--frames", "5", "--press", "a@1-3,start@2,2b@1", "--record-input", "a.txt"});
  ASSERT_EQ(a.code, 0) << a.err;
  const Result b =
      run(dir, {"--disc", gdi.string(), "--frames", "5", "--replay-input", "a.txt", "--record-input", "b.txt"});
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string recorded = read_all(dir / "a.txt");
  EXPECT_EQ(recorded.rfind("# frame buttons", 0), 0u);
  // A alone (0xFFFB), A with START (0xFFF3), then START alone (0xFFF7).
  for (const char* state : {" fffb ", " fff3 ", " fff7 "})
    EXPECT_NE(recorded.find(state), std::string::npos) << recorded;
  EXPECT_EQ(read_all(dir / "b.txt"), recorded);
  EXPECT_NE(b.out.find("input: replaying "), std::string::npos);
}

TEST(StartupRun, PressesReachTheControllerRecordsThroughThePeripheralServer) {
  const testkit::Blob& pad = testkit::blobs::sh4_e2e_pad;
  const fs::path gdi = make_disc("pads", "SORVANE E2E", {pad.bytes, pad.bytes + pad.size});
  const Result r = run(gdi.parent_path(), {"--disc", gdi.string(), "--frames", "5", "--press", "a@1-3,2b@1"},
                       {"SORVANE_PEEK=0x8C10EE88:4,0x8C10EFC0:4"});
  ASSERT_EQ(r.code, 0) << r.err;
  // A peek shows what the server made of the previous frame's controllers:
  // record 0 holds A (bit 2) from frame 1 and lets it go after frame 2;
  // record 6, there because the second controller has a press, holds B (bit 1).
  for (const char* line : {"peek frame 2: 0x8c10ee88 = 0x00000004", "peek frame 4: 0x8c10ee88 = 0x00000000",
                           "peek frame 0: 0x8c10efc0 = 0x00000000", "peek frame 2: 0x8c10efc0 = 0x00000002"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(StartupRun, DumpsAndPokesWorkOnGuestMemory) {
  const fs::path gdi = make_disc("dump");
  const fs::path dir = gdi.parent_path();
  fs::create_directories(dir / "dumps");
  const Result r = run(dir, {"--disc", gdi.string(), "--frames", "3"},
                       {"SORVANE_DUMP=2,dumps", "SORVANE_POKE=0x8C100020=0x15A", "SORVANE_PEEK=0x8C100020"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(": 0x8c100020 = 0x5a\n"), std::string::npos) << r.out;
  const std::string ram = read_all(dir / "dumps/ram-2.bin");
  ASSERT_EQ(ram.size(), 0x1000000u);
  uint32_t sum;
  std::memcpy(&sum, ram.data() + 0x100000, 4);
  EXPECT_EQ(sum, e2e_sum_of_squares(100));
  EXPECT_EQ(static_cast<uint8_t>(ram[0x100020]), 0x5A);
  // The boot area sits at 0x8C008000 with its title.
  EXPECT_EQ(ram.substr(0x8080, 11), "SORVANE E2E");
}

TEST(StartupRun, AWavRecordingIsFinishedAtTheFrameLimitAndAnUnwritableOneIsReported) {
  const fs::path gdi = make_disc("wav");
  const fs::path dir = gdi.parent_path();
  const Result ok = run(dir, {"--disc", gdi.string(), "--frames", "2", "--wav", "out.wav"});
  ASSERT_EQ(ok.code, 0) << ok.err;
  const std::string wav = read_all(dir / "out.wav");
  ASSERT_GE(wav.size(), 44u);
  uint32_t data = 0;
  std::memcpy(&data, wav.data() + 40, 4);
  EXPECT_EQ(data, wav.size() - 44);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Every sample the sound chip produced is in the file, and the report's
  // sound hash is the hash of exactly those samples.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(ok.out, m, std::regex("sound samples ([0-9]+), sound hash ([0-9a-f]{16})"))) << ok.out;
  const uint64_t samples = std::stoull(m[1]);
  EXPECT_GT(samples, 0u);
  EXPECT_EQ(data, 4 * samples);
  uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t at = 44; at + 4 <= wav.size(); at += 4) {
    uint32_t w;
    std::memcpy(&w, wav.data() + at, 4);
    hash = (hash ^ w) * 0x100000001b3ull;
  }
  EXPECT_EQ(hex8(static_cast<uint32_t>(hash >> 32)) + hex8(static_cast<uint32_t>(hash)), std::string(m[2]));

  const Result bad = run(dir, {"--disc", gdi.string(), "--frames", "2", "--wav", "no/such/dir/out.wav"});
  EXPECT_EQ(bad.code, 0);
  EXPECT_NE(bad.err.find("--wav no/such/dir/out.wav: cannot write it"), std::string::npos) << bad.err;
}

// A scripted window run on the off-screen video driver: it presents every frame
// and, with nothing rendered, reports the screenshot it could not take.
TEST(StartupRun, AScriptedWindowRunPresentsAndPacesToTheFrameLimit) {
  const fs::path gdi = make_disc("window");
  const Result r =
      run(gdi.parent_path(),
          {"--disc", gdi.string(), "--frames", "3", "--window", "--unthrottled", "--screenshot-at", "2", "--no-audio"},
          {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 3 frames\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("screenshot of frame 2: sorvane.ppm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("screenshot: no rendered frame on screen\n"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(gdi.parent_path() / "sorvane.ppm"));
}

TEST(StartupRun, TheInterpreterSelfTestRunsInsteadOfTheGame) {
  const fs::path gdi = make_disc("self-test");
  const Result r = run(gdi.parent_path(), {"--disc", gdi.string(), "--frames", "3"}, {"SORVANE_SH4_TEST="});
  EXPECT_TRUE(r.code == 0 || r.code == 1) << r.code << r.err;
  EXPECT_EQ(r.out.find("stop: "), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("call to 0x8c010000"), std::string::npos) << r.err;
}

TEST(StartupRun, SigtermStillLeavesAFinishedWav) {
  const fs::path gdi = make_disc("sigterm");
  const fs::path dir = gdi.parent_path();
  std::string program = SORVANE_BINARY, disc = gdi.string(), wav = (dir / "cut.wav").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("SORVANE_INTERPRET_ALL", "", 1);
    execl(program.c_str(), program.c_str(), "--disc", disc.c_str(), "--wav", wav.c_str(), nullptr);
    _exit(127);
  }
  // Waits until sound data has reached the unfinished file (no frame limit:
  // the run would go on for ever; up to two minutes on a loaded machine).
  const fs::path part = wav + ".part";
  std::error_code ec;
  for (int i = 0; i < 12000 && !(fs::exists(part, ec) && fs::file_size(part, ec) > 44); ++i)
    usleep(10000);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  const std::string bytes = read_all(wav);
  ASSERT_GT(bytes.size(), 44u);
  uint32_t data = 0, riff = 0;
  std::memcpy(&data, bytes.data() + 40, 4);
  std::memcpy(&riff, bytes.data() + 4, 4);
  EXPECT_EQ(data, bytes.size() - 44);
  EXPECT_EQ(riff, bytes.size() - 8);
}

TEST(StartupRun, TheSavesOptionNamesTheCardFolder) {
  const fs::path gdi = make_disc("saves-folder");
  const std::string card = (gdi.parent_path() / "card").string(), disc = gdi.string();
  std::vector<std::string> words = {"sorvane", "--disc", disc, "--frames", "1", "--saves", card};
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  setenv("SORVANE_INTERPRET_ALL", "", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = startup::main(static_cast<int>(words.size()), argv.data());
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  unsetenv("SORVANE_INTERPRET_ALL");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(saves::directory(), card); // the card layer's own folder, not a stand-in's
}

TEST(StartupRun, AHeadlessRunWithoutADiscTakesTheRememberedOne) {
  const fs::path gdi = make_disc("remembered");
  const fs::path dir = gdi.parent_path();
  setenv("XDG_DATA_HOME", (dir / "settings").c_str(), 1);
  const std::string remembered = startup::desktop_front_end().settings_path("disc.txt");
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(remembered.rfind((dir / "settings").string(), 0), 0u) << remembered;
  std::ofstream(remembered) << gdi.string() << " \n";
  const Result r = run(dir, {"--frames", "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 1 frames"), std::string::npos) << r.out;
}

TEST(StartupRun, StartUpErrorsEndWithCode2AndAMessage) {
  const fs::path gdi = make_disc("errors");
  const fs::path dir = gdi.parent_path();
  const fs::path other = make_disc("errors-other", "OTHER GAME");
  std::ofstream(dir / "empty.bin").close();
  {
    std::ofstream big(dir / "big.bin", std::ios::binary);
    big.seekp(0x1000000);
    big.put(1);
  }
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string message;
  };
  const std::string g = gdi.string();
  const Case cases[] = {
      {{"--bogus"}, {}, "sorvane: unknown option --bogus\nusage: sorvane [options]\n"},
      {{"--disc", g, "--frames"}, {}, "sorvane: --frames needs a value\n"},
      {{"--disc", "missing.gdi"}, {}, "disc: cannot read missing.gdi\n"},
      {{}, {}, "disc: cannot read game/disc/Sorvane (Japan).gdi\n"},
      {{"--disc", other.string()}, {}, "disc: " + other.string() + " is not Sorvane's\n"},
      {{"--disc", g, "--boot", "empty.bin"}, {}, "cannot read empty.bin\n"},
      {{"--disc", g, "--boot", "nothing.bin"}, {}, "cannot read nothing.bin\n"},
      {{"--disc", g, "--boot", "big.bin"}, {}, "big.bin: 16777217 bytes do not fit in main RAM above 0x8C010000\n"},
      {{"--disc", g, "--replay-input", "none.txt"}, {}, "--replay-input none.txt: cannot read it\n"},
      {{"--disc", g, "--record-input", "no/dir/r.txt"}, {}, "--record-input no/dir/r.txt: cannot write it\n"},
      {{"--disc", g}, {"SORVANE_STREAMS=no/dir/s.txt"}, "SORVANE_STREAMS: cannot write no/dir/s.txt\n"},
  };
  for (const Case& c : cases) {
    const Result r = run(dir, c.args, c.env);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "wanted " << c.message << "got " << r.err;
  }
}

// An unscripted window run fails before its window opens: the message still
// reaches the error stream, and a disc dialog that cannot be shown ends the
// run as a cancelled one does.
TEST(StartupRun, AnUnscriptedWindowRunEndsWithoutWaitingOnABoxThatCannotShow) {
  const fs::path other = make_disc("window-errors", "OTHER GAME");
  const fs::path dir = other.parent_path();
  fs::create_directories(dir / "no-programs");
  const Result wrong = run(dir, {"--window", "--disc", other.string()});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_NE(wrong.err.find("disc: " + other.string() + " is not Sorvane's\n"), std::string::npos) << wrong.err;

  // No --disc, no default file and nothing remembered: the dialog is asked for.
  const Result none = run(dir, {"--window"}, {"PATH=" + (dir / "no-programs").string()});
  EXPECT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(none.out.find("stop: "), std::string::npos) << none.out;
  EXPECT_EQ(none.err.find("disc: "), std::string::npos) << none.err;
}

// SORVANE_TWEAKS acts each frame also in a headless run. The pokes join player 1 with no lives left before
// the tweaks run; the peek shows what the frame leaves.
TEST(StartupRun, EnvironmentTweaksActInAHeadlessRun) {
  const fs::path gdi = make_disc("tweaks");
  struct Case {
    std::vector<std::string> tweaks;
    const char* lives;
  };
  for (const Case& c : {Case{{}, "0x00"}, Case{{"SORVANE_TWEAKS=lives"}, "0x02"}}) {
    std::vector<std::string> env = {"SORVANE_POKE=0x8C15C588=1,0x8C1D13EC=0", "SORVANE_PEEK=0x8C1D13EC"};
    env.insert(env.end(), c.tweaks.begin(), c.tweaks.end());
    const Result r = run(gdi.parent_path(), {"--disc", gdi.string(), "--frames", "2"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(": 0x8c1d13ec = " + std::string(c.lives) + "\n"), std::string::npos) << r.out;
  }
}

TEST(StartupRun, ACrashEndsWith128PlusTheSignal) {
  for (int sig : {SIGSEGV, SIGABRT}) {
    const fs::path log = testkit::temp_folder("crash") / "stderr.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      startup::install_crash_handler();
      if (sig == SIGABRT)
        std::abort();
      kill(getpid(), sig);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the handler did not end the process";
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    const std::string err = read_all(log);
    EXPECT_NE(err.find("signal " + std::to_string(sig) + ", backtrace:\n"), std::string::npos) << err;
    EXPECT_NE(err.find("functions active now, outermost first:\n"), std::string::npos) << err;
  }
}

TEST(StartupReport, ScreenshotNames) {
  struct Case {
    const char* path;
    const char* suffix;
    const char* name;
  };
  for (const Case& c : {Case{"shot.ppm", "-300", "shot-300.ppm"}, Case{"shot", "-300", "shot-300"},
                        Case{"out.d/shot", "-8c010000+5", "out-8c010000+5.d/shot"}})
    EXPECT_EQ(startup::screenshot_name(c.path, c.suffix), c.name);
}

} // namespace

namespace {

TEST(StartupReport, ADisplayListCaptureWritesItsThreeFilesOrSaysItCouldNot) {
  const fs::path dir = testkit::temp_folder("capture");
  const std::vector<uint32_t> words = {1, 2, 3, 4, 5, 6, 7, 8};
  startup::TaCapture capture(0, (dir / "frame.ta").string());
  testing::internal::CaptureStdout();
  capture(words);
  capture({9}); // only the first list is written
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "wrote " + (dir / "frame.ta").string() + ": the display list of frame 0, 8 words\n");
  EXPECT_EQ(fs::file_size(dir / "frame.ta"), 32u);
  EXPECT_EQ(fs::file_size(dir / "frame.ta.vram"), 0x800000u);
  EXPECT_EQ(fs::file_size(dir / "frame.ta.vram.regs"), 8192u);

  startup::TaCapture nowhere(0, (dir / "no/such/folder/frame.ta").string());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  nowhere(words);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

} // namespace

namespace {

// The per-frame callback at one vertical blank, on the controller states and
// the game's memory.
class FrameCallback : public ::testing::Test {
protected:
  void SetUp() override {
    *hw::pad(0) = hw::PadState{};
    *hw::pad(1) = hw::PadState{};
    frame = hw::frames();
    tweaks::reset_state();
  }
  void TearDown() override { tweaks::reset_state(); }
  startup::Run run;
  uint64_t frame = 0;
};

// A window that presents, paces and reads no input, with the menu tweaks and
// the screenshot outcome a test gives it.
class FakeWindow : public startup::Window {
public:
  render::Tweaks menu;
  Shot shot = Shot::written;
  int english = -1; // the last English switch, -1 before any
  std::vector<std::string> shots;

  bool present(double) override { return true; }
  bool paused() const override { return false; }
  Shot screenshot(const std::string& path) override {
    shots.push_back(path);
    return shot;
  }
  bool pace(double, bool) override { return false; }
  bool rate_ratio(double&) const override { return false; }
  void read_input() override {}
  uint64_t controls(int) override { return 0x80800000u; } // nothing pressed, sticks centred
  bool mouse(float&, float&, uint16_t&) override { return false; }
  void render(const std::vector<uint32_t>&) override { renders += 1; }
  int renders = 0;
  render::Tweaks menu_tweaks() const override { return menu; }
  void set_english(bool on) override { english = on ? 1 : 0; }
};

TEST_F(FrameCallback, PressesActOnTopOfAReplayAndReachTheSecondController) {
  hw::PadState start;
  start.buttons = 0xFFF7; // START held by the recording
  start.stick_x = 7;
  run.replay = {{frame, start}, {frame + 1, hw::PadState{}}};
  run.options.presses = {
      {frame, frame + 8, 0x0004, 0}, {frame, frame + 1, 0x0400, 1}, {frame + 1, frame + 9, 0x0002, 0}};
  run.second_presses = true;
  startup::on_vertical_blank(run);
  EXPECT_EQ(hw::pad(0)->buttons, 0xFFF3); // START from the replay, A pressed on top
  EXPECT_EQ(hw::pad(0)->stick_x, 7);
  EXPECT_EQ(hw::pad(1)->buttons, 0xFBFF); // X on the second controller
  EXPECT_EQ(run.replay_index, 1u);
}

TEST_F(FrameCallback, HeadlessControllerIsReleasedEachFrameAndPokesLand) {
  hw::pad(0)->buttons = 0x0000;
  hw::pad(0)->left_trigger = 9;
  run.env.pokes = {{0x8C100040, 0x1AB}, {0x8C100041, 0xCD}};
  startup::on_vertical_blank(run);
  EXPECT_EQ(hw::pad(0)->buttons, 0xFFFF);
  EXPECT_EQ(hw::pad(0)->left_trigger, 9); // only the buttons are released
  EXPECT_EQ(guest::read16(0x8C100040), 0xCDAB);
  EXPECT_EQ(hw::pad(1)->buttons, 0xFFFF); // no second-controller press
}

// A peek through a pointer follows the pointer as it moves, shows a word
// only when it changes, and shows 0 while the pointer holds no RAM address.
TEST_F(FrameCallback, PeeksThroughAPointerFollowIt) {
  guest::write32(0x8C100080, 0x8C100100);
  guest::write32(0x8C100100 + 96, 0x11111111);
  guest::write32(0x8C100200 + 96, 0x22222222);
  std::vector<startup::Peek> peeks = startup::parse_peeks("*0x8C100080+96:4,0x8C100080:4");
  ASSERT_EQ(peeks.size(), 2u);
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  startup::run_peeks(peeks, 1, out);
  startup::run_peeks(peeks, 2, out); // nothing changed
  guest::write32(0x8C100080, 0x8C100200);
  startup::run_peeks(peeks, 3, out);
  guest::write32(0x8C100080, 0);
  startup::run_peeks(peeks, 4, out);
  std::fclose(out);
  const std::string shown(text, size);
  std::free(text);
  const std::regex line("peek frame ([0-9]): \\*0x8c100080\\+96 = 0x([0-9a-f]{8}) ");
  std::vector<std::string> seen;
  for (auto m = std::sregex_iterator(shown.begin(), shown.end(), line); m != std::sregex_iterator(); ++m)
    seen.push_back((*m)[1].str() + " " + (*m)[2].str());
  EXPECT_EQ(seen, (std::vector<std::string>{"1 11111111", "3 22222222", "4 00000000"})) << shown;
  EXPECT_NE(shown.find("peek frame 3: 0x8c100080 = 0x8c100200 "), std::string::npos) << shown;
}

TEST_F(FrameCallback, AutomaticPlayLatchesOnceTheGameRuns) {
  run.env.autoplay = true;
  guest::write8(0x8C15C560, 0); // not in a chapter
  guest::write_float(0x8C1D142C, 0.0f);
  guest::write8(0x8C1CD76A, 0);
  startup::on_vertical_blank(run);
  // Outside the chapters the title is pressed through: START in the first
  // half of each two-second cycle, A in the second, for 8 frames a second.
  const uint64_t m = frame;
  const uint16_t menu = m % 60 <= 7 ? (m % 120 < 60 ? 0x0008 : 0x0004) : 0;
  EXPECT_EQ(hw::pad(0)->buttons, static_cast<uint16_t>(0xFFFF & ~menu));
  EXPECT_EQ(run.autoplay_latch, 0);

  guest::write_float(0x8C1D142C, 1.0f);
  startup::on_vertical_blank(run);
  EXPECT_EQ(run.autoplay_latch, 1);
  EXPECT_EQ(guest::read8(0x8C1CD76A), 1);
  EXPECT_EQ(guest::read8(0x8C1D13EC), 2);
  EXPECT_EQ(hw::pad(0)->buttons & 0x0004, 0);
  // The latch holds when the trigger falls back to 0.
  guest::write_float(0x8C1D142C, 0.0f);
  guest::write8(0x8C1D13EC, 0);
  startup::on_vertical_blank(run);
  EXPECT_EQ(guest::read8(0x8C1D13EC), 2);
}

// Each frame applies the menu's tweaks together with the environment's, with
// a window or without one.
TEST_F(FrameCallback, TweaksOfTheMenuAndTheEnvironmentApplyEveryFrame) {
  guest::write8(tweaks::kJoinedPlayers, 3); // both players in the game
  struct Case {
    bool window;
    render::Tweaks menu, env;
    uint8_t lives0, lives1; // after the frame, from 1 and 1
    int english;
  };
  render::Tweaks lives, english;
  lives.infinite_lives = 1;
  english.english = 1;
  const Case cases[] = {
      {false, {}, {}, 1, 1, -1},  {false, {}, lives, 2, 2, -1},    {true, {}, {}, 1, 1, 0},
      {true, lives, {}, 2, 2, 0}, {true, english, lives, 2, 2, 1},
  };
  for (const Case& c : cases) {
    FakeWindow* w = nullptr;
    run.window.reset();
    if (c.window) {
      auto fake = std::make_unique<FakeWindow>();
      w = fake.get();
      w->menu = c.menu;
      run.window = std::move(fake);
    }
    run.options.unthrottled = true;
    run.env_tweaks = c.env;
    guest::write8(tweaks::kLives, 1);
    guest::write8(tweaks::kLives + 1, 1);
    startup::on_vertical_blank(run);
    EXPECT_EQ(guest::read8(tweaks::kLives), c.lives0) << c.window << " " << int{c.menu.infinite_lives};
    EXPECT_EQ(guest::read8(tweaks::kLives + 1), c.lives1);
    if (w) {
      EXPECT_EQ(w->english, c.english);
    }
  }
  run.window.reset();
}

// A screenshot that cannot be written is not reported as a missing frame.
TEST_F(FrameCallback, ScreenshotMessagesTellAMissingFrameFromAFailedWrite) {
  using Shot = startup::Window::Shot;
  struct Case {
    Shot shot;
    const char* err;
  };
  for (const Case& c : {Case{Shot::written, ""}, Case{Shot::no_frame, "screenshot: no rendered frame on screen\n"},
                        Case{Shot::not_written, "screenshot: cannot write shot.ppm\n"}}) {
    auto fake = std::make_unique<FakeWindow>();
    FakeWindow& w = *fake;
    w.shot = c.shot;
    run.window = std::move(fake);
    run.options.unthrottled = true;
    run.options.screenshot_frames = {frame};
    run.options.screenshot_path = "shot.ppm";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    startup::on_vertical_blank(run);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(out, "screenshot of frame " + std::to_string(frame) + ": shot.ppm\n");
    EXPECT_EQ(w.shots, std::vector<std::string>{"shot.ppm"});
  }
  run.window.reset();
}

// A run that draws only its shots draws the display lists of each shot's
// frame and of the few before it, which hold the picture on display at the
// shot, and no other; a shot of a buffer whose newest list went undrawn is
// refused, since the window's picture of it is older than the game's.
TEST_F(FrameCallback, ARunThatDrawsOnlyItsShotsDrawsTheFramesBeforeEachShotAndRefusesAnUndrawnOne) {
  using startup::kShotLead, startup::shot_draws;
  const std::vector<uint64_t> shots = {100, 200};
  for (const auto& [f, drawn] : std::vector<std::pair<uint64_t, bool>>{{0, false},
                                                                       {100 - kShotLead - 1, false},
                                                                       {100 - kShotLead, true},
                                                                       {100, true},
                                                                       {101, false},
                                                                       {200 - kShotLead, true},
                                                                       {200, true},
                                                                       {201, false}})
    EXPECT_EQ(shot_draws(shots, f), drawn) << f;
  EXPECT_FALSE(shot_draws({}, 5));

  uint32_t* regs = hw::pvr_registers();
  uint32_t& written = regs[(render::pvr_reg::FB_W_SOF1 - 0x005F8000) / 4];
  uint32_t& shown = regs[(render::pvr_reg::FB_R_SOF1 - 0x005F8000) / 4];
  const uint32_t written_before = written, shown_before = shown;
  auto fake = std::make_unique<FakeWindow>();
  FakeWindow& w = *fake;
  run.window = std::move(fake);
  run.options.unthrottled = true;
  run.options.screenshot_path = "shot.ppm";
  const std::vector<uint32_t> list = {0};
  // Every list is drawn without the setting; with it, only a shot's.
  run.options.screenshot_frames = {frame + kShotLead + 1};
  written = 0x01200000;
  startup::draw_in_window(run, list);
  EXPECT_EQ(w.renders, 1);
  run.env.shots_only = true;
  written = 0x00200000;
  run.options.screenshot_frames = {frame + kShotLead};
  startup::draw_in_window(run, list);
  EXPECT_EQ(w.renders, 2);
  written = 0x01400000;
  run.options.screenshot_frames = {frame + kShotLead + 1};
  startup::draw_in_window(run, list);
  EXPECT_EQ(w.renders, 2);

  // The buffer drawn is shot; the one left undrawn is not (the high byte of
  // the registers is no part of the address).
  run.options.screenshot_frames = {frame};
  for (const auto& [buffer, err] :
       {std::pair<uint32_t, std::string>{0x7F200000, ""},
        {0x00400000, "screenshot: frame " + std::to_string(frame) +
                         " shows a display list that was not drawn; shot.ppm not written\n"}}) {
    shown = buffer;
    w.shots.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    startup::on_vertical_blank(run);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), err);
    EXPECT_EQ(w.shots.size(), err.empty() ? 1u : 0u) << std::hex << buffer;
  }
  written = written_before;
  shown = shown_before;
  run.window.reset();
}

} // namespace

namespace {

TEST(StartupReport, StreamLinesNumberTheListsAndHashTheirWords) {
  const fs::path path = testkit::temp_folder("streams") / "s.txt";
  {
    startup::StreamsFile streams;
    ASSERT_TRUE(streams.open(path.string()));
    streams.line({1, 2, 3}, 0x1234);
    streams.line({}, 0x5678);
  }
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint64_t w : {1, 2, 3})
    h = (h ^ w) * 0x100000001b3ull;
  std::istringstream lines(read_all(path));
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  std::istringstream a(first), b(second);
  std::string index, frame, count, words, regs, vram, list, sound;
  a >> index >> frame >> count >> words >> regs >> vram >> list >> sound;
  EXPECT_EQ(index, "0");
  EXPECT_EQ(frame, std::to_string(hw::frames()));
  EXPECT_EQ(count, "3");
  EXPECT_EQ(words, hex8(static_cast<uint32_t>(h >> 32)) + hex8(static_cast<uint32_t>(h)));
  EXPECT_EQ(sound, "0000000000001234");
  std::string index2, frame2, count2, words2;
  b >> index2 >> frame2 >> count2 >> words2;
  EXPECT_EQ(index2, "1");
  EXPECT_EQ(count2, "0");
  EXPECT_EQ(words2, "cbf29ce484222325"); // no words: the start value
}

} // namespace
