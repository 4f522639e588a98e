// The driver's own texture checks: a surface descriptor from a texture's
// attribute word, the video memory each kind of surface takes, and the
// transfers of codebooks, texel rectangles and video memory back to RAM.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Surface descriptor fields.
constexpr uint32_t kType = 0, kDepth = 4, kPixel = 8, kWidth = 12, kHeight = 16, kBytes = 20, kFlags = 24,
                   kAddress = 28;
// These bits share the flags word with the two size codes in its low six bits and with bits 25 and
// 26 from format_flags, so a new flag must avoid all of them.
constexpr uint32_t kMipmapped = 0x80000000u, kVq = 0x40000000u, kPalettized = 0x8000u;

// 8 -> 0 ... 1024 -> 7; false for a side that is not one of them.
bool size_code(uint32_t side, uint32_t& code) {
  for (code = 0; code < 8; ++code)
    if (side == 8u << code)
      return true;
  // A refused side still leaves a defined code, because kmtex_CheckTextureFormat goes on to build
  // the flags word after a failure.
  code = 0;
  return false;
}

// Takes the high byte of the attribute word. A format with no case gets no flags, and FUN_8c036d70
// then sizes it as plain texels.
uint32_t format_flags(uint32_t f) {
  switch (f) {
  case 2:
  case 0x0F:
    return kMipmapped;
  case 0x12:
    return kMipmapped | 0x100;
  case 3:
  case 0x10:
    return kVq;
  case 4:
  case 0x11:
    return kMipmapped | kVq;
  case 5:
  case 7:
    return kPalettized;
  case 6:
  case 8:
    return kMipmapped | kPalettized;
  case 9:
    return 1u << 26;
  case 11:
    return 1u << 26 | 1u << 25;
  default:
    return 0;
  }
}

// Sums the mipmap levels below the top: a, b halve while `more` holds.
template <class More> uint32_t levels(uint32_t& a, uint32_t& b, More more) {
  // The smaller side is tested before each level is added. Since a and b are references, they come
  // back as the first level not counted, and the callers add that one themselves. From 4 by 4 with
  // a limit of 2 the sum is 16 + 4 = 20, and both sides return as 1.
  uint32_t c = 0;
  while (more(a < b ? a : b)) {
    c += a * b;
    a >>= 1;
    b >>= 1;
  }
  return c;
}

} // namespace

uint32_t kmtex_GetTextureLevel(int32_t width, int32_t height) {
  CARRIED_ENTRY("kmtex_GetTextureLevel", 0x8C036C48, width, height);
  // The smaller side decides, so 16 by 64 gives level 4. A side of 8 has no case of its own: it
  // takes the preset 3, as does a side that isn't listed.
  const int32_t s = width < height ? width : height;
  uint32_t level = 3;
  switch (s) {
  case 1:
    level = 0;
    break;
  case 2:
    level = 1;
    break;
  case 4:
    level = 2;
    break;
  case 16:
    level = 4;
    break;
  case 32:
    level = 5;
    break;
  case 64:
    level = 6;
    break;
  case 128:
    level = 7;
    break;
  case 256:
    level = 8;
    break;
  case 512:
    level = 9;
    break;
  case 1024:
    level = 10;
    break;
  default:
    break;
  }
  return carried::result(testing, level);
}

uint32_t FUN_8c036de0(uint32_t surface) {
  CARRIED_ENTRY("FUN_8c036de0", 0x8C036DE0, surface);
  const uint32_t w = rd(surface + kWidth), h = rd(surface + kHeight);
  uint32_t c = w * h;
  if (rd(surface + kFlags) & kMipmapped) {
    uint32_t a = w >> 1, b = h >> 1;
    c += levels(a, b, [](uint32_t m) { return m >= 2; });
    // A square chain ends at 1 by 1, which is counted as four texels. A mipmapped 8 by 8 surface
    // comes to 64 + 20 + 4 = 88 texels, or 176 bytes at depth 1.
    c += a == b ? 4 : a * b;
  }
  return carried::result(testing, rd(surface + kDepth) == 1 ? c << 1 : c << 2);
}

