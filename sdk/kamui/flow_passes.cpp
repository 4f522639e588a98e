// The render flow's request side between taking a queue entry and starting
// its render: passes on the tile accelerator, the record of where each list of
// a pass lies, the vertex-buffer overflow check, the packet's launch and the
// lists' DMA to the TA; and the small TA and DMA routines beside them.
#include "sdk/kamui/flow.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace kamui;

namespace {

// The descriptor's fields: the five current write addresses, the pass state
// (+12 vertex buffer, +16 current pass), the per-vertex-buffer tables of list
// starts and the record of the list open at the end of the pass.
uint32_t write_address_word(uint32_t descriptor, uint32_t list) { return rd(descriptor) + 4 * list; }
uint32_t current_pass(uint32_t descriptor) { return rd(rd(descriptor + 8) + 16); }
uint32_t open_list(uint32_t descriptor) { return rd(rd(descriptor + 24) + 12); }
// The address takes three loads: the table of vertex buffers, the chosen buffer's own table, then
// five words per pass. Pass 1, list 2 lies 20 + 8 = 28 bytes into that last table.
uint32_t list_start(uint32_t descriptor, uint32_t vertex_buffer, uint32_t pass, uint32_t list) {
  return rd(rd(rd(descriptor + 12) + 4 * vertex_buffer) + 20 * pass + 4 * list);
}

// The entry's three tables have room for eight passes and adjoin: starts run from +68 to +228,
// lengths to +388 and masks to +420, where the clip copy begins. A pass index of 8 would run into
// the next table.
uint32_t start_word(uint32_t e, uint32_t pass, uint32_t list) { return e + 68 + 20 * pass + 4 * list; }
uint32_t length_word(uint32_t e, uint32_t pass, uint32_t list) { return e + 228 + 20 * pass + 4 * list; }
uint32_t mask_word(uint32_t e, uint32_t pass) { return e + 388 + 4 * pass; }

// The last list, taken cyclically from `from`, whose bit is set in the mask;
// `none` when no bit is.
uint32_t last_cyclic(uint32_t mask, uint32_t from, uint32_t none) {
  // With mask 0b01011 and `from` 2, the walk visits 2, 3, 4, 0, 1 and the answer is list 1,
  // although list 3 is the highest bit.
  uint32_t last = none;
  for (uint32_t k = 0; k < 5; ++k) {
    const uint32_t list = (from + k) % 5;
    if (mask & (1u << list))
      last = list;
  }
  return last;
}

uint32_t take_request_waiting() {
  uint32_t request = 0;
  // A zero handle means that no request is free, so the predicate asks again and keeps the first
  // nonzero one it gets.
  wait_with_callback("a DMA request", [&] { return (request = kmyGetDMAHANDLE(0)) != 0; });
  return request;
}

// One list to the TA FIFO; the last of a run names a completion and its pass.
void send_list(uint32_t e, uint32_t request, uint32_t start, uint32_t length, uint32_t kind, uint32_t list,
               bool last, uint32_t completion, uint32_t pass) {
  kmySetTADMA(request, rd(e + 60), sySqEnd(start), length, kind, 1u << list);
  // Intermediate lists leave these two fields alone, so a run carries one completion and one pass
  // number, not one per list. Both have to be in the request before kmyRequestDMA takes it.
  if (last) {
    kmySetDMACallback(request, completion);
    kmySetDMAValue(request, pass);
  }
  // After a run this word names the last list requested, which is what kmiFLWCTRLStartPass waits
  // on.
  wr(kLastTaDma, kmyRequestDMA(request));
}

} // namespace

uint32_t kmContinuePass(uint32_t descriptor) {
  CARRIED_ENTRY("kmContinuePass", kNone, descriptor);
  kmEndPass(descriptor);
  kmBeginPass(descriptor);
  return carried::result(testing, 0u);
}

