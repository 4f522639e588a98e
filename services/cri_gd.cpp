// The GD-ROM device of the CRI file system: the operations of its table, each
// carried out with the GD-ROM file system, its own handles, and the error
// messages it builds for its error callback.
#include <cstdio>

#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "services/cri.h"
#include "services/gdfs_globals.h"
#include "services/gdfs_library.h"

namespace game {

namespace {

using namespace cri;
using gdfs::kEntrySize;
using gdfs::kFlagDirectory;

using Handle = gptr<GDS_FS_HANDLE>;
using Table = gptr<GDS_FS_DIRREC_TBL>;

// A device handle is three words: nonzero at +0 while in use, the GD-ROM file system's handle at
// +4, and the transfer state at +8.
Handle fs_handle(uint32_t device_handle) { return Handle(guest::read32(device_handle + 4)); }

// Builds the message and hands it to the device's error callback.
void report(uint32_t prefix, uint32_t record, uint32_t reason, uint32_t handle = 0) {
  // The message must be built first, because the callback is handed the shared buffer it is built
  // in.
  FUN_8c04d6a0(prefix, record, reason);
  FUN_8c04d64a(handle);
}

// The directory table the work area names as current, when it is one: the
// work area found is the native file system's, whose word there is a handle's
// sector count, not a table.
uint32_t current_table(uint32_t work, uint32_t& count) {
  const uint32_t table = work != 0 ? guest::read32(work + gdfs::kWkCurrentDir) : 0;
  count = 0;
  // The word is tested before anything is read through it. The count must then lie between 0 and
  // the capacity, and the entries it spans must pass the same test, so callers can walk the result
  // without checks of their own.
  if (gdfs::records_in_ram(table, gdfs::kTblEntries, 1) == 1) {
    const auto n = static_cast<int32_t>(guest::read32(table + gdfs::kTblCount));
    const auto capacity = static_cast<int32_t>(guest::read32(table + gdfs::kTblCapacity));
    if (n >= 0 && n <= capacity && gdfs::records_in_ram(table + gdfs::kTblEntries, kEntrySize, n) == uint32_t(n)) {
      count = static_cast<uint32_t>(n);
      return table;
    }
  }
  // The notice is printed once per run, as listing calls may repeat. The count is already 0 here,
  // so callers end up with an empty list.
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr, "files: the GD device's work area %08x names no directory table; it lists no files\n", work);
  }
  return 0;
}

// The size or presence of a name in the current directory, through the
// overlay's directory information.
uint32_t dir_info(uint32_t name, uint32_t prefix, bool size) {
  carried::StackFrame frame(280);
  const uint32_t info = frame.top() - 24;
  if (name == 0) {
    report(prefix, 0x8C0CF41C, 1);
    return 0;
  }
  // Without the overlay the call answers 0 and fills nothing: a cleared
  // record, whose FAD 0 is no file, keeps that from reading as found.
  for (uint32_t i = 0; i < 12; ++i)
    guest::write8(info + i, 0);
  int32_t rc = gdFsGetDirInfo(gptr<const char>(name), gptr<GDS_FS_DIRINFO>(info));
  // A success that left the FAD at 0 is turned into -8, so it takes the same report as a name that
  // was not found.
  if (rc == 0 && guest::read32(info + gdfs::kInfoFad) == 0)
    rc = -8;
  // A result of -13 gives 0 without a report; gdCiSeek and gdCiReqRd keep quiet about that code as
  // well.
  if (rc == -13)
    return 0;
  if (rc != 0) {
    report(prefix, rc == -8 ? 0x8C0CF3DC : 0x8C0CF424, rc == -8 ? 2 : 3);
    return 0;
  }
  // A file of length 0 gives a size of 0, just like a failure, while the presence query still
  // answers 1 for it.
  return size ? guest::read32(info + gdfs::kInfoSize) : 1;
}

} // namespace

// Takes no arguments and returns the address of the operation table, the form of getter that
// cvFsAddDev calls.
uint32_t gdCiGetInterface() {
  CARRIED_ENTRY("gdCiGetInterface", 0x8C04D190);
  return carried::result(testing, kGdInterface);
}

