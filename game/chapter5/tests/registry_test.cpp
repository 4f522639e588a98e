// Every function of the chapter has its row at its game address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "game/chapter5/chapter5.h"
#include "game/chapter5/tests/fixture.h"
#include "game/placeholders.h"
#include "testkit/carried_test.h"

namespace {

using ch5test::Ch5Test;

TEST(Chapter5Registry, HasAllItsRowsAndTheTableIsSound) {
  size_t rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::string(bridge::subsystem_of(&row)) != "game/chapter5")
      continue;
    ++rows;
    EXPECT_FALSE(game::placeholders::contains(row.address)) << row.name;
    EXPECT_GE(row.address, 0x8C0B7444u) << row.name;
    EXPECT_LE(row.address, 0x8C0C5A5Cu) << row.name;
  }
  EXPECT_EQ(rows, 158u);
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  const bridge::DispatchRow* start = bridge::find_dispatch(0x8C0B7A08);
  ASSERT_NE(start, nullptr);
  EXPECT_STREQ(start->name, "sceneChapter5Start");
}

// Each row's function opens its entry at the row's address.
TEST_F(Ch5Test, EveryRowEntersItsFunctionAtItsAddress) {
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/chapter5"), "");
}

} // namespace
