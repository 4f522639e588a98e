// Block copy and fill in units of 1 to 32 bytes, and the two variants that
// move 32-byte units through the store queues. Each unit takes the accesses
// of its width, in ascending address order, with no overlap handling.
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

// Repeats the word in both halves, so 0x11223344 becomes 0x1122334411223344 and one 8-byte write
// stores it twice.
uint64_t doubled(uint32_t value) { return uint64_t{value} << 32 | value; }
uint64_t read64(uint32_t a) { return guest::read<uint64_t>(a); }
void write64(uint32_t a, uint64_t v) { guest::write<uint64_t>(a, v); }

// One unit of a 32-byte copy after the reads: the line claim at dst + 0 (the
// word the SH-4's r0 held, replaced by the unit's last write), then the four
// 8-byte writes from the top.
void write_line(uint32_t dst, const uint64_t (&words)[4], const char* name) {
  guest::write32(dst, cpu::unknown(name, "in_r0"));
  // The index is signed so that the test fails after 0. The offsets run 24, 16, 8, 0, and the
  // write at 0 must be last to replace the claim word.
  for (int i = 3; i >= 0; --i)
    write64(dst + 8 * static_cast<uint32_t>(i), words[i]);
}

// The plain 32-byte copy of a store-queue unit whose destination does not
// start a queue (the queue offsets would leave the addressed queue).
void copy_line(uint32_t dst, uint32_t src) {
  // Each 8 bytes are written before the next 8 are read. A destination 8 bytes above the source
  // therefore repeats the first 8 bytes through the unit.
  for (uint32_t i = 0; i < 32; i += 8)
    write64(dst + i, read64(src + i));
}

} // namespace

// The count n is in 32-byte units, not bytes: 4 moves 128 bytes. Zero or a negative count copies
// nothing, though the aligned path still prefetches the source once.
void syMemCopySQ(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopySQ", 0x8C04E90C, dst, src, n);
  uint32_t d = dst.addr, s = src.addr;
  if ((d & 31) != 0) {
    for (int32_t k = 0; k < n; ++k, d += 32, s += 32)
      copy_line(d, s);
    return;
  }
  // From here the writes go to the queue address that sySqStart returns for d, and d itself is not
  // used again.
  uint32_t q = sySqStart(d);
  hw::prefetch(s);
  for (int32_t k = 0; k < n; ++k) {
    const uint64_t w0 = read64(s), w1 = read64(s + 8), w2 = read64(s + 16);
    s += 32;
    hw::prefetch(s);
    // The source pointer has already advanced, so s - 8 is the old s + 24: with s at 0x100 it
    // becomes 0x120, and the last quarter is read from 0x118.
    write64(q + 24, read64(s - 8));
    write64(q + 16, w2);
    write64(q + 8, w1);
    write64(q, w0);
    // On the SH-4 a prefetch of a store-queue address sends that queue's 32 bytes to memory. It
    // has to follow all four writes, and the step of 32 then selects the other queue.
    hw::prefetch(q);
    q += 32;
  }
}

void syMemCopy32(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopy32", 0x8C04E948, dst, src, n);
  uint32_t d = dst.addr, s = src.addr;
  if (n > 0)
    hw::prefetch(s);
  for (int32_t k = 0; k < n; ++k, d += 32, s += 32) {
    // The whole unit is read before write_line starts, because its claim word would destroy source
    // data when both addresses share a line. Copying a line onto itself therefore keeps its
    // contents.
    const uint64_t words[4] = {read64(s), read64(s + 8), read64(s + 16), read64(s + 24)};
    write_line(d, words, "syMemCopy32");
    // This runs after the last unit as well, so the line just past the source is also prefetched.
    hw::prefetch(s + 32);
  }
}

void syMemCopy16(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopy16", 0x8C04E96C, dst, src, n);
  uint32_t d = dst.addr, s = src.addr;
  for (int32_t k = 0; k < n; ++k, d += 16, s += 16) {
    // Both halves are read before either is written, so a unit that overlaps itself is still
    // copied whole.
    const uint64_t w0 = read64(s);
    write64(d + 8, read64(s + 8));
    write64(d, w0);
  }
}

void syMemCopy8(gptr<void> dst, gptr<void> src, int32_t n) {
  // Units are read and written one at a time, upwards. A destination one unit above the source
  // fills the range with the first unit, while a destination below the source copies correctly.
  CARRIED_ENTRY("syMemCopy8", 0x8C04E984, dst, src, n);
  for (int32_t k = 0; k < n; ++k)
    write64(dst.addr + 8 * static_cast<uint32_t>(k), read64(src.addr + 8 * static_cast<uint32_t>(k)));
}

