// DMA request records in three rings, their start, the immediate channel-2
// transfer and the completion that runs the requester's callback.
#include <cstdio>
#include <cstdlib>

#include "diagnostics/diff.h"
#include "runtime/hw.h"
#include "runtime/pvr.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Queues DMA requests in three rings of 32 records and carries them out one per channel. A caller
// takes a record with kmyGetDMAHANDLE, fills it through the setters and submits it with
// kmyRequestDMA; interrupts stay masked between the two calls. kmiStartupDMA then launches the
// ring heads, kmiLaunchQ moves the data, and the completion retires the record, runs its callback
// and looks for more work. The nesting count, the channel words and the busy words are shared by
// all these steps, so the order of their updates matters.
uint32_t ring_tail(uint32_t r) { return kDmaRings + 6 * r; }
// The six bytes of a ring are three 16-bit fields: tail, head and count.
uint32_t ring_head(uint32_t r) { return kDmaRings + 6 * r + 2; }
uint32_t ring_count(uint32_t r) { return kDmaRings + 6 * r + 4; }
uint32_t ring_base(uint32_t r) { return kDmaRecords + 32 * kDmaRecordBytes * r; }

// Only the outermost call saves the interrupt level, from bits 4 to 7 of SR, so nested calls
// cannot overwrite it with the masked level. The nesting count also keeps kmiStartupDMA from
// launching.
void dma_mask() {
  if (rd(kDmaNesting) == 0) {
    wr(kDmaSavedMask, (cpu::sr >> 4) & 15);
    cpu::set_sr(cpu::sr | 0xF0);
  }
  wr(kDmaNesting, rd(kDmaNesting) + 1);
}

void dma_unmask() {
  wr(kDmaNesting, rd(kDmaNesting) - 1);
  if (rd(kDmaNesting) == 0)
    MaskInterrupts::restore_mask(rd(kDmaSavedMask));
}

// Bit 3 of the request's flags picks channel 2; the record's address sits in the channel's word
// while it is active.
uint32_t channel_word(uint32_t request) { return (rd(request + 4) & 8) ? kDmaActiveCh2 : kDmaActivePvr; }

uint32_t completion_bit(uint32_t event) {
  if (event == 17)
    return 0x4000;
  if (event == 18)
    return 0x8000;
  if (event == 19)
    return 0x0100;
  // Events 21 to 25 map downwards to bits 4 to 0: 21 gives 0x10 and 25 gives 1.
  if (event >= 21 && event <= 25)
    return 1u << (25 - event);
  return 0;
}

// Callbacks run from a completion may ask for another DMA, whose completion
// runs inside the request again: beyond this depth a start waits for the next
// completion or request instead.
constexpr int kMaxLaunchDepth = 8;
int g_launch_depth = 0;

// The destructor lowers the count on every way out of a launch, exceptions included.
struct LaunchDepth {
  LaunchDepth() { ++g_launch_depth; }
  ~LaunchDepth() { --g_launch_depth; }
};

// The end of a request: it leaves its ring and its channel, its callback runs
// and the next queued request starts.
void complete_request(uint32_t q, uint32_t bits, uint32_t r7, float f4, float f5, float f6, float f7) {
  const uint32_t ring = rd(q + 32);
  if (ring <= 2) {
    // The record leaves the ring before its callback runs, so the callback can take a new one even
    // if the ring was full. The head wraps from 31 to 0.
    guest::write16(ring_count(ring), static_cast<uint16_t>(guest::read16(ring_count(ring)) - 1));
    guest::write16(ring_head(ring), static_cast<uint16_t>((guest::read16(ring_head(ring)) + 1) & 31));
    wr(kDmaBusy + 4 * ring, 0);
  }
  // The channel is freed before the callback, otherwise a DMA requested there would find it
  // occupied.
  wr(channel_word(q), 0);
  // The timer counts down, so the elapsed ticks are the start minus the present value. The product
  // is formed in 64 bits to avoid overflow: 1000 ticks are stored as 1280.
  wr(q + 36, static_cast<uint32_t>((uint64_t{rd(q + 36) - hw::read(kTmu0Count, 4)} * 128) / 100));
  wr(q + 40, 0);
  if (const uint32_t callback = rd(q + 24))
    call_mixed(callback, {q, bits, 8, r7}, {f4, f5, f6, f7});
  kmiStartupDMA();
}

} // namespace

