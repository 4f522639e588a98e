// The render flow's render and display starts: a queued entry rendered into a
// frame buffer or a texture, a rendered frame put on display, the
// register-level render starts, the field and flicker-filter routines, the
// region-array tile callbacks and the frame-buffer address query.
#include "sdk/clib/clib.h"
#include "sdk/kamui/flow.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Masking keeps the slot within the ring of eight; the index itself is not advanced here.
void time_render_start() { wr(kRenderTimes + 4 * (rd(kRenderTimeIndex) & 7), tcnt0()); }

// The writes both render starts share, up to the y clip; false for a bad
// handle.
void write_render_registers(uint32_t buffer) {
  const uint32_t p = packet_of(buffer);
  // Only the low 16 bits count as the scaler. The filter bits that kmySetFlickerFilterMode changes
  // in the same word are bits 17 and 18, so a change of field alone does not reset the renderer.
  const uint32_t scaler = rd(p + 36) & 0xFFFF;
  if (scaler != rd(kLastScaler))
    kmyResetRenderer();
  wr(kLastScaler, scaler);
  kmiWriteRegister(0x02C, rd(buffer + 36));
  kmiWriteRegister(0x020, rd(buffer + 32));
  kmiWriteRegister(0x0F4, rd(p + 36));
  kmiWriteRegister(0x118, rd(p + 40));
  kmiWriteRegister(0x048, rd(p + 4));
  kmiWriteRegister(0x08C, rd(p + 8));
  kmiWriteRegister(0x088, rd(p + 12) & ~0xFu);
  kmiWriteRegister(0x068, rd(p + 20));
  kmiWriteRegister(0x06C, rd(p + 24));
}

// Marks the entry as the one being rendered, in state 5, and arms the time-out.
void begin_render(uint32_t e, uint32_t countdown) {
  wr(kRenderBusy, 1);
  wr(kEntryRendering, e);
  wr(e + 20, 5);
  wr(kRenderCountdown, countdown);
}

} // namespace

// Renders into a frame buffer when +8 is nonzero, else into the texture whose record is at +64.
// Settings go into the buffer's packet first, since the register-level start copies the packet to
// the hardware.
uint32_t kmiFLWCTRLStartRenderEntry(uint32_t e, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLStartRenderEntry", kNone, e, f4, f5, f6, f7);
  kmyUpdatePalette();
  kmyUpdateFogParameter();
  // Applies the plane copied at launch. Offset +484 is word 6 of that copy, and bit 0 of the holds
  // is set just for the duration of the registration.
  if (rd(e + 456) != 0) {
    set_bits(kSettingHolds, 1);
    wr(kApplyDepth, rd(e + 484));
    kmyRegisterBGPlane(e + 460);
    set_bits(kSlotApply, 1);
    set_bits(kSlotApply + 4, 1);
    clear_bits(kSettingHolds, 1);
  }
  const uint32_t buffer = rd(e + 60);
  if (rd(e + 8) != 0) {
    const uint32_t f = rd(e + 40);
    const bool single = rd(kFlowFrameCount) == 1;
    // A frame that is locked or on display must not be drawn over, so the entry is refused before
    // its state changes. With a single frame buffer there is no other to choose, and neither this
    // test nor the lock applies.
    if (!single && (kmiFLWCTRLGetFBLockStatus(static_cast<int32_t>(f)) != 0 || f == rd(kFrameOnDisplay)))
      return carried::result(testing, kRefused);
    if (rd(kRenderTimeout) == 1)
      kmyResetRenderer();
    wr(e + 64, rd(kFlowFrames + 4 * (f & 3)));
    wr(e + 36, f);
    if (!single)
      kmiFLWCTRLLockFB(static_cast<int32_t>(f));
    kmySetDitherMode(buffer, rd(e + 48));
    // The clip is held as origin and size while the call takes inclusive ends: 0 and 640 give 0 to
    // 639.
    kmySetPixelClippingX(buffer, rd(e + 420), rd(e + 428) - 1);
    kmySetPixelClippingY(buffer, rd(e + 424), rd(e + 432) - 1);
    if (rd(e + 8) == 2 && rd(kStripMode) == 0) {
      // Stores the rectangle's address, not a copy. It has to be set before the region array is
      // generated, because the tile callback reads the rectangle through it.
      wr(kRenderClipRect, e + 436);
      kmySetRegionArrayCallback(buffer, kStripRegionTile);
      kmyGenerateRegionArray(buffer);
    }
    if (rd(kStripMode) != 0 && rd(kDisplayDone) != 0) {
      wr(kDisplayDone, 0);
      kmyBlankScreen(0);
    }
    kmiSetupRender(rd(e + 32), buffer);
    time_render_start();
    // The field must be read and put into the packet before kmyStartRender loads that word into
    // the hardware.
    if (rd(kSpecialFilter) != 0) {
      const uint32_t odd = kmyIsDisplayOddField();
      wr(kFlowLocks + 4 * (f & 3), odd);
      wr(e + 52, odd);
      kmySetFlickerFilterMode(buffer, odd);
    }
    kmyStartRender(buffer, rd(e + 64));
    begin_render(e, rd(kRenderTimeout));
    return carried::result(testing, 0u);
  }
  const uint32_t s = rd(e + 64);
  if (rd(kRenderTimeout) == 1)
    kmyResetRenderer();
  kmySetDitherMode(buffer, rd(e + 48));
  kmySetPixelClippingX(buffer, 0, rd(s + 12) - 1);
  kmySetPixelClippingY(buffer, 0, rd(s + 16) - 1);
  kmySetRenderBpp(buffer, rd(e + 452));
  kmiSetupRender(rd(e + 32), buffer);
  // Mode 0 is in force while the texture render's registers are loaded; the configured mode is put
  // back right after the start.
  kmySetVirticalFilterMode(buffer, 0);
  time_render_start();
  const uint32_t stride = (rd(s + 24) & 0x2000000) != 0 ? rd(kStrideWidth) : rd(s + 12);
  kmyStartRenderTexture(buffer, rd(s + 28), stride);
  kmySetVirticalFilterMode(buffer, rd(kFilterMode));
  begin_render(e, rd(kRenderTimeout) + 10);
  return carried::result(testing, 0u);
}

