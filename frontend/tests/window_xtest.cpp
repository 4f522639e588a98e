// The window on a real X display (run under xvfb-run): pictures reach the
// window and its screenshots, keys write screenshots and captures, the
// overlay shows its lines, the menu pauses, and closing the window ends the run.
#include "frontend/window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/gpu/gpu_impl.h"
#include "render/tests/ta_stream.h"
#include "testkit/disc_builder.h"

// x_window_pixel.cpp: one pixel of the window as the X server shows it, as
// an RGBA word without alpha; all ones when it cannot be read.
uint32_t x_window_pixel(SDL_Window* window, int x, int y);
void hold_x_connection();

namespace {

namespace fs = std::filesystem;
using namespace render::test;

constexpr uint32_t kRed = 0xFFFF0000; // ARGB
constexpr uint32_t kFrame = 0x200000; // frame-buffer address

// Gives an empty vector when the file cannot be opened, so a missing file shows up in the size
// checks of the callers.
std::vector<uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Ppm {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Bytes before the first pixel, as counted by read_ppm.
  size_t header = 0;
  // Red lands in the low byte, the reverse of the ARGB vertex colours: a square drawn with
  // 0xFFFF0000 reads back as 0x0000FF. The position must lie inside the picture.
  uint32_t at(unsigned x, unsigned y) const {
    const size_t i = (size_t{y} * width + x) * 3;
    return rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16;
  }
};

// A header that does not match, or a maximum other than 255, gives an empty Ppm whose width of 0
// fails the callers' size checks.
Ppm read_ppm(const fs::path& path) {
  Ppm p;
  const auto bytes = bytes_of(path);
  const std::string text(bytes.begin(), bytes.end());
  unsigned max = 0;
  int used = 0;
  // %n stores how many bytes were consumed and is not counted in the result, so a full match
  // returns 3.
  if (std::sscanf(text.c_str(), "P6\n%u %u\n%u\n%n", &p.width, &p.height, &max, &used) != 3 || max != 255)
    return {};
  p.header = static_cast<size_t>(used);
  p.rgb.assign(bytes.begin() + used, bytes.end());
  return p;
}

// An opaque square from (100, 100) to (300, 300) in console pixels.
std::vector<uint32_t> red_square(uint32_t colour = kRed) {
  // The corners go in zigzag order, left top, left bottom, right top, right bottom, so that the
  // first three and the last three form the two triangles of the square.
  TaStream s;
  s.polygon(0, packed | gouraud, 7u << 29, 1u << 29)
      .vertex(100, 100, 1, {0, 0, colour})
      .vertex(100, 300, 1, {0, 0, colour})
      .vertex(300, 100, 1, {0, 0, colour})
      .vertex(300, 300, 1, {0, 0, colour}, true)
      .end_of_list();
  return s.words;
}

// Puts the key in SDL's queue, where it waits until the next present() handles it. Tests that call
// key_down() directly skip the queue, and with it the treatment of repeats.
void push_key(SDL_Scancode scancode, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

// Gives each test its own folder, register block and video memory, so a window can render without
// the rest of the console. The Hardware struct points into the two vectors, which must therefore
// not be resized once SetUp has filled them in.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so nothing below runs and the test body is skipped
    // too.
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no X display (the test runs under xvfb-run)";
    hold_x_connection();
    folder = testkit::temp_folder("window");
    // Must be set before a window opens: the settings folder is looked up below it, which keeps
    // the tests away from the user's own files. The chdir then makes relative names such as
    // "shot.ppm" land in the test folder.
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    // 0x2000 bytes are 2,048 words, the 8,192 bytes that a capture's .regs file is expected to
    // hold.
    regs.assign(0x2000 / 4, 0);
    vram.assign(0x800000, 0);
    reg(0x005F8050) = kFrame; // FB_R_SOF1
    reg(0x005F8060) = kFrame; // FB_W_SOF1
    // The upper half holds the last pixel and the lower half the first, so the picture spans 0 to
    // 639 across and, with the next line, 0 to 479 down.
    reg(0x005F8068) = 639u << 16;
    reg(0x005F806C) = 479u << 16;
    hardware.regs = regs.data();
    hardware.vram = vram.data();
    hardware.vram_size = vram.size();
  }
  // Turns a register's bus address into a word index: 0x005F8050 is 0x50 bytes in, word 20.
  // Addresses must stay below 0x005FA000, the end of the block.
  uint32_t& reg(uint32_t address) { return regs[(address - 0x005F8000) / 4]; }

