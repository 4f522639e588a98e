// The texture-memory allocator: block entries in two queues per area (in use,
// free), first fit from the top of the free queue, allocation at an absolute
// offset, release with merging, the free-memory query and the work-area size;
// and the small-VQ records that share one block among textures of a profile.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Block entry fields.
constexpr uint32_t kFlagsField = 0, kPrev = 4, kNext = 8, kStart = 12, kSize = 16, kOwner = 20;

// An area's queue head takes 16 bytes here; the word at +4 after the top link is the tail, which
// is why the queue calls pass both the top address and that address plus 4.
uint32_t used_top(uint32_t area) { return kUsedTop + 16 * area; }
uint32_t free_top(uint32_t area) { return kFreeTop + 16 * area; }

// Walks stop after as many steps as the table has entries, so a queue whose
// links run in a circle cannot hold the driver.
uint32_t walk_limit() {
  // A zero or negative count gives a limit of 1. Table scans test i + 1 against the limit, so they
  // visit exactly n entries for a positive n and none for an empty table.
  const int32_t n = static_cast<int32_t>(rd(kEntryCount));
  return n > 0 ? static_cast<uint32_t>(n) + 1 : 1;
}

uint32_t vq_limit() {
  const int32_t n = static_cast<int32_t>(rd(kVqCount));
  return n > 0 ? static_cast<uint32_t>(n) + 1 : 1;
}

// Any nonzero area number means area 1, so the result can index the queue heads directly.
uint32_t area_index(int16_t area) { return area != 0 ? 1 : 0; }

// The id sits in the top four bits of a record's flag word, so shifting that word right by 12
// gives the profile number. Slots lie stride bytes apart and a block has 2048 / stride of them: 16
// for profile 1, one for profile 8. free_bytes is what one empty slot adds to the free-memory
// total.
struct Profile {
  uint32_t id, stride, data, block, free_bytes;
};
constexpr Profile kProfiles[8] = {{0x1000, 128, 32, 3984, 144},     {0x2000, 128, 32, 4000, 160},
                                  {0x3000, 128, 64, 4032, 192},     {0x4000, 128, 96, 4064, 224},
                                  {0x5000, 256, 256, 4096, 512},    {0x6000, 512, 352, 3936, 864},
                                  {0x7000, 1024, 1024, 4096, 2048}, {0x8000, 2048, 1376, 3424, 3424}};

// The area of a new block: area 1 when two areas exist and area 0's largest
// free block is the smaller one.
int16_t choose_area(uint32_t largest0, uint32_t largest1) {
  // With a single area there is nothing to compare, and the two scratch words are left unwritten.
  // Both parameters are guest addresses that receive sizes, not sizes themselves. On a tie the
  // block goes to area 0.
  if (rd(kAreaMode) == 1)
    return 0;
  kmytex_GetfreememEx(largest0, largest1);
  return rd(largest0) < rd(largest1) ? 1 : 0;
}

uint32_t allocate(bool second_fit, uint16_t type, uint32_t size, uint32_t out, int16_t area) {
  if (second_fit)
    return kmytex_TXalloc2(type, size, out, area);
  return kmytex_TXalloc(type, size, out, area);
}

} // namespace

