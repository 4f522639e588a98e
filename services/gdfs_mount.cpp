// The game's GD-ROM library: its work area, initialisation with the two
// interrupt-chain handlers, handles, mounting, the server step that completes
// the one request in service, the waits, the drive-status and table-of-
// contents requests and the CD-DA commands.
#include <bit>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/wait.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/shinobi.h"
#include "services/gdfs_globals.h"
#include "services/gdfs_library.h"

namespace game {

namespace {

using namespace gdfs;

// Calls slot `n` of the work area's drive command table.
uint32_t slot(uint32_t w, uint32_t n, std::initializer_list<uint32_t> ints, std::initializer_list<float> floats = {}) {
  return call_with(slot_of(w, n), ints, floats);
}

// A request issued on a handle: its id, status 4, and the handle in service.
void issue(uint32_t h, uint32_t id) {
  // The server step finds a handle through the in-service word, so that word is written last,
  // after the id the step will query.
  guest::write32(h + kHnRequestId, id);
  put16(h + kHnStatus, 4);
  guest::write32(guest::read32(h + kHnWork) + kWkInService, h);
}

// Frees the n + 1 handle records and stores W in each, as initialisation and
// re-mounting do; the count is read again for each record and the walk stops
// at the end of main RAM.
void reset_records(uint32_t w) {
  for (uint32_t k = 0;; ++k) {
    const auto n = static_cast<int32_t>(guest::read32(w + kWkHandles));
    // k runs from 0 to n inclusive, so a count of 8 frees nine records: the system handle and
    // eight for the user. A negative count frees none.
    if (int64_t{k} > int64_t{n} || records_in_ram(w + kWkRecords, kHandleSize, int64_t{k} + 1) <= k)
      break;
    const uint32_t record = w + kWkRecords + kHandleSize * k;
    // gdFsCreateHnG refuses a record whose in-use word is not 0, so this must come before any
    // creation.
    put16(record + kHnInUse, 0);
    guest::write32(record + kHnWork, w);
  }
  // Record 0 is the library's own handle and the user's records start at record 1.
  guest::write32(w + kWkSysHandle, w + kWkRecords);
  guest::write32(w + kWkUserHandles, w + kWkRecords + kHandleSize);
  // Created in full once, which clears its callbacks and sets its kHnTmode word; later requests
  // only reopen it.
  gdFsCreateHnG(gptr<GDS_FS_HANDLE>(w + kWkRecords), 0, 0, 0);
  // A nonzero id word means the handler is still on its chain, so repeated initialisation or
  // re-mounting does not add it twice. The two addresses are those of FUN_8c03f834 and
  // FUN_8c03f81a.
  if (guest::read32(kChain900) == 0)
    guest::write32(kChain900, syChainAddHandler(0x900, 0x8C03F834, 80, w));
  if (guest::read32(kChainA40) == 0)
    guest::write32(kChainA40, syChainAddHandler(0xA40, 0x8C03F81A, 16, w));
}

// gdFsClose on each of the n + 1 records.
void close_records(uint32_t w) {
  const auto n = static_cast<int32_t>(guest::read32(w + kWkHandles));
  // The sum is made in 64 bits so that a count of 0x7FFFFFFF does not overflow when 1 is added.
  const uint32_t count = records_in_ram(w + kWkRecords, kHandleSize, int64_t{n} + 1);
  for (uint32_t k = 0; k < count; ++k)
    gdFsClose(gptr<GDS_FS_HANDLE>(w + kWkRecords + kHandleSize * k));
}

// The library's own requests share this one handle, so the result is null while one of them is in
// service and callers must test it. Commands that name no extent leave fad and size at 0.
gptr<GDS_FS_HANDLE> reopen_system(uint32_t w, uint32_t fad = 0, uint32_t size = 0) {
  return gdFsReopenHn(gptr<GDS_FS_HANDLE>(guest::read32(w + kWkSysHandle)), 0, fad, size);
}

// The version is packed as one digit above two others: 1.00 is 0x10000 and does not count as
// newer, 1.03 is 0x10003 and does. A version that could not be read is 0 and counts as older.
bool newer_drive(uint32_t w) { return static_cast<int32_t>(guest::read32(w + kWkVersion)) > 0x10000; }

// Stalls are timed by the system library's counter; the virtual clock bounds
// them as well, so a counter that stands still cannot hold a wait forever.
constexpr int32_t kStallCounts = 15'625'000; // 20 s at 1.28 us per count
constexpr uint64_t kStallCycles = 20 * hw::kClockHz;

} // namespace

// --- work area, initialisation, mount and handles ---

uint32_t gdFsInit2G(int32_t max_open, uint32_t work_area, int32_t capacity, uint32_t dirbuf, uint32_t overlay, float f4,
                    float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsInit2G", 0x8C03FB68, max_open, work_area, capacity, dirbuf, overlay, f4, f5, f6, f7);
  const uint32_t old = work();
  // A mounted work area is left untouched, even if the caller passes a different one; gdFsFinishG
  // has to clear the pointer first.
  if (old != 0 && s16(old + kWkMounted) == 1)
    return carried::result(testing, 1u);
  // The work area must be aligned to 32 bytes. A misaligned one, such as 0x8C200010, is returned
  // as the result and nothing is changed.
  if ((work_area & 0x1F) != 0)
    return carried::result(testing, work_area);
  gdFsGetGdDcf();
  // The first entry of the drive table is called through its fixed address, because slot() goes
  // through the work area and the new one has no table pointer yet.
  call_with(guest::read32(kDriveTable), {old, work_area, u(capacity), dirbuf}, {f4, f5, f6, f7});
  // The chain handlers may already be installed from before, so interrupts stay masked while the
  // work area is only half filled.
  InterruptMask mask;
  const uint32_t w = work_area;
  guest::write32(kWorkPointer, w);
  put16(w + kWkMounted, 0);
  guest::write32(w + kWkServerBusy, 0);
  // Must be stored before reset_records, which reads it to learn how many records to free.
  guest::write32(w + kWkHandles, u(max_open));
  guest::write32(w + kWkCurrentDir, gdFsCreateDirhn(gptr<GDS_FS_DIRREC_TBL>(dirbuf), capacity).addr);
  guest::write32(w + kWkDriveTable, kDriveTable);
  guest::write32(w + kWkInService, 0);
  put16(w + kWkPlaySaved, 0);
  // Initialisation drops the global error function, while re-mounting keeps it.
  guest::write32(w + kWkErrFunc, 0);
  guest::write32(w + kWkTrayOpened, 0);
  guest::write32(w + kWkOverlay, overlay);
  reset_records(w);
  return carried::result(testing, mask.restore());
}

int32_t gdFsMountG(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsMountG", 0x8C03FC86, f4, f5, f6, f7);
  return carried::result(testing, FUN_8c03f86a(f4, f5, f6, f7));
}

int32_t gdFsReMountG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsReMountG", 0x8C03FCB4, r4, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t w = work();
  if (w == 0)
    return carried::result(testing, -1);
  close_records(w);
  {
    InterruptMask mask;
    const auto n = static_cast<int32_t>(guest::read32(w + kWkHandles));
    // The first argument is the address of record n, the last of the n + 1 records.
    slot(w, kSlotInit, {w + kWkRecords + kHandleSize * u(n), r5, r6, r7}, {f4, f5, f6, f7});
    put16(w + kWkMounted, 0);
    guest::write32(w + kWkServerBusy, 0);
    guest::write32(w + kWkInService, 0);
    put16(w + kWkPlaySaved, 0);
    guest::write32(w + kWkTrayOpened, 0);
    reset_records(w);
    // Restored before the mount, which takes a mask of its own.
    mask.restore();
  }
  return carried::result(testing, FUN_8c03f86a(f4, f5, f6, f7));
}

