// The harness of game tests: the image ledger, the trap on guarded writes
// and dropped boot-ROM writes, unanswered calls, and the allocation switch.
#include <cmath>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "game/placeholders.h"
#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"

namespace game {

// Game functions of this test: one stores through a zero result, one through
// the value taskEnd(0) would use, one fills a store queue.
void storeThroughZero(uint32_t result) {
  CARRIED_ENTRY("storeThroughZero", 0x8C0E2000, result);
  guest::write32(result + 8, 0x12345678);
}
void storeNearTheTop(uint32_t task) {
  CARRIED_ENTRY("storeNearTheTop", 0x8C0E2020, task);
  guest::write8(task - 0x17, 1); // 0xFFFFFFE9 from 0
}
void fillStoreQueue() {
  CARRIED_ENTRY("fillStoreQueue", 0x8C0E2040);
  guest::write32(0xE0000020, 7);
}
// A carried callback the game stores but whose machine code has no known
// address: it sits in the placeholder block.
uint32_t placedCallback(uint32_t data) {
  CARRIED_ENTRY("placedCallback", placeholders::address(placeholders::kChapter1Stage, 0), data);
  return carried::result(testing, data + 1);
}

} // namespace game

namespace {

const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C0E2000, &game::storeThroughZero>("storeThroughZero"),
    bridge::carried<0x8C0E2020, &game::storeNearTheTop>("storeNearTheTop"),
    bridge::carried<0x8C0E2040, &game::fillStoreQueue>("fillStoreQueue"),
    bridge::carried<game::placeholders::address(game::placeholders::kChapter1Stage, 0), &game::placedCallback>(
        "placedCallback"),
};
const bridge::Registrar kRegistrar("game/kit test", kRows);

using testkit::GameTest;

TEST_F(GameTest, AStoreThroughAZeroResultIsReportedAndTheRomKeepsItsBytes) {
  guest::rom()[8] = 0xA5;
  testing::internal::CaptureStderr();
  game::storeThroughZero(0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest::rom()[8], 0xA5);
  EXPECT_EQ(guest::read8(0x80000008), 0xA5);
  EXPECT_EQ(stray_writes(), "a write of 4 bytes to 0x00000008 from storeThroughZero\n");
  // The run's own message comes once, from the first such write.
  EXPECT_TRUE(said.empty() || said == "guest: write to the boot ROM at 0x00000008 from storeThroughZero\n") << said;
  game::storeNearTheTop(0);
  game::fillStoreQueue();
  EXPECT_EQ(stray_writes(), "a write of 4 bytes to 0x00000008 from storeThroughZero\n"
                            "a write of 1 bytes to 0xffffffe9 from storeNearTheTop\n");
  allow_writes(0, 0x10);
  allow_writes(0xFFFFFFE9, 1);
}

TEST_F(GameTest, BulkWritesIntoTheRomAreDroppedToo) {
  guest::rom()[0x100] = 0x5A;
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  testing::internal::CaptureStderr();
  guest::write_bytes(0xA0000100, bytes, sizeof bytes);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest::rom()[0x100], 0x5A);
  EXPECT_EQ(guest::writable_range(0x80000100, 8), nullptr);
  EXPECT_NE(guest::host_range(0x80000100, 8), nullptr); // reads keep their span
  allow_writes(0xA0000100, 8);
}

TEST_F(GameTest, ACallThatFindsNoFunctionFailsTheTest) {
  testing::internal::CaptureStderr();
  CallArgs args{};
  guest::call(0x8C300000, args);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(unanswered_calls().find("0x8c300000 called"), std::string::npos);
  // Answered by a double, the same call is no fault.
  testkit::DispatchDouble d(0x8C300100);
  guest::call(0x8C300100, args);
  EXPECT_EQ(unanswered_calls().find("0x8c300100"), std::string::npos);
  EXPECT_NONFATAL_FAILURE(
      {
        testkit::GameTest::TearDown();
        testkit::GameTest::SetUp();
      },
      "calls by guest address that found no function");
}

