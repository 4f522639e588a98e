// The card library's programming interface: calls that hand a command to a
// drive's command record and return at once, calls that reach the file
// system directly while the drive is idle, and the server that runs the
// command fibers and watches cards come and go.
#include "bridge/indirect.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/peripheral/peripheral.h"

namespace game {

namespace {

using namespace backup;

constexpr int32_t kBusy = -1;

// A drive is idle when its state is zero; any other value counts as busy.
bool busy(uint32_t drive) { return vmsfs_c_getstate(drive) != 0; }
uint32_t handle_drive(uint32_t handle) { return guest::read32(handle + kHandleDrive); }

// Hands a command to an idle drive: its words, then the copies that go with
// it, then the code that makes the drive's fiber take it.
template <class Copies> int32_t start(uint32_t drive, uint32_t code, const uint32_t (&w)[6], Copies copies) {
  // The test comes before anything is stored, so a refused call leaves the words of the command in
  // progress as they were.
  if (busy(drive))
    return kBusy;
  vmsfs_c_setparam(drive, w[0], w[1], w[2], w[3], w[4], w[5]);
  copies();
  vmsfs_c_setfunc(drive, code);
  return 0;
}
// For commands that need nothing beyond their six words: the copy step is an empty function.
int32_t start(uint32_t drive, uint32_t code, const uint32_t (&w)[6]) {
  return start(drive, code, w, [] {});
}

// A file-system call made at once while the drive is idle.
template <class Call> int32_t direct(uint32_t drive, Call call) { return busy(drive) ? kBusy : call(); }

// The drive number indexes a table of bytes in guest memory, and the byte found there is what the
// peripheral library takes. The result is used as a guest address by the callers below.
uint32_t device_info(uint32_t drive) { return kdGetDeviceInfo(guest::read8(kDrivePorts + drive)); }

void remove_handler() { kdSetHandler(guest::read32(kHandlerSlot), MW(0)); }

} // namespace

// --- command starters ---

int32_t buMount(uint32_t drive) {
  CARRIED_ENTRY("buMount", kBuMount, drive);
  return carried::result(testing, start(drive, 1, {drive, 0, 0, 0, 0, 0}));
}

// The label and the time travel twice, as command words and through the two copy calls, which run
// only when the drive was idle.
int32_t buFormatDisk(uint32_t drive, uint32_t label, uint32_t w3, uint32_t time, uint32_t w5) {
  trace::Scope scope("buFormatDisk");
  return start(drive, 3, {drive, label, w3, time, w5, 0}, [&] {
    vmsfs_c_setvolume(drive, label);
    vmsfs_c_settime(drive, time);
  });
}

// The command's first word is the handle itself; the drive to test and to start is read out of the
// handle's record. Reading and writing a file work the same way.
int32_t buCloseFile(uint32_t handle) {
  trace::Scope scope("buCloseFile");
  return start(handle_drive(handle), 4, {handle, 1, 0, 0, 0, 0});
}

int32_t buReadFile(uint32_t handle, uint32_t buffer, uint32_t size) {
  trace::Scope scope("buReadFile");
  return start(handle_drive(handle), 5, {handle, buffer, size, 0, 0, 0});
}

int32_t buWriteFile(uint32_t handle, uint32_t buffer, uint32_t size) {
  trace::Scope scope("buWriteFile");
  return start(handle_drive(handle), 6, {handle, buffer, size, 0, 0, 0});
}

// The name setter takes two names, and a command with a single name passes it for both. Only
// renaming gives two different ones.
int32_t buDeleteFile(uint32_t drive, uint32_t name) {
  trace::Scope scope("buDeleteFile");
  return start(drive, 7, {drive, name, 0, 0, 0, 0}, [&] { vmsfs_c_setfname(drive, name, name); });
}

int32_t buRenameFile(uint32_t drive, uint32_t old_name, uint32_t new_name) {
  trace::Scope scope("buRenameFile");
  return start(drive, 8, {drive, old_name, new_name, 0, 0, 0}, [&] { vmsfs_c_setfname(drive, old_name, new_name); });
}

int32_t buDefragDisk(uint32_t drive, uint32_t work) {
  trace::Scope scope("buDefragDisk");
  return start(drive, 9, {drive, work, 0, 0, 0, 0});
}

// The attribute is cut to 16 bits and the flag to 8 before they become command words, so an
// attribute of 0x12345 is handed on as 0x2345.
int32_t buSetFileAttr(uint32_t drive, uint32_t name, uint32_t attribute, uint32_t flag) {
  trace::Scope scope("buSetFileAttr");
  return start(drive, 10, {drive, name, attribute & 0xFFFF, flag & 0xFF, 0, 0},
               [&] { vmsfs_c_setfname(drive, name, name); });
}

int32_t buSaveExecFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t blocks, uint32_t time, uint32_t flag) {
  trace::Scope scope("buSaveExecFile");
  return start(drive, 13, {drive, name, buffer, blocks, time, flag}, [&] {
    vmsfs_c_setfname(drive, name, name);
    vmsfs_c_settime(drive, time);
  });
}

