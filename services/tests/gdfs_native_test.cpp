/*
 * Tests the native GD-ROM file calls end to end against small disc images built for each test. A
 * test mounts a disc, which also loads the root directory into a table in guest memory, then
 * opens, reads and closes files through guest addresses. Results are checked in two places: the
 * return values, and the words the calls leave in handles, tables and buffers. The library keeps
 * state outside guest memory as well, so the fixture resets it before and after each test, and
 * gdFsInit2 has to run before a file can be opened.
 */
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "diagnostics/diff.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace {

using namespace game::gdfs;

using game::shinobi::kGdFsWork, game::shinobi::kInterruptStack; // the latter also the directory buffer
// Paths are written at kPath and file data lands at kBuffer, 1 MB higher, so a path can't run into
// the data under test.
constexpr uint32_t kPath = 0x8C200000, kBuffer = 0x8C300000;
constexpr uint32_t kOut = 0x8C2FFF00;
const char kLongName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01.BIN"; // 32 characters
// 34 characters. The first 32 end in "0123.B", so the name stays distinct from kLongName after it
// is cut to the field's width.
const char kLongerName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.BIN";

// Bytes that name their file and offset.
std::vector<uint8_t> pattern(std::size_t size, uint8_t seed) {
  std::vector<uint8_t> v(size);
  // i * 7 alone repeats every 256 bytes and would make all sectors alike; i >> 11 adds one per
  // 2,048-byte sector. With seed 1, byte 0 is 1 and byte 2,048 is 2, so a read from the wrong
  // sector shows.
  for (std::size_t i = 0; i < size; ++i)
    v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 11));
  return v;
}

using Handle = gptr<game::GDS_FS_HANDLE>;
using Table = gptr<game::GDS_FS_DIRREC_TBL>;

// Gives each test fresh guest memory and library state, plus helpers that pass host strings
// through guest memory. Tests call mount themselves, because they need different sector formats,
// handle limits and table capacities.
class NativeFsTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    reset_native();
    // A value inherited from the environment would add messages to the stderr text that some tests
    // compare exactly.
    unsetenv("SORVANE_LOG_FILES");
  }
  void TearDown() override {
    // Shadow mode makes the file calls throw, so it must not outlast a test that ends while it is
    // on.
    diff::g_shadow = 0;
    unsetenv("SORVANE_LOG_FILES");
    reset_native();
    GuestTest::TearDown();
  }

  // A disc with nested folders and files of 0 B to 1 MB, initialised as the
  // game does.
  void mount(bool raw = false, int32_t max_open = 8, int32_t capacity = 1024) {
    testkit::DiscBuilder b;
    b.raw_sectors = raw;
    b.long_names = true;
    // The sizes cover the sector edges: 5,000 bytes is two full sectors and 904 bytes of a third,
    // 0 has none, 1 MB is exactly 512 and 2,048 exactly one.
    b.add_file("STAGE1.BIN", pattern(5000, 1))
        .add_file("EMPTY.BIN", {})
        .add_file("BIG.BIN", pattern(1 << 20, 3))
        .add_file(kLongName, pattern(10, 4))
        .add_file(kLongerName, pattern(10, 5))
        .add_file("A/B.BIN", pattern(3000, 6))
        .add_file("A/C/D.BIN", pattern(2048, 7));
    std::string error;
    // A fatal assertion leaves only this function: the initialisation below is skipped, but the
    // calling test goes on.
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("gdfs")).string(), error)) << error;
    game::gdFsInit2(max_open, kGdFsWork, capacity, Table(kInterruptStack));
  }

  // Each call overwrites kPath, terminator included. A table of 0 stands for the current
  // directory.
  Handle open(const std::string& path, uint32_t table = 0) {
    guest::write_bytes(kPath, path.c_str(), static_cast<uint32_t>(path.size() + 1));
    return game::gdFsOpen(gptr<const char>(kPath), Table(table));
  }
  int32_t load_dir(const std::string& path, uint32_t table) {
    guest::write_bytes(kPath, path.c_str(), static_cast<uint32_t>(path.size() + 1));
    return game::gdFsLoadDir(gptr<const char>(kPath), Table(table));
  }
  static std::string entry_name(uint32_t table, uint32_t i) {
    // One byte more than the field, because a 32-character name is stored without a terminator;
    // the zeroed last byte ends the string.
    char name[33] = {};
    guest::read_bytes(entry_at(table, i) + kEntName, name, 32);
    return name;
  }
  // Compares names exactly, case included, and gives -1 when no entry matches or the table is
  // empty.
  static int find_entry(uint32_t table, const std::string& name) {
    const auto count = static_cast<int32_t>(guest::read32(table + kTblCount));
    for (int32_t i = 0; i < count; ++i)
      if (entry_name(table, static_cast<uint32_t>(i)) == name)
        return i;
    return -1;
  }
  static std::vector<uint8_t> guest_bytes(uint32_t address, uint32_t n) {
    std::vector<uint8_t> v(n);
    guest::read_bytes(address, v.data(), n);
    return v;
  }
};

