// The driver's rows of the dispatch table.
#include <gtest/gtest.h>
#include <set>
#include <string_view>

#include "bridge/dispatch.h"
#include "bridge/tables.h"
#include "sdk/kamui/kamui.h"

namespace {

TEST(KamuiRegistry, EveryNativeHasOneRowAndStaysNativeWhenAllElseIsInterpreted) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  auto carried_row = [](uint32_t address) {
    for (const bridge::DispatchRow& row : game::kamui::carried_rows())
      if (row.address == address)
        return true;
    return false;
  };
  uint32_t rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    // Carried rows are left out because they must not be in the native-only list, which is the
    // opposite of what is checked here; the next test covers them.
    if (carried_row(row.address))
      continue;
    // The driver's code ends where the GD-ROM library's begins (0x8C03EFAC),
    // whose rows the system library's start brings in.
    if (std::string_view(row.name).starts_with("km") || std::string_view(row.name) == "sbGetVersionString" ||
        (row.address >= 0x8C030EE0 && row.address < 0x8C03EFAC)) {
      ++rows;
      EXPECT_TRUE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, row.address)) << row.name;
    }
  }
  // The lower bound keeps the test from passing emptily if the name and address filter above stops
  // matching rows.
  EXPECT_GE(rows, 176u);
  // A call by guest address reaches the native.
  EXPECT_NE(bridge::find_dispatch(0x8C034B60), nullptr); // kmRender
  // This address lies above the range tested in the loop, so its row is counted by its km name
  // alone.
  EXPECT_NE(bridge::find_dispatch(0x8C056620), nullptr); // kmuCalculateKamuiWorkareaSize
}

TEST(KamuiRegistry, CarriedRoutinesAreRowsOutsideTheNativeListOrAwaitTheirAddress) {
  for (const bridge::DispatchRow& row : game::kamui::carried_rows()) {
    EXPECT_FALSE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, row.address)) << row.name;
    // Finding a row by the address must lead back to the same name; a different name would mean
    // that another row claims the address.
    const bridge::DispatchRow* found = bridge::find_dispatch(row.address);
    ASSERT_NE(found, nullptr) << row.name;
    EXPECT_STREQ(found->name, row.name);
  }
  std::set<std::string_view> names;
  for (const char* name : game::kamui::awaiting_address()) {
    // The set's insert reports false in second when the name is already there.
    EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    // A routine whose address has been found gets a row and must then leave the waiting list, so
    // one name may not be in both.
    for (const bridge::DispatchRow& row : bridge::dispatch_table())
      EXPECT_NE(std::string_view(row.name), name) << "has a row and is still listed";
  }
}

} // namespace
