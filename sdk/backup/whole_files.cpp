// Whole-file operations: loading a file or part of it, saving a data file
// or the executable with an optional read-back check, overwriting part of a
// file in place, and copying every block of the card to or from memory.
#include <algorithm>

#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"

namespace game {

namespace {

using namespace backup;

// Moves whole files between guest memory and a card, 512 bytes at a time. Most operations open or
// create a file, keep its handle in a HandleWord, pass it through each_block with a one-block
// routine, and close it. The saves and rewrites also hold a BankLock during the transfer and call
// restore on their way out. The two kinds of file share their save code through a Kind record.
// Rewriting an executable and copying a disk image use card block numbers directly and need no
// handle.
constexpr int32_t kBadSetup = -256, kNoBlock = -252, kWrongKind = -245, kDifferent = -240;
constexpr uint32_t kBlockBytes = 512;

void set_progress(uint32_t drive, uint32_t total) {
  put(work_area(drive) + work::kProgressStep, 1);
  put(work_area(drive) + work::kProgressTotal, total);
}

// A handle word on the guest stack.
struct HandleWord {
  // Members are set in the order they are declared, so the stack is already lowered when at takes
  // its address. The other way round, the word would lie outside this frame.
  carried::StackFrame frame{8};
  uint32_t at = guest::sp;
  uint32_t handle() const { return word(at); }
};

// The one-block transfers of a handle, block after block, until one fails.
using OneBlock = int32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);
int32_t each_block(uint32_t h, uint32_t buffer, uint32_t count, OneBlock one) {
  for (uint32_t i = 0; i < count; ++i, buffer += kBlockBytes)
    if (const int32_t r = one(h, buffer, 0, 0); r < 0)
      return r;
  // A count of 0 and positive results from the single steps both end here as success.
  return 0;
}

// A close that fails after the blocks were written leaves the file without
// its entry or FAT on the card: that is the save's failure.
int32_t closed(uint32_t h, int32_t result) {
  // The close runs even after a failed transfer, and the transfer's own failure wins: 0 with a
  // close of -252 gives -252, while an earlier -192 stays -192.
  const int32_t close = vmsfs_fclose(h, 0);
  return result >= 0 && close < 0 ? close : result;
}

// Holds what differs between data and executable files when saving: the mode of the free-block
// query, whether an old file's blocks count as free, and the routines that create and write.
struct Kind {
  uint32_t free_mode;
  bool counts_old_file;
  int32_t (*create)(uint32_t, uint32_t, uint32_t, uint32_t);
  OneBlock write;
};
const Kind kData{0, true, &vmsfs_fcreate, &vmsfs_fwrite1};
const Kind kExecutable{1, false, &vmsfs_xcreate, &vmsfs_xwrite1};

// Writes and closes the file, opens it again by name and compares each block with the buffer. A
// difference gives kDifferent, and nothing here removes the file. Free space is not checked here;
// save does that before calling.
int32_t save_verified(const Kind& kind, uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count,
                      uint32_t params, uint32_t flag) {
  const HandleWord out;
  if (const int32_t r = kind.create(drive, name, params, out.at); r < 0)
    return r;
  // The handle exists only after the create, and the attribute has to be in it before the close,
  // which puts the file's entry on the card.
  guest::write8(out.handle() + handle::kAttribute, static_cast<uint8_t>(flag));
  // A block counts once when written and once when read back, so 10 blocks add 20 to the fixed
  // share of the save.
  set_progress(drive, 2 * count + progress_word(drive, progress::kSave));
  BankLock lock(drive, 1);
  int32_t result = closed(out.handle(), each_block(out.handle(), buffer, count, kind.write));
  if (result >= 0)
    result = vmsfs_fopen(drive, name, out.at);
  // The file is not open at this point, so only the lock has to be put back.
  if (result < 0) {
    lock.restore();
    return result;
  }
  const uint32_t check = kVerifyBuffers + kVerifyBufferStride * drive;
  for (uint32_t i = 0; i < count && result >= 0; ++i) {
    result = vmsfs_fread1(out.handle(), check, 0, 0);
    if (result >= 0 && vmsfs_memcmp(check, buffer + kBlockBytes * i) != 0)
      result = kDifferent;
  }
  // Turns a positive result from the last read into 0, so callers see 0 or a failure.
  result = std::min(result, 0);
  vmsfs_fclose(out.handle(), 0);
  lock.restore();
  return result;
}

int32_t save(const Kind& kind, uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
             uint32_t flags) {
  int32_t free_blocks = vmsfs_diskfree(drive, kind.free_mode, 0, 0);
  // An old data file of the same name counts as free space: with 10 blocks free and an old file of
  // 5, a save of 12 passes. If there is no such file, nothing is added.
  if (kind.counts_old_file && free_blocks >= 0)
    if (const int32_t old = vmsfs_fgetsize(drive, name); old > 0)
      free_blocks += old;
  // This must come before the cast below, which would turn a negative result into a huge number of
  // free blocks.
  if (free_blocks < 0)
    return free_blocks;
  if (static_cast<uint32_t>(free_blocks) < count)
    return kNoBlock;
  // The top bit of flags asks for the read-back, and only the low byte goes on as the attribute.
  if (flags & 0x80000000u)
    return save_verified(kind, drive, name, buffer, count, params, flags & 0xFF);
  const HandleWord out;
  if (const int32_t r = kind.create(drive, name, params, out.at); r < 0)
    return r;
  guest::write8(out.handle() + handle::kAttribute, static_cast<uint8_t>(flags));
  set_progress(drive, count + progress_word(drive, progress::kSave));
  BankLock lock(drive, 1);
  const int32_t result = closed(out.handle(), each_block(out.handle(), buffer, count, kind.write));
  lock.restore();
  return result;
}

int32_t load(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count, bool partial) {
  // A count of 0 stands for the rest of the file: a size of 10 with first at 3 gives 7 blocks.
  if (count == 0) {
    const int32_t size = vmsfs_fgetsize(drive, name);
    if (size < 0)
      return size;
    count = static_cast<uint32_t>(size) - first;
  }
  const HandleWord out;
  if (const int32_t r = vmsfs_fopen(drive, name, out.at); r < 0)
    return r;
  set_progress(drive, count);
  if (partial)
    vmsfs_fseek(out.handle(), first, 0, 0);
  const int32_t result = each_block(out.handle(), buffer, count, &vmsfs_fread1);
  vmsfs_fclose(out.handle(), 0);
  return result;
}

// The rewrite's checks of the file and the range; 0 and the block count to
// write, or the failure.
int32_t rewrite_range(uint32_t drive, uint32_t name, uint32_t first, uint32_t& count, uint8_t kind,
                      bool whole_rest) {
  carried::StackFrame frame(20);
  const uint32_t status = guest::sp;
  if (const int32_t r = vmsfs_fgetinfo(drive, name, status); r < 0)
    return r;
  if (guest::read8(status + filestat::kExecutable) != kind)
    return kWrongKind;
  // If first lies past the end, this subtraction wraps, but the range test below then refuses
  // first itself.
  if (whole_rest && count == 0) {
    const int32_t size = vmsfs_fgetsize(drive, name);
    if (size < 0)
      return size;
    count = static_cast<uint32_t>(size) - first;
  }
  // The range must lie within the file: of 10 blocks, first 8 with count 2 passes and count 3
  // gives kBadSetup. The sum is taken in 64 bits so that it cannot wrap.
  const uint64_t size = guest::read16(status + filestat::kBlocks);
  if (first >= size || size < count || size < uint64_t{first} + count)
    return kBadSetup;
  return FUN_8c05f5ec(drive, name);
}

// The range comes from the media record, so that must have been read before. The last block is
// included: if it is 255, the buffer must hold 256 * 512 = 131072 bytes.
int32_t disk_image(uint32_t drive, uint32_t buffer, uint32_t operation,
                   int32_t (*transfer)(uint32_t, uint32_t, uint32_t)) {
  set_progress(drive, progress_word(drive, operation));
  const uint32_t last = media_word(drive, media::kLastBlock);
  for (uint32_t b = 0; b <= last; ++b, buffer += kBlockBytes)
    if (const int32_t r = transfer(drive, b, buffer); r < 0)
      return r;
  return 0;
}

} // namespace