TEST_F(NativeFsTest, RootTableHoldsFadsFlagsAndNames) {
  mount();
  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  const std::vector<disc::Entry> listing = disc::list(root);
  ASSERT_EQ(guest::read32(kInterruptStack + kTblCount), listing.size());
  EXPECT_EQ(guest::read32(kInterruptStack + kTblCapacity), 1024u);
  // Table addresses are frame addresses, which count from 150 sectors before LBA 0.
  EXPECT_EQ(guest::read32(kInterruptStack + kTblFad), root.lba + 150);
  // Matching by index also checks that the table keeps the order in which the disc lists its
  // entries.
  for (uint32_t i = 0; i < listing.size(); ++i) {
    const uint32_t at = entry_at(kInterruptStack, i);
    EXPECT_EQ(guest::read32(at + kEntExtent), listing[i].lba + 150) << listing[i].name;
    EXPECT_EQ(guest::read32(at + kEntSize), listing[i].size);
    EXPECT_EQ(guest::read8(at + kEntFlags), listing[i].directory ? 2 : 0);
    // The native load leaves the hash byte at 0, whereas the conversion in record_convert.c stores
    // a computed hash in its entry.
    EXPECT_EQ(guest::read8(at + kEntHash), 0);
  }
  const int a = find_entry(kInterruptStack, "A");
  ASSERT_GE(a, 0);
  EXPECT_EQ(guest::read8(entry_at(kInterruptStack, static_cast<uint32_t>(a)) + kEntFlags), 2);

  // A 32-byte name fills its field with no terminator; a longer one is cut.
  // The byte after a field is the next field's alignment, never written.
  const int exact = find_entry(kInterruptStack, kLongName);
  ASSERT_GE(exact, 0);
  const int cut = find_entry(kInterruptStack, std::string(kLongerName, 32));
  ASSERT_GE(cut, 0);
  const int short_name = find_entry(kInterruptStack, "EMPTY.BIN");
  ASSERT_GE(short_name, 0);
  // "EMPTY.BIN" takes 9 of the field's 32 bytes; the other 23 must be zero.
  EXPECT_EQ(guest_bytes(entry_at(kInterruptStack, static_cast<uint32_t>(short_name)) + kEntName + 9, 23),
            std::vector<uint8_t>(23, 0));
}

TEST_F(NativeFsTest, ASmallTableHoldsTheFirstEntriesOnly) {
  // The root holds at least six entries, so a capacity of 4 forces the load to stop early.
  mount(false, 8, 4);
  EXPECT_EQ(guest::read32(kInterruptStack + kTblCount), 4u);
  // Index 4 is one past the capacity. A stored entry would have a nonzero extent here, so 0 shows
  // the load stayed within the table.
  EXPECT_EQ(guest::read32(entry_at(kInterruptStack, 4)), 0u);
}

