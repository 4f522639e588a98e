// The file system's volume layer: the device type and the per-drive work
// areas with their buffers, the media check, and bringing a card into use
// (mount, connect, format) and out of it, with the drive checks every
// operation makes first.
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

// Keeps one work area per drive and takes a card from first contact to a root block, FAT and
// directory held in guest memory. vmsfs_init chooses between two ways. With a buffer, the drives
// get their memory at once and vmsfs_mount reads the media record itself. Without one,
// vmsfs_connect tells how large a buffer the card needs, vmsfs_setwork hands it over, and
// vmsfs_mount passes on to vmsfs_mount2. Both ways end in FUN_8c05f3f0, which fills the buffers.
// The configured, connected, mounted and loaded flags in the work area are the state these steps
// share.
constexpr int32_t kNoCard = -255, kBadSetup = -256, kUnformatted = -253, kUnsupported = -125, kRootUnwritable = -127,
                  kBadBlock = -192, kFailed = -65536;
// Indexed by mode, which FUN_8c05f948 derives from the size of the card: mode 0 is a card of 256
// blocks and takes a work buffer of 15 blocks, mode 3 is one of 2048 blocks and takes 122.
constexpr uint32_t kWorkBlocks[4] = {15, 33, 65, 122};

void fill(uint32_t at, uint8_t value, uint32_t count) { memset(gptr<unsigned char>(at), value, count); }

// Accepts only the exact sizes in kWorkBlocks: 33 gives mode 1, while 34 gives -1, which the two
// init functions turn into kBadSetup.
int32_t mode_of(uint32_t blocks) {
  for (int32_t mode = 0; mode < 4; ++mode)
    if (blocks == kWorkBlocks[mode])
      return mode;
  return -1;
}
uint32_t fat_blocks(uint32_t mode) { return word(kFatBlocksByMode + 4 * mode); }
uint32_t dir_blocks(uint32_t mode) { return word(kDirBlocksByMode + 4 * mode) & 0xFFFF; }
uint32_t device_type() { return word(kDeviceTypeAddress); }
// 0 means that vmsfs_init was given a buffer for its drives, 1 that vmsfs_setwork gives a drive
// its buffer later.
uint32_t work_mode() { return word(device_type() + devtype::kWorkMode); }

// Hands a drive its buffer: a head, the root block, the FAT, the directory.
void set_up_drive(uint32_t drive, uint32_t base, uint32_t fat_count, uint32_t dir_count) {
  const uint32_t area = work_area(drive);
  guest::write8(area + work::kConfigured, 1);
  guest::write16(area + work::kDrive, static_cast<uint16_t>(drive));
  put(area + work::kMedia, kMediaRecords + media::kSize * drive);
  // The new buffers hold nothing from the card yet, so the next FUN_8c05f3f0 has to read all three
  // parts.
  for (const uint32_t loaded : {work::kRootLoaded, work::kFatLoaded, work::kDirLoaded})
    guest::write8(area + loaded, 0);
  put(area + work::kBase, base);
  // From base come 32 head bytes, 512 bytes of root block, the FAT at 544 and then the directory.
  // With two FAT blocks the directory starts at base + 1568.
  put(area + work::kRoot, base + 32);
  put(area + work::kFat, base + 544);
  put(area + work::kDirectory, base + fat_count * 512 + 544);
  // vmsfs_setwork needs both flags set, so it raises them after this function has returned.
  guest::write8(area + work::kMounted, 0);
  guest::write8(area + work::kConnected, 0);
  guest::write16(area + work::kRootBlocks, 1);
  guest::write16(area + work::kFatBlocks, static_cast<uint16_t>(fat_count));
  guest::write16(area + work::kDirBlocks, static_cast<uint16_t>(dir_count));
  guest::write16(area + work::kHeadBytes, 32);
  fill(area + work::kFileArea, 0, 16);
  fill(area + work::kDirty, 0, 256);
  // The letters fill parts that have not been read. 'S' is 0x53 and not 0x55, so an unread root
  // block fails the test in vmsfs_isformat.
  fill(base, 'G', 32);
  fill(base + 32, 'S', 512);
  fill(base + 544, 'F', 512 * fat_count);
  fill(base + 544 + 512 * fat_count, 'D', 512 * dir_count);
}

