// The translated code's view of guest memory: a fast path straight into main
// RAM, host pointers for the other plain memories, and device accesses through
// the hardware glue. Carried functions touch guest memory only through these.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/types.h"

namespace guest {

// Main RAM, 16 MB; guest offset 0 is 0x8C000000. Set when the hardware machine
// is built.
inline uint8_t* ram = nullptr;
// The guest stack pointer (r15).
inline uint32_t sp = 0;
// Where the program image is loaded and entered.
inline constexpr uint32_t kImageStart = 0x8C010000;
// Just past the loaded program image.
inline uint32_t image_end = kImageStart;

uint8_t* vram();
uint8_t* aram();
uint8_t* rom();
uint8_t* store_queues();

// Host pointer for a plain-memory address, null for device registers.
void* direct(uint32_t address);
// Host pointer to the whole of [address, address + length) when it lies in one
// run of one plain memory (main RAM, video RAM, sound RAM, the boot ROM, the
// store-queue window); null for a device area, a range that crosses the end of
// its memory or of a mirror, and a length that wraps the address space. A
// length of 0 gives the first byte's pointer when that is plain memory.
uint8_t* host_range(uint32_t address, uint32_t length);
// The same for a range to be written: the boot ROM takes no writes, so a
// range there gets no span.
uint8_t* writable_range(uint32_t address, uint32_t length);

// The boot ROM (0-0x1FFFFF in P0-P3) ignores writes, as the console's does:
// they are dropped, and the first is reported with the function that made it.
constexpr bool in_boot_rom(uint32_t a) { return a < 0xE0000000u && (a & 0x1FFFFFFFu) < 0x00200000u; }
// Writes that carried code has no business making: the boot ROM and flash
// (0-0x21FFFF), area 7, and P4 above the store queues.
constexpr bool in_guarded_area(uint32_t a) {
  if (a >= 0xE0000000u)
    return a >= 0xE4000000u;
  const uint32_t physical = a & 0x1FFFFFFFu;
  return physical < 0x00220000u || physical >= 0x1C000000u;
}
// Test support: sees every write to a guarded area (before a boot-ROM write is
// dropped); null in a run.
using WriteTrap = void (*)(uint32_t address, uint32_t size);
inline WriteTrap write_trap = nullptr;
// The guest address of a host pointer into guest memory; aborts for any other.
uint32_t address_of(const void* host);

uint32_t io_read(uint32_t address, uint32_t size);
void io_write(uint32_t address, uint32_t value, uint32_t size);
void io_read_block(uint32_t address, void* host, uint32_t length);
void io_write_block(uint32_t address, const void* host, uint32_t length);
// One access over the G2 bus: 40 cycles.
void g2_wait();

// The inlined main-RAM test: 0x0C000000-0x0CFFFFFF in segments P0-P3.
constexpr bool in_main_ram(uint32_t a) { return a < 0xE0000000u && (a & 0x1F000000u) == 0x0C000000u; }
constexpr bool in_sound_ram(uint32_t a) { return a < 0xE0000000u && (a & 0x1FE00000u) == 0x00800000u; }

// The unset-word watch (SORVANE_UNSET_FILE): bytes of main RAM that the
// program image leaves unset. The first read of such a byte before any guest
// write to it is noted once per word, with the function that read it and the
// frame; a write ends the watch over its bytes. The accessors test one bound
// for it: the main-RAM offset just past the highest watched byte, 0 when the
// watch is off.
inline uint32_t unset_end = 0;

struct UnsetRange {
  uint32_t first, end; // guest addresses in main RAM, end excluded
};
// A word read while unset: its address, the innermost carried function then
// open and the video frame.
struct UnsetRead {
  uint32_t word;
  const char* function;
  uint64_t frame;
};
// Watches the ranges (replacing any earlier watch); an empty list turns the
// watch off. Ranges outside main RAM are ignored.
void watch_unset(const std::vector<UnsetRange>& ranges);
// Reads the ranges from a file of "FIRST END" lines (hexadecimal guest
// addresses, end excluded; '#' starts a comment) and watches them; false,
// with the watch off and `error` set, when the file cannot be read or a line
// is not a range.
bool watch_unset_file(const char* path, std::string& error);
// The words read while unset, in the order of their first reads.
const std::vector<UnsetRead>& unset_reads();
// One "unset: 0x8c0xxxxx read by FUNCTION on frame N" line per word.
void report_unset(std::FILE* out);

namespace detail {
// A guarded write: tells the trap; false when the write is to be dropped.
bool guarded_write(uint32_t address, uint32_t size);
// The watch's slow paths, for an access at a main-RAM offset below unset_end.
void unset_read(uint32_t offset, uint32_t length);
void unset_written(uint32_t offset, uint32_t length);

template <class T>
using word_of = std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;

// The two store queues' bytes (store_queues()), seen at 0xE0000000-0xE3FFFFFF
// in 64-byte mirrors; the carried vertex routines write every vertex there.
extern uint8_t queue_bytes[];
constexpr bool in_store_queues(uint32_t a) { return a - 0xE0000000u < 0x04000000u; }

template <class T> T read_slow(uint32_t a) {
  if (in_store_queues(a)) {
    T v;
    std::memcpy(&v, queue_bytes + (a & 0x3F), sizeof v);
    return v;
  }
  if (void* p = direct(a)) {
    T v;
    std::memcpy(&v, p, sizeof v);
    if (in_sound_ram(a))
      g2_wait();
    return v;
  }
  if constexpr (sizeof(T) == 8) {
    const uint64_t lo = io_read(a, 4), hi = io_read(a + 4, 4);
    return std::bit_cast<T>(lo | hi << 32);
  } else {
    return std::bit_cast<T>(static_cast<word_of<T>>(io_read(a, sizeof(T))));
  }
}

template <class T> void write_slow(uint32_t a, T v) {
  if (in_store_queues(a)) {
    std::memcpy(queue_bytes + (a & 0x3F), &v, sizeof v);
    return;
  }
  if (void* p = direct(a)) {
    if (in_boot_rom(a) && !guarded_write(a, sizeof(T)))
      return;
    std::memcpy(p, &v, sizeof v);
    if (in_sound_ram(a))
      g2_wait();
    return;
  }
  // Device writes are guarded in io_write.
  if constexpr (sizeof(T) == 8) {
    const uint64_t w = std::bit_cast<uint64_t>(v);
    io_write(a, static_cast<uint32_t>(w), 4);
    io_write(a + 4, static_cast<uint32_t>(w >> 32), 4);
  } else {
    io_write(a, std::bit_cast<word_of<T>>(v), sizeof(T));
  }
}
} // namespace detail

// A load or store of 1, 2, 4 or 8 bytes (integers or floats), little-endian,
// with no alignment requirement.
template <class T> inline T read(uint32_t a) {
  static_assert(std::is_trivially_copyable_v<T> &&
                (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
  if (in_main_ram(a)) [[likely]] {
    const uint32_t offset = a & 0xFFFFFF;
    if (offset < unset_end) [[unlikely]]
      detail::unset_read(offset, sizeof(T));
    T v;
    std::memcpy(&v, ram + offset, sizeof v);
    return v;
  }
  return detail::read_slow<T>(a);
}

template <class T> inline void write(uint32_t a, T v) {
  static_assert(std::is_trivially_copyable_v<T> &&
                (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
  if (in_main_ram(a)) [[likely]] {
    const uint32_t offset = a & 0xFFFFFF;
    if (offset < unset_end) [[unlikely]]
      detail::unset_written(offset, sizeof(T));
    std::memcpy(ram + offset, &v, sizeof v);
    return;
  }
  detail::write_slow<T>(a, v);
}

inline uint8_t read8(uint32_t a) { return read<uint8_t>(a); }
inline uint16_t read16(uint32_t a) { return read<uint16_t>(a); }
inline uint32_t read32(uint32_t a) { return read<uint32_t>(a); }
inline float read_float(uint32_t a) { return read<float>(a); }
inline void write8(uint32_t a, uint8_t v) { write<uint8_t>(a, v); }
inline void write16(uint32_t a, uint16_t v) { write<uint16_t>(a, v); }
inline void write32(uint32_t a, uint32_t v) { write<uint32_t>(a, v); }
inline void write_float(uint32_t a, float v) { write<float>(a, v); }

// Field access through a guest pointer, at a byte offset.
template <class T, class P> inline T read(gptr<P> p, uint32_t offset = 0) { return read<T>(p.addr + offset); }
template <class T, class P> inline void write(gptr<P> p, uint32_t offset, T v) { write<T>(p.addr + offset, v); }

// The watch's view of a bulk access that bypasses the accessors (a host span
// of main RAM read or written at once).
inline void note_read(uint32_t a, uint32_t length) {
  if (in_main_ram(a) && (a & 0xFFFFFF) < unset_end) [[unlikely]]
    detail::unset_read(a & 0xFFFFFF, length);
}
inline void note_written(uint32_t a, uint32_t length) {
  if (in_main_ram(a) && (a & 0xFFFFFF) < unset_end) [[unlikely]]
    detail::unset_written(a & 0xFFFFFF, length);
}

// Byte ranges between guest memory and the host: one host copy when the whole
// range lies in one memory (sound RAM excepted, whose bytes each cost a G2-bus
// access), else each byte by the access path.
void read_bytes(uint32_t address, void* host, uint32_t length);
void write_bytes(uint32_t address, const void* host, uint32_t length);

} // namespace guest
