// One render as the GPU backend draws it: vertices, draws with their decoded
// polygon, blending and texture state, and the frame-wide PowerVR state, built
// by translate from a decoded display list and the registers and video memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/display_list.h"
#include "render/texture.h"

namespace render {

// The PowerVR as the render sees it; built by the caller for each render.
struct Hardware {
  // Register block as words, word i at 0x005F8000 + 4i; covers at least
  // 0x005F8000-0x005F9FFF (palette RAM included).
  const uint32_t* regs = nullptr;
  // Video memory in the order of the 64-bit (texture) path.
  const uint8_t* vram = nullptr;
  uint64_t vram_size = 0x800000;

  uint32_t reg(uint32_t address) const { return regs[(address - 0x005F8000u) / 4]; }
};

// Register addresses that translation reads.
namespace pvr_reg {
constexpr uint32_t PARAM_BASE = 0x005F8020;
constexpr uint32_t FB_R_SOF1 = 0x005F8050; // the frame buffer on display
constexpr uint32_t FB_W_SOF1 = 0x005F8060;
constexpr uint32_t FB_X_CLIP = 0x005F8068;
constexpr uint32_t FB_Y_CLIP = 0x005F806C;
constexpr uint32_t ISP_BACKGND_D = 0x005F8088;
constexpr uint32_t ISP_BACKGND_T = 0x005F808C;
constexpr uint32_t FOG_COL_RAM = 0x005F80B0;
constexpr uint32_t FOG_COL_VERT = 0x005F80B4;
constexpr uint32_t FOG_DENSITY = 0x005F80B8;
constexpr uint32_t TEXT_CONTROL = 0x005F80E4;
constexpr uint32_t PAL_RAM_CTRL = 0x005F8108;
constexpr uint32_t PT_ALPHA_REF = 0x005F811C;
constexpr uint32_t FOG_TABLE = 0x005F8200;   // 128 words
constexpr uint32_t PALETTE_RAM = 0x005F9000; // 1,024 words
} // namespace pvr_reg

// Offset in 64-bit-path video memory of an address in the 32-bit path: the two
// 4 MB halves of the 32-bit path interleave word by word.
constexpr uint32_t vram32_offset(uint32_t address) {
  return ((address >> 2) & 0xFFFFF) * 8 + ((address >> 22) & 1) * 4;
}

// One strip with its decoded state.
struct Draw {
  uint32_t list = 0;  // 0 opaque, 2 translucent, 4 punch-through
  uint32_t first = 0; // vertex range in Frame::vertices
  uint32_t count = 0;
  uint8_t gouraud = 0; // 0 flat: each triangle takes its last vertex's colours
  uint8_t sprite = 0;
  uint8_t depth_compare =
      0; // 0 never, 1 less, 2 equal, 3 less or equal, 4 greater, 5 not equal, 6 greater or equal, 7 always (on 1/w)
  uint8_t depth_write = 0;
  uint8_t src_blend = 0; // PowerVR blend instructions 0-7
  uint8_t dst_blend = 0;
  uint8_t use_alpha = 0;
  uint8_t ignore_texture_alpha = 0;
  uint8_t offset = 0;
  uint8_t shading = 0; // 0 decal, 1 modulate, 2 decal alpha, 3 modulate alpha
  uint8_t fog = 0;     // 0 table, 1 vertex, 2 none, 3 table mode 2
  uint8_t textured = 0;
  TextureFormat texture{};
  uint8_t texture_ok = 1;
  uint8_t filter = 0; // 0 point, 1 bilinear, 2 and 3 trilinear
  uint8_t clamp_u = 0;
  uint8_t clamp_v = 0;
  uint8_t flip_u = 0;
  uint8_t flip_v = 0;
  float lod_bias = 0;
  uint8_t user_clip = 0;          // 0 off, 2 inside, 3 outside
  std::array<uint16_t, 4> clip{}; // x0, y0, x1, y1 in pixels (x1, y1 exclusive)
};

struct Frame {
  std::vector<Vertex> vertices;
  std::vector<Draw> draws;
  uint32_t address = 0;                         // frame-buffer address written (FB_W_SOF1 & 0xFFFFFF)
  std::array<uint32_t, 4> clip{0, 0, 640, 480}; // x0, y0, x1, y1 (x1, y1 exclusive)
  uint32_t background = 0xFF000000;             // ARGB
  float background_depth = 0;
  float max_z = 0;
  uint32_t fog_table_colour = 0;
  uint32_t fog_vertex_colour = 0;
  float fog_density = 0;
  std::array<uint8_t, 256> fog_table{};
  float alpha_ref = 0;
  std::array<uint32_t, 1024> palette{}; // RGBA8
  uint32_t palette_format = 0;
  uint32_t stride = 0; // stride-select textures, in pixels
};

Frame translate(const DisplayList& list, const Hardware& hardware);

} // namespace render
