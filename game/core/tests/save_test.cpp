// The save block: its identification, defaults, checksum, options and the
// play time with its unlocks.
#include <gtest/gtest.h>

#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/core/tests/fixture.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using namespace game::core;

uint32_t at(uint32_t offset) { return kSaveBlock + offset; }

class SaveTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The text has 10 letters, so its zero byte is at offset 10 of the block and offset 11 is the
    // first byte outside the comparison.
    image->text(kSaveIdText, "SORVANE-ID", "the game's identification text");
  }
};

TEST_F(SaveTest, TheResetBlockHoldsItsDefaultsAndItsSum) {
  game::saveReset();
  EXPECT_EQ(game::saveCheck(), 0);
  EXPECT_EQ(guest::read8(at(16)), 1);
  EXPECT_EQ(guest::read8(at(21)), 3);
  EXPECT_EQ(guest::read8(at(38)), 3);
  EXPECT_EQ(guest::read8(at(43)), 0xFF); // not written
  EXPECT_EQ(guest::read32(at(44)), 3600u);
  for (uint32_t d = 0; d < 4; ++d)
    for (uint32_t t = 0; t < 12; ++t) {
      // Four groups of twelve tables, each with 20 rows of 16 bytes: 320 bytes a table and 3840 a
      // group. From offset 52 they end at 15412, exactly where the summed range ends.
      const uint32_t table = at(52 + 3840 * d + 320 * t);
      EXPECT_EQ(guest::read32(table), 100000u);
      // The last of the 20 rows, 19 steps of 1000 below the first.
      EXPECT_EQ(guest::read32(table + 16 * 19), 81000u);
      EXPECT_EQ(guest::read16(table + 16 * 19 + 8), 1u);
      EXPECT_EQ(guest::read8(table + 12), t % 6 == 0 ? 0 : 255);
      EXPECT_EQ(guest::read8(table + 13), 'K');
    }
  uint32_t sum = 0;
  // The range starts behind the sum word at offset 12, so the sum doesn't include itself.
  for (uint32_t i = 16; i < 16 + 15396; ++i)
    sum += guest::read8(at(i));
  EXPECT_EQ(guest::read32(at(12)), sum);
  EXPECT_EQ(game::saveCalcSum(), sum);
}

TEST_F(SaveTest, TheIdentificationIsComparedUpToTheTextsZeroByte) {
  game::saveReset();
  guest::write8(at(11), 'x'); // after the zero byte of the 10-letter text
  EXPECT_EQ(game::saveCheck(), 0);
  // This byte lies inside the text but outside the summed range, so the check fails on the text
  // alone.
  guest::write8(at(3), 'x');
  EXPECT_EQ(game::saveCheck(), -1);
}

TEST_F(SaveTest, OptionsGoToTheGlobalsAndABadBlockIsReset) {
  testkit::SceneDoubles doubles;
  game::saveReset();
  guest::write8(at(21), 3);
  guest::write8(kChosenDifficulty, 2);
  // The reset had set this byte to 1. It changes here without a new sum, and the options are still
  // applied.
  guest::write8(at(16), 0);
  EXPECT_EQ(game::optionsApply(), 0);
  EXPECT_EQ(doubles.at(game::core::callee::kSoundSetStereo).calls().size(), 1u);
  EXPECT_EQ(guest::read8(kDifficulty), 2);
  EXPECT_EQ(guest::read8(kVerticalScreen), 0);
  EXPECT_EQ(guest::read8(kLivesOption), 3);
  guest::write8(at(0), 'z');
  // Set to 0 again so that the 1 found in kVerticalScreen afterwards must come from the defaults
  // of the reset.
  guest::write8(at(16), 0);
  EXPECT_EQ(game::optionsApply(), -1);
  EXPECT_EQ(guest::read8(kVerticalScreen), 1);
  EXPECT_EQ(game::saveCheck(), 0);
}

TEST_F(SaveTest, PlayTime) {
  struct Case {
    const char* what;
    uint32_t total, threshold, frames;
    uint8_t counter;
    uint32_t result, total_after, threshold_after;
    uint8_t counter_after;
    uint16_t unlocks_after;
  };
  // Sixty frames make a second. In the second case 3000 + 5000 = 8000 passes both 3600 and 7200,
  // yet the threshold and counter move on once. In the fourth, 3599990 + 600 = 3600590 is past the
  // limit and the total becomes 0xFFFFFFFF, which the last case shows is not added to again.
  const Case cases[] = {
      {"below the threshold", 100, 3600, 60 * 10, 3, 0, 110, 3600, 3, 0},
      {"two thresholds in one game step once", 3000, 3600, 60 * 5000, 3, 1, 8000, 7200, 4, 0},
      {"the counter at 9 ends", 40000, 40000, 60, 9, 1, 40001, 0xFFFFFFFF, 255, 0x3},
      {"past the limit the total is spent", 3599990, 0xFFFFFFFF, 60 * 600, 255, 1, 0xFFFFFFFF, 0xFFFFFFFF, 255, 0xF},
      {"a spent total stays", 0xFFFFFFFF, 0xFFFFFFFF, 60 * 600, 255, 0, 0xFFFFFFFF, 0xFFFFFFFF, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guest::write8(kPlayTimeOpen, 0);
    guest::write32(kPlayTime, c.frames);
    // The unlock bits start empty, so those found afterwards were set by this call.
    guest::write16(at(32), 0);
    guest::write8(at(38), c.counter);
    guest::write32(at(44), c.threshold);
    guest::write32(at(48), c.total);
    EXPECT_EQ(game::playTimeAdd(), c.result);
    EXPECT_EQ(guest::read32(at(48)), c.total_after);
    EXPECT_EQ(guest::read32(at(44)), c.threshold_after);
    EXPECT_EQ(guest::read8(at(38)), c.counter_after);
    EXPECT_EQ(guest::read16(at(32)), c.unlocks_after);
    // The call closes the play time by writing 255, which is why the second one adds nothing and
    // returns 0.
    EXPECT_EQ(guest::read8(kPlayTimeOpen), 255);
    EXPECT_EQ(game::playTimeAdd(), 0u); // nothing open any more
  }
}

// A cleared mark is 255: 5 is replaced by it, while 200 is above the bound and stays.
TEST_F(SaveTest, AJoinMarkIsClearedOnlyBelow128) {
  guest::write8(kPlayerJoinMarks, 5);
  guest::write8(kPlayerJoinMarks + 1, 200);
  game::playerJoinedClear(0);
  game::playerJoinedClear(1);
  EXPECT_EQ(guest::read8(kPlayerJoinMarks), 255);
  EXPECT_EQ(guest::read8(kPlayerJoinMarks + 1), 200);
}

} // namespace