// Lays out texture memory and queues one free block per area. The counts and table addresses must
// be stored first, because the clearing and the entry search below read them back.
uint32_t kmyInitAllocator(uint32_t size, uint32_t count, uint32_t table, uint32_t vq_count, uint32_t vq_table) {
  CARRIED_ENTRY("kmyInitAllocator", 0x8C03AF80, size, count, table, vq_count, vq_table);
  wr(kEntryCount, count);
  wr(kEntryTable, table);
  wr(kVqCount, vq_count);
  wr(kVqTable, vq_table);
  // The fixed part is rounded up to 32 bytes, the same grain the allocation calls use, so area 0
  // still ends on a 32-byte boundary once it is cut off.
  if (rd(kFixedSize) % 32 != 0)
    wr(kFixedSize, (rd(kFixedSize) + 31) & ~31u);
  wr(kAllocSize, size);
  const uint32_t fixed = rd(kFixedSize);
  const bool one_area = rd(kAreaMode) == 1;
  if (one_area) {
    // Sizes other than 0x1000000 are laid out as 8 MB. Area 1 starts at the end of memory with
    // size zero, so an offset inside memory still compares below kArea1Start and is looked up in
    // area 0.
    const uint32_t m = size == 0x1000000 ? 0x1000000 : 0x800000;
    wr(kArea0Start, 0);
    wr(kArea0Size, m - fixed);
    wr(kArea1Start, m);
    wr(kArea1Size, 0);
  } else {
    // Two equal halves, with the fixed part taken from the end of area 0. With size 0x1000000 and
    // a fixed part of 0x1000, area 0 runs from 0 to 0x7FF000, the fixed part lies at 0x7FF000 and
    // area 1 starts at 0x800000.
    const uint32_t h = size == 0x1000000 ? 0x800000 : 0x400000;
    wr(kArea0Start, 0);
    wr(kArea0Size, h - fixed);
    wr(kArea1Start, h);
    wr(kArea1Size, h);
  }
  // Area 0 starts at offset 0, so its size is also the offset of the fixed part behind it.
  wr(kFixedOffset, rd(kArea0Size));
  kmiWriteRegister(0xE4, 0);
  FUN_8c03b0d2();
  // Each area in use begins as one free block covering all of it, whose entry is both top and tail
  // of the free queue. A table too small for these first entries ends in kNoMemory.
  for (uint32_t a = 0; a < (one_area ? 1u : 2u); ++a) {
    const uint32_t e = kmytex_FBAllocEntry();
    if (e == 0)
      return carried::result(testing, kNoMemory);
    wr(e + kStart, rd(kArea0Start + 8 * a));
    wr(e + kSize, rd(kArea0Size + 8 * a));
    wr(e + kNext, rd(free_top(a)));
    wr(e + kPrev, rd(free_top(a) + 4));
    wr(free_top(a), e);
    wr(free_top(a) + 4, e);
  }
  if (fixed != 0)
    wr(rd(kFixedOut), rd(kFixedOffset));
  return carried::result(testing, 0u);
}

// Marks all block entries and small-VQ records unused by zeroing their flag half-words, then
// empties the queue heads and the record chain. The other fields keep their old contents, so
// whoever takes an entry must fill them in.
uint32_t FUN_8c03b0d2() {
  CARRIED_ENTRY("FUN_8c03b0d2", 0x8C03B0D2);
  const uint32_t table = rd(kEntryTable), vq = rd(kVqTable);
  for (uint32_t i = 0; i + 1 < walk_limit(); ++i)
    guest::write16(table + kEntryBytes * i, 0);
  for (uint32_t i = 0; i + 1 < vq_limit(); ++i)
    guest::write16(vq + kVqRecordBytes * i, 0);
  for (uint32_t a = kUsedTop; a < kUsedTop + 32; a += 4)
    wr(a, 0);
  wr(kVqChain, 0);
  return carried::result(testing, 0u);
}

// Takes the first entry whose bit 0 is clear and returns its address, or 0 when the table is full.
// The entry is in no queue yet, and its start, size and links are whatever the last user left.
uint32_t kmytex_FBAllocEntry() {
  CARRIED_ENTRY("kmytex_FBAllocEntry", 0x8C03EC44);
  const uint32_t table = rd(kEntryTable);
  for (uint32_t i = 0; i + 1 < walk_limit(); ++i) {
    const uint32_t e = table + kEntryBytes * i;
    if ((guest::read16(e) & 1) == 0) {
      guest::write16(e, 1);
      return carried::result(testing, e);
    }
  }
  return carried::result(testing, 0u);
}

// Clears the in-use bit only if the address is exactly that of a table entry; other addresses
// change nothing. The links are not touched, so the entry must be out of its queue by the time it
// is reused.
void kmytex_FBFreeEntry(uint32_t entry) {
  CARRIED_ENTRY("kmytex_FBFreeEntry", 0x8C03ECCC, entry);
  const uint32_t table = rd(kEntryTable);
  for (uint32_t i = 0; i + 1 < walk_limit(); ++i)
    if (table + kEntryBytes * i == entry)
      guest::write16(entry, guest::read16(entry) & ~1u);
}

