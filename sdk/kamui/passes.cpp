// Native buffers prepared for their passes: handle checks, pass information,
// render size and depth, the region array in texture memory with its tile
// order, the background plane, the scaler and the vertical filter; and the
// user clip written into a list.
#include "bridge/call.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Vertical-filter values of modes 1-34; any other mode takes 1024.
constexpr uint16_t kVerticalFilterValues[34] = {1025, 2048, 1138, 2048, 1024, 1024, 1024, 1024, 1024, 2275, 1024, 1024,
                                                1024, 1024, 1024, 1024, 1024, 1024, 1024, 990,  959,  930,  903,  877,
                                                1024, 1024, 1024, 1024, 1024, 1981, 1920, 1861, 1807, 1755};

// Bounds the stack work areas too: in kmyGenerateRegionArray the 32-byte tile record, eight plans
// of 84 bytes and eight groups of 24 take 896 of the frame's 1224 bytes.
constexpr uint32_t kMaxPasses = 8;
constexpr uint32_t kMaxTiles = 64; // tile rows and columns have six bits

} // namespace

// Builds three blocks in the stack frame and sends 192 bytes to one list: the header, the same
// data block twice, then the clip block, whose last four words are the caller's rectangle.
uint32_t kmSetUserClipping(uint32_t desc, uint32_t mode, uint32_t list, uint32_t rect) {
  CARRIED_ENTRY("kmSetUserClipping", 0x8C036680, desc, mode, list, rect);
  carried::StackFrame frame(416);
  const uint32_t clip = frame.top() - 64, header = frame.top() - 96, data = frame.top() - 160;
  for (uint32_t i = 0; i < 4; ++i) {
    wr(clip + 4 * i, rd(kUserClipTemplate + 4 * i));
    wr(clip + 16 + 4 * i, rd(rect + 4 * i));
  }
  // Odd and even list numbers get different control bits, and mode is ORed in unmasked from bit
  // 16: list 0 with mode 2 gives 0xA0820000.
  wr(header, ((list & 1) ? 0x81000040u : 0xA0000000u) | mode << 16 | 0x800000u);
  for (uint32_t i = 0; i < 7; ++i)
    wr(header + 4 + 4 * i, rd(kUserClipHeaderTemplate + 4 * i));
  for (uint32_t i = 0; i < 16; ++i)
    wr(data + 4 * i, rd(kUserClipDataTemplate + 4 * i));
  const uint32_t a = rd(desc) + 4 * list;
  user_clip_write(a, header, 32);
  user_clip_write(a, data, 64);
  user_clip_write(a, data, 64);
  user_clip_write(a, clip, 32);
  return carried::result(testing, 0u);
}

// Compares the handle with the addresses of at most the first four buffer records and never reads
// through it, so it can be called on any value. With a maximum of zero every handle fails.
uint32_t kmyiCheckNativeHandle(uint32_t handle) {
  CARRIED_ENTRY("kmyiCheckNativeHandle", 0x8C03AAA0, handle);
  const uint32_t n = rd(kTaMaximum);
  uint32_t valid = 0;
  for (uint32_t k = 0; k < n && k < 4; ++k)
    if (handle == kNativeBuffers + kNativeBufferBytes * k)
      valid = 1;
  return carried::result(testing, valid);
}

// Bit 28 is masked out because kmySetPassInfo adds it according to the pass's position; the caller
// gets the word without that chaining flag.
uint32_t kmyGetPassInfo(uint32_t handle, uint32_t pass, uint32_t out) {
  CARRIED_ENTRY("kmyGetPassInfo", 0x8C03AA20, handle, pass, out);
  if (kmyiCheckNativeHandle(handle) == 0 || pass >= rd(handle + 12))
    return carried::result(testing, kRefused);
  wr(out, rd(handle + 72 + 8 * pass) & 0xEFFFFFFF);
  return carried::result(testing, 0u);
}

