// Interrupt handler chains and the callback registry: the video code
// exchange, priority order, the priority-16 mask bits and table slots, and
// deletions at the edges.
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

class Chains : public ShinobiTest {
protected:
  void SetUp() override {
    ShinobiTest::SetUp();
    game::syIntInit(0x80000000, kInterruptStack);
    game::syChainInit();
  }
  static void master(uint32_t code) { game::syChainMasterHandler(static_cast<short>(code), 5, 6, 7, 0, 0, 0, 0); }
  testkit::DispatchDouble handler{kHandlerA};
  std::vector<uint32_t> arguments() const { return first_words(handler); }
};

TEST_F(Chains, VideoCodesAreExchangedOnRegistration) {
  // Each of the six video codes is registered with its own code as the tag;
  // the master handler's call for the partner code reaches it.
  const std::pair<uint32_t, uint32_t> partners[] = {{0x900, 0x930}, {0x910, 0x940}, {0x920, 0x950},
                                                    {0x930, 0x900}, {0x940, 0x910}, {0x950, 0x920}};
  for (const auto& [code, partner] : partners)
    game::syChainAddHandler(static_cast<int32_t>(code), kHandlerA, 80, code);
  for (const auto& [code, partner] : partners) {
    const size_t before = handler.calls().size();
    master(partner);
    ASSERT_EQ(handler.calls().size(), before + 1) << std::hex << code;
    EXPECT_EQ(handler.calls().back().words[0], code) << std::hex << code;
    EXPECT_EQ(handler.calls().back().words[1], 5u);
  }
  // Other codes keep their own chain.
  game::syChainAddHandler(0xA40, kHandlerA, 80, 0xA40);
  master(0xA40);
  EXPECT_EQ(handler.calls().back().words[0], 0xA40u);
}

TEST_F(Chains, PrioritiesRunInOrderAndEqualOnesNewestFirst) {
  game::syChainAddHandler(0x900, kHandlerA, 96, 1);
  game::syChainAddHandler(0x900, kHandlerA, 80, 2);
  game::syChainAddHandler(0x900, kHandlerA, 300, 3); // low byte 44, but last: compared in full
  game::syChainAddHandler(0x900, kHandlerA, 92, 4);
  game::syChainAddHandler(0x900, kHandlerA, 96, 5);
  game::syCallbackAddHandler(0x900, gptr<game::code>(kHandlerA), 0, gptr<void>(6));
  master(0x930);
  EXPECT_EQ(arguments(), (std::vector<uint32_t>{2, 4, 5, 1, 3, 6}));
}

TEST_F(Chains, PrioritySixteenEnablesTheSourceAndDeletionMasksItAgain) {
  const uint32_t id = game::syChainAddHandler(0xA40, kHandlerA, 16, 0);
  EXPECT_EQ(guest::read32(kIml4Nrm), 1u << 14);
  EXPECT_EQ(guest::read32(0x8C000000 + kSlotLevel4), kChainClx1);
  const uint32_t video = game::syChainAddHandler(0x9C0, kHandlerA, 16, 0);
  EXPECT_EQ(guest::read32(kIml6Nrm), 1u << 19);
  game::syChainDeleteHandler(id);
  EXPECT_EQ(guest::read32(kIml4Nrm), 0u);
  EXPECT_EQ(guest::read32(0x8C000000 + kSlotLevel4), kDefaultHandler);
  EXPECT_EQ(guest::read32(0x8C000000 + kSlotLevel6), kChainClx1);
  game::syChainDeleteHandler(video);
  EXPECT_EQ(guest::read32(0x8C000000 + kSlotLevel6), kDefaultHandler);
}

TEST_F(Chains, DeletingFromTheMiddleLinksTheNeighboursAndFreesTheLowestId) {
  const uint32_t a = game::syChainAddHandler(0x900, kHandlerA, 80, 1);
  const uint32_t b = game::syChainAddHandler(0x900, kHandlerA, 90, 2);
  game::syChainAddHandler(0x900, kHandlerA, 99, 3);
  EXPECT_EQ(a, 1u);
  game::syChainDeleteHandler(b);
  master(0x930);
  EXPECT_EQ(arguments(), (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(game::syChainAddHandler(0x910, kHandlerA, 80, 4), b);
}

TEST_F(Chains, AHandlerMayDeleteItselfDuringTheWalk) {
  testkit::DispatchDouble once(kHandlerB);
  const uint32_t own = game::syChainAddHandler(0x900, kHandlerB, 80, 1);
  game::syChainAddHandler(0x900, kHandlerA, 90, 2);
  once.answers([own](const CallArgs&) {
    game::syChainDeleteHandler(own);
    return CallResult{};
  });
  master(0x930);
  master(0x930);
  EXPECT_EQ(once.calls().size(), 1u);
  EXPECT_EQ(arguments(), (std::vector<uint32_t>{2, 2}));
}

TEST_F(Chains, RefusalsAndRepeatedDeletesLeaveTheChainsAlone) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::syChainAddHandler(0xD00, kHandlerA, 80, 0), 0u);
  EXPECT_EQ(game::syChainAddHandler(-16, kHandlerA, 80, 0), 0u);
  const uint32_t a = game::syChainAddHandler(0x900, kHandlerA, 80, 1);
  const uint32_t b = game::syChainAddHandler(0x900, kHandlerA, 5, 2);
  game::syChainDeleteHandler(a);
  game::syChainDeleteHandler(a); // as the exit does for the clock's entries
  game::syChainDeleteHandler(0);
  game::syChainDeleteHandler(256);
  // A priority-16 registration cuts the entries ahead of it off the chain;
  // freeing one of them leaves the chain as it is.
  game::syChainAddHandler(0x900, kHandlerA, 16, 3);
  game::syChainDeleteHandler(b);
  testing::internal::GetCapturedStderr();
  master(0x930);
  EXPECT_EQ(arguments(), (std::vector<uint32_t>{3}));
  EXPECT_EQ(guest::read8(kChainEntries + 16 * b + kEntryInUse), 0u);
}

