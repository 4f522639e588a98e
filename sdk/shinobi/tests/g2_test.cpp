// The G2 bus: CPU transfers with their FIFO waits, and the DMA channels up to
// the end handler reached through the interrupt table and the chains.
#include <cstdint>
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

class G2 : public ShinobiTest {
protected:
  // The order matters: the G2 start hangs its end handlers in the chains, which in turn are
  // reached through the interrupt table.
  void SetUp() override {
    ShinobiTest::SetUp();
    game::syIntInit(0x80000000, kInterruptStack);
    game::syChainInit();
    game::syG2SysInit();
  }
  // Some tests lower the interrupt mask, so it goes back to 15 before the handlers and chains are
  // taken down in reverse order of their start.
  void TearDown() override {
    cpu::sr = 0x400000F0;
    game::syG2SysFinish();
    game::syChainFinish();
    ShinobiTest::TearDown();
  }
  static uint32_t waits() { return guest::read32(kG2Record + kG2FifoWaits); }
  static uint32_t aica_waits() { return guest::read32(kG2Record + kG2AicaFifoWaits); }
  // The channel records follow the first word of the G2 record, one after the other.
  static uint32_t channel(uint32_t n) { return kG2Record + 4 + kChannelRecordSize * n; }
};

TEST_F(G2, StartUpFillsTheRecordAndHangsTheEndHandlers) {
  EXPECT_EQ(guest::read32(kG2RecordWord), kG2Record);
  EXPECT_EQ(guest::read32(kG2DmaProtectValue), 0x4659404Fu);
  // Bits 15 to 18, one end interrupt for each of the four channels, are enabled at level 4.
  EXPECT_EQ(guest::read32(kIml4Nrm), 0xFu << 15);
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(guest::read32(channel(n) + kChNumber), n);
    EXPECT_EQ(guest::read32(channel(n) + kChThree), 3u);
    EXPECT_NE(guest::read32(channel(n) + kChChainId), 0u);
  }
}

TEST_F(G2, CpuTransfersWaitForTheFifos) {
  guest::write32(kData, 0x11223344);
  game::syG2Write(kData, 0xA0800100, 4, 1, 0, 0, 99);
  EXPECT_EQ(guest::read32(0xA0800100), 0x11223344u);
  // A single word costs one wait on the sound FIFO and two on the G2 FIFO, one of them beyond the
  // group's own.
  EXPECT_EQ(waits(), 2u);
  EXPECT_EQ(aica_waits(), 1u);
  game::syG2Write(kData, 0xA0800200, 4, 17, 0, 1, 0); // one source word into 17
  EXPECT_EQ(guest::read32(0xA0800200 + 4 * 16), 0x11223344u);
  // The 17 words add three sound waits and four G2 waits, which fits groups of eight words (8, 8
  // and 1) plus the one extra G2 wait.
  EXPECT_EQ(waits(), 2u + 4);
  EXPECT_EQ(aica_waits(), 1u + 3);
  game::syG2Read(0xA0800100, kData + 8, 4, 1, 0, 0, 0);
  EXPECT_EQ(guest::read32(kData + 8), 0x11223344u);
  EXPECT_EQ(aica_waits(), 5u);
  game::syG2Read(0xA0600004, kData + 12, 1, 1, 0, 0, 0); // outside the sound area
  game::syG2Write(kData, 0xA0800300, 3, 4, 1, 1, 0);     // no such unit: nothing moves
  EXPECT_EQ(guest::read32(0xA0800300), 0u);
  EXPECT_EQ(waits(), 6u + 3);
  // Only the read from sound memory raised this count, from 4 to 5; neither the read outside the
  // sound area nor the refused write did.
  EXPECT_EQ(aica_waits(), 5u);
  // The transfers leave the caller's interrupt mask as it was and no DMA suspended.
  EXPECT_EQ(cpu::sr & 0xF0, 0xF0u);
  EXPECT_EQ(guest::read32(kG2DmaSuspended), 0u);
}

