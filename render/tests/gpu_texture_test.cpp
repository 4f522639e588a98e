// Textured quads (filtering, clamp and flip) and the texture cache: reuse,
// invalidation by content and palette, keys, the English switch, failures and
// the trim of unused entries.
#include <cstring>

#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_english_fake.h"
#include "render/tests/gpu_fixture.h"
#include "render/texture.h"

using namespace gputest;

namespace {

constexpr uint32_t kTexture = 0x1000;

// An 8 x 8 linear RGB565 texture whose texel (x, y) is red 8x, green 8y.
render::TextureFormat linear_texture(std::vector<uint8_t>& vram) {
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) {
      uint16_t t = static_cast<uint16_t>((4 * x) << 11 | (8 * y) << 5);
      vram[kTexture + 2 * (y * 8 + x)] = t & 255;
      vram[kTexture + 2 * (y * 8 + x) + 1] = t >> 8;
    }
  render::TextureFormat f;
  f.address = kTexture;
  f.width = f.height = 8;
  f.format = render::pixel_rgb565;
  f.twiddled = 0;
  f.stride = 8;
  return f;
}

uint32_t texel(uint32_t x, uint32_t y) { return render::rgb565(static_cast<uint16_t>((4 * x) << 11 | (8 * y) << 5)); }

Quad textured(const render::TextureFormat& f, float x0, float y0, float x1, float y1) {
  return {.x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .colour = argb(255, 255, 255, 255), .textured = true, .texture = f};
}

// A 4-bit palette texture at kTexture using palette entries base..base+15.
render::TextureFormat palette_texture(uint32_t base) {
  render::TextureFormat f;
  f.address = kTexture;
  f.width = f.height = 8;
  f.format = render::pixel_palette4;
  f.twiddled = 1;
  f.palette = base;
  return f;
}

} // namespace

TEST_F(GpuTest, PointSampledTextureMapsTexelsToPixels) {
  auto f = frame();
  add(f, textured(linear_texture(vram), 0, 0, 64, 64));
  auto pixels = draw(f);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x)
      ASSERT_EQ(at(pixels, 8 * x + 4, 8 * y + 4), texel(x, y)) << x << "," << y;
}

TEST_F(GpuTest, BilinearFilteringMixesNeighbouringTexels) {
  auto f = frame();
  Quad q = textured(linear_texture(vram), 0, 0, 64, 64);
  q.filter = 1;
  add(f, q);
  auto pixels = draw(f);
  // Pixel 7's centre lies 0.4375 of a texel past texel 0's centre towards
  // texel 1; pixel 12's lies 0.0625 past texel 1's towards texel 2.
  auto red = [](uint32_t x) { return static_cast<double>(texel(x, 0) & 255); };
  EXPECT_NEAR(static_cast<double>(at(pixels, 7, 3) & 255), red(0) + (red(1) - red(0)) * 0.4375, 1.5);
  EXPECT_NEAR(static_cast<double>(at(pixels, 12, 3) & 255), red(1) + (red(2) - red(1)) * 0.0625, 1.5);
  EXPECT_EQ(at(pixels, 7, 3) >> 24, 255u);
}

TEST_F(GpuTest, AddressingRepeatFlipAndClamp) {
  // u runs from 0 to 2 over 128 pixels: the second texture width repeats,
  // mirrors, or stays on the last column; clamp goes before flip.
  struct Case {
    uint8_t clamp, flip;
    uint32_t column_at_68; // texel column seen at pixel 68 (u = 1.0625)
  };
  const Case cases[] = {{0, 0, 0}, {0, 1, 7}, {1, 0, 7}, {1, 1, 7}};
  const auto f0 = linear_texture(vram);
  for (const Case& c : cases) {
    auto f = frame();
    Quad q = textured(f0, 0, 0, 128, 64);
    q.u1 = 2;
    q.clamp_u = c.clamp;
    q.flip_u = c.flip;
    add(f, q);
    auto pixels = draw(f);
    EXPECT_EQ(at(pixels, 68, 4), texel(c.column_at_68, 0)) << "clamp " << int(c.clamp) << " flip " << int(c.flip);
    EXPECT_EQ(at(pixels, 124, 4), texel(c.clamp ? 7 : c.flip ? 0 : 7, 0));
  }
}

TEST_F(GpuTest, CacheDecodesOncePerRenderAndAgainAfterAChange) {
  const auto tex = linear_texture(vram);
  auto f = frame();
  add(f, textured(tex, 0, 0, 32, 32));
  add(f, textured(tex, 32, 0, 64, 32));
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 1u);
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 1u); // unchanged bytes: hashed, not decoded
  vram[kTexture] ^= 0xFF;
  auto pixels = draw(f);
  EXPECT_EQ(gpu->texture_decodes, 2u);
  EXPECT_EQ(at(pixels, 2, 2), render::rgb565(static_cast<uint16_t>(vram[kTexture] | vram[kTexture + 1] << 8)));
  EXPECT_EQ(gpu->impl().cache.size(), 1u);
}

TEST_F(GpuTest, PaletteEntriesOfThePaletteTexturesCount) {
  auto f = frame();
  add(f, textured(palette_texture(16), 0, 0, 32, 32));
  for (uint32_t i = 0; i < 1024; ++i)
    f.palette[i] = rgba(i & 255, 0, 0);
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 1u);
  f.palette[40] = rgba(1, 2, 3); // outside entries 16-31
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 1u);
  f.palette[31] = rgba(1, 2, 3);
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 2u);
  // Another base entry or another entry format is another texture.
  f.draws[0].texture.palette = 32;
  draw(f);
  f.palette_format = 3;
  draw(f);
  EXPECT_EQ(gpu->impl().cache.size(), 3u);
  EXPECT_EQ(gpu->texture_decodes, 4u);
}