void copy_user_blocks(uint32_t drive) {
  const uint32_t m = media_of(drive);
  put(m + media::kUserBlocksCopy, word(m + media::kUserBlocks));
}

// The checks before an operation on a mounted card, as many as it makes.
int32_t configured(uint32_t drive) { return work_byte(drive, work::kConfigured) != 0 ? 0 : kNoCard; }
// A card that is gone is also unmounted here, which drops the loaded flags, so old buffers do not
// pass for the contents of the next card.
int32_t still_there(uint32_t drive) {
  if (vmsio_isready(drive) != 0)
    return 0;
  vmsfs_unmount(drive);
  return kNoCard;
}
// The driver and the work area must both hold the card as mounted; either one alone is not enough.
int32_t mounted(uint32_t drive) {
  return vmsio_ismount(drive) != 0 && work_byte(drive, work::kMounted) != 0 ? 0 : kNoCard;
}
// Reports step 1 of the total and moves the counter on. set_up_progress has to run first, because
// it sets the counter to 1 and supplies the total.
void first_progress(uint32_t drive) {
  const uint32_t area = work_area(drive);
  const uint32_t step = word(area + work::kProgressStep);
  put(area + work::kProgressStep, step + 1);
  vmsfs_c_progress(drive, word(kRunningCommands + command::kSize * drive), 1, word(area + work::kProgressTotal));
}

void clear_loaded(uint32_t drive) {
  for (const uint32_t loaded : {work::kRootLoaded, work::kFatLoaded, work::kDirLoaded})
    set_work_byte(drive, loaded, 0);
}

// Fills the media record, then has FUN_8c05f948 test it and derive the mode. A record that cannot
// be read drops the connected and mounted flags; one that is read but refused gives kUnsupported
// and leaves the flags as they were.
int32_t read_media(uint32_t drive) {
  if (vmsfs_mediainfo_retry(drive, media_of(drive)) < 0) {
    set_work_byte(drive, work::kConnected, 0);
    set_work_byte(drive, work::kMounted, 0);
    return kNoCard;
  }
  if (FUN_8c05f948(work_area(drive)) < 0)
    return kUnsupported;
  copy_user_blocks(drive);
  return 0;
}

} // namespace

namespace backup {

// The first check that fails decides the result. vmsfs_isformat comes last because it looks into
// the root buffer, whose address only a configured drive has.
int32_t drive_checks(uint32_t drive) {
  for (const auto check : {configured, still_there, mounted})
    if (const int32_t r = check(drive); r < 0)
      return r;
  return vmsfs_isformat(drive) < 0 ? kUnformatted : 0;
}

// The row follows the mode in the work area, which vmsfs_unmount sets back to 0, and the column
// follows the operation, four bytes each.
uint32_t progress_word(uint32_t drive, uint32_t operation) {
  return word(kProgressTable + kProgressRow * work_word(drive, work::kMode) + 4 * operation);
}

// With tenth set the total is divided as a whole number, so 256 becomes 25. vmsfs_format asks for
// this when its full argument is 0.
void set_up_progress(uint32_t drive, uint32_t operation, bool tenth) {
  const uint32_t total = progress_word(drive, operation);
  put(work_area(drive) + work::kProgressStep, 1);
  put(work_area(drive) + work::kProgressTotal, tenth ? total / 10 : total);
}

BankLock::BankLock(uint32_t drive, uint32_t lock) : drive_(drive), saved_(guest::sp) {
  // vmsfs_getbankinfo returns without writing the word when the drive is not configured or not
  // mounted, so the zero gives restore a defined value to hand back.
  put(saved_, 0);
  vmsfs_getbankinfo(drive, 0, saved_);
  vmsfs_lockbank(drive, lock);
}

void BankLock::restore() { vmsfs_lockbank(drive_, word(saved_)); }

} // namespace backup

