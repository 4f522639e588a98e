// Texture memory beyond first fit: allocation that keeps blocks off 2 KB
// boundaries, the largest free block of each area, the fixed area at the top
// of area 0, and the garbage collection that packs used blocks down and tells
// their owners where they went.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Block entry fields.
constexpr uint32_t kPrev = 4, kNext = 8, kStart = 12, kSize = 16, kOwner = 20;
// Small-VQ record fields.
constexpr uint32_t kVqPrev = 4, kVqBlock = 8, kVqSlots = 12, kVqSlotCount = 16;

// Each area has 16 bytes of queue words. The tail word sits 4 bytes past the head, which is why
// callers pass the top and the top + 4.
uint32_t used_top(uint32_t area) { return kUsedTop + 16 * area; }
uint32_t free_top(uint32_t area) { return kFreeTop + 16 * area; }

// Walks along guest links stop after as many steps as there are records.
uint32_t bound(uint32_t count_word) {
  const int32_t n = static_cast<int32_t>(rd(count_word));
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

bool said_queue_loop = false;

// The next entry of a queue walk, or 0 once the walk has taken more steps
// than there are entries.
uint32_t next_of(uint32_t entry, uint32_t& steps) {
  // An intact queue of n entries makes n calls here, the last one reading the 0 link, so only a
  // looping or overlong queue passes the bound.
  if (++steps > bound(kEntryCount)) {
    report_once(said_queue_loop, "a texture-memory queue is longer than the block table; its walk stops there");
    return 0;
  }
  return rd(entry + kNext);
}

// Bit 0 marks the entry taken, 0x10 or 0x20 names the area, and the type bits are merged in: type
// 2 in area 0 gives 0x13. Garbage collection later reads type bit 2 as locked and bit 4 as small
// VQ.
uint16_t allocated_flags(uint32_t area, uint16_t type) {
  return static_cast<uint16_t>(1 | (area ? 0x20 : 0x10) | type);
}

} // namespace

// Takes the first free block that can hold the request without crossing a 2 KB boundary, either at
// the block's start or at the first boundary inside it. If none can, the first block that is
// merely large enough is used from its start. Returns 0, or kNoMemory when no single block is
// large enough or no table entry is left.
uint32_t kmytex_TXalloc2(uint16_t type, uint32_t size, uint32_t out, int16_t set) {
  CARRIED_ENTRY("kmytex_TXalloc2", 0x8C03EA7E, type, size, out, set);
  const uint32_t area = set != 0 ? 1 : 0;
  const uint32_t need = (size + 31) & ~31u;
  uint32_t first_fit = 0, chosen = 0, place = 0;
  uint32_t steps = 0;
  for (uint32_t b = rd(free_top(area)); b != 0; b = next_of(b, steps)) {
    const uint32_t bsize = rd(b + kSize);
    if (bsize < need)
      continue;
    if (first_fit == 0)
      first_fit = b;
    const uint32_t a = rd(b + kStart), end = a + bsize, boundary = (a & ~0x7FFu) + 0x800;
    // The start will do if it lies on a boundary, if the whole block ends by the next one, or if
    // the request does. With a block at 0x1F00 of 0x2000 bytes, 0x80 fits in the 0x100 below
    // 0x2000, but 0x200 does not and is placed at 0x2000.
    if ((a & 0x7FF) == 0 || end <= boundary || need <= boundary - a) {
      chosen = b;
      place = a;
      break;
    }
    if (need <= end - boundary) {
      chosen = b;
      place = boundary;
      break;
    }
  }
  if (chosen == 0) {
    if (first_fit == 0)
      return carried::result(testing, kNoMemory);
    chosen = first_fit;
    place = rd(first_fit + kStart);
  }
  // Only a placement at an inner boundary differs from the block's start. The out word then
  // carries the wanted address into kmytex_ABSalloc.
  if (place != rd(chosen + kStart)) {
    wr(out, place);
    return carried::result(testing, kmytex_ABSalloc(0, need, out, set));
  }
  uint32_t taken = chosen;
  if (rd(chosen + kSize) == need) {
    kmytex_FBDeQueueEntry(free_top(area), free_top(area) + 4, chosen);
    kmytex_FBEnQueueTop(used_top(area), used_top(area) + 4, chosen);
  } else {
    // The new entry takes the low end and the free block keeps the rest: 0x80 from 0x1F00/0x2000
    // leaves 0x1F80/0x1F80. The entry is obtained before any block is changed, so a full table
    // leaves both queues as they were.
    taken = kmytex_FBAllocEntry();
    if (taken == 0)
      return carried::result(testing, kNoMemory);
    wr(taken + kStart, rd(chosen + kStart));
    wr(taken + kSize, need);
    wr(chosen + kSize, rd(chosen + kSize) - need);
    wr(chosen + kStart, rd(chosen + kStart) + need);
    kmytex_FBEnQueueTop(used_top(area), used_top(area) + 4, taken);
  }
  wr(out, rd(taken + kStart));
  // The owner is the address of the caller's word, not its value. Garbage collection writes the
  // new address through it, so that word must outlive the block.
  wr(taken + kOwner, out);
  guest::write16(taken, allocated_flags(area, type));
  return carried::result(testing, 0u);
}

