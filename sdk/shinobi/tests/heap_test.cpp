// The heap: addresses as the console hands them out, merging and reallocation,
// the refusals that keep the list sound, and a random run against a host model
// of the free list written from the heap's rules.
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "runtime/cpu.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

// The free list as {block address, units}, from the block after the base.
std::vector<std::pair<uint32_t, uint32_t>> free_list() {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (uint32_t b = guest::read32(kHeapBase); b != kHeapBase && out.size() < 10000; b = guest::read32(b))
    out.emplace_back(b, guest::read32(b + 4));
  return out;
}

constexpr uint32_t kAllUnits = (0x8D000000 - kTestImageEnd) / 32;

class Heap : public ShinobiTest {
protected:
  void SetUp() override {
    ShinobiTest::SetUp();
    cpu::sr = 0x40000000;
    game::syMallocInit(gptr<void>(kTestImageEnd), 0x8D000000 - kTestImageEnd);
  }
  static uint32_t units(uint32_t pointer) { return guest::read32(pointer - 28); }
};

TEST_F(Heap, AllocationsComeFromTheTopOfMainRamDownwards) {
  EXPECT_EQ(game::syMalloc(100), 0x8CFFFF80u);
  EXPECT_EQ(units(0x8CFFFF80), 5u);
  EXPECT_EQ(game::malloc(100), 0x8CFFFEE0u);
  const uint32_t empty = game::syMalloc(0);
  EXPECT_EQ(empty, 0x8CFFFEC0u); // its header alone, right below
  EXPECT_EQ(units(empty), 1u);
  EXPECT_EQ(cpu::sr, 0x40000000u); // the caller's mask comes back
  uint32_t total = 0, largest = 0;
  game::syFree(gptr<void>(empty));
  game::syFree(gptr<void>(0x8CFFFEE0));
  game::free(gptr<void>(0x8CFFFF80));
  game::syFree(gptr<void>(0));
  game::syMallocStat(gptr<unsigned int>(kData), gptr<unsigned int>(kData + 4));
  total = guest::read32(kData);
  largest = guest::read32(kData + 4);
  EXPECT_EQ(total, 0x8D000000 - kTestImageEnd - 32);
  EXPECT_EQ(largest, total);
  EXPECT_EQ(free_list(), (std::vector<std::pair<uint32_t, uint32_t>>{{kTestImageEnd, kAllUnits}}));
}

TEST_F(Heap, UnalignedStartKeepsTheAreaInsideItsBounds) {
  game::syMallocInit(gptr<void>(kTestImageEnd + 1), 0x1001);
  EXPECT_EQ(guest::read32(kHeapStart), kTestImageEnd + 32);
  EXPECT_EQ(free_list(), (std::vector<std::pair<uint32_t, uint32_t>>{{kTestImageEnd + 32, 0x7F}}));
}

TEST_F(Heap, FreeMergesWithBothNeighbours) {
  const uint32_t a = game::syMalloc(64), b = game::syMalloc(64), c = game::syMalloc(64), d = game::syMalloc(64);
  game::syFree(gptr<void>(a));
  game::syFree(gptr<void>(c));
  ASSERT_EQ(free_list().size(), 3u); // the rest, c, a
  game::syFree(gptr<void>(b));       // between two free blocks
  const auto list = free_list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1], std::make_pair(c - 32, 9u));
  EXPECT_EQ(guest::read32(kHeapRover), c - 32);
  game::syFree(gptr<void>(d)); // touches the rest below it
  EXPECT_EQ(free_list(), (std::vector<std::pair<uint32_t, uint32_t>>{{kTestImageEnd, kAllUnits}}));
}

TEST_F(Heap, ReallocationInPlaceAndShrinking) {
  game::syMalloc(96);
  const uint32_t p = game::syMalloc(96); // 4 units, both neighbours allocated
  game::syMalloc(96);
  for (uint32_t i = 0; i < 96; i += 4)
    guest::write32(p + i, 0x1000 + i);
  // The same unit count: p, nothing moved.
  EXPECT_EQ(game::syRealloc(gptr<void>(p), 90), p);
  // Fewer units: cut again from the high end, the data moves up last unit first.
  const uint32_t q = game::realloc(gptr<void>(p), 40);
  EXPECT_EQ(q, p + (4 - 3) * 32);
  EXPECT_EQ(units(q), 3u);
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(guest::read32(q + i), 0x1000 + i);
}

TEST_F(Heap, ReallocationWithTheBlockBelowFreeMovesToTheNextFreeBlock) {
  game::syMalloc(96);
  const uint32_t p = game::syMalloc(96);
  const uint32_t below = game::syMalloc(96);
  const uint32_t guard = game::syMalloc(96);
  for (uint32_t i = 0; i < 96; i += 4)
    guest::write32(p + i, 0x2000 + i);
  game::syFree(gptr<void>(below));
  // p's block and the one below give 8 units; the free merges them and leaves
  // the rover there, so the search takes the rest of the heap below guard.
  const uint32_t r = game::syRealloc(gptr<void>(p), 200);
  EXPECT_EQ(r, guard - 32 - 8 * 32 + 32);
  EXPECT_EQ(units(r), 8u);
  for (uint32_t i = 0; i < 96; i += 4)
    EXPECT_EQ(guest::read32(r + i), 0x2000 + i);
  EXPECT_EQ(free_list()[1], std::make_pair(below - 32, 8u));
}

