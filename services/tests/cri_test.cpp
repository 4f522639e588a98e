// The CRI file system layer and its GD-ROM device, over the native GD-ROM
// file system on a small disc.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "sdk/shinobi/globals.h"
#include "services/cri.h"
#include "services/disc.h"
#include "services/tests/gdfs_library_fixture.h"
#include "testkit/carried_test.h"
#include "testkit/disc_builder.h"

namespace {

using namespace game::cri;
using namespace gdfstest;

// Guest address of the name. cvFsAddDev upper-cases it in place, so start() writes it anew before
// registering.
constexpr uint32_t kFsDeviceName = game::shinobi::kFsDeviceName; // the device name the system start passes
constexpr uint32_t kCallback = 0x8C0E0000;                       // a recording error callback
constexpr uint32_t kBuffer = 0x8C300000;

// The GD-ROM device's operation table as the program image holds it.
void put_gd_interface() {
  // Pairs of slot number and guest routine, each slot a 4-byte word. Slots missing from the list
  // are not written here; FailuresReportTheirMessages relies on the device having no tell and no
  // make-directory operation.
  const std::pair<uint32_t, uint32_t> ops[] = {
      {0, 0x8C04D1B6},  {1, 0x8C04D1D0},  {2, 0x8C04D234},  {4, 0x8C04D292},  {5, 0x8C04D31E},  {6, 0x8C04D33C},
      {8, 0x8C04D3C8},  {10, 0x8C04D400}, {11, 0x8C04D416}, {12, 0x8C04D44A}, {14, 0x8C04D450}, {15, 0x8C04D45C},
      {16, 0x8C04D4F4}, {17, 0x8C04D490}, {18, 0x8C04D552}, {19, 0x8C04D618}, {23, 0x8C04D1E4}};
  for (const auto& [slot, fn] : ops)
    guest::write32(kGdInterface + 4 * slot, fn);
}

// The sector number is mixed in because i * 5 repeats every 256 bytes, which would make all
// 2048-byte sectors alike. With it sector 0 starts with 0, sector 1 with 3 and sector 2 with 6, so
// a read from the wrong sector is noticed.
std::vector<uint8_t> pattern(std::size_t size) {
  std::vector<uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i)
    v[i] = static_cast<uint8_t>(i * 5 + (i >> 11) * 3);
  return v;
}

// Puts a real disc image under the native file system, so that calls to the CRI layer run through
// the device down to the sectors. Tests of the layer call start() first, while tests of the device
// alone call the gdCi functions without it.
class Cri : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    put_gd_interface();
    testkit::DiscBuilder b;
    // 5000 bytes make three sectors, the last one partly filled, which gives the seek tests an end
    // to run past.
    b.add_file("STAGE1.BIN", pattern(5000)).add_file("WORK.BIN", {1});
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("cri")).string(), error)) << error;
    // Has to follow the opening of the disc, because it reads the root directory into the table.
    // The 8 is the number of file handles, a limit one of the tests uses up.
    game::gdFsInit2(8, 0x8C134D00, 64, gptr<game::GDS_FS_DIRREC_TBL>(0x8C129CC0));
    put_string(kGdWorkFile, "WORK.BIN");
  }
  // What the system start does.
  void start() {
    put_string(kFsDeviceName, "gd");
    game::cvFsInit();
    // The second argument is the guest address of a function, not of the table: the layer calls it
    // and keeps the table address it returns.
    game::cvFsAddDev(kFsDeviceName, 0x8C04D190);
    game::cvFsSetDefDev(kFsDeviceName);
  }
  // The path goes into kScratch and replaces what was there, so a test that needs its own string
  // across an open has to keep it elsewhere.
  uint32_t open(const std::string& path, uint32_t mode = 0) {
    put_string(kScratch, path);
    return game::cvFsOpen(kScratch, 0, mode, 0, 0, 0, 0, 0);
  }
  // The messages the layer reported to the recording callback.
  static std::vector<uint32_t> messages(const testkit::DispatchDouble& d) {
    // The callback receives the object given at registration as its first word and the address of
    // the message as its second; the second is collected here.
    std::vector<uint32_t> out;
    for (const auto& c : d.calls())
      out.push_back(c.words[1]);
    return out;
  }
};

