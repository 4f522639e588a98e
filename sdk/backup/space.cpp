// Drive-wide services: the free blocks for data or for the executable, the
// drive-information record, and packing the files at the top of the user
// area so that an executable finds its run from block 0.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"

namespace game {

namespace {

using namespace backup;

// Three different refusals of vmsfs_xdefrag share this code, so a caller cannot tell them apart.
constexpr int32_t kWrongKind = -245;

// Read from the media words at each call. Blocks 0 to this count - 1 form the user area.
uint32_t user_blocks(uint32_t drive) { return media_word(drive, media::kUserBlocksCopy); }

bool in_use(uint8_t type) { return type == entry::kData || type == entry::kExecutable; }

} // namespace

// Mode 1 measures the free run from block 0; other modes count free blocks wherever they lie. A
// negative result is the code from drive_checks.
int32_t vmsfs_diskfree(uint32_t drive, uint32_t mode, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_diskfree");
  if (const int32_t r = drive_checks(drive); r < 0)
    return r;
  int32_t count = 0;
  if (mode == 1) {
    // The loop condition ends the count at the first block that is not free. With blocks 0 to 9
    // free, 10 taken and 11 to 40 free the result is 10, not 40.
    const uint32_t limit = media_word(drive, media::kWord56);
    for (uint32_t b = 0; b < limit && FUN_8c05f3ac(drive, b) == fat::kFree; ++b)
      ++count;
    return count;
  }
  // With the flag set, a free block counts only if FUN_8c05f2b8 gives zero or more for it.
  const bool skip_starts = word(kFreeSkipsStarts) != 0;
  for (uint32_t b = 0; b < user_blocks(drive); ++b)
    if (FUN_8c05f3ac(drive, b) == fat::kFree && (!skip_starts || FUN_8c05f2b8(drive, b) >= 0))
      ++count;
  return count;
}

int32_t vmsfs_getinfo(uint32_t drive, uint32_t record, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_getinfo");
  if (const int32_t r = drive_checks(drive); r < 0)
    return r;
  const uint32_t root_buffer = work_word(drive, work::kRoot);
  for (uint32_t i = 0; i < 32; ++i)
    guest::write8(record + driveinfo::kLabel + i, guest::read8(root_buffer + root::kLabel + i));
  // Keeps the low 16 bits of a value: 65536 would be stored as 0.
  const auto put16 = [&](uint32_t field, uint32_t value) {
    guest::write16(record + field, static_cast<uint16_t>(value));
  };
  // The media word is the number of the last block, so a last block of 255 gives a total of 256.
  put16(driveinfo::kTotal, media_word(drive, media::kLastBlock) + 1);
  put16(driveinfo::kUser, user_blocks(drive));
  // Counted once and stored twice, so the two fields agree.
  const auto free_data = static_cast<uint32_t>(vmsfs_diskfree(drive, 0, 0, 0));
  put16(driveinfo::kFree, free_data);
  put16(driveinfo::kFreeData, free_data);
  put16(driveinfo::kExecutableLimit, media_word(drive, media::kWord56));
  put16(driveinfo::kFreeExecutable, static_cast<uint32_t>(vmsfs_diskfree(drive, 1, 0, 0)));
  // The mask is one less than the block size: 511 gives 512.
  put16(driveinfo::kBlockBytes, media_word(drive, media::kBlockMask) + 1);
  put16(driveinfo::kIcon, guest::read8(root_buffer + root::kIcon));
  FUN_8c05f890(record + driveinfo::kTime, root_buffer + root::kStamp);
  return 0;
}

// Finds the lowest user block that is neither free nor bad, or gives -1; vmsfs_xdefrag moves this
// block next.
int32_t FUN_8c05e35a(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05e35a", 0x8C05E35A, drive);
  for (uint32_t b = 0; b < user_blocks(drive); ++b) {
    const uint32_t value = FUN_8c05f3ac(drive, b);
    if (value != fat::kFree && value != fat::kBad)
      return carried::result(testing, static_cast<int32_t>(b));
  }
  return carried::result(testing, -1);
}

int32_t FUN_8c05e3e0(uint32_t drive, uint32_t low) {
  CARRIED_ENTRY("FUN_8c05e3e0", 0x8C05E3E0, drive, low);
  // The counter is signed and 64 bits wide so that it can pass below zero. An unsigned one would
  // meet b >= low for ever when low is 0, and would start at a huge number on a drive with no user
  // blocks.
  for (int64_t b = int64_t{user_blocks(drive)} - 1; b >= int64_t{low}; --b)
    if (FUN_8c05f3ac(drive, static_cast<uint32_t>(b)) == fat::kFree)
      return carried::result(testing, static_cast<int32_t>(b));
  return carried::result(testing, -1);
}

// Finds the entry of the file that begins at this block, or gives 0. The type is tested too, since
// an unused entry may still hold a matching block number.
uint32_t FUN_8c05e454(uint32_t drive, uint32_t block) {
  CARRIED_ENTRY("FUN_8c05e454", 0x8C05E454, drive, block);
  for (uint32_t i = 0; i < user_blocks(drive); ++i) {
    const uint32_t e = FUN_8c05f4f4(drive, i);
    if (in_use(guest::read8(e + entry::kType)) && get_word(e, entry::kFirstBlock) == block)
      return carried::result(testing, e);
  }
  return carried::result(testing, 0u);
}

int32_t FUN_8c05e4d6(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05e4d6", 0x8C05E4D6, drive);
  const uint32_t last = media_word(drive, media::kLastBlock), n = user_blocks(drive);
  for (uint32_t b = 0; b <= last; ++b) {
    const uint32_t value = FUN_8c05f3ac(drive, b);
    // These marks are not block numbers, so the range test must not see them.
    if (value == fat::kEnd || value == fat::kFree || value == fat::kBad)
      continue;
    // With 200 user blocks and a last block of 255, block 10 linking to 230 fails, and so does
    // block 240 linking to 256. Block 240 linking to 12 passes, as only the upper bound is tested
    // there.
    if (b < n ? value >= n : value > last)
      return carried::result(testing, -1);
  }
  return carried::result(testing, 0);
}

// Moves the lowest used block to the highest free block above it until no such pair is left. The
// buffer holds one block on its way.
int32_t vmsfs_xdefrag(uint32_t drive, uint32_t buffer) {
  trace::Scope scope("vmsfs_xdefrag");
  if (const int32_t r = drive_checks(drive); r < 0)
    return r;
  if (media_word(drive, media::kWord56) == 0)
    return kWrongKind;
  {
    carried::StackFrame frame(16);
    if (vmsfs_xfind(drive, guest::sp) == 0)
      return kWrongKind;
  }
  // Links are followed and rewritten below, so a table with a link out of range is refused before
  // a block moves.
  if (FUN_8c05e4d6(drive) < 0)
    return kWrongKind;
  BankLock lock(drive, 1);
  for (;;) {
    const int32_t from = FUN_8c05e35a(drive);
    if (from < 0)
      break;
    // Searching above the source means a block only moves up, which makes the loop end. With four
    // user blocks, 0 and 1 used, block 0 goes to 3 and 1 to 2; nothing above 2 is then free.
    const int32_t to = FUN_8c05e3e0(drive, static_cast<uint32_t>(from) + 1);
    if (to < 0)
      break;
    const auto f = static_cast<uint32_t>(from), t = static_cast<uint32_t>(to);
    // The data is copied before a link changes, so a failed read or write leaves this block's own
    // links as they were.
    int32_t moved = vmsfs_read_retry(drive, f, buffer);
    if (moved >= 0)
      moved = vmsfs_write_retry(drive, t, buffer);
    if (moved < 0) {
      lock.restore();
      return moved;
    }
    // A positive result is the block that links to f. Block 0 cannot be meant: f is the lowest
    // used block, so a used block 0 would be f itself. Without a predecessor the file starts at f,
    // and its directory entry is changed instead.
    const auto before = static_cast<int32_t>(FUN_8c05f1e4(drive, f));
    if (before > 0) {
      FUN_8c05f354(drive, static_cast<uint32_t>(before), t);
    } else if (const uint32_t e = FUN_8c05e454(drive, f); e != 0) {
      set_word(e, entry::kFirstBlock, t);
    }
    // The new block takes over the old link before the old block is marked free; in the other
    // order it would copy the free mark.
    FUN_8c05f354(drive, t, FUN_8c05f3ac(drive, f));
    FUN_8c05f354(drive, f, fat::kFree);
  }
  // The loop keeps no list of what it touched, so all 256 flags are set.
  for (uint32_t i = 0; i < 256; ++i)
    guest::write8(work_area(drive) + work::kDirty + i, 1);
  int32_t result = FUN_8c05ea10(drive, 0, 0, 0);
  // Runs only if the first call succeeded, so the first error is the one returned.
  if (result >= 0)
    result = FUN_8c05f108(drive, 0, 0, 0);
  lock.restore();
  return result;
}

} // namespace game
