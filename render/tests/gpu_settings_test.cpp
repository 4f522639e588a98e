// Renderer set-up and settings: sizes of the node pool, pipeline and sampler
// caches, scale changes with their resampled targets, bloom in read-back,
// and read-back of the displayed address.
#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_fixture.h"

using namespace gputest;

// Checks the renderer around the drawing itself: its state before create(), the sizes and caches
// it holds, the clamping of settings, read-back, and what happens when a GL object is absent. This
// first test uses a bare Gpu, while the others take the created one from GpuTest. Many look inside
// through impl(), either to count cache entries and pool nodes or to plant a null where a texture
// or target would be. Tests of scale messages capture stderr around the set_scale calls, so text
// printed outside that span is not compared.
TEST(GpuSetup, NothingIsDrawnOrReadBeforeCreate) {
  render::Gpu gpu;
  render::Frame f = gputest::frame();
  std::vector<uint32_t> regs(0x2000 / 4, 0);
  render::Hardware hw;
  hw.regs = regs.data();
  gpu.render(f, hw);
  std::vector<uint32_t> pixels;
  unsigned w = 0, h = 0;
  EXPECT_FALSE(gpu.read_target(kAddress, pixels, w, h, false));
  EXPECT_EQ(gpu.renders, 0u);
  EXPECT_EQ(gpu.driver(), "none");
  EXPECT_EQ(gpu.scale(), 1u);
}

TEST_F(GpuTest, OffScreenSetUpSizesTheNodePoolPerPixel) {
  auto& m = gpu->impl();
  EXPECT_EQ(m.width, 640u);
  EXPECT_EQ(m.height, 480u);
  // 640 x 480 is 307,200 pixels; times 4 nodes that gives 1,228,800, at 16 bytes each.
  EXPECT_EQ(m.capacity, 1'228'800u); // 4 nodes a pixel: 19,660,800 bytes
  EXPECT_FALSE(m.window_present);    // no window, no window pipelines
  EXPECT_NE(gpu->driver(), "none");
}

// The key holds the source factor in bits 0-2 and the destination factor in bits 3-5, so 4 | 5 <<
// 3 is 44.
TEST_F(GpuTest, BlendKeysShareOnePipelineAndOnlyOneOverZeroBlendsOff) {
  auto& m = gpu->impl();
  EXPECT_EQ(m.geometry_pipeline(1 | 0 << 3), m.geometry_pipeline(1 | 0 << 3));
  EXPECT_FALSE(m.geometry_pipeline(1 | 0 << 3)->blending);
  EXPECT_TRUE(m.geometry_pipeline(0 | 1 << 3)->blending);
  EXPECT_TRUE(m.geometry_pipeline(4 | 5 << 3)->blending);
  // Four different calls but three distinct keys: the repeated key 1 added no entry, and set-up
  // had built none for other keys.
  EXPECT_EQ(m.geometry_pipelines.size(), 3u);
}

TEST_F(GpuTest, AnisotropyClampsAndEmptiesTheSamplerCache) {
  auto& m = gpu->impl();
  m.sampler(1);
  ASSERT_EQ(m.samplers.size(), 1u);
  // 0 is clamped to 1, which is already the level in force, so the sampler made above survives; 99
  // becomes 16, a real change, and empties the cache.
  gpu->set_anisotropy(0);
  EXPECT_EQ(gpu->anisotropy(), 1u);
  EXPECT_EQ(m.samplers.size(), 1u); // no change, cache kept
  gpu->set_anisotropy(99);
  EXPECT_EQ(gpu->anisotropy(), 16u);
  EXPECT_EQ(m.samplers.size(), 0u);
  gpu->set_bloom(7);
  EXPECT_EQ(gpu->bloom(), 2u);
}

TEST_F(GpuTest, ScaleChangeResamplesTheTargets) {
  auto f = frame(argb(255, 0, 0, 80));
  add(f, {.x0 = 100, .y0 = 100, .x1 = 200, .y1 = 150, .colour = argb(255, 250, 0, 0)});
  draw(f);
  testing::internal::CaptureStderr();
  gpu->set_scale(2);
  // The repeat must print nothing, since the captured text is compared whole with a single
  // message.
  gpu->set_scale(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "render: drawing at 1280x960\n");
  std::vector<uint32_t> pixels;
  unsigned w = 0, h = 0;
  ASSERT_TRUE(gpu->read_target(kAddress, pixels, w, h, false));
  EXPECT_EQ(w, 1280u);
  EXPECT_EQ(h, 960u);
  // At scale 2 the quad spans x 200 to 400 and y 200 to 300, so (300, 250) is inside it without
  // any new draw.
  EXPECT_EQ(pixels.at(250 * 1280 + 300), rgba(250, 0, 0));
  EXPECT_EQ(pixels.at(10 * 1280 + 10), rgba(0, 0, 80));
  EXPECT_EQ(gpu->impl().capacity, 4'915'200u);
  // Drawn again at the new scale, every console pixel is 2 x 2 target pixels.
  width = 1280;
  pixels = draw(f);
  // Console pixel (100, 100) starts at target pixel (200, 200), and (199, 199) still belongs to
  // (99, 99), so this pair pins the corner exactly.
  EXPECT_EQ(at(pixels, 200, 200), rgba(250, 0, 0));
  EXPECT_EQ(at(pixels, 199, 199), rgba(0, 0, 80));
  gpu->set_scale(0);
  EXPECT_EQ(gpu->scale(), 1u);
}

