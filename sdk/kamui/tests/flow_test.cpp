// The render flow carried through: the queue and its buffer locks, one entry
// from taking to release through its DMA, render and callbacks, the event
// handlers, and the small TA, DMA and tile routines.
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

constexpr uint32_t kDesc = 0x8C110000, kWrites = 0x8C110040, kPassState = 0x8C110080, kTables = 0x8C1100C0,
                   kStarts = 0x8C110100, kOpen = 0x8C110200, kCallback7 = 0x8C0F0000, kCallback8 = 0x8C0F0100,
                   kOtherCallbacks = 0x8C0F0400;
constexpr uint32_t kLists = 0x8C180000; // list data, 0x1000 per list

uint32_t entry(uint32_t k) { return km::kRenderQueue + km::kQueueEntryBytes * k; }
uint32_t reg(uint32_t offset) { return rd(km::kPvrRegisters + offset); }

// Prepares the queue's state by hand, so that a test can work on entries without bring_up. Tests
// that do call bring_up follow it with after_bring_up to put the callback doubles and the two
// banks back in place.
class Flow : public KamuiTest {
protected:
  void SetUp() override {
    KamuiTest::SetUp();
    callback7 = std::make_unique<testkit::DispatchDouble>(kCallback7);
    callback8 = std::make_unique<testkit::DispatchDouble>(kCallback8);
    others = std::make_unique<testkit::DispatchDouble>(kOtherCallbacks);
    sq_end = std::make_unique<testkit::DispatchDouble>(km::kSySqEnd);
    sq_end->direct().answers([](const CallArgs& a) { return CallResult{a.int_words[0], 0}; });
    // A callback slot is 8 bytes with the routine in its first word. All sixteen are filled first,
    // then 7 and 8 are overwritten; in the other order their own doubles would be lost.
    for (uint32_t n = 0; n < 16; ++n)
      wr(km::kCallbacks + 8 * n, kOtherCallbacks);
    wr(km::kCallbacks + 8 * 7, kCallback7);
    wr(km::kCallbacks + 8 * 8, kCallback8);
    wr(km::kFlowBanks, 2);
    wr(km::kFlowNativeCount, 2);
    wr(km::kFlowFrameCount, 2);
    // A vertex-buffer descriptor of vertex buffer 1, pass 0, list 0 open.
    wr(kDesc, kWrites);
    wr(kDesc + 8, kPassState);
    wr(kPassState + 12, 1);
    wr(kDesc + 12, kTables);
    wr(kTables + 4, kStarts);
    wr(kDesc + 24, kOpen);
    // A list's size is the distance from its start to its write position, so equal values make all
    // five lists empty. Tests add data just by moving a word of kWrites.
    for (uint32_t l = 0; l < 5; ++l) {
      wr(kStarts + 4 * l, kLists + 0x1000 * l);
      wr(kWrites + 4 * l, kLists + 0x1000 * l);
    }
  }
  // This class's doubles are released before the base class drops its own and resets the host
  // state.
  void TearDown() override {
    sq_end.reset();
    others.reset();
    callback8.reset();
    callback7.reset();
    KamuiTest::TearDown();
  }
  // Callbacks 7 and 8, the other callbacks, and the store-queue end of the
  // system library (a list's address as it stands).
  std::unique_ptr<testkit::DispatchDouble> callback7, callback8, others, sq_end;
  // Must run after bring_up, whose default configuration asks for one bank. The descriptor names
  // vertex buffer 1, which is in range only with a count of 2.
  void after_bring_up() {
    for (uint32_t n = 0; n < 16; ++n)
      wr(km::kCallbacks + 8 * n, n == 7 ? kCallback7 : n == 8 ? kCallback8 : kOtherCallbacks);
    wr(km::kFlowBanks, 2);
  }
};

