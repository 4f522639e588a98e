/*
 * Maps guest addresses to host memory and carries out the accesses that the inlined main-RAM path
 * does not cover. Lookups go through plain(), which picks one memory and an offset within one
 * mirror; device accesses go on to the hardware glue, with writes to guarded areas checked on the
 * way. The unset-word watch shares unset_end with the inline accessors, so that bound and the flag
 * vector must change together.
 */
#include "runtime/guest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "diagnostics/trace.h"
#include "hardware/memory.h"
#include "runtime/hw.h"

namespace guest {

namespace detail {
// Two 32-byte queues, padded so that the widest access at the last byte stays
// inside the buffer.
alignas(32) uint8_t queue_bytes[64 + orvel::mem::kHostPadding] = {};
} // namespace detail

uint8_t* vram() { return hw::memory().vram(); }
uint8_t* aram() { return hw::memory().aram(); }
uint8_t* rom() { return hw::memory().rom(); }
uint8_t* store_queues() { return detail::queue_bytes; }

namespace {

// One plain memory seen through an address: its host base, the size of the
// run (mirror) the address lies in, and the offset within that run.
struct Plain {
  uint8_t* base;
  uint32_t size;
  uint32_t offset;
};

// Gives the memory, run and offset for an address, or false for a device address. The RAM, video
// and sound tests mask off the top three bits, so segments P0-P3 reach the same bytes: 0x0C010000
// and 0x8C010000 both give offset 0x10000 in main RAM.
bool plain(uint32_t a, Plain& p) {
  // The store queues first: the vertex routines write every vertex there.
  if (a >= 0xE0000000u) {
    static uint8_t* const queues = store_queues();
    if (a >= 0xE4000000u)
      return false;
    p = {queues, 0x40, a & 0x3F};
    return true;
  }
  // These bases are fetched once and kept, so the memories must not move after the first lookup.
  static uint8_t* const main = hw::memory().ram();
  static uint8_t* const video = hw::memory().vram();
  static uint8_t* const sound = hw::memory().aram();
  static uint8_t* const boot = hw::memory().rom();
  // Bits 24 and 25 are not tested, so main RAM repeats across 0x0C000000-0x0FFFFFFF: 0x8D000010
  // gives offset 0x10, though in_main_ram accepts only the first repeat. The video test does look
  // at bit 24, which keeps 0x05xxxxxx out of the plain memories.
  if ((a & 0x1C000000u) == 0x0C000000u)
    p = {main, 0x1000000, a & 0xFFFFFF};
  else if ((a & 0x1D000000u) == 0x04000000u)
    p = {video, 0x800000, a & 0x7FFFFF};
  else if ((a & 0x1FE00000u) == 0x00800000u)
    p = {sound, 0x200000, a & 0x1FFFFF};
  else if ((a & 0x1FFFFFFFu) < 0x00200000u)
    p = {boot, 0x200000, a & 0x1FFFFFFF};
  else
    return false;
  return true;
}

} // namespace

// Vouches only for the byte at the address. A caller that touches a longer run needs host_range,
// which checks the length against the end of the mirror.
void* direct(uint32_t a) {
  Plain p;
  return plain(a, p) ? p.base + p.offset : nullptr;
}

// The watch's flags for the range are dropped when the span is handed out, before a byte is
// stored, so ask for one only when the whole range will be written.
uint8_t* writable_range(uint32_t address, uint32_t length) {
  uint8_t* span = in_boot_rom(address) ? nullptr : host_range(address, length);
  if (span != nullptr)
    note_written(address, length);
  return span;
}

namespace detail {

// Returns true for guarded addresses outside the boot ROM: the trap has seen them, and the write
// still goes on to its device.
bool guarded_write(uint32_t address, uint32_t size) {
  if (write_trap != nullptr)
    write_trap(address, size);
  if (!in_boot_rom(address))
    return true;
  static bool told = false;
  if (!told) {
    told = true;
    std::fprintf(stderr, "guest: write to the boot ROM at 0x%08x from %s\n", address, trace::current());
  }
  return false;
}

} // namespace detail

namespace {

// The unset-word watch: a flag per byte of main RAM below unset_end.
struct UnsetWatch {
  // Indexed by main-RAM offset, 1 while the byte is unset. Its size equals unset_end, and the
  // loops below rely on that bound instead of checking the vector.
  std::vector<uint8_t> watched;
  std::vector<UnsetRead> reads;
};

UnsetWatch& unset_watch() {
  static UnsetWatch w;
  return w;
}

} // namespace

void watch_unset(const std::vector<UnsetRange>& ranges) {
  UnsetWatch& w = unset_watch();
  unset_end = 0;
  w.watched.clear();
  w.reads.clear();
  uint32_t end = 0;
  // Testing end - 1 lets a range finish at the top of RAM: 0x8D000000 is outside main RAM, but
  // 0x8CFFFFFF is inside and gives an end of 0x1000000. Both ends must share a top byte, or the
  // masked offsets could come out in reverse order.
  for (const UnsetRange& r : ranges)
    if (r.first < r.end && in_main_ram(r.first) && in_main_ram(r.end - 1) && (r.first >> 24) == ((r.end - 1) >> 24))
      end = std::max(end, ((r.end - 1) & 0xFFFFFF) + 1);
  w.watched.assign(end, 0);
  for (const UnsetRange& r : ranges)
    if (r.first < r.end && in_main_ram(r.first) && in_main_ram(r.end - 1) && (r.first >> 24) == ((r.end - 1) >> 24))
      std::fill(w.watched.begin() + (r.first & 0xFFFFFF), w.watched.begin() + ((r.end - 1) & 0xFFFFFF) + 1, 1);
  unset_end = end;
}

// The old watch is switched off first and the new one starts only after the last line has parsed,
// so one bad line rejects the whole file and leaves nothing watched.
bool watch_unset_file(const char* path, std::string& error) {
  watch_unset({});
  std::ifstream in(path);
  if (!in) {
    error = std::string(path) + ": cannot read it";
    return false;
  }
  std::vector<UnsetRange> ranges;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const std::size_t hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream words(line);
    std::string first, end, rest;
    if (!(words >> first))
      continue;
    char* stop_first = nullptr;
    char* stop_end = nullptr;
    const unsigned long a = std::strtoul(first.c_str(), &stop_first, 16);
    const unsigned long b = (words >> end) ? std::strtoul(end.c_str(), &stop_end, 16) : 0;
    // stop_end stays null when the second word is absent, so a line with one address is refused,
    // as is a third word or a trailing character that is not hexadecimal.
    if (stop_first == nullptr || *stop_first != 0 || stop_end == nullptr || *stop_end != 0 || (words >> rest) ||
        a > 0xFFFFFFFFul || b > 0xFFFFFFFFul || a >= b) {
      error = std::string(path) + ":" + std::to_string(number) + ": not a range of addresses: " + line;
      return false;
    }
    ranges.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  }
  watch_unset(ranges);
  return true;
}

