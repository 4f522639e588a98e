// The functions that keep their native version in interpret-all mode.
#include <cstdint>
#include <gtest/gtest.h>

#include "bridge/tables.h"

namespace {

TEST(NativeOnly, RowsAreCodeAddressesOfTheImageInStrictOrder) {
  ASSERT_GT(bridge::kNativeOnlyCount, 0u);
  for (std::size_t i = 0; i < bridge::kNativeOnlyCount; ++i) {
    const uint32_t a = bridge::kNativeOnly[i];
    // Dispatch rows run from the game entry to the last carried function;
    // SH-4 instructions are two bytes, so an entry address is even.
    EXPECT_GE(a, 0x8C010000u) << std::hex << a;
    EXPECT_LE(a, 0x8C0CA2B4u) << std::hex << a;
    EXPECT_EQ(a & 1u, 0u) << std::hex << a;
    if (i > 0) {
      EXPECT_LT(bridge::kNativeOnly[i - 1], a) << "row " << i;
    }
  }
}

TEST(NativeOnly, HoldsTheExitServiceTextPrintfAndReplacementsOfEveryLayer) {
  struct Case {
    uint32_t address;
    const char* name;
  };
  const Case cases[] = {
      {0x8C04C280, "syBtExit"},     {0x8C06B09C, "textPrintf"},  {0x8C0C6BBC, "tutBg"},
      {0x8C0417E8, "gdFsOpen"},     {0x8C04B760, "syBtFlWrite"}, {0x8C031300, "kmBeginScene"},
      {0x8C034B60, "kmRender"},     {0x8C015740, "njSin"},       {0x8C019B60, "njCnkEasyVertexVN"},
      {0x8C0387C0, "FUN_8c0387c0"}, {0x8C04241E, "syCacheOCBI"}, {0x8C041988, "pdInitPeripheral"},
      {0x8C061204, "format_words"}, {0x8C062908, "_in_atans"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, c.address)) << c.name;
}

} // namespace
