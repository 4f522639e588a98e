// The render flow's queue of render requests, the lock masks of the buffers a
// request ties up, and the render packets of the native buffers.
#include "runtime/wait.h"
#include "sdk/kamui/flow.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Each lock kind has one word in four parallel tables: the lock bits, unlocks put off, a hold that
// causes the putting off, and the number of buffers.
uint32_t mask_word(LockKind k) { return kFlowCleared + 4 * static_cast<uint32_t>(k); }
uint32_t pending_word(LockKind k) { return kPendingUnlocks + 4 * static_cast<uint32_t>(k); }
uint32_t hold_word(LockKind k) { return kLockHolds + 4 * static_cast<uint32_t>(k); }
uint32_t count_word(LockKind k) { return kFlowBanks + 4 * static_cast<uint32_t>(k); }

// Carries out the unlocks that unlock() put off and ends the hold. With none pending, the hold
// stays as it is.
void apply_pending(LockKind k) {
  if (const uint32_t pending = rd(pending_word(k))) {
    clear_bits(mask_word(k), pending);
    wr(pending_word(k), 0);
    wr(hold_word(k), 0);
  }
}

// Not a pure query: postponed unlocks are applied first, so a waiting caller can see the buffer
// come free. Numbers outside 0 to 31 count as unlocked.
uint32_t lock_status(LockKind k, int32_t n) {
  apply_pending(k);
  return n >= 0 && n < 32 && (rd(mask_word(k)) & (1u << n)) != 0 ? 1u : 0u;
}

void lock(LockKind k, int32_t n) {
  if (n >= 0 && n < 32)
    set_bits(mask_word(k), 1u << n);
  wr(hold_word(k), 0);
}

// Scans in storage order, not along the queue's links, and returns 0 when no entry matches.
uint32_t first_entry(bool (*matches)(uint32_t)) {
  for (uint32_t k = 0; k < kQueueEntries; ++k) {
    const uint32_t e = kRenderQueue + kQueueEntryBytes * k;
    if (matches(e))
      return e;
  }
  return 0;
}

} // namespace

namespace kamui {

// While a hold is set the bit is only noted as pending and the buffer still counts as locked until
// apply_pending runs. The range test also drops 0xFFFFFFFF, the mark for no buffer.
void unlock(LockKind k, uint32_t n) {
  if (n >= rd(count_word(k)) || n >= 32)
    return;
  if (rd(hold_word(k)) != 0)
    set_bits(pending_word(k), 1u << n);
  else
    clear_bits(mask_word(k), 1u << n);
}

// Resetting the field makes a second release of the same entry harmless to a buffer that has since
// been locked again.
void release_held(uint32_t entry_field, LockKind k) {
  if (rd(entry_field) != 0xFFFFFFFF)
    unlock(k, rd(entry_field));
  wr(entry_field, 0xFFFFFFFF);
}

// Runs callback 7 between two tests so that guest work can bring the condition about. The
// condition may be evaluated twice in a round, so it has to tolerate repetition.
void wait_with_callback(const char* what, const std::function<bool()>& done) {
  hw::wait_until("kamui", what, [&] {
    if (done())
      return true;
    kmyRequestCallback(7);
    return done();
  });
}

// The caller starts steps at zero and passes the same variable throughout a walk; the limit stops
// links that form a loop from trapping it.
uint32_t next_in_queue(uint32_t entry, uint32_t& steps) {
  static bool said = false;
  if (++steps >= kQueueEntries) {
    report_once(said, "the render queue's links run past eight entries; the walk stops there");
    return 0;
  }
  return rd(entry + 16);
}

} // namespace kamui

uint32_t kmiFLWCTRLFindVacantQueue() {
  CARRIED_ENTRY("kmiFLWCTRLFindVacantQueue", kNone);
  return carried::result(testing, first_entry([](uint32_t e) { return rd(e) == 0; }));
}

// Word 0 of an entry is 1 while queued and 0 when vacant; offset 12 links to the previous entry
// and 16 to the next. The top is thus the queued entry without a predecessor, the tail the one
// without a successor.
uint32_t kmiFLWCTRLFindTopQueue() {
  CARRIED_ENTRY("kmiFLWCTRLFindTopQueue", kNone);
  return carried::result(testing, first_entry([](uint32_t e) { return rd(e) == 1 && rd(e + 12) == 0; }));
}

uint32_t kmiFLWCTRLFindTailQueue() {
  CARRIED_ENTRY("kmiFLWCTRLFindTailQueue", kNone);
  return carried::result(testing, first_entry([](uint32_t e) { return rd(e) == 1 && rd(e + 16) == 0; }));
}

uint32_t kmiFLWCTRLGetVBufLockStatus(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLGetVBufLockStatus", kNone, n);
  return carried::result(testing, lock_status(LockKind::Vertex, n));
}

