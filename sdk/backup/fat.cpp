// The file allocation table: one 16-bit entry per block that chains files,
// the directory and the system area; its searches, and the write-back of
// the FAT, the system block and the changed directory blocks, with spare
// blocks for the ones that no longer take a write.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"

namespace game {

namespace {

using namespace backup;

constexpr int32_t kNoCard = -255, kNoBlock = -252, kBadBlock = -192;

uint32_t fat_buffer(uint32_t drive) { return work_word(drive, work::kFat); }
uint32_t root_buffer(uint32_t drive) { return work_word(drive, work::kRoot); }

} // namespace

namespace backup {
// The directory begins at another block: the system block says so, and so
// does the media record that the next flush and look-up start from.
void move_directory_start(uint32_t drive, uint32_t block) {
  // Both writes touch memory only; the card learns of the move when FUN_8c05eee8 writes the system
  // block.
  set_word(work_word(drive, work::kRoot), root::kDirStart, block);
  put(media_of(drive) + media::kDirStart, block);
}
} // namespace backup

// Entries are two bytes wide, so block 200 is read at offset 400. The block is not checked against
// the last one here.
uint32_t FUN_8c05f3ac(uint32_t drive, uint32_t block) {
  CARRIED_ENTRY("FUN_8c05f3ac", 0x8C05F3AC, drive, block);
  return carried::result(testing, get_word(fat_buffer(drive), 2 * block));
}

// A block past the last one is ignored, and the return value is 0 in that case too.
int32_t FUN_8c05f354(uint32_t drive, uint32_t block, uint32_t value) {
  CARRIED_ENTRY("FUN_8c05f354", 0x8C05F354, drive, block, value);
  if (block <= media_word(drive, media::kLastBlock))
    set_word(fat_buffer(drive), 2 * block, value);
  return carried::result(testing, 0);
}

// Searches downwards with both ends included, so the highest matching block wins. An empty range,
// with low above high, gives -1.
int32_t FUN_8c05b7c6(uint32_t drive, uint32_t value, int32_t low, int32_t high) {
  CARRIED_ENTRY("FUN_8c05b7c6", 0x8C05B7C6, drive, value, low, high);
  for (int32_t b = high; b >= low; --b)
    if (FUN_8c05f3ac(drive, static_cast<uint32_t>(b)) == (value & 0xFFFF))
      return carried::result(testing, b);
  return carried::result(testing, -1);
}

// Looks in the directory's area just below the FAT first, then among the spare blocks. With the
// system block at 255, one FAT block and 13 directory blocks, the first range is 241 to 253; with
// 200 user blocks and 31 spare ones, the second is 200 to 230. Block 0 counts as not found.
int32_t FUN_8c05b714(uint32_t drive, uint32_t value) {
  CARRIED_ENTRY("FUN_8c05b714", 0x8C05B714, drive, value);
  const auto root_block = static_cast<int32_t>(media_word(drive, media::kRoot));
  const auto fat_blocks = static_cast<int32_t>(media_word(drive, media::kFatSize));
  const auto dir_blocks = static_cast<int32_t>(media_word(drive, media::kDirSize));
  int32_t found = FUN_8c05b7c6(drive, value, root_block - fat_blocks - dir_blocks, root_block - fat_blocks - 1);
  if (found <= 0) {
    const auto user = static_cast<int32_t>(media_word(drive, media::kUserBlocks));
    found = FUN_8c05b7c6(drive, value, user, user + static_cast<int32_t>(media_word(drive, media::kSpareBlocks)) - 1);
  }
  return carried::result(testing, found <= 0 ? -1 : found);
}

// Finds as many adjacent free blocks as the FAT needs and returns the lowest, or -1. With a FAT of
// two blocks and 230, 228 and 227 free, the run from 230 breaks at 229, the search resumes at 228,
// and 227 is returned.
int32_t FUN_8c05f048(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05f048", 0x8C05F048, drive);
  const auto low = static_cast<int32_t>(media_word(drive, media::kUserBlocks));
  int32_t high = low + static_cast<int32_t>(media_word(drive, media::kSpareBlocks)) - 1;
  const auto run = static_cast<int32_t>(media_word(drive, media::kFatSize));
  for (;;) {
    const int32_t top = FUN_8c05b7c6(drive, fat::kFree, low, high);
    if (top < 0)
      return carried::result(testing, -1);
    int32_t k = 0;
    while (k < run && FUN_8c05f3ac(drive, static_cast<uint32_t>(top - k)) == fat::kFree)
      ++k;
    if (k == run)
      return carried::result(testing, top - run + 1);
    // Block top - k is known not to be free, so the next search starts just below it.
    high = top - k - 1;
  }
}

int32_t FUN_8c05eee8(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass) {
  CARRIED_ENTRY("FUN_8c05eee8", 0x8C05EEE8, drive, w1, w2, pass);
  return carried::result(testing, vmsfs_write_retry(drive, media_word(drive, media::kRoot), root_buffer(drive)));
}

// Writes the blocks in order and stops at the first failure, returning that error.
int32_t FUN_8c05efa0(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass) {
  CARRIED_ENTRY("FUN_8c05efa0", 0x8C05EFA0, drive, w1, w2, pass);
  const uint32_t first = media_word(drive, media::kFatStart), count = media_word(drive, media::kFatSize);
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t written = vmsfs_write_retry(drive, first + i, fat_buffer(drive) + 512 * i);
    if (written < 0) {
      // The bad mark keeps FUN_8c05f048 from offering this block again when the FAT is moved.
      FUN_8c05f354(drive, first + i, fat::kBad);
      return carried::result(testing, written);
    }
    FUN_8c05f354(drive, first + i, fat::kEnd);
  }
  return carried::result(testing, 0);
}

