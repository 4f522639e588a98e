// The boot-ROM font: the byte offset of a glyph within the font for a code
// (single-byte, or two-byte Shift-JIS) and a font kind, and a glyph's size.
#include "runtime/guest.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

// Finds by arithmetic alone where a glyph's bitmap lies; the font data itself is not read.
// syBtFntGetAddr picks one of three lookups by kind, and the general one first classes the code
// with syBtFntCheckCode, which decides between the narrow glyphs, the two wide areas and a
// fallback. Two-byte codes go through syBtFntSjis2Jis, whose row and cell give the glyph's index.
// Glyphs are packed at one bit per pixel: 36 bytes for 12 by 24, 72 for 24 by 24, 128 for 32 by
// 32.
constexpr uint32_t kBlank = 0x2880;     // the full-width blank, JIS 0x2121
// Seven rows of 94 wide glyphs come before this area: 10368 + 72 * 7 * 94 = 57744.
constexpr uint32_t kWideLevel1 = 57744; // wide glyphs from JIS row 0x30 on
constexpr uint32_t kGaiji = 518400;
constexpr uint32_t kIcons = 519984;
constexpr uint32_t kOutside = 0xFFFF81AC;

// The wide-glyph offset of a two-byte code of the given class.
uint32_t wide_offset(unsigned short code, int32_t cls) {
  const uint32_t jis = syBtFntSjis2Jis(static_cast<short>(code));
  const uint32_t j1 = jis >> 8, j2 = jis & 0xFF;
  if (cls == 1)
    return kBlank + 72 * ((j1 - 0x21) * 94 + (j2 - 0x21));
  return kWideLevel1 + 72 * ((j1 - 0x30) * 94 + (j2 - 0x21));
}

// Only class 0 codes arrive here, so b is 0x20 to 0x7E or 0xA0 to 0xFF. Kind 0 puts 0xA0 in slot
// 96 (36 * 160 - 2304 = 3456), kinds 1 to 4 in slot 192 (6912).
uint32_t single_byte_offset(int32_t kind, uint32_t b) {
  if (kind == 8 || kind == 9)
    return kBlank;
  if (kind == 0) {
    if (b == 0x20)
      return kBlank;
    return b >= 0x80 ? 36 * b - 2304 : 36 * b - 1152;
  }
  if (kind >= 1 && kind <= 4) {
    if (b >= 0x80)
      return 36 * b + 1152;
    if (b == 0x20)
      return kBlank;
    // For kinds 1 to 4, 0x5C takes slot 95 (3420 / 36) and 0x7E takes slot 0, as it becomes 0x20
    // only after the blank test.
    if (b == 0x5C)
      return 3420;
    if (b == 0x7E)
      b = 0x20;
    return 36 * b - 1152;
  }
  return 128;
}

} // namespace

uint32_t syBtFntGetAddr(uint32_t kind, short code) {
  CARRIED_ENTRY("syBtFntGetAddr", 0x8C04B194, kind, code);
  uint32_t offset;
  if (kind == 6)
    offset = syBtFntGetIconAddr(raw_word<unsigned int, float>(6), code);
  else if (kind == 5)
    offset = syBtFntGetGaijAddr(raw_word<unsigned int, float>(5), code);
  else
    offset = syBtFntGetFontAddr(static_cast<int32_t>(kind), static_cast<unsigned short>(code));
  return carried::result(testing, offset);
}

uint32_t syBtFntGetGaijAddr(raw_word<unsigned int, float> kind, short code) {
  CARRIED_ENTRY("syBtFntGetGaijAddr", 0x8C04B1BE, kind, code);
  // The cast turns a negative code into a large one, so it gets the first glyph, like any code
  // from 22 up.
  const auto c = static_cast<uint16_t>(code);
  return carried::result(testing, c < 22 ? kGaiji + 72u * c : kGaiji);
}