TEST_F(Flow, UnlocksKeepToTheCountAndWaitForTheNextQueryUnderAHoldFlag) {
  // Bit n of kFlowCleared stands for vertex buffer n and is set while it is locked, so locking
  // buffer 1 gives 0x2. An index of -1 sets no bit.
  kmiFLWCTRLLockVBuf(1);
  kmiFLWCTRLLockVBuf(-1);
  EXPECT_EQ(rd(km::kFlowCleared), 0x2u);
  kmiFLWCTRLUnLockVBuf(2); // the count
  kmiFLWCTRLUnLockVBuf(0xFFFFFFFF);
  EXPECT_EQ(rd(km::kFlowCleared), 0x2u);
  // With a hold set, the unlock is only noted in kPendingUnlocks. The status query below then
  // clears the lock, the note and the hold together, and already answers with the new state.
  wr(km::kLockHolds, 1);
  kmiFLWCTRLUnLockVBuf(1);
  EXPECT_EQ(rd(km::kFlowCleared), 0x2u);
  EXPECT_EQ(rd(km::kPendingUnlocks), 0x2u);
  EXPECT_EQ(kmiFLWCTRLGetVBufLockStatus(1), 0u);
  EXPECT_EQ(rd(km::kFlowCleared), 0u);
  EXPECT_EQ(rd(km::kPendingUnlocks), 0u);
  EXPECT_EQ(rd(km::kLockHolds), 0u);
  EXPECT_EQ(kmiFLWCTRLGetVBufLockStatus(-1), 0u);

  // Alternating: the current buffer or nothing, and each lock turns it over.
  wr(km::kAlternating, 1);
  // Buffer 0 stays locked from here to the end. Once the second lock turns the current buffer back
  // to 0, the search has nothing to give, although buffer 1 has been unlocked.
  kmiFLWCTRLLockNBuf(0);
  EXPECT_EQ(rd(km::kCurrentNative), 1u);
  EXPECT_EQ(kmiFLWCTRLFindFreeNBuf(), 1);
  kmiFLWCTRLLockNBuf(1);
  kmiFLWCTRLUnLockNBuf(1);
  EXPECT_EQ(rd(km::kCurrentNative), 0u);
  EXPECT_EQ(kmiFLWCTRLFindFreeNBuf(), -1); // buffer 1 is free, but 0 is current
}

TEST_F(Flow, EntriesJoinTheQueueInOrderAndLeaveItWithoutBreakingTheLinks) {
  // The top bit does not get into the entries' numbers: the three takes receive 5, 6 and 7.
  wr(km::kRenderCounter, 0x80000005);
  for (int k = 0; k < 3; ++k) {
    // Each take locks the descriptor's vertex buffer for its entry, so it is unlocked again before
    // the next one.
    kmiFLWCTRLUnLockVBuf(1);
    EXPECT_EQ(kmiFLWCTRLGetRenderPacket(kDesc, 0), 0u);
  }
  // In an entry, +4 is the number, +12 the entry before, +16 the entry after, +20 the stage
  // reached, +28 the vertex buffer and +32 the native buffer, where all ones means none.
  const uint32_t a = entry(0), b = entry(1), c = entry(2);
  EXPECT_EQ(rd(km::kCurrentEntry), c);
  EXPECT_EQ(rd(a + 4), 5u);
  EXPECT_EQ(rd(c + 4), 7u);
  EXPECT_EQ(rd(b + 12), a);
  EXPECT_EQ(rd(b + 16), c);
  EXPECT_EQ(rd(c + 20), 1u);
  EXPECT_EQ(rd(c + 28), 1u);
  EXPECT_EQ(rd(c + 32), 0xFFFFFFFFu);
  EXPECT_EQ(kmiFLWCTRLFindTopQueue(), a);
  EXPECT_EQ(kmiFLWCTRLFindTailQueue(), c);
  // Bits 4 to 7 of SR are the interrupt mask; zero shows that the queue work left interrupts open,
  // as SetUp had them.
  EXPECT_EQ(cpu::sr & 0xF0, 0u);

  // A result of 1 means the entry is still in use. +24 holds the stage at which it is done: the
  // entry stands at stage 1, so writing 1 there lets the second check release it.
  EXPECT_EQ(kmiFLWCTRLCheckFinishPacket(a), 1u);
  wr(a + 24, 1);
  EXPECT_EQ(kmiFLWCTRLCheckFinishPacket(a), 0u);
  // The first word marks a slot as in use, so clearing it makes slot 0 the vacant one. The next
  // entry loses its back link and becomes the top.
  EXPECT_EQ(rd(a), 0u);
  EXPECT_EQ(rd(a + 16), b); // its own links stay
  EXPECT_EQ(rd(b + 12), 0u);
  EXPECT_EQ(kmiFLWCTRLFindTopQueue(), b);
  EXPECT_EQ(kmiFLWCTRLFindVacantQueue(), a);
  EXPECT_EQ(rd(km::kFlowCleared), 0u); // its vertex buffer went back
}

