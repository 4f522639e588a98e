// Every ship-sequence function has its row at its address, under its name.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "bridge/dispatch.h"
#include "game/ships/ships.h"
#include "game/placeholders.h"

namespace {

// Holds one expected entry. The address is the lookup key and the name is what the row found there
// must carry, so a mistyped address shows up as a missing or wrongly named row.
struct Row {
  uint32_t address;
  const char* name;
};
// The rows stand in ascending address order, one block to a chapter: 13 for chapter 1, 13 for
// chapter 2, 19 for chapter 3, 17 for chapter 4 and 13 for chapter 5, 75 in all. A row added here
// must be matched by the literal count at the test's end.
constexpr Row kRows[] = {
    {0x8C095414, "ch1ShipsDrawOne"},
    {0x8C0954FC, "ch1ShipsDraw"},
    {0x8C09551C, "ch1ShipsBlendOne"},
    {0x8C09569C, "ch1ShipsBlend"},
    {0x8C0956CC, "ch1ShipsRing1"},
    {0x8C09577C, "ch1ShipsRing2"},
    {0x8C095840, "ch1ShipsStart"},
    {0x8C095A74, "ch1ShipsSlow"},
    {0x8C095AF0, "ch1ShipsTargetSet"},
    {0x8C095C64, "ch1ShipsRings"},
    {0x8C095E2C, "ch1ShipsTurn"},
    {0x8C095F78, "ch1ShipsSequenceUpdate"},
    {0x8C0964C8, "ch1ShipsSequence"},
    {0x8C0A01AC, "ch2ShipsCameraAngle"},
    {0x8C0A01CC, "ch2ShipsBlendOne"},
    {0x8C0A02C4, "ch2ShipsBlend"},
    {0x8C0A03B0, "ch2ShipsDraw"},
    {0x8C0A054C, "ch2ShipsRing1"},
    {0x8C0A05FC, "ch2ShipsRing2"},
    {0x8C0A06C0, "ch2ShipsRelease"},
    {0x8C0A078C, "ch2ShipsRings"},
    {0x8C0A0944, "ch2ShipsStart"},
    {0x8C0A0A58, "ch2ShipsSlow"},
    {0x8C0A0BD8, "ch2ShipsTargetSet"},
    {0x8C0A0CA0, "ch2ShipsSequenceUpdate"},
    {0x8C0A13C4, "ch2ShipsSequence"},
    {0x8C0AB42C, "ch3ShipsDrawOne"},
    {0x8C0AB5E8, "ch3ShipsDraw"},
    {0x8C0AB608, "ch3ShipsBlendOne"},
    {0x8C0AB788, "ch3ShipsBlend"},
    {0x8C0AB7B8, "ch3ShipsRing1"},
    {0x8C0AB870, "ch3ShipsRing2"},
    {0x8C0AB934, "ch3ShipsSideEffects"},
    {0x8C0AB9B8, "ch3ShipsAStart"},
    {0x8C0ABB98, "ch3ShipsSlow"},
    {0x8C0ABC14, "ch3ShipsATargetSet"},
    {0x8C0ABD78, "ch3ShipsARings"},
    {0x8C0ABF04, "ch3ShipsAFinalSet"},
    {0x8C0ABFF4, "ch3ShipsAPoint"},
    {0x8C0AC120, "ch3ShipsAUpdate"},
    {0x8C0AC68C, "ch3ShipsA"},
    {0x8C0AC7DC, "ch3ShipsBStart"},
    {0x8C0AC990, "ch3ShipsBFinalSet"},
    {0x8C0ACA78, "ch3ShipsBUpdate"},
    {0x8C0ACD78, "ch3ShipsB"},
    {0x8C0B5C94, "ch4ShipsDrawOne"},
    {0x8C0B5D7C, "ch4ShipsDraw"},
    {0x8C0B5D9C, "ch4ShipsBlendOne"},
    {0x8C0B5F1C, "ch4ShipsBlend"},
    {0x8C0B5F4C, "ch4ShipsRing1"},
    {0x8C0B5FFC, "ch4ShipsRing2"},
    {0x8C0B60C0, "ch4ShipsAStart"},
    {0x8C0B6320, "ch4ShipsSlow"},
    {0x8C0B639C, "ch4ShipsATargetSet"},
    {0x8C0B6540, "ch4ShipsARings"},
    {0x8C0B6668, "ch4ShipsAFinalSet"},
    {0x8C0B6758, "ch4ShipsAUpdate"},
    {0x8C0B6B78, "ch4ShipsA"},
    {0x8C0B6CC4, "ch4ShipsBStart"},
    {0x8C0B6E64, "ch4ShipsBFinalSet"},
    {0x8C0B6F58, "ch4ShipsBUpdate"},
    {0x8C0B71CC, "ch4ShipsB"},
    {0x8C0C1F34, "ch5ShipsDrawOne"},
    {0x8C0C20F0, "ch5ShipsDraw"},
    {0x8C0C2110, "ch5ShipsBlendOne"},
    {0x8C0C2290, "ch5ShipsBlend"},
    {0x8C0C22C0, "ch5ShipsRing1"},
    {0x8C0C2378, "ch5ShipsRing2"},
    {0x8C0C2444, "ch5ShipsStart"},
    {0x8C0C269C, "ch5ShipsSlow"},
    {0x8C0C2718, "ch5ShipsTargetSet"},
    {0x8C0C28BC, "ch5ShipsRings"},
    {0x8C0C29F8, "ch5ShipsFinalSet"},
    {0x8C0C2AE4, "ch5ShipsUpdate"},
    {0x8C0C3178, "ch5Ships"},
};

// Compares list and dispatch table both ways. The first loop goes from the list to the table, and
// the second counts what the table holds for this subsystem, so a surplus on either side fails.
TEST(ShipsRegistry, EveryRowIsTheSequencesAndNoneIsAPlaceholder) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  for (const Row& r : kRows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // Asserted because the row is dereferenced next; a missing address therefore ends the test
    // there, with the later rows unchecked.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/ships");
  }
  // The lookups above cannot notice a table row that the list lacks, so this pass starts from the
  // table.
  size_t ours = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::strcmp(bridge::subsystem_of(&row), "game/ships") != 0)
      continue;
    ++ours;
    EXPECT_FALSE(game::placeholders::contains(row.address)) << row.name;
  }
  // A 76th table row missing from the list fails here.
  EXPECT_EQ(ours, std::size(kRows));
  // The literal catches a row dropped from list and table together, which the comparison above
  // would accept.
  EXPECT_EQ(ours, 75u);
}

} // namespace
