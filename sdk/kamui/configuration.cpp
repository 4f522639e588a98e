// The system configuration: work sizes, native buffers with their passes,
// frame buffers and their handles, the vertex-buffer layout and its
// descriptor, and the display parameters they are computed from.
#include <bit>

#include "runtime/cpu.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace kamui;

namespace {

// Configuration fields.
constexpr uint32_t kFlags = 4, kSurfaces = 8, kFrameCount = 12, kStripParam = 16, kTextureSize = 20,
                   kTextureEntries = 24, kVqEntries = 28, kTextureWork = 32, kDescriptor = 36, kBankCount = 40,
                   kVertexBuffer = 44, kVertexSize = 48, kPasses = 52, kPassRecords = 56, kPassBytes = 56;

void copy_words(uint32_t dst, uint32_t src, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    wr(dst + 4 * i, rd(src + 4 * i));
}

// Truncation of an unsigned quantity to a 32-byte multiple, as the driver's
// code converts it.
uint32_t truncate32(float y) {
  // Quantities from 2^31 up to 2^32 are shifted down by 2^32 so that the signed conversion yields
  // the same bit pattern.
  if (y >= 2147483648.0f)
    y -= 4294967296.0f;
  const int32_t t = cpu::ftrc(y);
  // Both limits give what the mask below would give as well: 0x80000000 is already a multiple of
  // 32, and 0x7FFFFFFF loses its low five bits. An ordinary value such as 1000.0 becomes 992.
  if (t == INT32_MIN)
    return 0x80000000u;
  if (t == INT32_MAX)
    return 0x7FFFFFE0u;
  return static_cast<uint32_t>(t) & ~0x1Fu;
}

// Converts from unsigned, so a size of 2^31 or more stays positive; above 2^24 the float may round
// it.
float unsigned_float(uint32_t x) { return static_cast<float>(x); }

} // namespace

// --- configuration ---

uint32_t kmSetSystemConfiguration(uint32_t config) {
  // The order matters. The allocator is set up before the steps that take memory from it,
  // kStripMode is set before the steps that read it, and handles are copied to the flow control
  // words once they exist.
  CARRIED_ENTRY("kmSetSystemConfiguration", 0x8C030F20, config);
  kmiCheckSysConfigSetting(config);
  const uint32_t flags = rd(config + kFlags);
  wr(kConfigBit8, (flags >> 8) & 1);
  const uint32_t work = rd(config + kTextureWork), entries = rd(config + kTextureEntries);
  // The last argument lies 24 bytes per texture entry past the start of the work area: 100 entries
  // put it at work + 2400.
  kmyInitAllocator(rd(kMachineTexture), entries, work, rd(config + kVqEntries), work + 24 * entries);
  kmyEnableASyncCopy((flags >> 20) & 1);
  if (flags & 2) {
    wr(kStripMode, 1);
    kmySetStripBuffer(1, static_cast<int32_t>(rd(config + kStripParam)));
  } else {
    wr(kStripMode, 0);
    kmySetStripBuffer(0, 0);
  }
  kmiFLWCTRLInitFLWControl();
  // Sets kNativeArea, which kmiSetNativeBufferInfo then halves between its two buffers.
  kmiCalculateWorkSize(config);
  kmiSetNativeBufferInfo(config, 0.0f, 0.0f, 0.0f, 0.0f);
  kmiAllocateFB(config);
  // Fills the list tables and the bank count to which kmiInitVertexBufferDesc then adds the
  // descriptor's pointers.
  kmiSetVertexBufferBase(config);
  kmiInitVertexBufferDesc(config);
  // Fills the surface fields that kmiAllocateFB left alone; address and size are already in place
  // from there.
  kmiSetFBSurfaceDesc(config);
  kmiSetDisplayClipSize();
  wr(kFlowNative, rd(kNativeHandles));
  wr(kFlowNative + 4, rd(kNativeHandles + 4));
  for (uint32_t i = 0; i < rd(config + kFrameCount) && i < 4; ++i) {
    wr(kFlowFrames + 4 * i, rd(kFrameHandles + 4 * i));
    // With bit 0 set the frame buffers are cleared, using the address at 28 and the size at 20
    // that kmiAllocateFB stored in each surface.
    if (flags & 1) {
      const uint32_t s = rd(rd(config + kSurfaces) + 4 * i);
      kmyZeroMemory(kVram32 + rd(s + 28), rd(s + 20));
    }
  }
  // The same defaults as kmSetWaitVsyncCount(1) would leave.
  wr(kRenderTimeout, 30);
  wr(kVsyncsPerFrame, 0);
  wr(kFlowBanks, rd(config + kBankCount));
  wr(kFlowNativeCount, 2);
  wr(kFlowFrameCount, rd(config + kFrameCount));
  wr(kFlowPassCount, rd(kPassCount));
  for (uint32_t a = kRenderTimeouts; a < kRenderTimeouts + 12; a += 4)
    wr(a, 0);
  for (uint32_t a = kListPeaks; a < kListPeaks + 160; a += 4)
    wr(a, 0);
  if (rd(kStripMode) != 0 || rd(kSpecialFilter) != 0)
    kmySetDisplayFrameBuffer(rd(kFlowFrames), rd(kFlowFrames + 4));
  wr(kDisplayDone, 1);
  return carried::result(testing, 0u);
}