void gdFsFinishG() {
  CARRIED_ENTRY("gdFsFinishG", 0x8C03FDEC);
  // The handlers go first, so that no interrupt runs the server step on a work area being taken
  // down. Zeroed id words let the next reset_records install them again.
  for (uint32_t id_word : {kChain900, kChainA40}) {
    const uint32_t id = guest::read32(id_word);
    if (id != 0)
      syChainDeleteHandler(id);
    guest::write32(id_word, 0);
  }
  // The records are found through the work pointer, so they are closed before it is cleared.
  close_records(work());
  guest::write32(kWorkPointer, 0);
}

gptr<GDS_FS_HANDLE> gdFsCreateHnG(gptr<GDS_FS_HANDLE> handle, uint32_t request, uint32_t fad, uint32_t size) {
  CARRIED_ENTRY("gdFsCreateHnG", 0x8C040010, handle, request, fad, size);
  const uint32_t h = handle.addr;
  if (s16(h + kHnInUse) != 0)
    return carried::result(testing, gptr<GDS_FS_HANDLE>(0));
  guest::write32(h + kHnRequest, request);
  guest::write32(h + kHnFad, fad);
  guest::write32(h + kHnSize, size);
  // Rounds up to whole sectors: 0 bytes give 0, 1 and 2048 give 1, 2049 gives 2.
  guest::write32(h + kHnSectors, (size + 2047) >> 11);
  // The list takes in the three callbacks, so nothing registered by a former user of the record is
  // called for the new one.
  for (uint32_t at : {kHnPosition, kHnBytesDone, kHnSectorsReq, kHnBytesReq, kHnReadEnd, kHnTransEnd, kHnError,
                      kHnRequestId, kHnProgress, kHnExtError})
    guest::write32(h + at, 0);
  put16(h + kHnKind, 0);
  put16(h + kHnTrans, 0);
  put16(h + kHnInUse, 1);
  guest::write16(h + kHnTmode, guest::read16(kDefaultTmode));
  put16(h + kHnStatus, 0);
  put16(h + kHnErrCode, 0);
  return carried::result(testing, handle);
}

gptr<GDS_FS_HANDLE> gdFsReopenHn(gptr<GDS_FS_HANDLE> handle, uint32_t request, uint32_t fad, uint32_t size) {
  CARRIED_ENTRY("gdFsReopenHn", 0x8C040E7E, handle, request, fad, size);
  const uint32_t h = handle.addr;
  // A new request over a handle in service would wipe the id the server step polls with, so it is
  // refused. The null test comes first because the second test reads through the handle.
  if (h == 0 || guest::read32(guest::read32(h + kHnWork) + kWkInService) == h)
    return carried::result(testing, gptr<GDS_FS_HANDLE>(0));
  guest::write32(h + kHnRequest, request);
  guest::write32(h + kHnFad, fad);
  guest::write32(h + kHnSize, size);
  guest::write32(h + kHnSectors, (size + 2047) >> 11);
  // Shorter than the list in gdFsCreateHnG: the callbacks, the progress word and the kHnTmode word
  // survive a reopen.
  for (uint32_t at : {kHnPosition, kHnBytesDone, kHnSectorsReq, kHnBytesReq, kHnRequestId, kHnExtError})
    guest::write32(h + at, 0);
  put16(h + kHnKind, 0);
  put16(h + kHnTrans, 0);
  put16(h + kHnInUse, 1);
  put16(h + kHnStatus, 0);
  put16(h + kHnErrCode, 0);
  return carried::result(testing, handle);
}