// Bits 0 to 7 of mask choose the drives, so a mask of 0x03 counts two. A buffer of 0 leaves the
// drives unconfigured until vmsfs_setwork is called for them.
int32_t vmsfs_init(uint32_t blocks, uint32_t mask, uint32_t buffer) {
  CARRIED_ENTRY("vmsfs_init", 0x8C05A55C, blocks, mask, buffer);
  // This comes first because vmsfs_setdevicetype and the two work functions below reach the record
  // through this pointer.
  put(kDeviceTypeAddress, kDeviceType);
  fill(kDamage, 0, 4 * kDrives);
  fill(kDeviceType, 0, devtype::kSize);
  fill(kWorkAreas, 0, work::kSize * kDrives);
  vmsfs_setdevicetype(0);
  put(kDriveCount, 0);
  for (uint32_t n = 0; n < 8; ++n)
    if (mask & (1u << n))
      put(kDriveCount, word(kDriveCount) + 1);
  if (buffer != 0) {
    vmsfs_init_work_normal(blocks, mask, buffer);
    put(kDeviceType + devtype::kWorkMode, 0);
  } else {
    vmsfs_init_work_new(blocks);
    put(kDeviceType + devtype::kWorkMode, 1);
  }
  put(kHandleCount, 8);
  put(kHandleStatus, 0);
  vmsfs_setretry(10);
  fill(kHandles, 0, kHandleSize * 8);
  vmsio_init();
  return carried::result(testing, 0);
}

// Records the mode and nothing else. No work area is touched, so configured() goes on failing
// until vmsfs_setwork provides a buffer.
int32_t vmsfs_init_work_new(uint32_t blocks) {
  CARRIED_ENTRY("vmsfs_init_work_new", 0x8C05A690, blocks);
  const int32_t mode = mode_of(blocks);
  if (mode < 0)
    return carried::result(testing, kBadSetup);
  put(device_type() + devtype::kMode, static_cast<uint32_t>(mode));
  return carried::result(testing, 0);
}

// Cuts one buffer into equal pieces for the drives in mask, lowest drive first. With 15 blocks a
// piece is 15 * 512 + 32 = 7712 bytes, so the second chosen drive starts 7712 bytes after the
// first. The caller must supply that much for each chosen drive.
int32_t vmsfs_init_work_normal(uint32_t blocks, uint32_t mask, uint32_t buffer) {
  CARRIED_ENTRY("vmsfs_init_work_normal", 0x8C05A6FA, blocks, mask, buffer);
  const int32_t mode = mode_of(blocks);
  if (mode < 0)
    return carried::result(testing, kBadSetup);
  put(device_type() + devtype::kMode, static_cast<uint32_t>(mode));
  const uint32_t f = fat_blocks(static_cast<uint32_t>(mode)), d = dir_blocks(static_cast<uint32_t>(mode));
  uint32_t base = buffer;
  for (uint32_t drive = 0; drive < kDrives; ++drive) {
    if (!(mask & (1u << drive)))
      continue;
    set_up_drive(drive, base, f, d);
    base += blocks * 512 + 32;
  }
  return carried::result(testing, 0);
}

// The mode must already be in the work area from vmsfs_connect, because it decides how many FAT
// and directory blocks the buffer has to hold.
int32_t vmsfs_setwork(uint32_t drive, uint32_t buffer, uint32_t size) {
  CARRIED_ENTRY("vmsfs_setwork", 0x8C05A950, drive, buffer, size);
  const uint32_t mode = work_word(drive, work::kMode);
  if (work_mode() != 1 || buffer == 0 || mode >= 4)
    return carried::result(testing, kBadSetup);
  const uint32_t f = fat_blocks(mode), d = dir_blocks(mode);
  // Head and root block take 544 bytes and the rest 512 a block: if f + d is 14, the least size is
  // 7712.
  if (size < (f + d) * 512 + 544)
    return carried::result(testing, kBadSetup);
  set_up_drive(drive, buffer, f, d);
  copy_user_blocks(drive);
  // These follow set_up_drive, which clears both flags. The next mount then finds a mounted drive
  // with nothing loaded.
  set_work_byte(drive, work::kMounted, 1);
  set_work_byte(drive, work::kConnected, 1);
  return carried::result(testing, 0);
}

// Takes the buffer away from the drive: the configured flag falls with the rest, so the checks
// give kNoCard until the next vmsfs_setwork. The mode is zeroed too, so vmsfs_connect has to run
// again before that buffer can be sized for the card.
int32_t vmsfs_resetwork(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_resetwork", 0x8C05A900, drive);
  fill(work_area(drive), 0, work::kSize);
  // FUN_8c05f948 finds the media record through this pointer, so it must survive the wipe.
  put(work_area(drive) + work::kMedia, kMediaRecords + media::kSize * drive);
  return carried::result(testing, 0);
}

