// File handles: the table of eight, the check of a file's block chain, and
// opening, creating and closing a file through a handle; a created file's
// directory entry is written at its close.
#include <algorithm>

#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

// Results of the functions here: 0 is success and these negatives are failures, so callers test
// only the sign.
constexpr int32_t kBadSetup = -256, kNoFile = -251, kExists = -250, kNoHandle = -249, kFull = -248,
                  kHasExecutable = -247, kBrokenChain = -191;

uint32_t user_blocks(uint32_t drive) { return media_word(drive, media::kUserBlocksCopy); }

// The common part of the two creates: a handle for the name and stamp of a
// file that reaches the directory at its close.
int32_t create(uint32_t drive, uint32_t name, uint32_t time, uint32_t out, bool executable) {
  // The entry is looked for before a handle is taken, so this failure leaves no slot to give back.
  const int32_t index = FUN_8c05ee4a(drive);
  if (index < 0)
    return kFull;
  const uint32_t h = FUN_8c05f554();
  if (h == 0)
    return kNoHandle;
  put(h + handle::kExecutable, executable ? 1 : 0);
  // Either created mode differs from kOpened, and that difference is what makes vmsfs_fclose write
  // the directory entry.
  put(h + handle::kMode, executable ? handle::kCreatedExecutable : handle::kCreatedData);
  put(h + handle::kEntry, static_cast<uint32_t>(index));
  // Nothing is written yet; vmsfs_fclose copies this word and kWritten into the entry as they
  // stand by then.
  put(h + handle::kFirst, fat::kBad);
  put(h + handle::kWritten, 0);
  put(h + handle::kDrive, drive);
  guest::write16(h + handle::kHeader, executable ? 1 : 0);
  guest::write8(h + handle::kAttribute, 0);
  // The name field holds fifteen characters and the terminator.
  uint32_t i = 0;
  for (; i < handle::kNameRoom - 1; ++i) {
    const uint8_t c = guest::read8(name + i);
    if (c == 0)
      break;
    guest::write8(h + handle::kName + i, c);
  }
  // i is at most kNameRoom - 1 here, so the terminator stays inside the field even when a longer
  // name was cut.
  guest::write8(h + handle::kName + i, 0);
  FUN_8c05f79c(h + handle::kStamp, time);
  put(out, h);
  return 0;
}

} // namespace

// Takes the first slot whose in-use byte is 0 and marks it at once, so a second call cannot hand
// out the same one. A count of zero or less skips the loop and gives 0, as a full table does.
uint32_t FUN_8c05f554() {
  CARRIED_ENTRY("FUN_8c05f554", 0x8C05F554);
  const auto count = sword(kHandleCount);
  for (int32_t slot = 0; slot < count; ++slot) {
    const uint32_t h = kHandles + kHandleSize * static_cast<uint32_t>(slot);
    if (guest::read8(h + handle::kInUse) == 0) {
      guest::write8(h + handle::kInUse, 1);
      put(h + handle::kSlot, static_cast<uint32_t>(slot));
      return carried::result(testing, h);
    }
  }
  put(kHandleStatus, static_cast<uint32_t>(kNoHandle));
  return carried::result(testing, 0u);
}

void FUN_8c05f5ba(uint32_t h) {
  CARRIED_ENTRY("FUN_8c05f5ba", 0x8C05F5BA, h);
  // The clear also zeroes kInUse, which is what returns the slot to the table.
  memset(gptr<unsigned char>(h), 0, kHandleSize);
}