void kmytex_FBEnQueueTop(uint32_t top, uint32_t tail, uint32_t entry) {
  CARRIED_ENTRY("kmytex_FBEnQueueTop", 0x8C03ED10, top, tail, entry);
  const uint32_t old = rd(top);
  if (old == 0) {
    wr(entry + kPrev, 0);
    wr(entry + kNext, 0);
    wr(top, entry);
    wr(tail, entry);
    return;
  }
  // The old top has no predecessor, so copying its previous link gives the new top a zero one. The
  // tail stays as it is, since the queue was not empty.
  wr(entry + kPrev, rd(old + kPrev));
  wr(entry + kNext, old);
  wr(old + kPrev, entry);
  wr(top, entry);
}

// Inserts behind an entry already in the queue, so the top never changes and only the tail address
// is needed. The entry to insert after must not be 0.
void kmytex_FBEnQueueEntry(uint32_t tail, uint32_t entry, uint32_t after) {
  CARRIED_ENTRY("kmytex_FBEnQueueEntry", 0x8C03ED34, tail, entry, after);
  const uint32_t next = rd(after + kNext);
  if (next == 0) {
    wr(tail, entry);
    wr(entry + kPrev, after);
    wr(entry + kNext, 0);
  } else {
    wr(next + kPrev, entry);
    wr(entry + kPrev, after);
    wr(entry + kNext, next);
  }
  wr(after + kNext, entry);
}

// A missing neighbour means the entry was at that end, so the top or tail word takes the link
// instead. The entry keeps its own stale links; the enqueue calls overwrite them, which is why
// dequeuing has to come first.
void kmytex_FBDeQueueEntry(uint32_t top, uint32_t tail, uint32_t entry) {
  CARRIED_ENTRY("kmytex_FBDeQueueEntry", 0x8C03ED50, top, tail, entry);
  const uint32_t prev = rd(entry + kPrev), next = rd(entry + kNext);
  wr(prev != 0 ? prev + kNext : top, next);
  wr(next != 0 ? next + kPrev : tail, prev);
}

// Takes the first free block that is large enough and cuts the request from its low end. A request
// of 100 bytes becomes 128; from a free block at 0 of size 0x1000 it gets offset 0, and the rest
// stays queued at 0x80 with size 0xF80.
uint32_t kmytex_TXalloc(uint16_t type, uint32_t size, uint32_t out, int16_t area) {
  CARRIED_ENTRY("kmytex_TXalloc", 0x8C03E94E, type, size, out, area);
  const uint32_t a = area_index(area);
  if (rd(free_top(a)) == 0)
    return carried::result(testing, kNoMemory);
  const uint32_t r = (size + 31) & ~31u;
  uint32_t block = rd(free_top(a));
  for (uint32_t steps = 0; block != 0 && rd(block + kSize) < r; block = rd(block + kNext))
    if (++steps >= walk_limit())
      return carried::result(testing, kNoMemory);
  if (block == 0)
    return carried::result(testing, kNoMemory);
  const uint16_t flags = static_cast<uint16_t>(1 | (a ? 0x20 : 0x10) | type);
  uint32_t taken = block;
  // An exact fit moves the block's own entry to the in-use queue, so it works even when the entry
  // table is full.
  if (rd(block + kSize) == r) {
    kmytex_FBDeQueueEntry(free_top(a), free_top(a) + 4, block);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, block);
  } else {
    // The new entry is taken before the free block is changed, so running out of entries leaves
    // the queues as they were.
    taken = kmytex_FBAllocEntry();
    if (taken == 0)
      return carried::result(testing, kNoMemory);
    wr(taken + kStart, rd(block + kStart));
    wr(taken + kSize, r);
    wr(block + kSize, rd(block + kSize) - r);
    wr(block + kStart, rd(block + kStart) + r);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, taken);
  }
  guest::write16(taken + kFlagsField, flags);
  // The caller's word receives the offset, while the entry keeps the address of that word as its
  // owner.
  wr(out, rd(taken + kStart));
  wr(taken + kOwner, out);
  return carried::result(testing, 0u);
}

