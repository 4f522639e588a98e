// The texture and shading unit: shading instructions, the offset colour and
// the fog controls.
#include "render/tests/gpu_fixture.h"
#include "render/texture.h"

using namespace gputest;

namespace {

// One 8 x 8 ARGB4444 texture of a single texel value at 0x2000.
render::TextureFormat flat_texture(std::vector<uint8_t>& vram, uint16_t texel) {
  for (uint32_t i = 0; i < 64; ++i) {
    vram[0x2000 + 2 * i] = texel & 255;
    vram[0x2000 + 2 * i + 1] = texel >> 8;
  }
  render::TextureFormat f;
  f.address = 0x2000;
  f.format = render::pixel_argb4444;
  f.twiddled = 1;
  return f;
}

int ch(uint32_t word, int c) { return static_cast<int>((word >> (8 * c)) & 255); }

} // namespace

TEST_F(GpuTest, ShadingInstructionsCombineTexelAndBaseColour) {
  // Texel ARGB4444 0x8F84: alpha 136, red 255, green 136, blue 68. Base colour
  // (A 204, R 100, G 200, B 50) with alpha in use.
  const auto tex = flat_texture(vram, 0x8F84);
  const double t[4] = {255, 136, 68, 136}, b[4] = {100, 200, 50, 204};
  struct Case {
    uint8_t shading;
    double want[4];
  };
  const double ta = t[3] / 255;
  const Case cases[] = {
      {0, {t[0], t[1], t[2], t[3]}},                                                                // decal
      {1, {t[0] * b[0] / 255, t[1] * b[1] / 255, t[2] * b[2] / 255, t[3]}},                         // modulate
      {2, {b[0] + (t[0] - b[0]) * ta, b[1] + (t[1] - b[1]) * ta, b[2] + (t[2] - b[2]) * ta, b[3]}}, // decal alpha
      {3, {t[0] * b[0] / 255, t[1] * b[1] / 255, t[2] * b[2] / 255, t[3] * b[3] / 255}},            // modulate alpha
  };
  for (const Case& c : cases) {
    auto f = frame();
    Quad q{.x0 = 0,
           .y0 = 0,
           .x1 = 32,
           .y1 = 32,
           .colour = argb(204, 100, 200, 50),
           .use_alpha = 1,
           .textured = true,
           .texture = tex,
           .shading = c.shading};
    add(f, q);
    auto pixel = at(draw(f), 16, 16);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(ch(pixel, k), c.want[k], 1.0) << "shading " << int(c.shading) << " channel " << k;
  }
}

TEST_F(GpuTest, OffsetColourAndFogControls) {
  struct Case {
    const char* what;
    uint8_t fog;
    uint8_t offset;
    float density;
    uint32_t want;
  };
  // Base (R 40, G 80, B 120); offset (A 128, R 20, G 10, B 0); table fog
  // colour (R 200, G 0, B 0); vertex fog colour (R 0, G 0, B 250). Fog table
  // entry 0 has factors (0, 0), entry 127 (255, 255).
  const Case cases[] = {
      {"table fog below 1 uses entry 0", 0, 0, 0.5f, rgba(40, 80, 120)},
      {"table fog at the top uses entry 127", 0, 0, 1000.0f, rgba(200, 0, 0)},
      {"vertex fog without the offset colour", 1, 0, 0, rgba(40, 80, 120)},
      {"vertex fog mixes by the offset alpha", 1, 1, 0, rgba(30, 45, 185)},
      {"no fog, offset colour added", 2, 1, 0, rgba(60, 90, 120)},
      {"table mode 2 takes the fog colour and factor", 3, 0, 1000.0f, rgba(200, 0, 0, 255)},
  };
  for (const Case& c : cases) {
    auto f = frame();
    add(f, {.x0 = 0, .y0 = 0, .x1 = 32, .y1 = 32, .colour = argb(255, 40, 80, 120)});
    f.draws[0].fog = c.fog;
    f.draws[0].offset = c.offset;
    for (auto& v : f.vertices)
      v.offset = argb(128, 20, 10, 0);
    f.fog_table_colour = argb(0, 200, 0, 0);
    f.fog_vertex_colour = argb(0, 0, 0, 250);
    f.fog_density = c.density;
    f.fog_table.fill(128);
    f.fog_table[0] = f.fog_table[1] = 0;
    f.fog_table[254] = f.fog_table[255] = 255;
    auto pixel = at(draw(f), 16, 16);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(ch(pixel, k), ch(c.want, k), 1) << c.what << " channel " << k;
  }
}
