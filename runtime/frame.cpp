/*
 * Collects 32-byte parameter blocks into one word list per address window, then joins the lists
 * into a single stream. begin empties the capture, flush appends blocks in address order, and take
 * hands the lists over and leaves the capture empty for the next round. All three share one static
 * Capture. A separate hash condenses a decoded display list into 64 bits for comparison.
 */
#include "runtime/frame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/display_list.h"

namespace frame {

namespace {

struct Capture {
  Lists lists;
  // Set for a window that a full list before it has run into: its flushes are
  // the overflowing list's, not its own, and are dropped.
  std::array<bool, kListCount> spilled{};
};

Capture& capture() {
  static Capture c;
  return c;
}

constexpr size_t kWindowWords = kWindowSize / 4;

class Fnv {
public:
  void byte(uint8_t b) { h_ = (h_ ^ b) * 0x100000001B3ull; }
  // Feeds the low byte first, so the result does not depend on the host's byte order; bytes()
  // takes memory as it lies.
  void word(uint32_t w) {
    for (int i = 0; i < 4; ++i)
      byte(static_cast<uint8_t>(w >> (8 * i)));
  }
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
      byte(b[i]);
  }
  uint64_t value() const { return h_; }

private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace

void begin() {
  Capture& c = capture();
  for (auto& list : c.lists.lists)
    list.clear();
  c.spilled = {};
}

void flush(uint32_t address, const void* bytes32) {
  Capture& c = capture();
  // The sum wraps at 32 bits, so windows of 4 MB count from 0xE2000000: that address gives 0 and
  // 0xE2400000 gives 1.
  const uint32_t n = (address + 0x1E000000u) >> 22;
  // Rounds down to the 32-byte block within the window: 0xE2400047 gives 0x40.
  const uint32_t offset = (address & ~0x1Fu) - (address & ~0x3FFFFFu);
  std::vector<uint32_t>& list = c.lists.lists[n];
  if (c.spilled[n])
    return;
  if (offset == 0 && list.empty() && n > 0 && c.lists.lists[n - 1].size() >= kWindowWords) {
    // The list before has filled its whole window and goes on into this one.
    c.spilled[n] = true;
    std::fprintf(stderr, "frame: list %u is larger than its 4 MB capture window; the rest is dropped\n", n - 1);
    return;
  }
  // Blocks must arrive without gaps or repeats, so the offset has to equal the bytes already held;
  // anything else ends the program.
  if (list.size() * 4 != offset) {
    std::fprintf(stderr, "frame: list %u's parameter at %08x after %zu bytes\n", n, address, list.size() * 4);
    std::abort();
  }
  list.resize(offset / 4 + 8);
  std::memcpy(list.data() + offset / 4, bytes32, 32);
}

uint32_t bytes(uint32_t n) { return n < kListCount ? static_cast<uint32_t>(capture().lists.lists[n].size() * 4) : 0; }

Lists take() {
  Capture& c = capture();
  Lists out = std::move(c.lists);
  // The moved-from lists are replaced so the next capture starts from a known empty state.
  c.lists = Lists{};
  c.spilled = {};
  return out;
}

std::vector<uint32_t> stream(const Lists& lists) {
  size_t total = 0;
  // Allows 8 extra words per list for a terminator, so the inserts below never reallocate.
  for (const auto& list : lists.lists)
    total += list.empty() ? 0 : list.size() + 8;
  std::vector<uint32_t> out;
  out.reserve(total);
  for (const auto& list : lists.lists) {
    if (list.empty())
      continue;
    out.insert(out.end(), list.begin(), list.end());
    // Finds the first word of the last 8-word block: with 24 words, 23 / 8 * 8 = 16. Its top three
    // bits are the parameter type, where 0 ends a list; otherwise a zero block is added to end it.
    const uint32_t last_block = list[(list.size() - 1) / 8 * 8];
    if ((last_block >> 29) != 0)
      out.insert(out.end(), 8, 0u);
  }
  return out;
}

uint64_t hash(const render::DisplayList& list) {
  Fnv h;
  for (uint32_t type = 0; type < kListCount; ++type) {
    h.word(type);
    for (const render::Strip& s : list.strips[type]) {
      h.word(s.count);
      for (uint32_t w : {s.control, s.isp_tsp, s.tsp, s.tcw, s.tsp2, s.tcw2, s.user_clip})
        h.word(w);
      for (uint16_t c : s.clip)
        h.word(c);
      h.word(s.sprite);
      // Hashes the vertices themselves but not s.first, so where a strip sits in the vertex array
      // does not affect the result. Indices past the end are skipped.
      for (uint32_t i = 0; i < s.count; ++i) {
        const size_t v = size_t{s.first} + i;
        if (v < list.vertices.size())
          h.bytes(&list.vertices[v], sizeof(render::Vertex));
      }
    }
  }
  h.bytes(list.modifiers.data(), list.modifiers.size() * sizeof(render::ModifierTriangle));
  return h.value();
}

} // namespace frame