// Allocates at the offset held in the caller's word, rounded up to 32 bytes. One free block must
// contain the whole range from w to end; a range spread over two blocks is refused with kNoMemory.
uint32_t kmytex_ABSalloc(uint16_t type, uint32_t size, uint32_t at, int16_t area) {
  CARRIED_ENTRY("kmytex_ABSalloc", 0x8C03E700, type, size, at, area);
  const uint32_t a = area_index(area);
  const uint32_t w = (rd(at) + 31) & ~31u, r = (size + 31) & ~31u, end = w + r;
  if (rd(free_top(a)) == 0)
    return carried::result(testing, kNoMemory);
  uint32_t block = rd(free_top(a));
  for (uint32_t steps = 0; block != 0; block = rd(block + kNext)) {
    const uint32_t start = rd(block + kStart), bsize = rd(block + kSize);
    if (start <= w && w < start + bsize && start + bsize >= end)
      break;
    if (++steps >= walk_limit())
      return carried::result(testing, kNoMemory);
  }
  if (block == 0)
    return carried::result(testing, kNoMemory);
  const uint32_t start = rd(block + kStart), bsize = rd(block + kSize);
  uint32_t taken;
  // The block contains the range and has the same size, so w must equal its start and the entry
  // can move over whole.
  if (bsize == r) {
    kmytex_FBDeQueueEntry(free_top(a), free_top(a) + 4, block);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, block);
    taken = block;
  } else if (w == start) {
    taken = kmytex_FBAllocEntry();
    if (taken == 0)
      return carried::result(testing, kNoMemory);
    wr(taken + kStart, w);
    wr(taken + kSize, r);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, taken);
    wr(block + kStart, start + r);
    wr(block + kSize, bsize - r);
  } else if (start + bsize == end) {
    taken = kmytex_FBAllocEntry();
    if (taken == 0)
      return carried::result(testing, kNoMemory);
    // The range lies at the high end, so the free block just gets shorter and keeps its start.
    wr(block + kSize, bsize - r);
    wr(taken + kStart, w);
    wr(taken + kSize, r);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, taken);
  } else {
    // A range in the middle splits the block in three. For a block at 0 of size 0x1000 with w =
    // 0x400 and r = 0x200, the old entry keeps 0 to 0x400, the new one takes 0x400 to 0x600, and
    // upper gets 0x600 with size 0xA00.
    taken = kmytex_FBAllocEntry();
    if (taken == 0)
      return carried::result(testing, kNoMemory);
    const uint32_t upper = kmytex_FBAllocEntry();
    if (upper == 0) {
      // Both entries are needed before anything is changed. The first is in no queue yet, so
      // clearing its in-use bit is enough to give it back.
      kmytex_FBFreeEntry(taken);
      return carried::result(testing, kNoMemory);
    }
    wr(block + kSize, w - start);
    wr(taken + kStart, w);
    wr(taken + kSize, r);
    kmytex_FBEnQueueTop(used_top(a), used_top(a) + 4, taken);
    wr(upper + kStart, end);
    wr(upper + kSize, bsize - r - (w - start));
    // The upper rest goes behind the current tail, which cannot be 0 because the lower rest is
    // still in the free queue.
    kmytex_FBEnQueueEntry(free_top(a) + 4, upper, rd(free_top(a) + 4));
  }
  // The caller's word now holds the rounded offset, which may be higher than the one asked for and
  // is the one a later release must give.
  wr(at, w);
  wr(taken + kOwner, at);
  guest::write16(taken + kFlagsField, static_cast<uint16_t>(1 | (a ? 0x80 : 0x40) | type));
  return carried::result(testing, 0u);
}

// Bit 0 of the flags selects kmytex_TXalloc2 over kmytex_TXalloc, and bit 1 is passed on as the
// block's type. The two frame words are scratch for choose_area.
uint32_t kmyAllocateArea(uint32_t flags, uint32_t size, uint32_t out) {
  CARRIED_ENTRY("kmyAllocateArea", 0x8C037340, flags, size, out);
  carried::StackFrame frame(296);
  const int16_t area = choose_area(frame.top() - 40, frame.top() - 36);
  return carried::result(testing, allocate((flags & 1) != 0, static_cast<uint16_t>(flags & 2), size, out, area));
}

