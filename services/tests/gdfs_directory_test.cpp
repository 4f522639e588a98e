// The dormant GD-ROM library's file side: names, directory records, the path
// walk and directory loads (which read through the native gdFsRead), opening,
// the handle queries and the read, transfer and seek requests.
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "runtime/hw.h"
#include "services/disc.h"
#include "services/tests/gdfs_library_fixture.h"
#include "testkit/carried_test.h"
#include "testkit/disc_builder.h"

namespace {

using namespace game::gdfs;
using namespace gdfstest;
using Handle = gptr<game::GDS_FS_HANDLE>;
using Table = gptr<game::GDS_FS_DIRREC_TBL>;
using Text = gptr<const char>;

class Names : public LibraryTest {};

// The expected hashes fit 0xDA plus the upper-cased characters, shifted right by two and cut to a
// byte: "abc" gives 218 + 65 + 66 + 67 = 416, and 416 / 4 = 104 = 0x68. Case therefore never
// changes a hash.
TEST_F(Names, CaseHashAndComparisons) {
  struct Hash {
    const char* name;
    uint32_t hash;
  } hashes[] = {{"", 0x36}, {".", 0x42}, {"..", 0x4D}, {"abc", 0x68}, {"ABC", 0x68}};
  for (const Hash& h : hashes) {
    put_string(kScratch, h.name);
    EXPECT_EQ(game::FUN_8c040996(Text(kScratch)), h.hash) << h.name;
  }
  EXPECT_EQ(game::FUN_8c04089c(0x7A), 0x5A);
  // A negative character, here byte 0xE1, is passed through without case folding.
  EXPECT_EQ(game::FUN_8c04089c(-31), -31);
  put_string(kScratch, "AB");
  put_string(kScratch + 16, "abc");
  // 1 means equal here. Limits of 0 and 2 stop before the names part; a limit of 3 reaches the end
  // of "AB" against the "c".
  EXPECT_EQ(game::FUN_8c0408c8(Text(kScratch), Text(kScratch + 16), 0), 1);
  EXPECT_EQ(game::FUN_8c0408c8(Text(kScratch), Text(kScratch + 16), 2), 1);
  EXPECT_EQ(game::FUN_8c0408c8(Text(kScratch), Text(kScratch + 16), 3), 0);
  EXPECT_EQ(game::FUN_8c040936(Text(kScratch), Text(kScratch + 16)), 0);
  put_string(kScratch + 32, "ab");
  EXPECT_EQ(game::FUN_8c040936(Text(kScratch), Text(kScratch + 32)), 1);
  // The same pair gets 1 from FUN_8c040936 and 0 from this one, so the two results cannot be
  // swapped for each other.
  EXPECT_EQ(game::thunk_FUN_8c040920(Text(kScratch), Text(kScratch + 32)), 0);
  put_string(kScratch + 48, "/\\");
  put_string(kScratch + 64, "STAGE\\1");
  // The result is the index of the first character found in the second string: the backslash
  // stands at 5.
  EXPECT_EQ(game::FUN_8c040970(Text(kScratch + 64), Text(kScratch + 48)), 5);

  guest::write32(kScratch + 80, 0x11223344);
  // The source comes first, the reverse of memcpy. Lengths of zero and below copy nothing, so the
  // target keeps the 0 it starts with.
  game::gdFsMemcpy(kScratch + 80, kScratch + 90, 0);
  game::gdFsMemcpy(kScratch + 80, kScratch + 90, -3);
  EXPECT_EQ(guest::read32(kScratch + 90), 0u);
  game::gdFsMemcpy(kScratch + 80, kScratch + 90, 4);
  EXPECT_EQ(guest::read32(kScratch + 90), 0x11223344u);
}

// An ISO9660 directory record.
std::vector<uint8_t> record(uint32_t lba, uint32_t size, bool dir, const std::string& id) {
  // An identifier of even length gets a pad byte, which keeps the record's length even: 33 + 12 +
  // 1 = 46 for "README.TXT;1", 33 + 3 = 36 for "SUB". The numbers are copied in the host's byte
  // order, which has to be little-endian for offsets 2 and 10.
  std::vector<uint8_t> r(33 + id.size() + (id.size() % 2 == 0 ? 1 : 0), 0);
  r[0] = static_cast<uint8_t>(r.size());
  std::memcpy(r.data() + 2, &lba, 4);
  std::memcpy(r.data() + 10, &size, 4);
  r[25] = dir ? 2 : 0;
  r[32] = static_cast<uint8_t>(id.size());
  std::memcpy(r.data() + 33, id.data(), id.size());
  return r;
}

TEST_F(Names, DirectoryRecordsBecomeEntries) {
  struct Case {
    std::vector<uint8_t> rec;
    std::string name;
  } cases[] = {
      {record(45100, 5000, false, "README.TXT;1"), "README.TXT"},
      {record(45101, 2048, true, std::string(1, '\0')), "."},
      {record(45102, 2048, true, std::string(1, '\1')), ".."},
      {record(45103, 2048, true, "SUB"), "SUB"},
  };
  const uint32_t e = kScratch + 0x100;
  for (const Case& c : cases) {
    guest::write_bytes(kScratch, c.rec.data(), static_cast<uint32_t>(c.rec.size()));
    // The result is the record's own length, which a caller can use to step to the next record.
    EXPECT_EQ(game::FUN_8c0409bc(kScratch, e), c.rec.size());
    EXPECT_EQ(get_string(e + kEntName), c.name);
    // The hash must belong to the cleaned name, so it is computed afresh from "README.TXT" without
    // the version suffix.
    put_string(kScratch + 0x200, c.name);
    EXPECT_EQ(guest::read8(e + kEntHash), game::FUN_8c040996(Text(kScratch + 0x200)));
  }
  // The entry is reused by each case, so these values are those of the last record, "SUB".
  EXPECT_EQ(guest::read32(e + kEntExtent), 45103u) << "the LBA as recorded";
  EXPECT_EQ(guest::read8(e + kEntFlags), 2);
  std::vector<uint8_t> short_record = record(1, 1, false, "");
  // 34 bytes, the length of the one-character records above, is accepted; 33 is refused with 0,
  // and the entry is not written.
  short_record[0] = 33;
  guest::write_bytes(kScratch, short_record.data(), 33);
  guest::write32(e, 0xEE);
  EXPECT_EQ(game::FUN_8c0409bc(kScratch, e), 0u);
  EXPECT_EQ(guest::read32(e), 0xEEu);
}

TEST_F(Names, SearchComparesTheHashFirst) {
  plain_work();
  guest::write32(kTable + kTblCount, 2);
  put_string(entry_at(kTable, 0) + kEntName, "STAGE1.BIN");
  put_string(entry_at(kTable, 1) + kEntName, "STAGE2.BIN");
  put_string(kScratch, "stage2.bin");
  // Hash bytes left at 0, as the native writer leaves them.
  EXPECT_EQ(game::gdFsSearchName(Text(kScratch), Table(kTable), 0), 0);
  // The hash is taken from the lower-case search name and still fits the upper-case entry. The
  // match at index 1 is reported as 2, which leaves 0 free for "not found".
  guest::write8(entry_at(kTable, 1) + kEntHash, static_cast<uint8_t>(game::FUN_8c040996(Text(kScratch))));
  EXPECT_EQ(game::gdFsSearchName(Text(kScratch), Table(kTable), 0), 2);
  EXPECT_EQ(game::gdFsSearchName(Text(kScratch), Table(kTable), 1), 0);

  // A count past the end of main RAM stops there.
  constexpr uint32_t kHigh = 0x8CFFFF00;
  // The table starts 256 bytes below 0x8D000000, so its huge count would lead the search far
  // outside RAM if it were believed.
  guest::write32(kHigh, 0x7FFFFFFF);
  EXPECT_EQ(game::gdFsSearchName(Text(kScratch), Table(kHigh), 0), 0);
}

// A disc whose files hold a directory's sector and a path table; the work
// area's system handle is the native file system's first slot, so the
// library's sector reads come through the native gdFsRead.
class Walks : public LibraryTest {
protected:
  static constexpr uint32_t kRootLba = 45020, kALba = 45030, kBLba = 45031, kCLba = 45032;

