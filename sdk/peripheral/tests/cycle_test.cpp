// The driver front's frame cycle on synthetic answers: the test plays the
// Maple DMA, writing each unit's answer into the bank the frame used and
// clearing the start bit before the DMA-end handler runs.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "sdk/peripheral/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;
using W = std::vector<uint32_t>;

constexpr uint32_t kCallback = 0x8C0A0000;

class Cycle : public PeripheralTest {
protected:
  void SetUp() override {
    PeripheralTest::SetUp();
    EXPECT_EQ(game::kdInitSystem(kReceive, kSend), 0);
  }

  static uint32_t answer_area(uint32_t unit) { return receive_area(unit, work_word(wa::receive_bank) ^ 1); }
  static uint32_t bus_device(uint32_t unit) { return kWorkArea + wa::devices + kDeviceSize * unit; }
  static uint32_t port_status_address(uint32_t port) { return kWorkArea + wa::ports + kPortStatusSize * port; }

  // Nothing answers, then the given units do.
  static void play_dma(const std::vector<std::pair<uint32_t, W>>& answers) {
    for (uint32_t unit = 0; unit < 24; ++unit)
      if (guest::read8(kWorkArea + wa::enable + unit) != 0)
        guest::write32(answer_area(unit), 0xFFFFFFFF);
    for (const auto& a : answers)
      put_words(answer_area(a.first), a.second);
    guest::write32(kMapleStart, 0);
  }

  // A main unit's device status: a controller called "Test Pad", sub-units as
  // the sender bits say.
  static W device_status(uint8_t sender) {
    uint8_t data[112] = {0, 0, 0, 1, 0xFE, 0x06, 0x0F, 0x00};
    data[16] = 0xFF;
    data[17] = 0x05;
    std::memset(data + 18, ' ', 30);
    std::memcpy(data + 18, "Test Pad", 8);
    std::memcpy(data + 48, "Licence", 7);
    data[108] = 0xAE;
    data[109] = 0x01;
    data[110] = 0xF4;
    data[111] = 0x01;
    W w = {5u | uint32_t{sender} << 16 | 28u << 24};
    for (uint32_t i = 0; i < 112; i += 4) {
      uint32_t v;
      std::memcpy(&v, data + i, 4);
      w.push_back(v);
    }
    return w;
  }

  static std::string text(uint32_t address, uint32_t length) {
    std::string s;
    for (uint32_t i = 0; i < length; ++i)
      s.push_back(static_cast<char>(guest::read8(address + i)));
    return s;
  }
};

TEST_F(Cycle, AFrameIsSentAndItsAnswersBecomeDeviceState) {
  // The start: handlers on the three chains, the first list of device
  // requests to the enabled main units.
  EXPECT_EQ(words(kKdVbInId, 2), (W{1, 2}));
  EXPECT_EQ(guest::read32(kKdVbOverId), 3u);
  EXPECT_EQ(game::kdGetGunLatchedPort(), -1);
  EXPECT_EQ(text(kWorkArea + wa::infos + 20, 32), std::string("(none)") + std::string(25, ' ') + '\0');
  game::kdSetCallback(0, game::MapleWord(kCallback), game::MapleWord(1)); // unit 0's device request has id 1
  testkit::DispatchDouble callback(kCallback);

  {
    // The send writes the front's and the driver's words and the list it adds
    // its automatic commands to, nothing else.
    const testkit::WriteSet writes;
    game::kdVbInHandler();
    for (const testkit::ByteRange& r : writes.changes())
      EXPECT_TRUE((r.address >= kKdSystemInfo && r.address + r.length <= 0x8C1120D8) ||
                  (r.address >= kSend && r.address + r.length <= kSend + 0x6000))
          << std::hex << r.address << " +" << r.length;
  }
  EXPECT_EQ(guest::read32(kKdSystemInfo + sys::sends), 1u);
  EXPECT_EQ(work_word(wa::ready), 0u);
  EXPECT_EQ(guest::read32(kMapleStart) & 1, 1u);
  EXPECT_EQ(guest::read32(kMapleCommandTable), (kSend & 0x0FFFFFFF) | 0);
  EXPECT_EQ(game::mpdrv_frame_send(game::MapleWord(0), game::MapleWord(0), game::MapleWord(0), game::MapleWord(0)), -3);

  play_dma({{0, device_status(0x20)}});
  const testkit::WriteSet writes;
  game::kdDmaEndHandler0();
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_TRUE((r.address >= 0x8C1108F4 && r.address + r.length <= 0x8C1120D8) ||
                (r.address >= kFbrMainSysTbl - 0x400 && r.address + r.length <= kFbrMainSysTbl))
        << std::hex << r.address << " +" << r.length;
  EXPECT_EQ(work_word(wa::ready), 1u);
  EXPECT_EQ(guest::read32(kKdSystemInfo + sys::receives), 1u);

  // Unit 0 connected, its information built, the change flagged.
  const uint32_t info = kWorkArea + wa::infos;
  EXPECT_EQ(guest::read32(info), 1u);
  EXPECT_EQ(guest::read32(info + 4), 0x000F06FEu);
  EXPECT_EQ(words(info + 16, 1), W{0x0101FF01});
  EXPECT_EQ(text(info + 20, 32), std::string("Test Pad") + std::string(22, ' ') + std::string(2, '\0'));
  EXPECT_EQ(text(info + 52, 8), std::string("Licence") + '\0');
  EXPECT_EQ(guest::read16(info + 116), 0x01AE);
  EXPECT_EQ(guest::read16(info + 118), 0x01F4);
  EXPECT_EQ(guest::read8(bus_device(0) + dev::connected), 1);
  EXPECT_EQ(game::kdIsChanged(0), 1);
  EXPECT_EQ(guest::read8(bus_device(0) + dev::periodic), 9);
  EXPECT_EQ(guest::read8(bus_device(6) + dev::periodic), 1);
  EXPECT_EQ(game::kdGetStatus(0, 1), 1);
  const uint32_t front = game::kdGetDevice(0);
  EXPECT_EQ(words(front, 2), (W{0x00010001, 0x1C200005}));
  EXPECT_EQ(guest::read8(port_status_address(0)), 0x20);
  EXPECT_EQ(guest::read8(port_status_address(0) + 2), 0x20);
  // The callback ran once, with the unit, the id, its records and the floats.
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[0], 0u);
  EXPECT_EQ(callback.calls()[0].words[1], 1u);
  EXPECT_EQ(callback.calls()[0].words[2], front);
  EXPECT_EQ(callback.calls()[0].words[3], info);
  EXPECT_EQ(guest::read32(kKdCallbacks + 12 + 8), 0u);

  // The next send asks unit 0 for its condition and the others again for
  // their status; the acknowledged change clears at the next receive.
  game::kdRecognizeChanged(0);
  game::kdVbInHandler();
  const W l = words(work_word(wa::last_send), 4);
  EXPECT_EQ(l[2] & 0xFF, 9u);
  EXPECT_EQ(l[3], 0x01000000u);
  play_dma({{0, {0x08u | 0x20u << 16 | 3u << 24, 0x01000000, 0xFFFFFFFB, 0x80800000}}});
  game::kdDmaEndHandler0();
  EXPECT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(game::kdIsChanged(0), 0);
  EXPECT_EQ(guest::read8(front + 4), 8);
  EXPECT_EQ(guest::read32(front + 8), receive_area(0, 1));
}