// Finds the in-use block that starts exactly at the offset; an offset inside a block is not found.
// The area number is written out even when the result is 0.
uint32_t FUN_8c039944(uint32_t offset, uint32_t area_out) {
  CARRIED_ENTRY("FUN_8c039944", 0x8C039944, offset, area_out);
  const uint32_t a = offset >= rd(kArea1Start) ? 1 : 0;
  guest::write16(area_out, static_cast<uint16_t>(a));
  uint32_t e = rd(used_top(a));
  for (uint32_t steps = 0; e != 0 && steps < walk_limit(); e = rd(e + kNext), ++steps)
    if (rd(e + kStart) == offset)
      return carried::result(testing, e);
  return carried::result(testing, 0u);
}

// Returns an in-use block to the free queue, joining it with free neighbours. Releasing 0x100 to
// 0x200 between free blocks 0 to 0x100 and 0x200 to 0x300 takes two merges and leaves one block of
// size 0x300.
uint32_t FUN_8c03997c(int16_t area, uint32_t entry) {
  CARRIED_ENTRY("FUN_8c03997c", 0x8C03997C, area, entry);
  const uint32_t a = area_index(area);
  kmytex_FBDeQueueEntry(used_top(a), used_top(a) + 4, entry);
  for (uint32_t merges = 0; merges < walk_limit(); ++merges) {
    const uint32_t start = rd(entry + kStart), end = start + rd(entry + kSize);
    uint32_t n = rd(free_top(a));
    for (uint32_t steps = 0; n != 0 && steps < walk_limit(); n = rd(n + kNext), ++steps)
      if (rd(n + kStart) == end || rd(n + kStart) + rd(n + kSize) == start)
        break;
    if (n == 0 || n == entry)
      break;
    // If the neighbour lies above, its start moves down to ours; if it lies below, its start
    // already fits. Either way the neighbour's entry survives with the summed size and ours is
    // given back.
    if (rd(n + kStart) == end)
      wr(n + kStart, start);
    wr(n + kSize, rd(n + kSize) + rd(entry + kSize));
    kmytex_FBFreeEntry(entry);
    // The merged block leaves the queue before the next search, so that it cannot be found as its
    // own neighbour; it goes back in once no neighbour is left.
    kmytex_FBDeQueueEntry(free_top(a), free_top(a) + 4, n);
    entry = n;
  }
  kmytex_FBEnQueueTop(free_top(a), free_top(a) + 4, entry);
  return carried::result(testing, 0u);
}

uint32_t kmyFreeArea(uint32_t offset) {
  CARRIED_ENTRY("kmyFreeArea", 0x8C039920, offset);
  carried::StackFrame frame(272);
  wr(frame.top() - 8, offset);
  const uint32_t e = FUN_8c039944(offset, frame.top() - 12);
  if (e == 0)
    return carried::result(testing, kNotFound);
  return carried::result(testing, FUN_8c03997c(static_cast<int16_t>(guest::read16(frame.top() - 12)), e));
}