// Does its work in immediate mode, where the lists go out as passes end. Otherwise the TA is left
// alone and the lists wait for kmiFLWCTRLStartDMAEntry. A refused buffer handle comes back as this
// routine's result.
uint32_t kmiFLWCTRLStartPass(uint32_t descriptor) {
  CARRIED_ENTRY("kmiFLWCTRLStartPass", kNone, descriptor);
  if (rd(kImmediateFlag) == 0)
    return carried::result(testing, 0u);
  // The TA registers are rewritten just below, so the previous pass's last list has to be through
  // first.
  wait_with_callback("the last list DMA", [] { return kmyQueryFinishDMA(static_cast<int32_t>(rd(kLastTaDma))) == 257; });
  const uint32_t buffer = rd(rd(kCurrentEntry) + 60);
  return carried::result(testing, current_pass(descriptor) != 0 ? kmyContinueTA(buffer) : kmySetupTA(buffer));
}

// Closes the current pass by recording start, length and mask bit for its lists in the entry. In
// immediate mode it also sends them, beginning with the open list and going round cyclically, so
// that list goes ahead of the others.
uint32_t kmiFLWCTRLFinalizePass(uint32_t descriptor) {
  CARRIED_ENTRY("kmiFLWCTRLFinalizePass", kNone, descriptor);
  const uint32_t e = rd(kCurrentEntry);
  const uint32_t p = current_pass(descriptor), o = open_list(descriptor);
  const bool immediate = rd(kImmediateFlag) != 0;
  // The loop below only adds bits, so whatever the entry held from earlier use has to be cleared
  // first.
  wr(mask_word(e, p), 0);
  uint32_t first = 0, last = 0;
  if (immediate) {
    wr(kDmaStartTime, tcnt0());
    last = last_cyclic(rd(mask_word(e, rd(kPassNumber))), o, o);
    first = o;
  }
  const uint32_t v = rd(e + 28);
  for (uint32_t k = 0; k < 5; ++k) {
    const uint32_t list = (first + k) % 5;
    const uint32_t cur = rd(write_address_word(descriptor, list));
    uint32_t start = list_start(descriptor, v, p, list);
    uint32_t length = cur - start;
    wr(start_word(e, p, list), start);
    wr(length_word(e, p, list), length);
    // The check reads the length back from the entry, so it must follow the two writes above. The
    // open list of immediate mode is exempt.
    if (!(immediate && list == o))
      kmiFLWCTRLCheckVBufOverflow(descriptor, e, p, list);
    if (length == 0)
      continue;
    set_bits(mask_word(e, p), 1u << list);
    // With start 0x1000 and write address 0x1400, the recorded length is 0x400 and the address
    // moves to 0x1420. The 32 bytes skipped are not counted in the length. An empty list gets
    // neither the gap nor a mask bit.
    wr(write_address_word(descriptor, list), cur + 32);
    if (!immediate)
      continue;
    // Only the local values change: the entry keeps the open list's real start and length, written
    // above.
    if (list == o) {
      start = kImmediateBlock;
      length = 32;
    }
    // The final pass is recorded but not sent here; kmiFLWCTRLLaunchPacket sends its lists once
    // the packet's settings are known.
    if (rd(kFlowPassCount) != p + 1)
      send_list(e, take_request_waiting(), start, length, 0, list, list == last, kEndOfPassDma, p);
  }
  return carried::result(testing, 0u);
}

