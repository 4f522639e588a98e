// Display modes and geometry, render settings, fog and the background plane.
#include <bit>
#include <cmath>
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

using Display = KamuiTest;

// Reads the register block itself. Many setters only change an image or a pending value in memory,
// so tests use this to see what has actually reached the hardware.
uint32_t reg(uint32_t offset) { return rd(km::kPvrRegisters + offset); }

// The second field's offset is one line in bytes when it is not 0: 640 * 2 = 1280 for 16 bits, 640
// * 3 = 1920 for 24 and 640 * 4 = 2560 for 32. With 320 pixels it is 640.
TEST_F(Display, TheGeometryFollowsTheModeAndTheDepth) {
  struct Case {
    uint32_t mode, format;
    uint32_t modulus, a2, scaler, field2, tiles_y, line_double, pack, depth;
  } cases[] = {
      // NTSC 640 x 480: the interleave of the frame is replaced by the scaler
      {0x30, 0, 1, 236, 0x800, 0, 15, 0, 1, 1},
      {0x34, 0, 321, 237, 0x401, 1280, 15, 0, 1, 1},
      // VGA 640 x 480 and 320 x 240
      {0x31, 0, 1, 477, 0x400, 1280, 15, 0, 1, 1},
      {0x01, 0, 1, 237, 0x400, 640, 7, 1, 1, 1},
      // 24 and 32 bits
      {0x31, 4, 1, 477, 0x400, 1920, 15, 0, 4, 2},
      {0x31, 5, 1, 477, 0x400, 2560, 15, 0, 6, 3},
  };
  for (const Case& c : cases) {
    // The mode and screen size must be in place before FUN_8c038960, which derives the geometry
    // from them.
    wr(km::kModeFlags, c.mode);
    kmyiSetScreenSize(c.mode);
    wr(km::kPixelFormat, c.format);
    FUN_8c038960(c.format, 0);
    const uint32_t size = rd(km::kReadSizeImage);
    EXPECT_EQ(size >> 20, c.modulus) << std::hex << c.mode;
    EXPECT_EQ((size >> 10) & 0x3FF, c.a2) << std::hex << c.mode;
    EXPECT_EQ(rd(km::kScalerImage) & 0xFFFF, c.scaler) << std::hex << c.mode;
    EXPECT_EQ(rd(km::kField2Offset), c.field2) << std::hex << c.mode;
    EXPECT_EQ(rd(km::kRenderTilesY), c.tiles_y) << std::hex << c.mode;
    EXPECT_EQ((rd(km::kReadControlImage) >> 1) & 1, c.line_double) << std::hex << c.mode;
    EXPECT_EQ(rd(km::kWriteControlImage) & 7, c.pack) << std::hex << c.mode;
    EXPECT_EQ((rd(km::kReadControlImage) >> 2) & 3, c.depth) << std::hex << c.mode;
    EXPECT_EQ(rd(km::kReadControlImage) >> 23, c.mode & 1) << "clock divider";
  }
  // These two follow from the last case: 640 / 32 = 20 tiles across, and a line of 640 pixels of
  // 32 bits counted in 64-bit units.
  EXPECT_EQ(rd(km::kRenderTilesX), 20u);
  EXPECT_EQ(rd(km::kStrideImage), 640u * 32 / 64);
}

TEST_F(Display, AVgaModeRunsTheNativeInitialiserAndLeavesTheScreenBlank) {
  kmInitDevice(0);
  ASSERT_EQ(kmSetDisplayMode(0x31, 0, 0, 0), 0u);
  EXPECT_EQ(rd(km::kScreenWidth), 640u);
  EXPECT_EQ(rd(km::kScreenHeight), 480u);
  // Both fields hold the last index, one less than the count: 858 pixels and 525 lines.
  EXPECT_EQ(reg(0xD8), 857u | 524u << 16); // pixels per line, lines per frame
  EXPECT_EQ(reg(0xCC), 520u | 21u << 16);
  // The mask looks at bit 3, the blanking, and bit 8, the pixel doubling, so 8 means blanked and
  // not doubled.
  EXPECT_EQ(reg(0xE8) & 0x108, 8u); // blanked, no pixel double
  EXPECT_EQ(rd(km::kDisplayDone), 1u);
  EXPECT_EQ(rd(km::kDisplayChanges), 3u);
  // With this system type the very same request fails with 1.
  wr(km::kSystemType, 0x20000);
  EXPECT_EQ(kmSetDisplayMode(0x31, 0, 0, 0), 1u);
}

