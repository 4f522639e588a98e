// The command layer: one command record per drive that the library's calls
// fill and the drive's command fiber carries out, and the thin wrappers over
// the fibers that the file system sleeps through.
#include "bridge/indirect.h"
#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

uint32_t word(uint32_t address) { return guest::read32(address); }
void put(uint32_t address, uint32_t value) { guest::write32(address, value); }

// The entry of command fiber n.
constexpr uint32_t kFiberEntries[kDrives] = {0x8C058DCE, 0x8C058DE0, 0x8C058DEE, 0x8C058DFC,
                                             0x8C058E0A, 0x8C058E18, 0x8C058E26, 0x8C058E34};

// The field is zeroed first, so a short name leaves no tail of the previous one. At most kNameRoom
// - 1 bytes are copied, so a longer name is cut and the last byte stays as its terminator.
void copy_name(uint32_t to, uint32_t name) {
  memset(gptr<unsigned char>(to), 0, command::kNameRoom);
  for (uint32_t i = 0; i < command::kNameRoom - 1; ++i) {
    const uint8_t c = guest::read8(name + i);
    if (c == 0)
      break;
    guest::write8(to + i, c);
  }
}

// The callbacks and their parameter are kept per record but set for the whole library, so a setter
// writes the records of drives outside the init mask too.
void store_in_all(uint32_t offset, uint32_t value) {
  for (uint32_t drive = 0; drive < kDrives; ++drive)
    put(command_record(drive) + offset, value);
}

} // namespace

// Returns -1 when no fiber server could be had, else 0. Bit n of mask selects drive n: mask 5
// creates fibers for drives 0 and 2, which land in fiber records 0 and 1. The drive is therefore
// known from the fiber's entry, not from its index in the server.
int32_t vmsfs_c_init(uint32_t mask, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("vmsfs_c_init");
  memset(gptr<unsigned char>(kResults), 0, 4 * kDrives);
  memset(gptr<unsigned char>(kCommands), 0, command::kSize * kDrives);
  // The bytes of stack n are the digit n, so stack 3 is filled with 0x33. This has to happen
  // before a fiber runs, since a later fill would overwrite its live frames.
  for (uint32_t n = 0; n < kDrives; ++n)
    memset(gptr<unsigned char>(kFiberStacks + kFiberStackBytes * n), static_cast<uint8_t>('0' + n), kFiberStackBytes);
  if (vmsfb_init(mask, r5, r6, r7, f4, f5, f6, f7) == 0)
    return -1;
  for (uint32_t n = 0; n < kDrives; ++n)
    if (mask & (1u << n))
      vmsfb_create(kFiberEntries[n], kFiberStacks + kFiberStackBytes * n, kFiberStackBytes);
  return 0;
}

// Clears the command records but leaves the fiber server standing; vmsfb_exit destroys that.
int32_t vmsfs_c_exit() {
  trace::Scope scope("vmsfs_c_exit");
  memset(gptr<unsigned char>(kCommands), 0, command::kSize * kDrives);
  return 0;
}

// Commands make progress only through this pass over the fibers. A fiber that gets its turn
// carries out at most one command and then sleeps.
void vmsfs_c_synch(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("vmsfs_c_synch");
  vmsfb_exec(r4, r5, r6, r7, f4, f5, f6, f7);
}

uint32_t vmsfs_c_getstate(uint32_t drive) {
  trace::Scope scope("vmsfs_c_getstate");
  return word(command_record(drive) + command::kState);
}

// The dispatch looks at this code and not at the state word, so the words, names, label and time a
// command uses must be in its record before the next vmsfs_c_synch.
void vmsfs_c_setfunc(uint32_t drive, uint32_t code) {
  trace::Scope scope("vmsfs_c_setfunc");
  put(command_record(drive) + command::kCode, code);
}

// w1 to w6 arrive in execute as w[0] to w[5], and their meaning depends on the code. For code 11,
// w1 is the drive while w3 and w4 become the last two arguments of vmsfs_load_file. For codes 4 to
// 6, w1 is a file handle instead of a drive.
void vmsfs_c_setparam(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4, uint32_t w5, uint32_t w6) {
  trace::Scope scope("vmsfs_c_setparam");
  const uint32_t record = command_record(drive);
  const uint32_t words[6] = {w1, w2, w3, w4, w5, w6};
  for (uint32_t i = 0; i < 6; ++i)
    put(record + command::kWords + 4 * i, words[i]);
  put(record + command::kState, 1);
}

// Copies 32 bytes whatever the length of the label, so the source must be readable that far.
void vmsfs_c_setvolume(uint32_t drive, uint32_t label) {
  trace::Scope scope("vmsfs_c_setvolume");
  memcpy(gptr<void>(command_record(drive) + command::kVolume), gptr<void>(label), 32);
}