int32_t vmsfs_load_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count) {
  trace::Scope scope("vmsfs_load_file");
  return load(drive, name, buffer, 0, count, false);
}

int32_t vmsfs_load_file_ex(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count) {
  trace::Scope scope("vmsfs_load_file_ex");
  return load(drive, name, buffer, first, count, true);
}

int32_t vmsfs_save_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                        uint32_t flags) {
  trace::Scope scope("vmsfs_save_file");
  return save(kData, drive, name, buffer, count, params, flags);
}

// Goes straight to save_verified, so the comparison of free blocks with count that vmsfs_save_file
// makes does not take place.
int32_t vmsfs_save_file_verify(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                               uint32_t flag) {
  trace::Scope scope("vmsfs_save_file_verify");
  return save_verified(kData, drive, name, buffer, count, params, flag);
}

// The blocks of an old executable are not added to the free ones, unlike with data files.
int32_t vmsfs_save_exec_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                             uint32_t flags) {
  trace::Scope scope("vmsfs_save_exec_file");
  return save(kExecutable, drive, name, buffer, count, params, flags);
}

int32_t vmsfs_save_exec_file_verify(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count,
                                    uint32_t params, uint32_t flag) {
  trace::Scope scope("vmsfs_save_exec_file_verify");
  return save_verified(kExecutable, drive, name, buffer, count, params, flag);
}

