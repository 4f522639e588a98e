// The heap: a circular, address-ordered free list of blocks counted in 32-byte
// units, searched next-fit from a rover, handing out the high end of the block
// it chooses and merging neighbours on free. The entry points dispatch through
// the current interface record, whose default routines are the ones below.
#include <initializer_list>

#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

uint32_t link_of(uint32_t block) { return guest::read32(block + kBlockLink); }
uint32_t units_of(uint32_t block) { return guest::read32(block + kBlockSize); }

// Data units for n bytes; a request above 0xFFFFFFE0 bytes has no unit count
// in 32 bits and is refused by the callers.
constexpr uint32_t data_units(uint32_t n) { return (n + 31) >> 5; }
constexpr uint32_t kLargestRequest = 0xFFFFFFE0;

// Calls the current record's routine in a slot.
uint32_t dispatch(uint32_t slot, std::initializer_list<uint32_t> words) {
  const uint32_t record = guest::read32(kMallocIf);
  return carried::call(guest::read32(record + slot), words);
}

// A list walk never takes more steps than the heap has units, plus the base:
// a list that does not close is a broken heap, not a reason to hang.
uint32_t walk_limit() { return (guest::read32(kHeapSize) >> 5) + 2; }

// Next-fit search for need units from the rover: unlinks an exact fit or cuts
// need units from the high end of a larger block. The block's address and the
// list entry before it, or 0 when no block is large enough. The new header's
// size is written only when asked (the reallocation writes it after its move).
uint32_t take(uint32_t need, uint32_t& prev_out, bool write_header) {
  const uint32_t d = need - 1;
  const uint32_t rover = guest::read32(kHeapRover);
  uint32_t prev = rover, cur = link_of(prev);
  for (uint32_t n = walk_limit(); n != 0; --n) {
    const uint32_t units = units_of(cur);
    if (units > d) {
      if (units == need) {
        guest::write32(prev + kBlockLink, link_of(cur));
      } else {
        guest::write32(cur + kBlockSize, units - need);
        cur += (units - need) * 32;
        if (write_header)
          guest::write32(cur + kBlockSize, need);
      }
      prev_out = prev;
      return cur;
    }
    if (cur == rover)
      return 0;
    prev = cur;
    cur = link_of(cur);
  }
  say_once("the heap's free list does not close; the allocation fails");
  return 0;
}

// Whether the block at b is an allocated block of this heap that free may link
// in: its header lies inside the heap, it reaches no further than the heap's
// end, it is not already in the list and overlaps no free block. q receives the
// free-list entry after which it belongs. A block that fails would make blocks
// overlap or leave free's walk without an end.
bool may_release(uint32_t b, uint32_t& q_out) {
  const uint32_t start = guest::read32(kHeapStart), size = guest::read32(kHeapSize);
  const uint32_t units = units_of(b);
  if (b < start || b - start >= size || units == 0 || units > (size - (b - start)) >> 5) {
    say_once("a block outside the heap was freed; it is left alone");
    return false;
  }
  uint32_t q = guest::read32(kHeapRover);
  for (uint32_t n = walk_limit();; --n) {
    if (n == 0) {
      say_once("the heap's free list does not close; a free is refused");
      return false;
    }
    if (q == b) {
      say_once("a block already free was freed again; the list is left unchanged");
      return false;
    }
    const uint32_t next = link_of(q);
    if (b > q && b < next)
      break;
    if (q >= next && (b > q || b < next))
      break;
    q = next;
  }
  const uint32_t next = link_of(q);
  if ((q != kHeapBase && b < q + units_of(q) * 32) || (next > b && next != kHeapBase && b + units * 32 > next)) {
    say_once("a pointer inside a free block was freed; the list is left unchanged");
    return false;
  }
  q_out = q;
  return true;
}

// Free's list work for the block at b after the entry q.
void link_block(uint32_t b, uint32_t q) {
  const uint32_t next = link_of(q);
  if (b + units_of(b) * 32 == next) {
    guest::write32(b + kBlockSize, units_of(b) + units_of(next));
    guest::write32(b + kBlockLink, link_of(next));
  } else {
    guest::write32(b + kBlockLink, next);
  }
  if (q + units_of(q) * 32 == b) {
    guest::write32(q + kBlockSize, units_of(q) + units_of(b));
    guest::write32(q + kBlockLink, link_of(b));
  } else {
    guest::write32(q + kBlockLink, b);
  }
  guest::write32(kHeapRover, q);
}

} // namespace

