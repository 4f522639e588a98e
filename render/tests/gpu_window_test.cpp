// Presentation into a window: the picture fills the largest centred 4:3
// rectangle, the presented time is recorded, and late pictures are counted.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_fixture.h"

using namespace gputest;

namespace {

// Opens a 400 x 200 window with an OpenGL 4.3 core context for each test and creates the renderer
// on it with all registers zero. Where video, window or context cannot be had, the test is skipped
// instead of failed.
class GpuWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already named in the environment, so the tests can also
    // be run on a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("test", 0, 0, 400, 200, SDL_WINDOW_OPENGL);
    if (!window)
      GTEST_SKIP() << "no window: " << SDL_GetError();
    regs.assign(0x2000 / 4, 0);
    hardware.regs = regs.data();
    gpu = std::make_unique<render::Gpu>();
    std::string error;
    if (!gpu->create(window, 1, error))
      GTEST_SKIP() << "no OpenGL 4.3 context here: " << error;
  }
  void TearDown() override {
    // The renderer goes before the window it was created on. GoogleTest runs TearDown after a
    // skipped SetUp too, so the window may still be null here.
    gpu.reset();
    if (window)
      SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window's pixels as the last present left them, rows from the bottom.
  std::vector<uint32_t> window_pixels() {
    std::vector<uint32_t> pixels(400 * 200);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 400, 200, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  SDL_Window* window = nullptr;
  std::vector<uint32_t> regs;
  render::Hardware hardware;
  std::unique_ptr<render::Gpu> gpu;
};

} // namespace

TEST_F(GpuWindowTest, PresentsTheNewestRenderInACentredFourByThreeRectangle) {
  auto f = frame(argb(255, 0, 200, 0));
  add(f, {.x0 = 0, .y0 = 0, .x1 = 640, .y1 = 240, .colour = argb(255, 200, 0, 0)}); // top half red
  gpu->render(f, hardware);
  EXPECT_TRUE(gpu->impl().window_present);
  EXPECT_EQ(gpu->presented(), 0.0);
  const double before = gpu->now();
  // A target time of 0 never counts as missed here, while the next test's target of one second ago
  // does.
  gpu->present(hardware, 0, false, 0);
  EXPECT_GE(gpu->presented(), before);
  EXPECT_EQ(gpu->late(), 0u);
  // 400 x 200 holds a 266 x 200 picture from x = 67; rows count from the bottom.
  auto pixels = window_pixels();
  // Turns a row counted from the top into glReadPixels order: y 20 reads row 199 - 20 = 179.
  auto at = [&](int x, int y_from_top) { return pixels[static_cast<size_t>(199 - y_from_top) * 400 + x]; };
  EXPECT_EQ(at(20, 100), rgba(0, 0, 0));    // pillar-box bar
  EXPECT_EQ(at(200, 20), rgba(200, 0, 0));  // top of the picture
  EXPECT_EQ(at(200, 180), rgba(0, 200, 0)); // bottom of the picture
  gpu->present(hardware, 0, true, 0);       // the latency test's white picture
  EXPECT_EQ(window_pixels()[100 * 400 + 200], rgba(255, 255, 255));
}

TEST_F(GpuWindowTest, PictureLaterThanItsTargetCountsAsLate) {
  gpu->present(hardware, gpu->now() - 1.0, false, 0);
  EXPECT_EQ(gpu->late(), 1u);
}

TEST_F(GpuWindowTest, OverlayOfAnotherSizeIsNotComposited) {
  // Nothing has been rendered, so the centre pixel is blue where the overlay was drawn and black
  // where it was left out.
  std::vector<uint32_t> overlay(400 * 200, rgba(0, 0, 255));
  gpu->set_overlay(overlay.data(), 400, 200);
  gpu->present(hardware, 0, false, 0);
  EXPECT_EQ(window_pixels()[100 * 400 + 200], rgba(0, 0, 255));
  std::vector<uint32_t> small(100 * 50, rgba(0, 0, 255));
  gpu->set_overlay(small.data(), 100, 50);
  gpu->present(hardware, 0, false, 0);
  EXPECT_EQ(window_pixels()[100 * 400 + 200], rgba(0, 0, 0));
}

TEST_F(GpuWindowTest, TargetThatCouldNotBeMadeShowsNoPicture) {
  auto f = frame(argb(255, 0, 200, 0));
  // The null entry is in place before the render, and bloom is set before the present, so both
  // steps meet a target that does not exist. Green at the centre would mean a picture was shown
  // after all.
  gpu->impl().targets[kAddress] = nullptr;
  gpu->render(f, hardware);
  gpu->set_bloom(2);
  gpu->present(hardware, 0, false, 0);
  EXPECT_EQ(window_pixels()[100 * 400 + 200], rgba(0, 0, 0));
}