// Adds up the free blocks of both areas plus the empty slots in small-VQ blocks. The largest size
// counts free-queue blocks alone, since a slot cannot serve an ordinary request.
uint32_t kmyGetFreeSize(uint32_t total_out, uint32_t largest_out) {
  CARRIED_ENTRY("kmyGetFreeSize", 0x8C03A760, total_out, largest_out);
  carried::StackFrame frame(296);
  const uint32_t sums[] = {frame.top() - 32, frame.top() - 36};
  const uint32_t vq_sum = frame.top() - 40;
  uint32_t largest = 0;
  for (uint32_t a = 0; a < 2; ++a) {
    wr(sums[a], 0);
    uint32_t e = rd(free_top(a));
    for (uint32_t steps = 0; e != 0 && steps < walk_limit(); e = rd(e + kNext), ++steps) {
      wr(sums[a], rd(sums[a]) + rd(e + kSize));
      if (rd(e + kSize) > largest)
        largest = rd(e + kSize);
    }
  }
  wr(vq_sum, 0);
  uint32_t rec = rd(kVqChain);
  for (uint32_t steps = 0; rec != 0 && steps < vq_limit(); rec = rd(rec + 4), ++steps) {
    const uint32_t profile = guest::read16(rec) >> 12;
    if (profile < 1 || profile > 8)
      continue;
    const Profile& p = kProfiles[profile - 1];
    uint32_t empty = 0;
    for (uint32_t s = 0; s < 2048 / p.stride; ++s)
      if (rd(rec + 12 + 4 * s) == 0)
        ++empty;
    // A profile 1 record with 3 of its 16 slots taken adds 13 * 144 = 1872 bytes.
    wr(vq_sum, rd(vq_sum) + p.free_bytes * empty);
  }
  wr(total_out, rd(sums[0]) + rd(sums[1]) + rd(vq_sum));
  wr(largest_out, largest);
  return carried::result(testing, 0u);
}

// Works out the table sizes for the counts in the request: block entries at +44, small-VQ records
// at +48 and total bytes at +52. These output fields also serve as running sums, so they are
// cleared first.
uint32_t kmuCalculateKamuiWorkareaSize(uint32_t request) {
  CARRIED_ENTRY("kmuCalculateKamuiWorkareaSize", 0x8C056620, request);
  auto field = [&](uint32_t offset) { return rd(request + offset); };
  auto up = [](uint32_t n, uint32_t d) { return n / d + (n % d != 0 ? 1 : 0); };
  wr(request + 44, 0);
  wr(request + 48, 0);
  wr(request + 52, 0);
  // The divisors are the slots per record of profiles 1 to 7, rounded up: 17 textures of the first
  // kind need 2 records. The count at +40 is added undivided, as profile 8 has one slot per
  // record.
  const uint32_t records = field(40) + up(field(12), 16) + up(field(16), 16) + up(field(20), 16) + up(field(24), 16) +
                           up(field(28), 8) + up(field(32), 4) + up(field(36), 2);
  wr(request + 48, records);
  uint32_t status = 0;
  for (uint32_t offset : {0u, 4u, 8u}) {
    // A zero in one of the three counts sets the error status, but the sizes are still worked out
    // from the others.
    if (field(offset) == 0)
      status = kBadWorkArea;
    else
      wr(request + 44, field(44) + field(offset));
  }
  // Each small-VQ record owns a block, so it needs a block entry as well. Counts of 10, 5 and 5
  // with 2 records give 23 entries.
  wr(request + 44, field(44) + records + 1);
  wr(request + 52, field(44) * kEntryBytes + records * kVqRecordBytes);
  return carried::result(testing, status);
}

uint32_t kmFreeTexture(uint32_t surface) {
  CARRIED_ENTRY("kmFreeTexture", 0x8C033600, surface);
  // Small-VQ textures share a block, so their offset may lie inside one, where kmyFreeArea would
  // not find it. They go through the slot search instead, with the profile worked out again from
  // the surface.
  if (guest::read16(surface) == 3)
    return carried::result(testing, kmyFreeSmallVQArea(kmtex_ConfirmSmallVQ(surface), rd(surface + 28), 0));
  return carried::result(testing, kmyFreeArea(rd(surface + 28)));
}

// --- small-VQ texture areas ---

uint32_t kmytex_GetSmallVQprofile(uint32_t record, uint32_t number) {
  CARRIED_ENTRY("kmytex_GetSmallVQprofile", 0x8C03EDA0, record, number);
  // A number outside 1 to 8 returns 0 and leaves the record unwritten. Otherwise five words are
  // filled, so the caller must provide 20 bytes.
  if (number < 1 || number > 8)
    return carried::result(testing, 0u);
  const Profile& p = kProfiles[number - 1];
  wr(record, p.id);
  wr(record + 4, p.stride);
  wr(record + 8, p.data);
  wr(record + 12, p.block);
  wr(record + 16, 2048 / p.stride);
  return carried::result(testing, 1u);
}