TEST_F(Display, TheDefaultFilterModeAndTheScreenSize) {
  struct Case {
    uint32_t mode, filter, expected;
  } cases[] = {{0x30, 1, 2}, {0x34, 1, 1}, {0x00, 1, 4}, {0x31, 0, 0}, {0x30, 0, 2}};
  for (const Case& c : cases) {
    // The first output repeats the filter passed in, and the second receives the default chosen
    // from the mode and the filter.
    kmyGetDefaultFilterMode(c.mode, c.filter, 0x8C110000, 0x8C110004);
    EXPECT_EQ(rd(0x8C110004), c.expected) << std::hex << c.mode;
    EXPECT_EQ(rd(0x8C110000), c.filter);
  }
  // The two calls differ only in bit 0x20, which doubles the height from 256 to 512.
  kmyiSetScreenSize(0x62);
  EXPECT_EQ(rd(km::kScreenHeight), 512u);
  kmyiSetScreenSize(0x42);
  EXPECT_EQ(rd(km::kScreenHeight), 256u);
}

TEST_F(Display, TheHsyncLineWrapsBelowZeroAndStopsAtTheLineCount) {
  wr(km::kModeFlags, 0x31);
  wr(km::kLoadImage, 524u << 16);
  wr(km::kVstartField1, 40);
  for (auto [line, expected] : {std::pair{10, 50u}, {-50, 514u}, {600, 524u}}) {
    kmSetHSyncLine(line);
    EXPECT_EQ(reg(0xC8) & 0x3FF, expected) << line;
  }
}

// Overlong values are cut to their field: 0xFFFF becomes 0x7FF and 0x1234 becomes 0x234. The word
// at byte 40 is only shifted by 6, so a 2 lands in bit 7.
TEST_F(Display, TheTimingProgrammerMasksEachFieldAndFlagsSpill) {
  const uint32_t r = 0x8C110000;
  wr(r + 8, 0xFFFF);
  wr(r + 20, 0x1234);
  wr(r + 24, 0xFF); // 7 bits
  wr(r + 40, 2);    // spills into bit 7
  FUN_8c038f80(r);
  EXPECT_EQ(reg(0xD8), 0x7FFu | 0x234u << 16);
  EXPECT_EQ(reg(0xE0) & 0xFF, 0x7Fu);
  EXPECT_EQ(reg(0xD0), 2u << 6);
  // The video timing of the machine outlives the test: VGA timing again.
  wr(km::kTimingProgrammer, 0x8C038F80);
  kmyInitializeVGA(0x31);
}

// Some setters write the register at once, while kmSetCullingRegister leaves a pending change that
// kmiSetupRender applies or, if held, discards.
TEST_F(Display, RenderSettingsWaitForTheRenderUnlessHeld) {
  // The sign is dropped: 0x3FC00000 is +1.5.
  kmySetCullingValue(-1.5f);
  EXPECT_EQ(reg(0x78), 0x3FC00000u);
  kmySetBorderColor(0xFF123456);
  EXPECT_EQ(reg(0x40), 0x123456u);
  kmSetBorderColor(0, 0, 0, 0, 0x00ABCDEF);
  EXPECT_EQ(reg(0x40), 0xABCDEFu);
  // The size is stored in units of 32 lines, so 64 gives 2. -40 / 32 truncates to -1, which is 31
  // in the five-bit field.
  kmySetStripBuffer(1, 64);
  EXPECT_EQ((rd(km::kReadControlImage) >> 16) & 0x1F, 2u);
  EXPECT_EQ((rd(km::kReadControlImage) >> 22) & 1, 1u);
  kmySetStripBuffer(0, -40);
  EXPECT_EQ((rd(km::kReadControlImage) >> 16) & 0x1F, 31u);
  // a held change is dropped
  EXPECT_EQ(kmSetCullingRegister(2.0f), 120u);
  wr(km::kSettingHolds, 2);
  kmiSetupRender(0, 0);
  EXPECT_EQ(reg(0x78), 0x3FC00000u);
  EXPECT_EQ(rd(km::kSettingChanges), 0u);
  // The same request now reaches the register although the test did not clear the hold, so a hold
  // covers one set-up only.
  kmSetCullingRegister(2.0f);
  kmiSetupRender(0, 0);
  EXPECT_EQ(reg(0x78), 0x40000000u);
}

