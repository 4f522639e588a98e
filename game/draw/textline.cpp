// Text-line textures: a Shift-JIS text of one or more lines rendered once
// from the system font's 24 × 24 glyphs into a texture of its own, drawn as
// a sprite through the corner variants and released with its record.
#include "frontend/english.h"
#include "frontend/system_font.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace draw;

namespace {

// Side of a glyph in dots. A glyph row is 24 bits, which is why textGlyphCopy_game reads three
// bytes per row.
constexpr uint32_t kCell = 24;

// Smallest power of two from 8 up that is strictly greater than n: 0 gives 8, 48 gives 64, and 64
// would give 128.
uint32_t power_above(uint32_t n) {
  uint32_t p = 8;
  while (p <= n)
    p <<= 1;
  return p;
}

// Steps through 1-15: after 15 comes 16, which has a bit in the high nibble and so goes back to 1.
// Index 0 is left for 1 and not returned to from there.
uint32_t next_index(uint32_t index) {
  const uint32_t n = (index + 1) & 0xFF;
  return (n & 0xF0) != 0 ? 1 : n;
}

// The global index of a new line: textLineIndex, or, when a live texture
// already holds it (the new line would show that texture), the next index of
// 1-15 that none holds.
uint32_t free_index() {
  const uint32_t first = guest::read8(kTextLineIndex);
  uint32_t index = first;
  for (uint32_t tries = 0; tries < 15; ++tries) {
    // A negative result means that no live texture holds the index. From a start in 1-15, fifteen
    // tries visit each index once.
    if (njSearchTexManage(static_cast<int32_t>(index)) < 0)
      return index;
    index = next_index(index);
  }
  static bool said = false;
  core::sayOnce(said, "every text-line texture index is in use; a new line shows an older line's texture");
  return first;
}

} // namespace

