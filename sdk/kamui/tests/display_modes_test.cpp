// The carried display side: the mode initialisers' timing records, the PAL
// extension, the display-centre adjustment, the vertical filter choice, the
// H-blank line and the scan line.
#include <gtest/gtest.h>

#include <functional>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

// These are only addresses for doubles to answer at; the tests store them in the driver's
// pointers.
constexpr uint32_t kTiming = 0x8C0F0800, kPalCallback = 0x8C0F0900;

// The initialisers do not return their timing. They pass the address of a record to the routine
// held in kTimingProgrammer, so the fixture puts a double there and reads the record during the
// call.
class DisplayModes : public KamuiTest {
protected:
  // Runs an initialiser and keeps the record the timing routine was given.
  std::vector<uint32_t> record_of(const std::function<uint32_t(uint32_t)>& init, uint32_t flags) {
    testkit::DispatchDouble timing(kTiming);
    std::vector<uint32_t> words;
    // The 63 words are copied inside the call, the moment at which the record is known to be
    // filled for the routine. The first argument is its address.
    timing.answers([&](const CallArgs& a) {
      for (uint32_t k = 0; k < 63; ++k)
        words.push_back(rd(a.int_words[0] + 4 * k));
      return CallResult{};
    });
    wr(km::kTimingProgrammer, kTiming);
    EXPECT_EQ(init(flags), 0u);
    EXPECT_EQ(rd(km::kModeFlags), flags);
    return words;
  }
};

TEST_F(DisplayModes, EachInitialiserHandsItsTimingRecordToTheTimingRoutine) {
  // The number in a field's name is a byte offset: w12 is word 3 and w248 is word 62. In these
  // rows lines_a equals lines plus half of w12, for example 240 + 36 / 2 = 258 and 240 + 22 / 2 =
  // 251.
  struct Case {
    uint32_t (*init)(uint32_t);
    uint32_t flags;
    uint32_t w0, w12, w16, w116, w240, w248, lines, lines_a;
  };
  // Flags 0x20 are case I (interlaced), 0 the ordinary case.
  const Case cases[] = {
      {kmyInitializeNTSC, 0x20, 126, 36, 516, 260, 18, 164, 240, 258},
      {kmyInitializeNTSC, 0x00, 126, 18, 258, 258, 17, 164, 240, 249},
      {kmyInitializePAL, 0x20, 141, 44, 620, 310, 45, 174, 240, 262},
      {kmyInitializePAL, 0x00, 141, 22, 308, 308, 46, 174, 240, 251},
      {kmyInitializeJAMMA15KHz, 0x20, 140, 36, 532, 260, 23, 160, 240, 258},
      {kmyInitializeJAMMA15KHz, 0x00, 140, 18, 266, 258, 22, 160, 240, 249},
      {kmyInitializeJAMMA31KHz, 0x20, 136, 36, 520, 520, 36, 165, 480, 498},
      {kmyInitializeJAMMA31KHz, 0x10, 136, 36, 520, 520, 36, 165, 480, 498},
  };
  for (const Case& c : cases) {
    const std::vector<uint32_t> w = record_of(c.init, c.flags);
    ASSERT_EQ(w.size(), 63u);
    EXPECT_EQ(w[0], c.w0) << c.w0 << "/" << c.flags;
    EXPECT_EQ(w[3], c.w12) << c.w0 << "/" << c.flags;
    EXPECT_EQ(w[4], c.w16) << c.w0 << "/" << c.flags;
    EXPECT_EQ(w[29], c.w116) << c.w0 << "/" << c.flags;
    EXPECT_EQ(w[60], c.w240) << c.w0 << "/" << c.flags;
    EXPECT_EQ(w[62], c.w248) << c.w0 << "/" << c.flags;
    // Word 27 is 1 unless flag 0x10 is set, which only the last case does.
    EXPECT_EQ(w[27], (c.flags & 0x10) ? 0u : 1u);
    EXPECT_EQ(w[13], 0u); // a word no timing sets
    EXPECT_EQ(rd(km::kVgaLines), c.lines);
    EXPECT_EQ(rd(km::kVgaLinesA), c.lines_a);
  }
}

