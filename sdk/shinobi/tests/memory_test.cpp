// Cache control, the store-queue mapping through the MMU, and the block copy
// and fill routines.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

using Memory = ShinobiTest;

TEST_F(Memory, CacheNativesDoNothingAndCacheRamPagesAreCounted) {
  guest::write32(kData, 0xABCD);
  // Built after the seed word is written, so the change set stays empty unless one of the three
  // cache calls writes guest memory.
  const testkit::WriteSet writes;
  EXPECT_EQ(game::syCacheOCWB(gptr<void>(kData), 0x1000), 0u);
  EXPECT_EQ(game::syCacheOCBI(gptr<void>(kData), 0x1000), 0u);
  EXPECT_EQ(game::syCachePurgeAll(), 0u);
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
  EXPECT_EQ(guest::read32(kData), 0xABCDu);
  game::syCacheAllocCacheRAM(gptr<gptr<void>>(kData + 4), 3);
  EXPECT_EQ(guest::read32(kData + 4), kCacheRamBase);
  EXPECT_EQ(guest::read32(kCacheRamUsed), 3u);
  // Cleared first so that the refused request for 5 passes whether it stores null or leaves the
  // word alone. The used count must stay at the 3 already handed out.
  guest::write32(kData + 4, 0);
  game::syCacheAllocCacheRAM(gptr<gptr<void>>(kData + 4), 5);
  EXPECT_EQ(guest::read32(kData + 4), 0u);
  EXPECT_EQ(guest::read32(kCacheRamUsed), 3u);
}

TEST_F(Memory, PrefetchOfAStoreQueueAddressTakesItsP1Line) {
  std::vector<hw::SqFlush> flushes;
  hw::capture_flushes(&flushes);
  game::syCachePREF(gptr<void>(0xE0001008), 40);
  // 40 bytes from 0xE0000000 touch the 32-byte lines at offsets 0 and 0x20, so this call alone
  // accounts for both flushes. The one before it must add none.
  game::syCachePREF_s(0xE0000000, 40);
  // A null ends the capture, so no later flush is sent to a vector that dies with this test.
  hw::capture_flushes(nullptr);
  ASSERT_EQ(flushes.size(), 2u); // only the unaligned variant reaches the queues
  EXPECT_EQ(flushes[0].address, 0xE0000000u);
  EXPECT_EQ(flushes[1].address, 0xE0000020u);
}

TEST_F(Memory, StoreQueueWindowMapping) {
  // Translation has to be on before the queues are mapped; the last lines of this test show
  // sySqInit adding nothing once it is off.
  game::syMmuInit();
  game::sySqInit();
  for (uint32_t k = 0; k < 16; ++k)
    EXPECT_EQ(guest::read32(kSqRamEntries + 4 * k), 1 + k);
  EXPECT_EQ(guest::read32(kSqYuvEntry), 25u);
  // The 0x8C, 0xAC and 0x0C forms of one main RAM address share a window address, so going back
  // can give only one of them, the 0x8C form. 0x10000000 lands at 0xE1000000, directly after the
  // 16 MB window of main RAM.
  const struct {
    uint32_t got, expected;
  } cases[] = {{game::sySqStart(0x8C123440), 0xE0123440}, {game::sySqEnd(0xE0123440), 0x8C123440},
               {game::sySqStart(0x10000000), 0xE1000000}, {game::sySqEnd(0xE1000000), 0x10000000},
               {game::sySqStart(0xAC123440), 0xE0123440}, {game::sySqStart(0x0C123440), 0xE0123440}};
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.expected) << &c - cases;
  // A copy through the queues lands in main RAM at the same offset.
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(kData + i, 0x100 + i);
  // The count is in 32-byte units, so 2 covers the 64 bytes written above.
  game::syMemCopySQ(gptr<void>(0x8C300000), gptr<void>(kData), 2);
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(guest::read32(0x8C300000 + i), 0x100 + i) << i;
  // Every entry from the boundary up in use: no entry, and deleting 255 does nothing.
  for (uint32_t i = 26; i < 64; ++i)
    game::syMmuAddEntry(0x0C000000, 0x40000000 + (i << 20), 4);
  // The loop made 38 additions, for 26 to 63, so this one finds no free entry and gets 255.
  EXPECT_EQ(game::syMmuAddEntry(0x0C000000, 0x7F000000, 4), 255u);
  game::syMmuDeleteEntry(255);
  game::sySqFinish();
  game::syMmuFinish();
  EXPECT_EQ(guest::read32(kMmucr) & 1, 0u);
  game::sySqInit(); // translation off: nothing added
  // With translation off the result is 0, which is not the 255 of a full table.
  EXPECT_EQ(game::syMmuAddEntry(0x0C000000, 0xE0000000, 4), 0u);
}

