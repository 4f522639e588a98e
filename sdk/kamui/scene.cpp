// Scenes, passes and renders: each pass's list pointers point into the
// capture windows, so what the drawing code writes through the store queues
// is captured on the host; a render takes the captured lists and hands them,
// with the frame's render registers, to the renderer at once or at the next
// vertical blank.
#include "diagnostics/diff.h"
#include "runtime/hw.h"
#include "sdk/clib/clib.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game::kamui {

// Frames wait here in the order kmRender queued them, and are taken from the front. The queue is
// host state, outside guest memory.
std::deque<QueuedFrame>& frame_queue() {
  static std::deque<QueuedFrame> queue;
  return queue;
}

// The buffer rendered last and not yet put on display, or 0 for none. render_lists sets it; the
// V-sync callback or drain_queue shows and clears it.
uint32_t& pending_display_buffer() {
  static uint32_t buffer = 0;
  return buffer;
}

void reset_host_state() {
  frame_queue().clear();
  pending_display_buffer() = 0;
}

namespace {

constexpr uint32_t kQueueSlots = 8;

// Called before any scene or queue state changes, so an abandoned shadow run leaves no frame half
// handled.
void abandon_shadow_run() {
  if (diff::g_shadow != 0)
    throw diff::Abort("renders a frame");
}

// What the V-sync callback would do for every waiting frame, for a wait that
// no vertical blank can end (interrupts masked, or a clock that does not run).
void drain_queue() {
  while (!frame_queue().empty()) {
    // The frame is moved out and popped first, so the queue no longer counts it while it renders.
    QueuedFrame f = std::move(frame_queue().front());
    frame_queue().pop_front();
    render_lists(f);
  }
  // Each render replaces the pending buffer, so after the loop only the last frame drained is put
  // on display.
  if (const uint32_t f = pending_display_buffer()) {
    if (rd(kSpecialFilter) != 0)
      kmySetDisplayFrameBuffer(f, f);
    else if (rd(kStripMode) == 0)
      kmySetDisplayFrameBuffer(f, 0);
    pending_display_buffer() = 0;
  }
}

void wait_for_all_packets() {
  // At interrupt level 15 no vertical blank can be served and waiting would not help. One query is
  // made, and whatever is left is rendered here.
  if (((cpu::sr >> 4) & 15) == 15 && kmiQueryFinishAllPacket() != 0) {
    drain_queue();
    return;
  }
  if (!wait_for("the queued renders to be shown", [] { return kmiQueryFinishAllPacket() == 0; }))
    drain_queue();
}

void wait_for_texture_dma() {
  // A request the hardware never ends is taken as done.
  wait_for("the last texture DMA", [] { return kmQueryFinishLastTextureDMA() == 0; });
}

} // namespace