// Sizes are in tiles of 32 pixels: bits 0x30 without the filter give 20 by 15, which is 640 by
// 480. A filter doubles the width and forces 15 rows whatever bit 0x20 says. Either output address
// may be zero to skip it.
uint32_t kmyGetDisplayRegionSize(uint32_t bits, uint32_t width_out, uint32_t height_out, uint32_t filter) {
  CARRIED_ENTRY("kmyGetDisplayRegionSize", 0x8C03A540, bits, width_out, height_out, filter);
  const bool wide = (bits & 0x10) != 0;
  const uint32_t width = filter != 0 ? (wide ? 40 : 20) : (wide ? 20 : 10);
  const uint32_t height = (filter != 0 || (bits & 0x20) != 0) ? 15 : 8;
  if (width_out != 0)
    wr(width_out, width);
  if (height_out != 0)
    wr(height_out, height);
  return carried::result(testing, 0u);
}

// Must come before kmySetPassInfo and kmyCreateRegionArray, which rely on the pass count, tile
// size and addresses stored here. Width and height are in tiles and must not be zero, since the
// packed word holds each less one: 20 by 15 becomes 0x000E0013.
uint32_t kmySetPassDepth(uint32_t handle, uint32_t width, uint32_t height, uint32_t passes) {
  CARRIED_ENTRY("kmySetPassDepth", 0x8C03D900, handle, width, height, passes);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  wr(handle + 12, passes);
  wr(handle + 4, width);
  wr(handle + 8, height);
  wr(handle + 56, (height - 1) << 16 | (width - 1));
  wr(handle + 32, rd(handle + 24));
  // The region array sits at the very end of the buffer, at 24 bytes per tile and pass: 20 by 15
  // tiles in one pass take 7200 bytes.
  uint32_t region = rd(handle + 24) + rd(handle + 28) - height * width * passes * 24;
  // Leaves room for the extra leading entry. kmyGenerateRegionArray makes the same test before
  // writing it, and the two must agree or the tile entries would run past the buffer's end.
  if (guest::read8(kBusValue) & 0x80)
    region -= 24;
  wr(handle + 36, region);
  wr(handle + 60, region - 256);
  const uint32_t r = packet_of(handle);
  wr(r + 20, kClipXImage);
  wr(r + 24, kClipYImage);
  wr(r + 16, kStrideImage);
  wr(r + 4, kWriteControlImage);
  return carried::result(testing, 0u);
}

// Works out how much object-pointer memory each pass needs, refuses before changing the handle if
// that and the region array don't fit, then divides up the buffer and has the array written. The
// pass information and the tile callback must already be set.
uint32_t kmyCreateRegionArray(uint32_t handle, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("kmyCreateRegionArray", 0x8C0384C0, handle, f0, f1, f2, f3);
  carried::StackFrame frame(320);
  const uint32_t passes = rd(handle + 12);
  if (kmyiCheckNativeHandle(handle) == 0 || passes == 0 || passes > kMaxPasses)
    return carried::result(testing, kRefused);
  const uint32_t w = rd(handle + 4), hgt = rd(handle + 8);
  const uint32_t region_bytes = w * hgt * passes * 24;
  uint32_t sum = 0;
  const uint32_t sizes = frame.top() - 64;
  for (uint32_t i = 0; i < passes; ++i) {
    const uint32_t info = rd(handle + 72 + 8 * i);
    uint32_t blocks = 0;
    for (uint32_t j = 0; j < 5; ++j)
      blocks += rd(kBlockSizes + 4 * ((info >> (4 * j)) & 3));
    // One pass needs its blocks for every tile, four bytes each: 300 tiles with 16 blocks take
    // 19200 bytes.
    const uint32_t s = w * hgt * 4 * blocks;
    wr(sizes + 4 * i, s);
    sum += s;
  }
  if (rd(handle + 28) < sum + region_bytes)
    return carried::result(testing, kRefused);
  // Object pointers go below the region array, rounded down to 128 bytes with 256 more kept free.
  // With the array at 0x7E3E0 and a sum of 0x4B00, 0x798E0 rounds to 0x79880 and the result is
  // 0x79780.
  const uint32_t objects = ((rd(handle + 36) - sum) & ~0x7Fu) - 256;
  wr(handle + 40, objects);
  // Cuts the space left over at three quarters, rounded down to 32 bytes. Dividing before
  // multiplying keeps the product from overflowing.
  wr(handle + 48, (rd(handle + 24) + ((rd(handle + 28) - (sum + region_bytes)) >> 2) * 3) & ~0x1Fu);
  wr(handle + 52, objects);
  wr(handle + 44, rd(handle + 48) - 256);
  const uint32_t r = packet_of(handle);
  // Only the low 24 bits are replaced. The distance is doubled without a mask, so it must stay
  // below 0x800000 or it would spill into the top byte being kept.
  wr(r + 8, (rd(r + 8) & 0xFF000000) | ((rd(handle + 60) - rd(handle + 32)) << 1));
  uint32_t base = objects;
  // Passes lie one after another in object memory. These bases must be stored before the call
  // below, which reads them back for its plans.
  for (uint32_t j = 0; j < passes; ++j) {
    wr(handle + 76 + 8 * j, base);
    base += rd(sizes + 4 * j);
  }
  kmyGenerateRegionArray(handle);
  return carried::result(testing, 0u);
}

