// Operations on directory entries without a handle: removing, deleting one
// file or a list, renaming, attributes and time stamps, the listing with its
// cursor, and the queries for a file's status, time, size, existence, block
// list and the executable file's name.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

// -246 is for list deletion alone: the changes went through but at least one name could not be
// removed.
constexpr int32_t kNoFile = -251, kExists = -250, kSomeMissing = -246;

uint32_t user_blocks(uint32_t drive) { return media_word(drive, media::kUserBlocksCopy); }
uint32_t entry_at(uint32_t drive, int32_t index) { return FUN_8c05f4f4(drive, static_cast<uint32_t>(index)); }

// A record of the look-up on the guest stack, for as long as the frame lasts.
struct Lookup {
  // The order of these members matters, as they are initialised in this order: the frame makes the
  // room, info keeps its address, and only then does the look-up fill it. Since info is saved, a
  // later nested frame that moves guest::sp does not disturb it.
  carried::StackFrame frame{dirinfo::kSize};
  uint32_t info = guest::sp;
  int32_t index;
  Lookup(uint32_t drive, uint32_t name) : index(FUN_8c05ed34(drive, name, info)) {}
};

// The name of an entry into a caller's 13-byte buffer.
void report_name(uint32_t e, uint32_t buffer) {
  // The entry holds 12 bytes with no terminator of its own, hence the zero put in the thirteenth.
  for (uint32_t i = 0; i < 12; ++i)
    guest::write8(buffer + i, guest::read8(e + entry::kName + i));
  guest::write8(buffer + 12, 0);
}

// VMSFS_FILESTAT from the look-up's record.
void fill_status(uint32_t drive, uint32_t info, uint32_t record) {
  const uint32_t blocks = word(info + dirinfo::kBlocks);
  // The size is in whole blocks, not the bytes the data really uses: with a mask of 511, 3 blocks
  // give 1,536.
  put(record + filestat::kBytes, blocks * (media_word(drive, media::kBlockMask) + 1));
  guest::write16(record + filestat::kBlocks, static_cast<uint16_t>(blocks));
  guest::write8(record + filestat::kExecutable, word(info + dirinfo::kType) == entry::kExecutable ? 1 : 0);
  guest::write8(record + filestat::kAttribute, guest::read8(info + dirinfo::kAttribute));
  guest::write16(record + filestat::kHeader, guest::read16(info + dirinfo::kHeader));
  FUN_8c05f890(record + filestat::kTime, info + dirinfo::kStamp);
}

// Find-next from the drive's cursor; the status record too when one is given.
int32_t find_next(uint32_t drive, uint32_t buffer, uint32_t record) {
  // The cursor belongs to the drive, not to the caller, so two listings of one drive at the same
  // time would take entries from each other.
  const uint32_t cursor = work_area(drive) + work::kFindCursor;
  const uint32_t n = user_blocks(drive);
  for (uint32_t i = word(cursor); i < n; i = word(cursor)) {
    // The cursor moves on before the entry is examined, so skipped entries are passed and the next
    // call starts after the one reported. With entry 0 free and entry 1 a data file, the first
    // call reports entry 1 and leaves the cursor at 2. Once it reaches the end, further calls keep
    // returning -251.
    put(cursor, i + 1);
    const uint32_t e = FUN_8c05f4f4(drive, i);
    const uint8_t type = guest::read8(e + entry::kType);
    if (type != entry::kData && type != entry::kExecutable)
      continue;
    report_name(e, buffer);
    if (record != 0) {
      carried::StackFrame frame(dirinfo::kSize);
      FUN_8c05ec64(e, guest::sp);
      fill_status(drive, guest::sp, record);
    }
    return 0;
  }
  return kNoFile;
}

int32_t find(uint32_t drive, uint32_t buffer, uint32_t record, bool first) {
  if (const int32_t r = drive_checks(drive); r < 0)
    return r;
  // The rewind comes after the drive checks, so a find-first that fails them leaves an earlier
  // listing's cursor alone.
  if (first)
    put(work_area(drive) + work::kFindCursor, 0);
  return find_next(drive, buffer, record);
}

// The steps every changing operation begins with.
int32_t begin_change(uint32_t drive, uint32_t operation) {
  // The progress set-up comes before the checks, so it has taken place even when the drive is then
  // refused.
  set_up_progress(drive, operation);
  if (const int32_t r = drive_checks(drive); r < 0)
    return r;
  FUN_8c05f5d8();
  return 0;
}

} // namespace