// The 1024 entries occupy registers 0x1000 to 0x1FFC. The mask is seeded with 5 to show that a
// whole-palette update neither uses up nor clears the block masks.
TEST_F(Display, TheWholePaletteGoesRegisterByRegisterAndLeavesTheBlockMasks) {
  for (uint32_t i = 0; i < 1024; ++i)
    wr(km::kShadowPalette + 4 * i, 0x1000 + i);
  wr(km::kPaletteChanges, 6);
  wr(km::kPaletteMaskLow, 0x5);
  kmyUpdatePalette();
  EXPECT_EQ(reg(0x1000), 0x1000u);
  EXPECT_EQ(reg(0x1FFC), 0x1000u + 1023);
  EXPECT_EQ(rd(km::kPaletteMaskLow), 0x5u);
  EXPECT_EQ(rd(km::kPaletteChanges), 0u);
}

// Entry k of the result holds byte k in the high half and byte k + 1 in the low half. The last
// entry has no successor and is paired with itself.
TEST_F(Display, TheFogTableIsScaledToBytesAndPairedWithTheNextEntry) {
  const uint32_t t = 0x8C110000;
  auto put = [&](uint32_t k, float v) { wr(t + 4 * k, std::bit_cast<uint32_t>(v)); };
  wr(km::kFogScale, std::bit_cast<uint32_t>(1.0f));
  for (uint32_t k = 0; k < 128; ++k)
    put(k, 127.0f);
  // NaN and -3e9 end in byte 0, and 3e9 saturates to a value ending in 0xFF. The background packer
  // expects 0 for the same 3e9, so the two conversions are not interchangeable. 256 and 300 keep
  // only their low bytes, 0 and 44.
  put(0, std::nanf(""));
  put(1, -3e9f); // below -2^31
  put(2, 3e9f);  // 2^31 or more
  put(3, 256.0f);
  put(4, 300.0f);
  put(127, 63.5f);
  kmSetFogTable(t);
  const uint32_t half = 127, quarter = 63;
  const uint32_t expected[] = {0x00 << 8 | 0x00, 0x00 << 8 | 0xFF, 0xFF << 8 | 0x00, 0x00 << 8 | 44, 44 << 8 | half};
  for (uint32_t k = 0; k < 5; ++k)
    EXPECT_EQ(rd(km::kFogTable + 4 * k), expected[k]) << k;
  EXPECT_EQ(rd(km::kFogTable + 4 * 127), quarter << 8 | quarter);
  // Two changes before one update: only the later density, 2, is written.
  kmSetFogDensity(1);
  kmSetFogDensity(2);
  kmyUpdateFogParameter();
  EXPECT_EQ(reg(0xB8), 2u);
  EXPECT_EQ(reg(0x200 + 4 * 127), quarter << 8 | quarter);
  EXPECT_EQ(rd(km::kFogChanges), 0u);
  // With no change pending, the update must leave a register value set by other means alone.
  wr(km::kPvrRegisters + 0xB8, 9);
  kmyUpdateFogParameter();
  EXPECT_EQ(reg(0xB8), 9u);
}

