// A decoded display list and the PowerVR state at render time into a Frame.
#include <bit>
#include <cmath>

#include "render/frame.h"

namespace render {

namespace {

// Assembled byte by byte, so neither the pointer's alignment nor the host's byte order matters.
uint32_t load32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The 32-bit word at a 32-bit-path address, if it lies inside video memory.
bool vram32_word(const Hardware& hw, uint32_t address, uint32_t& out) {
  // The 64-bit offset keeps the + 4 from wrapping; on failure out is not written.
  uint64_t offset = vram32_offset(address);
  if (!hw.vram || offset + 4 > hw.vram_size)
    return false;
  out = load32(hw.vram + offset);
  return true;
}

Draw draw_of(const Strip& strip, uint32_t list, uint32_t stride) {
  uint32_t control = strip.control, isp = strip.isp_tsp, tsp = strip.tsp;
  Draw d;
  d.list = list;
  d.first = strip.first;
  d.count = strip.count;
  d.gouraud = (control >> 1) & 1;
  d.sprite = strip.sprite;
  d.depth_compare = isp >> 29;
  // The ISP bit disables depth writes, hence the inversion.
  d.depth_write = !((isp >> 26) & 1);
  d.src_blend = tsp >> 29;
  d.dst_blend = (tsp >> 26) & 7;
  d.use_alpha = (tsp >> 20) & 1;
  d.ignore_texture_alpha = (tsp >> 19) & 1;
  d.offset = (control >> 2) & 1;
  d.shading = (tsp >> 6) & 3;
  d.fog = (tsp >> 22) & 3;
  d.textured = (control >> 3) & 1;
  // An untextured draw counts as ok. When describe_texture refuses, texture_ok is 0 and d.texture
  // keeps its default values.
  d.texture_ok = d.textured ? describe_texture(strip.tcw, tsp, stride, d.texture) : 1;
  d.filter = (tsp >> 13) & 3;
  d.clamp_u = (tsp >> 16) & 1;
  d.clamp_v = (tsp >> 15) & 1;
  d.flip_u = (tsp >> 18) & 1;
  d.flip_v = (tsp >> 17) & 1;
  uint32_t d_adjust = (tsp >> 8) & 15;
  // The adjustment is in quarters, so 4 gives a bias of 0, 8 gives 1 and 2 gives -1. Zero is
  // skipped because its logarithm is minus infinity.
  if (d.textured && (strip.tcw >> 31) && d_adjust != 0)
    d.lod_bias = std::log2(static_cast<float>(d_adjust) / 4.0f);
  d.user_clip = static_cast<uint8_t>(strip.user_clip);
  d.clip = strip.clip;
  return d;
}

// The background plane is a three-vertex parameter in the ISP/TSP area; an
// untextured one gives the colour of the vertex its tag offset selects.
uint32_t background_colour(const Hardware& hw) {
  uint32_t tag = hw.reg(pvr_reg::ISP_BACKGND_T);
  uint32_t skip = (tag >> 24) & 7;
  // A skip of zero gives opaque black, as does a textured plane below.
  if (skip == 0)
    return 0xFF000000;
  uint32_t a = (hw.reg(pvr_reg::PARAM_BASE) & 0x700000) + ((tag >> 3) & 0x1FFFFF) * 4;
  uint32_t isp = 0;
  if (vram32_word(hw, a, isp) && ((isp >> 25) & 1))
    return 0xFF000000;
  // A vertex takes skip + 3 words. The 24 bytes pass three header words and the vertex's x, y and
  // z; with skip 1, vertex 1 has its colour at byte 16 + 24 = 40.
  uint32_t c = (a & 0x7FFFFC) + (tag & 7) * 4 * (skip + 3) + 24;
  uint32_t colour = 0;
  return vram32_word(hw, c, colour) ? colour : 0;
}

} // namespace

Frame translate(const DisplayList& list, const Hardware& hw) {
  Frame f;
  f.vertices = list.vertices;
  // The register counts units of 32 texels. This must be set before the loop, which passes it to
  // each draw.
  f.stride = (hw.reg(pvr_reg::TEXT_CONTROL) & 0x1F) * 32;
  // Draws are appended by list type, then in strip order, so the position in f.draws keeps the
  // submission order within a list.
  for (uint32_t type = 0; type < 5; ++type)
    for (const Strip& strip : list.strips[type])
      f.draws.push_back(draw_of(strip, type, f.stride));

  f.address = hw.reg(pvr_reg::FB_W_SOF1) & 0xFFFFFF;
  uint32_t xclip = hw.reg(pvr_reg::FB_X_CLIP), yclip = hw.reg(pvr_reg::FB_Y_CLIP);
  // The registers hold inclusive ends; adding 1 makes them exclusive, so 639 becomes 640.
  f.clip = {xclip & 0x7FF, yclip & 0x3FF, ((xclip >> 16) & 0x7FF) + 1, ((yclip >> 16) & 0x3FF) + 1};
  float depth = std::bit_cast<float>(hw.reg(pvr_reg::ISP_BACKGND_D));
  f.background_depth = depth < 0.0f ? 0.0f : depth;
  f.max_z = list.max_z;
  f.background = background_colour(hw);

  f.fog_table_colour = hw.reg(pvr_reg::FOG_COL_RAM);
  f.fog_vertex_colour = hw.reg(pvr_reg::FOG_COL_VERT);
  uint32_t density = hw.reg(pvr_reg::FOG_DENSITY);
  // The high byte is a mantissa where 0x80 means 1.0, the low byte a signed power of two: 0x8001
  // gives 2.0 and 0x80FF gives 0.5.
  f.fog_density = std::ldexp(static_cast<float>((density >> 8) & 0xFF) / 128.0f, static_cast<int8_t>(density & 0xFF));
  // Each register packs two table entries, the high byte first: 0x1234 stores 0x12, then 0x34.
  for (uint32_t k = 0; k < 128; ++k) {
    uint32_t entry = hw.reg(pvr_reg::FOG_TABLE + 4 * k);
    f.fog_table[2 * k] = static_cast<uint8_t>(entry >> 8);
    f.fog_table[2 * k + 1] = static_cast<uint8_t>(entry);
  }
  f.alpha_ref = static_cast<float>(hw.reg(pvr_reg::PT_ALPHA_REF) & 0xFF) / 255.0f;
  uint32_t pal_ctrl = hw.reg(pvr_reg::PAL_RAM_CTRL);
  f.palette_format = pal_ctrl & 3;
  // regs is indexed in 32-bit words from 0x005F8000, so the byte distance is divided by 4.
  unpack_palette(hw.regs + (pvr_reg::PALETTE_RAM - 0x005F8000) / 4, pal_ctrl, f.palette.data());
  return f;
}

} // namespace render