// Goes in a fixed order: drive initialisation, status, version, table of contents, volume sector,
// root directory, then the boot directory if one is named. The requests share the system handle,
// so each is finished before the next starts. From the table of contents on, the steps also share
// the work area's buffer, so what is needed from one must be taken out before the next overwrites
// it.
int32_t FUN_8c03f86a(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("FUN_8c03f86a", 0x8C03F86A, f4, f5, f6, f7);
  // Held through the whole mount, so the requests are moved on by the waits' own server calls and
  // not by the chain handler.
  InterruptMask mask;
  carried::StackFrame frame(304);
  const uint32_t w = work();
  // info starts one word below status, so it may be filled only after the status words have been
  // used.
  const uint32_t status = frame.top() - 40, info = frame.top() - 44;
  bool gd_layout = true;
  // A lambda, so that each early return still passes through the mask restore below.
  const int32_t rc = [&]() -> int32_t {
    gptr<GDS_FS_HANDLE> h = reopen_system(w);
    if (!h)
      return -2;
    const uint32_t init = slot(w, kSlotDriveInit, {});
    if (init == 0)
      return -2;
    issue(h.addr, init);
    // An error is not returned at once, because the drive status read next decides which code the
    // caller gets.
    const int32_t e = gdFsWaitCompleteReq(h, 0, 0, 0, f4, f5, f6, f7);
    // The boot ROM may leave the status words unwritten.
    guest::write32(status, 0);
    guest::write32(status + 4, 0);
    if (slot(w, kSlotDriveStat, {status}) == 0)
      return -2;
    // If initialisation ended in -29 and the drive status is 6, which gdFsIsTrayOpenG takes as an
    // open tray, the result is -23. With another status, -29 itself is returned.
    if (e != 0)
      return e == -29 && guest::read32(status) == 6 ? -23 : e;
    // Both words were set to 0 beforehand, so a status the boot ROM did not write also ends here
    // with -5.
    if (guest::read32(status + 4) != 0x80)
      return -5;

    h = reopen_system(w);
    if (!h)
      return -2;
    // Stays 0 if the version command is refused or fails. The mount goes on in either case, and
    // CD-DA control then treats the drive as an older one.
    guest::write32(w + kWkVersion, 0);
    const uint32_t version = slot(w, kSlotVersion, {kVersionText});
    if (version != 0) {
      issue(h.addr, version);
      if (gdFsWaitCompleteReq(h, 0, 0, 0, f4, f5, f6, f7) == 0) {
        // Turns an ASCII digit into its value. With 1, 0 and 3 at the three addresses the word
        // becomes 0x10000, stays 0x10000, then 0x10003; the character at 0x8C10EE21 is skipped.
        auto digit = [](uint32_t at) { return u(static_cast<int8_t>(guest::read8(at)) - 0x30); };
        guest::write32(w + kWkVersion, guest::read32(w + kWkVersion) | digit(0x8C10EE20) << 16);
        guest::write32(w + kWkVersion, guest::read32(w + kWkVersion) | digit(0x8C10EE22) << 8);
        guest::write32(w + kWkVersion, guest::read32(w + kWkVersion) | digit(0x8C10EE23));
      }
    }
    gdFsGetTocG(1, w + kWkBuffer, f4, f5, f6, f7);
    // The top byte of the entry is masked off: 0x4100B05E leaves 0xB05E, which is 45150. The test
    // must come now, since the volume sector is read into the same buffer next. A mismatch does
    // not stop the mount and only changes the final result.
    gd_layout = (guest::read32(w + 72) & 0xFFFFFF) == 45150;
    if (gdFsReadWG(guest::read32(kVolumeFad), 1, w + kWkBuffer) != 0)
      return -4;
    // A sector that was read but lacks the identifier gives -5, while a failed read gives -4.
    if (FUN_8c03f512(w + kWkBuffer) == 0)
      return -5;
    // The volume sector counts sectors from the start of the volume, and kFadOffset turns that
    // into the drive's FAD numbering.
    guest::write32(w + kWkPathFad, gdFsGetLE4(w + 204) + kFadOffset);
    guest::write32(w + kWkPathSize, gdFsGetLE4(w + 196));

    guest::write32(kBootDirPointer, kBootDir);
    // The value 1 has two effects: the mount enters the directory named below, and gdFsDaPlayG
    // shifts its track numbers by the word stored at +2.
    put16(kBootDir, static_cast<int8_t>(guest::read8(0x8C0080FC)));
    if (s16(kBootDir) == 1) {
      put16(kBootDir + 2, static_cast<int8_t>(guest::read8(0x8C0080FD)));
      guest::write32(kBootDir + 4, 0);
      uint32_t k = 0;
      // The name ends at the first space or after 12 characters, so with its terminator it takes
      // up to 13 bytes. A four-letter name padded with spaces stops at k = 4 and the zero goes to
      // +12.
      for (; k < 12; ++k) {
        const uint8_t c = guest::read8(kBootAreaName + k);
        if (c == 0x20)
          break;
        guest::write8(kBootDir + 8 + k, c);
      }
      guest::write8(kBootDir + 8 + k, 0);
    }

    // Taken out before the directory is loaded, because gdFsGetDirEnt is given the same buffer.
    const uint32_t root = gdFsGetLE4(w + 222), size = gdFsGetLE4(w + 230);
    const gptr<GDS_FS_DIRREC_TBL> table(guest::read32(w + kWkCurrentDir));
    guest::write32(table.addr + kTblFad, 0);
    auto load = [&](uint32_t fad, int32_t bytes) -> int32_t {
      // A result of -12 reaches the caller unchanged and other failures become -4. A load that
      // succeeds but leaves no entries is -5.
      const int32_t got = gdFsGetDirEnt(w + kWkBuffer, fad, table, bytes, 0);
      if (got != 0)
        return got == -12 ? -12 : -4;
      return guest::read32(table.addr + kTblCount) == 0 ? -5 : 0;
    };
    if (const int32_t got = load(root + kFadOffset, static_cast<int32_t>(size)); got != 0)
      return got;
    if (s16(kBootDir) == 1) {
      // The name is looked up with the root's entries in the table, so the root has to be loaded
      // first.
      if (gdFsGetDirInfoG(gptr<const char>(kBootDir + 8), gptr<GDS_FS_DIRINFO>(info)) != 0)
        return -4;
      const uint32_t fad = guest::read32(info);
      guest::write32(kBootDir + 4, fad);
      // Loads into the same table, so the boot directory takes the place of the root as current
      // directory.
      if (const int32_t got = load(fad, 1); got != 0)
        return got;
      FUN_8c03f854(table);
    }
    // Set only after the last step that can fail. From here on gdFsInit2G leaves this work area
    // alone.
    put16(w + kWkMounted, 1);
    return 0;
  }();
  mask.restore();
  return carried::result(testing, rc == 0 && !gd_layout ? -51 : rc);
}

