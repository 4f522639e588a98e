// Allocation that keeps textures off 2 KB boundaries, the fixed area, and the
// garbage collection of texture memory.
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

constexpr uint32_t kTable = 0x8C130000, kVq = 0x8C131000, kOut = 0x8C110000, kOwners = 0x8C110100;
using Blocks = std::vector<std::pair<uint32_t, uint32_t>>;

class TextureMemory : public KamuiTest {
protected:
  void SetUp() override {
    KamuiTest::SetUp();
    ASSERT_EQ(kmyInitAllocator(0x800000, 8, kTable, 4, kVq), 0u);
  }
  // Area 0's blocks of one queue as {start, size}, from its head.
  Blocks queue(uint32_t head) {
    Blocks out;
    for (uint32_t e = rd(head); e != 0 && out.size() < 16; e = rd(e + 8))
      out.push_back({rd(e + 12), rd(e + 16)});
    return out;
  }
  // Replaces area 0 with hand-made blocks: entries in table order.
  struct Block {
    uint32_t start, size;
    bool used;
    uint16_t flags = 0;
  };
  void lay_out(const std::vector<Block>& blocks) {
    for (uint32_t a = km::kUsedTop; a < km::kUsedTop + 32; a += 4)
      wr(a, 0);
    for (uint32_t i = 0; i < 8; ++i)
      guest::write16(kTable + 24 * i, 0);
    for (uint32_t i = 0; i < blocks.size(); ++i) {
      const uint32_t e = kTable + 24 * i;
      const Block& b = blocks[i];
      guest::write16(e, static_cast<uint16_t>(1 | b.flags | (b.used ? 0x10 : 0)));
      wr(e + 12, b.start);
      wr(e + 16, b.size);
      wr(e + 20, kOwners + 4 * i);
      if (b.used)
        wr(kOwners + 4 * i, b.start);
      const uint32_t head = b.used ? km::kUsedTop : km::kFreeTop;
      kmytex_FBEnQueueTop(head, head + 4, e);
    }
  }
  void fill_video(uint32_t offset, uint32_t size, uint32_t seed) {
    for (uint32_t k = 0; k < size; k += 4)
      wr(km::kVram64 + offset + k, seed + k);
  }
  bool video_holds(uint32_t offset, uint32_t size, uint32_t seed) {
    for (uint32_t k = 0; k < size; k += 4)
      if (rd(km::kVram64 + offset + k) != seed + k)
        return false;
    return true;
  }
};

TEST_F(TextureMemory, SecondFitStepsOverA2KBoundaryOnlyWhenTheRequestWouldCrossIt) {
  struct Case {
    uint32_t size, address, flags;
  };
  // 0x200 does not fit below 0x2000 and is placed there at an absolute
  // address; 0x80 fits below it and takes the block's start.
  for (const Case c : {Case{0x200, 0x2000, 0x41}, Case{0x80, 0x1F00, 0x11}}) {
    lay_out({{0x1F00, 0x2000, false}});
    ASSERT_EQ(kmytex_TXalloc2(0, c.size, kOut, 0), 0u) << c.size;
    EXPECT_EQ(rd(kOut), c.address);
    const uint32_t used = rd(km::kUsedTop);
    EXPECT_EQ(rd(used + 12), c.address);
    EXPECT_EQ(rd(used + 20), kOut); // the owner
    EXPECT_EQ(guest::read16(used), c.flags);
  }
  // Larger than every block, though the two together would do.
  lay_out({{0x0, 0x400, false}, {0x800, 0x400, false}});
  EXPECT_EQ(kmytex_TXalloc2(0, 0x500, kOut, 0), km::kNoMemory);
  EXPECT_EQ(queue(km::kFreeTop), (Blocks{{0x800, 0x400}, {0x0, 0x400}}));
  // An exact fit moves the block itself to the used queue.
  ASSERT_EQ(kmytex_TXalloc2(2, 0x400, kOut, 0), 0u);
  EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x800, 0x400}}));
  EXPECT_EQ(guest::read16(rd(km::kUsedTop)), 0x13);
}

TEST_F(TextureMemory, LargestFreeBlockOfEachArea) {
  lay_out({{0x0, 0x400, false}, {0x800, 0x1000, false}});
  wr(kOut, 0xFFFFFFFF);
  wr(kOut + 4, 0xFFFFFFFF);
  EXPECT_EQ(kmytex_GetfreememEx(kOut, kOut + 4), 0u);
  EXPECT_EQ(rd(kOut), 0x1000u);
  EXPECT_EQ(rd(kOut + 4), 0u); // an empty queue
}

TEST_F(TextureMemory, FixedAreaSizesAreRaisedTo32AndCappedAt4MB) {
  EXPECT_EQ(kmyAllocateFixedArea(0x400001, kOut), km::kNoMemory);
  EXPECT_EQ(rd(km::kFixedSize), 0u);
  EXPECT_EQ(kmyAllocateFixedArea(0xFFFFFFF0, kOut), km::kNoMemory); // no wrap to a small size
  EXPECT_EQ(rd(km::kFixedSize), 0u);
  EXPECT_EQ(kmyAllocateFixedArea(0x3FFFE1, kOut), 0u);
  EXPECT_EQ(rd(km::kFixedSize), 0x400000u);
  EXPECT_EQ(rd(km::kFixedOut), kOut);
  // Carved at the next initialisation, its address stored through the word.
  ASSERT_EQ(kmyInitAllocator(0x800000, 8, kTable, 4, kVq), 0u);
  EXPECT_EQ(rd(kOut), 0x400000u);
  EXPECT_EQ(kmyFreeFixedArea(), 0u);
  EXPECT_EQ(rd(km::kFixedSize), 0u);
  EXPECT_EQ(rd(km::kFixedOut), 0u);
}

