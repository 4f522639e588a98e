// Fibers: the start that makes the program fiber 0, creation in caller memory,
// deletion, and a switch that saves into the outgoing table and returns.
#include <cstdint>
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

using game::SyFbrS_INFO_tag;

class Fibers : public ShinobiTest {
protected:
  void SetUp() override {
    ShinobiTest::SetUp();
    cpu::sr = 0x40000030; // mask 3
    ASSERT_EQ(game::syFbrInitEx(gptr<void>(kFiberTable), 16, gptr<void>(kInterruptStack), gptr<void>(0)), kFiberTable);
  }
};

TEST_F(Fibers, StartMakesTheProgramFiberZero) {
  EXPECT_EQ(guest::read32(kFiberTable), kFbrMainSysTbl);
  EXPECT_EQ(cpu::gbr, kFbrMainSysTbl);
  EXPECT_EQ(game::syFbrGetMainFiber(), kFiberTable);
  EXPECT_EQ(game::syFbrGetMaxFiber(), 16);
  EXPECT_EQ(guest::read32(kFbrMainSysTbl + 8), 0xE000F040u); // the queues' window of its image
  EXPECT_EQ(cpu::sr & 0xF0, 0x30u);                          // the critical section gave the mask back
  EXPECT_EQ(game::syFbrConvertThreadToFiber(gptr<void>(0)), 0u);
  EXPECT_EQ(guest::read32(kFiberTable + 8), 0u);
}

TEST_F(Fibers, CreateAndDelete) {
  EXPECT_EQ(game::syFbrGetSysTblPtr(0x8C200000, 0x1000), 0x8C200C00u);
  EXPECT_EQ(game::syFbrGetSysTblPtr(0x8C200000, 0x400), 0u);
  const uint32_t f =
      game::syFbrCreateFiber(gptr<void>(0x8C200000), 0x1000, gptr<game::code>(kHandlerA), gptr<void>(0x77));
  EXPECT_EQ(f, kFiberTable + 8);
  EXPECT_EQ(guest::read32(0x8C200C00 + 304), 0x77u); // r4: the data word
  EXPECT_EQ(guest::read32(0x8C200C00 + 356), kHandlerA);
  EXPECT_EQ(game::syFbrDeleteFiber(gptr<SyFbrS_INFO_tag>(kFiberTable)), -1); // the current one
  EXPECT_EQ(game::syFbrDeleteFiber(gptr<SyFbrS_INFO_tag>(f)), 0);
  EXPECT_EQ(guest::read32(f), 0u);
  for (uint32_t slot = 1; slot < 16; ++slot)
    guest::write32(kFiberTable + 8 * slot, 0x8C280000);
  guest::write32(0x8C210C00 + 304, 0);
  EXPECT_EQ(game::syFbrCreateFiber(gptr<void>(0x8C210000), 0x1000, gptr<game::code>(kHandlerA), gptr<void>(5)), 0u);
  EXPECT_EQ(guest::read32(0x8C210C00 + 304), 5u); // the table is written all the same
}

TEST_F(Fibers, SwitchSavesAndReturnsWithTheTargetsMessage) {
  testkit::DispatchDouble callback(kHandlerB);
  game::syFbrSetCallback(gptr<game::code>(kHandlerB));
  const uint32_t f = game::syFbrCreateFiber(gptr<void>(0x8C200000), 0x1000, gptr<game::code>(kHandlerA), gptr<void>(0));
  guest::write32(0x8C200C00 + 20, 0x4D534721); // its message word
  EXPECT_EQ(game::syFbrSwitchToFiber(gptr<SyFbrS_INFO_tag>(f)), 0x4D534721u);
  EXPECT_EQ(game::syFbrGetCurrentFiber(), f);
  EXPECT_EQ(cpu::gbr, 0x8C200C00u);
  EXPECT_EQ(cpu::sr & 0xF0, 0xF0u);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[0], kFiberTable);
  EXPECT_EQ(callback.calls()[0].words[1], f);
  EXPECT_EQ(guest::read32(kFbrMainSysTbl + 360), kFbrMainSysTbl); // the outgoing GBR saved
}

} // namespace
