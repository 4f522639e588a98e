// The driver's rows of the dispatch table.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "bridge/tables.h"
#include "sdk/kamui/kamui.h"

namespace {

TEST(KamuiRegistry, EveryNativeHasOneRowAndStaysNativeWhenAllElseIsInterpreted) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  uint32_t rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::string_view(row.name).starts_with("km") || std::string_view(row.name) == "sbGetVersionString" ||
        (row.address >= 0x8C030EE0 && row.address < 0x8C03F000)) {
      ++rows;
      EXPECT_TRUE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, row.address)) << row.name;
    }
  }
  EXPECT_GE(rows, 176u);
  // A call by guest address reaches the native.
  EXPECT_NE(bridge::find_dispatch(0x8C034B60), nullptr); // kmRender
  EXPECT_NE(bridge::find_dispatch(0x8C056620), nullptr); // kmuCalculateKamuiWorkareaSize
}

} // namespace