TEST_F(Chains, FinishClearsMasksSlotsAndEveryEntry) {
  game::syChainAddHandler(0xA40, kHandlerA, 16, 0);
  game::syChainAddHandler(0x900, kHandlerA, 16, 0);
  game::syChainAddHandler(0xC10, kHandlerA, 16, 0);
  game::syCallbackAddHandler(0x900, gptr<game::code>(kHandlerA), 3, gptr<void>(0));
  game::syCallbackFinish();
  for (uint32_t id = 0; id < 256; ++id)
    EXPECT_EQ(guest::read8(kChainEntries + 16 * id + kEntryInUse), 0u) << id;
  game::syChainAddHandler(0x900, kHandlerA, 16, 0);
  game::syChainFinish();
  for (uint32_t r : {kIml2Nrm, kIml2Ext, kIml2Err, kIml4Nrm, kIml4Ext, kIml4Err, kIml6Nrm, kIml6Ext, kIml6Err})
    EXPECT_EQ(guest::read32(r), 0u) << std::hex << r;
  for (uint32_t slot : {kSlotLevel6, kSlotLevel4, kSlotLevel2})
    EXPECT_EQ(guest::read32(0x8C000000 + slot), kDefaultHandler);
  for (uint32_t i = 0; i < kChainHeadCount; ++i)
    EXPECT_EQ(guest::read32(kChainHeads + 4 * i), 0u);
}

TEST_F(Chains, SecondLevelHandlerServesTheEnabledStatusBits) {
  game::syChainAddHandler(0xA60, kHandlerA, 16, 0xA60);
  game::syChainAddHandler(0xC10, kHandlerA, 16, 0xC10);
  // One source at a time: the level the handler lowers the mask to lets
  // nothing else in.
  hw::raise(0, 15); // ISTNRM bit 15: G2 DMA channel 0 end
  game::syChainClx1Handler(0x360, 0, 0, 0, 0, 0, 0, 0);
  hw::clear(0, 1u << 15);
  hw::raise(2, 1); // ISTERR bit 1
  game::syChainClx1Handler(0x320, 0, 0, 0, 0, 0, 0, 0);
  hw::clear(2, 1u << 1);
  EXPECT_EQ(arguments(), (std::vector<uint32_t>{0xA60, 0xC10}));
}

TEST_F(Chains, InterruptTableAfterInit) {
  EXPECT_EQ(guest::read32(kIsrStackTop), kInterruptStack);
  EXPECT_EQ(guest::read32(kExceptionStubTarget), kMasterIsr);
  EXPECT_EQ(guest::read32(kInterruptStubTarget), kMasterIsr);
  EXPECT_EQ(guest::read32(kNestCount), 0u);
  for (uint32_t slot = kSlotFirst; slot <= kSlotLast; slot += 4)
    EXPECT_EQ(guest::read32(0x8C000000 + slot), kDefaultHandler);
  EXPECT_EQ(game::syCallbackGetNestCount(), 0u);
  game::syIntInit(0, 0x1234);
  EXPECT_EQ(guest::read32(kIsrStackTop), 0u);
  EXPECT_EQ(guest::read32(kExceptionStubTarget), kIsrRteBottom);
  EXPECT_EQ(game::syIntEnableInt(0) & 0xF0, 0u);
  EXPECT_EQ(cpu::sr & 0xF0, 0u);
  EXPECT_EQ(game::syIntEnableInt(15) & 0xF0, 0xF0u);
}

TEST_F(Chains, DefaultHandlerPrintsNothingForOrdinaryCodesAndGivesSrBack) {
  cpu::sr = 0x400000F0;
  const uint32_t vbr = cpu::vbr;
  EXPECT_EQ(game::syIntBrkRteRte(0x320, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(cpu::sr, 0x400000F0u);
  EXPECT_EQ(cpu::vbr, vbr);
}

} // namespace
