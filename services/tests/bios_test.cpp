/*
 * Tests the native boot ROM services against guest memory and a flash image that is reset before
 * each fixture test. They check the installed vectors and system bytes, the flash calls, the exit
 * and the clock, first by direct calls and then through the guest addresses of the dispatch table.
 * The shadow flag and the clock source are global, so the fixture puts both back after each test.
 * The clock conversion and the direct vector call are tested without the fixture.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/diff.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "services/bios.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace {

class BiosTest : public testkit::GuestTest {
protected:
  // The base fixture is set up first and torn down last, so the BIOS state is changed while the
  // guest environment exists.
  void SetUp() override {
    GuestTest::SetUp();
    bios::reset_flash();
  }
  // A test that stops early may leave the shadow flag or a scripted clock set; undoing both here
  // keeps them from reaching the next test.
  void TearDown() override {
    diff::g_shadow = 0;
    bios::run_host_clock();
    GuestTest::TearDown();
  }
};

// Reads exactly n bytes, zeros included, so a run of zero bytes can be compared too.
std::string guest_text(uint32_t address, uint32_t n) {
  std::string s(n, '\0');
  guest::read_bytes(address, s.data(), n);
  return s;
}

TEST_F(BiosTest, VectorsAndSystemBytes) {
  // The 11 bytes from 0x8C000075 get a nonzero fill, so the zeros expected later must have been
  // written. The byte at 0x8C000080 is the first one after them and must survive.
  guest::write8(0x8C000080, 0x55);
  for (uint32_t a = 0x8C000075; a < 0x8C000080; ++a)
    guest::write8(a, 0xAA);
  bios::install_vectors();
  const uint32_t expected[][2] = {{0x8C0000B0, 0xA0000B00}, {0x8C0000B4, 0xA0000B04}, {0x8C0000B8, 0xA0000B08},
                                  {0x8C0000BC, 0xA0000B0C}, {0x8C0000C0, 0xA0000B10}, {0x8C0000C4, 0xA0000B14},
                                  {0x8C0000E0, 0xA0000B18}};
  for (const auto& e : expected)
    EXPECT_EQ(guest::read32(e[0]), e[1]) << std::hex << e[0];
  EXPECT_EQ(guest_text(0x8C000068, 8), "\x12\x34\x56\x78\x9A\xBC\xDE\xF0");
  EXPECT_EQ(guest_text(0x8C000070, 5), "00000");
  EXPECT_EQ(guest_text(0x8C000075, 11), std::string(11, '\0'));
  EXPECT_EQ(guest::read8(0x8C000080), 0x55);

  // kbCfgIni writes the same bytes, from the flash as it is now.
  std::memcpy(bios::flash().data() + 0x1A000, "12345", 5);
  EXPECT_EQ(game::kbCfgIni(), 0u);
  EXPECT_EQ(guest_text(0x8C000070, 5), "12345");
  EXPECT_EQ(game::kbCfgGetId(), 0x8C000068u);
  // Both ends of the range are probed: 0xA0000B1F is its last address, and the addresses just past
  // it and just before 0xA0000B00 are outside.
  EXPECT_TRUE(bios::in_vector_range(0xA0000B1F));
  EXPECT_FALSE(bios::in_vector_range(0xA0000B20));
  EXPECT_FALSE(bios::in_vector_range(0xA0000AFF));
}

TEST_F(BiosTest, FlashPartitionsReadWriteAndErase) {
  struct Info {
    int32_t number, result;
    uint32_t offset, size;
  };
  // The five valid partitions cover the 0x20000 bytes of flash without a gap: 4 from 0, 3 from
  // 0x10000, 1 from 0x18000, 0 from 0x1A000 and 2 from 0x1C000. The numbers on either side, 5 and
  // -1, must fail.
  for (const Info& c : {Info{0, 0, 0x1A000, 0x2000}, Info{1, 0, 0x18000, 0x2000}, Info{2, 0, 0x1C000, 0x4000},
                        Info{3, 0, 0x10000, 0x8000}, Info{4, 0, 0, 0x10000}, Info{5, -1, 0xDEAD, 0xBEEF},
                        Info{-1, -1, 0xDEAD, 0xBEEF}}) {
    // The marker words show that a refused number leaves the output alone, as the last two cases
    // expect them back.
    guest::write32(0x8C100000, 0xDEAD);
    guest::write32(0x8C100004, 0xBEEF);
    EXPECT_EQ(game::syBtFlGetInfo(c.number, gptr<uint32_t>(0x8C100000)), c.result) << c.number;
    EXPECT_EQ(guest::read32(0x8C100000), c.offset) << c.number;
    EXPECT_EQ(guest::read32(0x8C100004), c.size) << c.number;
  }

  EXPECT_EQ(game::syBtFlRead(0x10000, gptr<uint8_t>(0x8C200000), 16), 0u);
  EXPECT_EQ(guest_text(0x8C200000, 16), std::string(bios::kPartitionMagic.begin(), bios::kPartitionMagic.end()));
  // A read past the end of the flash copies what is there and stops.
  guest::write_bytes(0x8C200000, std::string(16, 'z').data(), 16);
  // 0x1FFF8 is 8 bytes before the end, so half of the buffer is filled and the other half keeps
  // its 'z'.
  game::syBtFlRead(0x1FFF8, gptr<uint8_t>(0x8C200000), 16);
  EXPECT_EQ(guest_text(0x8C200000, 16), std::string(8, '\xFF') + std::string(8, 'z'));
  // 0xFFFFFFF0 + 16 wraps to 0 in 32 bits, so a check on the sum alone would accept it. The buffer
  // must still hold the 0xFF bytes of the read before.
  game::syBtFlRead(0xFFFFFFF0, gptr<uint8_t>(0x8C200000), 16);
  EXPECT_EQ(guest_text(0x8C200000, 8), std::string(8, '\xFF'));

  // Programming clears bits only; the length comes back also past the end.
  bios::flash()[0x100] = 0xF0;
  guest::write8(0x8C300000, 0x0F);
  guest::write8(0x8C300001, 0x00);
  // The new value is the old one ANDed with the data: 0xF0 & 0x0F = 0x00.
  EXPECT_EQ(game::syBtFlWrite(0x100, gptr<const uint8_t>(0x8C300000), 1), 1u);
  EXPECT_EQ(bios::flash()[0x100], 0x00);
  // The first byte lands on the last flash address and the second falls past it, yet the returned
  // length is 2.
  EXPECT_EQ(game::syBtFlWrite(0x1FFFF, gptr<const uint8_t>(0x8C300000), 2), 2u);
  EXPECT_EQ(bios::flash()[0x1FFFF], 0x0F);

  // Marks the last byte before the block at 0x1C000, so that an erase reaching too far down would
  // show.
  game::syBtFlWrite(0x1BFFF, gptr<const uint8_t>(0x8C300001), 1);
  // The offset need not be the start of a block: 0x1C100 erases everything from 0x1C000 to the end
  // of the flash.
  EXPECT_EQ(game::syBtFlDeleteSct(0x1C100), 0u);
  for (uint32_t o = 0x1C000; o < 0x20000; ++o)
    ASSERT_EQ(bios::flash()[o], 0xFF) << std::hex << o;
  EXPECT_EQ(bios::flash()[0x1BFFF], 0x00); // the block before is untouched
  game::syBtFlDeleteSct(0x20000);          // past the flash: erases nothing
  EXPECT_EQ(bios::flash()[0x1BFFF], 0x00);
  // An offset in the middle again, this time of the block from 0x1A000 to 0x1BFFF; both of its
  // ends must read 0xFF.
  game::syBtFlDeleteSct(0x1B000);
  EXPECT_EQ(bios::flash()[0x1BFFF], 0xFF);
  EXPECT_EQ(bios::flash()[0x1A000], 0xFF);
}

TEST_F(BiosTest, ShadowRunsNeitherWriteTheFlashNorExit) {
  diff::g_shadow = 1;
  const uint8_t before = bios::flash()[0x100];
  guest::write8(0x8C300000, 0);
  // The unary plus turns the lambdas into plain function pointers; without it they have two
  // different types and the braced list has no common element type.
  for (auto attempt :
       {+[] { game::syBtFlWrite(0x100, gptr<const uint8_t>(0x8C300000), 1); }, +[] { game::syBtFlDeleteSct(0x100); }}) {
    try {
      attempt();
      ADD_FAILURE() << "no abort";
    } catch (const diff::Abort& a) {
      EXPECT_STREQ(a.reason, "writes the flash");
    }
  }
  // The abort has to come before the write, so the byte is compared with its value from before the
  // attempts.
  EXPECT_EQ(bios::flash()[0x100], before);
  try {
    game::syBtExit();
  } catch (const diff::Abort& a) {
    EXPECT_STREQ(a.reason, "exits");
  }
  // Outside a shadow run the same call leaves by a different exception, the one that requests the
  // exit.
  diff::g_shadow = 0;
  EXPECT_THROW(game::syBtExit(), game::ExitRequested);
  EXPECT_EQ(game::syBtCheckDisc(), 0u);
}

TEST(BiosClock, CountsSecondsFrom1950InLocalTime) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    std::time_t t;
    uint32_t count;
  };
  // 631,152,000 s from 1950 to 1970; 9 hours east adds 32,400 s.
  for (const Case& c : {Case{"UTC0", 0, 631152000u}, Case{"JST-9", 0, 631152000u + 32400u},
                        Case{"UTC0", 3700000000, 36184704u /* truncated to 32 bits */}}) {
    // In POSIX notation the sign counts westward, so "JST-9" is nine hours east. The third case
    // wraps: 3,700,000,000 + 631,152,000 = 4,331,152,000, less 2^32 is 36,184,704.
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(bios::clock_count(c.t), c.count) << c.tz;
  }
  // The old value was copied into a string because setenv may invalidate the pointer from getenv;
  // old serves here just to tell whether the variable was set at all.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

} // namespace

