// The drawing contexts and the render-mode bits of the current one.
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {
// TSP word := bits | (mask & TSP word) in the current context.
void set_mode_bits(uint32_t mask, uint32_t bits) {
  // The new bits are not masked, so callers must pass them already shifted into the field that
  // their mask clears.
  const uint32_t c = context();
  wr(c + ctx::kTsp, bits | (mask & rd(c + ctx::kTsp)));
}
} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

// Selects by address: n = 2 gives kContexts + 96. n is not checked and must be 0 to 5, as there
// are six contexts.
void njSetCurrentContext(int32_t n) {
  NINJA_ENTRY("njSetCurrentContext", 0x8C010138, n);
  wr(kCurrentContext, kContexts + kContextSize * static_cast<uint32_t>(n));
}

// Replaces bits 13 and 14 of the TSP word.
void njTextureFilterMode(uint32_t bits) {
  NINJA_ENTRY("njTextureFilterMode", 0x8C0101B2, bits);
  set_mode_bits(0xFFFF9FFF, bits);
}

// Replaces bits 15 and 16 of the TSP word.
void njTextureClampMode(uint32_t bits) {
  NINJA_ENTRY("njTextureClampMode", 0x8C0101EC, bits);
  set_mode_bits(0xFFFE7FFF, bits);
}

// Mode 0 ignores which and replaces both blend fields at once. Otherwise the mode indexes the
// blend table, unchecked, and the entry goes to bits 29-31 when which is 0, or to bits 26-28 when
// it is not.
void njColorBlendingMode(int32_t which, int32_t mode) {
  NINJA_ENTRY("njColorBlendingMode", 0x8C010222, which, mode);
  if (mode == 0)
    set_mode_bits(0x03FFFFFF, 0xB0000000);
  else if (which == 0)
    set_mode_bits(0x1FFFFFFF, rd(kBlendTable + 4u * static_cast<uint32_t>(mode)) << 29);
  else
    set_mode_bits(0xE3FFFFFF, rd(kBlendTable + 4u * static_cast<uint32_t>(mode)) << 26);
}

void njFogMode(uint32_t bits) {
  NINJA_ENTRY("njFogMode", 0x8C0103A0, bits);
  set_mode_bits(0xFF3FFFFF, bits);
}

void njFogEnable() {
  NINJA_ENTRY("njFogEnable", 0x8C015828);
  set_mode_bits(0xFF3FFFFF, 0);
}

void njFogDisable() {
  NINJA_ENTRY("njFogDisable", 0x8C01582E);
  set_mode_bits(0xFF3FFFFF, 0x800000);
}

// Writes the same two bits as njFogEnable, as njFadeDisable does those of njFogDisable. Fog and
// fade therefore share one setting, and the last call decides.
void njFadeEnable() {
  NINJA_ENTRY("njFadeEnable", 0x8C015836);
  set_mode_bits(0xFF3FFFFF, 0);
}

void njFadeDisable() {
  NINJA_ENTRY("njFadeDisable", 0x8C01583C);
  set_mode_bits(0xFF3FFFFF, 0x800000);
}

// Moves bits 8-13 of the blend word to bits 26-31 and bits 14-15 to bits 24-25: 0x6500 becomes
// 0x95000000. Flag 0x8000 of the 3-D control word puts the fixed blend word in place of the
// argument.
void njSetkmCnkBlendMode(uint32_t blend) {
  NINJA_ENTRY("njSetkmCnkBlendMode", 0x8C0120AC, blend);
  if (rd(kControl3D) & 0x8000)
    blend = rd(kCnkBlendWord);
  set_mode_bits(0x00FFFFFF, (((blend >> 8) & 0x3F) << 26) | ((blend << 10) & 0x3000000));
}

// Records the list alone; the texture words of the context change when njSetTextureNum picks an
// entry.
int32_t njSetTexture(gptr<uint32_t> texlist) {
  NINJA_ENTRY("njSetTexture", 0x8C014132, texlist);
  wr(context() + ctx::kTexList, texlist.addr);
  return carried::result(testing, int32_t{1});
}

// Follows the current list to its names and to entry n, whose first word gives the low six TSP
// bits and whose second is the texture control word. njSetTexture must have set the list first,
// and n is not checked against its length.
int32_t njSetTextureNum(uint32_t n) {
  NINJA_ENTRY("njSetTextureNum", 0x8C014144, n);
  const uint32_t list = rd(context() + ctx::kTexList);
  const uint32_t names = rd(list);
  const uint32_t entry = rd(names + texname::kSize * n + texname::kTexAddr);
  set_mode_bits(0xFFFFFFC0, rd(entry) & 0x3F);
  wr(context() + ctx::kTexture, rd(entry + 4));
  return carried::result(testing, int32_t{1});
}

void njSetConstantAttr(uint32_t and_mask, uint32_t or_mask) {
  NINJA_ENTRY("njSetConstantAttr", 0x8C02F5E6, and_mask, or_mask);
  wr(kConstAttrAnd, and_mask);
  wr(kConstAttrOr, or_mask);
}

void njSetConstantMaterial(gptr<float> colour) {
  NINJA_ENTRY("njSetConstantMaterial", 0x8C02F5F0, colour);
  // Copied as raw words, so the floats keep their exact bits.
  for (uint32_t k = 0; k < 4; ++k)
    wr(kConstMaterial + 4 * k, rd(colour.addr + 4 * k));
}

} // namespace game
