// Texture formats, sizes in video memory and surface creation.
#include <algorithm>

#include "sdk/ninja/native.h"
#include "sdk/ninja/texture.h"

namespace game::ninja {
namespace {

// These bits lie clear of bits 0 to 5, where njCheckTextureFormatLow puts the two side codes, so
// all of them can be combined in one flags word.
constexpr uint32_t kMipmapped = 0x80000000, kVq = 0x40000000, kNonTwiddled = 0x04000000, kStride = 0x02000000,
                   kPalettized = 0x8000;
constexpr uint32_t kPalette4 = 0x28000000, kPalette8 = 0x30000000;

uint32_t format_flags(uint32_t f) {
  switch (f) {
  case 2:
  case 0x12:
    return kMipmapped;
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
    return kNonTwiddled;
  case 11:
    return kNonTwiddled | kStride;
  case 0x13:
  case 0x15:
    return kVq | kPalettized;
  case 0x14:
  case 0x16:
    return kMipmapped | kVq | kPalettized;
  default:
    return 0;
  }
}

// The size code of a side, 0 for an invalid one.
uint32_t side_code(uint32_t n, bool& valid) {
  // 8 gives code 0, 16 gives 1 and 1024 gives 7.
  for (uint32_t code = 0; code < 8; ++code)
    if (n == (8u << code))
      return code;
  // The flag is only ever cleared, so one flag can serve both sides of a texture. It has to be
  // tested, because the 0 returned here is also the code of a side of 8.
  valid = false;
  return 0;
}

struct Dims {
  uint32_t w, h;
  bool mip, four_bit;
  int32_t level;
};

Dims dims(uint32_t d) {
  const uint32_t w = rd(d + surface::kWidth), h = rd(d + surface::kHeight);
  return {w, h, (rd(d + surface::kFlags) & kMipmapped) != 0, rd(d + surface::kPixelFormat) == kPalette4,
          njGetTextureLevel(w, h)};
}

// A word of a table by level; for a size without a level (already refused by
// the format check) 0.
uint32_t by_level(uint32_t table, int32_t level) {
  // Without the test a level of -1 would wrap to the offset 0xFFFFFFFC and read the word before
  // the table.
  return level < 0 ? 0 : rd(table + 4u * static_cast<uint32_t>(level));
}

} // namespace

// Shared by the size function and other users of small VQ textures, so that both see the same
// split. With mipmaps the index part has 10 bytes more than its table word.
void small_vq_parts(uint32_t d, uint32_t& codebook, uint32_t& index) {
  const Dims s = dims(d);
  if (s.mip) {
    codebook = by_level(kSvqCodebookMip, s.level);
    index = by_level(kSvqIndexMip, s.level) + 10;
  } else {
    codebook = by_level(kSvqCodebook, s.level);
    index = by_level(kSvqIndex, s.level);
  }
}

} // namespace game::ninja