int32_t FUN_8c03f834(uint32_t work_area, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                     float f7) {
  CARRIED_ENTRY("FUN_8c03f834", 0x8C03F834, work_area, r5, r6, r7, f4, f5, f6, f7);
  // The interrupt came in the middle of gdFsGetStatG, perhaps inside one of its callbacks;
  // entering it again could handle the same request twice.
  if (guest::read32(work_area + kWkServerBusy) == 1)
    return carried::result(testing, 0);
  return carried::result(testing, gdFsExecServerG(work_area, r5, r6, r7, f4, f5, f6, f7));
}

int32_t FUN_8c03f81a(uint32_t work_area) {
  CARRIED_ENTRY("FUN_8c03f81a", 0x8C03F81A, work_area);
  const uint32_t h = guest::read32(work_area + kWkInService);
  // No handle in service and a handle without a transfer-end function are treated alike: both lead
  // to the call with two zeros.
  const uint32_t callback = h != 0 ? guest::read32(h + kHnTransEnd) : 0;
  if (callback != 0)
    return carried::result(testing, gdGdcG1DmaEnd(callback, guest::read32(h + kHnTransEnd + 4)));
  return carried::result(testing, gdGdcG1DmaEnd(0, 0));
}

void FUN_8c03f854(gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("FUN_8c03f854", 0x8C03F854, table);
  // Both entry 0 and entry 1 must exist. ISO 9660 lists a directory first and its parent second,
  // so after the copy the boot directory stands as its own parent and a path cannot climb above
  // it.
  if (table && static_cast<int32_t>(guest::read32(table.addr + kTblCount)) > 1)
    guest::write32(entry_at(table.addr, 1), guest::read32(entry_at(table.addr, 0)));
}

int32_t FUN_8c03f512(uint32_t sector) {
  CARRIED_ENTRY("FUN_8c03f512", 0x8C03F512, sector);
  // The comparison starts at byte 1, because in an ISO 9660 volume descriptor byte 0 is the type
  // and the identifier follows it.
  for (uint32_t i = 0; i < 5; ++i)
    if (guest::read8(sector + 1 + i) != guest::read8(kVolumeId + i))
      return carried::result(testing, 0);
  return carried::result(testing, 1);
}

uint32_t gdFsGetLE4(uint32_t bytes) {
  CARRIED_ENTRY("gdFsGetLE4", 0x8C03F4EC, bytes);
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; ++i)
    v |= uint32_t{guest::read8(bytes + i)} << (8 * i);
  return carried::result(testing, v);
}

uint32_t gdFsGetGdDcf() {
  CARRIED_ENTRY("gdFsGetGdDcf", 0x8C03F4CC);
  return carried::result(testing, kDriveTable);
}

int32_t gdFsSetGlobalErrG(int32_t value) {
  CARRIED_ENTRY("gdFsSetGlobalErrG", 0x8C03F534, value);
  guest::write32(work() + kWkGlobalErr, u(value));
  return carried::result(testing, 1);
}

int32_t gdFsGetGlobalErrG() {
  CARRIED_ENTRY("gdFsGetGlobalErrG", 0x8C040192);
  return carried::result(testing, static_cast<int32_t>(guest::read32(work() + kWkGlobalErr)));
}