// The width picks a pair of profiles and the top bit of the word at +24 picks the second of the
// pair: width 16 with that bit set gives 4. Widths other than 8, 16, 32 and 64 give 5.
uint32_t kmtex_ConfirmSmallVQ(uint32_t surface) {
  CARRIED_ENTRY("kmtex_ConfirmSmallVQ", 0x8C036CEE, surface);
  const uint32_t width = rd(surface + 12), extra = rd(surface + 24) >> 31;
  uint32_t profile = 5;
  if (width == 8)
    profile = 1 + extra;
  else if (width == 16)
    profile = 3 + extra;
  else if (width == 32)
    profile = 5 + extra;
  else if (width == 64)
    profile = 7 + extra;
  return carried::result(testing, profile);
}

// Takes the first unused small-VQ record, or returns 0 when none is left. Setting the flags to 1
// also wipes the old profile id, so the caller can OR in a new one.
uint32_t FUN_8c0377ca() {
  CARRIED_ENTRY("FUN_8c0377ca", 0x8C0377CA);
  const uint32_t table = rd(kVqTable);
  for (uint32_t i = 0; i + 1 < vq_limit(); ++i) {
    const uint32_t rec = table + kVqRecordBytes * i;
    if ((guest::read16(rec) & 1) == 0) {
      guest::write16(rec, 1);
      return carried::result(testing, rec);
    }
  }
  return carried::result(testing, 0u);
}

// Unlike kmytex_FBFreeEntry this does not check the address against the table. The record must be
// unlinked from the chain first, as its link is left in place.
void kmytex_VQFreeEntry(uint32_t record) {
  CARRIED_ENTRY("kmytex_VQFreeEntry", 0x8C03EEC8, record);
  guest::write16(record, guest::read16(record) & ~1u);
}

void FUN_8c03780c(uint32_t head, uint32_t record) {
  CARRIED_ENTRY("FUN_8c03780c", 0x8C03780C, head, record);
  wr(record + 4, rd(head));
  wr(head, record);
}

// The chain is linked one way only, so removal has to walk from the head to find the predecessor.
// A record that is not in the chain changes nothing.
void FUN_8c039c10(uint32_t head, uint32_t record) {
  CARRIED_ENTRY("FUN_8c039c10", 0x8C039C10, head, record);
  if (rd(head) == record) {
    wr(head, rd(record + 4));
    return;
  }
  uint32_t r = rd(head);
  for (uint32_t steps = 0; r != 0 && steps < vq_limit(); r = rd(r + 4), ++steps)
    if (rd(r + 4) == record) {
      wr(r + 4, rd(record + 4));
      return;
    }
}

// Hands out one slot of a shared block, opening a new block when no record of this profile has an
// empty slot. A record holds its flags and id at +0, the chain link at +4, the block's offset at
// +8 and 16 slot words from +12.
uint32_t FUN_8c037624(uint32_t alternative, uint32_t out, uint32_t id, uint32_t stride, uint32_t block_bytes,
                      uint32_t slots, uint32_t unused) {
  CARRIED_ENTRY("FUN_8c037624", 0x8C037624, alternative, out, id, stride, block_bytes, slots, unused);
  carried::StackFrame frame(304);
  const uint32_t count = slots < 16 ? slots : 16;
  uint32_t found = 0, slot = 0;
  uint32_t rec = rd(kVqChain);
  for (uint32_t steps = 0; rec != 0 && found == 0 && steps < vq_limit(); rec = rd(rec + 4), ++steps) {
    if ((guest::read16(rec) & 0xF000) != id || slots == 0)
      continue;
    for (uint32_t s = 0; s < count; ++s)
      if (rd(rec + 12 + 4 * s) == 0) {
        found = rec;
        slot = s;
        break;
      }
  }
  if (found == 0) {
    found = FUN_8c0377ca();
    if (found == 0)
      return carried::result(testing, kNoMemory);
    // The record may carry slot words from earlier use, and a nonzero word would count as a taken
    // slot.
    for (uint32_t s = 0; s < 16; ++s)
      wr(found + 12 + 4 * s, 0);
    FUN_8c03780c(kVqChain, found);
    guest::write16(found, static_cast<uint16_t>(guest::read16(found) | id));
    const int16_t area = choose_area(frame.top() - 44, frame.top() - 40);
    // The record's own word at +8 is the output address, so the allocator writes the block's
    // offset straight into it. The record is already in the chain, so a failure must unlink it
    // before giving it back.
    if (allocate(alternative != 0, 4, block_bytes, found + 8, area) != 0) {
      FUN_8c039c10(kVqChain, found);
      kmytex_VQFreeEntry(found);
      return carried::result(testing, kNoMemory);
    }
    slot = 0;
  }
  // Slot 5 with a stride of 128 lies 640 bytes into the block. The slot word keeps the address of
  // the caller's word, and being nonzero is what marks the slot as taken.
  wr(out, rd(found + 8) + slot * stride);
  wr(found + 12 + 4 * slot, out);
  guest::write16(found, static_cast<uint16_t>(guest::read16(found) | 2));
  return carried::result(testing, 0u);
}