namespace game {
using namespace ninja;

// The longer side decides: 64 by 256 gives level 8, while 100 by 100 gives -1 because 100 is no
// power of two. The largest side with a level is 1024, level 10.
int32_t njGetTextureLevel(uint32_t w, uint32_t h) {
  NINJA_ENTRY("njGetTextureLevel", 0x8C012532, w, h);
  const uint32_t s = std::max(w, h);
  for (int32_t level = 0; level <= 10; ++level)
    if (s == (1u << level))
      return carried::result(testing, level);
  return carried::result(testing, int32_t{-1});
}

uint32_t njTextureSize_Normal(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSize_Normal", 0x8C012A10, d);
  const Dims s = dims(d.addr);
  return carried::result(testing, s.mip ? by_level(kMipmapSizes, s.level) + 4 : s.w * s.h * 2);
}

uint32_t njTextureSize_VQ(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSize_VQ", 0x8C012A42, d);
  const Dims s = dims(d.addr);
  const uint32_t t = by_level(kMipmapSizes, s.level);
  // Without mipmaps 256 by 256 takes 2048 + 65536 / 4 = 18432 bytes. For 8 by 8 the division would
  // give 16, so the minimum of 32 is written out.
  const uint32_t bytes = s.mip ? 2048 + ((t + 4) >> 3) + 10 : 2048 + (s.w == 8 && s.h == 8 ? 32 : (s.w * s.h) >> 2);
  return carried::result(testing, bytes);
}

uint32_t njTextureSize_Palettized(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSize_Palettized", 0x8C012A90, d);
  const Dims s = dims(d.addr);
  const uint32_t t = by_level(kMipmapSizes, s.level);
  uint32_t bytes;
  if (s.mip)
    bytes = s.four_bit ? (40 + ((t + 4) >> 1)) >> 1 : 8 + ((t + 4) >> 1);
  else
    bytes = s.four_bit ? (s.w * s.h) >> 1 : s.w * s.h;
  return carried::result(testing, bytes);
}

uint32_t njTextureSize_SVQ(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSize_SVQ", 0x8C012ADA, d);
  uint32_t codebook, index;
  small_vq_parts(d.addr, codebook, index);
  return carried::result(testing, codebook + index);
}

uint32_t njTextureSize_VQPalette(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSize_VQPalette", 0x8C012B38, d);
  const Dims s = dims(d.addr);
  const uint32_t t = by_level(kMipmapSizes, s.level);
  // 8 by 8 again gets a fixed 32 bytes. A 4-bit 16 by 16 texture has 256 / 16 = 16 bytes and gets
  // 16 more, so it also comes to 2048 + 32 = 2080.
  const bool eight = s.w == 8 && s.h == 8;
  uint32_t bytes;
  if (s.mip)
    bytes = 2048 + (s.four_bit ? (t + 84) >> 5 : (t + 20) >> 4);
  else if (s.four_bit)
    bytes = 2048 + (eight ? 32 : (s.w * s.h) >> 4) + (s.w == 16 && s.h == 16 ? 16 : 0);
  else
    bytes = 2048 + (eight ? 32 : (s.w * s.h) >> 3);
  return carried::result(testing, bytes);
}

uint32_t njTextureSizeAddDummy(gptr<uint32_t> d) {
  NINJA_ENTRY("njTextureSizeAddDummy", 0x8C0125C0, d);
  const uint32_t flags = rd(d.addr + surface::kFlags);
  uint32_t bytes;
  // The type has to be tested first: small VQ textures carry the VQ flag too and would otherwise
  // be sized as ordinary VQ. For the same reason the test for both flags precedes the tests for
  // one.
  if ((rd(d.addr + surface::kType) & 0xFFFF) == 3)
    bytes = njTextureSize_SVQ(d);
  else if ((flags & kVq) && (flags & kPalettized))
    bytes = njTextureSize_VQPalette(d);
  else if (flags & kVq)
    bytes = njTextureSize_VQ(d);
  else if (flags & kPalettized)
    bytes = njTextureSize_Palettized(d);
  else
    bytes = njTextureSize_Normal(d);
  return carried::result(testing, bytes);
}

uint32_t njCheckTextureFormatLow(gptr<uint32_t> d, uint32_t w, uint32_t h, uint32_t attr) {
  NINJA_ENTRY("njCheckTextureFormatLow", 0x8C012264, d, w, h, attr);
  const uint32_t f = (attr >> 8) & 0xFF, p = attr & 0xFF;
  uint32_t e = 0;
  // The low half tells the kinds apart, 3 for formats 0x10 and 0x11 and 2 for the rest; the high
  // half keeps the attributes. 0x1001 becomes 0x10010003.
  wr(d.addr + surface::kType, (attr << 16) | ((attr & 0xFE00) == 0x1000 ? 3 : 2));
  wr(d.addr + surface::kDepth, 1);
  if (f == 5 || f == 6 || f == 0x13 || f == 0x14)
    wr(d.addr + surface::kPixelFormat, kPalette4);
  else if (f == 7 || f == 8 || f == 0x15 || f == 0x16)
    wr(d.addr + surface::kPixelFormat, kPalette8);
  else if (p <= 4)
    wr(d.addr + surface::kPixelFormat, p << 27);
  else
    e = 4;
  wr(d.addr + surface::kWidth, w);
  wr(d.addr + surface::kHeight, h);
  bool valid = true;
  const uint32_t u = side_code(w, valid), v = side_code(h, valid);
  if (!valid)
    e = 4;
  // Only these five formats may have unequal sides.
  if (f != 5 && f != 7 && f != 9 && f != 11 && f != 13 && w != h)
    e = 4;
  // The width code goes to bits 3 to 5 and the height code to bits 0 to 2: 256 by 128 gives 5 and
  // 4, together 0x2C.
  wr(d.addr + surface::kFlags, format_flags(f) | (u << 3) | v);
  // This has to come last, as the size is worked out from the type, flags, sides and pixel format
  // stored above.
  wr(d.addr + surface::kBytes, njTextureSizeAddDummy(d));
  return carried::result(testing, e);
}

uint32_t njCreateTextureSurface(gptr<uint32_t> d, uint32_t w, uint32_t h, uint32_t attr) {
  NINJA_ENTRY("njCreateTextureSurface", 0x8C012BD4, d, w, h, attr);
  uint32_t e = njCheckTextureFormatLow(d, w, h, attr);
  if (e != 0)
    return carried::result(testing, e);
  const uint32_t k = (rd(kConfigFlags) >> 8) & 1;
  // Small VQ textures have an allocator of their own, which takes the kind found by
  // kmtex_ConfirmSmallVQ instead of a byte count.
  if ((rd(d.addr + surface::kType) & 0xFFFF) != 3) {
    e = kmyAllocateArea(k, rd(d.addr + surface::kBytes), d.addr + surface::kAddress);
  } else {
    const uint32_t n = kmtex_ConfirmSmallVQ(d.addr);
    e = kmyAllocateSmallVQArea(k, n, d.addr + surface::kAddress, cpu::ctx[11]);
  }
  // The callback request does not clear the code: the caller still gets 3 and treats the surface
  // as failed.
  if (e == 3)
    kmyRequestCallback(3);
  return carried::result(testing, e);
}

int32_t njGetTexSurfaceEx(gptr<uint32_t> m, gptr<uint32_t> header) {
  NINJA_ENTRY("njGetTexSurfaceEx", 0x8C0137E8, m, header);
  const uint32_t d = rd(m.addr + manage::kSystem) + texsys::kSurface;
  if (njCreateTextureSurface(gptr<uint32_t>(d), guest::read16(header.addr + 4), guest::read16(header.addr + 6),
                             rd(header.addr)) != 0) {
    // Every failure, whether of format or of memory, ends as texture error 6, so the code itself
    // is lost to callers from here on.
    set_texture_error(6);
    return carried::result(testing, int32_t{-1});
  }
  return carried::result(testing, int32_t{1});
}

} // namespace game