uint32_t gdCiGetGdfsWork() {
  CARRIED_ENTRY("gdCiGetGdfsWork", 0x8C04D196);
  // The file is opened only to get at the work area address inside its handle. That word must be
  // read before the handle is closed.
  const Handle h = gdFsOpen(gptr<const char>(kGdWorkFile), Table(0));
  // A failed open names no work area (not the word at guest 0).
  guest::write32(kGdWork, h ? guest::read32(h.addr + gdfs::kHnWork) : 0);
  if (h)
    gdFsClose(h);
  return carried::result(testing, guest::read32(kGdWork));
}

void gdCiExecServer() {
  CARRIED_ENTRY("gdCiExecServer", 0x8C04D1B6);
  // The device's handles need no service: every read is finished at once.
}

// Unlike cvFsEntryErrFunc, a 0 here leaves the stored word alone. The call made by cvFsAddDev, a
// routine with argument 0, thus replaces the function and keeps the earlier argument.
void gdCiEntryErrFunc(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdCiEntryErrFunc", 0x8C04D1D0, function, argument);
  if (function != 0)
    guest::write32(kGdErrFunc, function);
  if (argument != 0)
    guest::write32(kGdErrArg, argument);
}

uint32_t gdCiGetFileSizeEx(uint32_t name, uint32_t table) {
  CARRIED_ENTRY("gdCiGetFileSizeEx", 0x8C04D1E4, name, table);
  carried::StackFrame frame(272);
  const uint32_t size = frame.top() - 12;
  if (name == 0) {
    report(0x8C0CBBEC, 0x8C0CF41C, 1);
    return carried::result(testing, 0u);
  }
  const Handle h = gdFsOpen(gptr<const char>(name), Table(table));
  // The result is read back from the size word in the frame, so the word has to be set to 0 when
  // the call fails.
  if (gdFsGetFileSize(h, gptr<int32_t>(size)) == 0) {
    report(0x8C0CBBEC, 0x8C0CF3DC, 2);
    guest::write32(size, 0);
  }
  gdFsClose(h);
  return carried::result(testing, guest::read32(size));
}

uint32_t gdCiGetFileSize(uint32_t name) {
  CARRIED_ENTRY("gdCiGetFileSize", 0x8C04D234, name);
  return carried::result(testing, dir_info(name, 0x8C0CBC00, true));
}

uint32_t gdCiIsExistFile(uint32_t name) {
  CARRIED_ENTRY("gdCiIsExistFile", 0x8C04D4F4, name);
  return carried::result(testing, dir_info(name, 0x8C0CBC48, false));
}

uint32_t gdCiOpen(uint32_t name, uint32_t table, uint32_t mode) {
  CARRIED_ENTRY("gdCiOpen", 0x8C04D292, name, table, mode);
  constexpr uint32_t kPrefix = 0x8C0CBC14;
  if (name == 0) {
    report(kPrefix, 0x8C0CF41C, 1);
    return carried::result(testing, 0u);
  }
  // Mode 0 is the only one accepted; any other is reported before a handle or file is taken.
  if (mode != 0) {
    report(kPrefix, 0x8C0CF3EC, 2);
    return carried::result(testing, 0u);
  }
  // The device handle is looked for before the file is opened, so a full pool leaves no open file
  // behind.
  const uint32_t dh = FUN_8c04d61e();
  if (dh == 0) {
    report(kPrefix, 0x8C0CF3F4, 3);
    return carried::result(testing, 0u);
  }
  const Handle h = gdFsOpen(gptr<const char>(name), Table(table));
  if (!h) {
    FUN_8c04d640(dh);
    report(kPrefix, 0x8C0CF3DC, 4);
    return carried::result(testing, 0u);
  }
  // Writing 1 takes the slot; until then FUN_8c04d61e would return it again. The state at +8
  // starts at 0, with no transfer requested.
  guest::write32(dh, 1);
  guest::write32(dh + 4, h.addr);
  guest::write32(dh + 8, 0);
  return carried::result(testing, dh);
}

void gdCiClose(uint32_t handle) {
  CARRIED_ENTRY("gdCiClose", 0x8C04D31E, handle);
  // Any state but 0 stops the transfer before the file is closed. The file system handle is needed
  // for the close, so the slot is cleared last.
  if (guest::read32(handle + 8) != 0)
    gdCiStopTr(handle);
  gdFsClose(fs_handle(handle));
  FUN_8c04d640(handle);
}

