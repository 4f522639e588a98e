// PowerVR texture encodings: description, extent, decoding and the palette.
#include "render/texture.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

// Copies the top bits into the low ones so the full range is reached: 31 gives 248 | 7 = 255, and
// 0 stays 0.
uint32_t widen5(uint32_t c) { return (c << 3) | (c >> 2); }
uint32_t widen6(uint32_t c) { return (c << 2) | (c >> 4); }

// Nothing is masked here, so each component must already be at most 255 or it spills into the next
// one.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// Spreads the low 16 bits of v to the even bit positions.
uint32_t spread(uint32_t v) {
  // Each step doubles the gaps between groups of bits, halving the group size from 8 to 1. For
  // example, binary 11 becomes 101.
  v &= 0xFFFF;
  v = (v | v << 8) & 0x00FF00FF;
  v = (v | v << 4) & 0x0F0F0F0F;
  v = (v | v << 2) & 0x33333333;
  v = (v | v << 1) & 0x55555555;
  return v;
}

// 4 to the power k, the texel count of a square level of side 2^k; k must stay below 32.
uint64_t pow4(uint32_t k) { return uint64_t{1} << (2 * k); }

uint16_t load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The 16-bit conversions of the non-palette formats; the refused formats never
// reach here, and anything else reads as ARGB1555 like the hardware's default.
using Convert = uint32_t (*)(uint16_t);
Convert converter(uint32_t format) {
  switch (format) {
  case pixel_argb4444:
    return argb4444;
  case pixel_rgb565:
    return rgb565;
  default:
    return argb1555;
  }
}

// Texels a texture's level 0 spans in memory. For a linear texture the last row
// ends at (height - 1) x stride + width, which passes height x stride when the
// stride is below the width.
uint64_t level0_texels(const TextureFormat& f) {
  if (f.twiddled)
    return uint64_t{f.height} * f.width;
  uint64_t rows = uint64_t{f.height} * f.stride;
  // The zero-height case keeps height - 1 from wrapping. With width 64, stride 32 and height 8,
  // rows is 256 but reach is 7 x 32 + 64 = 288.
  uint64_t reach = f.height == 0 ? 0 : (uint64_t{f.height} - 1) * f.stride + f.width;
  return std::max(rows, reach);
}

uint64_t extent_size(const TextureFormat& f) {
  uint64_t n = level0_texels(f);
  uint32_t levels = f.levels();
  if (f.vq) {
    // The code book holds 256 entries of 8 bytes, and one index byte then covers 2 x 2 texels,
    // hence n / 4.
    uint64_t size = 2048 + n / 4;
    // Smaller levels add their index bytes: for width 8 (4 levels) that is 1 + (16 - 1) / 3 = 6,
    // being 1 for 1x1, 1 for 2x2 and 4 for 4x4.
    if (levels > 1)
      size += 1 + (pow4(levels - 2) - 1) / 3;
    return size;
  }
  uint64_t bits = f.format == pixel_palette4 ? 4 : f.format == pixel_palette8 ? 8 : 16;
  uint64_t size = n * bits / 8;
  // The smaller levels of width 8 hold (64 - 1) / 3 = 21 texels, and 3 texels of padding precede
  // them: 24 texels, or 48 bytes at 16 bits each.
  if (f.mipmapped)
    size += ((pow4(levels - 1) - 1) / 3 + 3) * (f.format == pixel_palette8 ? 1 : 2);
  return size;
}

// Per-axis twiddle parts of a w x h level made of squares of side s: the
// index of (x, y) is column[x] + row[y].
void twiddle_axes(uint32_t w, uint32_t h, std::vector<uint32_t>& column, std::vector<uint32_t>& row) {
  // Sides must be nonzero powers of two. Only the longer axis ever leaves the first square, so its
  // square number can be added separately: in a 16 x 8 level, x = 8 starts the second square at
  // index 64.
  uint32_t s = std::min(w, h);
  uint32_t square = s * s;
  column.resize(w);
  row.resize(h);
  for (uint32_t x = 0; x < w; ++x)
    column[x] = square * (x / s) + (spread(x % s) << 1);
  for (uint32_t y = 0; y < h; ++y)
    row[y] = square * (y / s) + spread(y % s);
}

} // namespace

