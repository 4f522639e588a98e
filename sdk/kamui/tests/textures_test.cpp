// Surface descriptors from attribute words, the video memory of each kind of
// surface, and the transfers of codebooks and texel rectangles.
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

constexpr uint32_t kSurface = 0x8C110000, kSource = 0x8C120000;

class Textures : public KamuiTest {};

TEST_F(Textures, CheckFillsTheDescriptorWithKamuiFlagsAndSizes) {
  // Codebook bytes by level, of the tests' own program image.
  for (uint32_t level = 0; level < 11; ++level) {
    wr(km::kSmallVqCodebook + 4 * level, 100 + level);
    wr(km::kSmallVqCodebookMipmapped + 4 * level, 200 + level);
  }
  struct Case {
    uint32_t attribute, width, height, status, type, pixel, flags, bytes;
  };
  const Case cases[] = {
      {0x0201, 8, 8, 0, 2, 1u << 27, 0x80000000, 176},  // mipmapped: (64 + 16 + 4 + 4) x 2
      {0x0600, 8, 8, 0, 2, 0x28000000, 0x80008000, 64}, // 4-bit palettized, mipmapped
      {0x0800, 8, 8, 0, 2, 0x30000000, 0x80008000, 96}, // 8-bit: 64 + 16 + 4 + 1 + 11
      {0x0400, 8, 8, 0, 2, 0, 0xC0000000, 2080},        // VQ, mipmapped
      {0x0300, 8, 8, 0, 2, 0, 0x40000000, 2080},        // VQ: 2048 + 16 + 16
      {0x1300, 8, 8, 0, 2, 0, 0, 128},                  // neither VQ nor palettized here
      {0x1000, 8, 8, 0, 3, 0, 0x40000000, 16 + 103},    // small VQ, level 3
      {0x1100, 16, 16, 0, 3, 0, 0xC0000000 | 1 << 3 | 1, 64 + 16 + 4 + 2 + 204 + 10},
      {0x1202, 32, 32, 0, 2, 2u << 27, 0x80000100 | 2 << 3 | 2, 2 * (1024 + 256 + 64 + 16 + 4 + 4)},
      {0x0901, 16, 8, 0, 2, 1u << 27, 1u << 26 | 1 << 3, 256}, // non-square allowed
      {0x0100, 16, 8, 4, 2, 0, 1 << 3, 256},                   // non-square refused
      {0x0107, 8, 8, 4, 2, 0xDEADBEEF, 0, 128},                // pixel code 7: left as it was
      {0x0100, 12, 12, 4, 2, 0, 0, 288},                       // not a power of two
  };
  for (const Case& c : cases) {
    wr(kSurface + 8, 0xDEADBEEF);
    EXPECT_EQ(kmtex_CheckTextureFormat(kSurface, c.width, c.height, c.attribute), c.status) << std::hex << c.attribute;
    EXPECT_EQ(rd(kSurface), c.type) << std::hex << c.attribute;
    EXPECT_EQ(rd(kSurface + 4), 1u);
    EXPECT_EQ(rd(kSurface + 8), c.pixel) << std::hex << c.attribute;
    EXPECT_EQ(rd(kSurface + 24), c.flags) << std::hex << c.attribute;
    EXPECT_EQ(rd(kSurface + 20), c.bytes) << std::hex << c.attribute;
  }
  // A depth other than 1 counts four bytes a texel.
  wr(kSurface + 4, 2);
  EXPECT_EQ(FUN_8c036de0(kSurface), 12u * 12 * 4);
}

TEST_F(Textures, LevelsGoByTheSmallerSideAndEverythingElseIsThree) {
  struct Case {
    int32_t width, height;
    uint32_t level;
  };
  for (const Case c : {Case{8, 64, 3}, Case{3, 3, 3}, Case{1, 1, 0}, Case{16, 2, 1}, Case{1024, 1024, 10},
                       Case{-4, 16, 3}, Case{512, 1024, 9}})
    EXPECT_EQ(kmtex_GetTextureLevel(c.width, c.height), c.level) << c.width << " x " << c.height;
}

TEST_F(Textures, RectanglesCopyLineByLineAndAnUnstridedSourceIgnoresItsOffset) {
  for (uint32_t k = 0; k < 64; k += 4)
    wr(kSource + k, 0x11111111 * (k / 4 + 1));
  wr(kSurface + 12, 16);         // width
  wr(kSurface + 24, 0x04000000); // plain rectangular
  wr(kSurface + 28, 0x1000);
  EXPECT_EQ(kmLoadRectangleTexturePart(kSurface, kSource, 2, 2, 2, 1, 5, 3, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(km::kVram64 + 0x1000 + 32 + 4), 0x11111111u);
  EXPECT_EQ(rd(km::kVram64 + 0x1000 + 64 + 4), 0x22222222u);
  // A stride picks the source window: line 1, texel 2 of an 8-texel row.
  EXPECT_EQ(kmLoadRectangleTexturePart(kSurface, kSource, 2, 1, 0, 0, 2, 1, 8, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(km::kVram64 + 0x1000), 0x66666666u);
  wr(kSurface + 24, 0x84000000); // mipmapped
  EXPECT_EQ(kmLoadRectangleTexturePart(kSurface, kSource, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0), 4u);
}

TEST_F(Textures, CodebooksAndCopiesBackFromVideoMemory) {
  for (uint32_t k = 0; k < 2048; k += 4)
    wr(kSource + k, k);
  wr(kSurface, 2);
  wr(kSurface + 24, 0x40000000);
  wr(kSurface + 28, 0x2000);
  EXPECT_EQ(kmLoadVQCodebook(kSurface, kSource, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(km::kVram64 + 0x2000 + 2044), 2044u);
  wr(kSurface + 24, 0);
  EXPECT_EQ(kmLoadVQCodebook(kSurface, kSource, 0, 0, 0, 0), 4u);
  wr(kSource + 0x1000, 0xAAAAAAAA);
  EXPECT_EQ(kmyCopyFromTexture(kSource + 0x1000, 0x2000, 0), km::kRefused);
  EXPECT_EQ(rd(kSource + 0x1000), 0xAAAAAAAAu);
  EXPECT_EQ(kmyCopyFromTexture(kSource + 0x1000, 0x2004, 8), 0u);
  EXPECT_EQ(rd(kSource + 0x1004), 8u);
}

} // namespace