// The callback writes a ratio at byte 4 of the block it is given, and that ratio indexes two
// tables of five entries, the heights and the start lines.
TEST_F(DisplayModes, ThePalExtensionTakesItsHeightAndStartFromTheRatio) {
  testkit::DispatchDouble callback(kPalCallback);
  // A ratio of 7 lies beyond the five entries, and the driver falls back to 1.
  callback.answers([](const CallArgs& a) {
    wr(a.int_words[0] + 4, 7);
    return CallResult{};
  });
  wr(km::kPalExtCallback, kPalCallback);
  EXPECT_EQ(kmyiGetPALExtRatio(0x42), 1u);
  // Distinct values per entry show which one was used. Ratio 3 selects height 530 and start 43;
  // the first field starts one line earlier at 42, and each field has 530 / 2 = 265 lines.
  for (uint32_t k = 0; k < 5; ++k) {
    wr(0x8C0CA9AC + 4 * k, 500 + 10 * k);
    wr(0x8C0CA9C0 + 4 * k, 40 + k);
  }
  callback.answers([](const CallArgs& a) {
    wr(a.int_words[0] + 4, 3);
    return CallResult{};
  });
  const std::vector<uint32_t> w = record_of(kmyInitializePAL, 0x62); // case I, full height
  EXPECT_EQ(rd(km::kPalExtIndex), 3u);
  EXPECT_EQ(rd(km::kScreenHeight), 530u);
  EXPECT_EQ(w[60], 42u);
  EXPECT_EQ(w[61], 43u);
  EXPECT_EQ(rd(km::kVgaLines), 265u);

  _kmyiDefaultPALEXTCallbackFunc(0x8C110000);
  EXPECT_EQ(rd(0x8C110004), 1u);
}

// Horizontal and vertical shifts are checked one after the other, so a call can fail on y after x
// has already been applied.
TEST_F(DisplayModes, TheCentreMovesOnlyInsideItsRange) {
  wr(km::kHstartCopy, 20);
  wr(km::kVstartField1, 18);
  wr(km::kVstartField2, 19);
  wr(km::kYSize, 240);
  wr(km::kGeometryCleared, 0);
  // All ones, so that a change outside the ten bits of the line count would show.
  wr(km::kReadSizeImage, 0xFFFFFFFF);
  wr(km::kTimingWordA, 0);
  wr(km::kLineOffset, 0);
  // 20 - 10 = 10 is refused, while 20 - 9 = 11 below is accepted.
  EXPECT_EQ(kmyAdjustDisplayCenter(-10, 0), km::kBadWorkArea); // a start of 10
  EXPECT_EQ(rd(km::kTimingWordA), 0u);
  // The vertical start would be 18 - 18 = 0, which is refused, but the new horizontal start of 11
  // stays in place.
  EXPECT_EQ(kmyAdjustDisplayCenter(-9, -18), km::kBadWorkArea); // x goes, y does not
  EXPECT_EQ(rd(km::kHstartImage), 11u);
  EXPECT_EQ(rd(km::kTimingWordA), static_cast<uint32_t>(-9));
  EXPECT_EQ(kmyAdjustDisplayCenter(-9, 5), 0u);
  // Both field starts move by 5 and share a word, field 1 in the low half. The line count shrinks
  // by the same amount, 240 - 5 = 235.
  EXPECT_EQ(rd(km::kVstartImage), 23u | 24u << 16);
  EXPECT_EQ((rd(km::kReadSizeImage) >> 10) & 0x3FF, 235u);
  EXPECT_EQ(rd(km::kReadSizeImage) & ~(0x3FFu << 10), 0xFFFFFFFFu & ~(0x3FFu << 10));
  EXPECT_EQ(rd(km::kLineOffset), 5u);
}

TEST_F(DisplayModes, TheVerticalFilterChangesOnlyForAMatchingDisplay) {
  wr(km::kDisplayMode, 0x21);
  wr(km::kFilterMode, 5);
  wr(km::kModeSet, 1);
  wr(km::kDisplayChanges, 0);
  // The call succeeds without changing anything, so a return of 0 does not prove that the filter
  // was switched.
  EXPECT_EQ(kmSetVirticalFilterMode(2), 0u);
  EXPECT_EQ(rd(km::kFilterMode), 5u);
  EXPECT_EQ(rd(km::kDisplayChanges), 0u);
  EXPECT_EQ(kmSetVirticalFilterMode(3), 0u);
  EXPECT_EQ(rd(km::kFilterMode), 1u);
  EXPECT_EQ(rd(km::kModeSet), 3u);
  EXPECT_EQ(rd(km::kDisplayChanges), 2u);
  EXPECT_EQ(kmSetVirticalFilterMode(4), km::kRefused);
}

// The line is offset by the start of field 1. -20 + 18 = -2 wraps to 525 - 2 = 523, 100 gives 118,
// and 600 + 18 is cut to 525.
TEST_F(DisplayModes, TheHblankLineWrapsIntoTheFrameAndStopsAtItsEnd) {
  wr(km::kModeFlags, 0);
  // The frame's line count is kept in the upper half of this word.
  wr(km::kLoadImage, 525u << 16);
  wr(km::kVstartField1, 18);
  wr(km::kLineOffset, 0);
  wr(km::kHblankIntImage, 0x12345678);
  struct Case {
    int32_t line;
    uint32_t v;
  };
  for (const Case c : {Case{-20, 523}, Case{100, 118}, Case{600, 525}}) {
    EXPECT_EQ(kmySetHSyncInterruptLine(c.line), 0u);
    // The low ten bits are replaced and bits 16 to 25 survive, which is 0x2340000 of the seed; the
    // other bits are cleared.
    EXPECT_EQ(rd(km::kHblankIntImage), (c.v & 0x3FF) | 0x2340000u) << c.line;
  }
}

} // namespace
