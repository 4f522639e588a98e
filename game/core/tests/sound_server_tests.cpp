// The sound server's slot states, the driver's ports left unopened: their
// status words are set here as the driver would report them.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "frontend/tweaks.h"
#include "game/core/tests/fixture.h"

namespace {

using namespace coretest;
using namespace game::core;

class ServerTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    tweaks::reset_state();
    for (uint32_t i = 0; i < 8 * 14; ++i)
      guest::write8(kSequenceSlots + i, 0);
    for (uint32_t i = 0; i < 20 * 14; ++i)
      guest::write8(kEffectSlots + i, 0);
    for (uint32_t i = 0; i < 8 * 32; i += 4)
      guest::write32(kMidiPorts + i, 0);
    for (uint32_t i = 0; i < 20 * 32; i += 4)
      guest::write32(kShotPorts + i, 0);
  }
  static uint32_t seq(uint32_t i) { return kSequenceSlots + 14 * i; }
  static uint32_t fx(uint32_t i) { return kEffectSlots + 14 * i; }
  static void reports(uint32_t record, bool on) { guest::write32(record + 28, on ? 1 : 0); }
  static uint8_t state(uint32_t slot) { return guest::read8(slot + kSlotState); }
};

TEST_F(ServerTest, ASequenceStartsPlaysPausesResumesAndEnds) {
  guest::write8(seq(3) + kSlotState, 2);
  game::soundServer_game();
  EXPECT_EQ(state(seq(3)), 1);
  EXPECT_EQ(guest::read16(seq(3) + kSlotAge), 0);
  const uint32_t record = kMidiPorts + 32 * 3;
  reports(record, false);
  game::soundServer_game(); // not yet taken up by the driver: not taken for ended
  EXPECT_EQ(state(seq(3)), 1);
  EXPECT_EQ(guest::read8(seq(3) + kSlotStarted), 0);
  reports(record, true);
  game::soundServer_game();
  EXPECT_EQ(guest::read8(seq(3) + kSlotStarted), 1);
  reports(record, false); // ends while a pause is asked: paused, not freed
  guest::write8(seq(3) + kSlotPause, 1);
  game::soundServer_game();
  EXPECT_EQ(state(seq(3)), 3);
  EXPECT_EQ(guest::read16(seq(3) + kSlotAge), 3);
  game::soundServer_game();
  EXPECT_EQ(state(seq(3)), 3);
  guest::write8(seq(3) + kSlotPause, 0);
  game::soundServer_game();
  EXPECT_EQ(state(seq(3)), 1);
  game::soundServer_game();
  EXPECT_EQ(state(seq(3)), 0);
}

TEST_F(ServerTest, AFadingEffectIgnoresPauseRequests) {
  const uint32_t record = kShotPorts + 32 * 4;
  guest::write8(fx(4) + kSlotState, 2);
  guest::write8(fx(4) + kSlotFading, 1);
  game::soundServer_game();
  EXPECT_EQ(guest::read8(fx(4) + kSlotFading), 0); // a new start is not fading
  reports(record, true);
  game::soundServer_game();
  guest::write8(fx(4) + kSlotFading, 1);
  guest::write8(fx(4) + kSlotPause, 1);
  game::soundServer_game();
  EXPECT_EQ(state(fx(4)), 1);
  guest::write8(fx(4) + kSlotFading, 0);
  game::soundServer_game();
  EXPECT_EQ(state(fx(4)), 3); // muted
  guest::write8(fx(4) + kSlotPause, 0);
  game::soundServer_game();
  EXPECT_EQ(state(fx(4)), 1);
}

TEST(CoreRows, TheDispatchTableHoldsNoPairOfClashingRows) { EXPECT_EQ(bridge::check_dispatch_table(), ""); }

} // namespace