uint32_t kmyStartRender(uint32_t buffer, uint32_t record) {
  CARRIED_ENTRY("kmyStartRender", kNone, buffer, record);
  if (kmyiCheckNativeHandle(buffer) == 0 || record == 0)
    return carried::result(testing, kRefused);
  write_render_registers(buffer);
  kmiWriteRegister(0x04C, rd(record + 44));
  // With strips enabled, the record's frame address is not written.
  if (rd(kStripEnabled) == 0)
    kmiWriteRegister(0x060, rd(record + 28));
  // This write starts the render, so the other registers have to be loaded before it.
  kmiWriteRegister(0x014, 1);
  return carried::result(testing, 0u);
}

uint32_t kmyStartRenderTexture(uint32_t buffer, uint32_t texture, uint32_t stride) {
  CARRIED_ENTRY("kmyStartRenderTexture", kNone, buffer, texture, stride);
  if (kmyiCheckNativeHandle(buffer) == 0 || rd(kStripEnabled) != 0)
    return carried::result(testing, kRefused);
  write_render_registers(buffer);
  // A stride of 640 is written as 160.
  kmiWriteRegister(0x04C, (stride >> 2) & 0x3FFFFFF);
  kmiWriteRegister(0x060, texture + 0x01000000);
  kmiWriteRegister(0x014, 1);
  return carried::result(testing, 0u);
}

uint32_t kmyIsDisplayOddField() {
  CARRIED_ENTRY("kmyIsDisplayOddField", kNone);
  return carried::result(testing, (kmiReadRegister(0x10C) >> 10) & 1);
}