TEST_F(Cri, TheSystemStartRegistersTheGdDevice) {
  start();
  EXPECT_EQ(get_string(kFsDeviceName), "GD") << "the caller's name is upper-cased in place";
  // The first device entry holds the table address at its start and the name at kDevName.
  EXPECT_EQ(guest::read32(device_at(0)), kGdInterface);
  EXPECT_EQ(get_string(device_at(0) + kDevName), "GD");
  EXPECT_EQ(get_string(kDefaultDev), "GD");
  EXPECT_EQ(guest::read32(kGdErrFunc), kDeviceErrorRoutine) << "the layer's routine for device errors";
  EXPECT_EQ(guest::read32(kStarts), 1u);
}

TEST_F(Cri, FilesOpenSeekAndReadThroughTheDevice) {
  start();
  const uint32_t h = open("GD:STAGE1.BIN");
  ASSERT_NE(h, 0u);
  EXPECT_EQ(h, handle_at(0));
  // A layer handle is a pair of words: the device's operation table, then the device's own handle,
  // which is what the table's routines work on.
  EXPECT_EQ(guest::read32(h), kGdInterface);
  const uint32_t dh = guest::read32(h + 4);
  EXPECT_EQ(dh, kGdHandles);
  // The seek moves the file system's position, where the next read starts.
  EXPECT_EQ(game::cvFsSeek(h, 1, 0, 0, 0, 0, 0, 0), 1u);
  EXPECT_EQ(game::cvFsReqRd(h, 1, kBuffer, 0, 0, 0, 0, 0), 0u);
  const std::vector<uint8_t> file = pattern(5000);
  std::vector<uint8_t> read(2048);
  guest::read_bytes(kBuffer, read.data(), 2048);
  EXPECT_EQ(read, std::vector<uint8_t>(file.begin() + 2048, file.begin() + 4096));
  EXPECT_EQ(guest::read32(dh + 8), 2u) << "a read was requested";
  EXPECT_EQ(game::cvFsGetStat(h, 0, 0, 0, 0, 0, 0, 0), 1u);
  EXPECT_EQ(game::cvFsGetNumTr(h, 0, 0, 0, 0, 0, 0, 0), 2048u);
  EXPECT_EQ(game::cvFsGetSctLen(h, 0, 0, 0, 0, 0, 0, 0), 2048u);
  // The file has three sectors, so 4 lies past its end. The position is 2 by now: 1 from the seek
  // and 1 from the sector read.
  EXPECT_EQ(game::cvFsSeek(h, 4, 0, 0, 0, 0, 0, 0), 2u) << "a failed seek still tells the position";

  // Without a device name the default device serves the path.
  const uint32_t second = open("stage1.bin");
  // The first handle is still open, so the second open takes the next slot. Lower case in the path
  // is no obstacle, as the file system folds it.
  EXPECT_EQ(second, handle_at(1));
  game::cvFsClose(h, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(guest::read32(h + 4), 0u);
  EXPECT_EQ(guest::read32(dh), 0u) << "the device handle is free again";
  // Slot 0 was freed by the close above and is the first free one again, so it is the one to
  // inspect for a handle left behind by the failed open.
  EXPECT_EQ(open("GD:MISSING.BIN"), 0u);
  EXPECT_EQ(guest::read32(handle_at(0) + 4), 0u) << "a failed open keeps no handle";
}

TEST_F(Cri, FailuresReportTheirMessages) {
  start();
  testkit::DispatchDouble callback(kCallback);
  // The second argument comes back as the callback's first word, which is checked after the calls
  // below.
  game::cvFsEntryErrFunc(kCallback, 0x99);
  const uint32_t h = open("GD:STAGE1.BIN");
  EXPECT_EQ(game::cvFsTell(h, 0, 0, 0, 0, 0, 0, 0), 0u); // the device has no tell
  EXPECT_EQ(game::cvFsTell(0, 0, 0, 0, 0, 0, 0, 0), 0u); // no handle
  EXPECT_EQ(game::cvFsStopTr(0), 0u);
  // The strings go 0x100 past kScratch, apart from the path that open wrote there.
  put_string(kScratch + 0x100, "GD:NEW");
  EXPECT_EQ(game::cvFsMakeDir(kScratch + 0x100, 0, 0, 0, 0, 0, 0, 0), 0u); // no make-directory
  put_string(kScratch + 0x100, "XX:NEW");
  EXPECT_EQ(game::cvFsIsExistFile(kScratch + 0x100, 0, 0, 0, 0, 0, 0, 0), 0u);
  put_string(kScratch + 0x100, "GD:");
  EXPECT_EQ(game::cvFsGetFileSize(kScratch + 0x100, 0, 0, 0, 0, 0, 0, 0), 0u);
  put_string(kScratch + 0x100, "gd");
  EXPECT_EQ(game::cvFsGetFreeSize(kScratch + 0x100, 0, 0, 0, 0, 0, 0, 0, 0), 0u); // lower case: no device
  // A count of 0 and a negative one are both refused and give 0.
  EXPECT_EQ(game::cvFsLoadDirInfo(0, kBuffer, 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(game::cvFsLoadDirInfo(0, kBuffer, -1, 0, 0, 0, 0, 0), 0u);
  // The messages are compared by their guest addresses, in the order reported. Nine failing calls
  // stand above and seven messages here, so at least two of the failures return 0 without a
  // report.
  EXPECT_EQ(messages(callback), (std::vector<uint32_t>{0x8C0CC010, 0x8C0CBFF4, 0x8C0CC0C4, 0x8C0CC524, 0x8C0CC3A0,
                                                       0x8C0CC134, 0x8C0CC42C}));
  EXPECT_EQ(callback.calls().at(0).words[0], 0x99u);

  // With no default device a path without one names none.
  guest::write8(kDefaultDev, 0);
  put_string(kScratch + 0x100, "FILE.BIN");
  EXPECT_EQ(game::cvFsGetFileSize(kScratch + 0x100, 0, 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(messages(callback).back(), 0x8C0CC15Cu);
}

TEST_F(Cri, StartsNestAndTheLastFinishClosesEverything) {
  start();
  // Together with the one in start() this is the second initialisation, so two finishes are needed
  // before anything is closed.
  game::cvFsInit();
  const uint32_t h = open("GD:STAGE1.BIN");
  // The device handle's address is kept now, because the layer's word that leads to it is cleared
  // by the last finish.
  const uint32_t dh = guest::read32(h + 4);
  game::cvFsFinish();
  EXPECT_EQ(guest::read32(h + 4), dh) << "the inner finish only counts";
  game::cvFsFinish();
  EXPECT_EQ(guest::read32(h + 4), 0u);
  EXPECT_EQ(guest::read32(dh), 0u) << "closed through the device";
  // An empty name is what marks a device entry as free, so the table word beside it may stay.
  EXPECT_EQ(guest::read8(device_at(0) + kDevName), 0);
  EXPECT_EQ(guest::read32(device_at(0)), kGdInterface) << "the table word stays";
  EXPECT_EQ(guest::read8(kDefaultDev), 0);
}

TEST_F(Cri, DevicesRegisterOnceAndMatchByTheirLeadingCharacters) {
  start();
  // Two recording doubles: one plays the function that returns a device's table, the other that
  // table's slot 1 routine, which receives the address for reporting errors.
  testkit::DispatchDouble getter(kCallback), entry_err(kCallback + 0x10);
  guest::write32(kScratch + 0x200 + 4, kCallback + 0x10); // a table with only slot 1
  getter.returns(kScratch + 0x200);
  put_string(kScratch, "gd");
  // The name is registered already. The new device's function and its slot 1 routine are still
  // called once, but the existing entry is not replaced and no second one is made.
  game::cvFsAddDev(kScratch, kCallback);
  EXPECT_EQ(guest::read32(device_at(0)), kGdInterface) << "the first registration stays";
  EXPECT_EQ(guest::read8(device_at(1) + kDevName), 0);
  EXPECT_EQ(getter.calls().size(), 1u);
  EXPECT_EQ(entry_err.calls().at(0).words[0], kDeviceErrorRoutine);

  put_string(kScratch, "G");
  // "G" is accepted because it matches the leading character of "GD". The default is stored as it
  // was given, not as the full device name.
  game::cvFsSetDefDev(kScratch);
  EXPECT_EQ(get_string(kDefaultDev), "G");
  // Deleting goes by the same leading-character match, so "G" removes the entry named "GD".
  game::cvFsDelDev(kScratch);
  EXPECT_EQ(guest::read8(device_at(0) + kDevName), 0);
  put_string(kScratch, "MC");
  game::cvFsAddDev(kScratch, kCallback);
  EXPECT_EQ(get_string(device_at(0) + kDevName), "MC") << "the freed entry is used again";
  EXPECT_EQ(guest::read32(device_at(0)), kScratch + 0x200);
}

TEST_F(Cri, PathsSplitIntoDeviceAndFileName) {
  // The device part is upper-cased and the file part keeps its case. Without a colon the whole
  // text is the file, and a second colon ends the file name: "gd:a:b" gives "GD" and "a".
  struct Case {
    const char* path;
    const char* device;
    const char* file;
  } cases[] = {
      {"g:Stage1.bin", "G", "Stage1.bin"},
      {"nofile.bin", "", "nofile.bin"},
      {"gd:", "GD", ""},
      {"gd:a:b", "GD", "a"},
      {":x", "", "x"},
  };
  for (const Case& c : cases) {
    put_string(kScratch, c.path);
    // The outputs come first, device then file, and the path last. The three buffers lie 0x100
    // apart so they do not overlap.
    game::FUN_8c04dbc6(kScratch + 0x100, kScratch + 0x200, kScratch);
    EXPECT_EQ(get_string(kScratch + 0x100), c.device) << c.path;
    EXPECT_EQ(get_string(kScratch + 0x200), c.file) << c.path;
  }
}

TEST_F(Cri, TheDeviceRefusesWhatItCannotOpen) {
  testkit::DispatchDouble callback(kCallback);
  game::gdCiEntryErrFunc(kCallback, 0x55);
  // The message pieces in the program image.
  put_string(0x8C0CBC14, "gdCiOpen");
  put_string(kGdAfterPrefix, ": ");
  put_string(kGdAfterReason, " - ");
  put_string(0x8C0CBD00, "mode");
  // Reasons and details are tables of string addresses with 4-byte entries, so this fills entry 2
  // of the reasons and the later write entry 1 of the details. The expected message joins routine
  // name, reason and detail with the two separators.
  guest::write32(kGdReasons + 8, 0x8C0CBD00);
  put_string(0x8C0CBD10, "bad open mode");
  guest::write32(0x8C0CF3EC + 4, 0x8C0CBD10);
  put_string(kScratch, "STAGE1.BIN");
  // The last argument is the open mode; 1 is refused although the file exists, and no device
  // handle is taken.
  EXPECT_EQ(game::gdCiOpen(kScratch, 0, 1), 0u);
  EXPECT_EQ(get_string(kGdMessage), "gdCiOpen: mode - bad open mode");
  EXPECT_EQ(callback.calls().at(0).words[0], 0x55u);
  EXPECT_EQ(callback.calls().at(0).words[1], kGdMessage);
  EXPECT_EQ(guest::read32(kGdHandles), 0u);

  put_string(kScratch + 0x40, "NONE.BIN");
  EXPECT_EQ(game::gdCiOpen(kScratch + 0x40, 0, 0), 0u);
  EXPECT_EQ(guest::read32(kGdHandles), 0u) << "a failed open frees its device handle";
  std::vector<uint32_t> handles;
  for (int i = 0; i < 8; ++i)
    handles.push_back(game::gdCiOpen(kScratch, 0, 0));
  EXPECT_EQ(handles.back(), kGdHandles + 7 * kGdHandleSize);
  // Eight handles are in use, so the ninth open fails. That makes three reports: the bad mode, the
  // missing file and this one.
  EXPECT_EQ(game::gdCiOpen(kScratch, 0, 0), 0u);
  EXPECT_EQ(callback.calls().size(), 3u);

  // Closing a handle with a read requested stops the read first.
  game::gdCiReqRd(handles[0], 1, kBuffer);
  EXPECT_EQ(game::gdCiGetStat(handles[0]), 1u);
  // Requested again after the state query, so that the close comes directly after a read request.
  game::gdCiReqRd(handles[0], 1, kBuffer);
  game::gdCiClose(handles[0]);
  // This word was 2 after a read request in an earlier test; 0 here shows that the close ended the
  // request as well as freeing the handle in its first word.
  EXPECT_EQ(guest::read32(handles[0] + 8), 0u);
  EXPECT_EQ(guest::read32(handles[0]), 0u);
}

TEST_F(Cri, DirectoryQueriesNeedATableTheyCanTrust) {
  testkit::DispatchDouble callback(kCallback);
  game::gdCiEntryErrFunc(kCallback, 0);
  // Without the overlay the directory information fills nothing: not found,
  // whatever the stack held.
  for (uint32_t a = kFbrMainSysTbl - 64; a < kFbrMainSysTbl; a += 4)
    guest::write32(a, 0x8C0E1234);
  put_string(kScratch, "STAGE1.BIN");
  EXPECT_EQ(game::gdCiGetFileSize(kScratch), 0u);
  EXPECT_EQ(game::gdCiIsExistFile(kScratch), 0u);
  EXPECT_EQ(callback.calls().size(), 2u);
  // The same file is found in the same state by this query, so the two failures above come from
  // the missing directory information and not from the disc.
  EXPECT_EQ(game::gdCiGetFileSizeEx(kScratch, 0), 5000u);

  // The native work area's word at +16 is its first handle's sector count.
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::gdCiGetNumFiles(), 0u);
  EXPECT_EQ(game::gdCiLoadDirInfo(kBuffer, 4), 0u);
  const std::string said = testing::internal::GetCapturedStderr();
  // Both calls refuse the word, but the notice is printed once: it opens the output and does not
  // occur a second time.
  EXPECT_EQ(said.find("files: "), 0u);
  EXPECT_EQ(said.find("files: ", 1), std::string::npos);
  EXPECT_EQ(guest::read32(kGdWork), 0x8C134D00u);

  // A work area that names a table: files only, names cut to their field.
  const uint32_t first = game::gdFsOpen(gptr<const char>(kScratch), gptr<game::GDS_FS_DIRREC_TBL>(0)).addr;
  // No file is open at this point, so the first slot is given out, and it lies at the very start
  // of the work area. Its word at +16 is therefore the one the device takes for a table address.
  ASSERT_EQ(first, 0x8C134D00u);
  guest::write32(first + 16, kTable);
  // Entry count and capacity, both 3. The table is built by hand, so its contents need not match
  // the disc.
  guest::write32(kTable, 3);
  guest::write32(kTable + 4, 3);
  const std::string long_name(40, 'N');
  const char* names[] = {"A.BIN", "SUB", long_name.c_str()};
  // Entry 1 carries the directory flag. The sizes 100, 101 and 102 tell the entries apart, so the
  // output shows which one was skipped.
  for (uint32_t i = 0; i < 3; ++i) {
    put_string(game::gdfs::entry_at(kTable, i) + game::gdfs::kEntName, names[i]);
    guest::write8(game::gdfs::entry_at(kTable, i) + game::gdfs::kEntFlags, i == 1 ? 2 : 0);
    guest::write32(game::gdfs::entry_at(kTable, i) + game::gdfs::kEntSize, 100 + i);
  }
  EXPECT_EQ(game::gdCiGetNumFiles(), 2u);
  // The fill makes bytes the call did not write recognisable. An output record takes 48 bytes,
  // with the name at +9 and the size at +44.
  for (uint32_t a = kBuffer; a < kBuffer + 3 * 48; ++a)
    guest::write8(a, 0xEE);
  EXPECT_EQ(game::gdCiLoadDirInfo(kBuffer, 4), 2u);
  EXPECT_EQ(get_string(kBuffer + 9), "A.BIN");
  EXPECT_EQ(guest::read32(kBuffer + 44), 100u);
  // The 40-character name is cut to 33 bytes, at +9 to +41 of the second record. The last of them
  // is still 'N', so a name this long ends without a terminator.
  EXPECT_EQ(guest::read8(kBuffer + 48 + 9 + 32), 'N');
  EXPECT_EQ(guest::read8(kBuffer + 48 + 42), 0xEE) << "33 name bytes, no more";
  // 102 is the size of entry 2: the directory was left out and the next file moved up into the
  // second record.
  EXPECT_EQ(guest::read32(kBuffer + 48 + 44), 102u);
  // The second argument limits the records written, so with room for one the result is 1 although
  // two files qualify.
  EXPECT_EQ(game::gdCiLoadDirInfo(kBuffer, 1), 1u);
}

} // namespace
