// Every function of the chapter has its row at its game address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "game/chapter5/chapter5.h"
#include "game/placeholders.h"
#include "testkit/entry_addresses.h"

namespace {

TEST(Chapter5Registry, HasAllItsRowsAndTheTableIsSound) {
  size_t rows = 0;
  std::vector<std::string> without;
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

// Each row sits at the address its function's entry line names.
TEST(Chapter5Registry, EachRowAtItsFunctionsEntryAddress) {
  const auto entries = testkit::entry_addresses(CHAPTER5_SOURCE_DIR);
  size_t rows = 0;
  std::vector<std::string> without;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::string(bridge::subsystem_of(&row)) != "game/chapter5")
      continue;
    ++rows;
    const auto found = entries.find(row.name);
    if (found == entries.end())
      without.push_back(row.name);
    else
      EXPECT_EQ(row.address, found->second) << row.name;
  }
  EXPECT_EQ(without, std::vector<std::string>({}));
  EXPECT_EQ(rows - without.size(), entries.size());
}

} // namespace