  void SetUp() override {
    LibraryTest::SetUp();
    // Three records of 34, 34 and 46 bytes; the zeros after them end the list.
    std::vector<uint8_t> dir(2048, 0);
    uint32_t at = 0;
    for (const auto& r :
         {record(45040, 2048, true, std::string(1, '\0')), record(45020, 2048, true, std::string(1, '\1')),
          record(45041, 5000, false, "README.TXT;1")}) {
      std::memcpy(dir.data() + at, r.data(), r.size());
      at += static_cast<uint32_t>(r.size());
    }
    std::vector<uint8_t> paths(2048, 0);
    at = 0;
    // Each path table record takes 8 bytes plus the identifier, padded to an even length. The
    // parent is the 1-based number of an earlier record.
    auto path = [&](uint32_t lba, uint16_t parent, const std::string& id) {
      paths[at] = static_cast<uint8_t>(id.size());
      std::memcpy(paths.data() + at + 2, &lba, 4);
      std::memcpy(paths.data() + at + 6, &parent, 2);
      std::memcpy(paths.data() + at + 8, id.data(), id.size());
      at += 8 + static_cast<uint32_t>(id.size() + (id.size() & 1));
    };
    // The numbers follow the order of these calls: the root is 1, A is 2 and C is 3, so parent 2
    // puts B, the long name and Z under A. The root names itself as parent.
    path(kRootLba, 1, std::string(1, '\0'));
    path(kALba, 1, "A");
    path(kCLba, 1, "C");
    path(kBLba, 2, "B");
    path(45033, 2, std::string(60, 'L'));
    path(45034, 2, "Z");
    // Only the bytes in use are passed to the walk, 5 * 10 + 68 = 118, not the padded 2,048 of the
    // file.
    path_size = at;
    testkit::DiscBuilder b;
    b.add_file("RECORDS.BIN", dir).add_file("PATHS.BIN", paths);
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("gdfs-walk")).string(), error)) << error;
    plain_work();
    // Giving handle(0) as the native work buffer is what makes the first native slot and the
    // library's system handle the same memory.
    game::gdFsInit2(8, handle(0), 64, Table(kScratch + 0x1000));
    // Two entries are too few for the three records above, which the first load test relies on.
    game::gdFsCreateDirhn(Table(kTable), 2);
  }
  // Makes the system handle read one of the two files.
  void serve(const char* name) {
    // The close frees the first slot so that the open gets it again. Any other slot would leave
    // the library reading through a handle that serves no file, hence the check on the address.
    game::gdFsClose(Handle(handle(0)));
    put_string(kScratch, name);
    ASSERT_EQ(game::gdFsOpen(Text(kScratch), Table(0)).addr, handle(0));
  }
  // Returns the directory's LBA, or 0 when the path is not found. With a base the walk starts at
  // that directory instead of the root. The path has 256 bytes of scratch before the base's text
  // begins.
  uint32_t walk(const std::string& p, const char* base = nullptr) {
    put_string(kScratch + 0x100, p);
    if (base) {
      put_string(kScratch + 0x200, base);
      return game::gdFsSearchPath_dds(kW + kWkPathBuffer, 45500, static_cast<int32_t>(path_size),
                                      Text(kScratch + 0x100), Text(kScratch + 0x200));
    }
    return game::gdFsSearchPath(kW + kWkPathBuffer, 45500, static_cast<int32_t>(path_size), Text(kScratch + 0x100));
  }
  uint32_t path_size = 0;
};