// A strip buffer or the special filter needs exactly two frame buffers and flag 0x20 clear; any
// other combination gives kRefused. Without either of them every configuration passes.
uint32_t kmiCheckSysConfigSetting(uint32_t config) {
  CARRIED_ENTRY("kmiCheckSysConfigSetting", 0x8C03464C, config);
  const uint32_t flags = rd(config + kFlags);
  if ((flags & 2) != 0 || rd(kSpecialFilter) != 0) {
    const bool valid = rd(config + kFrameCount) == 2 && (flags & 0x20) == 0;
    return carried::result(testing, valid ? 0u : kRefused);
  }
  return carried::result(testing, 0u);
}

// Splits the texture memory into textures, frame buffers and, with what is left, native buffers.
// With 0x800000 bytes, 0x400000 asked for textures and 0x12C000 of frames, the native area gets
// 0x2D4000.
uint32_t kmiCalculateWorkSize(uint32_t config) {
  CARRIED_ENTRY("kmiCalculateWorkSize", 0x8C034360, config);
  const uint32_t m = rd(kMachineTexture);
  uint32_t t = rd(config + kTextureSize);
  // A machine with 16 MB of texture memory grants at least 8 MB to textures.
  if (m == 0x1000000 && t < 0x800000)
    t = 0x800000;
  wr(kTextureGranted, t);
  // The count is rounded up to even because allocate_frame_buffers takes buffers in pairs: three
  // frames are charged as four.
  const uint32_t f = kmyGetFrameBufferSize(rd(kFrameFormat)) * ((rd(config + kFrameCount) + 1) & ~1u);
  wr(kFrameArea, f);
  uint32_t s = t + f;
  // When textures and frames fill the memory, the texture share is cut so that 0x40000 bytes
  // remain for the native buffers. With 0x800000 bytes and 0x12C000 of frames, a request for
  // 0x700000 is reduced to 0x694000.
  if (s >= m) {
    wr(kTextureGranted, m - f - 0x40000);
    s = m - 0x40000;
  }
  wr(kNativeArea, m - s);
  return carried::result(testing, 0u);
}

uint32_t kmSetWaitVsyncCount(int32_t count) {
  CARRIED_ENTRY("kmSetWaitVsyncCount", 0x8C031140, count);
  wr(kRenderTimeout, 30);
  // A count of 2 stores 1 vsync and keeps the timeout of 30. A count of -3 stores 2 vsyncs and a
  // timeout of 4, so a negative count also sets how long to wait.
  if (count > 0) {
    wr(kVsyncsPerFrame, static_cast<uint32_t>(count - 1));
  } else {
    wr(kRenderTimeout, static_cast<uint32_t>(1 - count));
    wr(kVsyncsPerFrame, static_cast<uint32_t>(-count - 1));
  }
  return carried::result(testing, 0u);
}

