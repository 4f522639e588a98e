#include <fstream>
#include <gtest/gtest.h>

#include "runtime/guest.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace testkit::blobs {
extern const Blob sh4_sample;
extern const Blob arm_sample;
} // namespace testkit::blobs

namespace {

using testkit::GuestTest;

TEST_F(GuestTest, Sh4BlobLoadsAtItsBaseWithItsSymbols) {
  const testkit::Blob& b = testkit::blobs::sh4_sample;
  b.load();
  const uint32_t table = b.symbol("table");
  EXPECT_GE(table, 0x8C010000u);
  EXPECT_EQ(guest::read32(table + 8), 4u);
  // sum_table is SH-4 code: its first word is an instruction, not zero padding.
  EXPECT_NE(guest::read16(b.symbol("sum_table")), 0u);
  // The signed division goes through the compiler's helper, linked in.
  EXPECT_GT(b.size, 0x40u);
}

TEST(Blob, ArmBlobIsLinkedAtZero) {
  const testkit::Blob& b = testkit::blobs::arm_sample;
  EXPECT_EQ(b.base, 0u);
  std::vector<uint8_t> sound(0x200000);
  b.load_into(sound.data(), sound.size());
  uint32_t word;
  std::memcpy(&word, sound.data() + b.symbol("table") + 4, 4);
  EXPECT_EQ(word, 1u);
}

TEST(DiscBuilder, WritesGdiAndIsoWithTitleAtLba45000) {
  testkit::DiscBuilder disc;
  disc.title = "SORVANE CHECK";
  disc.add_file("1ST_READ.BIN", {1, 2, 3, 4});
  const auto gdi = disc.build(testkit::temp_folder("disc"));
  std::ifstream text(gdi);
  std::string first;
  std::getline(text, first);
  EXPECT_EQ(first, "3");
  std::ifstream iso(gdi.parent_path() / "track03.iso", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(iso)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 0x8800u);
  EXPECT_EQ(std::string(bytes.data() + 0x80, 13), "SORVANE CHECK");
  // The primary volume descriptor at sector 16 of the track.
  EXPECT_EQ(std::string(bytes.data() + 16 * 2048 + 1, 5), "CD001");
}

} // namespace