TEST_F(Walks, DirectoryLoadsReadOnlyWhatTheTableLacks) {
  serve("RECORDS.BIN");
  const uint64_t sectors = hw::stats().gd_sectors;
  // Capacity 2, three records in one sector: too small.
  EXPECT_EQ(game::gdFsGetDirEnt(kW + kWkBuffer, 45190, Table(kTable), 2048, 0), -12);
  // The table is filled up to its capacity, but its FAD stays 0, so a partial directory does not
  // pass for a loaded one.
  EXPECT_EQ(guest::read32(kTable + kTblCount), 2u);
  EXPECT_EQ(guest::read32(kTable + kTblFad), 0u);
  EXPECT_EQ(get_string(entry_at(kTable, 1) + kEntName), "..");
  game::gdFsCreateDirhn(Table(kTable), 8);
  EXPECT_EQ(game::gdFsGetDirEnt(kW + kWkBuffer, 45190, Table(kTable), 2048, 0), 0);
  EXPECT_EQ(guest::read32(kTable + kTblCount), 3u);
  EXPECT_EQ(guest::read32(kTable + kTblFad), 45190u);
  EXPECT_EQ(get_string(entry_at(kTable, 2) + kEntName), "README.TXT");
  // One sector for the load that failed and one for the load that succeeded.
  EXPECT_EQ(hw::stats().gd_sectors, sectors + 2);
  EXPECT_EQ(game::gdFsGetDirEnt(kW + kWkBuffer, 45190, Table(kTable), 2048, 0), 0);
  EXPECT_EQ(hw::stats().gd_sectors, sectors + 2) << "the loaded directory is not read again";

  // By name from the current table: a file is refused, a missing name too.
  plain_work();
  // The table filled above becomes the current directory, which the calls without a table search.
  guest::write32(kW + kWkCurrentDir, kTable);
  put_string(kScratch, "readme.txt");
  // -11 reports a name that exists but is no directory, -8 a name that is not in the table.
  EXPECT_EQ(game::gdFsLoadDirG(Text(kScratch), Table(0)), -11);
  put_string(kScratch, "A/B");
  EXPECT_EQ(game::gdFsLoadDirG(Text(kScratch), Table(0)), -8);
  // Info of a name in the current table.
  put_string(kScratch, "README.TXT");
  EXPECT_EQ(game::gdFsGetDirInfoG(Text(kScratch), gptr<game::GDS_FS_DIRINFO>(kScratch + 0x40)), 0);
  // A FAD is the LBA plus 150, so the recorded 45,041 is reported as 45,191.
  EXPECT_EQ(guest::read32(kScratch + 0x40), 45041u + 150);
  EXPECT_EQ(guest::read32(kScratch + 0x44), 5000u);
}