  // Opens a window and hands back what it printed on stderr through log. The capture ends before
  // the result is checked, since googletest allows only one stderr capture at a time. A failed
  // open records the error and returns null, so callers assert on the pointer before using it.
  std::unique_ptr<render::Window> open(unsigned scale, bool scripted, std::string* log = nullptr) {
    auto w = std::make_unique<render::Window>();
    std::string error;
    testing::internal::CaptureStderr();
    const bool ok = w->open(scale, "Sorvane", scripted, error);
    const std::string err = testing::internal::GetCapturedStderr();
    if (log)
      *log = err;
    EXPECT_TRUE(ok) << error << "\n" << err;
    return ok ? std::move(w) : nullptr;
  }
  // Follows from the XDG_DATA_HOME value set in SetUp; the tests read and write graphics.txt here
  // directly.
  fs::path prefs() const { return folder / "data" / "sorvane" / "sorvane"; }

  fs::path folder;
  std::vector<uint32_t> regs;
  std::vector<uint8_t> vram;
  render::Hardware hardware;
};

TEST_F(WindowTest, ThePictureReachesTheWindowAndItsScreenshot) {
  std::string log;
  auto w = open(1, true, &log);
  ASSERT_TRUE(w);
  EXPECT_NE(log.find("settings: a scripted run does not read or write "), std::string::npos) << log;
  EXPECT_NE(log.find("window: OpenGL on "), std::string::npos);
  EXPECT_NE(log.find(", drawing at 640x480\n"), std::string::npos);
  EXPECT_FALSE(w->screenshot(hardware, "early.ppm")); // nothing rendered yet
  EXPECT_FALSE(fs::exists("early.ppm"));

  w->render(red_square(), hardware);
  ASSERT_TRUE(w->present(hardware, 0));
  // The window's own pixels: its 960x720 area shows the 4:3 picture 1.5 times
  // as large; GL rows run from the bottom.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w->handle(), &dw, &dh);
  ASSERT_EQ(dw, 960);
  ASSERT_EQ(dh, 720);
  // What the X server shows in the window.
  auto window_pixel = [&](int x, int y) { return x_window_pixel(w->handle(), x, y); };
  // Divided by 1.5, the three points are (200, 200) inside the square, then about (67, 67) and
  // (400, 333) outside it.
  EXPECT_EQ(window_pixel(300, 300), 0x0000FFu);
  EXPECT_EQ(window_pixel(100, 100), 0u);
  EXPECT_EQ(window_pixel(600, 500), 0u);

  ASSERT_TRUE(w->screenshot(hardware, "shot.ppm"));
  const Ppm p = read_ppm("shot.ppm");
  ASSERT_EQ(p.width, 640u);
  ASSERT_EQ(p.height, 480u);
  ASSERT_EQ(p.rgb.size(), 640u * 480u * 3u);
  // "P6\n", "640 480\n" and "255\n" take 3 + 8 + 4 = 15 bytes.
  EXPECT_EQ(p.header, 15u);
  // One pixel in from two opposite corners, so the result does not hang on how the exact edges are
  // rounded.
  EXPECT_EQ(p.at(101, 101), 0x0000FFu);
  EXPECT_EQ(p.at(299, 299), 0x0000FFu);
  EXPECT_EQ(p.at(50, 50), 0u);
  EXPECT_EQ(p.at(350, 200), 0u);
  // A path that cannot be written: one message, false, and the run goes on.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(w->screenshot(hardware, (folder / "none" / "x.ppm").string()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("window: cannot write ", 0), 0u) << err;
  EXPECT_TRUE(w->present(hardware, 0));
}