TEST_F(Cycle, APortThatFallsSilentIsToleratedForTheRootPlayCount) {
  set_work_word(wa::receive_bank, 1); // the answers lie in bank 0
  play_dma({{0, device_status(0x20)}});
  EXPECT_EQ(game::mpdrv_check_port(0), 0);
  guest::write32(answer_area(0), 0xFFFFFFFF);
  for (int frame = 1; frame <= 5; ++frame) {
    EXPECT_EQ(game::mpdrv_check_port(0), 0) << frame;
    EXPECT_EQ(guest::read8(port_status_address(0)), 0x20) << frame;
  }
  EXPECT_EQ(game::mpdrv_check_port(0), -1);
  EXPECT_EQ(guest::read8(port_status_address(0)), 0);
  EXPECT_EQ(guest::read8(port_status_address(0) + 3), 0x20);
}

TEST_F(Cycle, ASubUnitThatNeverAnswersIsGivenUpAfterTenRequests) {
  int requests = 0;
  for (int frame = 0; frame < 16; ++frame) {
    game::kdVbInHandler();
    if (guest::read8(bus_device(1) + dev::in_flight) == 1)
      ++requests;
    play_dma({{0, device_status(0x21)}});
    game::kdDmaEndHandler0();
  }
  EXPECT_EQ(requests, 10);
  EXPECT_EQ(guest::read8(bus_device(1) + dev::periodic), 255);
  EXPECT_EQ(guest::read8(bus_device(1) + dev::connected), 0);
}

TEST_F(Cycle, BeforeAStartTheSendDoesNothing) {
  guest::write32(kKdStarted, 0);
  const testkit::WriteSet writes;
  EXPECT_EQ(
      game::kdSendFrame(game::MapleWord(0), game::MapleWord(0), game::MapleWord(0), game::MapleWord(0), 0, 0, 0, 0), 0);
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
}

TEST_F(Cycle, TheGunTriggerSendsAGunFrameAfterTheDmaEnd) {
  game::kdVbInHandler();
  play_dma({});
  game::kdSetGunTrigger(2);
  game::kdDmaEndHandler0();
  EXPECT_EQ(guest::read32(kKdGunCommand), 0x80020200u);
  EXPECT_EQ(guest::read32(kKdGunInFlight), 1u);
  EXPECT_EQ(guest::read32(kMapleCommandTable), 0x0C110EA0u);
  EXPECT_EQ(guest::read32(kKdGunPending), 3u);
  // The gun frame's own DMA end only clears the flag.
  guest::write32(kMapleStart, 0);
  game::kdDmaEndHandler0();
  EXPECT_EQ(guest::read32(kKdGunInFlight), 0u);
  EXPECT_EQ(guest::read32(kKdGunDmaEnds), 1u);
  // The next send latches the port and the position.
  guest::write32(kGunLatch, 0x00AB0123);
  game::kdVbInHandler();
  EXPECT_EQ(game::kdGetGunLatchedPort(), 2);
  EXPECT_EQ(guest::read32(kKdGunX), 0x123u);
  EXPECT_EQ(guest::read32(kKdGunY), 0xABu);
}

TEST_F(Cycle, SixtyOneFailedSendsForceAReceive) {
  game::kdVbInHandler(); // a frame in flight, never ended
  ASSERT_EQ(guest::read32(kKdSystemInfo + sys::sends), 1u);
  for (int i = 0; i < 61; ++i)
    game::kdVbInHandler(); // nothing was received: -3 each time
  EXPECT_EQ(guest::read32(kKdForcedReceives), 1u);
  EXPECT_EQ(guest::read32(kKdFailedInARow), 0u);
  EXPECT_EQ(guest::read32(kKdSystemInfo + sys::failed_sends), 61u);
}

} // namespace