TEST_F(NativeFsTest, PathsResolveAcrossSeparatorsAndCase) {
  mount();
  // Either separator works, mixed or as a single leading one, and case is ignored. Version
  // suffixes, doubled or trailing separators, dot components, the empty path and a path that names
  // a directory give no handle.
  struct Case {
    const char* path;
    bool opens;
  } cases[] = {
      {"stage1.bin", true},
      {"\\STAGE1.BIN", true},
      {"/stage1.bin", true},
      {"STAGE1.BIN;1", false},
      {"a/b.bin", true},
      {"\\A\\B.BIN", true},
      {"/a/b.bin", true},
      {"A\\C/D.BIN", true},
      {"A//B.BIN", false},
      {"A", false},
      {"", false},
      {"A/", false},
      {"./STAGE1.BIN", false},
      {"A/../STAGE1.BIN", false},
  };
  for (const Case& c : cases) {
    const Handle h = open(c.path);
    EXPECT_EQ(h.addr != 0, c.opens) << c.path;
    // For the paths that fail this closes a handle of address 0, which the call has to accept.
    game::gdFsClose(h);
  }
  // All spellings of one file give its entry.
  const Handle h = open("/a/b.bin");
  ASSERT_NE(h.addr, 0u);
  EXPECT_EQ(guest::read32(h.addr + kHnSize), 3000u);
}

TEST_F(NativeFsTest, AnOpenHandleReadsBackTheSdkLayout) {
  mount();
  // The filler makes any byte that open fails to write differ from the expected image, where
  // fields not set below are 0.
  guest::write_bytes(kGdFsWork, std::vector<uint8_t>(84, 0xEE).data(), 84);
  const Handle h = open("STAGE1.BIN");
  ASSERT_EQ(h.addr, kGdFsWork);
  disc::Entry root, file;
  ASSERT_TRUE(disc::root(root));
  for (const disc::Entry& e : disc::list(root))
    if (e.name == "STAGE1.BIN")
      file = e;
  std::vector<uint8_t> expected(84, 0);
  // Copies in host byte order, so the comparison relies on a little-endian host like the guest.
  auto put32 = [&](uint32_t at, uint32_t v) { std::memcpy(expected.data() + at, &v, 4); };
  put32(kHnWork, kGdFsWork);
  put32(kHnFad, file.lba + 150);
  put32(kHnSize, 5000);
  // 5,000 bytes round up to three sectors of 2,048.
  put32(kHnSectors, 3);
  expected[kHnInUse] = 1;
  expected[kHnStatus] = 1;
  EXPECT_EQ(guest_bytes(h.addr, 84), expected);

  const Handle second = open("EMPTY.BIN");
  EXPECT_EQ(second.addr, kGdFsWork + 84);
  // The first handle's image above has 0 in this word, so it tells the two open handles apart.
  EXPECT_EQ(guest::read32(second.addr + kHnRequest), 1u);
  game::gdFsClose(h);
  EXPECT_EQ(guest::read16(h.addr + kHnInUse), 0);
  // A closed handle answers -8, while the other open handle keeps its status.
  EXPECT_EQ(game::gdFsGetStat(h), -8);
  EXPECT_EQ(game::gdFsGetStat(second), 1);
}

TEST_F(NativeFsTest, OpenSlotsAreLimitedAndReused) {
  mount(false, 2);
  const Handle first = open("STAGE1.BIN");
  const Handle second = open("STAGE1.BIN");
  EXPECT_EQ(first.addr, kGdFsWork);
  EXPECT_EQ(second.addr, kGdFsWork + 84);
  // With both slots taken, open gives 0; closing the first frees its slot, and the next open lands
  // there.
  EXPECT_EQ(open("STAGE1.BIN").addr, 0u);
  game::gdFsClose(first);
  EXPECT_EQ(open("EMPTY.BIN").addr, kGdFsWork);

  game::gdfs::reset_native();
  // The path is absolute so that a missing current directory can't be the cause of the failure.
  EXPECT_EQ(open("/STAGE1.BIN").addr, 0u) << "no maximum before gdFsInit2";
}