TEST_F(Flow, AFullQueueAsksForCallbackSevenUntilAnEntryIsFree) {
  for (uint32_t k = 0; k < 8; ++k)
    wr(entry(k), 1);
  int tries = 0;
  // The first two calls change nothing and the third clears the in-use word of slot 5, so the take
  // ends after exactly three calls and gets that slot.
  callback7->answers([&](const CallArgs&) {
    if (++tries == 3)
      wr(entry(5), 0);
    return CallResult{};
  });
  EXPECT_EQ(kmiFLWCTRLGetRenderPacket(kDesc, 0), 0u);
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(rd(km::kCurrentEntry), entry(5));
}

TEST_F(Flow, OneEntryFromTakingToReleaseThroughDmaRenderAndCallbacks) {
  bring_up();
  after_bring_up();
  wr(km::kRenderTimeout, 30);
  wr(kDesc + 8, kPassState);
  EXPECT_EQ(kmiFLWCTRLGetRenderPacket(kDesc, 0), 0u);
  const uint32_t e = entry(0);
  // 64 bytes in the opaque list, 32 in the translucent one.
  wr(kWrites, kLists + 64);
  wr(kWrites + 8, kLists + 0x2000 + 32);
  EXPECT_EQ(kmiFLWCTRLFinalizePass(kDesc), 0u);
  // One bit per list with data: lists 0 and 2 give 1 + 4 = 5. Starts are kept from +68 and sizes
  // from +228, one word per list.
  EXPECT_EQ(rd(e + 388), 0x5u);
  EXPECT_EQ(rd(e + 68 + 8), kLists + 0x2000);
  EXPECT_EQ(rd(e + 228), 64u);
  EXPECT_EQ(rd(e + 228 + 8), 32u);
  // 64 bytes of data and 32 more for the list end make 96, while the size kept in the entry stays
  // 64.
  EXPECT_EQ(rd(kWrites), kLists + 96); // advanced past the list end
  EXPECT_EQ(rd(e + 20), 1u);

  const uint32_t sequence = rd(e + 4);
  EXPECT_EQ(kmiFLWCTRLLaunchPacket(1, 0, 1, 0, 0, 0, 0, 0), sequence);
  // The rotation sent the lists at once: a native buffer is held.
  EXPECT_EQ(rd(e + 20), 3u);
  EXPECT_EQ(rd(e + 24), 6u);
  EXPECT_EQ(rd(e + 32), 0u);
  EXPECT_EQ(rd(e + 60), rd(km::kFlowNative));
  EXPECT_EQ(rd(km::kNativeLocks), 0x1u);
  EXPECT_EQ(kmGetRenderStatus(sequence), 0x100u);

  // End of the vertex data: the vertex buffer goes back, and the render starts.
  EXPECT_EQ(kmiFLWCTRLEOVCallBackFunc(rd(km::kLastTaDma), 0, 0, 0, 0), 0u);
  // This one event clears the vertex buffer's lock and, as no other render is busy, takes the
  // entry straight from stage 3 to stage 5.
  EXPECT_EQ(rd(e + 28), 0xFFFFFFFFu);
  EXPECT_EQ(rd(km::kFlowCleared), 0u);
  EXPECT_EQ(rd(e + 20), 5u);
  EXPECT_EQ(rd(km::kRenderBusy), 1u);
  EXPECT_EQ(rd(km::kEntryRendering), e);
  EXPECT_EQ(rd(km::kFrameLocks), 0x1u);
  EXPECT_EQ(rd(e + 36), 0u);
  // The registers are filled from the records the entry holds: 0x060 from +28 of frame buffer 0,
  // the index in +36, and 0x02C from +36 of the native buffer record whose address is in +60.
  EXPECT_EQ(reg(0x060), rd(rd(km::kFlowFrames) + 28));
  EXPECT_EQ(reg(0x02C), rd(rd(e + 60) + 36));
  EXPECT_EQ(rd(km::kRenderCountdown), 30u);
  // This value is decimal, unlike the 0x100 the same query gave before the render started.
  EXPECT_EQ(kmGetRenderStatus(sequence), 102u);

  // End of the render: everything it held goes back and the entry is free.
  EXPECT_EQ(kmiFLWCTRLEORCallBackFunc(0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(km::kRenderBusy), 0u);
  EXPECT_EQ(rd(km::kEntryRendered), e);
  EXPECT_EQ(rd(e), 0u);
  EXPECT_EQ(rd(km::kNativeLocks), 0u);
  EXPECT_EQ(rd(km::kFrameLocks), 0u);
  EXPECT_EQ(kmiFLWCTRLFindTopQueue(), 0u);
  EXPECT_EQ(cpu::sr & 0xF0, 0u);
}

TEST_F(Flow, EventsWithoutACarriedRenderChangeNothing) {
  // Created before the calls so that it has the earlier contents to compare with; an empty list of
  // ranges means that no byte changed.
  const testkit::WriteSet writes;
  EXPECT_EQ(kmiFLWCTRLEORCallBackFunc(0, 0, 0, 0), 0u);
  EXPECT_EQ(kmiFLWCTRLCheckTimeOut(0, 0, 0, 0), 0u);
  EXPECT_EQ(kmiFLWCTRLRotateReadyQueue(1, 0, 0, 0, 0), 0u);
  EXPECT_EQ(writes.changes(), std::vector<testkit::ByteRange>{});
}

TEST_F(Flow, TheRenderTimeRingWraps) {
  // Slot 7, at byte 28, is the last of eight words, so the step from 7 has to give 0 and not 8.
  wr(km::kRenderTimeIndex, 7);
  wr(km::kRenderTimes + 28, 0x1000);
  wr(km::kRenderBusy, 1);
  wr(km::kEntryRendering, entry(3));
  wr(entry(3) + 8, 1);
  wr(entry(3) + 32, 0xFFFFFFFF);
  kmiFLWCTRLEORCallBackFunc(0, 0, 0, 0);
  EXPECT_EQ(rd(km::kRenderTimeIndex), 0u);
  EXPECT_EQ(rd(entry(3) + 20), 6u);
}

TEST_F(Flow, OverflowsAreCountedWithNoEntryInTransfer) {
  kmiFLWCTRLOBJOverflowCallback();
  kmiFLWCTRLITPOverflowCallback();
  EXPECT_EQ(rd(km::kObjectOverflows), 1u);
  EXPECT_EQ(rd(km::kParameterOverflows), 1u);
  EXPECT_EQ(rd(km::kCallback8Arg), 3u);
  // Both overflows are counted, yet callback 8 runs once for the two.
  EXPECT_EQ(callback8->calls().size(), 1u);
}

TEST_F(Flow, TheErrorHandlerCallsTheErrorCallbackOfItsInterrupt) {
  testkit::DispatchDouble first(0x8C0F0200), second(0x8C0F0300);
  wr(km::kDmaErrorCallbacks, first.address());
  wr(km::kDmaErrorCallbacks + 4, second.address());
  wr(km::kDmaActiveCh2, 0x1234);
  constexpr uint32_t kEvent = 0x8C110300;
  // Three interrupts reach two callbacks once each, so one of them returns 1 without calling
  // either. Both callbacks receive the request that is active on the channel.
  for (uint32_t n : {27u, 28u, 26u}) {
    wr(kEvent, n);
    EXPECT_EQ(kmiCallbackError(kEvent), 1u);
  }
  ASSERT_EQ(first.calls().size(), 1u);
  ASSERT_EQ(second.calls().size(), 1u);
  EXPECT_EQ(first.calls()[0].words[0], 0x1234u);
  EXPECT_EQ(second.calls()[0].words[0], 0x1234u);
}

TEST_F(Flow, SmallHandlersOfTheDriversStart) {
  constexpr uint32_t kRecord = 0x8C110300;
  // The 7 differs from the 1 that the second handler writes to the same word, so neither result
  // can be left over from the other.
  wr(km::kPalExtWordB, 7);
  FUN_8c0347e6(kRecord);
  EXPECT_EQ(rd(kRecord + 4), 7u);
  FUN_8c0347e0(kRecord);
  EXPECT_EQ(rd(kRecord + 4), 1u);
  EXPECT_EQ(FUN_8c0347c0(), 1u);
  EXPECT_EQ(FUN_8c0347ce(), 1u);
}

TEST_F(Flow, TileCallbacksPlaceTilesAndDivideByZeroAsZero) {
  constexpr uint32_t kRect = 0x8C110300, kTile = 0x8C110340;
  // Corners are inclusive: columns 0 to 2 and rows 0 to 1 make 3 by 2 tiles, counted down each
  // column. Tile 5 is at 5 / 2 = 2 and 5 % 2 = 1, and as the last of six it sets +24.
  wr(km::kRenderClipRect, kRect);
  wr(kRect, 0);
  wr(kRect + 4, 0);
  wr(kRect + 8, 2);
  wr(kRect + 12, 1);
  struct Case {
    uint32_t n, x, y, last;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}, Case{2, 1, 0, 0}, Case{5, 2, 1, 1}}) {
    wr(kTile, c.n);
    wr(kTile + 24, 0);
    FUN_8c032f40(kTile);
    EXPECT_EQ(rd(kTile + 4), c.x) << c.n;
    EXPECT_EQ(rd(kTile + 8), c.y) << c.n;
    EXPECT_EQ(rd(kTile + 24), c.last) << c.n;
  }
  // The height is bottom - top + 1, which wraps to 0 here; quotient and remainder both come out as
  // 0.
  wr(kRect + 12, 0xFFFFFFFF); // a height of 0
  wr(kTile, 4);
  FUN_8c032f40(kTile);
  EXPECT_EQ(rd(kTile + 4), 0u);
  EXPECT_EQ(rd(kTile + 8), 0u);

  // The strip rectangle: columns 1 to 3, rows 0 to 1; 4 tiles a row.
  wr(km::kUserClipTiles, 1);
  wr(km::kUserClipTiles + 4, 0);
  wr(km::kUserClipTiles + 8, 3);
  wr(km::kUserClipTiles + 12, 1);
  wr(kTile + 12, 4);
  // Here tiles count along the row: tile 7 is at 7 % 4 = 3 and 7 / 4 = 1. The last value is the
  // flag at +20, which is 1 outside the rectangle: tile 4 falls in column 0, tile 8 in row 2.
  for (const Case c : {Case{3, 3, 0, 0}, Case{4, 0, 1, 1}, Case{7, 3, 1, 0}, Case{8, 0, 2, 1}}) {
    wr(kTile, c.n);
    wr(kTile + 20, 0);
    kmiHolizontalStripBufferArray(kTile);
    EXPECT_EQ(rd(kTile + 4), c.x) << c.n;
    EXPECT_EQ(rd(kTile + 8), c.y) << c.n;
    EXPECT_EQ(rd(kTile + 20), c.last) << c.n;
  }
  // The first routine counts down columns of +16 tiles, so 9 / 4 = 2 and 9 % 4 = 1. The second
  // gives 0 and 0 for the same record, where +12 is 0.
  wr(kTile, 9);
  wr(kTile + 12, 0);
  wr(kTile + 16, 4);
  FUN_8c03e18a(kTile);
  EXPECT_EQ(rd(kTile + 4), 2u);
  EXPECT_EQ(rd(kTile + 8), 1u);
  FUN_8c03e1a4(kTile);
  EXPECT_EQ(rd(kTile + 4), 0u);
  EXPECT_EQ(rd(kTile + 8), 0u);
}