// Compares a list's length with the room left for it. Without per-pass buffers, all passes share
// one area per list: with size 0x8000, earlier passes of 0x3000 and 0x2000 and a new length of
// 0x4000, the room is 0x3000 and callback 8 is requested. The list is recorded all the same, and
// the result stays 0.
uint32_t kmiFLWCTRLCheckVBufOverflow(uint32_t descriptor, uint32_t e, uint32_t p, uint32_t list) {
  CARRIED_ENTRY("kmiFLWCTRLCheckVBufOverflow", kNone, descriptor, e, p, list);
  const uint32_t length = rd(length_word(e, p, list));
  uint32_t capacity = 0, used = 0;
  if (rd(kPerPassBuffers) != 0) {
    capacity = rd(kListSizes + 20 * p + 4 * list);
    used = length;
  } else {
    uint32_t before = 0;
    for (uint32_t i = 0; i < p; ++i)
      before += rd(length_word(e, i, list));
    capacity = rd(kListSizes + 4 * list) - before;
    used = before + length;
  }
  // The peak is kept per pass even when the area is shared; it then holds the running total up to
  // and including this pass.
  const uint32_t peak = kListPeaks + 20 * p + 4 * list;
  if (rd(peak) < used)
    wr(peak, used);
  if (capacity < length) {
    wr(kCallback8Arg, 2);
    kmyRequestCallback(8);
  }
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLLaunchPacket(uint32_t kind, uint32_t show, uint32_t dither, uint32_t texture, float f4, float f5,
                                float f6, float f7) {
  CARRIED_ENTRY("kmiFLWCTRLLaunchPacket", kNone, kind, show, dither, texture, f4, f5, f6, f7);
  const uint32_t e = rd(kCurrentEntry);
  wr(e + 56, rd(kQueueForVsync) != 0 && show != 0 ? 1u : 0u);
  wr(e + 48, dither);
  wr(e + 8, kind);
  for (uint32_t k = 0; k < 8; ++k)
    wr(e + 420 + 4 * k, rd(kDisplayClip + 4 * k));
  // The plane is copied into the entry so that later setting changes cannot alter a packet already
  // queued. The 25 words fill the entry from +460 to its end at 560, and
  // kmiFLWCTRLStartRenderEntry applies them when +456 is nonzero.
  const uint32_t changed = rd(kSettingChanges) & 0x100;
  wr(e + 456, changed);
  if (changed != 0) {
    clear_bits(kSettingChanges, 0x100);
    for (uint32_t k = 0; k < 25; ++k)
      wr(e + 460 + 4 * k, rd(kPlaneDesc + 4 * k));
  }
  if (kind == 0) {
    show = 0;
    wr(e + 64, texture);
  }
  // The entry takes the frame index before it advances. With three frames, index 2 is stored and
  // the next becomes 0; when alternating, the next index is cut to 0 or 1. A texture render uses
  // up no frame.
  wr(e + 40, rd(kFrameIndex));
  if (show != 0) {
    wr(e + 24, 8);
    uint32_t next = rd(kFrameIndex) + 1;
    if (next == rd(kFlowFrameCount))
      next = 0;
    if (rd(kAlternating) != 0)
      next &= 1;
    wr(kFrameIndex, next);
  } else {
    wr(e + 24, 6);
  }
  wr(e + 44, rd(kVsyncsPerFrame));
  if (rd(kImmediateFlag) != 0) {
    const uint32_t n = rd(kPassCount) - 1;
    const uint32_t d = rd(kDirectLists + 4 * n);
    const uint32_t mask = rd(mask_word(e, n));
    // The value 5 matches no list, so an empty mask yields no last list.
    const uint32_t last = last_cyclic(mask, d, 5);
    for (uint32_t k = 0; k < 5; ++k) {
      const uint32_t list = (d + k) % 5;
      if ((mask & (1u << list)) == 0)
        continue;
      send_list(e, take_request_waiting(), rd(start_word(e, n, list)), rd(length_word(e, n, list)), 0, list,
                list == last, kEndOfVertexDma, n);
    }
  } else {
    wr(e + 20, 2);
  }
  kmiFLWCTRLRotateReadyQueue(0, f4, f5, f6, f7);
  return carried::result(testing, rd(e + 4));
}

uint32_t kmiFLWCTRLStartDMAEntry(uint32_t e) {
  CARRIED_ENTRY("kmiFLWCTRLStartDMAEntry", kNone, e);
  const int32_t n = kmiFLWCTRLFindFreeNBuf();
  // With no free native buffer the entry is left untouched, its state at +20 included.
  if (n == -1)
    return carried::result(testing, 0u);
  kmiFLWCTRLLockNBuf(n);
  wr(e + 60, rd(kFlowNative + 4 * static_cast<uint32_t>(n)));
  wr(e + 32, static_cast<uint32_t>(n));
  wr(e + 20, 3);
  const uint32_t passes = rd(kPassCount);
  wr(kDmaStartTime, tcnt0());
  for (uint32_t i = 0; i < passes && i < 8; ++i) {
    const uint32_t mask = rd(mask_word(e, i));
    uint32_t last = 5;
    // The lists below go out in ascending order, so the highest bit marks the last one.
    for (uint32_t j = 5; j-- > 0;)
      if (mask & (1u << j)) {
        last = j;
        break;
      }
    bool first = true;
    for (uint32_t j = 0; j < 5; ++j) {
      if ((mask & (1u << j)) == 0)
        continue;
      // The first list sent carries 1 in pass 0 and 2 in a later pass; the rest carry 0. For pass
      // 1 with mask 0b10110, list 1 gets kind 2, lists 2 and 4 get 0, and list 4 carries the
      // completion. Immediate mode sends 0 throughout, its TA having been prepared by
      // kmiFLWCTRLStartPass.
      const uint32_t kind = first ? (i == 0 ? 1u : 2u) : 0u;
      first = false;
      const uint32_t request = kmyGetDMAHANDLE(0);
      if (request == 0) {
        // Every request of the ring is taken: the list cannot go, and a
        // request at address 0 would write into the boot ROM's window.
        static bool said = false;
        report_once(said, "no DMA request is free for a render's list; the list is not sent");
        continue;
      }
      send_list(e, request, rd(start_word(e, i, j)), rd(length_word(e, i, j)), kind, j, j == last,
                i + 1 == passes ? kEndOfVertexDma : kEndOfPassDma, i);
    }
  }
  return carried::result(testing, 0u);
}

uint32_t kmySetupTA(uint32_t buffer) {
  CARRIED_ENTRY("kmySetupTA", kNone, buffer);
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  // Restarts the count of continuations, which kmyContinueTA uses to find each later pass's
  // addresses.
  wr(buffer + 16, 0);
  kmiWriteRegister(0x008, 1);
  kmiWriteRegister(0x008, 0);
  kmiWriteRegister(0x13C, rd(buffer + 56));
  kmiWriteRegister(0x140, rd(buffer + 72));
  kmiWriteRegister(0x124, rd(buffer + 40));
  kmiWriteRegister(0x128, rd(buffer + 32));
  kmiWriteRegister(0x12C, rd(buffer + 48));
  kmiWriteRegister(0x130, rd(buffer + 44));
  kmiWriteRegister(0x164, rd(buffer + 52));
  // Written after the address and limit registers above, so those must be loaded by then.
  kmiWriteRegister(0x144, 0x80000000);
  kmiReadRegister(0x144);
  return carried::result(testing, 0u);
}

uint32_t kmyContinueTA(uint32_t buffer) {
  CARRIED_ENTRY("kmyContinueTA", kNone, buffer);
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  // The first continuation reads the pair at +80 and +84, the second the one at +88 and +92. Seven
  // pairs fit in the 140-byte record, enough for eight passes; kmySetupTA has to run before the
  // first.
  const uint32_t k = rd(buffer + 16);
  wr(buffer + 16, k + 1);
  kmiWriteRegister(0x140, rd(buffer + 80 + 8 * k));
  kmiWriteRegister(0x124, rd(buffer + 84 + 8 * k));
  kmiWriteRegister(0x160, 0x80000000);
  return carried::result(testing, kmiReadRegister(0x144));
}

uint32_t kmyMoveParameterBoundary(uint32_t buffer, uint32_t which, uint32_t size) {
  CARRIED_ENTRY("kmyMoveParameterBoundary", kNone, buffer, which, size);
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  uint32_t boundary = rd(buffer + 48);
  // The comparisons use the full size, while the boundary moves by whole 32-byte units: 100 moves
  // it by 96. No register is written, so the change reaches the TA at the next kmySetupTA.
  const uint32_t t = size + boundary - 256;
  uint32_t status = 0;
  if (which != 0 && t < rd(buffer + 40))
    boundary += size & ~31u;
  else if (which == 0 && rd(buffer + 64) < t)
    boundary -= size & ~31u;
  else
    status = kRefused;
  wr(buffer + 48, boundary);
  wr(buffer + 44, boundary - 256);
  return carried::result(testing, status);
}

uint32_t kmySetRenderBpp(uint32_t buffer, uint32_t bpp) {
  CARRIED_ENTRY("kmySetRenderBpp", kNone, buffer, bpp);
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  // Codes outside 1 to 5 keep format 1. Only the low three bits of the packet word change: code 5
  // turns 0x0C into 0x0E.
  uint32_t format = 1;
  switch (bpp) {
  case 1:
    format = 0;
    break;
  case 2:
    format = 2;
    break;
  case 3:
    format = 3;
    break;
  case 4:
    format = 4;
    break;
  case 5:
    format = 6;
    break;
  default:
    break;
  }
  const uint32_t word = packet_of(buffer) + 4;
  wr(word, (rd(word) & ~7u) | format);
  return carried::result(testing, 0u);
}

uint32_t kmyGetNativeBufferStatus(uint32_t buffer, uint32_t out) {
  CARRIED_ENTRY("kmyGetNativeBufferStatus", kNone, buffer, out);
  if (kmyiCheckNativeHandle(buffer) == 0 || out == 0)
    return carried::result(testing, kRefused);
  // The last two fields are the values kmiGetITPCurrent last stored, not a fresh register read.
  const uint32_t fields[6] = {24, 28, 44, 48, 64, 68};
  for (uint32_t k = 0; k < 6; ++k)
    wr(out + 4 * k, rd(buffer + fields[k]));
  return carried::result(testing, 0u);
}

uint32_t kmiGetITPCurrent(uint32_t buffer) {
  CARRIED_ENTRY("kmiGetITPCurrent", kNone, buffer);
  wr(buffer + 64, kmiReadRegister(0x138));
  wr(buffer + 68, kmiReadRegister(0x134));
  return carried::result(testing, 0u);
}

void kmySetTADMA(uint32_t request, uint32_t buffer, uint32_t source, uint32_t length, uint32_t kind,
                 uint32_t list_bit) {
  CARRIED_ENTRY("kmySetTADMA", kNone, request, buffer, source, length, kind, list_bit);
  wr(request + 48, buffer);
  wr(request + 16, source);
  wr(request + 20, 0x10000000);
  wr(request + 12, length);
  wr(request + 8, kind);
  wr(request + 4, 9);
  // The list bit sits in the low half of this word under a flag bit; list 2 gives 0x8004.
  guest::write16(request + 28, static_cast<uint16_t>(list_bit | 0x8000));
  guest::write16(request + 30, 0);
}

void kmySetLocal32DMA(uint32_t request, uint32_t a, uint32_t b, uint32_t length, uint32_t direction) {
  CARRIED_ENTRY("kmySetLocal32DMA", kNone, request, a, b, length, direction);
  wr(request + 48, direction);
  // The direction decides which argument becomes word +16 and which +20. The latter is placed in
  // texture memory's 32-bit view, so 0x123400 becomes 0x05123400.
  if (direction != 0) {
    wr(request + 16, a);
    wr(request + 20, b | 0x05000000);
  } else {
    wr(request + 16, b);
    wr(request + 20, a | 0x05000000);
  }
  wr(request + 12, length);
  wr(request + 8, 6);
  wr(request + 4, 1);
  guest::write16(request + 28, 0x4000);
  guest::write16(request + 30, 0);
}

uint32_t kmyGetDMATime(uint32_t request) {
  CARRIED_ENTRY("kmyGetDMATime", kNone, request);
  return carried::result(testing, rd(request + 36));
}

uint32_t kmiSetDMAControl(uint32_t n, uint32_t value) {
  // The argument is unsigned, so a negative number is refused too; 3 selects the last word,
  // 0xA05F684C.
  CARRIED_ENTRY("kmiSetDMAControl", kNone, n, value);
  if (n > 3)
    return carried::result(testing, kRefused);
  wr(0xA05F6840 + 4 * n, value);
  return carried::result(testing, 0u);
}

} // namespace game