// Copies the plane image to the address that kmyGetBGPlaneBase puts in the local word, then
// derives the skip count from the image's first word. The result is that of kmySetSkipCount.
uint32_t kmySetBGPlane(uint32_t handle) {
  CARRIED_ENTRY("kmySetBGPlane", 0x8C03D600, handle);
  carried::StackFrame frame(272);
  const uint32_t out = frame.top() - 4;
  kmyGetBGPlaneBase(handle, out);
  kmyCopyToFrameBuffer(rd(out), kPlaneImage, rd(kPlaneImageSize));
  return carried::result(testing, kmySetSkipCount(handle, rd(kPlaneImage)));
}

// Changes bit 16 alone, because the low half of the same packet word holds the value set by
// kmySetVirticalFilterMode.
uint32_t kmyEnableHolizontalScaler(uint32_t handle, uint32_t on) {
  CARRIED_ENTRY("kmyEnableHolizontalScaler", 0x8C039300, handle, on);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  const uint32_t r = packet_of(handle);
  wr(r + 36, (rd(r + 36) & ~0x10000u) | (on != 0 ? 0x10000u : 0));
  return carried::result(testing, 0u);
}

// Modes count from 1, so mode 20 reads index 19 and gives 990. The upper half of the word is kept,
// which preserves the horizontal scaler's bit.
uint32_t kmySetVirticalFilterMode(uint32_t handle, uint32_t mode) {
  CARRIED_ENTRY("kmySetVirticalFilterMode", 0x8C03DD40, handle, mode);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  const uint32_t value = mode >= 1 && mode <= 34 ? kVerticalFilterValues[mode - 1] : 1024;
  const uint32_t r = packet_of(handle);
  wr(r + 36, (rd(r + 36) & 0xFFFF0000) | value);
  return carried::result(testing, 0u);
}

// Packs five 2-bit size codes one to a nibble, the layout the region functions read back with a
// shift of 4 * j. Opaque 2 and trans 2 alone give 0x100202. The upper two bits of a nibble stay
// free for the pointer-sharing flags.
uint32_t kmyGeneratePassInfo(uint32_t dst, uint32_t opaque, uint32_t opaque_mod, uint32_t trans, uint32_t trans_mod,
                             uint32_t punch) {
  CARRIED_ENTRY("kmyGeneratePassInfo", 0x8C03A0E0, dst, opaque, opaque_mod, trans, trans_mod, punch);
  wr(dst,
     (opaque & 3) | (opaque_mod & 3) << 4 | (trans & 3) << 8 | (trans_mod & 3) << 12 | (punch & 3) << 16 | 0x100000);
  return carried::result(testing, 0u);
}

// Bit 28 marks that another pass follows: of two passes, pass 0 gets it and pass 1 loses it. It is
// worked out from the current pass count, so after that count changes the words have to be set
// again.
uint32_t kmySetPassInfo(uint32_t handle, uint32_t pass, uint32_t info) {
  CARRIED_ENTRY("kmySetPassInfo", 0x8C03DA00, handle, pass, info);
  if (kmyiCheckNativeHandle(handle) == 0 || pass >= rd(handle + 12))
    return carried::result(testing, kRefused);
  const bool last = pass + 1 == rd(handle + 12);
  wr(handle + 72 + 8 * pass, last ? info & ~0x10000000u : info | 0x10000000u);
  return carried::result(testing, 0u);
}

// The flag is inverted: a set bit 30 suppresses the depth clear, so enabling means clearing it. It
// takes the address of a pass-information word, not a handle, and reaches the region array only
// when that is next generated.
void kmyEnablePassInfoZClear(uint32_t address) {
  CARRIED_ENTRY("kmyEnablePassInfoZClear", 0x8C039420, address);
  clear_bits(address, 0x40000000);
}