TEST_F(NativeFsTest, SequentialReadsStopAtTheFileEnd) {
  mount();
  const Handle h = open("STAGE1.BIN");
  const std::vector<uint8_t> file = pattern(5000, 1);
  EXPECT_EQ(game::gdFsGetFileSctSize(h, gptr<int32_t>(kOut)), 1);
  EXPECT_EQ(guest::read32(kOut), 3u);
  EXPECT_EQ(game::gdFsGetFileSize(h, gptr<int32_t>(kOut)), 1);
  EXPECT_EQ(guest::read32(kOut), 5000u);

  struct Step {
    int32_t sectors;
    uint32_t position;
    // From sector 0 of 3: two are copied, then only the one that is left, then none at the end,
    // and none for a request of 0. Each of these still returns 0, so a caller learns of a short
    // read from the handle's words.
    uint32_t copied;
  } steps[] = {{2, 2, 2}, {2, 3, 1}, {2, 3, 0}, {0, 3, 0}};
  uint32_t at = kBuffer;
  for (const Step& s : steps) {
    // Two sectors of filler cover the largest request, so a copy beyond the file's last sector
    // would show.
    guest::write_bytes(at, std::vector<uint8_t>(4096, 0xCC).data(), 4096);
    EXPECT_EQ(game::gdFsRead(h, s.sectors, gptr<void>(at)), 0);
    EXPECT_EQ(guest::read32(h.addr + kHnPosition), s.position);
    EXPECT_EQ(guest::read32(h.addr + kHnBytesDone), s.copied * 2048);
    EXPECT_EQ(guest::read32(h.addr + kHnSectorsReq), s.copied);
    at += s.copied * 2048;
    // Only after a short read does the advanced address still lie inside the filler.
    if (s.copied < 2) {
      EXPECT_EQ(guest::read8(at), 0xCC) << "nothing past the last sector";
    }
  }
  std::vector<uint8_t> read = guest_bytes(kBuffer, 3 * 2048);
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 5000), file);
  // Reads copy whole sectors, so 1,144 bytes of the disc's zero padding follow the file's 5,000.
  EXPECT_EQ(std::vector<uint8_t>(read.begin() + 5000, read.end()), std::vector<uint8_t>(3 * 2048 - 5000, 0));

  EXPECT_EQ(game::gdFsRead(h, -1, gptr<void>(kBuffer)), -1);
  game::gdFsClose(h);
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), -1);
  EXPECT_EQ(game::gdFsGetFileSize(h, gptr<int32_t>(kOut)), 0);
}

TEST_F(NativeFsTest, ReadsStartAtTheHandlesPosition) {
  mount();
  const Handle h = open("BIG.BIN");
  const std::vector<uint8_t> file = pattern(1 << 20, 3);
  // The library's seek moves the handle's word; a read starts there.
  guest::write32(h.addr + kHnPosition, 100);
  EXPECT_EQ(game::gdFsReqRd32(h, 1, gptr<void>(kBuffer)), 0);
  // The request is already complete on return: the status is 1 and the data is in place without
  // polling.
  EXPECT_EQ(game::gdFsGetStat(h), 1);
  EXPECT_EQ(guest_bytes(kBuffer, 2048), std::vector<uint8_t>(file.begin() + 100 * 2048, file.begin() + 101 * 2048));
  EXPECT_EQ(guest::read32(h.addr + kHnPosition), 101u);
  guest::write32(h.addr + kHnPosition, 600);
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), 0);
  // The file has 512 sectors. A position beyond them is no error: the read copies nothing and
  // leaves the position alone.
  EXPECT_EQ(guest::read32(h.addr + kHnPosition), 600u);
  EXPECT_EQ(guest::read32(h.addr + kHnBytesDone), 0u);
  guest::write32(h.addr + kHnPosition, 0xFFFFFFFF);
  // As a signed word the position is -1, which is refused, unlike one past the end.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), -1);
}