// Both addresses are read, though only the rename, code 8, uses the second name.
void vmsfs_c_setfname(uint32_t drive, uint32_t first, uint32_t second) {
  trace::Scope scope("vmsfs_c_setfname");
  copy_name(command_record(drive) + command::kName1, first);
  copy_name(command_record(drive) + command::kName2, second);
}

// Copies the eight-byte time that codes 3, 12 and 13 hand on, and returns the guest address of the
// copy inside the record.
uint32_t vmsfs_c_settime(uint32_t drive, uint32_t time) {
  trace::Scope scope("vmsfs_c_settime");
  return memcpy(gptr<void>(command_record(drive) + command::kTime), gptr<void>(time), 8).addr;
}

// The function receives the drive, the command code, the result and the callback parameter.
// Storing 0 turns the report off.
void vmsfs_c_setcompletecallback(uint32_t function) {
  trace::Scope scope("vmsfs_c_setcompletecallback");
  store_in_all(command::kCompleteCallback, function);
}

void vmsfs_c_setprogresscallback(uint32_t function) {
  trace::Scope scope("vmsfs_c_setprogresscallback");
  store_in_all(command::kProgressCallback, function);
}

// Only the completion callback gets this value; the progress callback has the running total in
// that place.
void vmsfs_c_setcallbackparam(uint32_t value) {
  trace::Scope scope("vmsfs_c_setcallbackparam");
  store_in_all(command::kCallbackParam, value);
}

// Reports through the completion callback outside the dispatch; w1 and w2 stand where the dispatch
// passes the code and the result.
void vmsfs_c_execcallback(uint32_t drive, uint32_t w1, uint32_t w2) {
  trace::Scope scope("vmsfs_c_execcallback");
  const uint32_t record = command_record(drive);
  const uint32_t callback = word(record + command::kCompleteCallback);
  if (callback != 0)
    guest::call_words4(callback, drive, w1, w2, word(record + command::kCallbackParam));
}

// The progress report of a drive's card requests: the drive, the code of its
// running command, the step and the total so far.
void vmsfs_c_progress(uint32_t drive, uint32_t code, uint32_t step, uint32_t total) {
  trace::Scope scope("vmsfs_c_progress");
  const uint32_t callback = word(command_record(drive) + command::kProgressCallback);
  if (callback != 0)
    guest::call_words4(callback, drive, code, step, total);
}

// buFbrInit wipes the server records, so it must come before the server is created. The address
// kept in kCommandServer is what the other wrappers work on; it is 0 when no record was free.
uint32_t vmsfb_init(uint32_t, uint32_t, uint32_t, uint32_t, float, float, float, float) {
  trace::Scope scope("vmsfb_init");
  buFbrInit();
  const uint32_t server = buFbrCreateServer(kDrives);
  put(kCommandServer, server);
  return server;
}

int32_t vmsfb_create(uint32_t entry, uint32_t stack, uint32_t size) {
  trace::Scope scope("vmsfb_create");
  return buFbrCreateFiber(word(kCommandServer), entry, stack, size);
}

void vmsfb_exec(uint32_t, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("vmsfb_exec");
  buFbrExecFiberServer(word(kCommandServer), r5, r6, r7, f4, f5, f6, f7);
}

// To be called from inside a running fiber, because the sleep saves its context into the server's
// current fiber record.
int32_t vmsfb_sleep(uint32_t, uint32_t, uint32_t, uint32_t, float, float, float, float) {
  trace::Scope scope("vmsfb_sleep");
  return buFbrSleepVFiber();
}

// The server's record is cleared, so vmsfb_init has to run again before the other wrappers are
// used.
uint32_t vmsfb_exit(uint32_t, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("vmsfb_exit");
  return buFbrDestroyServer(word(kCommandServer), r5, r6, r7, f4, f5, f6, f7);
}

int32_t vmsfb_end(uint32_t, uint32_t, uint32_t, uint32_t, float, float, float, float) {
  trace::Scope scope("vmsfb_end");
  return buFbrEndFiber();
}

