/*
 * Checks how texture control words become a TextureFormat and how texels in video memory are
 * decoded to 32-bit colours with red in the lowest byte. A test builds its words with tcw and
 * tsp_size, passes them to describe_texture and hands the resulting format to texture_extent or
 * decode_texture. The decoding tests fill a private memory image with known texels, and where
 * order matters they take the expected positions from morton.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "render/texture.h"

namespace render {
namespace {

// Independent forms of the hardware's orders and conversions.
uint32_t morton(uint32_t x, uint32_t y, uint32_t size) {
  // Bit k of y lands at bit 2k and bit k of x at bit 2k + 1, so y steps fastest through storage.
  // For (3, 1) in a square of 8, y gives 1 and x gives 2 + 8, 11 in all.
  uint32_t t = 0;
  for (uint32_t k = 0; (1u << k) < size; ++k)
    t |= ((y >> k) & 1) << (2 * k) | ((x >> k) & 1) << (2 * k + 1);
  return t;
}
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

struct Vram {
  std::vector<uint8_t> bytes;
  explicit Vram(size_t size = 0x10000) : bytes(size, 0) {}
  // Little-endian; at is a byte offset, not a texel number, and is not range checked.
  void put16(size_t at, uint16_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
};

// Texture control word and TSP size bits.
constexpr uint32_t tcw(uint32_t format, uint32_t address, uint32_t extra = 0) {
  // The address field counts 8-byte units, so address must be a multiple of 8 or its low bits are
  // lost: 0x100 is stored as 0x20.
  return format << 27 | (address / 8) | extra;
}
constexpr uint32_t tsp_size(uint32_t u, uint32_t v) { return u << 3 | v; }
// Bits 25 and 26 double as the top two bits of the palette selector, which starts at bit 21, so
// formats 5 and 6 do not read them as stride select or scan order.
constexpr uint32_t mip = 1u << 31, vq = 1u << 30, scan = 1u << 26, stride_select = 1u << 25;

TEST(TextureFormat, Description) {
  struct Case {
    const char* name;
    uint32_t tcw, tsp, stride;
    bool ok;
    TextureFormat want;
  };
  // A 4-bit selector counts groups of 16 entries, so 0x2F gives 0x2F0; the 8-bit format uses only
  // its top two bits as a bank of 256, so 0x3F gives 0x300. A mipmapped texture takes both sides
  // from the U code: 2 gives 32 x 32.
  const Case cases[] = {
      {"twiddled 8x8", tcw(0, 0x100), tsp_size(0, 0), 0, true, {0x100, 8, 8, 0, 1, 0, 0, 0, 0}},
      {"twiddled 1024x8", tcw(1, 0), tsp_size(7, 0), 0, true, {0, 1024, 8, 1, 1, 0, 0, 0, 0}},
      {"mipmapped is square", tcw(2, 8, mip), tsp_size(2, 0), 0, true, {8, 32, 32, 2, 1, 0, 1, 0, 0}},
      {"vq mipmapped", tcw(1, 0, mip | vq), tsp_size(3, 3), 0, true, {0, 64, 64, 1, 1, 1, 1, 0, 0}},
      {"linear ignores mipmap bit", tcw(1, 0, mip | scan), tsp_size(1, 0), 0, true, {0, 16, 8, 1, 0, 0, 0, 16, 0}},
      {"stride select", tcw(0, 0, scan | stride_select), tsp_size(2, 0), 96, true, {0, 32, 8, 0, 0, 0, 0, 96, 0}},
      {"4-bit palette selector", tcw(5, 0, 0x2Fu << 21), tsp_size(0, 0), 0, true, {0, 8, 8, 5, 1, 0, 0, 0, 0x2F0}},
      {"8-bit palette selector", tcw(6, 0, 0x3Fu << 21), tsp_size(0, 0), 0, true, {0, 8, 8, 6, 1, 0, 0, 0, 0x300}},
      {"stride select with no stride", tcw(0, 0, scan | stride_select), 0, 0, false, {}},
      {"linear vq", tcw(0, 0, scan | vq), 0, 0, false, {}},
      {"yuv422", tcw(3, 0), 0, 0, false, {}},
      {"bump map", tcw(4, 0), 0, 0, false, {}},
      {"reserved", tcw(7, 0), 0, 0, false, {}},
      {"mipmapped palette", tcw(5, 0, mip), 0, 0, false, {}},
      {"vq palette", tcw(6, 0, vq), 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureFormat out;
    out.address = 0xABCD; // untouched on refusal
    ASSERT_EQ(describe_texture(c.tcw, c.tsp, c.stride, out), c.ok);
    if (c.ok)
      EXPECT_TRUE(out == c.want);
    else
      EXPECT_EQ(out.address, 0xABCDu);
  }
}

// Low values pin the widening to 8 bits: a 5-bit 1 becomes 8, a 6-bit 1 becomes 4 and a 4-bit 1
// becomes 0x11, while full scale must reach 255.
TEST(TextureFormat, Conversions) {
  struct Case {
    uint32_t (*convert)(uint16_t);
    uint16_t texel;
    uint32_t rgba;
  } cases[] = {
      {rgb565, 0xF800, rgba(255, 0, 0, 255)},
      {rgb565, 0x07E0, rgba(0, 255, 0, 255)},
      {rgb565, 0x0821, rgba(8, 4, 8, 255)},
      {argb1555, 0x7FFF, rgba(255, 255, 255, 0)},
      {argb1555, 0x8421, rgba(8, 8, 8, 255)},
      {argb4444, 0xF00F, rgba(0, 0, 255, 255)},
      {argb4444, 0x1234, rgba(0x22, 0x33, 0x44, 0x11)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.convert(c.texel), c.rgba) << std::hex << c.texel;
  EXPECT_EQ(argb8888(0x80102030), rgba(0x10, 0x20, 0x30, 0x80));
}

// Sides up to 8 are checked texel by texel. Larger ones are thinned by a step of 5 for 64 and 65
// for 1024, odd so that the low coordinate bits keep changing too.
TEST(TextureFormat, TwiddleOrder) {
  EXPECT_EQ(twiddle(1, 0, 8), 2u);
  EXPECT_EQ(twiddle(0, 1, 8), 1u);
  for (uint32_t size : {1u, 2u, 8u, 64u, 1024u})
    for (uint32_t y = 0; y < size; y += 1 + size / 16)
      for (uint32_t x = 0; x < size; x += 1 + size / 16)
        ASSERT_EQ(twiddle(x, y, size), morton(x, y, size)) << x << "," << y << " in " << size;
}

// Sizes are in bytes. Mipmapped 16-bit textures have 6 bytes in front, then the levels from
// smallest to largest: 6 + 2 + 8 + 32 + 128 = 176 for 8 x 8. With vq those 6 bytes are absent, and
// the 1x1 and 2x2 levels take one index byte each after the 2,048-byte code book.
TEST(TextureFormat, LevelsAndExtents) {
  struct Case {
    const char* name;
    uint32_t tcw, tsp, stride;
    uint32_t levels, size;
  } cases[] = {
      {"16-bit 8x8", tcw(0, 0x80), tsp_size(0, 0), 0, 1, 128},
      {"mipmapped 16-bit 8x8", tcw(0, 0x80, mip), tsp_size(0, 0), 0, 4, 6 + 2 * (1 + 4 + 16) + 128},
      {"mipmapped 1024", tcw(1, 0x80, mip), tsp_size(7, 0), 0, 11, (1024 * 1024 * 2) + 6 + 2 * (1024 * 1024 - 1) / 3},
      {"vq 8x8", tcw(0, 0x80, vq), tsp_size(0, 0), 0, 1, 2048 + 16},
      {"mipmapped vq 8x8", tcw(0, 0x80, vq | mip), tsp_size(0, 0), 0, 4, 2048 + 1 + 1 + 4 + 16},
      {"4-bit 16x8", tcw(5, 0x80), tsp_size(1, 0), 0, 1, 64},
      {"8-bit 8x16", tcw(6, 0x80), tsp_size(0, 1), 0, 1, 128},
      {"linear 16x8", tcw(1, 0x80, scan), tsp_size(1, 0), 0, 1, 16 * 8 * 2},
      {"linear stride 64, width 32", tcw(1, 0x80, scan | stride_select), tsp_size(2, 0), 64, 1, 64 * 8 * 2},
      // A stride below the width: the last row still reaches width texels.
      {"linear stride 32, width 64", tcw(1, 0x80, scan | stride_select), tsp_size(3, 0), 32, 1, (7 * 32 + 64) * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureFormat t;
    ASSERT_TRUE(describe_texture(c.tcw, c.tsp, c.stride, t));
    EXPECT_EQ(t.levels(), c.levels);
    uint32_t address = 0, size = 0;
    texture_extent(t, address, size);
    EXPECT_EQ(address, 0x80u);
    EXPECT_EQ(size, c.size);
  }
}

// A 16 x 8 twiddled ARGB4444 texture of texel values equal to their storage
// number: each decoded texel shows which stored texel it came from.
TEST(TextureDecode, TwiddledSixteenBit) {
  Vram vram;
  const uint32_t base = 0x800;
  // ARGB4444 decoding keeps all 16 bits apart, so no two storage numbers give the same colour and
  // a misplaced texel cannot pass.
  for (uint32_t i = 0; i < 128; ++i)
    vram.put16(base + 2 * i, static_cast<uint16_t>(i));
  TextureFormat t;
  ASSERT_TRUE(describe_texture(tcw(2, base), tsp_size(1, 0), 0, t));
  std::vector<uint32_t> out;
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  ASSERT_EQ(out.size(), 128u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      // The rectangle is stored as a run of 8 x 8 squares, each twiddled on its own. Texel (9, 3)
      // lies in the second square: 64 + morton(1, 3, 8) = 64 + 7 = 71.
      uint32_t number = 64 * (x / 8) + morton(x % 8, y, 8);
      ASSERT_EQ(out[y * 16 + x], argb4444(static_cast<uint16_t>(number))) << x << "," << y;
    }
  EXPECT_EQ(out[8], argb4444(64)); // texel (8, 0) is number 64
}

// Level 0 is the full-size image and each higher number halves the side, so level 3 of an 8 x 8
// texture is the single texel stored first. Level 4 does not exist and must leave the output as it
// was.
TEST(TextureDecode, MipmapLevels) {
  Vram vram;
  const uint32_t base = 0x1000;
  // Levels of a mipmapped 8 x 8 RGB565 texture: 1x1 at byte 6, 2x2 at 8, 4x4 at 16, 8x8 at 48.
  vram.put16(base + 6, 0xF800);
  for (uint32_t i = 0; i < 4; ++i)
    vram.put16(base + 8 + 2 * i, static_cast<uint16_t>(0x0001 * (i + 1)));
  for (uint32_t i = 0; i < 64; ++i)
    vram.put16(base + 48 + 2 * i, 0x07E0);
  TextureFormat t;
  ASSERT_TRUE(describe_texture(tcw(1, base, mip), tsp_size(0, 0), 0, t));
  std::vector<uint32_t> out;
  ASSERT_TRUE(decode_texture(t, 3, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  EXPECT_EQ(out, std::vector<uint32_t>{rgba(255, 0, 0, 255)});
  ASSERT_TRUE(decode_texture(t, 2, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  // 2x2 twiddled: stored 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1).
  EXPECT_EQ(out, (std::vector<uint32_t>{rgb565(1), rgb565(3), rgb565(2), rgb565(4)}));
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  EXPECT_EQ(out, std::vector<uint32_t>(64, rgba(0, 255, 0, 255)));
  out = {7};
  EXPECT_FALSE(decode_texture(t, 4, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  EXPECT_EQ(out, std::vector<uint32_t>{7});
}

// The 1,024 texels of the code book all differ, so a decoded colour tells both the entry and the
// corner of the 2 x 2 block it came from.
TEST(TextureDecode, VectorQuantised) {
  Vram vram;
  const uint32_t base = 0x2000;
  // Code book entry e holds the four texels 4e .. 4e + 3 in the order (0,0), (0,1), (1,0), (1,1).
  for (uint32_t e = 0; e < 256; ++e)
    for (uint32_t k = 0; k < 4; ++k)
      vram.put16(base + 8 * e + 2 * k, static_cast<uint16_t>(4 * e + k));
  // 16 x 16 texture: 8 x 8 blocks, block number b (twiddled) uses entry 255 - b.
  for (uint32_t b = 0; b < 64; ++b)
    vram.bytes[base + 2048 + b] = static_cast<uint8_t>(255 - b);
  TextureFormat t;
  ASSERT_TRUE(describe_texture(tcw(2, base, vq), tsp_size(1, 1), 0, t));
  std::vector<uint32_t> out;
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  ASSERT_EQ(out.size(), 256u);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      // Texel (5, 2) is in block (2, 1), twiddled number 9, which uses entry 246; its corner is
      // (1, 0), so the stored value is 4 x 246 + 2 = 986.
      uint32_t entry = 255 - morton(x / 2, y / 2, 8);
      uint32_t texel = 4 * entry + (x & 1) * 2 + (y & 1);
      ASSERT_EQ(out[y * 16 + x], argb4444(static_cast<uint16_t>(texel))) << x << "," << y;
    }

  // Mipmapped 8 x 8: level 0's indices begin at 2,048 + 6, the 1x1 level's at 2,048.
  Vram m;
  m.put16(8 * 1, 0xF800); // entry 1, texel (0,0)
  m.put16(8 * 2, 0x001F); // entry 2, texel (0,0)
  m.bytes[2048] = 1;
  // Sixteen indices cover the 4 x 4 blocks of level 0. The 1x1 level uses entry 1 and level 0
  // entry 2, so mixing up the levels would swap red and blue.
  std::memset(&m.bytes[2048 + 6], 2, 16);
  ASSERT_TRUE(describe_texture(tcw(1, 0, vq | mip), tsp_size(0, 0), 0, t));
  ASSERT_TRUE(decode_texture(t, 3, m.bytes.data(), m.bytes.size(), nullptr, out));
  EXPECT_EQ(out, std::vector<uint32_t>{rgba(255, 0, 0, 255)});
  ASSERT_TRUE(decode_texture(t, 0, m.bytes.data(), m.bytes.size(), nullptr, out));
  EXPECT_EQ(out[0], rgba(0, 0, 255, 255));
  EXPECT_EQ(out[9], rgb565(0)); // texel (1, 1) of the block
}

TEST(TextureDecode, PaletteTextures) {
  std::vector<uint32_t> palette(1024);
  for (uint32_t i = 0; i < 1024; ++i)
    palette[i] = 0x01000000 * (i & 0xFF) + i;
  Vram vram;
  // 8 x 8, 4-bit, palette selector 3: byte k holds texels 2k (low nibble) and 2k + 1.
  for (uint32_t k = 0; k < 32; ++k)
    vram.bytes[0x100 + k] = static_cast<uint8_t>((k & 15) | ((15 - (k & 15)) << 4));
  TextureFormat t;
  ASSERT_TRUE(describe_texture(tcw(5, 0x100, 3u << 21), tsp_size(0, 0), 0, t));
  std::vector<uint32_t> out;
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), palette.data(), out));
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) {
      // Texel (1, 1) is number 3: byte 1 is 0xE1 and an odd number takes the high nibble, 14, so
      // the entry is 3 x 16 + 14 = 62.
      uint32_t i = morton(x, y, 8);
      uint32_t byte = vram.bytes[0x100 + i / 2];
      uint32_t index = i % 2 == 0 ? byte & 15 : byte >> 4;
      ASSERT_EQ(out[y * 8 + x], palette[48 + index]);
    }
  EXPECT_EQ(out[0], palette[48 + 0]); // texel 0: low nibble of byte 0

  // 8 x 8, 8-bit, palette bank 2 (entries from 512).
  for (uint32_t i = 0; i < 64; ++i)
    vram.bytes[0x200 + i] = static_cast<uint8_t>(200 + i);
  // Bank 2 sets bit 26, the same bit as scan, and the texture must still be read in twiddled
  // order.
  ASSERT_TRUE(describe_texture(tcw(6, 0x200, 2u << 25), tsp_size(0, 0), 0, t));
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), palette.data(), out));
  EXPECT_EQ(out[8 * 0 + 1], palette[512 + 200 + 2]); // (1, 0) is number 2
  // Number 63 was stored as 263 cut to a byte, which is 7, so the entry is 519 and stays in bank
  // 2.
  EXPECT_EQ(out[8 * 7 + 7], palette[512 + ((200 + 63) & 0xFF)]);
}

// Row and column go into separate nibbles, red and blue, so a wrong stride shows which texel was
// read. The output is packed to 8 texels a row, without the gap between stored rows.
TEST(TextureDecode, LinearStride) {
  Vram vram;
  // 8 wide, 8 high, rows 32 texels apart: texel (x, y) stored at y * 32 + x.
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x)
      vram.put16(0x400 + 2 * (y * 32 + x), static_cast<uint16_t>(y << 8 | x));
  TextureFormat t;
  ASSERT_TRUE(describe_texture(tcw(2, 0x400, scan | stride_select), tsp_size(0, 0), 32, t));
  std::vector<uint32_t> out;
  ASSERT_TRUE(decode_texture(t, 0, vram.bytes.data(), vram.bytes.size(), nullptr, out));
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x)
      ASSERT_EQ(out[y * 8 + x], argb4444(static_cast<uint16_t>(y << 8 | x)));
}

// Textures that reach past the end of video memory are refused, and nothing
// past it is read (the buffers here end exactly at vram_size).
TEST(TextureDecode, TexturesPastTheEndOfVideoMemory) {
  // The address field moves in 8-byte steps, so the smallest overrun is four 16-bit texels: 0x1000
  // - 120 + 128 = 0x1008. The vq case has room for its 2,048-byte code book but not for the 16
  // indices after it.
  struct Case {
    const char* name;
    uint32_t tcw, tsp, stride;
    size_t vram_size;
    bool ok;
  } cases[] = {
      {"8x8 ending at the last byte", tcw(0, 0x1000 - 128), 0, 0, 0x1000, true},
      {"8x8 one texel over", tcw(0, 0x1000 - 120), 0, 0, 0x1000, false},
      {"address beyond", tcw(0, 0x1FFFF8), 0, 0, 0x1000, false},
      {"1024x1024 from 0", tcw(1, 0), tsp_size(7, 7), 0, 0x1000, false},
      {"vq code book only", tcw(0, 0x1000 - 2048, vq), 0, 0, 0x1000, false},
      // 64 wide, rows 32 apart: 8 x 32 texels of rows, but the last row reads 64.
      {"stride below width", tcw(1, 0x1000 - 512, scan | stride_select), tsp_size(3, 0), 32, 0x1000, false},
      {"stride below width, real extent", tcw(1, 0x1000 - 576, scan | stride_select), tsp_size(3, 0), 32, 0x1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> vram(c.vram_size, 0x55);
    TextureFormat t;
    // The description takes no memory size, so it succeeds even for the textures that do not fit;
    // decode_texture is what refuses them.
    ASSERT_TRUE(describe_texture(c.tcw, c.tsp, c.stride, t));
    std::vector<uint32_t> out{1, 2, 3};
    EXPECT_EQ(decode_texture(t, 0, vram.data(), vram.size(), nullptr, out), c.ok);
    if (!c.ok) {
      EXPECT_EQ(out, (std::vector<uint32_t>{1, 2, 3}));
    }
  }
}

// The 16-bit formats read only the low half of a palette word, here 0xF800 and 0x7FFF, while the
// 32-bit format reads it whole. The first and last entries show that both ends of the 1,024 are
// converted.
TEST(TextureFormat, PaletteUnpacking) {
  std::vector<uint32_t> ram(1024, 0);
  ram[0] = 0xABCDF800;
  ram[1023] = 0x12347FFF;
  std::vector<uint32_t> out(1024);
  struct Case {
    uint32_t ctrl, first, last;
  } cases[] = {
      {0, argb1555(0xF800), argb1555(0x7FFF)},
      {1, rgb565(0xF800), rgb565(0x7FFF)},
      {2, argb4444(0xF800), argb4444(0x7FFF)},
      {3, rgba(0xCD, 0xF8, 0x00, 0xAB), rgba(0x34, 0x7F, 0xFF, 0x12)},
      {7, rgba(0xCD, 0xF8, 0x00, 0xAB), rgba(0x34, 0x7F, 0xFF, 0x12)}, // only bits 1-0 count
  };
  for (const Case& c : cases) {
    unpack_palette(ram.data(), c.ctrl, out.data());
    EXPECT_EQ(out[0], c.first) << c.ctrl;
    EXPECT_EQ(out[1023], c.last) << c.ctrl;
  }
}

} // namespace
} // namespace render