int32_t buLoadFileEx(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5) {
  trace::Scope scope("buLoadFileEx");
  return start(drive, 14, {drive, name, buffer, w4, w5, 0}, [&] { vmsfs_c_setfname(drive, name, name); });
}

int32_t buReadDiskImage(uint32_t drive, uint32_t buffer) {
  trace::Scope scope("buReadDiskImage");
  return start(drive, 15, {drive, buffer, 0, 0, 0, 0});
}

int32_t buWriteDiskImage(uint32_t drive, uint32_t buffer) {
  trace::Scope scope("buWriteDiskImage");
  return start(drive, 16, {drive, buffer, 0, 0, 0, 0});
}

// The names go in as one guest address with a count, without the name copy that deleting a single
// file makes.
int32_t buDeleteFileEx(uint32_t drive, uint32_t names, uint32_t count) {
  trace::Scope scope("buDeleteFileEx");
  return start(drive, 17, {drive, names, count, 0, 0, 0});
}

int32_t buConnect(uint32_t drive) {
  CARRIED_ENTRY("buConnect", kBuConnect, drive);
  return carried::result(testing, start(drive, 18, {drive, 0, 0, 0, 0, 0}));
}

int32_t buRewriteExecFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5) {
  trace::Scope scope("buRewriteExecFile");
  return start(drive, 20, {drive, name, buffer, w4, w5, 0}, [&] { vmsfs_c_setfname(drive, name, name); });
}

int32_t FUN_8c058a08(uint32_t drive, uint32_t bank) {
  CARRIED_ENTRY("FUN_8c058a08", 0x8C058A08, drive, bank);
  return carried::result(testing, start(drive, 21, {drive, bank, 0, 0, 0, 0}));
}

int32_t FUN_8c058a68(uint32_t drive, uint32_t lock) {
  CARRIED_ENTRY("FUN_8c058a68", 0x8C058A68, drive, lock);
  return carried::result(testing, start(drive, 22, {drive, lock, 0, 0, 0, 0}));
}

int32_t FUN_8c0589b0(uint32_t drive, uint32_t w2, uint32_t w3) {
  CARRIED_ENTRY("FUN_8c0589b0", 0x8C0589B0, drive, w2, w3);
  return carried::result(testing, start(drive, 23, {drive, w2, w3, 0, 0, 0}));
}

int32_t buRewriteFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5) {
  trace::Scope scope("buRewriteFile");
  return start(drive, 24, {drive, name, buffer, w4, w5, 0}, [&] { vmsfs_c_setfname(drive, name, name); });
}

// --- direct calls ---

int32_t buSetFileParam(uint32_t handle, uint32_t w16, uint32_t w8) {
  trace::Scope scope("buSetFileParam");
  // Runs at once instead of through a command record, so the caller gets the file system's own
  // result, or kBusy when the handle's drive is at work.
  return direct(handle_drive(handle), [&] { return vmsfs_fsetparam(handle, w16 & 0xFFFF, w8 & 0xFF); });
}

int32_t FUN_8c057e80(uint32_t drive, uint32_t w) {
  CARRIED_ENTRY("FUN_8c057e80", 0x8C057E80, drive, w);
  return carried::result(testing, direct(drive, [&] { return vmsfs_findfirst(drive, w); }));
}

int32_t FUN_8c057ec0(uint32_t drive, uint32_t w) {
  CARRIED_ENTRY("FUN_8c057ec0", 0x8C057EC0, drive, w);
  return carried::result(testing, direct(drive, [&] { return vmsfs_findnext(drive, w); }));
}

