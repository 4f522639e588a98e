// The differential tester runs file-system functions compiled for the SH-4 at
// the guest addresses of their carried twins, from the same snapshot, and
// compares results and memory with the carried bodies.
#include <cstdlib>
#include <gtest/gtest.h>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "services/cri.h"
#include "services/tests/gdfs_library_fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_name_hash, sh4_seek, sh4_path_split;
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

} // namespace