void syMallocInit(gptr<void> start, uint32_t size) {
  CARRIED_ENTRY("syMallocInit", 0x8C043EE4, start, size);
  const uint32_t a = (start.addr + 31) & ~31u;
  guest::write32(kHeapStart, a);
  guest::write32(kHeapStartCopy, a);
  guest::write32(kHeapSize, size & ~31u);
  guest::write32(kHeapRover, kHeapBase);
  guest::write32(kHeapBase + kBlockLink, kHeapBase);
  syMallocChangeIF(gptr<SYS_MALLOC_IF>(0));
  // An unaligned start loses the bytes below the aligned one: the block never
  // reaches past start + size.
  const uint32_t lost = a - start.addr;
  guest::write32(a + kBlockSize, lost < size ? (size - lost) >> 5 : 0);
  free(gptr<void>(a + 32));
}

uint32_t syMallocChangeIF(gptr<SYS_MALLOC_IF> record) {
  CARRIED_ENTRY("syMallocChangeIF", 0x8C043F2A, record);
  const uint32_t previous = guest::read32(kMallocIf);
  guest::write32(kMallocIf, record.addr != 0 ? record.addr : kDefaultMallocIf);
  return carried::result(testing, previous);
}

void syMallocFinish() { CARRIED_ENTRY("syMallocFinish", 0x8C043F3E); }

void syMallocStat(gptr<unsigned int> total, gptr<unsigned int> largest) {
  CARRIED_ENTRY("syMallocStat", 0x8C043F42, total, largest);
  const uint32_t entry = mask_all();
  const uint32_t rover = guest::read32(kHeapRover);
  uint32_t sum = 0, most = 0;
  uint32_t b = rover;
  for (uint32_t n = walk_limit(); n != 0; --n) {
    b = link_of(b);
    const uint32_t units = units_of(b);
    if (units != 0) {
      sum += (units - 1) * 32;
      if ((units - 1) * 32 > most)
        most = (units - 1) * 32;
    }
    if (b == rover)
      break;
  }
  guest::write32(total.addr, sum);
  guest::write32(largest.addr, most);
  restore(entry);
}

uint32_t syMalloc(uint32_t size) {
  CARRIED_ENTRY("syMalloc", 0x8C043FB2, size);
  return carried::result(testing, dispatch(kSlotAllocate, {size}));
}

uint32_t malloc(uint32_t size) {
  CARRIED_ENTRY("malloc", 0x8C043FBC, size);
  return carried::result(testing, dispatch(kSlotAllocate, {size}));
}

uint32_t syMalloc_default_malloc(int32_t size) {
  CARRIED_ENTRY("syMalloc_default_malloc", 0x8C043FC6, size);
  const auto n = static_cast<uint32_t>(size);
  if (n > kLargestRequest) {
    say_once("an allocation above 0xFFFFFFE0 bytes fails");
    return carried::result(testing, 0u);
  }
  const uint32_t entry = mask_all();
  uint32_t prev = 0;
  const uint32_t block = take(data_units(n) + 1, prev, true);
  if (block != 0)
    guest::write32(kHeapRover, prev);
  restore(entry);
  return carried::result(testing, block != 0 ? block + 32 : 0u);
}

void syFree(gptr<void> pointer) {
  CARRIED_ENTRY("syFree", 0x8C044080, pointer);
  dispatch(kSlotFree, {pointer.addr});
}

void free(gptr<void> pointer) {
  CARRIED_ENTRY("free", 0x8C04408A, pointer);
  dispatch(kSlotFree, {pointer.addr});
}

void syMalloc_default_free(int32_t pointer) {
  CARRIED_ENTRY("syMalloc_default_free", 0x8C044094, pointer);
  const uint32_t entry = mask_all();
  uint32_t q = 0;
  if (pointer != 0) {
    if (may_release(static_cast<uint32_t>(pointer) - 32, q))
      link_block(static_cast<uint32_t>(pointer) - 32, q);
    else
      diff::own_state();
  }
  restore(entry);
}

uint32_t syRealloc(gptr<void> pointer, uint32_t size) {
  CARRIED_ENTRY("syRealloc", 0x8C04412E, pointer, size);
  return carried::result(testing, dispatch(kSlotRealloc, {pointer.addr, size}));
}