const std::vector<UnsetRead>& unset_reads() { return unset_watch().reads; }

void report_unset(std::FILE* out) {
  for (const UnsetRead& r : unset_watch().reads)
    std::fprintf(out, "unset: 0x%08x read by %s on frame %llu\n", r.word, r.function,
                 static_cast<unsigned long long>(r.frame));
}

namespace detail {

// With 0x1000-0x1007 watched, a 4-byte read at 0x1002 notes word 0x1000 and then, at 0x1004, word
// 0x1004. The sum is taken in 64 bits so that a long length cannot wrap before it is clamped.
void unset_read(uint32_t offset, uint32_t length) {
  UnsetWatch& w = unset_watch();
  const uint32_t end = std::min<uint64_t>(uint64_t{offset} + length, unset_end);
  for (uint32_t i = offset; i < end; ++i) {
    if (w.watched[i] == 0)
      continue;
    const uint32_t word = i & ~3u;
    w.reads.push_back({0x8C000000u | word, trace::innermost(), hw::frames()});
    // Clearing the whole word, including bytes before the read, is what limits the report to one
    // per word.
    std::fill(w.watched.begin() + word, w.watched.begin() + std::min(word + 4, unset_end), 0);
  }
}

// Clears only the bytes written: after a one-byte write, the other three bytes of the word can
// still be reported.
void unset_written(uint32_t offset, uint32_t length) {
  UnsetWatch& w = unset_watch();
  const uint32_t end = std::min<uint64_t>(uint64_t{offset} + length, unset_end);
  for (uint32_t i = offset; i < end; ++i)
    w.watched[i] = 0;
}

} // namespace detail