TEST_F(Walks, ThePathTableWalk) {
  serve("PATHS.BIN");
  // Names match in either case and both slashes separate. An empty part, as in "/A/" or "/A//B",
  // fails the whole path. B exists only under A, so "/B" is found from base A but not from the
  // root, and "/C" the other way round.
  struct Case {
    const char* path;
    const char* base;
    uint32_t lba;
  } cases[] = {
      {"/", nullptr, kRootLba},
      {"/A", nullptr, kALba},
      {"/a/b", nullptr, kBLba},
      {"\\C", nullptr, kCLba},
      {"/A/", nullptr, 0},
      {"/A//B", nullptr, 0},
      {"/D", nullptr, 0},
      {"/B", nullptr, 0},
      {"/", "A", kALba},
      {"/B", "a", kBLba},
      {"/C", "A", 0},
      // A record longer than the room before the buffer is not found, nor what follows it.
      {"/A/Z", nullptr, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(walk(c.path, c.base), c.lba) << c.path << (c.base ? " under " : "") << (c.base ? c.base : "");
}

TEST_F(Walks, SetDirCopiesWhatFits) {
  constexpr uint32_t kOther = kTable + 0x1000;
  guest::write32(kOther + kTblCount, 10);
  guest::write32(kOther + kTblFad, 45300);
  for (uint32_t i = 0; i < 10; ++i)
    guest::write32(entry_at(kOther, i), 100 + i);
  game::gdFsCreateDirhn(Table(kTable), 8);
  // Ten entries go into room for eight: the first eight are copied and -12 reports the shortage.
  // Unlike a directory load that runs short, this one still sets the FAD. Entry 8 staying 0 shows
  // that nothing is written past the capacity.
  EXPECT_EQ(game::gdFsSetDirG(Table(kOther)), -12);
  EXPECT_EQ(guest::read32(kTable + kTblCount), 8u);
  EXPECT_EQ(guest::read32(kTable + kTblFad), 45300u);
  EXPECT_EQ(guest::read32(entry_at(kTable, 7)), 107u);
  EXPECT_EQ(guest::read32(entry_at(kTable, 8)), 0u);
}

class Handles : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Two user handles, handle(1) and handle(2), so a third open has to fail.
    plain_work(2);
    guest::write32(kTable + kTblCount, 1);
    guest::write32(entry_at(kTable, 0) + kEntExtent, 45200);
    guest::write32(entry_at(kTable, 0) + kEntSize, 5000);
    put_string(entry_at(kTable, 0) + kEntName, "FILE.BIN");
    put_string(kScratch, "file.bin");
    // Searches compare the hash before the name, so without this byte the file would not be found.
    guest::write8(entry_at(kTable, 0) + kEntHash, static_cast<uint8_t>(game::FUN_8c040996(Text(kScratch))));
  }
  // Opens return only a handle address, 0 on failure; the reason is left in this word of the work
  // area, and a successful open leaves 0 there.
  static int32_t global_error() { return static_cast<int32_t>(guest::read32(kW + kWkGlobalErr)); }
};