// Frees the file's blocks in the FAT and clears its directory entry. It does not check the drive
// or run the closing steps FUN_8c05ea10 and FUN_8c05f108; both delete functions do that around it.
int32_t FUN_8c05d3ae(uint32_t drive, uint32_t name) {
  CARRIED_ENTRY("FUN_8c05d3ae", 0x8C05D3AE, drive, name);
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  // A broken chain keeps its blocks: freeing along it could free another file's.
  if (FUN_8c05f5ec(drive, name) == 0) {
    uint32_t b = word(found.info + dirinfo::kFirstBlock);
    // The block count ends this walk, not the end mark. The link has to be read before the entry
    // is freed, or the rest of the chain would be lost. For 199 to 198 with a count of 2, both are
    // freed and b is left holding 0xFFFA, which is not used.
    for (uint32_t k = 0; k < word(found.info + dirinfo::kBlocks); ++k) {
      const uint32_t next = FUN_8c05f3ac(drive, b);
      FUN_8c05f354(drive, b, fat::kFree);
      b = next;
    }
  }
  // An entry of zeros has type 0, which marks the slot as free.
  memset(gptr<unsigned char>(entry_at(drive, found.index)), 0, entry::kSize);
  FUN_8c05f526(drive, static_cast<uint32_t>(found.index));
  return carried::result(testing, 0);
}

int32_t vmsfs_fdelete(uint32_t drive, uint32_t name) {
  CARRIED_ENTRY("vmsfs_fdelete", 0x8C05D494, drive, name);
  if (const int32_t r = begin_change(drive, progress::kDelete); r < 0)
    return carried::result(testing, r);
  BankLock lock(drive, 1);
  // Each step runs only if the one before succeeded, and the first failure becomes the result. All
  // outcomes meet at the single restore below.
  int32_t result = FUN_8c05d3ae(drive, name);
  if (result >= 0)
    result = FUN_8c05ea10(drive, 0, 0, 0);
  if (result >= 0)
    result = FUN_8c05f108(drive, 0, 0, 0);
  lock.restore();
  return carried::result(testing, result);
}

int32_t vmsfs_fdelete_ex(uint32_t drive, uint32_t names, uint32_t count) {
  CARRIED_ENTRY("vmsfs_fdelete_ex", 0x8C05D600, drive, names, count);
  set_up_progress(drive, progress::kDeleteList);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  // Single-file operations make this call once through begin_change; here it is made once for each
  // name, before any entry changes.
  for (uint32_t i = 0; i < count; ++i)
    FUN_8c05f5d8();
  bool missing = false;
  // The list holds one 32-bit guest pointer per name. A name that is not found does not stop the
  // rest, and the closing steps run once for the whole list instead of once per file.
  for (uint32_t i = 0; i < count; ++i)
    if (FUN_8c05d3ae(drive, word(names + 4 * i)) < 0)
      missing = true;
  BankLock lock(drive, 1);
  int32_t result = FUN_8c05ea10(drive, 0, 0, 0);
  if (result >= 0)
    result = FUN_8c05f108(drive, 0, 0, 0);
  // A failure of the closing steps outranks the missing names. With three names of which the
  // second does not exist, two files go and the result is -246.
  if (result >= 0 && missing)
    result = kSomeMissing;
  lock.restore();
  return carried::result(testing, result);
}

