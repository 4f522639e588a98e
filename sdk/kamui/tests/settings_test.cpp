// Render settings kept until the next render's set-up, the fog-table DMA
// request, palette words, and the render status and metrics queries.
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

constexpr uint32_t kRecord = 0x8C110000, kSource = 0x8C120000;

uint32_t reg(uint32_t offset) { return rd(km::kPvrRegisters + offset); }

class Settings : public KamuiTest {};

TEST_F(Settings, SettersKeepTheirValueAndMarkItChanged) {
  // All hold bits start set so that each setter's clearing of its own bit can be seen at the end.
  wr(km::kSettingHolds, 0xFF);
  // The argument is taken as signed: -1 turns the mode off and is stored unclamped, while 300
  // turns it on and is cut to 255.
  EXPECT_EQ(kmSetCheapShadowMode(0xFFFFFFFF), 0u);
  EXPECT_EQ(rd(km::kShadowMode), 0u);
  EXPECT_EQ(rd(km::kShadowIntensity), 0xFFFFFFFFu); // no lower clamp
  EXPECT_EQ(kmSetCheapShadowMode(300), 0u);
  EXPECT_EQ(rd(km::kShadowMode), 1u);
  EXPECT_EQ(rd(km::kShadowIntensity), 255u);
  // The first four arguments travel in registers on the SH-4 and are ignored here; the fifth and
  // sixth are the maximum and minimum.
  EXPECT_EQ(kmSetColorClampValue(1, 2, 3, 4, 0xFF00FF00, 0x01010101), 0u); // the stack words
  EXPECT_EQ(rd(km::kClampMax), 0xFF00FF00u);
  EXPECT_EQ(rd(km::kClampMin), 0x01010101u);
  EXPECT_EQ(kmSetYCoefficient(0x12, 0x34), 0u);
  EXPECT_EQ(rd(km::kYCoefficientA), 0x12u);
  EXPECT_EQ(rd(km::kYCoefficientB), 0x34u);
  EXPECT_EQ(kmSetPunchThroughThreshold(7), 0u);
  EXPECT_EQ(rd(km::kSettingChanges), 0x04u | 0x10 | 0x20 | 0x40 | 0x80);
  // The changed bits add up to 0xF4, and clearing them from 0xFF leaves 0x0B.
  EXPECT_EQ(rd(km::kSettingHolds), 0x0Bu);
}

TEST_F(Settings, ASetterTwiceBeforeARenderWritesTheSecondValueOnce) {
  kmSetPunchThroughThreshold(10);
  // Just the low byte reaches the register, so 0x120 arrives as 0x20.
  kmSetPunchThroughThreshold(0x120);
  EXPECT_EQ(kmiSetupRender(0, 0), 0u);
  EXPECT_EQ(reg(0x11C), 0x20u);
  // A different value is planted so that a second write by the next set-up would show.
  wr(km::kPvrRegisters + 0x11C, 0x55);
  EXPECT_EQ(kmiSetupRender(0, 0), 0u); // nothing pending any more
  EXPECT_EQ(reg(0x11C), 0x55u);
}

TEST_F(Settings, RegisterWritersKeepOnlyTheirFields) {
  struct Case {
    uint32_t width, written;
  };
  // The register takes width / 32 in five bits: 992 gives 31, the largest that fits, while 1024
  // gives 32 and wraps to 0.
  for (const Case c : {Case{32, 1}, Case{31, 0}, Case{1024, 0}, Case{992, 31}}) {
    kmySetStrideWidth(c.width);
    EXPECT_EQ(reg(0xE4), c.written) << c.width;
  }
  kmySetCheapShadowMode(1, 0x1FF);
  EXPECT_EQ(reg(0x74), 0x1FFu);
}

TEST_F(Settings, PaletteWordsStayInsideThePalette) {
  for (uint32_t k = 0; k < 32; ++k)
    wr(kSource + 4 * k, 0xC0DE0000 + k);
  struct Case {
    uint32_t first, count, status;
  };
  // The palette has 1024 words: 1000 + 24 just fits and 1000 + 25 is one too many. 0xFFFFFFFF + 2
  // wraps round to 1, so a check of the plain 32-bit sum would let it through. A count of 0 is
  // refused as well.
  for (const Case c :
       {Case{1000, 25, 18}, Case{0x7FFFFFFF, 1, 18}, Case{0xFFFFFFFF, 2, 18}, Case{5, 0, 18}, Case{1000, 24, 0}}) {
    wr(km::kPaletteMemory + 4 * 1023, 0);
    // This marker is the word right before the palette, where a start index of 0xFFFFFFFF would
    // land.
    wr(km::kPvrRegisters + 0xFFC, 0x77);
    EXPECT_EQ(kmyCopyPaletteData(c.first, kSource, c.count), c.status) << c.first << " + " << c.count;
    // In the accepted case word 1023 receives source word 23, which is 0x17.
    EXPECT_EQ(rd(km::kPaletteMemory + 4 * 1023), c.status == 0 ? 0xC0DE0017u : 0u);
    EXPECT_EQ(reg(0xFFC), 0x77u);
  }
  EXPECT_EQ(kmyWritePaletteDMA(), km::kRefused);
}