uint32_t kmyAllocateSmallVQArea(uint32_t flags, uint32_t profile, uint32_t out, uint32_t extra) {
  CARRIED_ENTRY("kmyAllocateSmallVQArea", 0x8C0375C0, flags, profile, out, extra);
  carried::StackFrame frame(280);
  const uint32_t p = frame.top() - 24;
  // The profile's five words go into the frame; the one at +8 is not passed on. Bit 0 of the flags
  // selects kmytex_TXalloc2 for a new block.
  if (kmytex_GetSmallVQprofile(p, profile) == 0)
    return carried::result(testing, kRefused); // no such profile
  return carried::result(testing, FUN_8c037624(flags & 1, out, rd(p), rd(p + 4), rd(p + 12), rd(p + 16), extra));
}

// Releases the slot whose computed offset matches. With a block at 0x10000 and a stride of 256,
// offset 0x10300 is slot 3. The id and stride must be those of the allocation, otherwise the
// result is kNotFound.
uint32_t FUN_8c039b3a(uint32_t offset, uint32_t id, uint32_t stride, uint32_t slots, uint32_t unused) {
  CARRIED_ENTRY("FUN_8c039b3a", 0x8C039B3A, offset, id, stride, slots, unused);
  const uint32_t count = slots < 16 ? slots : 16;
  uint32_t rec = rd(kVqChain);
  for (uint32_t steps = 0; rec != 0 && steps < vq_limit(); rec = rd(rec + 4), ++steps) {
    if ((guest::read16(rec) & 0xF000) != id || slots == 0)
      continue;
    for (uint32_t s = 0; s < count; ++s) {
      if (rd(rec + 12 + 4 * s) == 0 || rd(rec + 8) + s * stride != offset)
        continue;
      wr(rec + 12 + 4 * s, 0);
      // The block is shared, so it stays allocated while another slot is still taken.
      for (uint32_t t = 0; t < 16; ++t)
        if (rd(rec + 12 + 4 * t) != 0)
          return carried::result(testing, 0u);
      // The last slot is gone, so the whole block is released by its own start offset. The record
      // leaves the chain only after that succeeds, since it holds the offset.
      const uint32_t status = kmyFreeArea(rd(rec + 8));
      if (status != 0)
        return carried::result(testing, status);
      FUN_8c039c10(kVqChain, rec);
      kmytex_VQFreeEntry(rec);
      return carried::result(testing, 0u);
    }
  }
  return carried::result(testing, kNotFound);
}

uint32_t kmyFreeSmallVQArea(uint32_t profile, uint32_t offset, uint32_t extra) {
  CARRIED_ENTRY("kmyFreeSmallVQArea", 0x8C039B00, profile, offset, extra);
  carried::StackFrame frame(280);
  const uint32_t p = frame.top() - 24;
  // The profile number must be the one used for the allocation, because it supplies the id and
  // stride the slot search matches on.
  if (kmytex_GetSmallVQprofile(p, profile) == 0)
    return carried::result(testing, kRefused); // no such profile
  return carried::result(testing, FUN_8c039b3a(offset, rd(p), rd(p + 4), rd(p + 16), extra));
}

} // namespace game
