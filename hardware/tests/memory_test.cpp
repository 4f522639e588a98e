/*
 * Drives the emulated memory map through its bus calls and compares what comes back with values
 * worked out by hand. Most tests build a fresh DcMemory, optionally map Probe devices over address
 * ranges, then read and write through different mirrors of the same storage. Probe turns device
 * traffic into a list that can be compared whole, so order, address, value and width are checked
 * together. Later tests switch on optional machinery such as the journal, the write hash and the
 * watch range, which observe the same writes.
 */
#include "hardware/memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using orvel::mem::Access;
using orvel::mem::DcMemory;
using orvel::mem::MmioHandler;

namespace {

// A device block that logs every access it receives.
struct Probe : MmioHandler {
  // One logged access. Reads store 0 as their value, so an expected read entry must have 0 there
  // too; the defaulted equality lets whole logs be compared in one EXPECT_EQ.
  struct Op {
    char kind;
    uint32_t address;
    uint32_t value;
    uint32_t size;
    bool operator==(const Op&) const = default;
  };
  std::vector<Op> ops;
  // Returned whole whatever the access size, so any narrowing seen by a caller was done by
  // DcMemory: an 8-bit read yields 0xD4 and a 16-bit read 0xC3D4.
  uint32_t answer = 0xA1B2C3D4;
  uint32_t read(uint32_t address, uint32_t size) override {
    ops.push_back({'r', address, 0, size});
    return answer;
  }
  void write(uint32_t address, uint32_t value, uint32_t size) override { ops.push_back({'w', address, value, size}); }
};

struct BurstProbe : Probe {
  std::vector<uint32_t> burst_addresses;
  // Overrides the default that splits a burst into eight word writes, so an entry here proves that
  // the block arrived in one call.
  void write_burst(uint32_t address, const uint32_t*) override { burst_addresses.push_back(address); }
};

std::unique_ptr<DcMemory> make() { return std::make_unique<DcMemory>(); }

} // namespace

TEST(Memory, FixedMemoriesAndTheirMirrors) {
  auto m = make();
  struct Case {
    uint32_t address;
    // Pointer to the accessor of the memory expected to back the address; the loop calls it on the
    // instance under test to get the base pointer.
    uint8_t* (DcMemory::*memory)();
    uint32_t offset;
  };
  // The 0xA5 video addresses interleave two banks of 4 MB by words: the offset within the bank is
  // doubled and the second bank adds 4. So 0xA5000004 gives 8, 0xA5400000 gives 4 and 0xA5400004
  // gives 4 * 2 + 4 = 12. For the on-chip RAM, address bit 13 picks the second 4 KB half, hence
  // 0x7C002010 lands at 0x1010.
  const Case cases[] = {
      {0x8C000000, &DcMemory::ram, 0},         {0xAC000000, &DcMemory::ram, 0},
      {0x0C000000, &DcMemory::ram, 0},         {0x8D000000, &DcMemory::ram, 0},
      {0x8C123456, &DcMemory::ram, 0x123456},  {0xA4000004, &DcMemory::vram, 4},
      {0xA5000004, &DcMemory::vram, 8},        {0xA5400000, &DcMemory::vram, 4},
      {0xA5400004, &DcMemory::vram, 12},       {0x00000010, &DcMemory::rom, 0x10},
      {0x00200000, &DcMemory::flash, 0},       {0x00220000, &DcMemory::flash, 0},
      {0x0023FFFF, &DcMemory::flash, 0x1FFFF}, {0x00800000, &DcMemory::aram, 0},
      {0x00A00000, &DcMemory::aram, 0},        {0xA0800123, &DcMemory::aram, 0x123},
      {0x7C000010, &DcMemory::ocram, 0x10},    {0x7C002010, &DcMemory::ocram, 0x1010},
  };
  for (const Case& c : cases) {
    const Access a = m->access(c.address, 1, false);
    EXPECT_EQ(a.kind, Access::kMemory) << std::hex << c.address;
    EXPECT_EQ(a.pointer, ((*m).*c.memory)() + c.offset) << std::hex << c.address;
  }
}

