// The PowerVR texture encodings: describing a texture from its header words,
// the bytes it occupies in video memory, and decoding one level to RGBA.
//
// Decoded texels and palette entries are RGBA8 words: red in bits 7-0, green
// 15-8, blue 23-16, alpha 31-24. All functions here are pure: they read video
// memory and the palette only through the pointers they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// Pixel formats of the texture control word, bits 29-27.
enum PixelFormat : uint32_t {
  pixel_argb1555 = 0,
  pixel_rgb565 = 1,
  pixel_argb4444 = 2,
  pixel_yuv422 = 3,
  pixel_bump = 4,
  pixel_palette4 = 5,
  pixel_palette8 = 6,
  pixel_reserved = 7,
};

struct TextureFormat {
  uint32_t address = 0; // byte offset in video memory (64-bit path order)
  uint32_t width = 8;   // texels of level 0
  uint32_t height = 8;
  uint32_t format = 0;  // PixelFormat
  uint8_t twiddled = 1; // texels in twiddled (Morton) order
  uint8_t vq = 0;       // vector-quantised
  uint8_t mipmapped = 0;
  uint32_t stride = 0;  // texels per row of a linear texture; 0 when twiddled
  uint32_t palette = 0; // first palette entry of a palette texture

  // Mipmap levels: the smallest n with 2^(n-1) >= width when mipmapped, else 1.
  uint32_t levels() const;
  bool operator==(const TextureFormat&) const = default;
};

// Describes the texture of a header's texture control word and TSP word; stride
// is the linear-texture stride in texels. False, with out untouched, for an
// encoding decode_texture does not read.
bool describe_texture(uint32_t tcw, uint32_t tsp, uint32_t stride, TextureFormat& out);

// The byte range of the whole texture (all levels, code book included).
void texture_extent(const TextureFormat& format, uint32_t& address, uint32_t& size);

// Decodes one level (0 the largest) into out, resized to its w x h texels, rows
// from the top. palette is the frame's 1,024 unpacked entries. False, with out
// untouched, when the texture does not lie inside video memory or the level does
// not exist.
bool decode_texture(const TextureFormat& format, uint32_t level, const uint8_t* vram, size_t vram_size,
                    const uint32_t* palette, std::vector<uint32_t>& out);

// Unpacks the 1,024 palette RAM words by PAL_RAM_CTRL & 3 into RGBA8 words.
void unpack_palette(const uint32_t* palette_ram, uint32_t pal_ram_ctrl, uint32_t* out);

// Texel conversions to RGBA8.
uint32_t argb1555(uint16_t texel);
uint32_t rgb565(uint16_t texel);
uint32_t argb4444(uint16_t texel);
uint32_t argb8888(uint32_t word);

// Twiddled (Morton) index of (x, y) in a square of size x size texels: bit 2k
// is bit k of y, bit 2k + 1 is bit k of x.
uint32_t twiddle(uint32_t x, uint32_t y, uint32_t size);

} // namespace render
