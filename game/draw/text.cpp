// Bitmap-font text: one textured quad per character of a zero-terminated
// string, advancing by the font's per-character widths along the step vectors
// that a step function chooses by the scale bit and the screen orientation.
#include <vector>

#include "game/core/globals.h"
#include "game/draw/common.h"

namespace game {

using namespace draw;

namespace {

// The width of character byte c, the byte taken as signed.
uint32_t width_address(uint8_t c) {
  // The table starts at the space, four bytes per entry: 'A' (65) is entry 33, at byte offset 132.
  // Bytes from 0x80 count as negative, so 0x80 gives -160 and an address 640 bytes before the
  // table's base.
  return kFontWidthEntries + static_cast<uint32_t>(4 * (static_cast<int8_t>(c) - 32));
}
float width_of(uint8_t c) { return rdf(width_address(c)); }

// The step vectors of one step function: A = (ax, ay) the advance per width
// unit, B = (bx, by) the cell-height vector.
void steps(uint32_t k, int32_t angle, int32_t turn, float along, float across, gptr<float> a, gptr<float> b,
           bool vertical) {
  // Each step function has two constants side by side at k. The first scales the advance, and the
  // two together give the cell-height vector.
  const float kk = rdf(k), kp = rdf(k + 4);
  const float ka = along * kk, kb = across * kp, kc = across * kk;
  // The test is on angle alone, without turn. Unrotated text gets exact axis vectors with true
  // zeros, while rotated text goes through sine and cosine. For vertical text turn is a quarter
  // turn (0x4000), so a small angle gives nearly the same vectors as the fixed case: A along y and
  // B along x.
  if (angle != 0) {
    const float s = njSin(angle + turn), c = njCos(angle + turn);
    wrf(a.addr, c * ka);
    wrf(a.addr + 4, s * ka);
    wrf(b.addr, s * kb);
    wrf(b.addr + 4, c * kc);
    return;
  }
  wrf(a.addr, vertical ? 0.0f : ka);
  wrf(a.addr + 4, vertical ? ka : 0.0f);
  wrf(b.addr, vertical ? kb : 0.0f);
  wrf(b.addr + 4, vertical ? 0.0f : kc);
}

// A place holds x, y and z, then the two scales at 12 and 16. Only the scaled step functions need
// those last two floats.
float scale_x(gptr<float> place) { return rdf(place.addr + 12); }
float scale_y(gptr<float> place) { return rdf(place.addr + 16); }

} // namespace

// Reads nothing from place, but keeps the parameter because textDraw calls its step function
// through a table with the same four arguments for each.
void textSteps(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b) {
  CARRIED_ENTRY("textSteps", 0x8C06A5C0, place, angle, a, b);
  steps(kTextStepsK, angle, 0, 1.0f, 1.0f, a, b, false);
}

void textStepsVertical(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b) {
  CARRIED_ENTRY("textStepsVertical", 0x8C06A540, place, angle, a, b);
  steps(kTextStepsVerticalK, angle, 0x4000, 1.0f, 1.0f, a, b, true);
}

void textStepsScaled(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b) {
  CARRIED_ENTRY("textStepsScaled", 0x8C06A6DC, place, angle, a, b);
  steps(kTextStepsScaledK, angle, 0, scale_x(place), scale_y(place), a, b, false);
}

// Scales the advance by the x scale and the cell height by the y scale, as in the horizontal case,
// although the advance now runs down the screen.
void textStepsVerticalScaled(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b) {
  CARRIED_ENTRY("textStepsVerticalScaled", 0x8C06A630, place, angle, a, b);
  steps(kTextStepsVerticalScaledK, angle, 0x4000, scale_x(place), scale_y(place), a, b, true);
}

// Adds up the character widths and applies one constant at the end. An empty string gives 0, and a
// string without its end is measured up to kMaxTextBytes. Neither the scale nor the place enters
// the result.
float textWidth(gptr<uint8_t> text) {
  CARRIED_ENTRY("textWidth", 0x8C06A774, text);
  float sum = 0.0f;
  for (uint32_t i = 0; i < kMaxTextBytes; ++i) {
    const uint8_t c = guest::read8(text.addr + i);
    if (c == 0)
      break;
    sum += width_of(c);
  }
  return carried::result(testing, sum * rdf(kTextWidthK));
}

// Works in two passes. The first reads all widths, because the alignment shift needs the total
// before the first quad can be placed; the second draws the characters and moves the pen by the
// stored widths.
void textDraw(uint32_t mode, gptr<uint8_t> text, gptr<float> place, int32_t angle) {
  CARRIED_ENTRY("textDraw", 0x8C06A7A4, mode, text, place, angle);
  carried::StackFrame frame(408);
  const uint32_t s = frame.top();
  // Frame layout: the two step vectors take 8 bytes each, followed at v by four vertices of 24
  // bytes.
  const uint32_t b = s - 152, a = s - 144, v = s - 136;
  // Bit 1 of mode selects the scaled functions and the screen orientation fills bit 0, so mode 2
  // on a vertical screen gives slot 3.
  const uint32_t slot = (mode & 2) + (guest::read8(core::kVerticalScreen) != 0 ? 1 : 0);
  // Fills the vectors at a and b, so it has to run before they are read further down.
  carried::call(guest::read32(kTextStepFuncs + 4 * slot), {place.addr, static_cast<uint32_t>(angle), a, b});

  // The width pass. The guest buffer holds 40 widths and the formatted-text
  // buffer follows it, so the widths of a longer string go to the host and
  // the string's bytes stay as they are.
  std::vector<float> beyond;
  float sum = 0.0f;
  uint32_t n = 0;
  for (; n < kMaxTextBytes; ++n) {
    const uint8_t c = guest::read8(text.addr + n);
    if (c == 0)
      break;
    const float w = width_of(c);
    if (n < kTextWidthCount)
      wrf(kTextWidthBuffer + 4 * n, w);
    else
      beyond.push_back(w);
    sum += w;
  }
  if (n == kMaxTextBytes) {
    static bool said = false;
    core::sayOnce(said, "a text of 4096 bytes without its end was drawn up to there");
  }
  // Two 2-bit fields of mode pick factors from the same table: bits 8-9 along the text and bits
  // 10-11 across it. Mode 0x600 uses entry 2 along and entry 1 across.
  const float hf = rdf(kTextAlign + 4 * (mode >> 8 & 3));
  const float vf = rdf(kTextAlign + 4 * (mode >> 10 & 3));

  spriteMode(mode);
  njSetTexture(gptr<uint32_t>(kCommonTexlist));
  // The texture number in bits 16-21 counts only when bit 23 is set: 0x830000 selects texture 3,
  // 0x030000 selects texture 0.
  njSetTextureNum((mode & 0x800000u) != 0 ? mode >> 16 & 0x3F : 0);
  uint32_t colour = 0xFFFFFFFFu;
  // Bit 29 wins when both colour bits are set; with neither, the quads are plain white.
  if ((mode & 0x20000000u) != 0)
    colour = guest::read32(kSpriteColorA);
  else if ((mode & 0x10000000u) != 0)
    colour = guest::read32(kSpriteColorB);
  njDrawTexture2DExStart(1);

  const float ax = rdf(a), ay = rdf(a + 4), bx = rdf(b), by = rdf(b + 4);
  // The shift along the text is the total width times the factor, in the same units as the
  // advance, so it follows the text's rotation and scale.
  const float t = sum * hf;
  const float tx = t * ax, ty = t * ay;
  float x = std::fma(vf, bx, tx + rdf(place.addr));
  float y = std::fma(vf, by, ty + rdf(place.addr + 4));
  const float z = rdf(place.addr + 8);
  const float ku = rdf(kTextCellU), kv = rdf(kTextCellV);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t c = guest::read8(text.addr + i);
    const float w = i < kTextWidthCount ? rdf(kTextWidthBuffer + 4 * i) : beyond[i - kTextWidthCount];
    const float wx = ax * w, wy = ay * w;
    const float nx = x + wx, ny = y + wy;
    // A space draws no quad but still moves the pen by its width.
    if (c != 32) {
      // The font sheet has 16 characters to a row, starting at the space: 'A' (65) is column 1,
      // row 2.
      const int32_t code = static_cast<int8_t>(c);
      const uint32_t column = static_cast<uint32_t>(code) & 15;
      const uint32_t row = static_cast<uint32_t>(code - 32) >> 4;
      const float ul = ku * static_cast<float>(column);
      // The right edge comes from the character's own width rather than the full cell, so quad and
      // texture narrow together.
      const float ur = std::fma(w, ku, ul);
      const float vt = kv * static_cast<float>(static_cast<int32_t>(row));
      const float vb = vt + kv;
      // Corners go in strip order: start, start plus height, end, end plus height. Another order
      // would fold the quad.
      const float corners[4][4] = {
          {x, y, ul, vt}, {x + bx, y + by, ul, vb}, {nx, ny, ur, vt}, {nx + bx, ny + by, ur, vb}};
      for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t p = v + 24 * k;
        wrf(p, corners[k][0]);
        wrf(p + 4, corners[k][1]);
        wrf(p + 8, z);
        wrf(p + 12, corners[k][2]);
        wrf(p + 16, corners[k][3]);
        guest::write32(p + 20, colour);
      }
      njDrawTexture2DExSetData(gptr<float>(v), 4);
    }
    x = nx;
    y = ny;
  }
  njDrawTexture2DExEnd();
}

} // namespace game