// --- frame buffers and display parameters ---

uint32_t kmyGetDisplayParametersInfo(uint32_t index, uint32_t handle, uint32_t out) {
  // Writes one value, chosen by index, to out. Where a case looks at handle, a nonzero one answers
  // from the record filled by kmyGetFrameBufferHandle and zero answers from the current display
  // mode.
  CARRIED_ENTRY("kmyGetDisplayParametersInfo", 0x8C03A360, index, handle, out);
  carried::StackFrame frame(304);
  const uint32_t top = frame.top();
  wr(top - 12, 0);
  copy_words(top - 40, kBitsPerPixelDisplay, 6);
  // An index outside the twelve known ones leaves out unwritten.
  if (index >= 12)
    return carried::result(testing, 0u);
  const uint32_t p = rd(kPixelFormat), flags = rd(kModeFlags), w = rd(kScreenWidth), h = rd(kScreenHeight);
  // The table has six formats; a format beyond them counts as 0 bits.
  const uint32_t bpp = p < 6 ? rd(top - 40 + 4 * p) : 0;
  uint32_t value = 0;
  switch (index) {
  case 0:
    value = w;
    break;
  case 1:
    value = h;
    break;
  case 2:
  case 9:
    // Index 2 gives the current format even when a handle is passed; only index 9 looks into the
    // record.
    value = handle != 0 && index == 9 ? rd(handle + 8) : p;
    break;
  case 3:
    value = bpp;
    break;
  case 4:
    // The region routine gets out directly, with 0 for the dimension not wanted. The early return
    // keeps the common write at the end from replacing the result with 0.
    kmyGetDisplayRegionSize(flags, out, 0, handle);
    return carried::result(testing, 0u);
  case 5:
    kmyGetDisplayRegionSize(flags, 0, out, handle);
    return carried::result(testing, 0u);
  case 6:
    kmyGetDisplayRegionSize(flags, top - 48, top - 44, handle);
    wr(top - 48, rd(top - 48) * rd(top - 44));
    value = rd(top - 48);
    break;
  case 7:
    value = handle != 0 ? rd(handle + 12) : w;
    break;
  case 8:
    if (handle != 0) {
      // The height comes from the first source that applies: the handle, the strip size, half the
      // screen height when flag 0x20 is set with 1, 4 and 8 clear (480 becomes 240), or the full
      // screen height.
      value = rd(handle + 16);
    } else if (rd(kStripEnabled) != 0) {
      value = rd(kStripSize);
    } else if ((flags & 0x2D) == 0x20) {
      wr(top - 48, static_cast<uint32_t>(static_cast<int32_t>(h) / 2));
      value = rd(top - 48);
    } else {
      value = h;
    }
    break;
  case 10:
    value = handle != 0 ? rd(handle + 4) : bpp;
    break;
  case 11:
    // The record keeps the line length in units of 64 bits, so times 8 gives bytes. For 640 pixels
    // of 16 bits both ways give 1280: 160 * 8 from the record, 640 * 2 from the mode.
    value = handle != 0 ? rd(handle + 44) * 8 : w * static_cast<uint32_t>(static_cast<int32_t>(bpp) / 8);
    break;
  }
  wr(out, value);
  return carried::result(testing, 0u);
}

// Multiplies bytes per pixel by the width and height that parameters 7 and 8 report without a
// handle, so a strip buffer or halved height shrinks the size. At 2 bytes, 640 by 480 gives
// 614400; a format of 6 or more gives 0.
uint32_t kmyGetFrameBufferSize(uint32_t format) {
  CARRIED_ENTRY("kmyGetFrameBufferSize", 0x8C039888, format);
  carried::StackFrame frame(296);
  const uint32_t top = frame.top();
  copy_words(top - 28, kBytesPerPixelFrame, 6);
  wr(top - 32, format < 6 ? rd(top - 28 + 4 * format) : 0);
  kmyGetDisplayParametersInfo(7, 0, top - 36);
  kmyGetDisplayParametersInfo(8, 0, top - 40);
  return carried::result(testing, rd(top - 32) * rd(top - 36) * rd(top - 40));
}