// Renders one frame. The order matters: palette, fog and plane first, then the edits to the native
// buffer's packet, then the copy of that packet to the registers, and the render itself last.
void render_lists(QueuedFrame& f) {
  const uint32_t p = f.slot;
  kmyUpdatePalette();
  kmyUpdateFogParameter();
  if (rd(p + 456) != 0) {
    set_bits(kSettingHolds, 1);
    // Offset 484 is word 6 of the descriptor kept at 460, the third word of the first vertex, so
    // the plane's depth is taken from that vertex.
    wr(kApplyDepth, rd(p + 484));
    kmyRegisterBGPlane(p + 460);
    // The flags go up after depth and image are both in place, because kmiSetupRender uses them as
    // soon as it sees a flag.
    set_bits(kSlotApply, 1);
    set_bits(kSlotApply + 4, 1);
    clear_bits(kSettingHolds, 1);
  }
  const uint32_t n = rd(kFlowNative);
  if (rd(kRenderTimeout) == 1)
    kmyResetRenderer();
  // The queue entry holds the frame index from the time of kmRender; the current index may have
  // moved on since.
  const uint32_t fb = rd(kFlowFrames + 4 * rd(p + 40));
  kmySetDitherMode(n, f.dither);
  // The entry's clip limits are one past the last pixel and the packet wants the last pixel
  // itself, so 640 becomes 639.
  kmySetPixelClippingX(n, rd(p + 420), rd(p + 428) - 1);
  kmySetPixelClippingY(n, rd(p + 424), rd(p + 432) - 1);
  // This can still change the packet, for instance its depth word, so it has to run before the
  // packet is copied to the registers below.
  kmiSetupRender(0, n);
  const uint32_t r = packet_of(n);
  const uint32_t scaler = rd(r + 36) & 0xFFFF;
  const uint32_t before = rd(kLastScaler);
  wr(kLastScaler, scaler);
  // A scaler value different from the last render's calls for a renderer reset before the new
  // registers are written.
  if (scaler != before)
    kmyResetRenderer();
  kmiWriteRegister(0x2C, rd(n + 36));
  kmiWriteRegister(0x20, rd(n + 32));
  kmiWriteRegister(0xF4, rd(r + 36));
  kmiWriteRegister(0x118, rd(r + 40));
  kmiWriteRegister(0x48, rd(r + 4));
  kmiWriteRegister(0x8C, rd(r + 8));
  kmiWriteRegister(0x88, rd(r + 12) & 0xFFFFFFF0);
  kmiWriteRegister(0x68, rd(r + 20));
  kmiWriteRegister(0x6C, rd(r + 24));
  kmiWriteRegister(0x4C, rd(fb + 44));
  // With strips enabled, kmySetDisplayFrameBuffer has charge of register 0x60.
  if (rd(kStripEnabled) == 0)
    kmiWriteRegister(0x60, rd(fb + 28));
  hw::render(frame::stream(f.lists));
  // The buffer is only noted here; it goes on display at a later vertical blank or when the queue
  // is drained.
  pending_display_buffer() = fb;
}

// Sends a block through the store queues and moves the list pointer past it. A prefetch sends one
// 32-byte queue, so a block of up to 64 bytes is sent whole and a larger one is not.
void user_clip_write(uint32_t list_pointer, uint32_t source, uint32_t count) {
  const uint32_t d = rd(list_pointer);
  kmyMemCopy(d, source, count);
  hw::prefetch(d);
  if (count > 32)
    hw::prefetch(d + 32);
  wr(list_pointer, d + count);
}

} // namespace game::kamui