uint32_t gdFsGetWorkHnG() {
  CARRIED_ENTRY("gdFsGetWorkHnG", 0x8C04019A);
  return carried::result(testing, guest::read32(work() + kWkInService));
}

uint32_t gdFsGetSysHnG() {
  CARRIED_ENTRY("gdFsGetSysHnG", 0x8C0401A2);
  return carried::result(testing, guest::read32(work() + kWkSysHandle));
}

// --- server step, drive status, table of contents and waits ---

int32_t gdFsGetStatG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsGetStatG", 0x8C03F53E, r4, r5, r6, r7, f4, f5, f6, f7);
  carried::StackFrame frame(328);
  const uint32_t w = work();
  const uint32_t record = frame.top() - 40;
  // Reads word i of the drive's status record: word 0 is the byte count, or the error code after a
  // failure, word 1 the extended error and word 2 the progress.
  auto rec = [&](uint32_t i) { return guest::read32(record + 4 * i); };
  // Keeps the 0x900 chain handler out until the end of the step, callbacks included.
  guest::write32(w + kWkServerBusy, 1);
  const uint32_t h = guest::read32(w + kWkInService);
  // With nothing in service the drive is still polled, with id 0, and its answer returned, but no
  // handle is touched.
  const uint32_t id = h != 0 ? guest::read32(h + kHnRequestId) : 0;
  const auto y = static_cast<int32_t>(slot(w, kSlotCmdStat, {id, record, r6, r7}, {f4, f5, f6, f7}));

  // Codes -23 and -33 set the tray word that gdFsIsTrayOpenG reads. The global error function runs
  // before the handle's own, and each gets its registered argument first and the code second.
  auto error_tail = [&](int32_t code) {
    if (code == -23 || code == -33)
      guest::write32(w + kWkTrayOpened, 1);
    if (const uint32_t global = guest::read32(w + kWkErrFunc))
      call_with(global, {guest::read32(w + kWkErrArg), u(code), r6, r7}, {f4, f5, f6, f7});
    if (const uint32_t own = guest::read32(h + kHnError))
      call_with(own, {guest::read32(h + kHnError + 4), u(code), r6, r7}, {f4, f5, f6, f7});
  };
  // For errors found by the step itself, where the drive reported success; there is no extended
  // error, so that word is zeroed.
  auto fail = [&](int32_t code) {
    put16(h + kHnStatus, 5);
    put16(h + kHnErrCode, code);
    guest::write32(h + kHnExtError, 0);
    error_tail(code);
  };

  if (h != 0) {
    switch (y) {
    case 0:
    case 1: {
      // Read before it is cleared below, because it chooses what completion has to do.
      const int16_t kind = s16(h + kHnKind);
      // Taken out of service before the callbacks run, so a callback can reopen this handle and
      // issue a new request.
      guest::write32(w + kWkInService, 0);
      put16(h + kHnStatus, y);
      guest::write32(h + kHnRequestId, 0);
      put16(h + kHnKind, 0);
      if (y != 1)
        break;
      switch (kind) {
      case 1: {
        const uint32_t bytes = rec(0);
        guest::write32(h + kHnBytesDone, bytes);
        put16(h + kHnTrans, 2);
        const uint32_t sectors = guest::read32(h + kHnSectorsReq);
        // With 2048-byte sectors, a request for 4 must report 8192 bytes. On a mismatch the
        // position stays where it was and the error functions are called in place of the read-end
        // function.
        if (bytes != sectors * kSectorBytes) {
          fail(-19);
          break;
        }
        // The position counts sectors, not bytes.
        guest::write32(h + kHnPosition, guest::read32(h + kHnPosition) + sectors);
        if (const uint32_t done = guest::read32(h + kHnReadEnd))
          call_with(done, {guest::read32(h + kHnReadEnd + 4), record, r6, r7}, {f4, f5, f6, f7});
        break;
      }
      case 3:
        put16(h + kHnTrans, 2);
        break;
      case 4:
        // Checked against the byte count stored with the request, not one worked out from sectors.
        // The position still advances by sectors, and the read-end function is not called.
        if (rec(0) != guest::read32(h + kHnBytesReq)) {
          fail(-19);
          break;
        }
        guest::write32(h + kHnBytesDone, guest::read32(h + kHnBytesReq));
        guest::write32(h + kHnPosition, guest::read32(h + kHnPosition) + guest::read32(h + kHnSectorsReq));
        put16(h + kHnTrans, 2);
        break;
      case 7: {
        // For kind 7 the FAD field holds the guest address of the caller's info block, stored
        // there by gdFsDaGetInfoG.
        const uint32_t info = guest::read32(h + kHnFad);
        if (gdDecSubcode(w + kWkBuffer, gptr<GDS_FS_DAINFO>(info)) != 0) {
          fail(-19);
          break;
        }
        guest::write32(info + 16, guest::read32(info + 16) & 0xFFFFFF);
        break;
      }
      case 8: {
        const uint32_t request = guest::read32(h + kHnRequest);
        // A finished play, pause or release is followed by a status command. Its request word is
        // the address of kPlayStatus or kStopStatus, which gdFsDaReleaseG later compares.
        const uint32_t next = slot(w, kSlotStatus36, {kFollowUp0, kFollowUp1, request, kFollowUp3});
        if (next != 0) {
          guest::write32(h + kHnRequestId, next);
          put16(h + kHnStatus, 4);
          // The handle goes back into service as kind 6, which has no follow-up, so the chain ends
          // with the next completion.
          put16(h + kHnKind, 6);
          guest::write32(w + kWkInService, h);
        } else {
          put16(h + kHnStatus, 5);
          put16(h + kHnErrCode, -28);
          guest::write32(h + kHnExtError, 0);
          // Clears the stored status, so that gdFsDaReleaseG does not compare one left by an
          // earlier command.
          guest::write32(request, 0);
          error_tail(-28);
        }
        break;
      }
      default: // 6 and 10 need nothing further
        break;
      }
      break;
    }
    case 4:
      // The request is still running. For kind 1 the byte count is refreshed as well, and
      // gdFsWaitCompleteReq restarts its stall clock when that count changes.
      guest::write32(h + kHnProgress, rec(2));
      if (s16(h + kHnKind) == 1)
        guest::write32(h + kHnBytesDone, rec(0));
      break;
    case 5:
    case 64: {
      put16(h + kHnStatus, y);
      // The code is the low 16 bits with their sign: 0xFFE3 becomes -29.
      int32_t code = static_cast<int16_t>(rec(0));
      put16(h + kHnErrCode, code);
      guest::write32(h + kHnExtError, rec(1));
      guest::write32(h + kHnRequestId, 0);
      guest::write32(w + kWkInService, 0);
      // Code -29 is narrowed down by the extended error: 58 with a drive status of 6 or 0 becomes
      // -23, and 260 becomes -37. In other cases it stays -29.
      if (code == -29) {
        const uint32_t extended = guest::read32(h + kHnExtError);
        if (extended == 58) {
          const int32_t drive = gdFsGetDrvStatG(id, r5, r6, r7, f4, f5, f6, f7);
          if (drive == 6 || drive == 0)
            code = -23;
        } else if (extended == 260) {
          code = -37;
        }
        put16(h + kHnErrCode, code);
      }
      // Runs last, so the error functions are given the final code and find the same one in the
      // handle.
      error_tail(code);
      break;
    }
    case 65: {
      const uint32_t count = frame.top() - 68;
      // The handle stays in service whatever the check returns. On 1 the count becomes the bytes
      // done; on 0 the bytes done are set to the full request, and the transfer state to 2 if the
      // count is below 1, else to 0.
      const uint32_t rc = slot(w, kSlotDmaCheck, {id, count});
      if (rc == 1) {
        guest::write32(h + kHnBytesDone, guest::read32(count));
      } else if (rc == 0) {
        put16(h + kHnTrans, static_cast<int32_t>(guest::read32(count)) < 1 ? 2 : 0);
        guest::write32(h + kHnBytesDone, guest::read32(h + kHnBytesReq));
      }
      break;
    }
    case 67:
      break;
    default:
      // Only the low byte is kept, so an answer of -1 is stored as 255.
      put16(h + kHnStatus, y & 0xFF);
      guest::write32(h + kHnRequestId, 0);
      guest::write32(w + kWkInService, 0);
      break;
    }
  }
  guest::write32(w + kWkServerBusy, 0);
  return carried::result(testing, y);
}