TEST_F(GpuTest, EnglishSwitchDecodesOnlyTexturesWithAPage) {
  auto f = frame();
  const auto tex = linear_texture(vram);
  add(f, textured(tex, 0, 0, 64, 64));
  render::TextureFormat other = tex;
  other.address = 0x4000;
  add(f, textured(other, 100, 0, 164, 64));
  gputest::english_pages.clear();
  gputest::english_pages.insert(render::content_hash(vram.data() + kTexture, 128));
  draw(f);
  EXPECT_EQ(gpu->texture_decodes, 2u);
  gpu->set_english(true);
  auto pixels = draw(f);
  EXPECT_EQ(gpu->texture_decodes, 3u);
  EXPECT_EQ(at(pixels, 4, 4), 0xFFFFFFFFu); // the page was painted over the picture
  EXPECT_EQ(at(pixels, 104, 4), 0xFF000000u);
  gpu->set_english(false);
  pixels = draw(f);
  EXPECT_EQ(gpu->texture_decodes, 4u);
  EXPECT_EQ(at(pixels, 4, 4), texel(0, 0));
  gputest::english_pages.clear();
}

TEST_F(GpuTest, UndrawableTexturesDrawWhiteAndCountAsFailures) {
  auto f = frame();
  Quad q = textured(linear_texture(vram), 0, 0, 32, 32);
  q.colour = argb(255, 0, 128, 0);
  q.shading = 1;                // modulate: white texel shows the base colour
  q.texture.address = 0x7FFFF0; // ends beyond video memory
  add(f, q);
  q.texture.address = kTexture;
  q.x0 = 32, q.x1 = 64;
  add(f, q);
  f.draws[1].texture_ok = 0; // an encoding the decoder does not read
  auto pixels = draw(f);
  EXPECT_EQ(at(pixels, 4, 4), rgba(0, 128, 0));
  EXPECT_EQ(at(pixels, 36, 4), rgba(0, 128, 0));
  EXPECT_EQ(gpu->texture_failures, 2u);
  draw(f);
  EXPECT_EQ(gpu->texture_failures, 4u); // every use counts
}

TEST_F(GpuTest, TrimRemovesEntriesUnusedForMoreThan3600Renders) {
  auto f = frame();
  add(f, textured(linear_texture(vram), 0, 0, 32, 32));
  draw(f);
  auto& cache = gpu->impl().cache;
  ASSERT_EQ(cache.size(), 1u);
  cache.begin()->second.render = 1000;
  gpu->impl().trim(4200);
  EXPECT_EQ(cache.size(), 1u);
  gpu->impl().trim(4800);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(GpuTest, ReadTextureFindsCachedTextures) {
  // An 8 x 8 linear RGB565 texture as header words: TSP sizes 0 (8 texels),
  // texture control word with scan order (bit 26), format 1, address / 8.
  const uint32_t tcw = 1u << 26 | 1u << 27 | kTexture / 8, tsp = 0;
  render::TextureFormat described;
  ASSERT_TRUE(render::describe_texture(tcw, tsp, 0, described));
  std::vector<uint32_t> pixels;
  unsigned w = 0, h = 0;
  EXPECT_FALSE(gpu->read_texture(tcw, tsp, 0, pixels, w, h));
  linear_texture(vram);
  auto f = frame();
  add(f, textured(described, 0, 0, 32, 32));
  draw(f);
  ASSERT_TRUE(gpu->read_texture(tcw, tsp, 0, pixels, w, h));
  EXPECT_EQ(w, 8u);
  EXPECT_EQ(pixels.at(9), texel(1, 1));
  EXPECT_FALSE(gpu->read_texture(tcw, tsp, 3, pixels, w, h)); // another palette entry format
}

TEST(TextureHashes, KeysAndContentHashesFollowTheirFormulas) {
  // Worked by hand from the formulas (five key words, whole little-endian
  // words then single bytes): the English pages are looked up by these values.
  render::TextureFormat palette = palette_texture(16);
  EXPECT_EQ(render::texture_key(palette, 2), 0x6e0720900bbc771bull);
  render::TextureFormat linear;
  linear.address = 0x123458;
  linear.width = 1024;
  linear.height = 512;
  linear.format = render::pixel_rgb565;
  linear.twiddled = 0;
  linear.stride = 640;
  EXPECT_EQ(render::texture_key(linear, 0), 0xa54295b25dc8b0d1ull);
  std::vector<uint8_t> bytes(13);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(render::content_hash(bytes.data(), bytes.size()), 0xe714736f890b59e5ull);
}

TEST_F(GpuTest, PaletteTextureHashGoesOnOverItsSixteenEntries) {
  // The 32 bytes of an 8 x 8 4-bit texture, then entries 16-31 of the
  // unpacked palette: the English page of that content is found.
  for (uint32_t i = 0; i < 32; ++i)
    vram[kTexture + i] = static_cast<uint8_t>(i * 3);
  auto f = frame();
  add(f, textured(palette_texture(16), 0, 0, 32, 32));
  for (uint32_t i = 0; i < 1024; ++i)
    f.palette[i] = rgba(i & 255, 0, 0);
  gputest::english_pages = {0x04c1618e95b4b2c5ull};
  gpu->set_english(true);
  EXPECT_EQ(at(draw(f), 4, 4), 0xFFFFFFFFu);
  gputest::english_pages.clear();
}