uint32_t kmiSetDisplayClipSize() {
  CARRIED_ENTRY("kmiSetDisplayClipSize", 0x8C0342F0);
  wr(kDisplayClip, 0);
  wr(kDisplayClip + 4, 0);
  kmyGetDisplayParametersInfo(7, 0, kDisplayClip + 8);
  kmyGetDisplayParametersInfo(8, 0, kDisplayClip + 12);
  // The vertical filter costs one line at the bottom: a height of 480 is clipped at 479.
  if (rd(kVerticalFilter) != 0)
    wr(kDisplayClip + 12, rd(kDisplayClip + 12) - 1);
  return carried::result(testing, 0u);
}

} // namespace game

namespace game::kamui {

// Makes frame buffers k and k + 1 together and ties them to handles and surfaces. The words at top
// - 32 and top - 28 belong to the caller's stack frame and receive the two addresses.
void allocate_frame_buffers(uint32_t config, uint32_t k, uint32_t size, uint32_t top) {
  kmyAllocateFrameBuffer(size, top - 32, top - 28);
  const uint32_t handles = kFrameHandles + 4 * k;
  // The old handles are released before new ones are requested, because kmyGetFrameBufferHandle
  // has only four records to hand out.
  kmyReleaseFrameBufferHandle(rd(handles));
  kmyReleaseFrameBufferHandle(rd(handles + 4));
  wr(handles, kmyGetFrameBufferHandle(rd(top - 32)));
  wr(handles + 4, kmyGetFrameBufferHandle(rd(top - 28)));
  const uint32_t surfaces = rd(config + kSurfaces);
  const uint32_t first = rd(surfaces + 4 * k);
  wr(first + 28, rd(top - 32));
  wr(first + 20, size);
  // With an odd frame count the second buffer of the last pair has memory and a handle but no
  // surface to describe: for three frames, k is 2 and 3 < 3 fails.
  if (k + 1 < rd(config + kFrameCount)) {
    const uint32_t second = rd(surfaces + 4 * (k + 1));
    wr(second + 28, rd(top - 28));
    wr(second + 20, size);
  }
}

} // namespace game::kamui