TEST_F(WindowTest, KeysWriteScreenshotsAndCaptures) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  testing::internal::CaptureStderr();
  // Captures and screenshots are numbered separately: the screenshot between the two captures is
  // 000, and the second capture is still 001.
  w->key_down(SDL_SCANCODE_F11, hardware); // before any render: an empty list
  const auto words = red_square();
  w->render(words, hardware);
  w->key_down(SDL_SCANCODE_F12, hardware);
  w->key_down(SDL_SCANCODE_F11, hardware);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "wrote capture-000.ta with its .vram and .vram.regs\n"
                 "wrote screenshot-000.ppm\n"
                 "wrote capture-001.ta with its .vram and .vram.regs\n");
  EXPECT_EQ(fs::file_size("capture-000.ta"), 0u);
  const auto ta = bytes_of("capture-001.ta");
  ASSERT_EQ(ta.size(), words.size() * 4);
  // Each word is stored low byte first. The top byte is widened to uint32_t before the shift,
  // because shifting it as an int could reach the sign bit.
  for (size_t i = 0; i < words.size(); ++i)
    ASSERT_EQ(ta[4 * i] | ta[4 * i + 1] << 8 | ta[4 * i + 2] << 16 | uint32_t{ta[4 * i + 3]} << 24, words[i]);
  // The whole 8 MiB of video memory is written, not just the part the frame uses.
  EXPECT_EQ(fs::file_size("capture-001.ta.vram"), 0x800000u);
  EXPECT_EQ(fs::file_size("capture-001.ta.vram.regs"), 8192u);
  EXPECT_EQ(read_ppm("screenshot-000.ppm").at(200, 200), 0x0000FFu);
}

TEST_F(WindowTest, TheFrameRateLineSitsInItsBoxAtTheTopLeft) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  w->key_down(SDL_SCANCODE_F10, hardware);
  w->draw_overlay();
  const render::Overlay& o = w->overlay;
  ASSERT_EQ(o.width, 960u);
  ASSERT_EQ(o.height, 720u);
  // s = max(720 / 40, 12) = 18: the box from (7.2, 7.2), 28.8 high, its width
  // the text's and 14.4; the text from (14.4, 12.6).
  const float text = w->overlay.text_width("0.0 FPS  0.00X", 18);
  // The box edges are rounded to whole pixels: 7.2 becomes 7 and the bottom, 7.2 + 28.8 = 36, is
  // exclusive. Row 35 is therefore inside the box and row 36 outside.
  const unsigned right = static_cast<unsigned>(std::lround(7.2 + text + 14.4));
  // Reads through the reference to the window's overlay, so the same lambda sees the new pixels
  // after a later draw_overlay().
  auto at = [&](unsigned x, unsigned y) { return o.pixels[size_t{y} * o.width + x]; };
  EXPECT_EQ(at(7, 7), 0xA0000000u);
  EXPECT_EQ(at(13, 20), 0xA0000000u); // left of the text
  EXPECT_EQ(at(right - 1, 35), 0xA0000000u);
  EXPECT_EQ(at(6, 20), 0u);
  EXPECT_EQ(at(right, 20), 0u);
  EXPECT_EQ(at(20, 36), 0u);
  unsigned white = 0;
  for (unsigned y = 0; y < o.height; ++y)
    for (unsigned x = 0; x < o.width; ++x)
      if (at(x, y) == 0xFFFFFFFFu) {
        // Only fully white pixels count as text; each must lie within the box, and the total below
        // shows that the line was really drawn.
        white++;
        EXPECT_GE(x, 14u);
        EXPECT_LT(x, right);
        EXPECT_GE(y, 12u);
        EXPECT_LT(y, 36u);
      }
  EXPECT_GT(white, 20u);
  // Hidden again: the renderer's overlay is removed once.
  w->key_down(SDL_SCANCODE_F10, hardware);
  w->draw_overlay();
  EXPECT_FALSE(w->overlay.used);
  // The performance line of the graphics settings takes the same place.
  w->graphics.hud = true;
  w->draw_overlay();
  EXPECT_TRUE(w->overlay.used);
  EXPECT_EQ(at(7, 7), 0xA0000000u);
}