uint32_t syBtFntGetIconAddr(raw_word<unsigned int, float> kind, short code) {
  CARRIED_ENTRY("syBtFntGetIconAddr", 0x8C04B1E0, kind, code);
  const auto c = static_cast<uint16_t>(code);
  return carried::result(testing, c <= 128 ? kIcons + 128u * c : kIcons);
}

uint32_t syBtFntGetFontAddr(int32_t kind, unsigned short code) {
  CARRIED_ENTRY("syBtFntGetFontAddr", 0x8C04B1FE, kind, code);
  const int32_t cls = syBtFntCheckCode(code);
  uint32_t offset;
  if (cls == 0) {
    offset = single_byte_offset(kind, code);
  } else if (cls == -1 || kind == 0 || kind == 1 || kind == 8 || kind == 9) {
    offset = kBlank;
  } else if (kind < 2 || kind > 4) {
    offset = kOutside;
  } else {
    // The highest class each kind covers; beyond it the geta mark stands in.
    const int32_t covered = kind - 1;
    // The lower bound sends class -2, a malformed or unassigned two-byte code, to the geta mark as
    // well.
    offset = cls >= 1 && cls <= covered ? wide_offset(code, cls) : wide_offset(0x81AC, 1);
  }
  return carried::result(testing, offset);
}

void syBtFntGetInfo(uint32_t kind, short code, gptr<tag_SYS_BT_FNT_INFO> info) {
  CARRIED_ENTRY("syBtFntGetInfo", 0x8C04B44C, kind, code, info);
  uint8_t width = 0, height = 0;
  if (kind <= 1) {
    width = 12;
    height = 24;
  } else if (kind <= 4) {
    const int32_t cls = syBtFntCheckCode(static_cast<unsigned short>(code));
    width = cls == 0 || cls == -1 ? 12 : 24;
    height = 24;
  } else if (kind == 5) {
    width = height = 24;
  } else if (kind == 6) {
    width = height = 32;
  }
  guest::write8(info.addr, width);
  guest::write8(info.addr + 1, height);
}

// Gives 0 for a printable single byte, -1 for any other single byte, 1 to 3 for the ranges of wide
// glyphs and -2 for the remaining two-byte codes.
int32_t syBtFntCheckCode(unsigned short code) {
  CARRIED_ENTRY("syBtFntCheckCode", 0x8C04B4D2, code);
  if (code <= 0xFF)
    return carried::result(testing, (code & 0x60) != 0 && code != 0x7F ? 0 : -1);
  const uint32_t high = code >> 8, low = code & 0xFF;
  if ((code & 0x8000) == 0 || high == 0x80 || (high >= 0xA0 && high <= 0xDF) || (code >= 0x8397 && code <= 0x889E) ||
      low == 0x7F || low < 0x40 || low > 0xFC)
    return carried::result(testing, -2);
  if (code < 0x8397)
    return carried::result(testing, 1);
  if (code < 0x9873)
    return carried::result(testing, 2);
  return carried::result(testing, code < 0xEAA5 ? 3 : -2);
}

uint32_t syBtFntSjis2Jis(short code) {
  CARRIED_ENTRY("syBtFntSjis2Jis", 0x8C04B59C, code);
  const auto c = static_cast<uint16_t>(code);
  if ((c & 0x8000) == 0)
    return carried::result(testing, 0x2121u);
  uint32_t h = c >> 8, t = c & 0xFF;
  if ((h & 0x60) == 0x60)
    h -= 0xB0;
  else if ((h & 0x60) == 0)
    h -= 0x70;
  else
    return carried::result(testing, 0x2121u);
  if (t > 0x7F)
    t -= 1;
  // A lead byte spans two JIS rows of 94 cells, split at t = 0x9E once the gap at 0x7F is closed.
  // For 0x889F, h is 0x18 and t is 0x9E, which gives 0x3021.
  const uint32_t j1 = t < 0x9E ? 2 * h - 1 : 2 * h, j2 = t < 0x9E ? t - 0x1F : t - 0x7D;
  return carried::result(testing, j1 << 8 | j2);
}

} // namespace game
