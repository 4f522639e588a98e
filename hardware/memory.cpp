/*
 * Every guest load and store is resolved here to either a host pointer or a device handler. An
 * access first tries memory_at, then the mapped regions, and an address that neither knows is
 * logged as a fault, reads as 0 and swallows writes. Stores to memory also feed an optional undo
 * journal, a running hash of writes and a watch range. The store queues are filled by sq_write and
 * sent out as 32-byte blocks by sq_flush, using the QACR registers or the UTLB for the target. The
 * extent functions tell DMA code how far it can run from an address, so they must agree with the
 * address decoding used for accesses.
 */
#include "hardware/memory.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace orvel::mem {

// Splits a flushed store queue into eight word writes in rising address order.
void MmioHandler::write_burst(uint32_t address, const uint32_t* words) {
  for (uint32_t i = 0; i < 8; ++i)
    write(address + 4 * i, words[i], 4);
}

// The bytes start out zeroed. The padding lies beyond the guest size because memory_at checks only
// where an access starts, so a wide one near the end may run past it.
Block::Block(uint32_t size) : bytes_(new uint8_t[size + kHostPadding]()), size_(size) {}

namespace {

// Copying bytes permits unaligned guest addresses, which a cast pointer would not. Values take the
// host's byte order.
template <class T> T load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T> void store(uint8_t* p, T v) { std::memcpy(p, &v, sizeof v); }

constexpr uint64_t kFnvPrime = 0x100000001B3ull;

// Page masks of the four UTLB page sizes, indexed by (SZ1 << 1) | SZ0.
constexpr uint32_t kPageMask[4] = {0xFFFFFC00u, 0xFFFFF000u, 0xFFFF0000u, 0xFFF00000u};

// Gathers the split size field from bits 7 and 4: with both set the index is 3, the 1 MB mask.
uint32_t page_mask(uint32_t data1) { return kPageMask[((data1 >> 6) & 2) | ((data1 >> 4) & 1)]; }

// True for 0xFF000000-0xFF00003F, the sixteen control registers.
bool in_ccn_block(uint32_t address) { return (address >> 6) == 0x3FC0000u; }

} // namespace

// ---------------------------------------------------------------- fault log

FaultLog::FaultLog() { records.max_load_factor(1.0f); }

void FaultLog::record(uint32_t address, uint32_t size, bool write) {
  ++total;
  // Address, size and direction each get their own bits, so a 4-byte write ends in 0x09 and a
  // 4-byte read in 0x08, and they count as separate faults.
  const uint64_t key = (uint64_t{address} << 8) | (uint64_t{size} << 1) | (write ? 1 : 0);
  auto it = records.find(key);
  if (it != records.end()) {
    ++it->second.count;
    return;
  }
  // The cap bounds memory use. Keys already stored go on counting after it is reached.
  if (records.size() < kMaxKeys)
    records.emplace(key, FaultRecord{address, size, write, 1});
  else
    ++dropped;
}

std::vector<FaultRecord> FaultLog::entries() const {
  std::vector<FaultRecord> out;
  out.reserve(records.size());
  for (const auto& [key, r] : records)
    out.push_back(r);
  // The hash map has no useful order, so entries are sorted by address, reads before writes.
  // Entries that differ only in size may come in either order.
  std::sort(out.begin(), out.end(), [](const FaultRecord& a, const FaultRecord& b) {
    if (a.address != b.address)
      return a.address < b.address;
    return !a.write && b.write;
  });
  return out;
}

std::string FaultLog::format() const {
  std::string text;
  char line[96];
  for (const FaultRecord& r : entries()) {
    std::snprintf(line, sizeof line, "0x%08x %s%u x%llu\n", r.address, r.write ? "w" : "r", r.size,
                  static_cast<unsigned long long>(r.count));
    text += line;
  }
  if (dropped != 0) {
    std::snprintf(line, sizeof line, "(%llu more unique faults not recorded)\n",
                  static_cast<unsigned long long>(dropped));
    text += line;
  }
  return text;
}

void FaultLog::clear() {
  records.clear();
  total = 0;
  dropped = 0;
}

// ---------------------------------------------------------------- UTLB

uint32_t Utlb::read(uint32_t address, uint32_t) {
  // Bits 13-8 of the address select one of the 64 entries in whichever array is accessed.
  const uint32_t i = (address >> 8) & 63;
  if ((address >> 24) <= 0xF6)
    return address_array[i];
  if (address & 0x800000)
    return data_array2[i];
  return data_array1[i];
}

