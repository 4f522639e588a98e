// The game core's test fixture: the game-test harness with a real heap and a
// guest stack, and the task helpers its tests share.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"

namespace coretest {

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;

class CoreTest : public testkit::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(*image);
    // The heap's base block lies in the zeroed section: size 0, never handed out.
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
  }
};

using Bytes = std::vector<uint8_t>;

inline void tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(t[i]));
}

inline void put32(Bytes& b, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// A file without its last `n` bytes.
inline Bytes cut(Bytes b, std::size_t n) {
  b.resize(b.size() - n);
  return b;
}

// A texture archive: PVMH with entries of the flags' layout, then the chunks.
struct Archive {
  Bytes bytes;
  void chunk(const char* t, const Bytes& content) {
    tag(bytes, t);
    put32(bytes, static_cast<uint32_t>(content.size()));
    bytes.insert(bytes.end(), content.begin(), content.end());
  }
  // A PVRT chunk of an 8x8 texture whose 8 texel bytes all hold `seed`.
  void texture(uint8_t seed) {
    Bytes c;
    put32(c, 0x0301);
    put32(c, 8 | 8u << 16);
    for (int i = 0; i < 8; ++i)
      c.push_back(seed);
    chunk("PVRT", c);
  }
};

// An archive's PVMH chunk: entries of (texture number, global index), each
// named "T" and its number when the flags carry names.
inline Archive archive(uint16_t flags, const std::vector<std::pair<uint16_t, uint32_t>>& entries) {
  Bytes h;
  h.push_back(static_cast<uint8_t>(flags));
  h.push_back(static_cast<uint8_t>(flags >> 8));
  h.push_back(static_cast<uint8_t>(entries.size()));
  h.push_back(0);
  for (const auto& [number, gidx] : entries) {
    h.push_back(static_cast<uint8_t>(number));
    h.push_back(0);
    if (flags & 1) {
      Bytes name(28, 0);
      name[0] = static_cast<uint8_t>('T');
      name[1] = static_cast<uint8_t>('0' + number);
      h.insert(h.end(), name.begin(), name.end());
    }
    if (flags & 8)
      put32(h, gidx);
  }
  Archive a;
  a.chunk("PVMH", h);
  return a;
}

inline uint32_t head(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list); }
inline uint32_t tail(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list + 4); }
inline uint32_t header(uint32_t data) { return data - game::core::kTaskHeader; }
inline uint8_t countdown(uint32_t data) { return guest::read8(header(data) + game::core::kTaskCountdown); }

} // namespace coretest