// On success interrupts stay masked and the nesting count raised until kmyRequestDMA undoes both,
// so each record obtained must be submitted. A ring above 2 or one holding 32 records returns 0
// with the mask already undone.
uint32_t kmyGetDMAHANDLE(uint32_t ring) {
  CARRIED_ENTRY("kmyGetDMAHANDLE", 0x8C03A580, ring);
  dma_mask();
  if (ring > 2 || guest::read16(ring_count(ring)) >= 32) {
    dma_unmask();
    return carried::result(testing, 0u);
  }
  guest::write16(ring_count(ring), static_cast<uint16_t>(guest::read16(ring_count(ring)) + 1));
  const uint32_t slot = guest::read16(ring_tail(ring));
  guest::write16(ring_tail(ring), static_cast<uint16_t>((slot + 1) & 31));
  const uint32_t q = ring_base(ring) + kDmaRecordBytes * slot;
  // Slots are reused, so the record is cleared before its state and ring are set. Anything a
  // caller stores must come after this.
  kmyZeroMemory(q, kDmaRecordBytes);
  wr(q + 40, 1);
  wr(q + 32, ring);
  const uint32_t id = rd(kDmaNextId);
  wr(q, id);
  const uint32_t next = id + 1;
  // After 0x7FFFFFFF the ids go back to 1, because kmyQueryFinishDMA treats a negative id as
  // finished.
  wr(kDmaNextId, static_cast<int32_t>(next) < 0 ? 1 : next);
  return carried::result(testing, q);
}

void kmySetTextureDMA(uint32_t request, uint32_t offset, uint32_t source, uint32_t length) {
  CARRIED_ENTRY("kmySetTextureDMA", 0x8C030EE0, request, offset, source, length);
  wr(request + 16, source);
  wr(request + 20, offset | 0x11000000);
  wr(request + 12, length);
  wr(request + 8, 0);
  wr(request + 4, 8);
  // The wanted bits are 0x8000, the one completion_bit gives for event 18, so that event alone
  // ends the request.
  guest::write16(request + 28, 0x8000);
  guest::write16(request + 30, 0);
}

// Submits a record taken from kmyGetDMAHANDLE and returns its id. Inside another open handle the
// start is declined, and the request waits in its ring for the outer one.
uint32_t kmyRequestDMA(uint32_t request) {
  CARRIED_ENTRY("kmyRequestDMA", 0x8C03D1A0, request);
  wr(request + 40, 2);
  // The id is read first because the transfer can complete inside the start, and its callback may
  // reuse the slot.
  const uint32_t id = rd(request);
  // The count drops before the start, which refuses to run while it is non-zero; the interrupt
  // level is restored only afterwards.
  wr(kDmaNesting, rd(kDmaNesting) - 1);
  kmiStartupDMA();
  if (rd(kDmaNesting) == 0)
    MaskInterrupts::restore_mask(rd(kDmaSavedMask));
  return carried::result(testing, id);
}

uint32_t kmiStartupDMA() {
  CARRIED_ENTRY("kmiStartupDMA", 0x8C03D060);
  // A record counts as queued from the moment it is taken, so this test is what keeps a
  // half-filled one from being launched.
  if (rd(kDmaNesting) != 0)
    return carried::result(testing, 0x102u);
  if (g_launch_depth >= kMaxLaunchDepth)
    return carried::result(testing, 0u); // started by a completion further out
  auto start = [](uint32_t r) {
    const uint32_t q = ring_base(r) + kDmaRecordBytes * guest::read16(ring_head(r));
    const uint32_t channel = channel_word(q);
    // With the channel occupied the request stays at the head of its ring, and a later completion
    // tries again.
    if (rd(channel) != 0)
      return;
    // Both words are set before the launch because the completion can run inside it: it finds the
    // request through the channel word and then clears both.
    wr(channel, q);
    wr(kDmaBusy + 4 * r, q);
    kmiLaunchQ(q);
  };
  auto ready = [](uint32_t r) { return guest::read16(ring_count(r)) > 0 && rd(kDmaBusy + 4 * r) == 0; };
  // Ring 1 gets a turn only when ring 0 is not ready; ring 2 is tried every time.
  if (ready(0))
    start(0);
  else if (ready(1))
    start(1);
  if (ready(2))
    start(2);
  return carried::result(testing, 0u);
}