void kmyDisablePassInfoPreSort(uint32_t address) {
  CARRIED_ENTRY("kmyDisablePassInfoPreSort", 0x8C038680, address);
  clear_bits(address, 0x20000000);
}

// Zero is refused because kmyGenerateRegionArray calls this guest function for each tile without
// testing it.
uint32_t kmySetRegionArrayCallback(uint32_t handle, uint32_t function) {
  CARRIED_ENTRY("kmySetRegionArrayCallback", 0x8C03DAC0, handle, function);
  if (kmyiCheckNativeHandle(handle) == 0 || function == 0)
    return carried::result(testing, kRefused);
  wr(handle + 20, function);
  return carried::result(testing, 0u);
}

// A tile callback that runs down each column, starting with the rightmost. With 20 by 15 tiles, n
// = 16 gives x = 18 and y = 1. Tiles beyond the inclusive user-clip bounds get the outside flag,
// which the caller resets before each call.
void kmiVRightArray(uint32_t tile) {
  CARRIED_ENTRY("kmiVRightArray", 0x8C03E680, tile);
  const uint32_t n = rd(tile), w = rd(tile + 12), h = rd(tile + 16);
  const uint32_t x = w - 1 - (h != 0 ? n / h : 0), y = h != 0 ? n % h : n;
  wr(tile + 4, x);
  wr(tile + 8, y);
  if (y > rd(kUserClipTiles + 12) || y < rd(kUserClipTiles + 4) || x > rd(kUserClipTiles + 8) || x < rd(kUserClipTiles))
    wr(tile + 20, 1);
}

// Writes one entry for tile 0,0 with all five lists marked empty, used ahead of the real tiles.
uint32_t FUN_8c0380c0(uint32_t address) {
  CARRIED_ENTRY("FUN_8c0380c0", 0x8C0380C0, address);
  carried::StackFrame frame(288);
  const uint32_t entry = frame.top() - 24;
  wr(entry, 0x10000000);
  for (uint32_t i = 1; i < 6; ++i)
    wr(entry + 4 * i, 0x80000000);
  kmyCopyToFrameBuffer(address, entry, 24);
  return carried::result(testing, 24u);
}