int32_t vmsfs_frename(uint32_t drive, uint32_t old_name, uint32_t new_name) {
  CARRIED_ENTRY("vmsfs_frename", 0x8C05D7C0, drive, old_name, new_name);
  if (const int32_t r = begin_change(drive, progress::kRename); r < 0)
    return carried::result(testing, r);
  const Lookup found(drive, old_name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  // The new name must not be in use by any file, the one being renamed included, so renaming a
  // file to its present name gives -250. The old name is looked up first, so if it is missing the
  // result is -251 whether or not the new one is taken.
  if (const Lookup taken(drive, new_name); taken.index >= 0)
    return carried::result(testing, kExists);
  const uint32_t e = entry_at(drive, found.index);
  // Exactly 12 bytes are copied with no stop at a NUL, so new_name must have 12 readable bytes.
  for (uint32_t i = 0; i < 12; ++i)
    guest::write8(e + entry::kName + i, guest::read8(new_name + i));
  FUN_8c05f526(drive, static_cast<uint32_t>(found.index));
  // Only the directory changed, so FUN_8c05ea10 is enough; deleting, which also changes the FAT,
  // goes on to FUN_8c05f108.
  return carried::result(testing, FUN_8c05ea10(drive, 0, 0, 0));
}

int32_t vmsfs_fsetattr(uint32_t drive, uint32_t name, uint32_t header, uint32_t attribute) {
  CARRIED_ENTRY("vmsfs_fsetattr", 0x8C05DCB0, drive, name, header, attribute);
  if (const int32_t r = begin_change(drive, progress::kSetAttr); r < 0)
    return carried::result(testing, r);
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  const uint32_t e = entry_at(drive, found.index);
  // The header offset is written only when this word of the program image is not zero; otherwise
  // the argument is ignored and just the attribute changes.
  if (word(kAttributeSetsHeader) != 0)
    set_word(e, entry::kHeader, header & 0xFFFF);
  guest::write8(e + entry::kAttribute, static_cast<uint8_t>(attribute));
  FUN_8c05f526(drive, static_cast<uint32_t>(found.index));
  return carried::result(testing, FUN_8c05ea10(drive, 0, 0, 0));
}

// Replaces a file's time stamp. It shares the progress code of vmsfs_fsetattr and follows the same
// steps.
int32_t FUN_8c05d984(uint32_t drive, uint32_t name, uint32_t time) {
  CARRIED_ENTRY("FUN_8c05d984", 0x8C05D984, drive, name, time);
  if (const int32_t r = begin_change(drive, progress::kSetAttr); r < 0)
    return carried::result(testing, r);
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  // The stamp is built in a guest-stack buffer of its own and then copied over the entry's 8
  // bytes.
  carried::StackFrame frame(8);
  FUN_8c05f79c(guest::sp, time);
  const uint32_t e = entry_at(drive, found.index);
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(e + entry::kStamp + i, guest::read8(guest::sp + i));
  FUN_8c05f526(drive, static_cast<uint32_t>(found.index));
  return carried::result(testing, FUN_8c05ea10(drive, 0, 0, 0));
}

int32_t vmsfs_fgetinfo(uint32_t drive, uint32_t name, uint32_t record) {
  CARRIED_ENTRY("vmsfs_fgetinfo", 0x8C05B024, drive, name, record);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  fill_status(drive, found.info, record);
  return carried::result(testing, 0);
}

int32_t vmsfs_fgettime(uint32_t drive, uint32_t name, uint32_t time) {
  CARRIED_ENTRY("vmsfs_fgettime", 0x8C05DB48, drive, name, time);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  FUN_8c05f5d8();
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  FUN_8c05f890(time, found.info + dirinfo::kStamp);
  return carried::result(testing, 0);
}

// The size is in blocks, not bytes. A negative result is an error code.
int32_t vmsfs_fgetsize(uint32_t drive, uint32_t name) {
  CARRIED_ENTRY("vmsfs_fgetsize", 0x8C05DE5C, drive, name);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  FUN_8c05f5d8();
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  return carried::result(testing, sword(found.info + dirinfo::kBlocks));
}

// Existence is reported as 0 and absence as -251, so the result must not be used as a truth value.
int32_t vmsfs_fisexist(uint32_t drive, uint32_t name) {
  CARRIED_ENTRY("vmsfs_fisexist", 0x8C05CBD4, drive, name);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  const Lookup found(drive, name);
  return carried::result(testing, found.index < 0 ? kNoFile : 0);
}

int32_t vmsfs_xfind(uint32_t drive, uint32_t buffer) {
  CARRIED_ENTRY("vmsfs_xfind", 0x8C05DF4C, drive, buffer);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  // The search needs room for a full record, but only the index it returns is used here.
  carried::StackFrame frame(dirinfo::kSize);
  const int32_t index = FUN_8c05edd2(drive, guest::sp);
  if (index < 0)
    return carried::result(testing, kNoFile);
  report_name(entry_at(drive, index), buffer);
  return carried::result(testing, 0);
}

// Passing 0 as the record leaves out the status and reports the name alone.
int32_t vmsfs_findfirst(uint32_t drive, uint32_t buffer) {
  CARRIED_ENTRY("vmsfs_findfirst", 0x8C05CCAC, drive, buffer);
  return carried::result(testing, find(drive, buffer, 0, true));
}

// Goes on from the cursor that an earlier find left on this drive. The plain and _ex forms share
// it, so they can be mixed in one listing.
int32_t vmsfs_findnext(uint32_t drive, uint32_t buffer) {
  CARRIED_ENTRY("vmsfs_findnext", 0x8C05CE20, drive, buffer);
  return carried::result(testing, find(drive, buffer, 0, false));
}

int32_t vmsfs_findfirst_ex(uint32_t drive, uint32_t buffer, uint32_t record) {
  CARRIED_ENTRY("vmsfs_findfirst_ex", 0x8C05CF8A, drive, buffer, record);
  return carried::result(testing, find(drive, buffer, record, true));
}

int32_t vmsfs_findnext_ex(uint32_t drive, uint32_t buffer, uint32_t record) {
  CARRIED_ENTRY("vmsfs_findnext_ex", 0x8C05D1A2, drive, buffer, record);
  return carried::result(testing, find(drive, buffer, record, false));
}

// Writes a file's block numbers to list and returns its directory index. The drive is not checked
// here, so it must already be mounted with its FAT and directory loaded.
int32_t FUN_8c060430(uint32_t drive, uint32_t name, uint32_t list) {
  CARRIED_ENTRY("FUN_8c060430", 0x8C060430, drive, name, list);
  const Lookup found(drive, name);
  if (found.index < 0)
    return carried::result(testing, kNoFile);
  uint32_t b = word(found.info + dirinfo::kFirstBlock);
  guest::write16(list, static_cast<uint16_t>(b));
  const uint32_t size = word(found.info + dirinfo::kBlocks);
  // The loop stores one value more than the file has blocks, the last being the link of the final
  // block. A file on 199 and 198 gives 199, 198, 0xFFFA, so list needs 2 * (blocks + 1) bytes,
  // here 6.
  for (uint32_t k = 1; k <= size; ++k) {
    b = FUN_8c05f3ac(drive, b);
    guest::write16(list + 2 * k, static_cast<uint16_t>(b));
  }
  // The chain is checked after the list is filled, so a negative result can come with values
  // already written; they should not be used then.
  if (const int32_t r = FUN_8c05f5ec(drive, name); r < 0)
    return carried::result(testing, r);
  return carried::result(testing, found.index);
}

} // namespace game
