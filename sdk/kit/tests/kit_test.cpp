// The carried-code kit: whole-range spans, waits that advance the clock, and
// the test doubles, write sets and stack canary, on a small carried function.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "diagnostics/trace.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/wait.h"
#include "sdk/kit/carried.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace game {

// The example: a carried function that asks another library, by guest address,
// for a value and keeps it in two fields of a record.
constexpr uint32_t kLookUp = 0x8C0E1000;
constexpr uint32_t kKeepPair = 0x8C0E0000;

uint32_t keepPair(gptr<uint32_t> record, uint32_t key) {
  CARRIED_ENTRY("keepPair", kKeepPair, record, key);
  carried::StackFrame frame(16);
  guest::write32(frame.top() - 4, key); // a local in the frame
  const uint32_t value = carried::call(kLookUp, {key, record.addr});
  guest::write32(record.addr + 4, value);
  guest::write16(record.addr + 10, static_cast<uint16_t>(key));
  return carried::result(testing, value + 1);
}

// A faulty twin that writes under the stack pointer without lowering a frame.
void strayWrite() {
  CARRIED_ENTRY("strayWrite", 0x8C0E0100);
  guest::write32(guest::sp - 8, 0);
}

// Callees of other result types, for the doubles of direct calls.
float scaleOf(gptr<uint32_t> record, float by) {
  CARRIED_ENTRY("scaleOf", 0x8C0E0200, record, by);
  return carried::result(testing, by * static_cast<float>(guest::read32(record.addr)));
}

void markRecord(gptr<uint32_t> record, int16_t mark) {
  CARRIED_ENTRY("markRecord", 0x8C0E0300, record, mark);
  guest::write16(record.addr, static_cast<uint16_t>(mark));
}

gptr<uint32_t> nextRecord(gptr<uint32_t> record) {
  CARRIED_ENTRY("nextRecord", 0x8C0E0400, record);
  return carried::result(testing, gptr<uint32_t>(guest::read32(record.addr + 12)));
}

// Waits on a guest word inside its stack frame, as a driver waits for a
// device's answer. Past kGiveUp looks it stops waiting on its own, so that a
// wait which does not let the frames go on ends the test instead of hanging it.
constexpr uint32_t kWaitFor = 0x8C0E0500;
uint64_t g_looks = 0;
constexpr uint64_t kGiveUp = 1'000'000;

void waitFor(gptr<uint32_t> word) {
  CARRIED_ENTRY("waitFor", kWaitFor, word);
  carried::StackFrame frame(32);
  guest::write32(frame.top() - 4, word.addr);
  hw::wait_until("test", "the word", [&] { return guest::read32(word.addr) != 0 || ++g_looks > kGiveUp; });
}

} // namespace game