// With the work areas zeroed, configured() refuses the drives from here on.
int32_t vmsfs_exit() {
  CARRIED_ENTRY("vmsfs_exit", 0x8C05AB42);
  fill(kWorkAreas, 0, work::kSize * kDrives);
  vmsio_exit();
  return carried::result(testing, 0);
}

// Asks the driver alone, whatever the work areas say. Bit n of the result stands for drive n.
uint32_t vmsfs_isready() {
  CARRIED_ENTRY("vmsfs_isready", 0x8C05AB72);
  uint32_t mask = 0;
  for (uint32_t drive = 0; drive < kDrives; ++drive)
    if (vmsio_isready(drive) != 0)
      mask |= 1u << drive;
  return carried::result(testing, mask);
}

// The work area's flag counts only while the driver also holds the card as mounted, so a flag left
// over from a removed card reads as 0.
int32_t vmsfs_ismount(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_ismount", 0x8C05ABC4, drive);
  return carried::result(testing,
                         vmsio_ismount(drive) != 0 ? static_cast<int32_t>(work_byte(drive, work::kMounted)) : 0);
}

// Only the lowest bit of type counts, so 2 selects type 0. The type and the two word routine
// addresses are changed together so that they always agree.
void vmsfs_setdevicetype(uint32_t type) {
  CARRIED_ENTRY("vmsfs_setdevicetype", 0x8C05A50C, type);
  const uint32_t record = device_type();
  put(record + devtype::kType, type & 1);
  put(record + devtype::kGetWord, (type & 1) != 0 ? kGetWordBig : kGetWordLittle);
  put(record + devtype::kSetWord, (type & 1) != 0 ? kSetWordBig : kSetWordLittle);
}

// Refuses a media record whose numbers would lead outside the card or past the drive's buffers. On
// success it also leaves the mode in the work area, which later sizes the buffers and picks the
// progress totals.
int32_t FUN_8c05f948(uint32_t area) {
  CARRIED_ENTRY("FUN_8c05f948", 0x8C05F948, area);
  const uint32_t m = word(area + work::kMedia);
  const int32_t last = sword(m + media::kLastBlock);
  // The values are signed, so a word with its top bit set is negative and refused. The FAT and the
  // directory must start below the last block, which belongs to the root; the two fields tested
  // with inclusive may name that block.
  const auto within = [&](uint32_t field, bool inclusive) {
    const int32_t v = sword(m + field);
    return v >= 0 && (inclusive ? v <= last : v < last);
  };
  if (last < 1 || last > 2047 || sword(m + media::kRoot) != last)
    return carried::result(testing, -1);
  if (!within(media::kFatStart, false) || !within(media::kDirStart, false))
    return carried::result(testing, -1);
  if (!within(media::kWord20, true) || !within(media::kWord56, true))
    return carried::result(testing, -1);
  // Only in work mode 0 is the buffer already fixed, so the card's FAT and directory must fit into
  // it. In work mode 1 vmsfs_setwork checks the size later.
  if (work_mode() == 0 && (guest::read16(area + work::kFatBlocks) < word(m + media::kFatSize) ||
                           guest::read16(area + work::kDirBlocks) < word(m + media::kDirSize)))
    return carried::result(testing, -1);
  // A last block of 255 gives mode 0, 511 mode 1, 1023 mode 2 and 2047 mode 3. One of 300 matches
  // no size and is refused.
  for (uint32_t mode = 0; mode < 4; ++mode)
    if (static_cast<uint32_t>(last) + 1 == 256u << mode) {
      put(area + work::kMode, mode);
      return carried::result(testing, 0);
    }
  return carried::result(testing, -1);
}

int32_t vmsfs_mount(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_mount", 0x8C05AC14, drive);
  if (work_mode() == 1)
    return carried::result(testing, vmsfs_mount2(drive));
  if (configured(drive) < 0)
    return carried::result(testing, kNoCard);
  set_up_progress(drive, progress::kMount);
  first_progress(drive);
  if (const int32_t r = read_media(drive); r < 0)
    return carried::result(testing, r);
  // Both flags must be up before FUN_8c05f3f0, because it calls vmsfs_isformat, which refuses a
  // drive that is not marked as mounted.
  set_work_byte(drive, work::kConnected, 1);
  set_work_byte(drive, work::kMounted, 1);
  // The card may have changed since the last mount, so nothing in the buffers may still count as
  // loaded.
  clear_loaded(drive);
  return carried::result(testing, FUN_8c05f3f0(drive));
}