// Follows the FAT links for exactly the number of blocks in the directory entry. With 3 blocks
// from 10 and links 10 to 9, 9 to 8, 8 to kEnd, steps 1 and 2 must give user blocks and step 3
// must give kEnd. A longer loop fails too, as it never reaches kEnd.
int32_t FUN_8c05f5ec(uint32_t drive, uint32_t name) {
  CARRIED_ENTRY("FUN_8c05f5ec", 0x8C05F5EC, drive, name);
  carried::StackFrame frame(dirinfo::kSize);
  const uint32_t info = guest::sp;
  if (FUN_8c05ed34(drive, name, info) < 0)
    return carried::result(testing, kNoFile);
  const uint32_t n = user_blocks(drive);
  uint32_t b = word(info + dirinfo::kFirstBlock);
  const auto size = sword(info + dirinfo::kBlocks);
  // Checked before the walk, so no link is read for a first block outside the user area.
  if (b >= n)
    return carried::result(testing, kBrokenChain);
  for (int32_t k = 1; k <= size; ++k) {
    const uint32_t next = FUN_8c05f3ac(drive, b);
    if (k < size) {
      if (next == b || next == fat::kEnd || next == fat::kFree || next == fat::kBad || next >= n)
        return carried::result(testing, kBrokenChain);
    } else if (next != fat::kEnd) {
      return carried::result(testing, kBrokenChain);
    }
    b = next;
  }
  return carried::result(testing, 0);
}

int32_t FUN_8c05f5d8() {
  CARRIED_ENTRY("FUN_8c05f5d8", 0x8C05F5D8);
  return carried::result(testing, 0);
}

int32_t vmsfs_fopen(uint32_t drive, uint32_t name, uint32_t out) {
  CARRIED_ENTRY("vmsfs_fopen", 0x8C05BCAC, drive, name, out);
  carried::StackFrame frame(dirinfo::kSize);
  const uint32_t info = guest::sp;
  put(out, 0);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  FUN_8c05f5d8();
  // Every failure of the check, a missing file included, becomes kBrokenChain here. It runs before
  // a handle is taken, so a refused file uses no slot.
  if (FUN_8c05f5ec(drive, name) < 0)
    return carried::result(testing, kBrokenChain);
  const uint32_t h = FUN_8c05f554();
  if (h == 0)
    return carried::result(testing, kNoHandle);
  // The check's own info went with its stack frame, so the lookup is repeated to fill this one.
  put(kHandleStatus, static_cast<uint32_t>(FUN_8c05ed34(drive, name, info)));
  put(h + handle::kMode, handle::kOpened);
  put(h + handle::kLeft, word(info + dirinfo::kBlocks));
  put(h + handle::kFirst, word(info + dirinfo::kFirstBlock));
  // kNext starts level with kFirst, and kLeft at the whole block count.
  put(h + handle::kNext, word(info + dirinfo::kFirstBlock));
  put(h + handle::kDrive, drive);
  guest::write16(h + handle::kHeader, guest::read16(info + dirinfo::kHeader));
  guest::write8(h + handle::kAttribute, guest::read8(info + dirinfo::kAttribute));
  put(out, h);
  return carried::result(testing, 0);
}

int32_t vmsfs_fcreate(uint32_t drive, uint32_t name, uint32_t time, uint32_t out) {
  CARRIED_ENTRY("vmsfs_fcreate", 0x8C05C094, drive, name, time, out);
  carried::StackFrame frame(dirinfo::kSize);
  const uint32_t info = guest::sp;
  put(out, 0);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  FUN_8c05f5d8();
  // An older file of that name gives way; the card sees it at the next write-back.
  if (FUN_8c05ed34(drive, name, info) >= 0)
    FUN_8c05d3ae(drive, name);
  // The older file has been removed by now, even if this answers kFull or kNoHandle.
  return carried::result(testing, create(drive, name, time, out, false));
}