// Measures the text, builds a texture image in memory, draws the glyphs into it and returns a
// record that textLineDraw can show. The caller owns the record and gives it back through
// textLineFree. The result is 0 when memory runs out or a character has no glyph. The text itself
// is changed: its single bytes are overwritten with the line-break mark.
uint32_t textLineTexture_game(unsigned flags, gptr<unsigned char> line) {
  CARRIED_ENTRY("textLineTexture_game", 0x8C06AB78, flags, line);
  carried::StackFrame frame(376);
  const uint32_t glyph = frame.top() - 112;
  const uint32_t text = line.addr;

  // Measuring pass: every byte that is not part of a double-byte character
  // becomes the line-break mark. A lead byte right before the end ends the
  // text.
  uint32_t cells = 0, widest = 0, row = 0, rows = 0;
  for (uint32_t i = 0; i < kMaxTextBytes;) {
    const uint8_t b = guest::read8(text + i);
    if (b == 0)
      break;
    if ((b & 0x80) != 0) {
      if (guest::read8(text + i + 1) == 0)
        break;
      // Counted in characters, not bytes. Two characters, a break and one more give widest 2 and
      // rows 2, so the text is 48 by 48 dots in a 64 by 64 texture.
      widest = std::max(widest, ++cells);
      // Rows grow only when a character is found, so breaks at the end add no height, while an
      // empty line between two others does.
      rows = row + 1;
      i += 2;
      continue;
    }
    // The drawing pass tests for the end and for a lead byte before it tests for this mark, so the
    // mark must be nonzero and below 0x80. Each single byte is a break of its own: a CR LF pair
    // moves down two rows.
    guest::write8(text + i, kLineBreak);
    cells = 0;
    ++row;
    ++i;
  }
  const uint32_t f = kCell * widest, h = kCell * rows;
  // A text without any double-byte character measures 0 by 0 and still gets an 8 by 8 texture.
  const uint32_t tw = power_above(f), th = power_above(h);
  // Two bytes per texel plus 32 bytes of headers.
  const uint32_t bytes = 2 * tw * th + 32;
  const uint32_t block = syMalloc(bytes);
  if (block == 0)
    return carried::result(testing, 0u);
  // The glyph copy writes only the set dots, so the rest of the image must be filled beforehand.
  syMemSet4(gptr<void>(block), 1, static_cast<int32_t>(bytes / 4));
  // The GBIX header and its 8 bytes of data fill the first 16 bytes, the PVRT header the next 16.
  // The texels therefore begin at block + 32, the address passed to textGlyphCopy.
  guest::write_bytes(block, reinterpret_cast<const uint8_t*>("GBIX"), 4);
  guest::write32(block + 4, 8);
  guest::write32(block + 8, 0);
  guest::write32(block + 12, 0);
  guest::write_bytes(block + 16, reinterpret_cast<const uint8_t*>("PVRT"), 4);
  guest::write32(block + 20, 2 * tw * th + 40);
  guest::write32(block + 24, 0x900);
  guest::write16(block + 28, static_cast<uint16_t>(tw));
  guest::write16(block + 30, static_cast<uint16_t>(th));

  // Drawing pass.
  uint32_t x = 0, y = 0;
  for (uint32_t i = 0; i < kMaxTextBytes;) {
    const uint8_t b = guest::read8(text + i);
    if (b == 0)
      break;
    if ((b & 0x80) != 0) {
      const uint8_t second = guest::read8(text + i + 1);
      if (second == 0)
        break;
      const auto code = static_cast<int16_t>(b << 8 | second);
      // One character without a glyph gives up the whole line. The image block is the only
      // allocation so far.
      if (fontGlyphGet(gptr<raw_word<unsigned, float>>(glyph), code) < 0) {
        free(gptr<void>(block));
        return carried::result(testing, 0u);
      }
      textGlyphCopy(gptr<unsigned char>(glyph), static_cast<int>(block + 32), x, y, static_cast<uint16_t>(tw),
                    0xFFFE);
      x += kCell;
      i += 2;
      continue;
    }
    if (b == kLineBreak) {
      x = 0;
      y += kCell;
    }
    ++i;
  }

  // Allocated after the drawing, so a missing glyph has no record to release.
  const uint32_t record = syMalloc(kTextLineSize);
  if (record == 0) {
    syFree(gptr<void>(block));
    return carried::result(testing, 0u);
  }
  const uint32_t index = free_index();
  guest::write32(record + kTextLineIndexField, index);
  njSetTextureName(gptr<uint32_t>(record + kTextLineName), block, index, 0x40800000);
  // The list points at the name inside the same record, so the record must not be moved or copied
  // to another address. Both must be filled before the list is loaded.
  guest::write32(record + kTextLineList, record + kTextLineName);
  guest::write32(record + kTextLineList + 4, 1);
  textureListLoad(record + kTextLineList);
  // Kept so that textLineFree can release the image.
  guest::write32(record + kTextLineImage, block);

  const float ff = static_cast<float>(static_cast<int32_t>(f)), hh = static_cast<float>(static_cast<int32_t>(h));
  float x0 = 0.0f, y0 = 0.0f;
  // Bits 0-1 place the line horizontally. For 0 and 3 the left edge is at the origin, for 1 the
  // right edge: a 48-dot line then runs from -48 to 0.
  switch (flags & 3) {
  case 1:
    x0 = -ff;
    break;
  case 2:
    x0 = -(ff * rdf(kTextLineKx));
    break;
  default:
    break;
  }
  // Bits 2-3 do the same vertically, with y growing upward: for 0 and 3 the line hangs from 0 down
  // to -hh, for 1 it stands on 0.
  switch (flags >> 2 & 3) {
  case 1:
    y0 = hh;
    break;
  case 2:
    y0 = rdf(kTextLineKy) * hh;
    break;
  default:
    break;
  }
  // Cuts off the unused part of the power-of-two texture: 48 dots in 64 texels give 0.75.
  const float ur = ff / static_cast<float>(static_cast<int32_t>(tw));
  const float vb = hh / static_cast<float>(static_cast<int32_t>(th));
  const float corners[4][4] = {{x0, y0, 0.0f, 0.0f}, {x0, y0 - hh, 0.0f, vb}, {x0 + ff, y0, ur, 0.0f},
                               {x0 + ff, y0 - hh, ur, vb}};
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t p = record + kTextLineCorners + 24 * k;
    wrf(p, corners[k][0]);
    wrf(p + 4, corners[k][1]);
    wrf(p + 8, 0.0f);
    wrf(p + 12, corners[k][2]);
    wrf(p + 16, corners[k][3]);
    guest::write32(p + 20, 0xFFFFFFFFu);
  }
  // Advances only on success, and from the index really used, so the next line starts its search
  // after this one.
  guest::write8(kTextLineIndex, static_cast<uint8_t>(next_index(index)));
  return carried::result(testing, record);
}

