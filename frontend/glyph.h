// 24x24 glyphs of the console's system font drawn with the host's fonts: one
// Shift-JIS character when no boot ROM font is loaded, or a whole English line
// cut into 24-pixel cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Glyph {
  // The boot ROM font's layout: 3 bytes a row, most significant bit leftmost.
  uint8_t bits[72] = {};
  // 0 empty to 255 full, 24 bytes a row.
  uint8_t coverage[576] = {};

  // Sets the bit plane from the coverage: a bit where the coverage is 190 or more.
  void set_bits();
};
static_assert(sizeof(Glyph) == 648);

// Sets up the glyph cache.
void glyph24_init();
// The glyph of a two-byte Shift-JIS code (first byte in the high half); false
// and an all-zero glyph when it cannot be drawn.
bool glyph24(unsigned short code, Glyph& out);
// The cells of a UTF-8 line, centred over all of them; empty when the text is
// not UTF-8.
std::vector<Glyph> line24(const std::string& text);
// How many characters glyph24 has drawn (not served from its cache).
uint64_t glyphs_drawn();

} // namespace render
