// The sound server's slot states, the driver's ports left unopened: their
// status words are set here as the driver would report them.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "frontend/tweaks.h"
#include "game/core/tests/fixture.h"
#include "runtime/hw.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/tests/support.h"
#include "services/gdfs.h"
#include "testkit/frame_driver.h"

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

// The started game's server on the sound library's test driver: the commands
// a slot's start becomes, as the driver takes them from the ports the
// start-up opened.
class ServerOnTheDriver : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
    tweaks::reset_state();
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
  // Frames of the sound library's vertical-blank server, which hands the
  // queued commands to the driver.
  static void serve(int frames) {
    for (int i = 0; i < frames; ++i) {
      game::sdSysVsyncServer();
      const uint64_t next = hw::frames() + 1;
      while (hw::frames() < next)
        hw::sleep();
    }
  }
  // The commands of one number the driver has taken since `from`.
  static std::vector<soundtest::Command> taken(std::size_t from, uint8_t number) {
    std::vector<soundtest::Command> out;
    const std::vector<soundtest::Command> all = soundtest::driver_commands();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].bytes[0] == number)
        out.push_back(all[i]);
    return out;
  }
};

TEST_F(ServerOnTheDriver, SlotStartsBecomeThePortsPlayVolumeAndPanCommands) {
  testkit::GameBoot boot(*image);
  ASSERT_EQ(boot.started(), Started::running);
  // The banks a sound list would have loaded: sequences of bank 1, effects of
  // bank 2.
  using game::sound::kTagSmsb, game::sound::kTagSosb;
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSmsb, 1, 0x40000, 0x1000), 0u);
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSosb, 2, 0x50000, 0x1000), 0u);
  serve(3);
  const std::size_t before = soundtest::driver_commands().size();

  struct Start {
    uint32_t slot, port_record;
    uint8_t bank, index, priority;
    int8_t level, pan;
  };
  const Start starts[] = {{kSequenceSlots + kSoundSlotSize * 2, kMidiPorts + 32 * 2, 1, 4, 3, 100, -20},
                          {kEffectSlots + kSoundSlotSize * 5, kShotPorts + 32 * 5, 2, 7, 1, -90, 30}};
  for (const Start& s : starts) {
    guest::write8(s.slot + kSlotState, 2);
    guest::write8(s.slot + kSlotBank, s.bank);
    guest::write8(s.slot + kSlotIndex, s.index);
    guest::write8(s.slot + kSlotPriority, s.priority);
    guest::write8(s.slot + kSlotLevel, static_cast<uint8_t>(s.level));
    guest::write8(s.slot + kSlotPan, static_cast<uint8_t>(s.pan));
  }
  game::soundServer_game();
  serve(3);

  // Sequence: stop, play, volume, pan; effect: play, volume, pan; each on
  // its slot's own port.
  struct Numbers {
    uint8_t stop, play, volume, pan;
  };
  const Numbers numbers[] = {{2, 1, 5, 6}, {0, 17, 21, 22}};
  for (uint32_t k = 0; k < 2; ++k) {
    const Start& s = starts[k];
    const uint8_t port = guest::read8(guest::read32(s.port_record));
    if (numbers[k].stop != 0) {
      const auto stop = taken(before, numbers[k].stop);
      ASSERT_EQ(stop.size(), 1u) << k;
      EXPECT_EQ(stop[0].bytes[2], port);
    }
    const auto play = taken(before, numbers[k].play);
    ASSERT_EQ(play.size(), 1u) << k;
    EXPECT_EQ(play[0].bytes[2], port);
    EXPECT_EQ(play[0].bytes[3], s.bank);
    EXPECT_EQ(play[0].bytes[4], s.index);
    EXPECT_EQ(play[0].bytes[5], 8 * s.priority);
    const auto volume = taken(before, numbers[k].volume), pan = taken(before, numbers[k].pan);
    ASSERT_EQ(volume.size(), 1u) << k;
    ASSERT_EQ(pan.size(), 1u) << k;
    EXPECT_EQ(volume[0].bytes[2], port);
    EXPECT_EQ(volume[0].bytes[3], static_cast<uint8_t>(s.level) ^ 0x80);
    EXPECT_EQ(pan[0].bytes[2], port);
    EXPECT_EQ(pan[0].bytes[3], static_cast<uint8_t>(s.pan) ^ 0x80);
    EXPECT_EQ(guest::read8(s.slot + kSlotState), 1);
  }
}

TEST(CoreRows, TheDispatchTableHoldsNoPairOfClashingRows) { EXPECT_EQ(bridge::check_dispatch_table(), ""); }

} // namespace
