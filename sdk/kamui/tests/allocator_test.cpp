// The texture-memory allocator and the small-VQ areas.
#include <cstring>
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

constexpr uint32_t kTable = 0x8C130000, kVq = 0x8C131000, kOut = 0x8C110000;

class Allocator : public KamuiTest {
protected:
  void init(uint32_t entries = 8, uint32_t size = 0x800000) {
    ASSERT_EQ(kmyInitAllocator(size, entries, kTable, 4, kVq), 0u);
  }
  uint32_t take(uint32_t size) {
    EXPECT_EQ(kmytex_TXalloc(0, size, kOut, 0), 0u);
    return rd(kOut);
  }
  uint32_t at(uint32_t offset, uint32_t size, uint32_t status = 0) {
    wr(kOut, offset);
    EXPECT_EQ(kmytex_ABSalloc(0, size, kOut, 0), status) << offset;
    return rd(kOut);
  }
  // Free blocks of area 0 as {start, size}, from the top of the queue.
  std::vector<std::pair<uint32_t, uint32_t>> free_blocks() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (uint32_t e = rd(km::kFreeTop); e != 0 && out.size() < 16; e = rd(e + 8))
      out.push_back({rd(e + 12), rd(e + 16)});
    return out;
  }
  uint32_t entries_taken(uint32_t entries = 8) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < entries; ++i)
      n += guest::read16(kTable + 24 * i) & 1;
    return n;
  }
};

TEST_F(Allocator, FirstFitCarvesFromTheLowEndAndReusesTheTopOfTheFreeQueue) {
  init();
  EXPECT_EQ(take(1), 0u); // 32 bytes
  EXPECT_EQ(take(0x100), 32u);
  EXPECT_EQ(kmyFreeArea(0), 0u);
  EXPECT_EQ(take(32), 0u); // the freed block, found at the top
  EXPECT_EQ(kmyFreeArea(0x12345), km::kNotFound);
}

TEST_F(Allocator, AbsoluteOffsetsCarveEachOfTheFourWays) {
  init();
  // (d) from the middle: the block keeps its lower part, the upper part goes
  // to the tail of the free queue.
  EXPECT_EQ(at(0x1001, 0x20), 0x1020u); // raised to a 32-byte multiple
  EXPECT_EQ(free_blocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x1020}, {0x1040, 0x800000 - 0x1040}}));
  // (b) at a block's start, (c) up to a block's end, (a) a whole block
  EXPECT_EQ(at(0, 0x20), 0u);
  EXPECT_EQ(at(0x7FFFE0, 0x20), 0x7FFFE0u);
  EXPECT_EQ(at(0x20, 0x1000), 0x20u);
  EXPECT_EQ(free_blocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0x1040, 0x800000 - 0x1060}}));
  // a range that no free block holds whole
  at(0x1000, 0x100, km::kNoMemory);
}

TEST_F(Allocator, FreeingBetweenTwoFreeNeighboursMergesAllThree) {
  init();
  const uint32_t a = take(0x100), b = take(0x100), c = take(0x100);
  take(0x100);
  EXPECT_EQ(kmyFreeArea(a), 0u);
  EXPECT_EQ(kmyFreeArea(c), 0u);
  const uint32_t before = entries_taken();
  EXPECT_EQ(kmyFreeArea(b), 0u);
  EXPECT_EQ(entries_taken(), before - 2);
  EXPECT_EQ(free_blocks().front(), (std::pair<uint32_t, uint32_t>{0, 0x300}));
}

TEST_F(Allocator, NoBlockOrNoEntryIsAFailureThatChangesNothing) {
  init(2);
  EXPECT_EQ(kmytex_TXalloc(0, 0x900000, kOut, 0), km::kNoMemory);
  take(0x100);                                                 // the second entry
  EXPECT_EQ(kmytex_TXalloc(0, 0x100, kOut, 0), km::kNoMemory); // no entry left
  EXPECT_EQ(free_blocks(), (std::vector<std::pair<uint32_t, uint32_t>>{{0x100, 0x800000 - 0x100}}));
  EXPECT_EQ(take(0x800000 - 0x100), 0x100u); // the exact size takes the block's own entry
  EXPECT_TRUE(free_blocks().empty());
}

TEST_F(Allocator, OneAreaSpansTheMachinesMemoryLessTheFixedArea) {
  wr(km::kFixedSize, 0x1001);
  wr(km::kFixedOut, 0x8C110010);
  init(8, 0x1000000);
  EXPECT_EQ(rd(km::kFixedSize), 0x1020u);
  EXPECT_EQ(rd(km::kArea0Size), 0x1000000u - 0x1020);
  EXPECT_EQ(rd(0x8C110010), 0x1000000u - 0x1020);
  init(8, 0xC00000);
  EXPECT_EQ(rd(km::kArea0Size), 0x800000u - 0x1020);
}

TEST_F(Allocator, TheWorkAreaSizeCountsEntriesAndRecords) {
  const uint32_t req = 0x8C110100;
  wr(req, 1);
  wr(req + 4, 1);
  wr(req + 8, 1);
  EXPECT_EQ(kmuCalculateKamuiWorkareaSize(req), 0u);
  EXPECT_EQ(rd(req + 44), 4u);
  EXPECT_EQ(rd(req + 48), 0u);
  EXPECT_EQ(rd(req + 52), 96u);
  wr(req + 4, 0);
  wr(req + 12, 17); // two records of profile 1
  wr(req + 40, 1);
  EXPECT_EQ(kmuCalculateKamuiWorkareaSize(req), km::kBadWorkArea);
  EXPECT_EQ(rd(req + 48), 3u);
  EXPECT_EQ(rd(req + 52), (2u + 3 + 1) * 24 + 3 * 76);
}