namespace game {

using namespace kamui;

void kmiFLWCTRLInitFLWControl() {
  CARRIED_ENTRY("kmiFLWCTRLInitFLWControl", 0x8C031940);
  // A repeated call has buffers to give back: the renderer is reset first, which waits for queued
  // frames, and only then are the native buffers deleted. A first call just zeroes the six handle
  // words.
  if (rd(kFlowControlSetUp) != 0) {
    kmResetRenderer();
    for (uint32_t h : {kNativeHandles, kNativeHandles + 4})
      if (rd(h) != 0)
        kmyDeleteNativeBuffer(rd(kTaHandle), rd(h));
    for (uint32_t i = 0; i < 4; ++i) {
      wr(kFlowLocks + 4 * i, 0xFFFFFFFF);
      if (const uint32_t h = rd(kFrameHandles + 4 * i))
        kmyReleaseFrameBufferHandle(h);
    }
  } else {
    wr(kFlowControlSetUp, kFlowBanks);
    for (uint32_t a = kNativeHandles; a < kNativeHandles + 24; a += 4)
      wr(a, 0);
  }
  wr(kRenderBusy, 0);
  wr(kDisplayPending, 0);
  wr(kFrameOnDisplay, 0xFFFFFFFF);
  wr(kFrameIndex, 0);
  wr(kLastTaDma, 0);
  wr(kRenderCounter, 0);
  for (uint32_t a = kFlowCleared; a < kFlowCleared + 40; a += 4)
    wr(a, 0);
  // An entry whose first word is 0 counts as unused, and kmGetRenderStatus passes over it.
  for (uint32_t k = 0; k < kQueueSlots; ++k) {
    const uint32_t e = kRenderQueue + kQueueEntryBytes * k;
    wr(e, 0);
    wr(e + 12, 0);
    wr(e + 16, 0);
  }
  wr(kEntryRendering, 0);
  wr(kEntryRendered, 0);
  wr(kCurrentNative, 0);
  kmyConnectInterrupt(20, kEndOfRenderHandler, 0);
  kmyConnectInterrupt(29, kVsyncHandler, 0);
  kmySetDMAErrorCallback(0, kObjectOverflow);
  kmySetDMAErrorCallback(1, kParameterOverflow);
}

// Waits for the queued frames before the resets, so that none is cut off.
uint32_t kmResetRenderer() {
  CARRIED_ENTRY("kmResetRenderer", 0x8C034C00);
  wait_for_all_packets();
  kmyResetRenderer();
  kmyResetTA();
  return carried::result(testing, 0u);
}

// Returns 0 when no frame is queued or waiting for display. It is more than a query: it ends
// alternating mode after a vertical blank, and each refusal ticks the hardware so that a polling
// loop gets on.
uint32_t kmiQueryFinishAllPacket() {
  CARRIED_ENTRY("kmiQueryFinishAllPacket", 0x8C0318E4);
  if (rd(kAlternating) != 0) {
    kmWaitVBlank_8c037080();
    wr(kAlternating, 0);
  }
  if (!frame_queue().empty() || pending_display_buffer() != 0) {
    if (testing == 1)
      diff::own_state();
    hw::tick(50);
    return carried::result(testing, kRefused);
  }
  return carried::result(testing, 0u);
}

uint32_t kmBeginScene(uint32_t config) {
  CARRIED_DIRECT_DOUBLE(0x8C031300, config);
  abandon_shadow_run();
  carried::StackFrame frame(304);
  const uint32_t width = frame.top() - 44, height = frame.top() - 40;
  const uint32_t flags = rd(config + 4);
  if (flags & 0x10)
    wait_for_texture_dma();
  // The low two bits hold the scene's stage: 0 outside a scene, 1 once begun, 2 after kmRender. A
  // second begin before kmEndScene is refused.
  if ((rd(kSceneState) & 3) != 0)
    return kRefused;
  set_bits(kSceneState, 1);
  // Region arrays and filters of both native buffers are rebuilt, so every queued frame has to be
  // finished with them first.
  if (rd(kDisplayChanges) != 0) {
    wait_for_all_packets();
    if (rd(kDisplayChanges) & 1)
      for (uint32_t h : {rd(kNativeHandles), rd(kNativeHandles + 4)}) {
        kmyGetDisplayRegionSize(rd(kDisplayMode), width, height, rd(kVerticalFilter));
        kmySetPassDepth(h, rd(width), rd(height), rd(config + 52));
        kmyCreateRegionArray(h, 0.0f, 0.0f, 0.0f, 0.0f);
        kmySetBGPlane(h);
      }
    if (rd(kDisplayChanges) & 2)
      for (uint32_t h : {rd(kNativeHandles), rd(kNativeHandles + 4)}) {
        kmyEnableHolizontalScaler(h, rd(kVerticalFilter));
        kmySetVirticalFilterMode(h, rd(kFilterMode));
      }
    wr(kDisplayChanges, 0);
  }
  wr(kListState, 0);
  wr(kPassNumber, 0);
  // The pass pointer starts at the first pass record inside the configuration; kmEndPass moves the
  // same field of its descriptor on by 56.
  wr(rd(config + 36) + 24, config + 56);
  wr(kDirectScene, 0);
  const uint32_t state = rd(rd(config + 36) + 8) + 24;
  if ((flags & 0x10) == 0) {
    clear_bits(state, 4);
  } else {
    wr(kDirectScene, 1);
    if (flags & 0x100000)
      set_bits(state, 4);
  }
  // Flag 0x20 turns queueing off, and kmRender then renders at once instead of at the vertical
  // blank.
  if (config != 0)
    wr(kQueueForVsync, (flags & 0x20) == 0 ? 1 : 0);
  frame::begin();
  return 0;
}

uint32_t kmBeginPass(uint32_t desc) {
  CARRIED_DIRECT_DOUBLE(0x8C0311C0, desc);
  carried::StackFrame frame(312);
  const uint32_t top = frame.top();
  // The pass number is read through the descriptor and kmEndPass raises it. Each pass has its own
  // 20 bytes of list pointers, five words.
  const uint32_t p = rd(rd(desc + 8) + 16);
  const uint32_t lists = kCurrentLists + 20 * p;
  wr(desc, lists);
  if (rd(kSceneState) & 4) {
    wait_for_texture_dma();
    kmyEnableASyncCopy(0);
  }
  // Each list goes on where its capture ends, also in a second pass.
  for (uint32_t n = 0; n < frame::kListCount; ++n)
    wr(lists + 4 * n, frame::start(n) + frame::bytes(n));
  kmyGetPassInfo(rd(kNativeHandles), p, top - 52);
  kmySeparatePassInfo(rd(top - 52), top - 40, top - 36, top - 32, top - 28, top - 24);
  // Each list that the pass information enables starts with a 32-byte header, with the list number
  // added from bit 24 up: list 3 gets 0x838C0002.
  for (uint32_t n = 0; n < frame::kListCount; ++n) {
    if (rd(top - 40 + 4 * n) == 0)
      continue;
    const uint32_t a = rd(lists + 4 * n);
    guest::write32(a, 0x808C0002u + n * 0x01000000u);
    guest::write32(a + 4, 0x80000000u);
    guest::write32(a + 8, 0x20800000u);
    // The prefetch sends the whole 32-byte queue that holds the address, so a + 12 serves as well
    // as a while a is a multiple of 32.
    hw::prefetch(a + 12);
    wr(lists + 4 * n, a + 32);
  }
  return 0;
}

// Splits one word into five list settings, the low two bits of each hex digit: 0x21 gives 1, 2, 0,
// 0, 0.
uint32_t kmySeparatePassInfo(uint32_t info, uint32_t out0, uint32_t out1, uint32_t out2, uint32_t out3, uint32_t out4) {
  CARRIED_ENTRY("kmySeparatePassInfo", 0x8C03D560, info, out0, out1, out2, out3, out4);
  const uint32_t outs[] = {out0, out1, out2, out3, out4};
  for (uint32_t n = 0; n < 5; ++n)
    wr(outs[n], (info >> (4 * n)) & 3);
  return carried::result(testing, 0u);
}

uint32_t kmEndPass(uint32_t desc) {
  CARRIED_DIRECT_DOUBLE(0x8C0315E0, desc);
  const uint32_t pass = rd(desc + 8) + 16;
  wr(pass, rd(pass) + 1);
  wr(desc + 24, rd(desc + 24) + 56);
  if (rd(kSceneState) & 4)
    kmyEnableASyncCopy(1);
  return 0;
}

uint32_t kmRender(uint32_t mode) {
  CARRIED_DIRECT_DOUBLE(0x8C034B60, mode);
  abandon_shadow_run();
  // One render is allowed per scene, between kmBeginScene and kmEndScene; a second finds stage 2
  // and is refused.
  if ((rd(kSceneState) & 3) != 1)
    return 0xFFFFFFFF;
  wr(kSceneState, (rd(kSceneState) & ~3u) | 2);
  wr(kImmediateRender, mode == 1 ? 1 : 0);
  const uint32_t c = rd(kRenderCounter);
  wr(kRenderCounter, c + 1);
  // Eight queue slots: a frame still waiting in this one is shown first.
  while (frame_queue().size() >= kQueueSlots) {
    QueuedFrame oldest = std::move(frame_queue().front());
    frame_queue().pop_front();
    render_lists(oldest);
  }
  QueuedFrame f;
  f.lists = frame::take();
  // Entries are reused in turn, so render 11 takes entry 3. That is why no more than eight frames
  // may be outstanding.
  f.slot = kRenderQueue + kQueueEntryBytes * (c % kQueueSlots);
  f.dither = rd(kDitherWord);
  for (uint32_t i = 0; i < 8; ++i)
    wr(f.slot + 420 + 4 * i, rd(kDisplayClip + 4 * i));
  // The plane is copied into the entry, so a new plane set while this frame waits does not change
  // it. The 25 words are four of state and three times seven of vertices.
  const uint32_t plane = rd(kSettingChanges) & 0x100;
  wr(f.slot + 456, plane);
  if (plane != 0) {
    clear_bits(kSettingChanges, 0x100);
    for (uint32_t i = 0; i < 25; ++i)
      wr(f.slot + 460 + 4 * i, rd(kPlaneDesc + 4 * i));
  }
  wr(f.slot + 40, rd(kFrameIndex));
  // Mode 1 leaves the index alone and so keeps the same frame buffer. Otherwise it wraps at the
  // frame count, 0, 1, 2, 0 for three buffers, and alternating mode confines it to 0 and 1.
  if (mode != 1) {
    const uint32_t next = rd(kFrameIndex) + 1;
    wr(kFrameIndex, next < rd(kFlowFrameCount) ? next : 0);
    if (rd(kAlternating) != 0)
      wr(kFrameIndex, rd(kFrameIndex) & 1);
  }
  kmyRequestCallback(5);
  if (mode != 1 && rd(kQueueForVsync) != 0) {
    frame_queue().push_back(std::move(f));
  } else {
    render_lists(f);
    kmyRequestCallback(0);
  }
  wr(kFrameCounter, _modlu(rd(kBanksInUse), rd(kFrameCounter) + 1));
  // With the top bit cleared, the render's number cannot be mistaken for the refusal value
  // 0xFFFFFFFF.
  return c & 0x7FFFFFFF;
}

uint32_t kmEndScene(uint32_t config) {
  CARRIED_ENTRY("kmEndScene", 0x8C0317C0, config);
  clear_bits(kSceneState, 3);
  // The wait is skipped without a configuration, with flag 0x20, or after an immediate render. A
  // second blank is waited for if no native buffer is free after the first.
  if (config != 0 && (rd(config + 4) & 0x20) == 0 && rd(kImmediateRender) == 0) {
    kmWaitVBlank_8c037080();
    if (kmiFLWCTRLCheckFreeNBuf() == 0)
      kmWaitVBlank_8c037080();
  }
  return carried::result(testing, 0u);
}

// Shows the buffer rendered earlier, then renders the next waiting frame. A frame rendered at one
// vertical blank is thus displayed at the next one.
uint32_t kmiFLWCTRLVsyncCallBackFunc() {
  abandon_shadow_run();
  if (const uint32_t f = pending_display_buffer()) {
    if (rd(kSpecialFilter) != 0)
      kmySetDisplayFrameBuffer(f, f);
    else if (rd(kStripMode) == 0)
      kmySetDisplayFrameBuffer(f, 0);
    // The screen is unblanked only once a rendered buffer has been set for display.
    if (rd(kDisplayDone) != 0) {
      wr(kDisplayDone, 0);
      kmyBlankScreen(0);
    }
    pending_display_buffer() = 0;
  }
  if (frame_queue().empty()) {
    kmyRequestCallback(1);
    // The count goes up whether or not a frame was waiting, since kmWaitVBlank_8c037080 watches it
    // to see a blank pass.
    wr(kVblankCount, rd(kVblankCount) + 1);
    return 0;
  }
  QueuedFrame f = std::move(frame_queue().front());
  frame_queue().pop_front();
  render_lists(f);
  kmyRequestCallback(1);
  wr(kVblankCount, rd(kVblankCount) + 1);
  kmyRequestCallback(0);
  return 0;
}

uint32_t kmWaitVBlank_8c037080() {
  CARRIED_ENTRY("kmWaitVBlank_8c037080", 0x8C037080);
  // With interrupts masked the count would not move, so the call returns success without waiting.
  if (kmyGetInterruptLevel() != 0)
    return carried::result(testing, 0u);
  const uint32_t v = rd(kVblankCount);
  // The wait is bounded: if the count has not changed after 0x100000 rounds, the call gives up and
  // returns kRefused.
  for (uint32_t i = 0; i < 0x100000; ++i) {
    kmyRequestCallback(7);
    kmyRequestCallback(12);
    if (rd(kVblankCount) != v)
      return carried::result(testing, 0u);
    if (diff::g_shadow != 0)
      throw diff::Abort("waits for the hardware");
    hw::sleep();
  }
  return carried::result(testing, kRefused);
}

} // namespace game
