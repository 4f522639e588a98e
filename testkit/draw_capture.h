// Game screens drawn for real: the 3-D library's context aimed at the capture
// windows, the drawing layer's font, corner table and sprite groups invented
// in the image, and the captured lists decoded. Header only: its users link
// the game's libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "render/display_list.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/game_test.h"

namespace testkit::capture {

inline constexpr uint32_t kDrawData = 0x8C380000;
inline constexpr uint32_t kListPointers = kDrawData;          // the pass's five list pointers
inline constexpr uint32_t kTextureNames = kDrawData + 0x1000; // the banks' texture lists
inline constexpr uint32_t kGroups = kDrawData + 0x2000;       // bank 1's sprite groups
inline constexpr uint32_t kSpriteRecords = kDrawData + 0x3000;
// A sprite's four source corners: x, y around its anchor, 16 pixels wide.
inline constexpr float kSpriteHalf = 8.0f;
// A character cell: kGlyph pixels along per width unit, the widths 1.0.
inline constexpr float kGlyph = 12.0f;

// Puts the captured lists back at their windows' starts, empty.
inline void aim() {
  frame::begin();
  for (uint32_t n = 0; n < 5; ++n)
    guest::write32(kListPointers + 4 * n, frame::start(n));
}

// The 3-D library's context and the layer's data, so that textDraw,
// spriteDraw and the 2-D polygons and lines land in the capture windows.
inline void draw_for_real(ImageData& image) {
  namespace nj = game::ninja;
  using namespace game::draw;
  game::njInitContext(gptr<uint32_t>(nj::kContexts));
  guest::write32(nj::kCurrentContext, nj::kContexts);
  guest::write32(nj::kVertexBufferDesc, kListPointers);
  image.u32(nj::kTex2DInner, 0xE0000001, "inner vertex word");
  image.u32(nj::kTex2DLast, 0xF0000001, "last vertex word");
  image.u32(nj::kTex2DBatchWord, nj::kBatchNext, "batch word");
  image.u32(nj::kLine2DControl, 0xF0000000, "line sprite vertex word");
  guest::write_float(nj::kCentreX, 320.0f);
  guest::write_float(nj::kCentreY, 240.0f);
  guest::write_float(nj::kAspectX, 1.0f);
  guest::write_float(nj::kAspectY, 1.0f);
  guest::write8(kFogActive, 0);
  // Text: the four step functions, each K, unit widths, left and top alignment.
  image.code_table(kTextStepFuncs, {0x8C06A5C0, 0x8C06A540, 0x8C06A6DC, 0x8C06A630}, "text step functions");
  for (const uint32_t k : {kTextStepsK, kTextStepsVerticalK, kTextStepsScaledK, kTextStepsVerticalScaledK}) {
    image.f32(k, kGlyph, "text step K");
    image.f32(k + 4, 16.0f, "text step K'");
  }
  image.f32(kTextWidthK, kGlyph, "text width K");
  image.f32(kTextCellU, 0.0625f, "text cell u");
  image.f32(kTextCellV, 0.125f, "text cell v");
  for (uint32_t c = 32; c < 128; ++c)
    image.f32(kFontWidthEntries + 4 * (c - 32), 1.0f, "font width");
  for (uint32_t i = 0; i < 3; ++i)
    image.f32(kTextAlign + 4 * i, -0.5f * static_cast<float>(i), "text alignment: along, centred, ending");
  // Corners: the plain variants on the horizontal screen (scaled on the
  // scale bit), the turned ones on the vertical screen.
  std::vector<uint32_t> corners;
  for (uint32_t slot = 0; slot < 16; ++slot) {
    const bool scaled = (slot & 2) != 0, vertical = (slot & 1) != 0;
    corners.push_back(vertical ? (scaled ? 0x8C0692EC : 0x8C0691D8) : (scaled ? 0x8C06A2D4 : 0x8C069A6C));
  }
  for (uint32_t slot = 0; slot < 16; ++slot)
    image.u32(kSpriteCornerFuncs + 4 * slot, corners[slot], "sprite corner variant");
  image.u32(kSpriteColorA, 0xFFFFFFFF, "spriteColorA");
  image.u32(kSpriteColorB, 0xFFFFFFFF, "spriteColorB");
  // Banks 0 and 1: a texture list of 64 entries each; bank 1's 32 sprite
  // groups all name the same four sprite records.
  for (uint32_t bank = 0; bank < 2; ++bank) {
    const uint32_t names = kTextureNames + 0x400 * bank;
    guest::write32(kBanks + kBankSize * bank + 52, names);
    guest::write32(kBanks + kBankSize * bank + 56, 32);
    for (uint32_t n = 0; n < 32; ++n) {
      guest::write32(names + 12 * n + 8, kTextureNames + 0x800 + 16 * n);
      guest::write32(kTextureNames + 0x800 + 16 * n + 4, 0x1000 + n);
    }
  }
  guest::write32(kBanks + kBankSize + 48, kGroups);
  for (uint32_t g = 0; g < 32; ++g) {
    guest::write32(kGroups + 8 * g, g % 8);
    guest::write32(kGroups + 8 * g + 4, kGroups + 0x200);
  }
  guest::write32(kGroups + 0x204, kSpriteRecords);
  const float corner[4][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
  for (uint32_t s = 0; s < 4; ++s)
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t r = kSpriteRecords + 96 * s + 24 * k;
      guest::write_float(r, kSpriteHalf * corner[k][0]);
      guest::write_float(r + 4, kSpriteHalf * corner[k][1]);
      guest::write_float(r + 8, 0.0f);
      guest::write_float(r + 12, corner[k][0] < 0 ? 0.0f : 1.0f);
      guest::write_float(r + 16, corner[k][1] < 0 ? 1.0f : 0.0f);
      guest::write32(r + 20, 0xFFFFFFFF);
    }
  aim();
}

// What the frame drew since the last aim(), decoded; the windows start again.
inline render::DisplayList captured() {
  const frame::Lists lists = frame::take();
  const std::vector<uint32_t> stream = frame::stream(lists);
  render::TaDecoder decoder;
  decoder.feed(stream.data(), stream.size());
  aim();
  return decoder.list;
}

// The strips of all lists, in list order.
inline std::vector<render::Strip> all_strips(const render::DisplayList& list) {
  std::vector<render::Strip> out;
  for (const auto& strips : list.strips)
    out.insert(out.end(), strips.begin(), strips.end());
  return out;
}

// The text or sprite quads (textured strips of four) and the untextured
// strips (polygons and lines) of a list.
inline size_t textured(const render::DisplayList& list) {
  size_t n = 0;
  for (const auto& s : all_strips(list))
    n += (s.control & 0x8u) != 0 ? 1 : 0;
  return n;
}

} // namespace testkit::capture