uint32_t argb1555(uint16_t t) {
  return rgba(widen5((t >> 10) & 31), widen5((t >> 5) & 31), widen5(t & 31), (t & 0x8000) ? 255 : 0);
}

uint32_t rgb565(uint16_t t) { return rgba(widen5(t >> 11), widen6((t >> 5) & 63), widen5(t & 31), 255); }

// Multiplying by 17 repeats the four bits in both halves of the byte: 8 becomes 0x88 and 15
// becomes 255.
uint32_t argb4444(uint16_t t) {
  return rgba(((t >> 8) & 15) * 17, ((t >> 4) & 15) * 17, (t & 15) * 17, ((t >> 12) & 15) * 17);
}

uint32_t argb8888(uint32_t w) { return rgba((w >> 16) & 255, (w >> 8) & 255, w & 255, w >> 24); }

// size must be a power of two, since the mask wraps coordinates beyond the edge. In a size of 8,
// (1, 2) gives 4 | 2 = 6.
uint32_t twiddle(uint32_t x, uint32_t y, uint32_t size) {
  uint32_t mask = size - 1;
  return spread(y & mask) | spread(x & mask) << 1;
}

uint32_t TextureFormat::levels() const {
  if (!mipmapped)
    return 1;
  uint32_t n = 1;
  // Width 8 stops at n = 4, for sides 8, 4, 2 and 1. The bound of 32 ends the loop for every
  // width.
  while (n < 32 && (uint64_t{1} << (n - 1)) < width)
    ++n;
  return n;
}

// Fills a local copy first and assigns out only after the refusals below, which is what leaves out
// untouched on failure.
bool describe_texture(uint32_t tcw, uint32_t tsp, uint32_t stride, TextureFormat& out) {
  TextureFormat f;
  f.width = 8u << ((tsp >> 3) & 7);
  f.height = 8u << (tsp & 7);
  f.format = (tcw >> 27) & 7;
  bool mipmapped = (tcw >> 31) & 1;
  bool linear = false;
  // The selector lands on multiples of 16 entries for 4-bit texels and of 256 for 8-bit ones, so
  // base plus index never passes entry 1023.
  if (f.format == pixel_palette4 || f.format == pixel_palette8) {
    // Bit 26 is part of the palette selector here: palette textures are always twiddled.
    f.palette = f.format == pixel_palette4 ? (tcw >> 17) & 0x3F0 : (tcw >> 17) & 0x300;
    f.twiddled = 1;
    f.mipmapped = mipmapped;
    f.stride = 0;
  } else if (!((tcw >> 26) & 1)) {
    f.twiddled = 1;
    f.mipmapped = mipmapped;
    f.palette = 0;
    f.stride = 0;
  } else {
    linear = true;
    f.twiddled = 0;
    f.mipmapped = 0;
    f.palette = 0;
    f.stride = ((tcw >> 25) & 1) ? stride : f.width;
  }
  // A mipmapped texture is square, so the height field is ignored in favour of the width.
  if (f.twiddled && f.mipmapped)
    f.height = f.width;
  f.vq = (tcw >> 30) & 1;
  // The address field counts 8-byte units.
  f.address = (tcw & 0x1FFFFF) * 8;

  if (f.format == pixel_yuv422 || f.format == pixel_bump || f.format == pixel_reserved)
    return false;
  if ((f.format == pixel_palette4 || f.format == pixel_palette8) && (f.mipmapped || f.vq))
    return false;
  if (linear && (f.vq || f.stride == 0))
    return false;
  out = f;
  return true;
}

void texture_extent(const TextureFormat& format, uint32_t& address, uint32_t& size) {
  address = format.address;
  // The size is computed in 64 bits and saturates rather than wrapping to a small range.
  size = static_cast<uint32_t>(std::min<uint64_t>(extent_size(format), UINT32_MAX));
}

