// Host commands as the driver receives them, batches of the queue, fades over
// vertical blanks, and the error trap.
#include <gtest/gtest.h>
#include <string>

#include "runtime/hw.h"
#include "sdk/sound/tests/fixture.h"

namespace soundtest {
namespace {

using namespace game::sound;

// Starts the library with the test driver and opens one MIDI port. A test can then call a library
// function, run frames() until the queued commands are delivered, and look at the entries the
// driver took.
class Commands : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(start(), 0u);
    frames(2);
    // The open call hands the port back through guest memory, so it is read while this frame still
    // holds the slot.
    carried::StackFrame frame(8);
    ASSERT_EQ(game::sdMidiOpen(gptr<uint32_t>(guest::sp)), 0u);
    port = game::SoundPort(guest::read32(guest::sp));
  }
  // The commands of one number the driver has taken, as entries.
  std::vector<Command> taken(uint8_t number) {
    std::vector<Command> out;
    for (const Command& c : driver_commands())
      if (c.bytes[0] == number)
        out.push_back(c);
    return out;
  }
  game::SoundPort port;
};

TEST_F(Commands, PortCommandsReachTheDriverAsTheirBytes) {
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSmsb, 0, 0x40000, 0x1000), 0u);
  EXPECT_EQ(game::sdMidiSeqPlay(port, 0, 5, 3), 0u);
  // 32 is refused, and the single play entry checked below shows that the refused call queued
  // nothing.
  EXPECT_EQ(game::sdMidiSeqPlay(port, 0, 5, 32), err::kArgument);
  EXPECT_EQ(game::sdMidiSeqSetSpeed(port, 100, 0), 0u);
  for (char v : {static_cast<char>(-128), static_cast<char>(0), static_cast<char>(127)})
    EXPECT_EQ(game::sdMidiSetVol_game(port, v, 0), 0);
  EXPECT_EQ(game::sdDrvMidiSetPitch(port, -1), 0u);
  frames(3);

  const std::vector<Command> play = taken(1);
  ASSERT_EQ(play.size(), 1u);
  const uint8_t number = guest::read8(port.addr);
  EXPECT_EQ(play[0].bytes[2], number);
  EXPECT_EQ(play[0].bytes[3], 0);
  EXPECT_EQ(play[0].bytes[4], 5);
  // The 3 passed to the play call arrives as 3 * 8 = 24.
  EXPECT_EQ(play[0].bytes[5], 24);
  const std::vector<Command> speed = taken(7);
  ASSERT_EQ(speed.size(), 1u);
  // Low byte first this is 0x8190, which is 0x8000 + 4 * 100. The pitch of -1 below likewise
  // arrives as 0x8000 - 1 = 0x7FFF.
  EXPECT_EQ(speed[0].bytes[4], 0x90);
  EXPECT_EQ(speed[0].bytes[5], 0x81);
  const std::vector<Command> volume = taken(5);
  ASSERT_EQ(volume.size(), 3u);
  // Volumes arrive offset by 128: -128 becomes 0x00, 0 becomes 0x80 and 127 becomes 0xFF.
  EXPECT_EQ(volume[0].bytes[3], 0x00);
  EXPECT_EQ(volume[1].bytes[3], 0x80);
  EXPECT_EQ(volume[2].bytes[3], 0xFF);
  const std::vector<Command> pitch = taken(8);
  ASSERT_EQ(pitch.size(), 1u);
  EXPECT_EQ(pitch[0].bytes[4], 0xFF);
  EXPECT_EQ(pitch[0].bytes[5], 0x7F);
}

TEST_F(Commands, BatchesGoAsEvenEntriesOfAtMost32) {
  const uint32_t before = driver_batches();
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(game::sdMidiSeqContinue(port), 0u);
  frames(2);
  ASSERT_EQ(driver_batches(), before + 1);
  // The DMA log's last entry: 4 entries of 16 bytes; the fourth is free.
  const uint32_t index = (guest::read32(kDmaLogIndex) + 255) % 256;
  EXPECT_EQ(guest::read32(kDmaLog + 32 * index + 12), 64u);
  // Logged batches lie 512 bytes apart after a 4-byte word, 32 entries of 16 bytes each, so +32 is
  // the third command and +48 the padding entry, whose number is 0.
  const uint32_t batch = kLog + 4 + 512 * before;
  EXPECT_EQ(sound_byte(batch + 32), 4);
  EXPECT_EQ(sound_byte(batch + 48), 0);

  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(game::sdMidiSeqContinue(port), 0u);
  frames(4);
  ASSERT_EQ(driver_batches(), before + 3);
  auto count = [](uint32_t b) {
    int n = 0;
    for (uint32_t e = 0; e < 32; ++e)
      n += sound_byte(kLog + 4 + 512 * b + 16 * e) == 4;
    return n;
  };
  EXPECT_EQ(count(before + 1), 32);
  EXPECT_EQ(count(before + 2), 8);
}