int32_t vmsfs_rewrite_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count) {
  trace::Scope scope("vmsfs_rewrite_file");
  set_progress(drive, count);
  if (const int32_t r = rewrite_range(drive, name, first, count, 0, true); r < 0)
    return r;
  const HandleWord out;
  if (const int32_t r = vmsfs_fopen(drive, name, out.at); r < 0)
    return r;
  BankLock lock(drive, 0);
  vmsfs_fseek(out.handle(), first, 0, 0);
  // Set a second time because rewrite_range may have turned a count of 0 into the number of blocks
  // left in the file.
  set_progress(drive, count);
  const int32_t result = each_block(out.handle(), buffer, count, &vmsfs_foverwrite1);
  vmsfs_fclose(out.handle(), 0);
  lock.restore();
  return result;
}

int32_t vmsfs_rewrite_exec_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count) {
  trace::Scope scope("vmsfs_rewrite_exec_file");
  set_progress(drive, count);
  if (const int32_t r = rewrite_range(drive, name, first, count, 1, false); r < 0)
    return r;
  BankLock lock(drive, 0);
  int32_t result = 0;
  // Takes block n of the file as block n of the card, which fits only an executable stored in
  // consecutive blocks from block 0. A count of 0 writes nothing, as the rest-of-file rule is
  // switched off in the call above.
  for (uint32_t i = 0; i < count && result >= 0; ++i)
    result = vmsfs_write_retry(drive, first + i, buffer + kBlockBytes * i);
  lock.restore();
  return std::min(result, 0);
}

int32_t vmsfs_read_disk_image(uint32_t drive, uint32_t buffer, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_read_disk_image");
  return disk_image(drive, buffer, progress::kReadImage, &vmsfs_read_retry);
}

// Replaces everything on the card, the root block, FAT and directory included. The last two
// parameters are ignored.
int32_t vmsfs_write_disk_image(uint32_t drive, uint32_t buffer, uint32_t, uint32_t) {
  trace::Scope scope("vmsfs_write_disk_image");
  return disk_image(drive, buffer, progress::kWriteImage, &vmsfs_write_retry);
}

} // namespace game