// Defines one entry point per use, all with the same eight parameters. The last macro argument is
// an expression pasted into the body, so it may name drive, a, b and c, and it is evaluated only
// when the drive is idle. The four floats go to the entry macro and nowhere else.
#define BACKUP_DIRECT(fn, address, call)                                                                               \
  int32_t fn(uint32_t drive, uint32_t a, uint32_t b, uint32_t c, float f4, float f5, float f6, float f7) {             \
    CARRIED_ENTRY(#fn, address, drive, a, b, c, f4, f5, f6, f7);                                                       \
    return carried::result(testing, direct(drive, [&] { return call; }));                                              \
  }
BACKUP_DIRECT(FUN_8c057e00, 0x8C057E00, vmsfs_getinfo(drive, a, b, c))
BACKUP_DIRECT(FUN_8c057f00, 0x8C057F00, vmsfs_findfirst_ex(drive, a, b))
BACKUP_DIRECT(FUN_8c057f44, 0x8C057F44, vmsfs_findnext_ex(drive, a, b))
BACKUP_DIRECT(FUN_8c057f88, 0x8C057F88, vmsfs_xfind(drive, a))
BACKUP_DIRECT(FUN_8c057fc8, 0x8C057FC8, vmsfs_fopen(drive, a, b))
BACKUP_DIRECT(FUN_8c05800c, 0x8C05800C, vmsfs_fcreate(drive, a, b, c))
BACKUP_DIRECT(FUN_8c058054, 0x8C058054, vmsfs_xcreate(drive, a, b, c))
BACKUP_DIRECT(FUN_8c0583bc, 0x8C0583BC, vmsfs_fgetinfo(drive, a, b))
#undef BACKUP_DIRECT

// --- the rest ---

int32_t buRemount(uint32_t drive) {
  trace::Scope scope("buRemount");
  return buMount(drive);
}

int32_t buUnmount(uint32_t drive) {
  trace::Scope scope("buUnmount");
  // Unmounting has no command code: it is done before the call returns, and so it needs an idle
  // drive first.
  if (busy(drive))
    return kBusy;
  return vmsfs_unmount(drive);
}

int32_t buUnmountDisk(uint32_t drive) {
  trace::Scope scope("buUnmountDisk");
  return buUnmount(drive);
}

int32_t buMountDisk(uint32_t drive, uint32_t work, uint32_t size) {
  trace::Scope scope("buMountDisk");
  // The work area has to be accepted before the mount command is started. A nonzero result is
  // returned as it is, and no command is then begun.
  const int32_t set = vmsfs_setwork(drive, work, size);
  return set == 0 ? buMount(drive) : set;
}

// Asks the file system directly, without the idle test the calls above make, so kBusy is not added
// here.
int32_t buIsFormat(uint32_t drive) {
  trace::Scope scope("buIsFormat");
  return vmsfs_isformat(drive);
}

void buSetCompleteCallback(uint32_t function) {
  trace::Scope scope("buSetCompleteCallback");
  vmsfs_c_setcompletecallback(function);
}

void FUN_8c057bda(uint32_t function) {
  CARRIED_ENTRY("FUN_8c057bda", 0x8C057BDA, function);
  vmsfs_c_setprogresscallback(function);
}

void buSetCallbackParam(uint32_t value) {
  trace::Scope scope("buSetCallbackParam");
  vmsfs_c_setcallbackparam(value);
}

uint32_t buGetVersion() {
  trace::Scope scope("buGetVersion");
  return guest::read32(kVersion);
}

void buSetPrintFunc(uint32_t function) {
  trace::Scope scope("buSetPrintFunc");
  guest::write32(kPrintFunction, function);
}

void FUN_8c058940(int32_t retries) {
  CARRIED_ENTRY("FUN_8c058940", 0x8C058940, retries);
  vmsfs_setretry(retries);
}

// Gives 4 when the four bytes at offset 20 of the device information spell BANK, and 1 otherwise.
// The next function turns the same answer into 1 or 0.
int32_t FUN_8c058ad0(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c058ad0", 0x8C058AD0, drive);
  const uint32_t info = device_info(drive);
  const bool bank = guest::read8(info + 20) == 'B' && guest::read8(info + 21) == 'A' &&
                    guest::read8(info + 22) == 'N' && guest::read8(info + 23) == 'K';
  return carried::result(testing, bank ? 4 : 1);
}

int32_t FUN_8c058b34(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c058b34", 0x8C058B34, drive);
  return carried::result(testing, FUN_8c058ad0(drive) == 4 ? 1 : 0);
}

int32_t FUN_8c058b60(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c058b60", 0x8C058B60, drive);
  // All three bits of the mask must be set: a word ending in 0xF gives 1, one ending in 0x6 gives
  // 0.
  return carried::result(testing, (guest::read32(device_info(drive)) & 0xE) == 0xE ? 1 : 0);
}

void buInterruptHandler() {
  trace::Scope scope("buInterruptHandler");
  buExecServer();
}

void buExecServer() {
  trace::Scope scope("buExecServer");
  if (guest::read32(kRunning) == 0)
    return;
  // Holds the guest address of the function to call for an inserted card, chosen afresh on each
  // pass.
  const uint32_t insert = guest::read32(kMountOnInsert) != 0 ? kBuMount : kBuConnect;
  // The fibers run before the states are read below, so a command that ends in this step already
  // counts its drive as idle.
  vmsfs_c_synch(0, 0, 0, 0, 0, 0, 0, 0);
  const uint32_t previous = guest::read32(kReady);
  // The old mask is saved before the new one replaces it, as the difference between the two is
  // what shows a card coming or going.
  guest::write32(kPreviousReady, previous);
  // Drives outside the watched mask read as not ready, so taking a ready drive out of that mask
  // looks like a removal on the next pass.
  const uint32_t ready = vmsfs_isready() & guest::read32(kWatchedDrives);
  guest::write32(kReady, ready);
  // One bit per drive, taken once, so insertions and removals are judged by the same picture.
  uint32_t idle = 0;
  for (int n = 0; n < 8; ++n)
    if (buStat(n) == 0)
      idle |= 1u << n;
  // A newly inserted card is mounted or connected once its drive is idle, a
  // removed one announced to the completion callback.
  const auto follow = [&](uint32_t mask_in, uint32_t mask_out, uint32_t pending, auto act) {
    for (uint32_t n = 0; n < 8; ++n) {
      const uint32_t bit = 1u << n;
      // Finds drives set in the first mask and clear in the second. With previous 0b01 and ready
      // 0b11, drive 1 counts as inserted.
      if ((mask_in & bit) && !(mask_out & bit)) {
        if (idle & bit) {
          act(n);
          // Clearing the bit here also keeps the test below from acting a second time in the same
          // pass.
          guest::write32(pending, guest::read32(pending) & ~bit);
        } else {
          // The masks differ for one pass only, so a busy drive's event is remembered in guest
          // memory until a later pass finds it idle.
          guest::write32(pending, guest::read32(pending) | bit);
        }
      }
      // Catches up on events put off earlier, whether or not the masks still differ.
      if ((idle & bit) && (guest::read32(pending) & bit)) {
        act(n);
        guest::write32(pending, guest::read32(pending) & ~bit);
      }
    }
  };
  follow(ready, previous, kInsertionsPending, [&](uint32_t n) { carried::call(insert, {n}); });
  // With the masks swapped, the same test finds cards that were ready and no longer are.
  follow(previous, ready, kRemovalsPending, [](uint32_t n) { vmsfs_c_execcallback(n, 2, 0); });
}

void buDisableServer() {
  trace::Scope scope("buDisableServer");
  // Setting the four interrupt mask bits of the SH-4 status register holds off maskable interrupts
  // while the handler is taken out. The saved value is put back whole, so a caller that had
  // already masked them keeps its own level.
  const uint32_t entry_sr = cpu::sr;
  cpu::set_sr(entry_sr | 0xF0);
  remove_handler();
  cpu::set_sr(entry_sr);
}

int32_t buExitForce() {
  trace::Scope scope("buExitForce");
  // The flag is cleared first, so a server pass that starts during the shutdown returns at once.
  // The handler goes next, then the command layer, and last the file system, whose result is
  // returned.
  guest::write32(kRunning, 0);
  buDisableServer();
  vmsfs_c_exit();
  return vmsfs_exit();
}

int32_t buExit() {
  trace::Scope scope("buExit");
  // All eight drives are checked before anything is shut down, so one busy drive leaves the
  // library running and the caller can try again.
  for (uint32_t n = 0; n < 8; ++n)
    if (busy(n))
      return kBusy;
  return buExitForce();
}

} // namespace game
