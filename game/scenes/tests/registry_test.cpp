// Every function of the scenes has its row at its game address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "game/scenes/scenes.h"
#include "testkit/entry_addresses.h"

namespace {

// Each row sits at the address its function's entry line names.
TEST(ScenesRegistry, EachRowAtItsFunctionsEntryAddress) {
  const auto entries = testkit::entry_addresses(SCENES_SOURCE_DIR);
  size_t rows = 0;
  std::vector<std::string> without;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::string(bridge::subsystem_of(&row)) != "game/scenes")
      continue;
    ++rows;
    const auto found = entries.find(row.name);
    if (found == entries.end())
      without.push_back(row.name);
    else
      EXPECT_EQ(row.address, found->second) << row.name;
  }
  // tutBg is native and opens no entry line.
  EXPECT_EQ(without, std::vector<std::string>({"tutBg"}));
  EXPECT_GT(rows, 0u);
  EXPECT_EQ(rows - without.size(), entries.size());
}

} // namespace
