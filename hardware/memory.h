// The console's memory bus as the hardware library sees it: the abstract bus,
// its one implementation DcMemory (the memories, the device region tables, the
// SH-4 store queues, the on-chip CCN registers, the UTLB arrays and the log of
// accesses that hit nothing), and the base class of every device block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel {

// The abstract bus. Addresses are 32-bit guest addresses; narrow writes take the
// low bytes of a 32-bit word.
class Memory {
public:
  virtual ~Memory() = default;
  virtual uint8_t read8(uint32_t address) = 0;
  virtual uint16_t read16(uint32_t address) = 0;
  virtual uint32_t read32(uint32_t address) = 0;
  virtual uint64_t read64(uint32_t address) = 0;
  virtual void write8(uint32_t address, uint32_t value) = 0;
  virtual void write16(uint32_t address, uint32_t value) = 0;
  virtual void write32(uint32_t address, uint32_t value) = 0;
  virtual void write64(uint32_t address, uint64_t value) = 0;
  virtual void sq_write(uint32_t address, uint32_t value) = 0;
  virtual void sq_flush(uint32_t address) = 0;
};

namespace mem {

// Base of every device register block in the memory map. The address is the
// physical (29-bit) address, or the full address in the P4 area; size is 1, 2
// or 4 and the value a 32-bit word of which the low `size` bytes count.
class MmioHandler {
public:
  virtual ~MmioHandler() = default;
  virtual uint32_t read(uint32_t address, uint32_t size) = 0;
  virtual void write(uint32_t address, uint32_t value, uint32_t size) = 0;
  // One store-queue block; by default eight 4-byte writes at rising addresses.
  virtual void write_burst(uint32_t address, const uint32_t* words);
};

// Sizes of the console's memories.
inline constexpr uint32_t kRamSize = 0x1000000;
inline constexpr uint32_t kVramSize = 0x800000;
inline constexpr uint32_t kAramSize = 0x200000;
inline constexpr uint32_t kRomSize = 0x200000;
inline constexpr uint32_t kFlashSize = 0x20000;
inline constexpr uint32_t kOcramSize = 0x2000;

// Every memory is allocated this many bytes longer than its size, zero-filled,
// so that the widest access at its last byte stays inside the host allocation.
inline constexpr uint32_t kHostPadding = 16;

// A zero-filled memory block with host padding past its end.
class Block {
public:
  explicit Block(uint32_t size);
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  uint32_t size() const { return size_; }

private:
  std::unique_ptr<uint8_t[]> bytes_;
  uint32_t size_;
};

// One access that hit nothing, with how often it happened.
struct FaultRecord {
  uint32_t address = 0;
  uint32_t size = 0;
  bool write = false;
  uint64_t count = 0;
};

// The log of accesses that hit nothing, bounded at kMaxKeys distinct
// (address, size, direction) keys.
class FaultLog {
public:
  static constexpr size_t kMaxKeys = 4096;

  FaultLog();
  void record(uint32_t address, uint32_t size, bool write);
  // By address, reads before writes at the same address.
  std::vector<FaultRecord> entries() const;
  std::string format() const;
  void clear();

  std::unordered_map<uint64_t, FaultRecord> records;
  uint64_t total = 0;
  uint64_t dropped = 0;
};

// The SH-4 unified TLB's memory-mapped address and data arrays (64 entries),
// at 0xF6000000 (address array) and 0xF7000000 (data arrays 1 and 2).
class Utlb : public MmioHandler {
public:
  struct Translation {
    bool found = false;
    uint32_t physical = 0;
  };

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;
  // Only the page number, size and valid bits are consulted: no ASID, share,
  // protection or cache checks.
  Translation translate(uint32_t virtual_address) const;
  // MMUCR.TI: every entry loses its valid bit.
  void invalidate();

