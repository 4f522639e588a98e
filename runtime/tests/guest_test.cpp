#include <gtest/gtest.h>

#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/guest_fixture.h"

namespace {

using testkit::GuestTest;

struct DirectCase {
  uint32_t address;
  const char* region; // "ram", "vram", "aram", "rom", "sq" or "none"
  uint32_t offset;
};

void PrintTo(const DirectCase& c, std::ostream* os) { *os << std::hex << c.address << " " << c.region; }

class DirectTable : public GuestTest, public ::testing::WithParamInterface<DirectCase> {};

uint8_t* base_of(const char* region) {
  const std::string r = region;
  if (r == "ram")
    return guest::ram;
  if (r == "vram")
    return guest::vram();
  if (r == "aram")
    return guest::aram();
  if (r == "rom")
    return guest::rom();
  if (r == "sq")
    return guest::store_queues();
  return nullptr;
}

TEST_P(DirectTable, ResolvesToRegionAndOffset) {
  const DirectCase& c = GetParam();
  uint8_t* base = base_of(c.region);
  void* p = guest::direct(c.address);
  if (!base)
    EXPECT_EQ(p, nullptr);
  else
    EXPECT_EQ(p, base + c.offset);
}

INSTANTIATE_TEST_SUITE_P(Regions, DirectTable,
                         ::testing::Values(DirectCase{0x8C000000, "ram", 0}, DirectCase{0x0C000000, "ram", 0},
                                           DirectCase{0xAC000000, "ram", 0}, DirectCase{0x8D000000, "ram", 0},
                                           DirectCase{0x8FFFFFFF, "ram", 0xFFFFFF}, DirectCase{0xA4000000, "vram", 0},
                                           DirectCase{0xA6000000, "vram", 0}, DirectCase{0xA47FFFFF, "vram", 0x7FFFFF},
                                           DirectCase{0xA5000000, "none", 0}, DirectCase{0xA0800000, "aram", 0},
                                           DirectCase{0x009FFFFF, "aram", 0x1FFFFF},
                                           DirectCase{0xA0000010, "rom", 0x10}, DirectCase{0x001FFFFF, "rom", 0x1FFFFF},
                                           DirectCase{0x00200000, "none", 0}, DirectCase{0xE0000020, "sq", 32},
                                           DirectCase{0xE3FFFFE0, "sq", 32}, DirectCase{0xE4000000, "none", 0},
                                           DirectCase{0xFF000028, "none", 0}, DirectCase{0xA05F8000, "none", 0}));

TEST_F(GuestTest, MainRamAliasesSeeOneByte) {
  guest::write32(0x8C000100, 0xDEADBEEF);
  EXPECT_EQ(guest::read32(0x0C000100), 0xDEADBEEFu);
  EXPECT_EQ(guest::read32(0xAC000100), 0xDEADBEEFu);
  EXPECT_EQ(guest::read32(0x8D000100), 0xDEADBEEFu); // mirror through direct()
  EXPECT_EQ(guest::read<int16_t>(0x8C000102), static_cast<int16_t>(0xDEAD));
  EXPECT_EQ(guest::read<int8_t>(0x8C000103), static_cast<int8_t>(0xDE));
}

TEST_F(GuestTest, SoundRamAccessCostsOneG2WaitAndMainRamNothing) {
  guest::aram()[0] = 0x78;
  const uint64_t before = hw::now();
  EXPECT_EQ(guest::read32(0xA0800000) & 0xFF, 0x78u);
  EXPECT_EQ(hw::now() - before, 40u);
  const uint64_t mid = hw::now();
  guest::read32(0x8C000000);
  guest::write32(0x8C000000, 1);
  EXPECT_EQ(hw::now(), mid);
}

TEST_F(GuestTest, DeviceAccessGoesThroughHardwareGlueAt100Cycles) {
  const uint64_t before = hw::now();
  guest::write32(0xA05F8000, 5);
  guest::read16(0xA05F8000);
  EXPECT_EQ(hw::now() - before, 200u);
}

TEST_F(GuestTest, AccessesAtTheLastBytesOfEachMemoryStayInTheHostBuffer) {
  // Alignment and region ends play no part in an access; the host buffers are
  // padded so these stay inside their allocations (checked under ASan).
  guest::write32(0x8CFFFFFD, 0x11223344);
  EXPECT_EQ(guest::read8(0x8CFFFFFD), 0x44u);
  EXPECT_EQ(guest::read32(0x8CFFFFFD), 0x11223344u);
  guest::write<uint64_t>(0xA47FFFFF, 0x0102030405060708ull);
  EXPECT_EQ(guest::read<uint64_t>(0xA47FFFFF), 0x0102030405060708ull);
  guest::write32(0xE000003F, 0xCAFEF00D);
  EXPECT_EQ(guest::read32(0xE000003F), 0xCAFEF00Du);
  guest::write32(0xA09FFFFE, 0xA5A5A5A5);
  EXPECT_EQ(guest::read32(0xA09FFFFE), 0xA5A5A5A5u);
  EXPECT_EQ(guest::read32(0x001FFFFF), 0u);
}

TEST_F(GuestTest, AddressOfMapsEachRegionBack) {
  EXPECT_EQ(guest::address_of(guest::ram + 0x1234), 0x8C001234u);
  EXPECT_EQ(guest::address_of(guest::vram() + 8), 0xA4000008u);
  EXPECT_EQ(guest::address_of(guest::aram() + 2), 0xA0800002u);
  EXPECT_EQ(guest::address_of(guest::rom() + 0x10), 0x10u);
  EXPECT_EQ(guest::address_of(guest::store_queues() + 0x3F), 0xE000003Fu);
}

TEST(GuestDeathTest, AddressOfOutsideGuestMemoryAborts) {
  int local = 0;
  EXPECT_DEATH(guest::address_of(&local), "address_of: host pointer .* is not in guest memory");
  EXPECT_DEATH(guest::address_of(guest::store_queues() + 64), "is not in guest memory");
}

TEST_F(GuestTest, BlockReadOfSixBytesMakesTwoWordReads) {
  // Device words read as zero through the memory map's fallback; what matters
  // is the count of accesses and that only six bytes are written.
  uint8_t buffer[8];
  std::memset(buffer, 0xEE, sizeof buffer);
  const uint64_t before = hw::now();
  guest::io_read_block(0xA05F8000, buffer, 6);
  EXPECT_EQ(hw::now() - before, 200u);
  EXPECT_EQ(buffer[5], 0u);
  EXPECT_EQ(buffer[6], 0xEEu);
  const uint8_t out[5] = {1, 2, 3, 4, 5};
  const uint64_t mid = hw::now();
  guest::io_write_block(0xA05F8000, out, 5);
  EXPECT_EQ(hw::now() - mid, 200u);
}

TEST_F(GuestTest, ByteRangesCrossingTheEndOfMainRamWrapThroughTheMirror) {
  const uint8_t bytes[4] = {1, 2, 3, 4};
  guest::write_bytes(0x8CFFFFFE, bytes, 4);
  EXPECT_EQ(guest::read8(0x8CFFFFFF), 2u);
  EXPECT_EQ(guest::read8(0x8C000000), 3u); // 0x8D000000 mirrors offset 0
  uint8_t back[4] = {};
  guest::read_bytes(0x8CFFFFFE, back, 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
}

} // namespace