TEST(Memory, LittleEndianWidthsAndUnmappedAccesses) {
  auto m = make();
  // Stored as bytes 88 77 66 55 44 33 22 11. The reads below use three different mirrors: offset 2
  // holds 66 55, read as 0x5566, and offset 4 starts the high word 0x11223344.
  m->write64(0x8C000100, 0x1122334455667788ull);
  EXPECT_EQ(m->read8(0x8C000100), 0x88);
  EXPECT_EQ(m->read16(0xAC000102), 0x5566);
  EXPECT_EQ(m->read32(0x0C000104), 0x11223344u);
  m->write16(0x8C000100, 0xABCD1234); // low bytes only
  EXPECT_EQ(m->read32(0x8C000100), 0x55661234u);

  std::vector<uint32_t> seen;
  // The callback runs for each unmapped access, repeats included, while the fault log merges
  // repeats into counts.
  m->on_unmapped = [&](uint32_t address, uint32_t, bool) { seen.push_back(address); };
  EXPECT_EQ(m->read32(0xA0600000), 0u);
  m->write8(0xA0600000, 1);
  m->write8(0xA0600000, 1);
  EXPECT_EQ(seen, (std::vector<uint32_t>{0xA0600000, 0xA0600000, 0xA0600000}));
  EXPECT_EQ(m->faults.total, 3u);
  const auto entries = m->faults.entries();
  // Entries are told apart by direction as well as address: the read is one entry and the two
  // identical writes share another with count 2, while total still counts all three.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].write);
  EXPECT_TRUE(entries[1].write);
  EXPECT_EQ(entries[1].count, 2u);
  EXPECT_EQ(m->faults.format(), "0xa0600000 r4 x1\n0xa0600000 w1 x2\n");
}

TEST(Memory, RegionsGetPhysicalOrFullAddressesFirstMatchWins) {
  auto m = make();
  Probe first, second, p4;
  m->map(0x5F6900, 0x5F6940, &first);
  // Overlaps the first range on purpose. Range ends are exclusive, so 0x5F693C goes to the first
  // handler and 0x5F6940, the first address past it, falls through to the second.
  m->map(0x5F6900, 0x5F7000, &second);
  m->map_p4(0xFFD00000, 0xFFD00010, &p4);
  int mmio_calls = 0;
  m->on_mmio = [&] { ++mmio_calls; };

  EXPECT_EQ(m->read8(0xA05F6900), 0xD4);
  EXPECT_EQ(m->read16(0xA05F6900), 0xC3D4);
  m->write32(0xA05F693C, 7);
  m->write16(0xA05F6940, 0x12345678); // the handler takes the whole word
  EXPECT_EQ(first.ops, (std::vector<Probe::Op>{{'r', 0x5F6900, 0, 1}, {'r', 0x5F6900, 0, 2}, {'w', 0x5F693C, 7, 4}}));
  EXPECT_EQ(second.ops, (std::vector<Probe::Op>{{'w', 0x5F6940, 0x12345678, 2}}));
  // A 64-bit device read is split into two 32-bit reads, lower address first, and the two answers
  // are joined. P4 handlers see the full address, unlike the physical ones above.
  EXPECT_EQ(m->read64(0xFFD00000), 0xA1B2C3D4A1B2C3D4ull);
  EXPECT_EQ(p4.ops, (std::vector<Probe::Op>{{'r', 0xFFD00000, 0, 4}, {'r', 0xFFD00004, 0, 4}}));
  EXPECT_EQ(m->read32(0x1FD00000), 0u); // P4 regions are matched on the full address only
  // Two reads and two writes on the first ranges plus the 64-bit read make 5: that read counts
  // once although its handler ran twice, and the unmatched read does not count.
  EXPECT_EQ(mmio_calls, 5);

  // A null handler closes its range; a region over a fixed memory is never reached.
  m->map(0x5F7000, 0x5F7100, nullptr);
  m->map(0x0C000000, 0x0D000000, &second);
  EXPECT_EQ(m->access(0xA05F7000, 4, false).kind, Access::kNothing);
  EXPECT_EQ(m->access(0x8C000000, 4, false).kind, Access::kMemory);
}