namespace game {

uint32_t kmiAllocateFB(uint32_t config) {
  CARRIED_ENTRY("kmiAllocateFB", 0x8C034420, config);
  carried::StackFrame frame(288);
  const uint32_t size = kmyGetFrameBufferSize(rd(kFrameFormat));
  allocate_frame_buffers(config, 0, size, frame.top());
  // The second pair is made for three or more frames, and not at all with a strip buffer.
  if ((rd(config + kFlags) & 2) == 0 && rd(config + kFrameCount) > 2)
    allocate_frame_buffers(config, 2, size, frame.top());
  return carried::result(testing, 0u);
}

uint32_t kmiSetFBSurfaceDesc(uint32_t config) {
  CARRIED_ENTRY("kmiSetFBSurfaceDesc", 0x8C03456C, config);
  carried::StackFrame frame(320);
  const uint32_t top = frame.top();
  copy_words(top - 56, kSurfacePixelCodes, 6);
  wr(top - 60, 0);
  // A strip buffer describes two surfaces whatever the count says; otherwise the loop stops at
  // four.
  const uint32_t n = (rd(config + kFlags) & 2) ? 2 : rd(config + kFrameCount);
  for (uint32_t u = 1; u <= n && u <= 4; ++u) {
    const uint32_t s = rd(rd(config + kSurfaces) + 4 * (u - 1));
    const uint32_t f = rd(kFrameFormat);
    wr(s, 1);
    wr(s + 8, f);
    wr(s + 4, f < 6 ? rd(top - 56 + 4 * f) : 0);
    wr(s + 24, rd(kStripMode) != 0 ? 1 : 0);
    kmyGetDisplayParametersInfo(7, 0, s + 12);
    kmyGetDisplayParametersInfo(8, 0, s + 16);
    wr(top - 60, u);
  }
  return carried::result(testing, 0u);
}

// Both buffers share one area. In the 64-bit view their words alternate, so the second starts four
// bytes after the first, and the conversion to the 32-bit view gives each its own address. On
// failure neither output is written.
uint32_t kmyAllocateFrameBuffer(uint32_t size, uint32_t first, uint32_t second) {
  CARRIED_ENTRY("kmyAllocateFrameBuffer", 0x8C0374C0, size, first, second);
  carried::StackFrame frame(288);
  const uint32_t top = frame.top();
  wr(top - 24, second);
  wr(top - 20, first);
  // Rounds up to 32 bytes, so 100 becomes 128.
  const uint32_t a = (size + 31) & ~31u;
  wr(top - 16, a);
  const uint32_t status = kmyAllocateArea(2, 2 * a, top - 28);
  if (status == 0) {
    wr(first, kmyConvertAddress64to32(rd(top - 28)));
    wr(second, kmyConvertAddress64to32(rd(top - 28) + 4));
  }
  return carried::result(testing, status);
}

// Takes the first of four records whose in-use word at 40 is zero and returns its address, or 0
// when all are taken.
uint32_t kmyGetFrameBufferHandle(uint32_t address) {
  CARRIED_ENTRY("kmyGetFrameBufferHandle", 0x8C039636, address);
  carried::StackFrame frame(288);
  const uint32_t table = frame.top() - 28;
  copy_words(table, kBytesPerPixelDisplay, 6);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t r = kFrameHandleRecords + kFrameHandleBytes * i;
    if (rd(r + 40) != 0)
      continue;
    const uint32_t p = rd(kPixelFormat);
    wr(r + 40, 1);
    wr(r + 28, address);
    wr(r + 36, address);
    wr(r, 0);
    wr(r + 4, (p < 6 ? rd(table + 4 * p) : 0) * 8);
    wr(r + 8, p);
    wr(r + 12, rd(kScreenWidth));
    wr(r + 16, rd(kScreenHeight));
    // Pixels times bits per pixel over 64 gives the line length in 8-byte units: 640 * 16 >> 6 is
    // 160.
    wr(r + 44, (rd(kScreenWidth) * rd(r + 4)) >> 6);
    return carried::result(testing, r);
  }
  return carried::result(testing, 0u);
}

uint32_t kmyAllocateAreaWithAddress(uint16_t kind, uint32_t size, uint32_t where) {
  CARRIED_ENTRY("kmyAllocateAreaWithAddress", 0x8C037420, kind, size, where);
  // The word at where is an input here: the address asked for decides which of the two areas the
  // request goes to.
  const int16_t high = rd(where) >= rd(kArea1Start) ? 1 : 0;
  return carried::result(testing, kmytex_ABSalloc(kind, size, where, high));
}

uint32_t kmGetFreeTextureMem(uint32_t free_out, uint32_t largest_out) {
  CARRIED_ENTRY("kmGetFreeTextureMem", 0x8C0336A0, free_out, largest_out);
  return carried::result(testing, kmyGetFreeSize(free_out, largest_out));
}

// --- native buffers and the vertex-buffer layout ---

