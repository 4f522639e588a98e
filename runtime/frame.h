// Capture of the tile-accelerator display lists. Each of the five lists of a
// scene points at a 4 MB capture window of its own in the store-queue area;
// every store-queue flush into a window appends its 32 bytes to that window's
// list, and at render time the lists are joined into one word stream.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace render {
struct DisplayList;
}

namespace frame {

// List types, in the order the lists are joined.
inline constexpr uint32_t kListCount = 5;
inline constexpr uint32_t kWindowBase = 0xE2000000;
inline constexpr uint32_t kWindowSize = 0x400000;
inline constexpr uint32_t kWindowEnd = kWindowBase + kListCount * kWindowSize;

// The five captured lists of one render: opaque, opaque modifier volume,
// translucent, translucent modifier volume, punch-through.
struct Lists {
  std::array<std::vector<uint32_t>, kListCount> lists;
};

// Empties the capture in progress, keeping its storage.
void begin();
// The store-queue address where list n starts.
constexpr uint32_t start(uint32_t n) { return (n << 22) - 0x1E000000u; }
constexpr bool in_lists(uint32_t address) { return address >= kWindowBase && address < kWindowEnd; }
// Appends one 32-byte block at its window offset; blocks arrive contiguously
// from the window's start.
void flush(uint32_t address, const void* bytes32);
// The bytes list n has captured so far: where its next block lands.
uint32_t bytes(uint32_t n);
// The capture in progress, moved out; the module's lists are left empty.
Lists take();
// The lists joined in type order, each closed by an end-of-list block.
std::vector<uint32_t> stream(const Lists& lists);
// FNV-1a over the decoded display list.
uint64_t hash(const render::DisplayList& list);

} // namespace frame
