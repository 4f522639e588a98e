// The driver front's exit: its waits on the timer and the Maple DMA keep the
// clock moving, and one that never ends is said once and stops at the frame
// limit of the run.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/hw.h"
#include "sdk/peripheral/tests/fixture.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;
using W = std::vector<uint32_t>;

// A frame limit: the vertical-blank callback stops the run after this many.
int frames_left = -1;

class Exit : public PeripheralTest {
protected:
  void SetUp() override {
    PeripheralTest::SetUp();
    static const bool registered = [] {
      hw::on_vblank([] {
        if (frames_left > 0 && --frames_left == 0)
          throw StopRun("frame limit");
      });
      return true;
    }();
    (void)registered;
    frames_left = -1;
    game::syTmrInit();
    EXPECT_EQ(game::kdInitSystem(kReceive, kSend), 0);
    game::kdVbInHandler(); // a frame in flight, its transfer ended
    guest::write32(kMapleStart, 0);
  }
  void TearDown() override {
    frames_left = -1;
    PeripheralTest::TearDown();
  }
};

TEST_F(Exit, ResetsArePlacedTheBusIsStoppedAndTheRecordsCleared) {
  guest::write_float(kKdExitWait, 1000.0f);
  guest::write32(kKdDevices, 0x01010101);
  const uint64_t start = hw::now();
  game::kdExitSystem();
  // The resets' send left the start bit set: the exit waited 100,001 timer
  // counts of 1.28 us.
  EXPECT_GE(hw::now() - start, hw::kClockHz / 8);
  EXPECT_EQ(guest::read32(kMapleStart), 0u);
  EXPECT_EQ(guest::read32(kMapleEnable), 0u);
  EXPECT_EQ(guest::read32(kMapleControl), kDefaultControl);
  EXPECT_EQ(guest::read32(kMapleCommandTable), 0x0CFF0000u);
  EXPECT_EQ(guest::read32(kKdDevices), 0u);
  EXPECT_EQ(guest::read32(kLevel4NormalMask) & 0x3000, 0u);
  // The resets went into the list that the last send handed over.
  const W sent = words(work_word(wa::last_send), 4);
  EXPECT_EQ(sent, (W{0x00000300, 0x00010300, 0x00020300, 0x00030300}));
}

TEST_F(Exit, AWaitThatCannotEndIsSaidOnceAndEndsAtTheFrameLimit) {
  guest::write_float(kKdExitWait, std::nanf(""));
  frames_left = 400;
  testing::internal::CaptureStderr();
  EXPECT_THROW(game::kdExitSystem(), StopRun);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "peripheral: still waiting for the Maple driver's exit delay after 5 s\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line));
}

} // namespace