uint32_t FUN_8c036eb6(uint32_t surface) {
  CARRIED_ENTRY("FUN_8c036eb6", 0x8C036EB6, surface);
  const uint32_t w = rd(surface + kWidth), h = rd(surface + kHeight);
  const bool four_bit = rd(surface + kPixel) == 0x28000000;
  uint32_t c = w * h;
  if (rd(surface + kFlags) & kMipmapped) {
    uint32_t a = w >> 1, b = h >> 1;
    c += levels(a, b, [](uint32_t m) { return m > 1; });
    // The constant pads the chain, and is larger for four-bit texels because the total is halved
    // below. For a mipmapped 8 by 8 surface, 64 + 20 + 1 + 11 = 96 bytes at one byte a texel, and
    // (85 + 43) / 2 = 64 at four bits.
    c += (a == b ? 1 : a * b) + (four_bit ? 43 : 11);
  }
  if (!four_bit)
    return carried::result(testing, c);
  // Halving a single texel would give zero bytes, so it is kept at one.
  return carried::result(testing, c == 1 ? 1u : c >> 1);
}

uint32_t FUN_8c036e32(uint32_t surface) {
  CARRIED_ENTRY("FUN_8c036e32", 0x8C036E32, surface);
  const uint32_t w = rd(surface + kWidth), h = rd(surface + kHeight);
  // One index byte stands for a block of 2 by 2 texels, hence both sides are halved here and the
  // first mipmap level below starts at a quarter. The 2048 added at the end is the codebook.
  uint32_t c = (w >> 1) * (h >> 1);
  if (rd(surface + kFlags) & kMipmapped) {
    uint32_t a = w >> 2, b = h >> 2;
    c += levels(a, b, [](uint32_t m) { return m > 1; });
    c += (a == b ? 2 : a * b) + 10;
  } else if (w == 8 && h == 8) {
    // Brings the 16 index bytes up to 32, the same as the mipmapped 8 by 8 case: 16 + 4 + 2 + 10.
    c += 16;
  }
  return carried::result(testing, 2048 + c);
}

uint32_t FUN_8c036f5c(uint32_t surface) {
  CARRIED_ENTRY("FUN_8c036f5c", 0x8C036F5C, surface);
  const uint32_t w = rd(surface + kWidth), h = rd(surface + kHeight);
  const uint32_t level = kmtex_GetTextureLevel(static_cast<int32_t>(w), static_cast<int32_t>(h));
  uint32_t c = (w >> 1) * (h >> 1);
  if (rd(surface + kFlags) & kMipmapped) {
    uint32_t a = w >> 2, b = h >> 2;
    c += levels(a, b, [](uint32_t m) { return m >= 2; });
    // The codebook size comes from a table of 32-bit words indexed by level, so level 6 reads at
    // offset 24. Mipmapped surfaces have a table of their own.
    c += (a == b ? 2 : a * b) + rd(kSmallVqCodebookMipmapped + 4 * level) + 10;
  } else {
    c += rd(kSmallVqCodebook + 4 * level);
  }
  return carried::result(testing, c);
}

void FUN_8c036d70(uint32_t surface) {
  CARRIED_ENTRY("FUN_8c036d70", 0x8C036D70, surface);
  const uint32_t flags = rd(surface + kFlags);
  uint32_t bytes;
  // Type 3 must be tested first: its formats 0x10 and 0x11 also carry kVq and would otherwise be
  // charged the full 2048-byte codebook.
  if (rd(surface + kType) == 3)
    bytes = FUN_8c036f5c(surface);
  else if (flags & kVq)
    bytes = FUN_8c036e32(surface);
  else if (flags & kPalettized)
    bytes = FUN_8c036eb6(surface);
  else
    bytes = FUN_8c036de0(surface);
  wr(surface + kBytes, bytes);
}