// First turns each pass into a plan, then asks the callback where each tile lies and writes that
// tile's entries for all passes in one copy.
void kmyGenerateRegionArray(uint32_t handle) {
  CARRIED_ENTRY("kmyGenerateRegionArray", 0x8C0380EA, handle);
  // Work area: the tile record, the per-pass list plans (84 bytes each) and
  // one entry group (24 bytes a pass).
  carried::StackFrame frame(1224);
  const uint32_t tile = frame.top() - 1224, plans = tile + 32, group = plans + 84 * kMaxPasses;
  const uint32_t w = rd(handle + 4), h = rd(handle + 8);
  uint32_t passes = rd(handle + 12);
  if (w * h == 0 || w > kMaxTiles || h > kMaxTiles || passes > kMaxPasses)
    return; // no defined array: nothing is written
  for (uint32_t i = 0; i < rd(handle + 12) && i < kMaxPasses; ++i) {
    const uint32_t t = rd(handle + 72 + 8 * i), plan = plans + 84 * i;
    wr(plan, t & 0x7F000000);
    uint32_t s = 0;
    // A plan holds an empty mark, a start address and a byte size per tile for each list. Lists
    // follow one another, each covering all tiles, so the total equals the pass size computed in
    // kmyCreateRegionArray.
    for (uint32_t j = 0; j < 5; ++j) {
      const uint32_t c = (t >> (4 * j)) & 3, size = 4 * rd(kBlockSizes + 4 * c);
      wr(plan + 4 + 12 * j, c == 0 ? 0x80000000 : 0);
      wr(plan + 8 + 12 * j, rd(handle + 76 + 8 * i) + s);
      wr(plan + 12 + 12 * j, size);
      s += size * w * h;
    }
  }
  passes = rd(handle + 12);
  if (passes == 0 || passes > kMaxPasses)
    return;
  uint32_t base = rd(handle + 36);
  if (guest::read8(kBusValue) & 0x80) {
    FUN_8c0380c0(base);
    base += 24;
  }
  wr(tile + 12, w);
  wr(tile + 16, h);
  const uint32_t tiles = w * h, bytes = 24 * passes;
  for (uint32_t n = 0; n < tiles; ++n) {
    wr(tile, n);
    wr(tile + 20, 0);
    wr(tile + 24, n == tiles - 1 ? 1 : 0);
    // The callback must fill in x and y; it may also set the outside flag, or the last flag to end
    // the array early.
    carried::call(rd(handle + 20), {tile});
    // Pointer blocks are chosen by screen position, not by n, so the callback's order doesn't move
    // them: x = 18, y = 1 in 20 columns gives block 38.
    const uint32_t x = rd(tile + 4), y = rd(tile + 8), k = x + rd(tile + 12) * y;
    const uint32_t bits = (y & 0x3F) << 8 | (x & 0x3F) << 2;
    const bool outside = rd(tile + 20) == 1;
    for (uint32_t i = 0; i < passes; ++i) {
      const uint32_t plan = plans + 84 * i, e = group + 24 * i;
      wr(e, rd(plan) | bits);
      for (uint32_t j = 0; j < 5; ++j)
        wr(e + 4 + 4 * j,
           (outside ? 0x80000000 : rd(plan + 4 + 12 * j)) | (rd(plan + 8 + 12 * j) + rd(plan + 12 + 12 * j) * k));
    }
    // Flags let a list reuse another's pointer, within the pass first and then from the pass
    // before. Going upwards means the earlier pass is already settled; pass 0 has none, so its
    // flags 0x80 and 0x8000 are ignored.
    for (uint32_t i = 0; i < passes; ++i) {
      const uint32_t t = rd(handle + 72 + 8 * i), e = group + 24 * i;
      if (t & 0x40)
        wr(e + 8, rd(e + 16));
      if (t & 0x4000)
        wr(e + 16, rd(e + 8));
      if (t & 0x40000)
        wr(e + 20, rd(e + 12));
      if (i > 0 && (t & 0x80))
        wr(e + 8, rd(e - 24 + 8));
      if (i > 0 && (t & 0x8000))
        wr(e + 16, rd(e - 24 + 16));
    }
    // The top bit on the final pass's entry ends the array. The second test guarantees that mark
    // even if the callback cleared the last flag.
    if ((rd(tile + 24) & 1) || n + 1 == tiles) {
      const uint32_t last = group + 24 * (passes - 1);
      wr(last, rd(last) | 0x80000000);
      kmyCopyToFrameBuffer(base + bytes * rd(tile), group, bytes);
      break;
    }
    kmyCopyToFrameBuffer(base + bytes * n, group, bytes);
  }
}

// Takes the lowest free slot: mask 0x05 yields packet 1 and becomes 0x07. With all eight taken
// nothing is written to out, yet the result is still 0.
uint32_t kmyGetRenderPacket(uint32_t ta, uint32_t out) {
  CARRIED_ENTRY("kmyGetRenderPacket", 0x8C03CC42, ta, out);
  if (ta == 0)
    return carried::result(testing, kRefused);
  const uint32_t mask = rd(ta + 584);
  for (uint32_t k = 0; k < 8; ++k) {
    if (mask & (1u << k))
      continue;
    const uint32_t packet = ta + 596 + kPacketBytes * k;
    wr(ta + 584, mask | 1u << k);
    wr(packet, k);
    wr(ta + 588, rd(ta + 588) + 1);
    wr(out, packet);
    break;
  }
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03e180(uint32_t handle) {
  CARRIED_ENTRY("FUN_8c03e180", 0x8C03E180, handle);
  return carried::result(testing, handle == kTaObject ? 1u : 0u);
}

// Consecutive 32-bit words alternate between two banks 0x400000 apart: offset 8 becomes 4, and 12
// becomes 0x400004. The extra step from 0x800000 up keeps the second 8 MB clear of the first.
uint32_t kmyConvertAddress64to32(uint32_t offset) {
  CARRIED_ENTRY("kmyConvertAddress64to32", 0x8C037E00, offset);
  uint32_t r = (((offset >> 3) << 2) | (offset & 3)) + ((offset & 4) << 20);
  if (offset >= 0x800000)
    r += 0x400000;
  return carried::result(testing, r);
}

} // namespace game
