// Cache control, the MMU's store-queue mapping, and the block copy and fill
// routines. There are no caches to keep coherent here: the four routines the
// rest of the system calls are natives that do no cache work, while the
// carried ones keep their register accesses.
#include "diagnostics/hooks.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// ICI and OCI are the SH-4 control bits that invalidate the instruction and the operand cache; ORA
// turns half of the operand cache into RAM.
constexpr uint32_t kIci = 0x800, kOci = 0x8, kOra = 0x20;

// A native of the cache: its entry for the differential tester, and 0.
template <class... A> uint32_t no_cache_work(const char* name, uint32_t address, const A&... args) {
  uint8_t testing;
  diff::enter(testing, name, address, args...);
  diff::FinishOnExit finish(testing);
  if (testing == 1)
    diff::note_result(0, false);
  return 0;
}

void set_ccr(uint32_t bits) { guest::write32(kCcr, guest::read32(kCcr) | bits); }

// The value replaces the whole register, so the two invalidation bits are added after it, each
// with its own write. Interrupts stay masked from the purge to the last write.
void init_form(uint32_t value) {
  const uint32_t entry = mask_all();
  syCachePurgeAll();
  guest::write32(kCcr, value);
  set_ccr(kIci);
  set_ccr(kOci);
  restore(entry);
}

// Reads every address-array word of the operand cache (the half still cache
// when ORA is set), then loads SR with the given mask.
uint32_t whole_cache_pass(short level) {
  const bool ora = (guest::read32(kCcr) & kOra) != 0;
  // With ORA set the indexes are 0-127 and 256-383, otherwise 0-511. The words read are dropped.
  for (uint32_t half : {0u, 256u})
    for (uint32_t i = 0; i < (ora ? 128u : 256u); ++i)
      guest::read32(kCacheAddressArray + 32 * (half + i));
  // The mask comes from the argument, not from a saved SR, so the caller passes the level it wants
  // to be left with.
  cpu::set_sr(with_mask(cpu::sr, static_cast<uint32_t>(level) & 0xF));
  return cpu::sr;
}

// The MMU's UTLB arrays.
uint32_t utlb_address(uint32_t i) { return kUtlbAddress + 256 * i; }
uint32_t utlb_data(uint32_t i) { return kUtlbData + 256 * i; }

} // namespace

uint32_t syCacheOCBI(gptr<void> address, uint32_t size) {
  return no_cache_work("syCacheOCBI", 0x8C04241E, address, size);
}
uint32_t syCacheOCBP(gptr<void> address, uint32_t size) {
  return no_cache_work("syCacheOCBP", 0x8C04267A, address, size);
}
uint32_t syCacheOCWB(gptr<void> address, uint32_t size) {
  return no_cache_work("syCacheOCWB", 0x8C0428CA, address, size);
}
uint32_t syCachePurgeAll() { return no_cache_work("syCachePurgeAll", 0x8C042B58); }

void syCachePREF_s(int32_t address, int32_t size) {
  CARRIED_ENTRY("syCachePREF_s", 0x8C042300, address, size);
  // Rounds up to 32-byte lines: 33 bytes give 2, and 0 bytes give none. The start is not aligned,
  // unlike in syCachePREF.
  const uint32_t n = (static_cast<uint32_t>(size) + 31) >> 5;
  for (uint32_t i = 0; i < n; ++i)
    hw::prefetch(static_cast<uint32_t>(address) + 32 * i);
}

void syCacheInit_P2_(uint32_t value) {
  CARRIED_ENTRY("syCacheInit_P2_", 0x8C042314, value);
  init_form(value);
}

void syCacheFinish_P2_() {
  CARRIED_ENTRY("syCacheFinish_P2_", 0x8C04236A);
  const uint32_t entry = mask_all();
  syCachePurgeAll();
  guest::write32(kCcr, 0);
  restore(entry);
}

uint32_t syCacheGetForm_P2_() {
  CARRIED_ENTRY("syCacheGetForm_P2_", 0x8C0423AC);
  return carried::result(testing, guest::read32(kCcr));
}

void syCacheSetForm_P2_(uint32_t value) {
  CARRIED_ENTRY("syCacheSetForm_P2_", 0x8C0423B2, value);
  init_form(value);
}

void syCacheICI_P2_() {
  CARRIED_ENTRY("syCacheICI_P2_", 0x8C042408);
  set_ccr(kIci);
}

void syCacheOCI_P2_() {
  CARRIED_ENTRY("syCacheOCI_P2_", 0x8C042414);
  set_ccr(kOci);
}