TEST_F(WindowTest, TheMenuPausesAndPreviewsItsScaleWithoutSavingAScriptedRun) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  w->render(red_square(), hardware);
  w->key_down(SDL_SCANCODE_ESCAPE, hardware);
  EXPECT_TRUE(w->paused());
  // A live preview of the working copy: the kept frame is drawn again at 2x.
  w->menu.graphics.scale = 2;
  // The test edits the menu's working copy directly, so it also raises the change flag itself
  // before present() picks the new scale up.
  w->menu.graphics_changed = true;
  ASSERT_TRUE(w->present(hardware, 0));
  EXPECT_EQ(w->gpu().scale(), 2u);
  ASSERT_TRUE(w->screenshot(hardware, "two.ppm"));
  const Ppm p = read_ppm("two.ppm");
  ASSERT_EQ(p.width, 1280u);
  // At 2x, (400, 400) is console pixel (200, 200) inside the square, and (150, 150) is (75, 75)
  // outside it.
  EXPECT_EQ(p.at(400, 400), 0x0000FFu);
  EXPECT_EQ(p.at(150, 150), 0u);
  EXPECT_TRUE(w->overlay.used); // the menu's page
  testing::internal::CaptureStderr();
  w->key_down(SDL_SCANCODE_ESCAPE, hardware); // back on the main page resumes
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(w->paused());
  // Resuming keeps the previewed scale for the rest of the run, but being scripted it neither
  // announces a save nor creates the file.
  EXPECT_EQ(w->graphics.scale, 2u);
  EXPECT_EQ(err.find("graphics saved"), std::string::npos);
  EXPECT_FALSE(fs::exists(prefs() / "graphics.txt"));
}

TEST_F(WindowTest, AnUnscriptedRunTakesItsSettingsAndWritesAFullscreenChangeAtOnce) {
  fs::create_directories(prefs());
  std::ofstream(prefs() / "graphics.txt") << "scale = 3\nbloom = 1\n";
  std::string log;
  {
    // Scale 0 leaves the choice to the file, whose 3 gives 640 x 3 = 1920 by 480 x 3 = 1440. The
    // inner scope destroys this window before the second one opens.
    auto w = open(0, false, &log);
    ASSERT_TRUE(w);
    EXPECT_NE(log.find(", drawing at 1920x1440\n"), std::string::npos) << log;
    EXPECT_NE(log.find("bindings: " + (prefs() / "bindings.txt").string() + " (not written yet)\n"), std::string::npos)
        << log;
    EXPECT_EQ(w->graphics.bloom, 1u);
    w->render(red_square(), hardware);
    ASSERT_TRUE(w->screenshot(hardware, "three.ppm"));
    const Ppm p = read_ppm("three.ppm");
    EXPECT_EQ(p.width, 1920u);
    EXPECT_EQ(p.height, 1440u);
    // The longer size line "1920 1440\n" adds two bytes to the 15 of a 640x480 picture.
    EXPECT_EQ(p.header, 17u);
    testing::internal::CaptureStderr();
    // The save happens inside this call, without a menu or a present(). It writes every setting,
    // including those the original two-line file left out.
    w->follow_fullscreen(true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "graphics saved to " + (prefs() / "graphics.txt").string() + "\n");
    const auto text = bytes_of(prefs() / "graphics.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "scale = 3\nbloom = 1\nanisotropy = 1\nfullscreen = 1\nvsync = 0\nhud = 0\n");
  }
  // A scale on the command line wins over the file.
  auto w = open(1, false, &log);
  ASSERT_TRUE(w);
  EXPECT_NE(log.find(", drawing at 640x480\n"), std::string::npos) << log;
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRun) {
  // Both routes must end the run: a general quit event, and a close event that carries this
  // window's own ID.
  for (bool by_window : {false, true}) {
    auto w = open(1, true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->present(hardware, 0));
    SDL_Event e{};
    if (by_window) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      e.window.windowID = SDL_GetWindowID(w->handle());
    } else {
      e.type = SDL_QUIT;
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_FALSE(w->present(hardware, 0));
    // The end is remembered: the event was used up by the call before, yet present() still returns
    // false.
    EXPECT_FALSE(w->present(hardware, 0));
  }
}

TEST_F(WindowTest, KeyRepeatsReachOnlyTheMenu) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  // A repeat that reached the F10 toggle would make the frame rate line flicker while the key is
  // held.
  push_key(SDL_SCANCODE_F10, true);
  ASSERT_TRUE(w->present(hardware, 0));
  EXPECT_FALSE(w->fps_shown);
  push_key(SDL_SCANCODE_F10, false);
  ASSERT_TRUE(w->present(hardware, 0));
  EXPECT_TRUE(w->fps_shown);
  w->key_down(SDL_SCANCODE_ESCAPE, hardware);
  ASSERT_TRUE(w->paused());
  push_key(SDL_SCANCODE_DOWN, false);
  push_key(SDL_SCANCODE_DOWN, true);
  push_key(SDL_SCANCODE_DOWN, true);
  ASSERT_TRUE(w->present(hardware, 0));
  // One press and two repeats move the selection three rows down from row 0.
  EXPECT_EQ(w->menu.row, 3);
}