TEST_F(Handles, OpeningTakesTheFirstFreeUserHandle) {
  const Handle a = game::gdFsOpenG(Text(kScratch), Table(0));
  EXPECT_EQ(a.addr, handle(1));
  EXPECT_EQ(global_error(), 0);
  EXPECT_EQ(guest::read32(a.addr + kHnRequest), 1u);
  // 45,200 + 150 gives the FAD, and 5,000 bytes round up to 3 sectors of 2,048.
  EXPECT_EQ(guest::read32(a.addr + kHnFad), 45350u);
  EXPECT_EQ(guest::read32(a.addr + kHnSectors), 3u);
  EXPECT_EQ(game::gdFsOpenFastG(Text(kScratch), Table(kTable)).addr, handle(2));
  EXPECT_EQ(game::gdFsOpenG(Text(kScratch), Table(0)).addr, 0u);
  EXPECT_EQ(global_error(), -9);
  put_string(kScratch + 0x40, "NONE.BIN");
  // Both handles are still taken, yet the error is -8 and not -9: the name is looked up before a
  // handle is sought.
  EXPECT_EQ(game::gdFsOpenG(Text(kScratch + 0x40), Table(0)).addr, 0u);
  EXPECT_EQ(global_error(), -8);

  // Clearing the in-use word frees the handle, so the next refusal can only come from the range.
  // 45,150, which is LBA 45,000, is the lowest start accepted here.
  guest::write16(handle(1) + kHnInUse, 0);
  EXPECT_EQ(game::gdFsOpenRangeG(45149, 1).addr, 0u);
  EXPECT_EQ(global_error(), -32);
  const Handle r = game::gdFsOpenRangeG(45150, 3);
  EXPECT_EQ(r.addr, handle(1));
  EXPECT_EQ(guest::read32(r.addr + kHnSize), 6144u);
  EXPECT_EQ(guest::read32(r.addr + kHnSectors), 3u);
  EXPECT_EQ(guest::read32(r.addr + kHnRequest), 0u);
}

TEST_F(Handles, SeekTellAndQueries) {
  const Handle h = game::gdFsOpenG(Text(kScratch), Table(0)); // 3 sectors
  struct Case {
    int32_t offset, origin, result;
    uint32_t position;
  } cases[] = {{0, 2, 0, 3}, {1, 2, -17, 3},  {-1, 1, 0, 2},  {-3, 1, -17, 2},
               {0, 0, 0, 0}, {-1, 1, -17, 0}, {1, 3, -16, 0}, {2, 1, 0, 2}};
  // Each case starts from the position the last one left. Origins 0, 1 and 2 count from the start,
  // the position and the end. The end itself, 3, is allowed; a step beyond either end gives -17
  // and an unknown origin -16, and neither moves the position.
  for (const Case& c : cases) {
    EXPECT_EQ(game::gdFsSeek(h, c.offset, c.origin), c.result) << c.offset << "," << c.origin;
    EXPECT_EQ(game::gdFsTell(h), static_cast<int32_t>(c.position));
  }
  EXPECT_EQ(game::gdFsCheckEof(h, gptr<uint32_t>(kScratch + 0x40)), 0);
  EXPECT_EQ(guest::read32(kScratch + 0x40), 0u);
  game::gdFsSeek(h, 0, 2);
  game::gdFsCheckEof(h, gptr<uint32_t>(kScratch + 0x40));
  EXPECT_EQ(guest::read32(kScratch + 0x40), 1u);

  guest::write32(kScratch + 0x44, 0xEE);
  // Not every query reports an invalid handle: some answer -10, others a plain 0, and
  // gdFsGetFileFad also leaves its output as it was.
  EXPECT_EQ(game::gdFsTell(Handle(0)), 0);
  EXPECT_EQ(game::gdFsGetNumRd(Handle(0)), 0u);
  EXPECT_EQ(game::gdFsGetTransStat(Handle(0)), -10);
  EXPECT_EQ(game::gdFsSeek(Handle(0), 0, 0), -10);
  EXPECT_EQ(game::gdFsGetFileFad(Handle(0), gptr<uint32_t>(kScratch + 0x44)), 0);
  EXPECT_EQ(guest::read32(kScratch + 0x44), 0xEEu);
  // The field is 16 bits wide and read as signed, so 0xFFFF becomes -1.
  guest::write16(h.addr + kHnTrans, 0xFFFF);
  EXPECT_EQ(game::gdFsGetTransStat(h), -1);
  EXPECT_EQ(game::gdFsSetTmode(h, 0x1234), 0);
  EXPECT_EQ(guest::read16(h.addr + kHnTmode), 0x1234);

  // T is set beforehand so that its clearing can be seen. Storing a callback changes SR only for a
  // valid handle; an invalid one is turned away before SR is touched.
  const uint32_t sr = cpu::sr | 1;
  cpu::sr = sr;
  game::gdFsEntryErrFunc(h, 0x8C0E0000, 5);
  EXPECT_EQ(guest::read32(h.addr + kHnError), 0x8C0E0000u);
  EXPECT_EQ(guest::read32(h.addr + kHnError + 4), 5u);
  EXPECT_EQ(cpu::sr, sr & ~1u) << "the mask restored with T 0";
  cpu::sr = sr;
  game::gdFsEntryRdEndFunc(Handle(0), 1, 2);
  EXPECT_EQ(cpu::sr, sr) << "SR untouched for an invalid handle";
}