// Reads no media record: it relies on vmsfs_connect for that and on vmsfs_setwork for the buffer
// and the flags. Parts whose loaded flag is still set are not read again.
int32_t vmsfs_mount2(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_mount2", 0x8C05AEFA, drive);
  if (configured(drive) < 0)
    return carried::result(testing, kNoCard);
  set_up_progress(drive, progress::kMount);
  first_progress(drive);
  return carried::result(testing, FUN_8c05f3f0(drive));
}

// Makes no configured check and sets the media pointer itself, because the drive may not have a
// buffer yet. On success it returns the buffer blocks the card needs, for example 33 for a card of
// 512 blocks.
int32_t vmsfs_connect(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_connect", 0x8C05AD78, drive);
  put(work_area(drive) + work::kMedia, kMediaRecords + media::kSize * drive);
  set_up_progress(drive, progress::kConnect);
  first_progress(drive);
  if (const int32_t r = read_media(drive); r < 0)
    return carried::result(testing, r);
  // A trial read into a block set aside for it, as the drive's own buffer may not exist. The
  // connected flag is raised only if the read succeeds.
  if (vmsio_block_read(drive, 0, kConnectBlock) < 0)
    return carried::result(testing, kNoCard);
  set_work_byte(drive, work::kConnected, 1);
  clear_loaded(drive);
  const uint32_t mode = work_word(drive, work::kMode);
  return carried::result(testing, mode < 4 ? static_cast<int32_t>(kWorkBlocks[mode]) : kUnsupported);
}

// Changes only the work area. The buffer stays with the drive, so configured() still passes
// afterwards.
int32_t vmsfs_unmount(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_unmount", 0x8C05AFC0, drive);
  if (configured(drive) < 0)
    return carried::result(testing, kNoCard);
  set_work_byte(drive, work::kConnected, 0);
  set_work_byte(drive, work::kMounted, 0);
  clear_loaded(drive);
  put(work_area(drive) + work::kMode, 0);
  return carried::result(testing, 0);
}

// Judges the root block in memory and does not read it from the card, so FUN_8c05eeaa must have
// filled the buffer before. A formatted card has 0x55 in all of the first 16 bytes.
int32_t vmsfs_isformat(uint32_t drive) {
  CARRIED_ENTRY("vmsfs_isformat", 0x8C05E048, drive);
  for (const auto check : {configured, still_there, mounted})
    if (check(drive) < 0)
      return carried::result(testing, kNoCard);
  const uint32_t root_buffer = work_word(drive, work::kRoot);
  for (uint32_t i = 0; i < 16; ++i)
    if (guest::read8(root_buffer + i) != 0x55) {
      // Without the mark, the FAT and directory in memory count for nothing, and a later load must
      // read them again.
      set_work_byte(drive, work::kFatLoaded, 0);
      set_work_byte(drive, work::kDirLoaded, 0);
      return carried::result(testing, kUnformatted);
    }
  // FUN_8c05f3f0 sets the damage word when the FAT or directory fails to load, so a card with a
  // good mark can still be reported as unformatted.
  return carried::result(testing, word(kDamage + 4 * drive) != 0 ? kUnformatted : 0);
}

// Copies all 32 label bytes as they stand and adds no terminator, so destination needs room for 32
// bytes.
int32_t vmsfs_getvolume(uint32_t drive, uint32_t destination) {
  CARRIED_ENTRY("vmsfs_getvolume", 0x8C05E144, drive, destination);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  const uint32_t label = work_word(drive, work::kRoot) + root::kLabel;
  for (uint32_t i = 0; i < 32; ++i)
    guest::write8(destination + i, guest::read8(label + i));
  return carried::result(testing, 0);
}

// Takes 32 bytes from label whatever they hold, so the source must be that long. The label shares
// its block with the mark and the layout, so the whole block is written back from the buffer.
int32_t FUN_8c05e238(uint32_t drive, uint32_t label) {
  CARRIED_ENTRY("FUN_8c05e238", 0x8C05E238, drive, label);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  const uint32_t root_buffer = work_word(drive, work::kRoot);
  fill(root_buffer + root::kLabel, 0, 32);
  memcpy(gptr<void>(root_buffer + root::kLabel), gptr<void>(label), 32);
  return carried::result(testing, vmsfs_write_retry(drive, media_word(drive, media::kRoot), root_buffer));
}