TEST_F(GameTest, TheLedgerRefusesOverlapsAndAddressesOutsideTheImage) {
  EXPECT_TRUE(image->f32(0x8C0CF000, 1.375f, "a speed"));
  EXPECT_TRUE(image->u16(0x8C0CF004, 0x1234, "a count"));
  EXPECT_NONFATAL_FAILURE(image->u32(0x8C0CF002, 0x1234, "over both"), "over 0x8c0cf000 (a speed)");
  EXPECT_NONFATAL_FAILURE(image->u8(0x8C200000, 3, "past the end"), "outside the image");
  EXPECT_NONFATAL_FAILURE(image->u8(0x8C00FFFF, 3, "below the start"), "outside the image");
  EXPECT_EQ(image->ledger().size(), 2u);
  EXPECT_NE(image->listing().find("0x8c0cf004 2 bytes 0x00001234 a count"), std::string::npos);
  EXPECT_TRUE(std::isnan(guest::read_float(0x8C0CF008))); // what no test invented
  EXPECT_EQ(guest::read32(0x8C0CF008), 0xFFFFFFFFu);
  EXPECT_EQ(guest::image_end, 0x8C200000u);
}

// The placeholder block: one range per owner inside it, none sharing an
// address, where the console's memory map has nothing, and a row there is
// reached by a call by address like any other.
TEST_F(GameTest, PlaceholderAddressesLieWhereTheConsoleHasNothing) {
  namespace ph = game::placeholders;
  for (size_t n = 0; n < std::size(ph::kRanges); ++n) {
    EXPECT_TRUE(ph::contains(ph::kRanges[n])) << n;
    EXPECT_TRUE(ph::contains(ph::kRanges[n] + ph::kRangeSize - 4)) << n;
    if (n + 1 < std::size(ph::kRanges)) {
      EXPECT_LE(ph::kRanges[n] + ph::kRangeSize, ph::kRanges[n + 1]) << n;
    }
  }
  EXPECT_EQ(ph::address(ph::kChapter1Boss, 3), 0x8825000Cu);
  EXPECT_FALSE(ph::contains(0x87FFFFFC));
  EXPECT_FALSE(ph::contains(0x89000000));

  const uint64_t before = hw::memory().faults.total;
  EXPECT_EQ(hw::memory().read32(ph::kChapter1Stage), 0u);
  EXPECT_EQ(hw::memory().read32(ph::kScenes + 0x100), 0u);
  EXPECT_EQ(hw::memory().faults.total, before + 2); // nothing mapped there

  EXPECT_EQ(bridge::check_dispatch_table(), "");
  CallArgs args{};
  args.int_words[0] = 41;
  args.int_count = 1;
  EXPECT_EQ(static_cast<uint32_t>(guest::call(ph::address(ph::kChapter1Stage, 0), args).int_word), 42u);
  EXPECT_EQ(unanswered_calls(), "");
}

class AllocationTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(*image);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
  }
};

TEST_F(AllocationTest, AfterKAllocationsAllFailUntilTheSwitchEnds) {
  {
    testkit::AllocationSwitch limit;
    limit.fail_after(2);
    EXPECT_NE(game::syMalloc(100), 0u);
    EXPECT_NE(game::syMalloc(100), 0u);
    EXPECT_EQ(game::syMalloc(100), 0u);
    EXPECT_EQ(game::syMalloc(16), 0u);
    EXPECT_EQ(limit.allocations(), 2u);
  }
  EXPECT_NE(game::syMalloc(100), 0u); // the default record answers again
}

TEST_F(AllocationTest, PoisonOnFreeOverwritesTheFreedBlock) {
  testkit::AllocationSwitch allocations;
  allocations.poison_freed();
  const uint32_t task = game::syMalloc(96);
  ASSERT_NE(task, 0u);
  for (uint32_t i = 0; i < 96; i += 4)
    guest::write32(task + i, 0x11111111);
  game::syFree(gptr<void>(task));
  for (uint32_t i = 0; i < 96; i += 4)
    EXPECT_EQ(guest::read32(task + i), 0xFFFFFFFFu) << i;
  EXPECT_NE(game::syMalloc(96), 0u); // and the heap is sound
}

} // namespace