TEST_F(Flow, TaAndDmaRoutinesKeepTheirFields) {
  bring_up();
  const uint32_t nb = rd(km::kNativeHandles), packet = rd(nb + 136);
  struct Case {
    uint32_t bpp, format;
  };
  // The format code fills the low three bits, which 0xF8 leaves clear; the bits above must survive
  // each call. A depth of 6 gets the same code as 0.
  wr(packet + 4, 0xF8);
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{5, 6}, Case{6, 1}, Case{4, 4}}) {
    EXPECT_EQ(kmySetRenderBpp(nb, c.bpp), 0u);
    EXPECT_EQ(rd(packet + 4), 0xF8u | c.format) << c.bpp;
  }
  EXPECT_EQ(kmySetRenderBpp(0x8C000000, 1), km::kRefused);

  // A boundary move with no room is refused and still rewrites +44.
  wr(nb + 48, 0x10000);
  // The room is 0x12000 - 0x10000 = 0x2000, so a move of 0x8000 is refused. One of 0x1010 fits,
  // but its low bits are dropped and the boundary advances by 0x1000.
  wr(nb + 40, 0x12000);
  wr(nb + 44, 0);
  EXPECT_EQ(kmyMoveParameterBoundary(nb, 1, 0x8000), km::kRefused);
  EXPECT_EQ(rd(nb + 48), 0x10000u);
  EXPECT_EQ(rd(nb + 44), 0x10000u - 256);
  EXPECT_EQ(kmyMoveParameterBoundary(nb, 1, 0x1010), 0u);
  EXPECT_EQ(rd(nb + 48), 0x11000u);

  kmySetFlickerFilterMode(nb, 0);
  EXPECT_EQ(rd(packet + 36) & 0x60000, 0x20000u);

  EXPECT_EQ(kmiSetDMAControl(4, 5), km::kRefused);
  EXPECT_EQ(kmiSetDMAControl(3, 5), 0u);

  constexpr uint32_t kRequest = 0x8C110400;
  // The last argument gives the direction and swaps the roles of the two addresses. Either way +16
  // gets the main RAM address and +20 the offset added to 0x05000000.
  kmySetLocal32DMA(kRequest, 0x100, 0x8C120000, 64, 0);
  EXPECT_EQ(rd(kRequest + 16), 0x8C120000u);
  EXPECT_EQ(rd(kRequest + 20), 0x05000100u);
  kmySetLocal32DMA(kRequest, 0x8C120000, 0x100, 64, 1);
  EXPECT_EQ(rd(kRequest + 16), 0x8C120000u);
  EXPECT_EQ(rd(kRequest + 20), 0x05000100u);
  EXPECT_EQ(rd(kRequest + 8), 6u);

  // A frame-buffer record's address, and nothing for an address between two.
  constexpr uint32_t kOut = 0x8C110500;
  // The marker shows that a return of 0 does not by itself mean that an address was written.
  wr(kOut, 0xAAAA);
  EXPECT_EQ(kmyGetFrameBufferAddress(km::kFrameHandleRecords + 20, kOut), 0u);
  EXPECT_EQ(rd(kOut), 0xAAAAu);
  EXPECT_EQ(kmyGetFrameBufferAddress(km::kFrameHandleRecords, 0), km::kRefused);
}