TEST(Memory, CcnRegistersMaskTheirValues) {
  auto m = make();
  struct Case {
    uint32_t address;
    uint32_t written;
    uint32_t read_back;
  };
  // Writing all ones exposes the writable bits of a register. For MMUCR the value 5 is AT plus TI,
  // and just bit 0 reads back.
  const Case cases[] = {
      {0xFF000020, 0xFFFFFFFF, 0x3FC},      // TRA
      {0xFF000024, 0xFFFFFFFF, 0xFFF},      // EXPEVT
      {0xFF000028, 0xFFFFFFFF, 0xFFF},      // INTEVT
      {0xFF000038, 0xFFFFFFFF, 0x1C},       // QACR0
      {0xFF00003C, 0xFFFFFFFF, 0x1C},       // QACR1
      {0xFF000010, 0x00000005, 0x1},        // MMUCR loses TI
      {0xFF00001C, 0x12345678, 0x12345678}, // CCR, stored
  };
  for (const Case& c : cases) {
    m->write32(c.address, c.written);
    EXPECT_EQ(m->read32(c.address), c.read_back) << std::hex << c.address;
  }
  // Only 32-bit accesses reach the block.
  m->faults.clear();
  // The log was emptied first, so the total of 1 belongs to this read alone: a 16-bit access to a
  // register that answers 32-bit ones counts as a fault.
  EXPECT_EQ(m->read16(0xFF000020), 0u);
  EXPECT_EQ(m->faults.total, 1u);
}

TEST(Memory, MmucrTiInvalidatesTheUtlb) {
  auto m = make();
  // The entry number sits in the address from bit 8 up, so 0xF6000100 is entry 1 and 0xF7000200 is
  // entry 2. Setting V from either side is tried, because both arrays hold a copy that has to
  // agree.
  m->write32(0xF6000100, 0x8C000100);               // address array entry 1, V
  m->write32(0xF7000200, 0x0C000100);               // data array 1 entry 2, V
  EXPECT_EQ(m->read32(0xF7000100) & 0x100, 0x100u); // V mirrored into data array 1
  EXPECT_EQ(m->read32(0xF6000200) & 0x100, 0x100u); // and into the address array
  // Bit 2 is TI, an action and not a stored value: it drops V in both arrays and then reads back
  // as 0.
  m->write32(0xFF000010, 4);
  EXPECT_EQ(m->read32(0xFF000010), 0u);
  for (uint32_t i : {1u, 2u}) {
    EXPECT_EQ(m->utlb.address_array[i] & 0x100, 0u);
    EXPECT_EQ(m->utlb.data_array1[i] & 0x100, 0u);
  }
}

TEST(Memory, UtlbArraysAndTranslation) {
  auto m = make();
  m->write32(0xF6000080, 0xFFFFFFFF); // associative: no change
  EXPECT_EQ(m->utlb.associative_writes, 1u);
  EXPECT_EQ(m->utlb.address_array[0], 0u);
  // Data array 2 keeps the low four bits of an entry, so all ones read back as 0xF.
  m->write32(0xF7800000, 0xFFFFFFFF);
  EXPECT_EQ(m->read32(0xF7800000), 0xFu);
  m->write16(0xF6000000, 0xFFFF); // only 32-bit writes take effect
  EXPECT_EQ(m->utlb.address_array[0], 0u);

  // Entry 3: a 64 KB page (SZ1 = 1, SZ0 = 0) from 0xE1230000 to 0x0C560000.
  m->write32(0xF6000300, 0xE1230000);
  m->write32(0xF7000300, 0x0C560000 | 0x100 | 0x80);
  // With a 64 KB page the low 16 bits pass through: 0xE123ABCD keeps 0xABCD and takes the base
  // 0x0C560000. The address 0xE124ABCD differs in the page number and misses.
  const auto t = m->utlb.translate(0xE123ABCD);
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.physical, 0x0C56ABCDu);
  EXPECT_FALSE(m->utlb.translate(0xE124ABCD).found);
}

