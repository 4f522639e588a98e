// The stage half's rows: the table stays sound, and the entries other code
// reaches by address (the scene switch, the mid-boss's waves) are there.
#include <gtest/gtest.h>

#include <string>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "game/chapter3/stage.h"

namespace {

TEST(StageRegistry, TheTableIsSoundAndTheSharedEntriesAreThere) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  const struct {
    uint32_t address;
    const char* name;
  } shared[] = {
      {0x8C0A1A58, "sceneChapter3Start"}, {0x8C0A1BA8, "ch3Sinker"},
      {0x8C0A31AC, "ch3DropperCreate"},   {0x8C0A3A68, "ch3Gate"},
      {0x8C0A3DA4, "ch3PillarsCreate"},   {0x8C0A5B40, "ch3Swinger"},
      {0x8C0A6180, "ch3BlockRow"},        {0x8C0A62C0, "ch3BlockRowPair"},
      {0x8C0A8E34, "ch3Splitters"},       {0x8C0A7150, "ch3CrosserMove"},
  };
  for (const auto& s : shared) {
    const bridge::DispatchRow* row = bridge::find_dispatch(guest::normalise(s.address));
    ASSERT_NE(row, nullptr) << s.name;
    EXPECT_EQ(std::string(row->name), s.name);
  }
}

} // namespace