int32_t FUN_8c05bb9c(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05bb9c", 0x8C05BB9C, drive);
  if (const int32_t r = drive_checks(drive); r < 0)
    return carried::result(testing, r);
  const uint32_t f = media_word(drive, media::kFatSize);
  // This is the number of two-byte entries in the FAT: one FAT block with a block mask of 511
  // gives (1 + 511) / 2 = 256.
  const uint32_t entries = (f + f * media_word(drive, media::kBlockMask)) / 2;
  int32_t free_blocks = 0;
  for (uint32_t b = 0; b < entries; ++b)
    if (FUN_8c05f3ac(drive, b) == fat::kFree)
      ++free_blocks;
  return carried::result(testing, free_blocks);
}

// After a change that returns 0 the card is mounted again, and the mount's result is returned. Any
// other result is passed on without a mount.
int32_t vmsfs_changebank(uint32_t drive, uint32_t bank) {
  CARRIED_ENTRY("vmsfs_changebank", 0x8C060A0E, drive, bank);
  if (configured(drive) < 0 || mounted(drive) < 0)
    return carried::result(testing, kNoCard);
  const int32_t changed = vmsfs_bank_change_retry(drive, bank);
  return carried::result(testing, changed == 0 ? vmsfs_mount(drive) : changed);
}

int32_t vmsfs_lockbank(uint32_t drive, uint32_t lock) {
  CARRIED_ENTRY("vmsfs_lockbank", 0x8C060AB4, drive, lock);
  if (configured(drive) < 0 || mounted(drive) < 0)
    return carried::result(testing, kNoCard);
  return carried::result(testing, vmsfs_bank_lock_retry(drive, lock));
}

// When a check fails, nothing is written to locked. Callers that use the word afterwards therefore
// set it beforehand, as BankLock and vmsfs_format do.
int32_t vmsfs_getbankinfo(uint32_t drive, uint32_t bank, uint32_t locked) {
  CARRIED_ENTRY("vmsfs_getbankinfo", 0x8C06097C, drive, bank, locked);
  if (configured(drive) < 0 || mounted(drive) < 0)
    return carried::result(testing, kNoCard);
  return carried::result(testing, vmsfs_bank_info_retry(drive, bank, locked, 0));
}

int32_t FUN_8c05eeaa(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05eeaa", 0x8C05EEAA, drive);
  return carried::result(testing,
                         vmsfs_read_retry(drive, media_word(drive, media::kRoot), work_word(drive, work::kRoot)));
}

// The FAT is read as consecutive blocks, so it needs no chain to be followed. The first failed
// read ends the load and leaves the rest of the buffer as it was.
int32_t FUN_8c05ef28(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05ef28", 0x8C05EF28, drive);
  const uint32_t first = media_word(drive, media::kFatStart), fat_buffer = work_word(drive, work::kFat);
  for (uint32_t i = 0; i < media_word(drive, media::kFatSize); ++i)
    if (const int32_t r = vmsfs_read_retry(drive, first + i, fat_buffer + 512 * i); r < 0)
      return carried::result(testing, r);
  return carried::result(testing, 0);
}

// Follows the directory's chain through the FAT, so FUN_8c05ef28 must have run first. The blocks
// may be scattered on the card but land one after another in the buffer. The count from the media
// record limits the walk, so even a chain that loops comes to an end.
int32_t FUN_8c05e7c8(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05e7c8", 0x8C05E7C8, drive);
  const uint32_t directory = work_word(drive, work::kDirectory);
  uint32_t block = media_word(drive, media::kDirStart) & 0xFFFF;
  for (uint32_t i = 0; i < media_word(drive, media::kDirSize); ++i) {
    if (const int32_t r = vmsfs_read_retry(drive, block, directory + 512 * i); r < 0)
      return carried::result(testing, r);
    const uint32_t next = FUN_8c05f3ac(drive, block);
    if (next == fat::kEnd)
      break;
    block = next;
  }
  return carried::result(testing, 0);
}