// Reports the largest single block of each area, not the sum, and 0 for an empty queue.
uint32_t kmytex_GetfreememEx(uint32_t largest0, uint32_t largest1) {
  CARRIED_ENTRY("kmytex_GetfreememEx", 0x8C03EF40, largest0, largest1);
  for (uint32_t area = 0; area < 2; ++area) {
    uint32_t largest = 0, steps = 0;
    for (uint32_t b = rd(free_top(area)); b != 0; b = next_of(b, steps))
      if (rd(b + kSize) > largest)
        largest = rd(b + kSize);
    wr(area == 0 ? largest0 : largest1, largest);
  }
  return carried::result(testing, 0u);
}

// Only records the request; the area is carved at the next kmyInitAllocator, which stores its
// address through out. 0x3FFFE1 rises to exactly 0x400000 and is accepted, while 0x400001 is
// refused and leaves an earlier request standing.
uint32_t kmyAllocateFixedArea(uint32_t size, uint32_t out) {
  CARRIED_ENTRY("kmyAllocateFixedArea", 0x8C037460, size, out);
  // Raised in 64 bits: a size near 4 GB must not wrap to a small one.
  const uint64_t raised = (static_cast<uint64_t>(size) + 31) & ~uint64_t{31};
  if (raised > 0x400000)
    return carried::result(testing, kNoMemory);
  wr(kFixedSize, static_cast<uint32_t>(raised));
  wr(kFixedOut, out);
  return carried::result(testing, 0u);
}

uint32_t kmyFreeFixedArea() {
  CARRIED_ENTRY("kmyFreeFixedArea", 0x8C039AC0);
  wr(kFixedSize, 0);
  wr(kFixedOut, 0);
  return carried::result(testing, 0u);
}

// Sorts a queue by ascending start address as a selection sort: each round moves the highest entry
// of the unsorted front part to that part's end.
void FUN_8c039e00(uint32_t head, uint32_t tail) {
  CARRIED_ENTRY("FUN_8c039e00", 0x8C039E00, head, tail);
  uint32_t count = 0, steps = 0;
  for (uint32_t e = rd(head); e != 0; e = next_of(e, steps))
    ++count;
  // Also keeps count - 2 below from wrapping.
  if (count < 2)
    return;
  auto at = [&](uint32_t position) {
    uint32_t e = rd(head);
    for (uint32_t k = 0; k < position; ++k)
      e = rd(e + kNext);
    return e;
  };
  // The highest of positions 0..last, the first of equals.
  auto highest = [&](uint32_t last) {
    uint32_t best = rd(head);
    for (uint32_t k = 1, e = rd(best + kNext); k <= last; ++k, e = rd(e + kNext))
      if (rd(e + kStart) > rd(best + kStart))
        best = e;
    return best;
  };
  // An entry already in place must be skipped, since it would otherwise be dequeued and then used
  // as its own anchor.
  auto move_behind = [&](uint32_t entry, uint32_t after) {
    if (entry == after)
      return;
    kmytex_FBDeQueueEntry(head, tail, entry);
    kmytex_FBEnQueueEntry(tail, entry, after);
  };
  move_behind(highest(count - 1), rd(tail));
  for (uint32_t i = count - 2; i >= 1; --i)
    move_behind(highest(i), at(i));
}

