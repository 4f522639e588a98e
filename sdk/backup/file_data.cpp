// A file's data through its handle, a block at a time: reading and
// overwriting along the chain, writing data blocks from the top of the user
// area down and the executable's from block 0 up, and moving the position.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"

namespace game {

namespace {

using namespace backup;

// Failure codes are all negative, so callers test r < 0 and leave zero and up for success, a block
// number or a count of blocks left.
constexpr int32_t kNoCard = -255, kBadSetup = -256, kUnformatted = -253, kNoBlock = -252, kWrongKind = -245,
                  kBrokenChain = -191, kFailed = -65536;
constexpr uint32_t kBlockBytes = 512;

uint32_t user_blocks(uint32_t drive) { return media_word(drive, media::kUserBlocksCopy); }
uint32_t drive_of(uint32_t h) { return word(h + handle::kDrive); }

// The checks before a one-block transfer.
int32_t block_checks(uint32_t drive) {
  // A card that is no longer ready is also unmounted here, so a stale mount does not outlive it.
  if (vmsio_isready(drive) == 0) {
    vmsfs_unmount(drive);
    return kNoCard;
  }
  // Both records of the mount must agree: the card I/O's own and the mounted byte in the drive's
  // work area.
  if (vmsio_ismount(drive) == 0 || work_byte(drive, work::kMounted) == 0)
    return kNoCard;
  return buIsFormat(drive) < 0 ? kUnformatted : 0;
}

// The block joins the end of the handle's chain.
void link_in(uint32_t h, uint32_t block) {
  const uint32_t drive = drive_of(h);
  // The new block is closed with 0xFFFA before the old last block points to it, so the chain has
  // an end at each step. Writing 199 and then 198 gives kFirst 199, FAT[198] = 0xFFFA, FAT[199] =
  // 198, kLast 198 and kWritten 2.
  FUN_8c05f354(drive, block, fat::kEnd);
  if (word(h + handle::kFirst) == fat::kBad) {
    put(h + handle::kFirst, block);
  } else {
    FUN_8c05f354(drive, word(h + handle::kLast), block);
  }
  put(h + handle::kLast, block);
  put(h + handle::kWritten, word(h + handle::kWritten) + 1);
}

// Reading and overwriting share the walk along the chain.
template <class Transfer> int32_t along_chain(uint32_t h, Transfer transfer) {
  const uint32_t drive = drive_of(h);
  if (const int32_t r = block_checks(drive); r < 0)
    return r;
  // The chain and the count must run out together. An end mark with blocks still left is an error,
  // while a count of zero stops the walk with 0 and no transfer. A handle with 3 left returns 2
  // after its next block.
  const uint32_t current = word(h + handle::kNext), left = word(h + handle::kLeft);
  if (current == fat::kEnd)
    return left != 0 ? kFailed : 0;
  if (left == 0)
    return 0;
  if (current == fat::kFree || current == fat::kBad)
    return kBrokenChain;
  // The position moves only after a good transfer, so after a failure the handle still stands at
  // the same block and the call can be repeated.
  if (const int32_t r = transfer(drive, current); r < 0)
    return r;
  // The link is cut to 16 bits so that the next call can compare it with the FAT marks.
  put(h + handle::kNext, FUN_8c05f3ac(drive, current) & 0xFFFF);
  put(h + handle::kLeft, left - 1);
  return static_cast<int32_t>(left - 1);
}

using OneBlock = int32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

// Runs a one-block function count times and stops at the first failure, leaving the handle after
// the blocks already done. The null test must come before drive_of, which reads through h. Asking
// for 5 blocks with 3 left still returns 0: the last two calls find nothing to do and leave their
// part of the buffer untouched.
int32_t many(uint32_t h, uint32_t buffer, uint32_t count, uint32_t pass, OneBlock one) {
  if (h == 0)
    return kBadSetup;
  const uint32_t drive = drive_of(h);
  if (work_byte(drive, work::kConfigured) == 0)
    return kNoCard;
  put(work_area(drive) + work::kProgressStep, 1);
  put(work_area(drive) + work::kProgressTotal, count);
  for (uint32_t i = 0; i < count; ++i) {
    if (const int32_t r = one(h, buffer, count, pass); r < 0)
      return r;
    buffer += kBlockBytes;
  }
  return 0;
}

} // namespace

int32_t vmsfs_fread1(uint32_t h, uint32_t buffer, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_fread1");
  return along_chain(h, [&](uint32_t drive, uint32_t block) { return vmsfs_read_retry(drive, block, buffer); });
}

// Writes over the blocks the file already has, so the FAT chain and the file's length stay as they
// are.
int32_t vmsfs_foverwrite1(uint32_t h, uint32_t buffer, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_foverwrite1");
  return along_chain(h, [&](uint32_t drive, uint32_t block) { return vmsfs_write_retry(drive, block, buffer); });
}

int32_t vmsfs_fread(uint32_t h, uint32_t buffer, uint32_t count, uint32_t pass) {
  trace::Scope scope("vmsfs_fread");
  return many(h, buffer, count, pass, &vmsfs_fread1);
}

int32_t vmsfs_fwrite(uint32_t h, uint32_t buffer, uint32_t count, uint32_t pass) {
  trace::Scope scope("vmsfs_fwrite");
  // The same tests stand in many, but the mode is read through h before many is reached.
  if (h == 0)
    return kBadSetup;
  if (work_byte(drive_of(h), work::kConfigured) == 0)
    return kNoCard;
  const uint32_t mode = word(h + handle::kMode);
  // Only a handle made by a create can grow; an opened one gets -245 and has to use the
  // overwriting calls.
  if (mode != handle::kCreatedData && mode != handle::kCreatedExecutable)
    return kWrongKind;
  return many(h, buffer, count, pass, mode == handle::kCreatedData ? &vmsfs_fwrite1 : &vmsfs_xwrite1);
}

// Looks for a FAT entry equal to the low 16 bits of value, from the highest user block down: with
// 200 user blocks it starts at 199. The counter is signed so that the loop can end below block 0.
// No match gives 0xFFFFFFFF, which callers cast to -1.
uint32_t FUN_8c05f1e4(uint32_t drive, uint32_t value) {
  CARRIED_ENTRY("FUN_8c05f1e4", 0x8C05F1E4, drive, value);
  for (int32_t b = static_cast<int32_t>(user_blocks(drive)) - 1; b >= 0; --b)
    if (FUN_8c05f3ac(drive, static_cast<uint32_t>(b)) == (value & 0xFFFF))
      return carried::result(testing, static_cast<uint32_t>(b));
  return carried::result(testing, 0xFFFFFFFFu);
}

// Returns the block itself when no data or executable entry starts at it, and -1 when one does.
// The other blocks of a file's chain are not looked at.
int32_t FUN_8c05f2b8(uint32_t drive, uint32_t block) {
  CARRIED_ENTRY("FUN_8c05f2b8", 0x8C05F2B8, drive, block);
  for (uint32_t i = 0; i < user_blocks(drive); ++i) {
    const uint32_t e = FUN_8c05f4f4(drive, i);
    const uint8_t type = guest::read8(e + entry::kType);
    if ((type == entry::kData || type == entry::kExecutable) && get_word(e, entry::kFirstBlock) == block)
      return carried::result(testing, -1);
  }
  return carried::result(testing, static_cast<int32_t>(block));
}

// Finds a free block for file data but does not reserve it: until the caller changes its FAT
// entry, another call returns the same one. The loop ends because each rejected block stops being
// free.
int32_t FUN_8c05f25e(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05f25e", 0x8C05F25E, drive);
  for (;;) {
    const auto b = static_cast<int32_t>(FUN_8c05f1e4(drive, fat::kFree));
    if (b < 0)
      return carried::result(testing, -1);
    if (FUN_8c05f2b8(drive, static_cast<uint32_t>(b)) >= 0)
      return carried::result(testing, b);
    // A block a directory entry still starts at is kept out of use.
    FUN_8c05f354(drive, static_cast<uint32_t>(b), fat::kEnd);
  }
}

int32_t vmsfs_fwrite1(uint32_t h, uint32_t buffer, uint32_t count, uint32_t pass) {
  CARRIED_ENTRY("vmsfs_fwrite1", 0x8C05C688, h, buffer, count, pass);
  const uint32_t drive = drive_of(h);
  if (const int32_t r = block_checks(drive); r < 0)
    return carried::result(testing, r);
  auto block = FUN_8c05f25e(drive);
  if (block < 0)
    return carried::result(testing, kNoBlock);
  int32_t written = vmsfs_write_retry(drive, static_cast<uint32_t>(block), buffer);
  // A missing card leaves before the loop below, which would mark the block bad in the FAT.
  if (written == kNoCard)
    return carried::result(testing, kNoCard);
  // A block that cannot be written is marked 0xFFFF and the same data goes to the next free one.
  // If 199 fails and 198 is free, 198 takes its place. The handle's chain is not touched until a
  // write succeeds, so bad blocks do not enter it.
  while (written < 0) {
    FUN_8c05f354(drive, static_cast<uint32_t>(block), fat::kBad);
    block = static_cast<int32_t>(FUN_8c05f1e4(drive, fat::kFree));
    if (block < 0)
      return carried::result(testing, kNoBlock);
    written = vmsfs_write_retry(drive, static_cast<uint32_t>(block), buffer);
  }
  link_in(h, static_cast<uint32_t>(block));
  return carried::result(testing, 0);
}

int32_t vmsfs_xwrite1(uint32_t h, uint32_t buffer, uint32_t count, uint32_t pass) {
  CARRIED_ENTRY("vmsfs_xwrite1", 0x8C05C828, h, buffer, count, pass);
  const uint32_t drive = drive_of(h);
  if (const int32_t r = block_checks(drive); r < 0)
    return carried::result(testing, r);
  // The count of blocks written is also the block number, so an executable fills 0, 1, 2 and so on
  // without gaps; link_in raises the count for the next call. The block must be free and below the
  // drive's kWord56 value.
  const uint32_t block = word(h + handle::kWritten);
  if (FUN_8c05f3ac(drive, block) != fat::kFree || block >= media_word(drive, media::kWord56))
    return carried::result(testing, kNoBlock);
  // No other block is tried after a failure, since the file has to stay contiguous.
  if (const int32_t r = vmsfs_write_retry(drive, block, buffer); r < 0)
    return carried::result(testing, r);
  link_in(h, block);
  return carried::result(testing, 0);
}

// Walks count links from the file's first block through the FAT alone, with no card check and no
// transfer, and returns the blocks left. With kLeft at 5, a count of 2 puts kNext on the third
// block and returns 3.
int32_t vmsfs_fseek(uint32_t h, uint32_t count, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_fseek");
  const uint32_t drive = drive_of(h);
  put(h + handle::kNext, word(h + handle::kFirst));
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t current = word(h + handle::kNext), left = word(h + handle::kLeft);
    if (current == fat::kEnd)
      return left != 0 ? kFailed : 0;
    // Unlike reading, which returns 0 here, a move past the counted blocks is an error while the
    // chain still goes on.
    if (left == 0)
      return kFailed;
    put(h + handle::kNext, FUN_8c05f3ac(drive, current) & 0xFFFF);
    put(h + handle::kLeft, left - 1);
  }
  return static_cast<int32_t>(word(h + handle::kLeft));
}

} // namespace game
