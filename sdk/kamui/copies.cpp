// Copies from guest memory into video memory: the 32-bit view for frame
// buffers, region arrays and background planes, the 64-bit texture view by
// DMA when asynchronous copies are on.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

// Both copies refuse a zero count. The frame buffer copy is direct; the texture copy queues the
// whole 32-byte blocks as a DMA request and copies the rest directly. It falls back to a direct
// copy of everything when DMA is unsuitable or no request handle can be had.
uint32_t kmyCopyToFrameBuffer(uint32_t offset, uint32_t source, uint32_t count) {
  CARRIED_ENTRY("kmyCopyToFrameBuffer", 0x8C037EC0, offset, source, count);
  if (count == 0)
    return carried::result(testing, kRefused);
  kmyMemCopy(kVram32 + offset, source, count);
  return carried::result(testing, 0u);
}

uint32_t kmyCopyToTexture(uint32_t offset, uint32_t source, uint32_t count, uint32_t callback, float f4, float f5,
                          float f6, float f7, uint32_t id_word) {
  CARRIED_ENTRY("kmyCopyToTexture", 0x8C037F20, offset, source, count, callback, f4, f5, f6, f7, id_word);
  if (count == 0)
    return carried::result(testing, kRefused);
  // The direct path calls the callback itself before returning, since no DMA will finish later to
  // trigger it.
  auto plain_copy = [&] {
    kmyMemCopy(kVram64 + offset, source, count);
    if (callback != 0)
      call_mixed(callback, {0, source, count, callback}, {f4, f5, f6, f7});
    return carried::result(testing, 0u);
  };
  if (offset % 32 != 0 || source % 32 != 0 || ((cpu::sr >> 4) & 15) != 0 || kmyIsEnabledASyncCopy() == 0)
    return plain_copy();
  // With a count of 100, bulk is 96 for the DMA and the last 4 bytes are copied directly.
  const uint32_t bulk = count & ~31u;
  uint32_t id = id_word;
  if (count >= 32) {
    uint32_t request = 0;
    // Above interrupt level 0 the handle is tried once, without waiting for one to come free.
    if (kmyGetInterruptLevel() != 0) {
      request = kmyGetDMAHANDLE(1);
      if (request == 0)
        return plain_copy();
    } else {
      wait_for("a free texture DMA request", [&] { return (request = kmyGetDMAHANDLE(1)) != 0; });
      if (request == 0)
        return plain_copy(); // the ring never freed: copy at once
    }
    kmySetTextureDMA(request, offset, source, bulk);
    if (callback != 0)
      kmySetDMACallback(request, callback);
    id = kmyRequestDMA(request);
    wr(kLastTextureDma, id);
  }
  if (count % 32 != 0)
    kmyMemCopy(kVram64 + offset + bulk, source + bulk, count % 32);
  if (callback == 0 && kmyGetInterruptLevel() == 0 && kmyIsEnabledASyncCopy() == 0)
    wait_for("a texture DMA", [&] { return kmyQueryFinishDMA(static_cast<int32_t>(id)) == 0x101; });
  return carried::result(testing, 0u);
}

} // namespace game