TEST_F(Flow, TaSetUpAndRenderStartWriteTheirRegistersInOrder) {
  bring_up();
  const uint32_t nb = rd(km::kNativeHandles), packet = rd(nb + 136);
  auto offsets = [](const testkit::DispatchDouble& d) {
    std::vector<uint32_t> out;
    for (const auto& call : d.calls())
      out.push_back(call.words[0]);
    return out;
  };
  {
    testkit::DispatchDouble writes(0x8C034940); // kmiWriteRegister
    writes.direct();
    EXPECT_EQ(kmySetupTA(nb), 0u);
    // The order matters: 0x008 is set to 1 and back to 0 before anything else, and 0x144 gets its
    // top bit only after the other registers are filled.
    EXPECT_EQ(offsets(writes),
              (std::vector<uint32_t>{0x008, 0x008, 0x13C, 0x140, 0x124, 0x128, 0x12C, 0x130, 0x164, 0x144}));
    EXPECT_EQ(writes.calls()[0].words[1], 1u);
    EXPECT_EQ(writes.calls()[1].words[1], 0u);
    EXPECT_EQ(writes.calls()[9].words[1], 0x80000000u);
  }
  EXPECT_EQ(rd(nb + 16), 0u);
  // The start compares this with the low half of +36 and resets the renderer when they differ.
  // Equal values keep the first start free of a reset; flipping bit 0 later forces one.
  wr(km::kLastScaler, rd(packet + 36) & 0xFFFF);
  wr(packet + 12, 0x123F);
  constexpr uint32_t kRecord = 0x8C110600;
  wr(kRecord + 28, 0x200000);
  wr(kRecord + 44, 20);
  {
    testkit::DispatchDouble writes(0x8C034940);
    writes.direct();
    testkit::DispatchDouble reset(0x8C03D214); // kmyResetRenderer
    reset.direct();
    EXPECT_EQ(kmyStartRender(nb, kRecord), 0u);
    // The write to 0x014 sets the render going, so it has to come after all the others.
    EXPECT_EQ(offsets(writes), (std::vector<uint32_t>{0x02C, 0x020, 0x0F4, 0x118, 0x048, 0x08C, 0x088, 0x068, 0x06C,
                                                      0x04C, 0x060, 0x014}));
    EXPECT_EQ(writes.calls()[6].words[1], 0x1230u); // the depth without its low bits
    EXPECT_EQ(writes.calls()[10].words[1], 0x200000u);
    EXPECT_TRUE(reset.calls().empty()); // the scaler has not changed
    wr(packet + 36, rd(packet + 36) ^ 1);
    EXPECT_EQ(kmyStartRender(nb, kRecord), 0u);
    EXPECT_EQ(reset.calls().size(), 1u);
    EXPECT_EQ(kmyStartRender(nb, 0), km::kRefused);
  }
}