// Only level affects the pass; the other arguments go to the entry macro and no further. The same
// holds for the next two functions.
uint32_t FUN_8c0424b4(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14) {
  CARRIED_ENTRY("FUN_8c0424b4", 0x8C0424B4, r4, r5, r6, r7, level, r12, r13, r14);
  return carried::result(testing, whole_cache_pass(level));
}

uint32_t FUN_8c042704(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14) {
  CARRIED_ENTRY("FUN_8c042704", 0x8C042704, r4, r5, r6, r7, level, r12, r13, r14);
  return carried::result(testing, whole_cache_pass(level));
}

uint32_t FUN_8c042954(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14) {
  CARRIED_ENTRY("FUN_8c042954", 0x8C042954, r4, r5, r6, r7, level, r12, r13, r14);
  return carried::result(testing, whole_cache_pass(level));
}

void syCachePREF(gptr<void> address, uint32_t size) {
  CARRIED_ENTRY("syCachePREF", 0x8C042B1A, address, size);
  // Counts the lines touched, so the offset in the first line matters: 2 bytes from offset 31 give
  // (31 + 2 + 31) >> 5 = 2.
  const uint32_t n = ((address.addr & 31) + size + 31) >> 5;
  // Besides aligning to a line, the mask clears address bits 29 and 30: 0xAC001234 becomes
  // 0x8C001220.
  const uint32_t line = address.addr & 0x9FFFFFE0;
  for (uint32_t i = 0; i < n; ++i)
    hw::prefetch(line + 32 * i);
}

void syCacheMOVCAL(gptr<void> address, uint32_t value) {
  CARRIED_ENTRY("syCacheMOVCAL", 0x8C042B4C, address, value);
  guest::write32(address.addr, value);
}

uint32_t FUN_8c042b84(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level) {
  CARRIED_ENTRY("FUN_8c042b84", 0x8C042B84, r4, r5, r6, r7, level);
  const bool ora = (guest::read32(kCcr) & kOra) != 0;
  for (uint32_t half : {0u, 0x2000u})
    for (uint32_t offset = 0; offset < (ora ? 0x1000u : 0x2000u); offset += 32)
      guest::write32(kCacheAddressArray + half + offset, 0);
  // Unlike whole_cache_pass, this also sets bit 0 of SR, the T bit.
  cpu::set_sr(with_mask(cpu::sr, static_cast<uint32_t>(level) & 0xF) | 1);
  return carried::result(testing, cpu::sr);
}

void syCacheAllocCacheRAM(gptr<gptr<void>> out, uint32_t pages) {
  CARRIED_ENTRY("syCacheAllocCacheRAM", 0x8C042C08, out, pages);
  const uint32_t used = guest::read32(kCacheRamUsed);
  // Pages are 1 KB, given out in ascending order. With 2 in use and 3 asked for, entries 2-4 get
  // 0x800, 0xC00 and 0x1000, the address stored is the base with 0x800 set, and the count becomes
  // 5.
  uint32_t i = used;
  while (i < 8 && i < used + pages) {
    guest::write16(kCacheRamPages + 2 * i, static_cast<uint16_t>(i << 10));
    ++i;
  }
  if (i == 8)
    return;
  guest::write32(out.addr, kCacheRamBase | used << 10);
  guest::write32(kCacheRamUsed, used + pages);
}

void syCacheFreeCacheRAM(gptr<void> page) {
  CARRIED_ENTRY("syCacheFreeCacheRAM", 0x8C042C48, page);
  // The table holds page offsets but is compared with the page number, so
  // this releases nothing but in degenerate cases, as the library's does.
  const uint32_t number = (page.addr >> 10) & 7;
  for (uint32_t i = guest::read32(kCacheRamUsed); i >= 1 && i <= 8; --i)
    if (guest::read16(kCacheRamPages + 2 * i) == number)
      guest::write32(kCacheRamUsed, guest::read32(kCacheRamUsed) - 1);
}

void syMmuInit() {
  CARRIED_ENTRY("syMmuInit", 0x8C044388);
  // Bit 0 turns address translation on, bit 2 invalidates the TLB, and the field at bits 18-23
  // becomes 1, which is where syMmuAddEntry starts its search.
  guest::write32(kMmucr, 0x00040005);
}