uint32_t kmySetFlickerFilterMode(uint32_t buffer, uint32_t mode) {
  CARRIED_ENTRY("kmySetFlickerFilterMode", kNone, buffer, mode);
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  const uint32_t word = packet_of(buffer) + 36;
  // Bit 17 is set for either mode; bit 18 follows the mode. The other bits of the word, the scaler
  // among them, are kept.
  wr(word, (rd(word) & ~0x60000u) | 0x20000 | (mode != 0 ? 0x40000u : 0));
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLStartDisplayEntry(uint32_t e) {
  CARRIED_ENTRY("kmiFLWCTRLStartDisplayEntry", kNone, e);
  wr(kDisplayPending, 1);
  wr(kDisplayVsyncCount, rd(e + 44));
  // From here on kmiFLWCTRLStartRenderEntry refuses to render into this frame, unless it is the
  // only one.
  wr(kFrameOnDisplay, rd(e + 40));
  wr(kEntryOnDisplay, e);
  wr(e + 20, 7);
  if (rd(kSpecialFilter) != 0)
    kmySetDisplayFrameBuffer(rd(e + 64), rd(e + 64));
  else if (rd(kStripMode) == 0)
    kmySetDisplayFrameBuffer(rd(e + 64), 0);
  // A nonzero flag is used up by the first start that sees it, so the screen call is made once.
  if (rd(kDisplayDone) != 0) {
    wr(kDisplayDone, 0);
    kmyBlankScreen(0);
  }
  return carried::result(testing, 0u);
}

void kmiHolizontalStripBufferArray(uint32_t tile) {
  CARRIED_ENTRY("kmiHolizontalStripBufferArray", 0x8C03E600, tile);
  const uint32_t n = rd(tile), per_row = rd(tile + 12);
  // The divisor comes first in both calls: tile 45 with 20 per row gives x 5, y 2.
  const uint32_t x = _modlu(per_row, n), y = _divlu(per_row, n);
  wr(tile + 4, x);
  wr(tile + 8, y);
  // The bounds are inclusive; a tile outside the rectangle gets 1 at +20.
  if (!(rd(kUserClipTiles) <= x && x <= rd(kUserClipTiles + 8) && rd(kUserClipTiles + 4) <= y &&
        y <= rd(kUserClipTiles + 12)))
    wr(tile + 20, 1);
}

void FUN_8c032f40(uint32_t tile) {
  CARRIED_ENTRY("FUN_8c032f40", 0x8C032F40, tile);
  const uint32_t r = rd(kRenderClipRect);
  const uint32_t x0 = rd(r), y0 = rd(r + 4), x1 = rd(r + 8), y1 = rd(r + 12);
  // Tiles are numbered down the columns. With height 15, tile 17 is one column right and two rows
  // down from the corner; in a 20 by 15 rectangle, tile 299 is the last and gets 1 at +24.
  const uint32_t h = y1 - y0 + 1, n = rd(tile);
  wr(tile + 4, x0 + _divlu(h, n));
  wr(tile + 8, y0 + _modlu(h, n));
  if (h * (x1 - x0 + 1) == n + 1)
    wr(tile + 24, 1);
}

void FUN_8c03e18a(uint32_t record) {
  CARRIED_ENTRY("FUN_8c03e18a", 0x8C03E18A, record);
  const uint32_t n = rd(record), d = rd(record + 16);
  // Column order: with 15 at +16, index 17 gives 1 and 2.
  wr(record + 4, _divlu(d, n));
  wr(record + 8, _modlu(d, n));
}

void FUN_8c03e1a4(uint32_t record) {
  CARRIED_ENTRY("FUN_8c03e1a4", 0x8C03E1A4, record);
  const uint32_t n = rd(record), d = rd(record + 12);
  // Row order: with 20 at +12, index 45 gives 5 and 2.
  wr(record + 4, _modlu(d, n));
  wr(record + 8, _divlu(d, n));
}

uint32_t kmyGetFrameBufferAddress(uint32_t record, uint32_t out) {
  CARRIED_ENTRY("kmyGetFrameBufferAddress", kNone, record, out);
  if (out == 0)
    return carried::result(testing, kRefused);
  // A record that is not one of the four, or whose word +40 is zero, leaves `out` unwritten while
  // the result is still 0.
  for (uint32_t k = 0; k < 4; ++k)
    if (record == kFrameHandleRecords + kFrameHandleBytes * k && rd(record + 40) != 0)
      wr(out, rd(record + 28));
  return carried::result(testing, 0u);
}

} // namespace game