TEST_F(WindowTest, AScaleChangeDrawsEveryKeptFrameAgainWithTheLastRenderLast) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  // Only the write address moves, so the two renders leave two kept frames at different addresses.
  reg(0x005F8060) = 0x400000;
  w->render(red_square(0xFF0000FF), hardware); // blue, at 0x400000
  reg(0x005F8060) = kFrame;
  w->render(red_square(), hardware); // red, at 0x200000: the last render
  w->key_down(SDL_SCANCODE_F1, hardware);
  w->menu.graphics.scale = 3;
  ASSERT_TRUE(w->present(hardware, 0));
  EXPECT_EQ(w->gpu().scale(), 3u);
  // Redrawing the blue frame after the red one would leave 0x400000 here, and the wrong frame
  // would count as the latest.
  EXPECT_EQ(w->gpu().impl().last_address, std::optional<uint32_t>(kFrame));
  for (uint32_t address : {kFrame, 0x400000u}) {
    std::vector<uint32_t> pixels;
    unsigned width = 0, height = 0;
    ASSERT_TRUE(w->gpu().read_target(address, pixels, width, height, false));
    EXPECT_EQ(width, 1920u);
    // At 3x, (600, 600) is console pixel (200, 200), inside both squares. Red sits in the low
    // byte, so the blue frame reads as 0xFF0000.
    EXPECT_EQ(pixels[size_t{600} * width + 600] & 0xFFFFFF, address == kFrame ? 0x0000FFu : 0xFF0000u);
  }
}

TEST_F(WindowTest, AHiddenWindowPresentsNothingButKeepsRunning) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->present(hardware, 0));
  const double shown = w->gpu().presented();
  EXPECT_GT(shown, 0);
  SDL_HideWindow(w->handle());
  w->last_limited = {}; // no 10 ms spacing to wait for
  EXPECT_TRUE(w->present(hardware, 0));
  // An unchanged value shows that nothing was presented, although present() returned true and the
  // run goes on.
  EXPECT_EQ(w->gpu().presented(), shown);
  SDL_ShowWindow(w->handle());
  w->last_limited = {};
  EXPECT_TRUE(w->present(hardware, 0));
  EXPECT_GT(w->gpu().presented(), shown);
}

TEST_F(WindowTest, TheMenusQuitRequestsTheEnd) {
  auto w = open(1, true);
  ASSERT_TRUE(w);
  w->key_down(SDL_SCANCODE_F1, hardware);
  ASSERT_TRUE(w->paused());
  // Moving up from the first row wraps round to the last one.
  w->key_down(SDL_SCANCODE_UP, hardware); // from the first row to "QUIT"
  w->key_down(SDL_SCANCODE_RETURN, hardware);
  // Choosing QUIT closes the menu as well; the run itself ends at the next present(), which
  // returns false.
  EXPECT_FALSE(w->paused());
  EXPECT_FALSE(w->present(hardware, 0));
}

} // namespace
