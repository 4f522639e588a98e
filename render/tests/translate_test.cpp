/*
 * Checks that translate turns a decoded display list plus a register and memory image into a Frame
 * of draws, vertices and frame-wide settings. TaStream builds the word stream, decode runs it
 * through a TaDecoder, and Pvr supplies the hardware side through view. Tests set registers and
 * memory first and then call translate, calling it again where changed values are to be seen.
 */
#include <bit>
#include <gtest/gtest.h>

#include "render/frame.h"
#include "render/tests/ta_stream.h"

namespace render {
namespace {

using namespace render::test;

struct Pvr {
  std::vector<uint32_t> regs = std::vector<uint32_t>(0x2000 / 4, 0);
  std::vector<uint8_t> vram = std::vector<uint8_t>(0x800000, 0);
  // Takes the register's full address, which must be a multiple of 4 within the 0x2000 bytes from
  // 0x005F8000; the index is not checked.
  uint32_t& reg(uint32_t address) { return regs[(address - 0x005F8000) / 4]; }
  void put32(size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      vram[offset + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  // Hands out pointers into the two vectors, so the Pvr must outlive the view; later writes
  // through reg and put32 show up in it.
  Hardware view() const { return {regs.data(), vram.data(), vram.size()}; }
};

DisplayList decode(const TaStream& s) {
  TaDecoder d;
  d.feed(s.words.data(), s.words.size());
  return d.list;
}

TEST(Translate, FrameWideStateOfAnEmptyList) {
  Pvr p;
  p.reg(pvr_reg::FB_W_SOF1) = 0xAB200000;
  // The clip registers hold inclusive bounds with the maximum in the upper half; the frame's
  // maximum is exclusive, hence 639 becomes 640.
  p.reg(pvr_reg::FB_X_CLIP) = 639u << 16 | 0;
  p.reg(pvr_reg::FB_Y_CLIP) = 479u << 16 | 0;
  p.reg(pvr_reg::ISP_BACKGND_D) = std::bit_cast<uint32_t>(-1.0f);
  p.reg(pvr_reg::FOG_COL_RAM) = 0x00112233;
  p.reg(pvr_reg::FOG_COL_VERT) = 0x00445566;
  // The high byte is a mantissa in steps of 1/128 and the low byte a signed exponent: 255 / 128 x
  // 2^7 = 255. Further down, 0x80FE has exponent -2 and gives 0.25.
  p.reg(pvr_reg::FOG_DENSITY) = 0xFF07;
  p.reg(pvr_reg::TEXT_CONTROL) = 0x00010003;
  p.reg(pvr_reg::PAL_RAM_CTRL) = 2;
  p.reg(pvr_reg::PT_ALPHA_REF) = 0x133; // only bits 7-0 count
  // A table word gives two bytes, the high one first, so word 5 fills entries 10 and 11; its upper
  // half is ignored.
  p.reg(pvr_reg::FOG_TABLE + 4 * 5) = 0xFFFFABCD;
  p.reg(pvr_reg::PALETTE_RAM + 4 * 1023) = 0xF00F;
  Frame f = translate(DisplayList{}, p.view());
  EXPECT_TRUE(f.draws.empty());
  EXPECT_TRUE(f.vertices.empty());
  EXPECT_EQ(f.address, 0x200000u);
  EXPECT_EQ(f.clip, (std::array<uint32_t, 4>{0, 0, 640, 480}));
  EXPECT_EQ(f.background_depth, 0.0f);
  EXPECT_EQ(f.background, 0xFF000000u); // skip 0 in ISP_BACKGND_T
  EXPECT_EQ(f.fog_table_colour, 0x00112233u);
  EXPECT_EQ(f.fog_vertex_colour, 0x00445566u);
  EXPECT_EQ(f.fog_density, 255.0f);
  EXPECT_EQ(f.fog_table[10], 0xAB);
  EXPECT_EQ(f.fog_table[11], 0xCD);
  EXPECT_EQ(f.fog_table[12], 0);
  EXPECT_EQ(f.alpha_ref, 0x33 / 255.0f);
  EXPECT_EQ(f.palette_format, 2u);
  EXPECT_EQ(f.palette[1023], 0xFFFF0000u); // ARGB4444 0xF00F: alpha and blue
  EXPECT_EQ(f.stride, 3u * 32);

  p.reg(pvr_reg::FOG_DENSITY) = 0x8000;
  p.reg(pvr_reg::FB_X_CLIP) = 100u << 16 | 20;
  p.reg(pvr_reg::FB_Y_CLIP) = 0xFFFF0000u | 7; // bits beyond the fields are not read
  p.reg(pvr_reg::ISP_BACKGND_D) = std::bit_cast<uint32_t>(0.125f);
  f = translate(DisplayList{}, p.view());
  EXPECT_EQ(f.fog_density, 1.0f);
  EXPECT_EQ(f.clip, (std::array<uint32_t, 4>{20, 7, 101, 1024}));
  EXPECT_EQ(f.background_depth, 0.125f);
  p.reg(pvr_reg::FOG_DENSITY) = 0x80FE; // exponent -2
  EXPECT_EQ(translate(DisplayList{}, p.view()).fog_density, 0.25f);
}

TEST(Translate, DrawStateFromTheStripWords) {
  TaStream s;
  // Bit 26 switches depth writing off, so it is expected as depth_write 0.
  uint32_t isp = 4u << 29 | 1u << 26;
  uint32_t tsp = 6u << 29 | 5u << 26 | 1u << 20 | 1u << 19 | 3u << 22 | 1u << 18 | 1u << 16 | 2u << 13 | 3u << 6 |
                 8u << 8 | 1u << 3; // 16 texels wide
  uint32_t tcw = 1u << 31 | 1u << 27 | (0x1000 / 8);
  s.tile_clip(0, 0, 1, 1)
      .polygon(2, textured | offset | user_clip(3), isp, tsp, tcw)
      .vertex(0, 0, 1)
      .vertex(1, 0, 1)
      .vertex(0, 1, 1, {}, true)
      .polygon(2, gouraud, 7u << 29, 1u << 17 | 1u << 15 | 4u << 8)
      .vertex(0, 0, 1)
      .vertex(1, 0, 1)
      .vertex(0, 1, 1)
      .vertex(1, 1, 1, {}, true)
      .end_of_list();
  // List 0 is sent last but must be drawn first, while vertices stay in arrival order: 3 + 4
  // vertices of list 2 come before it, so its draw starts at 7.
  s.polygon(0, packed).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1, {}, true).end_of_list();
  Pvr p;
  Frame f = translate(decode(s), p.view());
  ASSERT_EQ(f.draws.size(), 3u);
  ASSERT_EQ(f.vertices.size(), 10u);
  EXPECT_EQ(f.draws[0].list, 0u); // the opaque list first
  EXPECT_EQ(f.draws[0].first, 7u);

  const Draw& d = f.draws[1];
  EXPECT_EQ(d.list, 2u);
  EXPECT_EQ(d.first, 0u);
  EXPECT_EQ(d.count, 3u);
  EXPECT_EQ(d.gouraud, 0);
  EXPECT_EQ(d.depth_compare, 4);
  EXPECT_EQ(d.depth_write, 0);
  EXPECT_EQ(d.src_blend, 6);
  EXPECT_EQ(d.dst_blend, 5);
  EXPECT_EQ(d.use_alpha, 1);
  EXPECT_EQ(d.ignore_texture_alpha, 1);
  EXPECT_EQ(d.offset, 1);
  EXPECT_EQ(d.shading, 3);
  EXPECT_EQ(d.fog, 3);
  EXPECT_EQ(d.textured, 1);
  EXPECT_EQ(d.texture_ok, 1);
  // The V size code is 0, yet the height is 16, because a mipmapped texture is square on its U
  // size.
  EXPECT_TRUE(d.texture == (TextureFormat{0x1000, 16, 16, 1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(d.filter, 2);
  EXPECT_EQ(d.clamp_u, 1);
  EXPECT_EQ(d.clamp_v, 0);
  EXPECT_EQ(d.flip_u, 1);
  EXPECT_EQ(d.flip_v, 0);
  EXPECT_EQ(d.lod_bias, 1.0f);
  EXPECT_EQ(d.user_clip, 3);
  // Tiles 0 to 1 inclusive, 32 pixels each: (1 + 1) x 32 = 64.
  EXPECT_EQ(d.clip, (std::array<uint16_t, 4>{0, 0, 64, 64}));

  const Draw& e = f.draws[2];
  EXPECT_EQ(e.gouraud, 1);
  EXPECT_EQ(e.depth_compare, 7);
  EXPECT_EQ(e.depth_write, 1);
  EXPECT_EQ(e.flip_v, 1);
  EXPECT_EQ(e.clamp_v, 1);
  EXPECT_EQ(e.textured, 0);
  EXPECT_EQ(e.texture_ok, 1);
  EXPECT_TRUE(e.texture == TextureFormat{}); // address 0, 8 x 8, twiddled ARGB1555
  EXPECT_EQ(e.lod_bias, 0.0f);               // untextured
}

// D counts quarters and the bias follows log2(D / 4): 8 gives 1 and 2 gives -1. D 0 has no
// logarithm and gives 0, as does a texture without mipmaps. A refused texture still yields a draw,
// with texture_ok 0.
TEST(Translate, TextureOkAndLevelBias) {
  struct Case {
    const char* name;
    uint32_t tcw, d_adjust;
    uint8_t ok;
    float bias;
  } cases[] = {
      {"4-bit palette with mipmaps", 1u << 31 | 5u << 27, 4, 0, 0.0f},
      {"mipmapped, D 8", 1u << 31, 8, 1, 1.0f},
      {"mipmapped, D 2", 1u << 31, 2, 1, -1.0f},
      {"mipmapped, D 4", 1u << 31, 4, 1, 0.0f},
      {"mipmapped, D 0", 1u << 31, 0, 1, 0.0f},
      {"no mipmaps, D 8", 0, 8, 1, 0.0f},
      {"stride select with TEXT_CONTROL 0", 1u << 26 | 1u << 25, 4, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaStream s;
    s.polygon(2, textured, 0, c.d_adjust << 8, c.tcw)
        .vertex(0, 0, 1)
        .vertex(1, 0, 1)
        .vertex(0, 1, 1, {}, true)
        .end_of_list();
    Pvr p;
    Frame f = translate(decode(s), p.view());
    ASSERT_EQ(f.draws.size(), 1u);
    EXPECT_EQ(f.draws[0].texture_ok, c.ok);
    EXPECT_EQ(f.draws[0].lod_bias, c.bias);
  }
}

// The background plane: ISP_BACKGND_T's tag points into the 32-bit path, whose
// two 4 MB halves interleave word by word in video memory.
TEST(Translate, BackgroundColour) {
  // The tag holds the skip from bit 24, a word address from bit 3 and the tag offset below that.
  // Word w of the lower half lies at byte 8w and of the upper half at 8w + 4, so word 0x40 lands
  // at 0x200.
  struct Case {
    const char* name;
    uint32_t param_base, tag;
    uint32_t isp_offset; // where the plane's ISP/TSP word lies in video memory
    uint32_t isp;
    uint32_t colour_offset; // where the selected vertex colour lies
    uint32_t want;
  } cases[] = {
      // A = 0x100: 32-bit word 0x40 -> offset 0x200. C = A + 24 = 0x118: word 0x46 -> 0x230.
      {"skip 1, tag offset 0", 0, 1u << 24 | (0x100 / 4) << 3, 0x200, 0, 0x230, 0xFF336699},
      // Tag offset 1 with skip 1: C = A + 4 x 4 + 24 = 0x128: word 0x4A -> 0x250.
      {"skip 1, tag offset 1", 0, 1u << 24 | (0x100 / 4) << 3 | 1, 0x200, 0, 0x250, 0xFF112233},
      // PARAM_BASE 0x500000 keeps bits 22-20: A = 0x500100 lies in the upper half,
      // word (0x500100 >> 2) & 0xFFFFF = 0x40040 -> 0x200200 + 4.
      {"upper half of the 32-bit path", 0x500000, 1u << 24 | (0x100 / 4) << 3, 0x200204, 0, 0x200234, 0xFF445566},
      {"textured plane", 0, 1u << 24 | (0x100 / 4) << 3, 0x200, 1u << 25, 0x230, 0xFF000000},
      {"skip 0", 0, (0x100 / 4) << 3, 0x200, 0, 0x230, 0xFF000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pvr p;
    p.reg(pvr_reg::PARAM_BASE) = c.param_base;
    p.reg(pvr_reg::ISP_BACKGND_T) = c.tag;
    p.put32(c.isp_offset, c.isp);
    // Where black is expected a different colour is stored, so the test fails if that word is used
    // after all.
    p.put32(c.colour_offset, c.want == 0xFF000000 ? 0x12345678 : c.want);
    EXPECT_EQ(translate(DisplayList{}, p.view()).background, c.want) << std::hex;
  }

  // A colour word beyond the video memory given reads as 0.
  Pvr p;
  p.reg(pvr_reg::ISP_BACKGND_T) = 1u << 24 | (0x100 / 4) << 3;
  Hardware small = p.view();
  // Memory now ends exactly where the colour word begins, while the plane's ISP word at 0x200 is
  // still inside. Four more bytes bring the whole colour in, and its alpha of 0x80 is kept.
  small.vram_size = 0x230;
  EXPECT_EQ(translate(DisplayList{}, small).background, 0u);
  small.vram_size = 0x234;
  p.put32(0x230, 0x80808080);
  EXPECT_EQ(translate(DisplayList{}, small).background, 0x80808080u);
}

} // namespace
} // namespace render