TEST_F(NativeFsTest, RawTracksReadTheSameBytes) {
  mount(true);
  const Handle h = open("A/C/D.BIN");
  ASSERT_NE(h.addr, 0u);
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), 0);
  EXPECT_EQ(guest_bytes(kBuffer, 2048), pattern(2048, 7));
}

TEST_F(NativeFsTest, SectorsCrossingTheEndOfAMemoryGoByteByByte) {
  mount();
  const Handle h = open("A/C/D.BIN");
  const std::vector<uint8_t> sector = pattern(2048, 7);
  // The last 1 KB of main RAM, then its mirror from the start of RAM.
  guest::write32(0x8C000400, 0x5A5A5A5A);
  // 1,024 bytes reach the end of RAM at 0x8D000000 and the rest wrap to 0x8C000000. The marker at
  // 0x8C000400 lies just behind them and must survive.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(0x8CFFFC00)), 0);
  EXPECT_EQ(guest_bytes(0x8CFFFC00, 1024), std::vector<uint8_t>(sector.begin(), sector.begin() + 1024));
  EXPECT_EQ(guest_bytes(0x8C000000, 1024), std::vector<uint8_t>(sector.begin() + 1024, sector.end()));
  EXPECT_EQ(guest::read32(0x8C000400), 0x5A5A5A5Au);

  // The store-queue window is 64 bytes: each offset keeps the last byte sent.
  guest::write32(h.addr + kHnPosition, 0);
  // The file has one sector, so without the rewind above this read would copy nothing.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(0xE0000020)), 0);
  std::vector<uint8_t> expected(64);
  // Later bytes overwrite earlier ones: bytes 2,016 to 2,047 end up at offsets 0 to 31, and 1,984
  // to 2,015 at 32 to 63.
  for (uint32_t i = 0; i < 2048; ++i)
    expected[(0x20 + i) & 0x3F] = sector[i];
  EXPECT_EQ(std::vector<uint8_t>(guest::store_queues(), guest::store_queues() + 64), expected);
}

TEST_F(NativeFsTest, DirectoriesLoadAndBecomeCurrent) {
  mount();
  constexpr uint32_t kTable = 0x8C140000;
  game::gdFsCreateDirhn(Table(kTable), 16);
  EXPECT_EQ(game::gdFsSetDir(Table(kTable)), -8) << "a table that was only created";
  // Absolute paths work from a table that was never loaded, relative ones not.
  EXPECT_NE(open("\\STAGE1.BIN", kTable).addr, 0u);
  EXPECT_EQ(open("STAGE1.BIN", kTable).addr, 0u);

  EXPECT_EQ(load_dir("STAGE1.BIN", kTable), -8);
  EXPECT_EQ(guest::read32(kTable + kTblCount), 0u);
  EXPECT_EQ(load_dir("a", kTable), 0);
  // B.BIN and C only; the directory's own and parent records are not counted.
  EXPECT_EQ(guest::read32(kTable + kTblCount), 2u);
  EXPECT_GE(find_entry(kTable, "B.BIN"), 0);
  EXPECT_GE(find_entry(kTable, "C"), 0);
  // Loading does not change the current directory; setting it does.
  EXPECT_EQ(open("B.BIN").addr, 0u);
  EXPECT_EQ(open("B.BIN", kTable).addr != 0, true);
  EXPECT_EQ(game::gdFsSetDir(Table(kTable)), 0);
  EXPECT_NE(open("C/D.BIN").addr, 0u);

  // A table of 0 is the current one, never guest address 0.
  guest::write32(0x8C000000, 0x12345678);
  EXPECT_EQ(load_dir("C", 0), 0);
  EXPECT_EQ(guest::read32(0x8C000000), 0x12345678u);
  // C replaced A's entries in the current table itself, so D.BIN opens next without another
  // gdFsSetDir.
  EXPECT_EQ(guest::read32(kTable + kTblCount), 1u);
  EXPECT_EQ(entry_name(kTable, 0), "D.BIN");
  EXPECT_NE(open("D.BIN").addr, 0u);
}