void Utlb::write(uint32_t address, uint32_t value, uint32_t size) {
  if (size != 4)
    return;
  const uint32_t i = (address >> 8) & 63;
  if ((address >> 24) <= 0xF6) {
    if (address & 0x80) {
      // Associative writes would search the array; nothing here depends on it.
      ++associative_writes;
      return;
    }
    address_array[i] = value;
    // The valid bit, 0x100, exists in both arrays and each write copies it to the other. Without
    // this, translate, which tests only data_array1, would miss an entry validated through the
    // address array.
    data_array1[i] = (data_array1[i] & ~0x100u) | (value & 0x100u);
  } else if (!(address & 0x800000)) {
    // The mask drops bits 31-29 and bit 9 before storing.
    data_array1[i] = value & 0x1FFFFDFFu;
    address_array[i] = (address_array[i] & ~0x100u) | (value & 0x100u);
  } else {
    data_array2[i] = value & 0xF;
  }
}

// The first valid entry whose page matches wins; address bits below the page size are not
// compared. With address entry 0xE0001000 and data 0x0C001110 (valid, 4 KB), 0xE0001020 becomes
// 0x0C001020.
Utlb::Translation Utlb::translate(uint32_t va) const {
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t data = data_array1[i];
    if (!(data & 0x100))
      continue;
    const uint32_t mask = page_mask(data);
    if (((va ^ address_array[i]) & mask) == 0)
      return {true, (data & mask & 0x1FFFFC00u) | (va & ~mask)};
  }
  return {};
}

void Utlb::invalidate() {
  for (uint32_t i = 0; i < 64; ++i) {
    address_array[i] &= ~0x100u;
    data_array1[i] &= ~0x100u;
  }
}

// ---------------------------------------------------------------- the bus

DcMemory::DcMemory() = default;

// Ranges exclude their end and are searched in the order they were added, so the first match wins.
// These are compared with 29-bit physical addresses, those of map_p4 with the full address.
void DcMemory::map(uint32_t begin, uint32_t end, MmioHandler* handler) { regions.push_back({begin, end, handler}); }

void DcMemory::map_p4(uint32_t begin, uint32_t end, MmioHandler* handler) {
  p4_regions.push_back({begin, end, handler});
}

// Returns null where no memory answers, without logging a fault, so the journal functions can use
// it too. The access size is not known here.
uint8_t* DcMemory::memory_at(uint32_t address) {
  if (address >= 0xE0000000u) {
    // Bit 5 picks the queue and the low two bits are dropped, so the pointer is to a whole word.
    if (address < 0xE4000000u)
      return reinterpret_cast<uint8_t*>(sq_buffer) + ((address >> 5) & 1) * 32 + (address & 0x1C);
    return nullptr;
  }
  // Bit 13 picks one of two 4 KB halves: 0x7C002000 lands at offset 0x1000.
  if ((address & 0xFC000000u) == 0x7C000000u)
    return ocram_.data() + ((address >> 1) & 0x1000) + (address & 0xFFF);
  // The top three address bits are ignored, so 0x0C000000, 0x8C000000 and 0xAC000000 reach the
  // same byte of RAM.
  const uint32_t area = (address >> 26) & 7;
  if (area == 3)
    return ram_.data() + (address & 0xFFFFFF);
  // Bit 24 selects the 32-bit view, where bit 22 names the bank. 0x05000004 maps to offset 8 and
  // 0x05400004 to offset 12, the neighbouring word.
  if (area == 1) {
    if (!(address & 0x1000000))
      return vram_.data() + (address & 0x7FFFFF);
    // The 32-bit area interleaves the two 4 MB banks word by word.
    return vram_.data() + (((address & 0x3FFFFC) << 1) | ((address >> 20) & 4) | (address & 3));
  }
  if (area == 0) {
    // Within area 0, flash repeats every 128 KB up to 0x400000, and sound memory repeats every 2
    // MB from 0x800000 to 0xFFFFFF.
    const uint32_t a = address & 0x3FFFFFF;
    if (a < 0x200000)
      return rom_.data() + a;
    if (a < 0x400000)
      return flash_.data() + (address & 0x1FFFF);
    if ((address & 0x3800000) == 0x800000)
      return aram_.data() + (address & 0x1FFFFF);
  }
  return nullptr;
}