uint32_t kmiSetNativeBufferInfo(uint32_t config, float p1, float p2, float p3, float p4) {
  // Builds two native buffers, each with half of kNativeArea, and gives both the same passes. If
  // the memory cannot be had, the status is returned and both handles stay 0.
  CARRIED_ENTRY("kmiSetNativeBufferInfo", 0x8C033A00, config, p1, p2, p3, p4);
  carried::StackFrame frame(368);
  const uint32_t top = frame.top();
  wr(kNativeHandles, 0);
  wr(kNativeHandles + 4, 0);
  const uint32_t n = rd(kNativeArea);
  const uint32_t status = kmyAllocateNativeCommandBuffer(n / 2, top - 44, top - 40);
  if (status != 0)
    return carried::result(testing, status);
  const uint32_t flags = rd(config + kFlags);
  const uint32_t info = top - 112, codes = top - 64;
  for (uint32_t j = 0; j < 2; ++j) {
    const uint32_t h = kNativeHandles + 4 * j;
    kmyRegisterNativeBuffer(rd(kTaHandle), h, rd(top - 44 + 4 * j), n / 2, rd(kVerticalFilter));
    const uint32_t buffer = rd(h);
    kmySetRegionArrayCallback(buffer, (flags & 2) ? kStripTileOrder : 0x8C03E680);
    kmyGetDisplayRegionSize(rd(kDisplayMode), top - 84, top - 80, rd(kVerticalFilter));
    kmySetPassDepth(buffer, rd(top - 84), rd(top - 80), rd(config + kPasses));
    const float threshold = guest::read_float(kListRatioThreshold);
    for (uint32_t p = 0; p < rd(config + kPasses) && p < 8; ++p) {
      const uint32_t pass = config + kPassRecords + kPassBytes * p;
      const uint32_t pass_flags = rd(pass), direct = rd(pass + 12);
      for (uint32_t i = 0; i < 5; ++i) {
        const float ratio = guest::read_float(pass + 16 + 4 * i);
        uint32_t c;
        // Lists 1 and 3 get code 1 when they have a share; the others get 3 above the threshold
        // and 2 up to it. A list without a share gets 0, except the direct list under flag 0x10,
        // which gets 3 because its data needs no buffer space.
        if (ratio != 0.0f)
          c = (i == 1 || i == 3) ? 1 : (ratio > threshold ? 3 : 2);
        else
          c = ((flags & 0x10) != 0 && i == direct) ? 3 : 0;
        wr(codes + 4 * i, c);
      }
      kmyGeneratePassInfo(info, rd(codes), rd(codes + 4), rd(codes + 8), rd(codes + 12), rd(codes + 16));
      // Only the first pass clears Z, so later passes keep the depth left by it.
      if (p == 0)
        kmyEnablePassInfoZClear(info);
      else
        kmyDisablePassInfoZClear(info);
      if (pass_flags & 1)
        kmyEnablePassInfoPreSort(info);
      else
        kmyDisablePassInfoPreSort(info);
      // Bit 7 enables the sharing of lists. Bit 4 is tested before bit 5, so with both set only
      // the first applies, and a list whose code is 0 is not used in place of another.
      if (pass_flags & 0x80) {
        if (pass_flags & 0x10) {
          if (rd(codes + 12) != 0)
            kmyUseAnotherList(info, 1);
        } else if (pass_flags & 0x20) {
          if (rd(codes + 4) != 0)
            kmyUseAnotherList(info, 3);
        }
        if ((pass_flags & 0x40) && rd(codes + 16) != 0)
          kmyUseAnotherList(info, 4);
      }
      kmySetPassInfo(buffer, p, rd(info));
    }
    // The region array comes after the loop because it is built once all passes of the buffer are
    // set.
    kmyCreateRegionArray(buffer, p1, p2, p3, p4);
    kmyInitializeBGPlane(buffer);
  }
  if (rd(kStripMode) != 0) {
    kmySetVirticalFilterMode(rd(kNativeHandles), 0);
    kmySetVirticalFilterMode(rd(kNativeHandles + 4), 0);
  }
  return carried::result(testing, 0u);
}

uint32_t kmyAllocateNativeCommandBuffer(uint32_t size, uint32_t first, uint32_t second) {
  CARRIED_ENTRY("kmyAllocateNativeCommandBuffer", 0x8C037540, size, first, second);
  // The word at first is both the address asked for and the place of the result, so it starts at
  // 0.
  wr(first, 0);
  // Twice the size is even, so adding 62 is enough to round up to 64: a size of 1000 needs 2000
  // bytes and takes 2048.
  const uint32_t status = kmyAllocateAreaWithAddress(2, (2 * size + 62) & ~63u, first);
  if (status == 0) {
    const uint32_t a = rd(first);
    wr(first, kmyConvertAddress64to32(a));
    wr(second, kmyConvertAddress64to32(a + 4));
  }
  return carried::result(testing, status);
}