uint32_t kmiFLWCTRLGetNBufLockStatus(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLGetNBufLockStatus", kNone, n);
  return carried::result(testing, lock_status(LockKind::Native, n));
}

uint32_t kmiFLWCTRLGetFBLockStatus(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLGetFBLockStatus", kNone, n);
  return carried::result(testing, lock_status(LockKind::Frame, n));
}

void kmiFLWCTRLLockVBuf(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLLockVBuf", kNone, n);
  lock(LockKind::Vertex, n);
}

// In alternating mode each lock also switches the current buffer between 0 and 1, so the next
// search looks at the other one.
void kmiFLWCTRLLockNBuf(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLLockNBuf", kNone, n);
  lock(LockKind::Native, n);
  if (rd(kAlternating) != 0)
    wr(kCurrentNative, rd(kCurrentNative) ^ 1);
}

void kmiFLWCTRLLockFB(int32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLLockFB", kNone, n);
  lock(LockKind::Frame, n);
}

void kmiFLWCTRLUnLockVBuf(uint32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLUnLockVBuf", kNone, n);
  unlock(LockKind::Vertex, n);
}

void kmiFLWCTRLUnLockNBuf(uint32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLUnLockNBuf", kNone, n);
  unlock(LockKind::Native, n);
}

void kmiFLWCTRLUnLockFB(uint32_t n) {
  CARRIED_ENTRY("kmiFLWCTRLUnLockFB", kNone, n);
  unlock(LockKind::Frame, n);
}

// Alternating mode considers only the current buffer and gives -1 if it is locked, even when the
// other is free, which keeps the strict turn. Otherwise the lowest unlocked number wins: locks
// 0b01 with two buffers gives 1.
int32_t kmiFLWCTRLFindFreeNBuf() {
  CARRIED_ENTRY("kmiFLWCTRLFindFreeNBuf", kNone);
  apply_pending(LockKind::Native);
  const uint32_t locks = rd(kNativeLocks);
  if (rd(kAlternating) != 0) {
    const uint32_t current = rd(kCurrentNative);
    const bool locked = current < 32 && (locks & (1u << current)) != 0;
    return carried::result(testing, locked ? -1 : static_cast<int32_t>(current));
  }
  for (uint32_t i = 0; i < rd(kFlowNativeCount) && i < 32; ++i)
    if ((locks & (1u << i)) == 0)
      return carried::result(testing, static_cast<int32_t>(i));
  return carried::result(testing, -1);
}

// Without the immediate flag no native buffer is taken when a request is made, so the answer is
// yes without looking.
uint32_t kmiFLWCTRLCheckFreeNBuf() {
  CARRIED_ENTRY("kmiFLWCTRLCheckFreeNBuf", kNone);
  if (rd(kImmediateFlag) == 0)
    return carried::result(testing, 1u);
  return carried::result(testing, kmiFLWCTRLFindFreeNBuf() >= 0 ? 1u : 0u);
}

// Waits for a vacant entry, then for its buffers, and links it to the queue's tail last. The entry
// stays marked vacant through those waits. Alternating mode is settled first because the native
// search and lock depend on it.
uint32_t kmiFLWCTRLGetRenderPacket(uint32_t descriptor, uint32_t immediate) {
  CARRIED_ENTRY("kmiFLWCTRLGetRenderPacket", kNone, descriptor, immediate);
  wr(kAlternating, rd(kFlowFrameCount) == 4 && rd(kSpecialFilter) != 0 ? 1u : 0u);
  uint32_t e = 0;
  wait_with_callback("a render-queue entry", [&] { return (e = kmiFLWCTRLFindVacantQueue()) != 0; });
  const int32_t v = static_cast<int32_t>(rd(rd(descriptor + 8) + 12));
  // Entries are reused, so old buffer numbers must go: kmiFLWCTRLCheckFinishPacket unlocks
  // whatever isn't all ones here.
  wr(e + 28, 0xFFFFFFFF);
  wr(e + 32, 0xFFFFFFFF);
  wr(e + 36, 0xFFFFFFFF);
  wr(kImmediateFlag, immediate);
  wait_with_callback("a free vertex buffer", [&] { return kmiFLWCTRLGetVBufLockStatus(v) == 0; });
  kmiFLWCTRLLockVBuf(v);
  wr(e + 28, static_cast<uint32_t>(v));
  // An immediate request claims its native buffer and sets up the tile accelerator now; any other
  // leaves offset 32 at all ones and starts at stage 1 instead of 3.
  if (immediate != 0) {
    int32_t n = -1;
    wait_with_callback("a free native buffer", [&] { return (n = kmiFLWCTRLFindFreeNBuf()) >= 0; });
    kmiFLWCTRLLockNBuf(n);
    wr(e + 32, static_cast<uint32_t>(n));
    wr(e + 60, rd(kFlowNative + 4 * static_cast<uint32_t>(n)));
    wr(e + 20, 3);
    kmySetupTA(rd(e + 60));
  } else {
    wr(e + 20, 1);
  }
  {
    // Interrupts stay masked so that the tail can't be finished and unlinked between finding it
    // and linking to it. The search comes before the entry's state becomes 1, or the new entry
    // could be found as its own tail.
    MaskInterrupts masked;
    const uint32_t tail = kmiFLWCTRLFindTailQueue();
    if (tail != 0)
      wr(tail + 16, e);
    wr(e + 12, tail);
    wr(e + 16, 0);
    wr(e + 4, rd(kRenderCounter) & 0x7FFFFFFF);
    wr(e, 1);
  }
  wr(kRenderCounter, rd(kRenderCounter) + 1);
  wr(kCurrentEntry, e);
  return carried::result(testing, 0u);
}