// The 64-bit sum keeps a huge length from wrapping. Eight bytes at main-RAM offset 0xFFFFFC end at
// 0x1000004, past the run, and give null.
uint8_t* host_range(uint32_t address, uint32_t length) {
  Plain p;
  if (!plain(address, p) || uint64_t{p.offset} + length > p.size)
    return nullptr;
  return p.base + p.offset;
}

// Returns one fixed alias for each memory, not the one the pointer was made from: a pointer
// obtained for 0x0C000010 comes back as 0x8C000010.
uint32_t address_of(const void* host) {
  const auto p = reinterpret_cast<uintptr_t>(host);
  struct Region {
    const uint8_t* base;
    uint32_t size;
    uint32_t guest;
  };
  orvel::mem::DcMemory& m = hw::memory();
  const Region regions[] = {
      {m.ram(), orvel::mem::kRamSize, 0x8C000000u},
      {m.vram(), orvel::mem::kVramSize, 0xA4000000u},
      {m.aram(), orvel::mem::kAramSize, 0xA0800000u},
      {store_queues(), 64, 0xE0000000u},
      {m.rom(), orvel::mem::kRomSize, 0u},
  };
  for (const Region& r : regions) {
    const auto base = reinterpret_cast<uintptr_t>(r.base);
    if (p >= base && p - base < r.size)
      return r.guest + static_cast<uint32_t>(p - base);
  }
  std::fprintf(stderr, "address_of: host pointer %p is not in guest memory\n", host);
  std::abort();
}

uint32_t io_read(uint32_t address, uint32_t size) { return hw::read(address, size); }

void io_write(uint32_t address, uint32_t value, uint32_t size) {
  if (in_guarded_area(address) && !detail::guarded_write(address, size))
    return;
  hw::write(address, value, size);
}

// Devices are read in whole words. For a length of 6 the second read still fetches four bytes, of
// which two are kept.
void io_read_block(uint32_t address, void* host, uint32_t length) {
  auto* out = static_cast<uint8_t*>(host);
  for (uint32_t offset = 0; offset < length; offset += 4) {
    const uint32_t word = hw::read(address + offset, 4);
    const uint32_t n = length - offset < 4 ? length - offset : 4;
    std::memcpy(out + offset, &word, n);
  }
}

void io_write_block(uint32_t address, const void* host, uint32_t length) {
  const auto* in = static_cast<const uint8_t*>(host);
  for (uint32_t offset = 0; offset < length; offset += 4) {
    // Zeroed because a short tail goes out as a full word, with zeros in the bytes the buffer does
    // not supply.
    uint32_t word = 0;
    const uint32_t n = length - offset < 4 ? length - offset : 4;
    std::memcpy(&word, in + offset, n);
    io_write(address + offset, word, 4);
  }
}

// The tick can deliver interrupts, so a sound-RAM access may run guest handlers before it returns.
void g2_wait() { hw::tick(40); }

void read_bytes(uint32_t address, void* host, uint32_t length) {
  if (length == 0) // an empty buffer may have no address
    return;
  auto* out = static_cast<uint8_t*>(host);
  if (const uint8_t* p = host_range(address, length); p != nullptr && !in_sound_ram(address)) {
    note_read(address, length);
    std::memcpy(out, p, length);
    return;
  }
  // Also reached by a range that crosses the end of a mirror; read8 notes the watch and charges
  // the G2 bus itself.
  for (uint32_t i = 0; i < length; ++i)
    out[i] = read8(address + i);
}

void write_bytes(uint32_t address, const void* host, uint32_t length) {
  if (length == 0) // an empty buffer may have no address
    return;
  const auto* in = static_cast<const uint8_t*>(host);
  if (uint8_t* p = writable_range(address, length); p != nullptr && !in_sound_ram(address)) {
    std::memcpy(p, in, length);
    return;
  }
  // The boot ROM has no writable span, so its bytes come here and write8 drops them one by one.
  for (uint32_t i = 0; i < length; ++i)
    write8(address + i, in[i]);
}

} // namespace guest