Access DcMemory::lookup_region(uint32_t address, uint32_t size, bool write) {
  Access result;
  if (address >= 0xE0000000u) {
    if (address >= 0xF6000000u && address < 0xF8000000u) {
      result = {Access::kHandler, nullptr, &utlb, address};
    } else {
      for (const Region& r : p4_regions) {
        if (address >= r.begin && address < r.end) {
          // A matching region without a handler ends the search and counts as unmapped, even if a
          // later region also covers the address.
          if (r.handler)
            result = {Access::kHandler, nullptr, r.handler, address};
          break;
        }
      }
    }
  } else {
    // Handlers here receive the 29-bit address, so a device sees the same one from each mirror.
    // Handlers above 0xE0000000 receive the full address.
    const uint32_t physical = address & 0x1FFFFFFF;
    for (const Region& r : regions) {
      if (physical >= r.begin && physical < r.end) {
        if (r.handler)
          result = {Access::kHandler, nullptr, r.handler, physical};
        break;
      }
    }
  }
  if (result.kind == Access::kHandler) {
    if (on_mmio)
      on_mmio();
    return result;
  }
  if (on_unmapped)
    on_unmapped(address, size, write);
  faults.record(address, size, write);
  return result;
}

Access DcMemory::access(uint32_t address, uint32_t size, bool write) {
  if (uint8_t* p = memory_at(address))
    return {Access::kMemory, p, nullptr, 0};
  return lookup_region(address, size, write);
}

// Counts the bytes from the address to the end of its region or mirror, including the addressed
// byte; 0 means nothing answers. The order of tests follows memory_at and lookup_region and must
// change with them. For 0xE0000038 the result is 8.
uint64_t DcMemory::extent_up(uint32_t address) {
  if (address >= 0xE0000000u) {
    if (address < 0xE4000000u)
      return 0x40 - (address & 0x3F);
    if (address >= 0xF6000000u && address < 0xF8000000u)
      return 0xF8000000u - address;
    for (const Region& r : p4_regions)
      if (address >= r.begin && address < r.end)
        return r.handler ? r.end - address : 0;
    return 0;
  }
  if ((address & 0xFC000000u) == 0x7C000000u)
    return 0x1000 - (address & 0xFFF);
  const uint32_t area = (address >> 26) & 7;
  if (area == 3)
    return kRamSize - (address & 0xFFFFFF);
  if (area == 1)
    return kVramSize - (address & 0x7FFFFF);
  if (area == 0) {
    const uint32_t a = address & 0x3FFFFFF;
    if (a < 0x200000)
      return kRomSize - a;
    if (a < 0x400000)
      return kFlashSize - (address & 0x1FFFF);
    if ((address & 0x3800000) == 0x800000)
      return kAramSize - (address & 0x1FFFFF);
  }
  const uint32_t physical = address & 0x1FFFFFFF;
  for (const Region& r : regions)
    if (physical >= r.begin && physical < r.end)
      return r.handler ? r.end - physical : 0;
  return 0;
}

// Counts downwards and includes the addressed byte, so the first byte of a region gives 1.
// 0x8C000010 gives 17, from which a descending DMA in 4-byte units gets five units.
uint64_t DcMemory::extent_down(uint32_t address) {
  if (address >= 0xE0000000u) {
    if (address < 0xE4000000u)
      return (address & 0x3F) + 1;
    if (address >= 0xF6000000u && address < 0xF8000000u)
      return address - 0xF6000000u + 1;
    for (const Region& r : p4_regions)
      if (address >= r.begin && address < r.end)
        return r.handler ? address - r.begin + 1 : 0;
    return 0;
  }
  if ((address & 0xFC000000u) == 0x7C000000u)
    return (address & 0xFFF) + 1;
  const uint32_t area = (address >> 26) & 7;
  if (area == 3)
    return (address & 0xFFFFFF) + 1;
  if (area == 1)
    return (address & 0x7FFFFF) + 1;
  if (area == 0) {
    const uint32_t a = address & 0x3FFFFFF;
    if (a < 0x200000)
      return a + 1;
    if (a < 0x400000)
      return (address & 0x1FFFF) + 1;
    if ((address & 0x3800000) == 0x800000)
      return (address & 0x1FFFFF) + 1;
  }
  const uint32_t physical = address & 0x1FFFFFFF;
  for (const Region& r : regions)
    if (physical >= r.begin && physical < r.end)
      return r.handler ? physical - r.begin + 1 : 0;
  return 0;
}

void DcMemory::notify(uint32_t address, uint64_t value, uint32_t size) {
  if (hash_enabled) {
    // Dropping the top three bits makes a stored pointer hash alike whichever mirror it names. The
    // watch callback below still gets the unmasked value.
    uint64_t v = value;
    if (hash_physical_values && size == 4)
      v &= 0x1FFFFFFF;
    // The callback gets the index of this write before the counter moves on. The counter advances
    // only while hashing is enabled.
    if (write_count >= index_begin && write_count < index_end && on_write_index)
      on_write_index(write_count, address, v, size);
    // Each step multiplies before the next part is mixed in, so the result depends on the order of
    // writes as well as their contents.
    write_hash = ((((write_hash ^ (address & 0x1FFFFFFF)) * kFnvPrime) ^ v) * kFnvPrime ^ size) * kFnvPrime;
    ++write_count;
  }
  const uint32_t physical = address & 0x1FFFFFFF;
  if (physical >= watch_begin && physical < watch_end && on_watch)
    on_watch(address, static_cast<uint32_t>(value), size);
}