uint32_t syMmuAddEntry(uint32_t physical, uint32_t virtual_address, uint32_t code) {
  CARRIED_ENTRY("syMmuAddEntry", 0x8C044390, physical, virtual_address, code);
  uint32_t i = (guest::read32(kMmucr) >> 18) & 0x3F;
  // Bit 8 of an address word marks the entry valid, so the first entry without it is free.
  while (i < 64 && (guest::read32(utlb_address(i)) & 0x100) != 0)
    ++i;
  // The answer for a full table, 255, lies above 63, so syMmuDeleteEntry and syMmuCacheCtrl ignore
  // it when it is passed on as an index.
  if (i == 64)
    return carried::result(testing, 255u);
  const uint32_t address_word = (virtual_address & ~0x3FFu) | 0x100;
  static constexpr uint32_t kSizeBits[4] = {0x00, 0x10, 0x80, 0x90};
  static constexpr uint32_t kMasks[4] = {0x1FFFFC00, 0x1FFFF000, 0x1FFF0000, 0x1FF00000};
  const uint32_t c = code & 0xFF;
  // Codes 1-4 choose pages of 1 KB, 4 KB, 64 KB and 1 MB. Code 4 with physical 0x0C100000 gives
  // the data word 0x0C1001BE.
  const uint32_t size_bits = c >= 1 && c <= 4 ? kSizeBits[c - 1] : code;
  const uint32_t mask = c >= 1 && c <= 4 ? kMasks[c - 1] : address_word;
  guest::write32(utlb_address(i), address_word);
  guest::write32(utlb_data(i), size_bits | 0x13E | (physical & mask));
  return carried::result(testing, i);
}

void syMmuDeleteEntry(uint32_t index) {
  CARRIED_ENTRY("syMmuDeleteEntry", 0x8C044422, index);
  if (index > 63)
    return;
  // Clearing the valid bit is what lets syMmuAddEntry use the entry again.
  guest::write32(utlb_address(index), guest::read32(utlb_address(index)) & ~0x100u);
  guest::write32(utlb_data(index), 0);
}

void syMmuCacheCtrl(uint32_t index, char bits) {
  CARRIED_ENTRY("syMmuCacheCtrl", 0x8C044448, index, bits);
  if (index > 63)
    return;
  // Only bits 0 (write-through) and 3 (cacheable) are cleared first; other bits can be set through
  // this call but not cleared.
  const uint32_t word = (guest::read32(utlb_data(index)) & ~0x9u) | static_cast<uint32_t>(static_cast<int32_t>(bits));
  guest::write32(utlb_data(index), word);
}

void syMmuFinish() {
  CARRIED_ENTRY("syMmuFinish", 0x8C04446A);
  guest::write32(kMmucr, 0);
}

void sySqInit() {
  CARRIED_ENTRY("sySqInit", 0x8C0444A0);
  // syMmuInit has to run first: with translation off nothing is mapped and the saved indexes keep
  // their old values.
  if ((guest::read32(kMmucr) & 1) == 0)
    return;
  // Sixteen 1 MB pages map the store-queue window 0xE0000000-0xE0FFFFFF onto main RAM. The
  // returned indexes are kept because sySqFinish needs them.
  for (uint32_t k = 0; k < 16; ++k)
    guest::write32(kSqRamEntries + 4 * k, syMmuAddEntry(0x0C000000 + k * 0x100000, 0xE0000000 + k * 0x100000, 4));
  for (uint32_t k = 0; k < 8; ++k)
    guest::write32(kSqTaEntries + 4 * k, syMmuAddEntry(0x10000000 + k * 0x100000, 0xE1000000 + k * 0x100000, 4));
  guest::write32(kSqYuvEntry, syMmuAddEntry(0x10800000, 0xE1800000, 4));
}

void sySqFinish() {
  CARRIED_ENTRY("sySqFinish", 0x8C04454E);
  for (uint32_t k = 0; k < 16; ++k)
    syMmuDeleteEntry(guest::read32(kSqRamEntries + 4 * k));
  for (uint32_t k = 0; k < 8; ++k)
    syMmuDeleteEntry(guest::read32(kSqTaEntries + 4 * k));
  syMmuDeleteEntry(guest::read32(kSqYuvEntry));
}

uint32_t sySqStart(uint32_t address) {
  CARRIED_ENTRY("sySqStart", 0x8C044594, address);
  // Bits 24-28 choose the window, so all mirrors of main RAM agree: 0x8C123456 and 0xAC123456 both
  // give 0xE0123456, while 0x10800000 gives 0xE1800000.
  const uint32_t window = ((address >> 24) & 0x1F) < 0x0D ? 0xE0000000 : 0xE1000000;
  return carried::result(testing, (address & 0x00FFFFFF) | window);
}

uint32_t sySqEnd(uint32_t address) {
  CARRIED_ENTRY("sySqEnd", 0x8C0445B6, address);
  // The way back from sySqStart: 0xE0123456 gives 0x8C123456, the cached address, even if the
  // uncached one was passed in.
  const uint32_t target = (address >> 24) < 0xE1 ? 0x8C000000 : 0x10000000;
  return carried::result(testing, (address & 0x00FFFFFF) | target);
}

} // namespace game