TEST(Memory, StoreQueueFlushTargets) {
  auto m = make();
  for (uint32_t i = 0; i < 8; ++i)
    m->sq_write(0xE0000020 + 4 * i, 0x100 + i); // SQ1
  // Both queues share one array of words; address bit 5 selects the queue, so SQ1 begins at index
  // 8.
  EXPECT_EQ(m->sq_buffer[8], 0x100u);
  EXPECT_EQ(m->read32(0xE000002C), 0x103u); // the queues read back as memory

  // QACR1 = 0x0C puts the block in area 3 (main RAM).
  m->write32(0xFF00003C, 0x0C);
  // QACR bits 2 to 4 become address bits 26 to 28: 0x0C gives 0x0C000000, and the low part 0x1020
  // comes from the flush address. Bit 5 of that address both selects SQ1 and stays in the target.
  m->sq_flush(0xE0001020);
  EXPECT_EQ(m->read32(0x8C001020), 0x100u);
  EXPECT_EQ(m->read32(0x8C00103C), 0x107u);

  // QACR1 = 0x10 (area 4): a device mapped there takes the block whole.
  BurstProbe ta;
  m->map(0x10000000, 0x10800000, &ta);
  m->write32(0xFF00003C, 0x10);
  m->sq_flush(0xE0000020);
  EXPECT_EQ(ta.burst_addresses, (std::vector<uint32_t>{0x10000020}));

  // The 32-bit video area interleaves the two banks word by word.
  m->write32(0xFF00003C, 0x04);
  // Here the area is 0x04000000 and the flush address adds 0x01000020, giving 0x05000020. Reading
  // back through 0xA5000020 applies the same interleaving, so the words return in order.
  m->sq_flush(0xE1000020);
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(m->read32(0xA5000020 + 4 * i), 0x100u + i) << i;
}

TEST(Memory, StoreQueueFlushThroughUtlb) {
  auto m = make();
  // The addresses lack the 0xE0000000 prefix: the low bits are enough to pick the word, here in
  // SQ0.
  for (uint32_t i = 0; i < 8; ++i)
    m->sq_write(4 * i, 0x200 + i);
  m->write32(0xFF000038, 0x0C); // QACR0: area 3
  m->write32(0xFF000010, 1);    // MMUCR.AT
  m->sq_flush(0xE0000040);      // no entry matches: the QACR target stays
  EXPECT_EQ(m->sq_untranslated, 1u);
  EXPECT_EQ(m->read32(0x8C000040), 0x200u);

  m->write32(0xF6000000, 0xE0000000); // 1 KB page
  m->write32(0xF7000000, 0x0C100000 | 0x100);
  // Now entry 0 matches, so the page base replaces the QACR area: 0x40 within the page goes to
  // 0x0C100040 instead of 0x0C000040.
  m->sq_flush(0xE0000040);
  EXPECT_EQ(m->sq_translated, 1u);
  EXPECT_EQ(m->read32(0x8C100040), 0x200u);
}

TEST(Memory, DefaultWriteBurstIsEightWordWrites) {
  Probe p;
  const uint32_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  p.write_burst(0x100, words);
  ASSERT_EQ(p.ops.size(), 8u);
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(p.ops[i], (Probe::Op{'w', 0x100 + 4 * i, i + 1, 4}));
}

TEST(Memory, FaultLogIsBoundedButKeepsCounting) {
  orvel::mem::FaultLog log;
  // One more distinct address than the log can hold, so the last one is dropped but still counted
  // in total.
  for (uint32_t i = 0; i < 4097; ++i)
    log.record(0x1000 + 4 * i, 4, false);
  EXPECT_EQ(log.records.size(), 4096u);
  EXPECT_EQ(log.dropped, 1u);
  // A full log still merges repeats of addresses it already holds: the first entry rises to 2 and
  // dropped stays at 1.
  log.record(0x1000, 4, false);
  EXPECT_EQ(log.entries().front().count, 2u);
  EXPECT_EQ(log.total, 4098u);
  EXPECT_NE(log.format().find("(1 more unique faults not recorded)\n"), std::string::npos);
  log.clear();
  EXPECT_EQ(log.total + log.dropped + log.records.size(), 0u);
}