// Returns 1 and changes nothing until the words at 20 and 24 agree. Then it unlocks the held
// buffers, frees the entry and joins its neighbours: finishing B in A-B-C links A with C.
uint32_t kmiFLWCTRLCheckFinishPacket(uint32_t e) {
  CARRIED_ENTRY("kmiFLWCTRLCheckFinishPacket", kNone, e);
  if (rd(e + 20) != rd(e + 24))
    return carried::result(testing, 1u);
  if (rd(e + 28) != 0xFFFFFFFF)
    unlock(LockKind::Vertex, rd(e + 28));
  if (rd(e + 32) != 0xFFFFFFFF)
    unlock(LockKind::Native, rd(e + 32));
  if (rd(e + 36) != 0xFFFFFFFF)
    unlock(LockKind::Frame, rd(e + 36));
  wr(e, 0);
  const uint32_t p = rd(e + 12), n = rd(e + 16);
  if (p != 0) {
    wr(p + 16, n);
    if (n != 0)
      wr(n + 12, p);
  } else if (n != 0) {
    wr(n + 12, 0);
  }
  return carried::result(testing, 0u);
}

// Stores each packet's own index in its first word, which kmyReleaseRenderPacket uses to pick the
// mask bit.
uint32_t kmyInitializeAllRenderPackets() {
  CARRIED_ENTRY("kmyInitializeAllRenderPackets", kNone);
  for (uint32_t i = 0; i < 8; ++i)
    wr(kPackets + kPacketBytes * i, i);
  return carried::result(testing, 0u);
}

uint32_t kmyInitializeRenderPacket() {
  CARRIED_ENTRY("kmyInitializeRenderPacket", kNone);
  return carried::result(testing, 0u);
}

uint32_t kmyConnectRenderPacket() {
  CARRIED_ENTRY("kmyConnectRenderPacket", kNone);
  return carried::result(testing, 0u);
}

uint32_t kmyDisnnectRenderPacket() {
  CARRIED_ENTRY("kmyDisnnectRenderPacket", kNone);
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03cc20(uint32_t address) {
  CARRIED_ENTRY("FUN_8c03cc20", 0x8C03CC20, address);
  uint32_t found = 0;
  for (uint32_t k = 0; k < 8; ++k)
    if (address == kPackets + kPacketBytes * k)
      found = 1;
  return carried::result(testing, found);
}

// Only the exact address of one of the eight packets is accepted. The count drops on every
// accepted call, so release a packet once for each time it was taken.
uint32_t kmyReleaseRenderPacket(uint32_t packet) {
  CARRIED_ENTRY("kmyReleaseRenderPacket", kNone, packet);
  if (FUN_8c03cc20(packet) == 0)
    return carried::result(testing, kRefused);
  const int32_t index = static_cast<int32_t>(rd(packet));
  if (index >= 0 && index < 32)
    clear_bits(kPacketMask, 1u << index);
  wr(kPacketCount, rd(kPacketCount) - 1);
  return carried::result(testing, 0u);
}

// The buffer count drops only if the slot was still marked in use. The zeroed size then makes
// kmyCreateRegionArray refuse any non-empty region, though kmyiCheckNativeHandle goes on accepting
// the address.
uint32_t kmyDeleteNativeBuffer(uint32_t ta, uint32_t buffer) {
  CARRIED_ENTRY("kmyDeleteNativeBuffer", kNone, ta, buffer);
  if (FUN_8c03e180(ta) == 0 || kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  const uint32_t bit = 1u << (rd(buffer) & 31);
  if (rd(kTaSlotMask) & bit) {
    clear_bits(kTaSlotMask, bit);
    wr(kTaCount, rd(kTaCount) - 1);
  }
  kmyReleaseRenderPacket(packet_of(buffer));
  wr(buffer + 28, 0);
  wr(buffer + 32, 0);
  return carried::result(testing, 0u);
}

} // namespace game