TEST_F(Settings, FogDmaRequestPointsAtTheFogTableRegisters) {
  constexpr uint32_t kRequest = 0x8C110400;
  EXPECT_EQ(kmyWriteFogDMA(kRequest), 0u);
  EXPECT_EQ(rd(kRequest + 16), km::kFogTable);
  EXPECT_EQ(rd(kRequest + 20), 0x005F8200u);
  EXPECT_EQ(rd(kRequest + 12), 512u);
  EXPECT_EQ(rd(kRequest + 8), 7u);
  EXPECT_EQ(rd(kRequest + 4), 1u);
  EXPECT_EQ(guest::read16(kRequest + 28), 0x4000u);
  // The start offset is rounded down to 32 bytes: 0x1FF becomes 0x1E0, and 0x005F8200 + 0x1E0 =
  // 0x005F83E0.
  EXPECT_EQ(kmiSetFogDMA(kRequest, 0x1FF, kSource, 64), 0u);
  EXPECT_EQ(rd(kRequest + 20), 0x005F83E0u);
}

TEST_F(Settings, RenderStatusFollowsTheQueuedEntryOfThatNumber) {
  // The entry is in slot 3 but carries number 42, so the query has to search by the stored number
  // and not use it as an index.
  const uint32_t e = km::kRenderQueue + 3 * km::kQueueEntryBytes;
  struct Case {
    uint32_t state, status, code;
  };
  // A state of 0 gives 105 whatever the status says, the same answer as for an unknown number.
  // Mind the bases: 0x100 and 0x101 are hexadecimal, while 102 to 105 are decimal.
  for (const Case c : {Case{1, 2, 0x100}, Case{1, 3, 0x100}, Case{1, 4, 0x101}, Case{1, 5, 102}, Case{1, 6, 103},
                       Case{1, 7, 104}, Case{1, 1, 105}, Case{0, 5, 105}}) {
    wr(e, c.state);
    wr(e + 4, 42);
    wr(e + 20, c.status);
    EXPECT_EQ(kmGetRenderStatus(42), c.code) << c.state << "/" << c.status;
  }
  EXPECT_EQ(kmGetRenderStatus(41), 105u);
}

TEST_F(Settings, MetricsFillOnlyTheRequestedParts) {
  // The first word selects the parts to fill, so with 0 the rest of the record must stay as it
  // was.
  wr(kRecord, 0);
  wr(kRecord + 4, 0xABCD);
  EXPECT_EQ(kmGetSystemMetrics(kRecord), 0u);
  EXPECT_EQ(rd(kRecord + 4), 0xABCDu);
  for (uint32_t k = 0; k < 8; ++k) {
    wr(km::kRenderTimes + 4 * k, 100 * (k + 1)); // ticks
    wr(km::kDmaTimes + 4 * k, k);
  }
  // The index wraps at eight, so 0x102 means slot 2, the next to be overwritten. The newest time
  // is thus in slot 1 and the oldest in slot 2.
  wr(km::kRenderTimeIndex, 0x102); // slot 2
  wr(km::kListSizes + 156, 0x1234);
  wr(km::kListPeaks, 0x99);
  wr(km::kRenderTimeouts, 4);
  wr(km::kParameterOverflows, 6);
  wr(km::kNativeStatusCopy, 0x1000);
  wr(km::kNativeStatusCopy + 16, 0x1800);
  wr(km::kNativeStatusCopy + 20, 0x1010);
  wr(km::kFrameOnDisplay, 0xFFFFFFFF);
  wr(kRecord, 0x1F);
  EXPECT_EQ(kmGetSystemMetrics(kRecord), 0u);
  // Ticks are converted by 128 / 100, so 200 ticks are reported as 256.
  EXPECT_EQ(rd(kRecord + 4), 200u * 128 / 100);  // newest first: slot 1
  EXPECT_EQ(rd(kRecord + 32), 300u * 128 / 100); // oldest: slot 2
  // The DMA times are copied in slot order, unlike the render times: the eighth place holds slot
  // 7.
  EXPECT_EQ(rd(kRecord + 36 + 28), 7u);
  EXPECT_EQ(rd(kRecord + 76), 4u);
  EXPECT_EQ(rd(kRecord + 84), 6u);
  // The free space is the distance between the two addresses, 0x1800 - 0x1000.
  EXPECT_EQ(rd(kRecord + 88), 0x800u);
  EXPECT_EQ(rd(kRecord + 92), 0x40u);
  EXPECT_EQ(rd(kRecord + 104 + 156), 0x1234u);
  EXPECT_EQ(rd(kRecord + 264), 0x99u);
  EXPECT_EQ(rd(kRecord + 424), 0xFFFFFFFFu);
}

} // namespace