TEST_F(Allocator, SmallVqTexturesShareARecordUntilItIsFull) {
  init(16);
  std::vector<uint32_t> offsets;
  for (uint32_t i = 0; i < 17; ++i) {
    ASSERT_EQ(kmyAllocateSmallVQArea(0, 1, kOut + 4 * i, 0), 0u) << i;
    offsets.push_back(rd(kOut + 4 * i));
  }
  for (uint32_t i = 1; i < 16; ++i)
    EXPECT_EQ(offsets[i], offsets[0] + 128 * i);
  EXPECT_EQ(offsets[16], 4000u);         // the second block follows the first, at a 32-byte multiple
  EXPECT_EQ(rd(km::kVqChain), kVq + 76); // the new record is searched first
  // Freeing all but one slot frees only slots; the last frees the block.
  for (uint32_t i = 1; i < 16; ++i)
    ASSERT_EQ(kmyFreeSmallVQArea(1, offsets[i], 0), 0u);
  EXPECT_EQ(kmyFreeArea(0x5000), km::kNotFound);
  EXPECT_EQ(kmyFreeSmallVQArea(1, offsets[0], 0), 0u);
  EXPECT_EQ(rd(km::kVqChain), kVq + 76);
  EXPECT_EQ(take(3984), 0u); // the first block is free again
  EXPECT_EQ(kmyFreeSmallVQArea(1, 0x7777, 0), km::kNotFound);
  EXPECT_EQ(kmyAllocateSmallVQArea(0, 9, kOut, 0), km::kRefused);
}

TEST_F(Allocator, SurfacesGetTheirSmallVqProfileFromTheirWidth) {
  const uint32_t s = 0x8C110200;
  for (auto [width, high, profile] :
       {std::tuple{8u, 0u, 1u}, {16u, 0u, 3u}, {32u, 1u, 6u}, {64u, 0u, 7u}, {24u, 0u, 5u}}) {
    wr(s + 12, width);
    wr(s + 24, high << 31);
    EXPECT_EQ(kmtex_ConfirmSmallVQ(s), profile) << width;
  }
  wr(0x8C110300, 0xABCD);
  EXPECT_EQ(kmytex_GetSmallVQprofile(0x8C110300, 0), 0u);
  EXPECT_EQ(kmytex_GetSmallVQprofile(0x8C110300, 9), 0u);
  EXPECT_EQ(rd(0x8C110300), 0xABCDu);
}

} // namespace

namespace {

using namespace kamuitest;

TEST_F(KamuiTest, AConfigurationOnSixteenMegabytesWithThreeFrameBuffersWritesItsStateAndNoMore) {
  game::kmInitDevice(0);
  game::kmSetDisplayMode(0x31, 0, 0, 0);
  wr(km::kMachineTexture, 0x1000000); // 16 MB of texture memory
  Bringup s;
  s.frame_buffers = 3;
  s.flags = 1; // clear the frame buffers
  write_config(s);
  std::memset(guest::vram(), 0xFF, 0x800000);
  const testkit::WriteSet writes;
  ASSERT_EQ(game::kmSetSystemConfiguration(kConfig), 0u);
  // Three surfaces described, four handles taken.
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t surface = kSurfaces + 32 * i;
    EXPECT_EQ(rd(surface), 1u);
    EXPECT_EQ(rd(surface + 12), 640u);
    EXPECT_EQ(rd(surface + 16), 480u);
    EXPECT_EQ(rd(surface + 20), 640u * 480 * 2);
    const uint32_t start = km::kVram32 + rd(surface + 28);
    EXPECT_EQ(guest::read32(start), 0u) << i;
    EXPECT_EQ(guest::read32(start + 640 * 480 * 2 - 4), 0u) << i;
  }
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_NE(rd(km::kFrameHandles + 4 * i), 0u) << i;
  EXPECT_EQ(rd(km::kTextureGranted), 0x800000u);
  EXPECT_EQ(rd(km::kFrameArea), 4u * 640 * 480 * 2);
  EXPECT_EQ(rd(km::kFlowFrameCount), 3u);
  EXPECT_EQ(rd(km::kDisplayDone), 1u);
  // Every byte the configuration wrote in main RAM lies in the driver's state,
  // the configuration's records, the texture work area or the guest stack.
  const std::pair<uint32_t, uint32_t> allowed[] = {
      {0x8C0CF1A0, 0x8C0CF2D0},   {0x8C10B5E0, 0x8C10EE10},
      {kConfig, kConfig + 0x600}, {kTextureWork, kTextureWork + 64 * 24 + 4 * 76},
      {0x8C122C40, 0x8C124480},   {kFbrMainSysTbl - 0x1000, kFbrMainSysTbl}};
  for (const testkit::ByteRange& r : writes.changes()) {
    bool inside = false;
    for (auto [from, to] : allowed)
      inside = inside || (r.address >= from && r.address + r.length <= to);
    EXPECT_TRUE(inside) << std::hex << r.address << " + " << r.length;
  }
}

} // namespace
