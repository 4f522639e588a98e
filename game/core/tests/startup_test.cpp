// The section table's copies and fills: sections in main RAM are zeroed and
// copied (an overlapping copy ascending), one outside it is left alone.
#include <gtest/gtest.h>

#include "game/core/tests/fixture.h"

namespace {

using namespace coretest;

TEST_F(CoreTest, SectionsOutsideMainRamAreLeftAloneAndOverlapsCopyAscending) {
  constexpr uint32_t kData = 0x8C300000;
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(kData + i, static_cast<uint8_t>(i + 1));
  // Data 1 copies [kData, kData + 6) to kData + 2: overlapping, ascending.
  image->u32(0x8C0CA2F4, kData, "data 1 source");
  image->u32(0x8C0CA2FC, kData + 2, "data 1 first");
  image->u32(0x8C0CA308, kData + 8, "data 1 end");
  // Zero 1 would run past main RAM; zero 2 and data 2 are empty.
  image->u32(0x8C0CA30C, 0x8CFFFFF0, "zero 1 first");
  image->u32(0x8C0CA318, 0x8D000100, "zero 1 end");
  image->u32(0x8C0CA350, kData + 0x100, "zero 2 first");
  image->u32(0x8C0CA35C, kData + 0x100, "zero 2 end");
  image->u32(0x8C0CA338, kData, "data 2 source");
  image->u32(0x8C0CA340, kData, "data 2 first");
  image->u32(0x8C0CA34C, kData, "data 2 end");
  const testkit::WriteSet writes;
  testing::internal::CaptureStderr();
  game::startupSections();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("outside main RAM"), std::string::npos) << said;
  const uint8_t want[8] = {1, 2, 1, 2, 1, 2, 1, 2};
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(guest::read8(kData + i), want[i]) << i;
  const std::vector<testkit::ByteRange> expected = {{kData + 2, 6}};
  EXPECT_EQ(writes.changes(), expected);
}

} // namespace