bool decode_texture(const TextureFormat& f, uint32_t level, const uint8_t* vram, size_t vram_size,
                    const uint32_t* palette, std::vector<uint32_t>& out) {
  // Both checks come before the resize, so a refusal leaves out as it was. The sum is 64-bit and
  // cannot wrap at the top of the address range.
  if (uint64_t{f.address} + extent_size(f) > vram_size)
    return false;
  uint32_t levels = f.levels();
  if (level >= levels)
    return false;
  uint32_t w = std::max(f.width >> level, 1u);
  uint32_t h = std::max(f.height >> level, 1u);
  out.resize(size_t{w} * h);
  const uint8_t* base = vram + f.address;
  std::vector<uint32_t> column, row;

  if (f.vq) {
    // Levels are stored smallest first. The 1x1 level has its own case because levels - 2 - level
    // would wrap below zero there; the 2x2 level follows at index 1.
    uint64_t m = (!f.mipmapped || level == levels - 1) ? 0 : 1 + (pow4(levels - 2 - level) - 1) / 3;
    const uint8_t* index = base + 2048 + m;
    uint32_t across = (f.width >> level) > 1 ? w / 2 : 1;
    uint32_t down = (f.height >> level) > 1 ? h / 2 : 1;
    twiddle_axes(across, down, column, row);
    Convert convert = converter(f.format);
    for (uint32_t y = 0; y < h; ++y) {
      uint32_t by = std::min(y / 2, down - 1);
      for (uint32_t x = 0; x < w; ++x) {
        uint32_t bx = std::min(x / 2, across - 1);
        uint32_t entry = index[column[bx] + row[by]];
        // An entry stores its 2 x 2 texels column by column: x = 1, y = 0 is the third texel, at
        // byte 4.
        out[size_t{y} * w + x] = convert(load16(base + 8 * entry + 2 * ((x & 1) * 2 + (y & 1))));
      }
    }
    return true;
  }

  uint64_t o = 0;
  // The same sum as in extent_size, taken over the levels smaller than this one; the 1x1 level
  // thus starts after the 3 padding texels.
  if (f.mipmapped)
    o = ((pow4(levels - 1 - level) - 1) / 3 + 3) * (f.format == pixel_palette8 ? 1 : 2);
  const uint8_t* texels = base + o;
  if (f.twiddled)
    twiddle_axes(w, h, column, row);

  if (f.format == pixel_palette8 || f.format == pixel_palette4) {
    const uint32_t* entries = palette + f.palette;
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        uint32_t i = column[x] + row[y];
        // Two 4-bit texels share a byte, the even index in the low half.
        uint32_t index = f.format == pixel_palette8 ? texels[i] : (texels[i / 2] >> ((i & 1) * 4)) & 15;
        out[size_t{y} * w + x] = entries[index];
      }
    return true;
  }

  Convert convert = converter(f.format);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // column and row stay empty for a linear texture, so they may be read only when twiddled is
      // set.
      uint64_t i = f.twiddled ? uint64_t{column[x]} + row[y] : uint64_t{y} * f.stride + x;
      out[size_t{y} * w + x] = convert(load16(texels + 2 * i));
    }
  return true;
}

// The three 16-bit modes use only the low half of each palette word; mode 3 uses all 32 bits.
void unpack_palette(const uint32_t* palette_ram, uint32_t pal_ram_ctrl, uint32_t* out) {
  switch (pal_ram_ctrl & 3) {
  case 0:
    for (int i = 0; i < 1024; ++i)
      out[i] = argb1555(static_cast<uint16_t>(palette_ram[i]));
    break;
  case 1:
    for (int i = 0; i < 1024; ++i)
      out[i] = rgb565(static_cast<uint16_t>(palette_ram[i]));
    break;
  case 2:
    for (int i = 0; i < 1024; ++i)
      out[i] = argb4444(static_cast<uint16_t>(palette_ram[i]));
    break;
  default:
    for (int i = 0; i < 1024; ++i)
      out[i] = argb8888(palette_ram[i]);
    break;
  }
}

} // namespace render
