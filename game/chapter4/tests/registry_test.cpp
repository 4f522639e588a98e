// The chapter's rows of the dispatch table.
#include <cstring>

#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/chapter4/chapter4.h"
#include "game/placeholders.h"

namespace {

// Checks the chapter's share of the dispatch table: the table must pass its own check, and rows of
// this subsystem must hold an even, non-placeholder address between the two bounds, both
// inclusive. The exact count makes a dropped or added row fail, and two lookups tie addresses to
// names.
TEST(Chapter4Registry, EveryFunctionHasItsRowAtItsOwnAddress) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  int rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::strcmp(bridge::subsystem_of(&row), "game/chapter4") != 0)
      continue;
    ++rows;
    EXPECT_FALSE(game::placeholders::contains(row.address)) << row.name;
    EXPECT_GE(row.address, 0x8C0ACEC4u) << row.name;
    EXPECT_LE(row.address, 0x8C0B7438u) << row.name;
    EXPECT_EQ(row.address & 1, 0u) << row.name << ": an entry lies on an instruction, two bytes each";
  }
  EXPECT_EQ(rows, 157);
  EXPECT_STREQ(bridge::find_dispatch(0x8C0AD494)->name, "sceneChapter4Start");
  EXPECT_STREQ(bridge::find_dispatch(0x8C0AE7A4)->name, "ch4ZigzagPairsUpdate");
}

} // namespace