TEST_F(Heap, ReallocationThatCannotBeServedKeepsTheBlock) {
  game::syMallocInit(gptr<void>(kTestImageEnd), 0x200);
  const uint32_t p = game::syMalloc(200); // 8 of 16 units
  guest::write32(p, 0xCAFE);
  EXPECT_EQ(game::syRealloc(gptr<void>(p), 0x1000), 0u);
  EXPECT_EQ(guest::read32(p), 0xCAFEu);
  EXPECT_EQ(units(p), 8u);
  EXPECT_EQ(free_list(), (std::vector<std::pair<uint32_t, uint32_t>>{{kTestImageEnd, 8}}));
}

TEST_F(Heap, ClearAllocation) {
  for (uint32_t a = 0x8CFFFF00; a < 0x8D000000; a += 4)
    guest::write32(a, 0xAAAAAAAA);
  const uint32_t p = game::syCalloc(3, 3);
  EXPECT_EQ(guest::read32(p + 8), 0u);
  EXPECT_EQ(guest::read32(p + 12), 0xAAAAAAAAu);
  const uint32_t q = game::calloc(0, 8);
  EXPECT_EQ(units(q), 1u);
  EXPECT_EQ(game::syCalloc(0x10000, 0x10001), 0u); // the product does not fit
  EXPECT_EQ(game::syMalloc(0xFFFFFFF0), 0u);
}

TEST_F(Heap, FreesThatWouldBreakTheListAreRefused) {
  const uint32_t a = game::syMalloc(64);
  const uint32_t b = game::syMalloc(64);
  game::syFree(gptr<void>(a));
  const auto before = free_list();
  const uint32_t rover = guest::read32(kHeapRover);
  testing::internal::CaptureStderr();
  for (uint32_t bad : {a, a + 32, 0x8C100020u, 0x8D000020u}) { // twice; inside a free block; outside the heap
    game::syFree(gptr<void>(bad));
    EXPECT_EQ(free_list(), before) << std::hex << bad;
    EXPECT_EQ(guest::read32(kHeapRover), rover);
  }
  EXPECT_EQ(game::syRealloc(gptr<void>(a), 10), 0u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("system: a block already free was freed again"), std::string::npos) << said;
  game::syFree(gptr<void>(b));
  EXPECT_EQ(free_list().size(), 1u);
}

// The heap's rules on host structures: free blocks by
// address (the base at its own address with 0 units), the rover.
struct Model {
  std::map<uint32_t, uint32_t> blocks{{kHeapBase, 0}};
  uint32_t rover = kHeapBase;

  uint32_t after(uint32_t b) const {
    auto it = blocks.upper_bound(b);
    return it == blocks.end() ? blocks.begin()->first : it->first;
  }
  uint32_t malloc(uint32_t n) {
    const uint32_t d = (n + 31) >> 5, need = d + 1;
    uint32_t prev = rover, cur = after(prev);
    for (;;) {
      uint32_t& size = blocks[cur];
      if (size > d) {
        uint32_t out = cur;
        if (size == need) {
          blocks.erase(cur);
        } else {
          size -= need;
          out = cur + size * 32;
        }
        rover = prev;
        sizes[out] = need;
        return out + 32;
      }
      if (cur == rover)
        return 0;
      prev = cur;
      cur = after(cur);
    }
  }
  void free(uint32_t p) {
    uint32_t b = p - 32, units = sizes[b];
    auto next = blocks.upper_bound(b);
    if (next != blocks.end() && b + units * 32 == next->first) {
      units += next->second;
      blocks.erase(next);
    }
    auto q = std::prev(blocks.upper_bound(b));
    if (q->first + q->second * 32 == b) {
      q->second += units;
      rover = q->first;
    } else {
      blocks[b] = units;
      rover = std::prev(blocks.find(b))->first;
    }
    sizes.erase(p - 32);
  }
  std::map<uint32_t, uint32_t> sizes; // allocated blocks
};

TEST_F(Heap, RandomRunMatchesTheModel) {
  game::syMallocInit(gptr<void>(kTestImageEnd), 0x20000);
  Model model;
  model.blocks[kTestImageEnd] = 0x1000;
  std::mt19937 random(22);
  std::vector<uint32_t> live;
  for (int step = 0; step < 3000; ++step) {
    if (live.empty() || random() % 3 != 0) {
      const uint32_t n = random() % 3 == 0 ? random() % 2000 : random() % 200;
      const uint32_t got = game::syMalloc(n);
      ASSERT_EQ(got, model.malloc(n)) << step;
      if (got != 0)
        live.push_back(got);
    } else {
      const std::size_t i = random() % live.size();
      game::syFree(gptr<void>(live[i]));
      model.free(live[i]);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ASSERT_EQ(guest::read32(kHeapRover), model.rover) << step;
    std::vector<std::pair<uint32_t, uint32_t>> expected(std::next(model.blocks.begin()), model.blocks.end());
    ASSERT_EQ(free_list(), expected) << step;
  }
}

} // namespace