TEST_F(Handles, ReadRequestsStartAtThePositionAndStopAtTheEnd) {
  // Doubles take the place of the drive's read and server slots, so the request's arguments can be
  // inspected and nothing completes it. The read has to answer something other than 0, which would
  // count as a refusal.
  testkit::DispatchDouble read(kDriveSlots[kSlotRead]), server(kDriveSlots[kSlotServer]);
  read.returns(9);
  const Handle h = game::gdFsOpenRangeG(45150, 10);
  guest::write32(h.addr + kHnPosition, 8);
  // Five sectors are asked for at position 8 of 10, so only two remain: the read starts at 45,150
  // + 8 = 45,158 with a count of 2, which is also the result.
  EXPECT_EQ(game::FUN_8c0410a8(h, 5, raw_word<uint32_t, float>(0x8C300000), 0, 0, 0, 0), 2);
  ASSERT_EQ(read.calls().size(), 1u);
  EXPECT_EQ(read.calls()[0].words[0], 45158u);
  EXPECT_EQ(read.calls()[0].words[1], 2u);
  EXPECT_EQ(read.calls()[0].words[2], 0x8C300000u);
  EXPECT_EQ(s16(h.addr + kHnStatus), 2);
  EXPECT_EQ(s16(h.addr + kHnKind), 1);
  EXPECT_EQ(guest::read32(kW + kWkInService), h.addr);
  EXPECT_EQ(server.calls().size(), 1u);
  EXPECT_EQ(game::gdFsTrans32(h, 64, 0x8C300000), -20) << "a read into memory is not a drive-buffer read";

  // Busy: nothing starts.
  EXPECT_EQ(game::FUN_8c0410a8(h, 1, raw_word<uint32_t, float>(0x8C300000), 0, 0, 0, 0), 0);
  EXPECT_EQ(game::gdFsMovePickup(h), -13);
  EXPECT_EQ(read.calls().size(), 1u);

  // The double never finishes the first request, so the busy mark is cleared by hand.
  guest::write32(kW + kWkInService, 0);
  // Two ways to have nothing to read: 3 sectors from the end at 10, and 0 sectors from 4. Both
  // return 0 with the handle complete, reset the old byte count of 7 and never reach the drive.
  for (uint32_t position : {10u, 4u}) {
    guest::write32(h.addr + kHnPosition, position);
    guest::write32(h.addr + kHnBytesDone, 7);
    EXPECT_EQ(game::FUN_8c0410a8(h, position == 4 ? 0 : 3, raw_word<uint32_t, float>(0x8C300000), 0, 0, 0, 0), 0);
    EXPECT_EQ(guest::read32(h.addr + kHnBytesDone), 0u);
    EXPECT_EQ(s16(h.addr + kHnStatus), 1);
  }
  EXPECT_EQ(read.calls().size(), 1u);
}

TEST_F(Handles, RefusedRequestsLeaveTheHandleComplete) {
  // The real slots, over the boot ROM's answer of 0.
  const Handle h = game::gdFsOpenRangeG(45150, 10);
  cpu::sr = 0x40000000;
  // The capture only keeps the refusal's output out of the test log; its text is not compared.
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::FUN_8c0410a8(h, 2, raw_word<uint32_t, float>(0x8C300000), 0, 0, 0, 0), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s16(h.addr + kHnStatus), 1);
  EXPECT_EQ(cpu::sr, 0x40000001u) << "T 1, the mask open again";
  // Address and length must both be multiples of 32: 0x8C300010 is off by 16 and gives -14, while
  // a length of 100 gives -15.
  EXPECT_EQ(game::gdFsTrans32(h, 64, 0x8C300010), -14);
  EXPECT_EQ(game::gdFsTrans32(h, 100, 0x8C300000), -15);
  EXPECT_EQ(game::FUN_8c0410a8(Handle(0), 2, raw_word<uint32_t, float>(0), 0, 0, 0, 0), -10);
}

} // namespace
