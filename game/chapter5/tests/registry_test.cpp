// Every function of the chapter has its row at its game address.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/chapter5/chapter5.h"
#include "game/placeholders.h"

namespace {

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

} // namespace