// A result of 0 does not mean that the card can be used: an unformatted or damaged card gives 0 as
// well, which keeps it mounted so that vmsfs_format can run on it. vmsfs_isformat has to be asked
// afterwards.
int32_t FUN_8c05f3f0(uint32_t drive) {
  CARRIED_ENTRY("FUN_8c05f3f0", 0x8C05F3F0, drive);
  put(kDamage + 4 * drive, 0);
  if (work_byte(drive, work::kRootLoaded) == 0)
    if (const int32_t r = FUN_8c05eeaa(drive); r < 0)
      return carried::result(testing, r);
  if (vmsfs_isformat(drive) < 0)
    return carried::result(testing, 0);
  // The FAT is loaded first because the directory loader finds its blocks through it.
  for (const auto& [loaded, load] :
       {std::pair{work::kFatLoaded, &FUN_8c05ef28}, std::pair{work::kDirLoaded, &FUN_8c05e7c8}}) {
    if (work_byte(drive, loaded) != 0)
      continue;
    const int32_t r = load(drive);
    // kFailed is taken as damage to the card's contents, so the mount succeeds and the damage word
    // makes vmsfs_isformat answer kUnformatted. Other failures go back to the caller.
    if (r == kFailed) {
      put(kDamage + 4 * drive, 1);
      return carried::result(testing, 0);
    }
    if (r < 0)
      return carried::result(testing, r);
  }
  // The flags rise together, once all parts are in memory.
  set_work_byte(drive, work::kRootLoaded, 1);
  set_work_byte(drive, work::kFatLoaded, 1);
  set_work_byte(drive, work::kDirLoaded, 1);
  return carried::result(testing, 0);
}

// Writes the whole directory from memory and returns -252 when no free block can be found. w1 and
// w2 have no effect on the work.
int32_t FUN_8c05e86c(uint32_t drive, uint32_t w1, uint32_t w2) {
  CARRIED_ENTRY("FUN_8c05e86c", 0x8C05E86C, drive, w1, w2);
  const uint32_t start = media_word(drive, media::kDirStart), count = media_word(drive, media::kDirSize);
  const uint32_t directory = work_word(drive, work::kDirectory);
  // Free the old chain.
  uint32_t block = start;
  for (uint32_t k = 0; k < count; ++k) {
    // The link is read before the entry is freed, or the rest of the chain would be lost.
    const uint32_t entry = FUN_8c05f3ac(drive, block);
    FUN_8c05f354(drive, block, fat::kFree);
    if (entry == fat::kEnd || entry == fat::kFree)
      break;
    block = entry;
  }
  // Write the blocks anew, each on a block that takes the write.
  uint32_t current = start, new_start = start;
  for (uint32_t i = 0; i < count;) {
    const int32_t written = vmsfs_write_retry(drive, current, directory + 512 * i);
    if (written == kNoCard)
      return carried::result(testing, kNoCard);
    // A failure other than a missing card marks the block as bad, so the search for a free entry
    // does not offer it again. i stays as it is, so the same 512 bytes are tried on the spare
    // block.
    if (written < 0) {
      FUN_8c05f354(drive, current, fat::kBad);
      const int32_t spare = FUN_8c05b714(drive, fat::kFree);
      if (spare < 0)
        return carried::result(testing, -252);
      current = static_cast<uint32_t>(spare);
      continue;
    }
    if (i == 0)
      new_start = current;
    // Marked as the end before the next block is looked for: while its entry is still free, the
    // search could return this same block as its own successor.
    FUN_8c05f354(drive, current, fat::kEnd);
    if (i + 1 < count) {
      const int32_t next = FUN_8c05b714(drive, fat::kFree);
      if (next < 0)
        return carried::result(testing, -252);
      FUN_8c05f354(drive, current, static_cast<uint32_t>(next));
      current = static_cast<uint32_t>(next);
    }
    ++i;
  }
  if (new_start != start) {
    move_directory_start(drive, new_start);
    FUN_8c05f108(drive, 0, 0, 0);
    FUN_8c05eee8(drive, 0, 0, 0);
  }
  return carried::result(testing, 0);
}