template <class T> void DcMemory::write_memory(uint32_t address, uint8_t* p, T value) {
  // The old value has to be read before the store overwrites it, or journal_undo would have
  // nothing to restore.
  if (journal_enabled)
    journal.push_back({address, load<T>(p), value, sizeof(T)});
  store<T>(p, value);
  notify(address, value, sizeof(T));
}

// The index is the word offset in the block: 0xFF000038 gives 14, the first QACR. Registers with
// their own fields are picked out, and the rest live in the plain array.
uint32_t DcMemory::ccn_read(uint32_t index) const {
  switch (index) {
  case 8:
    return tra;
  case 9:
    return expevt;
  case 10:
    return intevt;
  case 14:
    return qacr[0];
  case 15:
    return qacr[1];
  default:
    return ccn[index];
  }
}

void DcMemory::ccn_write(uint32_t index, uint32_t value) {
  switch (index) {
  case 4: // MMUCR: TI invalidates the UTLB and always reads back 0
    ccn[4] = value & ~4u;
    if (value & 4)
      utlb.invalidate();
    break;
  case 8:
    tra = value & 0x3FC;
    break;
  case 9:
    expevt = value & 0xFFF;
    break;
  case 10:
    intevt = value & 0xFFF;
    break;
  case 14:
    // Only bits 4-2 are kept; sq_flush shifts them up by 24 to become the area bits of the target.
    qacr[0] = value & 0x1C;
    break;
  case 15:
    qacr[1] = value & 0x1C;
    break;
  default:
    ccn[index] = value;
    break;
  }
}

uint8_t DcMemory::read8(uint32_t address) {
  const Access a = access(address, 1, false);
  if (a.kind == Access::kMemory)
    return *a.pointer;
  if (a.kind == Access::kHandler) {
    // The journal holds memory writes alone, so this flag records that a device was also reached,
    // which undoing cannot reverse.
    if (journal_enabled)
      mmio_touched = true;
    return static_cast<uint8_t>(a.handler->read(a.address, 1));
  }
  return 0;
}

uint16_t DcMemory::read16(uint32_t address) {
  const Access a = access(address, 2, false);
  if (a.kind == Access::kMemory)
    return load<uint16_t>(a.pointer);
  if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    return static_cast<uint16_t>(a.handler->read(a.address, 2));
  }
  return 0;
}

uint32_t DcMemory::read32(uint32_t address) {
  // Tested before the bus lookup, so these registers need no mapped region. Only the 32-bit read
  // and write take this shortcut.
  if (in_ccn_block(address))
    return ccn_read((address & 0x3C) >> 2);
  const Access a = access(address, 4, false);
  if (a.kind == Access::kMemory)
    return load<uint32_t>(a.pointer);
  if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    return a.handler->read(a.address, 4);
  }
  return 0;
}

uint64_t DcMemory::read64(uint32_t address) {
  const Access a = access(address, 8, false);
  if (a.kind == Access::kMemory)
    return load<uint64_t>(a.pointer);
  if (a.kind == Access::kHandler) {
    // Devices are accessed in words, the low one first, because a read may have side effects that
    // depend on order.
    const uint64_t low = a.handler->read(a.address, 4);
    const uint64_t high = a.handler->read(a.address + 4, 4);
    return (high << 32) | low;
  }
  return 0;
}

void DcMemory::write8(uint32_t address, uint32_t value) {
  const Access a = access(address, 1, true);
  if (a.kind == Access::kMemory) {
    write_memory<uint8_t>(address, a.pointer, static_cast<uint8_t>(value));
  } else if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    a.handler->write(a.address, value, 1);
  }
}

void DcMemory::write16(uint32_t address, uint32_t value) {
  const Access a = access(address, 2, true);
  if (a.kind == Access::kMemory) {
    write_memory<uint16_t>(address, a.pointer, static_cast<uint16_t>(value));
  } else if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    a.handler->write(a.address, value, 2);
  }
}