TEST_F(NativeFsTest, LongPathsAreNotLookedUp) {
  mount();
  testing::internal::CaptureStderr();
  EXPECT_EQ(open(std::string(1024, 'A')).addr, 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "1,024 bytes are still a path";
  const std::string path = "/" + std::string(1100, 'A');
  testing::internal::CaptureStderr();
  EXPECT_EQ(open(path).addr, 0u);
  EXPECT_EQ(open(path).addr, 0u);
  EXPECT_EQ(load_dir(path, 0), -8);
  const std::string said = testing::internal::GetCapturedStderr();
  // SetUp cleared the log variable, so this message appears without it. Two opens and one load
  // share the single report.
  EXPECT_EQ(said.find("files: "), 0u);
  EXPECT_EQ(said.find("files: ", 1), std::string::npos) << "said once";
}

// A data track whose root directory records one file of 0xFFFFFFFF bytes.
TEST_F(NativeFsTest, SizesNearFourGigabytesCountSectorsIn64Bits) {
  std::vector<uint8_t> track(24 * 2048, 0);
  // Writes the few directory-record fields needed here, at their ISO9660 offsets. An empty id
  // stands for the root's one-byte identifier 0, which the zeroed track already holds.
  auto record = [&](uint32_t sector, uint32_t offset, uint32_t lba, uint32_t size, bool dir, const char* id) {
    uint8_t* r = track.data() + sector * 2048 + offset;
    const uint8_t n = static_cast<uint8_t>(std::strlen(id) ? std::strlen(id) : 1);
    r[0] = static_cast<uint8_t>(34 + n);
    std::memcpy(r + 2, &lba, 4);
    std::memcpy(r + 10, &size, 4);
    r[25] = dir ? 2 : 0;
    r[32] = n;
    std::memcpy(r + 33, id, std::strlen(id));
  };
  track[16 * 2048] = 1;
  std::memcpy(track.data() + 16 * 2048 + 1, "CD001", 5);
  // The track starts at LBA 45,000, so LBA 45,020 is sector 20, where the root's records go, and
  // 45,022 is sector 22, which holds the file's data.
  record(16, 156, 45020, 2048, true, "");
  record(20, 0, 45022, 0xFFFFFFFF, false, "HUGE;1");
  for (int i = 0; i < 2048; ++i)
    track[22 * 2048 + i] = static_cast<uint8_t>(i * 3);
  const auto dir = testkit::temp_folder("gdfs-huge");
  std::FILE* f = std::fopen((dir / "high.iso").c_str(), "wb");
  std::fwrite(track.data(), 1, track.size(), f);
  std::fclose(f);
  f = std::fopen((dir / "disc.gdi").c_str(), "w");
  std::fputs("1\n1 45000 4 2048 high.iso\n", f);
  std::fclose(f);
  std::string error;
  ASSERT_TRUE(disc::open((dir / "disc.gdi").string(), error)) << error;
  game::gdFsInit2(8, kGdFsWork, 16, Table(kInterruptStack));

  const Handle h = open("HUGE");
  ASSERT_NE(h.addr, 0u);
  // The guest's word keeps the SDK's 32-bit rule, which wraps to 0.
  EXPECT_EQ(guest::read32(h.addr + kHnSectors), 0u);
  // Rounding up in 32 bits gives 0x7FE, hence 0 sectors; in 64 bits it gives 2,097,152. The read
  // must use the latter, or it would stop at once.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), 0);
  EXPECT_EQ(guest::read32(h.addr + kHnPosition), 1u);
  EXPECT_EQ(guest::read8(kBuffer + 5), 15);
  // The next sectors lie past the end of the track.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), 0);
  // Position 1 was LBA 45,023, the last of the track's 24 sectors; position 2 lies outside the
  // track and fails.
  EXPECT_EQ(game::gdFsRead(h, 1, gptr<void>(kBuffer)), -1);
}

TEST_F(NativeFsTest, MessagesNeedTheLogVariableAndEscapeTheirPaths) {
  mount();
  testing::internal::CaptureStderr();
  open("STAGE1.BIN");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  game::gdfs::reset_native();
  // Being set is enough; the value may be empty.
  setenv("SORVANE_LOG_FILES", "", 1);
  testing::internal::CaptureStderr();
  game::gdFsInit2(8, kGdFsWork, 1024, Table(kInterruptStack));
  const uint32_t count = guest::read32(kInterruptStack + kTblCount);
  open("NO\x01\xE9.BIN");
  const Handle h = open("STAGE1.BIN");
  game::gdFsRead(h, 1, gptr<void>(kBuffer));
  load_dir("STAGE1.BIN", 0);
  const std::string said = testing::internal::GetCapturedStderr();
  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  // The addresses are spelled out: 8c129cc0 is the directory table, 8c134d00 the first handle and
  // 8c300000 kBuffer. Moving one of those constants means changing this text.
  const std::string expected = "files: root directory at LBA " + std::to_string(root.lba) +
                               " in 8c129cc0: " + std::to_string(count) +
                               " entries\n"
                               "files: open NO\\x01\\xe9.BIN in 8c129cc0: not found, 0 bytes\n"
                               "files: open STAGE1.BIN in 8c129cc0: ok, 5000 bytes\n"
                               "files: read 1 sectors of 8c134d00 to 8c300000: 0\n"
                               "files: load dir STAGE1.BIN into 8c129cc0: not found\n";
  EXPECT_EQ(said, expected);
}

TEST_F(NativeFsTest, ShadowRunsAreRefusedBeforeAnyEffect) {
  mount();
  // Opened before shadow mode starts, since open itself is refused there.
  const Handle h = open("STAGE1.BIN");
  diff::g_shadow = 1;
  // Gives an empty string when the call returns normally, so a call that is not refused fails its
  // comparison.
  auto reason = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const diff::Abort& a) {
      return a.reason;
    }
    return "";
  };
  const std::string state = "changes the file system's state", disc_read = "reads the disc";
  EXPECT_EQ(reason([&] { game::gdFsInit2(8, kGdFsWork, 4, Table(kInterruptStack)); }), state);
  EXPECT_EQ(reason([&] { load_dir("A", 0); }), state);
  EXPECT_EQ(reason([&] { game::gdFsSetDir(Table(kInterruptStack)); }), state);
  EXPECT_EQ(reason([&] { open("STAGE1.BIN"); }), state);
  EXPECT_EQ(reason([&] { game::gdFsClose(h); }), state);
  EXPECT_EQ(reason([&] { game::gdFsRead(h, 1, gptr<void>(kBuffer)); }), disc_read);
  EXPECT_EQ(reason([&] { game::gdFsReqRd32(h, 1, gptr<void>(kBuffer)); }), disc_read);
  // A status query changes nothing and reads no disc, so it still answers.
  EXPECT_EQ(game::gdFsGetStat(h), 1);
  diff::g_shadow = 0;
  // The refused initialisation asked for a capacity of 4; the old 1,024, the unmoved position and
  // the handle still in use show that each refusal came before any change.
  EXPECT_EQ(guest::read32(kInterruptStack + kTblCapacity), 1024u);
  EXPECT_EQ(guest::read32(h.addr + kHnPosition), 0u);
  EXPECT_EQ(guest::read16(h.addr + kHnInUse), 1);
}

} // namespace