// Needs a mounted card but not a formatted one, hence the separate checks in place of
// drive_checks. With full set, zeros are written over the blocks below the root; with 0, their FAT
// entries are reset without that pass.
int32_t vmsfs_format(uint32_t drive, uint32_t label, uint32_t icon, uint32_t time, uint32_t full) {
  CARRIED_ENTRY("vmsfs_format", 0x8C05B164, drive, label, icon, time, full);
  carried::StackFrame frame(8);
  if (configured(drive) < 0)
    return carried::result(testing, kNoCard);
  set_up_progress(drive, progress::kFormat, full == 0);
  if (mounted(drive) < 0)
    return carried::result(testing, kNoCard);
  const uint32_t saved_lock = guest::sp;
  put(saved_lock, 0);
  vmsfs_getbankinfo(drive, 0, saved_lock);
  vmsfs_lockbank(drive, 1);
  // The exits after this point go through here, so that the bank gets back the lock state saved
  // above.
  const auto unlock = [&](int32_t result) {
    vmsfs_lockbank(drive, word(saved_lock));
    return carried::result(testing, result);
  };
  const uint32_t root_buffer = work_word(drive, work::kRoot);
  // The root is wiped on the card before anything else, so a format that is cut short leaves no
  // 0x55 mark and the card reads as unformatted. The write also tests the root's block, which has
  // a fixed place: if it is bad, the format ends with kRootUnwritable.
  fill(root_buffer, 0, 512);
  if (const int32_t r = vmsfs_write_retry(drive, media_word(drive, media::kRoot), root_buffer); r < 0)
    return unlock(r == kBadBlock ? kRootUnwritable : kNoCard);
  if (const int32_t r = read_media(drive); r < 0)
    return unlock(r);

  fill(root_buffer + root::kLabel, ' ', 32);
  memcpy(gptr<void>(root_buffer + root::kLabel), gptr<void>(label), 32);
  FUN_8c05f79c(root_buffer + root::kStamp, time);
  guest::write8(root_buffer + root::kIcon, static_cast<uint8_t>(icon));
  guest::write8(root_buffer + root::kIcon + 1, 0);
  // Pairs offsets in the root block with the media fields copied to them, so the card carries its
  // own layout.
  const struct {
    uint32_t offset, field;
  } fields[] = {{66, media::kPartition}, {64, media::kLastBlock}, {74, media::kDirStart},   {70, media::kFatStart},
                {76, media::kDirSize},   {72, media::kFatSize},   {80, media::kUserBlocks}, {82, media::kSpareBlocks},
                {84, media::kWord20},    {86, media::kWord56},    {68, media::kRoot}};
  for (const auto& f : fields)
    set_word(root_buffer, f.offset, media_word(drive, f.field));

  const uint32_t zeros = kZeroBlocks + 512 * drive;
  fill(zeros, 0, 512);
  // The loop stops short of the last block, which is the root. Without full, written stays 0 and
  // the block is marked free untested; with full, a block that answers kBadBlock is marked bad.
  for (uint32_t b = 0; b < media_word(drive, media::kLastBlock); ++b) {
    const int32_t written = full != 0 ? vmsfs_write_retry(drive, b, zeros) : 0;
    if (written == kNoCard)
      return unlock(kNoCard);
    FUN_8c05f354(drive, b, written == kBadBlock ? fat::kBad : fat::kFree);
  }
  fill(work_word(drive, work::kDirectory), 0, 512 * media_word(drive, media::kDirSize));
  FUN_8c05e86c(drive, 0, 0);
  // The root and FAT blocks get an end mark, so they do not count as free and are not handed out
  // to files.
  FUN_8c05f354(drive, media_word(drive, media::kRoot), fat::kEnd);
  for (uint32_t i = 0; i < media_word(drive, media::kFatSize); ++i)
    FUN_8c05f354(drive, media_word(drive, media::kFatStart) + i, fat::kEnd);
  FUN_8c05f108(drive, 0, 0, 0);
  // The mark goes on after the directory and FAT steps, so a format stopped before this point is
  // not taken for a finished one.
  fill(root_buffer + root::kMark, 0x55, 16);
  vmsfs_write_retry(drive, media_word(drive, media::kRoot), root_buffer);
  // With the mark wiped in memory and the loaded flags down, the load below has to go by what the
  // card returns and not by this copy.
  fill(root_buffer + root::kMark, 0, 16);
  clear_loaded(drive);
  return unlock(FUN_8c05f3f0(drive));
}

} // namespace game