TEST_F(TextureMemory, GarbageCollectionPacksUsedBlocksDownAndTellsTheirOwners) {
  // Queues out of address order: the collection sorts them first.
  lay_out({{0x0, 0x800, false}, {0x1000, 0x800, false}, {0x800, 0x800, true}, {0x1800, 0x400, true}});
  fill_video(0x800, 0x800, 0x100000);
  fill_video(0x1800, 0x400, 0x200000);
  EXPECT_EQ(kmGarbageCollectTexture(0, 0, 0, 0), 0u);
  EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x0, 0x800}, {0x800, 0x400}}));
  EXPECT_EQ(queue(km::kFreeTop), (Blocks{{0xC00, 0x1000}}));
  EXPECT_EQ(rd(kOwners + 8), 0u);
  EXPECT_EQ(rd(kOwners + 12), 0x800u);
  EXPECT_TRUE(video_holds(0x0, 0x800, 0x100000));
  EXPECT_TRUE(video_holds(0x800, 0x400, 0x200000));
  EXPECT_EQ(guest::read16(kTable + 24), 0u); // the merged free block's entry is returned
}

TEST_F(TextureMemory, ALockedBlockStaysAndOnlyTheSpaceAboveItIsPacked) {
  lay_out({{0x0, 0x800, false},
           {0xC00, 0x400, false},
           {0x1400, 0x400, false},
           {0x800, 0x400, true, 2},
           {0x1000, 0x400, true}});
  fill_video(0x1000, 0x400, 0x300000);
  EXPECT_EQ(kmyGarbageCollection(0, 0, 0, 0), 0u);
  EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x800, 0x400}, {0xC00, 0x400}}));
  EXPECT_EQ(queue(km::kFreeTop), (Blocks{{0x0, 0x800}, {0x1000, 0x800}}));
  EXPECT_EQ(rd(kOwners + 16), 0xC00u);
  EXPECT_TRUE(video_holds(0xC00, 0x400, 0x300000));
}

TEST_F(TextureMemory, SmallVqOwnersAreShiftedThroughTheirRecord) {
  lay_out({{0x0, 0x800, false}, {0x800, 0x800, true, 4}});
  constexpr uint32_t kRecord = kVq, kWords = 0x8C110200;
  wr(km::kVqChain, kRecord);
  wr(kRecord + 4, 0);
  wr(kRecord + 8, 0x800);
  wr(kRecord + 12, kWords);
  wr(kRecord + 20, kWords + 4);
  wr(kWords, 0x840);
  wr(kWords + 4, 0x900);
  EXPECT_EQ(FUN_8c039eb4(0x12345), 0u);
  EXPECT_EQ(kmyGarbageCollection(0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(kRecord + 8), 0u);
  EXPECT_EQ(rd(kWords), 0x40u);
  EXPECT_EQ(rd(kWords + 4), 0x100u);
  EXPECT_EQ(rd(kOwners + 4), 0x800u); // the plain owner word is left alone
}

TEST_F(TextureMemory, AGapNoBlockClosesEndsThePassWithoutMovingAnything) {
  lay_out({{0x0, 0x100, false}, {0x200, 0x100, true}});
  fill_video(0x200, 0x100, 0x400000);
  EXPECT_EQ(kmyGarbageCollection(0, 0, 0, 0), 0u);
  EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x200, 0x100}}));
  EXPECT_TRUE(video_holds(0x200, 0x100, 0x400000));
}

// A free block that starts off a 32-byte boundary right below a used block
// is split: its unaligned head stays free in a new entry, and the used block
// moves down to the boundary. With every entry of the table taken the split
// cannot be made: result 3, and nothing has moved.
TEST_F(TextureMemory, CompactionSplitsAnUnalignedFreeBlockOrEndsWith3WithoutAnEntry) {
  for (const bool table_full : {false, true}) {
    SCOPED_TRACE(table_full ? "table full" : "an entry free");
    lay_out({{0x10, 0x7F0, false}, {0x800, 0x400, true}});
    if (table_full)
      for (uint32_t i = 2; i < 8; ++i)
        guest::write16(kTable + 24 * i, 1);
    fill_video(0x800, 0x400, 0x600000);
    const uint32_t result = FUN_8c039ed4(km::kFreeTop, km::kFreeTop + 4, km::kUsedTop, 0, 0, 0, 0);
    if (table_full) {
      EXPECT_EQ(result, km::kNoMemory);
      EXPECT_EQ(queue(km::kFreeTop), (Blocks{{0x10, 0x7F0}}));
      EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x800, 0x400}}));
      EXPECT_EQ(rd(kOwners + 4), 0x800u);
      EXPECT_TRUE(video_holds(0x800, 0x400, 0x600000));
    } else {
      EXPECT_EQ(result, 0u);
      EXPECT_EQ(queue(km::kFreeTop), (Blocks{{0x10, 0x10}, {0x420, 0x7E0}}));
      EXPECT_EQ(queue(km::kUsedTop), (Blocks{{0x20, 0x400}}));
      EXPECT_EQ(rd(kOwners + 4), 0x20u);
      EXPECT_TRUE(video_holds(0x20, 0x400, 0x600000));
    }
  }
}

TEST_F(TextureMemory, CopiesAcrossVideoMemoryInChunksThroughTheStack) {
  fill_video(0x10000, 5000, 0x500000);
  const testkit::StackCanary canary;
  EXPECT_EQ(FUN_8c039cfa(0x8000, 0x10000, 5000, 0, 0, 0, 0), 0u);
  EXPECT_TRUE(video_holds(0x8000, 5000 & ~3u, 0x500000));
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
