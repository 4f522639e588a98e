// The fibers' bookkeeping: server and fiber slots, sleeping, killing and the
// two passes a killed fiber takes to disappear.
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace {

using namespace game::backup;

// The tests create servers and fibers in guest memory and follow their state words from pass to
// pass. A killed fiber goes from active to kill-requested at once, to ended in the next pass and
// to free in the one after. Passes also advance the server's time, against which wake times are
// set. buFbrInit runs before each test, and a server has to be created before its fibers.
constexpr uint32_t kStackBase = 0x8C300000;
constexpr uint32_t kEntry = 0x8C0E1240;
constexpr uint32_t kCallback = 0x8C0E2000;

class FiberTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    guest::sp = 0x8C00F000;
    game::buFbrInit();
  }
  static uint32_t fiber(uint32_t srv, uint32_t index) { return srv + server::kFibers + fiber::kSize * index; }
  static uint32_t state(uint32_t srv, uint32_t index) { return guest::read32(fiber(srv, index) + fiber::kState); }
  static void pass(uint32_t srv) { game::buFbrExecFiberServer(srv, 0, 0, 0, 0, 0, 0, 0); }
};

// Creation goes by each record's in-use word, not by kServersCreated: after buFbrExit the count is
// still 2, yet a new server is given out, in the first free record.
TEST_F(FiberTest, TwoServersAtMostAndTheCountNeverFalls) {
  const uint32_t first = game::buFbrCreateServer(4), second = game::buFbrCreateServer(4);
  EXPECT_EQ(first, kServers);
  EXPECT_EQ(second, kServers + server::kSize);
  EXPECT_EQ(game::buFbrCreateServer(4), 0u);
  EXPECT_EQ(guest::read32(kServersCreated), 2u);
  game::buFbrExit(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(guest::read32(first + server::kInUse), 0u);
  EXPECT_EQ(guest::read32(second + server::kInUse), 0u);
  EXPECT_EQ(guest::read32(kServersCreated), 2u);
  EXPECT_EQ(game::buFbrCreateServer(4), first);
}

TEST_F(FiberTest, FibersFillTheMaximumAndAFreedSlotIsReused) {
  const uint32_t srv = game::buFbrCreateServer(8);
  const testkit::StackCanary canary;
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(game::buFbrCreateFiber(srv, kEntry, kStackBase + 1024 * i, 1024), i);
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(game::buFbrCreateFiber(srv, kEntry, kStackBase, 1024), -1);
  const uint32_t third = fiber(srv, 2);
  // The size is passed in bytes and kept in words: 1024 / 4 = 256.
  EXPECT_EQ(guest::read32(third + fiber::kStackWords), 256u);
  // The third stack begins at 2 * 1024 = 2048, and its last word is 1024 - 4 = 1020 bytes further
  // on.
  EXPECT_EQ(guest::read32(third + fiber::kContext), kStackBase + 2048 + 1020);
  EXPECT_EQ(guest::read32(third + fiber::kResume), kEntry);

  guest::write32(third + fiber::kEndCallback, kCallback);
  testkit::DispatchDouble callback(kCallback);
  pass(srv); // a first pass, so the server's time is no longer 0
  EXPECT_EQ(game::buFbrKillFiber(srv, 2), 0);
  // The kill sets the wake time to the server's present time, 1 after one pass, so the fiber is
  // due in the very next pass.
  EXPECT_EQ(guest::read32(third + fiber::kWakeTime), 1u);
  EXPECT_EQ(game::buFbrKillFiber(srv, 2), -1); // no longer active
  // This pass only points the fiber at kEndFiber and marks it ended. The slot stays taken and the
  // end callback is not called until the following pass.
  pass(srv);
  EXPECT_EQ(state(srv, 2), fiber::kEnded);
  EXPECT_EQ(guest::read32(third + fiber::kResume), kEndFiber);
  EXPECT_TRUE(callback.calls().empty());
  pass(srv);
  EXPECT_EQ(state(srv, 2), fiber::kFree);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[0], srv);
  EXPECT_EQ(callback.calls()[0].words[1], third);
  EXPECT_EQ(guest::read32(srv + server::kFibersInUse), 7u);
  // Slot 2 is the only free one, so the new fiber gets index 2 again.
  EXPECT_EQ(game::buFbrCreateFiber(srv, kEntry, kStackBase, 1024), 2);
}

TEST_F(FiberTest, KillByLevelTakesTheActiveFibersUpToTheLevel) {
  const uint32_t srv = game::buFbrCreateServer(3);
  for (int i = 0; i < 3; ++i)
    game::buFbrCreateFiber(srv, kEntry, kStackBase, 256);
  // Levels compare as signed numbers: -1 is below 4 and the fiber is taken, whereas read as
  // unsigned it would be far above the limit and survive like the fiber at level 5.
  guest::write32(fiber(srv, 0) + fiber::kLevel, 0xFFFFFFFF); // -1
  guest::write32(fiber(srv, 1) + fiber::kLevel, 5);
  game::buFbrKillFiberLevel(srv, 4);
  EXPECT_EQ(state(srv, 0), fiber::kKillRequested);
  EXPECT_EQ(state(srv, 1), fiber::kActive);
  EXPECT_EQ(state(srv, 2), fiber::kKillRequested);
}

TEST_F(FiberTest, SleepingSetsTheWakeTimeAndReturnsAtOnce) {
  const uint32_t srv = game::buFbrCreateServer(2);
  game::buFbrCreateFiber(srv, kEntry, kStackBase, 256);
  for (int i = 0; i < 3; ++i)
    pass(srv);
  // The sleep and end calls take no server or fiber; they find both through these two words, which
  // are set by hand because the test calls from outside a pass.
  guest::write32(kCurrentServer, srv);
  guest::write32(srv + server::kCurrentFiber, fiber(srv, 0));
  const uint32_t wake = fiber(srv, 0) + fiber::kWakeTime;
  EXPECT_EQ(game::buFbrSleepFiber(-1), 1);
  EXPECT_EQ(guest::read32(wake), fiber::kNever);
  EXPECT_EQ(game::buFbrSleepVFiber(), 1);
  // Three passes have put the time at 3, so a sleep of one pass wakes at 3 + 1 = 4. Ending the
  // fiber, below, uses the present time, 3.
  EXPECT_EQ(guest::read32(wake), 4u);
  EXPECT_EQ(game::buFbrEndFiber(), 1);
  EXPECT_EQ(state(srv, 0), fiber::kEnded);
  EXPECT_EQ(guest::read32(wake), 3u);
}

TEST_F(FiberTest, APassAdvancesTimeByOneAndPutsTheCallerBack) {
  const uint32_t srv = game::buFbrCreateServer(2);
  // A recognisable value in the current-server word, and one in FPSCR below, show that a pass
  // restores what its caller had.
  guest::write32(kCurrentServer, 0x8C0ABCD0);
  cpu::set_fpscr(0x00040001);
  pass(srv);
  pass(srv);
  EXPECT_EQ(guest::read32(srv + server::kTime), 2u);
  EXPECT_EQ(guest::read32(kCurrentServer), 0x8C0ABCD0u);
  EXPECT_EQ(cpu::fpscr, 0x00040001u);
}

} // namespace