uint32_t kmyRegisterNativeBuffer(uint32_t ta, uint32_t out, uint32_t command, uint32_t size, uint32_t filter) {
  CARRIED_ENTRY("kmyRegisterNativeBuffer", 0x8C03E300, ta, out, command, size, filter);
  // Cleared at the start so that a refused registration leaves no handle behind.
  wr(out, 0);
  if (FUN_8c03e180(ta) == 0 || rd(ta + 8) >= rd(ta + 12))
    return carried::result(testing, kRefused);
  const uint32_t mask = rd(ta + 4);
  uint32_t k = 0;
  // Finds the lowest clear bit among the four slots: a mask of 0101 gives slot 1.
  while (k < 4 && (mask & (1u << k)))
    ++k;
  if (k == 4)
    return carried::result(testing, kRefused);
  wr(ta + 4, mask | 1u << k);
  wr(ta + 8, rd(ta + 8) + 1);
  const uint32_t nb = kNativeBuffers + kNativeBufferBytes * k;
  if (kmyGetRenderPacket(kTaObject, nb + 136) != 0)
    return carried::result(testing, kRefused);
  // Comes after the render packet is obtained, since the initialisation writes into the packet as
  // well as the buffer.
  kmyiInitializeNativeBuffer(nb, command, size, filter);
  wr(out, nb);
  return carried::result(testing, 0u);
}

uint32_t kmyiInitializeNativeBuffer(uint32_t buffer, uint32_t command, uint32_t size, uint32_t filter) {
  CARRIED_ENTRY("kmyiInitializeNativeBuffer", 0x8C03E278, buffer, command, size, filter);
  const uint32_t r = packet_of(buffer);
  wr(r + 40, rd(kYCoefficientImage));
  wr(r + 36, rd(kScalerImage));
  wr(buffer + 28, size);
  wr(buffer + 24, command);
  wr(r + 28, filter);
  // The bit is added after the scaler image was copied to the same word; the other way round the
  // copy would wipe it out.
  if (filter != 0)
    set_bits(r + 36, 0x10000);
  return carried::result(testing, 0u);
}