TEST_F(Memory, CopyAndFillUnits) {
  // Counts are in units, not bytes: 3 units of 4 bytes end at offset 12, so the word at 8 is the
  // last one set and the word at 12 stays zero. The fills of 8, 16 and 2 bytes below are checked
  // at their last element too.
  game::syMemSet4(gptr<void>(kData), 0x11223344, 3);
  EXPECT_EQ(guest::read32(kData + 8), 0x11223344u);
  EXPECT_EQ(guest::read32(kData + 12), 0u);
  game::syMemSet8(gptr<void>(kData + 0x20), 0x55667788, 1);
  EXPECT_EQ(guest::read32(kData + 0x24), 0x55667788u);
  game::syMemSet16(gptr<void>(kData + 0x40), 0x01020304, 2);
  EXPECT_EQ(guest::read32(kData + 0x5C), 0x01020304u);
  EXPECT_EQ(guest::read32(kData + 0x60), 0u);
  game::syMemSet2(gptr<void>(kData + 0x80), 0xBEEF, 3);
  EXPECT_EQ(guest::read16(kData + 0x84), 0xBEEFu);
  EXPECT_EQ(guest::read16(kData + 0x86), 0u);
  game::syMemSet(gptr<void>(kData + 0x90), 0x7F, 0); // a count of 0 does nothing
  EXPECT_EQ(guest::read8(kData + 0x90), 0u);
  game::syMemSet32(gptr<void>(kData + 0x100), 0xA5A5A5A5, 1);
  game::syMemCopy32(gptr<void>(kData + 0x140), gptr<void>(kData + 0x100), 1);
  // Source and destination are the same here, and the data must come through unchanged.
  game::syMemCopy32(gptr<void>(kData + 0x140), gptr<void>(kData + 0x140), 1);
  EXPECT_EQ(guest::read32(kData + 0x140), 0xA5A5A5A5u);
  EXPECT_EQ(guest::read32(kData + 0x15C), 0xA5A5A5A5u);
  // No overlap handling: a copy one unit up repeats the first unit.
  game::syMemCopy4(gptr<void>(kData + 4), gptr<void>(kData), 2);
  EXPECT_EQ(guest::read32(kData + 8), 0x11223344u);
  game::syMemCopy16(gptr<void>(kData + 0x200), gptr<void>(kData + 0x40), 1);
  game::syMemCopy8(gptr<void>(kData + 0x220), gptr<void>(kData + 0x40), 1);
  game::syMemCopy2(gptr<void>(kData + 0x230), gptr<void>(kData + 0x80), 1);
  game::syMemCopy(gptr<void>(kData + 0x240), gptr<void>(kData + 0x80), 1);
  EXPECT_EQ(guest::read32(kData + 0x20C), 0x01020304u);
  EXPECT_EQ(guest::read32(kData + 0x224), 0x01020304u);
  EXPECT_EQ(guest::read16(kData + 0x230), 0xBEEFu);
  // One byte is copied. The low byte of 0xBEEF comes first in memory, so the halfword reads 0xEF
  // with its upper byte still zero.
  EXPECT_EQ(guest::read16(kData + 0x240), 0xEFu);
}

TEST_F(Memory, StoreQueueFillFlushesOncePerUnit) {
  std::vector<hw::SqFlush> flushes;
  hw::capture_flushes(&flushes);
  game::syMemSetSQ(gptr<void>(0x8C200000), 0x12345678, 2);
  game::syMemSetSQ(gptr<void>(0x8C200008), 0x9, 1); // unaligned: a plain fill
  hw::capture_flushes(nullptr);
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].address, 0xE0200000u);
  EXPECT_EQ(flushes[1].address, 0xE0200020u);
  EXPECT_EQ(flushes[1].words[7], 0x12345678u);
  // One 32-byte unit from 0x8C200008 ends at 0x8C200027, so this is the last word the plain fill
  // writes. It adds no flush, which keeps the count at 2.
  EXPECT_EQ(guest::read32(0x8C200024), 9u);
}

} // namespace
