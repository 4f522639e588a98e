// The differential tester runs file-system functions compiled for the SH-4 at
// the guest addresses of their carried twins, from the same snapshot, and
// compares results and memory with the carried bodies.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "diagnostics/diff.h"
#include "services/cri.h"
#include "services/tests/gdfs_library_fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_name_hash, sh4_seek, sh4_path_split, sh4_subcode_crc, sh4_record_convert;
}

namespace {

using namespace gdfstest;

class Differential : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    LibraryTest::TearDown();
  }
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
};

TEST_F(Differential, NamesHandlesAndPathsMatchTheirMachineCode) {
  using namespace game::gdfs;
  testkit::blobs::sh4_name_hash.load();
  testkit::blobs::sh4_seek.load();
  testkit::blobs::sh4_path_split.load();
  put_string(kScratch, "Readme.Txt");
  const uint32_t h = kScratch + 0x100;
  guest::write16(h + kHnInUse, 1);
  guest::write32(h + kHnSectors, 10);
  guest::write32(h + kHnPosition, 4);
  put_string(kScratch + 0x200, "gd:Stage1.bin");
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::FUN_8c040996(gptr<const char>(kScratch)), ((0xDA + 0x2DCu) >> 2) & 0xFF);
  EXPECT_EQ(game::gdFsSeek(gptr<game::GDS_FS_HANDLE>(h), 3, 1), 0);
  game::FUN_8c04dbc6(kScratch + 0x300, kScratch + 0x400, kScratch + 0x200);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(guest::read32(h + kHnPosition), 7u);
  EXPECT_EQ(get_string(kScratch + 0x300), "GD");
  EXPECT_EQ(report().rfind("diff: 3 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

// The sub-code CRC over a table whose entries have bit 15 set and clear (the
// upper half of the result follows the last entry's sign), from several
// starting values and lengths, with a length of 0 and a negative one.
TEST_F(Differential, SubcodeCrcMatchesItsMachineCode) {
  using namespace game::gdfs;
  for (uint32_t v = 0; v < 256; ++v)
    guest::write16(kCrcTable + 2 * v, static_cast<uint16_t>(v * 0x1021u ^ (v << 9) ^ 0x8000u * (v & 1)));
  const uint8_t q[12] = {0x41, 0x03, 0x01, 0x00, 0x00, 0x10, 0x00, 0x10, 0x20, 0x30, 0xA5, 0x5A};
  guest::write_bytes(kScratch, q, sizeof q);
  const struct {
    uint32_t crc;
    int32_t length;
  } cases[] = {{0, 10}, {0, 1}, {0xFFFF, 12}, {0x12345678, 7}, {0, 0}, {0xBEEF, -3}, {0x80, 2}};
  testkit::blobs::sh4_subcode_crc.load();
  testing::internal::CaptureStderr();
  for (const auto& c : cases)
    game::FUN_8c03efac(c.crc, kScratch, c.length);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(report().rfind("diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

// Directory records to table entries: a file's version suffix dropped, the
// two special directory identifiers, a name in lower case, a file identifier
// of one character (its name ends before it starts) and a record too short.
TEST_F(Differential, RecordConversionMatchesItsMachineCode) {
  const auto record = [](uint32_t lba, uint32_t size, bool dir, const std::string& id) {
    std::vector<uint8_t> r(34 + id.size(), 0);
    r[0] = static_cast<uint8_t>(r.size());
    std::memcpy(r.data() + 2, &lba, 4);
    std::memcpy(r.data() + 10, &size, 4);
    r[25] = dir ? 2 : 0;
    r[32] = static_cast<uint8_t>(id.size());
    std::memcpy(r.data() + 33, id.data(), id.size());
    return r;
  };
  std::vector<uint8_t> short_record = record(1, 1, false, "AB");
  short_record[0] = 33;
  const std::vector<uint8_t> records[] = {record(45100, 5000, false, "README.TXT;1"),
                                          record(45101, 2048, true, std::string(1, '\0')),
                                          record(45102, 2048, true, std::string(1, '\1')),
                                          record(45103, 2048, true, "sub.dir"),
                                          record(45104, 7, false, "x"),
                                          record(45105, 9, false, "Stage1.bin;1"),
                                          short_record};
  testkit::blobs::sh4_record_convert.load();
  testing::internal::CaptureStderr();
  for (const auto& r : records) {
    for (uint32_t i = 0; i < 64; ++i)
      guest::write8(kScratch + 0x100 + i, 0xEE);
    guest::write_bytes(kScratch, r.data(), static_cast<uint32_t>(r.size()));
    game::FUN_8c0409bc(kScratch, kScratch + 0x100);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(report().rfind("diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

} // namespace