uint32_t realloc(gptr<void> pointer, uint32_t size) {
  CARRIED_ENTRY("realloc", 0x8C044138, pointer, size);
  return carried::result(testing, dispatch(kSlotRealloc, {pointer.addr, size}));
}

uint32_t syMalloc_default_realloc(uint32_t pointer, int32_t size) {
  CARRIED_ENTRY("syMalloc_default_realloc", 0x8C04414C, pointer, size);
  const auto n = static_cast<uint32_t>(size);
  const uint32_t p = pointer, b = p - 32;
  const uint32_t entry = mask_all();
  uint32_t q = 0;
  if (n > kLargestRequest || !may_release(b, q)) {
    // Only a block of this heap can move: anything else would be linked into
    // the list as if it were one.
    say_once("a reallocation of a pointer that is no allocated block, or above 0xFFFFFFE0 bytes, fails");
    diff::own_state();
    restore(entry);
    return carried::result(testing, 0u);
  }
  const uint32_t old = units_of(b);
  const uint32_t d = data_units(n), need = d + 1;
  uint32_t move = need;
  if (d >= old) {
    move = old;
    uint32_t room = old;
    const uint32_t rover = guest::read32(kHeapRover);
    const uint32_t start = guest::read32(kHeapStartCopy), heap_size = guest::read32(kHeapSize);
    uint32_t z = link_of(rover);
    bool fits = false;
    for (uint32_t steps = walk_limit(); z != rover && steps != 0; --steps) {
      if (z != kHeapBase && (z < start || z > start + heap_size))
        break;
      if (units_of(z) > d) {
        fits = true;
        break;
      }
      if (z + units_of(z) * 32 == b)
        room += units_of(z);
      if (b + old * 32 == z)
        room += units_of(z);
      if (room > d) {
        fits = true;
        break;
      }
      z = link_of(z);
    }
    if (!fits) {
      restore(entry);
      return carried::result(testing, 0u);
    }
  }
  dispatch(kSlotFree, {p});
  uint32_t prev = 0;
  const uint32_t block = take(need, prev, false);
  if (block == 0) {
    restore(entry);
    return carried::result(testing, 0u);
  }
  const uint32_t target = block + 32;
  if (target > p) {
    for (uint32_t i = move - 1; i-- > 0;)
      _quick_evn_mvn(32, gptr<void>(target + 32 * i), gptr<void>(p + 32 * i));
  } else if (target < p) {
    for (uint32_t i = 0; i + 1 < move; ++i)
      _quick_evn_mvn(32, gptr<void>(target + 32 * i), gptr<void>(p + 32 * i));
  }
  guest::write32(target - 28, need);
  guest::write32(kHeapRover, prev);
  restore(entry);
  return carried::result(testing, target);
}

uint32_t syCalloc(uint32_t count, uint32_t size) {
  CARRIED_ENTRY("syCalloc", 0x8C0442D4, count, size);
  return carried::result(testing, dispatch(kSlotCalloc, {count, size}));
}

uint32_t calloc(uint32_t count, uint32_t size) {
  CARRIED_ENTRY("calloc", 0x8C0442DE, count, size);
  return carried::result(testing, dispatch(kSlotCalloc, {count, size}));
}

uint32_t syMalloc_default_calloc(int32_t count, int32_t size) {
  CARRIED_ENTRY("syMalloc_default_calloc", 0x8C0442F4, count, size);
  const uint64_t product = uint64_t{static_cast<uint32_t>(count)} * static_cast<uint32_t>(size);
  if (product > kLargestRequest) {
    say_once("a clear-allocation whose size does not fit in 32 bits fails");
    return carried::result(testing, 0u);
  }
  const uint32_t entry = mask_all();
  const auto total = static_cast<uint32_t>(product);
  const uint32_t block = malloc(total);
  if (block != 0)
    for (uint32_t offset = 0; offset < total; offset += 4)
      guest::write32(block + offset, 0);
  restore(entry);
  return carried::result(testing, block);
}

void syFree_8c0687f8(gptr<void> pointer) {
  CARRIED_ENTRY("syFree_8c0687f8", 0x8C0687F8, pointer);
  syFree(pointer);
}

void syFree_8c068b5c(gptr<void> pointer) {
  CARRIED_ENTRY("syFree_8c068b5c", 0x8C068B5C, pointer);
  syFree(pointer);
}

} // namespace game