void DcMemory::write32(uint32_t address, uint32_t value) {
  if (in_ccn_block(address)) {
    ccn_write((address & 0x3C) >> 2, value);
    return;
  }
  const Access a = access(address, 4, true);
  if (a.kind == Access::kMemory) {
    write_memory<uint32_t>(address, a.pointer, value);
  } else if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    a.handler->write(a.address, value, 4);
  }
}

void DcMemory::write64(uint32_t address, uint64_t value) {
  const Access a = access(address, 8, true);
  const auto low = static_cast<uint32_t>(value);
  const auto high = static_cast<uint32_t>(value >> 32);
  if (a.kind == Access::kMemory) {
    // Journalled and reported as two 4-byte writes, low word first, so the hash matches two
    // write32 calls and undo needs no 8-byte case.
    if (journal_enabled) {
      journal.push_back({address, load<uint32_t>(a.pointer), low, 4});
      journal.push_back({address + 4, load<uint32_t>(a.pointer + 4), high, 4});
    }
    store<uint64_t>(a.pointer, value);
    notify(address, low, 4);
    notify(address + 4, high, 4);
  } else if (a.kind == Access::kHandler) {
    a.handler->write(a.address, low, 4);
    a.handler->write(a.address + 4, high, 4);
  }
}

// Bits 5-2 index sixteen words: 0-7 are the first queue, 8-15 the second. Nothing reaches the bus
// until sq_flush.
void DcMemory::sq_write(uint32_t address, uint32_t value) { sq_buffer[(address >> 2) & 15] = value; }

void DcMemory::sq_flush(uint32_t address) {
  const uint32_t q = (address >> 5) & 1;
  // With QACR1 at 0x0C, flushing 0xE1000020 sends the second queue to 0x0D000020.
  uint32_t target = (address & 0x3FFFFE0) | (qacr[q] << 24);
  if (ccn[4] & 1) { // MMUCR.AT: the queues' addresses go through the UTLB
    // If no entry matches, the QACR target computed above stays in use and only the miss is
    // counted.
    const Utlb::Translation t = utlb.translate(address & ~0x1Fu);
    if (t.found) {
      target = t.physical;
      ++sq_translated;
    } else {
      ++sq_untranslated;
    }
  }
  const uint32_t* words = sq_buffer + q * 8;
  // One lookup stands for the whole 32-byte block, so an unmapped target logs a single fault and
  // all eight words are dropped.
  const Access a = access(target, 4, true);
  if (a.kind == Access::kHandler) {
    if (journal_enabled)
      mmio_touched = true;
    a.handler->write_burst(a.address, words);
    return;
  }
  if (a.kind != Access::kMemory)
    return;
  const bool notifying = hash_enabled || (on_watch && watch_begin < watch_end);
  // The 32-bit video area interleaves its banks word by word, so the block is
  // not contiguous there: each word finds its own byte.
  const bool interleaved = ((target >> 26) & 7) == 1 && (target & 0x1000000);
  for (uint32_t i = 0; i < 8; ++i) {
    uint8_t* p = interleaved ? memory_at(target + 4 * i) : a.pointer + 4 * i;
    if (journal_enabled)
      journal.push_back({target + 4 * i, load<uint32_t>(p), words[i], 4});
    store<uint32_t>(p, words[i]);
  }
  // Notifications wait until all eight words are stored, so a watch callback sees the complete
  // block.
  if (notifying)
    for (uint32_t i = 0; i < 8; ++i)
      notify(target + 4 * i, words[i], 4);
}

void DcMemory::journal_undo() {
  // Newest first: if a byte went from 1 to 2 to 3, undoing in reverse ends at 1, while forward
  // order would leave 2. Stores go straight to memory, so undoing is neither journalled nor
  // hashed.
  for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
    uint8_t* p = memory_at(it->address);
    if (!p)
      continue;
    if (it->size == 1)
      store<uint8_t>(p, static_cast<uint8_t>(it->old_value));
    else if (it->size == 2)
      store<uint16_t>(p, static_cast<uint16_t>(it->old_value));
    else
      store<uint32_t>(p, static_cast<uint32_t>(it->old_value));
  }
}

void DcMemory::journal_replay() {
  // Oldest first, so the last write to an address wins again. The journal is kept by both
  // functions, which lets a caller undo and then replay.
  for (const JournalEntry& e : journal) {
    uint8_t* p = memory_at(e.address);
    if (!p)
      continue;
    if (e.size == 1)
      store<uint8_t>(p, static_cast<uint8_t>(e.new_value));
    else if (e.size == 2)
      store<uint16_t>(p, static_cast<uint16_t>(e.new_value));
    else
      store<uint32_t>(p, static_cast<uint32_t>(e.new_value));
  }
}

} // namespace orvel::mem