// Finds the small-VQ record whose block address equals the given start, or returns 0.
uint32_t FUN_8c039eb4(uint32_t block) {
  CARRIED_ENTRY("FUN_8c039eb4", 0x8C039EB4, block);
  static bool said = false;
  uint32_t steps = 0;
  for (uint32_t r = rd(kVqChain); r != 0; r = rd(r + kVqPrev)) {
    if (++steps > bound(kVqCount)) {
      report_once(said, "the small-VQ record chain is longer than its table; its walk stops there");
      break;
    }
    if (rd(r + kVqBlock) == block)
      return carried::result(testing, r);
  }
  return carried::result(testing, 0u);
}

uint32_t FUN_8c039cfa(uint32_t dst, uint32_t src, uint32_t count, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("FUN_8c039cfa", 0x8C039CFA, dst, src, count, f4, f5, f6, f7);
  constexpr uint32_t kChunk = 2048;
  carried::StackFrame frame(2336);
  const uint32_t buffer = frame.top() - 2336;
  auto move = [&](uint32_t n) {
    kmyCopyFromTexture(buffer, src, n);
    for (uint32_t line = 0; line < kChunk / 32; ++line)
      kmyPurgeCache(buffer + 32 * line);
    return kmyCopyToTexture(dst, buffer, n, 0, f4, f5, f6, f7, 0);
  };
  // Chunks go from low to high, and each is read whole before it is written, so a move downwards
  // may overlap its source. 5000 bytes go as 2048, 2048 and 904.
  while (count > kChunk) {
    move(kChunk);
    count -= kChunk;
    src += kChunk;
    dst += kChunk;
  }
  return carried::result(testing, move(count));
}