// Works out where each list starts for every bank. Flag 0x40 gives each pass its own memory;
// without it all passes share one vertex buffer, divided by their average ratios.
uint32_t kmiSetVertexBufferBase(uint32_t config) {
  CARRIED_ENTRY("kmiSetVertexBufferBase", 0x8C033D60, config);
  carried::StackFrame frame(352);
  const uint32_t flags = rd(config + kFlags), passes = rd(config + kPasses), banks_given = rd(config + kBankCount);
  const uint32_t desc = rd(config + kDescriptor);
  const uint32_t sq = sySqStart(rd(config + kVertexBuffer));
  const uint32_t ta_input = sySqStart(0x10000000);
  const float divisor = guest::read_float(kListRatioDivisor);
  const bool direct_mode = (flags & 0x10) != 0;
  wr(kPassCount, passes);
  uint32_t banks, per_bank;
  // In direct mode one list bypasses the buffer and a single bank takes the whole size. Otherwise
  // each bank gets an equal part cut to 32 bytes: 100000 over 3 banks gives 33312. No banks gives
  // 0.
  if (direct_mode) {
    banks = 1;
    per_bank = rd(config + kVertexSize);
  } else {
    banks = banks_given;
    per_bank = (banks != 0 ? rd(config + kVertexSize) / banks : 0) & ~0x1Fu;
  }
  wr(desc + 20, banks);
  wr(kBanksInUse, banks);
  // The tables hold eight banks of 160 bytes, and each bank eight passes of five list addresses.
  const uint32_t max_passes = passes < 8 ? passes : 8, max_banks = banks < 8 ? banks : 8;
  for (uint32_t b = 0; b < max_banks; ++b) {
    wr(kBankTables + 4 * b, kBankLists + 160 * b);
    for (uint32_t p = 0; p < max_passes; ++p)
      for (uint32_t k = 0; k < 5; ++k)
        wr(kBankLists + 160 * b + 20 * p + 4 * k, 0);
  }
  wr(kPerPassBuffers, (flags & 0x40) ? 1 : 0);
  if (passes == 0)
    return carried::result(testing, 0u); // no pass: the tables stay as they are
  if (flags & 0x40) {
    for (uint32_t p = 0; p < max_passes; ++p) {
      const uint32_t pass = config + kPassRecords + kPassBytes * p;
      const uint32_t direct = rd(pass + 12);
      wr(kDirectLists + 4 * p, direct);
      uint32_t s = rd(pass + 8);
      if (!direct_mode)
        s = banks_given != 0 ? s / banks_given : 0;
      uint32_t base = sySqStart(rd(pass + 4));
      uint32_t len[5];
      for (uint32_t k = 0; k < 5; ++k) {
        // The direct list gets no share of the pass's memory, since its slot below points at the
        // input address instead.
        const float r = direct_mode && k == direct ? 0.0f : guest::read_float(pass + 16 + 4 * k);
        len[k] = truncate32(unsigned_float(s & ~0x1Fu) * r / divisor);
        wr(kListSizes + 20 * p + 4 * k, len[k]);
      }
      // The base runs on through the lists and then the banks. With lengths of 1024 and 512 the
      // first three lists start at 0, 1024 and 1536, and bank 1 begins where bank 0 ended.
      for (uint32_t b = 0; b < max_banks; ++b)
        for (uint32_t k = 0; k < 5; ++k) {
          const uint32_t slot = kBankLists + 160 * b + 20 * p + 4 * k;
          if (direct_mode && k == direct) {
            wr(slot, ta_input);
          } else {
            wr(slot, base);
            base += len[k];
          }
        }
      copy_words(kCurrentLists + 20 * p, kBankLists + 20 * p, 5);
    }
  } else {
    float sums[5] = {};
    for (uint32_t p = 0; p < max_passes; ++p) {
      const uint32_t pass = config + kPassRecords + kPassBytes * p;
      const uint32_t direct = rd(pass + 12);
      wr(kDirectLists + 4 * p, direct);
      for (uint32_t k = 0; k < 5; ++k)
        if (!(direct_mode && k == direct))
          sums[k] += guest::read_float(pass + 16 + 4 * k);
    }
    // Turns the sums into averages: ratios of 60 and 20 for a list in two passes give it 40.
    for (float& a : sums)
      a = a / unsigned_float(passes);
    uint32_t start = (sq + 31) & ~0x1Fu;
    const uint32_t direct0 = rd(config + kPassRecords + 12);
    for (uint32_t b = 0; b < max_banks; ++b)
      for (uint32_t k = 0; k < 5; ++k) {
        // The direct list of the first pass goes to the input address, while the slot of the
        // second pass, 20 bytes on, gets the start in the buffer.
        if (direct_mode && k == direct0) {
          wr(kBankLists + 160 * b + 4 * k, ta_input);
          wr(kBankLists + 20 + 160 * b + 4 * k, start);
        } else {
          wr(kBankLists + 160 * b + 4 * k, start);
        }
        wr(kBankAreaStarts + 20 * b + 4 * k, start);
        const uint32_t len = truncate32(unsigned_float(per_bank) * sums[k] / divisor);
        wr(kListSizes + 4 * k, len);
        start += len;
      }
    // Bank 0 becomes the current one; just one pass's five addresses are copied, as the passes
    // share them here.
    copy_words(kCurrentLists, kBankLists, 5);
  }
  return carried::result(testing, 0u);
}

// Word 20 of the descriptor is left alone because kmiSetVertexBufferBase has stored the bank count
// there.
uint32_t kmiInitVertexBufferDesc(uint32_t config) {
  CARRIED_ENTRY("kmiInitVertexBufferDesc", 0x8C034520, config);
  const uint32_t d = rd(config + kDescriptor);
  wr(kSceneState, 0);
  for (uint32_t a = kListState; a < kListState + 20; a += 4)
    wr(a, 0);
  wr(d, kCurrentLists);
  wr(d + 16, kCurrentLists);
  wr(d + 4, kDescriptorWord4);
  wr(d + 8, kListState);
  wr(d + 12, kBankTables);
  // Points into the configuration itself, so the caller's structure has to stay in memory while
  // the descriptor is in use.
  wr(d + 24, config + kPassRecords);
  return carried::result(testing, 0u);
}

} // namespace game