int32_t gdFsExecServerG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsExecServerG", 0x8C04016E, r4, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t w = work();
  // Runs even when nothing is in service, and before the poll, so that the poll sees what the
  // drive layer has just done.
  slot(w, kSlotServer, {r4, r5, r6, r7}, {f4, f5, f6, f7});
  if (guest::read32(w + kWkInService) == 0)
    return carried::result(testing, 0);
  return carried::result(testing, gdFsGetStatG(r4, r5, r6, r7, f4, f5, f6, f7));
}

int32_t gdFsWaitCompleteReq(gptr<GDS_FS_HANDLE> handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5,
                            float f6, float f7) {
  CARRIED_ENTRY("gdFsWaitCompleteReq", 0x8C040DEC, handle, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t h = handle.addr;
  uint32_t seen = guest::read32(h + kHnBytesDone);
  uint32_t t0 = syTmrGetCount();
  uint64_t v0 = hw::now();
  uint32_t r4 = h;
  int32_t result = 0;
  hw::wait_until("files", "a GD-ROM request", [&] {
    // The server is the overlay's entry; without an overlay there is none.
    const uint32_t table = guest::read32(work() + kWkOverlay);
    // Offset 76 is word 19 of the overlay's table.
    if (table != 0)
      call_with(guest::read32(table + 76), {r4, r5, r6, r7}, {f4, f5, f6, f7});
    switch (gdFsGetStat(handle)) {
    // A request that was issued has status 4, so 0 means that nothing is left to wait for.
    case 0:
      result = -32;
      return true;
    case 1:
      result = 0;
      return true;
    case 5:
    case 64:
      result = s16(h + kHnErrCode);
      return true;
    case 2:
    case 3:
    case 4:
      break;
    default:
      result = -25;
      return true;
    }
    // Progress restarts both clocks, so the limit is on time without progress and not on the whole
    // request.
    if (guest::read32(h + kHnBytesDone) != seen) {
      t0 = syTmrGetCount();
      v0 = hw::now();
      seen = guest::read32(h + kHnBytesDone);
    }
    const uint32_t elapsed = syTmrDiffCount(t0, syTmrGetCount());
    // The first server call gets the handle in r4; later ones get the last elapsed count.
    r4 = elapsed;
    // Waiting goes on only while both clocks are within their limits; whichever runs out first
    // ends it.
    if (static_cast<int32_t>(elapsed) <= kStallCounts && hw::now() - v0 <= kStallCycles)
      return false;
    // Only the wait ends here. The handle remains in service, and gdFsReopenHn refuses it until
    // the request is completed.
    result = -21;
    return true;
  });
  return carried::result(testing, result);
}

int32_t gdFsGetTocG(uint32_t area, uint32_t buffer, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsGetTocG", 0x8C0401AA, area, buffer, f4, f5, f6, f7);
  const uint32_t w = work();
  const gptr<GDS_FS_HANDLE> h = reopen_system(w);
  if (!h)
    return carried::result(testing, -13);
  uint32_t id;
  {
    // Masked so that an interrupt cannot run the server step between the drive taking the command
    // and the handle receiving its id.
    InterruptMask mask;
    id = slot(w, kSlotToc, {area, buffer, 0, 0}, {f4, f5, f6, f7});
    if (id != 0)
      issue(h.addr, id);
    mask.restore();
  }
  if (id == 0)
    return carried::result(testing, -13);
  return carried::result(testing, gdFsWaitCompleteReq(h, buffer, 0, 0, f4, f5, f6, f7));
}

int32_t gdFsReadWG(uint32_t fad, int32_t sectors, uint32_t buffer) {
  CARRIED_ENTRY("gdFsReadWG", 0x8C03F7DC, fad, sectors, buffer);
  const gptr<GDS_FS_HANDLE> h = reopen_system(work(), fad, u(sectors) * kSectorBytes);
  if (!h)
    return carried::result(testing, -13);
  return carried::result(testing, gdFsRead(h, sectors, gptr<void>(buffer)));
}

int32_t gdFsGetDrvStatG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsGetDrvStatG", 0x8C040234, r4, r5, r6, r7, f4, f5, f6, f7);
  carried::StackFrame frame(272);
  const uint32_t status = frame.top() - 12;
  // The boot ROM may leave the status words unwritten.
  guest::write32(status, 0);
  guest::write32(status + 4, 0);
  if (slot(work(), kSlotDriveStat, {status, r5, r6, r7}, {f4, f5, f6, f7}) == 0)
    return carried::result(testing, -1);
  return carried::result(testing, static_cast<int32_t>(guest::read32(status)));
}