// On a bad block the whole FAT moves to a new run and is written again from its first block. Every
// such round takes another block out of the free ones, so the loop ends with a write that works,
// another error, or kBadBlock when no run is left.
int32_t FUN_8c05f108(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass) {
  CARRIED_ENTRY("FUN_8c05f108", 0x8C05F108, drive, w1, w2, pass);
  bool moved = false;
  int32_t written;
  for (;;) {
    written = FUN_8c05efa0(drive, w1, w2, pass);
    if (written != kBadBlock)
      break;
    const int32_t run = FUN_8c05f048(drive);
    if (run < 0)
      return carried::result(testing, kBadBlock);
    put(media_of(drive) + media::kFatStart, static_cast<uint32_t>(run));
    set_word(root_buffer(drive), root::kFatStart, static_cast<uint32_t>(run));
    // The new run is marked as used before the next write, so the copy that goes to the card
    // already accounts for its own blocks.
    for (uint32_t i = 0; i < media_word(drive, media::kFatSize); ++i)
      FUN_8c05f354(drive, static_cast<uint32_t>(run) + i, fat::kEnd);
    moved = true;
  }
  if (written == kNoCard)
    return carried::result(testing, kNoCard);
  // The system block names the FAT's position, so it is written only once the FAT has been dealt
  // with at its new place.
  if (moved)
    FUN_8c05eee8(drive, w1, w2, pass);
  // A FAT that could not be written at all is no success.
  return carried::result(testing, written < 0 ? written : 0);
}

// Walks the directory's chain and writes the marked blocks, replacing one that fails with a spare.
// If 252 fails in the chain 253, 252, 251 and the spare is 241, then 252 becomes bad, 241 points
// to 251 and 253 points to 241.
int32_t FUN_8c05ea10(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass) {
  CARRIED_ENTRY("FUN_8c05ea10", 0x8C05EA10, drive, w1, w2, pass);
  const uint32_t blocks = media_word(drive, media::kDirSize);
  const uint32_t dirty = work_area(drive) + work::kDirty, directory = work_word(drive, work::kDirectory);
  uint32_t current = media_word(drive, media::kDirStart) & 0xFFFF, previous = 0;
  bool changed = false;
  for (uint32_t i = 0; i < blocks; ++i) {
    // An unchanged block is still followed, since its FAT entry is the only way to the next
    // block's number.
    if (guest::read8(dirty + i) == 0) {
      previous = current;
      current = FUN_8c05f3ac(drive, current);
      continue;
    }
    for (;;) {
      const int32_t written = vmsfs_write_retry(drive, current, directory + 512 * i);
      if (written >= 0) {
        previous = current;
        current = FUN_8c05f3ac(drive, current);
        // The mark is dropped only after a successful write, so a block that fails stays due for a
        // later flush.
        guest::write8(dirty + i, 0);
        break;
      }
      if (written == kNoCard)
        return carried::result(testing, kNoCard);
      // Read before the bad mark overwrites this entry; otherwise the rest of the chain would be
      // lost.
      const uint32_t successor = FUN_8c05f3ac(drive, current);
      FUN_8c05f354(drive, current, fat::kBad);
      const int32_t spare = FUN_8c05b714(drive, fat::kFree);
      if (spare < 0)
        return carried::result(testing, kNoBlock);
      FUN_8c05f354(drive, static_cast<uint32_t>(spare), successor);
      // The first block has no predecessor to relink; its number is held in the system block and
      // the media record instead.
      if (i > 0)
        FUN_8c05f354(drive, previous, static_cast<uint32_t>(spare));
      else
        move_directory_start(drive, static_cast<uint32_t>(spare));
      changed = true;
      current = static_cast<uint32_t>(spare);
    }
  }
  // Replacing a block changed the chain in memory only, so the FAT must follow, and then the
  // system block, which may hold a new directory start.
  if (changed) {
    const int32_t fat_written = FUN_8c05f108(drive, w1, w2, pass);
    if (fat_written < 0)
      return carried::result(testing, fat_written);
    const int32_t root_written = FUN_8c05eee8(drive, w1, w2, pass);
    if (root_written < 0)
      return carried::result(testing, root_written);
  }
  return carried::result(testing, 0);
}

} // namespace game
