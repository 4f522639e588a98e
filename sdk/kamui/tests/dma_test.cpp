// Copies and clears, the event dispatch, DMA requests and the copies into
// texture memory.
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

using Dma = KamuiTest;

TEST_F(Dma, CopiesTakeTheWidestUnitTheOperandsAllow) {
  // The destination is the store-queue block, where every access is seen:
  // a unit of 8 bytes is two word stores, so the unit shows in what a copy of
  // fewer bytes than it leaves alone.
  struct Case {
    uint32_t dst, src, count, copied;
  } cases[] = {
      {0x8C110000, 0x8C120000, 12, 12}, // words
      {0x8C110000, 0x8C120002, 6, 6},   // halfwords
      {0x8C110001, 0x8C120000, 5, 5},   // bytes
      {0x8C110000, 0x8C120000, 7, 7},   // an odd count: bytes
      {0x8C110000, 0x8C120000, 16, 16}, // pairs of words
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 32; ++i) {
      guest::write8(c.src + i, static_cast<uint8_t>(0x40 + i));
      guest::write8(c.dst + i, 0xEE);
    }
    kmyMemCopy(c.dst, c.src, c.count);
    for (uint32_t i = 0; i < 32; ++i)
      EXPECT_EQ(guest::read8(c.dst + i), i < c.copied ? 0x40 + i : 0xEE) << c.count << " byte " << i;
    kmyZeroMemory(c.dst, c.count);
    for (uint32_t i = 0; i < 32; ++i)
      EXPECT_EQ(guest::read8(c.dst + i), i < c.copied ? 0 : 0xEE) << c.count << " byte " << i;
  }
}

TEST_F(Dma, AnEventRunsItsHandlerWithTheLevelRaisedAndRestoredAfter) {
  kmInitDevice(0);
  testkit::DispatchDouble handler(0x8C0FF000);
  kmyConnectInterrupt(20, 0x8C0FF000, 0x1234);
  wr(km::kInterruptLevel, 3);
  wr(km::kInterruptAcks + 8 * 20, 0x8C110000);
  wr(km::kInterruptAcks + 8 * 20 + 4, 0x77);
  FUN_8c03b3e0(20);
  ASSERT_EQ(handler.calls().size(), 1u);
  EXPECT_EQ(handler.calls()[0].words[0], km::kEventBeingHandled);
  EXPECT_EQ(handler.calls()[0].words[1], 0x1234u);
  EXPECT_EQ(rd(km::kEventBeingHandled), 20u);
  EXPECT_EQ(rd(0x8C110000), 0x77u);
  EXPECT_EQ(rd(km::kInterruptLevel), 3u);
  // Events up to 15 and above 31 call nothing.
  for (uint32_t event : {10u, 32u, 0xFFFFFFFFu})
    FUN_8c03b3e0(event);
  EXPECT_EQ(handler.calls().size(), 1u);
  EXPECT_EQ(rd(km::kInterruptLevel), 3u);
}

TEST_F(Dma, HandlesAreNumberedInTurnAndAFullRingGivesNoneWithTheMaskRestored) {
  kmInitDevice(0);
  cpu::set_sr(0x40000050); // mask 5
  wr(km::kDmaNextId, 0x7FFFFFFF);
  const uint32_t first = kmyGetDMAHANDLE(0);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(cpu::sr_field("IMASK"), 15u); // held until the request
  EXPECT_EQ(rd(first), 0x7FFFFFFFu);
  EXPECT_EQ(rd(km::kDmaNextId), 1u);
  EXPECT_EQ(rd(first + 40), 1u);
  for (int i = 1; i < 32; ++i)
    ASSERT_NE(kmyGetDMAHANDLE(0), 0u) << i;
  EXPECT_EQ(kmyGetDMAHANDLE(0), 0u); // the 33rd
  EXPECT_EQ(kmyGetDMAHANDLE(3), 0u); // no such ring
  EXPECT_EQ(rd(km::kDmaNesting), 32u);
  EXPECT_EQ(kmySetDMAErrorCallback(2, 0x8C0FF000), km::kRefused);
}