TEST_F(Commands, ParameterBytesPast13NeverReachTheDriver) {
  // Marks 16 bytes of the command's block. Only eight marks turn up in the entry, in bytes 8 to
  // 15, where the entry ends.
  for (uint32_t i = 4; i < 20; ++i)
    guest::write8(cmd::kStopAll + i, 0x5A);
  ASSERT_EQ(game::sdSndStopAll(), 0u);
  frames(2);
  const std::vector<Command> stop = taken(0x80);
  ASSERT_EQ(stop.size(), 1u);
  const uint8_t expected[16] = {0x80, 0xFF, 1, 1, 1, 1, 0, 0, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(stop[0].bytes[i], expected[i]) << i;
  EXPECT_EQ(game::sdSysHostCmdBufFlush(3), 0u);
}

TEST_F(Commands, TheGamesSetUpFlushesItsCommandsToTheDriver) {
  ASSERT_EQ(game::sdSysSetSlotNum(44, 20, 0), 0u);
  ASSERT_EQ(game::sdSndSetFxPrg(0, 0), 0u);
  EXPECT_EQ(game::sdSysHostCmdBufFlush(2), 0u);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWaiting), 0u);
  frames(2);
  const std::vector<Command> slots = taken(0x8D);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].bytes[2], 44);
  EXPECT_EQ(slots[0].bytes[3], 20);
  EXPECT_EQ(slots[0].bytes[4], 0);
  EXPECT_EQ(taken(0x84).size(), 1u);
  EXPECT_EQ(taken(0x82).size(), 1u);
  EXPECT_EQ(guest::read8(kWorkArea + wk::kShotSlots), 20);
}

TEST_F(Commands, AFadeOverTenVerticalBlanks) {
  ASSERT_EQ(game::sdMidiSetVol_game(port, 127, 160), 0);
  // 127 * 256 / 10 = 3251.2, cut to 3251: the value is kept in 1/256 units, and a time of 160
  // makes ten steps of 16.
  EXPECT_EQ(guest::read32(port.addr + port::kStep), 3251u);
  frames(13);
  std::vector<int> sent;
  for (const Command& c : taken(5))
    sent.push_back(c.bytes[3] - 128);
  // The first step gives 3251 / 256 = 12 and the tenth 32510 / 256 = 126, just short of the target
  // because the step was cut; an eleventh lands on 127.
  EXPECT_EQ(sent, (std::vector<int>{12, 25, 38, 50, 63, 76, 88, 101, 114, 126, 127}));
  EXPECT_EQ(guest::read32(port.addr + port::kStep), 0u);
  EXPECT_EQ(guest::read32(port.addr + port::kCurrent), 127u * 256);

  // The status readers see the fade in the flag bits.
  uint32_t flags = guest::sp - 16;
  ASSERT_EQ(game::sdMidiSetPan(port, -100, 320), 0u);
  EXPECT_EQ(game::sdMidiGetFlg(port, gptr<unsigned>(flags)), 0u);
  // With the volume fade over and the pan fade running, 0x10 is the only one of these four bits
  // set.
  EXPECT_EQ(guest::read32(flags) & 0x3C, 0x10u);
}