namespace {

const bridge::DispatchRow kRows[] = {bridge::carried<game::kKeepPair, &game::keepPair>("keepPair")};
const bridge::Registrar kRegistrar("kit test", kRows);

using KitTest = testkit::GuestTest;

TEST_F(KitTest, HostRangeCoversTheWholeRangeOrNothing) {
  struct Case {
    uint32_t address, length;
    bool plain;
  };
  const Case cases[] = {
      {0x8C000000, 0x1000000, true},                             // all of main RAM
      {0x8CFFFF00, 0x100, true},                                 // ends exactly at the region end
      {0x8CFFFF00, 0x101, false},                                // one byte past it, into the next mirror
      {0x0CFFFFFF, 2, false},                                    // across a mirror end in P0
      {0xACFFFFFE, 4, false},                                    // and in P2
      {0x8C000010, 0xFFFFFFF8, false},                           // a length that wraps the address space
      {0x8C001000, 0, true},                                     // no bytes: the first byte's memory
      {0xA05F8000, 0, false},                                    // a device area
      {0xA05F8000, 4, false},          {0xA47FFFF0, 0x10, true}, // video RAM to its end
      {0xA47FFFF0, 0x11, false},       {0xA09FFFFC, 4, true},    // sound RAM to its end
      {0xA09FFFFC, 8, false},          {0xE0000020, 0x20, true}, // the store-queue window
      {0xE0000020, 0x21, false},       {0x001FFFFF, 1, true},    // the boot ROM
      {0x001FFFFF, 2, false},
  };
  for (const Case& c : cases) {
    uint8_t* p = guest::host_range(c.address, c.length);
    EXPECT_EQ(p != nullptr, c.plain) << std::hex << c.address << "+" << c.length;
    if (p != nullptr) {
      EXPECT_EQ(p, guest::direct(c.address));
    }
  }
}

TEST_F(KitTest, BulkCopiesAcrossAMirrorEndWrapByteByByte) {
  const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  guest::write_bytes(0x8CFFFFFD, bytes, sizeof bytes);
  EXPECT_EQ(guest::read8(0x8CFFFFFD), 1);
  EXPECT_EQ(guest::read8(0x8CFFFFFF), 3);
  EXPECT_EQ(guest::read8(0x8C000000), 4); // the next mirror is RAM's start
  EXPECT_EQ(guest::read8(0x8C000002), 6);
  uint8_t back[6] = {};
  guest::read_bytes(0x8CFFFFFD, back, sizeof back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(bytes, bytes + 6));

  // The 64-byte store-queue window wraps within itself.
  std::vector<uint8_t> ones(0x30, 0x11);
  guest::write_bytes(0xE0000020, ones.data(), 0x30);
  EXPECT_EQ(guest::read8(0xE0000000), 0x11);
  EXPECT_EQ(guest::read8(0xE000000F), 0x11);
  EXPECT_EQ(guest::read8(0xE0000010), 0x00);
}

TEST_F(KitTest, WaitAdvancesTheClockUntilTheConditionHolds) {
  const uint64_t start = hw::now();
  const uint64_t until = start + hw::kClockHz / 100;
  int looks = 0;
  hw::wait_until("test", "ten milliseconds", [&] {
    ++looks;
    return hw::now() >= until;
  });
  EXPECT_GE(hw::now(), until);
  EXPECT_GT(looks, 1);

  bool already = true;
  const uint64_t before = hw::now();
  hw::wait_until("test", "nothing", [&] { return already; });
  EXPECT_EQ(hw::now(), before); // a condition that holds costs no time
}

// A scripted run's frame limit as the program applies it: at the vertical
// blank of the frame the limit names, the run is ended by a StopRun.
uint64_t g_frame_limit = 0; // 0: none

void limit_frames_once() {
  static const bool registered = [] {
    hw::on_vblank([] {
      if (g_frame_limit != 0 && hw::frames() >= g_frame_limit) {
        g_frame_limit = 0;
        throw StopRun("frame limit");
      }
    });
    return true;
  }();
  (void)registered;
}

TEST_F(KitTest, AWaitOnGuestStateStillEndsAScriptedRunAtItsFrameLimit) {
  limit_frames_once();
  guest::sp = 0x8C00F000;
  const char* const outer = trace::innermost();
  game::g_looks = 0;
  const uint64_t limit = hw::frames() + 3;
  g_frame_limit = limit;
  std::string stopped;
  try {
    game::waitFor(gptr<uint32_t>(0x8C100000)); // a word nothing ever sets
  } catch (const StopRun& stop) {
    stopped = stop.reason;
  }
  g_frame_limit = 0;
  EXPECT_EQ(stopped, "frame limit");
  EXPECT_EQ(hw::frames(), limit);
  EXPECT_LE(game::g_looks, game::kGiveUp) << "the wait ended by itself, not at the frame limit";
  EXPECT_EQ(guest::sp, 0x8C00F000u);       // the frame is restored as the StopRun passes
  EXPECT_STREQ(trace::innermost(), outer); // its trace scope is closed
}

TEST_F(KitTest, ALongWaitIsReportedOnceWithTheCallersPrefix) {
  const uint64_t until = hw::now() + 12 * hw::kClockHz;
  testing::internal::CaptureStderr();
  hw::wait_until("kamui", "the render to finish", [&] { return hw::now() >= until; });
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "kamui: still waiting for the render to finish after 5 s\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line));
}

TEST_F(KitTest, ADoubleRecordsCallsByAddressAndIsRemovedAfterItsScope) {
  guest::sp = 0x8C00F000;
  {
    testkit::DispatchDouble look_up(game::kLookUp);
    look_up.returns({41, 7});
    EXPECT_EQ(game::keepPair(gptr<uint32_t>(0x8C100000), 5), 42u);
    EXPECT_EQ(game::keepPair(gptr<uint32_t>(0x8C100000), 6), 8u);
    EXPECT_EQ(game::keepPair(gptr<uint32_t>(0x8C100000), 9), 8u); // the last result repeats
    ASSERT_EQ(look_up.calls().size(), 3u);
    EXPECT_EQ(look_up.calls()[1].words[0], 6u);
    EXPECT_EQ(look_up.calls()[1].words[1], 0x8C100000u);

    // Through the dispatch table too, as machine code or a pointer call reaches it.
    CallArgs args{};
    args.int_words[0] = 1;
    EXPECT_EQ(guest::call(0xAC0E1000, args).r0(), 7u); // any mirror of the address
    EXPECT_TRUE(guest::native(game::kLookUp));
  }
  EXPECT_FALSE(guest::native(game::kLookUp));
  testing::internal::CaptureStderr();
  CallArgs args{};
  EXPECT_EQ(guest::call(game::kLookUp, args).r0(), 0u); // nothing answers there now
  testing::internal::GetCapturedStderr();
}

TEST_F(KitTest, ADirectDoubleAnswersDirectCallsInTheFunctionsOwnTypes) {
  guest::sp = 0x8C00F000;
  const gptr<uint32_t> record(0x8C100000);
  guest::write32(record.addr, 4);
  guest::write32(record.addr + 12, 0x8C100040);
  {
    testkit::DispatchDouble keep(game::kKeepPair), scale(0x8C0E0200), mark(0x8C0E0300), next(0x8C0E0400);
    keep.direct().returns(99);
    scale.direct().answers([](const CallArgs&) { return CallResult{0, std::bit_cast<uint32_t>(2.75f)}; });
    mark.direct();
    next.direct().returns(0x8C123450);
    testkit::WriteSet writes;

    EXPECT_EQ(game::keepPair(record, 0xFFFF8001), 99u);
    EXPECT_EQ(game::scaleOf(record, -1.5f), 2.75f);
    game::markRecord(record, -3);
    EXPECT_EQ(game::nextRecord(record).addr, 0x8C123450u);
    EXPECT_EQ(testkit::to_string(writes.changes()), "(none)"); // no body ran

    ASSERT_EQ(keep.calls().size(), 1u); // the words a call by address would pass
    EXPECT_EQ(keep.calls()[0].words[0], 0x8C100000u);
    EXPECT_EQ(keep.calls()[0].words[1], 0xFFFF8001u);
    ASSERT_EQ(scale.calls().size(), 1u);
    EXPECT_EQ(scale.calls()[0].args.float_words[0], std::bit_cast<uint32_t>(-1.5f));
    ASSERT_EQ(mark.calls().size(), 1u);
    EXPECT_EQ(mark.calls()[0].words[1], 0xFFFFFFFDu); // sign-extended as in a register
  }
  // Without a double the bodies run again; a double of calls by address alone
  // leaves direct calls to the body.
  testkit::DispatchDouble by_address(0x8C0E0200);
  by_address.returns(0);
  EXPECT_EQ(game::scaleOf(record, 0.5f), 2.0f);
  game::markRecord(record, 7);
  EXPECT_EQ(guest::read16(record.addr), 7u);
  EXPECT_EQ(game::nextRecord(record).addr, 0x8C100040u);
  EXPECT_TRUE(by_address.calls().empty());
}

TEST_F(KitTest, AWriteSetListsExactlyTheFieldsACallWrote) {
  guest::sp = 0x8C00F000;
  testkit::DispatchDouble look_up(game::kLookUp);
  look_up.returns(0x01020304);
  const testkit::WriteSet writes;
  game::keepPair(gptr<uint32_t>(0x8C100000), 0xBEEF);
  const std::vector<testkit::ByteRange> expected = {
      {0x8C00EFFC, 2}, // the local (its two high bytes stay zero)
      {0x8C100004, 4}, // record + 4
      {0x8C10000A, 2}, // record + 10
  };
  EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
}

TEST_F(KitTest, TheStackCanarySeesWritesOutsideTheLoweredFrames) {
  guest::sp = 0x8C00F000;
  testkit::DispatchDouble look_up(game::kLookUp);
  {
    const testkit::StackCanary canary;
    game::keepPair(gptr<uint32_t>(0x8C100000), 3);
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(guest::sp, 0x8C00F000u);
  }
  const testkit::StackCanary canary;
  game::strayWrite();
  EXPECT_FALSE(canary.intact());
  EXPECT_EQ(canary.lowest_stray(), 0x8C00EFF8u);
}

TEST_F(KitTest, TheStackFrameIsRestoredWhenAnExceptionPasses) {
  guest::sp = 0x8C00F000;
  testkit::DispatchDouble look_up(game::kLookUp);
  look_up.answers([](const CallArgs&) -> CallResult { throw StopRun("test"); });
  EXPECT_THROW(game::keepPair(gptr<uint32_t>(0x8C100000), 1), StopRun);
  EXPECT_EQ(guest::sp, 0x8C00F000u);
}

TEST(KitTable, TheExampleRowIsSound) { EXPECT_EQ(bridge::check_dispatch_table(), ""); }

} // namespace
