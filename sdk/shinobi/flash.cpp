// The flash manager: fixed-size records in 64-byte blocks of one flash
// partition, each new version appended to the next free block and marked in a
// bitmap, the partition erased and rewritten with the newest versions when it
// is full; requests are queued and carried out by a polled server. The whole
// partition is imaged in the caller's work buffer.
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/bios.h"

namespace game {

namespace {

using namespace shinobi;

// The unit of header, records and bitmap alike.
constexpr uint32_t kBlock = 64;
// What the number field of an erased block reads as. It marks an empty slot in the work buffer and
// the end of the written blocks in the flash.
constexpr uint32_t kNeverWritten = 0xFFFF;
// All are negative, which leaves 0 for success and 1 for a write that needs another server call.
enum : int32_t {
  kReadFailed = -1,
  kWriteShort = -2,
  kEraseFailed = -3,
  kBadCrc = -4,
  kBadBlock = -5,
  kBadMode = -6,
  kBadPartition = -7,
  kNoHeader = -8,
  kPending = -9,
  kFull = -10,
  kNotStarted = -11,
};

// Fields of the control record at c.
struct Control {
  // Just the record's address: each accessor reads guest memory afresh, so a changed field is seen
  // at once.
  uint32_t c;
  uint32_t offset() const { return guest::read32(c + kFmOffset); }
  uint32_t size() const { return guest::read32(c + kFmSize); }
  uint32_t work() const { return guest::read32(c + kFmWork); }
  int32_t used() const { return static_cast<int32_t>(guest::read32(c + kFmUsed)); }
  int32_t data_blocks() const { return static_cast<int32_t>(guest::read32(c + kFmData)); }
  int32_t bitmap_blocks() const { return static_cast<int32_t>(guest::read32(c + kFmBitmap)); }
  int16_t mode() const { return static_cast<int16_t>(guest::read16(c + kFmMode)); }
  uint32_t block_buffer() const { return c + kFmBlockBuffer; }
  // Slots are indexed by record number, after the image of the header block: n = 2 is at work +
  // 192.
  uint32_t slot(uint32_t n) const { return work() + kBlock + kBlock * n; }
  // Follows the last slot, as the bitmap follows the last data block in the flash.
  uint32_t bitmap() const { return work() + kBlock + kBlock * static_cast<uint32_t>(data_blocks()); }
  // Indexed by position in order of writing, not by record number; the number is stored inside the
  // block.
  uint32_t flash_block(uint32_t position) const { return offset() + kBlock + kBlock * position; }
  uint32_t bitmap_bytes() const { return kBlock * static_cast<uint32_t>(bitmap_blocks()); }
  uint32_t bitmap_flash() const { return flash_block(static_cast<uint32_t>(data_blocks())); }
};

uint32_t manager() { return guest::read32(kFmManager); }

// The checksum covers the first 62 bytes and is kept in the last two.
bool crc_holds(uint32_t block) { return fmcalccrc(62, gptr<unsigned char>(block)) == guest::read16(block + 62); }

bool flash_read(uint32_t offset, uint32_t destination, uint32_t length) {
  return static_cast<int32_t>(syBtFlRead(offset, gptr<uint8_t>(destination), length)) != -1;
}

bool flash_write(uint32_t offset, uint32_t source, uint32_t length) {
  // A short count is a failure, even if part of the data was written.
  return syBtFlWrite(offset, gptr<const uint8_t>(source), length) == length;
}

int32_t queue(int32_t request, int32_t block, uint32_t buffer) {
  const uint32_t c = manager();
  if (c == 0)
    return kNotStarted;
  // One request at a time: a second is refused until fmMngExecServer has cleared the first.
  if (guest::read32(c + kFmRequest) != 0)
    return kPending;
  if (block < 0 || block >= Control{c}.data_blocks())
    return kBadBlock;
  guest::write32(c + kFmRequest, static_cast<uint32_t>(request));
  // 2 means waiting; the server turns it into 1 for success or 3 for failure.
  guest::write32(c + kFmStatus, 2);
  guest::write32(c + kFmBlock, static_cast<uint32_t>(block));
  // Only the address is kept, so the caller's 60 bytes must stay valid until the server has
  // finished.
  guest::write32(c + kFmRecord, buffer);
  // A write starts with the append phase; reads do not use the phase.
  if (request == 2)
    guest::write32(c + kFmPhase, 0);
  return 0;
}

// Rewrites the bitmap in the work buffer and writes it to the flash.
bool write_bitmap(const Control& k, int32_t used) {
  // A larger count only turns 1 bits into 0, a change that flash accepts without an erase.
  FUN_8c04b820(used, gptr<unsigned char>(k.bitmap()), static_cast<uint32_t>(k.bitmap_blocks()));
  return flash_write(k.bitmap_flash(), k.bitmap(), k.bitmap_bytes());
}

} // namespace

// Sets up the control record, checks the header and loads the newest records. The work buffer must
// hold as many bytes as the partition.
int32_t fmMngInit(int32_t partition, raw_word<unsigned int, float> work) {
  CARRIED_ENTRY("fmMngInit", 0x8C04BBE0, partition, work);
  if (partition < 1 || partition > 4)
    return carried::result(testing, kBadPartition);
  const uint32_t c = kFmControl;
  // Set before the flash is looked at, so that after kNoHeader the caller can go on to
  // fmMngFormat.
  guest::write32(kFmManager, c);
  carried::StackFrame frame(8);
  const uint32_t info = frame.top() - 8;
  syBtFlGetInfo(partition, gptr<uint32_t>(info));
  const uint32_t offset = guest::read32(info), size = guest::read32(info + 4);
  guest::write16(c + kFmPartition, static_cast<uint16_t>(partition));
  guest::write32(c + kFmOffset, offset);
  guest::write32(c + kFmSize, size);
  guest::write32(c + kFmWork, work.bits);
  // One bitmap block has 512 bits, one for each 64-byte block, and so covers 0x8000 bytes; the sum
  // rounds up. A size of 0x8000 gives 1 bitmap block.
  const int32_t bitmap_blocks = static_cast<int32_t>(size + 0x7FFF) >> 15;
  guest::write32(c + kFmBitmap, static_cast<uint32_t>(bitmap_blocks));
  // The header takes one block too: 0x8000 bytes are 512 blocks, less 1 and 1, leaving 510 for
  // data.
  guest::write32(c + kFmData, static_cast<uint32_t>((static_cast<int32_t>(size) >> 6) - bitmap_blocks - 1));
  for (uint32_t field : {kFmRequest, kFmStatus, kFmError})
    guest::write32(c + field, 0);
  const Control k{c};
  if (!flash_read(offset, k.block_buffer(), kBlock))
    return carried::result(testing, kReadFailed);
  // Signed, so an erased byte 0xFF reads as -1 and fails the mode test below.
  const auto mode = static_cast<int8_t>(guest::read8(k.block_buffer() + 17));
  guest::write16(c + kFmMode, static_cast<uint16_t>(static_cast<int16_t>(mode)));
  // The header holds the magic bytes, the partition number at 16 and the mode at 17, and each must
  // match.
  if (thunk_FUN_8c04b798(gptr<char>(k.block_buffer()), gptr<char>(kFmMagic), 12) != 1 ||
      static_cast<int8_t>(guest::read8(k.block_buffer() + 16)) != partition || (mode != 0 && mode != 1))
    return carried::result(testing, kNoHeader);
  // Slots for which the flash has no record must read as kNeverWritten.
  FUN_8c04b7d4(gptr<unsigned char>(work.bits), static_cast<int32_t>(size));
  return carried::result(testing, FUN_8c04b8be(static_cast<int32_t>(c)));
}

int32_t fmMngFormat(int32_t mode) {
  CARRIED_ENTRY("fmMngFormat", 0x8C04BCE4, mode);
  const uint32_t c = manager();
  if (c == 0)
    return carried::result(testing, kNotStarted);
  // The cast turns negative modes into large numbers, so one comparison rejects them as well.
  if (static_cast<uint32_t>(mode) > 1)
    return carried::result(testing, kBadMode);
  const Control k{c};
  // From here on the old records are gone from the flash.
  if (syBtFlDeleteSct(k.offset()) != 0)
    return carried::result(testing, kEraseFailed);
  thunk_FUN_8c04b7ca(gptr<unsigned char>(kFmMagic), gptr<unsigned char>(k.block_buffer()), 16);
  guest::write8(k.block_buffer() + 16, static_cast<uint8_t>(guest::read16(c + kFmPartition)));
  guest::write8(k.block_buffer() + 17, static_cast<uint8_t>(mode));
  guest::write16(c + kFmMode, static_cast<uint16_t>(mode));
  // Only the 18 bytes in use are written; the rest of the header block stays erased.
  if (!flash_write(k.offset(), k.block_buffer(), 18))
    return carried::result(testing, kWriteShort);
  // Blanks the old image before it is loaded again from the fresh partition.
  FUN_8c04b7d4(gptr<unsigned char>(k.work()), static_cast<int32_t>(k.size()));
  return carried::result(testing, FUN_8c04b8be(static_cast<int32_t>(c)));
}

// Only queues the request; the buffer is filled by a later fmMngExecServer.
int32_t fmMngRead(int32_t block, raw_word<unsigned int, float> buffer) {
  CARRIED_ENTRY("fmMngRead", 0x8C04BD70, block, buffer);
  return carried::result(testing, queue(1, block, buffer.bits));
}

// The data is taken from the buffer when the server runs, not here, so it must not change before
// then.
int32_t fmMngWrite(int32_t block, raw_word<unsigned int, float> buffer) {
  CARRIED_ENTRY("fmMngWrite", 0x8C04BDAC, block, buffer);
  return carried::result(testing, queue(2, block, buffer.bits));
}

// Carries out one step of the queued request and returns the status. Must be called repeatedly
// until the status is no longer 2.
int32_t fmMngExecServer() {
  CARRIED_ENTRY("fmMngExecServer", 0x8C04BDEC);
  const uint32_t c = manager();
  if (c == 0)
    return carried::result(testing, 0);
  const uint32_t request = guest::read32(c + kFmRequest);
  if (request == 1 || request == 2) {
    const int32_t step = request == 1 ? FUN_8c04bb28(static_cast<int32_t>(c)) : FUN_8c04bb80(static_cast<int32_t>(c));
    // A read ends in one step. A write that returns 1 keeps its request and status 2, so the next
    // call goes on with the next phase.
    if (request == 1 || step != 1) {
      guest::write32(c + kFmRequest, 0);
      guest::write32(c + kFmStatus, step == 0 ? 1 : 3);
      guest::write32(c + kFmError, static_cast<uint32_t>(step));
    }
  } else if (request != 0) {
    // An unknown request is dropped and the status goes back to idle.
    guest::write32(c + kFmRequest, 0);
    guest::write32(c + kFmStatus, 0);
  }
  return carried::result(testing, static_cast<int32_t>(guest::read32(c + kFmStatus)));
}

int32_t fmMngGetErr() {
  CARRIED_ENTRY("fmMngGetErr", 0x8C04BE6E);
  const uint32_t c = manager();
  // The result of the last finished request; queueing a new one does not reset it.
  return carried::result(testing, c == 0 ? kNotStarted : static_cast<int32_t>(guest::read32(c + kFmError)));
}

void fmMngFinish() {
  CARRIED_ENTRY("fmMngFinish", 0x8C04BE80);
  // Drops only the pointer, and any waiting request with it; flash and work buffer are not
  // touched.
  guest::write32(kFmManager, 0);
}

int32_t fmMngRefresh() {
  CARRIED_ENTRY("fmMngRefresh", 0x8C04BE88);
  if (manager() == 0)
    return carried::result(testing, kNotStarted);
  // FUN_8c04be8a takes its input in r1, not as an argument.
  cpu::ctx[1] = kFmManager;
  return carried::result(testing, FUN_8c04be8a());
}

int32_t FUN_8c04be8a() {
  CARRIED_ENTRY("FUN_8c04be8a", 0x8C04BE8A);
  // Entered with r1 holding the address of the manager pointer.
  const uint32_t c = guest::read32(cpu::ctx[1]);
  if (c == 0)
    return carried::result(testing, kNotStarted);
  // From the erase until FUN_8c04b9a4 is done, the work buffer holds the only copy of the records.
  if (static_cast<int32_t>(syBtFlDeleteSct(Control{c}.offset())) == -1)
    return carried::result(testing, kEraseFailed);
  return carried::result(testing, FUN_8c04b9a4(static_cast<int32_t>(c)));
}

int32_t fmMngGetFree() {
  CARRIED_ENTRY("fmMngGetFree", 0x8C04BECC);
  const uint32_t c = manager();
  if (c == 0)
    return carried::result(testing, kNotStarted);
  // Old versions count as used: with 510 data blocks, writing one record three times leaves 507.
  return carried::result(testing, Control{c}.data_blocks() - Control{c}.used());
}

// A table-driven 16-bit CRC that takes the high byte first, starts from 0xFFFF and is inverted at
// the end; a length of 0 gives 0.
uint32_t fmcalccrc(int32_t length, gptr<unsigned char> data) {
  CARRIED_ENTRY("fmcalccrc", 0x8C04BEE8, length, data);
  uint32_t crc = 0xFFFF;
  for (int32_t i = 0; i < length; ++i) {
    const uint32_t b = guest::read8(data.addr + static_cast<uint32_t>(i));
    // The mask keeps crc to 16 bits, so the table index stays within 0 to 255.
    crc = ((crc << 8) ^ guest::read16(kFmCrcTable + 2 * ((crc >> 8) ^ b))) & 0xFFFF;
  }
  return carried::result(testing, ~crc & 0xFFFF);
}

// Rebuilds the work buffer from the flash: header, bitmap, then the data blocks in the order they
// were written.
int32_t FUN_8c04b8be(int32_t control) {
  CARRIED_ENTRY("FUN_8c04b8be", 0x8C04B8BE, control);
  const Control k{static_cast<uint32_t>(control)};
  if (!flash_read(k.offset(), k.work(), kBlock) || !flash_read(k.bitmap_flash(), k.bitmap(), k.bitmap_bytes()))
    return carried::result(testing, kReadFailed);
  const int32_t used = FUN_8c04b7e8(gptr<char>(k.bitmap()), k.bitmap_blocks());
  guest::write32(k.c + kFmUsed, static_cast<uint32_t>(used));
  if (k.mode() != 0)
    return carried::result(testing, kBadMode);
  const uint32_t buffer = k.block_buffer();
  // Goes from oldest to newest, so a later version overwrites an earlier one in its slot.
  for (int32_t position = 0; position < used; ++position) {
    if (!flash_read(k.flash_block(static_cast<uint32_t>(position)), buffer, kBlock))
      return carried::result(testing, kReadFailed);
    const uint32_t n = guest::read16(buffer);
    // The bitmap is written before the block it marks, so the last marked block may still be
    // blank.
    if (n == kNeverWritten)
      break;
    // A damaged block or a number out of range is skipped, which leaves the previous good version
    // in the slot.
    if (!crc_holds(buffer) || static_cast<int32_t>(n) >= k.data_blocks())
      continue;
    FUN_8c04b7a4(gptr<void>(buffer), gptr<void>(k.slot(n)), static_cast<int32_t>(kBlock));
  }
  return carried::result(testing, 0);
}

// Writes the newest versions back to an erased partition, packed without gaps. The caller must
// have done the erase.
int32_t FUN_8c04b9a4(int32_t control) {
  CARRIED_ENTRY("FUN_8c04b9a4", 0x8C04B9A4, control);
  const Control k{static_cast<uint32_t>(control)};
  if (k.mode() != 0)
    return carried::result(testing, kBadMode);
  if (!flash_write(k.offset(), k.work(), kBlock))
    return carried::result(testing, kWriteShort);
  // Counts blocks written, while n counts records: if records 0, 5 and 9 exist they go to
  // positions 0, 1 and 2.
  uint32_t i = 0;
  for (int32_t n = 0; n < k.data_blocks(); ++n) {
    const uint32_t slot = k.slot(static_cast<uint32_t>(n));
    // Records whose 60 bytes are all 0xFF are dropped too, since a missing record reads the same.
    if (guest::read16(slot) == kNeverWritten ||
        FUN_8c04b86e(raw_word<unsigned int, float>(k.c), gptr<unsigned char>(slot)) == 1)
      continue;
    if (!flash_write(k.flash_block(i), slot, kBlock))
      return carried::result(testing, kWriteShort);
    ++i;
  }
  if (!write_bitmap(k, static_cast<int32_t>(i)))
    return carried::result(testing, kWriteShort);
  // Reached only when each write has succeeded; before that the old count stands.
  guest::write32(k.c + kFmUsed, i);
  return carried::result(testing, 0);
}

int32_t FUN_8c04ba60(int32_t control) {
  CARRIED_ENTRY("FUN_8c04ba60", 0x8C04BA60, control);
  const Control k{static_cast<uint32_t>(control)};
  if (k.mode() != 0)
    return carried::result(testing, kBadMode);
  const uint32_t buffer = k.block_buffer();
  const uint32_t n = guest::read32(k.c + kFmBlock);
  // A block is the record number, 60 bytes of data at 2 and the checksum at 62, which must be
  // computed last.
  guest::write16(buffer, static_cast<uint16_t>(n));
  thunk_FUN_8c04b7ca(gptr<unsigned char>(guest::read32(k.c + kFmRecord)), gptr<unsigned char>(buffer + 2), 60);
  guest::write16(buffer + 62, static_cast<uint16_t>(fmcalccrc(62, gptr<unsigned char>(buffer))));
  // The slot is updated before the test for a full partition, so that after kFull the rewrite in
  // FUN_8c04b9a4 includes this new version.
  FUN_8c04b7a4(gptr<void>(buffer), gptr<void>(k.slot(n)), static_cast<int32_t>(kBlock));
  const int32_t used = k.used();
  if (used >= k.data_blocks())
    return carried::result(testing, kFull);
  // Marks the position first: if the block write is then cut short, a later load counts the
  // position as used and does not append there again.
  if (!write_bitmap(k, used + 1))
    return carried::result(testing, kWriteShort);
  const bool written = flash_write(k.flash_block(static_cast<uint32_t>(used)), buffer, kBlock);
  // Advances even if the block write failed, because the bitmap already marks the position.
  guest::write32(k.c + kFmUsed, static_cast<uint32_t>(used + 1));
  return carried::result(testing, written ? 0 : kWriteShort);
}

int32_t FUN_8c04bb28(int32_t control) {
  CARRIED_ENTRY("FUN_8c04bb28", 0x8C04BB28, control);
  const Control k{static_cast<uint32_t>(control)};
  if (k.mode() != 0)
    return carried::result(testing, kBadMode);
  const uint32_t slot = k.slot(guest::read32(k.c + kFmBlock));
  // Served from the work buffer without touching the flash. The bytes are copied before the check,
  // so the caller's buffer changes even when kBadCrc follows.
  thunk_FUN_8c04b7ca(gptr<unsigned char>(slot + 2), gptr<unsigned char>(guest::read32(k.c + kFmRecord)), 60);
  // A record that was never written is no error: the caller gets 60 bytes of 0xFF.
  if (guest::read16(slot) != kNeverWritten && !crc_holds(slot))
    return carried::result(testing, kBadCrc);
  return carried::result(testing, 0);
}

int32_t FUN_8c04bb80(int32_t control) {
  CARRIED_ENTRY("FUN_8c04bb80", 0x8C04BB80, control);
  const Control k{static_cast<uint32_t>(control)};
  // One phase per call: append, then if there was no room erase, then rewrite.
  switch (guest::read32(k.c + kFmPhase)) {
  case 0: {
    const int32_t appended = FUN_8c04ba60(control);
    // Success and errors other than kFull both end the request here.
    if (appended != kFull)
      return carried::result(testing, appended);
    guest::write32(k.c + kFmPhase, 1);
    return carried::result(testing, 1);
  }
  case 1:
    if (static_cast<int32_t>(syBtFlDeleteSct(k.offset())) == -1)
      return carried::result(testing, kEraseFailed);
    guest::write32(k.c + kFmPhase, 2);
    return carried::result(testing, 1);
  case 2:
    // The new record is already in its slot from phase 0, so the rewrite stores it.
    return carried::result(testing, FUN_8c04b9a4(control));
  default:
    return carried::result(testing, kWriteShort);
  }
}

int32_t FUN_8c04b86e(raw_word<unsigned int, float> control, gptr<unsigned char> slot) {
  CARRIED_ENTRY("FUN_8c04b86e", 0x8C04B86E, control, slot);
  bool erased = true;
  // Stops at the first byte that is not 0xFF; the number and the checksum are left out.
  for (uint32_t i = 2; i < 62 && erased; ++i)
    erased = guest::read8(slot.addr + i) == 0xFF;
  if (!erased || !crc_holds(slot.addr))
    return carried::result(testing, 0);
  // Blanks the number as well, so the slot now counts as never written.
  FUN_8c04b7d4(slot, static_cast<int32_t>(kBlock));
  return carried::result(testing, 1);
}

// Counts the leading 0 bits, high bit first: bytes 00 1F give 8 + 3 = 11 used blocks.
int32_t FUN_8c04b7e8(gptr<char> bitmap, int32_t blocks) {
  CARRIED_ENTRY("FUN_8c04b7e8", 0x8C04B7E8, bitmap, blocks);
  int32_t used = 0;
  for (int32_t i = 0; i < blocks * 64; ++i) {
    const uint8_t b = guest::read8(bitmap.addr + static_cast<uint32_t>(i));
    if (b != 0) {
      // Ends within the byte, because b has at least one bit set.
      for (uint8_t bit = 0x80; (b & bit) == 0; bit >>= 1)
        ++used;
      return carried::result(testing, used);
    }
    used += 8;
  }
  return carried::result(testing, used);
}

int32_t FUN_8c04b820(int32_t used, gptr<unsigned char> bitmap, uint32_t blocks) {
  CARRIED_ENTRY("FUN_8c04b820", 0x8C04B820, used, bitmap, blocks);
  for (uint32_t i = 0; i < blocks * 64; ++i) {
    // The reverse of FUN_8c04b7e8: for used = 11, byte 0 becomes 00, byte 1 has 3 left and becomes
    // 0xFF >> 3 = 1F, and the rest are FF.
    const int32_t left = used - 8 * static_cast<int32_t>(i);
    const uint8_t b = left >= 8 ? 0x00 : left <= 0 ? 0xFF : static_cast<uint8_t>(0xFF >> left);
    guest::write8(bitmap.addr + i, b);
  }
  return carried::result(testing, 0);
}

int32_t thunk_FUN_8c04b798(gptr<char> a, gptr<char> b, int32_t n) {
  CARRIED_ENTRY("thunk_FUN_8c04b798", 0x8C04B788, a, b, n);
  // Returns 1 for equal and 0 for different, the opposite sense to memcmp.
  for (int32_t i = 0; i < n; ++i)
    if (guest::read8(a.addr + static_cast<uint32_t>(i)) != guest::read8(b.addr + static_cast<uint32_t>(i)))
      return carried::result(testing, 0);
  return carried::result(testing, 1);
}

void FUN_8c04b7a4(gptr<void> source, gptr<void> destination, int32_t n) {
  CARRIED_ENTRY("FUN_8c04b7a4", 0x8C04B7A4, source, destination, n);
  // Copies whole words, so a remainder of n below 4 would be left out; the callers here pass 64.
  for (int32_t i = 0; i < n / 4; ++i)
    guest::write32(destination.addr + 4 * static_cast<uint32_t>(i),
                   guest::read32(source.addr + 4 * static_cast<uint32_t>(i)));
}

// Copies by bytes, as the data at offset 2 of a block is not word-aligned. The source comes first,
// unlike memcpy.
void thunk_FUN_8c04b7ca(gptr<unsigned char> source, gptr<unsigned char> destination, int32_t n) {
  CARRIED_ENTRY("thunk_FUN_8c04b7ca", 0x8C04B7C0, source, destination, n);
  for (int32_t i = 0; i < n; ++i)
    guest::write8(destination.addr + static_cast<uint32_t>(i), guest::read8(source.addr + static_cast<uint32_t>(i)));
}

// Fills with 0xFF, the value of erased flash, so that blank memory and blank flash look alike.
void FUN_8c04b7d4(gptr<unsigned char> destination, int32_t n) {
  CARRIED_ENTRY("FUN_8c04b7d4", 0x8C04B7D4, destination, n);
  for (int32_t i = 0; i < n; ++i)
    guest::write8(destination.addr + static_cast<uint32_t>(i), 0xFF);
}

} // namespace game