// A fade sends the driver a command only when the value's integer part
// changes, and ends exactly on its target, upwards and downwards.
TEST_F(Commands, AFadeSendsOnlyWholeStepsAndEndsOnItsTarget) {
  struct Case {
    int from, to, time;
  };
  for (const Case c : {Case{0, 3, 1600}, Case{100, 50, 160}, Case{90, 10, 112}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    ASSERT_EQ(game::sdMidiSetVol_game(port, static_cast<char>(c.from), 0), 0);
    frames(2);
    const size_t before = taken(5).size();
    ASSERT_EQ(game::sdMidiSetVol_game(port, static_cast<char>(c.to), c.time), 0);
    // What the driver must see, from the step the fade took.
    int32_t step = static_cast<int32_t>(guest::read32(port.addr + port::kStep));
    ASSERT_NE(step, 0);
    const int32_t target = c.to * 256;
    // The call itself takes the first step and sends its value even when the integer part is
    // unchanged: 0 to 3 in 1600 steps by 768 / 100 = 7, so its first command carries 0.
    int32_t value = c.from * 256 + step;
    std::vector<int> expected{value / 256};
    int blanks = 0;
    while (step != 0) {
      const int32_t old = value;
      value += step;
      // The step may not divide the distance, so a value that meets or passes the target is set to
      // it: steps of 7 reach 770 at the 110th and end on 768.
      if ((step < 0 && value <= target) || (step > 0 && value >= target)) {
        value = target;
        step = 0;
      }
      if (value / 256 != old / 256)
        expected.push_back(value / 256);
      ++blanks;
    }
    // The last step ends the fade: it rests on its target from then on.
    frames(blanks);
    EXPECT_EQ(guest::read32(port.addr + port::kStep), 0u);
    // Gives the last queued commands time to reach the driver, and would expose anything sent
    // after the fade's end.
    frames(3);
    std::vector<int> sent;
    const std::vector<Command> volume = taken(5);
    for (size_t i = before; i < volume.size(); ++i)
      sent.push_back(volume[i].bytes[3] - 128);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(guest::read32(port.addr + port::kStep), 0u);
    EXPECT_EQ(guest::read32(port.addr + port::kCurrent), static_cast<uint32_t>(target));
  }
}

TEST_F(Commands, ShortAndNegativeFadeTimes) {
  // Times below 16 make no full step, so the value jumps to 40 at once and no fade is left
  // running.
  for (int time : {1, 15}) {
    ASSERT_EQ(game::sdMidiSetVol_game(port, 40, time), 0) << time;
    EXPECT_EQ(guest::read32(port.addr + port::kCurrent), 40u * 256) << time;
    EXPECT_EQ(guest::read32(port.addr + port::kStep), 0u) << time;
  }
  const uint32_t waiting = guest::read32(kWorkArea + wk::kWaiting);
  // A negative time is refused with the target already stored, but the current value stays at 40
  // and no command is queued.
  EXPECT_EQ(game::sdMidiSetVol_game(port, 90, -16), static_cast<int>(err::kArgument));
  EXPECT_EQ(guest::read32(port.addr + port::kTarget), 90u * 256);
  EXPECT_EQ(guest::read32(port.addr + port::kCurrent), 40u * 256);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWaiting), waiting);
  frames(2);
  EXPECT_EQ(taken(5).size(), 2u);
}

// Runs without the driver and without frames(), so nothing drains the queue while it fills.
class Queue : public SoundTest {};

TEST_F(Queue, The513thWaitingCommandIsRefused) {
  ASSERT_EQ(game::sdLibInit(), 0u);
  for (int i = 0; i < 512; ++i)
    ASSERT_EQ(game::sdSndClearFxPrg(), 0u) << i;
  // The write index has wrapped to 0 after 512 entries, so it can't tell a full queue from an
  // empty one; the waiting count does.
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWriteIndex), 0u);
  EXPECT_EQ(game::sdSndClearFxPrg(), err::kFull);
  EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C0507ACu);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWaiting), 512u);
}

class ErrorTrap : public SoundTest {};

TEST_F(ErrorTrap, LastErrorAndOneCallbackPerReport) {
  // Called before sdLibInit, yet the error words are still written.
  EXPECT_EQ(game::sdSndStopAll(), err::kNotReady);
  EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C050960u);
  EXPECT_EQ(guest::read32(kLastErrorCode), err::kNotReady);

  ASSERT_EQ(game::sdLibInit(), 0u);
  constexpr uint32_t kCallback = 0x8C0E0000;
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  testkit::DispatchDouble callback(kCallback);
  callback.answers([&](const CallArgs&) {
    // Copies the error words during the callback, since the next report overwrites them.
    seen.emplace_back(guest::read32(kLastErrorFunction), guest::read32(kLastErrorCode));
    return CallResult{};
  });
  ASSERT_EQ(game::sdSysSetErrCallback(kCallback), 0u);
  EXPECT_EQ(game::sdSndSetPanMode(2), err::kArgument);
  // A failing block check is reported under the check, then under the getter.
  EXPECT_EQ(game::sdMemBlkGetStat(0, gptr<uint32_t>(kData)), err::kNullHandle);
  // One report comes from the pan mode and two from the block getter; the refusal before the
  // callback was set isn't among them.
  ASSERT_EQ(callback.calls().size(), 3u);
  for (const auto& c : callback.calls())
    EXPECT_EQ(c.words[0], 0u);
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {0x8C0508E4, err::kArgument}, {0x8C04F4A8, err::kNullHandle}, {0x8C050244, err::kNullHandle}};
  EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace soundtest