int32_t gdCiSeek(uint32_t handle, int32_t offset, int32_t origin) {
  CARRIED_ENTRY("gdCiSeek", 0x8C04D33C, handle, offset, origin);
  const int32_t rc = gdFsSeek(fs_handle(handle), offset, origin);
  if (rc != 0 && rc != -13)
    report(0x8C0CBC20, 0x8C0CF3FC, 1, handle);
  // The result is the position the file system reports after the attempt, so a failed seek also
  // returns a position and not an error code.
  return carried::result(testing, gdFsTell(fs_handle(handle)));
}

int32_t gdCiReqRd(uint32_t handle, int32_t sectors, uint32_t buffer) {
  CARRIED_ENTRY("gdCiReqRd", 0x8C04D3C8, handle, sectors, buffer);
  const int32_t rc = gdFsReqRd32(fs_handle(handle), sectors, gptr<void>(buffer));
  // A refused request returns 0 sectors and leaves the state as it was. Otherwise the state
  // becomes 2, and gdCiGetStat moves it on.
  if (rc < 0) {
    if (rc != -13)
      report(0x8C0CBC2C, 0x8C0CF404, 1, handle);
    return carried::result(testing, 0);
  }
  guest::write32(handle + 8, 2);
  return carried::result(testing, rc);
}

void gdCiStopTr(uint32_t handle) {
  CARRIED_ENTRY("gdCiStopTr", 0x8C04D400, handle);
  gdFsStopRd(fs_handle(handle));
  guest::write32(handle + 8, 0);
}

// Translates the file system's status into the state at +8: 5 becomes 3 and 1 stays 1. Any other
// status keeps the stored state, so after gdCiReqRd the answer remains 2 until one of those two is
// seen.
uint32_t gdCiGetStat(uint32_t handle) {
  CARRIED_ENTRY("gdCiGetStat", 0x8C04D416, handle);
  const int32_t st = gdFsGetStat(fs_handle(handle));
  if (st == 5)
    guest::write32(handle + 8, 3);
  else if (st == 1)
    guest::write32(handle + 8, 1);
  return carried::result(testing, guest::read32(handle + 8));
}

uint32_t gdCiGetSctLen() {
  CARRIED_ENTRY("gdCiGetSctLen", 0x8C04D44A);
  // The size in bytes, the same whatever file is open.
  return carried::result(testing, 2048u);
}

uint32_t gdCiGetNumTr(uint32_t handle) {
  CARRIED_ENTRY("gdCiGetNumTr", 0x8C04D450, handle);
  return carried::result(testing, gdFsGetNumRd(fs_handle(handle)));
}

int32_t gdCiChangeDir(uint32_t name) {
  CARRIED_ENTRY("gdCiChangeDir", 0x8C04D45C, name);
  if (name == 0) {
    report(0x8C0CBC38, 0x8C0CF40C, 1);
    return carried::result(testing, -1);
  }
  // Any nonzero result is reported here, -13 included, and the caller gets -1.
  if (gdFsChangeDir(gptr<const char>(name)) != 0) {
    report(0x8C0CBC38, 0x8C0CF414, 2);
    return carried::result(testing, -1);
  }
  return carried::result(testing, 0);
}

uint32_t gdCiGetNumFiles() {
  CARRIED_ENTRY("gdCiGetNumFiles", 0x8C04D490);
  uint32_t count = 0;
  // The work area is fetched again on each call, so the list follows the current directory.
  // Directories are left out just as in gdCiLoadDirInfo, which makes this the number of records
  // that call can fill.
  const uint32_t table = current_table(gdCiGetGdfsWork(), count);
  uint32_t files = 0;
  for (uint32_t i = 0; i < count; ++i)
    if ((guest::read8(gdfs::entry_at(table, i) + gdfs::kEntFlags) & kFlagDirectory) == 0)
      ++files;
  return carried::result(testing, files);
}