TEST_F(Flow, ModeZeroRotationsLeaveDisplaysAndVsyncRendersAlone) {
  bring_up();
  after_bring_up();
  // A rendered entry waiting for display and one waiting for the V-sync.
  const uint32_t shown = entry(0), waiting = entry(1);
  // The two entries are linked by hand, as the rotation follows the queue's links. Both have 8 in
  // +24, so neither is released at stage 6 or 7.
  wr(shown, 1);
  wr(shown + 16, waiting);
  wr(shown + 20, 6);
  wr(shown + 24, 8);
  wr(waiting, 1);
  wr(waiting + 12, shown);
  wr(waiting + 20, 4);
  wr(waiting + 24, 8);
  wr(waiting + 56, 1);
  EXPECT_EQ(kmiFLWCTRLRotateReadyQueue(0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(shown + 20), 6u);
  EXPECT_EQ(rd(waiting + 20), 4u);
  EXPECT_EQ(rd(km::kDisplayPending), 0u);
  // Mode 1 shows the first and starts the second.
  wr(waiting + 60, rd(km::kNativeHandles));
  // With +60 filled in, the waiting entry has a native buffer record to render from, which the
  // mode 0 call did not need.
  wr(waiting + 8, 1);
  wr(waiting + 40, 1);
  wr(waiting + 432, 240);
  wr(waiting + 428, 640);
  EXPECT_EQ(kmiFLWCTRLRotateReadyQueue(1, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(shown + 20), 7u);
  EXPECT_EQ(rd(km::kDisplayPending), 1u);
  EXPECT_EQ(rd(km::kEntryOnDisplay), shown);
  EXPECT_EQ(rd(waiting + 20), 5u);
  EXPECT_EQ(rd(km::kRenderBusy), 1u);
}

TEST_F(Flow, TheAlternatingFollowUpRendersAgainIntoTheOtherPair) {
  bring_up();
  after_bring_up();
  wr(km::kFlowFrameCount, 4);
  wr(km::kAlternating, 1);
  struct Case {
    uint32_t last, again;
  };
  for (const Case c : {Case{2, 3}, Case{3, 2}}) {
    const uint32_t e = entry(2);
    // Set again for each case, because the round before leaves a render busy and other locks held.
    wr(km::kFrameLocks, 0xF);
    wr(km::kRenderBusy, 0);
    wr(km::kEntryRendering, e);
    wr(e + 8, 1);
    wr(e + 36, c.last);
    wr(e + 40, c.last);
    wr(e + 60, rd(km::kNativeHandles));
    wr(km::kFrameOnDisplay, c.last);
    EXPECT_EQ(kmiGuaranteeFFModeProcessOver(1, 0, 0, 0, 0, 0), 0u);
    EXPECT_EQ(rd(e + 40), c.again) << c.last;
    EXPECT_EQ(rd(e + 36), c.again) << c.last; // locked again for the new render
    // Buffers 2 and 3 are both unlocked before the new one is locked: after 2 the mask is 0x3 +
    // 0x8 = 0xB, after 3 it is 0x7.
    EXPECT_EQ(rd(km::kFrameLocks), 0x3u | 1u << c.again) << c.last;
    EXPECT_EQ(rd(km::kFrameOnDisplay), 0xFFFFFFFFu);
    EXPECT_EQ(rd(e + 20), 5u);
  }
  // Mode 0 does nothing.
  wr(km::kRenderBusy, 0);
  wr(entry(2) + 40, 2);
  // No render is busy at this point, so the mode alone keeps +40 at 2.
  EXPECT_EQ(kmiGuaranteeFFModeProcessOver(0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(rd(entry(2) + 40), 2u);
}

} // namespace