int32_t gdFsReqDrvStatG(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsReqDrvStatG", 0x8C04026C, f4, f5, f6, f7);
  const uint32_t w = work();
  const gptr<GDS_FS_HANDLE> h = reopen_system(w);
  if (!h)
    return carried::result(testing, -13);
  InterruptMask mask;
  const uint32_t id = slot(w, kSlotSubcode, {1, 14, w + kWkBuffer, 0}, {f4, f5, f6, f7});
  if (id == 0) {
    mask.restore();
    return carried::result(testing, -13);
  }
  issue(h.addr, id);
  // Completion does nothing more for kind 10; the request matters for the error it may bring back.
  put16(h.addr + kHnKind, 10);
  // Runs the drive server once now, so the request need not wait for the next server step.
  slot(w, kSlotServer, {});
  mask.restore();
  return carried::result(testing, 0);
}

int32_t gdFsIsTrayOpenG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("gdFsIsTrayOpenG", 0x8C04085C, r4, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t w = work();
  if (guest::read32(w + kWkTrayOpened) == 1)
    return carried::result(testing, 1);
  const int32_t s = gdFsGetDrvStatG(r4, r5, r6, r7, f4, f5, f6, f7);
  if (s == 6) {
    guest::write32(w + kWkTrayOpened, 1);
    return carried::result(testing, 1);
  }
  // Status 0 does not settle the question, so a request is sent to the drive. If it ends in -23 or
  // -33, the server step sets the tray word and a later call returns 1.
  if (s == 0)
    gdFsReqDrvStatG(f4, f5, f6, f7);
  return carried::result(testing, 0);
}

uint32_t gdFsEntryErrFuncAllG(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdFsEntryErrFuncAllG", 0x8C0402FC, function, argument);
  // Function and argument change together, so an error raised from an interrupt cannot call the
  // new function with the old argument.
  InterruptMask mask;
  const uint32_t w = work();
  guest::write32(w + kWkErrFunc, function);
  guest::write32(w + kWkErrArg, argument);
  return carried::result(testing, mask.restore());
}

// --- CD-DA control ---

