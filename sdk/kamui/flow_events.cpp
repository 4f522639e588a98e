// The render flow's event side: the end of a render, of a vertex transfer and
// of a pass's list DMA, the render time-out, the overflow and error handlers,
// and the queue rotation they end in; the small handlers the driver's start
// installs.
#include "sdk/kamui/flow.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {
// The first entry from the top whose data are going to the TA (status 3).
uint32_t entry_in_transfer() {
  // The step count is shared by the whole walk, so a looped queue ends it after eight links.
  uint32_t steps = 0;
  for (uint32_t h = kmiFLWCTRLFindTopQueue(); h != 0; h = next_in_queue(h, steps))
    if (rd(h + 20) == 3)
      return h;
  return 0;
}
} // namespace

uint32_t kmiFLWCTRLEORCallBackFunc(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLEORCallBackFunc", 0x8C031FF6, f4, f5, f6, f7);
  // With no render in progress nothing is done, so an end that arrives after the time-out has
  // closed the render is ignored.
  if (rd(kRenderBusy) == 0)
    return carried::result(testing, 0u);
  const uint32_t t = tcnt0();
  const uint32_t i = rd(kRenderTimeIndex);
  wr(kRenderTimeIndex, i + 1);
  const uint32_t slot = kRenderTimes + 4 * (i & 7);
  // The slot holds the counter value from the render's start, and subtracting the present value of
  // the falling counter leaves the elapsed ticks. The eight slots are used in turn, with index 7
  // followed by 0.
  wr(slot, rd(slot) - t);
  wr(kRenderTimeIndex, rd(kRenderTimeIndex) & 7);
  // The busy flag is cleared before the rotation below, which starts no render while it is set.
  wr(kRenderBusy, 0);
  const uint32_t e = rd(kEntryRendering);
  wr(e + 20, 6);
  if (rd(e + 8) == 0)
    kmySetRenderBpp(rd(e + 60), rd(kFrameFormat));
  // In alternating mode the native buffer stays locked here, because the same entry may be
  // rendered again; kmiGuaranteeFFModeProcessOver releases it later.
  if (rd(kAlternating) == 0)
    release_held(e + 32, LockKind::Native);
  wr(kEntryRendered, e);
  // Mode 0 lets the rotation start renders and transfers but not a display.
  kmiFLWCTRLRotateReadyQueue(0, f4, f5, f6, f7);
  kmyRequestCallback(0);
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLEOVCallBackFunc(uint32_t request, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLEOVCallBackFunc", kNone, request, f4, f5, f6, f7);
  const uint32_t top = kmiFLWCTRLFindTopQueue();
  if (top == 0)
    return carried::result(testing, 0u);
  const uint32_t k = kmyGetDMAValue(request);
  wr(kDmaTimes + 4 * (k & 7), rd(kDmaStartTime) - tcnt0());
  kmyGetNativeBufferStatus(rd(top + 60), kNativeStatusCopy);
  if (const uint32_t h = entry_in_transfer()) {
    release_held(h + 28, LockKind::Vertex);
    // Status 4 marks the entry as ready to render, so it must be set before the rotation that
    // looks for it.
    wr(h + 20, 4);
  }
  kmiFLWCTRLRotateReadyQueue(0, f4, f5, f6, f7);
  kmyRequestCallback(5);
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLEoDMACallBackFunc(uint32_t request) {
  CARRIED_ENTRY("kmiFLWCTRLEoDMACallBackFunc", kNone, request);
  const uint32_t k = kmyGetDMAValue(request);
  wr(kDmaTimes + 4 * (k & 7), rd(kDmaStartTime) - tcnt0());
  // The next list's transfer is timed from this point, so each slot holds one pass and not the
  // running total.
  wr(kDmaStartTime, tcnt0());
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLCheckTimeOut(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLCheckTimeOut", kNone, f4, f5, f6, f7);
  if (rd(kRenderBusy) == 0)
    return carried::result(testing, 0u);
  const uint32_t left = rd(kRenderCountdown);
  wr(kRenderCountdown, left - 1);
  // The countdown runs only while a render is busy and fires on the call that finds 1: starting
  // from 3, that is the third call.
  if (left == 1) {
    wr(kRenderTimeouts, rd(kRenderTimeouts) + 1);
    // The stuck render is closed by the normal end routine, so its entry gets status 6 and the
    // queue moves on.
    kmiFLWCTRLEORCallBackFunc(f4, f5, f6, f7);
    kmyResetRenderer();
    if (rd(kRenderTimeout) != 1) {
      kmyCreateRegionArray(rd(kNativeHandles), f4, f5, f6, f7);
      kmyCreateRegionArray(rd(kNativeHandles + 4), f4, f5, f6, f7);
    }
    wr(kRenderCountdown, rd(kRenderTimeout));
  }
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLOBJOverflowCallback() {
  CARRIED_ENTRY("kmiFLWCTRLOBJOverflowCallback", 0x8C031820);
  // Only a buffer in transfer has its boundary moved, but the overflow is counted either way.
  if (const uint32_t h = entry_in_transfer())
    kmyMoveParameterBoundary(rd(h + 60), 0, 8192);
  wr(kObjectOverflows, rd(kObjectOverflows) + 1);
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLITPOverflowCallback() {
  CARRIED_ENTRY("kmiFLWCTRLITPOverflowCallback", 0x8C031860);
  if (const uint32_t h = entry_in_transfer())
    kmyMoveParameterBoundary(rd(h + 60), 1, 0x8000);
  wr(kParameterOverflows, rd(kParameterOverflows) + 1);
  // The argument is stored first so that it is in place when callback 8 runs.
  wr(kCallback8Arg, 3);
  kmyRequestCallback(8);
  return carried::result(testing, 0u);
}

// Events other than 27 and 28 have no callback slot. Both slots receive the request active on
// channel 2, and the return value is 1 even when no callback is set.
uint32_t kmiCallbackError(uint32_t event_word) {
  CARRIED_ENTRY("kmiCallbackError", 0x8C037B68, event_word);
  const uint32_t event = rd(event_word);
  const uint32_t callback = event == 27 ? rd(kDmaErrorCallbacks) : event == 28 ? rd(kDmaErrorCallbacks + 4) : 0;
  if (callback != 0)
    carried::call(callback, {rd(kDmaActiveCh2)});
  return carried::result(testing, 1u);
}

// Walks the queue from the top and gives each entry with a finished packet its next step by
// status: 2 starts its DMA, 4 its render and 6 its display. Interrupts stay masked throughout,
// since the completion handlers change the same statuses.
uint32_t kmiFLWCTRLRotateReadyQueue(uint32_t mode, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLRotateReadyQueue", kNone, mode, f4, f5, f6, f7);
  uint32_t h = kmiFLWCTRLFindTopQueue();
  if (h == 0)
    return carried::result(testing, 0u);
  MaskInterrupts masked;
  uint32_t started = 0, steps = 0;
  for (; h != 0; h = next_in_queue(h, steps)) {
    if (kmiFLWCTRLCheckFinishPacket(h) == 0)
      continue;
    switch (rd(h + 20)) {
    case 6:
      // One display change may be pending at a time, and mode 0 never starts one.
      if (rd(kDisplayPending) == 0 && mode != 0)
        kmiFLWCTRLStartDisplayEntry(h);
      break;
    case 4:
      // A non-zero word at 56 holds the render back unless the mode is 1. The start call comes
      // last in the condition, so it is made only when the renderer is idle, and its 0 means
      // success.
      if ((rd(h + 56) == 0 || mode == 1) && rd(kRenderBusy) == 0 &&
          kmiFLWCTRLStartRenderEntry(h, f4, f5, f6, f7) == 0)
        started = 1;
      break;
    case 2:
      kmiFLWCTRLStartDMAEntry(h);
      break;
    default:
      break;
    }
  }
  kmiGuaranteeFFModeProcessOver(mode, started, f4, f5, f6, f7);
  return carried::result(testing, 0u);
}

// Acts only in alternating mode and for a non-zero rotation mode. If a render was started, the
// previously rendered entry gives up its native buffer; if none was and the renderer is idle, the
// last entry is rendered again into the other frame buffer.
uint32_t kmiGuaranteeFFModeProcessOver(uint32_t mode, uint32_t started, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmiGuaranteeFFModeProcessOver", kNone, mode, started, f4, f5, f6, f7);
  if (rd(kAlternating) == 0 || mode == 0)
    return carried::result(testing, 0u);
  if (started == 1) {
    if (const uint32_t e = rd(kEntryRendered))
      release_held(e + 32, LockKind::Native);
  } else if (started == 0 && rd(kRenderBusy) == 0) {
    if (const uint32_t e = rd(kEntryRendering)) {
      release_held(e + 36, LockKind::Frame);
      // The result is always 2 or 3 and swaps between them: 2 gives 3, 3 gives 2, and a first
      // value of 0 gives 3.
      const uint32_t f = (rd(e + 40) & 1) ^ 3;
      unlock(LockKind::Frame, f);
      wr(kFrameOnDisplay, 0xFFFFFFFF);
      wr(e + 40, f);
      wr(kDisplayPending, 0);
      kmiFLWCTRLStartRenderEntry(e, f4, f5, f6, f7);
    }
  }
  return carried::result(testing, 0u);
}

uint32_t FUN_8c0347c0() {
  CARRIED_ENTRY("FUN_8c0347c0", 0x8C0347C0);
  kmyRequestCallback(2);
  return carried::result(testing, 1u);
}

uint32_t FUN_8c0347ce() {
  CARRIED_ENTRY("FUN_8c0347ce", 0x8C0347CE);
  kmyRequestCallback(4);
  return carried::result(testing, 1u);
}

void FUN_8c0347dc(uint32_t argument) { CARRIED_ENTRY("FUN_8c0347dc", 0x8C0347DC, argument); }

// Answers 1 in the second word of the record, as the default PAL extension callback does.
void FUN_8c0347e0(uint32_t record) {
  CARRIED_ENTRY("FUN_8c0347e0", 0x8C0347E0, record);
  wr(record + 4, 1);
}

// Answers with a stored word instead of a constant; kmyiGetPALExtRatio turns an answer above 4
// into 1.
void FUN_8c0347e6(uint32_t record) {
  CARRIED_ENTRY("FUN_8c0347e6", 0x8C0347E6, record);
  wr(record + 4, rd(kPalExtWordB));
}

} // namespace game