// Walks the free and used queues of one area side by side and slides used blocks down into the
// free space below them. Both queues must already be in address order. Returns 0 even when it
// stops early at a gap, and kNoMemory when a split finds no entry; blocks moved before that stay
// moved.
uint32_t FUN_8c039ed4(uint32_t free_head, uint32_t free_tail, uint32_t used_head, float f4, float f5, float f6,
                      float f7) {
  CARRIED_ENTRY("FUN_8c039ed4", 0x8C039ED4, free_head, free_tail, used_head, f4, f5, f6, f7);
  static bool said_stuck = false;
  uint32_t d = rd(free_head), g = rd(used_head);
  if (d == 0 || g == 0)
    return carried::result(testing, 0u);
  uint32_t dsteps = 0, gsteps = 0;
  auto next_free = [&] { return d = next_of(d, dsteps); };
  auto next_used = [&] { return g = next_of(g, gsteps); };
  while (g != 0) {
    if (guest::read16(g) & 2) { // locked: it stays, and the free block passes it
      const uint32_t d_before = d, g_before = g;
      while (rd(d + kStart) < rd(g + kStart))
        if (next_free() == 0)
          return carried::result(testing, 0u);
      while (rd(g + kStart) < rd(d + kStart))
        if (next_used() == 0)
          return carried::result(testing, 0u);
      // Neither side moves only when both starts are equal; going on would loop forever.
      if (d == d_before && g == g_before) {
        report_once(said_stuck, "garbage collection found a gap it cannot close; the pass ends there");
        return carried::result(testing, 0u);
      }
      continue;
    }
    const uint32_t d_before = d, g_before = g;
    bool moved = false;
    if (rd(d + kStart) + rd(d + kSize) == rd(g + kStart)) {
      // Used blocks must land on 32 bytes. A free block 0x10/0x7F0 becomes a leftover 0x10/0x10
      // and a block 0x20/0x7E0, and the leftover is queued just before it to keep the address
      // order.
      if (rd(d + kStart) % 32 != 0) {
        const uint32_t rest = kmytex_FBAllocEntry();
        if (rest == 0)
          return carried::result(testing, kNoMemory);
        wr(rest + kStart, rd(d + kStart));
        wr(d + kStart, (rd(d + kStart) + 31) & ~31u);
        wr(rest + kSize, rd(d + kStart) - rd(rest + kStart));
        wr(d + kSize, rd(d + kSize) - rd(rest + kSize));
        if (rd(d + kPrev) == 0)
          kmytex_FBEnQueueTop(free_head, free_tail, rest);
        else
          kmytex_FBEnQueueEntry(free_tail, rest, rd(d + kPrev));
      }
      // Kept because the record is still filed under the old address, and the shift is measured
      // from it.
      const uint32_t old = rd(g + kStart);
      FUN_8c039cfa(rd(d + kStart), old, rd(g + kSize), f4, f5, f6, f7);
      wr(g + kStart, rd(d + kStart));
      // The free block keeps its size and now lies directly above the moved one.
      wr(d + kStart, rd(d + kStart) + rd(g + kSize));
      if ((guest::read16(g) & 4) == 0) {
        wr(rd(g + kOwner), rd(g + kStart));
      } else if (const uint32_t record = FUN_8c039eb4(old); record != 0) {
        wr(record + kVqBlock, rd(g + kStart));
        // These words may point inside the block, so they are shifted rather than overwritten:
        // when the block moves from 0x800 to 0, 0x840 becomes 0x40.
        const uint32_t shift = (old - rd(g + kStart)) & ~3u;
        for (uint32_t k = 0; k < kVqSlotCount; ++k)
          if (const uint32_t word = rd(record + kVqSlots + 4 * k); word != 0)
            wr(word, rd(word) - shift);
      }
      // Merging with the next free block lets the free space reach the following used block, which
      // the adjacency test above needs.
      const uint32_t m = rd(d + kNext);
      if (m != 0 && rd(d + kStart) + rd(d + kSize) == rd(m + kStart)) {
        wr(d + kSize, rd(d + kSize) + rd(m + kSize));
        kmytex_FBDeQueueEntry(free_head, free_tail, m);
        kmytex_FBFreeEntry(m);
      }
      moved = true;
    }
    while (rd(g + kStart) < rd(d + kStart))
      if (next_used() == 0)
        return carried::result(testing, 0u);
    if (!moved && d == d_before && g == g_before) {
      // A free block that does not end where the next used block starts:
      // nothing more moves in this pass.
      report_once(said_stuck, "garbage collection found a gap it cannot close; the pass ends there");
      return carried::result(testing, 0u);
    }
  }
  return carried::result(testing, 0u);
}

uint32_t kmyGarbageCollection(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmyGarbageCollection", 0x8C039C80, f4, f5, f6, f7);
  // The compaction relies on address order, so all four queues are sorted first. Area 1 is packed
  // only if area 0 returned 0.
  FUN_8c039e00(used_top(0), used_top(0) + 4);
  FUN_8c039e00(used_top(1), used_top(1) + 4);
  FUN_8c039e00(free_top(0), free_top(0) + 4);
  FUN_8c039e00(free_top(1), free_top(1) + 4);
  uint32_t r = FUN_8c039ed4(free_top(0), free_top(0) + 4, used_top(0), f4, f5, f6, f7);
  if (r == 0)
    r = FUN_8c039ed4(free_top(1), free_top(1) + 4, used_top(1), f4, f5, f6, f7);
  return carried::result(testing, r);
}

uint32_t kmGarbageCollectTexture(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kmGarbageCollectTexture", 0x8C033660, f4, f5, f6, f7);
  return carried::result(testing, kmyGarbageCollection(f4, f5, f6, f7));
}

} // namespace game