TEST_F(Display, BackgroundColoursPackToBytesAndPlanesToTheirImage) {
  const uint32_t ctx = 0x8C110000;
  // -1 * 255 is -255, or 0xFFFFFF01, and its low byte 0x01 is kept: colours are truncated to a
  // byte, not clamped to 0.
  const float base[4] = {1.0f, -1.0f, 0.5f, 0.0f};
  for (uint32_t i = 0; i < 4; ++i)
    wr(ctx + 112 + 4 * i, std::bit_cast<uint32_t>(base[i]));
  wr(ctx + 144, 0x0D);
  wr(ctx + 148, 0xFFFFFFFF);
  kmSetBackGroundRenderState(ctx);
  EXPECT_EQ(rd(km::kBackgroundState + 16), 0xFF017F00u);
  EXPECT_EQ(rd(km::kBackgroundState), 0x0Du);
  // The plane of the state: textured with offset colour and 32-bit
  // coordinates (0x0C) is 24 words; 16-bit coordinates (0x0D) 21.
  for (auto [control, words] : {std::pair{0x0Cu, 24u}, {0x0Du, 21u}, {0x00u, 15u}}) {
    wr(km::kPlaneDesc, control);
    wr(km::kPlaneDesc + 4, 0xFFFFFFFF);
    kmyRegisterBGPlane(km::kPlaneDesc);
    EXPECT_EQ(rd(km::kPlaneImageSize), 4 * words) << control;
    // The second record word is all ones, yet bits 22 to 25 come from the low four bits of the
    // control word.
    EXPECT_EQ(rd(km::kPlaneImage), ((control & 0xF) << 22) | 0xFC300000) << control;
  }
}

TEST_F(Display, TheDefaultPlaneSkipsOneWordAndTexturedPlanesMore) {
  bring_up();
  const uint32_t nb = rd(km::kNativeHandles);
  ASSERT_NE(nb, 0u);
  const uint32_t packet = rd(nb + 136);
  EXPECT_EQ(rd(km::kPlaneImageSize), 60u);
  EXPECT_EQ(rd(packet + 8) >> 24, 1u);
  EXPECT_EQ(rd(km::kVram32 + rd(nb + 60)), 0x80800000u);
  // The skip is the number of vertex words after x, y and z. Textured with an offset colour it is
  // 7 - 3 = 4, with 16-bit coordinates 3, and without the offset colour as well 2.
  for (auto [isp, skip] : {std::pair{0x03000000u, 4u}, {0x03400000u, 3u}, {0x02400000u, 2u}}) {
    kmySetSkipCount(nb, isp);
    EXPECT_EQ(rd(packet + 8) >> 24, skip) << std::hex << isp;
  }
  // An address that is not a native handle is refused.
  EXPECT_EQ(kmySetSkipCount(nb + 1, 0), km::kRefused);
}

// Texture memory and frame buffers are taken from the 16 MB first, and the native area gets what
// is left. Three frame buffers reserve the room of four.
TEST_F(Display, TheWorkSizesSplitTextureMemory) {
  wr(km::kMachineTexture, 0x1000000);
  wr(km::kModeFlags, 0x31);
  wr(km::kPixelFormat, 0);
  wr(km::kScreenWidth, 640);
  wr(km::kScreenHeight, 480);
  const uint32_t fb = 640 * 480 * 2;
  Bringup s;
  s.texture_memory = 0x400000;
  s.frame_buffers = 3;
  write_config(s);
  kmiCalculateWorkSize(kConfig);
  EXPECT_EQ(rd(km::kTextureGranted), 0x800000u);
  EXPECT_EQ(rd(km::kFrameArea), 4 * fb);
  EXPECT_EQ(rd(km::kNativeArea), 0x1000000u - 0x800000 - 4 * fb);
  // Only 0x100000 bytes would remain beside this request, less than the frame area needs, so the
  // native area falls to its minimum of 0x40000 instead of going negative.
  s.texture_memory = 0xF00000;
  write_config(s);
  kmiCalculateWorkSize(kConfig);
  EXPECT_EQ(rd(km::kNativeArea), 0x40000u);
  kmSetWaitVsyncCount(2);
  EXPECT_EQ(rd(km::kRenderTimeout), 30u);
  EXPECT_EQ(rd(km::kVsyncsPerFrame), 1u);
  // A negative count is accepted and gives 0 vsyncs per frame with a short timeout.
  kmSetWaitVsyncCount(-1);
  EXPECT_EQ(rd(km::kRenderTimeout), 2u);
  EXPECT_EQ(rd(km::kVsyncsPerFrame), 0u);
}

} // namespace