TEST_F(GpuTest, HugeScalesAreClampedWithAMessage) {
  testing::internal::CaptureStderr();
  gpu->set_scale(100000);
  gpu->set_scale(100000);
  std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text.find("render: a scale of 100000 does not fit"), 0u) << text;
  // The inner find gives the first match; searching from one past it proves there is no second.
  EXPECT_EQ(text.find("does not fit", text.find("does not fit") + 1), std::string::npos) << text; // said once
  EXPECT_LE(gpu->scale(), 8u);
  // The node pool, at 16 bytes a node, must fit the largest block; the product is taken in 64 bits
  // so that it cannot wrap.
  EXPECT_LE(uint64_t{gpu->impl().capacity} * 16, static_cast<uint64_t>(gpu->impl().max_block));
}

TEST_F(GpuTest, BloomIsInTheScreenshotOnly) {
  auto f = frame();
  add(f, {.x0 = 300, .y0 = 220, .x1 = 340, .y1 = 260, .colour = argb(255, 255, 255, 255)});
  draw(f);
  // Set after the draw, and both reads use the same target, so the glow has to be added during
  // read-back and not stored in the picture.
  gpu->set_bloom(2);
  auto plain = read(false);
  auto glowing = read(true);
  EXPECT_EQ(at(plain, 345, 240), rgba(0, 0, 0));
  EXPECT_GT(at(glowing, 345, 240) & 255, 0u); // the glow reaches past the quad's edge
  EXPECT_EQ(at(glowing, 320, 240), rgba(255, 255, 255));
  EXPECT_EQ(at(glowing, 20, 20), rgba(0, 0, 0));
}

TEST_F(GpuTest, ReadDisplayedUsesTheDisplayAddressRegister) {
  auto f = frame();
  add(f, {.x0 = 0, .y0 = 0, .x1 = 10, .y1 = 10, .colour = argb(255, 1, 2, 3)});
  draw(f);
  std::vector<uint32_t> pixels;
  unsigned w = 0, h = 0;
  // The register index is 0x50 / 4 = 20, and the value 0x12200000 masks down to 0x200000, the
  // address just drawn.
  regs[(0x005F8050 - 0x005F8000) / 4] = 0x12000000 | kAddress; // FB_R_SOF1: only the low 24 bits count
  ASSERT_TRUE(gpu->read_displayed(hardware, pixels, w, h, false));
  EXPECT_EQ(pixels.at(0), rgba(1, 2, 3));
  regs[(0x005F8050 - 0x005F8000) / 4] = 0x300000;
  pixels.assign(3, 7);
  EXPECT_FALSE(gpu->read_displayed(hardware, pixels, w, h, false));
  EXPECT_EQ(pixels, std::vector<uint32_t>(3, 7)); // outputs untouched
}

TEST_F(GpuTest, DisplayListIsTranslatedBeforeItIsDrawn) {
  // read() looks at kAddress, so it succeeds only if the translated frame took its address from
  // this register without the extra top bit.
  regs[(0x005F8060 - 0x005F8000) / 4] = 0x01000000 | kAddress; // FB_W_SOF1
  render::DisplayList list;
  gpu->render(list, hardware);
  auto pixels = read();
  EXPECT_EQ(at(pixels, 0, 0), rgba(0, 0, 0));
  EXPECT_EQ(gpu->renders, 1u);
}

TEST_F(GpuTest, TargetThatCouldNotBeMadeIsSkipped) {
  // A target that the GL could not allocate is kept as none: reading it back,
  // drawing into it and resampling it at another scale all pass it by.
  gpu->impl().targets[kAddress] = nullptr;
  auto f = frame();
  add(f, {.x0 = 0, .y0 = 0, .x1 = 10, .y1 = 10, .colour = argb(255, 1, 2, 3)});
  gpu->render(f, hardware);
  std::vector<uint32_t> pixels(3, 7);
  unsigned w = 0, h = 0;
  EXPECT_FALSE(gpu->read_target(kAddress, pixels, w, h, false));
  gpu->set_bloom(1);
  EXPECT_FALSE(gpu->read_target(kAddress, pixels, w, h, true));
  EXPECT_EQ(pixels, std::vector<uint32_t>(3, 7));
  gpu->set_scale(2);
  // at() throws if the entry is gone, so this checks that the scale change keeps the null in the
  // map.
  EXPECT_EQ(gpu->impl().targets.at(kAddress), nullptr);
}

TEST_F(GpuTest, DepthTextureThatCouldNotBeMadeDrawsNothing) {
  gpu->impl().depth = nullptr;
  auto f = frame();
  add(f, {.x0 = 0, .y0 = 0, .x1 = 10, .y1 = 10, .colour = argb(255, 1, 2, 3)});
  gpu->render(f, hardware);
  double ms = 0;
  uint32_t fragments = 0;
  // The timing query must stay callable after such a render; its values are not checked, and the
  // render still counts.
  gpu->last_render(ms, fragments);
  EXPECT_EQ(gpu->renders, 1u);
}