namespace {

// The common skeleton: reopen the system handle, issue the command with
// interrupts masked, record it (kind and extra fields by `record`), run the
// drive server.
template <class Command, class Record> int32_t da_request(Command command, Record record) {
  const uint32_t w = work();
  const gptr<GDS_FS_HANDLE> h = reopen_system(w);
  if (!h)
    return -13;
  InterruptMask mask;
  const uint32_t id = command(w);
  if (id == 0) {
    mask.restore();
    return -13;
  }
  guest::write32(h.addr + kHnRequestId, id);
  put16(h.addr + kHnStatus, 4);
  // The kind must be in place before the handle enters service, because the server step chooses
  // the completion by it. That is why issue() is not used here.
  record(w, h.addr);
  guest::write32(w + kWkInService, h.addr);
  slot(w, kSlotServer, {});
  mask.restore();
  return 0;
}

// A play on a newer drive is saved for the release and followed by a status
// command (kind 8); an older drive's is a plain command (kind 6).
void record_play(uint32_t w, uint32_t h, uint32_t type, int32_t start, int32_t end, uint32_t repeat) {
  if (!newer_drive(w)) {
    put16(h + kHnKind, 6);
    return;
  }
  put16(w + kWkPlaySaved, 1);
  guest::write32(kPlayType, type);
  // For a track play these are the numbers after gdFsDaPlayG has shifted them, so a replay passes
  // them on without a second shift.
  guest::write32(kPlayStart, u(start));
  guest::write32(kPlayEnd, u(end));
  guest::write32(kPlayRepeat, repeat);
  // Tells the follow-up command where to leave the status of the play.
  guest::write32(h + kHnRequest, kPlayStatus);
  put16(h + kHnKind, 8);
}

int32_t stop_or_pause() {
  return da_request([](uint32_t w) { return slot(w, kSlotPause, {}); },
                    [](uint32_t w, uint32_t h) {
                      // The stop status is wanted only for comparison with the status of a saved
                      // play, so without one a plain command is enough.
                      if (s16(w + kWkPlaySaved) != 0 && newer_drive(w)) {
                        guest::write32(h + kHnRequest, kStopStatus);
                        put16(h + kHnKind, 8);
                      } else {
                        put16(h + kHnKind, 6);
                      }
                    });
}

} // namespace

int32_t gdFsDaPlayG(int32_t first, int32_t last, uint32_t repeat) {
  CARRIED_ENTRY("gdFsDaPlayG", 0x8C04033C, first, last, repeat);
  if (s16(kBootDir) == 1) {
    // A stored value of 6 gives a shift of 2, so tracks 4 to 5 become 6 to 7; a value of 4 changes
    // nothing.
    const int32_t shift = s16(kBootDir + 2) - 4;
    first += shift;
    last += shift;
  }
  // Tested after the shift: with a stored value of 3, a request for track 3 becomes 2 and is
  // refused.
  if (first < 3)
    return carried::result(testing, -13);
  return carried::result(testing, da_request(
                                      [&](uint32_t w) {
                                        return slot(w, kSlotPlay, {u(first), u(last), repeat});
                                      },
                                      [&](uint32_t w, uint32_t h) { record_play(w, h, 1, first, last, repeat); }));
}

int32_t gdFsDaPlaySctG(int32_t start, int32_t end, uint32_t repeat) {
  CARRIED_ENTRY("gdFsDaPlaySctG", 0x8C040448, start, end, repeat);
  // The lowest sector accepted is the same 45150 that the mount looks for in the table of
  // contents.
  if (start < 45150)
    return carried::result(testing, -13);
  return carried::result(testing, da_request(
                                      [&](uint32_t w) {
                                        return slot(w, kSlotPlaySct, {u(start), u(end), repeat});
                                      },
                                      [&](uint32_t w, uint32_t h) { record_play(w, h, 2, start, end, repeat); }));
}

int32_t gdFsDaStopG() {
  CARRIED_ENTRY("gdFsDaStopG", 0x8C040540);
  return carried::result(testing, stop_or_pause());
}

int32_t gdFsDaPauseG() {
  CARRIED_ENTRY("gdFsDaPauseG", 0x8C0405EA);
  return carried::result(testing, stop_or_pause());
}

int32_t gdFsDaReleaseG(uint32_t parameter) {
  CARRIED_ENTRY("gdFsDaReleaseG", 0x8C0406A6, parameter);
  // Set while the command is chosen and read when it is recorded; da_request calls the two in that
  // order.
  bool replay = false;
  const int32_t rc = da_request(
      [&](uint32_t w) {
        // The saved play is kept only if the status after the pause equals the one after the play;
        // otherwise it is dropped and a plain release follows.
        if (s16(w + kWkPlaySaved) != 0 && guest::read32(kPlayStatus) != guest::read32(kStopStatus))
          put16(w + kWkPlaySaved, 0);
        replay = s16(w + kWkPlaySaved) != 0 && newer_drive(w);
        if (replay)
          return slot(w, guest::read32(kPlayType) == 1 ? kSlotPlay : kSlotPlaySct,
                      {guest::read32(kPlayStart), guest::read32(kPlayEnd), guest::read32(kPlayRepeat)});
        return slot(w, kSlotRelease, {parameter});
      },
      [&](uint32_t, uint32_t h) {
        if (replay)
          guest::write32(h + kHnRequest, kPlayStatus);
        // A replay is a new play, so it gets the same status follow-up and can be paused and
        // released again.
        put16(h + kHnKind, replay ? 8 : 6);
      });
  return carried::result(testing, rc);
}

int32_t gdFsDaGetInfoG(gptr<GDS_FS_DAINFO> info) {
  CARRIED_ENTRY("gdFsDaGetInfoG", 0x8C0407C6, info);
  return carried::result(testing, da_request(
                                      [](uint32_t w) {
                                        return slot(w, kSlotSubcode, {0, 100, w + kWkBuffer});
                                      },
                                      [&](uint32_t, uint32_t h) {
                                        put16(h + kHnKind, 7);
                                        // The server step writes the decoded result to this
                                        // address when it completes kind 7.
                                        guest::write32(h + kHnFad, info.addr);
                                      }));
}

} // namespace game