namespace {

TEST(BiosCall, AnswersTheVectorRangeOnly) {
  CallArgs args{};
  args.int_words[0] = 0x11;
  args.int_words[3] = 0x44;
  // Starts with nonzero values, so the r0 of 0 checked below must come from the call.
  CallResult result{0xAAAAAAAA55555555ull, 0x77};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(bios::call(0xA0000B1F, args, result));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "boot ROM vector 0xa0000b1f called directly (r4 00000011 r5 00000000 r6 00000000 r7 00000044)\n");
  EXPECT_EQ(result.r0(), 0u);
  // An address outside the range must return false and leave the result as it was, so that the
  // caller can try something else.
  CallResult untouched{1, 2};
  EXPECT_FALSE(bios::call(0xA0000B20, args, untouched));
  EXPECT_FALSE(bios::call(0xA0000AFF, args, untouched));
  EXPECT_EQ(untouched, (CallResult{1, 2}));
}

} // namespace

namespace {

// Adds nothing to the fixture; the separate name groups the tests that go through the dispatch
// table.
class BiosDispatch : public BiosTest {};

TEST_F(BiosDispatch, TheBootRomNativesAnswerTheirGuestAddresses) {
  bios::install_vectors(); // links the rows, as start-up does
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  CallArgs args{};
  args.int_words[0] = 2;
  args.int_words[1] = 0x8C100000;
  EXPECT_EQ(guest::call(0x8C04B738, args).r0(), 0u);
  EXPECT_EQ(guest::read32(0x8C100000), 0x1C000u);
  EXPECT_EQ(guest::read32(0x8C100004), 0x4000u);
  args.int_words[0] = static_cast<uint32_t>(-1);
  // 0xAC04B738 is the uncached mirror of 0x8C04B738 on the SH-4, and both must reach the same
  // routine. Partition -1 fails with -1, seen here as an unsigned word.
  EXPECT_EQ(guest::call(0xAC04B738, args).r0(), 0xFFFFFFFFu);
  CallArgs none{};
  EXPECT_THROW(guest::call(0x8C04C280, none), game::ExitRequested);
}

TEST_F(BiosDispatch, TheClockCountGoesToTheClockLogInTwoHalves) {
  // The system library's log of clock reads, by guest address.
  testkit::DispatchDouble log(0x8C044BE4);
  guest::sp = 0x8C00F000;
  EXPECT_EQ(game::syRtcAicaGetCount(gptr<uint32_t>(0x8C100000)), 0u);
  const uint32_t count = guest::read32(0x8C100000);
  ASSERT_EQ(log.calls().size(), 2u);
  // The high half is logged first: a count of 631,152,000 is 0x259E9D80 and would give 0x259E,
  // then 0x9D80.
  EXPECT_EQ(log.calls()[0].words[0], count >> 16);
  EXPECT_EQ(log.calls()[1].words[0], count & 0xFFFF);
}

TEST_F(BiosDispatch, AScriptedRunsClockGoesWithTheEmulatedTimeNotTheHosts) {
  testkit::DispatchDouble log(0x8C044BE4);
  guest::sp = 0x8C00F000;
  const auto count = [] {
    EXPECT_EQ(game::syRtcAicaGetCount(gptr<uint32_t>(0x8C100000)), 0u);
    return guest::read32(0x8C100000);
  };
  bios::run_clock_from(bios::kScriptedClockStart);
  // Emulated time may already have passed, so the whole seconds so far are part of the expected
  // count.
  const uint64_t second = hw::now() / hw::kClockHz;
  EXPECT_EQ(count(), bios::kScriptedClockStart + second);
  // Two emulated seconds on, however long they took the host.
  while (hw::now() < (second + 2) * hw::kClockHz)
    hw::tick(hw::kClockHz / 64);
  EXPECT_EQ(count(), bios::kScriptedClockStart + second + 2);
  bios::run_host_clock();
  // The host's clock is read before the call, so a second that turns over in between makes the
  // result one higher.
  const uint32_t host = bios::clock_count(std::time(nullptr));
  const uint32_t got = count();
  EXPECT_TRUE(got == host || got == host + 1) << got << " for the host's " << host;
}

} // namespace