// Unlike vmsfs_fcreate it replaces nothing: an existing name, an executable already on the card or
// a block 0 in use each refuse the call.
int32_t vmsfs_xcreate(uint32_t drive, uint32_t name, uint32_t time, uint32_t out) {
  CARRIED_ENTRY("vmsfs_xcreate", 0x8C05BE2C, drive, name, time, out);
  carried::StackFrame frame(dirinfo::kSize);
  const uint32_t info = guest::sp;
  put(out, 0);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  if (media_word(drive, media::kWord56) == 0)
    return carried::result(testing, kFull);
  FUN_8c05f5d8();
  if (FUN_8c05ed34(drive, name, info) >= 0)
    return carried::result(testing, kExists);
  if (FUN_8c05edd2(drive, info) >= 0)
    return carried::result(testing, kHasExecutable);
  if (FUN_8c05f3ac(drive, 0) != fat::kFree)
    return carried::result(testing, kFull);
  return carried::result(testing, create(drive, name, time, out, true));
}

int32_t vmsfs_fclose(uint32_t h, uint32_t flag) {
  CARRIED_ENTRY("vmsfs_fclose", 0x8C05C394, h, flag);
  if (h == 0)
    return carried::result(testing, kBadSetup);
  const uint32_t d = word(h + handle::kDrive);
  int32_t result = 0;
  // The order matters: readiness is asked only of a mounted drive, and the format only of a ready
  // one. A card that is not ready is also unmounted here.
  const auto card_gone = [&] {
    if (work_byte(d, work::kConfigured) == 0 || vmsio_ismount(d) == 0 || work_byte(d, work::kMounted) == 0)
      return true;
    if (vmsio_isready(d) == 0) {
      vmsfs_unmount(d);
      return true;
    }
    return buIsFormat(d) < 0;
  };
  // card_gone runs first, so closing a merely opened file can unmount the drive too. With the card
  // gone, nothing is written and the result stays 0.
  if (!card_gone() && word(h + handle::kMode) != handle::kOpened) {
    if (flag != 0)
      set_up_progress(d, progress::kClose);
    const uint32_t index = word(h + handle::kEntry);
    const uint32_t e = FUN_8c05f4f4(d, index);
    guest::write8(e + entry::kType, word(h + handle::kExecutable) == 1 ? entry::kExecutable : entry::kData);
    guest::write8(e + entry::kAttribute, guest::read8(h + handle::kAttribute));
    set_word(e, entry::kFirstBlock, word(h + handle::kFirst));
    set_word(e, entry::kBlocks, word(h + handle::kWritten));
    set_word(e, entry::kHeader, guest::read16(h + handle::kHeader));
    // Only twelve of the name's characters reach the entry, without a terminator if all are used.
    for (uint32_t i = 0; i < 12; ++i)
      guest::write8(e + entry::kName + i, guest::read8(h + handle::kName + i));
    for (uint32_t i = 0; i < 8; ++i)
      guest::write8(e + entry::kStamp + i, guest::read8(h + handle::kStamp + i));
    FUN_8c05f526(d, index);
    // The entry must be complete before this call. A negative answer skips the FAT write and is
    // returned.
    result = FUN_8c05ea10(d, 0, 0, 0);
    // The file's blocks are on the card only with its FAT: a FAT that could
    // not be written is the close's failure.
    if (result >= 0)
      result = std::min(FUN_8c05f108(d, 0, 0, 0), 0);
  }
  // Reached after a failed write as well, so the handle is gone whatever the result and the close
  // cannot be repeated.
  FUN_8c05f5ba(h);
  return carried::result(testing, result);
}

// Changes the handle alone; the values reach the card when vmsfs_fclose writes a created file's
// entry. The casts keep the low 16 and 8 bits, so a header of 0x12345 is stored as 0x2345.
int32_t vmsfs_fsetparam(uint32_t h, uint32_t header, uint32_t attribute) {
  CARRIED_ENTRY("vmsfs_fsetparam", 0x8C05C2A0, h, header, attribute);
  if (h == 0)
    return carried::result(testing, kBadSetup);
  if (const int32_t r = drive_checks(word(h + handle::kDrive)); r < 0)
    return carried::result(testing, r);
  guest::write16(h + handle::kHeader, static_cast<uint16_t>(header));
  guest::write8(h + handle::kAttribute, static_cast<uint8_t>(attribute));
  return carried::result(testing, 0);
}

} // namespace game