// Draws one glyph with thickened strokes: each set dot is also painted one to the right, one below
// and one diagonally. Clear dots leave the image untouched. The highest bit of a byte is the
// leftmost dot.
void textGlyphCopy_game(gptr<unsigned char> glyph, int texels, unsigned x, unsigned y, unsigned short width,
                        unsigned short mode) {
  CARRIED_ENTRY("textGlyphCopy_game", 0x8C06AAA0, glyph, texels, x, y, width, mode);
  carried::StackFrame frame(312);
  const auto image = static_cast<uint32_t>(texels);
  // Rows are width texels long, the texture's width and not the text's.
  const auto put = [&](uint32_t c, uint32_t r) { guest::write16(image + 2 * ((y + r) * width + x + c), mode); };
  for (uint32_t r = 0; r < kCell; ++r)
    for (uint32_t byte = 0; byte < 3; ++byte) {
      const uint8_t bits = guest::read8(glyph.addr + 3 * r + byte);
      for (uint32_t bit = 0; bit < 8; ++bit) {
        if ((bits & (0x80 >> bit)) == 0)
          continue;
        const uint32_t c = 8 * byte + bit;
        put(c, r);
        // The limit of 22 keeps the thickening inside the 24 by 24 cell. A dot in column 23
        // spreads only downward, so it cannot run into the next character or past the image.
        if (c <= 22)
          put(c + 1, r);
        if (r <= 22)
          put(c, r + 1);
        if (c <= 22 && r <= 22)
          put(c + 1, r + 1);
      }
    }
}

void textLineFree(gptr<uint32_t> line) {
  CARRIED_ENTRY("textLineFree", 0x8C06AEBC, line);
  if (line.addr == 0)
    return;
  // The image address and the texture list both live in the record, so the record is freed last.
  syFree(gptr<void>(guest::read32(line.addr + kTextLineImage)));
  njReleaseTexture(gptr<uint32_t>(line.addr + kTextLineList));
  syFree(gptr<void>(line.addr));
}

// Has the corner function turn the record's four corners into placed vertices on the frame, then
// draws them as one strip. A null line, such as a failed textLineTexture_game returns, draws
// nothing.
void textLineDraw(uint32_t mode, gptr<uint32_t> line, gptr<float> place, int32_t angle) {
  CARRIED_ENTRY("textLineDraw", 0x8C06AEE4, mode, line, place, angle);
  if (line.addr == 0)
    return;
  carried::StackFrame frame(368);
  const uint32_t vertices = frame.top() - 108;
  uint32_t colour = 0xFFFFFFFFu;
  if ((mode & 0x20000000u) != 0)
    colour = guest::read32(kSpriteColorA);
  else if ((mode & 0x10000000u) != 0)
    colour = guest::read32(kSpriteColorB);
  // Bits 1-3 of mode choose the corner variant and the screen orientation fills bit 0: mode 6 on a
  // vertical screen is slot 7.
  const uint32_t slot = (mode & 0xE) + (guest::read8(core::kVerticalScreen) != 0 ? 1 : 0);
  const uint32_t refused = carried::call(guest::read32(kSpriteCornerFuncs + 4 * slot),
                                         {place.addr, static_cast<uint32_t>(-angle),
                                          line.addr + kTextLineCorners, vertices, colour});
  // A nonzero answer from the corner function means that nothing is to be drawn.
  if (refused != 0)
    return;
  // A line whose texture did not load would draw with the current texture.
  if (njSetTextureNumG(static_cast<int32_t>(guest::read32(line.addr + kTextLineIndexField))) == -1)
    return;
  spriteMode(mode);
  njDrawTexture2DExStart(1);
  njDrawTexture2DExSetData(gptr<float>(vertices), 4);
  njDrawTexture2DExEnd();
}

} // namespace game