  uint64_t associative_writes = 0;
  uint32_t address_array[64] = {};
  uint32_t data_array1[64] = {};
  uint32_t data_array2[64] = {};
};

// A device register range of the memory map; `end` is exclusive.
struct Region {
  uint32_t begin;
  uint32_t end;
  MmioHandler* handler;
};

// One journalled memory write: what was there and what was written.
struct JournalEntry {
  uint32_t address;
  uint64_t old_value;
  uint64_t new_value;
  uint32_t size;
};

// The result of a region lookup.
struct Access {
  enum Kind : uint32_t { kNothing = 0, kMemory = 1, kHandler = 2 };
  Kind kind = kNothing;
  uint8_t* pointer = nullptr;     // kMemory: the byte addressed
  MmioHandler* handler = nullptr; // kHandler
  uint32_t address = 0;           // kHandler: the address to pass it
};

class DcMemory : public Memory {
public:
  DcMemory();

  uint8_t read8(uint32_t address) override;
  uint16_t read16(uint32_t address) override;
  uint32_t read32(uint32_t address) override;
  uint64_t read64(uint32_t address) override;
  void write8(uint32_t address, uint32_t value) override;
  void write16(uint32_t address, uint32_t value) override;
  void write32(uint32_t address, uint32_t value) override;
  void write64(uint32_t address, uint64_t value) override;
  void sq_write(uint32_t address, uint32_t value) override;
  void sq_flush(uint32_t address) override;

  // Device regions; no overlap check, the first inserted that contains an
  // address wins. A null handler makes its range answer nothing.
  void map(uint32_t begin, uint32_t end, MmioHandler* handler);
  void map_p4(uint32_t begin, uint32_t end, MmioHandler* handler);
  Access access(uint32_t address, uint32_t size, bool write);

  // The plain memory byte an address reaches, or null when the address is not
  // one of the fixed memories. No side effects.
  uint8_t* memory_at(uint32_t address);
  // How many bytes from `address` upwards stay inside the memory (or the
  // device region) it reaches, and the same downwards including the byte at
  // `address`. Unmapped addresses give 0. DMA engines clip their transfers to
  // this so a transfer never runs on into a mirror or a neighbouring device.
  uint64_t extent_up(uint32_t address);
  uint64_t extent_down(uint32_t address);

  void journal_undo();
  void journal_replay();

  uint8_t* ram() { return ram_.data(); }
  uint8_t* vram() { return vram_.data(); }
  uint8_t* aram() { return aram_.data(); }
  uint8_t* rom() { return rom_.data(); }
  uint8_t* flash() { return flash_.data(); }
  uint8_t* ocram() { return ocram_.data(); }

  std::function<void()> on_mmio;
  uint32_t watch_begin = 1;
  uint32_t watch_end = 0;
  std::function<void(uint32_t, uint32_t, uint32_t)> on_watch;
  bool hash_enabled = false;
  uint64_t write_hash = 0;
  uint64_t write_count = 0;
  uint64_t index_begin = ~uint64_t{0};
  uint64_t index_end = 0;
  std::function<void(uint64_t, uint32_t, uint64_t, uint32_t)> on_write_index;
  bool hash_physical_values = false;
  bool journal_enabled = false;
  bool mmio_touched = false;
  std::vector<JournalEntry> journal;
  std::function<void(uint32_t, uint32_t, bool)> on_unmapped;
  uint32_t tra = 0;
  uint32_t expevt = 0;
  uint32_t intevt = 0;
  uint64_t sq_translated = 0;
  uint64_t sq_untranslated = 0;

private:
  Block ram_{kRamSize};
  Block vram_{kVramSize};
  Block aram_{kAramSize};
  Block rom_{kRomSize};
  Block flash_{kFlashSize};
  Block ocram_{kOcramSize};

public:
  std::vector<Region> regions;
  std::vector<Region> p4_regions;
  // SQ0 (words 0-7) then SQ1 (words 8-15); four more words of host padding
  // keep a 64-bit access at the last word inside the object.
  uint32_t sq_buffer[16 + kHostPadding / 4] = {};
  uint32_t qacr[2] = {};
  uint32_t ccn[16] = {};
  Utlb utlb;
  FaultLog faults;

private:
  Access lookup_region(uint32_t address, uint32_t size, bool write);
  void notify(uint32_t address, uint64_t value, uint32_t size);
  uint32_t ccn_read(uint32_t index) const;
  void ccn_write(uint32_t index, uint32_t value);
  template <class T> void write_memory(uint32_t address, uint8_t* p, T value);
};

} // namespace mem
} // namespace orvel
