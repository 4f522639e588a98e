// Texture dumps and the renderer's debug messages, each in a process of its
// own: both switches are read once per process.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_fixture.h"

using namespace gputest;

namespace {

// A 8 x 8 linear RGB565 texture at 0x1000.
render::TextureFormat small_texture() {
  render::TextureFormat f;
  f.address = 0x1000;
  f.format = render::pixel_rgb565;
  f.twiddled = 0;
  f.stride = 8;
  return f;
}

// Runs in the child process: exits 0 when every expectation held.
[[noreturn]] void dump_twice(const std::string& folder) {
  setenv("SORVANE_DUMP_TEXTURES", folder.c_str(), 1);
  std::vector<uint32_t> regs(0x2000 / 4, 0);
  std::vector<uint8_t> vram(0x800000, 0);
  for (int i = 0; i < 128; ++i)
    vram[0x1000 + i] = static_cast<uint8_t>(i);
  render::Hardware hw;
  hw.regs = regs.data();
  hw.vram = vram.data();
  render::Gpu gpu;
  std::string error;
  if (!gpu.create(nullptr, 1, error))
    std::exit(3);
  auto f = frame();
  add(f, {.x0 = 0,
          .y0 = 0,
          .x1 = 8,
          .y1 = 8,
          .colour = argb(255, 255, 255, 255),
          .textured = true,
          .texture = small_texture()});
  gpu.render(f, hw);
  gpu.impl().cache.clear(); // as a trim would: the next use decodes again
  gpu.render(f, hw);
  std::exit(gpu.texture_decodes == 2 ? 0 : 4);
}

[[noreturn]] void report_failures() {
  setenv("SORVANE_RENDER_DEBUG", "1", 1);
  std::vector<uint32_t> regs(0x2000 / 4, 0);
  std::vector<uint8_t> vram(0x800000, 0);
  render::Hardware hw;
  hw.regs = regs.data();
  hw.vram = vram.data();
  render::Gpu gpu;
  std::string error;
  if (!gpu.create(nullptr, 1, error))
    std::exit(3);
  auto f = frame();
  Quad q{.x0 = 0,
         .y0 = 0,
         .x1 = 8,
         .y1 = 8,
         .colour = argb(255, 255, 255, 255),
         .textured = true,
         .texture = small_texture()};
  q.texture.address = 0x7FFFC0;
  add(f, q);
  add(f, q);
  gpu.render(f, hw);
  gpu.render(f, hw);
  std::exit(gpu.texture_failures == 4 ? 0 : 4);
}

// Whether this machine can make the renderer's context at all.
bool have_context(std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::Gpu gpu;
  return gpu.create(nullptr, 1, error);
}

} // namespace

TEST(GpuDumpTest, EachContentIsDumpedOncePerProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (std::string error; !have_context(error))
    GTEST_SKIP() << "no OpenGL 4.3 context here: " << error;
  // The child runs this body again with the parent's environment: the folder,
  // named after the parent so that runs side by side keep apart, comes from it.
  if (getenv("SORVANE_TEST_DUMP_FOLDER") == nullptr) {
    const auto own = std::filesystem::temp_directory_path() /
                     ("sorvane-gpu-dump-test-" + std::to_string(static_cast<long>(getpid())));
    setenv("SORVANE_TEST_DUMP_FOLDER", own.c_str(), 1);
  }
  const std::filesystem::path folder = getenv("SORVANE_TEST_DUMP_FOLDER");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EXIT(dump_twice(folder.string()), testing::ExitedWithCode(0), "");
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].filename().string().ends_with("-8x8.rgba")) << files[0];
  EXPECT_EQ(std::filesystem::file_size(files[0]), 8u * 8u * 4u);
  // The name is the content hash of the texture's 128 bytes.
  std::vector<uint8_t> bytes(128);
  for (int i = 0; i < 128; ++i)
    bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx-8x8.rgba",
                static_cast<unsigned long long>(render::content_hash(bytes.data(), bytes.size())));
  EXPECT_EQ(files[0].filename().string(), name);
  std::filesystem::remove_all(folder);
}

TEST(GpuDumpTest, TextureFailureIsReportedOncePerAddress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (std::string error; !have_context(error))
    GTEST_SKIP() << "no OpenGL 4.3 context here: " << error;
  EXPECT_EXIT(report_failures(), testing::ExitedWithCode(0),
              "^render: the texture at 7fffc0 drawn without itself: outside video memory\n$");
}