uint32_t gdCiLoadDirInfo(uint32_t records, int32_t capacity) {
  CARRIED_ENTRY("gdCiLoadDirInfo", 0x8C04D552, records, capacity);
  if (records == 0) {
    report(0x8C0CBC5C, 0x8C0CF3EC, 1);
    return carried::result(testing, 0u);
  }
  if (capacity == 0) {
    report(0x8C0CBC5C, 0x8C0CF42C, 2);
    return carried::result(testing, 0u);
  }
  uint32_t count = 0;
  const uint32_t table = current_table(gdCiGetGdfsWork(), count);
  int32_t filled = 0;
  // Entries and records are counted apart: a skipped directory uses up an entry but no record, so
  // the records stay contiguous.
  for (uint32_t i = 0; i < count && filled != capacity; ++i) {
    const uint32_t entry = gdfs::entry_at(table, i);
    if ((guest::read8(entry + gdfs::kEntFlags) & kFlagDirectory) != 0)
      continue;
    const uint32_t record = records + 48 * static_cast<uint32_t>(filled);
    // Clears bytes 9 to 41 of the record, so a short name is followed by zeros. Bytes 0 to 8 are
    // left for the device name, which the layer above writes afterwards.
    memset(gptr<unsigned char>(record + 9), 0, 33);
    // The name field holds 33 bytes; a longer name is cut there.
    uint32_t n = strlen(gptr<char>(entry + gdfs::kEntName));
    if (n > 33)
      n = 33;
    memcpy(gptr<void>(record + 9), gptr<void>(entry + gdfs::kEntName), n);
    // The size takes the last 4 of the record's 48 bytes.
    guest::write32(record + 44, guest::read32(entry + gdfs::kEntSize));
    ++filled;
  }
  return carried::result(testing, static_cast<uint32_t>(filled));
}

uint32_t gdCiGetMaxByteRate() {
  CARRIED_ENTRY("gdCiGetMaxByteRate", 0x8C04D618);
  return carried::result(testing, 1887436u);
}

// Returns the first slot whose first word is 0, or 0 when none is left. The slot is not claimed
// until gdCiOpen writes that word.
uint32_t FUN_8c04d61e() {
  CARRIED_ENTRY("FUN_8c04d61e", 0x8C04D61E);
  for (uint32_t i = 0; i < kGdHandleCount; ++i)
    if (guest::read32(kGdHandles + kGdHandleSize * i) == 0)
      return carried::result(testing, kGdHandles + kGdHandleSize * i);
  return carried::result(testing, 0u);
}

void FUN_8c04d640(uint32_t handle) {
  CARRIED_ENTRY("FUN_8c04d640", 0x8C04D640, handle);
  for (uint32_t at : {0u, 4u, 8u})
    guest::write32(handle + at, 0);
}

// Passes on the stored argument, the message buffer and the device handle, which is 0 for errors
// not tied to an open file. The next report overwrites the buffer, so a callback that keeps the
// text must copy it. Without a callback nothing is sent.
void FUN_8c04d64a(uint32_t handle) {
  CARRIED_ENTRY("FUN_8c04d64a", 0x8C04D64A, handle);
  if (const uint32_t fn = guest::read32(kGdErrFunc))
    carried::call(fn, {guest::read32(kGdErrArg), kGdMessage, handle});
}

uint32_t FUN_8c04d6a0(uint32_t prefix, uint32_t record, uint32_t reason) {
  CARRIED_ENTRY("FUN_8c04d6a0", 0x8C04D6A0, prefix, record, reason);
  carried::StackFrame frame(312);
  const uint32_t reasons = frame.top() - 52;
  // Copies the 40 bytes of reason pointers into the frame, 10 words, so reason may run from 0 to
  // 9. Reason 3 reads the pointer at reasons + 12.
  _quick_evn_mvn(40, gptr<void>(reasons), gptr<void>(kGdReasons));
  memset(gptr<unsigned char>(kGdMessage), 0, 129);
  const gptr<char> message(kGdMessage);
  strcpy(message, gptr<char>(prefix));
  strcat(message, gptr<char>(kGdAfterPrefix));
  strcat(message, gptr<char>(guest::read32(reasons + 4 * reason)));
  strcat(message, gptr<char>(kGdAfterReason));
  // The record's second word points to the text that ends the message. strcat returns its
  // destination, so the result is the address of the message buffer.
  return carried::result(testing, strcat(message, gptr<char>(guest::read32(record + 4))).addr);
}

} // namespace game