TEST_F(Dma, ATextureRequestCompletesInsideTheRequestAndRunsItsCallback) {
  kmInitDevice(0);
  cpu::set_sr(0x40000050);
  testkit::DispatchDouble callback(0x8C0FF100);
  for (uint32_t i = 0; i < 4096; i += 4)
    wr(0x8C140000 + i, 0x11110000 + i);
  const uint32_t q = kmyGetDMAHANDLE(1);
  kmySetTextureDMA(q, 0x1000, 0x8C140000, 4096);
  kmySetDMACallback(q, 0x8C0FF100);
  const uint32_t id = kmyRequestDMA(q);
  EXPECT_EQ(id, rd(q));
  EXPECT_EQ(cpu::sr_field("IMASK"), 5u);
  EXPECT_EQ(guest::read16(q + 30), 0x8000u);
  EXPECT_EQ(rd(q + 40), 0u);
  EXPECT_EQ(kmyQueryFinishDMA(static_cast<int32_t>(id)), 0x101u);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[0], q);
  EXPECT_EQ(callback.calls()[0].words[1], 0x8000u);
  EXPECT_EQ(callback.calls()[0].words[2], 8u);
  // 128 bursts into texture memory at the offset.
  EXPECT_EQ(rd(km::kVram64 + 0x1000), 0x11110000u);
  EXPECT_EQ(rd(km::kVram64 + 0x1000 + 4092), 0x11110000u + 4092);
}

TEST_F(Dma, AnAlignedCopyOfOneHundredBytesMovesNinetySixByDmaAndFourAtOnce) {
  kmInitDevice(0);
  cpu::set_sr(0x40000000);
  wr(km::kAsyncCopies, 1);
  for (uint32_t i = 0; i < 128; i += 4)
    wr(0x8C140000 + i, 0x22220000 + i);
  EXPECT_EQ(kmyCopyToTexture(0x2000, 0x8C140000, 100, 0, 0, 0, 0, 0, 0), 0u);
  const uint32_t q = km::kDmaRecords + 0x800; // ring 1, slot 0
  EXPECT_EQ(rd(q + 12), 96u);
  EXPECT_EQ(rd(q + 20), 0x11002000u);
  EXPECT_EQ(rd(km::kLastTextureDma), rd(q));
  for (uint32_t i = 0; i < 100; i += 4)
    EXPECT_EQ(rd(km::kVram64 + 0x2000 + i), 0x22220000u + i) << i;
  EXPECT_EQ(rd(km::kVram64 + 0x2000 + 100), 0u);
  EXPECT_EQ(kmQueryFinishLastTextureDMA(), 0u);
  // An unaligned source copies at once and calls back with source and count.
  testkit::DispatchDouble callback(0x8C0FF200);
  EXPECT_EQ(kmyCopyToTexture(0x3000, 0x8C140004, 8, 0x8C0FF200, 0, 0, 0, 0, 0), 0u);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[1], 0x8C140004u);
  EXPECT_EQ(callback.calls()[0].words[2], 8u);
  EXPECT_EQ(rd(km::kVram64 + 0x3000), 0x22220004u);
  EXPECT_EQ(kmyCopyToTexture(0x3000, 0x8C140000, 0, 0, 0, 0, 0, 0, 0), km::kRefused);
  EXPECT_EQ(kmyCopyToFrameBuffer(0x200000, 0x8C140000, 4), 0u);
  EXPECT_EQ(rd(0xA5200000), 0x22220000u);
}

TEST_F(Dma, ARequestOfAnotherKindMovesNothingAndIsRetired) {
  kmInitDevice(0);
  const uint32_t q = kmyGetDMAHANDLE(0);
  wr(q + 4, 0); // the PowerVR path
  wr(q + 12, 64);
  wr(q + 16, 0x8C140000);
  wr(q + 20, 0x10000000);
  guest::write16(q + 28, 0x4000);
  const uint32_t id = kmyRequestDMA(q);
  EXPECT_EQ(kmyQueryFinishDMA(static_cast<int32_t>(id)), 0x101u);
  EXPECT_EQ(rd(km::kDmaActivePvr), 0u);
  EXPECT_EQ(rd(km::kDmaNesting), 0u);
}

} // namespace
