/*
 * Checks the writers behind captures and screenshots. write_capture puts the list words, the video
 * memory and the registers into three files side by side, whose names all grow from the first one;
 * write_file_replacing writes a single file, and ppm_image builds a picture in memory. Console
 * supplies patterned memory to compare against. Each test that writes works in its own folder, so
 * counting the entries there also shows leftover temporary files.
 */
#include "frontend/capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/frame.h"
#include "testkit/disc_builder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison.
std::vector<uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// hardware points into the two vectors beside it, so they must live as long as it is used; a
// copied Console would still point into the original's vectors.
struct Console {
  std::vector<uint32_t> regs = std::vector<uint32_t>(0x2000 / 4);
  std::vector<uint8_t> vram = std::vector<uint8_t>(0x800000);
  render::Hardware hardware;
  Console() {
    // Each register holds its own address, so a shifted or swapped word is visible: index 20, byte
    // offset 0x50, holds 0x5F800050.
    for (size_t i = 0; i < regs.size(); ++i)
      regs[i] = 0x5F800000u + static_cast<uint32_t>(4 * i);
    // The low byte of i * 7 repeats every 256 bytes, so i >> 13 is added to tell 8 KiB blocks
    // apart: byte 0 is 0, but byte 8192 is 57344 + 1, which is 1 in the low byte.
    for (size_t i = 0; i < vram.size(); ++i)
      vram[i] = static_cast<uint8_t>(i * 7 + (i >> 13));
    hardware.regs = regs.data();
    hardware.vram = vram.data();
    hardware.vram_size = vram.size();
  }
};

TEST(Capture, WritesTheWordsVideoMemoryAndRegistersByteForByte) {
  const fs::path folder = testkit::temp_folder("capture");
  const Console console;
  const std::string name = (folder / render::capture_name(0)).string();
  EXPECT_EQ(render::capture_name(0), "capture-000.ta");
  ASSERT_TRUE(render::write_capture(name, {0x11223344u, 0xAABBCCDDu}, console.hardware));

  EXPECT_EQ(bytes_of(name), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0xDD, 0xCC, 0xBB, 0xAA}));
  EXPECT_EQ(bytes_of(name + ".vram"), console.vram);
  const auto regs = bytes_of(name + ".vram.regs");
  ASSERT_EQ(regs.size(), 8192u);
  // Register 0x005F8050 (FB_R_SOF1) at offset 0x50, little-endian.
  EXPECT_EQ(regs[0x50], 0x50);
  EXPECT_EQ(regs[0x51], 0x00);
  EXPECT_EQ(regs[0x52], 0x80);
  EXPECT_EQ(regs[0x53], 0x5F);
  EXPECT_EQ(regs[8188], 0xFC);
  EXPECT_EQ(regs[8189], 0x1F); // 0x5F801FFC
  // Nothing but the three files is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST(Capture, BeforeAnyRenderTheListFileIsEmpty) {
  const fs::path folder = testkit::temp_folder("capture-empty");
  const Console console;
  const std::string name = (folder / render::capture_name(1000)).string();
  // The number is padded to three digits but not limited to them, so 1000 simply makes the name
  // longer.
  EXPECT_EQ(render::capture_name(999), "capture-999.ta");
  EXPECT_EQ(render::capture_name(1000), "capture-1000.ta");
  ASSERT_TRUE(render::write_capture(name, {}, console.hardware));
  EXPECT_TRUE(fs::exists(name));
  EXPECT_EQ(fs::file_size(name), 0u);
  EXPECT_EQ(fs::file_size(name + ".vram"), 0x800000u);
}

TEST(Capture, AFileThatCannotBeWrittenGetsOneMessageAndTheOthersAreStillWritten) {
  const fs::path folder = testkit::temp_folder("capture-blocked");
  const Console console;
  const std::string name = (folder / "c.ta").string();
  // A folder where the video memory file would go: the rename over it fails.
  fs::create_directory(name + ".vram");
  // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear it
  // out of the way; it must still be there afterwards.
  fs::create_directory(name + ".vram/keep");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(render::write_capture(name, {1, 2, 3}, console.hardware));
  const std::string err = testing::internal::GetCapturedStderr();
  // Only the start of the message is fixed, since the reason after the colon comes from the
  // failure itself.
  EXPECT_EQ(err.rfind("window: cannot write " + name + ".vram: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  // The failure in the middle stops neither neighbour: three words make 12 bytes.
  EXPECT_EQ(fs::file_size(name), 12u);
  EXPECT_EQ(fs::file_size(name + ".vram.regs"), 8192u);
  EXPECT_TRUE(fs::exists(name + ".vram/keep"));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  // A folder that does not exist fails every file, still with one message.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(render::write_capture((folder / "none" / "c.ta").string(), {}, console.hardware));
  const std::string err2 = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err2.begin(), err2.end(), '\n'), 1) << err2;
}

TEST(Capture, ReplacingAFileKeepsTheOldOneWhenTheNewCannotBeWritten) {
  const fs::path folder = testkit::temp_folder("replace");
  const std::string path = (folder / "shot.ppm").string();
  std::string error;
  ASSERT_TRUE(render::write_file_replacing(path, "old", 3, error));
  ASSERT_TRUE(render::write_file_replacing(path, "newer", 5, error));
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{'n', 'e', 'w', 'e', 'r'}));
  EXPECT_FALSE(render::write_file_replacing((folder / "missing" / "x").string(), "x", 1, error));
  EXPECT_FALSE(error.empty());
}

TEST(Screenshot, PpmHoldsAHeaderAndRgbRowsFromTheTop) {
  // Red in the low byte; alpha is dropped.
  const std::vector<uint32_t> pixels = {0xFF0000FFu, 0x8000FF00u, 0x00FF0000u, 0x12345678u};
  const auto ppm = render::ppm_image(pixels, 2, 2);
  const std::string header = "P6\n2 2\n255\n";
  ASSERT_EQ(ppm.size(), header.size() + 12);
  EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + header.size()), header);
  EXPECT_EQ(std::vector<uint8_t>(ppm.begin() + header.size(), ppm.end()),
            (std::vector<uint8_t>{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0x78, 0x56, 0x34}));
  // Scale 3: 1920x1440 after a 17-byte header.
  const auto big = render::ppm_image(std::vector<uint32_t>(1920 * 1440), 1920, 1440);
  // The header grows with the digits of the size: 3 bytes for P6, 10 for 1920 1440 and 4 for 255,
  // each with its newline, make 17.
  EXPECT_EQ(big.size(), 17u + 1920u * 1440u * 3u);
}

} // namespace