// The data moves before this returns, so a completion callback may run within the caller's own
// request.
uint32_t kmiLaunchQ(uint32_t request) {
  CARRIED_ENTRY("kmiLaunchQ", 0x8C03CDC0, request);
  if (diff::g_shadow != 0)
    throw diff::Abort("starts a DMA");
  const uint32_t type = rd(request + 8), flags = rd(request + 4);
  LaunchDepth depth;
  if (type != 0 || (flags & 8) == 0) {
    // Only the channel-2 transfer is made in this system: a request of any
    // other kind moves nothing and is retired as if it had ended.
    static bool reported = false;
    if (!reported) {
      reported = true;
      std::fprintf(stderr, "kmiLaunchQ: a request of type %u with flags 0x%x, not channel-2 DMA; nothing is moved\n",
                   type, flags);
    }
    wr(request + 36, hw::read(kTmu0Count, 4));
    wr(request + 40, 3);
    guest::write16(request + 30, guest::read16(request + 28));
    complete_request(request, guest::read16(request + 30), 0, 0, 0, 0, 0);
    return carried::result(testing, 0u);
  }
  const uint32_t destination = rd(request + 20), source = rd(request + 16), length = rd(request + 12);
  // The length must fit between the source and the end of the 16 MB of main RAM. A source of
  // 0x8CFFFFE0 has 32 bytes left, so a longer transfer takes the loop below.
  if (guest::in_main_ram(source) && length <= 0x1000000 - (source & 0xFFFFFF)) {
    hw::pvr_transfer(destination, source, length);
  } else {
    // A source outside main RAM is read through the guest accessors.
    for (uint32_t offset = 0; offset < length; offset += 32) {
      uint32_t words[8];
      for (uint32_t i = 0; i < 8; ++i)
        words[i] = guest::read32(source + offset + 4 * i);
      hw::pvr().write_burst((destination & 0x1FFFFFFF) + offset, words);
    }
  }
  wr(request + 36, hw::read(kTmu0Count, 4));
  wr(request + 40, 3);
  // Every wanted bit except 0x8000 is marked as seen in advance, leaving only the event sent next
  // to complete the request.
  guest::write16(request + 30, guest::read16(request + 28) & 0x7FFF);
  FUN_8c03b3e0(18);
  return carried::result(testing, 0u);
}