TEST_F(G2, ChannelRecords) {
  EXPECT_EQ(game::syG2DmaOpen(kData, 1), 0u);
  const uint32_t h = guest::read32(kData);
  EXPECT_EQ(h, channel(1));
  // Opening an open channel fails and also overwrites the caller's handle with 0, which is why h
  // was read out before.
  EXPECT_EQ(game::syG2DmaOpen(kData, 1), 0x90101u);
  EXPECT_EQ(guest::read32(kData), 0u);
  game::syG2DmaSetPrm(static_cast<int32_t>(h), 0x00800020, 0x8C123456, 100, 0, 0, 0, kHandlerA, 5);
  EXPECT_EQ(guest::read32(h + kChG2Address), 0x00800020u);
  // The RAM address loses its segment bits and is rounded down to 32 bytes. The length is rounded
  // down too, from 100 to 96 = 0x60, with bit 31 set on top.
  EXPECT_EQ(guest::read32(h + kChRamAddress), 0x0C123440u);
  EXPECT_EQ(guest::read32(h + kChLength), 0x80000060u);
  EXPECT_EQ(guest::read32(h + kChDirection), 0u);
  EXPECT_EQ(game::syG2DmaClose(static_cast<int32_t>(h)), 0u);
  EXPECT_EQ(game::syG2DmaClose(static_cast<int32_t>(h)), 0x90102u);
}

TEST_F(G2, TransferEndCallsTheCallbackThroughTheChains) {
  testkit::DispatchDouble callback(kHandlerA);
  game::syG2DmaOpen(kData, 2);
  const uint32_t h = guest::read32(kData);
  game::syG2DmaSetPrm(static_cast<int32_t>(h), 0x00800000, 0x8C200000, 0x1000, 0, 0, 0, kHandlerA, 0x1234);
  EXPECT_EQ(game::syG2DmaTrigger(gptr<int>(h), 1), 0u);
  EXPECT_EQ(guest::read32(h + kChSelect), 0u); // select bit 1 goes to the register only
  // A channel that is still busy refuses a second trigger.
  EXPECT_EQ(game::syG2DmaTrigger(gptr<int>(h), 0), 0x90180u);
  // Up to here mask 15 has kept the end interrupt out. With the mask at 0, hw::sleep() lets the
  // hardware run until the interrupt arrives, and the loop limit keeps a lost one from hanging the
  // test.
  cpu::sr = 0x40000000;
  for (int i = 0; i < 1000 && callback.calls().empty(); ++i)
    hw::sleep();
  ASSERT_EQ(callback.calls().size(), 1u);
  const auto& call = callback.calls()[0];
  EXPECT_EQ(call.words[0], 0x1234u);
  // 0x20000 is bit 17, the end interrupt of channel 2 (15 + 2).
  EXPECT_EQ(call.words[1], 0x20000u);
  EXPECT_EQ(call.words[2], kG2RecordWord);
  // The counters are one word per channel, so channel 2 is at offset 8.
  EXPECT_EQ(guest::read32(kG2Record + kG2Started + 8), 1u);
  EXPECT_EQ(guest::read32(kG2Record + kG2Ended + 8), 1u);
  EXPECT_EQ(guest::read32(h + kChBusy), 0u);
  EXPECT_EQ(guest::read32(h + kChEndedFlag), 1u);
  // A transfer past the end of sound memory: the engine clips it, and it ends.
  game::syG2DmaSetPrm(static_cast<int32_t>(h), 0x009FFFC0, 0x8C200000, 0x400, 0, 0, 0, kHandlerA, 0x1234);
  // The start address leaves 64 bytes before sound memory ends at 0x00A00000, against 0x400
  // requested. The trigger is accepted because the first end cleared the busy word.
  EXPECT_EQ(game::syG2DmaTrigger(gptr<int>(h), 0), 0u);
  for (int i = 0; i < 1000 && callback.calls().size() < 2; ++i)
    hw::sleep();
  EXPECT_EQ(callback.calls().size(), 2u);
}

TEST_F(G2, StopEndsWithoutTheCallback) {
  testkit::DispatchDouble callback(kHandlerA);
  game::syG2DmaOpen(kData, 0);
  const uint32_t h = guest::read32(kData);
  game::syG2DmaSetPrm(static_cast<int32_t>(h), 0x00800000, 0x8C200000, 0x20000, 0, 0, 0, kHandlerA, 0);
  game::syG2DmaTrigger(gptr<int>(h), 0);
  // The stop follows the trigger with no hw::sleep() between them and interrupts still masked, so
  // the transfer cannot have reported its end first.
  game::syG2DmaStop(gptr<unsigned int>(h));
  EXPECT_EQ(guest::read32(h + kChEndedFlag), 1u);
  EXPECT_EQ(guest::read32(kG2Record + kG2Stopped), 1u);
  // Interrupts are let in and the hardware runs on, so that a late end interrupt would show up as
  // a callback.
  cpu::sr = 0x40000000;
  for (int i = 0; i < 50; ++i)
    hw::sleep();
  EXPECT_TRUE(callback.calls().empty());
}

} // namespace
