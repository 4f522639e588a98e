// The CRI file system layer: its device table and default device, the split
// of a path into device and file name, the handle pool, the error report, and
// the file operations that forward to a device's table of operations.
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "services/cri.h"
#include "services/gdfs_globals.h"

namespace game {

namespace {

using namespace cri;
using gdfs::call_with;

gptr<char> text(uint32_t address) { return gptr<char>(address); }
// Counts bytes up to the terminator, so callers that copy a name add 1 to take the terminator
// along.
uint32_t length_of(uint32_t s) { return strlen(text(s)); }

// The operation at a slot of a table, 0 when the table or the slot is 0.
uint32_t op_of(uint32_t table, uint32_t op) { return table == 0 ? 0 : guest::read32(table + 4 * op); }

// A handle operation: the null-handle and missing-slot reports, then the call.
uint32_t handle_op(uint32_t handle, uint32_t op, uint32_t null_message, uint32_t missing_message,
                   std::initializer_list<uint32_t> rest, std::initializer_list<float> floats, bool one_word) {
  // The null test has to come first, because both words of the handle are read below. A report
  // does not stop the caller: the operation answers 0 after the error callback returns.
  if (handle == 0) {
    cvFsError(null_message);
    return 0;
  }
  // A handle is two words: the device's operation table at +0 and the device's own handle at +4.
  // The device is called with the second, not with the layer's handle.
  const uint32_t fn = op_of(guest::read32(handle), op);
  if (fn == 0) {
    cvFsError(missing_message);
    return 0;
  }
  const uint32_t device_handle = guest::read32(handle + 4);
  // With one_word set, rest may be empty, as cvFsStopTr passes it, so this branch must return
  // before rest is indexed. Otherwise rest has to hold three words.
  if (one_word)
    return carried::call(fn, {device_handle});
  auto it = rest.begin();
  return call_with(fn, {device_handle, it[0], it[1], it[2]}, floats);
}

// Each expansion is one public operation. The device receives its own handle in place of the
// layer's, while r5 to r7 and f4 to f7 go through unchanged, and its result comes back as it is.
#define CRI_HANDLE_OP(fn, address, op, null_message, missing_message)                                                  \
  uint32_t fn(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {        \
    CARRIED_ENTRY(#fn, address, handle, r5, r6, r7, f4, f5, f6, f7);                                                   \
    return carried::result(                                                                                            \
        testing, handle_op(handle, op, null_message, missing_message, {r5, r6, r7}, {f4, f5, f6, f7}, false));         \
  }

// Guest addresses of the messages for the ways path_op can fail, in the order it tests for them.
// CRI_PATH_OP fills the fields by position, so their order must match its m0 to m3.
struct PathMessages {
  uint32_t no_file, no_device_name, not_found, missing;
};

// A path operation: split the path in the frame's buffers, find the device
// (the default one when the path names none) and call its operation with the
// file name.
uint32_t path_op(uint32_t path, uint32_t op, const PathMessages& m, bool pass_r5, uint32_t r5, uint32_t r7,
                 std::initializer_list<float> floats) {
  if (path == 0) {
    cvFsError(m.no_file);
    return 0;
  }
  carried::StackFrame frame(344);
  const uint32_t device = frame.top() - 48, file = frame.top() - 84;
  FUN_8c04dbc6(device, file, path);
  // A null path and a path with nothing after the device share one message: "GD:" splits into
  // device "GD" and an empty file name and ends here.
  if (guest::read8(file) == 0) {
    cvFsError(m.no_file);
    return 0;
  }
  // The device part is empty when the path has no colon or starts with one. The default device
  // then fills the buffer; if it is still empty afterwards, no default has been set.
  if (guest::read8(device) == 0) {
    FUN_8c04dc74(device);
    if (guest::read8(device) == 0) {
      cvFsError(m.no_device_name);
      return 0;
    }
  }
  // The buffer cannot be empty here, which matters because an empty name would match the first
  // entry of the device table.
  const uint32_t table = FUN_8c04d8d4(device);
  if (table == 0) {
    cvFsError(m.not_found);
    return 0;
  }
  const uint32_t fn = op_of(table, op);
  if (fn == 0) {
    cvFsError(m.missing);
    return 0;
  }
  // The device gets the file name without its device prefix first and the caller's full path
  // third. The second word is the caller's r5 only where pass_r5 is set, and otherwise the file
  // name again.
  return call_with(fn, {file, pass_r5 ? r5 : file, path, r7}, floats);
}

// Of the expansions below, only cvFsGetFileSizeEx sets pass_r5. r6 is accepted but not forwarded,
// since path_op puts the path in that place.
#define CRI_PATH_OP(fn, address, op, pass_r5, m0, m1, m2, m3)                                                          \
  uint32_t fn(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {          \
    CARRIED_ENTRY(#fn, address, path, r5, r6, r7, f4, f5, f6, f7);                                                     \
    return carried::result(testing, path_op(path, op, {m0, m1, m2, m3}, pass_r5, r5, r7, {f4, f5, f6, f7}));           \
  }

// Whether a device entry's name begins with the first n characters sought.
bool named(uint32_t entry, uint32_t name, uint32_t n) { return strncmp(text(name), text(entry + kDevName), n) == 0; }

// An empty string at kDefaultDev means that no default device is set; FUN_8c04dc74 tests just its
// first byte.
void clear_default() {
  for (uint32_t i = 0; i < 9; ++i)
    guest::write8(kDefaultDev + i, 0);
  guest::write8(kDefaultDev, 0);
}

} // namespace

// --- devices, names, handles and errors ---

void cvFsError(uint32_t message) {
  CARRIED_ENTRY("cvFsError", 0x8C04D738, message);
  // The callback receives its registered argument, the message address and 0. With no callback
  // registered the message is dropped, and callers learn of the failure only from their result.
  if (const uint32_t fn = guest::read32(kErrFunc))
    carried::call(fn, {guest::read32(kErrArg), message, 0});
}

// Registering 0 turns reporting off and also drops the argument, so a stale argument cannot be
// paired with a function registered later.
void cvFsEntryErrFunc(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("cvFsEntryErrFunc", 0x8C04E75A, function, argument);
  guest::write32(kErrFunc, function);
  guest::write32(kErrArg, function != 0 ? argument : 0);
}

// Starts are counted. Only a call that finds the count at 0 clears the tables, so a second user
// can start the layer without losing the devices and handles of the first; two starts then need
// two calls of cvFsFinish.
void cvFsInit() {
  CARRIED_ENTRY("cvFsInit", 0x8C04D746);
  if (guest::read32(kStarts) == 0) {
    for (uint32_t i = 0; i < kHandleCount; ++i) {
      guest::write32(handle_at(i), 0);
      guest::write32(handle_at(i) + 4, 0);
    }
    // An empty name is what marks a device entry as free. The table word in front of it is left as
    // it was.
    for (uint32_t i = 0; i < kDeviceCount; ++i)
      guest::write8(device_at(i) + kDevName, 0);
    clear_default();
  }
  guest::write32(kStarts, guest::read32(kStarts) + 1);
}

void cvFsFinish() {
  CARRIED_ENTRY("cvFsFinish", 0x8C04D796);
  // The words passed on to the close operations carry nothing.
  const uint32_t r6 = cpu::unknown("cvFsFinish", "in_r6"), r7 = cpu::unknown("cvFsFinish", "in_r7");
  const auto f5 = static_cast<float>(cpu::unknown("cvFsFinish", "in_fr5"));
  const auto f4 = static_cast<float>(cpu::unknown("cvFsFinish", "in_fr4"));
  const auto f7 = static_cast<float>(cpu::unknown("cvFsFinish", "in_fr7"));
  const auto f6 = static_cast<float>(cpu::unknown("cvFsFinish", "in_fr6"));
  const int32_t starts = static_cast<int32_t>(guest::read32(kStarts)) - 1;
  guest::write32(kStarts, static_cast<uint32_t>(starts));
  // Handles and devices stay usable until the count comes down to exactly 0.
  if (starts != 0)
    return;
  for (uint32_t i = 0; i < kHandleCount; ++i) {
    const uint32_t h = handle_at(i);
    // A free handle has table word 0, for which op_of gives 0, so only handles with a table that
    // offers a close operation reach the call. The device handle must be read before the two words
    // are cleared below.
    if (const uint32_t close = op_of(guest::read32(h), kOpClose))
      call_with(close, {guest::read32(h + 4), kHandles, r6, r7}, {f4, f5, f6, f7});
    guest::write32(h, 0);
    guest::write32(h + 4, 0);
  }
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    guest::write8(device_at(i) + kDevName, 0);
  clear_default();
}

void cvFsAddDev(uint32_t name, uint32_t getter) {
  CARRIED_ENTRY("cvFsAddDev", 0x8C04D80A, name, getter);
  if (name == 0) {
    cvFsError(0x8C0CBE50);
    return;
  }
  if (getter == 0) {
    cvFsError(0x8C0CBE74);
    return;
  }
  // The getter's table is needed before the device can be given an error routine, so registration
  // comes first. The device is handed kDeviceErrorRoutine with argument 0; a table without that
  // operation is accepted silently.
  const uint32_t table = FUN_8c04d86a(name, getter);
  if (const uint32_t entry_err = op_of(table, kOpEntryErr))
    carried::call(entry_err, {kDeviceErrorRoutine, 0});
}

// Upper-cases the caller's string in place, asks the getter for the table and stores both in the
// first free entry. The table is returned whether or not an entry was written, so cvFsAddDev still
// hooks up the error routine for a name that is already registered.
uint32_t FUN_8c04d86a(uint32_t name, uint32_t getter) {
  CARRIED_ENTRY("FUN_8c04d86a", 0x8C04D86A, name, getter);
  FUN_8c04d940(name);
  const uint32_t table = carried::call(getter, {});
  // The lookup compares only as many characters as the new name has. With "GD" registered, adding
  // "G" counts as present and writes no entry, while adding "GDX" does not match and gets its own.
  if (FUN_8c04d8d4(name) == 0) {
    for (uint32_t i = 0; i < kDeviceCount; ++i) {
      const uint32_t entry = device_at(i);
      if (guest::read8(entry + kDevName) != 0)
        continue;
      guest::write32(entry, table);
      memcpy(gptr<void>(entry + kDevName), gptr<void>(name), length_of(name) + 1);
      break;
    }
  }
  return carried::result(testing, table);
}

// Returns the table of the first entry whose name begins with the one sought, so "G" finds "GD".
// The comparison minds case and relies on callers passing upper case. An empty name matches entry
// 0, and a result of 0 can mean no match or a matching entry whose table word is 0.
uint32_t FUN_8c04d8d4(uint32_t name) {
  CARRIED_ENTRY("FUN_8c04d8d4", 0x8C04D8D4, name);
  const uint32_t n = length_of(name);
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (named(device_at(i), name, n))
      return carried::result(testing, guest::read32(device_at(i)));
  return carried::result(testing, 0u);
}

// Changes the string in place, so it must be writable. Only bytes 0x61 to 0x7A are altered: 'g',
// 0x67, becomes 0x47, 'G'. The count takes in the terminator, which falls outside the range and
// stays 0.
void FUN_8c04d940(uint32_t string) {
  CARRIED_ENTRY("FUN_8c04d940", 0x8C04D940, string);
  const uint32_t n = length_of(string) + 1;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t c = guest::read8(string + i);
    if (c >= 0x61 && c <= 0x7A)
      guest::write8(string + i, static_cast<uint8_t>(c - 32));
  }
}

void cvFsDelDev(uint32_t name) {
  CARRIED_ENTRY("cvFsDelDev", 0x8C04D982, name);
  if (name == 0) {
    cvFsError(0x8C0CBE98);
    return;
  }
  // The name is compared as given, without upper-casing, so "gd" does not remove a device stored
  // as "GD". A name that matches nothing is ignored without a report.
  const uint32_t n = length_of(name);
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (named(device_at(i), name, n)) {
      // Clearing the first byte frees the entry for reuse. Open handles carry their own copy of
      // the table address, so their operations still reach the device.
      guest::write8(device_at(i) + kDevName, 0);
      return;
    }
}

void cvFsSetDefDev(uint32_t name) {
  CARRIED_ENTRY("cvFsSetDefDev", 0x8C04D9F6, name);
  if (name == 0) {
    cvFsError(0x8C0CBEBC);
    return;
  }
  const uint32_t n = length_of(name);
  // An empty name is the way to remove the default; after it, paths without a device are refused.
  if (n == 0) {
    guest::write8(kDefaultDev, 0);
    return;
  }
  // Stored names are in upper case, so the conversion must come before the check. It changes the
  // caller's string.
  FUN_8c04d940(name);
  // The name is stored as the caller wrote it, not as the entry has it: "G" is accepted when "GD"
  // is registered and stays "G", and later lookups match it again by its beginning. An unknown
  // name leaves the old default in place.
  if (FUN_8c04da72(name, n) == 1)
    memcpy(gptr<void>(kDefaultDev), gptr<void>(name), n + 1);
  else
    cvFsError(0x8C0CBEE4);
}

// Uses the same prefix match as FUN_8c04d8d4 but answers 1 or 0 for the entry itself, so a device
// whose table word is 0 still counts as present.
int32_t FUN_8c04da72(uint32_t name, uint32_t length) {
  CARRIED_ENTRY("FUN_8c04da72", 0x8C04DA72, name, length);
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (named(device_at(i), name, length))
      return carried::result(testing, 1);
  return carried::result(testing, 0);
}

uint32_t cvFsGetDefDev() {
  CARRIED_ENTRY("cvFsGetDefDev", 0x8C04DAB4);
  // This is the address of the live buffer, not a copy: a later cvFsSetDefDev changes what the
  // caller sees. With no default the result is the address of an empty string, not 0.
  return carried::result(testing, kDefaultDev);
}

// A handle is free while its second word, the device handle, is 0. Finding one does not reserve
// it: the same handle is returned again until cvFsOpen writes that word.
uint32_t FUN_8c04db90() {
  CARRIED_ENTRY("FUN_8c04db90", 0x8C04DB90);
  for (uint32_t i = 0; i < kHandleCount; ++i)
    if (guest::read32(handle_at(i) + 4) == 0)
      return carried::result(testing, handle_at(i));
  return carried::result(testing, 0u);
}

// Clearing +4 returns the handle to the pool. Clearing +0 as well makes cvFsFinish pass over it
// and makes a late operation on it end in the missing-operation report.
void FUN_8c04dbbe(uint32_t handle) {
  CARRIED_ENTRY("FUN_8c04dbbe", 0x8C04DBBE, handle);
  guest::write32(handle + 4, 0);
  guest::write32(handle, 0);
}

// Splits at the first colon. "gd:Data.bin" gives device "GD" and file "Data.bin", as only the
// device is upper-cased. A second colon ends the file name, so "GD:A:B" gives file "A". The limit
// counts positions in the path, not the length of each part.
void FUN_8c04dbc6(uint32_t device, uint32_t file, uint32_t path) {
  CARRIED_ENTRY("FUN_8c04dbc6", 0x8C04DBC6, device, file, path);
  constexpr uint32_t kLimit = 297;
  auto stops = [](uint8_t c) { return c == ':' || c == 0; };
  uint32_t i = 0;
  for (; i < kLimit && !stops(guest::read8(path + i)); ++i)
    guest::write8(device + i, guest::read8(path + i));
  guest::write8(device + i, 0);
  if (guest::read8(path + i) != 0) {
    uint32_t j = 0;
    for (uint32_t k = i + 1; k < kLimit && !stops(guest::read8(path + k)); ++k, ++j)
      guest::write8(file + j, guest::read8(path + k));
    guest::write8(file + j, 0);
    FUN_8c04d940(device);
  } else {
    // Without a colon the whole path was copied as if it were a device: "Data.bin" now moves to
    // the file buffer. The copy must come before the device is emptied, which tells callers to use
    // the default.
    strcpy(text(file), text(device));
    guest::write8(device, 0);
  }
}

// Returns the buffer when a default exists and 0 when not. In the second case it also empties the
// buffer, and the callers here test that first byte instead of the result.
uint32_t FUN_8c04dc74(uint32_t buffer) {
  CARRIED_ENTRY("FUN_8c04dc74", 0x8C04DC74, buffer);
  if (guest::read8(kDefaultDev) != 0)
    return carried::result(testing,
                           memcpy(gptr<void>(buffer), gptr<void>(kDefaultDev), length_of(kDefaultDev) + 1).addr);
  guest::write8(buffer, 0);
  return carried::result(testing, 0u);
}

uint32_t cvFsGetDevName(uint32_t handle) {
  CARRIED_ENTRY("cvFsGetDevName", 0x8C04E71C, handle);
  if (handle == 0) {
    cvFsError(0x8C0CC660);
    return carried::result(testing, 0u);
  }
  // A handle does not record its device's name, so the entry is found by its table address. If two
  // entries share a table, the first one's name is returned. For a deleted device the address can
  // lead to an empty string.
  const uint32_t table = guest::read32(handle);
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (guest::read32(device_at(i)) == table)
      return carried::result(testing, device_at(i) + kDevName);
  return carried::result(testing, 0u);
}

// --- handle operations ---

void cvFsClose(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("cvFsClose", 0x8C04DCB4, handle, r5, r6, r7, f4, f5, f6, f7);
  if (handle == 0) {
    cvFsError(0x8C0CBFC0);
    return;
  }
  // Both checks are made here because a failed one must leave the handle unreleased. They also
  // guarantee that handle_op below reports nothing, which is why it can be given 0 for both
  // messages.
  if (op_of(guest::read32(handle), kOpClose) == 0) {
    cvFsError(0x8C0CBFDC);
    return;
  }
  // The device closes first, since handle_op reads the device handle from the words that
  // FUN_8c04dbbe then clears.
  handle_op(handle, kOpClose, 0, 0, {r5, r6, r7}, {f4, f5, f6, f7}, false);
  FUN_8c04dbbe(handle);
}

// The two addresses at the end of each line are the message for a null handle and the message for
// a device that lacks the operation, in that order.
CRI_HANDLE_OP(cvFsTell, 0x8C04DCE6, kOpTell, 0x8C0CBFF4, 0x8C0CC010)
CRI_HANDLE_OP(cvFsSeek, 0x8C04DD20, kOpSeek, 0x8C0CC028, 0x8C0CC044)
CRI_HANDLE_OP(cvFsReqRd, 0x8C04DD5A, kOpReqRd, 0x8C0CC05C, 0x8C0CC078)
CRI_HANDLE_OP(cvFsReqWr, 0x8C04DD94, kOpReqWr, 0x8C0CC090, 0x8C0CC0AC)
CRI_HANDLE_OP(cvFsGetStat, 0x8C04DE62, kOpStat, 0x8C0CC0FC, 0x8C0CC118)
CRI_HANDLE_OP(cvFsGetSctLen, 0x8C04E08E, kOpSctLen, 0x8C0CC20C, 0x8C0CC22C)
CRI_HANDLE_OP(cvFsGetNumTr, 0x8C04E0F0, kOpNumTr, 0x8C0CC284, 0x8C0CC2A4)
CRI_HANDLE_OP(cvFsGetMaxByteRate, 0x8C04E526, kOpMaxByteRate, 0x8C0CC470, 0x8C0CC494)
CRI_HANDLE_OP(cvFsOptFn1, 0x8C04E772, kOpOptFn1, 0x8C0CC680, 0x8C0CC69C)
CRI_HANDLE_OP(cvFsOptFn2, 0x8C04E7B4, kOpOptFn2, 0x8C0CC6B8, 0x8C0CC6D4)
#undef CRI_HANDLE_OP

uint32_t cvFsStopTr(uint32_t handle) {
  CARRIED_ENTRY("cvFsStopTr", 0x8C04DDCE, handle);
  // Passes the device handle alone; the other argument words of the handle operations are not part
  // of this call.
  return carried::result(testing, handle_op(handle, kOpStopTr, 0x8C0CC0C4, 0x8C0CC0E0, {}, {}, true));
}

uint32_t cvFsSetSctLen(uint32_t handle) {
  CARRIED_ENTRY("cvFsSetSctLen", 0x8C04E0CA, handle);
  return carried::result(testing, handle_op(handle, kOpSetSctLen, 0x8C0CC248, 0x8C0CC268, {}, {}, true));
}

// --- path operations ---

CRI_PATH_OP(cvFsGetFileSize, 0x8C04DE9E, kOpFileSize, false, 0x8C0CC134, 0x8C0CC15C, 0x8C0CC184, 0x8C0CC1A8)
CRI_PATH_OP(cvFsGetFileSizeEx, 0x8C04DF36, kOpFileSizeEx, true, 0x8C0CC134, 0x8C0CC15C, 0x8C0CC184, 0x8C0CC1A8)
CRI_PATH_OP(cvFsChangeDir, 0x8C04E150, kOpChangeDir, false, 0x8C0CC2C0, 0x8C0CC2E8, 0x8C0CC310, 0x8C0CC334)
CRI_PATH_OP(cvFsIsExistFile, 0x8C04E1CE, kOpExist, false, 0x8C0CC350, 0x8C0CC378, 0x8C0CC3A0, 0x8C0CC3C4)
CRI_PATH_OP(cvFsMakeDir, 0x8C04E564, kOpMakeDir, false, 0x8C0CC4B8, 0x8C0CC4E0, 0x8C0CC504, 0x8C0CC524)
CRI_PATH_OP(cvFsRemoveDir, 0x8C04E5E4, kOpRemoveDir, false, 0x8C0CC540, 0x8C0CC568, 0x8C0CC590, 0x8C0CC5B4)
CRI_PATH_OP(cvFsDeleteFile, 0x8C04E664, kOpDeleteFile, false, 0x8C0CC5D0, 0x8C0CC5F4, 0x8C0CC61C, 0x8C0CC640)
#undef CRI_PATH_OP

// --- the others ---

uint32_t cvFsOpen(uint32_t path, uint32_t table, uint32_t mode, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("cvFsOpen", 0x8C04DABA, path, table, mode, r7, f4, f5, f6, f7);
  carried::StackFrame frame(344);
  const uint32_t device = frame.top() - 88, file = frame.top() - 52;
  // The reports of the checks leave a result word the code does not set.
  auto refuse = [&](uint32_t message) {
    cvFsError(message);
    cpu_unknown_word("cvFsError");
    return carried::result(testing, 0u);
  };
  // The checks run in a fixed order that decides which message is reported: path, file name,
  // device name, free handle, registered device, open operation. A full pool is therefore reported
  // before an unknown device.
  if (path == 0)
    return refuse(0x8C0CBF0C);
  FUN_8c04dbc6(device, file, path);
  if (guest::read8(file) == 0)
    return refuse(0x8C0CBF0C);
  if (guest::read8(device) == 0) {
    FUN_8c04dc74(device);
    if (guest::read8(device) == 0)
      return refuse(0x8C0CBF2C);
  }
  const uint32_t h = FUN_8c04db90();
  if (h == 0)
    return refuse(0x8C0CBF4C);
  const uint32_t ops = FUN_8c04d8d4(device);
  // The table is written into the handle before it is known to be usable, so each failure from
  // here on has to release the handle before returning.
  guest::write32(h, ops);
  if (ops == 0) {
    FUN_8c04dbbe(h);
    return refuse(0x8C0CBF70);
  }
  const uint32_t open = op_of(ops, kOpOpen);
  if (open == 0) {
    FUN_8c04dbbe(h);
    return refuse(0x8C0CBF90);
  }
  // The device receives the file name without its prefix, followed by the caller's table, mode and
  // r7.
  const uint32_t device_handle = call_with(open, {file, table, mode, r7}, {f4, f5, f6, f7});
  // Storing a nonzero device handle is what takes the handle out of the pool. A 0 from the device
  // means the open failed, and the table word must then be cleared too.
  guest::write32(h + 4, device_handle);
  if (device_handle == 0) {
    FUN_8c04dbbe(h);
    cvFsError(0x8C0CBFA8);
    return carried::result(testing, 0u);
  }
  // The caller gets the layer's handle; the device's own handle stays inside it at +4.
  return carried::result(testing, h);
}

void cvFsExecServer(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("cvFsExecServer", 0x8C04DE30, r4, r5, r6, r7, f4, f5, f6, f7);
  // Deleted devices keep their table word, and are still served.
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (const uint32_t server = op_of(guest::read32(device_at(i)), kOpServer))
      call_with(server, {kDevices, r5, r6, r7}, {f4, f5, f6, f7});
}

uint32_t cvFsGetFreeSize(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7,
                         uint32_t r8) {
  CARRIED_ENTRY("cvFsGetFreeSize", 0x8C04DFBC, name, r5, r6, r7, f4, f5, f6, f7, r8);
  carried::StackFrame frame(328);
  const uint32_t wanted = frame.top() - 68;
  // A null or an empty name both stand for the default device. A given name is copied without
  // upper-casing, so it has to be spelled as registered.
  if (name != 0 && guest::read8(name) != 0) {
    strcpy(text(wanted), text(name));
  } else {
    FUN_8c04dc74(wanted);
    if (guest::read8(wanted) == 0) {
      cvFsError(0x8C0CC1C8);
      cpu_unknown_word("cvFsError");
      return carried::result(testing, 0u);
    }
  }
  const uint32_t n = length_of(wanted);
  uint32_t answer = 0;
  for (uint32_t i = 0; i < kDeviceCount; ++i) {
    const uint32_t entry = device_at(i);
    // The search goes on after a match. If several entries begin with the name, the answer comes
    // from the last of them that has the operation.
    if (!named(entry, wanted, n))
      continue;
    const uint32_t ops = guest::read32(entry);
    // A matching entry without a table ends the whole search with 0, even if an earlier match had
    // already answered.
    if (ops == 0) {
      cvFsError(0x8C0CC1EC);
      return carried::result(testing, 0u);
    }
    if (const uint32_t free_size = op_of(ops, kOpFreeSize))
      answer = call_with(free_size, {wanted, entry + kDevName, n, r7}, {f4, f5, f6, f7});
  }
  return carried::result(testing, answer);
}

uint32_t cvFsGetNumFiles(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("cvFsGetNumFiles", 0x8C04E24A, name, r5, r6, r7, f4, f5, f6, f7);
  // A null name asks for the sum over the devices. An empty name is not null: it goes to
  // FUN_8c04e2da, where it matches the entries from the first on. A count of 0 is reported as an
  // error even when a device simply holds no files.
  const uint32_t count =
      name == 0 ? FUN_8c04e29c(name, r5, r6, r7, f4, f5, f6, f7) : FUN_8c04e2da(name, r5, r6, r7, f4, f5, f6, f7);
  if (count == 0)
    cvFsError(0x8C0CC3E4);
  return carried::result(testing, count);
}

// Adds up the counts of the entries whose table offers the operation. The names are not looked at,
// so an entry with a cleared name but a table word left in place is counted too.
uint32_t FUN_8c04e29c(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("FUN_8c04e29c", 0x8C04E29C, r4, r5, r6, r7, f4, f5, f6, f7);
  uint32_t sum = 0;
  for (uint32_t i = 0; i < kDeviceCount; ++i)
    if (const uint32_t count = op_of(guest::read32(device_at(i)), kOpNumFiles))
      sum += call_with(count, {kDevices, r5, r6, r7}, {f4, f5, f6, f7});
  return carried::result(testing, sum);
}

uint32_t FUN_8c04e2da(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("FUN_8c04e2da", 0x8C04E2DA, name, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t n = length_of(name);
  for (uint32_t i = 0; i < kDeviceCount; ++i) {
    const uint32_t entry = device_at(i);
    if (!named(entry, name, n))
      continue;
    // A match without the operation is passed over and the search goes on; the first match that
    // has it gives the answer, even if that is 0.
    if (const uint32_t count = op_of(guest::read32(entry), kOpNumFiles))
      return carried::result(testing, call_with(count, {name, entry + kDevName, n, r7}, {f4, f5, f6, f7}));
  }
  return carried::result(testing, 0u);
}

uint32_t cvFsLoadDirInfo(uint32_t name, uint32_t records, int32_t capacity, uint32_t r7, float f4, float f5, float f6,
                         float f7) {
  CARRIED_ENTRY("cvFsLoadDirInfo", 0x8C04E348, name, records, capacity, r7, f4, f5, f6, f7);
  if (records == 0) {
    cvFsError(0x8C0CC408);
    return carried::result(testing, 0u);
  }
  if (capacity < 0) {
    cvFsError(0x8C0CC42C);
    return carried::result(testing, 0u);
  }
  // No room is a valid request and returns 0 quietly; without this early return it would end in
  // the report for an empty result below.
  if (capacity == 0)
    return carried::result(testing, 0u);
  const uint32_t filled = name == 0
                              ? FUN_8c04e3b6(records, capacity, static_cast<uint32_t>(capacity), r7, f4, f5, f6, f7)
                              : FUN_8c04e424(name, records, capacity, r7, f4, f5, f6, f7);
  if (filled == 0)
    cvFsError(0x8C0CC44C);
  return carried::result(testing, filled);
}

// Lets the devices fill one array in turn. With capacity 10 and a first device that returns 4, the
// next one writes from records + 192 (4 records of 48 bytes) and may fill 6. Its third and fourth
// words are the previous capacity, 10, and the previous device's name.
uint32_t FUN_8c04e3b6(uint32_t records, int32_t capacity, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                      float f7) {
  CARRIED_ENTRY("FUN_8c04e3b6", 0x8C04E3B6, records, capacity, r6, r7, f4, f5, f6, f7);
  int32_t filled = 0, remaining = capacity;
  uint32_t before = r6, previous = r7;
  for (uint32_t i = 0; i < kDeviceCount; ++i) {
    const uint32_t entry = device_at(i);
    if (const uint32_t load = op_of(guest::read32(entry), kOpLoadDirInfo)) {
      const auto got = static_cast<int32_t>(call_with(
          load, {records + 48 * static_cast<uint32_t>(filled), static_cast<uint32_t>(remaining), before, previous},
          {f4, f5, f6, f7}));
      // Labels the records just written, so it must run while filled still holds the index of the
      // first of them.
      FUN_8c04e4c8(records, filled, got, entry + kDevName);
      before = static_cast<uint32_t>(remaining);
      previous = entry + kDevName;
      remaining -= got;
      filled += got;
    }
    if (remaining <= 0)
      break;
  }
  return carried::result(testing, static_cast<uint32_t>(filled));
}

uint32_t FUN_8c04e424(uint32_t name, uint32_t records, int32_t capacity, uint32_t r7, float f4, float f5, float f6,
                      float f7) {
  CARRIED_ENTRY("FUN_8c04e424", 0x8C04E424, name, records, capacity, r7, f4, f5, f6, f7);
  const uint32_t n = length_of(name);
  for (uint32_t i = 0; i < kDeviceCount; ++i) {
    const uint32_t entry = device_at(i);
    if (!named(entry, name, n))
      continue;
    if (const uint32_t load = op_of(guest::read32(entry), kOpLoadDirInfo)) {
      const auto got =
          static_cast<int32_t>(call_with(load, {records, static_cast<uint32_t>(capacity), n, r7}, {f4, f5, f6, f7}));
      // The records are labelled with the name as the caller gave it, so a search for "G" that
      // finds "GD" writes "G".
      FUN_8c04e4c8(records, 0, got, name);
      return carried::result(testing, static_cast<uint32_t>(got));
    }
  }
  return carried::result(testing, 0u);
}

// Writes the device name at the start of each 48-byte record, which the devices leave to this
// layer. A name of 8 characters and its terminator take bytes 0 to 8, just ahead of the file name
// that gdCiLoadDirInfo puts at byte 9. A count of 0 or less writes nothing.
void FUN_8c04e4c8(uint32_t records, int32_t first, int32_t count, uint32_t name) {
  CARRIED_ENTRY("FUN_8c04e4c8", 0x8C04E4C8, records, first, count, name);
  const uint32_t n = length_of(name);
  for (int32_t k = 0; k < count; ++k)
    memcpy(gptr<void>(records + 48 * static_cast<uint32_t>(first + k)), gptr<void>(name), n + 1);
}

} // namespace game