void syMemCopy4(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopy4", 0x8C04E998, dst, src, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write32(dst.addr + 4 * static_cast<uint32_t>(k), guest::read32(src.addr + 4 * static_cast<uint32_t>(k)));
}

void syMemCopy2(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopy2", 0x8C04E9A8, dst, src, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write16(dst.addr + 2 * static_cast<uint32_t>(k), guest::read16(src.addr + 2 * static_cast<uint32_t>(k)));
}

// Here the unit is one byte, so n is a byte count. The same n passed to syMemCopy4 moves four
// times as much.
void syMemCopy(gptr<void> dst, gptr<void> src, int32_t n) {
  CARRIED_ENTRY("syMemCopy", 0x8C04E9B8, dst, src, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write8(dst.addr + static_cast<uint32_t>(k), guest::read8(src.addr + static_cast<uint32_t>(k)));
}

// The value is a full 32-bit pattern, not a byte to be spread: clearing to 0xFF bytes needs
// 0xFFFFFFFF. As in syMemCopySQ, a destination off a 32-byte boundary takes plain writes.
void syMemSetSQ(gptr<void> dst, uint32_t value, int32_t n) {
  CARRIED_ENTRY("syMemSetSQ", 0x8C04E9C6, dst, value, n);
  const uint64_t v = doubled(value);
  if ((dst.addr & 31) != 0) {
    for (int32_t k = 0; k < n; ++k)
      for (uint32_t i = 0; i < 32; i += 8)
        write64(dst.addr + 32 * static_cast<uint32_t>(k) + i, v);
    return;
  }
  uint32_t q = sySqStart(dst.addr);
  for (int32_t k = 0; k < n; ++k, q += 32) {
    for (int i = 3; i >= 0; --i)
      write64(q + 8 * static_cast<uint32_t>(i), v);
    // The queue is sent once its four 8-byte writes are done; an earlier prefetch would send part
    // of the previous contents.
    hw::prefetch(q);
  }
}

void syMemSet32(gptr<void> dst, uint32_t value, int32_t n) {
  CARRIED_ENTRY("syMemSet32", 0x8C04E9FC, dst, value, n);
  const uint64_t v = doubled(value);
  const uint64_t words[4] = {v, v, v, v};
  for (int32_t k = 0; k < n; ++k)
    write_line(dst.addr + 32 * static_cast<uint32_t>(k), words, "syMemSet32");
}

void syMemSet16(gptr<void> dst, uint32_t value, int32_t n) {
  CARRIED_ENTRY("syMemSet16", 0x8C04EA20, dst, value, n);
  const uint64_t v = doubled(value);
  for (int32_t k = 0; k < n; ++k) {
    // The upper half of each unit is written first, as in syMemCopy16.
    write64(dst.addr + 16 * static_cast<uint32_t>(k) + 8, v);
    write64(dst.addr + 16 * static_cast<uint32_t>(k), v);
  }
}

void syMemSet8(gptr<void> dst, uint32_t value, int32_t n) {
  CARRIED_ENTRY("syMemSet8", 0x8C04EA38, dst, value, n);
  for (int32_t k = 0; k < n; ++k)
    write64(dst.addr + 8 * static_cast<uint32_t>(k), doubled(value));
}

void syMemSet4(gptr<void> dst, uint32_t value, int32_t n) {
  CARRIED_ENTRY("syMemSet4", 0x8C04EA4C, dst, value, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write32(dst.addr + 4 * static_cast<uint32_t>(k), value);
}

// The value has the unit's own width, so two different bytes can alternate through the range;
// syMemSet below repeats a single byte.
void syMemSet2(gptr<void> dst, unsigned short value, int32_t n) {
  CARRIED_ENTRY("syMemSet2", 0x8C04EA58, dst, value, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write16(dst.addr + 2 * static_cast<uint32_t>(k), value);
}

void syMemSet(gptr<void> dst, unsigned char value, int32_t n) {
  CARRIED_ENTRY("syMemSet", 0x8C04EA64, dst, value, n);
  for (int32_t k = 0; k < n; ++k)
    guest::write8(dst.addr + static_cast<uint32_t>(k), value);
}

} // namespace game