uint32_t kmtex_CheckTextureFormat(uint32_t surface, uint32_t width, uint32_t height, uint32_t attribute) {
  CARRIED_ENTRY("kmtex_CheckTextureFormat", 0x8C036940, surface, width, height, attribute);
  const uint32_t m = attribute & 0xFF00, f = m >> 8, p = attribute & 0xFF;
  // A failed check only sets the status to 4. The remaining fields and the byte count are still
  // written.
  uint32_t status = 0;
  // Setting bit 8 lets one comparison match both 0x1000 and 0x1100, the two small-codebook
  // formats.
  wr(surface + kType, (m | 0x100) == 0x1100 ? 3 : 2);
  wr(surface + kDepth, 1);
  // The palettized formats fix the pixel field themselves and ignore the low attribute byte. For
  // the others that byte goes in from bit 27, so 2 becomes 0x10000000.
  if (f == 7 || f == 8)
    wr(surface + kPixel, 0x30000000);
  else if (f == 5 || f == 6)
    wr(surface + kPixel, 0x28000000);
  else if (p <= 4)
    wr(surface + kPixel, p << 27);
  else
    status = 4;
  wr(surface + kWidth, width);
  wr(surface + kHeight, height);
  uint32_t u = 0, v = 0;
  if (!size_code(width, u))
    status = 4;
  if (!size_code(height, v))
    status = 4;
  wr(surface + kFlags, 0);
  // The width code sits in bits 3 to 5 and the height code in bits 0 to 2: 64 by 32 gives 3 << 3 |
  // 2 = 0x1A.
  wr(surface + kFlags, format_flags(f) | u << 3 | v);
  // Reads the type, depth, pixel, sides and flags back from the descriptor, so it has to follow
  // all the writes above.
  FUN_8c036d70(surface);
  const bool rectangular_allowed = f == 5 || f == 7 || f == 9 || f == 11 || f == 13;
  if (width != height && !rectangular_allowed)
    status = 4;
  return carried::result(testing, status);
}

uint32_t kmLoadVQCodebook(uint32_t surface, uint32_t source, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmLoadVQCodebook", 0x8C034AC0, surface, source, f4, f5, f6, f7);
  const uint32_t flags = rd(surface + kFlags);
  uint32_t bytes;
  if (rd(surface + kType) == 3) {
    const int32_t w = static_cast<int32_t>(rd(surface + kWidth));
    // The width is passed for both sides, so the height has no say in the codebook size.
    const uint32_t level = kmtex_GetTextureLevel(w, w);
    bytes = rd((flags & kMipmapped ? kSmallVqCodebookMipmapped : kSmallVqCodebook) + 4 * level);
  } else if (flags & kVq) {
    bytes = 2048;
  } else {
    return carried::result(testing, 4u);
  }
  // The codebook goes to the very start of the surface's memory.
  kmyCopyToTexture(rd(surface + kAddress), source, bytes, 0, f4, f5, f6, f7, 0);
  return carried::result(testing, 0u);
}

uint32_t kmLoadRectangleTexturePart(uint32_t surface, uint32_t source, uint32_t width, uint32_t lines, uint32_t dx,
                                    uint32_t dy, uint32_t sx, uint32_t sy, uint32_t stride, float f4, float f5,
                                    float f6, float f7) {
  CARRIED_ENTRY("kmLoadRectangleTexturePart", 0x8C0349E0, surface, source, width, lines, dx, dy, sx, sy, stride, f4, f5,
                f6, f7);
  // Bit 26 must be set, and the mipmap, VQ and palette bits clear. Of the formats format_flags
  // knows, only 9 and 11 pass.
  if ((rd(surface + kFlags) & 0xC4008000u) != 0x04000000u)
    return carried::result(testing, 4u);
  uint32_t pitch = width * 2;
  // With a stride of zero the source lines are packed at the part's own width, and sx and sy are
  // ignored.
  if (stride != 0) {
    pitch = stride * 2;
    // The offset is rounded down to a multiple of four bytes. A stride of 64 with sy 2 and sx 4
    // gives 2 * 128 + 8 = 264.
    source += (sy * pitch + sx * 2) & ~3u;
  }
  // Destination lines are spaced by the surface's full width, at two bytes a texel, whatever the
  // width of the part.
  const uint32_t row = rd(surface + kWidth) * 2;
  uint32_t dst = rd(surface + kAddress) + dy * row + dx * 2;
  for (uint32_t k = 0; k < lines; ++k) {
    kmyCopyToTexture(dst, source, width * 2, 0, f4, f5, f6, f7, 0);
    source += pitch & ~3u;
    dst += row;
  }
  return carried::result(testing, 0u);
}

uint32_t kmyCopyFromTexture(uint32_t dst, uint32_t texture, uint32_t count) {
  CARRIED_ENTRY("kmyCopyFromTexture", 0x8C037E60, dst, texture, count);
  // An empty copy is refused with kRefused and does not count as a success.
  if (count == 0)
    return carried::result(testing, kRefused);
  kmyMemCopy(dst, kVram64 + texture, count);
  return carried::result(testing, 0u);
}

} // namespace game