uint32_t kmiCallbackEndOf(uint32_t event_word, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                          float f7) {
  CARRIED_ENTRY("kmiCallbackEndOf", 0x8C0378C0, event_word, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t event = rd(event_word);
  const uint32_t q = rd(event == 17 ? kDmaActivePvr : kDmaActiveCh2);
  if (q == 0)
    return carried::result(testing, 1u);
  // The bit is added rather than ORed, which relies on each event arriving once per transfer.
  guest::write16(q + 30, static_cast<uint16_t>(guest::read16(q + 30) + completion_bit(event)));
  if (event >= 21 && event <= 25)
    kmiGetITPCurrent(rd(q + 48));
  const uint32_t want = guest::read16(q + 28), seen = guest::read16(q + 30);
  // A request may wait for several events and ends only when all its wanted bits have been seen.
  if ((seen & want) != want)
    return carried::result(testing, 1u);
  const uint32_t source = rd(q + 16), destination = rd(q + 20), length = rd(q + 12);
  if (rd(q + 8) == 4 && rd(q + 48) != 0) {
    // The next chunk of a repeated transfer.
    wr(q + 48, rd(q + 48) - 1);
    wr(q + 16, source + rd(q + 52));
    wr(q + 20, destination + rd(q + 56));
    guest::write16(q + 30, 0);
    const uint32_t src = rd(q + 16), dst = rd(q + 20);
    if (rd(q + 4) & 8) {
      // The channel is stopped before its address and count change, and is enabled again only once
      // they are in place. The count is in 32-byte units, so 4096 bytes are entered as 128.
      guest::write32(kDmacChcr2, 0);
      guest::write32(kDmacSar2, src);
      guest::write32(kDmacTcr2, length >> 5);
      guest::write32(kDmacChcr2, 0x12C1);
      guest::write32(kDmacDmaor, 0x8201);
      guest::write32(kCh2Destination, dst);
      guest::write32(kCh2Length, length);
      guest::write32(kCh2Start, 1);
    } else {
      guest::write32(kPvrDmaProtect, 0x6702007F);
      guest::write32(kPvrDma, dst);
      guest::write32(kPvrDma + 4, src);
      guest::write32(kPvrDma + 8, length);
      guest::write32(kPvrDma + 0x0C, rd(q + 60));
      guest::write32(kPvrDma + 0x10, 0);
      guest::write32(kPvrDma + 0x14, 1);
      guest::write32(kPvrDma + 0x18, 1);
    }
    return carried::result(testing, 1u);
  }
  complete_request(q, seen, r7, f4, f5, f6, f7);
  return carried::result(testing, 1u);
}

// Returns 0x100 while the id is still in a ring and 0x101 otherwise, so an unknown id also counts
// as finished. Interrupts are masked during the search so that no completion moves a head halfway
// through.
uint32_t kmyQueryFinishDMA(int32_t id) {
  CARRIED_ENTRY("kmyQueryFinishDMA", 0x8C03C6A0, id);
  if (id < 0)
    return carried::result(testing, 0x101u);
  MaskInterrupts masked;
  for (uint32_t r = 0; r < 3; ++r) {
    const uint32_t head = guest::read16(ring_head(r)), count = guest::read16(ring_count(r));
    for (uint32_t i = 0; i < count && i < 32; ++i)
      if (rd(ring_base(r) + kDmaRecordBytes * ((head + i) & 31)) == static_cast<uint32_t>(id))
        return carried::result(testing, 0x100u);
  }
  return carried::result(testing, 0x101u);
}

uint32_t kmyGetLastTextureDMAID() {
  CARRIED_ENTRY("kmyGetLastTextureDMAID", 0x8C03A960);
  return carried::result(testing, rd(kLastTextureDma));
}

uint32_t kmQueryFinishLastTextureDMA() {
  CARRIED_ENTRY("kmQueryFinishLastTextureDMA", 0x8C03DC30);
  const bool done = kmyQueryFinishDMA(static_cast<int32_t>(kmyGetLastTextureDMAID())) == 0x101;
  return carried::result(testing, done ? 0u : 0x78u);
}

// Refused while kInterruptLevel is non-zero; any non-zero argument is stored as 1.
uint32_t kmyEnableASyncCopy(uint32_t on) {
  CARRIED_ENTRY("kmyEnableASyncCopy", 0x8C0392A0, on);
  if (rd(kInterruptLevel) != 0)
    return carried::result(testing, kRefused);
  wr(kAsyncCopies, on != 0 ? 1 : 0);
  return carried::result(testing, 0u);
}

uint32_t kmyIsEnabledASyncCopy() {
  CARRIED_ENTRY("kmyIsEnabledASyncCopy", 0x8C03C280);
  return carried::result(testing, rd(kAsyncCopies));
}

// The word at 44 belongs to the requester. The render flow's DMA callbacks read it back as the
// index of a timing slot.
void kmySetDMAValue(uint32_t request, uint32_t value) {
  CARRIED_ENTRY("kmySetDMAValue", 0x8C03D7A0, request, value);
  wr(request + 44, value);
}

uint32_t kmyGetDMAValue(uint32_t request) {
  CARRIED_ENTRY("kmyGetDMAValue", 0x8C03D7A4, request);
  return carried::result(testing, rd(request + 44));
}

// Set this between kmyGetDMAHANDLE, which clears the record, and kmyRequestDMA, within which the
// callback may already run.
void kmySetDMACallback(uint32_t request, uint32_t callback) {
  CARRIED_ENTRY("kmySetDMACallback", 0x8C03D720, request, callback);
  wr(request + 24, callback);
}

// Slot 0 is called for event 27 and slot 1 for event 28 by kmiCallbackError.
uint32_t kmySetDMAErrorCallback(uint32_t channel, uint32_t callback) {
  CARRIED_ENTRY("kmySetDMAErrorCallback", 0x8C03D740, channel, callback);
  if (channel > 1)
    return carried::result(testing, kRefused);
  wr(kDmaErrorCallbacks + 4 * channel, callback);
  return carried::result(testing, 0u);
}

} // namespace game
