// The road of one picture: a disc program brings the driver up and draws a
// frame by the driver's guest addresses; the run's captured display list,
// video memory and registers are drawn again off-screen and looked at.
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "render/display_list.h"
#include "render/frame.h"
#include "render/gpu/gpu.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/run_program.h"

extern "C" {
#include "sh4/picture.h"
}

namespace testkit::blobs {
extern const Blob sh4_picture;
}

namespace {

namespace fs = std::filesystem;

// A tail shorter than four bytes is dropped, so 10 bytes give 2 words. The copy avoids reading the
// string's storage through a uint32_t pointer.
std::vector<uint32_t> words_of(const std::string& bytes) {
  std::vector<uint32_t> w(bytes.size() / 4);
  std::memcpy(w.data(), bytes.data(), w.size() * 4);
  return w;
}

// ARGB as the renderer's read-back holds it (R, G, B, A bytes).
uint32_t rgba_of(uint32_t argb) {
  // Red and blue trade places while green and alpha stay, so opaque blue 0xFF0000FF becomes
  // 0xFFFF0000.
  return (argb >> 16 & 0xFF) | (argb >> 8 & 0xFF) << 8 | (argb & 0xFF) << 16 | (argb >> 24) << 24;
}

TEST(Picture, ADiscProgramsFrameIsRenderedOnceAndDrawsItsQuadsOnItsBackground) {
  const testkit::Blob& b = testkit::blobs::sh4_picture;
  ASSERT_LT(b.base + b.size, 0x8C030000u) << "the program must leave the driver's addresses free";
  testkit::DiscBuilder builder;
  builder.title = "SORVANE PICTURE";
  builder.add_file("1ST_READ.BIN", {b.bytes, b.bytes + b.size});
  const fs::path gdi = builder.build(testkit::temp_folder("picture"));
  const fs::path dir = gdi.parent_path();
  const testkit::RunResult r = testkit::run_program(SORVANE_BINARY, dir, {"--disc", gdi.string(), "--frames", "4"},
                                                    {"SORVANE_DUMP_TA=0,picture.ta", "SORVANE_INTERPRET_ALL="});
  ASSERT_EQ(r.code, 0) << r.err;
  // Four frames are run but one render is expected, because the program draws once and then just
  // counts in its endless loop.
  EXPECT_NE(r.out.find("renders 1,"), std::string::npos) << r.out;

  const std::vector<uint32_t> list = words_of(testkit::read_all(dir / "picture.ta"));
  const std::string vram = testkit::read_all(dir / "picture.ta.vram");
  const std::vector<uint32_t> regs = words_of(testkit::read_all(dir / "picture.ta.vram.regs"));
  ASSERT_FALSE(list.empty()) << r.out << r.err;
  // The register dump is 8 KB, one word for each four bytes, so a register's byte offset divided
  // by 4 is its index here.
  ASSERT_EQ(regs.size(), 2048u);
  // The high halves hold the last column and row, 0x27F = 639 and 0x1DF = 479, and the low halves
  // start at 0, which makes 640 x 480.
  EXPECT_EQ(regs[0x68 / 4], 0x027F0000u);
  EXPECT_EQ(regs[0x6C / 4], 0x01DF0000u);

  // The last argument 0 leaves a video driver already chosen in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::Gpu gpu;
  std::string error;
  // A missing OpenGL device skips the test; another creation error falls through to the assertion
  // below and fails it.
  if (!gpu.create(nullptr, 1, error) && error.starts_with("no OpenGL device"))
    GTEST_SKIP() << "no OpenGL 4.3 context here: " << error;
  ASSERT_TRUE(error.empty()) << error;
  render::TaDecoder decoder;
  decoder.feed(list.data(), list.size());
  render::Hardware hardware;
  // The hardware record holds pointers into regs and vram, so both must outlive the render call.
  hardware.regs = regs.data();
  hardware.vram = reinterpret_cast<const uint8_t*>(vram.data());
  hardware.vram_size = vram.size();
  gpu.render(decoder.list, hardware);
  std::vector<uint32_t> pixels;
  unsigned width = 0, height = 0;
  ASSERT_TRUE(gpu.read_target(regs[0x60 / 4] & 0xFFFFFF, pixels, width, height, false));
  // Pixels lie row by row. Fractions of a coordinate are cut off, and at() throws on an index past
  // the end, so a target smaller than expected cannot be read out of bounds.
  auto at = [&](float x, float y) { return pixels.at(static_cast<size_t>(y) * width + static_cast<size_t>(x)); };
  EXPECT_EQ(at((PICTURE_RED_X0 + PICTURE_RED_X1) / 2, (PICTURE_RED_Y0 + PICTURE_RED_Y1) / 2), rgba_of(PICTURE_RED));
  EXPECT_EQ(at((PICTURE_GREEN_X0 + PICTURE_GREEN_X1) / 2, (PICTURE_GREEN_Y0 + PICTURE_GREEN_Y1) / 2),
            rgba_of(PICTURE_GREEN));
  EXPECT_EQ(at(20, 20), rgba_of(PICTURE_BACKGROUND));
  EXPECT_EQ(at(620, 460), rgba_of(PICTURE_BACKGROUND));
}

} // namespace
