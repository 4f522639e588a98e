// The stage flow's rows of the dispatch table.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "bridge/dispatch.h"
#include "game/stage/stage.h"

namespace {

// Checks the dispatch table as a whole, then looks up the results functions by guest address and
// counts this subsystem's rows.
TEST(StageRegistry, TheTableIsSoundAndHoldsAllTheStageFlowsFunctions) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  // The results screens are reached only from stage data, by address.
  const struct {
    uint32_t address;
    const char* name;
  } reached[] = {{0x8C07AE98, "resultsStart"},   {0x8C07B1A0, "remainBonusStart"},  {0x8C07ADFC, "resultsUpdate"},
                 {0x8C07A8D0, "resultsDraw"},    {0x8C07A768, "resultsTextUpdate"}, {0x8C07A740, "resultsTextDraw"},
                 {0x8C07B000, "remainBonusTask"}};
  for (const auto& r : reached) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // An assertion, because the row is dereferenced right after it.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/stage");
  }
  size_t ours = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    ours += std::strcmp(bridge::subsystem_of(&row), "game/stage") == 0;
  // An exact count: adding or removing a row of this subsystem means changing this number too.
  EXPECT_EQ(ours, 111u);
}

} // namespace