TEST(Memory, JournalUndoAndReplay) {
  auto m = make();
  m->write32(0x8C000000, 0x11111111);
  // Switched on after the first write, so undo goes back to 0x11111111 and not to zeroed memory.
  m->journal_enabled = true;
  m->write32(0x8C000000, 0x22222222);
  m->write8(0x8C000001, 0x33);
  m->write64(0x8C000008, 0x5555555544444444ull);
  // The 64-bit write takes two entries, which with the word and the byte makes 4.
  EXPECT_EQ(m->journal.size(), 4u);
  // The byte write overlaps the word write, so order matters: undoing the oldest first would put
  // the byte's saved 0x22 back last and leave 0x11112211.
  m->journal_undo();
  EXPECT_EQ(m->read32(0x8C000000), 0x11111111u);
  EXPECT_EQ(m->read64(0x8C000008), 0u);
  m->journal_replay();
  EXPECT_EQ(m->read32(0x8C000000), 0x22223322u);
  EXPECT_EQ(m->read64(0x8C000008), 0x5555555544444444ull);

  Probe p;
  m->map(0x5F6900, 0x5F6940, &p);
  EXPECT_FALSE(m->mmio_touched);
  m->read32(0xA05F6900);
  EXPECT_TRUE(m->mmio_touched);
}

TEST(Memory, WriteHashAndWatch) {
  auto m = make();
  m->hash_enabled = true;
  m->hash_physical_values = true;
  std::vector<uint64_t> indexed;
  // Write indexes count from 0 and the end is exclusive, so the callback runs for the second write
  // alone.
  m->index_begin = 1;
  m->index_end = 2;
  m->on_write_index = [&](uint64_t index, uint32_t, uint64_t value, uint32_t) {
    indexed.push_back(index);
    indexed.push_back(value);
  };
  m->write32(0x8C000010, 0xFFFFFFFF);
  m->write32(0xAC000014, 0x8C001234);
  m->write8(0x8C000018, 0x1FF);
  // FNV-style fold of (physical address, value, size) per write, computed by hand.
  const uint64_t P = 0x100000001B3ull;
  uint64_t h = 0;
  auto fold = [&](uint64_t address, uint64_t value, uint64_t size) {
    h = ((((h ^ address) * P) ^ value) * P ^ size) * P;
  };
  // The hash sees physical addresses and, with hash_physical_values set, 32-bit values cut to 29
  // bits: 0xFFFFFFFF becomes 0x1FFFFFFF and 0x8C001234 becomes 0x0C001234. The byte write is cut
  // to its width, 0x1FF to 0xFF.
  fold(0x0C000010, 0x1FFFFFFF, 4);
  fold(0x0C000014, 0x0C001234, 4);
  fold(0x0C000018, 0xFF, 1);
  EXPECT_EQ(m->write_hash, h);
  EXPECT_EQ(m->write_count, 3u);
  EXPECT_EQ(indexed, (std::vector<uint64_t>{1, 0x0C001234}));

  std::vector<uint32_t> watched;
  // The range is given in physical addresses with an exclusive end, yet the callback receives the
  // address the code used. The write to 0x8C000104 is therefore silent, and 0xAC000100 is reported
  // unmasked.
  m->watch_begin = 0x0C000100;
  m->watch_end = 0x0C000104;
  m->on_watch = [&](uint32_t address, uint32_t, uint32_t) { watched.push_back(address); };
  m->write32(0xAC000100, 1);
  m->write32(0x8C000104, 1);
  m->write16(0x8C000102, 1);
  EXPECT_EQ(watched, (std::vector<uint32_t>{0xAC000100, 0x8C000102}));
}

TEST(Memory, ExtentsStopAtTheEndOfTheMemoryOrRegion) {
  auto m = make();
  Probe p;
  m->map(0x5F7800, 0x5F7900, &p);
  EXPECT_EQ(m->extent_up(0x8CFFFFF0), 0x10u);
  // Counting down includes the starting byte itself: offsets 0x10 to 0 are 0x11 bytes. Counting up
  // from 0x8CFFFFF0 gives the 0x10 bytes left before the end.
  EXPECT_EQ(m->extent_down(0x8C000010), 0x11u);
  EXPECT_EQ(m->extent_up(0xA5000000), 0x800000u);
  EXPECT_EQ(m->extent_up(0x00A00000), 0x200000u);
  EXPECT_EQ(m->extent_up(0xA05F7880), 0x80u);
  EXPECT_EQ(m->extent_up(0xA0600000), 0u);
}