namespace {

// The operation of a command code on its record's words, names, label and
// time; false for a code without one.
bool execute(uint32_t code, uint32_t record, uint32_t drive, const uint32_t (&w)[6], int32_t& result) {
  // The names, label and time are passed as addresses inside the record, not as copies, so the
  // record must stay intact until the operation returns.
  const uint32_t n1 = record + command::kName1, n2 = record + command::kName2, v = record + command::kVolume,
                 t = record + command::kTime;
  switch (code) {
  case 1: result = vmsfs_mount(drive); break;
  case 3: result = vmsfs_format(drive, v, w[2], t, w[4]); break;
  case 4: result = vmsfs_fclose(w[0], w[1]); break;
  case 5: result = vmsfs_fread(w[0], w[1], w[2], 0); break;
  case 6: result = vmsfs_fwrite(w[0], w[1], w[2], 0); break;
  case 7: result = vmsfs_fdelete(drive, n1); break;
  case 8: result = vmsfs_frename(drive, n1, n2); break;
  case 9: result = vmsfs_xdefrag(drive, w[1]); break;
  case 10: result = vmsfs_fsetattr(drive, n1, w[2] & 0xFFFF, w[3]); break;
  case 11: result = vmsfs_load_file(drive, n1, w[2], w[3]); break;
  case 12: result = vmsfs_save_file(drive, n1, w[2], w[3], t, w[5]); break;
  case 13: result = vmsfs_save_exec_file(drive, n1, w[2], w[3], t, w[5]); break;
  case 14: result = vmsfs_load_file_ex(drive, n1, w[2], w[3], w[4]); break;
  case 15: result = vmsfs_read_disk_image(drive, w[1], 0, 0); break;
  case 16: result = vmsfs_write_disk_image(drive, w[1], 0, 0); break;
  case 17: result = vmsfs_fdelete_ex(drive, w[1], w[2]); break;
  case 18: result = vmsfs_connect(drive); break;
  case 20: result = vmsfs_rewrite_exec_file(drive, n1, w[2], w[3], w[4]); break;
  case 21: result = vmsfs_changebank(drive, w[1]); break;
  case 22: result = vmsfs_lockbank(drive, w[1]); break;
  case 23: result = vmsfs_getbankinfo(drive, w[1], w[2]); break;
  case 24: result = vmsfs_rewrite_file(drive, n1, w[2], w[3], w[4]); break;
  // The codes without a case are 0, 2, 19 and those from 25 up, the same ones the dispatch filters
  // out. A new code has to be added in both places.
  default: return false;
  }
  return true;
}

} // namespace

// One pass of drive n's command loop: the fibers never switch here, so a
// loop without end would never give the thread back.
void vmsfs_c_dispatch(uint32_t n, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("vmsfs_c_dispatch");
  const uint32_t record = command_record(n);
  const uint32_t code = word(record + command::kCode);
  uint32_t w[6];
  for (uint32_t i = 0; i < 6; ++i)
    w[i] = word(record + command::kWords + 4 * i);
  // Close, read and write carry a handle in w[0], so the drive comes from the handle's own field;
  // for the other codes w[0] is the drive number.
  const bool on_handle = code == 4 || code == 5 || code == 6;
  if (code < 25 && code != 0 && code != 2 && code != 19) {
    put(record + command::kDrive, on_handle ? word(w[0] + kHandleDrive) : w[0]);
    int32_t result = 0;
    if (execute(code, record, word(record + command::kDrive), w, result)) {
      // A result of -255 means there is no card, so the drive is unmounted before the caller hears
      // of it.
      if (result == -255)
        vmsfs_unmount(word(record + command::kDrive));
      // Stored ahead of the callback, so a callback that looks in kResults finds this command's
      // result.
      put(kResults + 4 * n, static_cast<uint32_t>(result));
      const uint32_t param = word(record + command::kCallbackParam);
      // The clear comes before the callback, so a callback can fill the record with the next
      // command without losing it. It stops after the sixth word: the completion callback is read
      // afterwards and would be 0 if the clear reached it.
      memset(gptr<unsigned char>(record), 0, command::kWords + 4 * 6);
      const uint32_t callback = word(record + command::kCompleteCallback);
      if (callback != 0)
        guest::call_words4(callback, n, code, static_cast<uint32_t>(result), param);
    }
  }
  vmsfb_sleep(n, r5, r6, r7, f4, f5, f6, f7);
}

// Each expansion fixes one drive number in its body. Its address must equal kFiberEntries[n],
// because vmsfs_c_init starts the fibers from that table.
#define VMSFS_FIBER(n, address)                                                                                        \
  void vmsfs_c_fiber##n(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {    \
    CARRIED_ENTRY("vmsfs_c_fiber" #n, address, r4, r5, r6, r7, f4, f5, f6, f7);                                            \
    vmsfs_c_dispatch(n, r5, r6, r7, f4, f5, f6, f7);                                                                   \
  }
VMSFS_FIBER(0, 0x8C058DCE)
VMSFS_FIBER(1, 0x8C058DE0)
VMSFS_FIBER(2, 0x8C058DEE)
VMSFS_FIBER(3, 0x8C058DFC)
VMSFS_FIBER(4, 0x8C058E0A)
VMSFS_FIBER(5, 0x8C058E18)
VMSFS_FIBER(6, 0x8C058E26)
VMSFS_FIBER(7, 0x8C058E34)
#undef VMSFS_FIBER

} // namespace game
